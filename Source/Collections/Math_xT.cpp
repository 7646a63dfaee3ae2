/*
 * Rounding goes through one saturating conversion. The integer and identity comparisons test order
 * instead of subtracting, so operands at opposite extremes cannot overflow.
 */
#include "Collections/Math_xT.h"

#include "Collections/StringCompareUserInterfaceOnly_y.h"
#include "Collections/StringSearch_y.h"

#include <cmath>
#include <limits>

namespace {

// Truncation into the target range; out-of-range values saturate rather than
// invoke undefined conversions.
template <class T> T TruncTo(double V) {
    // NaN fails every ordered comparison, so without this test it would reach the cast at the end.
    if (std::isnan(V))
        return 0;
    if (V <= double(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    // For int64_t the maximum becomes 2^63 as a double, one more than the type holds, so equality
    // must saturate too.
    if (V >= double(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return T(V);
}

} // namespace

int64_t RoundByMode(double Value, int32_t Mode) {
    if (Mode < 0) {
        int32_t t = TruncTo<int32_t>(Value);
        // Truncation moves negatives up: -1.7 gives -1, the difference is -0.7, and the step down
        // gives -2. A saturated minimum stays put, since decrementing it would overflow.
        if (Value - double(t) < 0 && t != std::numeric_limits<int32_t>::min())
            --t;
        return t;
    }
    if (Mode > 0) {
        int32_t t = TruncTo<int32_t>(Value);
        if (Value - double(t) > 0 && t != std::numeric_limits<int32_t>::max())
            ++t;
        return t;
    }
    return TruncTo<int64_t>(Value + 0.5);
}

int32_t CompareToInterval(int64_t Value, int64_t Bound1, int64_t Bound2) {
    const int64_t lo = Bound1 < Bound2 ? Bound1 : Bound2;
    const int64_t hi = Bound1 < Bound2 ? Bound2 : Bound1;
    if (Value > hi)
        return 1;
    if (Value < lo)
        return -1;
    return 0;
}

int32_t CompareInt64(int64_t A, int64_t B) { return A < B ? -1 : A > B ? 1 : 0; }

int32_t CompareInterfaces(Ref<IxObject> A, Ref<IxObject> B) {
    const auto a = reinterpret_cast<uintptr_t>(A.identity());
    const auto b = reinterpret_cast<uintptr_t>(B.identity());
    return a < b ? -1 : a > b ? 1 : 0;
}

int32_t CompareWideText(const QString &S1, const QString &S2) {
    if (S1.isEmpty())
        return S2.isEmpty() ? 0 : 1;
    if (S2.isEmpty())
        return -1;
    return CyStringCompareUserInterfaceOnly::CompareIgnoreCase(S1.constData(), int32_t(LengthToNul(S1)), S2.constData(),
                                                               int32_t(LengthToNul(S2)));
}
