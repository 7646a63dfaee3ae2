// The editor's find and replace engine over a small stand-in editor that
// holds a real text list.

#include "Text/EditorReplacer_xT.h"
#include "Text/EditorSearcher_xT.h"
#include "Text/EuroReplacer11_xT.h"
#include "Text/EuroSearcher40_xT.h"
#include "Text/TextList_xT.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using O = TxEuroSearcherOption;
using R = TxEuroReplacerOption;

// The FIFO counts bytes while QString counts UTF-16 units, hence the factor of two: "ab" is
// written as 4 bytes. TextOf divides by two on the way back.
Ref<IyFIFO> FIFOOfText(const QString &Text) {
    const Ref<IyFIFO> fifo = New<CyFIFO>();
    fifo->Write(Text.constData(), Int64(Text.size()) * 2);
    return fifo;
}

QString TextOf(const Ref<IyFIFO> &FIFO) {
    // This QString constructor copies the characters, so the result stays valid after the FIFO is
    // gone.
    return QString(reinterpret_cast<const QChar *>(FIFO->getReaderP()), FIFO->getReaderCount() / 2);
}

// Has no content of its own. The tests only compare which object is set, to see that the first
// visible row is put back.
class TyLineRow : public CyObject, public virtual IyLineRow {};

// Lines in a text list, a selection, and a record of what the engine asked.
class TxFakeEditor : public TxObject, public virtual IxEditor {
public:
    // Load needs the text list, so it runs in the body, after both members have been initialized.
    TxFakeEditor(const QString &Text, const QString &NL) : _NL(NL), _TextList(New<TxTextList>()) { Load(Text); }

    Ref<IxTextListRD> getTextList() override { return _TextList; }
    QString getNL() override { return _NL; }
    // Joins all lines, counted from 1, with the editor's own line break. Offsets into this text
    // therefore count two units for each break when _NL is CR LF.
    Ref<IyFIFO> CreateFIFO() override { return _TextList->getFIFOUTF16LE(false, _NL, 1, _TextList->getCount()); }
    int32_t getLineMin() override { return Min().first; }
    int32_t getLineposMin() override { return Min().second; }
    int32_t getLineMax() override { return Max().first; }
    int32_t getLineposMax() override { return Max().second; }
    // Position 1 is the caret and position 2 the other end of the selection, in whichever order
    // they lie. The Min and Max getters above give the same two ends in text order.
    int32_t getLine1() override { return Caret.first; }
    int32_t getLinepos1() override { return Caret.second; }
    int32_t getLine2() override { return Sidekick.first; }
    int32_t getLinepos2() override { return Sidekick.second; }
    bool Select11(int32_t CaretLine, int32_t CaretLinepos, int32_t SidekickLine, int32_t SidekickLinepos) override {
        Caret = {CaretLine, CaretLinepos};
        Sidekick = {SidekickLine, SidekickLinepos};
        return true;
    }
    void ReplaceSelection(const QString &ReplaceWith, bool KeepSelection) override {
        // Both offsets are taken before the text changes. The start stays valid afterwards because
        // nothing before it moves, and the new end is the start plus the length of the
        // replacement. Replacing 1,4-1,6 in "ab ab" with "X" cuts offsets 3 to 5 and gives "ab X"
        // with the selection starting at 1,4 again. Without KeepSelection both ends fall on the
        // start.
        const Int64 start = Offset(Min()), end = Offset(Max());
        QString text = Text();
        text.replace(qsizetype(start), qsizetype(end - start), ReplaceWith);
        Load(text);
        const auto a = Position(start), b = Position(start + ReplaceWith.size());
        Select11(a.first, a.second, KeepSelection ? b.first : a.first, KeepSelection ? b.second : a.second);
        ++Changes;
    }
    void BeginBlockUpdate(TxEditorBlockUpdates Updates, const QString &Name) override {
        EXPECT_TRUE(Name.isEmpty());
        Open.push_back(Updates);
    }
    void EndBlockUpdate(TxEditorBlockUpdates Updates) override {
        // The assertion protects back() from an empty list. Blocks have to be closed in the
        // reverse order of opening and with the same set of updates; Closed keeps them in the
        // order they ended.
        ASSERT_FALSE(Open.empty());
        EXPECT_TRUE(Open.back() == Updates);
        Closed.push_back(Updates);
        Open.pop_back();
    }
    Ref<IyLineRow> getFirstFullyVisibleLineRow() override { return Row; }
    void setFirstFullyVisibleLineRow(const Ref<IyLineRow> &LineRow) override {
        Row = LineRow;
        ++RowSets;
    }
    void MoveSelectionToWithScroll(int32_t StartLinepos, int32_t StartLine, int32_t EndLinepos, int32_t EndLine,
                                   int32_t ScrollMode) override {
        // The parameters come column first here but line first in Select11, so they are swapped.
        // The start goes to the caret, which is why a found match leaves the caret at its
        // beginning.
        Select11(StartLine, StartLinepos, EndLine, EndLinepos);
        LastScrollMode = ScrollMode;
    }
    // Replaces the whole text and counts as one change, however many places differ. The selection
    // is left as it was, so the caller has to set it to suit the new text.
    void SetDocumentText(const Ref<IxTextListRD> &TextList) override {
        Load(TextOf(TextList->getFIFOUTF16LE(false, _NL, 1, TextList->getCount())));
        ++Changes;
    }

