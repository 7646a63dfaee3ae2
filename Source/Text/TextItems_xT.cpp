#include "Text/TextItems_xT.h"

#include "Text/AlignedMapping_y.h"
#include "Text/ObjectCrusher_y.h"
#include "Text/TextTasks_y.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <pthread.h>
#include <sys/mman.h>
#include <type_traits>
#include <unistd.h>
#include <unordered_map>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// ---------------------------------------------------------------------------
// TyTextUTF16

namespace {

// True when every unit is below 256, so that the text fits one byte per
// character, and the text is short enough. A long line stays in UTF-16:
// readers that want its units would widen all of it for each look at a
// part (a paint, a measure of the columns on screen).
bool UnitsBelow256(const char16_t *P, Int64 Count) {
    Int64 i = 0;
#ifdef __SSE2__
    __m128i any = _mm_setzero_si128();
    for (; i + 8 <= Count; i += 8)
        any = _mm_or_si128(any, _mm_loadu_si128(reinterpret_cast<const __m128i *>(P + i)));
    // The high byte of each unit sits in the odd bytes.
    if ((_mm_movemask_epi8(_mm_cmpeq_epi8(any, _mm_setzero_si128())) & 0xAAAA) != 0xAAAA)
        return false;
#endif
    char16_t rest = 0;
    for (; i < Count; ++i)
        rest |= P[i];
    return rest < 256;
}

bool FitsOneByte(const char16_t *P, Int64 Count) {
    return Count <= TyTextUTF16::cNarrowMaxCount && UnitsBelow256(P, Count);
}

// Units below 256 to bytes.
void Narrow(uint8_t *To, const char16_t *P, Int64 Count) {
    Int64 i = 0;
#ifdef __SSE2__
    for (; i + 16 <= Count; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(P + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(P + i + 8));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(To + i), _mm_packus_epi16(a, b));
    }
#endif
    for (; i < Count; ++i)
        To[i] = uint8_t(P[i]);
}

void Widen(char16_t *To, const uint8_t *P, Int64 Count) {
    Int64 i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= Count; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(P + i));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(To + i), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(To + i + 8), _mm_unpackhi_epi8(v, zero));
    }
#endif
    for (; i < Count; ++i)
        To[i] = P[i];
}

void *Allocate(size_t Bytes) {
    void *p = std::malloc(Bytes);
    if (!p)
        FatalOutOfMemory();
    return p;
}

// Mapped texts: a UTF-16 text of at least cMappedMinUnits units lies in a
// page mapping of its own. The mapping starts with its length; the text
// starts cMapHead to cMapHead + one page into it, so the mapping's start is
// found from the text's. Splitting such a line moves the pages of one part
// to a mapping of their own, and joining two whose ends meet at the same
// offset within a page moves them back: an Enter in such a line and its undo
// copy a page or two, never the line into fresh memory. Shorter texts stay
// in the heap, whose freed blocks up to the allocator's largest mapping
// threshold (32 MiB) come back already touched; beyond that every heap block
// is a fresh mapping too, whose pages cost far more than their copy (above
// all in a virtual machine), and so do moved pages when first read again.
constexpr Int64 cMappedMinUnits = TyTextUTF16::cMappedMinCount;
constexpr uintptr_t cMapHead = 16;

uintptr_t PageBytes() {
    static const uintptr_t page = uintptr_t(::sysconf(_SC_PAGESIZE));
    return page;
}

uintptr_t RoundUpToPage(uintptr_t Bytes) { return (Bytes + PageBytes() - 1) & ~(PageBytes() - 1); }

// The mapping whose text starts at T.
uint8_t *MapBaseOf(const void *T) {
    return reinterpret_cast<uint8_t *>((reinterpret_cast<uintptr_t>(T) - cMapHead) & ~(PageBytes() - 1));
}

size_t &MapBytesOf(uint8_t *Base) { return *reinterpret_cast<size_t *>(Base); }

// A fresh mapping with room for Count units and their zero, the pages of
// the first Touch units (all, if more) mapped in for writing; the text's
// start, or null when the system refuses.
char16_t *MapText(Int64 Count, Int64 Touch = std::numeric_limits<Int64>::max()) {
    const size_t bytes = RoundUpToPage(cMapHead + size_t(Count + 1) * sizeof(char16_t));
    void *p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        return nullptr;
    auto *base = static_cast<uint8_t *>(p);
    const Int64 touch = std::clamp<Int64>(Touch, 0, Count + 1);
    PrefaultForWriting(base, std::min(Int64(bytes), Int64(cMapHead) + touch * Int64(sizeof(char16_t))));
    MapBytesOf(base) = bytes;
    return reinterpret_cast<char16_t *>(base + cMapHead);
}

void UnmapText(const void *T) {
    uint8_t *base = MapBaseOf(T);
    ::munmap(base, MapBytesOf(base));
}

// The mapped text at T given room for Count units and their zero from T on,
// its pages grown or given back at the end; the text's new start (it may
// move), or null when the system refuses to grow it.
char16_t *ResizeMappedText(char16_t *T, Int64 Count) {
    uint8_t *base = MapBaseOf(T);
    const size_t old = MapBytesOf(base);
    const uintptr_t offset = uintptr_t(reinterpret_cast<uint8_t *>(T) - base);
    const size_t bytes = RoundUpToPage(offset + size_t(Count + 1) * sizeof(char16_t));
    if (bytes == old)
        return T;
    void *p = ::mremap(base, old, bytes, MREMAP_MAYMOVE);
    if (p == MAP_FAILED)
        return bytes < old ? T : nullptr;
    base = static_cast<uint8_t *>(p);
    if (bytes > old)
        PrefaultForWriting(base + old, Int64(bytes - old));
    MapBytesOf(base) = bytes;
    return reinterpret_cast<char16_t *>(base + offset);
}

// Room for a UTF-16 text of Count units and its zero: a mapping for a long
// text, else a heap block. Flags gets the word's form bits.
char16_t *AllocateWide(Int64 Count, uint64_t &Flags) {
    if (Count >= cMappedMinUnits) {
        if (char16_t *t = MapText(Count)) {
            Flags = TyTextUTF16::cMapped;
            return t;
        }
    }
    Flags = 0;
    return static_cast<char16_t *>(Allocate(size_t(Count + 1) * sizeof(char16_t)));
}

// Packs: the texts of loaded lines, many to a block, so that a short line
// costs its characters and no block of its own. A pack is aligned to its
// size; its header counts the records whose texts lie in it, plus one while
// a loading thread still fills it, and the last to go unmaps it.
// Large-page sized and aligned, so that a pack a loader reads into whole can
// be one large page.
constexpr size_t cPackBytes = size_t(2) << 20;
// Longer lines get an owned block, so that a pack's unused tail stays small.
constexpr Int64 cPackedMaxBytes = 16 * 1024;

struct TyPack {
    std::atomic<int64_t> Holders;
    size_t Used;
};

std::atomic<Int64> gPackCount{0};

TyPack *PackOf(const void *P) {
    return reinterpret_cast<TyPack *>(reinterpret_cast<uintptr_t>(P) & ~uintptr_t(cPackBytes - 1));
}

