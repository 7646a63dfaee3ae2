/*
 * Keeps tokenizer states along a line so that a walk need not start at its head. A walk asks From
 * for its start, reports token heads to Reached and finishes with Ended; an edit splits the points
 * into a prefix that holds and a tail that waits to be confirmed. The map files these sets by line
 * ID, carries them over edits and line breaks, and limits their total.
 */
#include "Syntax/LongLinePoints_y.h"

#include <algorithm>
#include <utility>

namespace {

// A point this far or farther from an edit keeps its state: no tokenizer
// looks farther ahead to end a token.
constexpr int32_t cLookaheadOfPoints = 16;

} // namespace

// Leaves the line's head as the one point. It stays first through all later changes, so _Valid is
// at least 1 and front() exists.
void TyLongLinePoints::Clear(Int64 UniqueID, int32_t Count, Int64 StackG, Int64 StackS) {
    _UniqueID = UniqueID;
    _Count = Count;
    _Points.assign(1, TyPoint{0, StackG, StackS, 0});
    _Valid = 1;
    _AnyStart = false;
    _Extending = false;
    _EndKnown = _EndMoved = false;
}

TyLongLinePoints::TyPoint TyLongLinePoints::From(Int64 UniqueID, int32_t Count, Int64 StackG, Int64 StackS,
                                                 int32_t Head0) {
    // Points taken from another line have no head state yet, so the caller's is adopted; otherwise
    // the comparison below would discard them.
    if (_AnyStart && UniqueID == _UniqueID && Count == _Count) {
        _Points.front().StackG = StackG;
        _Points.front().StackS = StackS;
        _AnyStart = false;
    }
    if (UniqueID != _UniqueID || Count != _Count || StackG != _Points.front().StackG ||
        StackS != _Points.front().StackS)
        Clear(UniqueID, Count, StackG, StackS);
    // Searches the prefix that holds. With points at 0, 5000 and 10000, Head0 7000 gives 5000,
    // which extends nothing because a later point holds; 12000 gives 10000 and extends if the end
    // is unknown.
    const auto beyond = std::upper_bound(_Points.begin(), _Points.begin() + Int64(_Valid), Head0,
                                         [](int32_t H, const TyPoint &P) { return H < P.Head0; });
    const size_t at = size_t(std::max<Int64>(beyond - _Points.begin(), 1)) - 1;
    _Extending = at + 1 == _Valid && !_EndKnown;
    return _Points[at];
}

bool TyLongLinePoints::Reached(const TyPoint &Point) {
    if (!_Extending || Point.Head0 >= _Count)
        return false;
    // Moved points the walk went past without meeting them never hold.
    size_t passed = _Valid;
    while (passed < _Points.size() && _Points[passed].Head0 < Point.Head0)
        ++passed;
    _Points.erase(_Points.begin() + Int64(_Valid), _Points.begin() + Int64(passed));
    if (_Valid < _Points.size()) {
        const TyPoint &moved = _Points[_Valid];
        // A moved point at the same place but in another state proves nothing: it stays for now
        // and is dropped once the walk is past it.
        if (moved.Head0 == Point.Head0 && moved.StackG == Point.StackG && moved.StackS == Point.StackS) {
            // From here on the text and the state are as before the edit:
            // only the depth before it changed.
            const int32_t shift = Point.Delta - moved.Delta;
            for (size_t i = _Valid; i < _Points.size(); ++i)
                _Points[i].Delta += shift;
            _Valid = _Points.size();
            _Extending = false;
            // If the end was not known before the edit, it stays unknown here and End still
            // returns false.
            if (_EndMoved) {
                _EndDelta += shift;
                _EndKnown = true;
                _EndMoved = false;
            }
            return true;
        }
    }
    // After a point at 4100, a token at 8000 is too near and one at 8200 is kept. Inserting at
    // _Valid puts it before the waiting points, so the prefix stays unbroken.
    if (Point.Head0 - _Points[_Valid - 1].Head0 >= cSpacing) {
        _Points.insert(_Points.begin() + Int64(_Valid), Point);
        ++_Valid;
    }
    return false;
}

void TyLongLinePoints::Ended(Int64 StackG, Int64 StackS, int32_t Delta) {
    if (!_Extending)
        return;
    // Waiting points not met by the line's end are dropped.
    _Points.resize(_Valid);
    _Extending = false;
    _EndKnown = true;
    _EndMoved = false;
    _EndStackG = StackG;
    _EndStackS = StackS;
    _EndDelta = Delta;
}

bool TyLongLinePoints::End(Int64 &StackG, Int64 &StackS, int32_t &Delta) const {
    if (!_EndKnown)
        return false;
    StackG = _EndStackG;
    StackS = _EndStackS;
    Delta = _EndDelta;
    return true;
}

