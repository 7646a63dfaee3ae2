#include "IO/BOMDetector_y.h"

#include <functional>

namespace {

QByteArray ReadUpTo(IyInputStream *Stream, Int64 Count) {
    QByteArray bytes(qsizetype(Count), '\0');
    Int64 got = 0;
    while (got < Count) {
        const Int64 n = Stream->Read(bytes.data() + got, Count - got);
        if (n == 0)
            break;
        got += n;
    }
    bytes.truncate(qsizetype(got));
    return bytes;
}

// Only the table lookup is guarded; read errors reach the caller.
Ref<IyEncoding> LookUp(const QByteArray &BOMBytes) {
    try {
        return Encodings()->getEncodingByBOMBytes(BOMBytes);
    } catch (const QuintleEncodingException &) {
        return nullptr;
    }
}

void Detect(IyInputStream *Stream, const std::function<void()> &Rewind, Ref<IyEncoding> &Encoding) {
    Rewind();
    Encoding = LookUp(ReadUpTo(Stream, 2));
    if (Encoding)
        return;
    Rewind();
    Encoding = LookUp(ReadUpTo(Stream, 3));
    if (Encoding)
        return;
    Rewind();
}

} // namespace

void CyBOMDetector::RewindAndSkipBOM(const Ref<IyBufferedInputStream> &BufferedInputStream, Ref<IyEncoding> &Encoding) {
    IyBufferedInputStream *s = BufferedInputStream.get();
    Detect(
        s, [s] { s->Seek(0); }, Encoding);
}

void CyBOMDetector::RewindAndSkipBOM(const Ref<IyRewindableInputStream> &RewindableInputStream,
                                     Ref<IyEncoding> &Encoding) {
    IyRewindableInputStream *s = RewindableInputStream.get();
    Detect(
        s, [s] { s->Rewind(); }, Encoding);
}

void CyBOMDetector::RewindAndSkipBOM(const Ref<IyBufferedInputStream> &BufferedInputStream) {
    Ref<IyEncoding> e;
    RewindAndSkipBOM(BufferedInputStream, e);
}

void CyBOMDetector::RewindAndSkipBOM(const Ref<IyRewindableInputStream> &RewindableInputStream) {
    Ref<IyEncoding> e;
    RewindAndSkipBOM(RewindableInputStream, e);
}
