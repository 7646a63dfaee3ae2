#pragma once
// Substring search over texts read up to their first U+0000.

#include <QString>

#include <cstdint>

// Length of S read up to its first U+0000 (the whole length without one).
qsizetype LengthToNul(const QString &S);

// 1-based position of the first occurrence of SubStr in S, 0 when absent.
// Both texts end at their first U+0000; an empty SubStr (or U+0000 alone)
// gives 0, except that U+0000 searched for in U+0000 gives 1.
int32_t FindSubString(const QString &SubStr, const QString &S);
