// The regular-expression searcher: newline rewriting, matching contract,
// groups, partial matching and compile errors.

#include "Support/TestPaths.h"
#include "Support/TestStrings.h"
#include "Text/RegExprSearcherHelper_y.h"
#include "Text/RegExprSearcher_y.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using testsupport::P;
using testsupport::S;

// Gathers the return value and both output parameters of one search, so that a single comparison
// checks all three. The defaulted equality compares member by member, hence a row such as {false,
// 0, 0} differs from {false, -1, -1} although both report failure.
struct Found {
    bool Result;
    Int64 Offset, Count;
    bool operator==(const Found &) const = default;
};
// GoogleTest finds this operator by argument-dependent lookup and prints a failed comparison as,
// say, "true 1,3" instead of raw bytes.
std::ostream &operator<<(std::ostream &Out, const Found &F) {
    return Out << (F.Result ? "true " : "false ") << F.Offset << "," << F.Count;
}

Found Forward(IySearcher &Searcher, const QString &Text, Int64 Head, Int64 Tail) {
    // -7 marks an output the searcher did not write. The tables expect -1 for a search without a
    // match, so the two outcomes stay distinguishable.
    Found f{false, -7, -7};
    f.Result = Searcher.SearchForward(P(Text), Text.size(), Head, Tail, f.Offset, f.Count);
    return f;
}

Found Forward(const char16_t *Pattern, bool CaseSensitive, const char16_t *Text) {
    // The newline passed here is CR LF, yet rows of the matching table expect \n in a pattern to
    // match a lone CR or LF as well: the searcher's newline does not narrow what the pattern
    // accepts.
    const Ref<CyRegExprSearcher> s = New<CyRegExprSearcher>(S(Pattern), CaseSensitive, QStringLiteral("\r\n"));
    const QString text = S(Text);
    return Forward(*s, text, 0, text.size());
}

} // namespace

// An escape of n units becomes n - 2 dollar signs followed by \R. For example \x{000A} has eight
// units and turns into six dollar signs and \R. The padding costs nothing in a match, because $ is
// a zero-width assertion that holds in front of the line break which \R then consumes. An adjacent
// CR LF pair of escapes shares one \R, so its 16-unit braced form gets 14 dollar signs.
TEST(RegExprSearcher, NewlineEscapesAreRewrittenKeepingTheirLength) {
    struct Case {
        const char16_t *Pattern, *Rewritten;
    };
    const Case cases[] = {
        {u"a\\nb", u"a\\Rb"},
        {u"a\\rb", u"a\\Rb"},
        {u"a\\r\\nb", u"a$$\\Rb"},
        {u"a\\x0Ab", u"a$$\\Rb"},
        {u"a\\x0ab", u"a$$\\Rb"},
        {u"a\\xAb", u"a\\xAb"}, // \xAB: a two-digit code point
        {u"a\\xA-", u"a$\\R-"},
        {u"a\\x{A}b", u"a$$$\\Rb"},
        {u"a\\x{000A}b", u"a$$$$$$\\Rb"},
        {u"a\\x{00d}b", u"a$$$$$\\Rb"},
        {u"a\\x0D\\x0Ab", u"a$$$$$$\\Rb"},
        {u"a\\x{000D}\\x{000A}b", u"a$$$$$$$$$$$$$$\\Rb"},
        {u"\\xA0", u"\\xA0"},
        {u"\\\\n", u"\\\\n"}, // escaped backslash, then the letter n
        {u"\\\\\\n", u"\\\\\\R"},
        // Inside classes, quotes and comments the escapes keep their meaning.
        {u"[^\\n]", u"[^\\n]"},
        {u"[\\x0A\\r]x\\n", u"[\\x0A\\r]x\\R"},
        {u"[]\\n]\\n", u"[]\\n]\\R"},
        {u"[^]\\n]\\n", u"[^]\\n]\\R"},
        {u"[[:alpha:]\\n]\\n", u"[[:alpha:]\\n]\\R"},
        {u"\\[\\n]", u"\\[\\R]"},
        {u"\\Q\\n[\\E\\n", u"\\Q\\n[\\E\\R"},
        {u"(?#\\n)\\n", u"(?#\\n)\\R"},
        {u"\\", u"\\"},
    };
    for (const Case &c : cases) {
        const QString rewritten = CyRegExprSearcherHelper::EscapePatterns(S(c.Pattern));
        EXPECT_EQ(rewritten, S(c.Rewritten)) << S(c.Pattern).toStdString();
        // Also checks the table itself: an expected text typed with one dollar sign too many would
        // fail here even if the rewriting agreed with it.
        EXPECT_EQ(rewritten.size(), S(c.Pattern).size());
    }
}

