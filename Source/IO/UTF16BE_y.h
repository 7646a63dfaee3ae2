#pragma once
// Byte-order swap of UTF-16 text in place, for the big-endian converters.

#include "Collections/Quintle_y.h"

struct CyUTF16BE {
    // Exchanges the two bytes of each of the first Count div 2 units at P
    // (Count is a number of bytes; an odd last byte stays).
    static void SwapByteOrder(void *P, Int64 Count);
};
