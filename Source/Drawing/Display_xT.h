/*
 * Carries positions and areas as objects passed around by Ref, with plain structs for taking the
 * numbers in and out. A point is fixed once made, while a rectangle can be changed through its
 * setters, and everyone holding the same Ref sees the change. Code that needs an independent
 * rectangle has to construct a new one, for instance from getRect64.
 */
#pragma once
// Display points and rectangles: 64-bit positions and areas in device or
// canvas pixels. Rectangles include their left and top edges and exclude
// their right and bottom edges; constructors normalise, setters do not.

#include "Collections/Quintle_y.h"

struct TyPoint64 {
    Int64 X = 0;
    Int64 Y = 0;
};

// Plain edges in whatever order they were written; they are sorted only when a TxDisplayRect is
// constructed from them.
struct TyRect64 {
    Int64 Left = 0;
    Int64 Top = 0;
    Int64 Right = 0;
    Int64 Bottom = 0;
};

class IxDisplayPoint : public virtual IxObject {
public:
    // Returns a new point shifted by (dX, dY) and leaves this one alone.
    virtual Ref<IxDisplayPoint> getDisplayPoint(Int64 dX, Int64 dY) = 0;
    // The low 32 bits of each coordinate, not clamped.
    virtual TyPoint getPoint() = 0;
    virtual TyPoint64 getPoint64() = 0;
    virtual Int64 getX() = 0;
    virtual Int64 getY() = 0;
};

class IxDisplayRect : public virtual IxObject {
public:
    // OverlapRect is assigned in every case; the result says whether the two
    // rectangles share at least one pixel.
    virtual bool Overlap(const Ref<IxDisplayRect> &DisplayRect, Ref<IxDisplayRect> &OverlapRect) = 0;
    // Each edge is cut to its low 32 bits, as in getPoint, so coordinates outside that range come
    // back as different numbers.
    virtual TyRect getRect32() = 0;
    virtual TyRect64 getRect64() = 0;
    // The corner is a snapshot, not linked to the rectangle.
    virtual Ref<IxDisplayPoint> getLT() = 0;
    // Lies just outside the area, since right and bottom are excluded: for 0..10 in both
    // directions it is (10, 10), while the last pixel is (9, 9).
    virtual Ref<IxDisplayPoint> getRB() = 0;
    // The plain difference of the edges: 2..10 is 8 wide. It turns negative when a setter has
    // moved one edge past the other.
    virtual Int64 getWidth() = 0;
    virtual Int64 getHeight() = 0;
    virtual Int64 getLeft() = 0;
    // Moves this edge alone, so the width changes; shifting the rectangle takes both setLeft and
    // setRight.
    virtual void setLeft(Int64 Left) = 0;
    virtual Int64 getTop() = 0;
    virtual void setTop(Int64 Top) = 0;
    virtual Int64 getRight() = 0;
    virtual void setRight(Int64 Right) = 0;
    virtual Int64 getBottom() = 0;
    virtual void setBottom(Int64 Bottom) = 0;
};

class TxDisplayPoint : public TxObject, public virtual IxDisplayPoint {
public:
    TxDisplayPoint(Int64 X, Int64 Y) : _X(X), _Y(Y) {}
    // Widening from 32 bits loses nothing; the way back through getPoint may.
    explicit TxDisplayPoint(const TyPoint &Point) : _X(Point.X), _Y(Point.Y) {}
    explicit TxDisplayPoint(const TyPoint64 &Point) : _X(Point.X), _Y(Point.Y) {}

    Ref<IxDisplayPoint> getDisplayPoint(Int64 dX, Int64 dY) override;
    TyPoint getPoint() override { return TyPoint{int32_t(_X), int32_t(_Y)}; }
    TyPoint64 getPoint64() override { return TyPoint64{_X, _Y}; }
    Int64 getX() override { return _X; }
    Int64 getY() override { return _Y; }

private:
    // Constant, so a point can be shared without one holder moving it for another.
    const Int64 _X;
    const Int64 _Y;
};

class TxDisplayRect : public TxObject, public virtual IxDisplayRect {
public:
    TxDisplayRect(Int64 Left, Int64 Top, Int64 Right, Int64 Bottom);
    TxDisplayRect(const Ref<IxDisplayPoint> &DisplayPoint1, const Ref<IxDisplayPoint> &DisplayPoint2);
    explicit TxDisplayRect(const TyRect &Rect);
    explicit TxDisplayRect(const TyRect64 &Rect);

    bool Overlap(const Ref<IxDisplayRect> &DisplayRect, Ref<IxDisplayRect> &OverlapRect) override;
    TyRect getRect32() override;
    TyRect64 getRect64() override { return TyRect64{_Left, _Top, _Right, _Bottom}; }
    Ref<IxDisplayPoint> getLT() override;
    Ref<IxDisplayPoint> getRB() override;
    Int64 getWidth() override { return _Right - _Left; }
    Int64 getHeight() override { return _Bottom - _Top; }
    Int64 getLeft() override { return _Left; }
    void setLeft(Int64 Left) override { _Left = Left; }
    Int64 getTop() override { return _Top; }
    void setTop(Int64 Top) override { _Top = Top; }
    Int64 getRight() override { return _Right; }
    void setRight(Int64 Right) override { _Right = Right; }
    Int64 getBottom() override { return _Bottom; }
    void setBottom(Int64 Bottom) override { _Bottom = Bottom; }

private:
    // Left <= Right and Top <= Bottom hold after construction, but not necessarily after a setter.
    Int64 _Left, _Top, _Right, _Bottom;
};
