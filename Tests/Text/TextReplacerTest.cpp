/*
 * Runs a literal text replacer on UTF-16 texts and compares the new text, the match count and the
 * moved markers with values worked out by hand. ReplaceAll builds a replacer, calls its writing
 * form, which puts the new text into a FIFO, and gathers the results in an Outcome. The bounds and
 * counting tests call the replacer directly, because they also need its second form, which yields
 * length changes instead of text. Offsets count UTF-16 units, and the interval runs from the head
 * up to, but not including, the tail.
 */
#include "Support/TestStrings.h"
#include "Text/TextReplacer_y.h"

#include <gtest/gtest.h>

namespace {

using testsupport::S;

using testsupport::P;

// The reader count is in bytes and a QChar takes two, hence the division. QString copies the
// units, so the result outlives the FIFO.
QString FIFOText(const Ref<IyFIFO> &FIFO) {
    return QString(reinterpret_cast<const QChar *>(FIFO->getReaderP()), FIFO->getReaderCount() / 2);
}

struct Outcome {
    bool Replaced = false;
    QString Text;
    // Starts at -1, a count no run can yield, so a test expecting 0 also proves that the replacer
    // wrote the count.
    Int64 ReplaceCount = -1;
    TyArrayOfInt64 Markers;
};

// Markers comes in by value: the replacer edits this copy, and the caller reads the moved offsets
// from the Outcome.
Outcome ReplaceAll(const QString &SearchWhat, const QString &ReplaceWith, bool CaseSensitive, bool WholeWordOnly,
                   const QString &Text, Int64 Head, Int64 Tail, TyArrayOfInt64 Markers = {}) {
    Outcome o;
    Ref<IyFIFO> fifo;
    o.Replaced = CyTextReplacer::Create(SearchWhat, ReplaceWith, CaseSensitive, WholeWordOnly)
                     ->Replace(P(Text), Text.size(), Head, Tail, fifo, Markers, o.ReplaceCount);
    if (o.Replaced)
        o.Text = FIFOText(fifo);
    else
        EXPECT_FALSE(fifo) << "FIFO set although nothing was replaced";
    o.Markers = Markers;
    return o;
}

} // namespace

TEST(TextReplacer, Matching) {
    struct Case {
        const char16_t *SearchWhat, *ReplaceWith;
        bool CaseSensitive, WholeWordOnly;
        const char16_t *Text;
        Int64 Head;
        const char16_t *Expected; // nullptr: nothing replaced
        Int64 Count;
    };
    // In the row for "aaaa", matches at 0 and 2 each become "a". The result "aa" is not searched
    // again, or it would shrink to "a".
    const Case cases[] = {
        {u"ab", u"X", true, false, u"abab", 0, u"XX", 2},
        {u"aa", u"a", true, false, u"aaaa", 0, u"aa", 2}, // no overlaps, no rescans
        {u"a", u"b", false, false, u"AaA", 0, u"bbb", 3},
        {u"Cat", u"dog", false, false, u"cAT", 0, u"dog", 1},
        {u"\u00E9", u"e", false, false, u"\u00C9t\u00E9", 0, u"ete", 2},
        {u"\u03C3", u"s", false, false, u"\u03A3\u03C3", 0, u"ss", 2},
        {u"a.b", u"-", false, false, u"axb a.b", 0, u"axb -", 1}, // no pattern characters
        {u"C:\\dir", u"D", false, false, u"c:\\DIR\\x", 0, u"D\\x", 1},
        {u"$10", u"\\n$0", true, false, u"x$10", 0, u"x\\n$0", 1}, // both texts literal
        {u"a.b", u"-", true, true, u"a.b axb", 0, u"- axb", 1},
        {u"cat", u"dog", true, true, u"cat concat cat.", 0, u"dog concat dog.", 2},
        {u"cat", u"dog", false, true, u"CAT_cat cat", 0, u"CAT_cat dog", 1},
        // The text before the head still decides what a word is.
        {u"ab", u"X", true, true, u"xab ab", 1, u"xab X", 1},
        {u"", u"X", true, false, u"abc", 0, nullptr, 0},
        {u"", u"X", false, true, u"abc", 0, nullptr, 0},
        {u"zz", u"X", false, false, u"abc", 0, nullptr, 0},
        {u"abc", u"X", true, false, u"", 0, nullptr, 0},
    };
    for (const auto &c : cases) {
        const QString text = S(c.Text);
        const Outcome o = ReplaceAll(S(c.SearchWhat), S(c.ReplaceWith), c.CaseSensitive, c.WholeWordOnly, text, c.Head,
                                     text.size());
        const std::string label = S(c.SearchWhat).toStdString() + " in " + text.toStdString();
        EXPECT_EQ(o.Replaced, c.Expected != nullptr) << label;
        // When nothing is replaced there is no FIFO to read, so only the flag and the count are
        // compared.
        if (c.Expected) {
            EXPECT_EQ(o.Text, S(c.Expected)) << label;
        }
        EXPECT_EQ(o.ReplaceCount, c.Count) << label;
    }
}

