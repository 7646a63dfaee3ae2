/*
 * Plain text becomes a PCRE2 pattern in one of two ways, picked by a flag. The passive way hands
 * the whole text to the shared literal escaping; the active way walks it by runs of backslashes,
 * so that one before n or t can act as an escape. Both rely on CyLiteralMatcher for what is
 * special, and the self-check holds both to one table.
 */
#include "Text/PCRE2Escaper_y.h"

#include "Collections/Assert_y.h"
#include "Collections/LiteralMatcher_y.h"

QString CyPCRE2Escaper::Escape(const QString &RegExpr, bool ActiveNLTab) {
    return ActiveNLTab ? EscapeActiveNewlineTab(RegExpr) : EscapePassiveNewlineTab(RegExpr);
}

QString CyPCRE2Escaper::EscapePassiveNewlineTab(const QString &RegExpr) {
    // One escaping for core string replacement and the plain-text searcher.
    return CyLiteralMatcher::EscapeLiteral(RegExpr);
}

QString CyPCRE2Escaper::EscapeActiveNewlineTab(const QString &RegExpr) {
    const qsizetype n = RegExpr.size();
    QString r;
    // No unit grows to more than two, so this room covers the worst case.
    r.reserve(n * 2);
    qsizetype i = 0;
    while (i < n) {
        const QChar c = RegExpr[i];
        if (c != u'\\') {
            if (CyLiteralMatcher::IsEscapedUnit(c.unicode()))
                r += QLatin1Char('\\');
            r += c;
            ++i;
            continue;
        }
        // The run is measured whole because the unit after it decides how its backslashes are
        // read.
        qsizetype k = 0;
        while (i + k < n && RegExpr[i + k] == u'\\')
            ++k;
        i += k;
        if (i >= n) {
            // With nothing left to escape, each backslash is literal; an unpaired one at the end
            // would make the pattern invalid.
            r += QString(2 * k, QLatin1Char('\\'));
            break;
        }
        const QChar next = RegExpr[i];
        ++i;
        if (next == u'n') {
            // Odd: pairs of literal backslashes, then any newline sequence.
            r += QString(k, QLatin1Char('\\'));
            // Three backslashes and n give one literal backslash and a newline; four give two
            // literal backslashes and the letter n.
            r += (k % 2) ? QLatin1Char('R') : QLatin1Char('n');
        } else if (next == u't') {
            r += QString(k, QLatin1Char('\\'));
            r += QLatin1Char('t');
        } else {
            r += QString(2 * k, QLatin1Char('\\'));
            if (CyLiteralMatcher::IsEscapedUnit(next.unicode()))
                r += QLatin1Char('\\');
            r += next;
        }
    }
    return r;
}

void CyPCRE2Escaper::SelfCheck() {
    struct Row {
        const char *Input, *Active, *Passive;
    };
    static const Row rows[] = {
        {"^", "\\^", "\\^"},
        {"\\", "\\\\", "\\\\"},
        {"\\a", "\\\\a", "\\\\a"},
        {"\\n", "\\R", "\\\\n"},
        {"\\t", "\\t", "\\\\t"},
        {"\\\\\\\\", "\\\\\\\\\\\\\\\\", "\\\\\\\\\\\\\\\\"},
        {"\\\\\\\\a", "\\\\\\\\\\\\\\\\a", "\\\\\\\\\\\\\\\\a"},
        {"\\\\\\\\n", "\\\\\\\\n", "\\\\\\\\\\\\\\\\n"},
        {"\\\\\\\\t", "\\\\\\\\t", "\\\\\\\\\\\\\\\\t"},
    };
    for (const Row &row : rows) {
        const QString input = QString::fromLatin1(row.Input);
        yAssert(EscapeActiveNewlineTab(input) == QLatin1String(row.Active), __FILE__, __LINE__);
        yAssert(EscapePassiveNewlineTab(input) == QLatin1String(row.Passive), __FILE__, __LINE__);
    }
}
