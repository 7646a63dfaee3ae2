#pragma once
// Immutable positions and areas, and the one definition of their order.

#include "Collections/Quintle_y.h"
#include "Text/MarkupPoint_xI.h"

class TxMarkupPoint : public TxObject, public virtual IxMarkupPoint {
public:
    // The document is not counted: it must outlive the point. It may be null,
    // and then only the position may be read.
    TxMarkupPoint(IxMarkupDocument *MarkupDocument, int64_t C, int64_t L);
    static Ref<IxMarkupPoint> Create(IxMarkupDocument *MarkupDocument, int64_t C, int64_t L);

    Ref<IxMarkupPoint> Clone() override;
    Ref<IxMarkupDocument> getMarkupDocument() override;
    Ref<IxMarkupPoint> getMarkupPoint(int64_t dC, int64_t dL) override;
    Ref<IxMarkupPoint> getPrev() override;
    Ref<IxMarkupPoint> getNext() override;
    TPoint getPoint() override { return TPoint{int32_t(_C), int32_t(_L)}; }
    TPoint64 getPoint64() override { return TPoint64{_C, _L}; }
    int64_t getC() override { return _C; }
    int64_t getL() override { return _L; }
    int64_t getLine() override { return _L; }
    int64_t getLinepos() override { return _C; }

    // L1 - L2 when the lines differ, else C1 - C2.
    static int64_t Compare(const Ref<IxMarkupPoint> &MarkupPoint1, const Ref<IxMarkupPoint> &MarkupPoint2);
    // -1, 0 or 1.
    static int32_t CompareSignOnly(const Ref<IxMarkupPoint> &MarkupPoint1, const Ref<IxMarkupPoint> &MarkupPoint2);
    // Where MarkupPoint lies against the interval between the two ends (in
    // either order): -1 before, 0 inside, 1 after; Include1 and Include2 say
    // whether the earlier and the later end belong to it.
    static int32_t CompareSignOnly(const Ref<IxMarkupPoint> &MarkupPoint, const Ref<IxMarkupPoint> &MarkupPoint1,
                                   const Ref<IxMarkupPoint> &MarkupPoint2, bool Include1, bool Include2);
    // The earlier object (the first when equal) and the later (the second when equal).
    static Ref<IxMarkupPoint> Min(const Ref<IxMarkupPoint> &MarkupPoint1, const Ref<IxMarkupPoint> &MarkupPoint2);
    static Ref<IxMarkupPoint> Max(const Ref<IxMarkupPoint> &MarkupPoint1, const Ref<IxMarkupPoint> &MarkupPoint2);

private:
    IxMarkupDocument *const _MarkupDocumentPtr;
    const int64_t _C;
    const int64_t _L;
};

class TxMarkupArea : public TxObject, public virtual IxMarkupArea {
public:
    // Keeps the two point objects, ordered.
    TxMarkupArea(const Ref<IxMarkupPoint> &MarkupPoint1, const Ref<IxMarkupPoint> &MarkupPoint2);
    static Ref<IxMarkupArea> Create(const Ref<IxMarkupPoint> &MarkupPoint1, const Ref<IxMarkupPoint> &MarkupPoint2);

    bool getIsEmpty() override;
    Ref<IxMarkupPoint> getMPMin() override { return _MPMin; }
    Ref<IxMarkupPoint> getMPMax() override { return _MPMax; }

private:
    const Ref<IxMarkupPoint> _MPMin;
    const Ref<IxMarkupPoint> _MPMax;
};
