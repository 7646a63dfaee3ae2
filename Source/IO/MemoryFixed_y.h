#pragma once
// A block of bytes whose size is fixed when it is made; the bytes are not
// initialised. Running out of memory is a fatal stop, not an exception.

#include "Collections/Quintle_y.h"

class IyMemoryFixed : public virtual IyObject {
public:
    virtual void *getP() = 0;
    virtual Int64 getCount() = 0;
};

class CyMemoryFixed : public CyObject, public virtual IyMemoryFixed {
public:
    explicit CyMemoryFixed(Int64 Count);
    ~CyMemoryFixed() override;

    void *getP() override { return _P; }
    Int64 getCount() override { return _Count; }

private:
    void *_P;
    const Int64 _Count;
};
