/*
 * Allocates fixed-size blocks and advises large pages for the big ones.
 */
#include "IO/MemoryFixed_y.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>

void AdviseLargePages(void *P, Int64 Count) {
    constexpr uintptr_t cLarge = uintptr_t(2) << 20;
    if (!P || Count < Int64(2 * cLarge))
        return;
    // Rounds the start up and the end down to 2 MiB: a block from 3 to 9 MiB is advised from 4 to
    // 8.
    const uintptr_t from = (reinterpret_cast<uintptr_t>(P) + cLarge - 1) & ~(cLarge - 1);
    const uintptr_t to = (reinterpret_cast<uintptr_t>(P) + uintptr_t(Count)) & ~(cLarge - 1);
    // Refused advice (no large pages, memory not from mmap) leaves ordinary pages.
    if (to > from)
        (void)madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE);
}

CyMemoryFixed::CyMemoryFixed(Int64 Count) : _P(nullptr), _Count(std::max<Int64>(Count, 0)) {
    // malloc(0) may return null, which would look like exhausted memory.
    _P = std::malloc(size_t(std::max<Int64>(_Count, 1)));
    if (!_P)
        FatalOutOfMemory();
    AdviseLargePages(_P, _Count);
}

CyMemoryFixed::~CyMemoryFixed() { std::free(_P); }
