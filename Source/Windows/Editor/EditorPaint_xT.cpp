// The editor's painting: the paint event and the lines it draws.
#include "Windows/Editor/EditorPaint_xT.h"

#include "Collections/ScopeGuard_y.h"
#include "Coloring/DTDColoring_y.h"
#include "Coloring/XMLColoring_y.h"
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
#include <unordered_map>

// The syntax colours of the leading blanks of the lines a moved guide's
// strip crossed, by line: a key in the indentation paints the same strip
// over the same lines again and again. An entry holds for the line's text
// (its identity and length), its state at its head and the colourings it
// was made with, as the kept colours of a long line do; a changed scheme
// replaces the colourings.
struct TyLeadingLook {
    Int64 UniqueID, StackG, StackS;
    int32_t Count, Blanks;
    // The background of the first blank, and how many blanks from the first
    // have it with no underline.
    TColor Background;
    int32_t Uniform;
};

struct TyLeadingLooks {
    Ref<IyLineColoring> LineColoring;
    Ref<IyEditorColoring> EditorColoring;
    Ref<IyObject> XMLColoring, DTDColoring;
    std::unordered_map<int32_t, TyLeadingLook> Lines;
};

TxEditorPaint::TxEditorPaint(TxEditor *Editor) : _Editor(Editor) {}

TxEditorPaint::~TxEditorPaint() = default;

