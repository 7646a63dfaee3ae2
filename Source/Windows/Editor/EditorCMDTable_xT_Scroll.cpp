// Scrolling commands: they move the view and leave the caret where it is,
// out of view if need be.
#include "Windows/Editor/EditorCMDTable_xT.h"

#include "Windows/Editor/Editor_xT.h"

#include <algorithm>

// A namespace of its own: the handlers' plain names stay apart from the
// other units of a batch.
namespace EditorScrollCMD {

using C = TxEditorCommand;

// A page is the whole characters that fit the window's width.
void ScrollPageSideways(TyEditorCMDContext &X, const Ref<IxEditorCMD> &Cmd) {
    TxEditor *e = X.Editor;
    const Int64 w = std::max<Int64>(1, e->getClientWidth() / std::max(1, e->getCharWidth())) * e->getCharWidth();
    e->ScrollHorzTo(e->getWindowLeft() + (Cmd->getCommand() == C::cmdScrollPageLeft ? -w : w));
}

void ScrollLineLeft(TyEditorCMDContext &X, const Ref<IxEditorCMD> &) {
    X.Editor->ScrollHorzTo(X.Editor->getWindowLeft() - X.Editor->getCharWidth());
}

void ScrollLineRight(TyEditorCMDContext &X, const Ref<IxEditorCMD> &) {
    X.Editor->ScrollHorzTo(X.Editor->getWindowLeft() + X.Editor->getCharWidth());
}

// A page keeps one row of the old page in view.
void ScrollRows(TyEditorCMDContext &X, const Ref<IxEditorCMD> &Cmd) {
    TxEditor *e = X.Editor;
    const C command = Cmd->getCommand();
    const int32_t pageRows = e->getAverageFullyVisibleLineCountRow() - 1;
    const bool page = command == C::cmdScrollPageUp || command == C::cmdScrollPageDown;
    int32_t rows = page ? pageRows : std::max(1, ParamsOf<C::cmdScrollLineUp>(Cmd).Count);
    if (command == C::cmdScrollPageUp || command == C::cmdScrollLineUp)
        rows = -rows;
    e->setFirstFullyVisibleLineRow(e->getLineMapper()->AddRow(e->getFirstFullyVisibleLineRow(), rows));
}

// To the character cell at or left of X.
void ScrollHorzTo(TyEditorCMDContext &X, const Ref<IxEditorCMD> &Cmd) {
    const Int64 cw = std::max(1, X.Editor->getCharWidth());
    X.Editor->ScrollHorzTo((ParamsOf<C::cmdScrollHorzTo>(Cmd).X / cw) * cw);
}

void ScrollVertTo(TyEditorCMDContext &X, const Ref<IxEditorCMD> &Cmd) {
    X.Editor->setFirstFullyVisibleLineRow(
        X.Editor->getLineMapper()->Y2LineRow(New<CyY>(ParamsOf<C::cmdScrollVertTo>(Cmd).Y)));
}

constexpr auto Keep = TxEditorCMDView::KeepView;

constexpr TyEditorCMDRow Rows[] = {
    {C::cmdScrollPageLeft, ScrollPageSideways, Keep}, {C::cmdScrollPageRight, ScrollPageSideways, Keep},
    {C::cmdScrollLineLeft, ScrollLineLeft, Keep},     {C::cmdScrollLineRight, ScrollLineRight, Keep},
    {C::cmdScrollPageUp, ScrollRows, Keep},           {C::cmdScrollPageDown, ScrollRows, Keep},
    {C::cmdScrollLineUp, ScrollRows, Keep},           {C::cmdScrollLineDown, ScrollRows, Keep},
    {C::cmdScrollHorzTo, ScrollHorzTo, Keep},         {C::cmdScrollVertTo, ScrollVertTo, Keep},
};

} // namespace EditorScrollCMD

std::span<const TyEditorCMDRow> EditorScrollCMDRows() { return EditorScrollCMD::Rows; }
