/*
 * Keeps restart points usable across edits. Edited and Moved only sort the old points into a
 * prefix that holds (_Valid) and a tail that may hold again (from _Moved on), and clear _Complete.
 * The next Scan tokenizes from the last valid point until it meets a tail point in the same state,
 * then splices old and fresh stretches and sums them. TyXMLLongLineScans keeps one scan per line
 * identifier, re-keys it on edits and bounds the total of points. LineTailMoved has to come before
 * LineEdited for the same line, because Moved takes points only from a complete scan.
 */
#include "Syntax/XMLLongLineScan_y.h"

#include "XML/XMLParser_xT.h"

#include <algorithm>
#include <utility>

namespace {

// A point this far or farther from an edit keeps its state: the tokenizer
// looks no farther ahead to end a token.
constexpr int32_t cLookahead = 16;

} // namespace

// The identifier -1 tells LineEdited and LineTailMoved that nothing could be carried over, so they
// store no slot for the line.
void TyXMLLongLineScan::Clear() {
    _UniqueID = -1;
    _Points.clear();
    _Valid = _Moved = 0;
    _Complete = false;
    _AnyStart = false;
    _EndStale = false;
}

// Each stretch's extremes are relative to its own start, so they are shifted by the depth reached
// so far. Stretches (2, 0, 3) and (-4, -5, 1) as Delta, DeltaMin, DeltaMax give -2, -3, 3: the
// second one's low is 2 - 5 = -3 and its high 2 + 1 = 3.
void TyXMLLongLineScan::Sum(int32_t &Delta, int32_t &DeltaMin, int32_t &DeltaMax) const {
    Int64 at = 0, low = 0, high = 0;
    for (const TyPoint &p : _Points) {
        low = std::min(low, at + p.DeltaMin);
        high = std::max(high, at + p.DeltaMax);
        at += p.Delta;
    }
    Delta = int32_t(at);
    DeltaMin = int32_t(low);
    DeltaMax = int32_t(high);
}

