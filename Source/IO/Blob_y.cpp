/*
 * Stores bytes in memory, in a temporary file, in a FIFO, or across two of these as one sequence.
 * CyBlob holds two part blobs: its output stream fills the first up to MemoryCount and spills the
 * rest into the second, and its input stream joins them again in that order. Input streams open
 * their parts when they are made, so the output should be finished before one is asked for; a
 * stream taken before the file exists keeps an empty file half.
 */
#include "IO/Blob_y.h"

#include "IO/FIFOBufferedInputStream_y.h"
#include "IO/FIFOInputStream_y.h"
#include "IO/FIFOOutputStream_y.h"
#include "IO/FIFORewindableInputStream_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/StreamPump_y.h"

#include <algorithm>
#include <cstdlib>

namespace {
// Called from constructors, where the virtual CreateOutputStream reaches the class under
// construction, so its members must be set up by then.
void FillFrom(IyBlob &Blob, const Ref<IyInputStream> &InputStream) {
    Ref<IyOutputStream> out = Blob.CreateOutputStream();
    New<CyStreamPump>()->Pump(InputStream, out);
    ReleaseStream(out);
}
} // namespace

// ---------------------------------------------------------------------------

CyBlob::CyBlob() : _BlobByMemory(New<CyBlobByMemory>()), _BlobByTemporaryFile(New<CyBlobByTemporaryFile>()) {}

// Delegates to the default constructor so that both parts exist before FillFrom asks for an output
// stream.
CyBlob::CyBlob(const Ref<IyInputStream> &InputStream) : CyBlob() { FillFrom(*this, InputStream); }

CyBlob::CyBlob(const Ref<IyFIFO> &FIFO)
    : _BlobByMemory(New<CyBlobByFIFO>(FIFO)), _BlobByTemporaryFile(New<CyBlobByTemporaryFile>()) {}

Ref<IyBufferedInputStream> CyBlob::CreateBufferedInputStream() {
    return New<CyBlobBufferedInputStream>(_BlobByMemory, _BlobByTemporaryFile);
}

Ref<IyInputStream> CyBlob::CreateInputStream() {
    return New<CyBlobBufferedInputStream>(_BlobByMemory, _BlobByTemporaryFile);
}

Ref<IyRewindableInputStream> CyBlob::CreateRewindableInputStream() {
    return New<CyBlobBufferedInputStream>(_BlobByMemory, _BlobByTemporaryFile);
}

Ref<IyOutputStream> CyBlob::CreateOutputStream() {
    // A FIFO part is kept, so writing to such a blob appends to the FIFO, up to MemoryCount bytes
    // for each output stream, before the file part gets the rest.
    if (_BlobByMemory.supports<CyBlobByMemory>())
        _BlobByMemory = New<CyBlobByMemory>();
    _BlobByTemporaryFile = New<CyBlobByTemporaryFile>();
    return New<CyBlobOutputStream>(_BlobByMemory, _BlobByTemporaryFile);
}

bool CyBlob::getHasTemporaryFile() {
    auto part = _BlobByTemporaryFile.as<CyBlobByTemporaryFile>();
    return part && part->getHasTemporaryFile();
}

// ---------------------------------------------------------------------------

CyBlobByMemory::CyBlobByMemory(const Ref<IyInputStream> &InputStream) { FillFrom(*this, InputStream); }

// The block is released with free, so whatever fills _Data must get it from malloc or realloc.
CyBlobByMemory::~CyBlobByMemory() { std::free(_Data); }

Ref<IyBufferedInputStream> CyBlobByMemory::CreateBufferedInputStream() {
    return New<CyMemoryInputStream>(_Data, _DataCount);
}

Ref<IyInputStream> CyBlobByMemory::CreateInputStream() { return New<CyMemoryInputStream>(_Data, _DataCount); }

Ref<IyRewindableInputStream> CyBlobByMemory::CreateRewindableInputStream() {
    return New<CyMemoryInputStream>(_Data, _DataCount);
}

Ref<IyOutputStream> CyBlobByMemory::CreateOutputStream() {
    std::free(_Data);
    // Cleared before the new stream is made: should that raise, the destructor would otherwise
    // free the same block twice.
    _Data = nullptr;
    return New<CyMemoryOutputStream>(_Data, _DataCount, _DataSize);
}

// ---------------------------------------------------------------------------

Ref<IyBufferedInputStream> CyBlobByFIFO::CreateBufferedInputStream() { return New<CyFIFOBufferedInputStream>(_FIFO); }

Ref<IyInputStream> CyBlobByFIFO::CreateInputStream() { return New<CyFIFOInputStream>(_FIFO); }

Ref<IyRewindableInputStream> CyBlobByFIFO::CreateRewindableInputStream() {
    return New<CyFIFORewindableInputStream>(_FIFO);
}

Ref<IyOutputStream> CyBlobByFIFO::CreateOutputStream() { return New<CyFIFOOutputStream>(_FIFO); }

// ---------------------------------------------------------------------------

CyBlobByTemporaryFile::CyBlobByTemporaryFile(const Ref<IyInputStream> &InputStream) { FillFrom(*this, InputStream); }

Ref<IyTemporaryFile> CyBlobByTemporaryFile::TemporaryFile() {
    if (!_TemporaryFile)
        _TemporaryFile = New<CyTemporaryFile>();
    return _TemporaryFile;
}