// With Large, the pack is advised into one large page before its first
// touch: only for a pack about to be filled whole, since the page is then
// resident whole.
// Packs given up while some thread fills packs whole, kept for the next
// pack one needs: an edit of very many lines gives up the packs of the old
// texts about as fast as it fills new ones, and a pack taken again costs no
// fresh pages. Given back to the system when the last such edit ends.
std::mutex gSparePacksLock;
std::vector<TyPack *> gSparePacks;
int gLargePackScopes = 0;
constexpr size_t cSparePacksMax = 8;

TyPack *NewPack(bool Large = false) {
    void *aligned = nullptr;
    {
        std::lock_guard<std::mutex> lock(gSparePacksLock);
        if (!gSparePacks.empty()) {
            aligned = gSparePacks.back();
            gSparePacks.pop_back();
        }
    }
    if (!aligned)
        aligned = MapAligned(cPackBytes, cPackBytes, PROT_READ | PROT_WRITE, Large);
    auto *pack = new (aligned) TyPack;
    pack->Holders.store(1, std::memory_order_relaxed);
    pack->Used = sizeof(TyPack);
    gPackCount.fetch_add(1, std::memory_order_relaxed);
    return pack;
}

void ReleasePack(TyPack *Pack) {
    if (Pack->Holders.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        Pack->~TyPack();
        gPackCount.fetch_sub(1, std::memory_order_relaxed);
        {
            std::lock_guard<std::mutex> lock(gSparePacksLock);
            if (gLargePackScopes > 0 && gSparePacks.size() < cSparePacksMax) {
                gSparePacks.push_back(Pack);
                return;
            }
        }
        ::munmap(Pack, cPackBytes);
    }
}

// Above zero while the calling thread fills packs whole (TyLargePacks).
thread_local int tLargePacks = 0;

// The pack the calling thread fills; each loading thread has its own, so
// that filling needs no lock. It has no destructor: a thread's first
// thread-local object with one waits for the dynamic loader's lock, which a
// library being loaded on another thread holds throughout its load, and the
// first document's lines would wait for it. A thread key gives the pack up
// when the thread ends.
class TyPackWriter {
public:
    // Room for Bytes at an address aligned to Align, counted for one record.
    uint8_t *Claim(size_t Bytes, size_t Align) {
        size_t at = _Pack ? (_Pack->Used + Align - 1) & ~(Align - 1) : 0;
        if (!_Pack || at + Bytes > cPackBytes) {
            Renew(tLargePacks > 0);
            at = (_Pack->Used + Align - 1) & ~(Align - 1);
        }
        _Pack->Used = at + Bytes;
        // The records are counted in ahead, many at once: a locked add per
        // record costs an edit of a million lines more than its copying. The
        // count only ever runs ahead of the records, so the pack stays.
        if (_Ahead == 0) {
            _Pack->Holders.fetch_add(cAhead, std::memory_order_relaxed);
            _Ahead = cAhead;
        }
        --_Ahead;
        return reinterpret_cast<uint8_t *>(_Pack) + at;
    }

    TyPackRun OpenRun(size_t AtLeast) {
        if (!_Pack || cPackBytes - _Pack->Used < AtLeast)
            Renew(false);
        return {reinterpret_cast<uint8_t *>(_Pack) + _Pack->Used, cPackBytes - _Pack->Used};
    }
    void CloseRun(const TyPackRun &Run, size_t Used, Int64 Texts) {
        _Pack->Used = size_t(Run.P - reinterpret_cast<uint8_t *>(_Pack)) + Used;
        _Pack->Holders.fetch_add(Texts, std::memory_order_relaxed);
    }

private:
    // A new pack in place of the one filled; the thread's first calls for
    // its end.
    void Renew(bool Large) {
        if (_Pack) {
            Drop();
        } else if (!_EndCalled) {
            ::pthread_setspecific(EndKey(), this);
            _EndCalled = true;
        }
        _Pack = NewPack(Large);
    }
    // Gives up the pack with the records counted in ahead and not taken.
    void Drop() {
        if (_Ahead > 0)
            _Pack->Holders.fetch_sub(_Ahead, std::memory_order_relaxed);
        _Ahead = 0;
        ReleasePack(_Pack);
        _Pack = nullptr;
    }
    static void End(void *Writer) {
        auto *writer = static_cast<TyPackWriter *>(Writer);
        // The key is cleared before this call: a pack the ending thread
        // still takes afterwards calls for it again.
        writer->_EndCalled = false;
        if (writer->_Pack)
            writer->Drop();
    }
    static pthread_key_t EndKey() {
        static const pthread_key_t key = [] {
            pthread_key_t k;
            if (::pthread_key_create(&k, &TyPackWriter::End) != 0)
                throw std::bad_alloc();
            return k;
        }();
        return key;
    }

    static constexpr int64_t cAhead = 256;
    TyPack *_Pack = nullptr;
    int64_t _Ahead = 0;
    bool _EndCalled = false;
};
static_assert(std::is_trivially_destructible_v<TyPackWriter>, "no thread-local destructor to register");

thread_local TyPackWriter tPackWriter;

// The word of a new text of Count units at P, in an owned block or a pack.
uint64_t NewWord(const char16_t *P, Int64 Count, bool Packed) {
    if (Count <= 0)
        return 0;
    const bool narrow = FitsOneByte(P, Count);
    const size_t bytes = narrow ? size_t(Count) : size_t(Count + 1) * sizeof(char16_t);
    Packed = Packed && Int64(bytes) <= cPackedMaxBytes;
    uint64_t mapped = 0;
    uint8_t *block;
    if (Packed)
        block = tPackWriter.Claim(bytes, narrow ? 1 : alignof(char16_t));
    else if (narrow)
        block = static_cast<uint8_t *>(Allocate(bytes));
    else
        block = reinterpret_cast<uint8_t *>(AllocateWide(Count, mapped));
    if (narrow) {
        Narrow(block, P, Count);
    } else {
        std::memcpy(block, P, size_t(Count) * sizeof(char16_t));
        reinterpret_cast<char16_t *>(block)[Count] = 0;
    }
    return reinterpret_cast<uintptr_t>(block) | (narrow ? TyTextUTF16::cNarrow : 0) |
           (Packed ? TyTextUTF16::cPacked : 0) | mapped;
}

const char16_t *Units(const QString &S) { return reinterpret_cast<const char16_t *>(S.constData()); }

QString Cut(const TyTextUTF16 &T, Int64 Head0, Int64 Count) {
    Head0 = std::clamp<Int64>(Head0, 0, T.Count);
    Count = std::clamp<Int64>(Count, 0, T.Count - Head0);
    if (Count == 0)
        return QString();
    if (T.getIsNarrow())
        return QString::fromLatin1(static_cast<const char *>(T.getBlock()) + Head0, qsizetype(Count));
    return QString(reinterpret_cast<const QChar *>(static_cast<const char16_t *>(T.getBlock()) + Head0),
                   qsizetype(Count));
}

} // namespace

void TyTextUTF16::New(const Ref<IyData> &, const char16_t *NewP, int32_t NewCount) {
    const uint64_t word = NewWord(NewP, NewCount, true);
    Free();
    setWord(word);
    Count = word ? NewCount : 0;
}

void TyTextUTF16::New(const char16_t *NewP, int32_t NewCount) { Replace(NewP, NewCount); }

