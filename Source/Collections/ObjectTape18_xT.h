/*
 * Keeps two stacks and routes each call by the sign of its direction through one private selector,
 * so a direction of 0 adds and clears nothing and makes the queries answer null or 0. Adding to
 * one side leaves the other untouched, so a caller that wants the redo side emptied after a new
 * entry has to clear it itself.
 */
#pragma once
// TxObjectTape18: the undo and redo stacks of the editor layer.

#include "Collections/ObjectStack18_xT.h"
#include "Collections/ObjectTape18_xI.h"

template <class T> class TxObjectTape18 : public TxObject, public virtual IxObjectTape18<T> {
public:
    TxObjectTape18() : _Undo(New<TxObjectStack18<T>>()), _Redo(New<TxObjectStack18<T>>()) {}

    void Add(int32_t Direction, const Ref<T> &Item) override {
        if (IxObjectStack18<T> *side = Side(Direction))
            side->Push(Item);
    }
    void Clear(int32_t Direction) override {
        if (IxObjectStack18<T> *side = Side(Direction))
            side->Clear();
    }
    Ref<T> Move(int32_t Direction) override {
        IxObjectStack18<T> *from = Side(Direction);
        if (!from)
            return nullptr;
        // Negating the direction picks the opposite stack: for -1, items leave the undo side and
        // Side(1) is the redo side.
        IxObjectStack18<T> *to = Side(-Direction);
        // An empty side fails the list's assertion in Pop before anything moves.
        Ref<T> item = from->Pop();
        to->Push(item);
        return item;
    }
    Ref<T> Peek(int32_t Direction, int32_t Offset) override {
        IxObjectStack18<T> *side = Side(Direction);
        return side ? side->Peek(Offset) : nullptr;
    }
    int32_t getCount(int32_t Direction) override {
        IxObjectStack18<T> *side = Side(Direction);
        return side ? side->getCount() : 0;
    }

private:
    IxObjectStack18<T> *Side(int32_t Direction) const {
        return Direction < 0 ? _Undo.get() : Direction > 0 ? _Redo.get() : nullptr;
    }

    Ref<IxObjectStack18<T>> _Undo;
    Ref<IxObjectStack18<T>> _Redo;
};
