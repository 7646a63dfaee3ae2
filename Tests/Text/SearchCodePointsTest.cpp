// Code-point escapes of replace-with texts and the search report texts.

#include "Support/TestStrings.h"
#include "Text/CodePoints_y.h"
#include "Text/Searcher_y.h"

#include <gtest/gtest.h>

namespace {

using testsupport::S;

} // namespace

TEST(SearchCodePoints, UnescapesEscapesAndKeepsTheirTypedOffsets) {
    struct Case {
        const char16_t *Escaped, *Expected;
        std::vector<int32_t> Offsets;
    };
    const Case cases[] = {
        {u"a\\x41b", u"aAb", {0, 1, 5}},
        {u"\\x{41}", u"A", {0}},
        {u"\\x{041}", u"A", {0}},
        {u"\\x{0041}", u"A", {0}},
        {u"\\x414", u"A4", {0, 4}},
        {u"\\x{20AC}", u"\u20AC", {0}},
        // Tab, line feed, carriage return and backslash become the template's
        // own escapes, both characters pointing at the escape.
        {u"\\x0A", u"\\n", {0, 0}},
        {u"\\x0d", u"\\r", {0, 0}},
        {u"\\x5c", u"\\\\", {0, 0}},
        {u"\\x09", u"\\t", {0, 0}},
        // The dollar sign comes out doubled: the template reads it as itself.
        {u"\\x24", u"$$", {0, 0}},
        {u"x\\x{24}1", u"x$$1", {0, 1, 1, 7}},
        // An escaped backslash shields the x; other escapes pass unchanged.
        {u"\\\\x41", u"\\\\x41", {0, 1, 2, 3, 4}},
        {u"\\q", u"\\q", {0, 1}},
        {u"ab\\", u"ab\\", {0, 1, 2}},
        // A surrogate pair written as two code points is one character.
        {u"\\x{D83D}\\x{DE00}", u"\U0001F600", {0, 8}},
        {u"", u"", {}},
    };
    for (const Case &c : cases) {
        QString result;
        TyArrayOfInteger offsets;
        CyCodePoints::UnescapeCodePoints(S(c.Escaped), result, offsets);
        EXPECT_EQ(result, S(c.Expected)) << S(c.Escaped).toStdString();
        ASSERT_GE(offsets.size(), size_t(result.size()));
        EXPECT_EQ(TyArrayOfInteger(offsets.begin(), offsets.begin() + result.size()), c.Offsets)
            << S(c.Escaped).toStdString();
    }
}

TEST(SearchCodePoints, FaultyEscapesRaiseAtTheirBackslash) {
    struct Case {
        const char16_t *Escaped;
        int32_t Offset;
    };
    const Case cases[] = {
        {u"\\xG1", 0},
        {u"\\x4", 0},
        {u"\\x{}", 0},
        {u"\\x{12345}", 0},
        {u"\\x{41", 0},
        {u"ab\\x", 2},
        // U+0000 would silently end the replacement.
        {u"\\x{0}", 0},
        {u"a\\x00b", 1},
        {u"ab\\x{0000}", 2},
        // Lone surrogate halves are no code points.
        {u"\\x{D800}", 0},
        {u"a\\x{DC00}", 1},
        {u"\\x{D800}b", 0},
        {u"\\x{D800}\\x{D800}\\x{DC00}", 0},
        {u"\\x{DE00}\\x{D83D}", 0},
        {u"x\\x{D83D}\\x41", 1},
    };
    for (const Case &c : cases) {
        QString result;
        TyArrayOfInteger offsets;
        try {
            CyCodePoints::UnescapeCodePoints(S(c.Escaped), result, offsets);
            ADD_FAILURE() << "no error for " << S(c.Escaped).toStdString();
        } catch (const CodePointException &e) {
            EXPECT_EQ(e.getOffset(), c.Offset) << S(c.Escaped).toStdString();
            EXPECT_EQ(e.getMessage(), QStringLiteral("Unsupported code point."));
        }
    }
}

TEST(SearchCodePoints, ReportTextsStartUpperCaseAndEndWithAFullStop) {
    EXPECT_EQ(SearchReportText(QStringLiteral("missing closing parenthesis")),
              QStringLiteral("Missing closing parenthesis."));
    EXPECT_EQ(SearchReportText(QStringLiteral("Incomplete token.")), QStringLiteral("Incomplete token."));
    EXPECT_EQ(SearchReportText(QStringLiteral("\u00e9t\u00e9")), QStringLiteral("\u00c9t\u00e9."));
}
