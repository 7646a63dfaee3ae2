// The editor's painting and scrolling: the row counts, mapping and visible
// area it hands to its layout, the selection's corners, scrolling, size and
// font changes, re-colouring, line painting and the small visual updates.

#include "Windows/Editor/Editor_xT.h"

#include "Collections/ScopeGuard_y.h"
#include "Controls/NoFlicker_y.h"
#include "Syntax/LongLinePoints_y.h"
#include "Text/TextTasks_y.h"
#include "Windows/Editor/EditorDragDrop_xT.h"
#include "Windows/Editor/EditorHyperlinkLocation_y.h"
#include "Windows/Editor/EditorPaint_xT.h"
#include "Windows/Editor/EditorXMLExpert_xT.h"
#include "Windows/Editor/FoldingPainters_y.h"
#include "Windows/Editor/Gutter_xT.h"
#include "Windows/Editor/LineCanvas_xT.h"

#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int32_t PanicLength = 10000000;

Ref<IxTextList> Writable(const Ref<IxTextListRD> &List) { return List.as<IxTextList>(); }

} // namespace

Int64 GetRowCountOfLines(TxEditor *Editor, int32_t L1, int32_t L2) {
    if (L2 < L1)
        return 0;
    return Editor->getTextItems()->CalcRowCount(L1, L2);
}

// ---------------------------------------------------------------------------
// Row counts, mapping and the visible area: the layout's

Ref<IyXY> TxEditor::CalcAllRowCount(bool RecalcAnchor, bool Force) {
    return _Layout->CalcAllRowCount(RecalcAnchor, Force);
}
void TxEditor::CalcRowCount__1__ONLY_WRAP__(int32_t LMin, int32_t LMax) {
    _Layout->CalcRowCount__1__ONLY_WRAP__(LMin, LMax);
}
void TxEditor::CalcRowCount__2__NEVER__(int32_t LMin, int32_t LMax) { _Layout->CalcRowCount__2__NEVER__(LMin, LMax); }
void TxEditor::CalcRowCount__TWENTY__SLOW__(int32_t L) { _Layout->CalcRowCount__TWENTY__SLOW__(L); }
void TxEditor::UpdateAnchor() { _Layout->UpdateAnchor(); }
Ref<IyLineRow> TxEditor::CaptureLineRow(const Ref<IyLineRow> &LineRow) { return _Layout->CaptureLineRow(LineRow); }
void TxEditor::LineExtentWrap(const Ref<IyLine> &Line, Int64 PMin, Int64 PMax, Ref<IyWrapInfo> &WrapInfo) {
    _Layout->LineExtentWrap(Line, PMin, PMax, WrapInfo);
}
Ref<IyOffset> TxEditor::MapX2Offset(const Ref<IyLineRow> &LineRow, const Ref<IyX> &X) {
    return _Layout->MapX2Offset(LineRow, X);
}
Ref<IyOffset> TxEditor::MapX2OffsetByRounding(const Ref<IyLineRow> &LineRow, const Ref<IyX> &X) {
    return _Layout->MapX2OffsetByRounding(LineRow, X);
}
Ref<IyLineRowOffset> TxEditor::MapXY2LineRowOffset(const Ref<IyXY> &XY) { return _Layout->MapXY2LineRowOffset(XY); }
Ref<IyLineRowOffset> TxEditor::MapXY2LineRowOffsetByRounding(const Ref<IyXY> &XY) {
    return _Layout->MapXY2LineRowOffsetByRounding(XY);
}
Ref<IyYY> TxEditor::getLineExtent(const Ref<IyLine> &Line) { return _Layout->getLineExtent(Line); }
Ref<IyYY> TxEditor::getLineRowExtent(const Ref<IyLineRow> &LineRow) { return _Layout->getLineRowExtent(LineRow); }
Ref<IyXYXY> TxEditor::getLineRowOffsetExtent(const Ref<IyLineRowOffset> &LineRowOffset) {
    return _Layout->getLineRowOffsetExtent(LineRowOffset);
}
TRect TxEditor::getDCaret2(const TPoint &Point) { return _Layout->getDCaret2(Point); }
TRect TxEditor::getDCaret() { return getDCaret2(_MarkupSelection->getMarkupPoint1()->getPoint()); }
int32_t TxEditor::TextExtentWidth(const QString &Text) { return _Layout->TextExtentWidth(Text); }
Ref<IyLineRow> TxEditor::getFirstPartiallyVisibleLineRow() { return _Layout->getFirstPartiallyVisibleLineRow(); }
Ref<IyLineRow> TxEditor::getLastPartiallyVisibleLineRow() { return _Layout->getLastPartiallyVisibleLineRow(); }
Ref<IyLineRow> TxEditor::getFirstFullyVisibleLineRow() { return _Layout->getFirstFullyVisibleLineRow(); }
Ref<IyLineRow> TxEditor::getLastFullyVisibleLineRow() { return _Layout->getLastFullyVisibleLineRow(); }
void TxEditor::setFirstFullyVisibleLineRow(const Ref<IyLineRow> &LineRow) {
    _Layout->setFirstFullyVisibleLineRow(LineRow);
}
void TxEditor::setLastFullyVisibleLineRow(const Ref<IyLineRow> &LineRow) {
    _Layout->setLastFullyVisibleLineRow(LineRow);
}
Ref<IyOffset> TxEditor::getFirstPartiallyVisibleOffset(const Ref<IyLineRow> &LineRow) {
    return _Layout->getFirstPartiallyVisibleOffset(LineRow);
}
Ref<IyOffset> TxEditor::getLastPartiallyVisibleOffset(const Ref<IyLineRow> &LineRow) {
    return _Layout->getLastPartiallyVisibleOffset(LineRow);
}
Ref<IyOffset> TxEditor::getFirstFullyVisibleOffset(const Ref<IyLineRow> &LineRow) {
    return _Layout->getFirstFullyVisibleOffset(LineRow);
}
Ref<IyOffset> TxEditor::getLastFullyVisibleOffset(const Ref<IyLineRow> &LineRow) {
    return _Layout->getLastFullyVisibleOffset(LineRow);
}
void TxEditor::setFirstFullyVisibleOffset(const Ref<IyLineRow> &LineRow, const Ref<IyOffset> &Offset) {
    _Layout->setFirstFullyVisibleOffset(LineRow, Offset);
}
void TxEditor::setLastFullyVisibleOffset(const Ref<IyLineRow> &LineRow, const Ref<IyOffset> &Offset) {
    _Layout->setLastFullyVisibleOffset(LineRow, Offset);
}
int32_t TxEditor::getAverageFullyVisibleLineCountRow() { return _Layout->getAverageFullyVisibleLineCountRow(); }
Ref<IyLineRow> TxEditor::getFirstUnfoldedLineRow() { return _Layout->getFirstUnfoldedLineRow(); }
Ref<IyLineRow> TxEditor::getLastUnfoldedLineRow() { return _Layout->getLastUnfoldedLineRow(); }

