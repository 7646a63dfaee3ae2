/*
 * Draws and measures text, lines, rectangles and underlines through a QPainter, taking canvas
 * coordinates and subtracting _XOffset and _YOffset to get window ones. Operations open a
 * TxCanvasPaint around their work; BeginPaint and EndPaint count the nesting, select the brush,
 * font or pen asked for, and deselect them when the outermost paint ends. Changing a selected
 * brush, font or pen deselects it first, so the next paint selects the new value. Selecting the
 * font also sets _CharWidths, which the text methods rely on. _Text, _Glyphs and _Positions are
 * scratch buffers that the next call may overwrite.
 */
#include "Drawing/Canvas_xT.h"

#include "Collections/Assert_y.h"
#include "Collections/GraphemeClusters_y.h"
#include "Drawing/SVGImageList_y.h"

#include <QGlyphRun>
#include <QPainter>
#include <QTextOption>

#include <algorithm>

namespace {

constexpr char16_t MiddleDot = 0x00B7;
constexpr char16_t RightwardsArrow = 0x2192;
constexpr char16_t Pilcrow = 0x00B6;

// There is no default case, so a compiler that checks switches can point at a new enumerator; a
// value outside the enumeration ends up solid.
Qt::BrushStyle QtBrushStyle(TBrushStyle Style) {
    switch (Style) {
    case TBrushStyle::bsSolid:
        return Qt::SolidPattern;
    case TBrushStyle::bsClear:
        return Qt::NoBrush;
    case TBrushStyle::bsHorizontal:
        return Qt::HorPattern;
    case TBrushStyle::bsVertical:
        return Qt::VerPattern;
    case TBrushStyle::bsFDiagonal:
        return Qt::FDiagPattern;
    case TBrushStyle::bsBDiagonal:
        return Qt::BDiagPattern;
    case TBrushStyle::bsCross:
        return Qt::CrossPattern;
    case TBrushStyle::bsDiagCross:
        return Qt::DiagCrossPattern;
    }
    return Qt::SolidPattern;
}

Qt::PenStyle QtPenStyle(TPenStyle Style) {
    switch (Style) {
    case TPenStyle::psDash:
        return Qt::DashLine;
    case TPenStyle::psDot:
        return Qt::DotLine;
    case TPenStyle::psDashDot:
        return Qt::DashDotLine;
    case TPenStyle::psDashDotDot:
        return Qt::DashDotDotLine;
    case TPenStyle::psClear:
        return Qt::NoPen;
    // psSolid lands here, as does whatever else has no case of its own.
    default:
        return Qt::SolidLine;
    }
}

// The device type is tested first because static_cast checks nothing: a painter on a widget or
// printer must give null here, not a wrong pointer.
QImage *PainterImage(QPainter *P) {
    if (!P || !P->device() || P->device()->devType() != QInternal::Image)
        return nullptr;
    return static_cast<QImage *>(P->device());
}

// Brush of a canvas. It touches the painter just in Realize and Unrealize, which the canvas calls;
// between them the painter holds a copy of colour and style.
class TxBrush : public TxObject, public virtual IxBrush {
public:
    explicit TxBrush(TxCanvas *Canvas) : _Canvas(Canvas) {}
    void Realize() override {
        if (QPainter *p = _Canvas->getDC())
            p->setBrush(QBrush(ToQColor(_Color), QtBrushStyle(_Style)));
    }
    void Unrealize() override {
        if (QPainter *p = _Canvas->getDC())
            p->setBrush(Qt::NoBrush);
    }
    TColor getColor() override { return _Color; }
    void setColor(TColor Color) override {
        if (Color == _Color)
            return;
        // Deselecting clears the canvas's xBrush flag. Without that, a later Realize would take
        // the brush as already selected and the painter would keep the old colour.
        _Canvas->Unrealize({TxGDI::xBrush});
        _Color = Color;
    }
    TBrushStyle getStyle() override { return _Style; }
    void setStyle(TBrushStyle Style) override {
        if (Style == _Style)
            return;
        _Canvas->Unrealize({TxGDI::xBrush});
        _Style = Style;
    }

private:
    // A plain pointer back to the canvas that made this object, so the brush must not be used
    // after that canvas is gone.
    TxCanvas *const _Canvas;
    TColor _Color = 0xFFFFFF;
    TBrushStyle _Style = TBrushStyle::bsSolid;
};

// Font of a canvas. Apart from the colour, a change of a property goes through FontChanged, which
// deselects the font and makes the canvas look up its character widths again.
class TxFont : public TxObject, public virtual IxFont {
public:
    explicit TxFont(TxCanvas *Canvas) : _Canvas(Canvas) {}
    void Realize() override {
        // The quality follows from the height at each selection and replaces one set through
        // setQuality: height 49 gives fqDefault, height 50 gives fqAntialiased. A change also
        // makes the kept QFont stale.
        const TFontQuality quality = _Font.Height >= 50 ? TFontQuality::fqAntialiased : TFontQuality::fqDefault;
        if (quality != _Font.Quality) {
            _Font.Quality = quality;
            _HandleValid = false;
        }
        if (QPainter *p = _Canvas->getDC()) {
            // Kept so that Unrealize can put back the font the painter had before; the two calls
            // must therefore come in pairs on the same painter.
            _OldFont = p->font();
            if (!_HandleValid) {
                _Handle = _Font.getHandle();
                _HandleValid = true;
            }
            p->setFont(_Handle);
        }
    }
    void Unrealize() override {
        if (QPainter *p = _Canvas->getDC())
            p->setFont(_OldFont);
    }
    TyFont getFont() override { return _Font; }
    void setFont(const TyFont &Font) override {
        // The comparison is made with the old colour in both fonts, so a font that differs in
        // colour alone stays selected and keeps its QFont. The new colour is still taken over by
        // the assignment below.
        TyFont colourless = Font;
        colourless.Color = _Font.Color;
        if (!(colourless == _Font)) {
            _Canvas->FontChanged();
            _HandleValid = false;
        }
        _Font = Font;
    }
    TColor getColor() override { return _Font.Color; }
    // Each text operation sets its pen from the colour: the selected font
    // stays.
    void setColor(TColor Color) override { _Font.Color = Color; }
    int32_t getHeight() override { return _Font.Height; }
    void setHeight(int32_t Height) override { Set(_Font.Height, Height); }
    QString getName() override { return _Font.Name; }
    void setName(const QString &Name) override { Set(_Font.Name, Name); }
    int32_t getPixelsPerInch() override { return _Font.PixelsPerInch; }
    void setPixelsPerInch(int32_t PixelsPerInch) override { Set(_Font.PixelsPerInch, PixelsPerInch); }
    TFontQuality getQuality() override { return _Font.Quality; }
    void setQuality(TFontQuality Quality) override { Set(_Font.Quality, Quality); }
    TFontStyles getStyle() override { return _Font.Style; }
    void setStyle(TFontStyles Style) override { Set(_Font.Style, Style); }

private:
    // An unchanged value returns early, which saves a new font selection and a new search for
    // widths. FontChanged runs while the old values are still in place.
    template <class T> void Set(T &Field, const T &Value) {
        if (Field == Value)
            return;
        _Canvas->FontChanged();
        _HandleValid = false;
        Field = Value;
    }

