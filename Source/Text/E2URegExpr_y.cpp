/*
 * Writes a text as a one-line regular expression and reads such a line back, each in a single pass
 * with a little look-ahead. CR, LF and CR LF all become \n, so the kind of line end is lost and
 * Unescape puts in the NL it is given.
 */
#include "Text/E2URegExpr_y.h"

QString CyE2URegExpr::Escape(const QString &Unescaped) {
    QString r;
    r.reserve(Unescaped.size() * 2);
    const qsizetype n = Unescaped.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = Unescaped[i];
        switch (c.unicode()) {
        case u'\t':
            r += QLatin1String("\\t");
            break;
        case u'\r':
            // Steps onto the LF of a CR LF pair, so the pair gives one \n and not two.
            if (i + 1 < n && Unescaped[i + 1] == u'\n')
                ++i;
            r += QLatin1String("\\n");
            break;
        case u'\n':
            r += QLatin1String("\\n");
            break;
        case u'\\':
        case u'$':
        case u'(':
        case u')':
        case u'*':
        case u'+':
        case u'.':
        case u'?':
        case u'[':
        case u']':
        case u'^':
        case u'{':
        case u'|':
        case u'}':
            // The text a.b becomes a\.b, and the default case of Unescape takes the backslash off
            // again.
            r += QLatin1Char('\\');
            r += c;
            break;
        default:
            r += c;
            break;
        }
    }
    return r;
}

QString CyE2URegExpr::Unescape(const QString &Escaped, const QString &NL) {
    QString r;
    // An escape of two characters grows to NL at most, so with an NL of one or two units the
    // length of Escaped is room enough.
    r.reserve(Escaped.size() * std::max<qsizetype>(1, NL.size() / 2));
    const qsizetype n = Escaped.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = Escaped[i];
        if (c != u'\\') {
            r += c;
            continue;
        }
        if (++i >= n)
            break; // a backslash at the very end gives nothing
        const QChar e = Escaped[i];
        switch (e.unicode()) {
        case u'n':
        case u'R':
            r += NL;
            break;
        case u'r':
            // \r\n is one line end, not two.
            if (i + 2 < n && Escaped[i + 1] == u'\\' && Escaped[i + 2] == u'n')
                i += 2;
            r += NL;
            break;
        case u't':
            r += QLatin1Char('\t');
            break;
        default:
            // Both characters are used up here, so \\n gives a backslash and the letter n, not a
            // line end.
            r += e;
            break; // \\ and any other escaped character
        }
    }
    return r;
}
