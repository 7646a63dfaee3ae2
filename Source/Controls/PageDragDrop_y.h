#pragma once
// Dragging tabs and files onto a page control: the insertion position of a
// page, and the drag object that lives while a URL drag is over a control
// and shows a green insertion marker in the gap where the dropped documents
// would go.

#include "Collections/Fast/FastList_y.h"
#include "Drawing/DropTarget_y.h"

class TPageControlW;

// A position in the page list of one control: in front of the page that now
// has that index (the page count: at the end); −1 is no particular position.
class IyPageIndex_LOCAL_ : public virtual IyObject {
public:
    virtual int32_t getIndex() = 0;
};

class CyPageIndex_LOCAL_ : public CyObject, public virtual IyPageIndex_LOCAL_ {
public:
    explicit CyPageIndex_LOCAL_(int32_t Index) : _Index(Index) {}
    int32_t getIndex() override { return _Index; }

private:
    const int32_t _Index;
};

class IyPageDragDrop : public virtual IyObject {
public:
    // Hands the event to the control's owner (OnDragDropEvent), then moves
    // the marker when an accepted drag is over the control.
    virtual void DragDrop(const Ref<IyDragDropEvent> &DragDropEvent, bool &Accept) = 0;
    virtual bool FindMarker(int32_t X, int32_t Y, int32_t &MarkerIndex) = 0;
    virtual bool FindPage(int32_t X, int32_t Y, int32_t &PageIndex) = 0;
    virtual void PaintActiveMarker() = 0;
    virtual int32_t getActiveMarker() = 0;
    virtual void setActiveMarker(int32_t ActiveMarker) = 0;
};

class CyPageDragDrop : public CyObject, public virtual IyPageDragDrop {
public:
    // The markers are computed once, from the tabs displayed now.
    explicit CyPageDragDrop(TPageControlW *PageControlW);
    // Takes the marker away.
    ~CyPageDragDrop() override;

    void DragDrop(const Ref<IyDragDropEvent> &DragDropEvent, bool &Accept) override;
    bool FindMarker(int32_t X, int32_t Y, int32_t &MarkerIndex) override;
    bool FindPage(int32_t X, int32_t Y, int32_t &PageIndex) override;
    void PaintActiveMarker() override;
    int32_t getActiveMarker() override { return _ActiveMarker; }
    void setActiveMarker(int32_t ActiveMarker) override;

    const TyArrayOfInteger &getMarkers() const { return _Markers; }

private:
    int32_t _ActiveMarker = -1;
    TPageControlW *const _PageControlW;
    TyArrayOfInteger _Markers;
};