    TxCanvas *const _Canvas;
    TyFont _Font;
    QFont _OldFont;
    // The painter's font made of _Font, kept until _Font changes.
    QFont _Handle;
    // False until the first selection and after each change of _Font that affects the QFont;
    // Realize then builds _Handle again.
    bool _HandleValid = false;
};

class TxPen : public TxObject, public virtual IxPen {
public:
    explicit TxPen(TxCanvas *Canvas) : _Canvas(Canvas) {}
    // The pen is handed to each line operation; there is nothing to select.
    void Realize() override {}
    void Unrealize() override {}
    TColor getColor() override { return _Color; }
    void setColor(TColor Color) override { Set(_Color, Color); }
    TPenStyle getStyle() override { return _Style; }
    void setStyle(TPenStyle Style) override { Set(_Style, Style); }
    int32_t getThickness() override { return _Thickness; }
    void setThickness(int32_t Thickness) override { Set(_Thickness, Thickness); }

private:
    template <class T> void Set(T &Field, const T &Value) {
        if (Field == Value)
            return;
        // This clears the xPen flag in the canvas and leaves the painter alone, since line
        // operations read colour, style and thickness when they draw.
        _Canvas->Unrealize({TxGDI::xPen});
        Field = Value;
    }

    TxCanvas *const _Canvas;
    TColor _Color = 0xFFFFFF;
    TPenStyle _Style = TPenStyle::psSolid;
    int32_t _Thickness = 1;
};

// Pixel rows and columns are filled as one-pixel rectangles: exact at any
// pen, with no anti-aliasing.
void FillPixels(QPainter *P, int32_t X, int32_t Y, int32_t W, int32_t H, const QColor &C) {
    if (W > 0 && H > 0)
        P->fillRect(QRect(X, Y, W, H), C);
}

} // namespace

// The three objects get a plain pointer to this canvas and are held by reference here.
TxCanvas::TxCanvas(const Ref<IxDC> &DC) : _DC(DC) {
    _Brush = New<TxBrush>(this);
    _Font = New<TxFont>(this);
    _Pen = New<TxPen>(this);
}

// Each BeginPaint must have had its EndPaint before the canvas goes away.
TxCanvas::~TxCanvas() { yAssert(_Painting == 0, __FILE__, __LINE__); }

// Paints nest. The device context is begun by the first call alone; an inner call just raises the
// counts and selects what is not selected yet. A painter passed in is pushed first, so that
// selection already works on it.
void TxCanvas::BeginPaint(TxGDIs GDIs, bool Paint, QPainter *DC) {
    ++_Painting;
    if (DC)
        _DC->PushDC(DC);
    if (_DCCount == 0)
        _DC->BeginPaint(Paint, DC);
    ++_DCCount;
    Realize(GDIs);
}

// Mirror of BeginPaint. With an outer and an inner paint, _DCCount goes 1, 2, 1, 0, and the
// cleanup runs at 0 alone, so a font selected by the inner paint stays selected for the rest of
// the outer one.
void TxCanvas::EndPaint(bool Paint, QPainter *DC) {
    --_DCCount;
    if (_DCCount == 0) {
        // This must come before the device context ends its paint, because Unrealize puts the old
        // font and an empty brush into the painter.
        Unrealize({TxGDI::xBrush, TxGDI::xFont, TxGDI::xPen});
        // The next paint may be on another device or at another resolution.
        _SelectedCharWidthsDevice = nullptr;
        _DC->EndPaint(Paint, DC);
    }
    if (DC)
        _DC->PopDC();
    --_Painting;
}

// Selects what is asked for and not yet in _GDIs, so repeated requests inside one paint cost next
// to nothing.
void TxCanvas::Realize(TxGDIs GDIs) {
    if (GDIs.contains(TxGDI::xBrush) && !_GDIs.contains(TxGDI::xBrush)) {
        _GDIs += TxGDI::xBrush;
        _Brush->Realize();
    }
    if (GDIs.contains(TxGDI::xFont) && !_GDIs.contains(TxGDI::xFont)) {
        _GDIs += TxGDI::xFont;
        // The font goes into the painter before the widths are looked up, because KeptCharWidths
        // uses the painter's current font as its key.
        _Font->Realize();
        QPainter *p = getDC();
        const QPaintDevice *device = p ? p->device() : nullptr;
        // While the device is the same and FontChanged has not run, the front entry still belongs
        // to this font, and the search is skipped. A non-null _SelectedCharWidthsDevice implies
        // that KeptCharWidths has put an entry at the front.
        if (device && device == _SelectedCharWidthsDevice) {
            _CharWidths = _KeptCharWidths.front().CharWidths;
        } else {
            _CharWidths = KeptCharWidths();
            _SelectedCharWidthsDevice = device;
        }
    }
    if (GDIs.contains(TxGDI::xPen) && !_GDIs.contains(TxGDI::xPen)) {
        _GDIs += TxGDI::xPen;
        _Pen->Realize();
    }
}

