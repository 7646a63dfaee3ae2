#pragma once
// The fast lists: plain growable arrays behind an interface. They only store:
// no change events, no locking, no index checks, no sorting on insertion.
// Indexes run from 0 to Count - 1 and the callers keep them in range.
//
// The four value lists share one implementation (CyFastValueListOf, compiled
// once per element type in FastList_y.cpp); the generic list of interface
// references, CyFastObjectList<T>, keeps its untyped storage work in
// TyFastObjectListStore so that each instantiation only adds the counting.

#include "Collections/Memory_y.h"

#include <type_traits>
#include <vector>

using TyArrayOfBoolean = std::vector<bool>;
using TyArrayOfInteger = std::vector<int32_t>;
using TyArrayOfNativeUInt = std::vector<UInt64>;

// Scalars travel by value, texts by const reference.
template <class V> using TyFastArg = std::conditional_t<std::is_scalar_v<V>, V, const V &>;

// The element rules of the value containers: order (only the sign counts),
// equality and the text of one element.
Int64 FastCompare(bool V1, bool V2);
Int64 FastCompare(int32_t V1, int32_t V2);
Int64 FastCompare(UInt64 V1, UInt64 V2);
Int64 FastCompare(const QString &V1, const QString &V2);
bool FastIsSame(bool V1, bool V2);
bool FastIsSame(int32_t V1, int32_t V2);
bool FastIsSame(UInt64 V1, UInt64 V2);
bool FastIsSame(const QString &V1, const QString &V2);
QString FastToStr(bool V);
QString FastToStr(int32_t V);
QString FastToStr(UInt64 V);
inline const QString &FastToStr(const QString &V) { return V; }

// ---------------------------------------------------------------------------
// Operations of every value list; Self is the concrete interface (Clone).

template <class Self, class V> class IyFastValueListOf : public virtual IyObject {
public:
    using Arg = TyFastArg<V>;

    virtual Ref<Self> Clone() = 0;
    virtual void InsertBefore(int32_t Index, Arg Value) = 0;
    // Opens Count slots at Index without setting them; the caller sets them.
    virtual void InsertBeforeN(int32_t Index, int32_t Count) = 0;
    virtual void InsertAfter(int32_t Index, Arg Value) = 0;
    virtual void InsertAtBegin(Arg Value) = 0;
    virtual void InsertAtEnd(Arg Value) = 0;
    virtual void Remove(int32_t Index) = 0;
    virtual void RemoveN(int32_t Index, int32_t Count) = 0;
    virtual void RemoveAtBegin() = 0;
    virtual void RemoveAtEnd() = 0;
    // Keeps the first Count values; the capacity stays.
    virtual void Clear(int32_t Count) = 0;
    // Linear search; Where is left as it was when the value is absent.
    virtual bool Find(Arg Value, int32_t &Where) = 0;
    virtual bool Find(Arg Value) = 0;
    virtual void Sort() = 0;
    virtual void Sort(int32_t Lo, int32_t Hi) = 0;
    virtual void Swap(int32_t Index1, int32_t Index2) = 0;
    virtual int32_t getCount() = 0;
    virtual V getValues(int32_t Index) = 0;
    virtual void setValues(int32_t Index, Arg Value) = 0;
    // Every value followed by Separator, the last one too.
    virtual QString getText(const QString &Separator) = 0;
    virtual QString getTextReverse(const QString &Separator) = 0;
};

class IyFastBooleanList : public IyFastValueListOf<IyFastBooleanList, bool> {};
class IyFastIntegerList : public IyFastValueListOf<IyFastIntegerList, int32_t> {};
class IyFastNativeUIntList : public IyFastValueListOf<IyFastNativeUIntList, UInt64> {};

class IyFastStringList : public IyFastValueListOf<IyFastStringList, QString> {
public:
    using IyFastValueListOf::InsertAfter;
    using IyFastValueListOf::InsertAtBegin;
    using IyFastValueListOf::InsertAtEnd;
    using IyFastValueListOf::InsertBefore;
    // The same as the string forms for the Count UTF-16 code units at P.
    virtual void InsertBefore(int32_t Index, const QChar *P, int32_t Count) = 0;
    virtual void InsertAfter(int32_t Index, const QChar *P, int32_t Count) = 0;
    virtual void InsertAtBegin(const QChar *P, int32_t Count) = 0;
    virtual void InsertAtEnd(const QChar *P, int32_t Count) = 0;
};

