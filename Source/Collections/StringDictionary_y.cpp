/*
 * Keeps a string table usable as a sorted map: Find locates a key by binary search, and Insert,
 * Remove and Rename use the position it gives. Only the table holds rows, so a change made to it
 * directly must keep the key column sorted and unique, or later searches may miss keys.
 */
#include "Collections/StringDictionary_y.h"
#include "Collections/SortedSearch_y.h"

CyStringDictionary::CyStringDictionary(const Ref<IyStringList> &StringList, int32_t IDIndex)
    : _IDIndex(IDIndex), _StringList(StringList) {}

CyStringDictionary::CyStringDictionary(int32_t Count1) : _IDIndex(0), _StringList(New<CyStringList>(Count1)) {}

void CyStringDictionary::Insert(const TyArrayOfString &Value) {
    int32_t where = 0;
    // Value must reach at least to the key column. Inserting where Find stopped keeps the order:
    // with keys "a" and "c", "b" gets position 1.
    if (!Find(Value[size_t(_IDIndex)], where)) {
        _StringList->InsertBefore(where, Value);
        return;
    }
    // Written even when a cell already holds the same text.
    for (size_t i = 0; i < Value.size(); ++i)
        if (int32_t(i) != _IDIndex)
            _StringList->setValueByIndex(where, int32_t(i), Value[i]);
}

void CyStringDictionary::Remove(const QString &Value) {
    int32_t where = 0;
    if (Find(Value, where))
        _StringList->Remove(where);
}

void CyStringDictionary::Rename(const QString &OldValue, const QString &NewValue) {
    int32_t where = 0;
    // An unknown old key leaves the table as it is.
    if (!Find(OldValue, where))
        return;
    const int32_t count1 = _StringList->getCount1();
    // The whole row is copied first, because removing the old key discards its cells.
    TyArrayOfString row;
    row.reserve(size_t(count1));
    for (int32_t c = 0; c < count1; ++c)
        row.push_back(_StringList->getValueByIndex(where, c));
    row[size_t(_IDIndex)] = NewValue;
    Remove(OldValue);
    // A row already keyed NewValue takes over the other cells.
    Insert(row);
}

void CyStringDictionary::Clear() { _StringList->Clear(0); }

bool CyStringDictionary::Find(const QString &Value, int32_t &Where) {
    // The sought key is the left operand, so a negative result sends the search to lower rows, as
    // ySortedFind expects.
    return ySortedFind(_StringList->getCount0(), Where,
                       [&](int32_t i) { return yString::CompareTo(Value, _StringList->getValueByIndex(i, _IDIndex)); });
}

bool CyStringDictionary::Find(const QString &Value) {
    int32_t where = 0;
    return Find(Value, where);
}

int32_t CyStringDictionary::getCount0() { return _StringList->getCount0(); }

int32_t CyStringDictionary::getCount1() { return _StringList->getCount1(); }

QString CyStringDictionary::getValues(int32_t Index0, int32_t Index1) {
    return _StringList->getValueByIndex(Index0, Index1);
}

void CyStringDictionary::setValues(int32_t Index0, int32_t Index1, const QString &Value) {
    // After a key change Index0 may name another row: with keys "a", "b", "c", setting row 0 to
    // "d" leaves that row at index 2 and "b" at 0.
    if (Index1 == _IDIndex)
        Rename(_StringList->getValueByIndex(Index0, Index1), Value);
    else
        _StringList->setValueByIndex(Index0, Index1, Value);
}

QString CyStringDictionary::getText(const QString &Separator) { return _StringList->getText(Separator); }

void CyStringDictionary::setText(const QString &Separator, const QString &Text) {
    _StringList->setText(Separator, Text);
}
