/*
 * Gets aligned memory out of mmap, which by itself promises page alignment and no more, by mapping
 * too much and handing the slack on both sides back.
 */
#include "Text/AlignedMapping_y.h"

#include "Collections/Quintle_y.h"

#include <cstdint>
#include <sys/mman.h>

void *MapAligned(size_t Bytes, size_t Alignment, int Protection, bool Large) {
    // One alignment more is mapped, then cut to the aligned stretch.
    const size_t mapped = Bytes + Alignment;
    void *map = ::mmap(nullptr, mapped, Protection, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED)
        FatalOutOfMemory();
    const auto at = reinterpret_cast<uintptr_t>(map);
    // Rounds up to a multiple; the mask needs a power of two. With at 0x5000 and Alignment 0x4000
    // this gives 0x8000, and the 0x3000 bytes before it are unmapped.
    const uintptr_t aligned = (at + Alignment - 1) & ~uintptr_t(Alignment - 1);
    if (aligned > at)
        ::munmap(map, aligned - at);
    if (at + mapped > aligned + Bytes)
        ::munmap(reinterpret_cast<void *>(aligned + Bytes), at + mapped - (aligned + Bytes));
#ifdef MADV_HUGEPAGE
    if (Large)
        (void)::madvise(reinterpret_cast<void *>(aligned), Bytes, MADV_HUGEPAGE);
#endif
    return reinterpret_cast<void *>(aligned);
}