void NewTextFromLatin1(TyTextUTF16 &Text, const uint8_t *P, int32_t Count) {
    static_assert(TyTextUTF16::cNarrowMaxCount <= cPackedMaxBytes, "every one-byte text fits a pack");
    uint64_t word = 0;
    if (Count > TyTextUTF16::cNarrowMaxCount) {
        uint64_t mapped = 0;
        char16_t *block = AllocateWide(Count, mapped);
        Widen(block, P, Count);
        block[Count] = 0;
        word = reinterpret_cast<uintptr_t>(block) | mapped;
    } else if (Count > 0) {
        uint8_t *block = tPackWriter.Claim(size_t(Count), 1);
        std::memcpy(block, P, size_t(Count));
        word = reinterpret_cast<uintptr_t>(block) | TyTextUTF16::cNarrow | TyTextUTF16::cPacked;
    }
    Text.Free();
    Text.setWord(word);
    Text.Count = word ? Count : 0;
}

void NarrowUnits(uint8_t *To, const char16_t *P, Int64 Count) { Narrow(To, P, Count); }

void WidenBytes(char16_t *To, const uint8_t *P, Int64 Count) { Widen(To, P, Count); }

char16_t *NewWideText(TyTextUTF16 &Text, int32_t Count, int32_t Expect) {
    Text.Free();
    if (Count <= 0)
        return nullptr;
    uint64_t mapped = 0;
    char16_t *block = nullptr;
    if (Count >= cMappedMinUnits && (block = MapText(Count, Expect < 0 ? Count : Expect)))
        mapped = TyTextUTF16::cMapped;
    else if (!(block = static_cast<char16_t *>(std::malloc(size_t(Count + 1) * sizeof(char16_t)))))
        return nullptr;
    block[Count] = 0;
    Text.setWord(reinterpret_cast<uintptr_t>(block) | mapped);
    Text.Count = Count;
    return block;
}

TyPackRun OpenPackRun(size_t AtLeast, size_t Expect) {
    const TyPackRun run = tPackWriter.OpenRun(AtLeast);
    PrefaultForWriting(run.P, Int64(std::min(Expect, run.Room)));
    return run;
}

void PrefaultForWriting(void *P, Int64 Count) {
#ifdef MADV_POPULATE_WRITE
    constexpr uintptr_t cPage = 4096;
    if (!P || Count < Int64(cPage))
        return;
    const uintptr_t from = reinterpret_cast<uintptr_t>(P) & ~(cPage - 1);
    const uintptr_t to = reinterpret_cast<uintptr_t>(P) + uintptr_t(Count);
    // Refused (an older kernel): the pages come one fault at a time.
    (void)::madvise(reinterpret_cast<void *>(from), to - from, MADV_POPULATE_WRITE);
#else
    (void)P;
    (void)Count;
#endif
}

void ClosePackRun(const TyPackRun &Run, size_t Used, Int64 Texts) { tPackWriter.CloseRun(Run, Used, Texts); }

TyPackRun OpenReadPack(bool Large) {
    TyPack *pack = NewPack(Large);
    if (Large)
        PrefaultForWriting(pack, Int64(cPackBytes));
    // Nothing is claimed from it: the reader places the bytes.
    const size_t used = pack->Used;
    pack->Used = cPackBytes;
    return {reinterpret_cast<uint8_t *>(pack) + used, cPackBytes - used, Large};
}

bool ReadPackHoldsTexts(const TyPackRun &Run) { return PackOf(Run.P)->Holders.load(std::memory_order_acquire) > 1; }

void HoldPackTexts(const uint8_t *P, Int64 Texts) {
    if (Texts > 0)
        PackOf(P)->Holders.fetch_add(Texts, std::memory_order_relaxed);
}

void ReleaseReadPack(const TyPackRun &Run) {
    if (Run.P)
        ReleasePack(PackOf(Run.P));
}

Int64 TyTextUTF16::getPackCount() { return gPackCount.load(std::memory_order_relaxed); }

void TyTextUTF16::New(const QString &TextUTF16) { New(Units(TextUTF16), int32_t(TextUTF16.size())); }

void TyTextUTF16::Free() {
    const uint64_t word = getWord();
    if (void *block = reinterpret_cast<void *>(word & cAddress)) {
        if (word & cPacked)
            ReleasePack(PackOf(block));
        else if (word & cMapped)
            UnmapText(block);
        else
            std::free(block);
    }
    setWord(0);
    Count = 0;
}

bool TyTextUTF16::getUnitsFitOneByte() const {
    return getIsNarrow() || Count == 0 || UnitsBelow256(static_cast<const char16_t *>(getBlock()), Count);
}

void TyTextUTF16::MoveOutNarrowed(uint8_t *To) {
    if (getIsNarrow()) {
        std::memcpy(To, getBlock(), size_t(Count));
    } else if (Count > 0) {
        const auto *p = static_cast<const char16_t *>(getBlock());
        // A stretch at a time, each one's pages mapped in for writing at
        // once and, of a mapped text, the units' whole pages given back
        // behind it.
        constexpr Int64 cStretch = Int64(1) << 20;
        const uintptr_t page = PageBytes();
        uintptr_t given = reinterpret_cast<uintptr_t>(MapBaseOf(p)) + page;
        for (Int64 at = 0; at < Count; at += cStretch) {
            const Int64 n = std::min<Int64>(cStretch, Count - at);
            PrefaultForWriting(To + at, n);
            Narrow(To + at, p + at, n);
            if (!getIsMapped())
                continue;
            const uintptr_t done = reinterpret_cast<uintptr_t>(p + at + n) & ~(page - 1);
            if (done > given) {
                (void)::madvise(reinterpret_cast<void *>(given), done - given, MADV_DONTNEED);
                given = done;
            }
        }
    }
    Free();
}

void TyTextUTF16::Add(const char16_t *AddP, int32_t AddCount) {
    const Int64 total = Int64(Count) + AddCount;
    if (total > MAX_STRING_LENGTH)
        FatalOutOfMemory();
    if (AddCount <= 0)
        return;
    if (Count == 0) {
        Replace(AddP, AddCount);
        return;
    }
    uint64_t word;
    if (getIsNarrow() && total <= cNarrowMaxCount && FitsOneByte(AddP, AddCount)) {
        auto *p = static_cast<uint8_t *>(Allocate(size_t(total)));
        std::memcpy(p, getBlock(), size_t(Count));
        Narrow(p + Count, AddP, AddCount);
        word = reinterpret_cast<uintptr_t>(p) | cNarrow;
    } else {
        uint64_t mapped = 0;
        char16_t *p = AllocateWide(total, mapped);
        CopyUnits(p, 0, Count);
        std::memcpy(p + Count, AddP, size_t(AddCount) * sizeof(char16_t));
        p[total] = 0;
        word = reinterpret_cast<uintptr_t>(p) | mapped;
    }
    Free();
    setWord(word);
    Count = int32_t(total);
}

void TyTextUTF16::Add(const QString &TextUTF16) { Add(Units(TextUTF16), int32_t(TextUTF16.size())); }

void TyTextUTF16::Replace(const char16_t *NewP, int32_t NewCount) {
    // Copy first: the new text may lie inside the old one.
    const uint64_t word = NewWord(NewP, NewCount, false);
    Free();
    setWord(word);
    Count = word ? NewCount : 0;
}

