#pragma once
// The close button inside each tab and the two scroll buttons at the ends of
// a page control's tab row. Both are made anew for every use: they read
// their rectangle and state from the control at that moment and paint
// themselves. Their glyphs (cross, unsaved dot, arrows) and the glyph size
// come from the workbench's window renderer, which stands above the
// controls and installs itself at start-up through SetPageControlGlyphs;
// until then plain drawn glyphs of 16 pixels stand in.

#include "Collections/Quintle_y.h"

#include <QRect>

class QPainter;
class TPageControlW;

enum class TScrollButtontype { btLeftScrollButton, btRightScrollButton };

class IyPageControlGlyphs : public virtual IyObject {
public:
    // The glyph size at 96 DPI (the small glyph size of the bar font).
    virtual int32_t GetGlyphSize() = 0;
    virtual void PaintCloseButton(QPainter *Canvas, const QRect &Rect, bool IsActive, bool IsHot, bool IsPressed) = 0;
    virtual void PaintCloseButtonDirty(QPainter *Canvas, const QRect &Rect, bool IsActive, bool IsHot,
                                       bool IsPressed) = 0;
    virtual void PaintLeftScrollButton(QPainter *Canvas, const QRect &Rect, bool IsEnabled) = 0;
    virtual void PaintRightScrollButton(QPainter *Canvas, const QRect &Rect, bool IsEnabled) = 0;
};

// None restores the stand-in.
void SetPageControlGlyphs(const Ref<IyPageControlGlyphs> &Glyphs);
Ref<IyPageControlGlyphs> PageControlGlyphs();

class IyCloseButton : public virtual IyObject {
public:
    virtual void Paint() = 0;
    virtual TyRect getRect() = 0;
    virtual bool getIsActive() = 0;
    virtual bool getIsCaptured() = 0;
    virtual bool getIsDirty() = 0;
    virtual bool getIsHot() = 0;
    virtual bool getIsPressed() = 0;
};

class IyScrollButton : public virtual IyObject {
public:
    virtual void Paint() = 0;
    virtual TyRect getRect() = 0;
    virtual TyRect getImageRect() = 0;
    virtual bool getIsEnabled() = 0;
    virtual bool getIsHot() = 0;
};

class CyCloseButton : public CyObject, public virtual IyCloseButton {
public:
    CyCloseButton(TPageControlW *PageControlW, int32_t PageIndex)
        : _PageControlW(PageControlW), _PageIndex(PageIndex) {}

    void Paint() override;
    TyRect getRect() override;
    bool getIsActive() override;
    bool getIsCaptured() override;
    bool getIsDirty() override;
    bool getIsHot() override;
    bool getIsPressed() override;

private:
    TPageControlW *const _PageControlW;
    const int32_t _PageIndex;
};

class CyScrollButton : public CyObject, public virtual IyScrollButton {
public:
    CyScrollButton(TPageControlW *PageControlW, TScrollButtontype ScrollButtontype)
        : _PageControlW(PageControlW), _ScrollButtontype(ScrollButtontype) {}

    void Paint() override;
    TyRect getRect() override;
    TyRect getImageRect() override;
    bool getIsEnabled() override;
    bool getIsHot() override;

private:
    TPageControlW *const _PageControlW;
    const TScrollButtontype _ScrollButtontype;
};
