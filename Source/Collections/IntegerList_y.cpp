#include "Collections/IntegerList_y.h"

template class CyCustomValueList18<IyIntegerList, CyIntegerContainer, TyIntegerListTraits>;
template class CyValueList18<CyCustomIntegerList, TyIntegerListTraits>;

bool CyCustomIntegerList::Find(int32_t Value) {
    int32_t where = 0;
    return Find(Value, where);
}

CyIntegerList::CyIntegerList(const Ref<IyObjectList18<IyInteger>> &ObjectList) : CyValueList18(ObjectList) {}

CyIntegerList::CyIntegerList(int32_t Count1) : CyValueList18(Count1) {}

Ref<IyIntegerList> CyIntegerList::Clone() { return New<CyIntegerList>(_ObjectList->Clone()); }

bool CyIntegerList::Find(int32_t Value, int32_t &Where) { return FindInColumn(Value, Where, 0); }