TEST(TextReplacer, TextHoldingNulIsMatchedWhole) {
    // Five units are kept, x, a, NUL, b and y, then a lone a follows. A search that stopped at the
    // NUL would look for "a" alone and also replace that last letter.
    const QString text = QStringLiteral("xa\0by\0").left(5) + QChar(u'a');
    const QString what = QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b");
    for (const bool caseSensitive : {true, false}) {
        const Outcome o = ReplaceAll(what, S(u"-"), caseSensitive, false, text, 0, text.size());
        EXPECT_TRUE(o.Replaced);
        EXPECT_EQ(o.Text, S(u"x-ya"));
    }
}

TEST(TextReplacer, OnlyTheIntervalIsReplaced) {
    const QString text = S(u"ab ab ab");
    // Units 3 and 4 hold the middle "ab"; the text outside the interval is still copied to the
    // output.
    Outcome o = ReplaceAll(S(u"ab"), S(u"X"), true, false, text, 3, 5);
    EXPECT_EQ(o.Text, S(u"ab X ab"));
    EXPECT_EQ(o.ReplaceCount, 1);
    o = ReplaceAll(S(u"AB"), S(u"X"), false, false, text, 3, 8);
    EXPECT_EQ(o.Text, S(u"ab X X"));
    // An occurrence reaching past the tail is not replaced.
    o = ReplaceAll(S(u"ab"), S(u"X"), true, false, text, 3, 4);
    EXPECT_FALSE(o.Replaced);
    // The last "ab" starts at 6, inside the interval, but ends at 8, past the tail 7, so it stays.
    o = ReplaceAll(S(u"ab"), S(u"X"), false, false, text, 2, 7);
    EXPECT_EQ(o.Text, S(u"ab X ab"));
    // Empty interval.
    o = ReplaceAll(S(u"ab"), S(u"X"), true, false, text, 3, 3);
    EXPECT_FALSE(o.Replaced);
    EXPECT_EQ(o.ReplaceCount, 0);
}

TEST(TextReplacer, BoundsOutsideTheBufferChangeNothing) {
    const QString text = S(u"abab");
    const Ref<CyTextReplacer> r = CyTextReplacer::Create(S(u"ab"), S(u"X"), true, false);
    const Ref<IyFIFO> before = New<CyFIFO>();
    // The text has 4 units. The pairs are a negative head, a head past the end, a tail before the
    // head and a tail past the end.
    const std::pair<Int64, Int64> bounds[] = {{-1, 4}, {5, 5}, {3, 2}, {0, 5}};
    for (const auto &[head, tail] : bounds) {
        // Starting from a FIFO that is already set shows that a refused call leaves the caller's
        // reference alone.
        Ref<IyFIFO> fifo = before;
        TyArrayOfInt64 markers{1, 3};
        Int64 count = 77, delta = 77, maxDelta = 77;
        EXPECT_FALSE(r->Replace(P(text), text.size(), head, tail, fifo, markers, count));
        EXPECT_TRUE(fifo == before);
        EXPECT_EQ(markers, (TyArrayOfInt64{1, 3}));
        EXPECT_FALSE(r->Replace(P(text), text.size(), head, tail, markers, delta, maxDelta, count));
        EXPECT_EQ(count, 77);
    }
}

