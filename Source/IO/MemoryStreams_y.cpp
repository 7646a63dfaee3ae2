/*
 * Reads from and writes to memory through two kinds of stream. Input streams copy bytes out of a
 * held array and move a position. On the output side a shell passes its writes to a
 * TyByteCollector, whose CyMemoryOutputStream grows a block through pointers to the collector's
 * own fields. Finish then copies that block into the caller's variable and frees it; the
 * destructor does the same if Finish was not called.
 */
#include "IO/MemoryStreams_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/MemoryInputStream2_y.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>

void RaiseStreamFinished() {
    throw QuintleException(
        RESOURCE_STRING("MemoryStreams_y", "Cannot write to a stream that has already been finished."));
}

// ---------------------------------------------------------------------------

CyMemoryInputStream::CyMemoryInputStream(const void *P, Int64 Count)
    : _Bytes(Count > 0 ? QByteArray(static_cast<const char *>(P), qsizetype(Count)) : QByteArray()) {}

CyMemoryInputStream::CyMemoryInputStream(const QByteArray &Bytes) : _Bytes(Bytes) {}

Int64 CyMemoryInputStream::Read(void *P, Int64 Count) {
    // A negative request or one past the end is cut to what is left, so 0 means the end or an
    // empty request.
    const Int64 n = std::clamp<Int64>(Count, 0, getCountToGo());
    if (n > 0) {
        std::memcpy(P, _Bytes.constData() + _Where, size_t(n));
        _Where += n;
    }
    return n;
}

Int64 CyMemoryInputStream::Seek(Int64 Where) {
    _Where = std::clamp<Int64>(Where, 0, _Bytes.size());
    return _Where;
}

// ---------------------------------------------------------------------------

CyMemoryOutputStream::CyMemoryOutputStream(void *&P, Int64 &Count, Int64 &Size)
    : _PPtr(&P), _CountPtr(&Count), _SizePtr(&Size) {
    P = nullptr;
    Count = 0;
    Size = 0;
}

void CyMemoryOutputStream::Write(const void *P, Int64 Count) {
    if (Count < 0)
        Count = 0;
    // A write of nothing to a new stream leaves the count at 0 and allocates no block.
    const Int64 count = *_CountPtr + Count;
    if (count > *_SizePtr) {
        // Rounds up to a power of two: 5 bytes held and 6 more need 11, so the capacity becomes
        // 16. Repeated small writes thus reallocate rarely.
        const Int64 size = Int64(std::bit_ceil(UInt64(count)));
        // Nothing reads past the count, so the growth is not cleared; a large
        // block may grow in place.
        void *block = std::realloc(*_PPtr, size_t(size));
        // A failed realloc leaves the old block allocated. It is freed and the three variables are
        // reset together, so the caller sees an empty stream and its own later free gets null.
        if (!block) {
            std::free(*_PPtr);
            *_PPtr = nullptr;
            *_CountPtr = 0;
            *_SizePtr = 0;
            throw std::bad_alloc();
        }
        *_PPtr = block;
        *_SizePtr = size;
    }
    if (Count > 0)
        std::memcpy(static_cast<uint8_t *>(*_PPtr) + *_CountPtr, P, size_t(Count));
    *_CountPtr = count;
}

// Moves only backwards and shortens the content: with 10 bytes held, Seek(4) drops the last 6 and
// the next write goes to offset 4. The capacity is kept, and a target beyond the end leaves the
// count as it is.
Int64 CyMemoryOutputStream::Seek(Int64 Where) {
    *_CountPtr = std::clamp<Int64>(Where, 0, *_CountPtr);
    return *_CountPtr;
}

// ---------------------------------------------------------------------------

TyByteCollector::TyByteCollector() : _BufferedOutputStream(New<CyMemoryOutputStream>(_P, _Count, _Size)) {}

TyByteCollector::~TyByteCollector() { std::free(_P); }

void TyByteCollector::Write(const void *P, Int64 Count) {
    // After Finish the block is gone while _Size still holds its old capacity, so a write let
    // through here could copy to a null address.
    if (_Finished)
        RaiseStreamFinished();
    _BufferedOutputStream->Write(P, Count);
}