void TyTextUTF16::Replace(const QString &TextUTF16) { Replace(Units(TextUTF16), int32_t(TextUTF16.size())); }

void TyTextUTF16::Replace(const TyTextUTF16 &Source) {
    if (&Source == this)
        return;
    uint64_t word = 0;
    if (Source.Count > 0 && Source.getIsNarrow()) {
        void *p = Allocate(size_t(Source.Count));
        std::memcpy(p, Source.getBlock(), size_t(Source.Count));
        word = reinterpret_cast<uintptr_t>(p) | cNarrow;
    } else if (Source.Count > 0) {
        uint64_t mapped = 0;
        char16_t *p = AllocateWide(Source.Count, mapped);
        std::memcpy(p, Source.getBlock(), size_t(Source.Count + 1) * sizeof(char16_t));
        word = reinterpret_cast<uintptr_t>(p) | mapped;
    }
    const int32_t count = Source.Count;
    Free();
    setWord(word);
    Count = word ? count : 0;
}

namespace {

void SetMapped(TyTextUTF16 &Text, const void *T, Int64 Count) {
    Text.setWord(reinterpret_cast<uintptr_t>(T) | TyTextUTF16::cMapped);
    Text.Count = int32_t(Count);
}

// A splice of a mapped text, in place: an edit nearer the start moves the
// units before it within the room in front of the text, where that room
// suffices; any other moves the units after it, the mapping grown or given
// back at its end.
void SpliceMapped(TyTextUTF16 &Text, int32_t Head0, int32_t OldCount, const char16_t *P, int32_t Count) {
    auto *t = static_cast<char16_t *>(const_cast<void *>(Text.getBlock()));
    const Int64 total = Int64(Text.Count) - OldCount + Count;
    const int32_t tail = Text.Count - Head0 - OldCount;
    const Int64 shift = Int64(Count) - OldCount;
    const uintptr_t base = reinterpret_cast<uintptr_t>(MapBaseOf(t));
    const uintptr_t front = reinterpret_cast<uintptr_t>(t) - uintptr_t(shift * Int64(sizeof(char16_t)));
    if (Head0 <= tail && front >= base + cMapHead && front < base + cMapHead + PageBytes()) {
        auto *to = reinterpret_cast<char16_t *>(front);
        std::memmove(to, t, size_t(Head0) * sizeof(char16_t));
        if (Count > 0)
            std::memcpy(to + Head0, P, size_t(Count) * sizeof(char16_t));
        SetMapped(Text, to, total);
        return;
    }
    if (shift > 0) {
        t = ResizeMappedText(t, total);
        if (!t)
            FatalOutOfMemory();
    }
    std::memmove(t + Head0 + Count, t + Head0 + OldCount, size_t(tail) * sizeof(char16_t));
    // A cut alone brings no units (P may be null).
    if (Count > 0)
        std::memcpy(t + Head0, P, size_t(Count) * sizeof(char16_t));
    t[total] = 0;
    if (shift < 0)
        t = ResizeMappedText(t, total);
    SetMapped(Text, t, total);
}

// Splits a mapped text at the 0-based Head0 into itself and Tail (empty). A
// short part is copied out; of two long ones, the tail's pages move to a
// mapping of their own and the head's units that shared its first page go
// back into one fresh page at the head's end.
void SplitMapped(TyTextUTF16 &Text, int32_t Head0, TyTextUTF16 &Tail) {
    auto *t = static_cast<char16_t *>(const_cast<void *>(Text.getBlock()));
    const int32_t tailCount = Text.Count - Head0;
    char16_t *const s = t + Head0;
    const auto copyTail = [&] {
        Tail.Replace(s, tailCount);
        if (Head0 < cMappedMinUnits) {
            Text.Replace(t, Head0);
            return;
        }
        *s = 0;
        SetMapped(Text, ResizeMappedText(t, Head0), Head0);
    };
    if (tailCount < cMappedMinUnits) {
        copyTail();
        return;
    }
    uint8_t *const base = MapBaseOf(t), *const from = MapBaseOf(s);
    const size_t bytes = MapBytesOf(base);
    if (Head0 < cMappedMinUnits) {
        // The tail keeps the mapping from its first unit on; whole pages
        // before that are given back.
        TyTextUTF16 head{};
        head.Replace(t, Head0);
        if (from != base) {
            ::munmap(base, size_t(from - base));
            MapBytesOf(from) = bytes - size_t(from - base);
        }
        SetMapped(Tail, s, tailCount);
        Text.setWord(head.getWord());
        Text.Count = head.Count;
        return;
    }
    const size_t moved = bytes - size_t(from - base);
    const size_t kept = size_t(reinterpret_cast<uint8_t *>(s) - from);
    const std::unique_ptr<uint8_t[]> aside(new uint8_t[kept]);
    std::memcpy(aside.get(), from, kept);
    void *const q = ::mremap(from, moved, moved, MREMAP_MAYMOVE);
    if (q == MAP_FAILED) {
        copyTail();
        return;
    }
    auto *const tailBase = static_cast<uint8_t *>(q);
    MapBytesOf(tailBase) = moved;
    SetMapped(Tail, tailBase + kept, tailCount);
    const size_t headBytes = RoundUpToPage(size_t(from - base) + kept + sizeof(char16_t));
    void *const h = ::mremap(base, size_t(from - base), headBytes, MREMAP_MAYMOVE);
    if (h == MAP_FAILED)
        FatalOutOfMemory();
    auto *const headBase = static_cast<uint8_t *>(h);
    uint8_t *const end = headBase + (from - base);
    std::memcpy(end, aside.get(), kept);
    reinterpret_cast<char16_t *>(end + kept)[0] = 0;
    MapBytesOf(headBase) = headBytes;
    SetMapped(Text, headBase + (reinterpret_cast<uint8_t *>(t) - base), Head0);
}

// Appends mapped Next to mapped Text by moving Next's pages to follow Text's,
// when Text ends at the offset within a page where Next starts (as the two
// halves of a split do); false, with both texts whole, otherwise.
bool JoinMappedPages(TyTextUTF16 &Text, TyTextUTF16 &Next) {
    auto *const ta = static_cast<uint8_t *>(const_cast<void *>(Text.getBlock()));
    auto *const tb = static_cast<uint8_t *>(const_cast<void *>(Next.getBlock()));
    uint8_t *const endA = ta + size_t(Text.Count) * sizeof(char16_t);
    const uintptr_t r = reinterpret_cast<uintptr_t>(tb) & (PageBytes() - 1);
    if (((reinterpret_cast<uintptr_t>(endA) - reinterpret_cast<uintptr_t>(tb)) & (PageBytes() - 1)) != 0)
        return false;
    uint8_t *const baseA = MapBaseOf(ta), *const baseB = MapBaseOf(tb);
    uint8_t *const lastA = endA - r, *const firstB = tb - r;
    if (lastA < baseA)
        return false;
    const size_t moved = MapBytesOf(baseB) - size_t(firstB - baseB);
    const size_t bytes = size_t(lastA - baseA) + moved;
    // Text's units in its last page go into Next's first, before Next's own.
    const std::unique_ptr<uint8_t[]> aside(new uint8_t[r + 1]);
    std::memcpy(aside.get(), lastA, r);
    void *const h = ::mremap(baseA, MapBytesOf(baseA), bytes, MREMAP_MAYMOVE);
    if (h == MAP_FAILED)
        return false;
    auto *const newBase = static_cast<uint8_t *>(h);
    MapBytesOf(newBase) = bytes;
    SetMapped(Text, newBase + (ta - baseA), Text.Count);
    uint8_t *const to = newBase + (lastA - baseA);
    if (::mremap(firstB, moved, moved, MREMAP_MAYMOVE | MREMAP_FIXED, to) == MAP_FAILED)
        return false;
    std::memcpy(to, aside.get(), r);
    MapBytesOf(newBase) = bytes;
    if (firstB != baseB)
        ::munmap(baseB, size_t(firstB - baseB));
    Text.Count += Next.Count;
    Next.setWord(0);
    Next.Count = 0;
    return true;
}

} // namespace

