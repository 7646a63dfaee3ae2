/*
 * Maps IDs to values through two containers whose only link is a shared index. Lookups by ID
 * binary-search the set and read the list at the resulting position, while access by index goes
 * straight to either container. Inserting, removing and clearing must therefore touch both, or
 * values would slide to the wrong IDs. Integer and string versions share one template compiled in
 * the .cpp; the object version is defined here in full because its types are open.
 */
#pragma once
// The fast associations: typed IDs (integers, strings or interface
// references) kept sorted, each with a value at the same index. An absent ID
// in Remove or getValuesByID is a programming error and stops with an
// assertion failure of this module.

#include "Collections/Assert_y.h"
#include "Collections/Fast/FastDictionary_y.h"

inline constexpr const char *FAST_ASSOC_MODULE = "Source/Collections/Fast/FastAssoc_y";

template <class K, class V> class IyFastValueAssocOf : public virtual IyObject {
public:
    using KArg = TyFastArg<K>;
    using VArg = TyFastArg<V>;

    // On a miss Where is the index at which the ID would have to be inserted, which setValuesByID
    // relies on.
    virtual bool Find(KArg ID, int32_t &Where) = 0;
    virtual bool Find(KArg ID) = 0;
    virtual void Remove(KArg ID) = 0;
    virtual void Clear() = 0;
    virtual int32_t getCount() = 0;
    // Indexes follow the ascending ID order, not the order of insertion, and shift when a smaller
    // ID is added or removed.
    virtual K getIDs(int32_t Index) = 0;
    virtual V getValuesByID(KArg ID) = 0;
    // Replaces the value of a present ID, or adds the ID with the value.
    virtual void setValuesByID(KArg ID, VArg Value) = 0;
    virtual V getValuesByIndex(int32_t Index) = 0;
    virtual void setValuesByIndex(int32_t Index, VArg Value) = 0;
    virtual bool getIsMember(KArg ID) = 0;
    // "ID>value" per ID, each followed by Separator, the last one too.
    virtual QString getText(const QString &Separator) = 0;
};

class IyFastIntegerAssoc : public IyFastValueAssocOf<int32_t, int32_t> {};
class IyFastStringAssoc : public IyFastValueAssocOf<QString, QString> {};

// The sorted set and the list behind each value type.
template <class V> struct TyFastContainersOf;
// The ID type selects Dictionary and the value type selects List, so a type used in both roles
// needs both names.
template <> struct TyFastContainersOf<int32_t> {
    using Dictionary = IyFastIntegerDictionary;
    using List = IyFastIntegerList;
};
template <> struct TyFastContainersOf<QString> {
    using Dictionary = IyFastStringDictionary;
    using List = IyFastStringList;
};

// RemoveLine and GetLine are the numbers handed to yAssert when Remove or getValuesByID misses, so
// each instantiation reports its own pair.
template <class I, class K, class V, int RemoveLine, int GetLine>
class CyFastValueAssocOf : public CyObject, public virtual I {
public:
    using KArg = TyFastArg<K>;
    using VArg = TyFastArg<V>;

    CyFastValueAssocOf();

    bool Find(KArg ID, int32_t &Where) override { return _IDs->Find(ID, Where); }
    bool Find(KArg ID) override { return _IDs->Find(ID); }
    void Remove(KArg ID) override;
    void Clear() override;
    int32_t getCount() override { return _IDs->getCount(); }
    K getIDs(int32_t Index) override { return _IDs->getValues(Index); }
    V getValuesByID(KArg ID) override;
    void setValuesByID(KArg ID, VArg Value) override;
    V getValuesByIndex(int32_t Index) override { return _Values->getValues(Index); }
    // Swaps the value in place; the ID at Index stays, so the sort order can't be disturbed. The
    // index must already exist, as nothing is added here.
    void setValuesByIndex(int32_t Index, VArg Value) override { _Values->setValues(Index, Value); }
    bool getIsMember(KArg ID) override { return _IDs->Find(ID); }
    QString getText(const QString &Separator) override;

private:
    // Decides the order and the count of the whole association.
    Ref<typename TyFastContainersOf<K>::Dictionary> _IDs;
    // Holds as many entries as _IDs, entry i belonging to ID i. It isn't sorted by value, and
    // duplicates are fine.
    Ref<typename TyFastContainersOf<V>::List> _Values;
};

// Keeps including files from instantiating the template themselves; the member bodies aren't
// visible here and come from the .cpp.
extern template class CyFastValueAssocOf<IyFastIntegerAssoc, int32_t, int32_t, 480, 506>;
extern template class CyFastValueAssocOf<IyFastStringAssoc, QString, QString, 777, 803>;

