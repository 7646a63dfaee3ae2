#pragma once
// One rectangle per dock host of a docking area, made from the extents along
// its direction: in a row the hosts stand side by side over the full height,
// in a column one below the other over the full width.

#include "Workbench/DockHostGeometry_y.h"

class IyDockHostArea : public virtual IyObject {
public:
    virtual int32_t getLeftOrTop(TyDockHostDirection Direction) = 0;
    // One past the last pixel.
    virtual int32_t getRightOrBottom(TyDockHostDirection Direction) = 0;
    virtual int32_t getWidthOrHeight(TyDockHostDirection Direction) = 0;
    virtual QRect getRect() = 0;
};

class CyDockHostArea : public CyObject, public virtual IyDockHostArea {
public:
    CyDockHostArea(int32_t Left, int32_t Top, int32_t Width, int32_t Height)
        : _Left(Left), _Top(Top), _Width(Width), _Height(Height) {}
    int32_t getLeftOrTop(TyDockHostDirection Direction) override;
    int32_t getRightOrBottom(TyDockHostDirection Direction) override {
        return getLeftOrTop(Direction) + getWidthOrHeight(Direction);
    }
    int32_t getWidthOrHeight(TyDockHostDirection Direction) override;
    QRect getRect() override { return QRect(_Left, _Top, _Width, _Height); }

private:
    int32_t _Left, _Top, _Width, _Height;
};

class IyDockHostAreas : public virtual IyObject {
public:
    virtual int32_t getCount() = 0;
    virtual Ref<IyDockHostArea> getDockHostAreas(int32_t Index) = 0;
};

class CyDockHostAreas : public CyObject, public virtual IyDockHostAreas {
public:
    CyDockHostAreas(const Ref<IyDockHostABCs> &DockHostABCs, TyDockHostDirection Direction, int32_t Width,
                    int32_t Height);
    int32_t getCount() override { return int32_t(_DockHostAreas.size()); }
    Ref<IyDockHostArea> getDockHostAreas(int32_t Index) override { return _DockHostAreas[Index]; }
    // Each area's height followed by ", ".
    QString getToStr() override;

private:
    std::vector<Ref<IyDockHostArea>> _DockHostAreas;
};