void TyTextUTF16::Splice(int32_t Head0, int32_t OldCount, const char16_t *P, int32_t SpliceCount) {
    Head0 = std::clamp(Head0, 0, Count);
    OldCount = std::clamp(OldCount, 0, Count - Head0);
    SpliceCount = std::max(SpliceCount, 0);
    const Int64 total = Int64(Count) - OldCount + SpliceCount;
    if (total > MAX_STRING_LENGTH)
        FatalOutOfMemory();
    const int32_t tail = Count - Head0 - OldCount;
    // Only a text that stays longer than any one-byte text keeps its block:
    // a shorter one is stored as a fresh text would be.
    if (getIsNarrow() || getIsPacked() || Count == 0 || total <= cNarrowMaxCount) {
        // A short line is put together on the stack: an edit of many
        // lines then costs one block per line, not two.
        char16_t local[512];
        std::unique_ptr<char16_t[]> heap;
        char16_t *units = local;
        if (size_t(total) + 1 > std::size(local)) {
            heap.reset(new char16_t[size_t(total) + 1]);
            units = heap.get();
        }
        CopyUnits(units, 0, Head0);
        std::memcpy(units + Head0, P, size_t(SpliceCount) * sizeof(char16_t));
        CopyUnits(units + Head0 + SpliceCount, Head0 + OldCount, tail);
        Replace(units, int32_t(total));
        return;
    }
    if (getIsMapped()) {
        SpliceMapped(*this, Head0, OldCount, P, SpliceCount);
        return;
    }
    auto *block = static_cast<char16_t *>(const_cast<void *>(getBlock()));
    const size_t bytes = size_t(total + 1) * sizeof(char16_t);
    if (total < Count) {
        std::memmove(block + Head0 + SpliceCount, block + Head0 + OldCount, size_t(tail) * sizeof(char16_t));
        if (void *smaller = std::realloc(block, bytes))
            block = static_cast<char16_t *>(smaller);
    } else if (total > Count) {
        // A large block grows by remapping its pages, without a copy; the
        // pages it gains are taken in one go.
        block = static_cast<char16_t *>(std::realloc(block, bytes));
        if (!block)
            FatalOutOfMemory();
        PrefaultForWriting(block + Count, Int64(total - Count + 1) * Int64(sizeof(char16_t)));
        std::memmove(block + Head0 + SpliceCount, block + Head0 + OldCount, size_t(tail) * sizeof(char16_t));
    }
    std::memcpy(block + Head0, P, size_t(SpliceCount) * sizeof(char16_t));
    block[total] = 0;
    setWord(reinterpret_cast<uintptr_t>(block));
    Count = int32_t(total);
}

TyLargePacks::TyLargePacks() {
    ++tLargePacks;
    std::lock_guard<std::mutex> lock(gSparePacksLock);
    ++gLargePackScopes;
}

TyLargePacks::~TyLargePacks() {
    --tLargePacks;
    std::vector<TyPack *> spare;
    {
        std::lock_guard<std::mutex> lock(gSparePacksLock);
        if (--gLargePackScopes == 0)
            spare.swap(gSparePacks);
    }
    for (TyPack *pack : spare)
        ::munmap(pack, cPackBytes);
}

void TyTextUTF16::Splice(const TyPiece *Pieces, int32_t PieceCount) {
    if (PieceCount <= 0)
        return;
    const TyPiece *const end = Pieces + PieceCount;
    Int64 total = Count;
    bool oneByte = getIsNarrow();
    for (const TyPiece *p = Pieces; p < end; ++p) {
        total += Int64(p->Count) - p->OldCount;
        oneByte = oneByte && FitsOneByte(p->P, p->Count);
    }
    if (oneByte && total > 0 && total <= cNarrowMaxCount) {
        // Into the thread's pack, as a loaded line is kept: an edit of a
        // million lines then costs no block and no page fault of its own
        // per line.
        uint8_t *bytes = tPackWriter.Claim(size_t(total), 1);
        const auto *from = static_cast<const uint8_t *>(getBlock());
        int32_t read = 0;
        uint8_t *write = bytes;
        for (const TyPiece *p = Pieces; p < end; ++p) {
            std::memcpy(write, from + read, size_t(p->Head0 - read));
            write += p->Head0 - read;
            Narrow(write, p->P, p->Count);
            write += p->Count;
            read = p->Head0 + p->OldCount;
        }
        std::memcpy(write, from + read, size_t(Count - read));
        Free();
        setWord(reinterpret_cast<uintptr_t>(bytes) | cNarrow | cPacked);
        Count = int32_t(total);
        return;
    }
    // Any other text: the pieces' whole span is put together and spliced.
    const int32_t head0 = Pieces->Head0, tail0 = end[-1].Head0 + end[-1].OldCount;
    std::vector<char16_t> span;
    span.reserve(size_t(Int64(tail0 - head0) + total - Count));
    int32_t read = head0;
    for (const TyPiece *p = Pieces; p < end; ++p) {
        const size_t kept = span.size();
        span.resize(kept + size_t(p->Head0 - read));
        CopyUnits(span.data() + kept, read, p->Head0 - read);
        span.insert(span.end(), p->P, p->P + p->Count);
        read = p->Head0 + p->OldCount;
    }
    Splice(head0, tail0 - head0, span.empty() ? u"" : span.data(), int32_t(span.size()));
}

