/*
 * Gathers small writes in one block and passes them to the target in larger pieces, keeping their
 * order. Bytes still held reach the target only at Finish, which the destructor also arranges.
 */
#include "IO/BufferingOutputStream_y.h"

#include "IO/MemoryStreams_y.h"

#include <algorithm>
#include <cstring>
#include <exception>

CyBufferingOutputStream::CyBufferingOutputStream(const Ref<IyOutputStream> &OutputStream)
    : _Data(new uint8_t[size_t(DataSize)]), _OutputStream(OutputStream) {}

CyBufferingOutputStream::~CyBufferingOutputStream() {
    _Release.Release([this] { Finish(); });
}

void CyBufferingOutputStream::Write(const void *P, Int64 Count) {
    if (_Finished)
        RaiseStreamFinished();
    const auto *p = static_cast<const uint8_t *>(P);
    // Large writes skip the copy, but only while nothing is held, as bytes already held must reach
    // the target first.
    if (_DataCount == 0 && Count >= _DataSize / 2) {
        while (Count > 0) {
            const Int64 n = std::min(Count, _DataSize);
            _OutputStream->Write(p, n);
            p += n;
            Count -= n;
        }
        return;
    }
    const Int64 room = _DataSize - _DataCount;
    if (Count < room) {
        std::memcpy(_Data.get() + _DataCount, p, size_t(Count));
        _DataCount += Count;
        return;
    }
    std::memcpy(_Data.get() + _DataCount, p, size_t(room));
    p += room;
    Count -= room;
    _OutputStream->Write(_Data.get(), _DataSize);
    _DataCount = 0;
    // Leaves at most one block, which may be exactly full. If _DataSize were 100, a write of 210
    // with 90 held would send 100, then 100, and hold the last 100.
    while (Count > _DataSize) {
        _OutputStream->Write(p, _DataSize);
        p += _DataSize;
        Count -= _DataSize;
    }
    std::memcpy(_Data.get(), p, size_t(Count));
    _DataCount = Count;
}

void CyBufferingOutputStream::Finish() {
    if (_Finished)
        return;
    // Set first, so a write that raises is not repeated by a later Finish.
    _Finished = true;
    const Int64 held = _DataCount;
    _DataCount = 0;
    _OutputStream->Write(_Data.get(), held);
    _Data.reset();
    ReleaseStream(_OutputStream);
}
