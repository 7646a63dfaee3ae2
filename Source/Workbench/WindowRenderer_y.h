/*
 * Declares a stateless painter behind an interface, plus the accessor for its shared instance. A
 * caller asks for a size, scales it, builds the rectangle and passes that to the matching paint
 * method along with the button's state. Some buttons can be painted on either of two canvas kinds,
 * a QPainter or an IxCanvas, while the caption buttons take a QPainter alone.
 */
#pragma once
// The buttons of tool-window and dock-host captions (close, close with
// unsaved changes, dock, float), the tab row's scroll buttons and a small
// right arrow, in the theme's glyph colours, and their sizes.

#include "Drawing/Canvas_xT.h"

#include <QRect>
#include <QSize>

class QPainter;

// The caller owns the button's state and passes it at each call: IsActive, IsHot and IsPressed are
// not remembered between paints.
class IyWindowRenderer : public virtual IyObject {
public:
    // Needs a canvas whose X and Y offsets are zero; the implementation asserts this before it
    // forwards to the QPainter overload.
    virtual void PaintRightArrow(const Ref<IxCanvas> &Canvas, int32_t X, int32_t Y, int32_t Size, TColor Color) = 0;
    virtual void PaintRightArrow(QPainter *Canvas, int32_t X, int32_t Y, int32_t Size, TColor Color) = 0;
    virtual void PaintCloseButton(QPainter *Canvas, const QRect &Rect, bool IsActive, bool IsHot, bool IsPressed) = 0;
    // Shows the unsaved-changes mark just while the button is neither hot nor pressed; otherwise
    // it looks like PaintCloseButton.
    virtual void PaintCloseButtonDirty(QPainter *Canvas, const QRect &Rect, bool IsActive, bool IsHot,
                                       bool IsPressed) = 0;
    virtual void PaintDockButton(QPainter *Canvas, const QRect &Rect, bool IsActive, bool IsHot, bool IsPressed) = 0;
    virtual void PaintFloatButton(QPainter *Canvas, const QRect &Rect, bool IsActive, bool IsHot, bool IsPressed) = 0;
    // No hot or pressed parameters, unlike the caption buttons: a scroll button has a single look
    // per IsActive value.
    virtual void PaintLeftScrollButton(const Ref<IxCanvas> &Canvas, const QRect &Rect, bool IsActive) = 0;
    virtual void PaintLeftScrollButton(QPainter *Canvas, const QRect &Rect, bool IsActive) = 0;
    virtual void PaintRightScrollButton(const Ref<IxCanvas> &Canvas, const QRect &Rect, bool IsActive) = 0;
    virtual void PaintRightScrollButton(QPainter *Canvas, const QRect &Rect, bool IsActive) = 0;
    // Unscaled: the callers scale them to their DPI.
    virtual QSize GetRightArrowSize() = 0;
    virtual QSize GetCloseButtonSize() = 0;
    virtual QSize GetDockButtonSize() = 0;
    virtual QSize GetFloatButtonSize() = 0;
    virtual QSize GetLeftScrollButtonSize() = 0;
    virtual QSize GetRightScrollButtonSize() = 0;
};

// Has no fields, so one instance can serve any number of windows.
class CyWindowRenderer : public CyObject, public virtual IyWindowRenderer {
public:
    void PaintRightArrow(const Ref<IxCanvas> &Canvas, int32_t X, int32_t Y, int32_t Size, TColor Color) override;
    void PaintRightArrow(QPainter *Canvas, int32_t X, int32_t Y, int32_t Size, TColor Color) override;
    void PaintCloseButton(QPainter *Canvas, const QRect &Rect, bool IsActive, bool IsHot, bool IsPressed) override;
    void PaintCloseButtonDirty(QPainter *Canvas, const QRect &Rect, bool IsActive, bool IsHot, bool IsPressed) override;
    void PaintDockButton(QPainter *Canvas, const QRect &Rect, bool IsActive, bool IsHot, bool IsPressed) override;
    void PaintFloatButton(QPainter *Canvas, const QRect &Rect, bool IsActive, bool IsHot, bool IsPressed) override;
    void PaintLeftScrollButton(const Ref<IxCanvas> &Canvas, const QRect &Rect, bool IsActive) override;
    void PaintLeftScrollButton(QPainter *Canvas, const QRect &Rect, bool IsActive) override;
    void PaintRightScrollButton(const Ref<IxCanvas> &Canvas, const QRect &Rect, bool IsActive) override;
    void PaintRightScrollButton(QPainter *Canvas, const QRect &Rect, bool IsActive) override;
    QSize GetRightArrowSize() override;
    // The five button sizes share GlyphSize, so the buttons of a caption or tab row come out
    // equally large; the right arrow alone has a width of its own.
    QSize GetCloseButtonSize() override { return GlyphSize(); }
    QSize GetDockButtonSize() override { return GlyphSize(); }
    QSize GetFloatButtonSize() override { return GlyphSize(); }
    QSize GetLeftScrollButtonSize() override { return GlyphSize(); }
    QSize GetRightScrollButtonSize() override { return GlyphSize(); }

private:
    // Static because it depends on the font manager alone and not on the instance.
    static QSize GlyphSize();
};

// The shared renderer, made at the first call. Callers need not keep the reference.
Ref<IyWindowRenderer> WindowRenderer();