void TyTextUTF16::SplitOff(int32_t Head0, TyTextUTF16 &Tail) {
    Head0 = std::clamp(Head0, 0, Count);
    const int32_t tailCount = Count - Head0;
    Tail.Free();
    if (tailCount == 0)
        return;
    if (getIsMapped()) {
        SplitMapped(*this, Head0, Tail);
        return;
    }
    const bool owned = !getIsNarrow() && !getIsPacked();
    auto *block = static_cast<char16_t *>(const_cast<void *>(getBlock()));
    // The tail keeps the block only when the head is much the shorter: it
    // must be moved to the block's front, which costs as much again as the
    // copy of a tail of its length.
    if (owned && tailCount > cNarrowMaxCount && Int64(Head0) * 4 <= tailCount) {
        // The tail keeps the block, moved to its front; the head is copied,
        // its fresh pages taken in one go rather than one fault at a time.
        TyTextUTF16 head{};
        if (Head0 > cNarrowMaxCount) {
            auto *units = static_cast<char16_t *>(Allocate(size_t(Head0 + 1) * sizeof(char16_t)));
            PrefaultForWriting(units, Int64(Head0 + 1) * Int64(sizeof(char16_t)));
            std::memcpy(units, block, size_t(Head0) * sizeof(char16_t));
            units[Head0] = 0;
            head.setWord(reinterpret_cast<uintptr_t>(units));
            head.Count = Head0;
        } else {
            head.Replace(block, Head0);
        }
        std::memmove(block, block + Head0, size_t(tailCount) * sizeof(char16_t));
        block[tailCount] = 0;
        if (void *smaller = std::realloc(block, size_t(tailCount + 1) * sizeof(char16_t)))
            block = static_cast<char16_t *>(smaller);
        Tail.setWord(reinterpret_cast<uintptr_t>(block));
        Tail.Count = tailCount;
        setWord(head.getWord());
        Count = head.Count;
        return;
    }
    if (owned && Head0 > cNarrowMaxCount) {
        // The head keeps the block; the tail is copied.
        if (tailCount > cNarrowMaxCount) {
            auto *units = static_cast<char16_t *>(Allocate(size_t(tailCount + 1) * sizeof(char16_t)));
            PrefaultForWriting(units, Int64(tailCount + 1) * Int64(sizeof(char16_t)));
            std::memcpy(units, block + Head0, size_t(tailCount) * sizeof(char16_t));
            units[tailCount] = 0;
            Tail.setWord(reinterpret_cast<uintptr_t>(units));
            Tail.Count = tailCount;
        } else {
            Tail.Replace(block + Head0, tailCount);
        }
        block[Head0] = 0;
        if (void *smaller = std::realloc(block, size_t(Head0 + 1) * sizeof(char16_t)))
            block = static_cast<char16_t *>(smaller);
        setWord(reinterpret_cast<uintptr_t>(block));
        Count = Head0;
        return;
    }
    std::unique_ptr<char16_t[]> units(new char16_t[size_t(Count) + 1]);
    CopyUnits(units.get(), 0, Count);
    Tail.Replace(units.get() + Head0, tailCount);
    Replace(units.get(), Head0);
}

void TyTextUTF16::Join(TyTextUTF16 &Next) {
    if (Next.Count == 0)
        return;
    if (Int64(Count) + Next.Count > MAX_STRING_LENGTH)
        FatalOutOfMemory();
    if (getIsMapped() && Next.getIsMapped() && JoinMappedPages(*this, Next))
        return;
    const auto ownsLongBlock = [](const TyTextUTF16 &T) {
        return !T.getIsNarrow() && !T.getIsPacked() && T.Count > cNarrowMaxCount;
    };
    // Where only one is mapped, it takes the other in, so that the line
    // stays mapped.
    const bool intoNext = getIsMapped() != Next.getIsMapped()
                              ? Next.getIsMapped()
                              : ownsLongBlock(Next) && (!ownsLongBlock(*this) || Int64(Count) * 4 <= Next.Count);
    if (intoNext) {
        // A much longer next text takes this one in at its head, which moves
        // all of it along; otherwise this one takes it in at its end.
        const TyLineUnits units(*this);
        Next.Splice(0, 0, units.P, units.Count);
        Free();
        setWord(Next.getWord());
        Count = Next.Count;
        Next.setWord(0);
        Next.Count = 0;
        return;
    }
    const TyLineUnits units(Next);
    if (ownsLongBlock(*this))
        Splice(Count, 0, units.P, units.Count);
    else
        Add(units.P, units.Count);
    Next.Free();
}

void TyTextUTF16::CopyUnits(char16_t *To, int32_t Head0, int32_t CopyCount) const {
    if (CopyCount <= 0)
        return;
    if (getIsNarrow())
        Widen(To, static_cast<const uint8_t *>(getBlock()) + Head0, CopyCount);
    else
        std::memcpy(To, static_cast<const char16_t *>(getBlock()) + Head0, size_t(CopyCount) * sizeof(char16_t));
}

QString TyTextUTF16::getHeadOfText(int32_t Tail) const { return Cut(*this, 0, Int64(Tail) - 1); }

QString TyTextUTF16::getMiddOfText(int32_t Head, int32_t MiddCount) const {
    if (MiddCount < 0)
        return QString();
    return Cut(*this, Int64(Head) - 1, MiddCount);
}

QString TyTextUTF16::getTailOfText(int32_t Head) const { return Cut(*this, Int64(Head) - 1, Count); }

QString TyTextUTF16::getAsString() const { return Cut(*this, 0, Count); }

// ---------------------------------------------------------------------------
// TyLineUnits

const char16_t *TyLineUnits::Set(const TyTextUTF16 &Text) {
    Count = Text.Count;
    if (!Text.getIsNarrow()) {
        const auto *p = static_cast<const char16_t *>(Text.getBlock());
        P = p ? p : u"";
        return P;
    }
    char16_t *to = _Inline;
    if (Count >= cInline) {
        if (Count >= _HeapCapacity) {
            _HeapCapacity = int32_t(
                std::min<Int64>(std::max<Int64>(Int64(Count) + 1, Int64(_HeapCapacity) * 2), MAX_STRING_LENGTH + 1));
            _Heap.reset(new char16_t[size_t(_HeapCapacity)]);
        }
        to = _Heap.get();
    }
    Widen(to, static_cast<const uint8_t *>(Text.getBlock()), Count);
    to[Count] = 0;
    P = to;
    return P;
}

// ---------------------------------------------------------------------------
// LineStateTable

namespace LineStateTable {

// The first chunk is there from the start, so that number 0 (all zero) reads
// before anything was added.
TyLineState FirstChunk[size_t(1) << cChunkBits];
TyLineState *Chunks[size_t(1) << (32 - cChunkBits)] = {FirstChunk};

uint64_t HashOf(const TyLineState &S) {
    uint64_t h = uint64_t(S.StackG) * 0x9E3779B97F4A7C15ull;
    h = (h ^ uint64_t(S.StackS)) * 0xC2B2AE3D27D4EB4Full;
    h = (h ^ (uint64_t(uint32_t(S.Delta)) | uint64_t(uint32_t(S.DeltaMin)) << 32)) * 0x165667B19E3779F9ull;
    h = (h ^ (uint64_t(uint32_t(S.DeltaMax)) | uint64_t(uint32_t(S.FoldCount)) << 32)) * 0x9E3779B97F4A7C15ull;
    h = (h ^ (uint64_t(uint32_t(S.RowCount)) | uint64_t(uint32_t(S.FoldLeftover)) << 32)) * 0xC2B2AE3D27D4EB4Full;
    h = (h ^ (uint64_t(S.Bookmark) | uint64_t(S.Panic) << 8)) * 0x165667B19E3779F9ull;
    return h ^ (h >> 29);
}

struct TyStateHash {
    size_t operator()(const TyLineState &S) const { return size_t(HashOf(S)); }
};

struct TyTable {
    std::mutex Lock;
    std::unordered_map<TyLineState, uint32_t, TyStateHash> Numbers{{TyLineState{}, 0}};
    uint32_t Count = 1;
};

TyTable &Table() {
    static TyTable *table = new TyTable; // lives as long as the records that hold its numbers
    return *table;
}

uint32_t Add(const TyLineState &State) {
    TyTable &t = Table();
    std::lock_guard<std::mutex> lock(t.Lock);
    const auto [it, fresh] = t.Numbers.try_emplace(State, t.Count);
    if (fresh) {
        if (t.Count == UINT32_MAX)
            std::abort(); // beyond any memory: four billion distinct states
        const uint32_t n = t.Count++;
        TyLineState *&chunk = Chunks[n >> cChunkBits];
        if (!chunk)
            chunk = new TyLineState[size_t(1) << cChunkBits];
        chunk[n & cChunkMask] = State;
    }
    return it->second;
}

uint32_t Intern(const TyLineState &State) {
    // A small cache per thread: a run of lines mostly repeats a few states.
    struct TyCached {
        TyLineState State;
        uint32_t Number = 0;
    };
    static thread_local TyCached cache[256];
    TyCached &c = cache[HashOf(State) >> 56];
    if (c.State == State)
        return c.Number; // the all-zero entry maps to 0, which is right
    const uint32_t n = Add(State);
    c.State = State;
    c.Number = n;
    return n;
}

uint32_t getLoaded() {
    static const uint32_t loaded = [] {
        TyLineState s;
        s.RowCount = 1;
        return Intern(s);
    }();
    return loaded;
}

uint32_t getCount() {
    TyTable &t = Table();
    std::lock_guard<std::mutex> lock(t.Lock);
    return t.Count;
}

} // namespace LineStateTable