void TyXMLLongLineScan::Scan(TxXMLParser &Parser, Int64 UniqueID, const char16_t *Text, int32_t Count, bool EOF_,
                             Int64 &StackG, Int64 &StackS, int32_t &Delta, int32_t &DeltaMin, int32_t &DeltaMax) {
    // A line that became the last or stopped being it keeps its points but
    // those the tokenizer's look at the line's end could have set otherwise;
    // the stretch that reaches the end is measured again.
    if (UniqueID == _UniqueID && EOF_ != _EOF && Count == _Count && !_Points.empty()) {
        std::vector<TyPoint> points;
        size_t valid = 0, moved = 0;
        // With Count 70000 a point at 69984 stays and one at 69985 goes. The point at 0 stays
        // whatever the length, as the scan needs a point to start from.
        for (size_t i = 0; i < _Points.size(); ++i)
            if (_Points[i].Head0 == 0 || _Points[i].Head0 + cLookahead <= Count) {
                points.push_back(_Points[i]);
                valid += i < _Valid ? 1 : 0;
                moved += i < _Moved ? 1 : 0;
            }
        _Points = std::move(points);
        // After a complete scan every point left holds. Otherwise only those already counted as
        // valid or as before the edit do, and at least the head.
        _Valid = _Complete ? _Points.size() : std::max<size_t>(valid, 1);
        _Moved = _Complete ? _Points.size() : std::max<size_t>(moved, 1);
        _EOF = EOF_;
        _Complete = false;
        _EndStale = true;
    }
    // Moved could not know the state at the new line's head and left zeros there. The caller's
    // state is filled in first, or the comparison below would throw the moved points away.
    if (_AnyStart && UniqueID == _UniqueID && !_Points.empty()) {
        _StackG = _Points.front().StackG = StackG;
        _StackS = _Points.front().StackS = StackS;
        _AnyStart = false;
    }
    if (UniqueID != _UniqueID || StackG != _StackG || StackS != _StackS || EOF_ != _EOF || Count != _Count ||
        _Points.empty()) {
        Clear();
        _Points.push_back({0, StackG, StackS, 0, 0, 0});
        _Valid = _Moved = 1;
    } else if (_Complete) {
        // Nothing changed since the last scan, so the answer comes from the kept stretches without
        // touching Parser.
        Sum(Delta, DeltaMin, DeltaMax);
        StackG = _EndStackG;
        StackS = _EndStackS;
        return;
    }
    _UniqueID = UniqueID;
    _StackG = StackG;
    _StackS = StackS;
    _EOF = EOF_;
    _Count = Count;
    // From the last point that holds: the stretch after it is measured
    // again, as the stretches up to the first moved point that the scan
    // meets in its own state, or to the line's end.
    const size_t from = _Valid - 1;
    std::vector<TyPoint> fresh;
    TyPoint current = _Points[from];
    Parser.FirstAt(Text, current.Head0, EOF_, current.StackG, current.StackS);
    // Parser counts depth from FirstAt on, across all stretches of this scan; base is its count
    // where the current stretch began, and subtracting it makes the stretch's values relative.
    Int64 base = 0, high = 0, low = 0;
    size_t moved = _Moved;
    bool met = false;
    for (;;) {
        const Int64 pos = Parser.getDeltaPos(), neg = Parser.getDeltaNeg();
        high = std::max(high, pos);
        low = std::min(low, neg);
        if (Parser.getIsDone()) {
            // The stretch that reaches the line's end closes with getDeltaNeg, while one that ends
            // at a point closes with getDeltaPos, which is also the base of the next.
            current.Delta = int32_t(neg - base);
            current.DeltaMin = int32_t(low - base);
            current.DeltaMax = int32_t(high - base);
            fresh.push_back(current);
            break;
        }
        // A point lies where a token ends before a tag or in the
        // document-content state (after a start tag), as a line begins.
        const int32_t end = Parser.getOffset1() - 1;
        if (end < Count && Parser.getIsSettled() &&
            (Text[end] == u'<' ||
             (Parser.getStackG1() == XMLParserStackGDocument && Parser.getStackS1() == XMLParserStackSDocument))) {
            // Token ends only grow, so one forward walk over the old points is enough. Those
            // passed without a match are dropped, since the splice copies from index moved on.
            while (moved < _Points.size() && _Points[moved].Head0 < end)
                ++moved;
            met = moved < _Points.size() && _Points[moved].Head0 == end &&
                  _Points[moved].StackG == Parser.getStackG1() && _Points[moved].StackS == Parser.getStackS1();
            // With a point at 0 and settled token ends at 4090 and 4100, the next point is 4100.
            // Meeting an old point closes the stretch at any length, so that the stretches still
            // join without a gap.
            if (met || end - current.Head0 >= cSpacing) {
                current.Delta = int32_t(pos - base);
                current.DeltaMin = int32_t(low - base);
                current.DeltaMax = int32_t(high - base);
                fresh.push_back(current);
                if (met)
                    break;
                current = {end, Parser.getStackG1(), Parser.getStackS1(), 0, 0, 0};
                base = high = low = pos;
            }
        }
        Parser.Next();
    }
    // The point at from is copied out of fresh and not from the old list, because its stretch has
    // been measured anew.
    std::vector<TyPoint> points(_Points.begin(), _Points.begin() + Int64(from));
    points.insert(points.end(), fresh.begin(), fresh.end());
    // From a met point on, text and state are as before, so the old end state still holds unless
    // the line's end itself is stale.
    if (met) {
        points.insert(points.end(), _Points.begin() + Int64(moved), _Points.end());
        if (_EndStale) {
            // The last stretch, measured for the line's old end.
            TyPoint &last = points.back();
            Parser.FirstAt(Text, last.Head0, EOF_, last.StackG, last.StackS);
            Int64 lastHigh = 0, lastLow = 0;
            while (!Parser.getIsDone()) {
                lastHigh = std::max(lastHigh, Parser.getDeltaPos());
                lastLow = std::min(lastLow, Parser.getDeltaNeg());
                Parser.Next();
            }
            lastHigh = std::max(lastHigh, Parser.getDeltaPos());
            lastLow = std::min(lastLow, Parser.getDeltaNeg());
            last.Delta = int32_t(Parser.getDeltaNeg());
            last.DeltaMin = int32_t(lastLow);
            last.DeltaMax = int32_t(lastHigh);
            _EndStackG = Parser.getStackG1();
            _EndStackS = Parser.getStackS1();
        }
    } else {
        _EndStackG = Parser.getStackG1();
        _EndStackS = Parser.getStackS1();
    }
    _Points = std::move(points);
    _Valid = _Moved = _Points.size();
    _Complete = true;
    _EndStale = false;
    Sum(Delta, DeltaMin, DeltaMax);
    StackG = _EndStackG;
    StackS = _EndStackS;
}

