// Caret and selection commands: moves by character, word, line, row, page
// and document, and selections placed by position.
#include "Windows/Editor/EditorCMDTable_xT.h"

#include "Collections/GraphemeClusters_y.h"

#include "Windows/Editor/Editor_xT.h"
#include "Windows/Editor/Mover_xT.h"

#include <algorithm>

Ref<IxMarkupPoint> ClusterNeighbour(const TyEditorCMDContext &X, const Ref<IxMarkupPoint> &P, bool Left) {
    const Ref<IxMarkupPoint> step = Left ? P->getPrev() : P->getNext();
    if (!step || step->getL() != P->getL())
        return step;
    const int32_t line = int32_t(P->getL());
    const TyTextUTF16 &text = X.Editor->getTextList()->getItems(line)->TextUTF16;
    // A one-byte line holds no cluster of more than one unit.
    if (text.getIsNarrow())
        return step;
    const TyLineUnits units(text);
    const int32_t pos = int32_t(P->getC()) - 1;
    if (pos < 0 || pos > units.Count)
        return step;
    const int32_t target = Left ? PrevClusterBoundary(units.P, units.Count, pos)
                                : NextClusterBoundary(units.P, units.Count, pos);
    return X.Editor->CreateMarkupPoint(target + 1, line);
}

