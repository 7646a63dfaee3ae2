#pragma once
// The fast dictionaries: sorted sets over a fast list, whose values stay in
// strictly ascending order without duplicates and are found by binary search.
// Inserting a present value and removing an absent one are silent no-ops.

#include "Collections/Fast/FastList_y.h"
#include "Collections/SortedSearch_y.h"

// Operations of every value dictionary; Self is the concrete interface.
template <class Self, class V> class IyFastValueDictionaryOf : public virtual IyObject {
public:
    using Arg = TyFastArg<V>;

    virtual Ref<Self> Clone() = 0;
    // Adds Value when absent; Where ends as its index either way.
    virtual void Insert(Arg Value, int32_t &Where) = 0;
    virtual void Insert(Arg Value) = 0;
    // Adds every value of the other dictionary that is absent here.
    virtual void Insert(const Ref<Self> &ValueDictionary) = 0;
    virtual void Remove(Arg Value) = 0;
    virtual void Clear() = 0;
    // True and the index, or false and the index to insert before.
    virtual bool Find(Arg Value, int32_t &Where) = 0;
    virtual bool Find(Arg Value) = 0;
    virtual int32_t getCount() = 0;
    virtual V getValues(int32_t Index) = 0;
    virtual QString getText(const QString &Separator) = 0;
};

class IyFastIntegerDictionary : public IyFastValueDictionaryOf<IyFastIntegerDictionary, int32_t> {};
class IyFastNativeUIntDictionary : public IyFastValueDictionaryOf<IyFastNativeUIntDictionary, UInt64> {};

class IyFastStringDictionary : public IyFastValueDictionaryOf<IyFastStringDictionary, QString> {
public:
    using IyFastValueDictionaryOf::Insert;
    using IyFastValueDictionaryOf::Remove;
    // The same as the string forms for the Count UTF-16 code units at P.
    virtual void Insert(const QChar *P, int32_t Count, int32_t &Where) = 0;
    virtual void Insert(const QChar *P, int32_t Count) = 0;
    virtual void Remove(const QChar *P, int32_t Count) = 0;
};

template <class Self, class I, class V, class L, class LImpl>
class CyFastValueDictionaryOf : public CyObject, public virtual I {
public:
    using Arg = TyFastArg<V>;

    // Takes List as its own; it must already be strictly ascending.
    explicit CyFastValueDictionaryOf(const Ref<L> &List) : _List(List) {}
    // Inserts the values one by one: sorted, later duplicates dropped.
    explicit CyFastValueDictionaryOf(const std::vector<V> &Values);
    CyFastValueDictionaryOf();

    // The interface's other overloads (the string dictionary's character runs) stay visible.
    using I::Insert;
    using I::Remove;

    Ref<I> Clone() override;
    void Insert(Arg Value, int32_t &Where) override;
    void Insert(Arg Value) override;
    void Insert(const Ref<I> &ValueDictionary) override;
    void Remove(Arg Value) override;
    void Clear() override { _List->Clear(0); }
    bool Find(Arg Value, int32_t &Where) override;
    bool Find(Arg Value) override;
    int32_t getCount() override { return _List->getCount(); }
    V getValues(int32_t Index) override { return _List->getValues(Index); }
    QString getText(const QString &Separator) override { return _List->getText(Separator); }
    QString getToStr() override { return getText(QStringLiteral(", ")); }

protected:
    Ref<L> _List;
};

class CyFastIntegerDictionary;
class CyFastNativeUIntDictionary;
class CyFastStringDictionary;
extern template class CyFastValueDictionaryOf<CyFastIntegerDictionary, IyFastIntegerDictionary, int32_t,
                                              IyFastIntegerList, CyFastIntegerList>;
extern template class CyFastValueDictionaryOf<CyFastNativeUIntDictionary, IyFastNativeUIntDictionary, UInt64,
                                              IyFastNativeUIntList, CyFastNativeUIntList>;
extern template class CyFastValueDictionaryOf<CyFastStringDictionary, IyFastStringDictionary, QString, IyFastStringList,
                                              CyFastStringList>;

class CyFastIntegerDictionary : public CyFastValueDictionaryOf<CyFastIntegerDictionary, IyFastIntegerDictionary,
                                                               int32_t, IyFastIntegerList, CyFastIntegerList> {
public:
    using CyFastValueDictionaryOf::CyFastValueDictionaryOf;
};

