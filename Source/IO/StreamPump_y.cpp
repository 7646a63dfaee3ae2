/*
 * Copies or discards stream data through one heap block per call. The overloads with a limit share
 * PumpLimited, and the others hand PumpAll a function that decides where each block goes. A short
 * read is passed on as it is, and only a result of 0 or less ends the loop.
 */
#include "IO/StreamPump_y.h"

#include <algorithm>
#include <memory>

namespace {
// At least one byte is allocated, even for a limit of 0. The contents stay uninitialised, so only
// the bytes a read reported may be used.
std::unique_ptr<uint8_t[]> NewBlock(Int64 Count) {
    return std::make_unique_for_overwrite<uint8_t[]>(size_t(std::max<Int64>(Count, 1)));
}

// The limited forms: the block is as large as the limit, but never beyond the
// pump's block size, so a careless limit cannot ask for gigabytes at once.
void PumpLimited(IyInputStream &In, IyOutputStream *Out, Int64 MaxByteCount) {
    const Int64 blockCount = std::clamp<Int64>(MaxByteCount, 0, CyStreamPump::BlockCount);
    auto block = NewBlock(blockCount);
    Int64 allowed = std::max<Int64>(MaxByteCount, 0);
    for (;;) {
        // Never asks beyond the limit, so no input is consumed past it. A limit of 2621440 gives
        // full reads of 1048576, 1048576 and 524288; then a request for 0 bytes ends the loop.
        const Int64 n = In.Read(block.get(), std::min(allowed, blockCount));
        if (n <= 0)
            break;
        allowed -= n;
        if (Out)
            Out->Write(block.get(), n);
    }
}

template <class F> void PumpAll(IyInputStream &In, F &&Deliver) {
    auto block = NewBlock(CyStreamPump::BlockCount);
    for (;;) {
        const Int64 n = In.Read(block.get(), CyStreamPump::BlockCount);
        if (n <= 0)
            break;
        Deliver(block.get(), n);
    }
}
} // namespace

void CyStreamPump::Pump(const Ref<IyInputStream> &InputStream, const Ref<IyOutputStream> &OutputStream,
                        Int64 MaxByteCount) {
    PumpLimited(*InputStream, OutputStream.get(), MaxByteCount);
}

void CyStreamPump::Pump(const Ref<IyInputStream> &InputStream, const Ref<IyOutputStream> &OutputStream) {
    PumpAll(*InputStream, [&](const uint8_t *P, Int64 Count) { OutputStream->Write(P, Count); });
}

void CyStreamPump::Pump(const Ref<IyInputStream> &InputStream, const std::vector<Ref<IyOutputStream>> &OutputStreams) {
    PumpAll(*InputStream, [&](const uint8_t *P, Int64 Count) {
        // An exception from one output ends the pump, and the outputs after it miss this block.
        for (const auto &out : OutputStreams)
            out->Write(P, Count);
    });
}

void CyStreamPump::Pump(const Ref<IyInputStream> &InputStream, Int64 MaxByteCount) {
    PumpLimited(*InputStream, nullptr, MaxByteCount);
}

void CyStreamPump::Pump(const Ref<IyInputStream> &InputStream) {
    PumpAll(*InputStream, [](const uint8_t *, Int64) {});
}
