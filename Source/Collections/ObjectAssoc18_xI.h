#pragma once
// Association of the editor layer from names to objects: names in ascending
// order (case-insensitive, user locale, the empty name last), one object per
// name, found by binary search. Positions count from 1.

#include "Collections/Object_xT.h"

#include <QString>

#include <cstdint>

template <class T> class IxObjectAssoc18 : public virtual IxObject {
public:
    // True with the name's position, or false with its insertion position.
    virtual bool Find(const QString &Name, int32_t &Where) = 0;
    virtual int32_t getCount() = 0;
    virtual QString getNames(int32_t Index) = 0;
    virtual Ref<T> getValues(int32_t Index) = 0;
    virtual void setValues(int32_t Index, const Ref<T> &Value) = 0;
    // Null when the name is absent.
    virtual Ref<T> getObjects(const QString &Name) = 0;
    // Replaces the object of a present name, else adds the name in order.
    virtual void setObjects(const QString &Name, const Ref<T> &Value) = 0;
};
