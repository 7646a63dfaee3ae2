#include "Text/MarkupDocumentSnapshot_xT.h"

#include "Collections/ResourceStrings_y.h"
#include "Text/MarkupDocument_xT.h"
#include "Text/MarkupPoint_xT.h"
#include "Text/TextItems_xI.h"
#include "Text/TextItems_xT.h"
#include "Text/TextList_xT.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <system_error>
#include <thread>

#include <sys/mman.h>

#include <zlib.h>

namespace {

bool OnOneLine(const Ref<IxMarkupPoint> &A, const Ref<IxMarkupPoint> &B, const Ref<IxMarkupPoint> &C) {
    return A->getL() == B->getL() && B->getL() == C->getL();
}

// Puts the direction back to normal when a replay ends, also on an exception.
class TyDirectionGuard {
public:
    explicit TyDirectionGuard(TxEditDirection &Direction) : _Direction(Direction) {}
    ~TyDirectionGuard() { _Direction = TxEditDirection::edNormal; }
    TyDirectionGuard(const TyDirectionGuard &) = delete;
    TyDirectionGuard &operator=(const TyDirectionGuard &) = delete;

private:
    TxEditDirection &_Direction;
};

} // namespace

// ---------------------------------------------------------------------------

namespace {

// Below this many units in all a step's texts stay as they are: the time
// the stream takes matters then more than the memory it saves.
constexpr Int64 cDeflateMinUnits = Int64(1) << 20;
// A step of more lines than this counts their units on its own thread: a
// pass over millions of records would hold up the window the edit is in.
constexpr Int64 cCountHereMaxLines = Int64(1) << 16;
// The stream's blocks, and the room either side of zlib works through.
constexpr size_t cDeflatedBlockBytes = size_t(1) << 20;
constexpr size_t cStretchBytes = size_t(1) << 16;
constexpr Int64 cLargePacksMinLines = 100000;
static_assert(cStretchBytes >= size_t(TyTextUTF16::cNarrowMaxCount), "a one-byte text fits one stretch");

// zlib's stream in blocks of pages mapped for it alone, so that none stays
// behind in the heap when the stream goes; a block's untouched tail costs
// nothing.
class TyDeflatedBlocks {
public:
    TyDeflatedBlocks() = default;
    ~TyDeflatedBlocks() { Trim(0); }
    TyDeflatedBlocks(const TyDeflatedBlocks &) = delete;
    TyDeflatedBlocks &operator=(const TyDeflatedBlocks &) = delete;

