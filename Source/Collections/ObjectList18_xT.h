#pragma once
// TxObjectList18: the editor layer's list of interface references. Positions
// count from 1; a position out of range is an assertion failure of this module
// before anything changes. No change event, no columns, no copy, no text.

#include "Collections/ObjectList18_xI.h"

#include "Collections/Memory_y.h"

// The untyped half of the list, shared by every item type: the block of raw
// references, the count and the position checks. Slots are moved as raw
// pointers so shifting never touches reference counts.
class TxObjectList18Slots {
public:
    TxObjectList18Slots();
    TxObjectList18Slots(const TxObjectList18Slots &) = delete;
    TxObjectList18Slots &operator=(const TxObjectList18Slots &) = delete;

    int32_t getCount() const { return _Count; }
    // Lower bound first, then the upper one; each is its own assertion.
    void AssertInsertPosition(int32_t Index) const; // 1 .. Count + 1
    void AssertPosition(int32_t Index) const;       // 1 .. Count
    // Grows by one, moves the slots from Index on up, answers the empty slot.
    void *&OpenSlot(int32_t Index);
    // Moves the slots after Index down over it (its item already released).
    void CloseSlot(int32_t Index);
    void *&Slot(int32_t Index) { return _ItemsP[Index - 1]; }
    void ResetCount() { _Count = 0; }

private:
    void TakeViews();

    int32_t _Count = 0;
    Ref<IyMemory> _Items;
    void **_ItemsP = nullptr;
};

template <class T> class TxObjectList18 : public TxObject, public virtual IxObjectList18<T> {
public:
    TxObjectList18() = default;
    ~TxObjectList18() override { Clear(); }

    void InsertBefore(int32_t Index, const Ref<T> &Item) override {
        _Slots.AssertInsertPosition(Index);
        void *&slot = _Slots.OpenSlot(Index);
        slot = Ref<T>(Item).detach();
    }
    void InsertAtBegin(const Ref<T> &Item) override { InsertBefore(1, Item); }
    void InsertAtEnd(const Ref<T> &Item) override { InsertBefore(_Slots.getCount() + 1, Item); }

    void Remove(int32_t Index) override {
        _Slots.AssertPosition(Index);
        Release(_Slots.Slot(Index));
        _Slots.CloseSlot(Index);
    }
    void RemoveAtBegin() override { Remove(1); }
    void RemoveAtEnd() override { Remove(_Slots.getCount()); }

    void Clear() override {
        for (int32_t p = 1; p <= _Slots.getCount(); ++p)
            Release(_Slots.Slot(p));
        _Slots.ResetCount();
    }

    // The same reference, not equal contents: two objects that compare equal
    // are still two items.
    bool Find(const Ref<T> &Item, int32_t &Where) override {
        for (int32_t p = 1; p <= _Slots.getCount(); ++p) {
            if (Item.get() == static_cast<T *>(_Slots.Slot(p))) {
                Where = p;
                return true;
            }
        }
        return false;
    }

    int32_t getCount() override { return _Slots.getCount(); }

    Ref<T> getItems(int32_t Index) override {
        _Slots.AssertPosition(Index);
        return ItemAt(Index);
    }
    void setItems(int32_t Index, const Ref<T> &Item) override {
        _Slots.AssertPosition(Index);
        void *&slot = _Slots.Slot(Index);
        void *old = slot;
        slot = Ref<T>(Item).detach();
        Release(old);
    }

private:
    Ref<T> ItemAt(int32_t Index) { return Ref<T>(static_cast<T *>(_Slots.Slot(Index))); }
    static void Release(void *&Slot) {
        if (T *p = static_cast<T *>(std::exchange(Slot, nullptr)))
            static_cast<IxObject *>(p)->_Release();
    }

    TxObjectList18Slots _Slots;
};
