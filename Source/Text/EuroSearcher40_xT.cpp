/*
 * Finds the match next to a selection by trying one starting line after another. Search and Match
 * first compile the search text in MakeSearcher; SearchOnLine then picks the single-line or the
 * joined-lines scan by the number of line breaks the text spans. Lines and columns are 1-based,
 * while the bounds given to the scans are 0-based offsets. Searcher, line units and block stay in
 * members after a hit because Translate works from the last match, so it has to be called before
 * the next search.
 */
#include "Text/EuroSearcher40_xT.h"

#include "Text/RegExprSearcher_y.h"
#include "Text/TextSearcher_y.h"

TxEuroSearcher40::TxEuroSearcher40(IxEditor *Editor)
    : _Editor(Editor), _TextItems(Editor->getTextList()->getTextItems()) {}

// Runs at the start of each Search and Match, so the previous match can no longer be translated
// afterwards.
void TxEuroSearcher40::MakeSearcher(const QString &SearchWhat, TxEuroSearcherOptions Options) {
    const bool caseSensitive = Options.contains(TxEuroSearcherOption::eusCaseSensitive);
    // The line count comes from the compiled pattern's newline escapes, so
    // \x0A, \r\n and \R span lines as \n does, and an escaped backslash
    // before n does not.
    if (Options.contains(TxEuroSearcherOption::eusRegExpr)) {
        const Ref<CyRegExprSearcher> s = New<CyRegExprSearcher>(SearchWhat, caseSensitive, _Editor->getNL());
        _SearcherLineCount = s->getLineCount();
        _Searcher = s;
    } else {
        const Ref<CyTextSearcher> s = New<CyTextSearcher>(SearchWhat, caseSensitive, _Editor->getNL(),
                                                          Options.contains(TxEuroSearcherOption::eusWholeWordOnly));
        _SearcherLineCount = s->getLineCount();
        _Searcher = s;
    }
    // Released only after _Searcher has been replaced, because the old searcher's groups may point
    // into this block.
    _Block = nullptr;
}

int32_t TxEuroSearcher40::LineCount() { return int32_t(_TextItems->getCount()); }

// The length is in UTF-16 code units without the newline; L must be an existing line.
int32_t TxEuroSearcher40::LineLength(int32_t L) { return _TextItems->getItems(L)->TextUTF16.Count; }

TxEuroSearcher40::TyFound TxEuroSearcher40::SearchOnLine(int32_t L, int32_t Bound, bool Forward) {
    // A text with one line break has a count of 1 and needs two joined lines; a count of 0 stays
    // within the line.
    if (_SearcherLineCount > 0)
        return Forward ? SearchForward__NEWLINES__(L, Bound) : SearchBackward__NEWLINES__(L, Bound);
    return Forward ? SearchForward__NO_NEWLINES__(L, Bound) : SearchBackward__NO_NEWLINES__(L, Bound);
}

// Returns the first match that starts at or after OffsetMax. The scan begins at the start of the
// line and steps from match to match, so the bound does not shift the sequence: for "aa" in "aaaa"
// with a bound of 1, the matches lie at 0 and 2, and the result is columns 3 to 5.
TxEuroSearcher40::TyFound TxEuroSearcher40::SearchForward__NO_NEWLINES__(int32_t L, int32_t OffsetMax) {
    const TyLineUnits &text = _Units;
    _Units.Set(_TextItems->getItems(L)->TextUTF16);
    Int64 offset = 0, mo = -1, mc = -1;
    while (_Searcher->SearchWithOffset(text.P, text.Count, offset, mo, mc)) {
        if (mo >= OffsetMax)
            return {L, int32_t(mo + 1), L, int32_t(mo + mc + 1)};
        // An empty match ends the scan, so a pattern that matches nothing
        // cannot keep the search going.
        if (mc == 0)
            break;
        offset = mo + mc;
    }
    return {};
}

// Returns the last match that starts before OffsetMin, found by scanning forward and remembering
// each hit. For "ab" in "ab ab" with a bound of 3, the hit at 0 is kept and the one at 3 stops the
// loop. The searcher then stands on the wrong match, which is why it searches once more.
TxEuroSearcher40::TyFound TxEuroSearcher40::SearchBackward__NO_NEWLINES__(int32_t L, int32_t OffsetMin) {
    const TyLineUnits &text = _Units;
    _Units.Set(_TextItems->getItems(L)->TextUTF16);
    TyFound found;
    Int64 offset = 0, mo = -1, mc = -1;
    while (_Searcher->SearchWithOffset(text.P, text.Count, offset, mo, mc) && mo < OffsetMin) {
        found = {L, int32_t(mo + 1), L, int32_t(mo + mc + 1)};
        if (mc == 0)
            break;
        offset = mo + mc;
    }
    // The searcher's last match must be the one reported: find it again.
    if (found.isFound() && mo != found.LineposMin - 1)
        _Searcher->SearchWithOffset(text.P, text.Count, found.LineposMin - 1, mo, mc);
    return found;
}

