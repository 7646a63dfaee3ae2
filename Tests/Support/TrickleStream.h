#pragma once
// An input stream that hands out at most Step bytes a read and says nothing
// of what is left, as a converting or remote stream may.

#include "IO/Streams_y.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>

class CyTrickleStream : public CyInputStream {
public:
    CyTrickleStream(const QByteArray &Bytes, Int64 Step) : _Bytes(Bytes), _Step(Step) {}
    Int64 Read(void *P, Int64 Count) override {
        const Int64 n = std::min({Count, _Step, Int64(_Bytes.size()) - _Where});
        std::memcpy(P, _Bytes.constData() + _Where, size_t(n));
        _Where += n;
        return n;
    }

private:
    const QByteArray _Bytes;
    const Int64 _Step;
    Int64 _Where = 0;
};
