#include "Collections/Fast/FastMap_y.h"

CyFastIntegerMap::CyFastIntegerMap() : _IDs(New<CyFastStringDictionary>()), _Values(New<CyFastIntegerList>()) {}

void CyFastIntegerMap::Remove(const QString &ID) {
    int32_t where;
    yAssert(_IDs->Find(ID, where), FAST_MAP_MODULE, 476);
    _IDs->Remove(ID);
    _Values->Remove(where);
}

void CyFastIntegerMap::Clear() {
    _IDs->Clear();
    _Values->Clear(0);
}

int32_t CyFastIntegerMap::getValuesByID(const QString &ID) {
    int32_t where;
    yAssert(_IDs->Find(ID, where), FAST_MAP_MODULE, 502);
    return _Values->getValues(where);
}

void CyFastIntegerMap::setValuesByID(const QString &ID, int32_t Value) {
    int32_t where;
    if (_IDs->Find(ID, where)) {
        _Values->setValues(where, Value);
    } else {
        _IDs->Insert(ID);
        _Values->InsertBefore(where, Value);
    }
}

QString CyFastIntegerMap::getText(const QString &Separator) {
    const int32_t n = _IDs->getCount();
    TyArrayOfString ids(static_cast<size_t>(n)), values(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        ids[size_t(i)] = _IDs->getValues(i);
        values[size_t(i)] = FastToStr(_Values->getValues(i));
    }
    return FastPairsText(ids, values, Separator);
}
