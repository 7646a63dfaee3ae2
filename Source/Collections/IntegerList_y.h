#pragma once
// Observable table of signed 32-bit numbers: rows and a fixed number of
// columns counted from 0, one change handler called after every change, each
// cell an immutable box in an object table. Find searches column 0.

#include "Collections/IntegerContainer_y.h"
#include "Collections/ObjectList18_y_Numbers.h"

using TyIntegerListChangeEvent = TyChangeEvent;

class IyIntegerList : public IyNumberList18<IyIntegerList, IyIntegerContainer, int32_t> {};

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

class CyCustomIntegerList : public CyCustomNumberList18<IyIntegerList, CyIntegerContainer, TyIntegerListTraits> {};

class CyIntegerList : public CyNumberList18<CyIntegerList, IyIntegerList, CyCustomIntegerList, TyIntegerListTraits> {
public:
    // Over a given store, or over a store of its own with Count1 columns.
    using CyNumberList18::CyNumberList18;
};

extern template class CyCustomValueList18<IyIntegerList, CyIntegerContainer, TyIntegerListTraits>;
extern template class CyValueList18<CyCustomIntegerList, TyIntegerListTraits>;