// Called before a font property changes. Forgetting the device forces the next selection to search
// by font; otherwise the front entry, measured for the old font, would be used again.
void TxCanvas::FontChanged() {
    Unrealize({TxGDI::xFont});
    _SelectedCharWidthsDevice = nullptr;
}

void TxCanvas::Unrealize(TxGDIs GDIs) {
    if (GDIs.contains(TxGDI::xBrush) && _GDIs.contains(TxGDI::xBrush)) {
        _GDIs -= TxGDI::xBrush;
        _Brush->Unrealize();
    }
    if (GDIs.contains(TxGDI::xFont) && _GDIs.contains(TxGDI::xFont)) {
        _GDIs -= TxGDI::xFont;
        _Font->Unrealize();
        // Widths are valid just while the font is selected, so code that reads _CharWidths needs a
        // paint with xFont around it.
        _CharWidths = nullptr;
    }
    if (GDIs.contains(TxGDI::xPen) && _GDIs.contains(TxGDI::xPen)) {
        _GDIs -= TxGDI::xPen;
        _Pen->Unrealize();
    }
}

// Returns the widths for the painter's font and device, most recently used entry first. Without a
// painter or device there is no key to file them under, so a fresh object is returned and not
// kept.
Ref<IyCharWidths> TxCanvas::KeptCharWidths() {
    // A few fonts take turns on a canvas (normal, bold, italic, the gutter's):
    // more are measured again when they come back.
    constexpr size_t Kept = 8;
    QPainter *p = getDC();
    if (!p || !p->device())
        return New<CyCharWidths>(_DC);
    const QPaintDevice *device = p->device();
    const QFont &font = p->font();
    const int dpiX = device->logicalDpiX(), dpiY = device->logicalDpiY();
    const qreal ratio = device->devicePixelRatioF();
    // Resolution and pixel ratio belong to the key because the same font can measure differently
    // on another screen or on a printer.
    const auto same = [&](const TyKeptCharWidths &K) {
        return K.DpiX == dpiX && K.DpiY == dpiY && K.PixelRatio == ratio && K.Font == font;
    };
    auto it = std::find_if(_KeptCharWidths.begin(), _KeptCharWidths.end(), same);
    if (it == _KeptCharWidths.end()) {
        // The last entry is the one unused for longest, so it makes room when a ninth font
        // arrives.
        if (_KeptCharWidths.size() == Kept)
            _KeptCharWidths.pop_back();
        _KeptCharWidths.insert(_KeptCharWidths.begin(),
                               TyKeptCharWidths{font, dpiX, dpiY, ratio, New<CyCharWidths>(_DC)});
    } else if (it != _KeptCharWidths.begin()) {
        // Moves the found entry to the front and keeps the order of the others: A B C D with C
        // found becomes C A B D.
        std::rotate(_KeptCharWidths.begin(), it, it + 1);
    }
    return _KeptCharWidths.front().CharWidths;
}

// Needs a selected font, as _CharWidths is null otherwise.
int32_t TxCanvas::CharWidth(char16_t Ch) { return _CharWidths->getCharWidths(Ch); }

// The paint is opened for its side effect of selecting the font, which sets _CharWidths. Inside an
// outer paint with the font selected it reuses what is there.
void TxCanvas::FontExtent(int32_t &DefaultCharHeight, int32_t &DefaultCharHeightAscent,
                          int32_t &DefaultCharHeightDescent, int32_t &DefaultCharWidth, bool &DefaultCharWidthFixed) {
    TxCanvasPaint paint(this, {TxGDI::xFont}, false);
    DefaultCharHeight = _CharWidths->getDefaultCharHeight();
    DefaultCharHeightAscent = _CharWidths->getDefaultCharHeightAscent();
    DefaultCharHeightDescent = _CharWidths->getDefaultCharHeightDescent();
    DefaultCharWidth = _CharWidths->getDefaultCharWidth();
    DefaultCharWidthFixed = _CharWidths->getDefaultCharWidthFixed();
}

void TxCanvas::TextExtent(const QChar *Text, int32_t Count, int32_t TabWidth, TyArrayOfInteger &dXs, TyArrayOfInt64 &Xs,
                          Int64 StartX) {
    TxCanvasPaint paint(this, {TxGDI::xFont}, false);
    // Widths must match what AdjustWhitespace later puts in the text: a pilcrow for the line end
    // and a middle dot for a space when whitespace is visible. Hidden, the line end still gets a
    // width of 1.
    const int32_t newlineWidth = _IsWhitespaceVisible ? CharWidth(Pilcrow) : 1;
    // A tab stop is measured in spaces: with TabWidth 4 and a space of 8 pixels it is 32.
    const int32_t tabWidth = TabWidth * CharWidth(u' ');
    const int32_t whitespaceWidth = _IsWhitespaceVisible ? CharWidth(MiddleDot) : CharWidth(u' ');
    const int32_t windowWidth = int32_t(WindowX2CanvasX(_DC->getClientWidth()));
    _CharWidths->TextExtent(Text, Count, newlineWidth, tabWidth, whitespaceWidth, windowWidth, dXs, Xs, StartX);
}

Int64 TxCanvas::TextWidth(const QChar *Text, int32_t Count, int32_t TabWidth, Int64 StartX) {
    TxCanvasPaint paint(this, {TxGDI::xFont}, false);
    // The same tab and whitespace widths as in TextExtent; the two must stay alike, or a measured
    // width would disagree with the measured positions.
    const int32_t tabWidth = TabWidth * CharWidth(u' ');
    const int32_t whitespaceWidth = _IsWhitespaceVisible ? CharWidth(MiddleDot) : CharWidth(u' ');
    return _CharWidths->TextWidth(Text, Count, tabWidth, whitespaceWidth, StartX);
}