void TxEditorPaint::PaintEvent() {
    ++_PaintSerial;
    // What this paint kept of its region and measures holds for it alone:
    // lines painted outside it (a paint hook) find nothing kept.
    auto forget = TyScopeGuard([this] { _ClipSerial = _LeadingSerial = -1; });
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
    if (!_Editor->Options().TextOptions.contains(TxTextOption::toTextWrap) &&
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
    TyEditorBlockUpdateScope block(_Editor, {TxEditorBlockUpdate::BlockUpdateCanvas});
    {
        const bool outer = _GutterAtBlockEnd;
        _GutterAtBlockEnd = gutterAtEnd;
        auto restore = TyScopeGuard([this, outer] { _GutterAtBlockEnd = outer; });
        for (Int64 L = L1; L <= L2; ++L)
            _Editor->PaintLine(int32_t(L));
        restore.Done();
    }
    _Editor->UpdateVisualGuideLines();
    block.Done();
}

void TxEditorPaint::PaintLines(const Ref<IxMarkupPoint> &MarkupPoint1, const Ref<IxMarkupPoint> &MarkupPoint2) {
    if (_Editor->_UpdateText > 0)
        return;
    const Int64 a = MarkupPoint1->getL(), b = MarkupPoint2->getL();
    _Editor->PaintLines(New<CyLine>(std::min(a, b)), New<CyLine>(std::max(a, b)));
}

QRect TxEditorPaint::ClipBox(int Top, int Bottom) {
    const QPainter *dc = _Editor->getCanvas()->getDC();
    if (!dc || !dc->hasClipping())
        return QRect(0, Top, _Editor->width(), Bottom - Top);
    if (_ClipSerial != _PaintSerial || _ClipDC != dc) {
        const QRegion region = dc->clipRegion();
        _ClipRects.assign(region.begin(), region.end());
        _ClipSerial = _PaintSerial;
        _ClipDC = dc;
    }
    const QRect band(0, Top, _Editor->width(), Bottom - Top);
    QRect box;
    for (const QRect &r : _ClipRects)
        box |= r & band;
    return box;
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
    const QRect box = ClipBox(top, top + B - T);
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

// The cell styles the row painters draw a line under.
constexpr TFontStyles UnderlinedStyles{TFontStyle::fsBold, TFontStyle::fsItalic, TFontStyle::fsUnderline,
                                       TFontStyle::fsStrikeOut};

// The lines from the selection's first to its last (the caret's line when
// it is empty).
static std::pair<Int64, Int64> SelectionLines(const Ref<IxMarkupSelection> &Selection) {
    const TRect64 r = Selection->getRect64();
    return {std::min(r.Top, r.Bottom), std::max(r.Top, r.Bottom)};
}

// Whether the selection colours cells of line L (its line break included).
static bool SelectionReaches(const Ref<IxMarkupSelection> &Selection, int32_t L) {
    if (Selection->getIsEmpty())
        return false;
    const auto [a, b] = SelectionLines(Selection);
    return a <= L && L <= b;
}

void TxEditorPaint::ColourCells(TxLineCanvas &LineCanvas, int32_t L) {
    Ref<IyEditorColoring> coloring = _Editor->getEditorColoring();
    if (!_LongLineColors)
        _LongLineColors = std::make_shared<TyLongLineColors>();
    LineCanvas.Paint(New<TxLinePainterHighlighter>(_Editor, coloring, _Editor->_LineColoring, _LongLineColors.get()));
    const bool focused = _Editor->hasFocus();
    // A selection away from the line colours none of its cells: its slice
    // of the line, which costs a search of the document, is not asked for.
    if ((focused || !_Editor->_HideSelection) && SelectionReaches(_Editor->_MarkupSelection, L)) {
        TyItemMarkup selection = focused || _Editor->_AlwaysUseFocusedSelectionColor
                                     ? coloring->getSelection()
                                     : coloring->getSelectionUnfocused();
        LineCanvas.Paint(New<TxLinePainterSelection>(
            _Editor->_MarkupSelection, L, selection->getBackgroundColor(), selection->getForegroundColor(),
            TFontStyles{}, !_Editor->_HighlightingOptions.contains(TxHighlightingOption::hoHighlightText)));
    }
    if (_Editor->_IsHyperlinksVisible)
        LineCanvas.Paint(New<TxLinePainterHyperlink>(_Editor, L));
    LineCanvas.Paint(New<TxLinePainterMarkers>(_Editor->_MarkupMarkers, L));
}

// A key in a line's indentation moves the active guide, whose column is
// painted again down every row it crosses. Where all a row's band of the
// paint lies in its line's leading blanks, and the cells there and one each
// side have one background and no underline, the band is that background:
// the blanks draw no glyph, and the guides drawn after the lines finish it.
// The line is neither measured nor made into rows for it. The caret's line
// (its highlight), a folded line, visible white space and a wrapped line
// take the whole way.
bool TxEditorPaint::PaintIndentationStrip(int32_t L, int32_t T, int32_t B) {
    Ref<IxCanvas> canvas = _Editor->getCanvas();
    const QPainter *dc = canvas->getDC();
    if (!dc || !dc->hasClipping() || canvas->getIsWhitespaceVisible())
        return false;
    Ref<IxTextItems> items = _Editor->getTextItems();
    const PxItem item = items->getItems(L);
    // The selection's lines, and the caret's with its highlight.
    const auto [selection1, selection2] = SelectionLines(_Editor->_MarkupSelection);
    if (item->getRowCount() != 1 || item->getFoldCount() != 0 || (selection1 <= L && L <= selection2))
        return false;
    const int top = int(canvas->CanvasY2WindowY(T));
    const QRect box = ClipBox(top, top + B - T);
    if (box.isEmpty())
        return false;
    const Int64 left = canvas->WindowX2CanvasX(box.left()), right = canvas->WindowX2CanvasX(box.right());
    const TyLineUnits units(item->TextUTF16);
    int32_t n = 0;
    while (n < units.Count && (units.P[n] == u' ' || units.P[n] == u'\t'))
        ++n;
    if (n < 2 || left < 0)
        return false;
    // Blanks at the head of a line measure the same on every line: the
    // lines a guide crosses mostly share them.
    const std::u16string_view leading(units.P, size_t(n));
    if (_LeadingSerial != _PaintSerial || leading != _Leading) {
        TyArrayOfInteger dxs;
        canvas->TextExtent(reinterpret_cast<const QChar *>(units.P), n, _Editor->getTabWidth(), dxs, _LeadingXs);
        _Leading.assign(leading);
        _LeadingSerial = _PaintSerial;
    }
    // Cell i spans _LeadingXs[i - 1] to _LeadingXs[i]; the cell after the
    // one under the box's right edge is a blank too.
    if (right >= _LeadingXs[size_t(n - 1)])
        return false;
    const auto cellAt = [this, n](Int64 X) {
        return int32_t(std::upper_bound(_LeadingXs.begin(), _LeadingXs.begin() + n + 1, X) - _LeadingXs.begin());
    };
    const int32_t first = std::max(1, cellAt(left) - 1), last = cellAt(right) + 1;
    const TyLeadingLook &look = LeadingLook(L, item, n);
    if (last > look.Uniform)
        return false;
    // The hyperlink under the mouse and the markers add underlines only.
    if (_Editor->_IsHyperlinksVisible || _Editor->_MarkupMarkers->getCount() > 0) {
        TyLineCells cells;
        cells.BGColors.assign(size_t(last) + 1, 0);
        cells.FGColors.assign(size_t(last) + 1, 0);
        cells.Styles.assign(size_t(last) + 1, {});
        TColor margin = 0;
        if (_Editor->_IsHyperlinksVisible)
            New<TxLinePainterHyperlink>(_Editor, L)
                ->Paint(L, items, false, item->getStackG(), item->getStackS(), first, last, margin, cells);
        New<TxLinePainterMarkers>(_Editor->_MarkupMarkers, L)
            ->Paint(L, items, false, item->getStackG(), item->getStackS(), first, last, margin, cells);
        for (int32_t i = first; i <= last; ++i)
            if (cells.Style(i) - UnderlinedStyles != cells.Style(i))
                return false;
    }
    const TColor background = look.Background;
    canvas->getBrush()->setColor(background);
    canvas->getBrush()->setStyle(TBrushStyle::bsSolid);
    canvas->getPen()->setColor(background);
    canvas->DrawRect(TyRect{int32_t(left), T, int32_t(right + 1), B});
    return true;
}

const TyLeadingLook &TxEditorPaint::LeadingLook(int32_t L, const PxItem &Item, int32_t Blanks) {
    if (!_LeadingLooks)
        _LeadingLooks = std::make_unique<TyLeadingLooks>();
    TyLeadingLooks &looks = *_LeadingLooks;
    const Ref<IyEditorColoring> coloring = _Editor->getEditorColoring();
    const Ref<IyObject> xml = XMLColoring(), dtd = DTDColoring();
    if (looks.LineColoring != _Editor->_LineColoring || looks.EditorColoring != coloring || looks.XMLColoring != xml ||
        looks.DTDColoring != dtd || looks.Lines.size() > 4096) {
        looks.Lines.clear();
        looks.LineColoring = _Editor->_LineColoring;
        looks.EditorColoring = coloring;
        looks.XMLColoring = xml;
        looks.DTDColoring = dtd;
    }
    const auto it = looks.Lines.find(L);
    if (it != looks.Lines.end() && it->second.UniqueID == Item->UniqueID && it->second.StackG == Item->getStackG() &&
        it->second.StackS == Item->getStackS() && it->second.Count == Item->TextUTF16.Count &&
        it->second.Blanks == Blanks)
        return it->second;
    if (!_LongLineColors)
        _LongLineColors = std::make_shared<TyLongLineColors>();
    Ref<IxTextItems> items = _Editor->getTextItems();
    Ref<TxLineCanvas> lineCanvas = New<TxLineCanvas>(_Editor, L == _Editor->getLineCount(), L, items, Item->getStackG(),
                                                     Item->getStackS(), nullptr, 0, 1, Blanks);
    lineCanvas->Paint(New<TxLinePainterHighlighter>(_Editor, coloring, _Editor->_LineColoring, _LongLineColors.get()));
    TyLineCells &cells = *lineCanvas->getCells();
    int32_t uniform = 0;
    while (uniform < Blanks && cells.BG(uniform + 1) == cells.BG(1) &&
           cells.Style(uniform + 1) - UnderlinedStyles == cells.Style(uniform + 1))
        ++uniform;
    return looks.Lines[L] = TyLeadingLook{
               Item->UniqueID, Item->getStackG(), Item->getStackS(), Item->TextUTF16.Count, Blanks, cells.BG(1),
               uniform};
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
    const bool wrapped = _Editor->Options().TextOptions.contains(TxTextOption::toTextWrap);
    if (!wrapped && PaintIndentationStrip(L, T, B)) {
        if (!_GutterAtBlockEnd)
            _Editor->_Gutter->PaintLine(L, T, B);
        return;
    }
    int32_t firstCell, lastCell;
    if (wrapped) {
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
    ColourCells(*lineCanvas, L);
    Ref<IxLineIterator> rows = lineCanvas->CreateLineIterator();
    const Int64 rowMin = (_Editor->getWindowTop() - T) / _Editor->getCharHeight(),
                rowMax = (_Editor->getWindowBottom() - T - 1) / _Editor->getCharHeight();
    for (rows->First(); !rows->getIsDone(); rows->Next()) {
        const int32_t r = rows->getRow();
        if (r < rowMin || r > rowMax)
            continue;
        const int32_t y = T + r * _Editor->getCharHeight();
        // The caret's highlighted row is filled whole by its highlight: the
        // cells' and the margin's backgrounds under it are not painted first.
        const Ref<IxLineIteratorPainter> hot = rows->CreateHotLinePainter(r);
        const Ref<TxLineIteratorHighlightLinePainter> highlight = hot.as<TxLineIteratorHighlightLinePainter>();
        const bool covered = highlight && highlight->getCoversRow();
        for (Ref<IxLineIteratorPainter> painter :
             {covered ? nullptr : rows->CreateBackgroundPainter(r), covered ? nullptr : rows->CreateMarginPainter(r),
              hot, rows->CreateTextPainter(r), rows->CreateTextStylesPainter(r)})
            if (painter)
                for (painter->First(); !painter->getIsDone(); painter->Next())
                    painter->Paint(canvas, y, y + _Editor->getCharHeight());
    }
    CyFoldingPainter(_Editor).Paint(L, T, B, int32_t(info->getWidth()));
    if (!_GutterAtBlockEnd)
        _Editor->_Gutter->PaintLine(L, T, B);
}