// ---------------------------------------------------------------------------
// The value lists. The capacity starts at 1 (or the number of given values),
// doubles when an insertion needs room and never shrinks.

template <class Self, class I, class V> class CyFastValueListOf : public CyObject, public virtual I {
public:
    using Arg = TyFastArg<V>;

    CyFastValueListOf();
    // The first Count of Values (none when Count is 0).
    CyFastValueListOf(const std::vector<V> &Values, int32_t Count);
    explicit CyFastValueListOf(const std::vector<V> &Values);

    // The interface's other overloads (the string list's character runs) stay visible.
    using I::InsertAfter;
    using I::InsertAtBegin;
    using I::InsertAtEnd;
    using I::InsertBefore;

    Ref<I> Clone() override;
    void InsertBefore(int32_t Index, Arg Value) override;
    void InsertBeforeN(int32_t Index, int32_t Count) override;
    void InsertAfter(int32_t Index, Arg Value) override { InsertBefore(Index + 1, Value); }
    void InsertAtBegin(Arg Value) override { InsertBefore(0, Value); }
    void InsertAtEnd(Arg Value) override { InsertBefore(_Count, Value); }
    void Remove(int32_t Index) override { RemoveN(Index, 1); }
    void RemoveN(int32_t Index, int32_t Count) override;
    void RemoveAtBegin() override { RemoveN(0, 1); }
    void RemoveAtEnd() override { RemoveN(_Count - 1, 1); }
    void Clear(int32_t Count) override;
    bool Find(Arg Value, int32_t &Where) override;
    bool Find(Arg Value) override;
    void Sort() override { Sort(0, _Count - 1); }
    void Sort(int32_t Lo, int32_t Hi) override;
    void Swap(int32_t Index1, int32_t Index2) override;
    int32_t getCount() override { return _Count; }
    V getValues(int32_t Index) override { return _Values[size_t(Index)]; }
    void setValues(int32_t Index, Arg Value) override { _Values[size_t(Index)] = Value; }
    QString getText(const QString &Separator) override;
    QString getTextReverse(const QString &Separator) override;
    QString getToStr() override { return getText(QStringLiteral(", ")); }

    int32_t getCapacity() const { return int32_t(_Values.size()); }

protected:
    // Raises the count by N and doubles the capacity until it holds them.
    void Grow(int32_t N);

    int32_t _Count = 0;
    std::vector<V> _Values; // its size is the capacity
};

class CyFastBooleanList;
class CyFastIntegerList;
class CyFastNativeUIntList;
class CyFastStringList;
extern template class CyFastValueListOf<CyFastBooleanList, IyFastBooleanList, bool>;
extern template class CyFastValueListOf<CyFastIntegerList, IyFastIntegerList, int32_t>;
extern template class CyFastValueListOf<CyFastNativeUIntList, IyFastNativeUIntList, UInt64>;
extern template class CyFastValueListOf<CyFastStringList, IyFastStringList, QString>;

class CyFastBooleanList : public CyFastValueListOf<CyFastBooleanList, IyFastBooleanList, bool> {
public:
    using CyFastValueListOf::CyFastValueListOf;
};

class CyFastIntegerList : public CyFastValueListOf<CyFastIntegerList, IyFastIntegerList, int32_t> {
public:
    using CyFastValueListOf::CyFastValueListOf;
};

class CyFastNativeUIntList : public CyFastValueListOf<CyFastNativeUIntList, IyFastNativeUIntList, UInt64> {
public:
    using CyFastValueListOf::CyFastValueListOf;
};