// ---------------------------------------------------------------------------
// Selection
Ref<IyLineRowOffset> TxEditor::getSelectionCaret() {
    return _Layout->getLineMapper()->MarkupPoint2LineRowOffset(_MarkupSelection->getMarkupPoint1());
}

Ref<IyLineRowOffset> TxEditor::getSelectionSidekick() {
    return _Layout->getLineMapper()->MarkupPoint2LineRowOffset(_MarkupSelection->getMarkupPoint2());
}

// Read from the selection's corners, not through markup points: the caret's
// line is asked many times a key, and each point is an object.
namespace {
// The caret (Left, Top) lies after the sidekick (Right, Bottom).
bool CaretIsAfter(const TRect64 &R) { return R.Top > R.Bottom || (R.Top == R.Bottom && R.Left > R.Right); }
bool SidekickIsBefore(const TRect64 &R) { return R.Bottom < R.Top || (R.Bottom == R.Top && R.Right < R.Left); }
} // namespace

int32_t TxEditor::getLine1() { return int32_t(_MarkupSelection->getRect64().Top); }
int32_t TxEditor::getLinepos1() { return int32_t(_MarkupSelection->getRect64().Left); }
int32_t TxEditor::getLine2() { return int32_t(_MarkupSelection->getRect64().Bottom); }
int32_t TxEditor::getLinepos2() { return int32_t(_MarkupSelection->getRect64().Right); }
int32_t TxEditor::getLineMin() {
    const TRect64 r = _MarkupSelection->getRect64();
    return int32_t(SidekickIsBefore(r) ? r.Bottom : r.Top);
}
int32_t TxEditor::getLineposMin() {
    const TRect64 r = _MarkupSelection->getRect64();
    return int32_t(SidekickIsBefore(r) ? r.Right : r.Left);
}
int32_t TxEditor::getLineMax() {
    const TRect64 r = _MarkupSelection->getRect64();
    return int32_t(CaretIsAfter(r) ? r.Top : r.Bottom);
}
int32_t TxEditor::getLineposMax() {
    const TRect64 r = _MarkupSelection->getRect64();
    return int32_t(CaretIsAfter(r) ? r.Left : r.Right);
}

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
        info.nMin = 0;
        // At least 10,000 characters wide, and as wide as the widest line
        // measured so far.
        info.nMax = _Options.TextOptions.contains(TxTextOption::toTextWrap)
                        ? 0
                        : std::max(Int64(getCharWidth()) * 10000, _Layout->getLongestLineWidth());
        if (XY && XY->getX()->getX() != -1)
            info.nPos = XY->getX()->getX();
        info.nPos += info.nMin - oldMin;
        bar->setScrollInfo64(info);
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
    if (_UpdatingTextOptions > 0)
        return;
    Ref<IyXY> xy;
    if (_Options.TextOptions.contains(TxTextOption::toTextWrap))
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

