#pragma once
// The observable tables of numbers (IntegerList_y, NativeUIntList_y) are one
// shape over their number type: this is that shape, the interface and the two
// halves of the classes, on top of the plain-value tables. Find searches
// column 0. Each table names its own interface and classes from these.

#include "Collections/ObjectContainer18_y.h"
#include "Collections/ObjectList18_y_Values.h"

#include <QString>

#include <vector>

// Self is the interface being declared, Container its container interface.
template <class Self, class Container, class Value> class IyNumberList18 : public virtual Container {
public:
    using TyRow = std::vector<Value>;

    virtual Ref<Self> Clone() = 0;
    virtual int32_t InsertBefore(int32_t Index, const TyRow &Value_) = 0;
    virtual int32_t InsertAfter(int32_t Index, const TyRow &Value_) = 0;
    virtual int32_t InsertAtBegin(const TyRow &Value_) = 0;
    virtual int32_t InsertAtEnd(const TyRow &Value_) = 0;
    virtual void Remove(int32_t Index) = 0;
    virtual void RemoveAtBegin() = 0;
    virtual void RemoveAtEnd() = 0;
    virtual void Clear(int32_t Count) = 0;
    virtual void Resize(int32_t Count, const TyRow &Value_) = 0;
    virtual bool Find(Value Value_, int32_t &Where) = 0;
    virtual bool Find(Value Value_) = 0;
    virtual void DoChange() = 0;
    virtual int32_t getCount0() = 0;
    virtual int32_t getCount1() = 0;
    virtual Value getValueByIndex(int32_t Index0, int32_t Index1) = 0;
    virtual void setValueByIndex(int32_t Index0, int32_t Index1, Value Value_) = 0;
    virtual Value getValueByName(int32_t Index0, const QString &Name1) = 0;
    virtual void setValueByName(int32_t Index0, const QString &Name1, Value Value_) = 0;
    virtual QString getText(const QString &Separator) = 0;
    virtual void setText(const QString &Separator, const QString &Text) = 0;
    virtual TyChangeEvent getOnChange() = 0;
    virtual void setOnChange(const TyChangeEvent &OnChange) = 0;
};

template <class Intf, class Container, class Traits>
class CyCustomNumberList18 : public CyCustomValueList18<Intf, Container, Traits> {
public:
    using Intf::Find;
    bool Find(typename Traits::Arg Value) override {
        int32_t where = 0;
        return this->Find(Value, where);
    }
};

// Self is the class being declared, over Custom.
template <class Self, class Intf, class Custom, class Traits>
class CyNumberList18 : public CyValueList18<Custom, Traits> {
public:
    using Custom::Find;
    using CyValueList18<Custom, Traits>::CyValueList18;

    // Rows copied, boxes shared; the copy has no handler.
    Ref<Intf> Clone() override { return New<Self>(this->_ObjectList->Clone()); }
    bool Find(typename Traits::Arg Value, int32_t &Where) override { return this->FindInColumn(Value, Where, 0); }
};
