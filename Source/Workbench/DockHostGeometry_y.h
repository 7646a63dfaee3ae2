#pragma once
// The values a docking area describes its row with: the direction, a view of
// a rectangle by direction, the geometry of a window in one direction (the
// smallest extent and the preferred one, -1: it takes a share of the room
// that is left) and in both, and two parallel lists over the dock hosts of
// one area: the geometries they ask for and the extents they have.

#include "Collections/Quintle_y.h"

#include <QRect>

#include <vector>

enum class TyDockHostDirection { dirHorizontal = 0, dirVertical = 1 };

// The other direction: a box docked into a row becomes a column.
inline TyDockHostDirection OtherDirection(TyDockHostDirection Direction) {
    return Direction == TyDockHostDirection::dirHorizontal ? TyDockHostDirection::dirVertical
                                                           : TyDockHostDirection::dirHorizontal;
}

// Left, top, right and bottom of a rectangle that belongs to the caller.
struct TyRect32 {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TyRect32 &) const = default;
};

class IyDockHostRect : public virtual IyObject {
public:
    virtual int32_t getLeftOrTop(TyDockHostDirection Direction) = 0;
    virtual void setLeftOrTop(TyDockHostDirection Direction, int32_t LeftOrTop) = 0;
    virtual int32_t getRightOrBottom(TyDockHostDirection Direction) = 0;
    virtual void setRightOrBottom(TyDockHostDirection Direction, int32_t RightOrBottom) = 0;
};

// Reads and writes the caller's rectangle in place; the caller keeps it
// alive while the view is used.
class CyDockHostRect : public CyObject, public virtual IyDockHostRect {
public:
    explicit CyDockHostRect(TyRect32 *P) : _P(P) {}
    int32_t getLeftOrTop(TyDockHostDirection Direction) override;
    void setLeftOrTop(TyDockHostDirection Direction, int32_t LeftOrTop) override;
    int32_t getRightOrBottom(TyDockHostDirection Direction) override;
    void setRightOrBottom(TyDockHostDirection Direction, int32_t RightOrBottom) override;

private:
    TyRect32 *_P;
};

class IyDockHostGeometry : public virtual IyObject {
public:
    virtual int32_t getMin() = 0;
    virtual int32_t getPreferred() = 0;
};

// Immutable: a changed geometry is a new object.
class CyDockHostGeometry : public CyObject, public virtual IyDockHostGeometry {
public:
    CyDockHostGeometry(int32_t Min, int32_t Preferred) : _Min(Min), _Preferred(Preferred) {}
    int32_t getMin() override { return _Min; }
    int32_t getPreferred() override { return _Preferred; }
    // "(Min,Preferred)"
    QString getToStr() override;

private:
    int32_t _Min;
    int32_t _Preferred;
};

class IyDockHostGeometry2D : public virtual IyObject {
public:
    virtual Ref<IyDockHostGeometry> getGeometryX() = 0;
    virtual Ref<IyDockHostGeometry> getGeometryY() = 0;
    // GeometryX in a row, GeometryY in a column.
    virtual Ref<IyDockHostGeometry> getGeometry(TyDockHostDirection Direction) = 0;
};

// Shares its two geometries: every window of a group holds the group's
// objects until one of them is replaced.
class CyDockHostGeometry2D : public CyObject, public virtual IyDockHostGeometry2D {
public:
    CyDockHostGeometry2D(const Ref<IyDockHostGeometry> &GeometryX, const Ref<IyDockHostGeometry> &GeometryY)
        : _GeometryX(GeometryX), _GeometryY(GeometryY) {}
    Ref<IyDockHostGeometry> getGeometryX() override { return _GeometryX; }
    Ref<IyDockHostGeometry> getGeometryY() override { return _GeometryY; }
    Ref<IyDockHostGeometry> getGeometry(TyDockHostDirection Direction) override;
    // "(x),(y)"
    QString getToStr() override;

private:
    Ref<IyDockHostGeometry> _GeometryX;
    Ref<IyDockHostGeometry> _GeometryY;
};

