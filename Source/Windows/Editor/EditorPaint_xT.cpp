// The editor's painting: the paint event and the lines it draws.
#include "Windows/Editor/EditorPaint_xT.h"

#include "Collections/ScopeGuard_y.h"
#include "Windows/Editor/EditorDragDrop_xT.h"
#include "Windows/Editor/EditorFiletypeSwitch_xT.h"
#include "Windows/Editor/EditorXMLExpert_xT.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Editor/FoldingPainters_y.h"
#include "Windows/Editor/Gutter_xT.h"
#include "Windows/Editor/LineCanvas_xT.h"
#include "Windows/Editor/LinePainters_xT.h"

#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <memory>

TxEditorPaint::TxEditorPaint(TxEditor *Editor) : _Editor(Editor) {}

TxEditorPaint::~TxEditorPaint() = default;

void TxEditorPaint::PaintEvent() {
    ++_PaintSerial;
    _Editor->getFiletypeSwitch().BeforePaint();
    Ref<IxCanvas> canvas = _Editor->getCanvas();
    if (!_Editor->isEnabled()) {
        canvas->setVisible(true);
        canvas->getBrush()->setColor(clBtnFace);
        canvas->getPen()->setColor(clBtnFace);
        const TyRect r{0, 0, int32_t(_Editor->getXGutter() + _Editor->getClientWidth()),
                       int32_t(_Editor->getClientHeight())};
        canvas->DrawRect(canvas->Window2Canvas(r));
        PaintScrollBarCorner();
        return;
    }
    // The clip extent is in canvas coordinates.
    const TyRect64 clip = canvas->getClipExtent()->getRect64();
    const Int64 L1 = _Editor->getLineMapper()->Y2LineRowOf(clip.Top).Line;
    const Int64 L2 = _Editor->getLineMapper()->Y2LineRowOf(clip.Bottom - 1).Line;
    _Editor->PaintLines(New<CyLine>(L1), New<CyLine>(L2));
    // A line measured by _Editor paint may reach past the scroll range: the
    // range follows once the paint is over.
    if (!_Editor->_Options.TextOptions.contains(TxTextOption::toTextWrap) &&
        _Editor->getLayout().getLongestLineWidth() > _Editor->getHorzScrollBar()->getMax())
        QTimer::singleShot(0, _Editor, [this] { _Editor->UpdateVisualScrollBars(nullptr); });
    _Editor->getXMLExpert()->Paint(canvas);
    _Editor->_DragDrop->PaintDropCaret();
    PaintScrollBarCorner();
}

// The corner between the two scroll bars belongs to no row; left alone it
// shows whatever the window system had there.
void TxEditorPaint::PaintScrollBarCorner() {
    QScrollBar *horz = _Editor->getWindowsScrollBar(SB_HORZ), *vert = _Editor->getWindowsScrollBar(SB_VERT);
    QPainter *dc = _Editor->getCanvas()->getDC();
    if (horz && vert && dc)
        dc->fillRect(QRect(vert->x(), horz->y(), vert->width(), horz->height()),
                     ToQColor(_Editor->getColorManagerGroup()->getBtnFaceColor()));
}

