#pragma once
// Observable table of signed 32-bit numbers: rows and a fixed number of
// columns counted from 0, one change handler called after every change, each
// cell an immutable box in an object table. Find searches column 0.

#include "Collections/IntegerContainer_y.h"
#include "Collections/ObjectList18_y_Values.h"

using TyIntegerListChangeEvent = TyChangeEvent;

class IyIntegerList : public virtual IyIntegerContainer {
public:
    virtual Ref<IyIntegerList> Clone() = 0;
    virtual int32_t InsertBefore(int32_t Index, const TyArrayOfInteger &Value) = 0;
    virtual int32_t InsertAfter(int32_t Index, const TyArrayOfInteger &Value) = 0;
    virtual int32_t InsertAtBegin(const TyArrayOfInteger &Value) = 0;
    virtual int32_t InsertAtEnd(const TyArrayOfInteger &Value) = 0;
    virtual void Remove(int32_t Index) = 0;
    virtual void RemoveAtBegin() = 0;
    virtual void RemoveAtEnd() = 0;
    virtual void Clear(int32_t Count) = 0;
    virtual void Resize(int32_t Count, const TyArrayOfInteger &Value) = 0;
    virtual bool Find(int32_t Value, int32_t &Where) = 0;
    virtual bool Find(int32_t Value) = 0;
    virtual void DoChange() = 0;
    virtual int32_t getCount0() = 0;
    virtual int32_t getCount1() = 0;
    virtual int32_t getValueByIndex(int32_t Index0, int32_t Index1) = 0;
    virtual void setValueByIndex(int32_t Index0, int32_t Index1, int32_t Value) = 0;
    virtual int32_t getValueByName(int32_t Index0, const QString &Name1) = 0;
    virtual void setValueByName(int32_t Index0, const QString &Name1, int32_t Value) = 0;
    virtual QString getText(const QString &Separator) = 0;
    virtual void setText(const QString &Separator, const QString &Text) = 0;
    virtual TyIntegerListChangeEvent getOnChange() = 0;
    virtual void setOnChange(const TyIntegerListChangeEvent &OnChange) = 0;
};

struct TyIntegerListTraits {
    using Value = int32_t;
    using Arg = int32_t;
    using Box = IyInteger;
    static Ref<IyInteger> ToBox(int32_t V) { return CyInteger::Create(V); }
    static int32_t FromBox(IyInteger &B) { return B.getValue(); }
    static bool IsSame(int32_t V1, int32_t V2) { return yInteger::IsSameAs(V1, V2); }
    static QString ToText(int32_t V) { return yInteger::ToStr(V); }
    static int32_t FromText(const QString &S) { return yString::ToInteger(S); }
};

class CyCustomIntegerList : public CyCustomValueList18<IyIntegerList, CyIntegerContainer, TyIntegerListTraits> {
public:
    using IyIntegerList::Find;
    bool Find(int32_t Value) override;
};

class CyIntegerList : public CyValueList18<CyCustomIntegerList, TyIntegerListTraits> {
public:
    using CyCustomIntegerList::Find;

    explicit CyIntegerList(const Ref<IyObjectList18<IyInteger>> &ObjectList);
    explicit CyIntegerList(int32_t Count1);

    // Rows copied, boxes shared; the copy has no handler.
    Ref<IyIntegerList> Clone() override;
    bool Find(int32_t Value, int32_t &Where) override;
};

extern template class CyCustomValueList18<IyIntegerList, CyIntegerContainer, TyIntegerListTraits>;
extern template class CyValueList18<CyCustomIntegerList, TyIntegerListTraits>;
