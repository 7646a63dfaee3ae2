#pragma once
// Restart points of long lines for a tokenizer that can begin at the head of
// any token in the state it had there: a few thousand units apart, each with
// the state and the depth change from the line's head. A paint far into a
// line begins at the point before its first cell, and a scan for the line's
// end begins at the last point that still holds after an edit and stops as
// soon as it meets a point moved along by the edit in the state it had;
// without them every key and every paint near the end of a line of
// megabytes would tokenize the line from its head.

#include "Collections/Quintle_y.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class TyLongLinePoints {
public:
    // Lines at least this long keep points.
    static constexpr int32_t cLongLine = 65536;
    // The least distance between two points.
    static constexpr int32_t cSpacing = 4096;

    struct TyPoint {
        int32_t Head0 = 0;
        Int64 StackG = 0, StackS = 0;
        // The depth change from the line's head to this point.
        int32_t Delta = 0;
    };

    // The point to begin a walk at, for the 0-based Head0 of line UniqueID
    // (Count units, in state StackG, StackS at its head): the last point
    // that holds at or before it, the line's head when none does. A walk
    // begun at the last point that holds extends the points through Reached
    // and Ended.
    TyPoint From(Int64 UniqueID, int32_t Count, Int64 StackG, Int64 StackS, int32_t Head0);
    // Whether points that hold reach Head0 or beyond, so that a walk to it
    // has nothing to extend.
    bool Reaches(int32_t Head0) const { return _Points[_Valid - 1].Head0 + cSpacing > Head0 || _EndKnown; }
    // A walk reached the head of a token where it may begin in Point's
    // state. True when that meets a point moved along by an edit in the same
    // state: every point after it holds again, the line's end too.
    bool Reached(const TyPoint &Point);
    // A walk reached the line's end in this state with this depth change.
    void Ended(Int64 StackG, Int64 StackS, int32_t Delta);
    // The line's end when it is known for the line as it is.
    bool End(Int64 &StackG, Int64 &StackS, int32_t &Delta) const;
    // Line OldUniqueID is now NewUniqueID: OldCount units from Head0 were
    // replaced by NewCount. Points before the edit hold, those after it move
    // along until a walk meets one.
    void Edited(Int64 OldUniqueID, Int64 NewUniqueID, int32_t Head0, int32_t OldCount, int32_t NewCount);
    // The units of From's line from FromHead0 on are now those of line
    // NewUniqueID (Count units) from ToHead0 on, as after a line break: its
    // points there move along, to hold again once a walk meets one.
    void Moved(const TyLongLinePoints &From, Int64 NewUniqueID, int32_t Count, int32_t FromHead0, int32_t ToHead0);
    // After Edited, when the line's rest came from another line: the points
    // Moved gave Other follow the ones kept here.
    void TakeMoved(const TyLongLinePoints &Other);
    // Where the next point an edit moved along lies, for a walk under way
    // that has not met it yet; -1 when none.
    int32_t getNextMoved() const { return _Extending && _Valid < _Points.size() ? _Points[_Valid].Head0 : -1; }
    size_t getPointCount() const { return _Points.size(); }
    Int64 getUniqueID() const { return _UniqueID; }

private:
    void Clear(Int64 UniqueID, int32_t Count, Int64 StackG, Int64 StackS);

    Int64 _UniqueID = -1;
    int32_t _Count = 0;
    std::vector<TyPoint> _Points{TyPoint{}};
    // Points [0, _Valid) hold; the rest were moved along by an edit.
    size_t _Valid = 1;
    // The head state is not known yet (the points came from another line):
    // the next walk takes its own.
    bool _AnyStart = false;
    // A walk from the last point that holds is under way.
    bool _Extending = false;
    // The line's end: known for the line as it is, or as it was before an
    // edit (then it holds again when a walk meets a moved point).
    bool _EndKnown = false, _EndMoved = false;
    Int64 _EndStackG = 0, _EndStackS = 0;
    int32_t _EndDelta = 0;
};

// The points of the long lines of one document, the least recently used
// dropped while they hold more than a million points together.
class TyLongLinePointsMap {
public:
    TyLongLinePoints &Get(Int64 UniqueID);
    // As IyLineColoring's LineEdited and LineTailMoved.
    void LineEdited(Int64 OldUniqueID, Int64 NewUniqueID, int32_t Head0, int32_t OldCount, int32_t NewCount);
    void LineTailMoved(Int64 OldUniqueID, Int64 NewUniqueID, int32_t NewCount, int32_t OldHead0, int32_t NewHead0);
    size_t getLineCount() const { return _Lines.size(); }

private:
    static constexpr size_t cPoints = size_t(1) << 20;
    struct TySlot {
        TyLongLinePoints Points;
        Int64 Used = 0;
    };
    void Trim(Int64 Keep);

    std::unordered_map<Int64, TySlot> _Lines;
    Int64 _Clock = 0;
};
