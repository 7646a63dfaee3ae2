/*
 * Does the arithmetic behind display points and rectangles. Every rectangle constructor ends in
 * the one taking four coordinates, which sorts the edges, and derived points and rectangles are
 * new objects that do not follow later changes of their source.
 */
#include "Drawing/Display_xT.h"

#include <algorithm>

Ref<IxDisplayPoint> TxDisplayPoint::getDisplayPoint(Int64 dX, Int64 dY) {
    return New<TxDisplayPoint>(_X + dX, _Y + dY);
}

// Swapped edges are put in order: Left 10 and Right 2 become 2 and 10.
TxDisplayRect::TxDisplayRect(Int64 Left, Int64 Top, Int64 Right, Int64 Bottom)
    : _Left(std::min(Left, Right)), _Top(std::min(Top, Bottom)), _Right(std::max(Left, Right)),
      _Bottom(std::max(Top, Bottom)) {}

// Both points are read at once and must not be null.
TxDisplayRect::TxDisplayRect(const Ref<IxDisplayPoint> &DisplayPoint1, const Ref<IxDisplayPoint> &DisplayPoint2)
    : TxDisplayRect(DisplayPoint1->getX(), DisplayPoint1->getY(), DisplayPoint2->getX(), DisplayPoint2->getY()) {}

TxDisplayRect::TxDisplayRect(const TyRect &Rect) : TxDisplayRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom) {}

TxDisplayRect::TxDisplayRect(const TyRect64 &Rect) : TxDisplayRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom) {}

bool TxDisplayRect::Overlap(const Ref<IxDisplayRect> &DisplayRect, Ref<IxDisplayRect> &OverlapRect) {
    const Int64 x1 = std::max(_Left, DisplayRect->getLeft());
    const Int64 y1 = std::max(_Top, DisplayRect->getTop());
    const Int64 x2 = std::min(_Right, DisplayRect->getRight());
    const Int64 y2 = std::min(_Bottom, DisplayRect->getBottom());
    // For disjoint rectangles the constructor swaps the crossed edges: 0..10 against 20..30 gives
    // 10..20, the gap between them. OverlapRect is therefore an overlap only when the result is
    // true.
    OverlapRect = New<TxDisplayRect>(x1, y1, x2, y2);
    // Strict comparison, so rectangles that merely touch, such as 0..10 and 10..20, do not
    // overlap.
    return x1 < x2 && y1 < y2;
}

TyRect TxDisplayRect::getRect32() { return TyRect{int32_t(_Left), int32_t(_Top), int32_t(_Right), int32_t(_Bottom)}; }

Ref<IxDisplayPoint> TxDisplayRect::getLT() { return New<TxDisplayPoint>(_Left, _Top); }

Ref<IxDisplayPoint> TxDisplayRect::getRB() { return New<TxDisplayPoint>(_Right, _Bottom); }
