/*
 * Adds seeking, rewinding or late delivery to streams by holding bytes. Full copies go to
 * temporary storage and are served through the shell base classes; collected output stays in
 * memory until Finish pumps it to the target. The two head wrappers pair an in-memory copy of a
 * source's start with the source itself, which must stand just after that copy while the position
 * lies within it.
 */
#include "IO/BufferedStreams_y.h"

#include "IO/Blob_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/StreamPump_y.h"
#include "IO/TemporaryStorage_y.h"

namespace {
Ref<CyTemporaryStorage> CopyToStorage(const Ref<IyInputStream> &InputStream) {
    Ref<CyTemporaryStorage> storage = New<CyTemporaryStorage>();
    New<CyStreamPump>()->Pump(InputStream, Ref<IyOutputStream>(storage));
    // Back to the start, so that the shell built on this storage begins at the first byte.
    storage->Seek(0);
    return storage;
}

Ref<CyTemporaryStorage> CopyToStorage(const QByteArray &Text) {
    Ref<CyTemporaryStorage> storage = New<CyTemporaryStorage>();
    storage->Write(Text.constData(), Text.size());
    storage->Seek(0);
    return storage;
}

// Takes at most the head's count of the source into a memory blob and
// returns the blob's buffered view; the source stands just after the head.
Ref<IyBufferedInputStream> ReadHead(const Ref<IyInputStream> &Source) {
    Ref<IyBlob> head = New<CyBlobByMemory>();
    Ref<IyOutputStream> out = head->CreateOutputStream();
    New<CyStreamPump>()->Pump(Source, out, CyBufferedBufferedInputStream::HeadCount);
    // Released before the view is made, since the view copies the bytes present at that moment.
    // That copy also lets the local blob go on return.
    ReleaseStream(out);
    return head->CreateBufferedInputStream();
}
} // namespace

CyBufferedInputStream::CyBufferedInputStream(const Ref<IyInputStream> &InputStream)
    : CyBufferedInputStreamShell(CopyToStorage(InputStream)) {}

CyBufferedInputStream::CyBufferedInputStream(const QByteArray &Text)
    : CyBufferedInputStreamShell(CopyToStorage(Text)) {}

CyRewindableInputStream::CyRewindableInputStream(const Ref<IyInputStream> &InputStream)
    : CyRewindableInputStreamShell(CopyToStorage(InputStream)) {}

CyRewindableInputStream::CyRewindableInputStream(const QByteArray &Text)
    : CyRewindableInputStreamShell(CopyToStorage(Text)) {}

// ---------------------------------------------------------------------------

CyBufferedOutputStream::CyBufferedOutputStream(const Ref<IyOutputStream> &OutputStream) : _OutputStream(OutputStream) {}

CyBufferedOutputStream::~CyBufferedOutputStream() {
    _Release.Release([this] { Finish(); });
}

void CyBufferedOutputStream::Finish() {
    if (!_Bytes.BeginFinish())
        return;
    // Held by a local from here on, so this object no longer keeps the target even if the pump
    // raises.
    Ref<IyOutputStream> target = std::move(_OutputStream);
    // The memory stream copies the block; the pump writes it in
    // 1,048,576-byte blocks.
    New<CyStreamPump>()->Pump(New<CyMemoryInputStream>(_Bytes.getData(), _Bytes.getDataCount()), target);
    ReleaseStream(target);
}

// ---------------------------------------------------------------------------

CyBufferedBufferedInputStream::CyBufferedBufferedInputStream(const Ref<IyBufferedInputStream> &BufferedInputStream)
    : _BufferedInputStream1(ReadHead(BufferedInputStream)), _BufferedInputStream2(BufferedInputStream) {}

Int64 CyBufferedBufferedInputStream::Read(void *P, Int64 Count) {
    const Int64 a = _BufferedInputStream1->Read(P, Count);
    // With a head of 1,024 bytes and the position at 1,000, a Read of 100 takes 24 from the head
    // and 76 from the source.
    return a + _BufferedInputStream2->Read(static_cast<uint8_t *>(P) + a, Count - a);
}

// While the position lies in the head the source stands just after it;
// beyond the head the source stands at the position itself.
Int64 CyBufferedBufferedInputStream::Seek(Int64 Where) {
    const Int64 h = _BufferedInputStream1->getCount();
    const Int64 w = std::min(Where, getCount());
    _BufferedInputStream1->Seek(w);
    // Uses the head's position after its own Seek, so the order matters. With 1,024 head bytes and
    // 5,000 in all, Seek(300) leaves the source at 300 + 1024 - 300 = 1,024, while Seek(3000)
    // stops the head at 1,024 and puts the source at 3,000.
    _BufferedInputStream2->Seek(w + h - _BufferedInputStream1->getWhere());
    return getWhere();
}

// The head is a copy of the source's first bytes: the source alone has the total.
Int64 CyBufferedBufferedInputStream::getCount() { return _BufferedInputStream2->getCount(); }

Int64 CyBufferedBufferedInputStream::getCountToGo() {
    return _BufferedInputStream1->getCountToGo() + _BufferedInputStream2->getCountToGo();
}

Int64 CyBufferedBufferedInputStream::getWhere() {
    // The source's position already includes the head's bytes, so the head's count is taken off
    // once: 300 + 1024 - 1024 gives 300, and 1024 + 3000 - 1024 gives 3,000.
    return _BufferedInputStream1->getWhere() + _BufferedInputStream2->getWhere() - _BufferedInputStream1->getCount();
}

// ---------------------------------------------------------------------------

CyBufferedRewindableInputStream::CyBufferedRewindableInputStream(
    const Ref<IyRewindableInputStream> &RewindableInputStream)
    : _BufferedInputStream1(ReadHead(RewindableInputStream)), _RewindableInputStream2(RewindableInputStream) {}

Int64 CyBufferedRewindableInputStream::Read(void *P, Int64 Count) {
    const Int64 a = _BufferedInputStream1->Read(P, Count);
    return a + _RewindableInputStream2->Read(static_cast<uint8_t *>(P) + a, Count - a);
}

void CyBufferedRewindableInputStream::Rewind() {
    _BufferedInputStream1->Seek(0);
    _RewindableInputStream2->Rewind();
    // The source can rewind but not seek, so the head's bytes are read off it again and dropped;
    // otherwise Read would deliver them twice.
    New<CyStreamPump>()->Pump(_RewindableInputStream2, _BufferedInputStream1->getCount());
}
