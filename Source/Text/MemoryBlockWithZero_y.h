#pragma once
// Growable memory counted in fixed-size blocks in which every byte gained is
// zero, so a new block needs no initialisation. Under the line records.

#include "Collections/Memory_y.h"

class IyMemoryBlockWithZero : public virtual IyObject {
public:
    // Grows by ExtraBlockCount blocks (shrinks for a negative count); the new
    // block count. The address may move: read getP again afterwards.
    virtual Int64 AllocateExtraBlocks(Int64 ExtraBlockCount) = 0;
    virtual void *getP() = 0;
    virtual Int64 getBlockCount() = 0;
};

class CyMemoryBlockWithZero : public CyObject, public virtual IyMemoryBlockWithZero {
public:
    explicit CyMemoryBlockWithZero(Int64 BlockSize);
    Int64 AllocateExtraBlocks(Int64 ExtraBlockCount) override;
    // Grows like AllocateExtraBlocks but leaves the new blocks as they come,
    // for a caller that writes every byte of them at once: the zeroing would
    // be a second pass over memory that is about to be filled.
    Int64 AllocateExtraBlocksUnfilled(Int64 ExtraBlockCount);
    void *getP() override { return _Memory->getP(); }
    Int64 getBlockCount() override { return _Memory->getByteCount() / _BlockSize; }

private:
    const Int64 _BlockSize;
    Ref<IyMemory> _Memory;
};
