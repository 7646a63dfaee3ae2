#pragma once
// Positions in a markup document and ordered pairs of them. Lines and columns
// count from 1; column count + 1 is the line's end.

#include "Services/Windows64_y.h"
#include "Text/MarkupDocument_xI.h"

// A position as the document's 32-bit operations take it.
struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;
};

class IxMarkupPoint : public virtual IxObject {
public:
    // A new point of the document at the same position.
    virtual Ref<IxMarkupPoint> Clone() = 0;
    // Counted; null when the point has no document.
    virtual Ref<IxMarkupDocument> getMarkupDocument() = 0;
    // The document's point at (C + dC, L + dL), not clamped.
    virtual Ref<IxMarkupPoint> getMarkupPoint(int64_t dC, int64_t dL) = 0;
    // One step back or on, a line break being one step; null at the
    // document's start or end.
    virtual Ref<IxMarkupPoint> getPrev() = 0;
    virtual Ref<IxMarkupPoint> getNext() = 0;
    virtual TPoint getPoint() = 0;
    virtual TPoint64 getPoint64() = 0;
    virtual int64_t getC() = 0;
    virtual int64_t getL() = 0;
    virtual int64_t getLine() = 0;
    virtual int64_t getLinepos() = 0;
};

class IxMarkupArea : public virtual IxObject {
public:
    virtual bool getIsEmpty() = 0;
    virtual Ref<IxMarkupPoint> getMPMin() = 0;
    virtual Ref<IxMarkupPoint> getMPMax() = 0;
};
