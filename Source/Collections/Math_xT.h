#pragma once
// Rounding and three-way comparisons of numbers, intervals, interface
// references and texts.

#include "Collections/Object_xT.h"

#include <QString>

#include <cstdint>

// Mode < 0: floor, Mode > 0: ceiling (both 32-bit); Mode 0: Value + 0.5
// truncated towards zero (64-bit), so -1.7 gives -1 and -0.5 gives 0.
int64_t RoundByMode(double Value, int32_t Mode);
// 1 above the larger bound, -1 below the smaller one, else 0; the bounds may
// come in either order.
int32_t CompareToInterval(int64_t Value, int64_t Bound1, int64_t Bound2);
int32_t CompareInt64(int64_t A, int64_t B);
// Identity order of two objects of the editor layer (held for the call).
int32_t CompareInterfaces(Ref<IxObject> A, Ref<IxObject> B);
// An empty text sorts after every other; two texts, each read up to its first
// U+0000, compare by the user's locale ignoring case.
int32_t CompareWideText(const QString &S1, const QString &S2);
