/*
 * Keeps a recency order purely by row position in the shared string table: inserts go to the front
 * and evictions come off the end. No state besides the key column and the limit is held here.
 */
#include "Collections/StringUsage_y.h"

CyStringUsage::CyStringUsage(int32_t MaxCount, const Ref<IyStringList> &StringList, int32_t ID)
    : _ID(ID), _MaxCount(MaxCount), _StringList(StringList) {}

void CyStringUsage::Insert(const TyArrayOfString &Value) {
    int32_t where = 0;
    // The old row goes first, so reusing a key in a full list evicts no other row. Value must have
    // a string at the key column.
    if (_StringList->Find(Value[size_t(_ID)], where, _ID))
        _StringList->Remove(where);
    // Makes room before the insertion: with a limit of 3 and 3 rows, one is dropped. The second
    // test ends the loop on an empty table when the limit is zero or negative.
    while (_StringList->getCount0() >= _MaxCount && _StringList->getCount0() > 0)
        _StringList->RemoveAtEnd();
    _StringList->InsertAtBegin(Value);
}

void CyStringUsage::Rename(const QString &OldValue, const QString &NewValue) {
    int32_t where = 0;
    if (_StringList->Find(OldValue, where, _ID))
        _StringList->setValueByIndex(where, _ID, NewValue);
}

void CyStringUsage::Clear() { _StringList->Clear(0); }

bool CyStringUsage::Find(const QString &Value, int32_t &Where) { return _StringList->Find(Value, Where, _ID); }

bool CyStringUsage::Find(const QString &Value) { return _StringList->Find(Value, _ID); }

int32_t CyStringUsage::getCount0() { return _StringList->getCount0(); }

int32_t CyStringUsage::getCount1() { return _StringList->getCount1(); }

QString CyStringUsage::getValue(int32_t Index0, int32_t Index1) { return _StringList->getValueByIndex(Index0, Index1); }
