#pragma once
// Ordinal string comparison for program logic: code unit by code unit by
// numeric value, optionally ignoring case through the simple (one-to-one)
// upper-case mapping of each code unit, never by locale. A proper prefix
// sorts first. The comparisons give -1, 0 or 1.

#include <QChar>
#include <QString>

#include <cstdint>

class CyStringCompare {
public:
    CyStringCompare() = delete;

    static int32_t CompareCaseSensitive(const QChar *P1, int32_t Count1, const QChar *P2, int32_t Count2);
    static int32_t CompareIgnoreCase(const QChar *P1, int32_t Count1, const QChar *P2, int32_t Count2);
    static bool SameTextCaseSensitive(const QChar *P1, int32_t Count1, const QChar *P2, int32_t Count2);
    static bool SameTextIgnoreCase(const QChar *P1, int32_t Count1, const QChar *P2, int32_t Count2);
    static bool StartsWithCaseSensitive(const QChar *P, int32_t Count, const QChar *SubP, int32_t SubCount);
    static bool StartsWithIgnoreCase(const QChar *P, int32_t Count, const QChar *SubP, int32_t SubCount);
    // True only for a proper prefix: the text is strictly longer.
    static bool StartsWithButNotSameCaseSensitive(const QChar *P, int32_t Count, const QChar *SubP, int32_t SubCount);
    static bool StartsWithButNotSameIgnoreCase(const QChar *P, int32_t Count, const QChar *SubP, int32_t SubCount);

    static int32_t CompareCaseSensitive(const QString &S1, const QString &S2);
    static int32_t CompareIgnoreCase(const QString &S1, const QString &S2);
    static bool SameTextCaseSensitive(const QString &S1, const QString &S2);
    static bool SameTextIgnoreCase(const QString &S1, const QString &S2);
    static bool StartsWithCaseSensitive(const QString &S, const QString &SubS);
    static bool StartsWithIgnoreCase(const QString &S, const QString &SubS);
    static bool StartsWithButNotSameCaseSensitive(const QString &S, const QString &SubS);
    static bool StartsWithButNotSameIgnoreCase(const QString &S, const QString &SubS);

    // The simple upper-case mapping of one code unit, the key of the
    // case-ignoring comparisons (a surrogate maps to itself).
    static char16_t UpperCodeUnit(char16_t C) {
        if (C < 0x80)
            return (C >= u'a' && C <= u'z') ? char16_t(C - 0x20) : C;
        return UpperCodeUnitSlow(C);
    }

private:
    static char16_t UpperCodeUnitSlow(char16_t C);
};
