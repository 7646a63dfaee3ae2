#include "Collections/Fast/FastList_y.h"

#include <algorithm>
#include <cstring>

// --- element rules -------------------------------------------------------------

Int64 FastCompare(bool V1, bool V2) { return yBoolean::CompareTo(V1, V2); }
Int64 FastCompare(int32_t V1, int32_t V2) { return yInteger::CompareTo(V1, V2); }
Int64 FastCompare(UInt64 V1, UInt64 V2) { return yNativeUInt::CompareTo(V1, V2); }
Int64 FastCompare(const QString &V1, const QString &V2) { return yString::CompareTo(V1, V2); }
bool FastIsSame(bool V1, bool V2) { return yBoolean::IsSameAs(V1, V2); }
bool FastIsSame(int32_t V1, int32_t V2) { return yInteger::IsSameAs(V1, V2); }
bool FastIsSame(UInt64 V1, UInt64 V2) { return yNativeUInt::IsSameAs(V1, V2); }
bool FastIsSame(const QString &V1, const QString &V2) { return yString::IsSameAs(V1, V2); }
QString FastToStr(bool V) { return yBoolean::ToStr(V); }
QString FastToStr(int32_t V) { return yInteger::ToStr(V); }
QString FastToStr(UInt64 V) { return yNativeUInt::ToStr(V); }

QString FastCombineTexts(const TyArrayOfString &Parts, const QString &Separator) {
    return yString::Combine(Parts, Separator);
}

QString FastPairsText(const TyArrayOfString &IDs, const TyArrayOfString &Values, const QString &Separator) {
    TyArrayOfString entries(IDs.size());
    for (size_t i = 0; i < IDs.size(); ++i)
        entries[i] = IDs[i] + QLatin1Char('>') + Values[i];
    return FastCombineTexts(entries, Separator);
}

// --- value lists -----------------------------------------------------------------

template <class Self, class I, class V> CyFastValueListOf<Self, I, V>::CyFastValueListOf() : _Values(1) {}

template <class Self, class I, class V>
CyFastValueListOf<Self, I, V>::CyFastValueListOf(const std::vector<V> &Values, int32_t Count) {
    if (Values.empty() || Count <= 0) {
        _Values.resize(1);
        return;
    }
    Count = std::min(Count, int32_t(Values.size()));
    _Values.assign(Values.begin(), Values.begin() + Count);
    _Count = Count;
}

template <class Self, class I, class V>
CyFastValueListOf<Self, I, V>::CyFastValueListOf(const std::vector<V> &Values)
    : CyFastValueListOf(Values, int32_t(Values.size())) {}

template <class Self, class I, class V> Ref<I> CyFastValueListOf<Self, I, V>::Clone() {
    return New<Self>(_Values, _Count);
}

template <class Self, class I, class V> void CyFastValueListOf<Self, I, V>::Grow(int32_t N) {
    _Count += N;
    size_t capacity = _Values.size();
    if (capacity >= size_t(_Count))
        return;
    while (capacity < size_t(_Count))
        capacity *= 2;
    _Values.resize(capacity);
}

template <class Self, class I, class V> void CyFastValueListOf<Self, I, V>::InsertBefore(int32_t Index, Arg Value) {
    // Value may be an element of this list: copy it before the array moves.
    V value = Value;
    Grow(1);
    auto at = _Values.begin() + Index;
    std::move_backward(at, _Values.begin() + (_Count - 1), _Values.begin() + _Count);
    *at = std::move(value);
}

template <class Self, class I, class V>
void CyFastValueListOf<Self, I, V>::InsertBeforeN(int32_t Index, int32_t Count) {
    const int32_t old = _Count;
    Grow(Count);
    // Copies, not moves: the opened slots keep what they held, as documented.
    std::copy_backward(_Values.begin() + Index, _Values.begin() + old, _Values.begin() + _Count);
}

template <class Self, class I, class V> void CyFastValueListOf<Self, I, V>::RemoveN(int32_t Index, int32_t Count) {
    std::move(_Values.begin() + Index + Count, _Values.begin() + _Count, _Values.begin() + Index);
    _Count -= Count;
}

template <class Self, class I, class V> void CyFastValueListOf<Self, I, V>::Clear(int32_t Count) {
    _Count = std::min(_Count, Count);
}

template <class Self, class I, class V> bool CyFastValueListOf<Self, I, V>::Find(Arg Value, int32_t &Where) {
    for (int32_t i = 0; i < _Count; ++i)
        if (FastIsSame(V(_Values[size_t(i)]), Value)) {
            Where = i;
            return true;
        }
    return false;
}

template <class Self, class I, class V> bool CyFastValueListOf<Self, I, V>::Find(Arg Value) {
    int32_t where;
    return Find(Value, where);
}