// ---------------------------------------------------------------------------
// TxTextItems

namespace {
// A few records are freed on the calling thread without asking for the task
// count (which may look for a debugger on every call).
Int64 TasksFor(Int64 Count) { return Count <= CyTextItemsCrusher::cMinCountPerTask ? 1 : NumberOfTasks(); }
} // namespace

TxTextItems::TxTextItems() : _MemoryBlockWithZero(New<CyMemoryBlockWithZero>(Int64(sizeof(TxItem)))) {}

TxTextItems::~TxTextItems() {
    // Counting is off during destruction: the crusher gets a plain reference.
    if (_Count > 0)
        CyTextItemsCrusher::Crush__PARALLEL__(Ref<IxTextItems>(this), 1, _Count, TasksFor(_Count));
}

void TxTextItems::Resize(Int64 ExtraCount) {
    _Count = _MemoryBlockWithZero->AllocateExtraBlocks(ExtraCount);
    _Items = static_cast<PyArrayOfItem>(_MemoryBlockWithZero->getP());
}

PxItem TxTextItems::InsertBefore(Int64 Index, int32_t Count) {
    if (Count <= 0)
        return nullptr;
    ForgetDepthsFrom(Index);
    const Int64 old = _Count;
    Resize(Count);
    void *at = _Items + (Index - 1);
    std::memmove(static_cast<void *>(_Items + (Index - 1 + Count)), at, size_t(old - (Index - 1)) * sizeof(TxItem));
    std::memset(at, 0, size_t(Count) * sizeof(TxItem));
    return _Items + (Index - 1);
}

PxItem TxTextItems::InsertCopiesBefore(Int64 Index, const TxItem *Source, Int64 Count) {
    if (Count <= 0)
        return nullptr;
    PxItem to = InsertBefore(Index, int32_t(Count));
    // Lines of one pack mostly follow each other: its count of holders is
    // raised once per run of them, not per line.
    TyPack *pack = nullptr;
    int64_t held = 0;
    for (Int64 k = 0; k < Count; ++k) {
        const TyTextUTF16 &text = Source[k].TextUTF16;
        if (text.getIsPacked()) {
            if (TyPack *of = PackOf(text.getBlock()); of != pack) {
                if (pack)
                    pack->Holders.fetch_add(held, std::memory_order_relaxed);
                pack = of;
                held = 0;
            }
            ++held;
            to[k].TextUTF16 = text;
        } else if (text.Count > 0) {
            to[k].TextUTF16.Replace(text);
        }
        to[k].StateNumber = Source[k].StateNumber;
        CountBookmark(to[k].getBookmark(), 1);
    }
    if (pack)
        pack->Holders.fetch_add(held, std::memory_order_relaxed);
    return to;
}

PxItem TxTextItems::InsertAtEnd() { return InsertBefore(_Count + 1, 1); }

void TxTextItems::InsertAtEnd(Int64 Count) {
    if (Count <= 0)
        return;
    ForgetDepthsFrom(_Count + 1);
    Resize(Count);
}

PxItem TxTextItems::InsertAtEndUnfilled(Int64 Count) {
    if (Count <= 0)
        return nullptr;
    const Int64 old = _Count;
    ForgetDepthsFrom(old + 1);
    _Count = _MemoryBlockWithZero->AllocateExtraBlocksUnfilled(Count);
    _Items = static_cast<PyArrayOfItem>(_MemoryBlockWithZero->getP());
    return _Items + old;
}

void TxTextItems::SwapRecords(TxTextItems &Other) {
    ForgetDepthsFrom(1);
    Other.ForgetDepthsFrom(1);
    std::swap(_BookmarkCounts, Other._BookmarkCounts);
    std::swap(_Count, Other._Count);
    std::swap(_Items, Other._Items);
    _MemoryBlockWithZero.swap(Other._MemoryBlockWithZero);
}

void TxTextItems::Remove(Int64 Index, Int64 Count) {
    if (Count <= 0)
        return;
    UncountBookmarks(Index, Count);
    ForgetDepthsFrom(Index);
    CyTextItemsCrusher::Crush__PARALLEL__(Ref<IxTextItems>(this), Index, Count, TasksFor(Count));
    const Int64 after = _Count - (Index - 1 + Count);
    std::memmove(static_cast<void *>(_Items + (Index - 1)), _Items + (Index - 1 + Count),
                 size_t(after) * sizeof(TxItem));
    std::memset(static_cast<void *>(_Items + (_Count - Count)), 0, size_t(Count) * sizeof(TxItem));
    Resize(-Count);
}

void TxTextItems::Clear() {
    if (_Count > 0)
        CyTextItemsCrusher::Crush__PARALLEL__(Ref<IxTextItems>(this), 1, _Count, TasksFor(_Count));
    _Count = 0;
    _Items = nullptr;
    _MemoryBlockWithZero = New<CyMemoryBlockWithZero>(Int64(sizeof(TxItem)));
    _BookmarkCounts.reset();
    ForgetDepthsFrom(1);
}

void TxTextItems::Trim(Int64 Count) {
    if (Count <= 0)
        return;
    // The dropped records' texts are freed: dropping them unfreed would leak
    // an owned block or a data reference per record.
    UncountBookmarks(_Count - Count + 1, Count);
    ForgetDepthsFrom(_Count - Count + 1);
    for (Int64 i = _Count - Count; i < _Count; ++i)
        _Items[i].TextUTF16.Free();
    Resize(-Count);
}

void TxTextItems::CountBookmark(uint8_t Bookmark, Int64 By) {
    if (Bookmark == 0)
        return;
    if (!_BookmarkCounts)
        _BookmarkCounts = std::make_unique<std::array<Int64, 256>>();
    (*_BookmarkCounts)[Bookmark] += By;
    (*_BookmarkCounts)[0] += By;
}

