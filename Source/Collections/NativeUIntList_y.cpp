#include "Collections/NativeUIntList_y.h"

template class CyCustomValueList18<IyNativeUIntList, CyNativeUIntContainer, TyNativeUIntListTraits>;
template class CyValueList18<CyCustomNativeUIntList, TyNativeUIntListTraits>;

bool CyCustomNativeUIntList::Find(UInt64 Value) {
    int32_t where = 0;
    return Find(Value, where);
}

CyNativeUIntList::CyNativeUIntList(const Ref<IyObjectList18<IyNativeUInt>> &ObjectList) : CyValueList18(ObjectList) {}

CyNativeUIntList::CyNativeUIntList(int32_t Count1) : CyValueList18(Count1) {}

Ref<IyNativeUIntList> CyNativeUIntList::Clone() { return New<CyNativeUIntList>(_ObjectList->Clone()); }

bool CyNativeUIntList::Find(UInt64 Value, int32_t &Where) { return FindInColumn(Value, Where, 0); }
