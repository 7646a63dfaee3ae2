#pragma once
// Observable table of native unsigned (64-bit) numbers: rows and a fixed number of
// columns counted from 0, one change handler called after every change, each
// cell an immutable box in an object table. Find searches column 0.

#include "Collections/NativeUIntContainer_y.h"
#include "Collections/ObjectList18_y_Values.h"

using TyNativeUIntListChangeEvent = TyChangeEvent;

class IyNativeUIntList : public virtual IyNativeUIntContainer {
public:
    virtual Ref<IyNativeUIntList> Clone() = 0;
    virtual int32_t InsertBefore(int32_t Index, const TyArrayOfNativeUInt &Value) = 0;
    virtual int32_t InsertAfter(int32_t Index, const TyArrayOfNativeUInt &Value) = 0;
    virtual int32_t InsertAtBegin(const TyArrayOfNativeUInt &Value) = 0;
    virtual int32_t InsertAtEnd(const TyArrayOfNativeUInt &Value) = 0;
    virtual void Remove(int32_t Index) = 0;
    virtual void RemoveAtBegin() = 0;
    virtual void RemoveAtEnd() = 0;
    virtual void Clear(int32_t Count) = 0;
    virtual void Resize(int32_t Count, const TyArrayOfNativeUInt &Value) = 0;
    virtual bool Find(UInt64 Value, int32_t &Where) = 0;
    virtual bool Find(UInt64 Value) = 0;
    virtual void DoChange() = 0;
    virtual int32_t getCount0() = 0;
    virtual int32_t getCount1() = 0;
    virtual UInt64 getValueByIndex(int32_t Index0, int32_t Index1) = 0;
    virtual void setValueByIndex(int32_t Index0, int32_t Index1, UInt64 Value) = 0;
    virtual UInt64 getValueByName(int32_t Index0, const QString &Name1) = 0;
    virtual void setValueByName(int32_t Index0, const QString &Name1, UInt64 Value) = 0;
    virtual QString getText(const QString &Separator) = 0;
    virtual void setText(const QString &Separator, const QString &Text) = 0;
    virtual TyNativeUIntListChangeEvent getOnChange() = 0;
    virtual void setOnChange(const TyNativeUIntListChangeEvent &OnChange) = 0;
};

struct TyNativeUIntListTraits {
    using Value = UInt64;
    using Arg = UInt64;
    using Box = IyNativeUInt;
    static Ref<IyNativeUInt> ToBox(UInt64 V) { return CyNativeUInt::Create(V); }
    static UInt64 FromBox(IyNativeUInt &B) { return B.getValue(); }
    static bool IsSame(UInt64 V1, UInt64 V2) { return yNativeUInt::IsSameAs(V1, V2); }
    static QString ToText(UInt64 V) { return yNativeUInt::ToStr(V); }
    static UInt64 FromText(const QString &S) { return yString::ToNativeUInt(S); }
};

class CyCustomNativeUIntList : public CyCustomValueList18<IyNativeUIntList, CyNativeUIntContainer, TyNativeUIntListTraits> {
public:
    using IyNativeUIntList::Find;
    bool Find(UInt64 Value) override;
};

class CyNativeUIntList : public CyValueList18<CyCustomNativeUIntList, TyNativeUIntListTraits> {
public:
    using CyCustomNativeUIntList::Find;

    explicit CyNativeUIntList(const Ref<IyObjectList18<IyNativeUInt>> &ObjectList);
    explicit CyNativeUIntList(int32_t Count1);

    // Rows copied, boxes shared; the copy has no handler.
    Ref<IyNativeUIntList> Clone() override;
    bool Find(UInt64 Value, int32_t &Where) override;
};

extern template class CyCustomValueList18<IyNativeUIntList, CyNativeUIntContainer, TyNativeUIntListTraits>;
extern template class CyValueList18<CyCustomNativeUIntList, TyNativeUIntListTraits>;