void TyXMLLongLineScan::Seed(Int64 UniqueID, int32_t Count, bool EOF_,
                             const std::vector<CyRawXMLParser::TyPlace> &Places, bool Whole) {
    // Places that do not begin at the line's head are refused: the other methods rely on the first
    // point being at 0.
    Clear();
    if (Places.empty() || Places.front().Head0 != 0)
        return;
    _UniqueID = UniqueID;
    _StackG = _EndStackG = XMLParserStackGDocument;
    _StackS = _EndStackS = XMLParserStackSDocument;
    _EOF = EOF_;
    _Count = Count;
    _Points.reserve(Places.size());
    for (const CyRawXMLParser::TyPlace &p : Places)
        _Points.push_back({p.Head0, XMLParserStackGDocument, XMLParserStackSDocument, p.Delta, p.DeltaMin, p.DeltaMax});
    _Valid = _Moved = _Points.size();
    // When the fast scan gave up, all points are valid but the scan is incomplete, so the next
    // Scan goes on from the last of them.
    _Complete = Whole;
}

bool TyXMLLongLineScan::Restart(Int64 UniqueID, bool EOF_, Int64 StackG, Int64 StackS, int32_t Head0, int32_t &At,
                                Int64 &AtStackG, Int64 &AtStackS) const {
    if (UniqueID != _UniqueID || _AnyStart || StackG != _StackG || StackS != _StackS || EOF_ != _EOF || _Valid == 0)
        return false;
    // Only the valid prefix is searched, so this works between an edit and the next scan too. With
    // points 0, 4100 and 8300, Head0 8299 gives 4100 and 8300 gives 8300 itself.
    const auto beyond = std::upper_bound(_Points.begin(), _Points.begin() + Int64(_Valid), Head0,
                                         [](int32_t H, const TyPoint &P) { return H < P.Head0; });
    if (beyond == _Points.begin())
        return false;
    const TyPoint &p = *(beyond - 1);
    At = p.Head0;
    AtStackG = p.StackG;
    AtStackS = p.StackS;
    return true;
}

void TyXMLLongLineScan::Edited(Int64 OldUniqueID, Int64 NewUniqueID, int32_t Head0, int32_t OldCount,
                               int32_t NewCount) {
    // A second edit before a scan finds the points half sorted, with only one prefix and one tail
    // to describe them, so all are given up.
    if (OldUniqueID != _UniqueID || !_Complete) {
        Clear();
        return;
    }
    std::vector<TyPoint> points;
    // If 3 units at 10000 become 5, points up to 9984 stay, points from 10019 on move by 2, and
    // those between are dropped. The head point always stays, so _Valid is at least 1.
    for (const TyPoint &p : _Points)
        if (p.Head0 == 0 || p.Head0 + cLookahead <= Head0)
            points.push_back(p);
    const size_t valid = points.size();
    for (const TyPoint &p : _Points)
        if (p.Head0 >= Head0 + OldCount + cLookahead) {
            points.push_back(p);
            points.back().Head0 += NewCount - OldCount;
        }
    _Points = std::move(points);
    _Valid = _Moved = valid;
    _Complete = false;
    _UniqueID = NewUniqueID;
    _Count += NewCount - OldCount;
}

void TyXMLLongLineScan::Moved(const TyXMLLongLineScan &From, Int64 NewUniqueID, int32_t Count, int32_t FromHead0,
                              int32_t ToHead0) {
    Clear();
    if (!From._Complete || From._UniqueID < 0)
        return;
    // A placeholder for the head, whose state the next Scan supplies; until then _AnyStart makes
    // Restart refuse.
    _Points.push_back({0, 0, 0, 0, 0, 0});
    for (const TyPoint &p : From._Points)
        if (p.Head0 >= FromHead0 + cLookahead) {
            _Points.push_back(p);
            _Points.back().Head0 += ToHead0 - FromHead0;
        }
    _UniqueID = NewUniqueID;
    _EOF = From._EOF;
    _Count = Count;
    _EndStackG = From._EndStackG;
    _EndStackS = From._EndStackS;
    _Valid = _Moved = 1;
    _AnyStart = true;
}

void TyXMLLongLineScan::TakeMoved(const TyXMLLongLineScan &Other) {
    if (Other._UniqueID != _UniqueID || Other._Count != _Count || _Points.empty())
        return;
    // Starts at 1 to skip Other's placeholder head. Only points beyond the last one are added,
    // which keeps the list ascending as the searches need, and they land behind _Valid, so a scan
    // must still confirm them.
    for (size_t i = 1; i < Other._Points.size(); ++i)
        if (Other._Points[i].Head0 > _Points.back().Head0)
            _Points.push_back(Other._Points[i]);
    _EndStackG = Other._EndStackG;
    _EndStackS = Other._EndStackS;
}