// ---------------------------------------------------------------------------
// Re-colouring

void TxEditor::UpdateNonVisualHighlighter() {
    CalcAllRowCount(true, true);
    Ref<IxTextList> list = Writable(getTextList());
    Int64 totalDelta = 0;
    _LineColoring->UpdateAllLines__PARALLEL__(totalDelta);
    list->setTotalDelta(int32_t(totalDelta));
    Ref<IxTextItems> items = getTextItems();
    const Int64 count = items->getCount();
    items->NoteStatesChanged(1, count);
    int32_t panic = 0;
    for (Int64 L = 1; L <= count; ++L) {
        const PxItem item = items->getItems(L);
        item->setPanic(item->TextUTF16.Count >= PanicLength ? 1 : 0);
        panic += item->getPanic();
    }
    list->setTotalPanic(panic);
    if (OnTextCG)
        OnTextCG(this, 1, int32_t(count));
}

void TxEditor::UpdateHighlighterAfterBlock() {
    const int32_t count = int32_t(getTextItems()->getCount());
    const int32_t lMin = std::clamp(_HighlighterDirtyMin, 1, std::max(count, 1));
    const int32_t lMax = std::clamp(count - _HighlighterDirtyFromEnd, lMin, std::max(count, 1));
    const bool dirty = _HighlighterDirtyMin >= 0 && count > 0;
    _HighlighterDirtyMin = -1;
    _HighlighterDirtyFromEnd = 0;
    if (!dirty)
        return;
    int32_t aMin = lMin, aMax = lMax;
    UpdateNonVisualHighlighter(lMin, lMax, aMin, aMax);
    // Lines the rescan reached beyond the block's own (a comment opened or
    // closed) are shown anew too.
    if (aMax > lMax)
        RepaintAfterText(lMax + 1, aMax, false);
}

void TxEditor::UpdateNonVisualHighlighter(int32_t LMin, int32_t LMax, int32_t &ActualLMin, int32_t &ActualLMax) {
    ActualLMin = LMin;
    ActualLMax = LMax;
    Ref<IxTextItems> items = getTextItems();
    if (_UpdateXMLHighlighter > 0) {
        const int32_t fromEnd = int32_t(items->getCount()) - LMax;
        if (_HighlighterDirtyMin < 0) {
            _HighlighterDirtyMin = LMin;
            _HighlighterDirtyFromEnd = fromEnd;
        } else {
            _HighlighterDirtyMin = std::min(_HighlighterDirtyMin, LMin);
            _HighlighterDirtyFromEnd = std::min(_HighlighterDirtyFromEnd, fromEnd);
        }
        return;
    }
    Ref<IxTextList> list = Writable(getTextList());
    int32_t totalPanic = list->getTotalPanic();
    // The records of the range lie one after the other.
    const PxItem records = LMin <= LMax ? items->getItems(LMin) : nullptr;
    for (int32_t i = LMin; i <= LMax; ++i) {
        const PxItem item = records + (i - LMin);
        const uint8_t panic = item->TextUTF16.Count >= PanicLength ? 1 : 0;
        totalPanic += int32_t(panic) - int32_t(item->getPanic());
        item->setPanic(panic);
    }
    Int64 totalDelta = list->getTotalDelta();
    const Int64 count = items->getCount();
    if (_TextScanned) {
        items->NoteStatesChanged(LMin, LMax);
        for (int32_t l = LMin; l <= LMax; ++l)
            if (records[l - LMin].TextUTF16.Count >= TyLongLinePoints::cLongLine)
                ActualLMax = std::max(ActualLMax, int32_t(RescanLines(*_LineColoring, *items, l, l, totalDelta)));
    } else if (Int64(LMax - LMin + 1) * 2 >= count && TasksForLines(count) > 1) {
        // Most lines of a long text changed (a whole text replaced, a name
        // renamed throughout): they are scanned as a load scans them, in
        // parallel. The lines after the range changed only when the state
        // at the head of the first of them did.
        const PxItem next = LMax < count ? items->getItems(LMax + 1) : nullptr;
        const uint32_t nextState = next ? next->StateNumber : 0;
        totalDelta = 0;
        _LineColoring->UpdateAllLines__PARALLEL__(totalDelta);
        items->NoteStatesChanged(1, count);
        ActualLMax = !next || next->StateNumber == nextState ? LMax : int32_t(count);
    } else {
        ActualLMax = int32_t(RescanLines(*_LineColoring, *items, LMin, LMax, totalDelta));
    }
    CalcRowCount__1__ONLY_WRAP__(LMin, LMax);
    list->setTotalDelta(int32_t(totalDelta));
    list->setTotalPanic(totalPanic);
    CalcRowCount__2__NEVER__(LMax + 1, ActualLMax);
    if (OnTextCG)
        OnTextCG(this, ActualLMin, ActualLMax);
}

