/*
 * Implements the value clubs on top of a sorted dictionary, with set and clear of a flag becoming
 * insert and remove.
 */
#include "Collections/Fast/FastClub_y.h"

template <class Self, class I, class V, class D, class DImpl>
CyFastValueClubOf<Self, I, V, D, DImpl>::CyFastValueClubOf() : _Dictionary(New<DImpl>()) {}

// The dictionary is cloned first because the constructor used here keeps the one it is given;
// without that, both clubs would change together.
template <class Self, class I, class V, class D, class DImpl> Ref<I> CyFastValueClubOf<Self, I, V, D, DImpl>::Clone() {
    return New<Self>(_Dictionary->Clone());
}

template <class Self, class I, class V, class D, class DImpl>
void CyFastValueClubOf<Self, I, V, D, DImpl>::setIsMember(Arg Value, bool IsMember) {
    if (IsMember)
        _Dictionary->Insert(Value);
    else
        _Dictionary->Remove(Value);
}

template class CyFastValueClubOf<CyFastIntegerClub, IyFastIntegerClub, int32_t, IyFastIntegerDictionary,
                                 CyFastIntegerDictionary>;
template class CyFastValueClubOf<CyFastNativeUIntClub, IyFastNativeUIntClub, UInt64, IyFastNativeUIntDictionary,
                                 CyFastNativeUIntDictionary>;
