#pragma once
// The program's font description: face, height in the class library's
// convention (negative: character height in pixels; positive: cell height),
// pixels per inch, style flags and text colour. The painter font is made
// from it on demand.

#include "Collections/Set_y.h"
#include "Drawing/Colors_y.h"

#include <QFont>

enum class TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TySet<TFontStyle>;

enum class TFontQuality {
    fqDefault,
    fqDraft,
    fqProof,
    fqNonAntialiased,
    fqAntialiased,
    fqClearType,
    fqClearTypeNatural
};

struct TyFont {
    QString Name = QStringLiteral("DejaVu Sans");
    int32_t Height = -13;
    int32_t PixelsPerInch = 96;
    TFontStyles Style;
    TColor Color = 0x000000;
    TFontQuality Quality = TFontQuality::fqDefault;

    // The font in points, as a settings dialog shows it.
    int32_t getSize() const;
    void setSize(int32_t Size);
    // The painter's font.
    QFont getHandle() const;

    bool operator==(const TyFont &) const = default;
};