TEST(TextReplacer, CountingPass) {
    const QString text = S(u"abab");
    const Ref<CyTextReplacer> r = CyTextReplacer::Create(S(u"ab"), S(u"X"), true, false);
    TyArrayOfInt64 markers;
    Int64 delta = 9, maxDelta = 9, count = 9;
    EXPECT_TRUE(r->Replace(P(text), text.size(), 0, text.size(), markers, delta, maxDelta, count));
    EXPECT_EQ(count, 2);
    // Each of the two matches shrinks from two units to one. The length never rises above the
    // original, so the maximum stays 0.
    EXPECT_EQ(delta, -2);
    EXPECT_EQ(maxDelta, 0);
    const Ref<CyTextReplacer> grow = CyTextReplacer::Create(S(u"b"), S(u"bbb"), true, false);
    EXPECT_TRUE(grow->Replace(P(text), text.size(), 0, text.size(), markers, delta, maxDelta, count));
    // Two matches grow by two units each, so the running change goes 2, then 4, and its peak
    // equals its end.
    EXPECT_EQ(delta, 4);
    EXPECT_EQ(maxDelta, 4);
    // An empty interval within the text resets the results to 0, whereas bounds outside the text
    // leave the count unwritten.
    EXPECT_FALSE(r->Replace(P(text), text.size(), 2, 2, markers, delta, maxDelta, count));
    EXPECT_EQ(delta, 0);
    EXPECT_EQ(maxDelta, 0);
    EXPECT_EQ(count, 0);
}

TEST(TextReplacer, MarkersFollowTheNewText) {
    // "xaby": at the match start stays, inside or at its end moves to the end
    // of the replacement, after it shifts by the change in length.
    Outcome o = ReplaceAll(S(u"ab"), S(u"ZZZ"), true, false, S(u"xaby"), 0, 4, {0, 1, 2, 3, 4});
    EXPECT_EQ(o.Text, S(u"xZZZy"));
    // The match spans 1 to 3 and its replacement 1 to 4, so markers 2 and 3 both land on 4, and 4
    // shifts to 5.
    EXPECT_EQ(o.Markers, (TyArrayOfInt64{0, 1, 4, 4, 5}));
    // Across several matches the markers are offsets in the text as changed so
    // far: the caret between the two matches ends between the two X.
    o = ReplaceAll(S(u"ab"), S(u"X"), true, false, S(u"abab"), 0, 4, {2, 4});
    EXPECT_EQ(o.Text, S(u"XX"));
    // The first match turns 2 and 4 into 1 and 3. The second now spans 1 to 3: marker 1 is at its
    // start and stays, marker 3 moves to its new end, 2.
    EXPECT_EQ(o.Markers, (TyArrayOfInt64{1, 2}));
    o = ReplaceAll(S(u"a"), S(u"bb"), true, false, S(u"aaa"), 0, 3, {0, 3});
    EXPECT_EQ(o.Text, S(u"bbbbbb"));
    EXPECT_EQ(o.Markers, (TyArrayOfInt64{0, 6}));
    // Nothing replaced: the markers stay.
    o = ReplaceAll(S(u"q"), S(u"X"), true, false, S(u"abc"), 0, 3, {1, 2});
    EXPECT_EQ(o.Markers, (TyArrayOfInt64{1, 2}));
}

TEST(TextReplacer, SearchTextTooLongForTheEngine) {
    // A literal this long exceeds what the pattern library compiles; it must
    // still be replaced, with the same case and word rules.
    const QString what = QString(40000, QChar(u'a')) + QChar(u'\u00C9');
    // The long word is in the opposite case, down to the accented letter, so a match needs case
    // folding beyond ASCII.
    const QString text = QStringLiteral("x ") + QString(40000, QChar(u'A')) + QChar(u'\u00E9') + QStringLiteral(" y");
    Outcome o = ReplaceAll(what, S(u"Z"), false, false, text, 0, text.size());
    EXPECT_EQ(o.Text, S(u"x Z y"));
    o = ReplaceAll(what, S(u"Z"), false, true, text, 0, text.size());
    EXPECT_EQ(o.Text, S(u"x Z y"));
    // Dropping the space joins the leading x to the long word, so the whole-word rule must refuse
    // it.
    const QString glued = QStringLiteral("x") + text.mid(2);
    o = ReplaceAll(what, S(u"Z"), false, true, glued, 0, glued.size());
    EXPECT_FALSE(o.Replaced);
    o = ReplaceAll(what, S(u"Z"), true, true, text, 0, text.size());
    EXPECT_FALSE(o.Replaced);
}