class CyFastIntegerAssoc : public CyFastValueAssocOf<IyFastIntegerAssoc, int32_t, int32_t, 480, 506> {};
class CyFastStringAssoc : public CyFastValueAssocOf<IyFastStringAssoc, QString, QString, 777, 803> {};

// ---------------------------------------------------------------------------
// The generic association: IDs of type K ordered by the searched ID's
// CompareToObject, values of type V. It holds one count on every ID and value.

template <class K, class V> class IyFastObjectAssoc : public virtual IyObject {
public:
    // The comparison is called on the ID passed in, with the stored IDs as its argument, so an
    // equal but distinct object also counts as found.
    virtual bool Find(const Ref<K> &ID, int32_t &Where) = 0;
    virtual bool Find(const Ref<K> &ID) = 0;
    virtual void Remove(const Ref<K> &ID) = 0;
    virtual void Clear() = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<K> getIDs(int32_t Index) = 0;
    virtual Ref<V> getValuesByID(const Ref<K> &ID) = 0;
    virtual void setValuesByID(const Ref<K> &ID, const Ref<V> &Value) = 0;
    virtual Ref<V> getValuesByIndex(int32_t Index) = 0;
    virtual void setValuesByIndex(int32_t Index, const Ref<V> &Value) = 0;
    virtual bool getIsMember(const Ref<K> &ID) = 0;
    virtual QString getText(const QString &Separator) = 0;
};

// K has to offer CompareToObject and getToStr, V just getToStr, which getText calls.
template <class K, class V> class CyFastObjectAssoc : public CyObject, public virtual IyFastObjectAssoc<K, V> {
public:
    CyFastObjectAssoc() : _IDs(New<CyFastObjectDictionary<K>>()), _Values(New<CyFastObjectList<V>>()) {}

    bool Find(const Ref<K> &ID, int32_t &Where) override { return _IDs->Find(ID, Where); }
    bool Find(const Ref<K> &ID) override { return _IDs->Find(ID); }
    void Remove(const Ref<K> &ID) override {
        int32_t where;
        // The index must be taken before the ID is removed; afterwards the search would no longer
        // lead to the value that goes with it.
        yAssert(_IDs->Find(ID, where), FAST_ASSOC_MODULE, 678);
        _IDs->Remove(ID);
        _Values->Remove(where);
    }
    void Clear() override {
        _IDs->Clear();
        _Values->Clear(0);
    }
    int32_t getCount() override { return _IDs->getCount(); }
    Ref<K> getIDs(int32_t Index) override { return _IDs->getItems(Index); }
    Ref<V> getValuesByID(const Ref<K> &ID) override {
        int32_t where;
        yAssert(_IDs->Find(ID, where), FAST_ASSOC_MODULE, 704);
        return _Values->getItems(where);
    }
    // For a present ID just the value is replaced: the ID object stored first stays, even if ID is
    // a different object that compares equal.
    void setValuesByID(const Ref<K> &ID, const Ref<V> &Value) override {
        int32_t where;
        if (_IDs->Find(ID, where)) {
            _Values->setItems(where, Value);
        } else {
            _IDs->Insert(ID);
            // The set's own search in Insert ends at the same index, so where is still right for
            // the list. With IDs A and C, adding B gives where 1 and moves C and its value to 2
            // together.
            _Values->InsertBefore(where, Value);
        }
    }
    Ref<V> getValuesByIndex(int32_t Index) override { return _Values->getItems(Index); }
    void setValuesByIndex(int32_t Index, const Ref<V> &Value) override { _Values->setItems(Index, Value); }
    bool getIsMember(const Ref<K> &ID) override { return _IDs->Find(ID); }
    QString getText(const QString &Separator) override {
        const int32_t n = _IDs->getCount();
        TyArrayOfString ids(static_cast<size_t>(n)), values(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i) {
            // IDs and values are rendered into two parallel arrays first, and FastPairsText then
            // joins them pair by pair.
            ids[size_t(i)] = _IDs->getItems(i)->getToStr();
            values[size_t(i)] = _Values->getItems(i)->getToStr();
        }
        return FastPairsText(ids, values, Separator);
    }

private:
    // Both containers are created by the constructor and not handed out by any method, so their
    // indexes can't be put out of step from outside.
    Ref<IyFastObjectDictionary<K>> _IDs;
    Ref<IyFastObjectList<V>> _Values;
};
