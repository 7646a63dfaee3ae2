#pragma once
// Helpers of the encoding, escape, text-output and atomic-output tests.

#include "Collections/Exception_y.h"
#include "IO/Streams_y.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include <ostream>

inline void PrintTo(const QString &S, std::ostream *Os) { *Os << '"' << S.toStdString() << '"'; }

// "EF BB BF 41" -> bytes.
inline QByteArray Hex(const char *Text) { return QByteArray::fromHex(QByteArray(Text).replace(' ', "")); }

// The UTF-16LE bytes of a string.
inline QByteArray LE(const QString &S) {
    return QByteArray(reinterpret_cast<const char *>(S.utf16()), S.size() * 2);
}

// A string from UTF-16LE bytes.
inline QString FromLE(const QByteArray &B) {
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(B.constData()), B.size() / 2);
}

// Delivers at most Step bytes per read.
class CyEncTrickleInputStream : public CyObject, public virtual IyInputStream {
public:
    CyEncTrickleInputStream(const QByteArray &Bytes, Int64 Step) : _Bytes(Bytes), _Step(Step) {}
    Int64 Read(void *P, Int64 Count) override {
        const Int64 n = std::max<Int64>(0, std::min({Count, _Step, Int64(_Bytes.size()) - _Where}));
        if (n > 0)
            std::memcpy(P, _Bytes.constData() + _Where, size_t(n));
        _Where += n;
        return n;
    }

private:
    QByteArray _Bytes;
    Int64 _Step;
    Int64 _Where = 0;
};

// Records every write.
class CyEncRecordingOutputStream : public CyObject, public virtual IyOutputStream {
public:
    void Write(const void *P, Int64 Count) override {
        Writes.push_back(Count);
        Bytes.append(static_cast<const char *>(P), qsizetype(Count));
    }
    std::vector<Int64> Writes;
    QByteArray Bytes;
};

inline QByteArray ReadAllBytes(IyInputStream &S, Int64 Step = 4096) {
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

// The message of the exception of type E that F raises ("" when none).
template <class E>
QString MessageOf(const std::function<void()> &F) {
    try {
        F();
    } catch (const E &e) {
        return e.getMessage();
    }
    ADD_FAILURE() << "no exception raised";
    return QString();
}
