#include "IO/BOMDetector_y.h"

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// Reads up to Count (at most 3) bytes into Bytes; answers how many came.
qsizetype ReadUpTo(IyInputStream *Stream, char *Bytes, Int64 Count) {
    Int64 got = 0;
    while (got < Count) {
        const Int64 n = Stream->Read(Bytes + got, Count - got);
        if (n == 0)
            break;
        got += n;
    }
    return qsizetype(got);
}

// The marks of the table's entries, taken once for all threads (again when
// the table grew), as asking an entry makes a copy. Not one per thread: a
// thread's first thread-local object with a destructor waits for the dynamic
// loader's lock, which a library being loaded on another thread holds
// throughout its load, and the first document's encoding would wait for it.
struct TyMarks {
    std::mutex Lock;
    std::vector<std::pair<QByteArray, Ref<IyEncoding>>> Marks;
    int32_t Seen = -1;
};

// The table's entry whose mark is exactly Bytes, or null. The table's own
// lookup raises on no match, and most texts start without a mark.
Ref<IyEncoding> FindByMark(QByteArrayView Bytes) {
    if (Bytes.isEmpty())
        return nullptr;
    // Never destroyed: a thread may still read a mark while the process ends.
    static TyMarks &marks = *new TyMarks;
    const Ref<IyEncodings> table = Encodings();
    const std::lock_guard<std::mutex> lock(marks.Lock);
    if (table->getCount() != marks.Seen) {
        marks.Marks.clear();
        marks.Seen = table->getCount();
        for (int32_t i = 0; i < marks.Seen; ++i) {
            const Ref<IyEncoding> e = table->getEncodings(i);
            const QByteArray mark = e->getBOMBytes();
            if (!mark.isEmpty())
                marks.Marks.emplace_back(mark, e);
        }
    }
    for (const auto &[mark, encoding] : marks.Marks)
        if (mark == Bytes)
            return encoding;
    return nullptr;
}

// Read errors reach the caller; a text without a mark is no error.
Ref<IyEncoding> LookUp(IyInputStream *Stream, Int64 Count) {
    char bytes[3];
    return FindByMark(QByteArrayView(bytes, ReadUpTo(Stream, bytes, Count)));
}

void Detect(IyInputStream *Stream, const std::function<void()> &Rewind, Ref<IyEncoding> &Encoding) {
    Rewind();
    Encoding = LookUp(Stream, 2);
    if (Encoding)
        return;
    Rewind();
    Encoding = LookUp(Stream, 3);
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
