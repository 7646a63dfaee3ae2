/*
 * Keeps one item size, 16 × 16 until AdjustSize replaces it.
 */
#include "Controls/FakeImageList_y.h"

TyFakeImageList::TyFakeImageList(QObject *Owner) : QObject(Owner) { AdjustSize(16, 16); }

void TyFakeImageList::AdjustSize(int32_t Width, int32_t Height) {
    _Width = Width;
    _Height = Height;
}
