/*
 * Converts colours between the stored 32-bit form, text and QColor, and mixes, judges and paints
 * with them. Text conversion searches two tables, one of translated names and one of fixed
 * identifiers, before it falls back to hexadecimal. The calculations first turn system colours
 * into RGB through ResolveSystemColor or ColorToRGB, so their results follow the theme in force at
 * the call. The blends share one integer channel mixer, and the corner softening is built on them
 * pixel by pixel.
 */
#include "Drawing/Colors_y.h"

#include "Collections/ResourceStrings_y.h"
#include "Drawing/ThemeHooks_y.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

const ResourceString SBlack("Colors_y", "Black");
const ResourceString SBlue("Colors_y", "Blue");
const ResourceString SCyan("Colors_y", "Cyan");
const ResourceString SGray("Colors_y", "Gray");
const ResourceString SGreen("Colors_y", "Green");
const ResourceString SLime("Colors_y", "Lime");
const ResourceString SMagenta("Colors_y", "Magenta");
const ResourceString SMaroon("Colors_y", "Maroon");
const ResourceString SNavy("Colors_y", "Navy");
const ResourceString SOlive("Colors_y", "Olive");
const ResourceString SPurple("Colors_y", "Purple");
const ResourceString SRed("Colors_y", "Red");
const ResourceString SSilver("Colors_y", "Silver");
const ResourceString STeal("Colors_y", "Teal");
const ResourceString SWhite("Colors_y", "White");
const ResourceString SYellow("Colors_y", "Yellow");
const ResourceString SInvalidColor("Colors_y", "\"%s\" is not a valid colour.");

// Holds a pointer to the resource string, so the name is fetched at each lookup and not when the
// table is built.
struct TyNamedColor {
    const ResourceString *Name;
    TColor Value;
};

// In the order in which texts are matched.
const TyNamedColor NamedColors[] = {
    {&SBlack, 0x000000},  {&SBlue, 0xFF0000},  {&SCyan, 0xFFFF00},    {&SGray, 0x808080},
    {&SGreen, 0x008000},  {&SLime, 0x00FF00},  {&SMagenta, 0xFF00FF}, {&SMaroon, 0x000080},
    {&SNavy, 0x800000},   {&SOlive, 0x008080}, {&SPurple, 0x800080},  {&SRed, 0x0000FF},
    {&SSilver, 0xC0C0C0}, {&STeal, 0x808000},  {&SWhite, 0xFFFFFF},   {&SYellow, 0x00FFFF},
};

// Reading accepts every identifier in the table, writing only the first for a value: "clLtGray"
// reads as 0xC0C0C0, which is written back as "clSilver".
struct TyColorIdent {
    const char *Ident;
    TColor Value;
};

