/*
 * Converts between a font height in pixels and a size in points with rounding, and builds the
 * QFont for painting from the stored fields.
 */
#include "Drawing/Font_y.h"

#include <cstdlib>

namespace {
// The result is also a divisor in getSize, so it must not be zero.
int32_t Ppi(int32_t PixelsPerInch) { return PixelsPerInch > 0 ? PixelsPerInch : 96; }
} // namespace

int32_t TyFont::getSize() const {
    const int32_t PixelsPerInch = Ppi(this->PixelsPerInch);
    // Half the divisor is added with the sign of Height, because integer division cuts toward
    // zero: -13 at 96 gives (-936 - 48) / 96 = -10, so 10 points.
    return -int32_t((int64_t(Height) * 72 + (Height < 0 ? -PixelsPerInch / 2 : PixelsPerInch / 2)) / PixelsPerInch);
}

void TyFont::setSize(int32_t Size) {
    const int32_t PixelsPerInch = Ppi(this->PixelsPerInch);
    // 10 points at 96 give 996 / 72 = 13, stored as -13.
    Height = -int32_t((int64_t(Size) * PixelsPerInch + 36) / 72);
}

QFont TyFont::getHandle() const {
    QFont f(Name);
    // A positive height includes the internal leading; both forms are taken
    // as the pixel size here.
    f.setPixelSize(Height == 0 ? 13 : std::abs(Height));
    f.setBold(Style.contains(TFontStyle::fsBold));
    f.setItalic(Style.contains(TFontStyle::fsItalic));
    f.setUnderline(Style.contains(TFontStyle::fsUnderline));
    f.setStrikeOut(Style.contains(TFontStyle::fsStrikeOut));
    switch (Quality) {
    case TFontQuality::fqNonAntialiased:
    case TFontQuality::fqDraft:
        f.setStyleStrategy(QFont::NoAntialias);
        break;
    case TFontQuality::fqAntialiased:
        f.setStyleStrategy(QFont::PreferAntialias);
        break;
    default:
        break;
    }
    return f;
}
