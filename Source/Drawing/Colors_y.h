#pragma once
// Colours as the program stores them: 0x00BBGGRR for an RGB colour, a high
// byte of 0xFF for a system colour (its index in the low byte), clNone for no
// colour. Conversions to and from text, mixing, a darkness test and two small
// painting routines.

#include "Collections/Quintle_y.h"

#include <QColor>

class QPainter;

using TColor = uint32_t;

constexpr TColor clNone = 0x1FFFFFFF;
// The text "NO COLOR".
constexpr TColor clNoColor = 0xFF000000;
constexpr TColor clSystemColor = 0xFF000000;

// System colour indexes (the low byte of a system colour).
enum : int {
    COLOR_SCROLLBAR = 0,
    COLOR_BACKGROUND = 1,
    COLOR_ACTIVECAPTION = 2,
    COLOR_INACTIVECAPTION = 3,
    COLOR_MENU = 4,
    COLOR_WINDOW = 5,
    COLOR_WINDOWFRAME = 6,
    COLOR_MENUTEXT = 7,
    COLOR_WINDOWTEXT = 8,
    COLOR_CAPTIONTEXT = 9,
    COLOR_ACTIVEBORDER = 10,
    COLOR_INACTIVEBORDER = 11,
    COLOR_APPWORKSPACE = 12,
    COLOR_HIGHLIGHT = 13,
    COLOR_HIGHLIGHTTEXT = 14,
    COLOR_BTNFACE = 15,
    COLOR_BTNSHADOW = 16,
    COLOR_GRAYTEXT = 17,
    COLOR_BTNTEXT = 18,
    COLOR_INACTIVECAPTIONTEXT = 19,
    COLOR_BTNHIGHLIGHT = 20,
    COLOR_3DDKSHADOW = 21,
    COLOR_3DLIGHT = 22,
    COLOR_INFOTEXT = 23,
    COLOR_INFOBK = 24,
    COLOR_HOTLIGHT = 26,
    COLOR_GRADIENTACTIVECAPTION = 27,
    COLOR_GRADIENTINACTIVECAPTION = 28,
    COLOR_MENUHILIGHT = 29,
    COLOR_MENUBAR = 30,
};

constexpr TColor SystemColor(int Index) { return clSystemColor | TColor(Index & 0xFF); }
constexpr TColor clBtnFace = SystemColor(COLOR_BTNFACE);
constexpr TColor clWindowText = SystemColor(COLOR_WINDOWTEXT);

constexpr TColor RGBColor(int R, int G, int B) {
    return TColor(R & 0xFF) | (TColor(G & 0xFF) << 8) | (TColor(B & 0xFF) << 16);
}
constexpr int GetRValue(TColor C) { return int(C & 0xFF); }
constexpr int GetGValue(TColor C) { return int((C >> 8) & 0xFF); }
constexpr int GetBValue(TColor C) { return int((C >> 16) & 0xFF); }

// "#RRGGBB" in upper case, "NO COLOR" for clNoColor, empty for clNone.
QString ColorToHex(TColor Color);
// The inverse of ColorToHex, also reading "$" numbers (blue first). A text of
// no known form or with digits that are not hexadecimal raises EConvertError.
TColor HexToColor(const QString &Text);
// A translated colour name, a system colour identifier (clBtnFace) or "#".
QString ColorToText(TColor Color);
// The inverse of ColorToText; also colour identifiers (clBlue), "#", "$" and
// decimal numbers. Anything else raises EConvertError.
TColor TextToColor(const QString &Text);
// The identifier of a named or system colour ("clBtnFace"), empty if none.
QString ColorToIdent(TColor Color);

// The RGB value: a system colour is looked up in the current theme.
TColor ResolveSystemColor(TColor Color);
// The class library's colour-to-RGB conversion: system colours resolved,
// clNone black.
TColor ColorToRGB(TColor Color);
bool IsDarkColor(TColor Color);
// Text on Background as given when the two stand apart enough to be read
// (a contrast ratio of at least 3 to 1 by relative luminance); otherwise
// black or white, whichever stands further apart from Background.
TColor ReadableTextColor(TColor Text, TColor Background);
TColor BlendColors(TColor First, TColor Second, int32_t Percent);
TColor BlendColors255(TColor First, TColor Second, int32_t Weight);
TColor MixColors255(TColor First, TColor Second, int32_t Weight);

// The Qt colour of a TColor (system colours resolved).
QColor ToQColor(TColor Color);
TColor FromQColor(const QColor &Color);

void GradientFillVertical(QPainter *DC, const TyRect &Rect, TColor StartColor, TColor EndColor);
// Mixes one pixel of an image painter's target with Color; pixels outside the
// target are left alone.
void BlendPixel(QPainter *DC, int32_t X, int32_t Y, TColor Color, int32_t Percent);
void SoftenCornerTopLeft(QPainter *DC, const TyRect &Rect, TColor Color);
void SoftenCornerTopRight(QPainter *DC, const TyRect &Rect, TColor Color);
void SoftenCornerBottomLeft(QPainter *DC, const TyRect &Rect, TColor Color);
void SoftenCornerBottomRight(QPainter *DC, const TyRect &Rect, TColor Color);