void TxCanvas::TextExtent__Uniscribe__(const QChar *Text, int32_t Count, int32_t TabWidth, TyArrayOfInteger &dXs,
                                       TyArrayOfInt64 &Xs) {
    TxCanvasPaint paint(this, {TxGDI::xFont}, false);
    const int32_t newlineWidth = _IsWhitespaceVisible ? CharWidth(Pilcrow) : 1;
    const int32_t tabWidth = TabWidth * CharWidth(u' ');
    const int32_t whitespaceWidth = _IsWhitespaceVisible ? CharWidth(MiddleDot) : CharWidth(u' ');
    const int32_t windowWidth = int32_t(WindowX2CanvasX(_DC->getClientWidth()));
    _CharWidths->TextExtent__Uniscribe__(Text, Count, newlineWidth, tabWidth, whitespaceWidth, windowWidth, dXs, Xs);
}

// The width is that of the given text, the height is the font's line height whatever the
// characters are. With WhitespaceAdjustment the call leaves the adjusted text in _Text, and the
// DrawText that centres in a rectangle reads it from there.
void TxCanvas::TextSize(const QChar *Text, int32_t Count, bool WhitespaceAdjustment, QSize &Size) {
    TxCanvasPaint paint(this, {TxGDI::xFont}, false);
    const QChar *text = WhitespaceAdjustment ? AdjustWhitespace(Text, Count) : Text;
    QPainter *p = getDC();
    const QFontMetricsF metrics(p->font(), p->device());
    Size = QSize(qRound(metrics.horizontalAdvance(QString(text, Count))), _CharWidths->getDefaultCharHeight());
}

// Opens no paint of its own, so it draws just when a painter is already there. The rectangle is
// taken in window coordinates, without the canvas offset.
void TxCanvas::DrawFocusRect(const TyRect &Rect) {
    QPainter *p = getDC();
    if (!p)
        return;
    p->save();
    // Inverting, as a focus rectangle drawn twice goes away.
    p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    QPen pen(Qt::white, 1, Qt::DotLine);
    p->setPen(pen);
    p->setBrush(Qt::NoBrush);
    // Qt's outline with a one-pixel pen covers one pixel more than the rectangle's size, hence the
    // 1 taken off: for 0 to 10 the width passed is 9 and columns 0 to 9 are touched.
    p->drawRect(QRect(Rect.Left, Rect.Top, Rect.Right - Rect.Left - 1, Rect.Bottom - Rect.Top - 1));
    p->restore();
}

// Horizontal and vertical lines are filled as pixels, other lines go through the painter's pen.
// Leaving out the end point works in both directions: from X 2 to 5 columns 2, 3, 4 are filled,
// from 5 to 2 columns 3, 4, 5.
void TxCanvas::DrawLine(const TyPoint &Point1, const TyPoint &Point2) {
    TxCanvasPaint paint(this, {TxGDI::xPen}, true);
    if (_Pen->getStyle() == TPenStyle::psClear)
        return;
    const TyPoint a = Canvas2Window(Point1), b = Canvas2Window(Point2);
    QPainter *p = getDC();
    p->setPen(
        QPen(ToQColor(_Pen->getColor()), std::max(1, _Pen->getThickness()), QtPenStyle(_Pen->getStyle()), Qt::FlatCap));
    // The end point is not drawn.
    if (a.Y == b.Y)
        FillPixels(p, std::min(a.X, b.X + 1), a.Y, std::abs(b.X - a.X), 1, ToQColor(_Pen->getColor()));
    else if (a.X == b.X)
        FillPixels(p, a.X, std::min(a.Y, b.Y + 1), 1, std::abs(b.Y - a.Y), ToQColor(_Pen->getColor()));
    else
        p->drawLine(QPointF(a.X + 0.5, a.Y + 0.5), QPointF(b.X + 0.5, b.Y + 0.5));
}

void TxCanvas::DrawPoint(const TyPoint &Point) {
    TxCanvasPaint paint(this, {TxGDI::xPen}, true);
    const TyPoint a = Canvas2Window(Point);
    FillPixels(getDC(), a.X, a.Y, 1, 1, ToQColor(_Pen->getColor()));
}

// The right and bottom edges lie outside the rectangle, and the frame is drawn inside it, over the
// fill.
void TxCanvas::DrawRect(const TyRect &Rect) {
    const TColor brush = _Brush->getColor(), pen = _Pen->getColor();
    // With equal colours the frame could not be told from the inside, so one solid fill does for
    // both, and neither style is looked at.
    if (brush == pen) {
        TxCanvasPaint paint(this, {}, true);
        const TyRect r = Canvas2Window(Rect);
        FillPixels(getDC(), r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top, ToQColor(brush));
        return;
    }
    TxCanvasPaint paint(this, {TxGDI::xBrush}, true);
    const TyRect r = Canvas2Window(Rect);
    QPainter *p = getDC();
    const int32_t w = r.Right - r.Left, h = r.Bottom - r.Top;
    if (_Brush->getStyle() != TBrushStyle::bsClear)
        p->fillRect(QRect(r.Left, r.Top, w, h), QBrush(ToQColor(brush), QtBrushStyle(_Brush->getStyle())));
    if (_Pen->getStyle() == TPenStyle::psClear)
        return;
    const QColor c = ToQColor(pen);
    const int32_t thickness = _Pen->getThickness();
    // Each step adds a column on the left and one on the right: for 0 to 10 and thickness 2 these
    // are 0 and 9, then 1 and 8. The limit to the width keeps a thick frame from leaving a narrow
    // rectangle.
    for (int32_t i = 0; i < std::min(thickness, w); ++i) {
        FillPixels(p, r.Left + i, r.Top, 1, h, c);
        FillPixels(p, r.Right - i - 1, r.Top, 1, h, c);
    }
    for (int32_t i = 0; i < std::min(thickness, h); ++i) {
        FillPixels(p, r.Left, r.Top + i, w, 1, c);
        FillPixels(p, r.Left, r.Bottom - i - 1, w, 1, c);
    }
}

