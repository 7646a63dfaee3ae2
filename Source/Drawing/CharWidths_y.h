#pragma once
// Per-character advances of the font selected into a device context: a width
// cache for the program's own layout (tabs, spaces, the end-of-line mark and
// the rest of the window), in which a grapheme cluster takes its first
// character's cell, and a shaped layout that merges the characters of one
// cluster. Both fill two arrays of Count + 3 entries: Xs[i] is the right
// edge of character i, dXs[i] its advance; entry 0 is the origin, entry
// Count + 1 the end-of-line mark, entry Count + 2 reaches to WindowWidth.
// Edges are 64-bit: a long line passes 2^31 pixels.

#include "Collections/Fast/FastList_y.h"
#include "Drawing/DC_xT.h"

#include <QFont>
#include <QFontMetricsF>
#include <QRawFont>
#include <QString>

#include <array>
#include <memory>
#include <unordered_map>

class IyCharWidths : public virtual IyObject {
public:
    // TabWidth is the distance between tab stops in pixels (at least 1);
    // WhitespaceWidth the advance of a space. StartX is the origin, so that
    // a piece of a line measures with the line's own tab stops.
    virtual void TextExtent(const QChar *Text, int32_t Count, int32_t NewlineWidth, int32_t TabWidth,
                            int32_t WhitespaceWidth, int32_t WindowWidth, TyArrayOfInteger &dXs, TyArrayOfInt64 &Xs,
                            Int64 StartX) = 0;
    // Xs[Count] of TextExtent alone, without the arrays: where a text
    // starting at StartX ends. For the start of a far piece of a long line.
    virtual Int64 TextWidth(const QChar *Text, int32_t Count, int32_t TabWidth, int32_t WhitespaceWidth,
                            Int64 StartX) = 0;
    // Shaped by the text layout; TabWidth and WhitespaceWidth are not used.
    virtual void TextExtent__Uniscribe__(const QChar *Text, int32_t Count, int32_t NewlineWidth, int32_t TabWidth,
                                         int32_t WhitespaceWidth, int32_t WindowWidth, TyArrayOfInteger &dXs,
                                         TyArrayOfInt64 &Xs) = 0;
    virtual int32_t getDefaultCharHeight() = 0;
    virtual int32_t getDefaultCharHeightAscent() = 0;
    virtual int32_t getDefaultCharHeightDescent() = 0;
    virtual int32_t getDefaultCharWidth() = 0;
    virtual bool getDefaultCharWidthFixed() = 0;
    // The cached width of the code unit Offset, measured on first use.
    virtual int32_t getCharWidths(int32_t Offset) = 0;
    virtual void setCharWidths(int32_t Offset, int32_t CharWidth) = 0;
    // The font measured, and its raw form for drawing glyphs at measured
    // positions.
    virtual const QFont &getFont() = 0;
    virtual const QRawFont &getRawFont() = 0;
    // The shaped advance of a short text, as the painter lays it out; kept,
    // since the same few texts (line numbers) are drawn aligned on each
    // paint.
    virtual qreal getTextAdvance(const QString &Text) = 0;
    // The font's ascent and descent on the device, unrounded.
    virtual qreal getAscent() = 0;
    virtual qreal getDescent() = 0;
};

class CyCharWidths : public CyObject, public virtual IyCharWidths {
public:
    explicit CyCharWidths(const Ref<IxDC> &DC);

    void TextExtent(const QChar *Text, int32_t Count, int32_t NewlineWidth, int32_t TabWidth, int32_t WhitespaceWidth,
                    int32_t WindowWidth, TyArrayOfInteger &dXs, TyArrayOfInt64 &Xs, Int64 StartX) override;
    Int64 TextWidth(const QChar *Text, int32_t Count, int32_t TabWidth, int32_t WhitespaceWidth, Int64 StartX) override;
    void TextExtent__Uniscribe__(const QChar *Text, int32_t Count, int32_t NewlineWidth, int32_t TabWidth,
                                 int32_t WhitespaceWidth, int32_t WindowWidth, TyArrayOfInteger &dXs,
                                 TyArrayOfInt64 &Xs) override;
    int32_t getDefaultCharHeight() override { return _DefaultCharHeight; }
    int32_t getDefaultCharHeightAscent() override { return _DefaultCharHeightAscent; }
    int32_t getDefaultCharHeightDescent() override { return _DefaultCharHeightDescent; }
    int32_t getDefaultCharWidth() override { return _DefaultCharWidth; }
    bool getDefaultCharWidthFixed() override { return _DefaultCharWidthFixed; }
    int32_t getCharWidths(int32_t Offset) override;
    void setCharWidths(int32_t Offset, int32_t CharWidth) override;
    const QFont &getFont() override { return _Font; }
    const QRawFont &getRawFont() override;
    qreal getTextAdvance(const QString &Text) override;
    qreal getAscent() override { return _Ascent; }
    qreal getDescent() override { return _Descent; }

    // How many code units have been measured (each at most once).
    int32_t getMeasureCount() const { return _MeasureCount; }

private:
    int32_t Measure(char16_t Unit);
    int32_t MeasurePair(char32_t CodePoint);
    int32_t &WidthSlot(char16_t Unit);
    // TextExtent's edges with each grapheme cluster in one cell.
    void MergeClusters(const char16_t *Text, int32_t Count, int32_t TabWidth, TyArrayOfInteger &dXs,
                       TyArrayOfInt64 &Xs);
    // The advance every unit from "!" to "~" has, -1 when they differ.
    int32_t UniformASCIIWidth();

    // -1: not measured yet (0 is a real width, of combining marks). Pages of
    // 256 code units, each made when a unit of it is first asked: a canvas
    // is made on every realize, and text meets few pages.
    std::array<std::unique_ptr<int32_t[]>, 256> _CharWidthPages;
    std::unordered_map<char32_t, int32_t> _PairWidths;
    std::unordered_map<QString, qreal> _TextAdvances;
    Ref<IxDC> _DC;
    QFont _Font;
    QFontMetricsF _Metrics;
    QRawFont _RawFont;
    bool _RawFontMade = false;
    qreal _Ascent = 0;
    qreal _Descent = 0;
    int32_t _DefaultCharHeight = -1;
    int32_t _DefaultCharHeightAscent = -1;
    int32_t _DefaultCharHeightDescent = -1;
    int32_t _DefaultCharWidth = -1;
    bool _DefaultCharWidthFixed = false;
    int32_t _MeasureCount = 0;
    // UniformASCIIWidth's answer; -2 for not known yet.
    int32_t _UniformASCIIWidth = -2;
};

// Fills entries Count + 1 and Count + 2 of both arrays.
void FinishTextExtent(int32_t Count, int32_t NewlineWidth, int32_t WindowWidth, TyArrayOfInteger &dXs,
                      TyArrayOfInt64 &Xs);

// The shaped extent of a text in the painter's font.
void UniscribeTextExtent(QPainter *DC, const QChar *Text, int32_t Count, int32_t NewlineWidth, int32_t TabWidth,
                         int32_t WhitespaceWidth, int32_t WindowWidth, TyArrayOfInteger &dXs, TyArrayOfInt64 &Xs);
// Draws a text shaped, its cell's top-left corner at Point.
void UniscribeTextOut(QPainter *DC, const TyPoint &Point, const QChar *Text, int32_t Count);