void TxTextItems::UncountBookmarks(Int64 Index, Int64 Count) {
    // Most documents hold no bookmark: a removal then looks at no line.
    for (Int64 i = Index; i < Index + Count && _BookmarkCounts && (*_BookmarkCounts)[0] > 0; ++i)
        CountBookmark(_Items[i - 1].getBookmark(), -1);
}

void TxTextItems::setBookmark(Int64 Index, uint8_t Bookmark) {
    TxItem &item = _Items[Index - 1];
    CountBookmark(item.getBookmark(), -1);
    item.setBookmark(Bookmark);
    CountBookmark(Bookmark, 1);
}

void TxTextItems::setStateNumber(Int64 Index, uint32_t StateNumber) {
    TxItem &item = _Items[Index - 1];
    CountBookmark(item.getBookmark(), -1);
    item.StateNumber = StateNumber;
    CountBookmark(item.getBookmark(), 1);
    NoteStatesChanged(Index, Index);
}

void TxTextItems::ForgetDepthsFrom(Int64 Line) {
    const std::lock_guard lock(_DepthMutex);
    for (size_t r = size_t(std::max<Int64>(Line - 1, 0) / cDepthRunLines); r < _DepthRuns.size(); ++r)
        _DepthRuns[r].Valid = false;
}

void TxTextItems::NoteStatesChanged(Int64 FirstLine, Int64 LastLine) {
    const std::lock_guard lock(_DepthMutex);
    const Int64 last = std::min<Int64>((LastLine - 1) / cDepthRunLines, Int64(_DepthRuns.size()) - 1);
    for (Int64 r = std::max<Int64>(FirstLine - 1, 0) / cDepthRunLines; r <= last; ++r)
        _DepthRuns[size_t(r)].Valid = false;
}

const TxTextItems::TyDepthRun &TxTextItems::DepthRun(Int64 R) {
    const size_t runs = size_t((_Count + cDepthRunLines - 1) / cDepthRunLines);
    if (_DepthRuns.size() != runs)
        _DepthRuns.resize(runs); // a grown list's runs are new, hence not valid
    TyDepthRun &run = _DepthRuns[size_t(R)];
    if (!run.Valid) {
        // The composition of the lines' steps min(M + Delta, DeltaMin),
        // from the run's last line up to its first.
        Int64 delta = 0, low = std::numeric_limits<Int64>::max();
        const Int64 end = std::min(_Count, (R + 1) * cDepthRunLines);
        for (Int64 i = R * cDepthRunLines; i < end; ++i) {
            const TyLineState &state = _Items[i].getState();
            low = std::min(low, delta + state.DeltaMin);
            delta += state.Delta;
        }
        run = {delta, low, true};
    }
    return run;
}

Int64 TxTextItems::FindOpeningLineAbove(Int64 Last, Int64 First, Int64 &Depth) {
    const std::lock_guard lock(_DepthMutex);
    First = std::max<Int64>(First, 1);
    Int64 line = std::min(Last, _Count);
    while (line >= First) {
        const Int64 r = (line - 1) / cDepthRunLines;
        const Int64 start = r * cDepthRunLines + 1;
        const bool wholeRun = start >= First && line == std::min(_Count, start + cDepthRunLines - 1);
        if (wholeRun) {
            const TyDepthRun &run = DepthRun(r);
            if (Depth + run.Delta <= run.Low) {
                Depth += run.Delta;
                line = start - 1;
                continue;
            }
        }
        // Line by line: to the run's start, where a whole run may follow.
        for (const Int64 stop = std::max(start, First); line >= stop; --line) {
            const TyLineState &state = _Items[line - 1].getState();
            if (Depth + state.Delta > state.DeltaMin)
                return line;
            Depth += state.Delta;
        }
    }
    return First - 1;
}

int32_t TxTextItems::CalcDelta(Int64 FirstLine, Int64 LastLine) {
    int32_t sum = 0;
    for (Int64 i = FirstLine; i <= LastLine; ++i)
        sum += _Items[i - 1].getDelta();
    return sum;
}

int32_t TxTextItems::CalcPanic(Int64 FirstLine, Int64 LastLine) {
    int32_t sum = 0;
    for (Int64 i = FirstLine; i <= LastLine; ++i)
        sum += _Items[i - 1].getPanic();
    return sum;
}

Int64 TxTextItems::CalcRowCount(Int64 FirstLine, Int64 LastLine) {
    Int64 sum = 0;
    for (Int64 i = FirstLine; i <= LastLine; ++i)
        sum += _Items[i - 1].getRowCount();
    return sum;
}

void TxTextItems::ConvertLineLineposToOffset(const QString &NL, Int64 Line, Int64 Linepos, Int64 &Offset) {
    const Int64 nl = NL.size();
    Int64 offset = 0;
    for (Int64 i = 1; i < Line; ++i)
        offset += _Items[i - 1].TextUTF16.Count + nl;
    Offset = offset + Linepos - 1;
}

void TxTextItems::ConvertOffsetToLineLinepos(const QString &NL, Int64 Offset, Int64 &Line, Int64 &Linepos) {
    const Int64 nl = NL.size();
    Int64 rest = Offset;
    for (Int64 i = 1; i <= _Count; ++i) {
        const Int64 next = rest - (_Items[i - 1].TextUTF16.Count + nl);
        if (next < 0) {
            Line = i;
            Linepos = rest + 1;
            return;
        }
        rest = next;
    }
    Line = _Count;
    Linepos = Int64(_Items[_Count - 1].TextUTF16.Count) + 1;
}

Ref<IyFIFO> TxTextItems::getFIFOUTF16LE(bool BOM, const QString &NL, Int64 FirstLine, Int64 LastLine) {
    Ref<IyFIFO> fifo = New<CyFIFO>();
    if (BOM)
        fifo->Write("\xFF\xFE", 2);
    const bool known = NL == u"\r" || NL == u"\n" || NL == u"\r\n" || NL.isEmpty();
    if (!known || LastLine < FirstLine)
        return fifo;
    const Int64 nl = NL.size();
    Int64 units = 0;
    for (Int64 i = FirstLine; i <= LastLine; ++i)
        units += _Items[i - 1].TextUTF16.Count + nl;
    fifo->ClaimForWriter(units * 2);
    auto *w = reinterpret_cast<char16_t *>(fifo->getWriterP());
    for (Int64 i = FirstLine; i <= LastLine; ++i) {
        const TyTextUTF16 &t = _Items[i - 1].TextUTF16;
        t.CopyUnits(w, 0, t.Count);
        w += t.Count;
        for (Int64 k = 0; k < nl; ++k)
            *w++ = NL[k].unicode();
    }
    fifo->SkipWriter((units - nl) * 2);
    return fifo;
}

bool TxTextItems::getDelta(Int64 FirstLine, Int64 LastLine) {
    for (Int64 i = FirstLine; i <= LastLine; ++i) {
        const TyLineState &state = _Items[i - 1].getState();
        if (state.DeltaMax > 0 || state.DeltaMin < 0)
            return false;
    }
    return true;
}

int32_t TxTextItems::getTextCount(Int64 FirstLine, Int64 LastLine) {
    int32_t sum = 0;
    for (Int64 i = FirstLine; i <= LastLine; ++i)
        sum += _Items[i - 1].TextUTF16.Count + 2;
    return sum;
}