// The colour identifiers of settings files; the first of two equal values is
// the one written.
const TyColorIdent ColorIdents[] = {
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clLtGray", 0xC0C0C0},
    {"clDkGray", 0x808080},
    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
    {"clNone", 0x1FFFFFFF},
    {"clDefault", 0x20000000},
    {"clScrollBar", SystemColor(COLOR_SCROLLBAR)},
    {"clBackground", SystemColor(COLOR_BACKGROUND)},
    {"clActiveCaption", SystemColor(COLOR_ACTIVECAPTION)},
    {"clInactiveCaption", SystemColor(COLOR_INACTIVECAPTION)},
    {"clMenu", SystemColor(COLOR_MENU)},
    {"clWindow", SystemColor(COLOR_WINDOW)},
    {"clWindowFrame", SystemColor(COLOR_WINDOWFRAME)},
    {"clMenuText", SystemColor(COLOR_MENUTEXT)},
    {"clWindowText", SystemColor(COLOR_WINDOWTEXT)},
    {"clCaptionText", SystemColor(COLOR_CAPTIONTEXT)},
    {"clActiveBorder", SystemColor(COLOR_ACTIVEBORDER)},
    {"clInactiveBorder", SystemColor(COLOR_INACTIVEBORDER)},
    {"clAppWorkSpace", SystemColor(COLOR_APPWORKSPACE)},
    {"clHighlight", SystemColor(COLOR_HIGHLIGHT)},
    {"clHighlightText", SystemColor(COLOR_HIGHLIGHTTEXT)},
    {"clBtnFace", SystemColor(COLOR_BTNFACE)},
    {"clBtnShadow", SystemColor(COLOR_BTNSHADOW)},
    {"clGrayText", SystemColor(COLOR_GRAYTEXT)},
    {"clBtnText", SystemColor(COLOR_BTNTEXT)},
    {"clInactiveCaptionText", SystemColor(COLOR_INACTIVECAPTIONTEXT)},
    {"clBtnHighlight", SystemColor(COLOR_BTNHIGHLIGHT)},
    {"cl3DDkShadow", SystemColor(COLOR_3DDKSHADOW)},
    {"cl3DLight", SystemColor(COLOR_3DLIGHT)},
    {"clInfoText", SystemColor(COLOR_INFOTEXT)},
    {"clInfoBk", SystemColor(COLOR_INFOBK)},
    {"clHotLight", SystemColor(COLOR_HOTLIGHT)},
    {"clGradientActiveCaption", SystemColor(COLOR_GRADIENTACTIVECAPTION)},
    {"clGradientInactiveCaption", SystemColor(COLOR_GRADIENTINACTIVECAPTION)},
    {"clMenuHighlight", SystemColor(COLOR_MENUHILIGHT)},
    {"clMenuBar", SystemColor(COLOR_MENUBAR)},
};

// Marked noreturn so that functions with a result can end in this call without a return statement.
[[noreturn]] void RaiseInvalidColor(const QString &Text) {
    throw EConvertError(yString::Format(SInvalidColor, {Text}));
}

// Hexadecimal digits only, at most eight of them.
uint32_t ParseHex(const QString &Digits, const QString &Text) {
    // Eight digits fill the 32 bits exactly, so the shifts below cannot push a digit out. Text is
    // the whole input, quoted in the error message.
    if (Digits.isEmpty() || Digits.size() > 8)
        RaiseInvalidColor(Text);
    uint32_t v = 0;
    for (QChar c : Digits) {
        const char16_t u = c.unicode();
        uint32_t d;
        if (u >= u'0' && u <= u'9')
            d = u - u'0';
        else if (u >= u'a' && u <= u'f')
            d = u - u'a' + 10;
        else if (u >= u'A' && u <= u'F')
            d = u - u'A' + 10;
        else
            RaiseInvalidColor(Text);
        // Each digit moves the earlier ones up by four bits: "1F" gives 1, then 1 * 16 + 15 = 31.
        v = (v << 4) | d;
    }
    return v;
}

// Ignores case, and leaves Color untouched when nothing matches.
bool IdentToColor(const QString &Text, TColor &Color) {
    for (const TyColorIdent &e : ColorIdents) {
        if (Text.compare(QLatin1String(e.Ident), Qt::CaseInsensitive) == 0) {
            Color = e.Value;
            return true;
        }
    }
    return false;
}

// Weight is A's share out of Divisor and B gets the rest, with the fraction cut off: 255 and 0 at
// 33 of 100 give 8415 / 100 = 84. Weights from 0 to Divisor keep each channel within 0 to 255;
// beyond that RGBColor keeps only the low eight bits.
TColor Channelwise(TColor A, TColor B, int Weight, int Divisor) {
    auto mix = [&](int a, int b) { return (Weight * a + (Divisor - Weight) * b) / Divisor; };
    return RGBColor(mix(GetRValue(A), GetRValue(B)), mix(GetGValue(A), GetGValue(B)), mix(GetBValue(A), GetBValue(B)));
}

// The image a painter draws on, or null for other devices.
QImage *ImageOfPainter(QPainter *DC) {
    // The device type must be checked before the cast below, which does no checking of its own.
    if (!DC || !DC->device() || DC->device()->devType() != QInternal::Image)
        return nullptr;
    return static_cast<QImage *>(DC->device());
}

} // namespace

