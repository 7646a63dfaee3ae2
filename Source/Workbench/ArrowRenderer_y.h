#pragma once
// Solid triangular arrows in four directions and any colour.

#include "Drawing/Canvas_xT.h"

#include <QPolygon>

class QPainter;

enum class TScrollDirection { sdLeft, sdRight, sdUp, sdDown };

class IyArrowRendererArrow : public virtual IyObject {
public:
    // The canvas must carry no offset (an assertion otherwise).
    virtual void Draw(const Ref<IxCanvas> &Canvas, int32_t X, int32_t Y, int32_t Size, TColor Color) = 0;
    virtual void Draw(QPainter *Canvas, int32_t X, int32_t Y, int32_t Size, TColor Color) = 0;
};

class IyArrowRenderer : public virtual IyObject {
public:
    virtual Ref<IyArrowRendererArrow> getLeftArrow() = 0;
    virtual Ref<IyArrowRendererArrow> getUpArrow() = 0;
    virtual Ref<IyArrowRendererArrow> getRightArrow() = 0;
    virtual Ref<IyArrowRendererArrow> getDownArrow() = 0;
};

class CyArrowRendererArrow : public CyObject, public virtual IyArrowRendererArrow {
public:
    explicit CyArrowRendererArrow(TScrollDirection ScrollDirection) : _ScrollDirection(ScrollDirection) {}
    void Draw(const Ref<IxCanvas> &Canvas, int32_t X, int32_t Y, int32_t Size, TColor Color) override;
    void Draw(QPainter *Canvas, int32_t X, int32_t Y, int32_t Size, TColor Color) override;
    // The triangle filled for an arrow at (X, Y): left and right arrows are
    // Size wide and 2·Size high, up and down arrows the other way round.
    static QPolygon Corners(TScrollDirection ScrollDirection, int32_t X, int32_t Y, int32_t Size);

private:
    TScrollDirection _ScrollDirection;
};

class CyArrowRenderer : public CyObject, public virtual IyArrowRenderer {
public:
    CyArrowRenderer();
    Ref<IyArrowRendererArrow> getLeftArrow() override { return _LeftArrow; }
    Ref<IyArrowRendererArrow> getUpArrow() override { return _UpArrow; }
    Ref<IyArrowRendererArrow> getRightArrow() override { return _RightArrow; }
    Ref<IyArrowRendererArrow> getDownArrow() override { return _DownArrow; }

private:
    Ref<IyArrowRendererArrow> _LeftArrow, _UpArrow, _RightArrow, _DownArrow;
};

Ref<IyArrowRenderer> ArrowRenderer();

// A QColor of a resolved colour value.
QColor QColorOfTColor(TColor Color);
