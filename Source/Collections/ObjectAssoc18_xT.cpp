/*
 * Binary search by CompareWideText, which must be the order the names are stored in.
 */
#include "Collections/ObjectAssoc18_xT.h"

#include "Collections/Math_xT.h"

bool ObjectAssoc18Find(IxObjectList18<IxObjectAssoc18Name> &Names, const QString &Name, int32_t &Where) {
    int32_t lo = 1;
    // One past the last position, so a name after all others yields Count + 1 and an empty list
    // yields 1.
    int32_t hi = Names.getCount() + 1;
    Where = (lo + hi) / 2;
    while (lo != hi) {
        const int32_t c = CompareWideText(Name, Names.getItems(Where)->getName());
        if (c == 0)
            return true;
        if (c < 0)
            hi = Where;
        else
            lo = Where + 1;
        Where = (lo + hi) / 2;
    }
    return false;
}