QString ColorToHex(TColor Color) {
    // Both special values are tested before formatting, because their low bytes would otherwise
    // print as ordinary colours: "#000000" here and "#FFFFFF" for clNone.
    if (Color == clNoColor)
        return QStringLiteral("NO COLOR");
    if (Color == clNone)
        return QString();
    // The stored value has red in its lowest byte while the text starts with red, so 0x0000FF
    // becomes "#FF0000".
    return QStringLiteral("#%1%2%3")
        .arg(GetRValue(Color), 2, 16, QLatin1Char('0'))
        .arg(GetGValue(Color), 2, 16, QLatin1Char('0'))
        .arg(GetBValue(Color), 2, 16, QLatin1Char('0'))
        .toUpper();
}

TColor HexToColor(const QString &Text) {
    if (Text == QLatin1String("NO COLOR"))
        return clNoColor;
    if (Text.isEmpty())
        return clNone;
    if (Text.startsWith(u'#')) {
        // Shorter forms such as "#FFF" are refused; characters after the seventh are ignored.
        if (Text.size() < 7)
            RaiseInvalidColor(Text);
        const uint32_t r = ParseHex(Text.mid(1, 2), Text);
        const uint32_t g = ParseHex(Text.mid(3, 2), Text);
        const uint32_t b = ParseHex(Text.mid(5, 2), Text);
        // Red goes to the low byte: "#FF8000" gives 255 + 128 * 256 + 0 = 0x0080FF.
        return r + g * 256 + b * 65536;
    }
    // The digits are the stored value itself, high byte included, so "$FF00000F" reads as
    // clBtnFace.
    if (Text.startsWith(u'$'))
        return ParseHex(Text.mid(1), Text);
    // Unknown text used to become pure red silently; a caller that reads
    // user text now learns that it is not a colour.
    RaiseInvalidColor(Text);
}

QString ColorToIdent(TColor Color) {
    for (const TyColorIdent &e : ColorIdents)
        if (e.Value == Color)
            return QLatin1String(e.Ident);
    return QString();
}

QString ColorToText(TColor Color) {
    for (const TyNamedColor &e : NamedColors)
        if (e.Value == Color)
            return e.Name->get();
    // Identifiers are written only for values with a high byte of 0xFF. Others without a
    // translated name become hexadecimal even if the table knows them: clCream, 0xF0FBFF, is
    // written as "#FFFBF0".
    if ((Color & 0xFF000000) == 0xFF000000) {
        const QString ident = ColorToIdent(Color);
        if (!ident.isEmpty())
            return ident;
    }
    return ColorToHex(Color);
}

// Translated names are tried first and must match in case; identifiers follow, then the
// hexadecimal forms, then decimal numbers.
TColor TextToColor(const QString &Text) {
    for (const TyNamedColor &e : NamedColors)
        if (Text == e.Name->get())
            return e.Value;
    TColor c = 0;
    if (IdentToColor(Text, c))
        return c;
    // Empty text is let through here because it stands for clNone.
    if (Text.isEmpty() || Text.startsWith(u'#') || Text.startsWith(u'$') || Text == QLatin1String("NO COLOR"))
        return HexToColor(Text);
    bool ok = false;
    const qlonglong n = Text.toLongLong(&ok, 10);
    // Accepts the signed and the unsigned way of writing the same 32 bits: -16777201 and
    // 4278190095 both give 0xFF00000F, clBtnFace.
    if (ok && n >= INT32_MIN && n <= UINT32_MAX)
        return TColor(uint32_t(n));
    RaiseInvalidColor(Text);
}

TColor ResolveSystemColor(TColor Color) {
    // Only the top bit is tested, so clNone, 0x1FFFFFFF, comes back unchanged.
    if (Color & 0x80000000u)
        return GetSysColor(int(Color & 0xFF));
    return Color;
}

TColor ColorToRGB(TColor Color) {
    // Must come before the mask, which would turn clNone into white.
    if (Color == clNone)
        return 0;
    return ResolveSystemColor(Color) & 0x00FFFFFF;
}