// The saved states and depth changes of the lines stand; their lengths
// (panic, wrapped rows) are taken anew, and a long line is scanned from its
// head's state, which also renews its restart points after the edit (the
// scan stops where it meets one that holds).
void TxEditor::UpdateKeptLines(std::span<const TxEditedLine> Lines, int32_t &ActualLMax) {
    const Ref<IxTextItems> items = getTextItems();
    const Ref<IxTextList> list = Writable(getTextList());
    int32_t totalPanic = list->getTotalPanic();
    Int64 totalDelta = list->getTotalDelta();
    const int32_t lMin = Lines.front().Line, lMax = Lines.back().Line;
    ActualLMax = lMax;
    for (const TxEditedLine &l : Lines) {
        const PxItem item = items->getItems(l.Line);
        const uint8_t panic = item->TextUTF16.Count >= PanicLength ? 1 : 0;
        totalPanic += int32_t(panic) - int32_t(item->getPanic());
        item->setPanic(panic);
        if (item->TextUTF16.Count >= TyLongLinePoints::cLongLine)
            ActualLMax = std::max(ActualLMax, int32_t(RescanLines(*_LineColoring, *items, l.Line, l.Line, totalDelta)));
    }
    // Unwrapped, a line's rows do not follow its text.
    if (_Options.TextOptions.contains(TxTextOption::toTextWrap))
        CalcRowCount__1__ONLY_WRAP__(lMin, lMax);
    list->setTotalDelta(int32_t(totalDelta));
    list->setTotalPanic(totalPanic);
    CalcRowCount__2__NEVER__(lMax + 1, ActualLMax);
    if (OnTextCG)
        OnTextCG(this, lMin, ActualLMax);
}

// ---------------------------------------------------------------------------
// Painting

void TxEditor::PaintEvent() { _Paint->PaintEvent(); }

Int64 TxEditor::getPaintSerial() const { return _Paint->getPaintSerial(); }

void TxEditor::PaintLines(const Ref<IyLine> &Line1, const Ref<IyLine> &Line2) { _Paint->PaintLines(Line1, Line2); }

void TxEditor::PaintLines(const Ref<IxMarkupPoint> &MarkupPoint1, const Ref<IxMarkupPoint> &MarkupPoint2) {
    _Paint->PaintLines(MarkupPoint1, MarkupPoint2);
}

void TxEditor::PaintLine(int32_t L) { _Paint->PaintLine(L); }

void TxEditor::PaintLinesEvent(QObject *, int32_t L1, int32_t L2) {
    if (OnPaintLines)
        OnPaintLines(this, L1, L2);
}

void TxEditor::PaintLineEvent(QObject *, int32_t L) {
    if (OnPaintLine)
        OnPaintLine(this, L);
}

TColor TxEditor::getCaretColor() {
    const Ref<IyEditorColoring> coloring = getEditorColoring();
    const TColor color = coloring->getCaretColor();
    return color == clNone ? coloring->getTextNormal()->getForegroundColor() : color;
}