    QString Text() { return TextOf(CreateFIFO()); }
    // Leaves Caret and Sidekick alone, so a test that loads a new text selects again. The line
    // break found while loading is dropped; _NL stays what the constructor was given.
    void Load(const QString &Text) {
        QString detected;
        _TextList->LoadFromFIFODecoded__NOT_PARALLEL__OBSOLETE__(FIFOOfText(Text), detected);
    }
    Int64 Offset(std::pair<int32_t, int32_t> P) {
        Int64 offset = 0;
        _TextList->getTextItems()->ConvertLineLineposToOffset(_NL, P.first, P.second, offset);
        return offset;
    }
    std::pair<int32_t, int32_t> Position(Int64 Offset) {
        Int64 line = 0, linepos = 0;
        _TextList->getTextItems()->ConvertOffsetToLineLinepos(_NL, Offset, line, linepos);
        return {int32_t(line), int32_t(linepos)};
    }
    // Pairs compare by line first and then by column, which is text order.
    std::pair<int32_t, int32_t> Min() { return std::min(Caret, Sidekick); }
    std::pair<int32_t, int32_t> Max() { return std::max(Caret, Sidekick); }
    // The selection as "line,column-line,column", smaller end first.
    std::string Selection() {
        return std::to_string(Min().first) + "," + std::to_string(Min().second) + "-" + std::to_string(Max().first) +
               "," + std::to_string(Max().second);
    }

    // Lines and columns start at 1, so this is the beginning of the text.
    std::pair<int32_t, int32_t> Caret{1, 1}, Sidekick{1, 1};
    std::vector<TxEditorBlockUpdates> Open, Closed;
    Ref<IyLineRow> Row = New<TyLineRow>();
    int RowSets = 0, Changes = 0, LastScrollMode = -9;

private:
    QString _NL;
    Ref<TxTextList> _TextList;
};

struct FoundByEngine {
    bool Result;
    int32_t LineMin, LineposMin, LineMax, LineposMax;
    bool Wrapped;
    // EXPECT_EQ needs this comparison, and the operator below makes a failed one readable.
    bool operator==(const FoundByEngine &) const = default;
};
std::ostream &operator<<(std::ostream &Out, const FoundByEngine &F) {
    return Out << F.Result << " " << F.LineMin << "," << F.LineposMin << "-" << F.LineMax << "," << F.LineposMax
               << (F.Wrapped ? " wrapped" : "");
}

FoundByEngine Search(TxFakeEditor &Editor, const char16_t *What, TxEuroSearcherOptions Options, int32_t LineMin,
                     int32_t LineposMin, int32_t LineMax, int32_t LineposMax) {
    const Ref<TxEuroSearcher40> s = New<TxEuroSearcher40>(&Editor);
    // The results start with values that no expectation uses, and Wrapped starts as true. A search
    // that finds nothing therefore passes against None only if the engine itself writes -1 to all
    // four positions and false to Wrapped.
    FoundByEngine f{false, -7, -7, -7, -7, true};
    f.Result = s->Search(LineMin, LineposMin, LineMax, LineposMax, QString::fromUtf16(What), Options, f.LineMin,
                         f.LineposMin, f.LineMax, f.LineposMax, f.Wrapped);
    return f;
}

