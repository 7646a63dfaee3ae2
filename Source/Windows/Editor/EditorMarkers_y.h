#pragma once
// The error markers of an editor's document, apart from the widget: errors
// are placed at the ranges the improvers settled (RangeXMLLocation), never
// changed, and found again by their markers' GUIDs. The editor holds one and
// repaints when it reports a change.

#include "Text/MarkupMarkers_xT.h"
#include "XML/XMLErrs_y.h"

#include <functional>
#include <vector>

class TyEditorMarkers {
public:
    // OnChange: after every change of the markers (made, destroyed);
    // OnLinesChange: the lines of each marker that ReplaceMarkers made or
    // took away (OnChange instead when there is none).
    TyEditorMarkers(const Ref<IxMarkupDocument> &MarkupDocument, std::function<void()> OnChange,
                    std::function<void(Int64 L1, Int64 L2)> OnLinesChange = nullptr);
    ~TyEditorMarkers();
    TyEditorMarkers(const TyEditorMarkers &) = delete;
    TyEditorMarkers &operator=(const TyEditorMarkers &) = delete;

    Ref<IxMarkupMarkers> getMarkupMarkers() const { return _MarkupMarkers; }
    // A marker at Location's range as it is, clamped onto the text: a line
    // without a full range is a point on it, no line the document's start.
    // One of ReplaceMarkers' own markers that shows the same is given instead
    // of a second one over it.
    Ref<IyGUID> CreateMarker(const Ref<IyXMLLocation> &Location, bool Visible, const Ref<IyXMLErr> &XMLErr);
    // One visible marker for every error of every list; an error of another
    // document than URL (or of any, for no URL) at the document's start.
    void CreateMarkers(const Ref<IyURL> &URL, const std::vector<Ref<IyXMLErrs>> &XMLErrCluster);
    // The markers CreateMarkers would make on no markers, made by changing
    // only what differs: a marker for the same stretch and error stays.
    // Its markers are the document's own (the check as one types) until the
    // next call or DestroyAllMarkers.
    void ReplaceMarkers(const Ref<IyURL> &URL, const std::vector<Ref<IyXMLErrs>> &XMLErrCluster);
    void DestroyAllMarkers();
    // The marker of GUID goes unless it is one of ReplaceMarkers' own: a list
    // that lent it (the Errors window) takes back only what it made.
    void DestroyMarker(const Ref<IyGUID> &GUID);
    // The marker of GUID shows what CreateMarker would make of the same.
    bool MarkerIsAt(const Ref<IyGUID> &GUID, const Ref<IyXMLLocation> &Location, bool Visible,
                    const Ref<IyXMLErr> &XMLErr);
    // Null for a GUID no marker has.
    Ref<IxMarkupMarker> getMarker(const Ref<IyGUID> &GUID) { return _MarkupMarkers->getMarkers(GUID); }

private:
    // The markers do not count their document: their holder keeps it.
    const Ref<IxMarkupDocument> _MarkupDocument;
    const Ref<IxMarkupMarkers> _MarkupMarkers;
    const std::function<void()> _OnChange;
    const std::function<void(Int64 L1, Int64 L2)> _OnLinesChange;
    // The GUIDs of the markers the last ReplaceMarkers left.
    std::vector<TyGUID> _Own;
    bool IsOwn(const Ref<IyGUID> &GUID) const;
};