// The count is of line breaks a pattern can span, outside classes and quotes. A CR LF pair is one
// break in either notation, while \n\n is two. In a\\\nb the first two backslashes are a literal
// backslash and the third starts the escape, which gives 1; with just two backslashes the n is a
// letter and the count is 0.
TEST(RegExprSearcher, LineCountCountsEveryNewlineEscapeOnce) {
    struct Case {
        const char16_t *Pattern;
        int32_t Lines;
    };
    const Case cases[] = {
        {u"ab", 0},        {u"a\\nb", 1},     {u"a\\\\nb", 0},      {u"a\\x0Ab", 1},  {u"a\\x{0A}b", 1},
        {u"a\\r\\nb", 1},  {u"a\\Rb", 1},     {u"a\\x0D\\x0Ab", 1}, {u"a\\n\\nb", 2}, {u"[\\n]", 0},
        {u"a\\\\\\nb", 1}, {u"\\Q\\n\\E", 0}, {u"a\\r$b", 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(New<CyRegExprSearcher>(S(c.Pattern), true, QStringLiteral("\n"))->getLineCount(), c.Lines)
            << S(c.Pattern).toStdString();
}

TEST(RegExprSearcher, Matching) {
    struct Case {
        const char16_t *Pattern;
        bool CaseSensitive;
        const char16_t *Text;
        Found Expected;
    };
    // Offsets and counts are in UTF-16 units from the start of the text. In "concat cat" the "cat"
    // at 3 follows a letter, so \b rejects it and the match is at 7. The pattern \x0D\x0A matches
    // a bare LF because both escapes together became one \R.
    const Case cases[] = {
        {u"abc", false, u"xABC", {true, 1, 3}},
        {u"abc", true, u"xABC", {false, -1, -1}},
        {u"\u00e9t\u00e9", false, u"\u00c9T\u00c9", {true, 0, 3}},
        {u"\u0436", false, u"\u0416", {true, 0, 1}},
        {u"a\\nb", true, u"xa\r\nb", {true, 1, 4}},
        {u"a\\nb", true, u"a\rb", {true, 0, 3}},
        {u"a\\x0Ab", true, u"a\nb", {true, 0, 3}},
        {u"a\\x{000A}b", true, u"a\r\nb", {true, 0, 4}},
        {u"a\\x0D\\x0Ab", true, u"a\nb", {true, 0, 3}},
        {u"a\\r\\nb", true, u"a\r\nb", {true, 0, 4}},
        {u"\\xA0", true, u"x\u00a0", {true, 1, 1}},
        {u"\\\\n", true, u"\n\\n", {true, 1, 2}},
        // A negated class with \n compiles and takes any other character.
        {u"a[^\\n]c", true, u"a\nc abc", {true, 4, 3}},
        {u"^b", true, u"a\nb", {true, 2, 1}},
        {u"\\bcat\\b", true, u"concat cat", {true, 7, 3}},
        // An empty first match is no match of SearchForward.
        {u"x*", true, u"abc", {false, 0, 0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Forward(c.Pattern, c.CaseSensitive, c.Text), c.Expected) << S(c.Pattern).toStdString();
}

// Head and tail bound where a match may lie, but the searcher gets the whole buffer. Invalid
// bounds leave the outputs alone, whereas a valid interval without a match sets them to -1.
TEST(RegExprSearcher, IntervalsAndDirections) {
    const Ref<CyRegExprSearcher> s = New<CyRegExprSearcher>(QStringLiteral("abc"), true, QStringLiteral("\n"));
    const QString text = QStringLiteral("abcd");
    // A match running past the tail is reported but false.
    EXPECT_EQ(Forward(*s, text, 0, 2), (Found{false, 0, 3}));
    // Bounds outside the buffer: false, outputs untouched.
    for (const auto &[head, tail] : {std::pair<Int64, Int64>{-1, 2}, {5, 5}, {3, 2}, {0, 5}}) {
        // The text has four units, so the pairs cover a negative head, a head past the end, a head
        // behind the tail and a tail past the end. Both directions must reject them before writing
        // an output.
        EXPECT_EQ(Forward(*s, text, head, tail), (Found{false, -7, -7}));
        Found b{false, -7, -7};
        b.Result = s->SearchBackward(P(text), text.size(), head, tail, b.Offset, b.Count);
        EXPECT_EQ(b, (Found{false, -7, -7}));
    }
    // Text before the head is visible to look-behind.
    const Ref<CyRegExprSearcher> behind = New<CyRegExprSearcher>(QStringLiteral("(?<=b)a"), true, QStringLiteral("\n"));
    // The search starts at the a, at index 1. The look-behind still needs the b at index 0, so
    // passing a pointer to the head instead of the whole text would break this.
    EXPECT_EQ(Forward(*behind, QStringLiteral("ba"), 1, 2), (Found{true, 1, 1}));
    // Backward: the last match of the left-to-right chain inside the interval.
    const Ref<CyRegExprSearcher> aa = New<CyRegExprSearcher>(QStringLiteral("aa"), true, QStringLiteral("\n"));
    const QString a5 = QStringLiteral("aaaaa");
    struct Back {
        Int64 Head, Tail;
        Found Expected;
    };
    // From head 0 the chain is 0, 2, and the unit at 4 is too short for another match, so the last
    // is 2. Head 1 shifts the chain to 1, 3. With tail 3 the match at 2 would end at 4, outside
    // the interval, which leaves 0. The empty interval 2..2 is valid, hence -1 and not -7.
    for (const Back &b : {Back{0, 5, {true, 2, 2}}, Back{1, 5, {true, 3, 2}}, Back{0, 3, {true, 0, 2}},
                          Back{4, 5, {false, -1, -1}}, Back{2, 2, {false, -1, -1}}}) {
        Found f{false, -7, -7};
        f.Result = aa->SearchBackward(P(a5), a5.size(), b.Head, b.Tail, f.Offset, f.Count);
        EXPECT_EQ(f, b.Expected) << b.Head << ".." << b.Tail;
    }
}

// Unlike SearchForward, this method succeeds on a match of length zero: x* at offset 0 stands
// before the a and yields 0, 0. At offset 2 the same pattern takes both x units.
TEST(RegExprSearcher, SearchWithOffsetTakesEmptyMatches) {
    const Ref<CyRegExprSearcher> s = New<CyRegExprSearcher>(QStringLiteral("x*"), true, QStringLiteral("\n"));
    const QString text = QStringLiteral("abxx");
    Int64 mo = -7, mc = -7;
    EXPECT_TRUE(s->SearchWithOffset(P(text), text.size(), 0, mo, mc));
    EXPECT_EQ(mo, 0);
    EXPECT_EQ(mc, 0);
    EXPECT_TRUE(s->SearchWithOffset(P(text), text.size(), 2, mo, mc));
    EXPECT_EQ(mo, 2);
    EXPECT_EQ(mc, 2);
    const Ref<CyRegExprSearcher> q = New<CyRegExprSearcher>(QStringLiteral("q"), true, QStringLiteral("\n"));
    EXPECT_FALSE(q->SearchWithOffset(P(text), text.size(), 0, mo, mc));
    // The variables still held 2, 2 from the previous search, so a failure overwrites them.
    EXPECT_EQ(mo, -1);
    EXPECT_EQ(mc, -1);
}

TEST(RegExprSearcher, GroupsOfTheLastMatch) {
    const Ref<CyRegExprSearcher> s = New<CyRegExprSearcher>(QStringLiteral("(?<n>a)(b)?"), true, QStringLiteral("\n"));
    EXPECT_EQ(s->GetSubString(0), QString()); // no match yet
    // Kept in a named variable because the searcher reads its groups from this text after the
    // search has returned.
    const QString text = QStringLiteral("xa");
    EXPECT_EQ(Forward(*s, text, 0, 2), (Found{true, 1, 1}));
    // The count leaves out group 0, the whole match. It includes group 2, although that group took
    // no part in the match.
    EXPECT_EQ(s->GetSubStringCount(), 2);
    EXPECT_EQ(s->GetNamedSubStringIndex(QStringLiteral("n")), 1);
    EXPECT_LT(s->GetNamedSubStringIndex(QStringLiteral("zz")), 0);
    EXPECT_EQ(s->GetSubString(0), QStringLiteral("a"));
    EXPECT_EQ(s->GetSubString(1), QStringLiteral("a"));
    EXPECT_EQ(s->GetSubString(2), QString());
    // An index beyond the last group gives the same empty result as a group that did not take
    // part, so callers cannot tell them apart by the text.
    EXPECT_EQ(s->GetSubString(3), QString());
}

// A partial match means that the text ended while the pattern could still go on: "xxabc" may be
// continued by a newline and "def". In "xxabd" the d contradicts the pattern, so more text cannot
// help.
TEST(RegExprSearcher, PartialMatching) {
    struct Case {
        const char16_t *Pattern, *Text;
        TySearcherMatch Expected;
    };
    const Case cases[] = {
        {u"abc\\ndef", u"xxabc", TySearcherMatch::smPartial},
        {u"abc\\ndef", u"xxabd", TySearcherMatch::smNoMatch},
        {u"b", u"abc", TySearcherMatch::smMatch},
        {u"ab\\ncd", u"xab", TySearcherMatch::smPartial},
    };
    for (const Case &c : cases) {
        const QString text = S(c.Text);
        EXPECT_EQ(New<CyRegExprSearcher>(S(c.Pattern), true, QStringLiteral("\n"))->SearchPartial(P(text), text.size()),
                  c.Expected)
            << S(c.Pattern).toStdString() << " on " << text.toStdString();
    }
}

TEST(RegExprSearcher, CompileErrorsPointIntoTheTypedPattern) {
    struct Case {
        const char16_t *Pattern;
        int32_t Offset;
    };
    // The rewriting keeps lengths, so an error after a rewritten escape is
    // still reported where the user typed it.
    const Case cases[] = {{u"(ab", 3}, {u"\\x0A(", 5}, {u"\\x{000A}\\x0D(", 13}, {u"a)", 1}};
    // An unclosed parenthesis is reported at the pattern's end: \x{000A}\x0D( has 8 + 4 + 1 units,
    // hence 13. The stray one in a) is reported at its own index, 1.
    for (const Case &c : cases) {
        try {
            New<CyRegExprSearcher>(S(c.Pattern), true, QStringLiteral("\n"));
            // Reached if the constructor accepts the pattern; without it such a case would pass
            // unnoticed.
            ADD_FAILURE() << "compiled " << S(c.Pattern).toStdString();
        } catch (const SearchWhatException &e) {
            EXPECT_EQ(e.getOffset(), c.Offset) << S(c.Pattern).toStdString();
            EXPECT_FALSE(e.getMessage().isEmpty());
            EXPECT_LT(e.getMessage().size(), 256);
        }
    }
    // Library messages are cut to the 256-unit buffer.
    EXPECT_LT(PCRE2ErrorMessage(PCRE2_ERROR_BADDATA).size(), 256);
    EXPECT_FALSE(PCRE2ErrorMessage(PCRE2_ERROR_NOMATCH).isEmpty());
}

TEST(RegExprSearcher, NewlineEscapesMatchEveryConventionOfTheFixture) {
    QFile file(TestDataPath("/Text/SearchNewlines.txt"));
    // Opened without the text flag, since Qt would otherwise translate line ends on some platforms
    // and the mix of conventions under test would be lost. The assertion is fatal because the
    // counts below depend on the content.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    auto count = [&](const char16_t *Pattern, bool CaseSensitive) {
        const Ref<CyRegExprSearcher> s = New<CyRegExprSearcher>(S(Pattern), CaseSensitive, QStringLiteral("\r\n"));
        int n = 0;
        Int64 offset = 0, mo = -1, mc = -1;
        // The loop ends because SearchForward returns false for an empty match: each counted match
        // has a positive length, so the offset moves forward.
        while (s->SearchForward(P(text), text.size(), offset, text.size(), mo, mc)) {
            ++n;
            offset = mo + mc;
        }
        return n;
    };
    EXPECT_EQ(count(u"one\\ntwo", true), 3);
    EXPECT_EQ(count(u"one\\x0Atwo", false), 4);
    EXPECT_EQ(count(u"one\\r\\ntwo", true), 3);
    EXPECT_EQ(count(u"one\\\\ntwo", true), 1);
    // \R takes CR LF as one unit and does not give the LF back, so a single CR LF cannot satisfy
    // two newline escapes.
    EXPECT_EQ(count(u"one\\n\\ntwo", true), 1);
    // In a class \n is the line feed only, so the lone carriage return is taken.
    EXPECT_EQ(count(u"one[^\\n]two", true), 1);
    EXPECT_EQ(count(u"e$", true), 5);
}

TEST(RegExprSearcher, ResourceLimitIsAnErrorNotNoMatch) {
    // Catastrophic backtracking runs into the library's match limit; saying
    // "no match" there would hide text that does match.
    const Ref<CyRegExprSearcher> s = New<CyRegExprSearcher>(QStringLiteral("(\\w+)+\\s"), true, QStringLiteral("\n"));
    // The text has no whitespace, so \s cannot succeed, and the nested quantifiers can split the
    // 40 letters in 2^39 ways before that is settled. The pattern itself compiles; the exception
    // comes from the search.
    const QString text = QString(40, QLatin1Char('a')) + QLatin1Char('!');
    Int64 mo = -1, mc = -1;
    EXPECT_THROW(s->SearchForward(P(text), text.size(), 0, text.size(), mo, mc), SearchWhatException);
}
