/*
 * Keeps a document's markers in one sorted list and changes that list one marker at a time or as a
 * whole set. TxMarkupMarker::CompareToObject defines the order, and Insert relies on it for its
 * binary search. CreateMarker, DestroyMarker and DestroyAllMarkers announce a change through
 * _OnChange, while ReplaceMarkers does not call it and reports the lines of dropped and new
 * markers to its caller instead. ReplaceMarkers and IsAt both decide through LookOf whether a
 * marker already shows what a place asks for. The lookups by position and by GUID walk the list
 * from its front.
 */
#include "Text/MarkupMarkers_xT.h"

#include "Text/MarkupPoint_xT.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace {

Int64 Sign(Int64 V) { return V < 0 ? -1 : V > 0 ? 1 : 0; }

} // namespace

Int64 TxMarkupMarker::CompareToObject(const Ref<IyObject> &O) {
    const Ref<IxMarkupMarker> other = O.as<IxMarkupMarker>();
    if (!other)
        return CyObject::CompareToObject(O);
    const Ref<IxMarkupPoint> min1 = getMPMin(), min2 = other->getMPMin();
    const Ref<IxMarkupPoint> max1 = getMPMax(), max2 = other->getMPMax();
    if (const Int64 d = min1->getL() - min2->getL())
        return d;
    if (const Int64 d = min1->getC() - min2->getC())
        return d;
    if (const Int64 d = max1->getL() - max2->getL())
        return d;
    if (const Int64 d = max1->getC() - max2->getC())
        return d;
    const Ref<IyMarkupError> err2 = other->getXMLErr();
    // Reasons can be compared only when both markers have an error; otherwise the base class
    // decides between markers of equal stretch.
    if (!_XMLErr || !err2)
        return CyObject::CompareToObject(O);
    if (const int d = _XMLErr->getReason().compare(err2->getReason(), Qt::CaseSensitive))
        return Sign(d);
    return getGUID()->CompareToObject(Ref<IyObject>(other->getGUID()));
}

void TxMarkupMarker::MoveToBeginOfDocument() {
    const Ref<IxMarkupDocument> document = _MarkupSelection->getMarkupDocument();
    _MarkupSelection->MoveTo(document->CreateMarkupPoint(1, 1), document->CreateMarkupPoint(1, 1));
}

// ---------------------------------------------------------------------------

TxMarkupMarkers::~TxMarkupMarkers() { DestroyAllMarkers(); }

bool TxMarkupMarkers::Insert(const Ref<IxMarkupMarker> &Marker) {
    // Binary search for the first marker that sorts after the new one.
    size_t lo = 0, hi = _Markers.size();
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        const Int64 c = Marker->CompareToObject(Ref<IyObject>(_Markers[mid]));
        // Equal means already listed: the list stays as it was and the caller gets false.
        if (c == 0)
            return false;
        if (c < 0)
            hi = mid;
        else
            lo = mid + 1;
    }
    _Markers.insert(_Markers.begin() + ptrdiff_t(lo), Marker);
    return true;
}

Ref<IxMarkupMarker> TxMarkupMarkers::CreateMarker(int32_t C1, int32_t L1, int32_t C2, int32_t L2, bool Visible,
                                                  const Ref<IyMarkupError> &XMLErr) {
    IxMarkupDocument *d = _MarkupDocumentPtr;
    const Ref<IxMarkupPoint> p1 = d->Adjust(d->CreateMarkupPoint(C1, L1), false, false);
    const Ref<IxMarkupPoint> p2 = d->Adjust(d->CreateMarkupPoint(C2, L2), false, false);
    const Ref<IxMarkupMarker> marker = New<TxMarkupMarker>(d->CreateMarkupSelection(p1, p2), Visible, XMLErr);
    Insert(marker);
    if (_OnChange)
        _OnChange(this);
    return marker;
}