TyXMLLongLineScan &TyXMLLongLineScans::Get(Int64 UniqueID) {
    const auto [at, added] = _Lines.try_emplace(UniqueID);
    at->second.Used = ++_Clock;
    // Trimming happens only when a line is added. The new slot is exempt, so the reference
    // returned stays good.
    if (added)
        Trim(UniqueID);
    return at->second.Scan;
}

void TyXMLLongLineScans::Trim(Int64 Keep) {
    size_t points = 0;
    for (const auto &[id, slot] : _Lines)
        points += slot.Scan.getPointCount();
    // With more than one line there is a slot other than Keep's to drop; a single line may exceed
    // the bound.
    while (points > cPoints && _Lines.size() > 1) {
        auto oldest = _Lines.end();
        for (auto i = _Lines.begin(); i != _Lines.end(); ++i)
            if (i->first != Keep && (oldest == _Lines.end() || i->second.Used < oldest->second.Used))
                oldest = i;
        points -= oldest->second.Scan.getPointCount();
        _Lines.erase(oldest);
    }
}

void TyXMLLongLineScans::Restart(TxXMLParser &Parser, Int64 UniqueID, const char16_t *Text, int32_t Count, bool EOF_,
                                 Int64 StackG, Int64 StackS, int32_t Linepos, int32_t &At, Int64 &AtStackG,
                                 Int64 &AtStackS) {
    At = 0;
    AtStackG = StackG;
    AtStackS = StackS;
    // Up to Linepos 8192 the tokenizer starts at the head, which costs no more than about two
    // stretches.
    if (Count < TyXMLLongLineScan::cLongLine || Linepos <= 2 * TyXMLLongLineScan::cSpacing)
        return;
    TyXMLLongLineScan &scan = Get(UniqueID);
    // A line not scanned since it was loaded gets its points now, once.
    if (!scan.Restart(UniqueID, EOF_, StackG, StackS, Linepos - 1, At, AtStackG, AtStackS)) {
        // Scan overwrites the states passed to it, so it gets copies; the head's own are needed
        // for the second lookup. It also moves Parser, which the caller has to set to At
        // afterwards.
        Int64 endG = StackG, endS = StackS;
        int32_t delta = 0, deltaMin = 0, deltaMax = 0;
        scan.Scan(Parser, UniqueID, Text, Count, EOF_, endG, endS, delta, deltaMin, deltaMax);
        if (!scan.Restart(UniqueID, EOF_, StackG, StackS, Linepos - 1, At, AtStackG, AtStackS)) {
            At = 0;
            AtStackG = StackG;
            AtStackS = StackS;
        }
    }
}

void TyXMLLongLineScans::LineEdited(Int64 OldUniqueID, Int64 NewUniqueID, int32_t Head0, int32_t OldCount,
                                    int32_t NewCount) {
    // Taking the node out lets its key change without copying the points. If Edited gave up, the
    // node is simply dropped on return.
    auto node = _Lines.extract(OldUniqueID);
    if (node.empty())
        return;
    node.mapped().Scan.Edited(OldUniqueID, NewUniqueID, Head0, OldCount, NewCount);
    if (node.mapped().Scan.getUniqueID() != NewUniqueID)
        return;
    // A line joined to the one after it: the points that moved in follow.
    if (const auto moved = _Lines.find(NewUniqueID); moved != _Lines.end()) {
        node.mapped().Scan.TakeMoved(moved->second.Scan);
        // The slot under the new identifier has to go first, as insert would refuse a second node
        // with the same key.
        _Lines.erase(moved);
    }
    node.key() = NewUniqueID;
    _Lines.insert(std::move(node));
}

void TyXMLLongLineScans::LineTailMoved(Int64 OldUniqueID, Int64 NewUniqueID, int32_t NewCount, int32_t OldHead0,
                                       int32_t NewHead0) {
    const auto from = _Lines.find(OldUniqueID);
    if (from == _Lines.end() || OldUniqueID == NewUniqueID || NewCount < TyXMLLongLineScan::cLongLine)
        return;
    // Built apart from the map, since Get may add a slot and trim others, the source line's among
    // them.
    TyXMLLongLineScan moved;
    moved.Moved(from->second.Scan, NewUniqueID, NewCount, OldHead0, NewHead0);
    if (moved.getUniqueID() == NewUniqueID)
        Get(NewUniqueID) = std::move(moved);
}
