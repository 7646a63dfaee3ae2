#include "json/MemoryWithZero_y.h"

#include <cstdlib>
#include <cstring>

CyMemoryWithZero::CyMemoryWithZero() {
    _P = std::calloc(1, 1);
    if (!_P)
        FatalOutOfMemory();
    _Size = 1;
}

CyMemoryWithZero::~CyMemoryWithZero() { std::free(_P); }

Int64 CyMemoryWithZero::AllocateBytesWithZero(Int64 Count) {
    _Count = Count;
    Int64 size = 1;
    while (Count > size)
        size = 2 * size + 1;
    if (size > _Size) {
        void *p = std::calloc(size_t(size), 1);
        if (!p)
            FatalOutOfMemory();
        std::memcpy(p, _P, size_t(_Size));
        std::free(_P);
        _P = p;
        _Size = size;
    } else if (size < _Size) {
        void *p = std::realloc(_P, size_t(size));
        if (!p)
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