void TyLongLinePoints::Edited(Int64 OldUniqueID, Int64 NewUniqueID, int32_t Head0, int32_t OldCount, int32_t NewCount) {
    // Without a matching line or a known head state nothing can be carried over; the ID -1 tells
    // the map to drop the entry.
    if (OldUniqueID != _UniqueID || _AnyStart) {
        Clear(-1, 0, 0, 0);
        return;
    }
    // Only points that held stay or move along: one moved by an earlier
    // edit and not met since may lie beyond this one, whose text it never
    // saw.
    std::vector<TyPoint> points;
    // For 2 units at 10000 replaced by 5, a point at 5000 stays, one at 9990 is too near and goes,
    // and one at 15000 moves to 15003.
    for (size_t i = 0; i < _Valid; ++i)
        if (_Points[i].Head0 == 0 || _Points[i].Head0 + cLookaheadOfPoints <= Head0)
            points.push_back(_Points[i]);
    const size_t valid = points.size();
    for (size_t i = 0; i < _Valid; ++i)
        if (_Points[i].Head0 >= Head0 + OldCount + cLookaheadOfPoints) {
            points.push_back(_Points[i]);
            points.back().Head0 += NewCount - OldCount;
        }
    // The end's state is kept but must be confirmed by meeting a moved point.
    _EndMoved = _EndKnown;
    _EndKnown = false;
    _Points = std::move(points);
    _Valid = valid;
    _UniqueID = NewUniqueID;
    _Count += NewCount - OldCount;
    _Extending = false;
}

void TyLongLinePoints::Moved(const TyLongLinePoints &From, Int64 NewUniqueID, int32_t Count, int32_t FromHead0,
                             int32_t ToHead0) {
    Clear(NewUniqueID, Count, 0, 0);
    if (From._UniqueID < 0)
        return;
    // Copied points land behind _Valid, so none holds yet. Their depths still count from the old
    // line's head; Reached corrects them.
    for (size_t i = 0; i < From._Valid; ++i)
        if (From._Points[i].Head0 >= FromHead0 + cLookaheadOfPoints) {
            _Points.push_back(From._Points[i]);
            _Points.back().Head0 += ToHead0 - FromHead0;
        }
    _EndMoved = From._EndKnown;
    _EndStackG = From._EndStackG;
    _EndStackS = From._EndStackS;
    _EndDelta = From._EndDelta;
    _AnyStart = true;
}

void TyLongLinePoints::TakeMoved(const TyLongLinePoints &Other) {
    if (Other._UniqueID != _UniqueID || Other._Count != _Count)
        return;
    // Skips Other's head point and takes those past the last one here, which keeps the order
    // ascending.
    for (size_t i = 1; i < Other._Points.size(); ++i)
        if (Other._Points[i].Head0 > _Points.back().Head0)
            _Points.push_back(Other._Points[i]);
    _EndMoved = Other._EndMoved;
    _EndStackG = Other._EndStackG;
    _EndStackS = Other._EndStackS;
    _EndDelta = Other._EndDelta;
}

TyLongLinePoints &TyLongLinePointsMap::Get(Int64 UniqueID) {
    const auto [at, added] = _Lines.try_emplace(UniqueID);
    at->second.Used = ++_Clock;
    // Trimming may erase other lines, so a reference from an earlier call must not be used after a
    // Get that adds one.
    if (added)
        Trim(UniqueID);
    return at->second.Points;
}

void TyLongLinePointsMap::Trim(Int64 Keep) {
    size_t points = 0;
    for (const auto &[id, slot] : _Lines)
        points += slot.Points.getPointCount();
    // Keep is in the map, so with two or more lines there is one to erase. A single line may
    // exceed the limit.
    while (points > cPoints && _Lines.size() > 1) {
        auto oldest = _Lines.end();
        for (auto i = _Lines.begin(); i != _Lines.end(); ++i)
            if (i->first != Keep && (oldest == _Lines.end() || i->second.Used < oldest->second.Used))
                oldest = i;
        points -= oldest->second.Points.getPointCount();
        _Lines.erase(oldest);
    }
}

void TyLongLinePointsMap::LineEdited(Int64 OldUniqueID, Int64 NewUniqueID, int32_t Head0, int32_t OldCount,
                                     int32_t NewCount) {
    auto node = _Lines.extract(OldUniqueID);
    if (node.empty())
        return;
    node.mapped().Points.Edited(OldUniqueID, NewUniqueID, Head0, OldCount, NewCount);
    if (node.mapped().Points.getUniqueID() != NewUniqueID)
        return;
    // A line joined to the one after it: the points that moved in follow.
    if (const auto moved = _Lines.find(NewUniqueID); moved != _Lines.end()) {
        node.mapped().Points.TakeMoved(moved->second.Points);
        // The entry must go first, since the map would refuse a node whose key is already present.
        _Lines.erase(moved);
    }
    node.key() = NewUniqueID;
    _Lines.insert(std::move(node));
}

void TyLongLinePointsMap::LineTailMoved(Int64 OldUniqueID, Int64 NewUniqueID, int32_t NewCount, int32_t OldHead0,
                                        int32_t NewHead0) {
    const auto from = _Lines.find(OldUniqueID);
    if (from == _Lines.end() || OldUniqueID == NewUniqueID || NewCount < TyLongLinePoints::cLongLine)
        return;
    // Built apart, because Get can rehash the map or trim away the line that from refers to.
    TyLongLinePoints moved;
    moved.Moved(from->second.Points, NewUniqueID, NewCount, OldHead0, NewHead0);
    Get(NewUniqueID) = std::move(moved);
}