// A part never written reads as empty without making a file: blobs that fit
// in memory never touch the disk, not even when they are read.
Ref<IyBufferedInputStream> CyBlobByTemporaryFile::CreateBufferedInputStream() {
    if (!_TemporaryFile)
        return New<CyBufferedInputStreamNIL>();
    return _TemporaryFile->OpenBufferedInputStream();
}

Ref<IyInputStream> CyBlobByTemporaryFile::CreateInputStream() {
    if (!_TemporaryFile)
        return New<CyInputStreamNIL>();
    return _TemporaryFile->OpenInputStream();
}

Ref<IyRewindableInputStream> CyBlobByTemporaryFile::CreateRewindableInputStream() {
    if (!_TemporaryFile)
        return New<CyRewindableInputStreamNIL>();
    return _TemporaryFile->OpenRewindableInputStream();
}

// The only path that makes the file, even if no byte is written afterwards.
Ref<IyOutputStream> CyBlobByTemporaryFile::CreateOutputStream() { return TemporaryFile()->OpenOutputStream(); }

// ---------------------------------------------------------------------------

CyBlobBufferedInputStream::CyBlobBufferedInputStream(const Ref<IyBlob> &BlobByMemory,
                                                     const Ref<IyBlob> &BlobByTemporaryFile)
    : _MemoryBufferedInputStream(BlobByMemory->CreateBufferedInputStream()),
      _TemporaryFileBufferedInputStream(BlobByTemporaryFile->CreateBufferedInputStream()) {}

Int64 CyBlobBufferedInputStream::Read(void *P, Int64 Count) {
    if (Count <= 0)
        return 0;
    // Splits the request at the end of the memory part. With 10 bytes left there and a Count of
    // 30, a is 10 and the file part is asked for 20, placed at P + 10.
    const Int64 a = std::min(Count, _MemoryBufferedInputStream->getCountToGo());
    const Int64 b = _MemoryBufferedInputStream->Read(P, a);
    return b + _TemporaryFileBufferedInputStream->Read(static_cast<uint8_t *>(P) + a, Count - a);
}

Int64 CyBlobBufferedInputStream::Seek(Int64 Where) {
    const Int64 a = std::min(Where, getCount());
    // The memory part answers where it landed, and the remainder goes to the file part. With
    // 100,000 bytes in memory and 50,000 in the file, Seek(120000) puts them at 100,000 and
    // 20,000, while Seek(40000) puts them at 40,000 and 0.
    const Int64 m = _MemoryBufferedInputStream->Seek(a);
    return m + _TemporaryFileBufferedInputStream->Seek(a - m);
}

void CyBlobBufferedInputStream::Rewind() {
    _MemoryBufferedInputStream->Seek(0);
    _TemporaryFileBufferedInputStream->Seek(0);
}

Int64 CyBlobBufferedInputStream::getCount() {
    return _MemoryBufferedInputStream->getCount() + _TemporaryFileBufferedInputStream->getCount();
}

Int64 CyBlobBufferedInputStream::getCountToGo() {
    return _MemoryBufferedInputStream->getCountToGo() + _TemporaryFileBufferedInputStream->getCountToGo();
}

// The sum is the position only while the file part stands at 0 until the memory part is used up,
// so the two must be moved together.
Int64 CyBlobBufferedInputStream::getWhere() {
    return _MemoryBufferedInputStream->getWhere() + _TemporaryFileBufferedInputStream->getWhere();
}

// ---------------------------------------------------------------------------

CyBlobOutputStream::CyBlobOutputStream(const Ref<IyBlob> &BlobByMemory, const Ref<IyBlob> &BlobByTemporaryFile)
    : _BlobByMemory(BlobByMemory), _BlobByTemporaryFile(BlobByTemporaryFile) {}

CyBlobOutputStream::~CyBlobOutputStream() {
    _Release.Release([this] { Finish(); });
}

void CyBlobOutputStream::Write(const void *P, Int64 Count) {
    if (_Finished)
        RaiseStreamFinished();
    if (Count <= 0)
        return;
    // Room left in the memory part, never below 0. After 99,990 bytes, a write of 30 gives a = 10
    // and sends 20 to the file part; from 100,000 on, a is 0.
    const Int64 a = std::clamp<Int64>(CyBlob::MemoryCount - _BlobByMemoryOutputStreamWhere, 0, Count);
    if (a > 0) {
        if (!_BlobByMemoryOutputStream)
            _BlobByMemoryOutputStream = _BlobByMemory->CreateOutputStream();
        _BlobByMemoryOutputStream->Write(P, a);
        _BlobByMemoryOutputStreamWhere += a;
    }
    if (Count - a > 0) {
        if (!_BlobByTemporaryFileOutputStream)
            _BlobByTemporaryFileOutputStream = _BlobByTemporaryFile->CreateOutputStream();
        _BlobByTemporaryFileOutputStream->Write(static_cast<const uint8_t *>(P) + a, Count - a);
    }
}

void CyBlobOutputStream::Finish() {
    if (_Finished)
        return;
    // Set before the parts are released, so a release that raises is not tried again by a later
    // Finish.
    _Finished = true;
    ReleaseStream(_BlobByMemoryOutputStream);
    ReleaseStream(_BlobByTemporaryFileOutputStream);
}
