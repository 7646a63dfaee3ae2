// The editor's painting: the paint event and line repaints, which its
// painting (EditorPaint_xT.h) does, the caret's bar, the indentation guides,
// the gutter and mouse cursor updates, and the rows a selection's move asks
// to repaint.
#include "Windows/Editor/Editor_xT.h"

#include "Windows/Editor/EditorDragDrop_xT.h"
#include "Windows/Editor/EditorHyperlinkLocation_y.h"
#include "Windows/Editor/EditorPaint_xT.h"
#include "Windows/Editor/EditorXMLExpert_xT.h"
#include "Windows/Editor/FoldingPainters_y.h"
#include "Windows/Editor/Gutter_xT.h"
#include "Windows/Editor/LineCanvas_xT.h"

#include <QCursor>
#include <QScrollBar>

#include <algorithm>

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
    if (_UpdateCanvas > 0 || !Options().MarginOptions.contains(TxMarginOption::moIndentGuides))
        return;
    if (!getIsPainting()) {
        // A line's own guides change with its text, which repaints it; only
        // the rows the active guide leaves or reaches are asked for here.
        const TyEditorLayout::TyActiveGuide guide = _Layout->ActiveGuide(getIndentation(), getLine(),
                                                                         !getSelectedTextIsEmpty());
        if (guide == _PaintedGuide && !_AfterPaint.GuideStrips)
            return;
        // A typed key's row goes to the screen first, its strips in the
        // frame after: painted with it, they held the row back as long as a
        // third of the row's own paint. The row itself shows the new guide.
        if (_AfterPaint.TypedKey) {
            if (!std::exchange(_AfterPaint.GuideStrips, true))
                _GuideStripsFrom = _PaintedGuide;
            _PaintedGuide = guide;
            PostAfterPaint();
            return;
        }
        if (std::exchange(_AfterPaint.GuideStrips, false) && _GuideStripsFrom != _PaintedGuide)
            UpdateGuideStrip(_GuideStripsFrom);
        UpdateGuideStrip(_PaintedGuide);
        UpdateGuideStrip(guide);
        _PaintedGuide = guide;
        return;
    }
    _PaintedGuide = _Layout->ActiveGuide(getIndentation(), getLine(), !getSelectedTextIsEmpty());
    Ref<IxCanvas> canvas = getCanvas();
    const TyRect64 clip = canvas->getClipExtent()->getRect64();
    const Int64 L1 = _Layout->getLineMapper()->Y2LineRowOf(clip.Top).Line;
    const Int64 L2 = _Layout->getLineMapper()->Y2LineRowOf(clip.Bottom - 1).Line;
    // One painter for all lines, which mostly share their blanks; on each
    // line only the guides under the paint's region there are drawn (a
    // moved guide's strip crosses one of them).
    Ref<TxLineIteratorTextIndentationPainter> painter = New<TxLineIteratorTextIndentationPainter>(
        this, getEditorColoring(), getIndentationInPixels(), MakeLineRow(int32_t(L1), 0), _PaintedGuide);
    Ref<IxTextItems> items = getTextItems();
    const int32_t height = getCharHeight();
    for (Int64 L = L1; L <= L2; ++L) {
        if (items->getItems(L)->getRowCount() == 0)
            continue;
        const Int64 top = _Layout->getLineMapper()->LineRow2YOf(L, 0);
        const int y = int(canvas->CanvasY2WindowY(top));
        const QRect box = _Paint->ClipBox(y, y + height);
        if (box.isEmpty())
            continue;
        painter->setLineRow(MakeLineRow(int32_t(L), 0));
        painter->setColumns(canvas->WindowX2CanvasX(box.left()), canvas->WindowX2CanvasX(box.right()));
        painter->Paint(canvas, int32_t(top), int32_t(top + height));
    }
}

void TxEditor::RunGuideStripsAfterPaint() {
    if (!Options().MarginOptions.contains(TxMarginOption::moIndentGuides))
        _AfterPaint.GuideStrips = false;
    // Inside a canvas block its end asks for them.
    if (_AfterPaint.GuideStrips && _UpdateCanvas == 0 && !getIsPainting())
        UpdateVisualGuideLines();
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
        if (oldEmpty && newEmpty && From.Top == To.Top) {
            // The current line's band lies on the caret's row: within a
            // wrapped line it moves from row to row.
            if (getTextItems()->CalcRowCount(From.Top, From.Top) > 1)
                PaintLines(New<CyLine>(From.Top), New<CyLine>(From.Top));
            return;
        }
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
// The editor's other parts beside this one: the layout's forwards
// (Editor_xT_LayoutForwards.cpp), the selection (Editor_xT_Selection.cpp),
// scrolling (Editor_xT_Scrolling.cpp), colouring rescans
// (Editor_xT_Coloring.cpp) and the key, mouse, clipboard, focus and
// text-change events (Editor_xT_Events.cpp).
