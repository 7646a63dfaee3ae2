/*
 * Writes tabs and line ends as \t and \n and reads them back, taking each run of backslashes as a
 * whole. A run has a special meaning only before n or t, where two backslashes stand for one and
 * an odd one forms the escape. Both directions must keep to this same rule, or a round trip
 * changes the text.
 */
#include "Text/E2UWhitespace_y.h"

QString CyE2UWhitespace::Escape(const QString &Unescaped) {
    QString r;
    r.reserve(Unescaped.size() * 2);
    const qsizetype n = Unescaped.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = Unescaped[i];
        if (c == u'\t') {
            r += QLatin1String("\\t");
            ++i;
        } else if (c == u'\n' || c == u'\r') {
            i += (c == u'\r' && i + 1 < n && Unescaped[i + 1] == u'\n') ? 2 : 1;
            r += QLatin1String("\\n");
        } else if (c == u'\\') {
            qsizetype k = 0;
            while (i + k < n && Unescaped[i + k] == u'\\')
                ++k;
            i += k;
            const QChar next = i < n ? Unescaped[i] : QChar();
            // Left single, a backslash before a real n or t would read back as an escape. One
            // backslash and n become \\n, which Unescape turns into the same two characters.
            if (i < n && (next == u'n' || next == u't')) {
                r += QString(2 * k, QLatin1Char('\\'));
                r += next;
                ++i;
            } else if (i < n && (next == u'\t' || next == u'\n' || next == u'\r')) {
                // The whitespace's own escape follows the doubled run.
                r += QString(2 * k, QLatin1Char('\\'));
            } else {
                // Before any other character, or at the end, the run cannot be misread and stays
                // as it is: C:\dir is unchanged.
                r += QString(k, QLatin1Char('\\'));
            }
        } else {
            r += c;
            ++i;
        }
    }
    return r;
}

QString CyE2UWhitespace::Unescape(const QString &Escaped, const QString &NL) {
    QString r;
    r.reserve(Escaped.size() * std::max<qsizetype>(1, NL.size() / 2));
    const qsizetype n = Escaped.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = Escaped[i];
        if (c != u'\\') {
            r += c;
            ++i;
            continue;
        }
        qsizetype k = 0;
        while (i + k < n && Escaped[i + k] == u'\\')
            ++k;
        i += k;
        const QChar next = i < n ? Escaped[i] : QChar();
        if (i < n && (next == u'n' || next == u't')) {
            // Three backslashes before n give one backslash and NL; two give one backslash and the
            // letter n.
            r += QString(k / 2, QLatin1Char('\\'));
            if (k % 2)
                r += next == u'n' ? NL : QStringLiteral("\t");
            else
                r += next;
            ++i;
        } else {
            r += QString(k, QLatin1Char('\\')); // the character after it follows as usual
        }
    }
    return r;
}
