#pragma once
// Shared pieces of the drawing tests: an image with a canvas over it, a fixed
// font, and the theme's dark-mode source set for one test.

#include "Drawing/Canvas_xT.h"
#include "Drawing/ThemeRenderer_y.h"

#include <QImage>
#include <QPainter>

#include <memory>

inline TyFont TestFont(const QString &Name = QStringLiteral("DejaVu Sans Mono"), int32_t Height = -14) {
    TyFont f;
    f.Name = Name;
    f.Height = Height;
    f.Color = 0x000000;
    return f;
}

// A white image with a painter and a canvas over a plain device context.
struct TyImageCanvas {
    explicit TyImageCanvas(int W = 400, int H = 100) : Image(W, H, QImage::Format_RGB32) {
        Image.fill(Qt::white);
        Painter = std::make_unique<QPainter>(&Image);
        Canvas = New<TxCanvas>(New<TxDC>(Painter.get()));
        Canvas->getFont()->setFont(TestFont());
    }
    ~TyImageCanvas() { Painter->end(); }
    // The pixel's colour as 0x00BBGGRR, after the painter has flushed.
    TColor Pixel(int X, int Y) {
        Painter->end();
        const TColor c = FromQColor(Image.pixelColor(X, Y));
        Painter->begin(&Image);
        return c;
    }
    QImage Image;
    std::unique_ptr<QPainter> Painter;
    Ref<TxCanvas> Canvas;
};

// Sets the dark-mode source and brings the renderer up to date; restores
// light mode at the end of the test.
class TyDarkModeScope {
public:
    explicit TyDarkModeScope(bool DarkMode) {
        SetThemeDarkModeSource([DarkMode] { return DarkMode; });
        ThemeRenderer()->UpdateDarkMode();
    }
    ~TyDarkModeScope() {
        SetThemeDarkModeSource(nullptr);
        ThemeRenderer()->UpdateDarkMode();
    }
    TyDarkModeScope(const TyDarkModeScope &) = delete;
    TyDarkModeScope &operator=(const TyDarkModeScope &) = delete;
};

// A UTF-16 literal as the canvas's character pointer.
inline const QChar *QC(const char16_t *Text) { return reinterpret_cast<const QChar *>(Text); }
