/*
 * Flattens a text to one line in a single pass; the way back returns its input, as a space no
 * longer tells what it was.
 */
#include "Text/E2UNewlines_y.h"

QString CyE2UNewlines::Escape(const QString &Unescaped) {
    QString r;
    r.reserve(Unescaped.size());
    const qsizetype n = Unescaped.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = Unescaped[i];
        // Skips the CR of a CR LF pair, so the pair gives one space.
        if (c == u'\r' && i + 1 < n && Unescaped[i + 1] == u'\n')
            ++i;
        r += (c == u'\t' || c == u'\n' || c == u'\r') ? QChar(u' ') : c;
    }
    return r;
}

QString CyE2UNewlines::Unescape(const QString &Escaped) { return Escaped; }