class CyFastStringList : public CyFastValueListOf<CyFastStringList, IyFastStringList, QString> {
public:
    using CyFastValueListOf::CyFastValueListOf;
    using CyFastValueListOf::InsertAfter;
    using CyFastValueListOf::InsertAtBegin;
    using CyFastValueListOf::InsertAtEnd;
    using CyFastValueListOf::InsertBefore;
    void InsertBefore(int32_t Index, const QChar *P, int32_t Count) override;
    void InsertAfter(int32_t Index, const QChar *P, int32_t Count) override;
    void InsertAtBegin(const QChar *P, int32_t Count) override;
    void InsertAtEnd(const QChar *P, int32_t Count) override;
};

// ---------------------------------------------------------------------------
// The generic list of interface references.

template <class T> class IyFastObjectList : public virtual IyObject {
public:
    // A new list holding the same items (not copies).
    virtual Ref<IyFastObjectList<T>> Clone() = 0;
    virtual void InsertBefore(int32_t Index, const Ref<T> &Item) = 0;
    // Opens Count slots of null references at Index.
    virtual void InsertBeforeN(int32_t Index, int32_t Count) = 0;
    virtual void InsertAfter(int32_t Index, const Ref<T> &Item) = 0;
    virtual void InsertAtBegin(const Ref<T> &Item) = 0;
    virtual void InsertAtEnd(const Ref<T> &Item) = 0;
    virtual void Remove(int32_t Index) = 0;
    virtual void RemoveN(int32_t Index, int32_t Count) = 0;
    virtual void RemoveAtBegin() = 0;
    virtual void RemoveAtEnd() = 0;
    virtual void Clear(int32_t Count) = 0;
    // Equality is the searched item's IsSameAsObject.
    virtual bool Find(const Ref<T> &Item, int32_t &Where) = 0;
    virtual bool Find(const Ref<T> &Item) = 0;
    // Order is each element's CompareToObject.
    virtual void Sort() = 0;
    virtual void Sort(int32_t Lo, int32_t Hi) = 0;
    virtual void Swap(int32_t Index1, int32_t Index2) = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<T> getItems(int32_t Index) = 0;
    virtual void setItems(int32_t Index, const Ref<T> &Item) = 0;
    virtual QString getText(const QString &Separator) = 0;
    virtual QString getTextReverse(const QString &Separator) = 0;
};

// The untyped storage of the generic list: the count and a memory block of
// item pointers. Each slot holds one counted reference, which the typed list
// takes and drops; moving slots here never touches the counts.
class TyFastObjectListStore {
public:
    TyFastObjectListStore();
    // Copies the first Count raw pointers of another list's block.
    TyFastObjectListStore(const Ref<IyMemory> &Items, int32_t Count);

    // Raises the count by N, asks the block for room, moves the slots from
    // Index on up by N and sets the opened slots to null.
    void Open(int32_t Index, int32_t N);
    // Moves the slots after Index + N - 1 down by N and lowers the count; the
    // references of the closed slots must have been taken out before.
    void Close(int32_t Index, int32_t N);

    int32_t _Count = 0;
    Ref<IyMemory> _Items;
    void **_ItemsP = nullptr; // re-read after every request for memory
};

// The lists' quicksort over raw slots of the generic list: AsObject gives the
// pivot's object once per partition, Compare the sign of a slot against it.
void FastObjectQuickSort(void **Slots, int32_t Lo, int32_t Hi, Ref<IyObject> (*AsObject)(void *Slot),
                         Int64 (*Compare)(void *Slot, const Ref<IyObject> &Pivot));

// Every part followed by Separator, the last one too.
QString FastCombineTexts(const TyArrayOfString &Parts, const QString &Separator);
// The text of maps and associations: "ID>value" per pair, each entry followed
// by Separator.
QString FastPairsText(const TyArrayOfString &IDs, const TyArrayOfString &Values, const QString &Separator);