bool TyByteCollector::BeginFinish() {
    if (_Finished)
        return false;
    // Set before the bytes are handed on, so a Finish that fails while copying is not repeated by
    // the destructor.
    _Finished = true;
    return true;
}

void TyByteCollector::FreeData() {
    std::free(_P);
    // Lets the destructor's free do nothing. _Count stays, so getCount still answers after Finish.
    _P = nullptr;
}

// ---------------------------------------------------------------------------

namespace {
// Makes a deep copy, so the streams built on it don't depend on S afterwards. The size is in
// bytes: 3 code units give 6.
QByteArray StringBytes(const QString &S) {
    return QByteArray(reinterpret_cast<const char *>(S.utf16()), S.size() * qsizetype(sizeof(char16_t)));
}
} // namespace

CyStringBufferedInputStream::CyStringBufferedInputStream(const QString &S)
    : CyBufferedInputStreamShell(New<CyMemoryInputStream>(StringBytes(S))) {}

CyStringRewindableInputStream::CyStringRewindableInputStream(const QString &S)
    : CyRewindableInputStreamShell(New<CyMemoryInputStream>(StringBytes(S))) {}

// Only the address is kept, so the caller's string must outlive this stream, whose destructor may
// still write to it.
CyStringOutputStream::CyStringOutputStream(QString &S) : _SPtr(&S) {}

CyStringOutputStream::~CyStringOutputStream() {
    // After an explicit Finish this changes nothing, because BeginFinish then returns false.
    _Release.Release([this] { Finish(); });
}

void CyStringOutputStream::Finish() {
    // A repeated call leaves before the assignment, so whatever the caller has since put in the
    // string survives.
    if (!_Bytes.BeginFinish())
        return;
    *_SPtr = QString(static_cast<const QChar *>(_Bytes.getData()), qsizetype(_Bytes.getDataCount() / 2));
    _Bytes.FreeData();
}

CyAnsiStringBufferedInputStream::CyAnsiStringBufferedInputStream(const QByteArray &S)
    : CyBufferedInputStreamShell(New<CyMemoryInputStream>(S)) {}

CyAnsiStringRewindableInputStream::CyAnsiStringRewindableInputStream(const QByteArray &S)
    : CyRewindableInputStreamShell(New<CyMemoryInputStream>(S)) {}

CyAnsiStringOutputStream::CyAnsiStringOutputStream(QByteArray &S) : _SPtr(&S) {}

CyAnsiStringOutputStream::~CyAnsiStringOutputStream() {
    _Release.Release([this] { Finish(); });
}

void CyAnsiStringOutputStream::Finish() {
    if (!_Bytes.BeginFinish())
        return;
    *_SPtr = QByteArray(static_cast<const char *>(_Bytes.getData()), qsizetype(_Bytes.getDataCount()));
    _Bytes.FreeData();
}

// ---------------------------------------------------------------------------

CyOleVariantBufferedInputStream::CyOleVariantBufferedInputStream(const QByteArray &VarArray)
    : _VarArray(VarArray),
      _BufferedInputStream(New<CyMemoryInputStream2>(_VarArray.constData(), Int64(_VarArray.size()))) {}

// The member copy shares the caller's bytes; if the caller later changes its array, Qt detaches
// that one and the address read here stays valid.
CyOleVariantRewindableInputStream::CyOleVariantRewindableInputStream(const QByteArray &VarArray)
    : _VarArray(VarArray),
      _RewindableInputStream(New<CyMemoryInputStream2>(_VarArray.constData(), Int64(_VarArray.size()))) {}

CyOleVariantOutputStream::CyOleVariantOutputStream(QByteArray &VarArray) : _VarArrayPtr(&VarArray) {}

CyOleVariantOutputStream::~CyOleVariantOutputStream() {
    _Release.Release([this] { Finish(); });
}

void CyOleVariantOutputStream::Finish() {
    if (!_Bytes.BeginFinish())
        return;
    *_VarArrayPtr = QByteArray(static_cast<const char *>(_Bytes.getData()), qsizetype(_Bytes.getDataCount()));
    _Bytes.FreeData();
}
