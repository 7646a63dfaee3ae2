// Plain-text search: the escaper, the searcher and the escaping form of the
// plain-text replacer.

#include "Support/TestStrings.h"
#include "Text/PCRE2Escaper_y.h"
#include "Text/TextReplacer_y.h"
#include "Text/TextSearcher_y.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using testsupport::P;
using testsupport::S;

// Every match of the searcher in Text, as "offset+count" items.
QString All(const Ref<CyTextSearcher> &Searcher, const QString &Text) {
    QStringList r;
    Int64 offset = 0, mo = -1, mc = -1;
    // The search returns false when no match is left and also for an empty match, so the offset
    // grows in each round and the loop ends.
    while (Searcher->SearchForward(P(Text), Text.size(), offset, Text.size(), mo, mc)) {
        r << QStringLiteral("%1+%2").arg(mo).arg(mc);
        // Going on at the end of the match keeps matches from overlapping. The whole text is still
        // passed, so the characters before the offset can decide word boundaries.
        offset = mo + mc;
    }
    return r.join(QLatin1Char(' '));
}

} // namespace

TEST(TextSearcher, EscaperTables) {
    // Active is the result with escapes read, Passive the one with the input taken literally.
    struct Row {
        const char16_t *Input, *Active, *Passive;
    };
    // In the active form a run of backslashes counts as escapes only when n or t follows. Four of
    // them before n stay four, meaning two literal backslashes and the letter n. Four before a are
    // doubled to eight, as in the passive form. Three before n are one escaped backslash and a
    // newline escape, which becomes \R.
    const Row rows[] = {
        // The start-up self-check table.
        {u"^", u"\\^", u"\\^"},
        {u"\\", u"\\\\", u"\\\\"},
        {u"\\a", u"\\\\a", u"\\\\a"},
        {u"\\n", u"\\R", u"\\\\n"},
        {u"\\t", u"\\t", u"\\\\t"},
        {u"\\\\\\\\", u"\\\\\\\\\\\\\\\\", u"\\\\\\\\\\\\\\\\"},
        {u"\\\\\\\\a", u"\\\\\\\\\\\\\\\\a", u"\\\\\\\\\\\\\\\\a"},
        {u"\\\\\\\\n", u"\\\\\\\\n", u"\\\\\\\\\\\\\\\\n"},
        {u"\\\\\\\\t", u"\\\\\\\\t", u"\\\\\\\\\\\\\\\\t"},
        // Literal escaping of every character class.
        {u"a.b", u"a\\.b", u"a\\.b"},
        {u"C:\\dir", u"C\\:\\\\dir", u"C\\:\\\\dir"},
        {u"$10", u"\\$10", u"\\$10"},
        {u"\u00e9\u00ff\u20ac", u"\\\u00e9\u00ff\u20ac", u"\\\u00e9\u00ff\u20ac"},
        {u"\u007f~ ", u"\\\u007f\\~\\ ", u"\\\u007f\\~\\ "},
        {u"\\\\\\n", u"\\\\\\R", u"\\\\\\\\\\\\n"},
        {u"x\\.y", u"x\\\\\\.y", u"x\\\\\\.y"},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(CyPCRE2Escaper::Escape(S(row.Input), true), S(row.Active)) << S(row.Input).toStdString();
        EXPECT_EQ(CyPCRE2Escaper::Escape(S(row.Input), false), S(row.Passive)) << S(row.Input).toStdString();
    }
    CyPCRE2Escaper::SelfCheck();
}