constexpr FoundByEngine None{false, -1, -1, -1, -1, false};

} // namespace

TEST(FindReplaceEngine, SearchDirectionsAndWrapAround) {
    const Ref<TxFakeEditor> e = New<TxFakeEditor>(QStringLiteral("ab ab\nx ab\nend"), QStringLiteral("\n"));
    // A direction or case rule is chosen by leaving an option out: without eusForward the search
    // runs backward, and without eusCaseSensitive "AB" also finds "ab". The text below holds
    // matches at 1,1, 1,4 and 2,3, and the end column is one past the last character.
    const TxEuroSearcherOptions fwd{O::eusForward, O::eusCaseSensitive};
    // From a selection that is a match, forward finds the next one.
    EXPECT_EQ(Search(*e, u"ab", fwd, 1, 1, 1, 3), (FoundByEngine{true, 1, 4, 1, 6, false}));
    EXPECT_EQ(Search(*e, u"ab", fwd, 1, 4, 1, 6), (FoundByEngine{true, 2, 3, 2, 5, false}));
    // Backward: the last match that starts before the selection start.
    EXPECT_EQ(Search(*e, u"ab", {}, 2, 3, 2, 5), (FoundByEngine{true, 1, 4, 1, 6, false}));
    // The caret stands inside the match at 1,4. Only the start of a match has to lie before the
    // caret, so the match counts although it reaches to 1,6.
    EXPECT_EQ(Search(*e, u"ab", {}, 1, 5, 1, 5), (FoundByEngine{true, 1, 4, 1, 6, false}));
    // Past the last match: nothing, or the first one with wrap-around.
    EXPECT_EQ(Search(*e, u"ab", fwd, 2, 3, 2, 5), None);
    EXPECT_EQ(Search(*e, u"ab", fwd + O::eusWrapAround, 2, 3, 2, 5), (FoundByEngine{true, 1, 1, 1, 3, true}));
    EXPECT_EQ(Search(*e, u"ab", {}, 1, 1, 1, 3), None);
    EXPECT_EQ(Search(*e, u"ab", {O::eusWrapAround}, 1, 1, 1, 3), (FoundByEngine{true, 2, 3, 2, 5, true}));
    // The only match lies before the caret on the caret's line.
    const Ref<TxFakeEditor> one = New<TxFakeEditor>(QStringLiteral("ab x"), QStringLiteral("\n"));
    // After wrapping, the caret's own line has to be searched again from its beginning; otherwise
    // the match at 1,1 would be missed from 1,4.
    EXPECT_EQ(Search(*one, u"ab", fwd + O::eusWrapAround, 1, 4, 1, 4), (FoundByEngine{true, 1, 1, 1, 3, true}));
    EXPECT_EQ(Search(*one, u"AB", {O::eusForward, O::eusWrapAround}, 1, 4, 1, 4),
              (FoundByEngine{true, 1, 1, 1, 3, true}));
    EXPECT_EQ(Search(*one, u"AB", fwd + O::eusWrapAround, 1, 4, 1, 4), None);
}

