#pragma once
// The drawing surface of the editor and of every window that paints through
// the program's own drawing layer. It sits on one device context and adds
// nested paint brackets (the device context opens once), a brush, a font and
// a pen that are applied only when an operation needs them, text measuring
// through the per-character width cache, text drawing at measured positions,
// whitespace marks, three underline styles, rectangles, lines, pixels, SVG
// icons, the text layouts, and the translation between canvas and window
// coordinates (window = canvas - offset).

#include "Drawing/CharWidths_y.h"
#include "Drawing/Font_y.h"
#include "Drawing/TextLayout_y.h"

#include <vector>

class TySVGImageList;
class TxCanvas;

enum class TxGDI { xBrush, xFont, xPen };
using TxGDIs = TySet<TxGDI>;

enum class TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };
enum class TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

// Text alignment flags of DrawText with an alignment.
enum : int32_t { TA_LEFT = 0, TA_TOP = 0, TA_RIGHT = 2, TA_CENTER = 6, TA_BOTTOM = 8, TA_BASELINE = 24 };

// Texts longer than this are drawn in pieces (or cut, where said).
constexpr int32_t CanvasTextChunk = 4096;

class IxBrush : public virtual IxObject {
public:
    virtual void Realize() = 0;
    virtual void Unrealize() = 0;
    virtual TColor getColor() = 0;
    virtual void setColor(TColor Color) = 0;
    virtual TBrushStyle getStyle() = 0;
    virtual void setStyle(TBrushStyle Style) = 0;
};

class IxFont : public virtual IxObject {
public:
    virtual void Realize() = 0;
    virtual void Unrealize() = 0;
    virtual TyFont getFont() = 0;
    virtual void setFont(const TyFont &Font) = 0;
    virtual TColor getColor() = 0;
    virtual void setColor(TColor Color) = 0;
    virtual int32_t getHeight() = 0;
    virtual void setHeight(int32_t Height) = 0;
    virtual QString getName() = 0;
    virtual void setName(const QString &Name) = 0;
    virtual int32_t getPixelsPerInch() = 0;
    virtual void setPixelsPerInch(int32_t PixelsPerInch) = 0;
    virtual TFontQuality getQuality() = 0;
    virtual void setQuality(TFontQuality Quality) = 0;
    virtual TFontStyles getStyle() = 0;
    virtual void setStyle(TFontStyles Style) = 0;
};

class IxPen : public virtual IxObject {
public:
    virtual void Realize() = 0;
    virtual void Unrealize() = 0;
    virtual TColor getColor() = 0;
    virtual void setColor(TColor Color) = 0;
    virtual TPenStyle getStyle() = 0;
    virtual void setStyle(TPenStyle Style) = 0;
    virtual int32_t getThickness() = 0;
    virtual void setThickness(int32_t Thickness) = 0;
};