void TxEditorPaint::PaintLines(const Ref<IyLine> &Line1, const Ref<IyLine> &Line2) {
    if (_Editor->_UpdateText > 0)
        return;
    const Int64 first = _Editor->getLayout().FirstPartiallyVisibleLine(),
                last = _Editor->getLayout().LastPartiallyVisibleLine();
    const Int64 L1 = std::max<Int64>(Line1 ? Line1->getLine() : first, first);
    const Int64 L2 = std::min<Int64>(Line2 ? Line2->getLine() : last, last);
    if (L1 > last || L2 < first || L2 < L1)
        return;
    _Editor->PaintLinesEvent(_Editor, int32_t(L1), int32_t(L2));
    if (!_Editor->getIsPainting()) {
        // Outside the window's paint the band of these lines is asked to be
        // repainted; the paint that follows draws it.
        Ref<IxCanvas> canvas = _Editor->getCanvas();
        const Int64 y0 = canvas->CanvasY2WindowY(_Editor->getLayout().LineExtentOf(L1).T);
        Int64 y1 = canvas->CanvasY2WindowY(_Editor->getLayout().LineExtentOf(L2).B);
        // The band stops short of the scroll bars: a band over them would
        // repaint them with each key.
        const QScrollBar *vert = _Editor->getWindowsScrollBar(SB_VERT), *horz = _Editor->getWindowsScrollBar(SB_HORZ);
        const int right = _Editor->width() - (vert && vert->isVisible() ? vert->width() : 0);
        const int bottom = _Editor->height() - (horz && horz->isVisible() ? horz->height() : 0);
        if (L2 == _Editor->getLineCount())
            y1 = bottom;
        _Editor->update(
            QRect(0, int(std::max<Int64>(0, y0)), right, int(std::min<Int64>(bottom, y1) - std::max<Int64>(0, y0))));
        return;
    }
    _Editor->getCanvas()->setVisible(true);
    const bool gutterAtEnd = _Editor->_UpdateCanvas == 0;
    _Editor->BeginBlockUpdate({TxEditorBlockUpdate::BlockUpdateCanvas}, QString());
    auto end = TyScopeGuard([this] { _Editor->EndBlockUpdate({TxEditorBlockUpdate::BlockUpdateCanvas}); });
    {
        const bool outer = _GutterAtBlockEnd;
        _GutterAtBlockEnd = gutterAtEnd;
        auto restore = TyScopeGuard([this, outer] { _GutterAtBlockEnd = outer; });
        for (Int64 L = L1; L <= L2; ++L)
            _Editor->PaintLine(int32_t(L));
        restore.Done();
    }
    _Editor->UpdateVisualGuideLines();
    end.Done();
}

void TxEditorPaint::PaintLines(const Ref<IxMarkupPoint> &MarkupPoint1, const Ref<IxMarkupPoint> &MarkupPoint2) {
    if (_Editor->_UpdateText > 0)
        return;
    const Int64 a = MarkupPoint1->getL(), b = MarkupPoint2->getL();
    _Editor->PaintLines(New<CyLine>(std::min(a, b)), New<CyLine>(std::max(a, b)));
}

// A paint of a few columns of a row (an indentation guide that moved leaves
// a strip down the rows it crosses) measures and draws the cells under the
// paint's region only, and one more each side for a glyph that reaches over
// its cell's edge: the painter's clip keeps everything else as it was.
void TxEditorPaint::CellsUnderClip(int32_t L, int32_t T, int32_t B, int32_t &FirstCell, int32_t &LastCell) {
    Ref<IxCanvas> canvas = _Editor->getCanvas();
    const QPainter *dc = canvas->getDC();
    if (!dc || !dc->hasClipping())
        return;
    const int top = int(canvas->CanvasY2WindowY(T));
    const QRect box = (dc->clipRegion() & QRect(0, top, _Editor->width(), B - T)).boundingRect();
    if (box.isEmpty())
        return;
    const Ref<IyLineRow> row = MakeLineRow(L, 0);
    TyEditorLayout &layout = _Editor->getLayout();
    const auto cellAt = [&](int X) {
        return int32_t(layout.MapX2Offset(row, New<CyX>(canvas->WindowX2CanvasX(X)))->getOffset()) + 1;
    };
    FirstCell = std::max(FirstCell, cellAt(box.left()) - 1);
    LastCell = std::max(FirstCell, std::min(LastCell, cellAt(box.right()) + 1));
}

