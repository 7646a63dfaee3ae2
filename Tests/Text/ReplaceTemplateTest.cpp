// Replacement templates of regular-expression replace: filling and errors.

#include "Support/TestStrings.h"
#include "Text/RegExprReplaceWithParser_y.h"
#include "Text/RegExprSearcher_y.h"

#include <gtest/gtest.h>

namespace {

using testsupport::S;

// The searcher of Pattern after its first match in Text.
Ref<CyRegExprSearcher> Matched(const char16_t *Pattern, const QString &Text) {
    const Ref<CyRegExprSearcher> s = New<CyRegExprSearcher>(S(Pattern), true, QStringLiteral("\r\n"));
    Int64 mo = -1, mc = -1;
    // A non-fatal check, since GoogleTest's fatal assertions need a function returning void.
    EXPECT_TRUE(
        s->SearchForward(reinterpret_cast<const char16_t *>(Text.constData()), Text.size(), 0, Text.size(), mo, mc));
    // The searcher goes on reading from Text, so the caller must keep that string alive and
    // unchanged while it uses the groups.
    return s;
}

} // namespace

TEST(ReplaceTemplate, Filling) {
    struct Case {
        const char16_t *Pattern, *Text, *Template, *Expected;
    };
    // Group numbers take two digits where such a group exists: with eleven groups $11$10\11 gives
    // k, j, k. A leading zero ends the number, so $01 is group 0 followed by the character 1. A
    // backslash or dollar sign written as a code point is plain text and does not start a
    // reference: \x5C1 gives \1 and not the first group. \n, \r, \R and the pair \r\n each yield
    // one newline, and a group that took no part fills in as nothing.
    const Case cases[] = {
        {u"(a)(b)", u"ab", u"[$2$1]", u"[ba]"},
        {u"(a)(b)", u"ab", u"\\2\\1", u"ba"},
        {u"(a)(b)", u"ab", u"$0", u"ab"},
        {u"(a)(b)", u"ab", u"\\0", u"ab"},
        {u"(a)(b)", u"ab", u"$$1", u"$1"},
        {u"(a)(b)", u"ab", u"$", u"$"},
        {u"(a)(b)", u"ab", u"a$b", u"a$b"},
        {u"(a)(b)", u"ab", u"$01", u"ab1"},
        {u"(a)(b)", u"ab", u"\\n", u"\r\n"},
        {u"(a)(b)", u"ab", u"\\R", u"\r\n"},
        {u"(a)(b)", u"ab", u"\\r", u"\r\n"},
        {u"(a)(b)", u"ab", u"\\r\\n", u"\r\n"},
        {u"(a)(b)", u"ab", u"\\x0A", u"\r\n"},
        {u"(a)(b)", u"ab", u"\\x0D\\x0A", u"\r\n"},
        {u"(a)(b)", u"ab", u"\\t|\\x09", u"\t|\t"},
        {u"(a)(b)", u"ab", u"\\x5C1", u"\\1"},
        {u"(a)(b)", u"ab", u"\\\\1", u"\\1"},
        {u"(a)(b)", u"ab", u"\\q", u"q"},
        {u"(a)(b)", u"ab", u"\\$1", u"$1"},
        // A dollar sign written as a code point is a dollar sign.
        {u"(a)(b)", u"ab", u"\\x241", u"$1"},
        {u"(a)(b)", u"ab", u"\\x{24}{x}", u"${x}"},
        {u"(a)(b)", u"ab", u"", u""},
        {u"(a)(b)", u"ab", u"\\x{20AC}$1", u"\u20aca"},
        {u"(?<yr>\\d+)", u"in 2024", u"${yr}-\\g<yr>", u"2024-2024"},
        {u"(a)|(b)", u"b", u"[$1|$2]", u"[|b]"},
        {u"(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)", u"abcdefghijk", u"$11$10\\11", u"kjk"},
    };
    for (const Case &c : cases) {
        const QString text = S(c.Text); // the searcher reads groups from it
        const Ref<CyRegExprSearcher> s = Matched(c.Pattern, text);
        // Translate is given no newline, so the CR LF in the expected texts is the one that
        // Matched passed to the searcher's constructor.
        EXPECT_EQ(s->Translate(S(c.Template)), S(c.Expected)) << S(c.Template).toStdString();
        // Parsed once, filled again: the same text.
        const Ref<CyRegExprReplaceWithParts> parts = New<CyRegExprReplaceWithParts>(Ref<IySearcher>(s), S(c.Template),
                                                                                    QStringLiteral("\r\n"));
        // The parts take a searcher on each call, which supplies the group texts; the template is
        // not parsed again.
        EXPECT_EQ(parts->Translate(Ref<IySearcher>(s)), S(c.Expected));
    }
}

