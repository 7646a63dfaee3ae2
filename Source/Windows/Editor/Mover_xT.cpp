/*
 * Finds word and line limits in the editor's text and turns them into selections, which are sent
 * to the editor as commands. Positions are a column C and a line L, both counted from 1, and the
 * Find methods change them in place. The word searches move one position at a time through Step
 * and test each stop with getIsBeginOfWord or getIsEndOfWord. The expanders keep the area that was
 * selected when they were made and, for each mouse position, select from that area's far end to
 * the mouse, widened to a word or line where the class calls for it.
 */
#include "Windows/Editor/Mover_xT.h"

#include "Syntax/LineColoring_y.h"
#include "Text/TextExpert_y.h"
#include "Windows/Editor/Editor_xT.h"

bool TxMover::getIsBeginOfDocument(int32_t C, int32_t L) {
    return _Editor->getMarkupDocument()->getIsBeginOfDocument(C, L);
}

bool TxMover::getIsEndOfDocument(int32_t C, int32_t L) {
    return _Editor->getMarkupDocument()->getIsEndOfDocument(C, L);
}

bool TxMover::getIsBeginOfLine(int32_t C, int32_t L) { return _Editor->getMarkupDocument()->getIsBeginOfLine(C, L); }

bool TxMover::getIsEndOfLine(int32_t C, int32_t L) { return _Editor->getMarkupDocument()->getIsEndOfLine(C, L); }

void TxMover::SelectDocument() {
    const Ref<IxMarkupDocument> doc = _Editor->getMarkupDocument();
    const Ref<IxMarkupPoint> begin = doc->getBeginOfDocument(), end = doc->getEndOfDocument();
    _Editor->Exec(NewEditorCMD<TxEditorCommand::cmdMoveSelectionTo>(
        {int32_t(begin->getC()), int32_t(begin->getL()), int32_t(end->getC()), int32_t(end->getL())}));
}

void TxMover::SelectLine(int32_t L) {
    const Ref<IxMarkupDocument> doc = _Editor->getMarkupDocument();
    const Ref<IxMarkupPoint> p1 = doc->getBeginOfLine(doc->CreateMarkupPoint(1, L));
    const Ref<IxMarkupPoint> end = doc->getEndOfLine(doc->CreateMarkupPoint(1, L));
    // The point one column past the line's end goes through Adjust, and both coordinates are read
    // from the result, so the code does not assume that it still lies on line L.
    const Ref<IxMarkupPoint> p2 = doc->Adjust(doc->CreateMarkupPoint(int32_t(end->getC()) + 1, L), true, false);
    // cmdMoveSelectionTo11 takes the line before the column, the reverse of cmdMoveSelectionTo in
    // SelectDocument.
    _Editor->getEditorCMDInterpreterED()->Exec(NewEditorCMD<TxEditorCommand::cmdMoveSelectionTo11>(
        {int32_t(p1->getL()), int32_t(p1->getC()), int32_t(p2->getL()), int32_t(p2->getC())}));
}

void TxMover::SelectWord() {
    int32_t c = _Editor->getLinepos(), l = _Editor->getLine();
    if (!getIsBeginOfWord(c, l, true) && !FindBeginOfWord(c, l, -1, true))
        return;
    // At the line's end there is no character to the right to select, as on an empty line.
    if (getIsEndOfLine(c, l))
        return;
    // The search for the end starts one column on, so that the word's begin is not taken for its
    // end. The column exists, since the line's end was ruled out above.
    int32_t c2 = c + 1, l2 = l;
    if (getIsEndOfWord(c2, l2) || FindEndOfWord(c2, l2, +1))
        _Editor->getEditorCMDInterpreterED()->Exec(NewEditorCMD<TxEditorCommand::cmdMoveSelectionTo11>({l, c, l2, c2}));
}

// ---------------------------------------------------------------------------

QChar TxMoverNoXML::CharAt(int32_t L, int32_t Index) {
    // Index counts from 0 and columns from 1: the character right of column C is at C - 1, the one
    // left of it at C - 2.
    const TxItem *item = _Editor->getMarkupDocument()->getTextList()->getItems(L);
    // The zero after the text at Index = Count, as the units end in one.
    return QChar(Index >= 0 && Index < item->TextUTF16.Count ? item->TextUTF16.getUnit(Index) : u'\0');
}