template <class T> class CyFastObjectList : public CyObject, public virtual IyFastObjectList<T> {
public:
    CyFastObjectList() = default;
    // Shares the first Count items of another list's block (one count each).
    CyFastObjectList(const Ref<IyMemory> &Items, int32_t Count) : _Store(Items, Count) {
        for (int32_t i = 0; i < Count; ++i)
            Hold(At(i));
    }
    explicit CyFastObjectList(const std::vector<Ref<T>> &Items) {
        _Store.Open(0, int32_t(Items.size()));
        for (size_t i = 0; i < Items.size(); ++i)
            _Store._ItemsP[i] = Ref<T>(Items[i]).detach();
    }
    ~CyFastObjectList() override { Clear(0); }

    Ref<IyFastObjectList<T>> Clone() override { return New<CyFastObjectList<T>>(_Store._Items, _Store._Count); }
    void InsertBefore(int32_t Index, const Ref<T> &Item) override {
        _Store.Open(Index, 1);
        _Store._ItemsP[Index] = Ref<T>(Item).detach();
    }
    void InsertBeforeN(int32_t Index, int32_t Count) override { _Store.Open(Index, Count); }
    void InsertAfter(int32_t Index, const Ref<T> &Item) override { InsertBefore(Index + 1, Item); }
    void InsertAtBegin(const Ref<T> &Item) override { InsertBefore(0, Item); }
    void InsertAtEnd(const Ref<T> &Item) override { InsertBefore(_Store._Count, Item); }
    void Remove(int32_t Index) override {
        // The slot leaves the list before its reference goes, so an item that
        // dies now finds the list consistent.
        T *item = At(Index);
        _Store.Close(Index, 1);
        Drop(item);
    }
    void RemoveN(int32_t Index, int32_t Count) override {
        std::vector<T *> items(static_cast<size_t>(Count));
        for (int32_t i = 0; i < Count; ++i)
            items[size_t(i)] = At(Index + i);
        _Store.Close(Index, Count);
        for (T *item : items)
            Drop(item);
    }
    void RemoveAtBegin() override { Remove(0); }
    void RemoveAtEnd() override { Remove(_Store._Count - 1); }
    void Clear(int32_t Count) override {
        if (Count < _Store._Count)
            RemoveN(Count, _Store._Count - Count);
    }
    bool Find(const Ref<T> &Item, int32_t &Where) override {
        for (int32_t i = 0; i < _Store._Count; ++i)
            if (Item->IsSameAsObject(Ref<IyObject>(At(i)))) {
                Where = i;
                return true;
            }
        return false;
    }
    bool Find(const Ref<T> &Item) override {
        int32_t where;
        return Find(Item, where);
    }
    void Sort() override { Sort(0, _Store._Count - 1); }
    void Sort(int32_t Lo, int32_t Hi) override { FastObjectQuickSort(_Store._ItemsP, Lo, Hi, &AsObject, &CompareSlot); }
    void Swap(int32_t Index1, int32_t Index2) override { std::swap(_Store._ItemsP[Index1], _Store._ItemsP[Index2]); }
    int32_t getCount() override { return _Store._Count; }
    Ref<T> getItems(int32_t Index) override { return Ref<T>(At(Index)); }
    void setItems(int32_t Index, const Ref<T> &Item) override {
        T *old = At(Index);
        _Store._ItemsP[Index] = Ref<T>(Item).detach();
        Drop(old);
    }
    QString getText(const QString &Separator) override { return Text(Separator, false); }
    QString getTextReverse(const QString &Separator) override { return Text(Separator, true); }
    QString getToStr() override { return getText(QStringLiteral(", ")); }

private:
    T *At(int32_t Index) const { return static_cast<T *>(_Store._ItemsP[Index]); }
    static void Hold(T *Item) {
        if (Item)
            static_cast<IxObject *>(Item)->_AddRef();
    }
    static void Drop(T *Item) {
        if (Item)
            static_cast<IxObject *>(Item)->_Release();
    }
    static Ref<IyObject> AsObject(void *Slot) { return Ref<IyObject>(static_cast<T *>(Slot)); }
    static Int64 CompareSlot(void *Slot, const Ref<IyObject> &Pivot) {
        return static_cast<T *>(Slot)->CompareToObject(Pivot);
    }
    QString Text(const QString &Separator, bool Reverse) {
        TyArrayOfString parts(static_cast<size_t>(_Store._Count));
        for (int32_t i = 0; i < _Store._Count; ++i)
            parts[size_t(Reverse ? _Store._Count - 1 - i : i)] = At(i)->getToStr();
        return FastCombineTexts(parts, Separator);
    }

    TyFastObjectListStore _Store;
};
