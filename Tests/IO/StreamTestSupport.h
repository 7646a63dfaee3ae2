#pragma once
// Small streams for the stream tests: a source that delivers at most a few
// bytes per read and counts its calls, an output that records each write and
// one that fails every write.

#include "Collections/Exception_y.h"
#include "IO/Streams_y.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>
#include <vector>

// Bytes 0, 1, 2, ... (mod 251, so block boundaries do not line up with the pattern).
inline QByteArray PatternBytes(Int64 Count, int Seed = 0) {
    QByteArray b(qsizetype(Count), Qt::Uninitialized);
    for (Int64 i = 0; i < Count; ++i)
        b[qsizetype(i)] = char((i + Seed) % 251);
    return b;
}

class CyTrickleInputStream : public CyObject, public virtual IyInputStream {
public:
    CyTrickleInputStream(const QByteArray &Bytes, Int64 Step) : _Bytes(Bytes), _Step(Step) {}
    Int64 Read(void *P, Int64 Count) override {
        ++ReadCalls;
        const Int64 n = std::max<Int64>(0, std::min({Count, _Step, Int64(_Bytes.size()) - _Where}));
        if (n > 0)
            std::memcpy(P, _Bytes.constData() + _Where, size_t(n));
        _Where += n;
        return n;
    }
    int ReadCalls = 0;

private:
    QByteArray _Bytes;
    Int64 _Step;
    Int64 _Where = 0;
};

class CyRecordingOutputStream : public CyObject, public virtual IyOutputStream {
public:
    void Write(const void *P, Int64 Count) override {
        Writes.push_back(Count);
        Bytes.append(static_cast<const char *>(P), qsizetype(Count));
    }
    std::vector<Int64> Writes;
    QByteArray Bytes;
};

// Reads a stream to its end.
inline QByteArray ReadAll(IyInputStream &S, Int64 Step = 4096) {
    QByteArray all;
    QByteArray block(qsizetype(Step), Qt::Uninitialized);
    for (;;) {
        const Int64 n = S.Read(block.data(), Step);
        if (n == 0)
            break;
        all.append(block.constData(), qsizetype(n));
    }
    return all;
}

// An output whose every write fails, as on a full disk.
class CyFailingOutputStream : public CyObject, public virtual IyOutputStream {
public:
    void Write(const void *, Int64) override { throw QuintleException(QStringLiteral("disk full")); }
};
