#pragma once
// The geometry of a docked window in one direction: the smallest extent and
// the preferred one (-1: it takes a share of the room that is left).

#include "Collections/Quintle_y.h"

class IyDockHostGeometry : public virtual IyObject {
public:
    virtual int32_t getMin() = 0;
    virtual int32_t getPreferred() = 0;
};

class CyDockHostGeometry : public CyObject, public virtual IyDockHostGeometry {
public:
    CyDockHostGeometry(int32_t Min, int32_t Preferred) : _Min(Min), _Preferred(Preferred) {}
    int32_t getMin() override { return _Min; }
    int32_t getPreferred() override { return _Preferred; }

private:
    int32_t _Min;
    int32_t _Preferred;
};
