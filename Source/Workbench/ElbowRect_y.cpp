#include "Workbench/ElbowRect_y.h"

int32_t CyDockHostArea::getLeftOrTop(TyDockHostDirection Direction) {
    switch (Direction) {
    case TyDockHostDirection::dirHorizontal:
        return _Left;
    case TyDockHostDirection::dirVertical:
        return _Top;
    }
    return 0;
}

int32_t CyDockHostArea::getWidthOrHeight(TyDockHostDirection Direction) {
    switch (Direction) {
    case TyDockHostDirection::dirHorizontal:
        return _Width;
    case TyDockHostDirection::dirVertical:
        return _Height;
    }
    return 0;
}

CyDockHostAreas::CyDockHostAreas(const Ref<IyDockHostABCs> &DockHostABCs, TyDockHostDirection Direction, int32_t Width,
                                 int32_t Height) {
    int32_t Start = 0;
    for (int32_t i = 0; i < DockHostABCs->getCount(); ++i) {
        const int32_t Size = DockHostABCs->getDockHostABCs(i)->getWidthOrHeight();
        if (Direction == TyDockHostDirection::dirHorizontal)
            _DockHostAreas.push_back(New<CyDockHostArea>(Start, 0, Size, Height));
        else
            _DockHostAreas.push_back(New<CyDockHostArea>(0, Start, Width, Size));
        Start += Size;
    }
}

QString CyDockHostAreas::getToStr() {
    QString Result;
    for (const Ref<IyDockHostArea> &A : _DockHostAreas)
        Result += QString::number(A->getWidthOrHeight(TyDockHostDirection::dirVertical)) + QStringLiteral(", ");
    return Result;
}
