/*
 * Compares, prints and converts the editor's position values, reads positions out of one line's
 * wrap info, and caches such infos by line ID. A position is read from the measured arrays where
 * they cover it and is otherwise estimated from the piece starts, so a long line gives answers
 * before it is fully measured. The cache hands out an empty info on a miss for the caller to fill
 * in place, and an edit of a long line carries the piece starts before it over to the new ID.
 */
#include "Windows/Editor/WRAP_Values_y.h"

#include "Windows/Editor/WRAP_LineMappers_y.h"

#include <algorithm>

namespace {

template <class I, class Get> Int64 CompareValue(CyObject *Self, Int64 Own, const Ref<IyObject> &O, Get get) {
    if (Ref<I> other = O.as<I>())
        return Own - get(other);
    return Self->CyObject::CompareToObject(O);
}

Int64 Sign(Int64 V) { return V < 0 ? -1 : (V > 0 ? 1 : 0); }

} // namespace

Int64 CyLine::CompareToObject(const Ref<IyObject> &O) {
    return CompareValue<IyLine>(this, _Line, O, [](const Ref<IyLine> &L) { return L->getLine(); });
}
QString CyLine::getToStr() { return QString::number(_Line); }

Int64 CyRow::CompareToObject(const Ref<IyObject> &O) {
    return CompareValue<IyRow>(this, _Row, O, [](const Ref<IyRow> &R) { return R->getRow(); });
}
QString CyRow::getToStr() { return QString::number(_Row); }

Ref<IyOffset> CyOffset::Add(Int64 Offset) { return New<CyOffset>(_Offset + Offset); }
Int64 CyOffset::CompareToObject(const Ref<IyObject> &O) {
    return CompareValue<IyOffset>(this, _Offset, O, [](const Ref<IyOffset> &F) { return F->getOffset(); });
}
QString CyOffset::getToStr() { return QString::number(_Offset); }

Int64 CyLineRow::CompareToObject(const Ref<IyObject> &O) {
    Ref<IyLineRow> other = O.as<IyLineRow>();
    if (!other || !other->getLine() || !other->getRow())
        return CyObject::CompareToObject(O);
    // The line decides before the row: 3:9 sorts before 4:0.
    if (Int64 d = Sign(_Line->getLine() - other->getLine()->getLine()))
        return d;
    return Sign(_Row->getRow() - other->getRow()->getRow());
}
QString CyLineRow::getToStr() { return QStringLiteral("%1:%2").arg(_Line->getLine()).arg(_Row->getRow()); }

Int64 CyLineRowOffset::CompareToObject(const Ref<IyObject> &O) {
    Ref<IyLineRowOffset> other = O.as<IyLineRowOffset>();
    if (!other)
        return CyObject::CompareToObject(O);
    if (Int64 d = _LineRow->CompareToObject(other->getLineRow()))
        return d;
    return Sign(_Offset->getOffset() - other->getOffset()->getOffset());
}
QString CyLineRowOffset::getToStr() {
    return QStringLiteral("%1:%2:%3")
        .arg(_LineRow->getLine()->getLine())
        .arg(_LineRow->getRow()->getRow())
        .arg(_Offset->getOffset());
}

CyXY::CyXY(const Ref<IxDisplayPoint> &DisplayPoint)
    : _X(New<CyX>(DisplayPoint->getX())), _Y(New<CyY>(DisplayPoint->getY())) {}
CyXY::CyXY(const TyPoint &Point) : _X(New<CyX>(Point.X)), _Y(New<CyY>(Point.Y)) {}
CyXY::CyXY(const TyPoint64 &Point) : _X(New<CyX>(Point.X)), _Y(New<CyY>(Point.Y)) {}
CyXY::CyXY(Int64 X, Int64 Y) : _X(New<CyX>(X)), _Y(New<CyY>(Y)) {}

Ref<IxDisplayPoint> CyXY::getDisplayPoint() { return New<TxDisplayPoint>(_X->getX(), _Y->getY()); }
TyPoint CyXY::getPoint() {
    TyPoint p;
    // Keeps the low 32 bits, so a coordinate outside the 32-bit range wraps and is not clamped;
    // getPoint64 keeps the full value.
    p.X = int32_t(uint32_t(uint64_t(_X->getX())));
    p.Y = int32_t(uint32_t(uint64_t(_Y->getY())));
    return p;
}
TyPoint64 CyXY::getPoint64() {
    TyPoint64 p;
    p.X = _X->getX();
    p.Y = _Y->getY();
    return p;
}

Ref<IyLineRow> MakeLineRow(Int64 Line, Int64 Row) { return New<CyLineRow>(New<CyLine>(Line), New<CyRow>(Row)); }
Ref<IyLineRowOffset> MakeLineRowOffset(Int64 Line, Int64 Row, Int64 Offset) {
    return New<CyLineRowOffset>(MakeLineRow(Line, Row), New<CyOffset>(Offset));
}
Int64 LineOf(const Ref<IyLineRow> &LineRow) { return LineRow->getLine()->getLine(); }
Int64 RowOf(const Ref<IyLineRow> &LineRow) { return LineRow->getRow()->getRow(); }

Int64 CyWrapInfo::X(Int64 P) {
    const Int64 i = P - Base;
    if (i >= 0 && i < Int64(_Xs.size()))
        return _Xs[size_t(i)];
    return EstimateX(P);
}

