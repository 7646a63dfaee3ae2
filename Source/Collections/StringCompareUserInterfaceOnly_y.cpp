/*
 * Orders and matches texts as the user's locale sees them. The QString overloads pass their
 * buffers to the pointer overloads, which all end in one Compare helper. That helper fetches a
 * cached collator for the current thread and case mode, and shortens the work when the locale is
 * C. The equality and prefix tests check lengths first, then ask whether the collator ranks the
 * texts equal.
 */
#include "Collections/StringCompareUserInterfaceOnly_y.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <optional>

namespace {

// One collator per thread and case mode, rebuilt when the default locale
// changes (QCollator is not thread-safe and costly to create).
struct TyCollatorOfThread {
    // Empty until the thread first compares in this case mode.
    std::optional<QCollator> Collator;
    // The locale the collator was built for, compared on each call to notice a change of the
    // default.
    QLocale Locale;
    bool IsC = false;
};

// The reference points into the calling thread's own storage, so it needs no lock but must not be
// handed to another thread. A later call with the same case mode may rebuild the collator behind
// it.
const TyCollatorOfThread &CollatorFor(Qt::CaseSensitivity Cs) {
    thread_local TyCollatorOfThread cache[2];
    TyCollatorOfThread &c = cache[Cs == Qt::CaseSensitive ? 0 : 1];
    // A default-built QLocale takes the application's default locale as it is now, which is how a
    // switch made since the last call is seen.
    const QLocale locale;
    if (!c.Collator || c.Locale != locale) {
        c.Collator.emplace(locale);
        // A newly built collator does not carry over the case mode of the one it replaces, so it
        // is set after each rebuild.
        c.Collator->setCaseSensitivity(Cs);
        c.Locale = locale;
        c.IsC = locale.language() == QLocale::C;
    }
    return c;
}

int32_t Compare(Qt::CaseSensitivity Cs, const QChar *P1, int32_t Count1, const QChar *P2, int32_t Count2) {
    const TyCollatorOfThread &c = CollatorFor(Cs);
    // A negative count is taken as an empty text.
    qsizetype n1 = Count1 < 0 ? 0 : Count1, n2 = Count2 < 0 ? 0 : Count2;
    if (c.IsC) {
        // The C locale compares unit by unit (folded when case is ignored),
        // so a beginning the two share decides nothing and is skipped: a
        // sorted folder's names mostly differ only near their ends. A high
        // surrogate stays, since it folds together with the unit after it.
        const qsizetype shorter = std::min(n1, n2);
        // Counts the leading units both texts share: for "IMG_0012" and "IMG_0013" it reaches 7,
        // and only "2" and "3" go to the collator.
        qsizetype same = 0;
        while (same < shorter && P1[same] == P2[same])
            ++same;
        // Steps back so that two pairs with the same high surrogate but different low ones are
        // still compared as whole pairs.
        while (same > 0 && P1[same - 1].isHighSurrogate())
            --same;
        P1 += same;
        P2 += same;
        n1 -= same;
        n2 -= same;
    }
    // Only the sign of the collator's result is used, so it is reduced to -1, 0 or 1. If one text
    // is a prefix of the other, an empty rest is compared here with what remains.
    const int r = c.Collator->compare(P1, n1, P2, n2);
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

} // namespace

int32_t CyStringCompareUserInterfaceOnly::CompareCaseSensitive(const QChar *P1, int32_t Count1, const QChar *P2,
                                                               int32_t Count2) {
    return Compare(Qt::CaseSensitive, P1, Count1, P2, Count2);
}

int32_t CyStringCompareUserInterfaceOnly::CompareIgnoreCase(const QChar *P1, int32_t Count1, const QChar *P2,
                                                            int32_t Count2) {
    return Compare(Qt::CaseInsensitive, P1, Count1, P2, Count2);
}

bool CyStringCompareUserInterfaceOnly::SameTextCaseSensitive(const QChar *P1, int32_t Count1, const QChar *P2,
                                                             int32_t Count2) {
    // Texts of different length are never the same, even if the collator would rank them equal.
    return Count1 == Count2 && CompareCaseSensitive(P1, Count1, P2, Count2) == 0;
}

bool CyStringCompareUserInterfaceOnly::StartsWithCaseSensitive(const QChar *P, int32_t Count, const QChar *SubP,
                                                               int32_t SubCount) {
    // The length test comes first because the first SubCount units of P are then read. Just that
    // beginning is compared, so what follows it in P has no influence.
    return Count >= SubCount && CompareCaseSensitive(P, SubCount, SubP, SubCount) == 0;
}

bool CyStringCompareUserInterfaceOnly::StartsWithIgnoreCase(const QChar *P, int32_t Count, const QChar *SubP,
                                                            int32_t SubCount) {
    return Count >= SubCount && CompareIgnoreCase(P, SubCount, SubP, SubCount) == 0;
}

bool CyStringCompareUserInterfaceOnly::SameTextIgnoreCase(const QChar *P1, int32_t Count1, const QChar *P2,
                                                          int32_t Count2) {
    return Count1 == Count2 && CompareIgnoreCase(P1, Count1, P2, Count2) == 0;
}

int32_t CyStringCompareUserInterfaceOnly::CompareCaseSensitive(const QString &S1, const QString &S2) {
    return CompareCaseSensitive(S1.constData(), int32_t(S1.size()), S2.constData(), int32_t(S2.size()));
}

int32_t CyStringCompareUserInterfaceOnly::CompareIgnoreCase(const QString &S1, const QString &S2) {
    return CompareIgnoreCase(S1.constData(), int32_t(S1.size()), S2.constData(), int32_t(S2.size()));
}

bool CyStringCompareUserInterfaceOnly::SameTextCaseSensitive(const QString &S1, const QString &S2) {
    return SameTextCaseSensitive(S1.constData(), int32_t(S1.size()), S2.constData(), int32_t(S2.size()));
}

bool CyStringCompareUserInterfaceOnly::SameTextIgnoreCase(const QString &S1, const QString &S2) {
    return SameTextIgnoreCase(S1.constData(), int32_t(S1.size()), S2.constData(), int32_t(S2.size()));
}

bool CyStringCompareUserInterfaceOnly::StartsWithCaseSensitive(const QString &S, const QString &SubS) {
    return StartsWithCaseSensitive(S.constData(), int32_t(S.size()), SubS.constData(), int32_t(SubS.size()));
}

bool CyStringCompareUserInterfaceOnly::StartsWithIgnoreCase(const QString &S, const QString &SubS) {
    return StartsWithIgnoreCase(S.constData(), int32_t(S.size()), SubS.constData(), int32_t(SubS.size()));
}
