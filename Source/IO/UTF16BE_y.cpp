/*
 * Turns each unit around, 0x1234 to 0x3412, so a second pass restores the text.
 */
#include "IO/UTF16BE_y.h"

#include <cstring>

void CyUTF16BE::SwapByteOrder(void *P, Int64 Count) {
    auto *b = static_cast<unsigned char *>(P);
    const Int64 units = Count / 2;
    for (Int64 i = 0; i < units; ++i) {
        uint16_t u;
        // Copying through memcpy allows an unaligned P.
        std::memcpy(&u, b + 2 * i, 2);
        u = uint16_t((u << 8) | (u >> 8));
        std::memcpy(b + 2 * i, &u, 2);
    }
}