class CyFastNativeUIntDictionary
    : public CyFastValueDictionaryOf<CyFastNativeUIntDictionary, IyFastNativeUIntDictionary, UInt64,
                                     IyFastNativeUIntList, CyFastNativeUIntList> {
public:
    using CyFastValueDictionaryOf::CyFastValueDictionaryOf;
};

class CyFastStringDictionary : public CyFastValueDictionaryOf<CyFastStringDictionary, IyFastStringDictionary, QString,
                                                              IyFastStringList, CyFastStringList> {
public:
    using CyFastValueDictionaryOf::CyFastValueDictionaryOf;
    using CyFastValueDictionaryOf::Insert;
    using CyFastValueDictionaryOf::Remove;
    void Insert(const QChar *P, int32_t Count, int32_t &Where) override;
    void Insert(const QChar *P, int32_t Count) override;
    void Remove(const QChar *P, int32_t Count) override;
};

// ---------------------------------------------------------------------------
// The generic dictionary of interface references, ordered by the searched
// item's CompareToObject (identity for plain objects). An item equal to a
// stored one is not stored: the set keeps the object it has.

template <class T> class IyFastObjectDictionary : public virtual IyObject {
public:
    virtual Ref<IyFastObjectDictionary<T>> Clone() = 0;
    virtual void Insert(const Ref<T> &Item, int32_t &Where) = 0;
    virtual void Insert(const Ref<T> &Item) = 0;
    virtual void Insert(const Ref<IyFastObjectDictionary<T>> &ItemDictionary) = 0;
    virtual void Remove(const Ref<T> &Item) = 0;
    virtual void Clear() = 0;
    virtual bool Find(const Ref<T> &Item, int32_t &Where) = 0;
    virtual bool Find(const Ref<T> &Item) = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<T> getItems(int32_t Index) = 0;
    virtual QString getText(const QString &Separator) = 0;
};

template <class T> class CyFastObjectDictionary : public CyObject, public virtual IyFastObjectDictionary<T> {
public:
    explicit CyFastObjectDictionary(const Ref<IyFastObjectList<T>> &FastObjectList) : _FastObjectList(FastObjectList) {}
    explicit CyFastObjectDictionary(const std::vector<Ref<T>> &Items) : CyFastObjectDictionary() {
        for (const Ref<T> &item : Items)
            Insert(item);
    }
    CyFastObjectDictionary() : _FastObjectList(New<CyFastObjectList<T>>()) {}

    Ref<IyFastObjectDictionary<T>> Clone() override { return New<CyFastObjectDictionary<T>>(_FastObjectList->Clone()); }
    void Insert(const Ref<T> &Item, int32_t &Where) override {
        if (!Find(Item, Where))
            _FastObjectList->InsertBefore(Where, Item);
    }
    void Insert(const Ref<T> &Item) override {
        int32_t where;
        Insert(Item, where);
    }
    void Insert(const Ref<IyFastObjectDictionary<T>> &ItemDictionary) override {
        const int32_t n = ItemDictionary->getCount();
        for (int32_t i = 0; i < n; ++i)
            Insert(ItemDictionary->getItems(i));
    }
    void Remove(const Ref<T> &Item) override {
        int32_t where;
        if (Find(Item, where))
            _FastObjectList->Remove(where);
    }
    void Clear() override { _FastObjectList->Clear(0); }
    bool Find(const Ref<T> &Item, int32_t &Where) override {
        return ySortedFind(_FastObjectList->getCount(), Where, [&](int32_t i) {
            return Item->CompareToObject(Ref<IyObject>(_FastObjectList->getItems(i)));
        });
    }
    bool Find(const Ref<T> &Item) override {
        int32_t where;
        return Find(Item, where);
    }
    int32_t getCount() override { return _FastObjectList->getCount(); }
    Ref<T> getItems(int32_t Index) override { return _FastObjectList->getItems(Index); }
    QString getText(const QString &Separator) override { return _FastObjectList->getText(Separator); }
    QString getToStr() override { return getText(QStringLiteral(", ")); }

private:
    Ref<IyFastObjectList<T>> _FastObjectList;
};