    // Maps the blocks of Bytes at once, untouched, so that writing the
    // stream needs no fresh memory later.
    void Reserve(size_t Bytes) {
        while (Blocks.size() * cDeflatedBlockBytes < Bytes) {
            Blocks.reserve(Blocks.size() + 1);
            void *p = ::mmap(nullptr, cDeflatedBlockBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (p == MAP_FAILED)
                throw std::bad_alloc();
            Blocks.push_back(static_cast<uint8_t *>(p));
        }
    }
    // The next block for the stream, of those reserved.
    uint8_t *NextBlock() {
        if (Used == Blocks.size())
            Reserve((Used + 1) * cDeflatedBlockBytes);
        LastUsed = 0;
        return Blocks[Used++];
    }
    // Unmaps the blocks after the first Keep.
    void Trim(size_t Keep) {
        for (size_t b = Keep; b < Blocks.size(); ++b)
            ::munmap(Blocks[b], cDeflatedBlockBytes);
        Blocks.resize(std::min(Keep, Blocks.size()));
    }

    std::vector<uint8_t *> Blocks;
    // The blocks the stream takes, and its bytes in the last of them.
    size_t Used = 0;
    size_t LastUsed = 0;
};

const ResourceString SUndoOutOfMemory("MarkupDocumentSnapshot_xT",
                                      "There is not enough memory to undo or redo this change. The text is as it was.");

// The stream's form, line after line: the line's identifier as its step
// from the line before's (zigzag, so a step back stays short), its state
// number, and its length in units shifted left by one, its low bit set for
// UTF-16 (else one byte a unit), each in seven bits a byte, the high bit
// telling that more follow; then its units.
class TyDeflater {
public:
    explicit TyDeflater(TyDeflatedBlocks &To) : _To(To), _In(new uint8_t[cStretchBytes]) {
        // Level 1: the stream of a text of JSON or markup is a sixth of it
        // or less even so, and the format or undo it runs in waits for it.
        // A raw stream: it never leaves this step, so it needs no checksum.
        if (deflateInit2(&_Z, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            throw std::bad_alloc();
    }
    ~TyDeflater() { deflateEnd(&_Z); }
    TyDeflater(const TyDeflater &) = delete;
    TyDeflater &operator=(const TyDeflater &) = delete;

    void WriteCode(uint64_t Code) {
        uint8_t bytes[10];
        size_t n = 0;
        for (; Code >= 0x80; Code >>= 7)
            bytes[n++] = uint8_t(Code | 0x80);
        bytes[n++] = uint8_t(Code);
        Write(bytes, n);
    }
    void Write(const void *P, size_t Count) {
        const auto *p = static_cast<const uint8_t *>(P);
        while (Count > 0) {
            const size_t n = std::min(Count, cStretchBytes - _Filled);
            std::memcpy(_In.get() + _Filled, p, n);
            _Filled += n;
            p += n;
            Count -= n;
            if (_Filled == cStretchBytes)
                Run(Z_NO_FLUSH);
        }
    }
    void Finish() {
        Run(Z_FINISH);
        _To.Trim(_To.Used);
    }
    // Room for the stream of at most Bytes of input, mapped before any of
    // it is written.
    void Reserve(size_t Bytes) { _To.Reserve(size_t(deflateBound(&_Z, uLong(Bytes))) + cStretchBytes); }

private:
    void Run(int Flush) {
        _Z.next_in = _In.get();
        _Z.avail_in = uInt(_Filled);
        int rc;
        do {
            if (_To.Used == 0 || _To.LastUsed == cDeflatedBlockBytes)
                _To.NextBlock();
            _Z.next_out = _To.Blocks[_To.Used - 1] + _To.LastUsed;
            _Z.avail_out = uInt(cDeflatedBlockBytes - _To.LastUsed);
            rc = deflate(&_Z, Flush);
            _To.LastUsed = cDeflatedBlockBytes - _Z.avail_out;
        } while (rc == Z_OK && (_Z.avail_in > 0 || _Z.avail_out == 0 || Flush == Z_FINISH));
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
            throw std::bad_alloc();
        _Filled = 0;
    }

    TyDeflatedBlocks &_To;
    std::unique_ptr<uint8_t[]> _In;
    size_t _Filled = 0;
    z_stream _Z{};
};

class TyInflater {
public:
    explicit TyInflater(const TyDeflatedBlocks &From) : _From(From), _Out(new uint8_t[cStretchBytes]) {
        if (inflateInit2(&_Z, -MAX_WBITS) != Z_OK)
            throw std::bad_alloc();
    }
    ~TyInflater() { inflateEnd(&_Z); }
    TyInflater(const TyInflater &) = delete;
    TyInflater &operator=(const TyInflater &) = delete;

    uint64_t ReadCode() {
        // Most codes are one byte, read in place.
        if (_At < _Filled && !(_Out[_At] & 0x80))
            return _Out[_At++];
        uint64_t code = 0;
        for (int shift = 0;; shift += 7) {
            uint8_t b;
            Read(&b, 1);
            code |= uint64_t(b & 0x7F) << shift;
            if (!(b & 0x80) || shift > 56)
                return code;
        }
    }
    void Read(void *To, size_t Count) {
        if (Count <= _Filled - _At) {
            std::memcpy(To, _Out.get() + _At, Count);
            _At += Count;
            return;
        }
        auto *to = static_cast<uint8_t *>(To);
        while (Count > 0) {
            if (_At == _Filled) {
                // A read of a stretch or more goes straight to its place.
                if (Count >= cStretchBytes) {
                    const size_t n = Run(to, Count);
                    to += n;
                    Count -= n;
                    continue;
                }
                _At = 0;
                _Filled = Run(_Out.get(), cStretchBytes);
            }
            const size_t n = std::min(Count, _Filled - _At);
            std::memcpy(to, _Out.get() + _At, n);
            _At += n;
            to += n;
            Count -= n;
        }
    }

private:
    // Inflates up to Count bytes to To: how many came.
    size_t Run(uint8_t *To, size_t Count) {
        _Z.next_out = To;
        _Z.avail_out = uInt(std::min<size_t>(Count, size_t(1) << 30));
        const uInt asked = _Z.avail_out;
        while (_Z.avail_out == asked) {
            if (_Z.avail_in == 0) {
                // The stream is this step's own: it ends where its lines do.
                if (_Block == _From.Blocks.size())
                    throw CyShouldNeverHappenException();
                _Z.next_in = _From.Blocks[_Block];
                _Z.avail_in = uInt(_Block + 1 == _From.Blocks.size() ? _From.LastUsed : cDeflatedBlockBytes);
                ++_Block;
            }
            const int rc = inflate(&_Z, Z_NO_FLUSH);
            if (rc == Z_MEM_ERROR)
                throw std::bad_alloc();
            if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
                throw CyShouldNeverHappenException();
        }
        return asked - _Z.avail_out;
    }

    const TyDeflatedBlocks &_From;
    size_t _Block = 0;
    std::unique_ptr<uint8_t[]> _Out;
    size_t _At = 0, _Filled = 0;
    z_stream _Z{};
};

} // namespace

struct TxMarkupDocumentSnapshot::TyDeflated : TyDeflatedBlocks {
    // The units of the texts in all.
    Int64 Units = 0;
    // The lines' records go too, each into the stream: a document of short
    // lines holds more in its records than in its texts.
    Int64 Lines = 0;
};

namespace {

Int64 UnitsOf(IxTextListRD &Text) {
    const Int64 count = Text.getCount();
    Int64 units = 0;
    for (Int64 l = 1; l <= count; ++l)
        units += Text.getItems(l)->TextUTF16.Count;
    return units;
}

uint64_t ZigZag(Int64 Step) { return (uint64_t(Step) << 1) ^ uint64_t(Step >> 63); }
Int64 UnZigZag(uint64_t Code) { return Int64(Code >> 1) ^ -Int64(Code & 1); }

} // namespace

TxMarkupDocumentSnapshot::TxMarkupDocumentSnapshot(IxMarkupDocument *MarkupDocument, const QString &BlockName,
                                                   const Ref<IxMarkupPoint> &MPMin, const Ref<IxMarkupPoint> &OldMPMax,
                                                   const Ref<IxTextListRD> &OldText, const Ref<IxMarkupPoint> &NewMPMax,
                                                   const Ref<IxTextListRD> &NewText)
    : _MarkupDocumentPtr(MarkupDocument), _BlockName(BlockName), _MPMin(MPMin->Clone()), _OldMPMax(OldMPMax->Clone()),
      _OldText(OldText), _NewMPMax(NewMPMax->Clone()), _NewText(NewText), _Moves(!NewText) {}

void TxMarkupDocumentSnapshot::Stored() {
    if (_Moves)
        StartDeflating(_OldText);
}

TxMarkupDocumentSnapshot::~TxMarkupDocumentSnapshot() { StopDeflating(); }

void TxMarkupDocumentSnapshot::StartDeflating(const Ref<IxTextListRD> &Text) {
    StopDeflating();
    if (!Text || _Deflated)
        return;
    Int64 units = -1;
    if (Text->getCount() <= cCountHereMaxLines && (units = UnitsOf(*Text)) < cDeflateMinUnits)
        return;
    // Nothing but this step holds the lines meanwhile; everything that
    // reads or moves them stops the thread first.
    try {
        _Deflating = std::thread([this, Text, units] {
            if (const Int64 n = units >= 0 ? units : UnitsOf(*Text); n >= cDeflateMinUnits)
                Deflate(Text, n);
        });
    } catch (const std::system_error &) {
        // No thread to be had: the texts stay as they are.
    }
}

void TxMarkupDocumentSnapshot::StopDeflating() {
    if (!_Deflating.joinable())
        return;
    _StopDeflating.store(true, std::memory_order_relaxed);
    _Deflating.join();
    _StopDeflating.store(false, std::memory_order_relaxed);
}

void TxMarkupDocumentSnapshot::Deflate(const Ref<IxTextListRD> &Text, Int64 Units) {
    const Int64 count = Text->getCount();
    const Int64 units = Units;
    // Once a text's pages go back as they are deflated, the stream must be
    // made whole: a stop is no longer heard, and nothing may fail for memory.
    bool givingBack = false;
    const auto stopped = [this, &givingBack] { return !givingBack && _StopDeflating.load(std::memory_order_relaxed); };
    const uintptr_t page = uintptr_t(::sysconf(_SC_PAGESIZE));
    try {
        auto deflated = std::make_unique<TyDeflated>();
        deflated->Units = units;
        deflated->Lines = count;
        {
            TyDeflater z(*deflated);
            // Each line's codes take at most ten, five and five bytes.
            Int64 input = 0;
            for (Int64 l = 1; l <= count; ++l) {
                const TyTextUTF16 &text = Text->getItems(l)->TextUTF16;
                input += 20 + Int64(text.Count) * (text.getIsNarrow() ? 1 : 2);
            }
            z.Reserve(size_t(input));
            std::unique_ptr<uint8_t[]> bytes(new uint8_t[cStretchBytes]);
            Int64 id = 0;
            for (Int64 l = 1; l <= count; ++l) {
                if (stopped())
                    return;
                const TxItem &item = *Text->getItems(l);
                z.WriteCode(ZigZag(item.UniqueID - id));
                id = item.UniqueID;
                z.WriteCode(item.StateNumber);
                const TyTextUTF16 &text = item.TextUTF16;
                const bool wide = !text.getUnitsFitOneByte();
                z.WriteCode(uint64_t(text.Count) << 1 | (wide ? 1 : 0));
                if (text.getIsNarrow() || wide) {
                    z.Write(text.getBlock(), size_t(text.Count) * (wide ? sizeof(char16_t) : 1));
                    continue;
                }
                // A long UTF-16 text of one-byte units goes one byte a unit;
                // of a mapped one, the whole pages deflated go back behind
                // it (the first, which holds the mapping's length, stays), so
                // that it and its stream are not held whole side by side.
                const char16_t *p = text.getWideUnits();
                uintptr_t given = (reinterpret_cast<uintptr_t>(p) + page) & ~(page - 1);
                for (Int64 at = 0; at < text.Count && !stopped(); at += Int64(cStretchBytes)) {
                    const Int64 n = std::min<Int64>(Int64(cStretchBytes), text.Count - at);
                    NarrowUnits(bytes.get(), p + at, n);
                    z.Write(bytes.get(), size_t(n));
                    if (!text.getIsMapped())
                        continue;
                    const uintptr_t done = reinterpret_cast<uintptr_t>(p + at + n) & ~(page - 1);
                    if (done > given) {
                        givingBack = true;
                        (void)::madvise(reinterpret_cast<void *>(given), done - given, MADV_DONTNEED);
                        given = done;
                    }
                }
            }
            z.Finish();
        }
        if (stopped())
            return;
        // The texts and the records go, their memory with them (a shrink
        // that allocates nothing, so nothing fails now); the stream has them.
        Text->getTextItems()->Trim(count);
        _Deflated = std::move(deflated);
    } catch (const std::bad_alloc &) {
        // The texts stay as they are: the step only keeps more memory. Past
        // the first page given back they are gone, and so is the change.
        if (givingBack)
            FatalOutOfMemory();
    }
}

void TxMarkupDocumentSnapshot::Inflate(const Ref<IxTextListRD> &Text) {
    StopDeflating();
    if (!_Deflated)
        return;
    const Int64 count = _Deflated->Lines;
    const Ref<IxTextItems> items = Text->getTextItems();
    Int64 l = 1;
    try {
        items->InsertAtEnd(count);
        TyInflater z(*_Deflated);
        std::unique_ptr<uint8_t[]> bytes(new uint8_t[cStretchBytes]);
        // Short one-byte texts go straight into the pack, a line met again
        // sharing the bytes of the first as the lines made by a writer do.
        // The packs of very many lines are filled whole: large pages.
        std::optional<TyLargePacks> large;
        if (count > cLargePacksMinLines)
            large.emplace();
        TyPackedLines packed;
        Int64 expect = _Deflated->Units, id = 0;
        for (; l <= count; ++l) {
            TxItem &item = *items->getItems(l);
            id += UnZigZag(z.ReadCode());
            item.UniqueID = id;
            // A bookmark is counted as its state comes in; the rest go
            // straight into the records, their runs made again below.
            const auto state = uint32_t(z.ReadCode());
            item.StateNumber = state;
            if (item.getBookmark() != 0) {
                item.StateNumber = 0;
                items->setStateNumber(l, state);
            }
            TyTextUTF16 &text = item.TextUTF16;
            const uint64_t code = z.ReadCode();
            const auto n = int32_t(code >> 1);
            expect -= n;
            if (!(code & 1) && n <= TyTextUTF16::cNarrowMaxCount) {
                z.Read(packed.Room(n, size_t(std::max<Int64>(expect, 0))), size_t(n));
                packed.Keep(text, n);
                continue;
            }
            packed.Close();
            if (code & 1) {
                char16_t *const p = NewWideText(text, n);
                if (n > 0 && !p)
                    throw std::bad_alloc();
                z.Read(p, size_t(n) * sizeof(char16_t));
            } else {
                // Too long for one byte a unit in the records.
                char16_t *const p = NewWideText(text, n);
                if (!p)
                    throw std::bad_alloc();
                for (Int64 at = 0; at < n; at += Int64(cStretchBytes)) {
                    const Int64 k = std::min<Int64>(Int64(cStretchBytes), n - at);
                    z.Read(bytes.get(), size_t(k));
                    WidenBytes(p + at, bytes.get(), k);
                }
            }
        }
    } catch (const std::bad_alloc &) {
        // The stream stays; the lines given back so far go again.
        items->Trim(items->getCount());
        throw CyException(SUndoOutOfMemory);
    }
    items->NoteStatesChanged(1, count);
    _Deflated.reset();
}

Ref<IxTextListRD> TxMarkupDocumentSnapshot::getOldText() {
    if (_Moves && _OldText)
        Inflate(_OldText);
    return _OldText;
}

Ref<IxTextListRD> TxMarkupDocumentSnapshot::getNewText() {
    if (_Moves && _NewText)
        Inflate(_NewText);
    return _NewText;
}

void TxMarkupDocumentSnapshot::Prepare(TxEditDirection Direction) {
    if (_Moves)
        Inflate(Direction == TxEditDirection::edUndo ? _OldText : _NewText);
}

void TxMarkupDocumentSnapshot::MoveIn(Ref<IxTextListRD> &Held, Ref<IxTextListRD> &Other) {
    auto *const own = dynamic_cast<TxMarkupDocument *>(_MarkupDocumentPtr);
    const Ref<TxTextList> lines = Held.as<TxTextList>();
    if (!own || !lines)
        throw CyShouldNeverHappenException();
    Inflate(Held);
    // A document that takes no edit (read-only) leaves the lines here.
    if (const Ref<IxTextListRD> replaced = own->setAllLinesMoved(lines)) {
        Other = replaced;
        Held = nullptr;
    }
    StartDeflating(Held ? Held : Other);
}

void TxMarkupDocumentSnapshot::Exec(TxEditDirection Direction) {
    switch (Direction) {
    case TxEditDirection::edUndo:
        if (_Moves)
            MoveIn(_OldText, _NewText);
        else
            _MarkupDocumentPtr->setTextInterval(_MPMin, _NewMPMax, _OldText);
        break;
    case TxEditDirection::edRedo:
        if (_Moves)
            MoveIn(_NewText, _OldText);
        else
            _MarkupDocumentPtr->setTextInterval(_MPMin, _OldMPMax, _NewText);
        break;
    default:
        throw CyShouldNeverHappenException();
    }
}

bool TxMarkupDocumentSnapshot::Combine(const Ref<IxMarkupDocumentSnapshot> &MarkupDocumentSnapshot) {
    const Ref<IxMarkupDocumentSnapshot> &y = MarkupDocumentSnapshot;
    if (!y || _BlockName.isEmpty() || y->getBlockName().isEmpty() || _BlockName != y->getBlockName())
        return false;
    if (!OnOneLine(_MPMin, _OldMPMax, _NewMPMax))
        return false;
    const Ref<IxMarkupPoint> yMin = y->getMPMin();
    if (!OnOneLine(yMin, y->getOldMPMax(), y->getNewMPMax()))
        return false;
    return _MPMin->getL() == yMin->getL();
}

// ---------------------------------------------------------------------------

TxMarkupSpanSnapshot::TxMarkupSpanSnapshot(IxMarkupDocument *MarkupDocument, const QString &BlockName, int32_t Line,
                                           int32_t Head, const QString &OldSpan, Int64 OldUniqueID,
                                           const QString &NewSpan, Int64 NewUniqueID)
    : _MarkupDocumentPtr(MarkupDocument), _BlockName(BlockName), _Line(Line), _Head(Head), _OldSpan(OldSpan),
      _OldUniqueID(OldUniqueID), _NewSpan(NewSpan), _NewUniqueID(NewUniqueID) {}

void TxMarkupSpanSnapshot::Exec(TxEditDirection Direction) {
    switch (Direction) {
    case TxEditDirection::edUndo:
        _MarkupDocumentPtr->setTextInterval(getMPMin(), getNewMPMax(), getOldText());
        break;
    case TxEditDirection::edRedo:
        _MarkupDocumentPtr->setTextInterval(getMPMin(), getOldMPMax(), getNewText());
        break;
    default:
        throw CyShouldNeverHappenException();
    }
}

// The same rule as a snapshot of text lists: a change on the same line in the
// same named block.
bool TxMarkupSpanSnapshot::Combine(const Ref<IxMarkupDocumentSnapshot> &MarkupDocumentSnapshot) {
    const Ref<IxMarkupDocumentSnapshot> &y = MarkupDocumentSnapshot;
    if (!y || _BlockName.isEmpty() || y->getBlockName().isEmpty() || _BlockName != y->getBlockName())
        return false;
    const Ref<IxMarkupPoint> yMin = y->getMPMin();
    if (!OnOneLine(yMin, y->getOldMPMax(), y->getNewMPMax()))
        return false;
    return yMin->getL() == _Line;
}

Ref<IxMarkupPoint> TxMarkupSpanSnapshot::getMPMin() { return _MarkupDocumentPtr->CreateMarkupPoint(_Head, _Line); }

Ref<IxMarkupPoint> TxMarkupSpanSnapshot::getOldMPMax() {
    return _MarkupDocumentPtr->CreateMarkupPoint(_Head + int32_t(_OldSpan.size()), _Line);
}

Ref<IxMarkupPoint> TxMarkupSpanSnapshot::getNewMPMax() {
    return _MarkupDocumentPtr->CreateMarkupPoint(_Head + int32_t(_NewSpan.size()), _Line);
}

namespace {

// One line holding Text, with the identity the line had with it.
Ref<IxTextListRD> SpanLine(const QString &Text, Int64 UniqueID) {
    const Ref<TxTextList> list = New<TxTextList>();
    list->InsertAtEnd(Text);
    list->getItems(1)->UniqueID = UniqueID;
    return list;
}

} // namespace

Ref<IxTextListRD> TxMarkupSpanSnapshot::getOldText() { return SpanLine(_OldSpan, _OldUniqueID); }
Ref<IxTextListRD> TxMarkupSpanSnapshot::getNewText() { return SpanLine(_NewSpan, _NewUniqueID); }

// ---------------------------------------------------------------------------

namespace {

// The code's numbers: seven bits a byte, low first, the top bit set on every
// byte but the last; a difference that may be below zero is folded first so
// that small ones of either sign stay short.
inline void PutNumber(uint8_t *&P, uint64_t N) {
    while (N >= 0x80) {
        *P++ = uint8_t(N | 0x80);
        N >>= 7;
    }
    *P++ = uint8_t(N);
}

inline void PutDifference(uint8_t *&P, Int64 D) { PutNumber(P, (uint64_t(D) << 1) ^ uint64_t(D >> 63)); }

inline uint64_t TakeNumber(const uint8_t *&P) {
    uint64_t n = 0;
    for (int shift = 0;; shift += 7) {
        const uint8_t b = *P++;
        n |= uint64_t(b & 0x7f) << shift;
        if (b < 0x80)
            return n;
    }
}

inline Int64 TakeDifference(const uint8_t *&P) {
    const uint64_t n = TakeNumber(P);
    return Int64(n >> 1) ^ -Int64(n & 1);
}

// The kinds looked at again before a new one is added: a rename has one or
// two, another edit of many lines seldom repeats older ones.
constexpr int32_t cKindsSearched = 8;

} // namespace

void TxMarkupSpansSnapshot::TyUnmap::operator()(uint8_t *P) const { ::munmap(P, Room); }

void TxMarkupSpansSnapshot::Grow(size_t Bytes) {
    if (Bytes <= _CodeRoom)
        return;
    constexpr size_t cPage = 4096;
    const size_t room = (Bytes + cPage - 1) & ~(cPage - 1);
    void *p = _Code ? ::mremap(_Code.get(), _CodeRoom, room, MREMAP_MAYMOVE)
                    : ::mmap(nullptr, room, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    const bool fresh = !_Code;
    (void)_Code.release();
    _Code = std::unique_ptr<uint8_t, TyUnmap>(static_cast<uint8_t *>(p), TyUnmap{room});
    _CodeRoom = room;
    // The new room is made present at once, in large pages where the kernel
    // gives them: the code of a million lines is written whole, and a fault
    // for each 4 KiB of it costs more than the writing. The advice covers the
    // whole mapping, which a part of it would split: a split one cannot grow.
    if (fresh)
        (void)::madvise(p, room, MADV_HUGEPAGE);
    PrefaultForWriting(_Code.get() + _Used, Int64(room - _Used));
}

int32_t TxMarkupSpansSnapshot::KindOf(const char16_t *Old, int32_t OldCount, const char16_t *New, int32_t NewCount) {
    // Names are a few units: a loop, not a call.
    const auto equal = [](const char16_t *A, const char16_t *B, int32_t Count) {
        int32_t k = 0;
        while (k < Count && A[k] == B[k])
            ++k;
        return k == Count;
    };
    const auto same = [&](int32_t K) {
        const TyKind &kind = _Kinds[size_t(K)];
        return kind.OldCount == OldCount && kind.NewCount == NewCount &&
               equal(Old, _OldUnits.data() + kind.OldAt, OldCount) &&
               equal(New, _NewUnits.data() + kind.NewAt, NewCount);
    };
    if (_LastKind >= 0 && same(_LastKind))
        return _LastKind;
    const int32_t kinds = int32_t(_Kinds.size());
    for (int32_t k = kinds - 1; k >= std::max(0, kinds - cKindsSearched); --k)
        if (k != _LastKind && same(k))
            return _LastKind = k;
    _Kinds.push_back({_OldUnits.size(), _NewUnits.size(), OldCount, NewCount});
    _OldUnits.insert(_OldUnits.end(), Old, Old + OldCount);
    _NewUnits.insert(_NewUnits.end(), New, New + NewCount);
    return _LastKind = kinds;
}

TxMarkupSpansSnapshot::TyEnds TxMarkupSpansSnapshot::Ends(int32_t Line, size_t At) const {
    const uint8_t *p = _Code.get() + At;
    for (int k = 0; k < 3; ++k)
        TakeNumber(p);
    std::vector<TyPiece> pieces(size_t(TakeNumber(p)));
    int32_t end = 1;
    for (TyPiece &piece : pieces) {
        piece.Offset = end + int32_t(TakeNumber(p));
        piece.Kind = int32_t(TakeNumber(p));
        end = piece.Offset + _Kinds[size_t(piece.Kind)].OldCount;
    }
    const TyLine line{Line, pieces[0].Offset, 0, int32_t(pieces.size()), 0, 0};
    return {line.Head, OldSpanCount(line, pieces.data()), NewSpanCount(line, pieces.data())};
}

void TxMarkupSpansSnapshot::AddLine(int32_t Line, Int64 OldUniqueID, Int64 NewUniqueID, const TyPiece *Pieces,
                                    int32_t Count) {
    if (Count <= 0)
        return;
    // Room for the longest code the line can take and a repeat count,
    // written without a check per byte: ten bytes a number at most. The room
    // grows by half at least, so that a long edit grows it seldom.
    const size_t most = 10 * (5 + 2 * size_t(Count));
    if (_CodeRoom < _Used + most)
        Grow(std::max(_Used + most, _CodeRoom + _CodeRoom / 2));
    const int32_t lineStep = Line - _LastLine;
    const Int64 oldStep = OldUniqueID - _LastOldUniqueID, newStep = NewUniqueID - _LastNewUniqueID;
    const auto same = [&] {
        if (lineStep != _LastLineStep || oldStep != _LastOldStep || newStep != _LastNewStep ||
            size_t(Count) != _LastPieces.size())
            return false;
        for (int32_t k = 0; k < Count; ++k)
            if (Pieces[k].Offset != _LastPieces[size_t(k)].Offset || Pieces[k].Kind != _LastPieces[size_t(k)].Kind)
                return false;
        return true;
    };
    uint8_t *p;
    if (_LineCount > 0 && same()) {
        // Coded as the line before: its count goes up, written over the old.
        p = _Code.get() + _LastEnd;
        PutNumber(p, ++_LastRepeats);
    } else {
        _LastAt = _Used;
        p = _Code.get() + _Used;
        PutDifference(p, lineStep);
        PutDifference(p, oldStep);
        PutDifference(p, newStep);
        PutNumber(p, uint64_t(Count));
        // A piece's column counts from the end of the piece before it.
        int32_t end = 1;
        for (const TyPiece *piece = Pieces; piece < Pieces + Count; ++piece) {
            PutNumber(p, uint64_t(piece->Offset - end));
            PutNumber(p, uint64_t(piece->Kind));
            end = piece->Offset + _Kinds[size_t(piece->Kind)].OldCount;
        }
        _LastEnd = size_t(p - _Code.get());
        _LastRepeats = 1;
        PutNumber(p, _LastRepeats);
        _LastLineStep = lineStep;
        _LastOldStep = oldStep;
        _LastNewStep = newStep;
        _LastPieces.assign(Pieces, Pieces + Count);
    }
    if (_LineCount++ == 0)
        _FirstLine = Line;
    _Used = size_t(p - _Code.get());
    _LastLine = Line;
    _LastOldUniqueID = OldUniqueID;
    _LastNewUniqueID = NewUniqueID;
}

size_t TxMarkupSpansSnapshot::getBytes() const {
    return _CodeRoom + _Kinds.capacity() * sizeof(TyKind) +
           (_OldUnits.capacity() + _NewUnits.capacity()) * sizeof(char16_t);
}

void TxMarkupSpansSnapshot::Decode(std::vector<TyLine> &Lines, std::vector<TyPiece> &Pieces) const {
    TyCursor cursor;
    Decode(cursor, _LineCount, Lines, Pieces);
}

void TxMarkupSpansSnapshot::Decode(TyCursor &Cursor, size_t Most, std::vector<TyLine> &Lines,
                                   std::vector<TyPiece> &Pieces) const {
    Lines.clear();
    Pieces.clear();
    Most = std::min(Most, _LineCount - Cursor.Done);
    Lines.reserve(Most);
    while (Lines.size() < Most) {
        if (Cursor.Repeats == 0) {
            const uint8_t *p = _Code.get() + Cursor.At;
            Cursor.LineStep = int32_t(TakeDifference(p));
            Cursor.OldStep = TakeDifference(p);
            Cursor.NewStep = TakeDifference(p);
            const auto count = int32_t(TakeNumber(p));
            Cursor.RepeatPieces.clear();
            int32_t end = 1;
            for (int32_t k = 0; k < count; ++k) {
                const auto offset = end + int32_t(TakeNumber(p));
                const auto kind = int32_t(TakeNumber(p));
                Cursor.RepeatPieces.push_back({offset, kind});
                end = offset + _Kinds[size_t(kind)].OldCount;
            }
            Cursor.Repeats = TakeNumber(p);
            Cursor.At = size_t(p - _Code.get());
        }
        // Each repeat is a line as far from the one before, sharing the
        // same pieces.
        const auto first = int32_t(Pieces.size()), count = int32_t(Cursor.RepeatPieces.size());
        Pieces.insert(Pieces.end(), Cursor.RepeatPieces.begin(), Cursor.RepeatPieces.end());
        for (; Cursor.Repeats > 0 && Lines.size() < Most; --Cursor.Repeats, ++Cursor.Done) {
            Cursor.Line += Cursor.LineStep;
            Cursor.OldUniqueID += Cursor.OldStep;
            Cursor.NewUniqueID += Cursor.NewStep;
            Lines.push_back(
                {Cursor.Line, Pieces[size_t(first)].Offset, first, count, Cursor.OldUniqueID, Cursor.NewUniqueID});
        }
    }
}

int32_t TxMarkupSpansSnapshot::OldSpanCount(const TyLine &Line, const TyPiece *Pieces) const {
    const TyPiece &last = Pieces[Line.FirstPiece + Line.PieceCount - 1];
    return last.Offset + _Kinds[size_t(last.Kind)].OldCount - Line.Head;
}

int32_t TxMarkupSpansSnapshot::NewSpanCount(const TyLine &Line, const TyPiece *Pieces) const {
    int32_t count = OldSpanCount(Line, Pieces);
    for (int32_t k = 0; k < Line.PieceCount; ++k) {
        const TyKind &kind = _Kinds[size_t(Pieces[Line.FirstPiece + k].Kind)];
        count += kind.NewCount - kind.OldCount;
    }
    return count;
}

QString TxMarkupSpansSnapshot::Rebuilt(const TyLine &Line, const TyPiece *Pieces, bool ToOld) const {
    const TyTextUTF16 &text = _MarkupDocumentPtr->getTextList()->getItems(Line.Line)->TextUTF16;
    QString span(ToOld ? OldSpanCount(Line, Pieces) : NewSpanCount(Line, Pieces), Qt::Uninitialized);
    auto *to = reinterpret_cast<char16_t *>(span.data());
    // Where the line's text stands, and how far the old span is done.
    int32_t at = Line.Head - 1, done = 0;
    for (int32_t k = 0; k < Line.PieceCount; ++k) {
        const TyPiece &piece = Pieces[Line.FirstPiece + k];
        const TyKind &kind = _Kinds[size_t(piece.Kind)];
        const int32_t kept = piece.Offset - Line.Head - done;
        text.CopyUnits(to, at, kept);
        to += kept;
        at += kept;
        const int32_t there = ToOld ? kind.NewCount : kind.OldCount;
        const int32_t put = ToOld ? kind.OldCount : kind.NewCount;
        const char16_t *units = ToOld ? _OldUnits.data() + kind.OldAt : _NewUnits.data() + kind.NewAt;
        std::copy(units, units + put, to);
        to += put;
        at += there;
        done = piece.Offset - Line.Head + kind.OldCount;
    }
    return span;
}

void TxMarkupSpansSnapshot::ReplayStretch(TxMarkupDocument &Document, bool Undo, const std::vector<TyLine> &Lines,
                                          const std::vector<TyPiece> &Pieces, std::vector<TxLineMarkers> &LineMarkers,
                                          TxArrayOfTextListMarker &Markers, std::vector<Int64> &UniqueIDs) const {
    LineMarkers.clear();
    Markers.clear();
    UniqueIDs.clear();
    for (const TyLine &line : Lines) {
        LineMarkers.push_back({line.Line, int32_t(Markers.size()), line.PieceCount});
        UniqueIDs.push_back(Undo ? line.OldUniqueID : line.NewUniqueID);
        // Undone, a piece stands where the pieces before it moved it.
        int32_t delta = 0;
        for (int32_t k = 0; k < line.PieceCount; ++k) {
            const TyPiece &piece = Pieces[size_t(line.FirstPiece + k)];
            const TyKind &kind = _Kinds[size_t(piece.Kind)];
            if (Undo) {
                Markers.push_back({piece.Offset + delta, kind.NewCount, _OldUnits.data() + kind.OldAt, kind.OldCount});
                delta += kind.NewCount - kind.OldCount;
            } else {
                Markers.push_back({piece.Offset, kind.OldCount, _NewUnits.data() + kind.NewAt, kind.NewCount});
            }
        }
    }
    Document.ReplayOnLines(LineMarkers, Markers, UniqueIDs);
}

void TxMarkupSpansSnapshot::Exec(TxEditDirection Direction) {
    IxMarkupDocument &document = *_MarkupDocumentPtr;
    std::vector<TyLine> lines;
    std::vector<TyPiece> pieces;
    if (Direction != TxEditDirection::edUndo && Direction != TxEditDirection::edRedo)
        throw CyShouldNeverHappenException();
    // The document that made the entry replays it as it made it, each
    // line's pieces spliced in place, a stretch of lines at a time: the
    // lists of one stretch are reused, warm, by the next, where those of a
    // million lines at once would cost more in fresh pages than in filling,
    // and the packs the old texts give up take the new ones.
    if (auto *own = dynamic_cast<TxMarkupDocument *>(&document)) {
        constexpr size_t cReplayLines = 8192;
        const bool undo = Direction == TxEditDirection::edUndo;
        std::vector<TxLineMarkers> lineMarkers;
        TxArrayOfTextListMarker markers;
        std::vector<Int64> uniqueIDs;
        TyLargePacks largePacks;
        for (TyCursor cursor; cursor.Done < _LineCount;) {
            Decode(cursor, cReplayLines, lines, pieces);
            ReplayStretch(*own, undo, lines, pieces, lineMarkers, markers, uniqueIDs);
        }
        return;
    }
    Decode(lines, pieces);
    switch (Direction) {
    case TxEditDirection::edUndo:
        for (size_t i = lines.size(); i-- > 0;) {
            const TyLine &line = lines[i];
            document.setTextInterval(
                document.CreateMarkupPoint(line.Head, line.Line),
                document.CreateMarkupPoint(line.Head + NewSpanCount(line, pieces.data()), line.Line),
                SpanLine(Rebuilt(line, pieces.data(), true), line.OldUniqueID));
        }
        break;
    case TxEditDirection::edRedo:
        for (const TyLine &line : lines)
            document.setTextInterval(
                document.CreateMarkupPoint(line.Head, line.Line),
                document.CreateMarkupPoint(line.Head + OldSpanCount(line, pieces.data()), line.Line),
                SpanLine(Rebuilt(line, pieces.data(), false), line.NewUniqueID));
        break;
    default:
        throw CyShouldNeverHappenException();
    }
}

bool TxMarkupSpansSnapshot::Combine(const Ref<IxMarkupDocumentSnapshot> &MarkupDocumentSnapshot) {
    const Ref<IxMarkupDocumentSnapshot> &y = MarkupDocumentSnapshot;
    if (_LineCount != 1 || !y || _BlockName.isEmpty() || y->getBlockName().isEmpty() || _BlockName != y->getBlockName())
        return false;
    const Ref<IxMarkupPoint> yMin = y->getMPMin();
    if (!OnOneLine(yMin, y->getOldMPMax(), y->getNewMPMax()))
        return false;
    return yMin->getL() == _FirstLine;
}

Ref<IxMarkupPoint> TxMarkupSpansSnapshot::getMPMin() {
    if (_LineCount == 0)
        return _MarkupDocumentPtr->CreateMarkupPoint(1, 1);
    return _MarkupDocumentPtr->CreateMarkupPoint(Ends(_FirstLine, 0).Head, _FirstLine);
}

Ref<IxMarkupPoint> TxMarkupSpansSnapshot::getOldMPMax() {
    if (_LineCount == 0)
        return getMPMin();
    const TyEnds last = Ends(_LastLine, _LastAt);
    return _MarkupDocumentPtr->CreateMarkupPoint(last.Head + last.OldSpan, _LastLine);
}

Ref<IxMarkupPoint> TxMarkupSpansSnapshot::getNewMPMax() {
    if (_LineCount == 0)
        return getMPMin();
    const TyEnds last = Ends(_LastLine, _LastAt);
    return _MarkupDocumentPtr->CreateMarkupPoint(last.Head + last.NewSpan, _LastLine);
}

Ref<IxTextListRD> TxMarkupSpansSnapshot::PiecesText(bool Old) const {
    std::vector<TyLine> lines;
    std::vector<TyPiece> pieces;
    Decode(lines, pieces);
    const Ref<TxTextList> list = New<TxTextList>();
    for (const TyLine &line : lines) {
        QString text;
        for (int32_t k = 0; k < line.PieceCount; ++k) {
            const TyKind &kind = _Kinds[size_t(pieces[size_t(line.FirstPiece + k)].Kind)];
            if (Old)
                text.append(reinterpret_cast<const QChar *>(_OldUnits.data() + kind.OldAt), kind.OldCount);
            else
                text.append(reinterpret_cast<const QChar *>(_NewUnits.data() + kind.NewAt), kind.NewCount);
        }
        list->InsertAtEnd(text);
    }
    return list;
}

Ref<IxTextListRD> TxMarkupSpansSnapshot::getOldText() { return PiecesText(true); }

Ref<IxTextListRD> TxMarkupSpansSnapshot::getNewText() { return PiecesText(false); }

// ---------------------------------------------------------------------------

TxMarkupDentSnapshot::TxMarkupDentSnapshot(IxMarkupDocument *MarkupDocument, int32_t Line,
                                           const Ref<IyFastStringList> &Source, const TyArrayOfInt64 &SourceUniqueIDs,
                                           const Ref<IyFastStringList> &Target, const TyArrayOfInt64 &TargetUniqueIDs)
    : _MarkupDocumentPtr(MarkupDocument), _Line(Line), _Source(Source), _SourceUniqueIDs(SourceUniqueIDs),
      _Target(Target), _TargetUniqueIDs(TargetUniqueIDs) {}

void TxMarkupDentSnapshot::Exec(TxEditDirection Direction) {
    switch (Direction) {
    case TxEditDirection::edUndo:
        _MarkupDocumentPtr->ChangeIndent__1__(_Line, _Target, _Source, _SourceUniqueIDs);
        break;
    case TxEditDirection::edRedo:
        _MarkupDocumentPtr->ChangeIndent__1__(_Line, _Source, _Target, _TargetUniqueIDs);
        break;
    default:
        throw CyShouldNeverHappenException();
    }
}

Ref<IxMarkupPoint> TxMarkupDentSnapshot::getMPMin() { throw CyShouldNeverHappenException(); }
Ref<IxMarkupPoint> TxMarkupDentSnapshot::getOldMPMax() { throw CyShouldNeverHappenException(); }
Ref<IxTextListRD> TxMarkupDentSnapshot::getOldText() { throw CyShouldNeverHappenException(); }
Ref<IxMarkupPoint> TxMarkupDentSnapshot::getNewMPMax() { throw CyShouldNeverHappenException(); }
Ref<IxTextListRD> TxMarkupDentSnapshot::getNewText() { throw CyShouldNeverHappenException(); }

// ---------------------------------------------------------------------------

void TxMarkupBlockIDSnapshot::Exec(TxEditDirection Direction) {
    if (Direction == TxEditDirection::edNormal)
        throw CyShouldNeverHappenException();
    _MarkupDocumentPtr->setUniqueBlockID(_BlockID);
}

TxMarkupSelectionSnapshot::TxMarkupSelectionSnapshot(IxMarkupSelection *MarkupSelection,
                                                     const Ref<IxMarkupPoint> &MarkupPoint1,
                                                     const Ref<IxMarkupPoint> &MarkupPoint2)
    : _MarkupDocumentPtr(MarkupSelection->getMarkupDocument().get()), _GUID(MarkupSelection->getGUID()),
      _MarkupPoint1(MarkupPoint1->Clone()), _MarkupPoint2(MarkupPoint2->Clone()) {}

void TxMarkupSelectionSnapshot::Exec(TxEditDirection Direction) {
    if (Direction == TxEditDirection::edNormal)
        throw CyShouldNeverHappenException();
    _MarkupDocumentPtr->getMarkupSelections()->setSnapshots(_GUID, Ref<IxMarkupSelectionSnapshot>(this));
}

// ---------------------------------------------------------------------------

TxMarkupSnapshots::TxMarkupSnapshots(IxMarkupDocument *MarkupDocument)
    : _MarkupDocumentPtr(MarkupDocument), _Snapshots(New<TxObjectTape18<IxMarkupSnapshotItem>>()) {}

int32_t TxMarkupSnapshots::DirectionToSign(TxEditDirection Direction) {
    switch (Direction) {
    case TxEditDirection::edUndo:
        return -1;
    case TxEditDirection::edRedo:
        return 1;
    default:
        throw CyShouldNeverHappenException();
    }
}

void TxMarkupSnapshots::Store(const Ref<IxMarkupSnapshot> &MarkupSnapshot) {
    _Snapshots->Add(-1, New<TxMarkupSnapshotItem>(MarkupSnapshot, _UniqueID));
    _Snapshots->Clear(1);
    ++_UniqueID;
}

Ref<IxMarkupSnapshot> TxMarkupSnapshots::Push(const Ref<IxMarkupSnapshot> &MarkupSnapshot) {
    if (_Block && (!MarkupSnapshot || !MarkupSnapshot->getMustStoreWithinBlockDo()))
        return MarkupSnapshot;
    if (_Holding)
        _Pending.push_back(MarkupSnapshot);
    else
        Store(MarkupSnapshot);
    return MarkupSnapshot;
}

void TxMarkupSnapshots::BeginGroup() {
    _Holding = true;
    _Pending.clear();
}

void TxMarkupSnapshots::CommitGroup() {
    _Holding = false;
    std::vector<Ref<IxMarkupSnapshot>> pending;
    pending.swap(_Pending);
    for (const Ref<IxMarkupSnapshot> &s : pending)
        Store(s);
}

void TxMarkupSnapshots::RollbackGroup() {
    _Holding = false;
    _Pending.clear();
}

Ref<IxMarkupSnapshot> TxMarkupSnapshots::Pop(TxEditDirection Direction) {
    const Ref<IxMarkupSnapshotItem> item = _Snapshots->Move(DirectionToSign(Direction));
    return item ? item->getMarkupSnapshot() : nullptr;
}

Ref<IxMarkupSnapshot> TxMarkupSnapshots::Peek(TxEditDirection Direction, int32_t Offset) {
    const int32_t sign = DirectionToSign(Direction);
    if (Offset < 0 || Offset >= _Snapshots->getCount(sign))
        return nullptr;
    const Ref<IxMarkupSnapshotItem> item = _Snapshots->Peek(sign, Offset);
    return item ? item->getMarkupSnapshot() : nullptr;
}

bool TxMarkupSnapshots::CanExec(TxEditDirection Direction) {
    return _Snapshots->getCount(DirectionToSign(Direction)) > 0;
}

int32_t TxMarkupSnapshots::getCount(TxEditDirection Direction) {
    return _Snapshots->getCount(DirectionToSign(Direction));
}

void TxMarkupSnapshots::Clear(TxEditDirection Direction) { _Snapshots->Clear(DirectionToSign(Direction)); }

Int64 TxMarkupSnapshots::getUniqueID() {
    if (_Snapshots->getCount(-1) == 0)
        return 0;
    return _Snapshots->Peek(-1, 0)->getUniqueID();
}

void TxMarkupSnapshots::BeginDoBlock(const QString &Name) {
    if (!_Block) {
        Push(nullptr);
        Push(nullptr);
        Push(New<TxMarkupBlockIDSnapshot>(_MarkupDocumentPtr, _MarkupDocumentPtr->getUniqueBlockID()));
        _MarkupDocumentPtr->getMarkupSelections()->Snap();
    }
    _Block = true;
    _BlockName = Name;
}

void TxMarkupSnapshots::EndDoBlock() {
    _Block = false;
    _BlockName.clear();
    _MarkupDocumentPtr->getMarkupSelections()->Snap();
    Push(New<TxMarkupBlockIDSnapshot>(_MarkupDocumentPtr, _MarkupDocumentPtr->getUniqueBlockID()));
    Push(nullptr);
    Push(nullptr);
}

void TxMarkupSnapshots::Exec(TxEditDirection Direction) {
    if (!CanExec(Direction))
        return;
    const bool single = Peek(Direction, 1) != nullptr;
    // What can fail for memory fails before anything moves.
    for (int32_t k = single ? 1 : 2;; ++k) {
        const Ref<IxMarkupSnapshot> p = Peek(Direction, k);
        if (!p)
            break;
        if (const Ref<TxMarkupDocumentSnapshot> d = p.as<TxMarkupDocumentSnapshot>())
            d->Prepare(Direction);
    }
    _Direction = Direction;
    TyDirectionGuard guard(_Direction);
    Ref<IxMarkupSnapshot> s;
    if (single) {
        Pop(Direction);
        s = Pop(Direction);
    } else {
        Pop(Direction);
        Pop(Direction);
        s = Pop(Direction);
    }
    while (s) {
        s->Exec(Direction);
        s = Pop(Direction);
    }
    if (!single)
        Pop(Direction);
}

Ref<IxMarkupDocumentSnapshot> TxMarkupSnapshots::FindDocumentSnapshot(TxEditDirection Direction) {
    const int32_t count = getCount(Direction);
    for (int32_t offset = 1; offset < count; ++offset)
        if (const Ref<IxMarkupDocumentSnapshot> d = Peek(Direction, offset).as<IxMarkupDocumentSnapshot>())
            return d;
    return nullptr;
}

void TxMarkupSnapshots::Exec(TxEditDirection Direction, bool Block) {
    if (!Block) {
        Exec(Direction);
        return;
    }
    for (;;) {
        const Ref<IxMarkupDocumentSnapshot> x = FindDocumentSnapshot(Direction);
        Exec(Direction);
        const Ref<IxMarkupDocumentSnapshot> y = FindDocumentSnapshot(Direction);
        if (!x || !y || !x->Combine(y))
            break;
    }
}
