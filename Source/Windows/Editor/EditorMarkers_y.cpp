/*
 * Turns XML errors and their locations into markers on a document, and keeps track of which
 * markers came from the last wholesale replacement. Single markers and whole error lists pass
 * through the same placement step, so a marker can later be compared with the location it was made
 * from. The list of own GUIDs ties the methods together: a replacement refills it, creation
 * searches it for a marker to share, and single destruction spares what is on it.
 */
#include "Windows/Editor/EditorMarkers_y.h"

#include "IO/URL_y.h"

#include <algorithm>
#include <exception>

namespace {

// A marker at Location's range as it is: a line without a full range is a
// point on it, no line the document's start.
TxMarkupMarkerPlace PlaceAt(const Ref<IyXMLLocation> &Location, bool Visible, const Ref<IyXMLErr> &XMLErr) {
    // Without a usable location the place keeps its default coordinates; only visibility and error
    // are filled in.
    TxMarkupMarkerPlace place;
    if (Location && Location->getLine() != -1) {
        place.L1 = Location->getLine();
        place.C1 = std::max(1, Location->getLinepos());
        const bool ranged = Location->getLinepos() != -1 && Location->getLine2() != -1 && Location->getLinepos2() != -1;
        place.L2 = ranged ? Location->getLine2() : place.L1;
        place.C2 = ranged ? Location->getLinepos2() : place.C1;
    }
    place.Visible = Visible;
    place.XMLErr = XMLErr;
    return place;
}

// One visible place for every error of every list; an error of another
// document than URL (or of any, for no URL) at the document's start.
std::vector<TxMarkupMarkerPlace> PlacesOf(const Ref<IyURL> &URL, const std::vector<Ref<IyXMLErrs>> &XMLErrCluster) {
    std::vector<TxMarkupMarkerPlace> places;
    for (const Ref<IyXMLErrs> &errs : XMLErrCluster) {
        for (int32_t i = 0; i < errs->getCount(); ++i) {
            const Ref<IyXMLErr> err = errs->getXMLErr(i);
            const Ref<IyXMLLocation> location = err->getLocation();
            bool same = false;
            try {
                same = URL && location && URL->IsSameAsObject(New<CyURL>(location->getURL()));
            } catch (const std::exception &) {
                // A URL that cannot be compared is another document's.
            }
            // The error is kept even when its location is dropped, so the places match the errors
            // one for one and in order.
            places.push_back(PlaceAt(same ? location : Ref<IyXMLLocation>(), true, err));
        }
    }
    return places;
}

} // namespace

TyEditorMarkers::TyEditorMarkers(const Ref<IxMarkupDocument> &MarkupDocument, std::function<void()> OnChange,
                                 std::function<void(Int64 L1, Int64 L2)> OnLinesChange)
    : _MarkupDocument(MarkupDocument), _MarkupMarkers(MarkupDocument->CreateMarkupMarkers()),
      _OnChange(std::move(OnChange)), _OnLinesChange(std::move(OnLinesChange)) {
    // The lambda holds its own copy of the callback rather than this object.
    if (_OnChange)
        _MarkupMarkers->setOnChange([OnChange = _OnChange](IxObject *) { OnChange(); });
}

// The markers may outlive their holder (a painter keeps them): they report
// to nobody then.
TyEditorMarkers::~TyEditorMarkers() { _MarkupMarkers->setOnChange(nullptr); }

Ref<IyGUID> TyEditorMarkers::CreateMarker(const Ref<IyXMLLocation> &Location, bool Visible,
                                          const Ref<IyXMLErr> &XMLErr) {
    const TxMarkupMarkerPlace place = PlaceAt(Location, Visible, XMLErr);
    // Only own markers are searched, so two calls for the same new place make two markers.
    for (const TyGUID &own : _Own)
        if (const Ref<IxMarkupMarker> marker = getMarker(New<CyGUID>(own)))
            if (_MarkupMarkers->IsAt(marker, place))
                return marker->getGUID();
    return _MarkupMarkers->CreateMarker(place.C1, place.L1, place.C2, place.L2, Visible, XMLErr)->getGUID();
}

bool TyEditorMarkers::IsOwn(const Ref<IyGUID> &GUID) const {
    // Compares GUID values, not references, so a different object holding the same GUID matches.
    return GUID && std::find(_Own.begin(), _Own.end(), GUID->getGUID()) != _Own.end();
}

void TyEditorMarkers::DestroyAllMarkers() {
    _Own.clear();
    _MarkupMarkers->DestroyAllMarkers();
}

void TyEditorMarkers::DestroyMarker(const Ref<IyGUID> &GUID) {
    if (!IsOwn(GUID))
        _MarkupMarkers->DestroyMarker(GUID);
}

bool TyEditorMarkers::MarkerIsAt(const Ref<IyGUID> &GUID, const Ref<IyXMLLocation> &Location, bool Visible,
                                 const Ref<IyXMLErr> &XMLErr) {
    return GUID && _MarkupMarkers->IsAt(getMarker(GUID), PlaceAt(Location, Visible, XMLErr));
}

void TyEditorMarkers::CreateMarkers(const Ref<IyURL> &URL, const std::vector<Ref<IyXMLErrs>> &XMLErrCluster) {
    for (const TxMarkupMarkerPlace &place : PlacesOf(URL, XMLErrCluster))
        _MarkupMarkers->CreateMarker(place.C1, place.L1, place.C2, place.L2, place.Visible, place.XMLErr);
}

void TyEditorMarkers::ReplaceMarkers(const Ref<IyURL> &URL, const std::vector<Ref<IyXMLErrs>> &XMLErrCluster) {
    bool changed = false;
    _MarkupMarkers->ReplaceMarkers(PlacesOf(URL, XMLErrCluster), [this, &changed](Int64 L1, Int64 L2) {
        changed = true;
        if (_OnLinesChange)
            _OnLinesChange(L1, L2);
    });
    if (changed && !_OnLinesChange && _OnChange)
        _OnChange();
    // Runs after the callbacks above, which therefore still see the previous own list. Every
    // marker present now becomes own, the kept ones included; indexes start at 1.
    _Own.clear();
    for (int32_t i = 1; i <= _MarkupMarkers->getCount(); ++i)
        _Own.push_back(_MarkupMarkers->getMarkersByIndex(i)->getGUID()->getGUID());
}