// A line of 3 characters has the positions 1 to 4; 4, the tail, has no character to its right. The
// tail, and so the one position of an empty line, counts as a begin only with WhitespaceOK.
bool TxMoverNoXML::getIsBeginOfWord(int32_t C, int32_t L, bool WhitespaceOK) {
    const int32_t head = 1, tail = _Editor->getMarkupDocument()->getCharCount(L) + 1;
    if (C < head || C > tail)
        return false;
    if (head == tail)
        return WhitespaceOK;
    if (C == head)
        return WhitespaceOK || !CyTextExpert::IsWhitespace(CharAt(L, C - 1));
    if (C == tail)
        return WhitespaceOK;
    return CyTextExpert::IsTransition(CharAt(L, C - 2), CharAt(L, C - 1), WhitespaceOK);
}

bool TxMoverNoXML::getIsEndOfWord(int32_t C, int32_t L) {
    const int32_t head = 1, tail = _Editor->getMarkupDocument()->getCharCount(L) + 1;
    if (C < head || C > tail)
        return false;
    // Both ends of a line count as word ends, so a forward search that crosses a line break stops
    // at the next line's head.
    if (C == head || C == tail)
        return true;
    // The same test as for a begin with the two characters swapped: an end is a begin seen from
    // the right.
    return CyTextExpert::IsTransition(CharAt(L, C - 1), CharAt(L, C - 2), true);
}

bool TxMoverNoXML::FindBeginOfLine(int32_t &C, int32_t &L) {
    C = _Editor->getMarkupDocument()->getHeadOfLine(L);
    return true;
}

bool TxMoverNoXML::FindEndOfLine(int32_t &C, int32_t &L) {
    const Ref<IxMarkupDocument> doc = _Editor->getMarkupDocument();
    // A line ends at the head of the next one, so that a selection up to there takes in the line
    // break. The last line has no next one and ends at its own tail.
    if (doc->getIsLastLine(L)) {
        C = doc->getTailOfLine(L);
    } else {
        ++L;
        C = doc->getHeadOfLine(L);
    }
    return true;
}

bool TxMoverNoXML::Step(int32_t &C, int32_t &L, int32_t Direction) {
    const Ref<IxMarkupDocument> doc = _Editor->getMarkupDocument();
    if (Direction < 0) {
        // Tested before L changes, which keeps L from leaving the document's lines.
        if (doc->getIsBeginOfDocument(C, L))
            return false;
        if (C <= doc->getHeadOfLine(L)) {
            --L;
            C = doc->getTailOfLine(L);
        } else {
            --C;
        }
    } else {
        if (doc->getIsEndOfDocument(C, L))
            return false;
        if (C >= doc->getTailOfLine(L)) {
            ++L;
            C = doc->getHeadOfLine(L);
        } else {
            ++C;
        }
    }
    return true;
}

bool TxMoverNoXML::FindBeginOfWord(int32_t &C, int32_t &L, int32_t Direction, bool WhitespaceOK) {
    if (Direction != -1 && Direction != 1)
        return true;
    // The step comes before the test, so a position already at a begin is left; SelectWord
    // therefore tests first. A line's end also stops the search, whatever WhitespaceOK says. If
    // the document's limit stops it, C and L stay there and the result is still true.
    while (Step(C, L, Direction))
        if (getIsBeginOfWord(C, L, WhitespaceOK) || getIsEndOfLine(C, L))
            break;
    return true;
}

bool TxMoverNoXML::FindEndOfWord(int32_t &C, int32_t &L, int32_t Direction) {
    if (Direction != -1 && Direction != 1)
        return true;
    while (Step(C, L, Direction))
        if (getIsEndOfWord(C, L))
            break;
    return true;
}

// ---------------------------------------------------------------------------

TxSelectionExpander::TxSelectionExpander(TxEditor *Editor)
    : _Editor(Editor), _SelectionArea(Editor->getMarkupDocument()->CreateMarkupArea(
                           Editor->getMarkupSelection()->getMPMin(), Editor->getMarkupSelection()->getMPMax())) {}

