#pragma once
// Three small text layouts on a painter: captions whose "&" marks the
// character to underline, texts shortened in the middle with "...", and
// texts wrapped into lines at spaces, tabs and line breaks.

#include "Drawing/Font_y.h"

#include <QSize>

#include <vector>

class QPainter;

enum class TxCanvasHorzAlign { haLeft, haCenter, haRight };
enum class TxCanvasVertAlign { vaTop, vaCenter, vaBottom };

struct TyPart {
    int32_t Count = 0;
    // Into the caller's text, or to a constant "&".
    const QChar *Text = nullptr;
    int32_t TextWidth = 0;
    bool Underscore = false;
};
using TyArrayOfPart = std::vector<TyPart>;

// Splits and measures a caption. A final "&" marks nothing and is dropped.
void GetTextParts(QPainter *DC, const TyFont &Font, const QChar *Text, int32_t Count, bool ShowAccelChar,
                  bool UseAccelChar, TyArrayOfPart &Parts, QSize &Size);
void CalcTextWithAccelerator(QPainter *DC, const TyFont &Font, const QChar *Text, int32_t Count, bool ShowAccelChar,
                             bool UseAccelChar, QSize &Size);
void DrawTextWithAccelerator(QPainter *DC, const TyFont &Font, const TyRect &Rect, const QChar *Text, int32_t Count,
                             bool ShowAccelChar, bool UseAccelChar, TxCanvasHorzAlign HorzAlign,
                             TxCanvasVertAlign VertAlign);
// Measured and drawn in the painter's current font. Factors of 0 and 0 keep
// both sides alike, as 1 and 1 would.
void DrawTextWithEllipsis(QPainter *DC, const TyFont &Font, const TyRect &Rect, const QChar *Text, int32_t Count,
                          TxCanvasHorzAlign HorzAlign, TxCanvasVertAlign VertAlign, int32_t LeftFactor,
                          int32_t RightFactor);
// The text that DrawTextWithEllipsis draws in a width of MaxWidth pixels.
QString EllipsisText(QPainter *DC, const QChar *Text, int32_t Count, int32_t MaxWidth, int32_t LeftFactor,
                     int32_t RightFactor);
// Lays the text out within Rect and draws it when Draw is true. A character
// wider than the whole width stands alone on its row.
void WrapText(QPainter *DC, const TyFont &Font, const TyRect &Rect, const QChar *Text, int32_t Count,
              bool BreatheExtraParagraph, bool Draw, TyRect &Bounds);

// The x and y of a text of the given size aligned in Rect; -1 for an
// alignment out of range.
void AlignText(const TyRect &Rect, int32_t Width, int32_t Height, TxCanvasHorzAlign HorzAlign,
               TxCanvasVertAlign VertAlign, int32_t &X, int32_t &Y);
