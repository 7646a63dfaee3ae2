/*
 * Lays out, paints and hit-tests the band left of the editor's text. Update adds up the widths of
 * the active items and hands the sum to the editor, while ActiveColumns turns the same widths into
 * canvas ranges that painting, clicks and cursor lookup share. With the margin shown, painting a
 * line fills its background, records its look and lets the active items draw their cells. Outside
 * a paint, UpdateChanged compares those records with the present state and asks for a repaint of
 * the lines that differ.
 */
#include "Windows/Editor/Gutter_xT.h"

#include "Text/MarkupMarkers_xT.h"
#include "Windows/Editor/FoldingServices_y.h"
#include "Windows/Editor/Mover_xT.h"
#include "Workbench/GlyphRenderer_y.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QRegion>

#include <algorithm>

namespace {

constexpr int32_t MarginPadding = 5;

// Counts decimal digits by repeated division: 1234 gives 4. Zero gives 0, so a caller that needs
// room for a digit must set its own minimum.
int32_t Digits(Int64 N) {
    int32_t d = 0;
    for (; N > 0; N /= 10)
        ++d;
    return d;
}

// The pen takes the fill colour too, so the rectangle's outline does not show. Brush and pen stay
// changed on the canvas afterwards.
void FillRect(const Ref<IxCanvas> &Canvas, TColor Color, Int64 X0, Int64 Y0, Int64 X1, Int64 Y1) {
    Canvas->getBrush()->setColor(Color);
    Canvas->getBrush()->setStyle(TBrushStyle::bsSolid);
    Canvas->getPen()->setColor(Color);
    Canvas->DrawRect(TyRect{int32_t(X0), int32_t(Y0), int32_t(X1), int32_t(Y1)});
}

// Keeps where the editor's mouse events put the mouse.
class TyMouseWatch : public QObject {
public:
    // Has no QObject parent: the gutter's unique_ptr owns it. The reference points into the
    // gutter, which declares _Mouse before _MouseWatch, so the watch is destroyed first; Qt drops
    // an event filter when its object goes.
    TyMouseWatch(QWidget *Editor, QPoint &Mouse) : QObject(nullptr), _Mouse(Mouse) { Editor->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *Event) override {
        switch (Event->type()) {
        case QEvent::Enter:
            _Mouse = static_cast<QEnterEvent *>(Event)->position().toPoint();
            break;
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            _Mouse = static_cast<QMouseEvent *>(Event)->position().toPoint();
            break;
        case QEvent::Leave:
            // A negative y fails the row test in TxGutter::PaintLine, so nothing is drawn as
            // hovered once the mouse has left.
            _Mouse = QPoint(-1, -1);
            break;
        default:
            break;
        }
        // False lets the event go on to the editor; the filter only looks on.
        return false;
    }

private:
    QPoint &_Mouse;
};

} // namespace

TxGutter::TxGutter(TxEditor *Editor) : _Editor(Editor), _MouseWatch(std::make_unique<TyMouseWatch>(Editor, _Mouse)) {}

TxGutter::~TxGutter() = default;

// Items form columns from left to right in the order they are added. Both vectors grow together
// because FoldingIsActive reads them by the same index. The gutter's width is not recomputed here;
// that takes a call to Update.
void TxGutter::Add(const Ref<IxGutterItem> &Item) {
    _Items.push_back(Item);
    _IsFoldingItem.push_back(bool(Item.as<TxGutterFoldingItem>()));
}

std::vector<TxGutter::TyColumn> TxGutter::ActiveColumns() {
    std::vector<TyColumn> columns;
    // Starts at the canvas x of the window's left edge, so the columns stay in place when the text
    // scrolls sideways. If that x is -56 and the widths are 30, 5 and 16, the columns are [-56,
    // -26), [-26, -21) and [-21, -5).
    Int64 x = _Editor->getCanvas()->WindowX2CanvasX(0);
    for (const Ref<IxGutterItem> &item : _Items)
        if (item->getActive(_FiletypeID, _Editor->getMarginOptions(), _Editor->getTextOptions())) {
            const Int64 w = item->getWidth();
            columns.push_back({item, x, x + w});
            x += w;
        }
    return columns;
}

