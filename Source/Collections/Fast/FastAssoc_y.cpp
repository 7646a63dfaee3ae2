/*
 * Implements the value associations as a sorted ID set and a value list that are changed in step.
 * Each operation by ID first searches the set, then uses the index found there on the list.
 */
#include "Collections/Fast/FastAssoc_y.h"

namespace {

// The pointer argument is never read; its type alone picks the overload, which is why the
// constructor passes typed nulls.
Ref<IyFastIntegerDictionary> NewDictionary(int32_t *) { return New<CyFastIntegerDictionary>(); }
Ref<IyFastStringDictionary> NewDictionary(QString *) { return New<CyFastStringDictionary>(); }
Ref<IyFastIntegerList> NewList(int32_t *) { return New<CyFastIntegerList>(); }
Ref<IyFastStringList> NewList(QString *) { return New<CyFastStringList>(); }

} // namespace

template <class I, class K, class V, int RemoveLine, int GetLine>
CyFastValueAssocOf<I, K, V, RemoveLine, GetLine>::CyFastValueAssocOf()
    : _IDs(NewDictionary(static_cast<K *>(nullptr))), _Values(NewList(static_cast<V *>(nullptr))) {}

template <class I, class K, class V, int RemoveLine, int GetLine>
void CyFastValueAssocOf<I, K, V, RemoveLine, GetLine>::Remove(KArg ID) {
    int32_t where;
    // The Find call also fills where, so it has to run even if the check itself were of no
    // interest.
    yAssert(_IDs->Find(ID, where), FAST_ASSOC_MODULE, RemoveLine);
    _IDs->Remove(ID);
    _Values->Remove(where);
}

template <class I, class K, class V, int RemoveLine, int GetLine>
void CyFastValueAssocOf<I, K, V, RemoveLine, GetLine>::Clear() {
    _IDs->Clear();
    _Values->Clear(0);
}

template <class I, class K, class V, int RemoveLine, int GetLine>
V CyFastValueAssocOf<I, K, V, RemoveLine, GetLine>::getValuesByID(KArg ID) {
    int32_t where;
    yAssert(_IDs->Find(ID, where), FAST_ASSOC_MODULE, GetLine);
    return _Values->getValues(where);
}

template <class I, class K, class V, int RemoveLine, int GetLine>
void CyFastValueAssocOf<I, K, V, RemoveLine, GetLine>::setValuesByID(KArg ID, VArg Value) {
    int32_t where;
    if (_IDs->Find(ID, where)) {
        _Values->setValues(where, Value);
    } else {
        // Find left the insertion index in where, and it serves both containers: with IDs 10 and
        // 30, setting 20 gives where 1, and ID and value both go in before index 1.
        _IDs->Insert(ID);
        _Values->InsertBefore(where, Value);
    }
}

template <class I, class K, class V, int RemoveLine, int GetLine>
QString CyFastValueAssocOf<I, K, V, RemoveLine, GetLine>::getText(const QString &Separator) {
    const int32_t n = _IDs->getCount();
    TyArrayOfString ids(static_cast<size_t>(n)), values(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        ids[size_t(i)] = FastToStr(_IDs->getValues(i));
        values[size_t(i)] = FastToStr(_Values->getValues(i));
    }
    return FastPairsText(ids, values, Separator);
}

// The member bodies live in this file, so another ID and value type needs its own instantiation
// here and a matching extern declaration in the header.
template class CyFastValueAssocOf<IyFastIntegerAssoc, int32_t, int32_t, 480, 506>;
template class CyFastValueAssocOf<IyFastStringAssoc, QString, QString, 777, 803>;
