/*
 * Compares texts by the numeric value of their UTF-16 units, giving the same result under any
 * locale. Ordering goes through CompareUnits or, with case ignored, CompareUpper; equality and
 * prefix tests go through SameUnits or SameUpper, which take one count for both texts and
 * therefore rely on their callers to check lengths first. The QString overloads only unpack
 * pointer and size.
 */
#include "Collections/StringCompare_y.h"

#include "Collections/Quintle_y.h"

#include <QStringView>

#include <algorithm>
#include <cstring>

namespace {

// The library's compare promises only the sign of its result, while callers here are given exactly
// -1, 0 or 1.
int32_t SignOf(int V) { return V < 0 ? -1 : V > 0 ? 1 : 0; }

// Code units compared as unsigned 16-bit numbers (not code points: a
// surrogate sorts below U+E000, as the ordinal comparison of the original).
int32_t CompareUnits(const QChar *P1, int32_t Count1, const QChar *P2, int32_t Count2) {
    // Negative counts become 0, so such a text compares as empty.
    if (Count1 < 0)
        Count1 = 0;
    if (Count2 < 0)
        Count2 = 0;
    // Most texts compared are short names that differ early: a plain loop
    // over their first units costs less than setting up the vector compare,
    // which takes over past them.
    constexpr int32_t cShort = 16;
    // The loop stops at the end of the shorter text or after 16 units, whichever comes first.
    const int32_t n = std::min(std::min(Count1, Count2), cShort);
    for (int32_t i = 0; i < n; ++i)
        if (P1[i] != P2[i])
            return P1[i].unicode() < P2[i].unicode() ? -1 : 1;
    // Fewer than 16 units means the shorter text is used up with no difference found, so length
    // decides: "ab" against "abc" has n = 2 and gives -1.
    if (n < cShort)
        return Count1 < Count2 ? -1 : Count1 > Count2 ? 1 : 0;
    // Both texts have at least 16 units here, and those are equal. Either rest may be empty, which
    // then sorts first or, if both are, gives 0.
    const int c = QStringView(P1 + n, Count1 - n).compare(QStringView(P2 + n, Count2 - n), Qt::CaseSensitive);
    return SignOf(c);
}

// Comparing bytes is enough for equality but would not do for ordering: on a little-endian machine
// U+0100 is stored as 00 01 and U+00FF as FF 00, so the bytes order them the wrong way round. A
// count of 0 or less is a match and leaves the pointers untouched.
bool SameUnits(const QChar *P1, const QChar *P2, int32_t Count) {
    return Count <= 0 || std::memcmp(P1, P2, size_t(Count) * sizeof(QChar)) == 0;
}

// Orders by the upper-case form of each unit, so characters between the two ASCII letter ranges
// sort after letters: "a" becomes 0x41 and precedes "_" (0x5F), though case-sensitively 0x61
// follows it.
int32_t CompareUpper(const QChar *P1, int32_t Count1, const QChar *P2, int32_t Count2) {
    if (Count1 < 0)
        Count1 = 0;
    if (Count2 < 0)
        Count2 = 0;
    const int32_t n = Count1 < Count2 ? Count1 : Count2;
    for (int32_t i = 0; i < n; ++i) {
        const char16_t a = P1[i].unicode(), b = P2[i].unicode();
        // Identical units have identical upper-case forms, so the mapping is looked up only where
        // the texts differ.
        if (a == b)
            continue;
        const char16_t ua = CyStringCompare::UpperCodeUnit(a), ub = CyStringCompare::UpperCodeUnit(b);
        if (ua != ub)
            return ua < ub ? -1 : 1;
    }
    // No unit differed after mapping, so the shorter text comes first; "AB" and "ab" give 0.
    return Count1 < Count2 ? -1 : Count1 > Count2 ? 1 : 0;
}

// Both buffers must hold Count units. A count of 0 or less gives true, which makes an empty prefix
// match.
bool SameUpper(const QChar *P1, const QChar *P2, int32_t Count) {
    for (int32_t i = 0; i < Count; ++i) {
        const char16_t a = P1[i].unicode(), b = P2[i].unicode();
        if (a != b && CyStringCompare::UpperCodeUnit(a) != CyStringCompare::UpperCodeUnit(b))
            return false;
    }
    return true;
}

} // namespace

