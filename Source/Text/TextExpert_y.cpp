/*
 * Decides where words begin and end by comparing the characters on either side of a position.
 * IsTransition is the shared test; the begin and end checks add the head and tail cases, the Find
 * methods step with Walk until such a check holds, and FindWord combines both directions.
 */
#include "Text/TextExpert_y.h"

bool CyTextExpert::IsTransition(QChar Ch1, QChar Ch2, bool WhitespaceOK) {
    if (!WhitespaceOK && IsWhitespace(Ch2))
        return false;
    if (IsWhitespace(Ch1) && IsWhitespace(Ch2))
        return false;
    if (IsWordChar(Ch1) && IsWordChar(Ch2))
        return false;
    return true;
}

bool CyTextExpert::IsBeginOfWord(const QString &Text, int32_t Index, bool WhitespaceOK) {
    const int32_t tail = TailOfText(Text);
    if (Index < 1 || Index > tail)
        return false;
    if (Text.isEmpty())
        return WhitespaceOK;
    if (Index == 1)
        return WhitespaceOK || !IsWhitespace(Text[0]);
    if (Index == tail)
        return WhitespaceOK;
    // Position Index lies between Text[Index - 2] and Text[Index - 1]: in "ab cd", position 3
    // compares b with the space.
    return IsTransition(Text[Index - 2], Text[Index - 1], WhitespaceOK);
}

bool CyTextExpert::IsEndOfWord(const QString &Text, int32_t Index) {
    const int32_t tail = TailOfText(Text);
    if (Index < 1 || Index > tail)
        return false;
    if (Index == 1 || Index == tail)
        return true;
    return IsTransition(Text[Index - 1], Text[Index - 2], true);
}

namespace {
template <class Is> void Walk(const QString &Text, int32_t &Index, int32_t Direction, Is IsStop) {
    if (Direction == -1) {
        // Steps before testing, so a boundary at the start position is not reported again. The
        // loop ends by equality, so Index must already lie between 1 and the tail.
        while (Index != 1)
            if (IsStop(--Index))
                return;
    } else if (Direction == 1) {
        while (Index != CyTextExpert::TailOfText(Text))
            if (IsStop(++Index))
                return;
    }
}
} // namespace

bool CyTextExpert::FindBeginOfWord(const QString &Text, int32_t &Index, int32_t Direction, bool WhitespaceOK) {
    Walk(Text, Index, Direction, [&](int32_t I) { return IsBeginOfWord(Text, I, WhitespaceOK); });
    return true;
}

bool CyTextExpert::FindEndOfWord(const QString &Text, int32_t &Index, int32_t Direction) {
    Walk(Text, Index, Direction, [&](int32_t I) { return IsEndOfWord(Text, I); });
    return true;
}

bool CyTextExpert::FindWord(const QString &Text, int32_t Index, int32_t &BeginOfWord, int32_t &EndOfWord) {
    BeginOfWord = Index;
    if (!IsBeginOfWord(Text, BeginOfWord, true))
        FindBeginOfWord(Text, BeginOfWord, -1, true);
    // EndOfWord is not set in this case.
    if (BeginOfWord == TailOfText(Text))
        return false;
    // For "ab cd" and Index 2, the begin has moved back to 1 and the end is found at once at 3.
    EndOfWord = Index + 1;
    if (!IsEndOfWord(Text, EndOfWord))
        FindEndOfWord(Text, EndOfWord, 1);
    return true;
}
