#include "json/JSONMemory_y.h"

#include "IO/InputStreamDecoder_y.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include <sys/mman.h>

void CyJSONMemory::TyFree::operator()(char16_t *P) const { std::free(P); }

namespace {

// Grows or shrinks a malloc'd block; an exhausted heap ends the process.
char *ResizedJSONBlock(char *P, size_t Size) {
    char *p = static_cast<char *>(std::realloc(P, Size));
    if (!p) {
        std::free(P);
        FatalOutOfMemory();
    }
    return p;
}

} // namespace

CyJSONMemory::CyJSONMemory(const Ref<IyEncoding> &Encoding, const Ref<IyInputStream> &InputStream,
                           const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler) {
    const Ref<IyInputStream> decoder = New<CyInputStreamDecoder>(Encoding, InputStream,
                                                                 TyUTF8InputStreamDecoderSize::sLarge, ErrorHandler);
    // The decoder's UTF-16LE bytes go straight into the block that becomes
    // the buffer: no zero-filling, no second copy; large blocks grow by
    // remapping rather than copying. A read may end inside a code unit.
    constexpr size_t least = size_t(1) << 16;
    size_t capacity = size_t(1) << 20, size = 0;
    std::unique_ptr<char, void (*)(void *)> block(ResizedJSONBlock(nullptr, capacity), &std::free);
    for (;;) {
        if (capacity - size < least) {
            capacity *= 2;
            block.reset(ResizedJSONBlock(block.release(), capacity));
        }
        const Int64 read = decoder->Read(block.get() + size, Int64(capacity - size));
        if (read <= 0)
            break;
        size += size_t(read);
    }
    const size_t count = size / 2;
    char *p = ResizedJSONBlock(block.release(), (count + 1) * sizeof(char16_t));
    _Data.reset(reinterpret_cast<char16_t *>(p));
    _Data[count] = u'\0';
    _DataCount = Int64(count + 1) * 2;
}

CyJSONMemory::CyJSONMemory(const QString &JSON) {
    Assign(reinterpret_cast<const char16_t *>(JSON.utf16()), JSON.size());
}

CyJSONMemory::CyJSONMemory(const char16_t *JSON, int32_t Count) { Assign(JSON, Count); }

void CyJSONMemory::Assign(const char16_t *JSON, Int64 Count) {
    const Int64 count = std::max<Int64>(Count, 0);
    _Data.reset(static_cast<char16_t *>(std::malloc((size_t(count) + 1) * sizeof(char16_t))));
    if (!_Data)
        FatalOutOfMemory();
    if (count > 0)
        std::copy(JSON, JSON + count, _Data.get());
    _Data[count] = u'\0';
    _DataCount = (count + 1) * 2;
}

namespace {

// What is made readable, and given back, at a time: a large page.
constexpr size_t cStretch = size_t(1) << 21;
// A decoder gives none of a character it has no room for: a part has room
// for any character, two units beyond the basic plane.
constexpr Int64 cLeastPartUnits = 4;
// The scanner's blocks of 16 bytes may read that far past the terminator.
constexpr size_t cReadAhead = 16;

size_t RoundedToStretch(size_t Bytes) { return (Bytes + cStretch - 1) & ~(cStretch - 1); }

} // namespace

CyJSONStreamMemory::CyJSONStreamMemory(const Ref<IyEncoding> &Encoding, const Ref<IyInputStream> &InputStream,
                                       const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler, Int64 PartUnits)
    : _Decoder(New<CyInputStreamDecoder>(Encoding, InputStream, TyUTF8InputStreamDecoderSize::sLarge, ErrorHandler)),
      _PartBytes(2 * std::max(PartUnits, cLeastPartUnits)) {
    // Address space only: no page is taken until it is made writable. A
    // system that grants less gets a smaller stretch. It starts at a large
    // page, so that each stretch can be one.
    for (size_t bytes = size_t(1) << 37; bytes >= (size_t(1) << 28) && !_Mapping; bytes /= 2) {
        void *p = ::mmap(nullptr, bytes + cStretch, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (p != MAP_FAILED) {
            _Mapping = p;
            _Reserved = bytes;
        }
    }
    if (!_Mapping)
        FatalOutOfMemory();
    _P = reinterpret_cast<char16_t *>((reinterpret_cast<uintptr_t>(_Mapping) + cStretch - 1) & ~(cStretch - 1));
    Commit(sizeof(char16_t) + cReadAhead);
    _P[0] = u'\0';
}

CyJSONStreamMemory::~CyJSONStreamMemory() { ::munmap(_Mapping, _Reserved + cStretch); }

void CyJSONStreamMemory::Commit(size_t Bytes) {
    const size_t to = RoundedToStretch(Bytes);
    if (to <= _Committed)
        return;
    // A text beyond the reserved stretch is beyond the memory of the machine.
    char *const from = reinterpret_cast<char *>(_P) + _Committed;
    if (to > _Reserved || ::mprotect(from, to - _Committed, PROT_READ | PROT_WRITE) != 0)
        FatalOutOfMemory();
    // Filled whole and soon given back whole: a large page costs one fault
    // where small ones cost one each. Refused advice leaves small pages.
    (void)::madvise(from, to - _Committed, MADV_HUGEPAGE);
    _Committed = to;
}

bool CyJSONStreamMemory::More(Int64 AtLeastUnits) {
    if (_Done)
        return false;
    const Int64 before = _Count;
    const Int64 want = std::max(_PartBytes, 2 * AtLeastUnits);
    char *const bytes = reinterpret_cast<char *>(_P);
    // Whole units only: the terminator goes after them.
    while (_Bytes - 2 * before < want || _Bytes % 2 != 0) {
        Commit(size_t(_Bytes + _PartBytes) + sizeof(char16_t) + cReadAhead);
        const Int64 read = _Decoder->Read(bytes + _Bytes, _PartBytes);
        if (read <= 0) {
            // A last byte of half a unit is no character: it is dropped.
            _Done = true;
            break;
        }
        _Bytes += read;
    }
    _Count = _Bytes / 2;
    _P[_Count] = u'\0';
    return _Count > before;
}

void CyJSONStreamMemory::Forget(const char16_t *P) {
    const size_t to = size_t(reinterpret_cast<const char *>(P) - reinterpret_cast<const char *>(_P)) & ~(cStretch - 1);
    if (to <= _Forgotten)
        return;
    // Fresh address space over the old pages gives them back and keeps the
    // stretch reserved; a read there would fault rather than see zeros.
    void *from = reinterpret_cast<char *>(_P) + _Forgotten;
    if (::mmap(from, to - _Forgotten, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED, -1, 0) ==
        MAP_FAILED)
        (void)::madvise(from, to - _Forgotten, MADV_DONTNEED);
    _Forgotten = to;
}

void CyJSONStreamMemory::Drain() {
    if (_Done)
        return;
    std::unique_ptr<char[]> scratch(new char[size_t(_PartBytes)]);
    while (_Decoder->Read(scratch.get(), _PartBytes) > 0) {
    }
    _Done = true;
}
