#pragma once
// Observable table of native unsigned (64-bit) numbers: rows and a fixed number of
// columns counted from 0, one change handler called after every change, each
// cell an immutable box in an object table. Find searches column 0.

#include "Collections/NativeUIntContainer_y.h"
#include "Collections/ObjectList18_y_Numbers.h"

using TyNativeUIntListChangeEvent = TyChangeEvent;

class IyNativeUIntList : public IyNumberList18<IyNativeUIntList, IyNativeUIntContainer, UInt64> {};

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

class CyCustomNativeUIntList
    : public CyCustomNumberList18<IyNativeUIntList, CyNativeUIntContainer, TyNativeUIntListTraits> {};

class CyNativeUIntList
    : public CyNumberList18<CyNativeUIntList, IyNativeUIntList, CyCustomNativeUIntList, TyNativeUIntListTraits> {
public:
    // Over a given store, or over a store of its own with Count1 columns.
    using CyNumberList18::CyNumberList18;
};

extern template class CyCustomValueList18<IyNativeUIntList, CyNativeUIntContainer, TyNativeUIntListTraits>;
extern template class CyValueList18<CyCustomNativeUIntList, TyNativeUIntListTraits>;