TEST(FindReplaceEngine, PatternsSpanningLines) {
    const TxEuroSearcherOptions fwd{O::eusForward, O::eusCaseSensitive};
    // The text is loaded with LF while the editor's line break is CR LF. "\\n" in a pattern has to
    // match the break between two lines whichever of them is in use.
    const Ref<TxFakeEditor> e = New<TxFakeEditor>(QStringLiteral("xab\ncdy\nab"), QStringLiteral("\r\n"));
    EXPECT_EQ(Search(*e, u"ab\\ncd", fwd, 1, 1, 1, 1), (FoundByEngine{true, 1, 2, 2, 3, false}));
    // "ab" ending the last line has no line below it.
    EXPECT_EQ(Search(*e, u"ab\\ncd", fwd, 2, 1, 2, 1), None);
    // Regular expressions writing the line break in any form span lines.
    for (const char16_t *pattern : {u"ab\\ncd", u"ab\\x0Acd", u"ab\\x{0A}cd", u"ab\\r\\ncd", u"ab\\Rcd"})
        EXPECT_EQ(Search(*e, pattern, fwd + O::eusRegExpr, 1, 1, 1, 1), (FoundByEngine{true, 1, 2, 2, 3, false}))
            << QString::fromUtf16(pattern).toStdString();
    // "$" matches before the break and "^" after it, so the match runs from the b at 1,3 to just
    // after the c at 2,1.
    EXPECT_EQ(Search(*e, u"b$\\n^c", fwd + O::eusRegExpr, 1, 1, 1, 1), (FoundByEngine{true, 1, 3, 2, 2, false}));
    // An escaped backslash before n is the two characters, on one line.
    const Ref<TxFakeEditor> b = New<TxFakeEditor>(QStringLiteral("x\na\\nb"), QStringLiteral("\n"));
    EXPECT_EQ(Search(*b, u"a\\\\nb", fwd + O::eusRegExpr, 1, 1, 1, 1), (FoundByEngine{true, 2, 1, 2, 5, false}));
    // The plain search reads the escaped backslash in the same way, so both modes find the four
    // characters a, backslash, n, b at columns 1 to 5.
    EXPECT_EQ(Search(*b, u"a\\\\nb", fwd, 1, 1, 1, 1), (FoundByEngine{true, 2, 1, 2, 5, false}));
    // A match across two line breaks ends on the third line.
    const Ref<TxFakeEditor> three = New<TxFakeEditor>(QStringLiteral("a\n\nb"), QStringLiteral("\n"));
    EXPECT_EQ(Search(*three, u"a\\n\\nb", fwd, 1, 1, 1, 1), (FoundByEngine{true, 1, 1, 3, 2, false}));
    // A multi-line match that starts on a later line is found from that line.
    const Ref<TxFakeEditor> later = New<TxFakeEditor>(QStringLiteral("q\nab\ncd"), QStringLiteral("\n"));
    EXPECT_EQ(Search(*later, u"\\w+\\n\\w+", fwd + O::eusRegExpr, 1, 1, 1, 1),
              (FoundByEngine{true, 1, 1, 2, 3, false}));
    EXPECT_EQ(Search(*later, u"\\w+\\n\\w+", fwd + O::eusRegExpr, 1, 2, 1, 2),
              (FoundByEngine{true, 2, 1, 3, 3, false}));
}

TEST(FindReplaceEngine, EmptyMatchesEndTheLine) {
    const Ref<TxFakeEditor> e = New<TxFakeEditor>(QStringLiteral("abc"), QStringLiteral("\n"));
    const TxEuroSearcherOptions re{O::eusForward, O::eusRegExpr};
    // "x*" matches zero characters at 1,1, reported as a range whose start and end are equal. From
    // 1,2 an empty match would be just as possible, yet the answer is None.
    EXPECT_EQ(Search(*e, u"x*", re, 1, 1, 1, 1), (FoundByEngine{true, 1, 1, 1, 1, false}));
    EXPECT_EQ(Search(*e, u"x*", re, 1, 2, 1, 2), None);
}

TEST(FindReplaceEngine, MatchIsExactlyTheRange) {
    const Ref<TxFakeEditor> e = New<TxFakeEditor>(QStringLiteral("xab\ncdy"), QStringLiteral("\n"));
    const Ref<TxEuroSearcher40> s = New<TxEuroSearcher40>(e.get());
    // The range has to be the match itself, neither more nor less: 1,2-1,4 is "ab", 1,2-1,3 cuts
    // off the b and 1,1-1,4 takes in the x.
    EXPECT_TRUE(s->Match(1, 2, 1, 4, QStringLiteral("ab"), {}));
    EXPECT_FALSE(s->Match(1, 2, 1, 3, QStringLiteral("ab"), {}));
    EXPECT_FALSE(s->Match(1, 1, 1, 4, QStringLiteral("ab"), {}));
    EXPECT_TRUE(s->Match(1, 2, 2, 3, QStringLiteral("(a)b\\nc(d)"), {O::eusRegExpr}));
    EXPECT_EQ(s->getSearcherLineCount(), 1);
    // The groups of a multi-line match are read from the joined lines.
    EXPECT_EQ(s->Translate(QStringLiteral("$2$1")), QStringLiteral("da"));
}

