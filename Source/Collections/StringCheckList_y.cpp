/*
 * Translates each check-box item into cells of one row of the table and keeps no copy, so changes
 * made directly in a shared table show here at once.
 */
#include "Collections/StringCheckList_y.h"

CyStringCheckList::CyStringCheckList(const Ref<IyStringList> &List)
    : _List(List ? List : Ref<IyStringList>(New<CyStringList>(2))) {}

int32_t CyStringCheckList::getCount() { return _List->getCount0(); }

QString CyStringCheckList::getValues(int32_t Index) { return _List->getValueByIndex(Index, 0); }

bool CyStringCheckList::getValueChecked(int32_t Index) { return yString::ToBoolean(_List->getValueByIndex(Index, 1)); }

// Writes the flag as text, in the form that getValueChecked reads back.
void CyStringCheckList::setValueChecked(int32_t Index, bool ValueChecked) {
    _List->setValueByIndex(Index, 1, yBoolean::ToStr(ValueChecked));
}
