#pragma once
// A table of interface references sorted by the item in column 0 (the key,
// ordered by its CompareToObject), one row per key, found by binary search.
// Rows live in an object table whose handler stays unset.

#include "Collections/ObjectList18_y.h"
#include "Collections/SortedSearch_y.h"

template <class T> class IyObjectDictionary18 : public virtual IyObjectContainer18<T> {
public:
    using TyItems = std::vector<Ref<T>>;

    // Key first, then one item per further column. A present key keeps its
    // key object and gets the other items.
    virtual void Insert(const TyItems &Item) = 0;
    virtual void Remove(const Ref<T> &Item) = 0;
    // Moves the row to the place of its new key; a row already keyed NewItem
    // takes over the other items.
    virtual void Rename(const Ref<T> &OldItem, const Ref<T> &NewItem) = 0;
    virtual void Clear() = 0;
    // Always sets Where: the row of the key, or where it would be inserted.
    virtual bool Find(const Ref<T> &Item, int32_t &Where) = 0;
    virtual bool Find(const Ref<T> &Item) = 0;
    virtual int32_t getCount0() = 0;
    virtual int32_t getCount1() = 0;
    virtual Ref<T> getItems(int32_t Index0, int32_t Index1) = 0;
    // Object tables have no text form: both raise CyNilObjectException.
    virtual QString getText(const QString &Separator) = 0;
    virtual void setText(const QString &Separator, const QString &Text) = 0;
};

template <class T>
class CyCustomObjectDictionary18 : public CyObjectContainer18<T>, public virtual IyObjectDictionary18<T> {};

template <class T> class CyObjectDictionary18 : public CyCustomObjectDictionary18<T> {
public:
    using typename IyObjectDictionary18<T>::TyItems;

    // Adopts the table as it is, without sorting it.
    explicit CyObjectDictionary18(const Ref<IyObjectList18<T>> &ObjectList) : _ObjectList(ObjectList) {}
    explicit CyObjectDictionary18(int32_t Count1) : _ObjectList(New<CyObjectList18<T>>(Count1)) {}

    void Insert(const TyItems &Item) override {
        int32_t where = 0;
        if (!Find(Item[0], where)) {
            _ObjectList->InsertBefore(where, Item);
            return;
        }
        for (size_t c = 1; c < Item.size(); ++c)
            _ObjectList->setItemByIndex(where, int32_t(c), Item[c]);
    }
    void Remove(const Ref<T> &Item) override {
        int32_t where = 0;
        if (Find(Item, where))
            _ObjectList->Remove(where);
    }
    void Rename(const Ref<T> &OldItem, const Ref<T> &NewItem) override {
        int32_t where = 0;
        if (!Find(OldItem, where))
            return;
        const int32_t count1 = _ObjectList->getCount1();
        TyItems row{NewItem};
        for (int32_t c = 1; c < count1; ++c)
            row.push_back(_ObjectList->getItemByIndex(where, c));
        Remove(OldItem);
        Insert(row);
    }
    void Clear() override { _ObjectList->Clear(0); }
    bool Find(const Ref<T> &Item, int32_t &Where) override {
        return ySortedFind(_ObjectList->getCount0(), Where,
                           [&](int32_t i) { return Item->CompareToObject(_ObjectList->getItemByIndex(i, 0)); });
    }
    bool Find(const Ref<T> &Item) override {
        int32_t where = 0;
        return Find(Item, where);
    }
    int32_t getCount0() override { return _ObjectList->getCount0(); }
    int32_t getCount1() override { return _ObjectList->getCount1(); }
    Ref<T> getItems(int32_t Index0, int32_t Index1) override { return _ObjectList->getItemByIndex(Index0, Index1); }
    QString getText(const QString &Separator) override { return _ObjectList->getText(Separator); }
    void setText(const QString &Separator, const QString &Text) override { _ObjectList->setText(Separator, Text); }

private:
    Ref<IyObjectList18<T>> _ObjectList;
};

extern template class CyObjectDictionary18<IyObject>;