TEST(FindReplaceEngine, ReplaceReplacesAMatchingSelectionThenFindsTheNext) {
    const Ref<TxFakeEditor> e = New<TxFakeEditor>(QStringLiteral("ab ab\nab"), QStringLiteral("\n"));
    const Ref<TxEditorSearcher> s = New<TxEditorSearcher>(e.get());
    const TxEuroSearcherOptions fwd{O::eusForward, O::eusCaseSensitive};
    bool wrapped = true;
    // The selection is not a match: nothing replaced, the next match selected.
    e->Select11(1, 2, 1, 2);
    EXPECT_TRUE(s->Replace(QStringLiteral("ab"), QStringLiteral("X"), fwd, wrapped));
    EXPECT_EQ(e->Text(), QStringLiteral("ab ab\nab"));
    EXPECT_EQ(e->Selection(), "1,4-1,6");
    EXPECT_EQ(e->Caret, (std::pair<int32_t, int32_t>{1, 4}));
    EXPECT_EQ(e->LastScrollMode, 1);
    EXPECT_FALSE(wrapped);
    // Now it is: replaced, then the next match selected.
    EXPECT_TRUE(s->Replace(QStringLiteral("ab"), QStringLiteral("X"), fwd, wrapped));
    EXPECT_EQ(e->Text(), QStringLiteral("ab X\nab"));
    EXPECT_EQ(e->Selection(), "2,1-2,3");
    EXPECT_TRUE(e->Open.empty());
    // Two calls, two closed blocks: the first call opened and closed one as well, although it
    // replaced nothing.
    ASSERT_EQ(e->Closed.size(), 2u);
    EXPECT_TRUE(e->Closed[0] == TxEditorBlockUpdates{TxEditorBlockUpdate::BlockUpdateCanvas});
    // A regular expression fills its groups, also across lines.
    const Ref<TxFakeEditor> m = New<TxFakeEditor>(QStringLiteral("foo\nbar"), QStringLiteral("\n"));
    const Ref<TxEditorSearcher> ms = New<TxEditorSearcher>(m.get());
    // The selection covers "foo", the line break and "bar", the whole text, with the end one past
    // the r.
    m->Select11(1, 1, 2, 4);
    // The result tells whether a next match was found, not whether something was replaced: here it
    // is false although the text has changed, while the first call above gave true without
    // replacing anything.
    EXPECT_FALSE(ms->Replace(QStringLiteral("(\\w+)\\n(\\w+)"), QStringLiteral("$2 $1"), fwd + O::eusRegExpr, wrapped));
    EXPECT_EQ(m->Text(), QStringLiteral("bar foo"));
}

TEST(FindReplaceEngine, ReplaceAllIsOneChangeAndKeepsView) {
    const Ref<TxFakeEditor> e = New<TxFakeEditor>(QStringLiteral("aaa"), QStringLiteral("\n"));
    // Selected backward, with the caret at the end. Which end holds the caret has to survive the
    // replacement.
    e->Select11(1, 4, 1, 1);
    const Ref<IyLineRow> row = e->Row;
    const Ref<TxEditorReplacer> r = New<TxEditorReplacer>(e.get());
    Int64 count = 0;
    EXPECT_TRUE(r->ReplaceAll(QStringLiteral("a"), QStringLiteral("bb"), {R::eurCaseSensitive}, count));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(e->Text(), QStringLiteral("bbbbbb"));
    // The caret stood after three letters and each has become two, so it moves from column 4 to
    // column 7, while the other end stays at the start.
    EXPECT_EQ(e->Caret, (std::pair<int32_t, int32_t>{1, 7}));
    EXPECT_EQ(e->Sidekick, (std::pair<int32_t, int32_t>{1, 1}));
    // Three replacements reach the editor as a single change, so undoing can take them back
    // together.
    EXPECT_EQ(e->Changes, 1);
    EXPECT_TRUE(e->Row == row);
    EXPECT_EQ(e->RowSets, 1);
    ASSERT_EQ(e->Closed.size(), 1u);
    EXPECT_TRUE(e->Closed[0] ==
                (TxEditorBlockUpdates{TxEditorBlockUpdate::BlockUpdateText, TxEditorBlockUpdate::BlockUpdateUndoRedo}));
    // Nothing to replace: no change at all.
    EXPECT_FALSE(r->ReplaceAll(QStringLiteral("q"), QStringLiteral("bb"), {}, count));
    // The count of changes is still 1: without a match the text is not even set again.
    EXPECT_EQ(e->Changes, 1);
    // Line breaks in and out: the selection follows the new lines.
    const Ref<TxFakeEditor> m = New<TxFakeEditor>(QStringLiteral("a,b\r\nc,d"), QStringLiteral("\r\n"));
    // This selects "c,d", with the caret in front of neither letter but after the d.
    m->Select11(2, 4, 2, 1);
    const Ref<TxEditorReplacer> mr = New<TxEditorReplacer>(m.get());
    EXPECT_TRUE(mr->ReplaceAll(QStringLiteral(","), QStringLiteral("\\n"), {}, count));
    EXPECT_EQ(m->Text(), QStringLiteral("a\r\nb\r\nc\r\nd"));
    EXPECT_EQ(m->Selection(), "3,1-4,2");
    // Each match uses up the letters on both sides of its break. After "a" and "b" are joined, the
    // b is spent, so the break between b and c stays.
    EXPECT_TRUE(mr->ReplaceAll(QStringLiteral("(\\w)\\n(\\w)"), QStringLiteral("$1$2"), {R::eurRegExpr}, count));
    EXPECT_EQ(m->Text(), QStringLiteral("ab\r\ncd"));
}