class IxCanvas : public virtual IxObject {
public:
    virtual void BeginPaint(TxGDIs GDIs, bool Paint, QPainter *DC) = 0;
    virtual void EndPaint(bool Paint, QPainter *DC) = 0;
    virtual void Realize(TxGDIs GDIs) = 0;
    virtual void Unrealize(TxGDIs GDIs) = 0;
    virtual void FontExtent(int32_t &DefaultCharHeight, int32_t &DefaultCharHeightAscent,
                            int32_t &DefaultCharHeightDescent, int32_t &DefaultCharWidth,
                            bool &DefaultCharWidthFixed) = 0;
    // StartX: the x the text starts at (a piece of a line keeps the line's
    // tab stops).
    virtual void TextExtent(const QChar *Text, int32_t Count, int32_t TabWidth, TyArrayOfInteger &dXs,
                            TyArrayOfInt64 &Xs, Int64 StartX = 0) = 0;
    // Where the text starting at StartX ends, as TextExtent's Xs[Count].
    virtual Int64 TextWidth(const QChar *Text, int32_t Count, int32_t TabWidth, Int64 StartX) = 0;
    virtual void TextExtent__Uniscribe__(const QChar *Text, int32_t Count, int32_t TabWidth, TyArrayOfInteger &dXs,
                                         TyArrayOfInt64 &Xs) = 0;
    virtual void TextSize(const QChar *Text, int32_t Count, bool WhitespaceAdjustment, QSize &Size) = 0;
    // Window coordinates, no offset applied.
    virtual void DrawFocusRect(const TyRect &Rect) = 0;
    virtual void DrawLine(const TyPoint &Point1, const TyPoint &Point2) = 0;
    virtual void DrawPoint(const TyPoint &Point) = 0;
    virtual void DrawRect(const TyRect &Rect) = 0;
    virtual void DrawRect(const TyRect &Rect, TColor Color) = 0;
    // At (X, Y) unchanged; inside an open paint.
    virtual void DrawSVGIcon(TySVGImageList *ImageList, int32_t X, int32_t Y, int32_t Index, bool Enabled) = 0;
    virtual void DrawText(const TyPoint &Point, const QChar *Text, int32_t Count, int32_t *Tabs, int32_t TabsCount) = 0;
    // dXs and Xs point at the entries of the first character to draw.
    virtual void DrawText(const TyPoint &Point, const QChar *Text, int32_t Count, const int32_t *dXs,
                          const int32_t *Xs) = 0;
    virtual void DrawText__Uniscribe__(const TyPoint &Point, const QChar *Text, int32_t Count, const int32_t *dXs,
                                       const int32_t *Xs) = 0;
    virtual void DrawText(const TyPoint &Point, const QChar *Text, int32_t Count, int32_t Align) = 0;
    virtual void DrawText(const TyRect &Rect, const QChar *Text, int32_t Count) = 0;
    virtual void DrawTextWithBackground(const TyPoint &Point, const QChar *Text, int32_t Count,
                                        TColor BackgroundColor) = 0;
    virtual void DrawDottedUnderline(const TyPoint &Point, int32_t dX) = 0;
    virtual void DrawSolidUnderline(const TyPoint &Point, int32_t dX) = 0;
    virtual void DrawWavyUnderline(const TyPoint &Point, int32_t dX) = 0;
    virtual void CalcTextWithAccelerator(const QChar *Text, int32_t Count, bool ShowAccelChar, bool UseAccelChar,
                                         QSize &Size) = 0;
    virtual void DrawTextWithAccelerator(const TyRect &Rect, const QChar *Text, int32_t Count, bool ShowAccelChar,
                                         bool UseAccelChar, TxCanvasHorzAlign HorzAlign,
                                         TxCanvasVertAlign VertAlign) = 0;
    virtual void CalcTextWithEllipsis(const QChar *Text, int32_t Count, bool WhitespaceAdjustment, QSize &Size) = 0;
    virtual void DrawTextWithEllipsis(const TyRect &Rect, const QChar *Text, int32_t Count, TxCanvasHorzAlign HorzAlign,
                                      TxCanvasVertAlign VertAlign, int32_t LeftFactor, int32_t RightFactor) = 0;
    virtual void CalcWrappedText(const QChar *Text, int32_t Count, bool BreatheExtraParagraph, int32_t MaxWidth,
                                 QSize &Size) = 0;
    virtual void DrawWrappedText(const TyRect &Rect, const QChar *Text, int32_t Count, bool BreatheExtraParagraph) = 0;
    virtual Int64 CanvasX2WindowX(Int64 X) = 0;
    virtual Int64 CanvasY2WindowY(Int64 Y) = 0;
    virtual TyPoint Canvas2Window(const TyPoint &Point) = 0;
    virtual TyPoint64 Canvas2Window(const TyPoint64 &Point) = 0;
    virtual TyRect Canvas2Window(const TyRect &Rect) = 0;
    virtual TyRect64 Canvas2Window(const TyRect64 &Rect) = 0;
    virtual Int64 WindowX2CanvasX(Int64 X) = 0;
    virtual Int64 WindowY2CanvasY(Int64 Y) = 0;
    virtual TyPoint Window2Canvas(const TyPoint &Point) = 0;
    virtual TyPoint64 Window2Canvas(const TyPoint64 &Point) = 0;
    virtual TyRect Window2Canvas(const TyRect &Rect) = 0;
    virtual TyRect64 Window2Canvas(const TyRect64 &Rect) = 0;
    // The adjusted copy stays valid until the next adjustment.
    virtual const QChar *AdjustWhitespace(const QChar *Text, int32_t Count) = 0;
    virtual QPainter *getDC() = 0;
    virtual Ref<IxBrush> getBrush() = 0;
    virtual Ref<IxFont> getFont() = 0;
    virtual Ref<IxPen> getPen() = 0;
    virtual Ref<IxDisplayRect> getClipExtent() = 0;
    virtual TColor getPixels(int32_t X, int32_t Y) = 0;
    virtual void setPixels(int32_t X, int32_t Y, TColor Color) = 0;
    virtual bool getIsWhitespaceVisible() = 0;
    virtual void setIsWhitespaceVisible(bool IsWhitespaceVisible) = 0;
    virtual Int64 getXOffset() = 0;
    virtual void setXOffset(Int64 XOffset) = 0;
    virtual Int64 getYOffset() = 0;
    virtual void setYOffset(Int64 YOffset) = 0;
    virtual int32_t getFontBaseline() = 0;
    virtual int32_t getFontHeight() = 0;
    virtual int32_t getFontWidth() = 0;
    virtual bool getVisible() = 0;
    virtual void setVisible(bool Visible) = 0;
    virtual Ref<IxDC> getDCObject() = 0;
};