TEST(ReplaceTemplate, ErrorsCarryTheTypedOffset) {
    struct Case {
        const char16_t *Pattern, *Template, *Message;
        int32_t Offset;
    };
    // The offset is where the faulty token begins, not where parsing stopped. With two groups $12
    // is reported whole instead of being read as $1 and a 2. A well-formed but unknown name, even
    // an empty one, is a missing subpattern, while y-r is not a valid name and so a syntax error.
    // In \x41$9 the escape takes four typed units, so the error is at 4, although the unescaped
    // text has the dollar sign at 1.
    const Case cases[] = {
        {u"(a)(b)", u"$12", u"Subpattern does not exist: $12.", 0},
        {u"(a)(b)", u"x$3", u"Subpattern does not exist: $3.", 1},
        {u"(a)(b)", u"\\3", u"Subpattern does not exist: \\3.", 0},
        {u"(?<yr>\\d+)", u"${month}", u"Subpattern does not exist: ${month}.", 0},
        {u"(?<yr>\\d+)", u"${}", u"Subpattern does not exist: ${}.", 0},
        {u"(?<yr>\\d+)", u"\\g<mo>", u"Subpattern does not exist: \\g<mo>.", 0},
        {u"(?<yr>\\d+)", u"ab${y-r}", u"Syntax error: ${y-r}.", 2},
        {u"(?<yr>\\d+)", u"${yr", u"Syntax error: ${yr.", 0},
        {u"(a)(b)", u"\\g1", u"Syntax error: \\g1.", 0},
        {u"(?<yr>\\d+)", u"x\\g<yr", u"Syntax error: \\g<yr.", 1},
        {u"(a)(b)", u"ab\\", u"Incomplete token.", 2},
        // Offsets after a code-point escape refer to the typed text.
        {u"(a)(b)", u"\\x41$9", u"Subpattern does not exist: $9.", 4},
        {u"(a)(b)", u"\\x{263A}\\g", u"Syntax error: \\g.", 8},
        // U+0000 and lone surrogates are errors, not a cut replacement.
        {u"(a)(b)", u"a\\x00b", u"Unsupported code point.", 1},
        {u"(a)(b)", u"ab\\x{0}", u"Unsupported code point.", 2},
        {u"(a)(b)", u"\\x{D800}", u"Unsupported code point.", 0},
        {u"(a)(b)", u"$1\\x{DFFF}", u"Unsupported code point.", 2},
        {u"(a)(b)", u"\\x{12345}", u"Unsupported code point.", 0},
    };
    for (const Case &c : cases) {
        // Both kinds of pattern need a text they match, or Matched would fail first. The
        // named-group patterns, recognised by the ? after the parenthesis, want a digit; the
        // others want "ab".
        const QString text = c.Pattern[1] == u'?' ? S(u"1") : S(u"ab");
        const Ref<CyRegExprSearcher> s = Matched(c.Pattern, text);
        try {
            // The constructor parses the template and checks its references against the searcher's
            // groups, so the error appears before anything is filled in.
            New<CyRegExprReplaceWithParts>(Ref<IySearcher>(s), S(c.Template), QStringLiteral("\n"));
            ADD_FAILURE() << "parsed " << S(c.Template).toStdString();
        } catch (const ReplaceWithException &e) {
            EXPECT_EQ(e.getMessage(), S(c.Message)) << S(c.Template).toStdString();
            EXPECT_EQ(e.getOffset(), c.Offset) << S(c.Template).toStdString();
        }
        // Through the searcher the same error comes out.
        EXPECT_THROW(s->Translate(S(c.Template)), ReplaceWithException);
    }
}
