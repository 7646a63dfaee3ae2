#include "Collections/Memory_y.h"

#include "Collections/Assert_y.h"

#include <cstdlib>

namespace {

// The smallest power of two >= Count (Count > 0): the highest bit of Count - 1
// spread into every lower bit, plus one.
Int64 NextPowerOfTwo(Int64 Count) {
    UInt64 v = UInt64(Count) - 1;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    v |= v >> 32;
    return Int64(v + 1);
}

} // namespace

CyMemory::~CyMemory() { std::free(_P); }

Int64 CyMemory::AllocateBytes(Int64 NewByteCount) {
    // A negative count is a caller's programming error.
    yAssert(NewByteCount >= 0, "Source/Collections/Memory_y", __LINE__);
    // Beyond 2^62 bytes no power of two fits the size: no allocator gives that.
    if (NewByteCount > (Int64(1) << 62))
        FatalOutOfMemory();
    const Int64 newSize = NewByteCount == 0 ? 0 : NextPowerOfTwo(NewByteCount);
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
