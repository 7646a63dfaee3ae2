#include "Text/MemoryBlockWithZero_y.h"

#include "IO/MemoryFixed_y.h"
#include "Text/TextTasks_y.h"

#include <cstring>

namespace {
// Below this a single thread zeroes faster than threads can be started.
constexpr Int64 cParallelZeroBytes = 16 * 1024 * 1024;
} // namespace

CyMemoryBlockWithZero::CyMemoryBlockWithZero(Int64 BlockSize) : _BlockSize(BlockSize), _Memory(New<CyMemory>()) {}

Int64 CyMemoryBlockWithZero::AllocateExtraBlocksUnfilled(Int64 ExtraBlockCount) {
    const Int64 old = _Memory->getByteCount();
    const Int64 now = _Memory->AllocateBytes(old + ExtraBlockCount * _BlockSize);
    if (now > old)
        AdviseLargePages(static_cast<uint8_t *>(_Memory->getP()) + old, now - old);
    return now / _BlockSize;
}

Int64 CyMemoryBlockWithZero::AllocateExtraBlocks(Int64 ExtraBlockCount) {
    const Int64 old = _Memory->getByteCount();
    const Int64 now = AllocateExtraBlocksUnfilled(ExtraBlockCount) * _BlockSize;
    // Shrinking zeroes nothing: bytes past the count are zeroed when regained.
    if (now > old) {
        uint8_t *const from = static_cast<uint8_t *>(_Memory->getP()) + old;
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
