/*
 * Packs raw item pointers into a growable block, with position p at array index p - 1. The
 * position checks run before a slot is opened or closed, because neither step checks its index.
 */
#include "Collections/ObjectList18_xT.h"

#include "Collections/Assert_y.h"

#include <cstring>

namespace {
const char *const Module = "Source/Collections/ObjectList18_xT";
}

TxObjectList18Slots::TxObjectList18Slots() : _Items(New<CyMemory>()) {
    _Items->AllocateBytes(0);
    TakeViews();
}

void TxObjectList18Slots::TakeViews() { _ItemsP = static_cast<void **>(_Items->getP()); }

void TxObjectList18Slots::AssertInsertPosition(int32_t Index) const {
    yAssert(Index >= 1, Module, __LINE__);
    yAssert(Index <= _Count + 1, Module, __LINE__);
}

void TxObjectList18Slots::AssertPosition(int32_t Index) const {
    yAssert(Index >= 1, Module, __LINE__);
    yAssert(Index <= _Count, Module, __LINE__);
}

void *&TxObjectList18Slots::OpenSlot(int32_t Index) {
    ++_Count;
    _Items->AllocateBytes(Int64(_Count) * Int64(sizeof(void *)));
    // Resizing may move the block, which would leave the cached pointer dangling.
    TakeViews();
    // With three items and Index 2, _Count is now 4 and two slots move up.
    if (Index < _Count)
        std::memmove(&_ItemsP[Index], &_ItemsP[Index - 1], size_t(_Count - Index) * sizeof(void *));
    // The shift leaves the old pointer here as well, and its reference now belongs to the next
    // slot.
    _ItemsP[Index - 1] = nullptr;
    return _ItemsP[Index - 1];
}

void TxObjectList18Slots::CloseSlot(int32_t Index) {
    if (Index < _Count)
        std::memmove(&_ItemsP[Index - 1], &_ItemsP[Index], size_t(_Count - Index) * sizeof(void *));
    // The block keeps its size until the next OpenSlot.
    --_Count;
}