void TxCanvas::DrawRect(const TyRect &Rect, TColor Color) {
    TxCanvasPaint paint(this, {}, true);
    GradientFillVertical(getDC(), Canvas2Window(Rect), Color, Color);
}

// Like DrawFocusRect, this needs a painter that is already there and takes window coordinates.
// Save and restore shield the painter's state from what the image list does to it.
void TxCanvas::DrawSVGIcon(TySVGImageList *ImageList, int32_t X, int32_t Y, int32_t Index, bool Enabled) {
    QPainter *p = getDC();
    if (!p || !ImageList)
        return;
    p->save();
    ImageList->Draw(p, X, Y, Index, Enabled);
    p->restore();
}

// Draws with explicit tab stops and leaves whitespace as it is. Text beyond CanvasTextChunk
// characters is cut off.
void TxCanvas::DrawText(const TyPoint &Point, const QChar *Text, int32_t Count, int32_t *Tabs, int32_t TabsCount) {
    if (Count == 0)
        return;
    Count = std::min(Count, CanvasTextChunk);
    QList<QTextOption::Tab> tabs;
    for (int32_t i = 0; i < TabsCount; ++i) {
        // The caller's array is changed: each stop comes back with Point.X added. A caller that
        // uses the array again must allow for that.
        Tabs[i] += Point.X;
        // Stops counted from the start of the text.
        tabs.append(QTextOption::Tab(Tabs[i] - Point.X, QTextOption::LeftTab));
    }
    TxCanvasPaint paint(this, {TxGDI::xFont}, true);
    const TyPoint a = Canvas2Window(Point);
    QPainter *p = getDC();
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabs(tabs);
    p->setPen(ToQColor(_Font->getColor()));
    p->drawText(QRectF(a.X, a.Y, 1e6, 1e6), QString(Text, Count), option);
}

// Draws one chunk with each character at its own left edge, Lefts[i] from X, so the text keeps to
// the measured cells. Plain glyphs are gathered and drawn in one go at the end; clusters and
// characters the font lacks are drawn at once as strings.
void TxCanvas::DrawRun(QPainter *P, qreal X, qreal Baseline, const QChar *Text, int32_t Count, const int32_t *Lefts) {
    const QRawFont &raw = _CharWidths->getRawFont();
    _Glyphs.resize(size_t(Count));
    _Positions.clear();
    _Positions.reserve(size_t(Count));
    // Goes in as the room in _Glyphs and comes back as the number of glyphs, which is below Count
    // when the text has surrogate pairs.
    int glyphCount = Count;
    if (!raw.isValid() || !raw.glyphIndexesForChars(Text, Count, _Glyphs.data(), &glyphCount))
        glyphCount = 0;
    const char16_t *units = reinterpret_cast<const char16_t *>(Text);
    std::vector<quint32> glyphs;
    glyphs.reserve(size_t(glyphCount));
    // One glyph index per code point.
    int g = 0;
    for (int32_t i = 0; i < Count && g < glyphCount;) {
        const bool pair = Text[i].isHighSurrogate() && i + 1 < Count && Text[i + 1].isLowSurrogate();
        const char16_t u = Text[i].unicode();
        const qreal x = X + Lefts[i];
        int32_t next = i + (pair ? 2 : 1);
        // Either test is enough to call the position a boundary; the cluster path is taken when
        // both say no.
        if (next < Count && !IsPlainClusterBoundary(units, Count, next) && !IsClusterBoundary(units, Count, next)) {
            // A cluster (a letter with its marks, an emoji with its modifier)
            // is shaped as a whole in its cell: placed one by one, a mark
            // would stand in the next letter's cell.
            next = NextClusterBoundary(units, Count, next);
            P->drawText(QPointF(x, Baseline), QString(Text + i, next - i));
            // Skips the cluster's glyph indexes, one per code point. For e, a combining accent and
            // x, the cluster takes units 0 and 1, g goes from 0 to 2, and x finds its own glyph at
            // index 2.
            for (int32_t k = i; k < next; ++k, ++g)
                if (Text[k].isHighSurrogate() && k + 1 < next && Text[k + 1].isLowSurrogate())
                    ++k;
            i = next;
            continue;
        }
        // Index 0 means that the font has no glyph for the character.
        const quint32 glyph = _Glyphs[size_t(g)];
        if (u < 0x20) {
            // Control characters (a tab without visible whitespace) show
            // nothing.
        } else if (glyph != 0) {
            glyphs.push_back(glyph);
            _Positions.emplace_back(x, Baseline);
        } else {
            // Not in this font: the painter finds a font that has it.
            P->drawText(QPointF(x, Baseline), QString(Text + i, pair ? 2 : 1));
        }
        i = next;
        ++g;
    }
    if (!glyphs.empty())
        DrawGlyphs(P, glyphs);
}

// Glyphs[i] is drawn at _Positions[i], so the caller must have filled _Positions in the same order
// and number. The positions are complete, baseline included, hence the run's origin of 0, 0.
void TxCanvas::DrawGlyphs(QPainter *P, const std::vector<quint32> &Glyphs) {
    QGlyphRun run;
    run.setRawFont(_CharWidths->getRawFont());
    run.setGlyphIndexes(QList<quint32>(Glyphs.begin(), Glyphs.end()));
    run.setPositions(QList<QPointF>(_Positions.begin(), _Positions.end()));
    const QFont &font = _CharWidths->getFont();
    // A glyph run carries no decoration from the font by itself, so underline and strike-out are
    // set on it.
    run.setUnderline(font.underline());
    run.setStrikeOut(font.strikeOut());
    P->drawGlyphRun(QPointF(0, 0), run);
}

