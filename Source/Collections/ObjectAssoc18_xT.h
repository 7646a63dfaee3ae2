#pragma once
// TxObjectAssoc18: names and their objects in two checked lists kept in step.
// A name once added stays; an entry that is no longer wanted holds no object.

#include "Collections/ObjectAssoc18_xI.h"
#include "Collections/ObjectList18_xT.h"

class IxObjectAssoc18Name : public virtual IxObject {
public:
    virtual QString getName() = 0;
};

// One stored name; immutable.
class TxObjectAssoc18Name : public TxObject, public virtual IxObjectAssoc18Name {
public:
    explicit TxObjectAssoc18Name(const QString &Name) : _Name(Name) {}
    QString getName() override { return _Name; }

private:
    const QString _Name;
};

// The binary search over the names, shared by every value type.
bool ObjectAssoc18Find(IxObjectList18<IxObjectAssoc18Name> &Names, const QString &Name, int32_t &Where);

template <class T> class TxObjectAssoc18 : public TxObject, public virtual IxObjectAssoc18<T> {
public:
    TxObjectAssoc18() : _Names(New<TxObjectList18<IxObjectAssoc18Name>>()), _Values(New<TxObjectList18<T>>()) {}

    bool Find(const QString &Name, int32_t &Where) override { return ObjectAssoc18Find(*_Names, Name, Where); }
    int32_t getCount() override { return _Names->getCount(); }
    QString getNames(int32_t Index) override { return _Names->getItems(Index)->getName(); }
    Ref<T> getValues(int32_t Index) override { return _Values->getItems(Index); }
    void setValues(int32_t Index, const Ref<T> &Value) override { _Values->setItems(Index, Value); }

    Ref<T> getObjects(const QString &Name) override {
        int32_t where = 0;
        return Find(Name, where) ? _Values->getItems(where) : nullptr;
    }
    void setObjects(const QString &Name, const Ref<T> &Value) override {
        int32_t where = 0;
        if (Find(Name, where)) {
            _Values->setItems(where, Value);
        } else {
            _Names->InsertBefore(where, New<TxObjectAssoc18Name>(Name));
            _Values->InsertBefore(where, Value);
        }
    }

private:
    Ref<IxObjectList18<IxObjectAssoc18Name>> _Names;
    Ref<IxObjectList18<T>> _Values;
};
