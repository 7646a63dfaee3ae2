#pragma once
// String comparison by the user's locale, for the order of what the user
// sees only (never for program logic: use CyStringCompare there). The
// comparisons give -1, 0 or 1; the SameText tests still demand equal lengths.

#include <QChar>
#include <QString>

#include <cstdint>

class CyStringCompareUserInterfaceOnly {
public:
    CyStringCompareUserInterfaceOnly() = delete;

    static int32_t CompareCaseSensitive(const QChar *P1, int32_t Count1, const QChar *P2, int32_t Count2);
    static int32_t CompareIgnoreCase(const QChar *P1, int32_t Count1, const QChar *P2, int32_t Count2);
    static bool SameTextCaseSensitive(const QChar *P1, int32_t Count1, const QChar *P2, int32_t Count2);
    static bool StartsWithCaseSensitive(const QChar *P, int32_t Count, const QChar *SubP, int32_t SubCount);
    static bool StartsWithIgnoreCase(const QChar *P, int32_t Count, const QChar *SubP, int32_t SubCount);
    static bool SameTextIgnoreCase(const QChar *P1, int32_t Count1, const QChar *P2, int32_t Count2);

    static int32_t CompareCaseSensitive(const QString &S1, const QString &S2);
    static int32_t CompareIgnoreCase(const QString &S1, const QString &S2);
    static bool SameTextCaseSensitive(const QString &S1, const QString &S2);
    static bool SameTextIgnoreCase(const QString &S1, const QString &S2);
    static bool StartsWithCaseSensitive(const QString &S, const QString &SubS);
    static bool StartsWithIgnoreCase(const QString &S, const QString &SubS);
};