// Shortcut for text made of the digits 0 to 9. It returns false before anything is drawn, so the
// caller can then draw the same text the ordinary way.
bool TxCanvas::DrawDigits(QPainter *P, qreal X, qreal Baseline, const QChar *Text, int32_t Count, bool RightAligned) {
    if (!std::all_of(Text, Text + Count, [](QChar C) { return C >= u'0' && C <= u'9'; }))
        return false;
    const QRawFont &raw = _CharWidths->getRawFont();
    _Glyphs.resize(size_t(Count));
    int glyphCount = Count;
    if (!raw.isValid() || !raw.glyphIndexesForChars(Text, Count, _Glyphs.data(), &glyphCount) || glyphCount != Count ||
        std::count(_Glyphs.begin(), _Glyphs.end(), 0u) > 0)
        return false;
    // _Positions first receives the advances and is then turned into positions in place.
    _Positions.resize(size_t(Count));
    if (!raw.advancesForGlyphIndexes(_Glyphs.data(), _Positions.data(), Count))
        return false;
    // Advances become positions, from the left end.
    qreal x = 0;
    for (QPointF &position : _Positions) {
        const qreal advance = position.x();
        position = QPointF(x, Baseline);
        x += advance;
    }
    // After the loop x is the whole width. Three digits of 8 pixels stand at 0, 8 and 16 with x at
    // 24; right-aligned at 100 they move by 76 to 76, 84 and 92.
    const qreal left = RightAligned ? X - x : X;
    for (QPointF &position : _Positions)
        position.rx() += left;
    DrawGlyphs(P, _Glyphs);
    return true;
}

// Draws text at positions measured before. Xs holds right edges and dXs widths, so Xs[i] - dXs[i]
// is a left edge; both arrays need Count entries.
void TxCanvas::DrawText(const TyPoint &Point, const QChar *Text, int32_t Count, const int32_t *dXs, const int32_t *Xs) {
    if (Count == 0)
        return;
    TxCanvasPaint paint(this, {TxGDI::xFont}, true);
    const TyPoint a = Canvas2Window(Point);
    const QChar *text = AdjustWhitespace(Text, Count);
    QPainter *p = getDC();
    p->setPen(ToQColor(_Font->getColor()));
    const qreal baseline = a.Y + _CharWidths->getDefaultCharHeightAscent();
    // The first character's left edge becomes zero, so Xs may start anywhere: widths 8, 8 with
    // right edges 108, 116 give an origin of 100 and left edges 0 and 8.
    const int32_t origin = Xs[0] - dXs[0];
    const char16_t *units = reinterpret_cast<const char16_t *>(text);
    std::vector<int32_t> lefts;
    // Long text goes out in chunks. A chunk may grow past CanvasTextChunk, since cutting inside a
    // cluster would part a letter from its marks.
    for (int32_t k = 0, n = 0; k < Count; k += n) {
        n = std::min(CanvasTextChunk, Count - k);
        // A chunk ends between clusters.
        while (k + n < Count && !IsClusterBoundary(units, Count, k + n))
            ++n;
        lefts.resize(size_t(n));
        const int32_t chunkLeft = Xs[k] - dXs[k] - origin;
        // DrawRun adds the chunk's own left edge to each entry, so that edge is taken out here.
        for (int32_t j = 0; j < n; ++j)
            lefts[size_t(j)] = Xs[k + j] - dXs[k + j] - origin - chunkLeft;
        DrawRun(p, a.X + chunkLeft, baseline, text + k, n, lefts.data());
    }
}

void TxCanvas::DrawText__Uniscribe__(const TyPoint &Point, const QChar *Text, int32_t Count, const int32_t *,
                                     const int32_t *) {
    if (Count == 0)
        return;
    TxCanvasPaint paint(this, {TxGDI::xFont}, true);
    const TyPoint a = Canvas2Window(Point);
    const QChar *text = AdjustWhitespace(Text, Count);
    QPainter *p = getDC();
    p->setPen(ToQColor(_Font->getColor()));
    UniscribeTextOut(p, a, text, Count);
}

// Point.X is the left edge, centre or right edge, and Point.Y the top, bottom or baseline, as
// Align says. With none of the flags, Point is the top left corner. Text beyond CanvasTextChunk is
// cut off.
void TxCanvas::DrawText(const TyPoint &Point, const QChar *Text, int32_t Count, int32_t Align) {
    if (Count == 0)
        return;
    Count = std::min(Count, CanvasTextChunk);
    TxCanvasPaint paint(this, {TxGDI::xFont}, true);
    const TyPoint a = Canvas2Window(Point);
    const QChar *chars = AdjustWhitespace(Text, Count);
    QPainter *p = getDC();
    qreal y = a.Y + _CharWidths->getAscent();
    // The order and the full-mask comparison matter: in Windows GDI's values TA_BASELINE (24)
    // contains TA_BOTTOM (8), and TA_CENTER (6) contains TA_RIGHT (2). A plain bit test would
    // mistake one for the other.
    if ((Align & TA_BASELINE) == TA_BASELINE)
        y = a.Y;
    else if (Align & TA_BOTTOM)
        y = a.Y - _CharWidths->getDescent();
    p->setPen(ToQColor(_Font->getColor()));
    // Numbers (the gutter's line numbers, on every typed row) skip the text
    // layout, which took a fifth of the row's paint.
    if ((Align & TA_CENTER) != TA_CENTER && DrawDigits(p, a.X, y, chars, Count, Align & TA_RIGHT))
        return;
    const QString text(chars, Count);
    qreal x = a.X;
    if ((Align & TA_CENTER) == TA_CENTER)
        x -= _CharWidths->getTextAdvance(text) / 2;
    else if (Align & TA_RIGHT)
        x -= _CharWidths->getTextAdvance(text);
    p->drawText(QPointF(x, y), text);
}

