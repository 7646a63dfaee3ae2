#pragma once
// Undo/redo tape of the editor layer: two stacks between which items move one
// at a time. A negative direction selects the undo side, a positive one the
// redo side, 0 neither.

#include "Collections/Object_xT.h"

#include <cstdint>

template <class T> class IxObjectTape18 : public virtual IxObject {
public:
    virtual void Add(int32_t Direction, const Ref<T> &Item) = 0;
    virtual void Clear(int32_t Direction) = 0;
    // Moves the top of the selected side onto the other side and answers it.
    virtual Ref<T> Move(int32_t Direction) = 0;
    virtual Ref<T> Peek(int32_t Direction, int32_t Offset) = 0;
    virtual int32_t getCount(int32_t Direction) = 0;
};
