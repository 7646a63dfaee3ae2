#pragma once
// The growable raw memory block under the program's own containers. Its
// allocated size is always the next power of two of the bytes in use, so a
// run of small growth steps reallocates only a logarithmic number of times.

#include "Collections/Quintle_y.h"

class IyMemory : public virtual IyObject {
public:
    // Sets the number of bytes in use and resizes the block when its power of
    // two changes (the kept bytes stay); P may move. Returns the new count.
    virtual Int64 AllocateBytes(Int64 NewByteCount) = 0;
    // The first byte; null while the size is 0.
    virtual void *getP() = 0;
    virtual Int64 getByteCount() = 0;
};

class CyMemory : public CyObject, public virtual IyMemory {
public:
    CyMemory() = default;
    ~CyMemory() override;

    Int64 AllocateBytes(Int64 NewByteCount) override;
    void *getP() override { return _P; }
    Int64 getByteCount() override { return _ByteCount; }
    // The allocated size: 0 or the smallest power of two >= the count.
    Int64 getByteSize() const { return _ByteSize; }

private:
    void *_P = nullptr;
    Int64 _ByteCount = 0;
    Int64 _ByteSize = 0;
};