// Centres one line in the rectangle both ways. In a rectangle from 0 to 100, text 40 wide starts
// at 30; text wider than the rectangle sticks out on both sides.
void TxCanvas::DrawText(const TyRect &Rect, const QChar *Text, int32_t Count) {
    if (Count == 0)
        return;
    Count = std::min(Count, CanvasTextChunk);
    TxCanvasPaint paint(this, {TxGDI::xFont}, true);
    const TyRect r = Canvas2Window(Rect);
    QSize size;
    // This call also fills _Text with the adjusted characters, which the next statement reads;
    // nothing that calls AdjustWhitespace may come between them.
    TextSize(Text, Count, true, size);
    const QString text(_Text.constData(), Count);
    const int32_t x = r.Left + (r.Right - r.Left - size.width()) / 2;
    const int32_t y = r.Top + (r.Bottom - r.Top - size.height()) / 2;
    QPainter *p = getDC();
    p->setPen(ToQColor(_Font->getColor()));
    p->drawText(QPointF(x, y + _CharWidths->getDefaultCharHeightAscent()), text);
}

void TxCanvas::DrawTextWithBackground(const TyPoint &Point, const QChar *Text, int32_t Count, TColor BackgroundColor) {
    if (Count == 0)
        return;
    Count = std::min(Count, CanvasTextChunk);
    TxCanvasPaint paint(this, {TxGDI::xFont}, true);
    const TyPoint a = Canvas2Window(Point);
    const QString text(Text, Count);
    QPainter *p = getDC();
    const QFontMetricsF metrics(p->font(), p->device());
    // clNone leaves the background untouched. Otherwise the fill is as wide as the text and two
    // pixels higher than the line, and it must precede the text, which it would cover.
    if (BackgroundColor != clNone) {
        const int32_t w = qRound(metrics.horizontalAdvance(text));
        FillPixels(p, a.X, a.Y, w, _CharWidths->getDefaultCharHeight() + 2, ToQColor(BackgroundColor));
    }
    p->setPen(ToQColor(_Font->getColor()));
    p->drawText(QPointF(a.X, a.Y + _CharWidths->getDefaultCharHeightAscent()), text);
}

void TxCanvas::DrawDottedUnderline(const TyPoint &Point, int32_t dX) {
    if (dX <= 0)
        return;
    TxCanvasPaint paint(this, {TxGDI::xPen}, true);
    const TyPoint a = Canvas2Window(Point);
    const QColor c = ToQColor(_Pen->getColor());
    QPainter *p = getDC();
    // Every second column gets a dot two pixels high: a dX of 5 fills columns 0, 2 and 4.
    for (int32_t x = 0; x < dX; x += 2)
        FillPixels(p, a.X + x, a.Y, 1, 2, c);
}

void TxCanvas::DrawSolidUnderline(const TyPoint &Point, int32_t dX) {
    if (dX <= 0)
        return;
    TxCanvasPaint paint(this, {TxGDI::xPen}, true);
    const TyPoint a = Canvas2Window(Point);
    FillPixels(getDC(), a.X, a.Y, dX, 2, ToQColor(_Pen->getColor()));
}

void TxCanvas::DrawWavyUnderline(const TyPoint &Point, int32_t dX) {
    if (dX <= 0)
        return;
    TxCanvasPaint paint(this, {TxGDI::xPen}, true);
    const TyPoint a = Canvas2Window(Point);
    const QColor c = ToQColor(_Pen->getColor());
    QPainter *p = getDC();
    // Four pixels on the upper row, the next four on the lower one.
    for (int32_t x = 0; x < dX; x += 4) {
        // The last piece is cut to the width left: a dX of 10 gives 4 pixels on the upper row, 4
        // on the lower and 2 on the upper.
        const int32_t n = std::min(4, dX - x);
        FillPixels(p, a.X + x, a.Y + ((x / 4) % 2), n, 1, c);
    }
}

void TxCanvas::CalcTextWithAccelerator(const QChar *Text, int32_t Count, bool ShowAccelChar, bool UseAccelChar,
                                       QSize &Size) {
    // No font is selected, because the helper gets the font as an argument; the paint is there to
    // provide the painter.
    TxCanvasPaint paint(this, {}, true);
    ::CalcTextWithAccelerator(getDC(), _Font->getFont(), Text, Count, ShowAccelChar, UseAccelChar, Size);
}

void TxCanvas::DrawTextWithAccelerator(const TyRect &Rect, const QChar *Text, int32_t Count, bool ShowAccelChar,
                                       bool UseAccelChar, TxCanvasHorzAlign HorzAlign, TxCanvasVertAlign VertAlign) {
    const TyRect r = Canvas2Window(Rect);
    TxCanvasPaint paint(this, {}, true);
    ::DrawTextWithAccelerator(getDC(), _Font->getFont(), r, Text, Count, ShowAccelChar, UseAccelChar, HorzAlign,
                              VertAlign);
}

// Measures the full text, with nothing shortened.
void TxCanvas::CalcTextWithEllipsis(const QChar *Text, int32_t Count, bool WhitespaceAdjustment, QSize &Size) {
    TextSize(Text, Count, WhitespaceAdjustment, Size);
}

void TxCanvas::DrawTextWithEllipsis(const TyRect &Rect, const QChar *Text, int32_t Count, TxCanvasHorzAlign HorzAlign,
                                    TxCanvasVertAlign VertAlign, int32_t LeftFactor, int32_t RightFactor) {
    if (Count == 0)
        return;
    TxCanvasPaint paint(this, {TxGDI::xFont}, true);
    const TyRect r = Canvas2Window(Rect);
    const QChar *text = AdjustWhitespace(Text, Count);
    getDC()->setPen(ToQColor(_Font->getColor()));
    ::DrawTextWithEllipsis(getDC(), _Font->getFont(), r, text, Count, HorzAlign, VertAlign, LeftFactor, RightFactor);
}

// Measuring and DrawWrappedText both go through WrapText, so a change to the arguments of one call
// has to be made in the other too, or the measured size would no longer fit the drawn text.
void TxCanvas::CalcWrappedText(const QChar *Text, int32_t Count, bool BreatheExtraParagraph, int32_t MaxWidth,
                               QSize &Size) {
    TxCanvasPaint paint(this, {}, false);
    TyRect bounds;
    WrapText(getDC(), _Font->getFont(), TyRect{0, 0, MaxWidth, -1}, Text, Count, BreatheExtraParagraph, false, bounds);
    Size = QSize(bounds.Right - bounds.Left, bounds.Bottom - bounds.Top);
}

