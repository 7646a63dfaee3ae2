#include "IO/InputStreamReader_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"

#include <algorithm>
#include <bit>
#include <cstring>

CyInputStreamReader::CyInputStreamReader(const Ref<IyInputStream> &InputStream) : _InputStream(InputStream) {}

// A short positive read is not the end of a stream, so keep reading; only a
// read of 0 before the value is complete is an error.
void CyInputStreamReader::ReadExactly(void *P, Int64 Count) {
    Int64 done = 0;
    while (done < Count) {
        const Int64 n = _InputStream->Read(static_cast<uint8_t *>(P) + done, Count - done);
        if (n <= 0)
            throw QuintleException(
                RESOURCE_STRING("InputStreamReader_y", "The data ends inside a value: %d bytes expected, %d found."),
                {Count, done});
        done += n;
    }
}

bool CyInputStreamReader::ReadBoolean() {
    uint8_t b;
    ReadExactly(&b, 1);
    return b != 0;
}

int32_t CyInputStreamReader::ReadInteger() {
    uint8_t b[4];
    ReadExactly(b, 4);
    return int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
}

void *CyInputStreamReader::ReadPointer() {
    uint8_t b[8];
    ReadExactly(b, 8);
    UInt64 v = 0;
    for (int i = 7; i >= 0; --i)
        v = v << 8 | b[i];
    return reinterpret_cast<void *>(uintptr_t(v));
}

QChar CyInputStreamReader::ReadUnicodeChar() {
    uint8_t b[2];
    ReadExactly(b, 2);
    return QChar(char16_t(b[0] | b[1] << 8));
}

QString CyInputStreamReader::ReadString() {
    const int32_t n = ReadInteger();
    if (n <= 0)
        return QString();
    // The length comes from the data: a buffered stream says how much it can
    // still deliver; any other stream is read in bounded steps so that a
    // corrupt length cannot make us allocate more than the stream holds.
    if (auto buffered = _InputStream.as<IyBufferedInputStream>(); buffered && buffered->getCountToGo() < Int64(n) * 2)
        throw QuintleException(RESOURCE_STRING("InputStreamReader_y",
                                               "The data ends inside a string: %d characters expected, %d bytes left."),
                               {n, buffered->getCountToGo()});
    constexpr int32_t Step = 65536;
    QString s;
    for (int32_t done = 0; done < n;) {
        const int32_t k = std::min(Step, n - done);
        s.resize(done + k);
        ReadExactly(s.data() + done, Int64(k) * 2);
        done += k;
    }
    // Code units are stored little-endian; QString holds them in host order.
    if constexpr (std::endian::native == std::endian::big)
        for (QChar &c : s)
            c = QChar(char16_t((c.unicode() >> 8) | (c.unicode() << 8)));
    return s;
}
