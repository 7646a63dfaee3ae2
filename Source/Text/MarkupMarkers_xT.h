#pragma once
// Markers: stretches of a document's text tied to an error. Each owns a
// selection, so it follows every edit; the markers of a document are kept
// ordered by position and found by the GUID of their selection.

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
    // The error (an IyXMLErr of the XML layer) or null.
    virtual Ref<IyObject> getXMLErr() = 0;
};

using TxMarkupMarkersChangeEvent = std::function<void(IxObject *Sender)>;

class IxMarkupMarkers : public virtual IxObject {
public:
    // Positions are clamped onto the text; -1 for all four gives (1, 1).
    virtual Ref<IxMarkupMarker> CreateMarker(int32_t C1, int32_t L1, int32_t C2, int32_t L2, bool Visible,
                                             const Ref<IyObject> &XMLErr) = 0;
    virtual void DestroyAllMarkers() = 0;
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

// The reason text of a marker's error, which orders markers on one stretch.
// The XML layer installs it; the default has no reason for any error, so
// markers on one stretch fall back to identity order.
using TyMarkupMarkerReasonHook = std::function<bool(const Ref<IyObject> &XMLErr, QString &Reason)>;
void SetMarkupMarkerReasonHook(TyMarkupMarkerReasonHook Hook);

class TxMarkupMarker : public CyObject, public virtual IxMarkupMarker {
public:
    TxMarkupMarker(const Ref<IxMarkupSelection> &MarkupSelection, bool Visible, const Ref<IyObject> &XMLErr)
        : _MarkupSelection(MarkupSelection), _Visible(Visible), _XMLErr(XMLErr) {}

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
    Ref<IyObject> getXMLErr() override { return _XMLErr; }

private:
    const Ref<IxMarkupSelection> _MarkupSelection;
    const bool _Visible;
    const Ref<IyObject> _XMLErr;
};

class TxMarkupMarkers : public CyObject, public virtual IxMarkupMarkers {
public:
    // The document is not counted; the markers' selections keep it alive.
    explicit TxMarkupMarkers(IxMarkupDocument *MarkupDocument) : _MarkupDocumentPtr(MarkupDocument) {}
    ~TxMarkupMarkers() override;

    Ref<IxMarkupMarker> CreateMarker(int32_t C1, int32_t L1, int32_t C2, int32_t L2, bool Visible,
                                     const Ref<IyObject> &XMLErr) override;
    void DestroyAllMarkers() override;
    Ref<IxMarkupDocument> getMarkupDocument() override { return Ref<IxMarkupDocument>(_MarkupDocumentPtr); }
    int32_t getCount() override { return int32_t(_Markers.size()); }
    Ref<IxMarkupMarker> getMarkersByIndex(int32_t Index) override { return _Markers[size_t(Index - 1)]; }
    Ref<IxMarkupMarker> getHotMarker(const Ref<IxMarkupPoint> &MarkupPointer) override;
    Ref<IxMarkupMarker> getMarkers(const Ref<IyGUID> &GUID) override;
    TxMarkupMarkersChangeEvent getOnChange() override { return _OnChange; }
    void setOnChange(const TxMarkupMarkersChangeEvent &Value) override { _OnChange = Value; }

private:
    IxMarkupDocument *const _MarkupDocumentPtr;
    std::vector<Ref<IxMarkupMarker>> _Markers;
    TxMarkupMarkersChangeEvent _OnChange;
};
