// The editor's scrolling: bringing the caret and the selection into view, the
// scroll bars and their events, and what a new size or font scrolls.
#include "Windows/Editor/Editor_xT.h"

#include "Collections/ScopeGuard_y.h"
#include "Controls/NoFlicker_y.h"

#include <QScrollBar>

#include <algorithm>

void TxEditor::EnsureIsVisible(const Ref<IyLineRowOffset> &LineRowOffset) {
    // Hidden (a page still being built, a dialog not yet open), the editor
    // has no size of its own yet: scrolled now, it would keep the caret's
    // line at its top however tall it is shown.
    if (!isVisible()) {
        _CaretIntoViewWhenShown = true;
        return;
    }
    Ref<IyXYXY> box = getLineRowOffsetExtent(LineRowOffset);
    Ref<IyLineRow> lr = LineRowOffset->getLineRow();
    // A cell wider than the window shows its left edge, where the caret is.
    if (getWindowRight() < box->getRB()->getX()->getX())
        setLastFullyVisibleOffset(lr, LineRowOffset->getOffset());
    if (box->getLT()->getX()->getX() < getWindowLeft())
        setFirstFullyVisibleOffset(lr, LineRowOffset->getOffset());
    if (box->getLT()->getY()->getY() < getWindowTop())
        setFirstFullyVisibleLineRow(lr);
    if (getWindowBottom() < box->getRB()->getY()->getY())
        setLastFullyVisibleLineRow(lr);
}

void TxEditor::EnsureCaretIsVisible() {
    if (_UpdateText > 0)
        return;
    EnsureIsVisible(getSelectionCaret());
}

void TxEditor::EnsureSelectionIsVisible() {
    EnsureIsVisible(getSelectionSidekick());
    EnsureIsVisible(getSelectionCaret());
}

// ---------------------------------------------------------------------------
// Scrolling, size and font

void TxEditor::HorzScrollEvent(uint32_t, uint16_t ScrollCode) {
    switch (ScrollCode) {
    case SB_LINELEFT:
        Exec(NewEditorCMD<TxEditorCommand::cmdScrollLineLeft>({1}));
        break;
    case SB_LINERIGHT:
        Exec(NewEditorCMD<TxEditorCommand::cmdScrollLineRight>({1}));
        break;
    case SB_PAGELEFT:
        Exec(NewEditorCMD<TxEditorCommand::cmdScrollPageLeft>());
        break;
    case SB_PAGERIGHT:
        Exec(NewEditorCMD<TxEditorCommand::cmdScrollPageRight>());
        break;
    case SB_THUMBTRACK:
        Exec(NewEditorCMD<TxEditorCommand::cmdScrollHorzTo>({Int64(getTrackPos())}));
        break;
    default:
        break;
    }
}

void TxEditor::VertScrollEvent(uint32_t, uint16_t ScrollCode) {
    switch (ScrollCode) {
    case SB_LINEUP:
        Exec(NewEditorCMD<TxEditorCommand::cmdScrollLineUp>({1}));
        break;
    case SB_LINEDOWN:
        Exec(NewEditorCMD<TxEditorCommand::cmdScrollLineDown>({1}));
        break;
    case SB_PAGEUP:
        Exec(NewEditorCMD<TxEditorCommand::cmdScrollPageUp>());
        break;
    case SB_PAGEDOWN:
        Exec(NewEditorCMD<TxEditorCommand::cmdScrollPageDown>());
        break;
    case SB_THUMBTRACK:
        Exec(NewEditorCMD<TxEditorCommand::cmdScrollVertTo>({Int64(getTrackPos())}));
        break;
    default:
        break;
    }
}

void TxEditor::ScrollHorzTo(Int64 X) {
    // Wrapped rows fit the text area: they never stand scrolled sideways.
    if (Options().TextOptions.contains(TxTextOption::toTextWrap))
        X = 0;
    // A line measured since the range was set may reach further.
    if (X > getHorzScrollBar()->getMax())
        UpdateVisualScrollBars(nullptr);
    TxControl::ScrollHorzTo(X);
    UpdateVisualCaret();
}

void TxEditor::ScrollVertTo(Int64 Y) {
    TxControl::ScrollVertTo(Y);
    UpdateVisualCaret();
}

void TxEditor::UpdateVisualScrollBars(const Ref<IyXY> &XY) {
    if (_UpdateText > 0)
        return;
    _UpdatingVisualScrollBars = true;
    auto clear = TyScopeGuard([this] { _UpdatingVisualScrollBars = false; });
    {
        Ref<IxScrollbar> bar = getHorzScrollBar();
        TScrollInfo64 info = bar->getScrollInfo64();
        const Int64 oldMin = info.nMin;
        const bool wrap = Options().TextOptions.contains(TxTextOption::toTextWrap);
        info.nMin = 0;
        // At least 10,000 characters wide, and as wide as the widest line
        // measured so far; wrapped rows have no width beyond the text area.
        info.nMax = wrap ? 0 : std::max(Int64(getCharWidth()) * 10000, _Layout->getLongestLineWidth());
        if (XY && XY->getX()->getX() != -1)
            info.nPos = XY->getX()->getX();
        info.nPos += info.nMin - oldMin;
        if (wrap)
            info.nPos = 0;
        const Int64 before = getCanvas()->getXOffset();
        bar->setScrollInfo64(info);
        if (getCanvas()->getXOffset() != before)
            update();
    }
    {
        Ref<IxScrollbar> bar = getVertScrollBar();
        TScrollInfo64 info = bar->getScrollInfo64();
        const Int64 oldMin = info.nMin;
        info.nMin = 0;
        info.nMax = std::max<Int64>(0, (getTextList()->getTotalRowCount() - 1) * getCharHeight());
        if (XY && XY->getY()->getY() != -1)
            info.nPos = XY->getY()->getY();
        info.nPos += info.nMin - oldMin;
        bar->setScrollInfo64(info);
    }
    clear.Done();
}

void TxEditor::SizeEvent() {
    _GhostCaretX = -1;
    _Layout->getWrapInfoCache()->Clear();
    if (_Layout->getIsChangingOptions())
        return;
    Ref<IyXY> xy;
    if (Options().TextOptions.contains(TxTextOption::toTextWrap))
        xy = CalcAllRowCount(!_UpdatingVisualScrollBars, false);
    if (!_UpdatingVisualScrollBars) {
        UpdateVisualScrollBars(xy);
        UpdateVisualCaret();
    }
}

void TxEditor::FontChangedEvent() {
    _GhostCaretX = -1;
    _Layout->getWrapInfoCache()->Clear();
    _Layout->ForgetLongestLineWidth();
    _Layout->MeasureFont(true);
    UpdateNonVisualGutter();
    Ref<IyXY> xy = CalcAllRowCount(true, false);
    UpdateVisualScrollBars(xy);
    UpdateVisualCaret();
}

void TxEditor::CMFontChanged() {
    BeginNoRedraw(this);
    auto resume = TyScopeGuard([this] { EndNoRedraw(this); });
    // The canvas of the old font still maps the row at the top.
    Ref<IyLineRow> top = getCharHeight() == 1000 ? MakeLineRow(1, 0) : getFirstFullyVisibleLineRow();
    TxControl::CMFontChanged();
    setFirstFullyVisibleLineRow(top);
    resume.Done();
}
