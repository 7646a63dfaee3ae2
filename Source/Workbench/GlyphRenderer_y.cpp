/*
 * Turns SVG resources into button glyphs that are recoloured and resized at each draw. A glyph
 * loads its eight state variants once into a plain list and copies them into a dark and a light
 * list; drawing picks one list by theme mode, adjusts it, then paints the variant for the state
 * flags. The shared renderer creates each glyph on first request and keeps it.
 */
#include "Workbench/GlyphRenderer_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Drawing/ThemeRenderer_y.h"

#include <QFile>
#include <QPainter>

// The resources live in this static library; they must be registered by
// name from a function outside any namespace.
static void InitGlyphResources() { Q_INIT_RESOURCE(Glyphs); }

namespace {

// The order must agree with VariantIndex, because a picture's list position is its index: active
// and pressed but not hot gives 4 + 0 + 1 = 5, which is "_101".
const char *const GlyphVariants[8] = {"_000", "_001", "_010", "_011", "_100", "_101", "_110", "_111"};

void EnsureGlyphResources() {
    // The static's initialiser makes the registration run once, however many glyphs are loaded.
    static const bool Done = (InitGlyphResources(), true);
    (void)Done;
}

} // namespace

QString CyGlyphRendererGlyph::ResourceGlyph(const QString &GlyphResourceName) {
    EnsureGlyphResources();
    // Qt resource paths are case-sensitive, so "CloseButton_000" is looked up as
    // ":/glyphs/CLOSEBUTTON_000".
    QFile File(QStringLiteral(":/glyphs/") + GlyphResourceName.toUpper());
    if (!File.open(QIODevice::ReadOnly)) {
        static const ResourceString SNoGlyph("GlyphRenderer_y", "Resource %s not found.");
        throw QuintleException(SNoGlyph, {GlyphResourceName});
    }
    return QString::fromUtf8(File.readAll());
}

void CyGlyphRendererGlyph::AddResourceGlyph(TySVGImageList &SVGImageList, const QString &GlyphResourceName) {
    SVGImageList.AddSVG(ResourceGlyph(GlyphResourceName));
}

CyGlyphRendererGlyph::CyGlyphRendererGlyph(const QString &GlyphResourceName) {
    TySVGImageList Plain;
    Plain.BeginUpdate();
    for (const char *Variant : GlyphVariants)
        AddResourceGlyph(Plain, GlyphResourceName + QLatin1String(Variant));
    Plain.EndUpdate();
    _DarkSVGImageList.Add(Plain);
    _LightSVGImageList.Add(Plain);
}

void CyGlyphRendererGlyph::Draw(QPainter *Canvas, const QRect &Rect, bool IsActive, bool IsHot, bool IsPressed,
                                TColor EnabledColor, TColor DisabledColor) {
    if (Rect.width() <= 0)
        return;
    TySVGImageList &List = ThemeRenderer()->getDarkMode() ? _DarkSVGImageList : _LightSVGImageList;
    // Adjust must precede every Draw, since the previous call may have left this list in other
    // colours or at another width.
    List.Adjust(EnabledColor, DisabledColor, Rect.width());
    List.Draw(Canvas, Rect.left(), Rect.top(), VariantIndex(IsActive, IsHot, IsPressed), IsActive);
}

void CyGlyphRendererGlyph::Draw(const Ref<IxCanvas> &Canvas, const QRect &Rect, bool IsActive, bool IsHot,
                                bool IsPressed, TColor EnabledColor, TColor DisabledColor) {
    TxCanvasPaint Paint(Canvas.get(), TxGDIs(), true);
    TCanvasAdapter Adapter(Canvas);
    // The painter gets the rectangle with the canvas offset taken off: left 50 with an x offset of
    // 20 is drawn at 30.
    const QRect Moved = Rect.translated(-int(Canvas->getXOffset()), -int(Canvas->getYOffset()));
    Draw(Adapter.getPainter(), Moved, IsActive, IsHot, IsPressed, EnabledColor, DisabledColor);
}

Ref<IyGlyphRendererGlyph> CyGlyphRenderer::Glyph(Ref<IyGlyphRendererGlyph> &Slot, const char *Name) {
    // If loading raises, the slot stays empty and the next request tries again.
    if (!Slot)
        Slot = New<CyGlyphRendererGlyph>(QLatin1String(Name));
    return Slot;
}

Ref<IyGlyphRenderer> GlyphRenderer() {
    static const Ref<IyGlyphRenderer> Renderer = New<CyGlyphRenderer>();
    return Renderer;
}