TEST(TextSearcher, Matching) {
    struct Case {
        const char16_t *SearchWhat;
        bool CaseSensitive, WholeWordOnly;
        // An empty NL also turns off the reading of escapes, so backslash and n are then searched
        // as two plain characters.
        const char16_t *NL, *Text, *Expected;
    };
    // The first row finds CR LF, LF and CR although NL is CR LF, with lengths 4, 3 and 3. The
    // spelled-out backslash and n at offset 13 is no match.
    const Case cases[] = {
        {u"a\\nb", true, false, u"\r\n", u"a\r\nb a\nb a\rb a\\nb", u"0+4 5+3 9+3"},
        {u"a\\\\nb", true, false, u"\r\n", u"a\nb a\\nb", u"4+4"},
        {u"a\\tb", true, false, u"\n", u"a\tb a\\tb", u"0+3"},
        {u"x\\.y", true, false, u"\n", u"x\\.y x\\zy x.y", u"0+4"},
        {u"cat", true, true, u"\n", u"cat concat cat.", u"0+3 11+3"},
        {u"Cat", false, false, u"\n", u"cAT", u"0+3"},
        {u"\u00c9t\u00c9", false, false, u"\n", u"\u00e9t\u00e9 \u00c9T\u00c9", u"0+3 4+3"},
        {u"\u0416\\n\u0436", false, false, u"\n", u"\u0436\r\n\u0416", u"0+4"},
        {u"a.b", false, false, u"\n", u"axb a.b", u"4+3"},
        // Literal form: no escapes read.
        {u"a\\nb", true, false, u"", u"a\nb a\\nb", u"4+4"},
        {u"", true, false, u"\n", u"abc", u""},
        {u"", false, true, u"\n", u"abc", u""},
    };
    for (const Case &c : cases) {
        const Ref<CyTextSearcher> s = New<CyTextSearcher>(S(c.SearchWhat), c.CaseSensitive, S(c.NL), c.WholeWordOnly);
        EXPECT_EQ(All(s, S(c.Text)), S(c.Expected)) << S(c.SearchWhat).toStdString();
    }
}

TEST(TextSearcher, SearcherOperations) {
    const Ref<CyTextSearcher> s = New<CyTextSearcher>(QStringLiteral("ab"), true, QStringLiteral("\n"), false);
    const QString text = QStringLiteral("abxab");
    // A value that no search can return, so the checks below see only what the searcher wrote.
    Int64 mo = -7, mc = -7;
    // "ab" stands at 0 and 3; the backward search gives the later one.
    EXPECT_TRUE(s->SearchBackward(P(text), text.size(), 0, 5, mo, mc));
    EXPECT_EQ(mo, 3);
    // With the end at 4 the match from 3 to 5 no longer fits, so the earlier one is found.
    EXPECT_TRUE(s->SearchBackward(P(text), text.size(), 0, 4, mo, mc));
    EXPECT_EQ(mo, 0);
    // Starting at 1 skips the match at 0; the result is an offset in the whole text, not one
    // relative to the start.
    EXPECT_TRUE(s->SearchWithOffset(P(text), text.size(), 1, mo, mc));
    EXPECT_EQ(mo, 3);
    EXPECT_EQ(mc, 2);
    // The pattern has no groups: the count is 0, a substring is empty and an unknown name gives
    // -1.
    EXPECT_EQ(s->GetSubStringCount(), 0);
    EXPECT_EQ(s->GetSubString(0), QString());
    EXPECT_EQ(s->GetNamedSubStringIndex(QStringLiteral("x")), -1);
    // Tab and newline escapes become the characters themselves. A doubled backslash becomes a
    // single one, and the n after it stays a letter.
    EXPECT_EQ(s->Translate(QStringLiteral("\\t|\\n|\\\\n")), QStringLiteral("\t|\n|\\n"));
    // Empty search text: only empty matches, which SearchForward refuses.
    const Ref<CyTextSearcher> empty = New<CyTextSearcher>(QString(), true, QStringLiteral("\n"), false);
    EXPECT_FALSE(empty->SearchForward(P(text), text.size(), 0, 5, mo, mc));
    EXPECT_TRUE(empty->SearchWithOffset(P(text), text.size(), 2, mo, mc));
    // An empty match still counts as found here, so a caller that loops on this method has to
    // check the length.
    EXPECT_EQ(mc, 0);
}

