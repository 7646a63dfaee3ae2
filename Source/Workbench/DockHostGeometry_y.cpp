/*
 * Implements the direction-dependent access to rectangles and geometries, and the two lists a
 * docking area keeps about its row. Horizontal selects left, right and the X geometry, vertical
 * selects top, bottom and the Y geometry, so that layout code can be written once for rows and
 * columns. The lists hold references in vectors and do not check indexes; a caller that uses them
 * in parallel must make each insertion and removal in both.
 */
#include "Workbench/DockHostGeometry_y.h"

int32_t CyDockHostRect::getLeftOrTop(TyDockHostDirection Direction) {
    switch (Direction) {
    case TyDockHostDirection::dirHorizontal:
        return _P->Left;
    case TyDockHostDirection::dirVertical:
        return _P->Top;
    }
    // Reached only with a value outside the enum; the setters ignore such a value.
    return 0;
}

// Moves one edge and leaves the opposite one in place, so the extent changes: with Left 10 and
// Right 50, setting 20 shrinks the width from 40 to 30.
void CyDockHostRect::setLeftOrTop(TyDockHostDirection Direction, int32_t LeftOrTop) {
    switch (Direction) {
    case TyDockHostDirection::dirHorizontal:
        _P->Left = LeftOrTop;
        break;
    case TyDockHostDirection::dirVertical:
        _P->Top = LeftOrTop;
        break;
    }
}

int32_t CyDockHostRect::getRightOrBottom(TyDockHostDirection Direction) {
    switch (Direction) {
    case TyDockHostDirection::dirHorizontal:
        return _P->Right;
    case TyDockHostDirection::dirVertical:
        return _P->Bottom;
    }
    return 0;
}

void CyDockHostRect::setRightOrBottom(TyDockHostDirection Direction, int32_t RightOrBottom) {
    switch (Direction) {
    case TyDockHostDirection::dirHorizontal:
        _P->Right = RightOrBottom;
        break;
    case TyDockHostDirection::dirVertical:
        _P->Bottom = RightOrBottom;
        break;
    }
}

// A minimum of 30 without a preferred extent reads "(30,-1)".
QString CyDockHostGeometry::getToStr() { return QStringLiteral("(%1,%2)").arg(_Min).arg(_Preferred); }

Ref<IyDockHostGeometry> CyDockHostGeometry2D::getGeometry(TyDockHostDirection Direction) {
    switch (Direction) {
    case TyDockHostDirection::dirHorizontal:
        return _GeometryX;
    case TyDockHostDirection::dirVertical:
        return _GeometryY;
    }
    return nullptr;
}

// Both geometries must be non-null here, although getGeometry would hand out a null one as it is.
QString CyDockHostGeometry2D::getToStr() { return _GeometryX->getToStr() + u',' + _GeometryY->getToStr(); }

void CyDockHostGeometries::InsertBefore(int32_t Index, const Ref<IyDockHostGeometry> &DockHostGeometry) {
    _DockHostGeometries.insert(_DockHostGeometries.begin() + Index, DockHostGeometry);
}
void CyDockHostGeometries::InsertAfter(int32_t Index, const Ref<IyDockHostGeometry> &DockHostGeometry) {
    // In a list of three, Index 2 becomes position 3 and appends, while -1 becomes position 0.
    InsertBefore(Index + 1, DockHostGeometry);
}
void CyDockHostGeometries::InsertAtBegin(const Ref<IyDockHostGeometry> &DockHostGeometry) {
    InsertBefore(0, DockHostGeometry);
}
void CyDockHostGeometries::InsertAtEnd(const Ref<IyDockHostGeometry> &DockHostGeometry) {
    _DockHostGeometries.push_back(DockHostGeometry);
}
// Index must lie in 0 … Count-1. The items behind it move down by one, so indexes held by a caller
// have to be adjusted.
void CyDockHostGeometries::Remove(int32_t Index) { _DockHostGeometries.erase(_DockHostGeometries.begin() + Index); }

QString CyDockHostGeometries::getToStr() {
    QString Result;
    for (const Ref<IyDockHostGeometry> &G : _DockHostGeometries)
        Result += QStringLiteral("(%1,%2)").arg(G->getMin()).arg(G->getPreferred());
    return Result;
}

// Equal extents still become separate items, so changing one later leaves the other alone.
CyDockHostABCs::CyDockHostABCs(std::initializer_list<int32_t> WidthOrHeights) {
    for (int32_t V : WidthOrHeights)
        _DockHostABCs.push_back(New<CyDockHostABC>(V));
}

Ref<IyDockHostABCs> CyDockHostABCs::Clone() {
    const Ref<CyDockHostABCs> Result = New<CyDockHostABCs>();
    // Copies the references and not the items. After cloning {100, 200}, setting item 0 of the
    // clone to 150 makes the original read 150 too.
    Result->_DockHostABCs = _DockHostABCs;
    return Result;
}
void CyDockHostABCs::InsertBefore(int32_t Index, const Ref<IyDockHostABC> &DockHostABC) {
    _DockHostABCs.insert(_DockHostABCs.begin() + Index, DockHostABC);
}
void CyDockHostABCs::InsertAfter(int32_t Index, const Ref<IyDockHostABC> &DockHostABC) {
    InsertBefore(Index + 1, DockHostABC);
}
void CyDockHostABCs::InsertAtBegin(const Ref<IyDockHostABC> &DockHostABC) { InsertBefore(0, DockHostABC); }
void CyDockHostABCs::InsertAtEnd(const Ref<IyDockHostABC> &DockHostABC) { _DockHostABCs.push_back(DockHostABC); }
void CyDockHostABCs::Remove(int32_t Index) { _DockHostABCs.erase(_DockHostABCs.begin() + Index); }

QString CyDockHostABCs::getToStr() {
    QString Result;
    // The separator also follows the last item: extents 100 and 200 read "100, 200, ".
    for (const Ref<IyDockHostABC> &A : _DockHostABCs)
        Result += QString::number(A->getWidthOrHeight()) + QStringLiteral(", ");
    return Result;
}
