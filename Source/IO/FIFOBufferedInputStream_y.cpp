/*
 * Copies bytes out of a FIFO's reader region at an offset kept by the view, so the FIFO's own
 * reader position stays put.
 */
#include "IO/FIFOBufferedInputStream_y.h"

#include <algorithm>
#include <cstring>

Int64 ReadFIFOView(IyFIFO &FIFO, Int64 &Where, void *P, Int64 Count) {
    // With 10 unread bytes and Where at 8, a Count of 5 gives 2.
    const Int64 n = std::max<Int64>(std::min(Count, FIFO.getReaderCount() - Where), 0);
    if (n > 0) {
        std::memcpy(P, FIFO.getReaderP() + Where, size_t(n));
        Where += n;
    }
    return n;
}

CyFIFOBufferedInputStream::CyFIFOBufferedInputStream(const Ref<IyFIFO> &FIFO) : _FIFO(FIFO) {}

Int64 CyFIFOBufferedInputStream::Read(void *P, Int64 Count) { return ReadFIFOView(*_FIFO, _Where, P, Count); }

Int64 CyFIFOBufferedInputStream::Seek(Int64 Where) {
    _Where = std::clamp<Int64>(Where, 0, getCount());
    return _Where;
}
