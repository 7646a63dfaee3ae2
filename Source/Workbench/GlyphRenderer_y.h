#pragma once
// The program's small monochrome button glyphs (close, unsaved dot, dock,
// float, folding chevrons, tab scroll arrows): SVG pictures kept as
// resources in eight state variants each, recoloured on the fly and drawn
// at the width of the rectangle asked for.

#include "Drawing/Canvas_xT.h"
#include "Drawing/SVGImageList_y.h"

#include <QRect>

class QPainter;

class IyGlyphRendererGlyph : public virtual IyObject {
public:
    // Draws variant 4·IsActive + 2·IsHot + IsPressed at the top-left of Rect,
    // Rect's width square, in EnabledColor when IsActive, else DisabledColor.
    virtual void Draw(const Ref<IxCanvas> &Canvas, const QRect &Rect, bool IsActive, bool IsHot, bool IsPressed,
                      TColor EnabledColor, TColor DisabledColor) = 0;
    virtual void Draw(QPainter *Canvas, const QRect &Rect, bool IsActive, bool IsHot, bool IsPressed,
                      TColor EnabledColor, TColor DisabledColor) = 0;
};

class IyGlyphRenderer : public virtual IyObject {
public:
    virtual Ref<IyGlyphRendererGlyph> getCloseButton() = 0;
    virtual Ref<IyGlyphRendererGlyph> getCloseButtonDirty() = 0;
    virtual Ref<IyGlyphRendererGlyph> getDockButton() = 0;
    virtual Ref<IyGlyphRendererGlyph> getFloatButton() = 0;
    virtual Ref<IyGlyphRendererGlyph> getMinButton() = 0;
    virtual Ref<IyGlyphRendererGlyph> getPlusButton() = 0;
    virtual Ref<IyGlyphRendererGlyph> getLeftArrow() = 0;
    virtual Ref<IyGlyphRendererGlyph> getRightArrow() = 0;
};

class CyGlyphRendererGlyph : public CyObject, public virtual IyGlyphRendererGlyph {
public:
    // Loads the eight resources GlyphResourceName + "_000" … "_111"; a
    // missing one raises.
    explicit CyGlyphRendererGlyph(const QString &GlyphResourceName);

    void Draw(const Ref<IxCanvas> &Canvas, const QRect &Rect, bool IsActive, bool IsHot, bool IsPressed,
              TColor EnabledColor, TColor DisabledColor) override;
    void Draw(QPainter *Canvas, const QRect &Rect, bool IsActive, bool IsHot, bool IsPressed, TColor EnabledColor,
              TColor DisabledColor) override;

    static int32_t VariantIndex(bool IsActive, bool IsHot, bool IsPressed) {
        return 4 * int32_t(IsActive) + 2 * int32_t(IsHot) + int32_t(IsPressed);
    }
    // The SVG text of a glyph resource (names match in any case); raises
    // when there is none.
    static QString ResourceGlyph(const QString &GlyphResourceName);
    TySVGImageList &getDarkSVGImageList() { return _DarkSVGImageList; }
    TySVGImageList &getLightSVGImageList() { return _LightSVGImageList; }

private:
    static void AddResourceGlyph(TySVGImageList &SVGImageList, const QString &GlyphResourceName);

    TySVGImageList _DarkSVGImageList;
    TySVGImageList _LightSVGImageList;
};

class CyGlyphRenderer : public CyObject, public virtual IyGlyphRenderer {
public:
    Ref<IyGlyphRendererGlyph> getCloseButton() override { return Glyph(_CloseButton, "CloseButton"); }
    Ref<IyGlyphRendererGlyph> getCloseButtonDirty() override { return Glyph(_CloseButtonDirty, "CloseButtonDirty"); }
    Ref<IyGlyphRendererGlyph> getDockButton() override { return Glyph(_DockButton, "DockButton"); }
    Ref<IyGlyphRendererGlyph> getFloatButton() override { return Glyph(_FloatButton, "FloatButton"); }
    Ref<IyGlyphRendererGlyph> getMinButton() override { return Glyph(_MinButton, "MinButton"); }
    Ref<IyGlyphRendererGlyph> getPlusButton() override { return Glyph(_PlusButton, "PlusButton"); }
    Ref<IyGlyphRendererGlyph> getLeftArrow() override { return Glyph(_LeftArrow, "LeftArrow"); }
    Ref<IyGlyphRendererGlyph> getRightArrow() override { return Glyph(_RightArrow, "RightArrow"); }

private:
    // A glyph's pictures are read when it is first asked for: the first
    // paint draws two of the eight.
    static Ref<IyGlyphRendererGlyph> Glyph(Ref<IyGlyphRendererGlyph> &Slot, const char *Name);

    Ref<IyGlyphRendererGlyph> _CloseButton, _CloseButtonDirty, _DockButton, _FloatButton, _MinButton, _PlusButton,
        _LeftArrow, _RightArrow;
};

// The process-wide renderer, made on first use.
Ref<IyGlyphRenderer> GlyphRenderer();