class TxCanvas : public TxObject, public virtual IxCanvas {
public:
    explicit TxCanvas(const Ref<IxDC> &DC);
    ~TxCanvas() override;

    void BeginPaint(TxGDIs GDIs, bool Paint, QPainter *DC) override;
    void EndPaint(bool Paint, QPainter *DC) override;
    void Realize(TxGDIs GDIs) override;
    void Unrealize(TxGDIs GDIs) override;
    void FontExtent(int32_t &DefaultCharHeight, int32_t &DefaultCharHeightAscent, int32_t &DefaultCharHeightDescent,
                    int32_t &DefaultCharWidth, bool &DefaultCharWidthFixed) override;
    void TextExtent(const QChar *Text, int32_t Count, int32_t TabWidth, TyArrayOfInteger &dXs, TyArrayOfInt64 &Xs,
                    Int64 StartX = 0) override;
    Int64 TextWidth(const QChar *Text, int32_t Count, int32_t TabWidth, Int64 StartX) override;
    void TextExtent__Uniscribe__(const QChar *Text, int32_t Count, int32_t TabWidth, TyArrayOfInteger &dXs,
                                 TyArrayOfInt64 &Xs) override;
    void TextSize(const QChar *Text, int32_t Count, bool WhitespaceAdjustment, QSize &Size) override;
    void DrawFocusRect(const TyRect &Rect) override;
    void DrawLine(const TyPoint &Point1, const TyPoint &Point2) override;
    void DrawPoint(const TyPoint &Point) override;
    void DrawRect(const TyRect &Rect) override;
    void DrawRect(const TyRect &Rect, TColor Color) override;
    void DrawSVGIcon(TySVGImageList *ImageList, int32_t X, int32_t Y, int32_t Index, bool Enabled) override;
    void DrawText(const TyPoint &Point, const QChar *Text, int32_t Count, int32_t *Tabs, int32_t TabsCount) override;
    void DrawText(const TyPoint &Point, const QChar *Text, int32_t Count, const int32_t *dXs,
                  const int32_t *Xs) override;
    void DrawText__Uniscribe__(const TyPoint &Point, const QChar *Text, int32_t Count, const int32_t *dXs,
                               const int32_t *Xs) override;
    void DrawText(const TyPoint &Point, const QChar *Text, int32_t Count, int32_t Align) override;
    void DrawText(const TyRect &Rect, const QChar *Text, int32_t Count) override;
    void DrawTextWithBackground(const TyPoint &Point, const QChar *Text, int32_t Count,
                                TColor BackgroundColor) override;
    void DrawDottedUnderline(const TyPoint &Point, int32_t dX) override;
    void DrawSolidUnderline(const TyPoint &Point, int32_t dX) override;
    void DrawWavyUnderline(const TyPoint &Point, int32_t dX) override;
    void CalcTextWithAccelerator(const QChar *Text, int32_t Count, bool ShowAccelChar, bool UseAccelChar,
                                 QSize &Size) override;
    void DrawTextWithAccelerator(const TyRect &Rect, const QChar *Text, int32_t Count, bool ShowAccelChar,
                                 bool UseAccelChar, TxCanvasHorzAlign HorzAlign, TxCanvasVertAlign VertAlign) override;
    void CalcTextWithEllipsis(const QChar *Text, int32_t Count, bool WhitespaceAdjustment, QSize &Size) override;
    void DrawTextWithEllipsis(const TyRect &Rect, const QChar *Text, int32_t Count, TxCanvasHorzAlign HorzAlign,
                              TxCanvasVertAlign VertAlign, int32_t LeftFactor, int32_t RightFactor) override;
    void CalcWrappedText(const QChar *Text, int32_t Count, bool BreatheExtraParagraph, int32_t MaxWidth,
                         QSize &Size) override;
    void DrawWrappedText(const TyRect &Rect, const QChar *Text, int32_t Count, bool BreatheExtraParagraph) override;
    Int64 CanvasX2WindowX(Int64 X) override { return X - _XOffset; }
    Int64 CanvasY2WindowY(Int64 Y) override { return Y - _YOffset; }
    TyPoint Canvas2Window(const TyPoint &Point) override;
    TyPoint64 Canvas2Window(const TyPoint64 &Point) override;
    TyRect Canvas2Window(const TyRect &Rect) override;
    TyRect64 Canvas2Window(const TyRect64 &Rect) override;
    Int64 WindowX2CanvasX(Int64 X) override { return X + _XOffset; }
    Int64 WindowY2CanvasY(Int64 Y) override { return Y + _YOffset; }
    TyPoint Window2Canvas(const TyPoint &Point) override;
    TyPoint64 Window2Canvas(const TyPoint64 &Point) override;
    TyRect Window2Canvas(const TyRect &Rect) override;
    TyRect64 Window2Canvas(const TyRect64 &Rect) override;
    const QChar *AdjustWhitespace(const QChar *Text, int32_t Count) override;
    QPainter *getDC() override { return _DC->getDC(); }
    Ref<IxBrush> getBrush() override { return _Brush; }
    Ref<IxFont> getFont() override { return _Font; }
    Ref<IxPen> getPen() override { return _Pen; }
    Ref<IxDisplayRect> getClipExtent() override;
    TColor getPixels(int32_t X, int32_t Y) override;
    void setPixels(int32_t X, int32_t Y, TColor Color) override;
    bool getIsWhitespaceVisible() override { return _IsWhitespaceVisible; }
    void setIsWhitespaceVisible(bool IsWhitespaceVisible) override { _IsWhitespaceVisible = IsWhitespaceVisible; }
    Int64 getXOffset() override { return _XOffset; }
    void setXOffset(Int64 XOffset) override { _XOffset = XOffset; }
    Int64 getYOffset() override { return _YOffset; }
    void setYOffset(Int64 YOffset) override { _YOffset = YOffset; }
    int32_t getFontBaseline() override;
    int32_t getFontHeight() override;
    int32_t getFontWidth() override;
    bool getVisible() override { return _DC->getVisible(); }
    void setVisible(bool Visible) override { _DC->setVisible(Visible); }
    Ref<IxDC> getDCObject() override { return _DC; }

