/*
 * Wraps a sorted dictionary so that membership reads and writes like a flag. Setting a flag
 * inserts or removes, reading it is a binary search, and counting, indexing and text go straight
 * through to the dictionary. The club holds no state besides that dictionary, so its rules on
 * order and duplicates are the dictionary's. Integer versions share one template compiled in the
 * .cpp, and the object version is defined here in full.
 */
#pragma once
// The fast clubs: a sorted set seen as one membership flag per value.
// Members come back in ascending order.

#include "Collections/Fast/FastDictionary_y.h"

template <class Self, class V> class IyFastValueClubOf : public virtual IyObject {
public:
    using Arg = TyFastArg<V>;

    // Self is the interface type, so the copy comes back as the same kind of club without a cast.
    virtual Ref<Self> Clone() = 0;
    virtual void Clear() = 0;
    virtual bool getIsMember(Arg Value) = 0;
    // True inserts, false removes; setting the current state changes nothing.
    virtual void setIsMember(Arg Value, bool IsMember) = 0;
    virtual int32_t getCount() = 0;
    // Index counts members in sorted order: with 5, 9 and 12 set, index 1 is 9, and clearing 5
    // makes it 12.
    virtual V getValues(int32_t Index) = 0;
    virtual QString getText(const QString &Separator) = 0;
};

class IyFastIntegerClub : public IyFastValueClubOf<IyFastIntegerClub, int32_t> {};
class IyFastNativeUIntClub : public IyFastValueClubOf<IyFastNativeUIntClub, UInt64> {};

template <class Self, class I, class V, class D, class DImpl>
class CyFastValueClubOf : public CyObject, public virtual I {
public:
    using Arg = TyFastArg<V>;

    // Takes Dictionary as its own, without copying.
    explicit CyFastValueClubOf(const Ref<D> &Dictionary) : _Dictionary(Dictionary) {}
    CyFastValueClubOf();

    Ref<I> Clone() override;
    void Clear() override { _Dictionary->Clear(); }
    bool getIsMember(Arg Value) override { return _Dictionary->Find(Value); }
    void setIsMember(Arg Value, bool IsMember) override;
    int32_t getCount() override { return _Dictionary->getCount(); }
    V getValues(int32_t Index) override { return _Dictionary->getValues(Index); }
    QString getText(const QString &Separator) override { return _Dictionary->getText(Separator); }
    QString getToStr() override { return getText(QStringLiteral(", ")); }

private:
    // May be shared with whoever passed it to the constructor; changes made through that other
    // reference then show up here as well.
    Ref<D> _Dictionary;
};

// Declared ahead because the extern templates below name these classes as Self before they are
// defined.
class CyFastIntegerClub;
class CyFastNativeUIntClub;
extern template class CyFastValueClubOf<CyFastIntegerClub, IyFastIntegerClub, int32_t, IyFastIntegerDictionary,
                                        CyFastIntegerDictionary>;
extern template class CyFastValueClubOf<CyFastNativeUIntClub, IyFastNativeUIntClub, UInt64, IyFastNativeUIntDictionary,
                                        CyFastNativeUIntDictionary>;

// The inherited constructors are needed by Clone, which builds this class from a dictionary.
class CyFastIntegerClub : public CyFastValueClubOf<CyFastIntegerClub, IyFastIntegerClub, int32_t,
                                                   IyFastIntegerDictionary, CyFastIntegerDictionary> {
public:
    using CyFastValueClubOf::CyFastValueClubOf;
};

class CyFastNativeUIntClub : public CyFastValueClubOf<CyFastNativeUIntClub, IyFastNativeUIntClub, UInt64,
                                                      IyFastNativeUIntDictionary, CyFastNativeUIntDictionary> {
public:
    using CyFastValueClubOf::CyFastValueClubOf;
};

// ---------------------------------------------------------------------------
// The generic club of interface references.

template <class T> class IyFastObjectClub : public virtual IyObject {
public:
    virtual Ref<IyFastObjectClub<T>> Clone() = 0;
    virtual void Clear() = 0;
    // Equality is that of the dictionary's Find, so an item can be a member through another object
    // that compares equal to it.
    virtual bool getIsMember(const Ref<T> &Item) = 0;
    virtual void setIsMember(const Ref<T> &Item, bool IsMember) = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<T> getItems(int32_t Index) = 0;
    virtual QString getText(const QString &Separator) = 0;
};

template <class T> class CyFastObjectClub : public CyObject, public virtual IyFastObjectClub<T> {
public:
    // Keeps the given dictionary itself, which is why Clone passes in a fresh copy.
    explicit CyFastObjectClub(const Ref<IyFastObjectDictionary<T>> &FastObjectDictionary)
        : _FastObjectDictionary(FastObjectDictionary) {}
    CyFastObjectClub() : _FastObjectDictionary(New<CyFastObjectDictionary<T>>()) {}

    Ref<IyFastObjectClub<T>> Clone() override { return New<CyFastObjectClub<T>>(_FastObjectDictionary->Clone()); }
    void Clear() override { _FastObjectDictionary->Clear(); }
    bool getIsMember(const Ref<T> &Item) override { return _FastObjectDictionary->Find(Item); }
    // Setting the flag for an item equal to a stored one leaves the stored object in place;
    // clearing it removes that object even if Item is a different one.
    void setIsMember(const Ref<T> &Item, bool IsMember) override {
        if (IsMember)
            _FastObjectDictionary->Insert(Item);
        else
            _FastObjectDictionary->Remove(Item);
    }
    int32_t getCount() override { return _FastObjectDictionary->getCount(); }
    // The position depends on the items' comparison, so an index is valid just until the next
    // insertion or removal.
    Ref<T> getItems(int32_t Index) override { return _FastObjectDictionary->getItems(Index); }
    QString getText(const QString &Separator) override { return _FastObjectDictionary->getText(Separator); }
    QString getToStr() override { return getText(QStringLiteral(", ")); }

private:
    Ref<IyFastObjectDictionary<T>> _FastObjectDictionary;
};
