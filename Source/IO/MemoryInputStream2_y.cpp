/*
 * Copies bytes out of borrowed memory and moves a position that Read, Seek and Rewind share.
 */
#include "IO/MemoryInputStream2_y.h"

#include <algorithm>
#include <cstring>

CyMemoryInputStream2::CyMemoryInputStream2(const void *P, Int64 Count)
    : _P(static_cast<const uint8_t *>(P)), _Count(std::max<Int64>(Count, 0)) {}

Int64 CyMemoryInputStream2::Read(void *P, Int64 Count) {
    // Seek keeps _Where within 0 to _Count, so this upper bound is not negative.
    const Int64 n = std::clamp<Int64>(Count, 0, _Count - _Where);
    if (n > 0) {
        std::memcpy(P, _P + _Where, size_t(n));
        _Where += n;
    }
    return n;
}

Int64 CyMemoryInputStream2::Seek(Int64 Where) {
    _Where = std::clamp<Int64>(Where, 0, _Count);
    return _Where;
}

void CyMemoryInputStream2::Rewind() { _Where = 0; }