class IyDockHostGeometries : public virtual IyObject {
public:
    // Index 0 … Count; Count appends.
    virtual void InsertBefore(int32_t Index, const Ref<IyDockHostGeometry> &DockHostGeometry) = 0;
    // Index -1 … Count-1; -1 prepends.
    virtual void InsertAfter(int32_t Index, const Ref<IyDockHostGeometry> &DockHostGeometry) = 0;
    virtual void InsertAtBegin(const Ref<IyDockHostGeometry> &DockHostGeometry) = 0;
    virtual void InsertAtEnd(const Ref<IyDockHostGeometry> &DockHostGeometry) = 0;
    virtual void Remove(int32_t Index) = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<IyDockHostGeometry> getDockHostGeometries(int32_t Index) = 0;
    virtual void setDockHostGeometries(int32_t Index, const Ref<IyDockHostGeometry> &DockHostGeometry) = 0;
};

class CyDockHostGeometries : public CyObject, public virtual IyDockHostGeometries {
public:
    void InsertBefore(int32_t Index, const Ref<IyDockHostGeometry> &DockHostGeometry) override;
    void InsertAfter(int32_t Index, const Ref<IyDockHostGeometry> &DockHostGeometry) override;
    void InsertAtBegin(const Ref<IyDockHostGeometry> &DockHostGeometry) override;
    void InsertAtEnd(const Ref<IyDockHostGeometry> &DockHostGeometry) override;
    void Remove(int32_t Index) override;
    int32_t getCount() override { return int32_t(_DockHostGeometries.size()); }
    Ref<IyDockHostGeometry> getDockHostGeometries(int32_t Index) override { return _DockHostGeometries[Index]; }
    void setDockHostGeometries(int32_t Index, const Ref<IyDockHostGeometry> &DockHostGeometry) override {
        _DockHostGeometries[Index] = DockHostGeometry;
    }
    // "(Min,Preferred)" of each, without separator.
    QString getToStr() override;

private:
    std::vector<Ref<IyDockHostGeometry>> _DockHostGeometries;
};

class IyDockHostABC : public virtual IyObject {
public:
    virtual int32_t getWidthOrHeight() = 0;
    virtual void setWidthOrHeight(int32_t WidthOrHeight) = 0;
};

class CyDockHostABC : public CyObject, public virtual IyDockHostABC {
public:
    // -999 marks "not measured yet"; every creator sets the real value.
    CyDockHostABC() : _WidthOrHeight(-999) {}
    explicit CyDockHostABC(int32_t WidthOrHeight) : _WidthOrHeight(WidthOrHeight) {}
    int32_t getWidthOrHeight() override { return _WidthOrHeight; }
    void setWidthOrHeight(int32_t WidthOrHeight) override { _WidthOrHeight = WidthOrHeight; }
    QString getToStr() override { return QString::number(_WidthOrHeight); }

private:
    int32_t _WidthOrHeight;
};

// The items are objects with identity: a clone holds the same items, so an
// extent set through one list shows in the other, while insertions and
// removals stay in the list they were made in.
class IyDockHostABCs : public virtual IyObject {
public:
    virtual Ref<IyDockHostABCs> Clone() = 0;
    virtual void InsertBefore(int32_t Index, const Ref<IyDockHostABC> &DockHostABC) = 0;
    virtual void InsertAfter(int32_t Index, const Ref<IyDockHostABC> &DockHostABC) = 0;
    virtual void InsertAtBegin(const Ref<IyDockHostABC> &DockHostABC) = 0;
    virtual void InsertAtEnd(const Ref<IyDockHostABC> &DockHostABC) = 0;
    virtual void Remove(int32_t Index) = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<IyDockHostABC> getDockHostABCs(int32_t Index) = 0;
};

class CyDockHostABCs : public CyObject, public virtual IyDockHostABCs {
public:
    CyDockHostABCs() = default;
    // A list of the given extents, each a new item.
    explicit CyDockHostABCs(std::initializer_list<int32_t> WidthOrHeights);
    Ref<IyDockHostABCs> Clone() override;
    void InsertBefore(int32_t Index, const Ref<IyDockHostABC> &DockHostABC) override;
    void InsertAfter(int32_t Index, const Ref<IyDockHostABC> &DockHostABC) override;
    void InsertAtBegin(const Ref<IyDockHostABC> &DockHostABC) override;
    void InsertAtEnd(const Ref<IyDockHostABC> &DockHostABC) override;
    void Remove(int32_t Index) override;
    int32_t getCount() override { return int32_t(_DockHostABCs.size()); }
    Ref<IyDockHostABC> getDockHostABCs(int32_t Index) override { return _DockHostABCs[Index]; }
    // "%d, " of each.
    QString getToStr() override;

private:
    std::vector<Ref<IyDockHostABC>> _DockHostABCs;
};