// Must pick items by the same test as ActiveColumns, or the columns would not fit the band. Widths
// 30, 5 and 16 give 51, and the padding makes it 56; a hidden margin gives 0.
void TxGutter::Update() {
    Int64 width = 0;
    if (_Editor->getMarginOptions().contains(TxMarginOption::moMarginVisible)) {
        for (const Ref<IxGutterItem> &item : _Items)
            if (item->getActive(_FiletypeID, _Editor->getMarginOptions(), _Editor->getTextOptions()))
                width += item->getWidth();
        width += MarginPadding;
    }
    _Editor->setXGutter(width);
}

// The file type decides which items are active, so the width has to be worked out again.
void TxGutter::setFiletypeID(TyFiletypeID FiletypeID) {
    _FiletypeID = FiletypeID;
    Update();
}

void TxGutter::Click(int32_t X, int32_t Y, TShiftState) {
    Ref<IxCanvas> canvas = _Editor->getCanvas();
    const TyPoint p = canvas->Window2Canvas(TyPoint{X, Y});
    Ref<IyLineRowOffset> lro = _Editor->MapXY2LineRowOffsetByRounding(New<CyXY>(p));
    const int32_t L = int32_t(_Editor->getLineMapper()->LineRowOffset2MarkupPoint(lro)->getL());
    const Int64 x = canvas->WindowX2CanvasX(X);
    // The ranges are half open, so an x on the border of two columns belongs to the right one
    // only. A click in the padding behind the last column meets no item and does nothing.
    for (const TyColumn &c : ActiveColumns())
        if (x >= c.X0 && x < c.X1) {
            c.Item->Click(L);
            return;
        }
}

// Finds the column as Click does, but takes the line straight from the canvas y. Where no column
// lies, the cursor is the plain arrow.
Qt::CursorShape TxGutter::GetCursor(Int64 X, Int64 Y) {
    Ref<IxCanvas> canvas = _Editor->getCanvas();
    const Int64 x = canvas->WindowX2CanvasX(X);
    const Int64 L = LineOf(_Editor->getLineMapper()->Y2LineRow(New<CyY>(canvas->WindowY2CanvasY(Y))));
    for (const TyColumn &c : ActiveColumns())
        if (x >= c.X0 && x < c.X1)
            return c.Item->getCursor(int32_t(L));
    return Qt::ArrowCursor;
}

void TxGutter::Paint() {
    if (!_Editor->getIsPainting()) {
        // Outside the window's paint the band is asked to repaint instead.
        _Editor->update(QRect(0, 0, int(_Editor->getXGutter()), _Editor->height()));
        return;
    }
    Ref<IxCanvas> canvas = _Editor->getCanvas();
    TxCanvasPaint paint(canvas.get(), {}, true);
    const TyRect64 clip = canvas->getClipExtent()->getRect64();
    Ref<IyLineMapper> mapper = _Editor->getLineMapper();
    const Int64 L1 = mapper->Y2LineRowOf(clip.Top).Line;
    const Int64 L2 = mapper->Y2LineRowOf(clip.Bottom - 1).Line;
    Ref<IxTextItems> items = _Editor->getTextItems();
    // A paint of strips in the text (an indentation guide that moved) leaves
    // the gutter beside them as it is.
    const QRect band(0, 0, int(_Editor->getXGutter()), _Editor->height());
    const QPainter *dc = canvas->getDC();
    // Without a painter or a clip the whole band counts as due for painting. The clip region may
    // consist of separate strips, which the bounding rectangle used for L1 and L2 does not show,
    // hence the test on each line below.
    const QRegion gutter = dc && dc->hasClipping() ? dc->clipRegion() & band : QRegion(band);
    for (Int64 L = L1; L <= L2; ++L) {
        if (items->getItems(L)->getRowCount() == 0)
            continue;
        const TyLineTopBottom yy = _Editor->getLayout().LineExtentOf(L);
        if (!gutter.intersects(QRect(0, int(canvas->CanvasY2WindowY(yy.T)), band.width(), int(yy.B - yy.T))))
            continue;
        PaintLine(int32_t(L), int32_t(yy.T), int32_t(yy.B));
    }
}

// Tells whether fold boxes are shown at present. While they are not, LookOf leaves the folding
// service alone and fold changes cause no repaint.
bool TxGutter::FoldingIsActive() {
    for (size_t i = 0; i < _Items.size(); ++i)
        if (_IsFoldingItem[i] &&
            _Items[i]->getActive(_FiletypeID, _Editor->getMarginOptions(), _Editor->getTextOptions()))
            return true;
    return false;
}

// In a binary view -1 equals no line number, so no line is recorded as active.
int32_t TxGutter::ActiveLine() { return _Editor->getIsBinary() ? -1 : _Editor->getLine(); }

