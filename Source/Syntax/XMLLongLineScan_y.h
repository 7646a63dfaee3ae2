#pragma once
// Restart points of one long XML line: the tokenizer's state at token ends a
// few thousand characters apart, each with the depth changes of the stretch
// up to the next. A scan after an edit starts from the last point before it
// and stops where it meets an old point after it in the same state; the
// colouring of the cells on screen starts from the last point before them.
// Without them, each key and each paint near the end of a line of megabytes
// would tokenize the line from its head.

#include "Collections/Quintle_y.h"
#include "Syntax/RawXMLParser_y.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class TxXMLParser;

class TyXMLLongLineScan {
public:
    // Lines at least this long keep restart points.
    static constexpr int32_t cLongLine = 65536;
    // The least distance between two points.
    static constexpr int32_t cSpacing = 4096;

    // The state at the end of the line Text (Count units, the zero after
    // them) from StackG and StackS at its head, and its depth changes, as
    // the tokenizer's ScanUntilEOL gives them; the points are kept for the
    // line UniqueID.
    void Scan(TxXMLParser &Parser, Int64 UniqueID, const char16_t *Text, int32_t Count, bool EOF_, Int64 &StackG,
              Int64 &StackS, int32_t &Delta, int32_t &DeltaMin, int32_t &DeltaMax);
    // The points of line UniqueID (Count units) as the fast scan found them
    // from the document-content state: for the Whole line (which then ends
    // in that state too), or up to where the fast scan gave up, from where
    // the next Scan goes on. The line is then never tokenized from its head
    // to reach a place in it.
    void Seed(Int64 UniqueID, int32_t Count, bool EOF_, const std::vector<CyRawXMLParser::TyPlace> &Places, bool Whole);
    // The last point at or before the 0-based Head0 of line UniqueID scanned
    // from StackG, StackS: its offset and state. False when none is known.
    bool Restart(Int64 UniqueID, bool EOF_, Int64 StackG, Int64 StackS, int32_t Head0, int32_t &At, Int64 &AtStackG,
                 Int64 &AtStackS) const;
    // Line OldUniqueID is now NewUniqueID: OldCount units from Head0 were
    // replaced by NewCount. Points before the edit stay; those after it
    // move along and hold again once a scan reaches one in its state.
    void Edited(Int64 OldUniqueID, Int64 NewUniqueID, int32_t Head0, int32_t OldCount, int32_t NewCount);
    // The units of From's line from FromHead0 on are now those of the line
    // NewUniqueID (Count units) from ToHead0 on, as after a line break: its
    // points there move along and hold again once a scan from the line's
    // head, whatever its state there, reaches one in its state.
    void Moved(const TyXMLLongLineScan &From, Int64 NewUniqueID, int32_t Count, int32_t FromHead0, int32_t ToHead0);
    // After Edited, when the line's rest came from another line: the points
    // Moved gave Other follow those kept here.
    void TakeMoved(const TyXMLLongLineScan &Other);
    // The points kept, for a bound on their memory.
    size_t getPointCount() const { return _Points.size(); }
    // The line the points are kept for, -1 for none.
    Int64 getUniqueID() const { return _UniqueID; }

private:
    struct TyPoint {
        int32_t Head0;
        Int64 StackG, StackS;
        // The depth changes from this point to the next (or the line's end).
        int32_t Delta, DeltaMin, DeltaMax;
    };

    void Clear();
    // The totals of all stretches.
    void Sum(int32_t &Delta, int32_t &DeltaMin, int32_t &DeltaMax) const;

    Int64 _UniqueID = -1;
    Int64 _StackG = 0, _StackS = 0;
    bool _EOF = false;
    int32_t _Count = 0;
    std::vector<TyPoint> _Points;
    // Points [0, _Valid) hold; the stretch of the last of them is measured
    // again. Points from _Moved on are those after an edit, moved along.
    size_t _Valid = 0, _Moved = 0;
    // Every stretch is measured for the line as it is.
    bool _Complete = false;
    // The line's head state is not known yet: the next scan takes its own.
    bool _AnyStart = false;
    // The last stretch was measured for the line's other end (before it
    // became the document's last line, or stopped being it).
    bool _EndStale = false;
    Int64 _EndStackG = 0, _EndStackS = 0;
};

// The restart points of every long line of a document that the tokenizer
// colours, by line identifier. A point stands for at least 4096 units
// (8 KiB) of its line and takes 40 bytes: about half a percent of the
// lines' own memory. Beyond a million points (40 MiB, the points of 4 Gi
// units of long lines) those used least recently go, as do those of lines
// long gone.
class TyXMLLongLineScans {
public:
    // The points kept for line UniqueID, or the least recently used slot.
    TyXMLLongLineScan &Get(Int64 UniqueID);
    // Where to begin the tokenizer to colour line UniqueID (Text, Count
    // units, StackG and StackS at its head) from the 1-based Linepos on: the
    // last point before it, found by one scan of the line when it has none
    // yet; the line's head for a short line or a place near it.
    void Restart(TxXMLParser &Parser, Int64 UniqueID, const char16_t *Text, int32_t Count, bool EOF_, Int64 StackG,
                 Int64 StackS, int32_t Linepos, int32_t &At, Int64 &AtStackG, Int64 &AtStackS);
    // As IyLineColoring's LineEdited and LineTailMoved.
    void LineEdited(Int64 OldUniqueID, Int64 NewUniqueID, int32_t Head0, int32_t OldCount, int32_t NewCount);
    void LineTailMoved(Int64 OldUniqueID, Int64 NewUniqueID, int32_t NewCount, int32_t OldHead0, int32_t NewHead0);

private:
    static constexpr size_t cPoints = size_t(1) << 20;
    struct TySlot {
        TyXMLLongLineScan Scan;
        Int64 Used = 0;
    };
    // Drops the least recently used points, but Keep's, while all together
    // hold more than cPoints points.
    void Trim(Int64 Keep);

    std::unordered_map<Int64, TySlot> _Lines;
    Int64 _Clock = 0;
};
