#pragma once
// The binary search the sorted containers share. CompareAt(Index) orders the
// sought key against the entry at Index: below 0 before it, 0 equal, above 0
// after it. Where ends at the match, or where the key would be inserted.

#include <cstdint>

template <class Compare> bool ySortedFind(int32_t Count, int32_t &Where, Compare &&CompareAt) {
    int32_t lo = 0, hi = Count;
    while (lo < hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        const auto c = CompareAt(mid);
        if (c < 0) {
            hi = mid;
        } else if (c == 0) {
            Where = mid;
            return true;
        } else {
            lo = mid + 1;
        }
    }
    Where = lo;
    return false;
}
