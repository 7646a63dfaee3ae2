#include "json/MemoryWithZero_y.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>

namespace {

// Blocks of this size and more are mapped pages of their own, asked to be
// backed by huge pages: the records of a large document are touched once
// each, and 4 KB pages would make that a page fault every 28 records.
constexpr Int64 cMappedBlockSize = Int64(1) << 21;

bool IsMapped(Int64 Size) { return Size >= cMappedBlockSize; }

// A fresh block of Size zero bytes.
void *NewZeroBlock(Int64 Size) {
    if (!IsMapped(Size)) {
        void *p = std::calloc(size_t(Size), 1);
        if (!p)
            FatalOutOfMemory();
        return p;
    }
    void *p = ::mmap(nullptr, size_t(Size), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        FatalOutOfMemory();
    ::madvise(p, size_t(Size), MADV_HUGEPAGE);
    return p;
}

void FreeZeroBlock(void *P, Int64 Size) {
    if (IsMapped(Size))
        ::munmap(P, size_t(Size));
    else
        std::free(P);
}

} // namespace

CyMemoryWithZero::CyMemoryWithZero() {
    _P = NewZeroBlock(1);
    _Size = 1;
}

CyMemoryWithZero::~CyMemoryWithZero() { FreeZeroBlock(_P, _Size); }

Int64 CyMemoryWithZero::AllocateBytesWithZero(Int64 Count) {
    _Count = Count;
    Int64 size = 1;
    while (Count > size)
        size = 2 * size + 1;
    if (size > _Size) {
        // A fresh zeroed block, so every byte it gains is zero.
        void *p = NewZeroBlock(size);
        std::memcpy(p, _P, size_t(_Size));
        FreeZeroBlock(_P, _Size);
        _P = p;
        _Size = size;
    } else if (size < _Size) {
        // Shrinks keeping the bytes that stay.
        void *p = nullptr;
        if (!IsMapped(_Size))
            p = std::realloc(_P, size_t(size));
        else if (IsMapped(size))
            p = ::mremap(_P, size_t(_Size), size_t(size), MREMAP_MAYMOVE);
        else {
            p = std::malloc(size_t(size));
            if (p) {
                std::memcpy(p, _P, size_t(size));
                FreeZeroBlock(_P, _Size);
            }
        }
        if (!p || p == MAP_FAILED)
            FatalOutOfMemory();
        _P = p;
        _Size = size;
    }
    return Count;
}

Int64 CyMemoryWithZero::AllocateBlockWithZero(Int64 TotalCount, Int64 DeltaCount, Int64 SizeOf) {
    constexpr UInt64 limit = UInt64(1) << 63;
    if (DeltaCount > 0 && UInt64(DeltaCount) >= limit / UInt64(SizeOf) - UInt64(TotalCount))
        FatalOutOfMemory();
    AllocateBytesWithZero((TotalCount + DeltaCount) * SizeOf);
    return TotalCount + DeltaCount;
}
