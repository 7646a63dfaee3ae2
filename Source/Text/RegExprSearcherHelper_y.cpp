#include "Text/RegExprSearcherHelper_y.h"

#include <cstdint>
#include <cstring>

namespace {

// Walks a pattern as the library reads it and calls Entry at every
// backslash outside a character class, a \Q...\E quote and a comment group;
// Entry answers how many characters it took (0: none, the backslash and the
// character after it are skipped together).
template <class F> void ForEachEscape(const QString &S, F Entry) {
    const qsizetype n = S.size();
    bool inClass = false;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = S[i];
        if (c == u'\\') {
            if (i + 1 < n && S[i + 1] == u'Q') {
                // Quoted text runs to \E or the end; nothing in it is an escape.
                const qsizetype e = S.indexOf(QLatin1String("\\E"), i + 2);
                i = e < 0 ? n : e + 2;
                continue;
            }
            if (!inClass) {
                const qsizetype taken = Entry(i);
                if (taken > 0) {
                    i += taken;
                    continue;
                }
            }
            i += i + 1 < n ? 2 : 1;
            continue;
        }
        if (inClass) {
            if (c == u'[' && i + 1 < n && (S[i + 1] == u':' || S[i + 1] == u'.' || S[i + 1] == u'=')) {
                // A POSIX class name such as [:alpha:] inside the class.
                const QString close = QString(S[i + 1]) + QLatin1Char(']');
                const qsizetype e = S.indexOf(close, i + 2);
                if (e >= 0) {
                    i = e + 2;
                    continue;
                }
            }
            if (c == u']')
                inClass = false;
            ++i;
            continue;
        }
        if (c == u'[') {
            inClass = true;
            ++i;
            if (i < n && S[i] == u'^')
                ++i;
            if (i < n && S[i] == u']')
                ++i; // a leading ] is a member, not the end
            continue;
        }
        if (c == u'(' && S.mid(i, 3) == QLatin1String("(?#")) {
            const qsizetype e = S.indexOf(QLatin1Char(')'), i + 3);
            i = e < 0 ? n : e + 1;
            continue;
        }
        ++i;
    }
}

bool IsHexDigit(QChar C) {
    const char16_t c = C.unicode();
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

// Does S hold Text at I, reading '#' in Text as A or a (newline) or D or d
// (carriage return)?
bool At(const QString &S, qsizetype I, const char *Text, char16_t Digit) {
    for (qsizetype k = 0; Text[k]; ++k) {
        if (I + k >= S.size())
            return false;
        const QChar c = S[I + k];
        if (Text[k] == '#') {
            if (c.toUpper().unicode() != Digit)
                return false;
        } else if (c != QLatin1Char(Text[k])) {
            return false;
        }
    }
    return true;
}

void Put(QString &R, qsizetype I, qsizetype Length, const QString &Tail) {
    // Filler dollar signs, then the escape; always Length characters.
    for (qsizetype k = 0; k < Length - Tail.size(); ++k)
        R[I + k] = QLatin1Char('$');
    for (qsizetype k = 0; k < Tail.size(); ++k)
        R[I + Length - Tail.size() + k] = Tail[k];
}

} // namespace

QString CyRegExprSearcherHelper::EscapePatterns(const QString &Escaped) {
    // First pass: hexadecimal newline and carriage-return escapes.
    QString first = Escaped;
    ForEachEscape(Escaped, [&](qsizetype i) -> qsizetype {
        static const char *const forms[] = {"\\x{000#}", "\\x{00#}", "\\x{0#}", "\\x{#}", "\\x0#"};
        for (const char16_t digit : {u'A', u'D'}) {
            const QString tail = digit == u'A' ? QStringLiteral("\\n") : QStringLiteral("\\r");
            for (const char *form : forms)
                if (At(Escaped, i, form, digit)) {
                    const qsizetype length = qsizetype(strlen(form));
                    Put(first, i, length, tail);
                    return length;
                }
            // The one-digit form only when no second digit follows: \xA0 is
            // the no-break space.
            if (At(Escaped, i, "\\x#", digit) && !(i + 3 < Escaped.size() && IsHexDigit(Escaped[i + 3]))) {
                Put(first, i, 3, tail);
                return 3;
            }
        }
        return 0;
    });
    // Second pass: newline escapes to \R.
    QString second = first;
    ForEachEscape(first, [&](qsizetype i) -> qsizetype {
        if (At(first, i, "\\r", 0)) {
            // \r, up to six filler assertions, then \n: one newline sequence.
            qsizetype j = i + 2;
            while (j < first.size() && j - (i + 2) < 6 && first[j] == u'$')
                ++j;
            if (At(first, j, "\\n", 0)) {
                Put(second, i, j + 2 - i, QStringLiteral("\\R"));
                return j + 2 - i;
            }
            Put(second, i, 2, QStringLiteral("\\R"));
            return 2;
        }
        if (At(first, i, "\\n", 0)) {
            Put(second, i, 2, QStringLiteral("\\R"));
            return 2;
        }
        return 0;
    });
    return second;
}

int32_t CyRegExprSearcherHelper::CountNewlines(const QString &Escaped) {
    int32_t count = 0;
    ForEachEscape(Escaped, [&](qsizetype i) -> qsizetype {
        if (i + 1 < Escaped.size() && Escaped[i + 1] == u'R') {
            ++count;
            return 2;
        }
        return 0;
    });
    return count;
}