    // The width cache while the font is realized, else null. Each font keeps
    // its cache, at a resolution, for the canvas's life: selecting it again
    // (a colour or style change in between) measures nothing anew.
    Ref<IyCharWidths> getCharWidths() const { return _CharWidths; }
    TxGDIs getGDIs() const { return _GDIs; }
    int32_t getPainting() const { return _Painting; }
    // The font's face, size or style changed (not its colour, which each
    // text operation takes as it stands).
    void FontChanged();

private:
    friend class TxCanvasPaint;
    int32_t CharWidth(char16_t Ch);
    void DrawRun(QPainter *P, qreal X, qreal Baseline, const QChar *Text, int32_t Count, const int32_t *Lefts);
    // Draws Text, when it is all ASCII digits that the font has, as glyphs
    // at their own advances, X being its left or (RightAligned) its right
    // end; false, drawing nothing, for any other text.
    bool DrawDigits(QPainter *P, qreal X, qreal Baseline, const QChar *Text, int32_t Count, bool RightAligned);
    // Draws the glyphs at _Positions in the selected font.
    void DrawGlyphs(QPainter *P, const std::vector<quint32> &Glyphs);

    // The width cache of the font just selected into the device context.
    Ref<IyCharWidths> KeptCharWidths();

    struct TyKeptCharWidths {
        QFont Font;
        int DpiX, DpiY;
        qreal PixelRatio;
        Ref<IyCharWidths> CharWidths;
    };

