#pragma once
// A block of bytes whose size is fixed when it is made; the bytes are not
// initialised. Running out of memory is a fatal stop, not an exception.

#include "Collections/Quintle_y.h"

// Asks the kernel to back the whole 2 MiB stretches of [P, P + Count) with
// large pages: a block of many megabytes that is filled at once (a loaded
// document, its decoded text, its line records) otherwise costs a page fault
// for every 4 KiB. Only advice: nothing changes where it is not followed.
void AdviseLargePages(void *P, Int64 Count);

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
