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

// Small blocks live on the heap; from a few megabytes on, the block is a
// mapping of its own in large pages that grows by moving its pages, never by
// copying its bytes into fresh ones (a copy the heap makes once its mapping
// threshold has risen), so a big load's records are written once.
class CyMemoryBlockWithZero : public CyObject, public virtual IyMemoryBlockWithZero {
public:
    explicit CyMemoryBlockWithZero(Int64 BlockSize);
    ~CyMemoryBlockWithZero() override;
    Int64 AllocateExtraBlocks(Int64 ExtraBlockCount) override;
    // Grows like AllocateExtraBlocks but leaves the new blocks as they come,
    // for a caller that writes every byte of them at once: the zeroing would
    // be a second pass over memory that is about to be filled.
    Int64 AllocateExtraBlocksUnfilled(Int64 ExtraBlockCount);
    void *getP() override { return _Map ? _Map : _Memory->getP(); }
    Int64 getBlockCount() override { return getByteCount() / _BlockSize; }

private:
    Int64 getByteCount() { return _Map ? _MapCount : _Memory->getByteCount(); }
    // Sets the bytes in use, moving between the heap and a mapping.
    void SetByteCount(Int64 Count);

    const Int64 _BlockSize;
    Ref<IyMemory> _Memory;
    // The mapping, when there is one: its size and the bytes in use.
    void *_Map = nullptr;
    Int64 _MapSize = 0, _MapCount = 0;
};
