#pragma once
// The list of interface references of the editor layer: positions count from
// 1 and every position is checked.

#include "Collections/Object_xT.h"

#include <cstdint>

template <class T> class IxObjectList18 : public virtual IxObject {
public:
    virtual void InsertBefore(int32_t Index, const Ref<T> &Item) = 0;
    virtual void InsertAtBegin(const Ref<T> &Item) = 0;
    virtual void InsertAtEnd(const Ref<T> &Item) = 0;
    virtual void Remove(int32_t Index) = 0;
    virtual void RemoveAtBegin() = 0;
    virtual void RemoveAtEnd() = 0;
    virtual void Clear() = 0;
    virtual bool Find(const Ref<T> &Item, int32_t &Where) = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<T> getItems(int32_t Index) = 0;
    virtual void setItems(int32_t Index, const Ref<T> &Item) = 0;
};
