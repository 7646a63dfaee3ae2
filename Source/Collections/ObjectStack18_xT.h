#pragma once
// TxObjectStack18: a stack over the checked list; the top is the list's last
// position, so popping an empty stack fails the list's position assertion.

#include "Collections/ObjectList18_xT.h"
#include "Collections/ObjectStack18_xI.h"

template <class T> class TxObjectStack18 : public TxObject, public virtual IxObjectStack18<T> {
public:
    TxObjectStack18() : _ObjectList(New<TxObjectList18<T>>()) {}

    Ref<T> Push(const Ref<T> &Item) override {
        _ObjectList->InsertAtEnd(Item);
        return Item;
    }
    Ref<T> Pop() override {
        Ref<T> item = _ObjectList->getItems(_ObjectList->getCount());
        _ObjectList->RemoveAtEnd();
        return item;
    }
    void Clear() override { _ObjectList->Clear(); }
    Ref<T> Peek(int32_t Offset) override {
        const int32_t count = _ObjectList->getCount();
        // Widened so that extreme offsets cannot wrap into range.
        const int64_t p = int64_t(count) - int64_t(Offset);
        if (p < 1 || p > count)
            return nullptr;
        return _ObjectList->getItems(int32_t(p));
    }
    int32_t getCount() override { return _ObjectList->getCount(); }

private:
    Ref<IxObjectList18<T>> _ObjectList;
};