TEST(FindReplaceEngine, ReplaceRestRunsFromTheSelectionInItsDirection) {
    const Ref<TxFakeEditor> e = New<TxFakeEditor>(QStringLiteral("ab ab ab"), QStringLiteral("\n"));
    const Ref<TxEditorReplacer> r = New<TxEditorReplacer>(e.get());
    Int64 count = 0;
    // The caret inside the middle word: forward takes what follows it.
    e->Select11(1, 5, 1, 5);
    EXPECT_TRUE(r->ReplaceRest(QStringLiteral("ab"), QStringLiteral("X"), {R::eurForward}, count));
    EXPECT_EQ(e->Text(), QStringLiteral("ab ab X"));
    EXPECT_EQ(count, 1);
    e->Load(QStringLiteral("ab ab ab"));
    e->Select11(1, 5, 1, 5);
    EXPECT_TRUE(r->ReplaceRest(QStringLiteral("ab"), QStringLiteral("X"), {}, count));
    EXPECT_EQ(e->Text(), QStringLiteral("X ab ab"));
    // The first word became one character shorter, so the caret moves from column 5 to column 4
    // and keeps its place inside the middle word.
    EXPECT_EQ(e->Selection(), "1,4-1,4");
}

TEST(FindReplaceEngine, ErrorsChangeNothing) {
    const Ref<TxFakeEditor> e = New<TxFakeEditor>(QStringLiteral("abc"), QStringLiteral("\n"));
    const Ref<TxEditorSearcher> s = New<TxEditorSearcher>(e.get());
    const Ref<TxEditorReplacer> r = New<TxEditorReplacer>(e.get());
    bool wrapped = false;
    Int64 count = 0;
    try {
        s->Search(QStringLiteral("(ab"), {O::eusRegExpr}, wrapped);
        ADD_FAILURE();
    } catch (const SearchWhatException &x) {
        // The offset points into the pattern, not into the text: 3 is the end of "(ab", where the
        // closing parenthesis is still expected.
        EXPECT_EQ(x.getOffset(), 3);
        EXPECT_EQ(SearchReportText(x.getMessage()).back(), QLatin1Char('.'));
        EXPECT_TRUE(SearchReportText(x.getMessage()).front().isUpper());
    }
    EXPECT_THROW(s->Replace(QStringLiteral("(ab"), QStringLiteral("x"), {O::eusRegExpr}, wrapped), SearchWhatException);
    // A block left open would keep the editor waiting for its end, so none may remain after an
    // exception.
    EXPECT_TRUE(e->Open.empty());
    try {
        // The pattern is valid and matches the a, but it has only one group. The error lies in the
        // replacement, so another exception type reports it, with the offset of "$2" in the
        // replacement text.
        r->ReplaceAll(QStringLiteral("(a)"), QStringLiteral("$2"), {R::eurRegExpr}, count);
        ADD_FAILURE();
    } catch (const ReplaceWithException &x) {
        EXPECT_EQ(x.getOffset(), 0);
        EXPECT_EQ(x.getMessage(), QStringLiteral("Subpattern does not exist: $2."));
    }
    EXPECT_EQ(e->Text(), QStringLiteral("abc"));
    EXPECT_EQ(e->Changes, 0);
}
