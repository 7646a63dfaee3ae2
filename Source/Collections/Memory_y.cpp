#include "Collections/Memory_y.h"

#include "Collections/Assert_y.h"

#include <cstdlib>

CyMemory::~CyMemory() { std::free(_P); }

Int64 CyMemory::AllocateBytes(Int64 NewByteCount) {
    // A negative count is a caller's programming error.
    yAssert(NewByteCount >= 0, "Source/Collections/Memory_y", __LINE__);
    // Beyond 2^62 bytes no power of two fits the size: no allocator gives that.
    if (NewByteCount > (Int64(1) << 62))
        FatalOutOfMemory();
    const Int64 newSize = NewByteCount == 0 ? 0 : yInt64::Capacity(NewByteCount);
    if (newSize != _ByteSize) {
        if (newSize == 0) {
            std::free(_P);
            _P = nullptr;
        } else {
            void *p = std::realloc(_P, size_t(newSize));
            if (!p)
                FatalOutOfMemory();
            _P = p;
        }
        _ByteSize = newSize;
    }
    _ByteCount = NewByteCount;
    return _ByteCount;
}
