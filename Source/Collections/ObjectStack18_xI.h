#pragma once
// Last-in, first-out stack of interface references of the editor layer.

#include "Collections/Object_xT.h"

#include <cstdint>

template <class T> class IxObjectStack18 : public virtual IxObject {
public:
    virtual Ref<T> Push(const Ref<T> &Item) = 0;
    virtual Ref<T> Pop() = 0;
    virtual void Clear() = 0;
    // The item Offset places below the top (0 is the top); null when none.
    virtual Ref<T> Peek(int32_t Offset) = 0;
    virtual int32_t getCount() = 0;
};
