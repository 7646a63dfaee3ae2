/*
 * Turns each button request into a draw call on a shared glyph or arrow object, adding the colour
 * pair from the current theme for that kind of button. The renderer keeps no state: glyphs,
 * colours and font sizes are fetched anew on each call, so a changed theme or font takes effect at
 * the next paint. One shared instance is handed out by WindowRenderer().
 */
#include "Workbench/WindowRenderer_y.h"

#include "Collections/Assert_y.h"
#include "Drawing/ThemeColors_y.h"
#include "Workbench/ArrowRenderer_y.h"
#include "Workbench/FontManager_y.h"
#include "Workbench/GlyphRenderer_y.h"

// Draws two pixels left of and above the given point: for X = 10, Y = 6 the arrow object gets 8
// and 4.
void CyWindowRenderer::PaintRightArrow(QPainter *Canvas, int32_t X, int32_t Y, int32_t Size, TColor Color) {
    ArrowRenderer()->getRightArrow()->Draw(Canvas, X - 2, Y - 2, Size, Color);
}

void CyWindowRenderer::PaintRightArrow(const Ref<IxCanvas> &Canvas, int32_t X, int32_t Y, int32_t Size, TColor Color) {
    // X and Y are passed on unchanged to the painter overload, so the canvas must carry no offset
    // of its own here.
    yAssert(Canvas->getXOffset() == 0 && Canvas->getYOffset() == 0, __FILE__, __LINE__);
    // Declared before the adapter and therefore destroyed after it: the paint scope still stands
    // while the adapter and its painter are in use.
    TxCanvasPaint Paint(Canvas.get(), TxGDIs(), true);
    TCanvasAdapter Adapter(Canvas);
    PaintRightArrow(Adapter.getPainter(), X, Y, Size, Color);
}

void CyWindowRenderer::PaintCloseButton(QPainter *Canvas, const QRect &Rect, bool IsActive, bool IsHot,
                                        bool IsPressed) {
    GlyphRenderer()->getCloseButton()->Draw(Canvas, Rect, IsActive, IsHot, IsPressed, Theme().CloseGlyphEnabled,
                                            Theme().CloseGlyphDisabled);
}

// The unsaved-changes glyph gives way to the plain close glyph while the button is hot or pressed,
// so the user sees what a click does. Both take the same close colours.
void CyWindowRenderer::PaintCloseButtonDirty(QPainter *Canvas, const QRect &Rect, bool IsActive, bool IsHot,
                                             bool IsPressed) {
    const Ref<IyGlyphRendererGlyph> Glyph = IsHot || IsPressed ? GlyphRenderer()->getCloseButton()
                                                               : GlyphRenderer()->getCloseButtonDirty();
    Glyph->Draw(Canvas, Rect, IsActive, IsHot, IsPressed, Theme().CloseGlyphEnabled, Theme().CloseGlyphDisabled);
}

void CyWindowRenderer::PaintDockButton(QPainter *Canvas, const QRect &Rect, bool IsActive, bool IsHot, bool IsPressed) {
    GlyphRenderer()->getDockButton()->Draw(Canvas, Rect, IsActive, IsHot, IsPressed, Theme().DockGlyphEnabled,
                                           Theme().DockGlyphDisabled);
}

void CyWindowRenderer::PaintFloatButton(QPainter *Canvas, const QRect &Rect, bool IsActive, bool IsHot,
                                        bool IsPressed) {
    GlyphRenderer()->getFloatButton()->Draw(Canvas, Rect, IsActive, IsHot, IsPressed, Theme().FloatGlyphEnabled,
                                            Theme().FloatGlyphDisabled);
}

// Scroll buttons have no hot or pressed look: both flags go down as false, and just IsActive
// varies.
void CyWindowRenderer::PaintLeftScrollButton(QPainter *Canvas, const QRect &Rect, bool IsActive) {
    GlyphRenderer()->getLeftArrow()->Draw(Canvas, Rect, IsActive, false, false, Theme().ScrollGlyphEnabled,
                                          Theme().ScrollGlyphDisabled);
}

void CyWindowRenderer::PaintLeftScrollButton(const Ref<IxCanvas> &Canvas, const QRect &Rect, bool IsActive) {
    GlyphRenderer()->getLeftArrow()->Draw(Canvas, Rect, IsActive, false, false, Theme().ScrollGlyphEnabled,
                                          Theme().ScrollGlyphDisabled);
}

void CyWindowRenderer::PaintRightScrollButton(QPainter *Canvas, const QRect &Rect, bool IsActive) {
    GlyphRenderer()->getRightArrow()->Draw(Canvas, Rect, IsActive, false, false, Theme().ScrollGlyphEnabled,
                                           Theme().ScrollGlyphDisabled);
}

void CyWindowRenderer::PaintRightScrollButton(const Ref<IxCanvas> &Canvas, const QRect &Rect, bool IsActive) {
    GlyphRenderer()->getRightArrow()->Draw(Canvas, Rect, IsActive, false, false, Theme().ScrollGlyphEnabled,
                                           Theme().ScrollGlyphDisabled);
}

// A square whose side is the small glyph size of the bar font, without DPI scaling. The five
// button sizes in the header come from here, so they change together.
QSize CyWindowRenderer::GlyphSize() {
    const int32_t G = FontManager()->getSmallGlyphSizes(BarFontGUID);
    return {G, G};
}

// Three wide, and as high as the buttons, so that it lines up with them.
QSize CyWindowRenderer::GetRightArrowSize() { return {3, FontManager()->getSmallGlyphSizes(BarFontGUID)}; }

// Made on the first call and kept until the process ends; the language makes this initialisation
// happen once, even when threads race for it.
Ref<IyWindowRenderer> WindowRenderer() {
    static const Ref<IyWindowRenderer> Renderer = New<CyWindowRenderer>();
    return Renderer;
}