// Looks for a match that starts on line L and may run on into the following lines. Bound is a
// lower limit for the start going forward, and an exclusive upper limit going backward.
TxEuroSearcher40::TyFound TxEuroSearcher40::SearchWithNewlines(int32_t L, int32_t Bound, bool Forward) {
    const TyLineUnits &text = _Units;
    _Units.Set(_TextItems->getItems(L)->TextUTF16);
    // Only a line on which a match could start gets a block of joined lines.
    if (_Searcher->SearchPartial(text.P, text.Count) == TySearcherMatch::smNoMatch)
        return {};
    if (Int64(L) + _SearcherLineCount > LineCount())
        return {};
    const QString nl = _Editor->getNL();
    _Block = _TextItems->getFIFOUTF16LE(false, nl, L, L + _SearcherLineCount);
    const auto *p = reinterpret_cast<const char16_t *>(_Block->getReaderP());
    const Int64 count = _Block->getReaderCount() / 2;
    Int64 mo = -1, mc = -1;
    if (!_Searcher->SearchWithOffset(p, count, 0, mo, mc))
        return {};
    // A match that starts on a later line of the block is found from that line.
    if (mo > text.Count)
        return {};
    if (Forward ? mo < Bound : mo >= Bound)
        return {};
    TyFound found{L, int32_t(mo + 1), L, int32_t(mo + mc + 1)};
    // Turns the end, counted from the start of line L, into a line and column. With lines "abc"
    // and "def" joined by CR LF, a match from "c" to "d" has mo 2 and mc 4, so the end is column
    // 7; that exceeds 3 + 2, and taking 5 off gives column 2 on the next line.
    while (found.LineposMax > LineLength(found.LineMax) + nl.size() && found.LineMax < LineCount()) {
        found.LineposMax -= LineLength(found.LineMax) + int32_t(nl.size());
        ++found.LineMax;
    }
    return found;
}

TxEuroSearcher40::TyFound TxEuroSearcher40::SearchForward__NEWLINES__(int32_t L, int32_t OffsetMax) {
    return SearchWithNewlines(L, OffsetMax, true);
}

TxEuroSearcher40::TyFound TxEuroSearcher40::SearchBackward__NEWLINES__(int32_t L, int32_t OffsetMin) {
    return SearchWithNewlines(L, OffsetMin, false);
}

bool TxEuroSearcher40::Search(int32_t LineMin, int32_t LineposMin, int32_t LineMax, int32_t LineposMax,
                              const QString &SearchWhat, TxEuroSearcherOptions Options, int32_t &NewLineMin,
                              int32_t &NewLineposMin, int32_t &NewLineMax, int32_t &NewLineposMax,
                              bool &WrappedAround) {
    MakeSearcher(SearchWhat, Options);
    const bool wrap = Options.contains(TxEuroSearcherOption::eusWrapAround);
    const int32_t lines = LineCount();
    TyFound found;
    bool wrapped = false;
    if (Options.contains(TxEuroSearcherOption::eusForward)) {
        // Forward search starts at the selection's end, so the selected match is not found again.
        found = SearchOnLine(LineMax, LineposMax - 1, true);
        for (int32_t l = LineMax + 1; !found.isFound() && l <= lines; ++l)
            found = SearchOnLine(l, 0, true);
        if (!found.isFound() && wrap) {
            // The wrapped pass includes LineMax again, this time from its beginning, to reach
            // matches before or inside the selection.
            for (int32_t l = 1; !found.isFound() && l <= LineMax; ++l)
                found = SearchOnLine(l, 0, true);
            wrapped = found.isFound();
        }
    } else {
        // Going backward, a match has to start before the selection's start; earlier lines are
        // bounded by their full length.
        found = SearchOnLine(LineMin, LineposMin - 1, false);
        for (int32_t l = LineMin - 1; !found.isFound() && l >= 1; --l)
            found = SearchOnLine(l, LineLength(l), false);
        if (!found.isFound() && wrap) {
            for (int32_t l = lines; !found.isFound() && l >= LineMin; --l)
                found = SearchOnLine(l, LineLength(l), false);
            wrapped = found.isFound();
        }
    }
    // Without a match, found still holds its defaults, which gives the -1 in all four results.
    NewLineMin = found.LineMin;
    NewLineposMin = found.LineposMin;
    NewLineMax = found.LineMax;
    NewLineposMax = found.LineposMax;
    WrappedAround = wrapped;
    return found.isFound();
}

bool TxEuroSearcher40::Match(int32_t LineMin, int32_t LineposMin, int32_t LineMax, int32_t LineposMax,
                             const QString &MatchWhat, TxEuroSearcherOptions Options) {
    MakeSearcher(MatchWhat, Options);
    if (LineMin < 1 || LineMin > LineCount())
        return false;
    // The first match at or after the start must agree in all four coordinates. A range overlapped
    // by an earlier match fails: "aa" at columns 2 to 4 of "aaa" is rejected, since the scan has
    // already used columns 1 to 3.
    const TyFound found = SearchOnLine(LineMin, LineposMin - 1, true);
    return found.isFound() && found.LineMin == LineMin && found.LineposMin == LineposMin && found.LineMax == LineMax &&
           found.LineposMax == LineposMax;
}

QString TxEuroSearcher40::Translate(const QString &ReplaceWith) {
    // Before the first Search or Match there is no searcher, and the result is an empty string.
    return _Searcher ? _Searcher->Translate(ReplaceWith) : QString();
}
