#pragma once
// Markers: stretches of a document's text tied to an error. Each owns a
// selection, so it follows every edit; the markers of a document are kept
// ordered by position and found by the GUID of their selection.

#include "Text/MarkupError_y.h"
#include "Text/MarkupSelection_xI.h"

#include <functional>
#include <vector>

class IxMarkupMarker : public virtual IyObject {
public:
    virtual bool Contains(const Ref<IxMarkupPoint> &MarkupPoint, bool UseSlices) = 0;
    virtual void MoveToBeginOfDocument() = 0;
    virtual Ref<IyGUID> getGUID() = 0;
    virtual Ref<IxMarkupPoint> getMarkupPoint1() = 0;
    virtual Ref<IxMarkupPoint> getMarkupPoint2() = 0;
    virtual Ref<IxMarkupPoint> getMPMin() = 0;
    virtual Ref<IxMarkupPoint> getMPMax() = 0;
    virtual bool getVisible() = 0;
    // The error the marker was placed for, or null.
    virtual Ref<IyMarkupError> getXMLErr() = 0;
};

using TxMarkupMarkersChangeEvent = std::function<void(IxObject *Sender)>;
// The lines L1 to L2 (1-based) show a marker that was made or went.
using TxMarkupMarkersLinesEvent = std::function<void(Int64 L1, Int64 L2)>;

// Where and for what one marker is placed, as CreateMarker takes it.
struct TxMarkupMarkerPlace {
    int32_t C1 = -1, L1 = -1, C2 = -1, L2 = -1;
    bool Visible = true;
    Ref<IyMarkupError> XMLErr;
};

class IxMarkupMarkers : public virtual IxObject {
public:
    // Places a marker and nothing else: the error is kept as it is given.
    // Positions are clamped onto the text; -1 for all four gives (1, 1).
    virtual Ref<IxMarkupMarker> CreateMarker(int32_t C1, int32_t L1, int32_t C2, int32_t L2, bool Visible,
                                             const Ref<IyMarkupError> &XMLErr) = 0;
    virtual void DestroyAllMarkers() = 0;
    // The marker of GUID goes; none for a GUID no marker has.
    virtual void DestroyMarker(const Ref<IyGUID> &GUID) = 0;
    // Afterwards there is one marker for each place. A marker already at a
    // place (same range, visibility, severity and reason) stays, GUID and
    // all, and takes the place's error; the others go and the missing ones
    // are made. Changed hears the lines of each marker made or gone, OnChange
    // nothing: a result equal to the markers shown changes no line.
    virtual void ReplaceMarkers(const std::vector<TxMarkupMarkerPlace> &Places,
                                const TxMarkupMarkersLinesEvent &Changed) = 0;
    // The marker is one of these and shows what a marker made for Place
    // would show (ReplaceMarkers would keep it).
    virtual bool IsAt(const Ref<IxMarkupMarker> &Marker, const TxMarkupMarkerPlace &Place) = 0;
    virtual Ref<IxMarkupDocument> getMarkupDocument() = 0;
    virtual int32_t getCount() = 0;
    // Index from 1 to the count, in position order; unchecked.
    virtual Ref<IxMarkupMarker> getMarkersByIndex(int32_t Index) = 0;
    // The visible marker nearest to a position; null when none is visible.
    virtual Ref<IxMarkupMarker> getHotMarker(const Ref<IxMarkupPoint> &MarkupPointer) = 0;
    virtual Ref<IxMarkupMarker> getMarkers(const Ref<IyGUID> &GUID) = 0;
    virtual TxMarkupMarkersChangeEvent getOnChange() = 0;
    virtual void setOnChange(const TxMarkupMarkersChangeEvent &Value) = 0;
};

class TxMarkupMarker : public CyObject, public virtual IxMarkupMarker {
public:
    TxMarkupMarker(const Ref<IxMarkupSelection> &MarkupSelection, bool Visible, const Ref<IyMarkupError> &XMLErr)
        : _MarkupSelection(MarkupSelection), _Visible(Visible), _XMLErr(XMLErr) {}

    // By position, then by the errors' reasons, then by GUID; a marker
    // without an error on the same stretch: the identity order.
    Int64 CompareToObject(const Ref<IyObject> &O) override;
    bool Contains(const Ref<IxMarkupPoint> &MarkupPoint, bool UseSlices) override {
        return _MarkupSelection->Contains(MarkupPoint, UseSlices);
    }
    void MoveToBeginOfDocument() override;
    Ref<IyGUID> getGUID() override { return _MarkupSelection->getGUID(); }
    Ref<IxMarkupPoint> getMarkupPoint1() override { return _MarkupSelection->getMarkupPoint1(); }
    Ref<IxMarkupPoint> getMarkupPoint2() override { return _MarkupSelection->getMarkupPoint2(); }
    Ref<IxMarkupPoint> getMPMin() override { return _MarkupSelection->getMPMin(); }
    Ref<IxMarkupPoint> getMPMax() override { return _MarkupSelection->getMPMax(); }
    bool getVisible() override { return _Visible; }
    Ref<IyMarkupError> getXMLErr() override { return _XMLErr; }
    // A later result's error for the same stretch, severity and reason.
    void setXMLErr(const Ref<IyMarkupError> &XMLErr) { _XMLErr = XMLErr; }

private:
    const Ref<IxMarkupSelection> _MarkupSelection;
    const bool _Visible;
    Ref<IyMarkupError> _XMLErr;
};

class TxMarkupMarkers : public CyObject, public virtual IxMarkupMarkers {
public:
    // The document is not counted; the markers' selections keep it alive.
    explicit TxMarkupMarkers(IxMarkupDocument *MarkupDocument) : _MarkupDocumentPtr(MarkupDocument) {}
    ~TxMarkupMarkers() override;

    Ref<IxMarkupMarker> CreateMarker(int32_t C1, int32_t L1, int32_t C2, int32_t L2, bool Visible,
                                     const Ref<IyMarkupError> &XMLErr) override;
    void DestroyAllMarkers() override;
    void DestroyMarker(const Ref<IyGUID> &GUID) override;
    void ReplaceMarkers(const std::vector<TxMarkupMarkerPlace> &Places,
                        const TxMarkupMarkersLinesEvent &Changed) override;
    bool IsAt(const Ref<IxMarkupMarker> &Marker, const TxMarkupMarkerPlace &Place) override;
    Ref<IxMarkupDocument> getMarkupDocument() override { return Ref<IxMarkupDocument>(_MarkupDocumentPtr); }
    int32_t getCount() override { return int32_t(_Markers.size()); }
    Ref<IxMarkupMarker> getMarkersByIndex(int32_t Index) override { return _Markers[size_t(Index - 1)]; }
    Ref<IxMarkupMarker> getHotMarker(const Ref<IxMarkupPoint> &MarkupPointer) override;
    Ref<IxMarkupMarker> getMarkers(const Ref<IyGUID> &GUID) override;
    TxMarkupMarkersChangeEvent getOnChange() override { return _OnChange; }
    void setOnChange(const TxMarkupMarkersChangeEvent &Value) override { _OnChange = Value; }

private:
    // A new marker's place in the order, binary searched; false when an
    // equal marker is there already.
    bool Insert(const Ref<IxMarkupMarker> &Marker);

    IxMarkupDocument *const _MarkupDocumentPtr;
    std::vector<Ref<IxMarkupMarker>> _Markers;
    TxMarkupMarkersChangeEvent _OnChange;
};
