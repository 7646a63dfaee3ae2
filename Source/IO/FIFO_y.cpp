/*
 * Keeps the queue in one CyMemory block, with _Reader and _Writer as offsets into it, so positions
 * survive a reallocation while pointers do not. Each write claims room, fills it at a freshly
 * fetched getWriterP() and then moves _Writer; reads only move _Reader.
 */
#include "IO/FIFO_y.h"

#include <algorithm>
#include <cstring>

namespace {
// Bytes claimed per pass when appending a stream of unknown length: the first
// pass at offset 0 gives a block of 1,048,576 bytes.
constexpr Int64 StreamClaimCount = 1000000;
} // namespace

CyFIFO::CyFIFO() : _Memory(New<CyMemory>()) {}

void CyFIFO::AllocateBytes(Int64 NewByteCount) { _Count = _Memory->AllocateBytes(NewByteCount); }

Int64 CyFIFO::getCapacity() const { return _Memory->getByteSize(); }

// Claims replace one another instead of adding up: with _Writer at 10, claiming 100 and then 5
// asks for 15 bytes in total, not 115.
void CyFIFO::ClaimForWriter(Int64 Count) { AllocateBytes(_Writer + Count); }

void CyFIFO::SkipReader(Int64 Count) { _Reader += Count; }

void CyFIFO::SkipWriter(Int64 Count) { _Writer += Count; }

void CyFIFO::Read(const Ref<IyOutputStream> &OutputStream) {
    const Int64 n = getReaderCount();
    OutputStream->Write(getReaderP(), n);
    // Skipping comes last, so the bytes stay unread if the output stream throws.
    SkipReader(n);
}

Int64 CyFIFO::Read(void *P, Int64 Count) {
    // A negative Count also ends up as 0 here.
    const Int64 n = std::min(Count, getReaderCount());
    if (n <= 0)
        return 0;
    std::memcpy(P, getReaderP(), size_t(n));
    SkipReader(n);
    return n;
}

void CyFIFO::Write(const Ref<IyBufferedInputStream> &BufferedInputStream) {
    ClaimForWriter(BufferedInputStream->getCount());
    for (;;) {
        const Int64 n = BufferedInputStream->Read(getWriterP(),
                                                  std::min(BufferedInputStream->getCountToGo(), getWriterCount()));
        if (n == 0)
            break;
        SkipWriter(n);
    }
}

void CyFIFO::Write(const Ref<IyInputStream> &InputStream) {
    for (;;) {
        // Claimed again on every pass because a short read uses up part of the room: after 300
        // bytes into an empty FIFO, this asks for 1,000,300.
        ClaimForWriter(StreamClaimCount);
        const Int64 n = InputStream->Read(getWriterP(), StreamClaimCount);
        if (n == 0)
            break;
        SkipWriter(n);
    }
    // Gives up the unused part of the last claim, leaving the writer region empty.
    AllocateBytes(_Writer);
}

void CyFIFO::Write(const void *P, Int64 Count) {
    if (Count <= 0)
        return;
    ClaimForWriter(Count);
    std::memcpy(getWriterP(), P, size_t(Count));
    SkipWriter(Count);
}

void CyFIFO::Write(uint8_t B) {
    ClaimForWriter(1);
    *getWriterP() = B;
    SkipWriter(1);
}

uint8_t *CyFIFO::getHeaderP() { return P(); }
Int64 CyFIFO::getHeaderCount() { return _Reader; }
uint8_t *CyFIFO::getReaderP() { return P() ? P() + _Reader : nullptr; }
Int64 CyFIFO::getReaderCount() { return _Writer - _Reader; }
uint8_t *CyFIFO::getWriterP() { return P() ? P() + _Writer : nullptr; }
Int64 CyFIFO::getWriterCount() { return _Count - _Writer; }