bool IsDarkColor(TColor Color) {
    const TColor c = ColorToRGB(Color);
    const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    const int mx = std::max({r, g, b}), mn = std::min({r, g, b});
    // Lightness on a scale of 0 to 240, halfway between the strongest and weakest channel; adding
    // 255, half the divisor, rounds to nearest. Pure red gives (255 * 240 + 255) / 510 = 120 and
    // is not dark, while a grey of 126 gives 119 and is.
    const int l = ((mx + mn) * 240 + 255) / 510;
    return l < 120;
}

namespace {

// Relative luminance as WCAG defines it for sRGB: channels are made linear, then weighted by how
// bright the eye finds them. The weights add up to 1, so black is 0 and white is 1.
double RelativeLuminance(TColor Color) {
    const TColor c = ColorToRGB(Color);
    const auto linear = [](int Channel) {
        const double v = Channel / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(GetRValue(c)) + 0.7152 * linear(GetGValue(c)) + 0.0722 * linear(GetBValue(c));
}

// The order of the arguments does not matter. The added 0.05 keeps the divisor above zero and the
// ratio between 1 and 21.
double ContrastRatio(double First, double Second) {
    return (std::max(First, Second) + 0.05) / (std::min(First, Second) + 0.05);
}

} // namespace

TColor ReadableTextColor(TColor Text, TColor Background) {
    const double back = RelativeLuminance(Background);
    // Returned as given, so a system colour stays one and is not fixed to its present RGB value.
    if (ContrastRatio(RelativeLuminance(Text), back) >= 3.0)
        return Text;
    // 1.0 and 0.0 are the luminances of white and black. On grey 0x808080, about 0.216, white
    // reaches about 3.9 and black about 5.3, so black is chosen; a tie goes to white.
    return ContrastRatio(1.0, back) >= ContrastRatio(0.0, back) ? RGBColor(255, 255, 255) : RGBColor(0, 0, 0);
}

// Percent is the share of First: 100 gives First and 0 gives Second. Only its low eight bits are
// used, without limiting it to 100.
TColor BlendColors(TColor First, TColor Second, int32_t Percent) {
    return Channelwise(ResolveSystemColor(First), ResolveSystemColor(Second), Percent & 0xFF, 100);
}

TColor BlendColors255(TColor First, TColor Second, int32_t Weight) {
    return Channelwise(ResolveSystemColor(First), ResolveSystemColor(Second), Weight & 0xFF, 255);
}

// Unlike the two blends above, this goes through ColorToRGB, so clNone mixes as black, and Weight
// is used whole.
TColor MixColors255(TColor First, TColor Second, int32_t Weight) {
    return Channelwise(ColorToRGB(First), ColorToRGB(Second), Weight, 255);
}

// The result is fully opaque, and clNone becomes black, not transparent.
QColor ToQColor(TColor Color) {
    const TColor c = ColorToRGB(Color);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Transparency is dropped, as a TColor has no place for it.
TColor FromQColor(const QColor &Color) { return RGBColor(Color.red(), Color.green(), Color.blue()); }

void GradientFillVertical(QPainter *DC, const TyRect &Rect, TColor StartColor, TColor EndColor) {
    // An empty or reversed rectangle paints nothing, which also keeps the height below from being
    // zero.
    if (Rect.Top >= Rect.Bottom)
        return;
    const TColor s = ColorToRGB(StartColor), e = ColorToRGB(EndColor);
    // Widened before subtracting, so edges far apart cannot overflow 32 bits.
    const double h = double(Int64(Rect.Bottom) - Rect.Top);
    const double dR = (GetRValue(e) - GetRValue(s)) / h;
    const double dG = (GetGValue(e) - GetGValue(s)) / h;
    const double dB = (GetBValue(e) - GetBValue(s)) / h;
    // Neighbouring rows of equal colour are gathered into one stripe, so a tall rectangle with few
    // shades needs few fills.
    TColor current = s;
    int32_t stripe = Rect.Top;
    auto fill = [&](int32_t y1, int32_t y2, TColor c) {
        DC->fillRect(QRect(Rect.Left, y1, Rect.Right - Rect.Left, y2 - y1), ToQColor(c));
    };
    for (int32_t y = Rect.Top + 1; y < Rect.Bottom; ++y) {
        const double k = double(y - Rect.Top);
        // Worked out from the start colour for each row, so rounding errors do not add up. Red
        // going from 0 to 100 over four rows gives 0, 25, 50 and 75: the end colour itself would
        // belong to the row below the rectangle.
        const TColor row = RGBColor(GetRValue(s) + int(std::trunc(dR * k)), GetGValue(s) + int(std::trunc(dG * k)),
                                    GetBValue(s) + int(std::trunc(dB * k)));
        if (row != current) {
            fill(stripe, y, current);
            current = row;
            stripe = y;
        }
    }
    // The loop fills a stripe only when the colour changes, so the last one, or the only one, is
    // still open here.
    fill(stripe, Rect.Bottom, current);
}

void BlendPixel(QPainter *DC, int32_t X, int32_t Y, TColor Color, int32_t Percent) {
    // Pixels can be read back only from an image; with a painter on any other device nothing
    // happens.
    QImage *image = ImageOfPainter(DC);
    if (!image)
        return;
    // The image is accessed directly, past the painter, so the painter's own translation and
    // scaling must be applied by hand.
    const QPoint p = DC->deviceTransform().map(QPoint(X, Y));
    if (!image->rect().contains(p))
        return;
    const TColor pixel = FromQColor(image->pixelColor(p));
    // Percent is the share of the old pixel that stays: white blended with black at 33 becomes a
    // grey of 84. The pixel is written back opaque.
    image->setPixelColor(p, ToQColor(BlendColors(pixel, Color, Percent)));
}

// The corner pixel keeps 33 percent of what is there and its two neighbours along the edges 66, so
// Color fades out from the corner. Call it after the area is painted, since it works on the
// existing pixels.
void SoftenCornerTopLeft(QPainter *DC, const TyRect &Rect, TColor Color) {
    BlendPixel(DC, Rect.Left, Rect.Top, Color, 33);
    BlendPixel(DC, Rect.Left + 1, Rect.Top, Color, 66);
    BlendPixel(DC, Rect.Left, Rect.Top + 1, Color, 66);
}

void SoftenCornerTopRight(QPainter *DC, const TyRect &Rect, TColor Color) {
    // Right lies just outside the rectangle, so Right - 1 is its last column and Right - 2 the
    // neighbour further in.
    BlendPixel(DC, Rect.Right - 1, Rect.Top, Color, 33);
    BlendPixel(DC, Rect.Right - 2, Rect.Top, Color, 66);
    BlendPixel(DC, Rect.Right - 1, Rect.Top + 1, Color, 66);
}

void SoftenCornerBottomLeft(QPainter *DC, const TyRect &Rect, TColor Color) {
    // Bottom is exclusive as well: the last row is Bottom - 1, and the upper neighbour lies at
    // Bottom - 2.
    BlendPixel(DC, Rect.Left, Rect.Bottom - 1, Color, 33);
    BlendPixel(DC, Rect.Left + 1, Rect.Bottom - 1, Color, 66);
    BlendPixel(DC, Rect.Left, Rect.Bottom - 2, Color, 66);
}

void SoftenCornerBottomRight(QPainter *DC, const TyRect &Rect, TColor Color) {
    // Both edges are exclusive here: in a 10 by 10 rectangle at the origin the pixels touched are
    // (9, 9), (8, 9) and (9, 8).
    BlendPixel(DC, Rect.Right - 1, Rect.Bottom - 1, Color, 33);
    BlendPixel(DC, Rect.Right - 2, Rect.Bottom - 1, Color, 66);
    BlendPixel(DC, Rect.Right - 1, Rect.Bottom - 2, Color, 66);
}