TyPoint TxEditor::CaretPos() {
    // An unfocused window has a null caret: nothing to measure for it.
    const Ref<CyCaret> caret = getCaret().as<CyCaret>();
    if (caret && caret->getSimpleCaret().supports<CySimpleCaretNil>())
        return TyPoint{-1, -1};
    try {
        const Ref<IyXYXY> box = getLineRowOffsetExtent(getSelectionCaret());
        if (box->getLT()->getX()->getX() < getWindowLeft())
            return TyPoint{-1, -1};
        // Canvas coordinates travel in 32 bits, taken modulo 2^32 as the
        // canvas takes its offset.
        return TyPoint{int32_t(box->getLT()->getX()->getX()), int32_t(box->getLT()->getY()->getY())};
    } catch (...) {
        // Runs from block ends, which scope guards call: a cell that cannot
        // be measured (a layout not yet renewed) leaves the caret hidden.
        return TyPoint{-1, -1};
    }
}

void TxEditor::ShowCaret() {
    // A caret kept shown through a block (see RunTypedRowWork) moves instead.
    const Ref<CyCaret> caret = getCaret().as<CyCaret>();
    const Ref<CySimpleCaret> simple = caret ? caret->getSimpleCaret().as<CySimpleCaret>() : nullptr;
    if (simple && simple->getVisible())
        getCaret()->MoveTo(getCaretColor(), CaretPos(), _MarkupSelection->getIsEmpty() ? getCharHeight() : 0);
    else
        getCaret()->Show(getCaretColor(), CaretPos(), _MarkupSelection->getIsEmpty() ? getCharHeight() : 0);
}

// ---------------------------------------------------------------------------
// Visual updates

void TxEditor::UpdateNonVisualGutter() { _Gutter->Update(); }

void TxEditor::UpdateVisualCaret() {
    if (_UpdateText > 0 || _UpdateCaret > 0)
        return;
    // Inside a canvas block the caret is hidden and its end shows it at the
    // caret's cell; inside the paint event a move would ask for a repaint.
    if (_UpdateCanvas == 0 && !getIsPainting())
        getCaret()->MoveTo(getCaretColor(), CaretPos(), _MarkupSelection->getIsEmpty() ? getCharHeight() : 0);
    MoveXMLExpertAfterPaint();
}

void TxEditor::UpdateGuideStrip(const TyEditorLayout::TyActiveGuide &Guide) {
    const Int64 L1 = std::max<Int64>(Guide.First, _Layout->FirstPartiallyVisibleLine());
    const Int64 L2 = std::min<Int64>(Guide.Last, _Layout->LastPartiallyVisibleLine());
    if (L2 < L1)
        return;
    Ref<IxCanvas> canvas = getCanvas();
    // The strip stops short of the scroll bars, as a band of rows does: the
    // last row is mostly cut by the horizontal one, which a strip reaching
    // into it would repaint with each key.
    const QScrollBar *vert = getWindowsScrollBar(SB_VERT), *horz = getWindowsScrollBar(SB_HORZ);
    const Int64 right = width() - (vert && vert->isVisible() ? vert->width() : 0);
    const Int64 bottom = height() - (horz && horz->isVisible() ? horz->height() : 0);
    const Int64 y0 = std::max<Int64>(0, canvas->CanvasY2WindowY(_Layout->LineExtentOf(L1).T));
    const Int64 y1 = std::min<Int64>(bottom, canvas->CanvasY2WindowY(_Layout->LineExtentOf(L2).B));
    // The guide is a line a pixel wide: its column alone is painted again,
    // with a pixel each side for the rounding of a fractional scale, but not
    // into the gutter, which the guide leaves as it is.
    const Int64 x = canvas->CanvasX2WindowX(Guide.X);
    const Int64 x0 = std::max<Int64>(x - 1, getXGutter()), x1 = std::min<Int64>(x + 2, right);
    if (y1 > y0 && x1 > x0)
        update(QRect(int(x0), int(y0), int(x1 - x0), int(y1 - y0)));
}

void TxEditor::UpdateVisualGuideLines() {
    if (_UpdateCanvas > 0 || !_Options.MarginOptions.contains(TxMarginOption::moIndentGuides))
        return;
    if (!getIsPainting()) {
        // A line's own guides change with its text, which repaints it; only
        // the rows the active guide leaves or reaches are asked for here.
        const TyEditorLayout::TyActiveGuide guide = _Layout->ActiveGuide();
        if (guide == _PaintedGuide)
            return;
        UpdateGuideStrip(_PaintedGuide);
        UpdateGuideStrip(guide);
        _PaintedGuide = guide;
        return;
    }
    _PaintedGuide = _Layout->ActiveGuide();
    Ref<IxCanvas> canvas = getCanvas();
    const TyRect64 clip = canvas->getClipExtent()->getRect64();
    const Int64 L1 = _Layout->getLineMapper()->Y2LineRowOf(clip.Top).Line;
    const Int64 L2 = _Layout->getLineMapper()->Y2LineRowOf(clip.Bottom - 1).Line;
    for (Int64 L = L1; L <= L2; ++L)
        UpdateVisualGuideLine(int32_t(L));
}

