#pragma once
// Word boundaries of editor text, per UTF-16 code unit: whitespace (tab,
// space), word characters (letters, digits, "_" and "-") and everything else,
// each character of which is a word of its own.

#include <QChar>

struct CyTextExpert {
    // False when WhitespaceOK is false and Ch2 is whitespace; otherwise true
    // unless both are whitespace or both are word characters.
    static bool IsTransition(QChar Ch1, QChar Ch2, bool WhitespaceOK);
    static bool IsWhitespace(QChar Ch) { return Ch == u'\t' || Ch == u' '; }
    static bool IsWordChar(QChar Ch) { return Ch.isLetterOrNumber() || Ch == u'_' || Ch == u'-'; }
};