void TxCanvas::DrawWrappedText(const TyRect &Rect, const QChar *Text, int32_t Count, bool BreatheExtraParagraph) {
    const TyRect r = Canvas2Window(Rect);
    TxCanvasPaint paint(this, {}, true);
    TyRect bounds;
    WrapText(getDC(), _Font->getFont(), r, Text, Count, BreatheExtraParagraph, true, bounds);
}

// The subtraction is done unsigned, where overflow wraps instead of being undefined. Ordinary
// values come out as expected: 5 with an offset of 8 wraps and converts back to -3.
TyPoint TxCanvas::Canvas2Window(const TyPoint &Point) {
    return TyPoint{int32_t(uint32_t(Point.X) - uint32_t(_XOffset)), int32_t(uint32_t(Point.Y) - uint32_t(_YOffset))};
}

TyPoint64 TxCanvas::Canvas2Window(const TyPoint64 &Point) { return TyPoint64{Point.X - _XOffset, Point.Y - _YOffset}; }

TyRect TxCanvas::Canvas2Window(const TyRect &Rect) {
    const uint32_t dx = uint32_t(_XOffset), dy = uint32_t(_YOffset);
    return TyRect{int32_t(uint32_t(Rect.Left) - dx), int32_t(uint32_t(Rect.Top) - dy),
                  int32_t(uint32_t(Rect.Right) - dx), int32_t(uint32_t(Rect.Bottom) - dy)};
}

TyRect64 TxCanvas::Canvas2Window(const TyRect64 &Rect) {
    return TyRect64{Rect.Left - _XOffset, Rect.Top - _YOffset, Rect.Right - _XOffset, Rect.Bottom - _YOffset};
}

TyPoint TxCanvas::Window2Canvas(const TyPoint &Point) {
    return TyPoint{int32_t(uint32_t(Point.X) + uint32_t(_XOffset)), int32_t(uint32_t(Point.Y) + uint32_t(_YOffset))};
}

TyPoint64 TxCanvas::Window2Canvas(const TyPoint64 &Point) { return TyPoint64{Point.X + _XOffset, Point.Y + _YOffset}; }

TyRect TxCanvas::Window2Canvas(const TyRect &Rect) {
    const uint32_t dx = uint32_t(_XOffset), dy = uint32_t(_YOffset);
    return TyRect{int32_t(uint32_t(Rect.Left) + dx), int32_t(uint32_t(Rect.Top) + dy),
                  int32_t(uint32_t(Rect.Right) + dx), int32_t(uint32_t(Rect.Bottom) + dy)};
}

TyRect64 TxCanvas::Window2Canvas(const TyRect64 &Rect) {
    return TyRect64{Rect.Left + _XOffset, Rect.Top + _YOffset, Rect.Right + _XOffset, Rect.Bottom + _YOffset};
}

// Works on a copy in _Text and returns a pointer into it, valid until the next call. Characters
// are replaced one for one, so positions measured for the original text still apply.
const QChar *TxCanvas::AdjustWhitespace(const QChar *Text, int32_t Count) {
    _Text = QString(Text, Count);
    QChar *t = _Text.data();
    if (_IsWhitespaceVisible) {
        // A null as the last character marks the line end. With whitespace visible, "a b" plus
        // that null becomes a, middle dot, b, pilcrow; hidden, the null becomes a space.
        for (int32_t i = 0; i < Count && t[i] != u'\0'; ++i) {
            if (t[i] == u' ')
                t[i] = QChar(MiddleDot);
            else if (t[i] == u'\t')
                t[i] = QChar(RightwardsArrow);
        }
        if (Count > 0 && t[Count - 1] == u'\0')
            t[Count - 1] = QChar(Pilcrow);
    } else if (Count > 0 && t[Count - 1] == u'\0') {
        t[Count - 1] = QChar(u' ');
    }
    return t;
}

// The clip comes in window coordinates and is shifted by the offset, so callers can compare it
// with canvas positions.
Ref<IxDisplayRect> TxCanvas::getClipExtent() {
    const TyRect64 r = Window2Canvas(_DC->getClipExtent()->getRect64());
    return New<TxDisplayRect>(r);
}

// Reading back works just when the painter draws on a QImage; on another device, or outside the
// image, the result is clNone.
TColor TxCanvas::getPixels(int32_t X, int32_t Y) {
    TxCanvasPaint paint(this, {}, true);
    QPainter *p = getDC();
    QImage *image = PainterImage(p);
    if (!image)
        return clNone;
    const TyPoint a = Canvas2Window(TyPoint{X, Y});
    // The painter may be translated or scaled, so the window position is mapped to the image's own
    // pixel before the bounds check.
    const QPoint d = p->deviceTransform().map(QPoint(a.X, a.Y));
    if (!image->rect().contains(d))
        return clNone;
    return FromQColor(image->pixelColor(d));
}

void TxCanvas::setPixels(int32_t X, int32_t Y, TColor Color) {
    TxCanvasPaint paint(this, {}, true);
    const TyPoint a = Canvas2Window(TyPoint{X, Y});
    FillPixels(getDC(), a.X, a.Y, 1, 1, ToQColor(Color));
}

// This and the next two getters run the full FontExtent and keep one value, so code that needs
// several does better to call FontExtent once.
int32_t TxCanvas::getFontBaseline() {
    int32_t h, a, d, w;
    bool f;
    FontExtent(h, a, d, w, f);
    return a;
}

int32_t TxCanvas::getFontHeight() {
    int32_t h, a, d, w;
    bool f;
    FontExtent(h, a, d, w, f);
    return h;
}

int32_t TxCanvas::getFontWidth() {
    int32_t h, a, d, w;
    bool f;
    FontExtent(h, a, d, w, f);
    return w;
}