template <class Self, class I, class V> void CyFastValueListOf<Self, I, V>::Sort(int32_t Lo, int32_t Hi) {
    // Quicksort on indexes with the middle element as pivot; not stable.
    while (Lo < Hi) {
        const V pivot = _Values[size_t(Lo + (Hi - Lo) / 2)];
        int32_t i = Lo, j = Hi;
        while (i <= j) {
            while (FastCompare(V(_Values[size_t(i)]), pivot) < 0)
                ++i;
            while (FastCompare(V(_Values[size_t(j)]), pivot) > 0)
                --j;
            if (i <= j) {
                Swap(i, j);
                ++i;
                --j;
            }
        }
        // Recurse into the smaller side and loop on the larger one, so the
        // depth stays logarithmic whatever the input.
        if (j - Lo < Hi - i) {
            if (Lo < j)
                Sort(Lo, j);
            Lo = i;
        } else {
            if (i < Hi)
                Sort(i, Hi);
            Hi = j;
        }
    }
}

template <class Self, class I, class V> void CyFastValueListOf<Self, I, V>::Swap(int32_t Index1, int32_t Index2) {
    V v = _Values[size_t(Index1)];
    _Values[size_t(Index1)] = V(_Values[size_t(Index2)]);
    _Values[size_t(Index2)] = std::move(v);
}

template <class Self, class I, class V> QString CyFastValueListOf<Self, I, V>::getText(const QString &Separator) {
    if constexpr (std::is_same_v<V, QString>) {
        return yString::Combine(_Values, _Count, Separator);
    } else {
        TyArrayOfString parts(static_cast<size_t>(_Count));
        for (int32_t i = 0; i < _Count; ++i)
            parts[size_t(i)] = FastToStr(V(_Values[size_t(i)]));
        return yString::Combine(parts, Separator);
    }
}

template <class Self, class I, class V>
QString CyFastValueListOf<Self, I, V>::getTextReverse(const QString &Separator) {
    if constexpr (std::is_same_v<V, QString>) {
        return yString::CombineReverse(_Values, _Count, Separator);
    } else {
        TyArrayOfString parts(static_cast<size_t>(_Count));
        for (int32_t i = 0; i < _Count; ++i)
            parts[size_t(i)] = FastToStr(V(_Values[size_t(i)]));
        return yString::CombineReverse(parts, Separator);
    }
}

template class CyFastValueListOf<CyFastBooleanList, IyFastBooleanList, bool>;
template class CyFastValueListOf<CyFastIntegerList, IyFastIntegerList, int32_t>;
template class CyFastValueListOf<CyFastNativeUIntList, IyFastNativeUIntList, UInt64>;
template class CyFastValueListOf<CyFastStringList, IyFastStringList, QString>;

// --- string list buffer forms ------------------------------------------------------

void CyFastStringList::InsertBefore(int32_t Index, const QChar *P, int32_t Count) {
    InsertBefore(Index, StringFromBuffer(P, Count));
}
void CyFastStringList::InsertAfter(int32_t Index, const QChar *P, int32_t Count) {
    InsertAfter(Index, StringFromBuffer(P, Count));
}
void CyFastStringList::InsertAtBegin(const QChar *P, int32_t Count) { InsertAtBegin(StringFromBuffer(P, Count)); }
void CyFastStringList::InsertAtEnd(const QChar *P, int32_t Count) { InsertAtEnd(StringFromBuffer(P, Count)); }

// --- generic list storage ---------------------------------------------------------

TyFastObjectListStore::TyFastObjectListStore() : _Items(New<CyMemory>()) {}

TyFastObjectListStore::TyFastObjectListStore(const Ref<IyMemory> &Items, int32_t Count) : TyFastObjectListStore() {
    Open(0, Count);
    if (Count > 0)
        std::memcpy(_ItemsP, Items->getP(), size_t(Count) * sizeof(void *));
}

void TyFastObjectListStore::Open(int32_t Index, int32_t N) {
    const int32_t old = _Count;
    _Count += N;
    _Items->AllocateBytes(Int64(_Count) * Int64(sizeof(void *)));
    _ItemsP = static_cast<void **>(_Items->getP());
    if (N <= 0)
        return;
    if (Index < old)
        std::memmove(_ItemsP + Index + N, _ItemsP + Index, size_t(old - Index) * sizeof(void *));
    std::memset(static_cast<void *>(_ItemsP + Index), 0, size_t(N) * sizeof(void *));
}

void TyFastObjectListStore::Close(int32_t Index, int32_t N) {
    if (Index + N < _Count)
        std::memmove(_ItemsP + Index, _ItemsP + Index + N, size_t(_Count - Index - N) * sizeof(void *));
    _Count -= N;
}

void FastObjectQuickSort(void **Slots, int32_t Lo, int32_t Hi, Ref<IyObject> (*AsObject)(void *Slot),
                         Int64 (*Compare)(void *Slot, const Ref<IyObject> &Pivot)) {
    while (Lo < Hi) {
        const Ref<IyObject> pivot = AsObject(Slots[Lo + (Hi - Lo) / 2]);
        int32_t i = Lo, j = Hi;
        while (i <= j) {
            while (Compare(Slots[i], pivot) < 0)
                ++i;
            while (Compare(Slots[j], pivot) > 0)
                --j;
            if (i <= j) {
                std::swap(Slots[i], Slots[j]);
                ++i;
                --j;
            }
        }
        if (j - Lo < Hi - i) {
            if (Lo < j)
                FastObjectQuickSort(Slots, Lo, j, AsObject, Compare);
            Lo = i;
        } else {
            if (i < Hi)
                FastObjectQuickSort(Slots, i, Hi, AsObject, Compare);
            Hi = j;
        }
    }
}
