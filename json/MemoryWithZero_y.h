#pragma once
// A growable raw block whose bytes are zero when first handed out, so that
// records laid into it start empty. It grows to sizes 2^k - 1 by taking a
// fresh zeroed block and copying, which moves the contents O(log n) times;
// it shrinks in place and keeps the bytes that stay.

#include "Collections/Quintle_y.h"

class IyMemoryWithZero : public virtual IyObject {
public:
    // Room for TotalCount + DeltaCount elements of SizeOf bytes; returns that
    // element count. A byte count that would reach 2^63 ends the process as
    // an exhausted heap does.
    virtual Int64 AllocateBlockWithZero(Int64 TotalCount, Int64 DeltaCount, Int64 SizeOf) = 0;
    // Room for at least Count bytes; returns Count.
    virtual Int64 AllocateBytesWithZero(Int64 Count) = 0;
    // Changes whenever the block grows or shrinks: read it after allocating.
    virtual void *getP() = 0;
    // The byte count last requested.
    virtual Int64 getCount() = 0;
};

class CyMemoryWithZero : public CyObject, public virtual IyMemoryWithZero {
public:
    CyMemoryWithZero();
    ~CyMemoryWithZero() override;
    CyMemoryWithZero(const CyMemoryWithZero &) = delete;
    CyMemoryWithZero &operator=(const CyMemoryWithZero &) = delete;

    Int64 AllocateBlockWithZero(Int64 TotalCount, Int64 DeltaCount, Int64 SizeOf) override;
    Int64 AllocateBytesWithZero(Int64 Count) override;
    void *getP() override { return _P; }
    Int64 getCount() override { return _Count; }
    // The block's size in bytes, always 2^k - 1.
    Int64 getSize() const { return _Size; }

private:
    void *_P = nullptr;
    Int64 _Count = 0;
    Int64 _Size = 0;
};
