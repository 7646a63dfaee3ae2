/*
 * Supplies the non-template parts of the string table: the column-aware search, the copy, and the
 * table that stands for no data. The short Find goes to the virtual three-argument one, so a
 * concrete table has to supply only that search.
 */
#include "Collections/StringList_y.h"

// The header declares both instantiations extern, so units including it rely on the code generated
// here.
template class CyCustomValueList18<IyStringList, CyStringContainer, TyStringListTraits>;
template class CyValueList18<CyCustomStringList, TyStringListTraits>;

bool CyCustomStringList::Find(const QString &Value, int32_t ID) {
    int32_t where = 0;
    // The position is dropped; the call dispatches to the derived table's search.
    return Find(Value, where, ID);
}

CyStringList::CyStringList(const Ref<IyObjectList18<IyString>> &ObjectList) : CyValueList18(ObjectList) {}

CyStringList::CyStringList(int32_t Count1) : CyValueList18(Count1) {}

// The constructor keeps the store it is given, so the store is cloned first; otherwise row changes
// would show in both tables.
Ref<IyStringList> CyStringList::Clone() { return New<CyStringList>(_ObjectList->Clone()); }

bool CyStringList::Find(const QString &Value, int32_t &Where, int32_t ID) { return FindInColumn(Value, Where, ID); }

Ref<IyStringList> CyNilStringList::Clone() { throw CyNilObjectException(); }
int32_t CyNilStringList::InsertBefore(int32_t, const TyArrayOfString &) { throw CyNilObjectException(); }
void CyNilStringList::Remove(int32_t) { throw CyNilObjectException(); }
void CyNilStringList::Clear(int32_t) { throw CyNilObjectException(); }
void CyNilStringList::Resize(int32_t, const TyArrayOfString &) { throw CyNilObjectException(); }
bool CyNilStringList::Find(const QString &, int32_t &, int32_t) { throw CyNilObjectException(); }
QString CyNilStringList::getValueByIndex(int32_t, int32_t) { throw CyNilObjectException(); }
void CyNilStringList::setValueByIndex(int32_t, int32_t, const QString &) { throw CyNilObjectException(); }
QString CyNilStringList::getValueByName(int32_t, const QString &) { throw CyNilObjectException(); }
void CyNilStringList::setValueByName(int32_t, const QString &, const QString &) { throw CyNilObjectException(); }