namespace {

// What a marker shows: its stretch, whether it shows, and its error's
// severity and reason (no error sorts apart from every severity).
using TyLook = std::tuple<Int64, Int64, Int64, Int64, bool, int, QString>;

// Takes points 1 and 2 as they were given, not the smaller and larger one, so the direction of a
// stretch counts. The error's documentation and range are left out, so two errors that differ only
// there look the same.
TyLook LookOf(const Ref<IxMarkupPoint> &P1, const Ref<IxMarkupPoint> &P2, bool Visible,
              const Ref<IyMarkupError> &XMLErr) {
    return TyLook{P1->getL(),
                  P1->getC(),
                  P2->getL(),
                  P2->getC(),
                  Visible,
                  XMLErr ? int(XMLErr->getSeverity()) : -1,
                  XMLErr ? XMLErr->getReason() : QString()};
}

} // namespace

bool TxMarkupMarkers::IsAt(const Ref<IxMarkupMarker> &Marker, const TxMarkupMarkerPlace &Place) {
    // Membership goes by object identity, so a marker that was dropped from the list answers false
    // even if an equal one has taken its place.
    if (!Marker || std::none_of(_Markers.begin(), _Markers.end(),
                                [&Marker](const Ref<IxMarkupMarker> &M) { return M.get() == Marker.get(); }))
        return false;
    IxMarkupDocument *d = _MarkupDocumentPtr;
    // The place goes through the same Adjust call as in CreateMarker; unadjusted coordinates could
    // differ from those of a marker made from the very same place.
    const Ref<IxMarkupPoint> p1 = d->Adjust(d->CreateMarkupPoint(Place.C1, Place.L1), false, false);
    const Ref<IxMarkupPoint> p2 = d->Adjust(d->CreateMarkupPoint(Place.C2, Place.L2), false, false);
    return LookOf(Marker->getMarkupPoint1(), Marker->getMarkupPoint2(), Marker->getVisible(), Marker->getXMLErr()) ==
           LookOf(p1, p2, Place.Visible, Place.XMLErr);
}

void TxMarkupMarkers::ReplaceMarkers(const std::vector<TxMarkupMarkerPlace> &Places,
                                     const TxMarkupMarkersLinesEvent &Changed) {
    const auto report = [&Changed](const Ref<IxMarkupMarker> &Marker) {
        if (Changed)
            Changed(Marker->getMPMin()->getL(), Marker->getMPMax()->getL());
    };
    IxMarkupDocument *d = _MarkupDocumentPtr;
    struct TyPlaced {
        Ref<IxMarkupPoint> P1, P2;
        const TxMarkupMarkerPlace *Place;
    };
    std::vector<TyPlaced> placed;
    placed.reserve(Places.size());
    // The places of each look, in the order given.
    std::map<TyLook, std::vector<size_t>> byLook;
    for (const TxMarkupMarkerPlace &place : Places) {
        const Ref<IxMarkupPoint> p1 = d->Adjust(d->CreateMarkupPoint(place.C1, place.L1), false, false);
        const Ref<IxMarkupPoint> p2 = d->Adjust(d->CreateMarkupPoint(place.C2, place.L2), false, false);
        // The index is taken before the push_back below, so it is the position this place is about
        // to get in placed.
        byLook[LookOf(p1, p2, place.Visible, place.XMLErr)].push_back(placed.size());
        placed.push_back({p1, p2, &place});
    }
    std::vector<bool> taken(placed.size(), false);
    std::vector<Ref<IxMarkupMarker>> old;
    old.swap(_Markers);
    std::vector<Ref<IxMarkupMarker>> gone;
    // The kept markers stay in their order.
    for (const Ref<IxMarkupMarker> &m : old) {
        const Ref<TxMarkupMarker> own = m.as<TxMarkupMarker>();
        const auto it = own ? byLook.find(
                                  LookOf(m->getMarkupPoint1(), m->getMarkupPoint2(), m->getVisible(), m->getXMLErr()))
                            : byLook.end();
        // Each place can keep one marker only. With three old markers of one look and two such
        // places, the first two markers take the places in order and the third is dropped; with
        // one old marker, the second place gets a new one further down.
        if (it == byLook.end() || it->second.empty()) {
            gone.push_back(m);
            continue;
        }
        const size_t i = it->second.front();
        it->second.erase(it->second.begin());
        taken[i] = true;
        // Equal looks do not mean the same error object, so the kept marker takes over the new
        // one, with its current range and documentation.
        own->setXMLErr(placed[i].Place->XMLErr);
        _Markers.push_back(m);
    }
    // Reported while the markers still have their selections, from which the line numbers are
    // read.
    for (const Ref<IxMarkupMarker> &m : gone)
        report(m);
    gone.clear();
    for (size_t i = 0; i < placed.size(); ++i) {
        if (taken[i])
            continue;
        const TxMarkupMarkerPlace &place = *placed[i].Place;
        const Ref<IxMarkupMarker> marker = New<TxMarkupMarker>(d->CreateMarkupSelection(placed[i].P1, placed[i].P2),
                                                               place.Visible, place.XMLErr);
        Insert(marker);
        report(marker);
    }
}