// PaintLine stores this look and UpdateChanged compares against it, so both must pass Folding and
// ActiveLine worked out the same way; otherwise unchanged lines would be repainted at every call.
TxGutter::TyLineLook TxGutter::LookOf(IxTextItems &Items, int32_t L, bool Folding, int32_t ActiveLine) {
    TyLineLook look;
    look.Bookmark = Items.getItems(L)->getBookmark();
    look.Active = L == ActiveLine;
    if (Folding) {
        Ref<IyFoldingService> folding = _Editor->getFoldingService();
        look.Foldable = folding->getLineIsFoldable(L);
        // Folded counts only on a foldable line, just as the folding item draws no box on any
        // other.
        look.Folded = look.Foldable && folding->getLineIsFolded(L);
    }
    return look;
}

void TxGutter::UpdateChanged() {
    if (_Editor->getIsPainting()) {
        Paint();
        return;
    }
    if (!_Editor->getMarginOptions().contains(TxMarginOption::moMarginVisible) || _Editor->getXGutter() <= 0)
        return;
    Ref<IxCanvas> canvas = _Editor->getCanvas();
    Ref<IxTextItems> items = _Editor->getTextItems();
    const Int64 L1 = _Editor->getLayout().FirstPartiallyVisibleLine();
    const Int64 L2 = _Editor->getLayout().LastPartiallyVisibleLine();
    // These two hold for all lines of the pass, so they are worked out once before the loop.
    const bool folding = FoldingIsActive();
    const int32_t active = ActiveLine();
    QRegion changed;
    for (Int64 L = L1; L <= L2; ++L) {
        if (items->getItems(L)->getRowCount() == 0)
            continue;
        const auto it = _Painted.find(int32_t(L));
        if (it != _Painted.end() && it->second == LookOf(*items, int32_t(L), folding, active))
            continue;
        const TyLineTopBottom yy = _Editor->getLayout().LineExtentOf(L);
        const Int64 y0 = canvas->CanvasY2WindowY(yy.T);
        const Int64 y1 = canvas->CanvasY2WindowY(yy.B);
        // Keeps the band inside the window, as the first and last lines may be only partly
        // visible.
        const Int64 top = std::max<Int64>(0, y0), bottom = std::min<Int64>(_Editor->height(), y1);
        if (bottom > top)
            changed += QRect(0, int(top), int(_Editor->getXGutter()), int(bottom - top));
    }
    // Lines scrolled out of view are painted anew when they come back.
    std::erase_if(_Painted, [&](const auto &Entry) { return Entry.first < L1 || Entry.first > L2; });
    // This only schedules a paint. The records stay old until PaintLine renews them, so a second
    // call before that asks for the same lines again, and Qt merges the requests.
    if (!changed.isEmpty())
        _Editor->update(changed);
}

TColor TxGutter::BackgroundColor(int32_t L) {
    Ref<IyEditorColoring> coloring = _Editor->getEditorColoring();
    const bool focused = _Editor->hasFocus() || _Editor->getAlwaysUseFocusedSelectionColor();
    if (!_Editor->getIsBinary() && L == _Editor->getLine())
        return (focused ? coloring->getLineNumberActive() : coloring->getLineNumberActiveUnfocused())
            ->getBackgroundColor();
    return (focused ? coloring->getLineNumber() : coloring->getLineNumberUnfocused())->getBackgroundColor();
}

void TxGutter::PaintLineBackground(int32_t L, int32_t Y0, int32_t Y1) {
    Ref<IxCanvas> canvas = _Editor->getCanvas();
    const TColor color = BackgroundColor(L);
    if (_Editor->getMarginOptions().contains(TxMarginOption::moMarginVisible)) {
        const Int64 left = _Editor->getWindowLeft();
        FillRect(canvas, color, left - _Editor->getXGutter(), Y0, left - 3, Y1);
        FillRect(canvas, color, left - 3, Y0, left, Y1);
    } else {
        FillRect(canvas, color, -_Editor->getXGutter(), Y0, 0, Y1);
    }
}

