/*
 * Keeps a list sorted and free of duplicates by sending each change through Find. The search
 * either locates the value or gives the index where it belongs, and Insert and Remove act on that
 * index. This holds as long as nobody else alters the list's contents.
 */
#include "Collections/Fast/FastDictionary_y.h"

template <class Self, class I, class V, class L, class LImpl>
CyFastValueDictionaryOf<Self, I, V, L, LImpl>::CyFastValueDictionaryOf() : _List(New<LImpl>()) {}

// The delegated constructor has to run first, since Insert needs the list. The values 3, 1, 3 end
// up as 1, 3.
template <class Self, class I, class V, class L, class LImpl>
CyFastValueDictionaryOf<Self, I, V, L, LImpl>::CyFastValueDictionaryOf(const std::vector<V> &Values)
    : CyFastValueDictionaryOf() {
    for (const auto &v : Values)
        Insert(V(v));
}

template <class Self, class I, class V, class L, class LImpl>
Ref<I> CyFastValueDictionaryOf<Self, I, V, L, LImpl>::Clone() {
    // The copied list is already in order, so it is adopted as it is, without inserting value by
    // value.
    return New<Self>(_List->Clone());
}

template <class Self, class I, class V, class L, class LImpl>
bool CyFastValueDictionaryOf<Self, I, V, L, LImpl>::Find(Arg Value, int32_t &Where) {
    // The searched value is the left operand of the comparison. In 10, 20, 30 a search for 25
    // returns false with Where 2.
    return ySortedFind(_List->getCount(), Where, [&](int32_t i) { return FastCompare(Value, _List->getValues(i)); });
}

template <class Self, class I, class V, class L, class LImpl>
bool CyFastValueDictionaryOf<Self, I, V, L, LImpl>::Find(Arg Value) {
    int32_t where;
    return Find(Value, where);
}

template <class Self, class I, class V, class L, class LImpl>
void CyFastValueDictionaryOf<Self, I, V, L, LImpl>::Insert(Arg Value, int32_t &Where) {
    // Inserting at the index from the failed search is what keeps the list ascending; any other
    // position would break later searches.
    if (!Find(Value, Where))
        _List->InsertBefore(Where, Value);
}

template <class Self, class I, class V, class L, class LImpl>
void CyFastValueDictionaryOf<Self, I, V, L, LImpl>::Insert(Arg Value) {
    int32_t where;
    Insert(Value, where);
}

// Passing the dictionary itself is harmless: each value is found, nothing is inserted, and the
// count read beforehand stays right.
template <class Self, class I, class V, class L, class LImpl>
void CyFastValueDictionaryOf<Self, I, V, L, LImpl>::Insert(const Ref<I> &ValueDictionary) {
    const int32_t n = ValueDictionary->getCount();
    for (int32_t i = 0; i < n; ++i)
        Insert(ValueDictionary->getValues(i));
}

template <class Self, class I, class V, class L, class LImpl>
void CyFastValueDictionaryOf<Self, I, V, L, LImpl>::Remove(Arg Value) {
    int32_t where;
    // On a miss where is an insertion point, possibly one past the end, and must not be used for
    // removal.
    if (Find(Value, where))
        _List->Remove(where);
}

template class CyFastValueDictionaryOf<CyFastIntegerDictionary, IyFastIntegerDictionary, int32_t, IyFastIntegerList,
                                       CyFastIntegerList>;
template class CyFastValueDictionaryOf<CyFastNativeUIntDictionary, IyFastNativeUIntDictionary, UInt64,
                                       IyFastNativeUIntList, CyFastNativeUIntList>;
template class CyFastValueDictionaryOf<CyFastStringDictionary, IyFastStringDictionary, QString, IyFastStringList,
                                       CyFastStringList>;

// The characters are first made into a string, so these forms follow the same order and duplicate
// rules as the string ones.
void CyFastStringDictionary::Insert(const QChar *P, int32_t Count, int32_t &Where) {
    Insert(StringFromBuffer(P, Count), Where);
}
void CyFastStringDictionary::Insert(const QChar *P, int32_t Count) { Insert(StringFromBuffer(P, Count)); }
void CyFastStringDictionary::Remove(const QChar *P, int32_t Count) { Remove(StringFromBuffer(P, Count)); }