TEST(TextSearcher, PartialMatching) {
    struct Case {
        const char16_t *SearchWhat;
        bool CaseSensitive;
        const char16_t *Text;
        TySearcherMatch Expected;
    };
    // Partial means that the text ends in the middle of a possible match, as "xab" does for a
    // search that goes on after ab. In "xac" the c already rules it out, and a complete match
    // takes precedence over a partial one.
    const Case cases[] = {
        {u"ab\\ncd", true, u"xab", TySearcherMatch::smPartial}, {u"ab\\ncd", true, u"xac", TySearcherMatch::smNoMatch},
        {u"abc", true, u"xxab", TySearcherMatch::smPartial},    {u"abc", false, u"xxAB", TySearcherMatch::smPartial},
        {u"abc", true, u"xabcx", TySearcherMatch::smMatch},     {u"abc", true, u"xxac", TySearcherMatch::smNoMatch},
    };
    for (const Case &c : cases) {
        const QString text = S(c.Text);
        const Ref<CyTextSearcher> s = New<CyTextSearcher>(S(c.SearchWhat), c.CaseSensitive, QStringLiteral("\n"),
                                                          false);
        EXPECT_EQ(s->SearchPartial(P(text), text.size()), c.Expected) << S(c.SearchWhat).toStdString();
    }
}

TEST(TextSearcher, EscapingReplacer) {
    struct Case {
        const char16_t *SearchWhat, *ReplaceWith;
        bool CaseSensitive, WholeWordOnly;
        // NL is also what a newline escape in the replacement turns into, whatever newline the
        // matched text held: in the last row CR LF becomes LF.
        const char16_t *NL, *Text, *Expected;
    };
    const Case cases[] = {
        {u"b", u"\\t", true, false, u"\r\n", u"abc", u"a\tc"},
        {u"b", u"\\n", true, false, u"\r\n", u"abc", u"a\r\nc"},
        {u"b", u"\\\\n", true, false, u"\r\n", u"abc", u"a\\nc"},
        {u"ab", u"X", true, true, u"\n", u"xab ab", u"xab X"},
        // A newline escape takes whichever newline sequence the text holds;
        // each match is replaced by its own length.
        {u"a\\nb", u"-", true, false, u"\r\n", u"a\r\nb a\nb a\rb", u"- - -"},
        {u"A\\nB", u"[\\n]", false, false, u"\n", u"a\r\nb.a\nb", u"[\n].[\n]"},
    };
    for (const Case &c : cases) {
        const QString text = S(c.Text);
        const Ref<CyTextReplacer> r = CyTextReplacer::Create(S(c.SearchWhat), S(c.ReplaceWith), c.CaseSensitive,
                                                             S(c.NL), c.WholeWordOnly);
        Ref<IyFIFO> fifo;
        TyArrayOfInt64 markers;
        Int64 count = 0;
        // Must stop the test on failure, because the FIFO read next would not be set.
        ASSERT_TRUE(r->Replace(P(text), text.size(), 0, text.size(), fifo, markers, count));
        EXPECT_EQ(QString(reinterpret_cast<const QChar *>(fifo->getReaderP()), fifo->getReaderCount() / 2),
                  S(c.Expected))
            << S(c.SearchWhat).toStdString();
    }
    // The counting pass measures the same change the writing pass makes.
    const QString text = S(u"a\r\nb a\nb");
    const Ref<CyTextReplacer> r = CyTextReplacer::Create(S(u"a\\nb"), S(u"XY"), true, S(u"\r\n"), false);
    // The first match, 0 to 4, shrinks to two units, which moves the markers to 3 and 6. The
    // second then spans 3 to 6: marker 3 is at its start and stays, marker 6 moves to its new end,
    // 5.
    TyArrayOfInt64 markers{5, 8};
    Int64 delta = 0, maxDelta = 0, count = 0;
    EXPECT_TRUE(r->Replace(P(text), text.size(), 0, text.size(), markers, delta, maxDelta, count));
    EXPECT_EQ(count, 2);
    // The matches are 4 and 3 units long and both become 2, so the change is -2 and -1.
    EXPECT_EQ(delta, -3);
    EXPECT_EQ(maxDelta, 0);
    EXPECT_EQ(markers, (TyArrayOfInt64{3, 5}));
}