void TxGutter::PaintLine(int32_t L, int32_t Y0, int32_t Y1) {
    Ref<IxCanvas> canvas = _Editor->getCanvas();
    if (!_Editor->getMarginOptions().contains(TxMarginOption::moMarginVisible)) {
        FillRect(canvas, _Editor->getColor(), -_Editor->getXGutter(), Y0, 0, Y1);
        return;
    }
    // The background goes first because the items draw on top of it.
    PaintLineBackground(L, Y0, Y1);
    const Ref<IxTextItems> items = _Editor->getTextItems();
    _Painted[L] = LookOf(*items, L, FoldingIsActive(), ActiveLine());
    const QPoint mouse = _Mouse;
    const Int64 mx = canvas->WindowX2CanvasX(mouse.x());
    // Tests only that the mouse is within the window's height, not on this line. Hover therefore
    // holds for a column on every line painted, so pointing at the folding column brings up the
    // boxes of all foldable lines in that paint.
    const bool rowOK = mouse.y() >= 0 && mouse.y() < _Editor->getClientHeight();
    const uint8_t bookmark = items->getItems(L)->getBookmark();
    for (const TyColumn &c : ActiveColumns())
        c.Item->PaintLine(L, bookmark, int32_t(c.X0), int32_t(c.X1), Y0, Y1, rowOK && mx >= c.X0 && mx < c.X1);
}

// Every option the item asks for must be set; further options do no harm, and an item that asks
// for none passes. With bits 101 required, 111 passes and 011 fails, since 011 & 101 is 001.
bool TxGutterItem::getActive(TyFiletypeID FiletypeID, TxMarginOptions MarginOptions, TxTextOptions TextOptions) {
    return _FiletypeIDs.contains(FiletypeID) &&
           (MarginOptions.getBits() & _MarginOptions.getBits()) == _MarginOptions.getBits() &&
           (TextOptions.getBits() & _TextOptions.getBits()) == _TextOptions.getBits();
}

bool TxGutterItem::Focused() { return _Editor->hasFocus() || _Editor->getAlwaysUseFocusedSelectionColor(); }

int32_t TxGutterLineNumberItem::getWidth() {
    Ref<IxCanvas> canvas = _Editor->getCanvas();
    // PaintLine draws the numbers in this plain style too, so the measured width fits them. The
    // canvas font keeps the style afterwards.
    canvas->getFont()->setStyle({});
    TyDigitWidthKey key{canvas->getFont()->getFont(), _Editor->logicalDpiX(), _Editor->logicalDpiY(),
                        _Editor->devicePixelRatioF()};
    // The colour (the active line's number has its own) leaves the width.
    key.Font.Color = 0;
    // A negative width means nothing has been measured yet.
    if (_DigitWidth < 0 || !(key == _DigitWidthKey)) {
        QSize size;
        const QChar zero(u'0');
        canvas->TextSize(&zero, 1, true, size);
        _DigitWidth = size.width();
        _DigitWidthKey = key;
    }
    // Room for three digits at least keeps the width steady up to 999 lines. With digits 7 wide,
    // 80 lines give 3 * 7 + 6 = 27 and 12345 lines give 41. PaintLine ends the text 3 before the
    // right edge, which leaves the other 3 on the left.
    return std::max(Digits(_Editor->getLineCount()), 3) * _DigitWidth + 6;
}

void TxGutterLineNumberItem::Click(int32_t L) {
    _Editor->Exec(NewEditorCMD<TxEditorCommand::cmdSelectLine>({L}));
    // Dragging on from here selects whole lines.
    _Editor->setSelectionExpander(New<TxSelectionExpanderLine>(_Editor));
}

void TxGutterLineNumberItem::PaintLine(int32_t L, uint8_t HACK_BOOKMARK_HACK, int32_t X0, int32_t X1, int32_t Y0,
                                       int32_t Y1, bool) {
    Ref<IxCanvas> canvas = _Editor->getCanvas();
    Ref<IyEditorColoring> coloring = _Editor->getEditorColoring();
    const bool focused = Focused();
    QString text;
    // A bookmark's number takes the place of the line number and fills the cell with its own
    // background; 0 means the line has none.
    if (HACK_BOOKMARK_HACK != 0) {
        text = QString::number(HACK_BOOKMARK_HACK);
        TyItemMarkup item = focused ? coloring->getValidationError() : coloring->getValidationErrorUnfocused();
        FillRect(canvas, item->getBackgroundColor(), X0, Y0, X1, Y1);
        canvas->getFont()->setColor(item->getForegroundColor());
    } else {
        text = QString::number(L);
        TyItemMarkup item = L == _Editor->getLine()
                                ? (focused ? coloring->getLineNumberActive() : coloring->getLineNumberActiveUnfocused())
                                : (focused ? coloring->getLineNumber() : coloring->getLineNumberUnfocused());
        canvas->getFont()->setColor(item->getForegroundColor());
    }
    canvas->getFont()->setStyle({});
    // TA_RIGHT makes the point the right end of the text, so numbers of different length line up
    // on their last digit.
    canvas->DrawText(TyPoint{X1 - 3, Y0 + 1}, text.constData(), int32_t(text.size()), int32_t(TA_RIGHT));
}

