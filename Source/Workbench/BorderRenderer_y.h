#pragma once
// A solid frame of a given width and colour along the outer edge of a
// control. The frame is painted inside the widget (there is no separate
// non-client area): call it from the control's own painting.

#include "Collections/Quintle_y.h"
#include "Drawing/Colors_y.h"

class QPainter;
class QWidget;

class IyBorderRenderer : public virtual IyObject {
public:
    // A band Width pixels wide (unscaled) along all four edges; the inside
    // is not touched; Width 0 paints nothing.
    virtual void DrawBorder(QWidget *WinControl, QPainter *Canvas, TColor Color, int32_t Width) = 0;
};

class CyBorderRenderer : public CyObject, public virtual IyBorderRenderer {
public:
    void DrawBorder(QWidget *WinControl, QPainter *Canvas, TColor Color, int32_t Width) override;
};

Ref<IyBorderRenderer> BorderRenderer();