void TxMarkupMarkers::DestroyAllMarkers() {
    std::vector<Ref<IxMarkupMarker>> gone;
    // The list is already empty when the markers are let go. _OnChange follows even if there were
    // none, and also when the destructor runs this.
    gone.swap(_Markers);
    gone.clear();
    if (_OnChange)
        _OnChange(this);
}

void TxMarkupMarkers::DestroyMarker(const Ref<IyGUID> &GUID) {
    if (!GUID)
        return;
    const auto it = std::find_if(_Markers.begin(), _Markers.end(), [&GUID](const Ref<IxMarkupMarker> &m) {
        return m->getGUID()->getGUID() == GUID->getGUID();
    });
    if (it == _Markers.end())
        return;
    // The marker's selection leaves the document only after the list is
    // whole again.
    const Ref<IxMarkupMarker> gone = *it;
    // The local reference keeps the marker alive through the _OnChange call, until this method
    // returns.
    _Markers.erase(it);
    if (_OnChange)
        _OnChange(this);
}

// Finds the visible marker at or nearest to the point: the last one passed that ends before it, or
// the first one that does not. Past all markers the last visible one is returned, and null if none
// is visible.
Ref<IxMarkupMarker> TxMarkupMarkers::getHotMarker(const Ref<IxMarkupPoint> &MarkupPointer) {
    Ref<IxMarkupMarker> previous;
    for (const Ref<IxMarkupMarker> &m : _Markers) {
        if (!m->getVisible())
            continue;
        if (TxMarkupPoint::Compare(MarkupPointer, m->getMPMax()) > 0) {
            previous = m;
            continue;
        }
        if (!previous)
            return m;
        const Ref<IxMarkupPoint> prevMax = previous->getMPMax(), nextMin = m->getMPMin();
        const int32_t dLprev = int32_t(MarkupPointer->getL() - prevMax->getL());
        // Zero or negative once the marker starts on or before the point's line, so a marker
        // around the point wins over the previous one.
        const int32_t dLnext = int32_t(nextMin->getL() - MarkupPointer->getL());
        if (dLprev == 0 && dLnext == 0) {
            const int32_t dCprev = int32_t(MarkupPointer->getC() - prevMax->getC());
            const int32_t dCnext = int32_t(nextMin->getC() - MarkupPointer->getC());
            return dCprev < dCnext ? previous : m;
        }
        return dLprev < dLnext ? previous : m;
    }
    return previous;
}

// Compares GUID values, not objects, so any GUID object with the same value finds the marker; a
// null or unknown one gives null.
Ref<IxMarkupMarker> TxMarkupMarkers::getMarkers(const Ref<IyGUID> &GUID) {
    if (!GUID)
        return nullptr;
    for (const Ref<IxMarkupMarker> &m : _Markers)
        if (m->getGUID()->getGUID() == GUID->getGUID())
            return m;
    return nullptr;
}