void TxGutterLineValidationIndicatorItem::PaintLine(int32_t L, uint8_t, int32_t X0, int32_t X1, int32_t Y0, int32_t Y1,
                                                    bool) {
    Ref<IyEditorColoring> coloring = _Editor->getEditorColoring();
    TColor color = coloring->getTextNormal()->getBackgroundColor();
    Ref<IxMarkupMarkers> markers = _Editor->getMarkupMarkers();
    Ref<IxMarkupDocument> document = _Editor->getMarkupDocument();
    // Markers are counted from 1. The first visible one that covers part of the line and carries
    // an error decides the colour, so list order counts, not severity: a warning listed before an
    // error shows as a warning.
    for (int32_t i = 1; i <= markers->getCount(); ++i) {
        Ref<IxMarkupMarker> marker = markers->getMarkersByIndex(i);
        if (!marker->getVisible() || document->SliceIsEmpty(marker->getMarkupPoint1(), marker->getMarkupPoint2(), L))
            continue;
        const Ref<IyMarkupError> err = marker->getXMLErr();
        if (!err)
            continue;
        switch (err->getSeverity()) {
        case TyXMLErrSeverity::errError:
        case TyXMLErrSeverity::errFatal:
        case TyXMLErrSeverity::errTermination:
            color = coloring->getValidationError()->getForegroundColor();
            break;
        case TyXMLErrSeverity::errInfo:
            color = coloring->getValidationInfo()->getForegroundColor();
            break;
        case TyXMLErrSeverity::errWarning:
            color = coloring->getValidationWarning()->getForegroundColor();
            break;
        case TyXMLErrSeverity::errOk:
            // No severity to show: the bar keeps the text background.
            break;
        }
        // The breaks above leave only the switch; this one ends the search through the markers.
        break;
    }
    // Two units stay free on the left, so the column of width 5 shows a bar 3 wide over the line's
    // full height.
    FillRect(_Editor->getCanvas(), color, X0 + 2, Y0, X1, Y1);
}

// As wide as a character is high, which gives the box a roughly square cell.
int32_t TxGutterFoldingItem::getWidth() { return _Editor->getCharHeight(); }

// Passes on any line, foldable or not; that check is left to the service.
void TxGutterFoldingItem::Click(int32_t L) { _Editor->getFoldingService()->ToggleLine(L); }

Qt::CursorShape TxGutterFoldingItem::getCursor(int32_t L) {
    return _Editor->getFoldingService()->getLineIsFoldable(L) ? Qt::PointingHandCursor : Qt::ArrowCursor;
}

void TxGutterFoldingItem::PaintLine(int32_t L, uint8_t, int32_t X0, int32_t X1, int32_t Y0, int32_t, bool Hover) {
    Ref<IyFoldingService> folding = _Editor->getFoldingService();
    if (!folding->getLineIsFoldable(L))
        return;
    Ref<IyGlyphRendererGlyph> glyph;
    // A folded line shows its plus at all times, an open one its minus only under the mouse. In
    // the remaining case glyph stays null and nothing is drawn.
    if (folding->getLineIsFolded(L))
        glyph = GlyphRenderer()->getPlusButton();
    else if (Hover)
        glyph = GlyphRenderer()->getMinButton();
    if (!glyph)
        return;
    Ref<IxCanvas> canvas = _Editor->getCanvas();
    // The box takes two thirds of the column, is centred in it and ends 2 below the first row's
    // baseline. With w = 16 and B = 13, b is 10, left is X0 + 3 and top is Y0 + 5, so the bottom
    // is Y0 + 15.
    const int32_t w = X1 - X0, b = (2 * w) / 3, B = canvas->getFontBaseline();
    const int32_t left = X0 + (w - b) / 2, top = Y0 + B - b + 2;
    Ref<IyEditorColoring> coloring = _Editor->getEditorColoring();
    // The glyph takes canvas coordinates, as every drawing on the canvas.
    glyph->Draw(canvas, QRect(left, top, b, b), L == _Editor->getLine(), false, false,
                coloring->getLineNumberActive()->getForegroundColor(), coloring->getLineNumber()->getForegroundColor());
}
