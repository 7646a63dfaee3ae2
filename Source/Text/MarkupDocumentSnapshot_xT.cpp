#include "Text/MarkupDocumentSnapshot_xT.h"

#include "Text/MarkupPoint_xT.h"
#include "Text/TextItems_xI.h"
#include "Text/TextList_xT.h"

#include <algorithm>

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
      _OldText(OldText), _NewMPMax(NewMPMax->Clone()), _NewText(NewText) {}

void TxMarkupDocumentSnapshot::Exec(TxEditDirection Direction) {
    switch (Direction) {
    case TxEditDirection::edUndo:
        _MarkupDocumentPtr->setTextInterval(_MPMin, _NewMPMax, _OldText);
        break;
    case TxEditDirection::edRedo:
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

int32_t TxMarkupSpansSnapshot::OldSpanCount(const TyLine &Line) const {
    const TyPiece &last = Pieces[size_t(Line.FirstPiece + Line.PieceCount - 1)];
    return last.Offset + last.OldCount - Line.Head;
}

int32_t TxMarkupSpansSnapshot::NewSpanCount(const TyLine &Line) const {
    int32_t count = OldSpanCount(Line);
    for (int32_t k = 0; k < Line.PieceCount; ++k) {
        const TyPiece &piece = Pieces[size_t(Line.FirstPiece + k)];
        count += piece.NewCount - piece.OldCount;
    }
    return count;
}

QString TxMarkupSpansSnapshot::Rebuilt(const TyLine &Line, bool ToOld, size_t OldAt, size_t NewAt) const {
    const TyTextUTF16 &text = _MarkupDocumentPtr->getTextList()->getItems(Line.Line)->TextUTF16;
    QString span(ToOld ? OldSpanCount(Line) : NewSpanCount(Line), Qt::Uninitialized);
    auto *to = reinterpret_cast<char16_t *>(span.data());
    // Where the line's text stands, and how far the old span is done.
    int32_t at = Line.Head - 1, done = 0;
    for (int32_t k = 0; k < Line.PieceCount; ++k) {
        const TyPiece &piece = Pieces[size_t(Line.FirstPiece + k)];
        const int32_t kept = piece.Offset - Line.Head - done;
        text.CopyUnits(to, at, kept);
        to += kept;
        at += kept;
        const int32_t there = ToOld ? piece.NewCount : piece.OldCount;
        const int32_t put = ToOld ? piece.OldCount : piece.NewCount;
        const size_t oldFrom = TakeUnits(OldAt, piece.OldCount, piece.OldRepeated);
        const size_t newFrom = TakeUnits(NewAt, piece.NewCount, piece.NewRepeated);
        const char16_t *units = ToOld ? OldUnits.data() + oldFrom : NewUnits.data() + newFrom;
        std::copy(units, units + put, to);
        to += put;
        at += there;
        done = piece.Offset - Line.Head + piece.OldCount;
    }
    return span;
}

void TxMarkupSpansSnapshot::Exec(TxEditDirection Direction) {
    IxMarkupDocument &document = *_MarkupDocumentPtr;
    // Where each line's pieces begin in the buffers.
    std::vector<std::pair<size_t, size_t>> at;
    at.reserve(Lines.size());
    size_t oldAt = 0, newAt = 0;
    for (const TyLine &line : Lines) {
        at.emplace_back(oldAt, newAt);
        for (int32_t k = 0; k < line.PieceCount; ++k) {
            const TyPiece &piece = Pieces[size_t(line.FirstPiece + k)];
            TakeUnits(oldAt, piece.OldCount, piece.OldRepeated);
            TakeUnits(newAt, piece.NewCount, piece.NewRepeated);
        }
    }
    switch (Direction) {
    case TxEditDirection::edUndo:
        for (size_t i = Lines.size(); i-- > 0;) {
            const TyLine &line = Lines[i];
            document.setTextInterval(document.CreateMarkupPoint(line.Head, line.Line),
                                     document.CreateMarkupPoint(line.Head + NewSpanCount(line), line.Line),
                                     SpanLine(Rebuilt(line, true, at[i].first, at[i].second), line.OldUniqueID));
        }
        break;
    case TxEditDirection::edRedo:
        for (size_t i = 0; i < Lines.size(); ++i) {
            const TyLine &line = Lines[i];
            document.setTextInterval(document.CreateMarkupPoint(line.Head, line.Line),
                                     document.CreateMarkupPoint(line.Head + OldSpanCount(line), line.Line),
                                     SpanLine(Rebuilt(line, false, at[i].first, at[i].second), line.NewUniqueID));
        }
        break;
    default:
        throw CyShouldNeverHappenException();
    }
}

bool TxMarkupSpansSnapshot::Combine(const Ref<IxMarkupDocumentSnapshot> &MarkupDocumentSnapshot) {
    const Ref<IxMarkupDocumentSnapshot> &y = MarkupDocumentSnapshot;
    if (Lines.empty() || Lines.front().Line != Lines.back().Line || !y || _BlockName.isEmpty() ||
        y->getBlockName().isEmpty() || _BlockName != y->getBlockName())
        return false;
    const Ref<IxMarkupPoint> yMin = y->getMPMin();
    if (!OnOneLine(yMin, y->getOldMPMax(), y->getNewMPMax()))
        return false;
    return yMin->getL() == Lines.front().Line;
}

Ref<IxMarkupPoint> TxMarkupSpansSnapshot::getMPMin() {
    if (Lines.empty())
        return _MarkupDocumentPtr->CreateMarkupPoint(1, 1);
    return _MarkupDocumentPtr->CreateMarkupPoint(Lines.front().Head, Lines.front().Line);
}

Ref<IxMarkupPoint> TxMarkupSpansSnapshot::getOldMPMax() {
    if (Lines.empty())
        return getMPMin();
    return _MarkupDocumentPtr->CreateMarkupPoint(Lines.back().Head + OldSpanCount(Lines.back()), Lines.back().Line);
}

Ref<IxMarkupPoint> TxMarkupSpansSnapshot::getNewMPMax() {
    if (Lines.empty())
        return getMPMin();
    return _MarkupDocumentPtr->CreateMarkupPoint(Lines.back().Head + NewSpanCount(Lines.back()), Lines.back().Line);
}

Ref<IxTextListRD> TxMarkupSpansSnapshot::PiecesText(bool Old) const {
    const std::vector<char16_t> &units = Old ? OldUnits : NewUnits;
    const Ref<TxTextList> list = New<TxTextList>();
    size_t at = 0;
    for (const TyLine &line : Lines) {
        QString pieces;
        for (int32_t k = 0; k < line.PieceCount; ++k) {
            const TyPiece &piece = Pieces[size_t(line.FirstPiece + k)];
            const int32_t count = Old ? piece.OldCount : piece.NewCount;
            const size_t from = TakeUnits(at, count, Old ? piece.OldRepeated : piece.NewRepeated);
            pieces.append(reinterpret_cast<const QChar *>(units.data() + from), count);
        }
        list->InsertAtEnd(pieces);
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