int32_t CyWrapInfo::dX(Int64 P) {
    const Int64 i = P - Base;
    // Entry 0 of a window that starts past position 0 is not taken from the array: its width is
    // the difference of two x, the left one estimated, and is held at 0 or more.
    if (i >= 0 && i < Int64(_dXs.size()) && (i > 0 || Base == 0))
        return _dXs[size_t(i)];
    return int32_t(std::max<Int64>(0, X(P) - X(P - 1)));
}

Int64 CyWrapInfo::getWidth() {
    if (!Windowed)
        return _Xs.size() > size_t(_Count) + 1 ? _Xs[size_t(_Count) + 1] : 0;
    return EndX >= 0 ? EndX : EstimateX(Int64(_Count) + 1);
}

Int64 CyWrapInfo::EstimateX(Int64 P) {
    // Without a window or piece starts, P is clamped to the ends of the array, and an empty array
    // gives 0.
    if (!Windowed || ChunkXs.empty())
        return _Xs.empty() ? 0 : _Xs[std::clamp<size_t>(size_t(std::max<Int64>(0, P)), 0, _Xs.size() - 1)];
    const Int64 measured = Int64(ChunkXs.size() - 1) * LongLineChunk;
    // The width per character of what was measured stands for the rest.
    const double perChar = measured > 0 ? double(ChunkXs.back()) / double(measured) : double(CharWidth);
    if (P > _Count)
        return EndX >= 0 ? EndX : EstimateX(_Count) + 1;
    // Starts from the nearest known piece start at or before P: with ChunkXs {0, 32768} the mean
    // width is 8, and P = 5000 gives 32768 + 904 * 8 = 40000.
    const Int64 k = std::min<Int64>(P / LongLineChunk, Int64(ChunkXs.size()) - 1);
    return ChunkXs[size_t(k)] + Int64(double(P - k * LongLineChunk) * perChar);
}

CyWrapInfoCache::CyWrapInfoCache() { Clear(); }

void CyWrapInfoCache::Clear() {
    _LastAccess = 0;
    _LastAccesses.fill(0);
    // -1 marks an empty slot, so a line ID must not be -1: its lookup would hit and return a null
    // info.
    _UniqueIDs.fill(-1);
    for (Ref<IyWrapInfo> &w : _WrapInfos)
        w = nullptr;
}

void CyWrapInfoCache::Carry(Int64 OldUniqueID, Int64 NewUniqueID, int32_t Count, Int64 Head0) {
    // Only a long line's measures are carried: a short one is measured anew
    // at once, and asks for no search of the slots.
    if (Count <= LongLineLength)
        return;
    for (int i = 0; i < SlotCount; ++i) {
        if (_UniqueIDs[i] != OldUniqueID)
            continue;
        const Ref<CyWrapInfo> old = _WrapInfos[i].as<CyWrapInfo>();
        if (!old || !old->Windowed)
            return;
        // As the wrapper sets a line up to be measured in pieces, with the
        // starts of the pieces that lie wholly before the edit.
        Ref<CyWrapInfo> info = New<CyWrapInfo>();
        *info->getCount() = Count;
        info->Windowed = true;
        info->CharWidth = old->CharWidth;
        // Head0 = 10000 gives 10000 / 4096 + 1 = 3 starts to keep: positions 0, 4096 and 8192.
        const size_t kept = size_t(std::max<Int64>(0, Head0) / LongLineChunk) + 1;
        info->ChunkXs.assign(old->ChunkXs.begin(), old->ChunkXs.begin() + Int64(std::min(kept, old->ChunkXs.size())));
        info->getOffsetHeads()->assign(1, 0);
        info->getXHeads()->assign(1, 0);
        info->getYs()->assign(1, 0);
        info->getOffsetTails()->assign(1, Count);
        // The width is estimated from the kept starts, so Count, Windowed and ChunkXs must be set
        // before this.
        info->getXTails()->assign(1, info->getWidth());
        // The slot changes its key, so the old ID misses from now on, while holders of the old
        // info keep their object unchanged.
        _UniqueIDs[i] = NewUniqueID;
        _WrapInfos[i] = info;
        return;
    }
}

// On a miss the ID is stored at once, so the caller must fill the info: the next lookup of that ID
// reports a hit whatever the info holds.
bool CyWrapInfoCache::Retrieve(Int64 UniqueID, Ref<IyWrapInfo> &WrapInfo) {
    const Int64 stamp = ++_LastAccess;
    for (int i = 0; i < SlotCount; ++i)
        if (_UniqueIDs[i] == UniqueID) {
            _LastAccesses[i] = stamp;
            WrapInfo = _WrapInfos[i];
            return true;
        }
    int slot = 0;
    // The new stamp is larger than the stored ones, so a slot is found; unused slots, with stamp
    // 0, go first, and ties take the lowest index.
    Int64 best = stamp;
    for (int i = 0; i < SlotCount; ++i)
        if (_LastAccesses[i] < best) {
            best = _LastAccesses[i];
            slot = i;
        }
    _LastAccesses[slot] = stamp;
    _UniqueIDs[slot] = UniqueID;
    _WrapInfos[slot] = New<CyWrapInfo>();
    WrapInfo = _WrapInfos[slot];
    return false;
}
