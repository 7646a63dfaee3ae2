/*
 * Keeps document positions that never change and one order between them: line first, then column.
 * A move builds a new point; inside a line a step is plain arithmetic, and at a line's edge the
 * document is asked for the neighbouring line. The two-point CompareSignOnly carries Min and Max,
 * which in turn order the ends of an area and of the interval test.
 */
#include "Text/MarkupPoint_xT.h"

namespace {
// Works on the 64-bit value because narrowing first could lose the sign: 4294967296 cut to 32 bits
// is 0, but gives 1 here.
int32_t SignOf(int64_t V) { return V < 0 ? -1 : (V > 0 ? 1 : 0); }
} // namespace

TxMarkupPoint::TxMarkupPoint(IxMarkupDocument *MarkupDocument, int64_t C, int64_t L)
    : _MarkupDocumentPtr(MarkupDocument), _C(C), _L(L) {}

Ref<IxMarkupPoint> TxMarkupPoint::Create(IxMarkupDocument *MarkupDocument, int64_t C, int64_t L) {
    return New<TxMarkupPoint>(MarkupDocument, C, L);
}

// A point never changes: it is its own copy, and the undo records that keep
// copies of several points per key allocate none.
Ref<IxMarkupPoint> TxMarkupPoint::Clone() { return Ref<IxMarkupPoint>(this); }

Ref<IxMarkupDocument> TxMarkupPoint::getMarkupDocument() { return Ref<IxMarkupDocument>(_MarkupDocumentPtr); }

Ref<IxMarkupPoint> TxMarkupPoint::getMarkupPoint(int64_t dC, int64_t dL) {
    return _MarkupDocumentPtr->CreateMarkupPoint(int32_t(_C + dC), int32_t(_L + dL));
}

Ref<IxMarkupPoint> TxMarkupPoint::getPrev() {
    IxMarkupDocument *d = _MarkupDocumentPtr;
    const int32_t c = int32_t(_C), l = int32_t(_L);
    if (d->getIsBeginOfLine(c, l)) {
        // Tested before l - 1 is used, so the document is not asked for a line above its first.
        if (d->getIsFirstLine(l))
            return nullptr;
        return Create(d, d->getTailOfLine(l - 1), l - 1);
    }
    return Create(d, _C - 1, _L);
}

Ref<IxMarkupPoint> TxMarkupPoint::getNext() {
    IxMarkupDocument *d = _MarkupDocumentPtr;
    const int32_t c = int32_t(_C), l = int32_t(_L);
    if (d->getIsEndOfLine(c, l)) {
        if (d->getIsLastLine(l))
            return nullptr;
        return Create(d, d->getHeadOfLine(l + 1), l + 1);
    }
    return Create(d, _C + 1, _L);
}

int64_t TxMarkupPoint::Compare(const Ref<IxMarkupPoint> &MarkupPoint1, const Ref<IxMarkupPoint> &MarkupPoint2) {
    // The size means columns only on a shared line: (C 5, L 3) against (2, 3) gives 3, while (9,
    // 2) against (1, 3) gives -1.
    const int64_t dl = MarkupPoint1->getL() - MarkupPoint2->getL();
    return dl != 0 ? dl : MarkupPoint1->getC() - MarkupPoint2->getC();
}

int32_t TxMarkupPoint::CompareSignOnly(const Ref<IxMarkupPoint> &MarkupPoint1, const Ref<IxMarkupPoint> &MarkupPoint2) {
    const int32_t l = SignOf(MarkupPoint1->getL() - MarkupPoint2->getL());
    return l != 0 ? l : SignOf(MarkupPoint1->getC() - MarkupPoint2->getC());
}

int32_t TxMarkupPoint::CompareSignOnly(const Ref<IxMarkupPoint> &MarkupPoint, const Ref<IxMarkupPoint> &MarkupPoint1,
                                       const Ref<IxMarkupPoint> &MarkupPoint2, bool Include1, bool Include2) {
    const Ref<IxMarkupPoint> lo = Min(MarkupPoint1, MarkupPoint2);
    const Ref<IxMarkupPoint> hi = Max(MarkupPoint1, MarkupPoint2);
    int32_t result = 0;
    const int32_t toMin = CompareSignOnly(MarkupPoint, lo);
    // With ends at columns 3 and 7 of one line, Include1 true and Include2 false, column 3 gives 0
    // and column 7 gives 1.
    if (Include1 ? toMin < 0 : toMin <= 0)
        result = -1;
    // The test against the later end comes second and wins.
    const int32_t toMax = CompareSignOnly(MarkupPoint, hi);
    // When both ends coincide and neither is included, a point there meets both conditions and
    // ends as 1; with Include2 alone set it stays -1.
    if (Include2 ? toMax > 0 : toMax >= 0)
        result = 1;
    return result;
}

Ref<IxMarkupPoint> TxMarkupPoint::Min(const Ref<IxMarkupPoint> &MarkupPoint1, const Ref<IxMarkupPoint> &MarkupPoint2) {
    // On a tie Min gives the first point and Max the second, so an area over two equal positions
    // keeps both objects, not one twice.
    return CompareSignOnly(MarkupPoint2, MarkupPoint1) < 0 ? MarkupPoint2 : MarkupPoint1;
}

Ref<IxMarkupPoint> TxMarkupPoint::Max(const Ref<IxMarkupPoint> &MarkupPoint1, const Ref<IxMarkupPoint> &MarkupPoint2) {
    return CompareSignOnly(MarkupPoint1, MarkupPoint2) > 0 ? MarkupPoint1 : MarkupPoint2;
}

TxMarkupArea::TxMarkupArea(const Ref<IxMarkupPoint> &MarkupPoint1, const Ref<IxMarkupPoint> &MarkupPoint2)
    : _MPMin(TxMarkupPoint::Min(MarkupPoint1, MarkupPoint2)), _MPMax(TxMarkupPoint::Max(MarkupPoint1, MarkupPoint2)) {}

Ref<IxMarkupArea> TxMarkupArea::Create(const Ref<IxMarkupPoint> &MarkupPoint1, const Ref<IxMarkupPoint> &MarkupPoint2) {
    return New<TxMarkupArea>(MarkupPoint1, MarkupPoint2);
}

bool TxMarkupArea::getIsEmpty() { return TxMarkupPoint::CompareSignOnly(_MPMin, _MPMax) == 0; }
