#pragma once
// A data buffer: a block of a size fixed when it is made, a count of valid
// bytes that Trim can only set within that size, and a tail of zero bytes
// laid behind the valid bytes by every Trim. Producers measure first, make a
// buffer of exactly that size and fill it through a CyDataBuilder.

#include "IO/MemoryFixed_y.h"

class IyData : public virtual IyObject {
public:
    // Sets the valid count and zeroes the DataTailCount() bytes after it.
    virtual void Trim(Int64 Count) = 0;
    virtual void *getP() = 0;
    virtual Int64 getCount() = 0;
};

// Length of the zero tail: 8 times the most bytes one UTF-16 code unit needs
// in any supported encoding, fixed once for the process.
Int64 DataTailCount();

class CyData : public CyObject, public virtual IyData {
public:
    explicit CyData(Int64 Count);

    void Trim(Int64 Count) override;
    void *getP() override { return _P; }
    Int64 getCount() override { return _Count; }

private:
    Ref<IyMemoryFixed> _MemoryFixed;
    void *_P;
    Int64 _Count;
    Int64 _CreatedCount;
};