// UpperCodeUnit settles units below 0x80 itself and calls this for the rest.
char16_t CyStringCompare::UpperCodeUnitSlow(char16_t C) { return yChar::ToUpper(QChar(C)).unicode(); }

int32_t CyStringCompare::CompareCaseSensitive(const QChar *P1, int32_t Count1, const QChar *P2, int32_t Count2) {
    return CompareUnits(P1, Count1, P2, Count2);
}

int32_t CyStringCompare::CompareIgnoreCase(const QChar *P1, int32_t Count1, const QChar *P2, int32_t Count2) {
    return CompareUpper(P1, Count1, P2, Count2);
}

bool CyStringCompare::SameTextCaseSensitive(const QChar *P1, int32_t Count1, const QChar *P2, int32_t Count2) {
    // The length test must stay first: SameUnits reads Count1 units from both buffers.
    return Count1 == Count2 && SameUnits(P1, P2, Count1);
}

bool CyStringCompare::SameTextIgnoreCase(const QChar *P1, int32_t Count1, const QChar *P2, int32_t Count2) {
    return Count1 == Count2 && SameUpper(P1, P2, Count1);
}

bool CyStringCompare::StartsWithCaseSensitive(const QChar *P, int32_t Count, const QChar *SubP, int32_t SubCount) {
    return Count >= SubCount && SameUnits(P, SubP, SubCount);
}

bool CyStringCompare::StartsWithIgnoreCase(const QChar *P, int32_t Count, const QChar *SubP, int32_t SubCount) {
    return Count >= SubCount && SameUpper(P, SubP, SubCount);
}

bool CyStringCompare::StartsWithButNotSameCaseSensitive(const QChar *P, int32_t Count, const QChar *SubP,
                                                        int32_t SubCount) {
    // The strict test rejects a text equal to SubP and also keeps the read within P.
    return SubCount < Count && SameUnits(P, SubP, SubCount);
}

bool CyStringCompare::StartsWithButNotSameIgnoreCase(const QChar *P, int32_t Count, const QChar *SubP,
                                                     int32_t SubCount) {
    return SubCount < Count && SameUpper(P, SubP, SubCount);
}

int32_t CyStringCompare::CompareCaseSensitive(const QString &S1, const QString &S2) {
    return CompareUnits(S1.constData(), int32_t(S1.size()), S2.constData(), int32_t(S2.size()));
}

int32_t CyStringCompare::CompareIgnoreCase(const QString &S1, const QString &S2) {
    return CompareUpper(S1.constData(), int32_t(S1.size()), S2.constData(), int32_t(S2.size()));
}

bool CyStringCompare::SameTextCaseSensitive(const QString &S1, const QString &S2) {
    return SameTextCaseSensitive(S1.constData(), int32_t(S1.size()), S2.constData(), int32_t(S2.size()));
}

bool CyStringCompare::SameTextIgnoreCase(const QString &S1, const QString &S2) {
    return SameTextIgnoreCase(S1.constData(), int32_t(S1.size()), S2.constData(), int32_t(S2.size()));
}

bool CyStringCompare::StartsWithCaseSensitive(const QString &S, const QString &SubS) {
    return StartsWithCaseSensitive(S.constData(), int32_t(S.size()), SubS.constData(), int32_t(SubS.size()));
}

bool CyStringCompare::StartsWithIgnoreCase(const QString &S, const QString &SubS) {
    return StartsWithIgnoreCase(S.constData(), int32_t(S.size()), SubS.constData(), int32_t(SubS.size()));
}

bool CyStringCompare::StartsWithButNotSameCaseSensitive(const QString &S, const QString &SubS) {
    return StartsWithButNotSameCaseSensitive(S.constData(), int32_t(S.size()), SubS.constData(), int32_t(SubS.size()));
}

bool CyStringCompare::StartsWithButNotSameIgnoreCase(const QString &S, const QString &SubS) {
    return StartsWithButNotSameIgnoreCase(S.constData(), int32_t(S.size()), SubS.constData(), int32_t(SubS.size()));
}
