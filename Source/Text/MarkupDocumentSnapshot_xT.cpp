#include "Text/MarkupDocumentSnapshot_xT.h"

#include "Text/MarkupDocument_xT.h"
#include "Text/MarkupPoint_xT.h"
#include "Text/TextItems_xI.h"
#include "Text/TextItems_xT.h"
#include "Text/TextList_xT.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include <sys/mman.h>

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

TxMarkupDocumentSnapshot::TxMarkupDocumentSnapshot(IxMarkupDocument *MarkupDocument, const QString &BlockName,
                                                   const Ref<IxMarkupPoint> &MPMin, const Ref<IxMarkupPoint> &OldMPMax,
                                                   const Ref<IxTextListRD> &OldText, const Ref<IxMarkupPoint> &NewMPMax,
                                                   const Ref<IxTextListRD> &NewText)
    : _MarkupDocumentPtr(MarkupDocument), _BlockName(BlockName), _MPMin(MPMin->Clone()), _OldMPMax(OldMPMax->Clone()),
      _OldText(OldText), _NewMPMax(NewMPMax->Clone()), _NewText(NewText), _Moves(!NewText) {
    if (_Moves)
        Narrow(_OldText);
}

TxMarkupDocumentSnapshot::~TxMarkupDocumentSnapshot() { FreeNarrowed(); }

void TxMarkupDocumentSnapshot::Narrow(const Ref<IxTextListRD> &Text) {
    if (!Text)
        return;
    const Int64 count = Text->getCount();
    for (Int64 l = 1; l <= count; ++l) {
        TyTextUTF16 &text = Text->getItems(l)->TextUTF16;
        // Only a text the records keep in UTF-16 for its length.
        if (text.getIsNarrow() || text.Count <= TyTextUTF16::cNarrowMaxCount || !text.getUnitsFitOneByte())
            continue;
        const int32_t n = text.Count;
        void *const p = ::mmap(nullptr, size_t(n), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            continue;
        text.MoveOutNarrowed(static_cast<uint8_t *>(p));
        _Narrowed.push_back({l, n, static_cast<uint8_t *>(p)});
    }
}

void TxMarkupDocumentSnapshot::Widen(const Ref<IxTextListRD> &Text) {
    for (const TyNarrowed &line : _Narrowed)
        NewTextFromLatin1(Text->getItems(line.Line)->TextUTF16, line.Bytes, line.Count);
    FreeNarrowed();
}

void TxMarkupDocumentSnapshot::FreeNarrowed() {
    for (const TyNarrowed &line : _Narrowed)
        ::munmap(line.Bytes, size_t(line.Count));
    _Narrowed.clear();
}

Ref<IxTextListRD> TxMarkupDocumentSnapshot::getOldText() {
    if (_Moves && _OldText)
        Widen(_OldText);
    return _OldText;
}

Ref<IxTextListRD> TxMarkupDocumentSnapshot::getNewText() {
    if (_Moves && _NewText)
        Widen(_NewText);
    return _NewText;
}

void TxMarkupDocumentSnapshot::MoveIn(Ref<IxTextListRD> &Held, Ref<IxTextListRD> &Other) {
    auto *const own = dynamic_cast<TxMarkupDocument *>(_MarkupDocumentPtr);
    const Ref<TxTextList> lines = Held.as<TxTextList>();
    if (!own || !lines)
        throw CyShouldNeverHappenException();
    Widen(Held);
    // A document that takes no edit (read-only) leaves the lines here.
    if (const Ref<IxTextListRD> replaced = own->setAllLinesMoved(lines)) {
        Other = replaced;
        Held = nullptr;
    }
    Narrow(Held ? Held : Other);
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
    _Direction = Direction;
    TyDirectionGuard guard(_Direction);
    Ref<IxMarkupSnapshot> s;
    const bool single = Peek(Direction, 1) != nullptr;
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
