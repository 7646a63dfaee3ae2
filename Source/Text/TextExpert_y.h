#pragma once
// Word boundaries in a string, for word-wise caret moves and word selection.
// Positions lie between characters: position i is before character i (from
// 1), the tail is length + 1. Three classes of characters: whitespace (tab
// and space only), word characters (letters and digits, "_" and "-") and
// everything else; a run of whitespace or of word characters is one unit,
// every other character a unit of its own.

#include <QString>

struct CyTextExpert {
    // The word Index touches: from BeginOfWord up to EndOfWord (exclusive);
    // false at the tail.
    static bool FindWord(const QString &Text, int32_t Index, int32_t &BeginOfWord, int32_t &EndOfWord);
    // Move Index to the previous (Direction -1) or next (+1) begin or end of
    // a word, at the latest to the head or tail; always true.
    static bool FindBeginOfWord(const QString &Text, int32_t &Index, int32_t Direction, bool WhitespaceOK);
    static bool FindEndOfWord(const QString &Text, int32_t &Index, int32_t Direction);
    static bool IsHeadOfText(const QString &, int32_t Index) { return Index == 1; }
    static bool IsTailOfText(const QString &Text, int32_t Index) { return Index == Text.size() + 1; }
    // With WhitespaceOK false a word never begins in front of whitespace and
    // the tail is no begin.
    static bool IsBeginOfWord(const QString &Text, int32_t Index, bool WhitespaceOK);
    static bool IsEndOfWord(const QString &Text, int32_t Index);
    static bool IsWhitespace(const QString &Text, int32_t Index) { return IsWhitespace(Text[Index - 1]); }
    // False when WhitespaceOK is false and Ch2 is whitespace; otherwise true
    // unless both are whitespace or both are word characters.
    static bool IsTransition(QChar Ch1, QChar Ch2, bool WhitespaceOK);
    static int32_t HeadOfText(const QString &) { return 1; }
    static int32_t TailOfText(const QString &Text) { return int32_t(Text.size()) + 1; }

    static bool IsWhitespace(QChar Ch) { return Ch == u'\t' || Ch == u' '; }
    static bool IsWordChar(QChar Ch) { return Ch.isLetterOrNumber() || Ch == u'_' || Ch == u'-'; }
};