// A namespace of its own: the handlers' plain names stay apart from the
// other units of a batch.
namespace EditorCaretCMD {

using C = TxEditorCommand;

bool Select(const Ref<IxEditorCMD> &Cmd) { return ParamsOf<C::cmdMoveCaretLeft>(Cmd).Select; }

// A is a row above B.
bool Before(const Ref<IyLineMapper> &Mapper, const Ref<IyLineRow> &A, const Ref<IyLineRow> &B) {
    return Mapper->DiffRow(A, B) > 0;
}

// Scrolls a range just placed so that two rows of context show around it:
// Mode 1 puts it two rows below the top, -1 two rows above the bottom, 0
// scrolls only as far as each end needs.
void ScrollForContext(TxEditor *Editor, int32_t Mode) {
    const Ref<IyLineMapper> mapper = Editor->getLineMapper();
    const Ref<IyLineRow> above = mapper->AddRow(Editor->getSelectionMin()->getLineRow(), -2);
    const Ref<IyLineRow> maxRow = Editor->getSelectionMax()->getLineRow();
    const Ref<IyLineRow> first = Editor->getFirstFullyVisibleLineRow(), last = Editor->getLastFullyVisibleLineRow();
    const int32_t lines = Editor->getLineCount();
    const bool needed = (LineOf(first) != 1 && Before(mapper, above, first)) ||
                        (LineOf(last) != lines && !Before(mapper, mapper->AddRow(maxRow, 1), last));
    if (!needed)
        return;
    switch (Mode) {
    case -1:
        Editor->setLastFullyVisibleLineRow(mapper->AddRow(maxRow, 2));
        break;
    case 0:
        if (Before(mapper, above, first))
            Editor->setFirstFullyVisibleLineRow(above);
        if (!Before(mapper, mapper->AddRow(maxRow, 1), Editor->getLastFullyVisibleLineRow()))
            Editor->setLastFullyVisibleLineRow(mapper->AddRow(maxRow, 2));
        break;
    case 1:
        Editor->setFirstFullyVisibleLineRow(above);
        break;
    default:
        break;
    }
}

// Moves the caret Count rows down (up when negative), keeping the column it
// had before the first of a run of such moves.
void MoveCaretRows(TxEditor *Editor, int32_t Count, bool Select) {
    Ref<IyLineMapper> mapper = Editor->getLineMapper();
    Ref<IyLineRowOffset> caret = Editor->getSelectionCaret();
    Ref<IyXYXY> box = Editor->getLineRowOffsetExtent(caret);
    if (Editor->getGhostCaretX() < 0)
        Editor->setGhostCaretX(int32_t(box->getLT()->getX()->getX()));
    const int32_t ghost = Editor->getGhostCaretX();
    Ref<IyLineRow> row = Editor->CaptureLineRow(mapper->AddRow(caret->getLineRow(), Count));
    Ref<IyOffset> offset = Editor->MapX2OffsetByRounding(row, New<CyX>(ghost));
    Ref<IxMarkupPoint> p = mapper->LineRowOffset2MarkupPoint(New<CyLineRowOffset>(row, offset));
    Editor->getMarkupSelection()->MoveTo(p, Select, false, true);
    Editor->setGhostCaretX(ghost);
}

void MoveCaretTo(TyEditorCMDContext &X, const Ref<IxEditorCMD> &Cmd) {
    const TyCMDMoveCaretTo &p = ParamsOf<C::cmdMoveCaretTo>(Cmd);
    X.Selection->MoveTo(X.Editor->CreateMarkupPoint(p.C, p.L), p.Select, p.Wrap, true);
}

void MoveCaretToLine(TyEditorCMDContext &X, const Ref<IxEditorCMD> &Cmd) {
    const TyCMDMoveCaretToLine &p = ParamsOf<C::cmdMoveCaretToLine>(Cmd);
    X.Selection->MoveTo(X.Editor->CreateMarkupPoint(p.C, p.L), false, false, true);
}

void MoveCaretToBeginOfDocument(TyEditorCMDContext &X, const Ref<IxEditorCMD> &Cmd) {
    X.Selection->MoveTo(X.Document->getBeginOfDocument(), Select(Cmd), false, true);
}

void MoveCaretToEndOfDocument(TyEditorCMDContext &X, const Ref<IxEditorCMD> &Cmd) {
    X.Selection->MoveTo(X.Document->getEndOfDocument(), Select(Cmd), false, true);
}

void MoveCaretToBeginOfLine(TyEditorCMDContext &X, const Ref<IxEditorCMD> &Cmd) {
    X.Selection->MoveTo(X.Document->getBeginOfLine(X.Selection->getMarkupPoint1()), Select(Cmd), false, true);
}

void MoveCaretToEndOfLine(TyEditorCMDContext &X, const Ref<IxEditorCMD> &Cmd) {
    X.Selection->MoveTo(X.Document->getEndOfLine(X.Selection->getMarkupPoint1()), Select(Cmd), false, true);
}

// Home and End: the first (last) non-blank character of the line, and from
// there the line's very begin (end).
void MoveCaretToNonWhitespace(TyEditorCMDContext &X, const Ref<IxEditorCMD> &Cmd) {
    const Ref<IxMarkupPoint> caret = X.Selection->getMarkupPoint1();
    const int32_t line = int32_t(caret->getL()), c = int32_t(caret->getC());
    const TyTextUTF16 &text = X.Editor->getTextList()->getItems(line)->TextUTF16;
    const auto blank = [&](int32_t i) { return text.getUnit(i) == u' ' || text.getUnit(i) == u'\t'; };
    int32_t target;
    if (Cmd->getCommand() == C::cmdMoveCaretToBeginOfNonWhitespace) {
        int32_t first = 0;
        while (first < text.Count && blank(first))
            ++first;
        target = c == first + 1 ? 1 : first + 1;
    } else {
        int32_t last = text.Count;
        while (last > 0 && blank(last - 1))
            --last;
        target = c == last + 1 ? text.Count + 1 : last + 1;
    }
    X.Selection->MoveTo(X.Editor->CreateMarkupPoint(target, line), Select(Cmd), false, true);
}

// Without Shift a selection collapses at the end the arrow points to.
void MoveCaretSideways(TyEditorCMDContext &X, const Ref<IxEditorCMD> &Cmd) {
    const Ref<IxMarkupSelection> &sel = X.Selection;
    const bool select = Select(Cmd), left = Cmd->getCommand() == C::cmdMoveCaretLeft;
    if (!select && !sel->getIsEmpty()) {
        sel->MoveTo(left ? sel->getMPMin() : sel->getMPMax(), false, false, true);
        return;
    }
    Ref<IxMarkupPoint> p = ClusterNeighbour(X, sel->getMarkupPoint1(), left);
    if (p)
        sel->MoveTo(p, select, false, true);
}

void MoveCaretUpDown(TyEditorCMDContext &X, const Ref<IxEditorCMD> &Cmd) {
    const TyCMDMoveCaretRows &p = ParamsOf<C::cmdMoveCaretUp>(Cmd);
    const int32_t rows = std::max(1, p.Count);
    MoveCaretRows(X.Editor, Cmd->getCommand() == C::cmdMoveCaretUp ? -rows : rows, p.Select);
}

void MoveSelectionTo(TyEditorCMDContext &X, const Ref<IxEditorCMD> &Cmd) {
    const TyCMDMoveSelectionTo &p = ParamsOf<C::cmdMoveSelectionTo>(Cmd);
    X.Selection->MoveTo(X.Editor->CreateMarkupPoint(p.C1, p.L1), X.Editor->CreateMarkupPoint(p.C2, p.L2));
}

void MoveSelectionToWithScroll(TyEditorCMDContext &X, const Ref<IxEditorCMD> &Cmd) {
    const TyCMDMoveSelectionToWithScroll &p = ParamsOf<C::cmdMoveSelectionToWithScroll>(Cmd);
    X.Selection->MoveTo(X.Editor->CreateMarkupPoint(p.C1, p.L1), X.Editor->CreateMarkupPoint(p.C2, p.L2));
    X.Editor->EnsureSelectionIsVisible();
    ScrollForContext(X.Editor, p.Mode);
}

// cmdMoveSelectionToTop11 is a jump (to an error, a result, a node): a target
// already in view leaves the view alone, as the rows above it are what the
// user reads it by; otherwise the view scrolls as little as shows it with
// two rows of context.
void MoveSelectionTo11(TyEditorCMDContext &X, const Ref<IxEditorCMD> &Cmd) {
    const TyCMDMoveSelectionTo11 &p = ParamsOf<C::cmdMoveSelectionTo11>(Cmd);
    X.Selection->MoveTo(X.Document->CreateMarkupPoint11(p.Line1, p.Linepos1),
                        X.Document->CreateMarkupPoint11(p.Line2, p.Linepos2));
    if (Cmd->getCommand() != C::cmdMoveSelectionToTop11)
        return;
    TxEditor *e = X.Editor;
    const Ref<IyLineMapper> mapper = e->getLineMapper();
    const bool inView = !Before(mapper, e->getSelectionMin()->getLineRow(), e->getFirstFullyVisibleLineRow()) &&
                        !Before(mapper, e->getLastFullyVisibleLineRow(), e->getSelectionMax()->getLineRow());
    if (inView)
        return;
    e->EnsureSelectionIsVisible();
    ScrollForContext(e, 0);
}

void SelectWord(TyEditorCMDContext &X, const Ref<IxEditorCMD> &) { X.Editor->getMover()->SelectWord(); }

void MoveCaretToBeginOfWord(TyEditorCMDContext &X, const Ref<IxEditorCMD> &Cmd) {
    int32_t c = X.Editor->getLinepos1(), l = X.Editor->getLine1();
    const int32_t direction = Cmd->getCommand() == C::cmdMoveCaretToBeginOfPrevWord ? -1 : 1;
    if (X.Editor->getMover()->FindBeginOfWord(c, l, direction, false))
        X.Selection->MoveTo(X.Editor->CreateMarkupPoint(c, l), Select(Cmd), true, true);
}

void SelectDocument(TyEditorCMDContext &X, const Ref<IxEditorCMD> &) { X.Editor->getMover()->SelectDocument(); }

void SelectLine(TyEditorCMDContext &X, const Ref<IxEditorCMD> &Cmd) {
    X.Editor->getMover()->SelectLine(ParamsOf<C::cmdSelectLine>(Cmd).L);
}

// The view moves a page and the caret the same rows; one row of the old
// page stays in view.
void PageUpDown(TyEditorCMDContext &X, const Ref<IxEditorCMD> &Cmd) {
    TxEditor *e = X.Editor;
    const int32_t rows = e->getAverageFullyVisibleLineCountRow() - 1;
    const bool up = Cmd->getCommand() == C::cmdPageUp;
    e->setFirstFullyVisibleLineRow(e->getLineMapper()->AddRow(e->getFirstFullyVisibleLineRow(), up ? -rows : rows));
    const bool select = Select(Cmd);
    e->Exec(up ? NewEditorCMD<C::cmdMoveCaretUp>({rows, select}) : NewEditorCMD<C::cmdMoveCaretDown>({rows, select}));
}

constexpr TyEditorCMDRow Rows[] = {
    {C::cmdMoveCaretTo, MoveCaretTo},
    {C::cmdMoveCaretToLine, MoveCaretToLine},
    {C::cmdMoveCaretToBeginOfDocument, MoveCaretToBeginOfDocument},
    {C::cmdMoveCaretToEndOfDocument, MoveCaretToEndOfDocument},
    {C::cmdMoveCaretToBeginOfLine, MoveCaretToBeginOfLine},
    {C::cmdMoveCaretToEndOfLine, MoveCaretToEndOfLine},
    {C::cmdMoveCaretToBeginOfNonWhitespace, MoveCaretToNonWhitespace},
    {C::cmdMoveCaretToEndOfNonWhitespace, MoveCaretToNonWhitespace},
    {C::cmdMoveCaretToBeginOfPrevWord, MoveCaretToBeginOfWord},
    {C::cmdMoveCaretToBeginOfNextWord, MoveCaretToBeginOfWord},
    {C::cmdMoveCaretLeft, MoveCaretSideways},
    {C::cmdMoveCaretRight, MoveCaretSideways},
    {C::cmdMoveCaretUp, MoveCaretUpDown},
    {C::cmdMoveCaretDown, MoveCaretUpDown},
    {C::cmdMoveSelectionTo, MoveSelectionTo},
    {C::cmdMoveSelectionTo11, MoveSelectionTo11},
    {C::cmdMoveSelectionToTop11, MoveSelectionTo11},
    {C::cmdMoveSelectionToWithScroll, MoveSelectionToWithScroll},
    {C::cmdSelectDocument, SelectDocument},
    {C::cmdSelectLine, SelectLine},
    {C::cmdSelectWord, SelectWord},
    {C::cmdPageUp, PageUpDown},
    {C::cmdPageDown, PageUpDown},
};

} // namespace EditorCaretCMD

std::span<const TyEditorCMDRow> EditorCaretCMDRows() { return EditorCaretCMD::Rows; }