    Ref<IxDC> _DC;
    int32_t _DCCount = 0;
    Ref<IyCharWidths> _CharWidths;
    // The device the font last selected was measured on (the first of the
    // kept widths), until the font changes or the outermost paint ends: a
    // line selects its font again at each coloured run, and finding its
    // widths asks the device its resolution each time. Null: look them up.
    const QPaintDevice *_SelectedCharWidthsDevice = nullptr;
    // The fonts measured, the last used first.
    std::vector<TyKeptCharWidths> _KeptCharWidths;
    TxGDIs _GDIs;
    Ref<IxBrush> _Brush;
    Ref<IxFont> _Font;
    Ref<IxPen> _Pen;
    bool _IsWhitespaceVisible = false;
    QString _Text;
    Int64 _XOffset = 0;
    Int64 _YOffset = 0;
    int32_t _Painting = 0;
    std::vector<quint32> _Glyphs;
    std::vector<QPointF> _Positions;
};

// One paint bracket as a scope: BeginPaint now, EndPaint at the end of the
// scope, also when the work in it raises.
class TxCanvasPaint {
public:
    TxCanvasPaint(IxCanvas *Canvas, TxGDIs GDIs, bool Paint, QPainter *DC = nullptr)
        : _Canvas(Canvas), _Paint(Paint), _DC(DC) {
        _Canvas->BeginPaint(GDIs, Paint, DC);
    }
    ~TxCanvasPaint() { _Canvas->EndPaint(_Paint, _DC); }
    TxCanvasPaint(const TxCanvasPaint &) = delete;
    TxCanvasPaint &operator=(const TxCanvasPaint &) = delete;

private:
    IxCanvas *_Canvas;
    bool _Paint;
    QPainter *_DC;
};

// Lets code that paints with a plain painter draw on a canvas's device
// context: the canvas's brush, font and pen are taken out first and are
// applied again at its next operation.
class TCanvasAdapter {
public:
    explicit TCanvasAdapter(const Ref<IxCanvas> &Canvas) : _Canvas(Canvas) {
        _Canvas->Unrealize({TxGDI::xBrush, TxGDI::xFont, TxGDI::xPen});
    }
    QPainter *getPainter() const { return _Canvas->getDC(); }

private:
    Ref<IxCanvas> _Canvas;
};