void TxEditor::UpdateVisualGuideLine(int32_t L) {
    if (getTextItems()->getItems(L)->getRowCount() == 0)
        return;
    const Int64 top = _Layout->getLineMapper()->LineRow2YOf(L, 0);
    Ref<TxLineIteratorTextIndentationPainter> painter = New<TxLineIteratorTextIndentationPainter>(
        this, getEditorColoring(), getIndentationInPixels(), MakeLineRow(L, 0), _PaintedGuide);
    painter->Paint(getCanvas(), int32_t(top), int32_t(top + getCharHeight()));
}

void TxEditor::UpdateVisualGutter() {
    if (_UpdateCanvas > 0 || _UpdateText > 0)
        return;
    _Gutter->UpdateChanged();
}

void TxEditor::UpdateVisualMouseCursor() {
    const QPoint p = mapFromGlobal(QCursor::pos());
    Ref<IyEditorHyperlinkLocation> link;
    if (IsInGutter(p.x(), p.y()))
        setCursor(_Gutter->GetCursor(p.x(), p.y()));
    else if (getMouseIsWithinSelection())
        setCursor(Qt::ArrowCursor);
    else if (_Navigation.DetectHyperlinkUnderMouse(link))
        setCursor(Qt::PointingHandCursor);
    else
        setCursor(Qt::IBeamCursor);
}

void TxEditor::MoveToEvent(IxObject *, const Ref<IxMarkupPoint> &Old1, const Ref<IxMarkupPoint> &Old2,
                           const Ref<IxMarkupPoint> &New1, const Ref<IxMarkupPoint> &New2) {
    _GhostCaretX = -1;
    if (_UpdateText > 0)
        return;
    if (OnMoveToEx)
        OnMoveToEx(this, Old1, Old2, New1, New2);
    UpdateVisualGuideLines();
    UpdateVisualGutter();
    _FoldingService->UnfoldLinesContainingSelection(false);
    if (OnMoveTo)
        OnMoveTo(this, Old1, Old2, New1, New2);
    if (_SelectionPaintsHeld == 0)
        PaintSelectionMove(TRect64{Old1->getC(), Old1->getL(), Old2->getC(), Old2->getL()},
                           TRect64{New1->getC(), New1->getL(), New2->getC(), New2->getL()});
}

// Point 1 of a selection is (Left, Top), point 2 (Right, Bottom).
void TxEditor::PaintSelectionMove(const TRect64 &From, const TRect64 &To) {
    const bool moved1 = From.Left != To.Left || From.Top != To.Top;
    const bool moved2 = From.Right != To.Right || From.Bottom != To.Bottom;
    if (moved2 && !moved1) {
        PaintLines(New<CyLine>(std::min(From.Bottom, To.Bottom)), New<CyLine>(std::max(From.Bottom, To.Bottom)));
    } else if (moved1 && !moved2) {
        PaintLines(New<CyLine>(std::min(From.Top, To.Top)), New<CyLine>(std::max(From.Top, To.Top)));
    } else if (moved1 && moved2) {
        const bool oldEmpty = From.Left == From.Right && From.Top == From.Bottom;
        const bool newEmpty = To.Left == To.Right && To.Top == To.Bottom;
        if (oldEmpty && newEmpty && From.Top == To.Top)
            return;
        const Int64 a = std::min(From.Top, From.Bottom), b = std::max(From.Top, From.Bottom);
        const Int64 c = std::min(To.Top, To.Bottom), d = std::max(To.Top, To.Bottom);
        if (a == c || b == d) {
            PaintLines(New<CyLine>(std::min(a, c)), New<CyLine>(std::max(b, d)));
        } else {
            PaintLines(New<CyLine>(a), New<CyLine>(b));
            PaintLines(New<CyLine>(c), New<CyLine>(d));
        }
    }
}

void TxEditor::EnabledChangedEvent() { update(); }

// ---------------------------------------------------------------------------
// Input and text changes: the key, mouse, clipboard, focus and text-change
// events are in Editor_xT_Events.cpp.