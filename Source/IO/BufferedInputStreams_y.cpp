/*
 * Chains buffered streams into one by keeping the index of the member being read and moving on
 * when that member runs short. The position is the sum of the members' positions, so Seek first
 * rewinds them all and then advances them in order.
 */
#include "IO/BufferedInputStreams_y.h"

#include "IO/BufferedStreams_y.h"

#include <algorithm>

CyBufferedInputStreams::CyBufferedInputStreams(const std::vector<Ref<IyBufferedInputStream>> &BufferedInputStreams)
    : _BufferedInputStreams(New<CyFastObjectList<IyBufferedInputStream>>()) {
    for (const auto &s : BufferedInputStreams)
        _BufferedInputStreams->InsertAtEnd(s);
    // With an empty member at the end, Seek(0) finds a first member even for an empty list and
    // makes it the current one.
    _BufferedInputStreams->InsertAtEnd(New<CyBufferedInputStream>(QByteArray()));
    Seek(0);
}

// A member that delivers less than asked counts as finished for this read.
Int64 CyBufferedInputStreams::Read(void *P, Int64 Count) {
    Int64 r = _BufferedInputStream->Read(P, Count);
    while (r < Count && _BufferedInputStreamIndex < _BufferedInputStreams->getCount() - 1) {
        _BufferedInputStream = _BufferedInputStreams->getItems(++_BufferedInputStreamIndex);
        r += _BufferedInputStream->Read(static_cast<uint8_t *>(P) + r, Count - r);
    }
    return r;
}

Int64 CyBufferedInputStreams::Seek(Int64 Where) {
    Where = std::max<Int64>(Where, 0);
    const int32_t count = _BufferedInputStreams->getCount();
    for (int32_t i = 0; i < count; ++i)
        _BufferedInputStreams->getItems(i)->Seek(0);
    Int64 s = 0;
    for (int32_t i = 0; i < count; ++i) {
        Ref<IyBufferedInputStream> member = _BufferedInputStreams->getItems(i);
        s += member->Seek(Where - s);
        // With members of 10 and 20 bytes, Seek(15) puts them at 10 and 5 and picks the second.
        // Seek(10) picks the first, at its end; the next Read gets nothing there and moves on.
        // Beyond the total no member is picked, and all stand at their ends.
        if (s == Where) {
            _BufferedInputStreamIndex = i;
            _BufferedInputStream = member;
            break;
        }
    }
    return s;
}

Int64 CyBufferedInputStreams::getCount() {
    Int64 n = 0;
    for (int32_t i = 0; i < _BufferedInputStreams->getCount(); ++i)
        n += _BufferedInputStreams->getItems(i)->getCount();
    return n;
}

Int64 CyBufferedInputStreams::getWhere() {
    Int64 n = 0;
    for (int32_t i = 0; i < _BufferedInputStreams->getCount(); ++i)
        n += _BufferedInputStreams->getItems(i)->getWhere();
    return n;
}