void TxEditorPaint::PaintLine(int32_t L) {
    if (!_Editor->isEnabled() || _Editor->_UpdateText > 0)
        return;
    Ref<IxTextItems> items = _Editor->getTextItems();
    const PxItem item = items->getItems(L);
    if (item->getRowCount() == 0)
        return;
    const Int64 first = _Editor->getLayout().FirstPartiallyVisibleLine(),
                last = _Editor->getLayout().LastPartiallyVisibleLine();
    if (L < first || L > last)
        return;
    if (!_Editor->getIsPainting()) {
        _Editor->PaintLines(New<CyLine>(L), New<CyLine>(L));
        return;
    }
    Ref<IxCanvas> canvas = _Editor->getCanvas();
    TxCanvasPaint paint(canvas.get(), {}, true);
    const TyLineTopBottom extent = _Editor->getLayout().LineExtentOf(L);
    const int32_t T = int32_t(extent.T), B = int32_t(extent.B);
    const TColor background = _Editor->getColor();
    const TyRect64 clip = canvas->getClipExtent()->getRect64();
    auto fill = [&](Int64 X0, Int64 Y0, Int64 X1, Int64 Y1) {
        canvas->getBrush()->setColor(background);
        canvas->getBrush()->setStyle(TBrushStyle::bsSolid);
        canvas->getPen()->setColor(background);
        canvas->DrawRect(TyRect{int32_t(X0), int32_t(Y0), int32_t(X1), int32_t(Y1)});
    };
    if (L == first && _Editor->getYGutter() > 0) {
        fill(clip.Left, _Editor->getWindowTop() - _Editor->getYGutter(), clip.Right, _Editor->getWindowTop());
        _Editor->_Gutter->PaintLineBackground(L, int32_t(_Editor->getWindowTop() - _Editor->getYGutter()),
                                              int32_t(_Editor->getWindowTop()));
    }
    if (B / _Editor->getCharHeight() >= _Editor->getTextList()->getTotalRowCount() || L == _Editor->getLineCount()) {
        fill(_Editor->getWindowLeft(), _Editor->getLineRowExtent(MakeLineRow(L, 0))->getB()->getY(),
             _Editor->getWindowRight(), _Editor->getWindowBottom());
        _Editor->_Gutter->PaintLineBackground(L, T, B);
        _Editor->_Gutter->PaintLineBackground(L + 1, B, int32_t(_Editor->getWindowBottom()));
    }
    _Editor->PaintLineEvent(_Editor, L);
    int32_t firstCell, lastCell;
    if (_Editor->_Options.TextOptions.contains(TxTextOption::toTextWrap)) {
        firstCell = 1;
        lastCell = item->TextUTF16.Count + 1;
    } else {
        firstCell = int32_t(_Editor->getFirstPartiallyVisibleOffset(MakeLineRow(L, 0))->getOffset()) + 1;
        lastCell = int32_t(_Editor->getLastPartiallyVisibleOffset(MakeLineRow(L, 0))->getOffset()) + 1;
        CellsUnderClip(L, T, B, firstCell, lastCell);
    }
    // Only the visible cells are measured (and a margin around them).
    Ref<IyWrapInfo> info;
    _Editor->LineExtentWrap(New<CyLine>(L), firstCell - 1, lastCell, info);
    Ref<TxLineCanvas> lineCanvas = New<TxLineCanvas>(_Editor, L == _Editor->getLineCount(), L, items, item->getStackG(),
                                                     item->getStackS(), info, T, firstCell, lastCell);
    Ref<IyEditorColoring> coloring = _Editor->getEditorColoring();
    if (!_LongLineColors)
        _LongLineColors = std::make_shared<TyLongLineColors>();
    lineCanvas->Paint(New<TxLinePainterHighlighter>(_Editor, coloring, _Editor->_LineColoring, _LongLineColors.get()));
    const bool focused = _Editor->hasFocus();
    if (focused || !_Editor->_HideSelection) {
        TyItemMarkup selection = focused || _Editor->_AlwaysUseFocusedSelectionColor
                                     ? coloring->getSelection()
                                     : coloring->getSelectionUnfocused();
        lineCanvas->Paint(New<TxLinePainterSelection>(
            _Editor->_MarkupSelection, L, selection->getBackgroundColor(), selection->getForegroundColor(),
            TFontStyles{}, !_Editor->_HighlightingOptions.contains(TxHighlightingOption::hoHighlightText)));
    }
    if (_Editor->_IsHyperlinksVisible)
        lineCanvas->Paint(New<TxLinePainterHyperlink>(_Editor, L));
    lineCanvas->Paint(New<TxLinePainterMarkers>(_Editor->_MarkupMarkers, L));
    Ref<IxLineIterator> rows = lineCanvas->CreateLineIterator();
    const Int64 rowMin = (_Editor->getWindowTop() - T) / _Editor->getCharHeight(),
                rowMax = (_Editor->getWindowBottom() - T - 1) / _Editor->getCharHeight();
    for (rows->First(); !rows->getIsDone(); rows->Next()) {
        const int32_t r = rows->getRow();
        if (r < rowMin || r > rowMax)
            continue;
        const int32_t y = T + r * _Editor->getCharHeight();
        for (Ref<IxLineIteratorPainter> painter :
             {rows->CreateBackgroundPainter(r), rows->CreateMarginPainter(r), rows->CreateHotLinePainter(r),
              rows->CreateTextPainter(r), rows->CreateTextStylesPainter(r)})
            for (painter->First(); !painter->getIsDone(); painter->Next())
                painter->Paint(canvas, y, y + _Editor->getCharHeight());
    }
    CyFoldingPainter(_Editor).Paint(L, T, B, int32_t(info->getWidth()));
    if (!_GutterAtBlockEnd)
        _Editor->_Gutter->PaintLine(L, T, B);
}
