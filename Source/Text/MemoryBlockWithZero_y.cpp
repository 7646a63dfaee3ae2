#include "Text/MemoryBlockWithZero_y.h"

#include "Text/AlignedMapping_y.h"
#include "Text/TextTasks_y.h"

#include <cstring>
#include <sys/mman.h>

namespace {
// Below this a single thread zeroes faster than threads can be started.
constexpr Int64 cParallelZeroBytes = 16 * 1024 * 1024;
constexpr Int64 cLargePage = Int64(2) << 20;
// From this size on a block is a mapping; below a quarter of it, back on the heap.
constexpr Int64 cMappedBytes = 4 * cLargePage;

// The size of a mapping for Count bytes: a power of two, whole large pages.
Int64 MappedSize(Int64 Count) {
    Int64 size = cMappedBytes;
    while (size < Count)
        size *= 2;
    return size;
}

} // namespace

CyMemoryBlockWithZero::CyMemoryBlockWithZero(Int64 BlockSize) : _BlockSize(BlockSize), _Memory(New<CyMemory>()) {}

CyMemoryBlockWithZero::~CyMemoryBlockWithZero() {
    if (_Map)
        ::munmap(_Map, size_t(_MapSize));
}

void CyMemoryBlockWithZero::SetByteCount(Int64 Count) {
    if (!_Map && Count < cMappedBytes) {
        _Memory->AllocateBytes(Count);
        return;
    }
    if (_Map && Count < cMappedBytes / 4) {
        // Back to the heap.
        _Memory->AllocateBytes(Count);
        if (Count > 0)
            std::memcpy(_Memory->getP(), _Map, size_t(Count));
        ::munmap(_Map, size_t(_MapSize));
        _Map = nullptr;
        _MapSize = _MapCount = 0;
        return;
    }
    const Int64 size = MappedSize(Count);
    if (!_Map) {
        // Onto a mapping: the heap's bytes are few, copied once.
        void *map = MapAligned(size_t(size), size_t(cLargePage), PROT_READ | PROT_WRITE, true);
        const Int64 kept = _Memory->getByteCount();
        if (kept > 0)
            std::memcpy(map, _Memory->getP(), size_t(kept));
        _Memory->AllocateBytes(0);
        _Map = map;
        _MapSize = size;
    } else if (size != _MapSize) {
        // In place when the addresses behind are free, else its pages move to
        // a place at a large page's boundary; the bytes are not copied.
        void *map = ::mremap(_Map, size_t(_MapSize), size_t(size), 0);
        if (map == MAP_FAILED) {
            void *to = MapAligned(size_t(size), size_t(cLargePage), PROT_NONE, false);
            map = ::mremap(_Map, size_t(_MapSize), size_t(size), MREMAP_MAYMOVE | MREMAP_FIXED, to);
            if (map == MAP_FAILED)
                FatalOutOfMemory();
        }
        _Map = map;
        _MapSize = size;
    }
    _MapCount = Count;
}

Int64 CyMemoryBlockWithZero::AllocateExtraBlocksUnfilled(Int64 ExtraBlockCount) {
    SetByteCount(getByteCount() + ExtraBlockCount * _BlockSize);
    return getBlockCount();
}

Int64 CyMemoryBlockWithZero::AllocateExtraBlocks(Int64 ExtraBlockCount) {
    const Int64 old = getByteCount();
    const Int64 now = AllocateExtraBlocksUnfilled(ExtraBlockCount) * _BlockSize;
    // Shrinking zeroes nothing: bytes past the count are zeroed when regained.
    if (now > old) {
        uint8_t *const from = static_cast<uint8_t *>(getP()) + old;
        const Int64 bytes = now - old;
        if (bytes < cParallelZeroBytes) {
            std::memset(from, 0, size_t(bytes));
        } else {
            // Large growth (a loaded document's records): the first touch of
            // fresh pages is most of the cost, so it is shared out.
            const std::vector<Int64> parts = SplitIntoParts(bytes, NumberOfTasks());
            std::vector<Int64> starts(parts.size());
            for (size_t i = 1; i < parts.size(); ++i)
                starts[i] = starts[i - 1] + parts[i - 1];
            RunTasks__PARALLEL__(Int64(parts.size()), [&](Int64 Task) {
                std::memset(from + starts[size_t(Task)], 0, size_t(parts[size_t(Task)]));
            });
        }
    }
    return now / _BlockSize;
}