static int32_t Compare(const Ref<IxMarkupPoint> &A, const Ref<IxMarkupPoint> &B) {
    if (A->getL() != B->getL())
        return A->getL() < B->getL() ? -1 : 1;
    if (A->getC() != B->getC())
        return A->getC() < B->getC() ? -1 : 1;
    return 0;
}

int32_t TxSelectionExpander::Where(const Ref<IxMarkupPoint> &P) {
    if (Compare(P, _SelectionArea->getMPMin()) < 0)
        return -1;
    if (Compare(P, _SelectionArea->getMPMax()) > 0)
        return 1;
    return 0;
}

void TxSelectionExpander::MoveSelectionTo(int32_t CaretC, int32_t CaretL, int32_t AnchorC, int32_t AnchorL) {
    _Editor->Exec(NewEditorCMD<TxEditorCommand::cmdMoveSelectionTo>({CaretC, CaretL, AnchorC, AnchorL}));
}

// The caret goes to the area's smaller point and the anchor to the larger one.
void TxSelectionExpander::RestoreArea() {
    const Ref<IxMarkupPoint> a = _SelectionArea->getMPMin(), b = _SelectionArea->getMPMax();
    MoveSelectionTo(int32_t(a->getC()), int32_t(a->getL()), int32_t(b->getC()), int32_t(b->getL()));
}

// The anchor is the end of the area away from the mouse, so what was first selected stays
// selected. With columns 5 to 8 of one line as the area, a mouse at 2 selects from 8 back to 2,
// and a mouse at 12 from 5 to 12.
void TxSelectionExpanderCharacter::MoveCaret(const Ref<IxMarkupPoint> &MarkupPoint) {
    const Ref<IxMarkupPoint> a = _SelectionArea->getMPMin(), b = _SelectionArea->getMPMax();
    switch (Where(MarkupPoint)) {
    case -1:
        MoveSelectionTo(int32_t(MarkupPoint->getC()), int32_t(MarkupPoint->getL()), int32_t(b->getC()),
                        int32_t(b->getL()));
        break;
    case 1:
        MoveSelectionTo(int32_t(MarkupPoint->getC()), int32_t(MarkupPoint->getL()), int32_t(a->getC()),
                        int32_t(a->getL()));
        break;
    default:
        RestoreArea();
    }
}

void TxSelectionExpanderWord::MoveCaret(const Ref<IxMarkupPoint> &MarkupPoint) {
    const Ref<IxMarkupPoint> a = _SelectionArea->getMPMin(), b = _SelectionArea->getMPMax();
    int32_t c = int32_t(MarkupPoint->getC()), l = int32_t(MarkupPoint->getL());
    const Ref<IxMover> mover = _Editor->getMover();
    switch (Where(MarkupPoint)) {
    case -1:
        // The result is not looked at: a mover that finds nothing leaves c and l at the mouse, and
        // the selection then grows by characters.
        mover->FindBeginOfWord(c, l, -1, false);
        MoveSelectionTo(c, l, int32_t(b->getC()), int32_t(b->getL()));
        break;
    case 1:
        mover->FindEndOfWord(c, l, +1);
        MoveSelectionTo(c, l, int32_t(a->getC()), int32_t(a->getL()));
        break;
    default:
        RestoreArea();
    }
}

void TxSelectionExpanderLine::MoveCaret(const Ref<IxMarkupPoint> &MarkupPoint) {
    const Ref<IxMarkupPoint> a = _SelectionArea->getMPMin(), b = _SelectionArea->getMPMax();
    int32_t c = int32_t(MarkupPoint->getC()), l = int32_t(MarkupPoint->getL());
    const Ref<IxMover> mover = _Editor->getMover();
    switch (Where(MarkupPoint)) {
    case -1:
        mover->FindBeginOfLine(c, l);
        MoveSelectionTo(c, l, int32_t(b->getC()), int32_t(b->getL()));
        break;
    case 1:
        mover->FindEndOfLine(c, l);
        MoveSelectionTo(c, l, int32_t(a->getC()), int32_t(a->getL()));
        break;
    default:
        RestoreArea();
    }
}
