#pragma once
// Grapheme clusters of a line of UTF-16 code units: what a reader takes for
// one character (a letter with its combining marks, an emoji with its
// modifier, a flag of two regional indicators). Positions count code units
// from 0; a boundary lies between two clusters, and 0 and Count are
// boundaries. Plain text (below U+0300, not after a prepending character)
// is answered without Unicode's tables.

#include <cstdint>

// A boundary without a look at Unicode's tables: no cluster goes on past a
// unit below U+0300 (a combining mark, a joiner, a jamo, a regional
// indicator and a surrogate all lie above it) unless the unit before it is a
// prepending character (U+0600 and above) or CR before LF.
inline bool IsPlainClusterBoundary(const char16_t *Text, int32_t Count, int32_t Pos) {
    if (Pos <= 0 || Pos >= Count)
        return true;
    const char16_t u = Text[Pos], v = Text[Pos - 1];
    return u < 0x300 && v < 0x600 && !(v == u'\r' && u == u'\n');
}

bool IsClusterBoundary(const char16_t *Text, int32_t Count, int32_t Pos);
// The first boundary after Pos (Count at the end).
int32_t NextClusterBoundary(const char16_t *Text, int32_t Count, int32_t Pos);
// The last boundary before Pos (0 at the start).
int32_t PrevClusterBoundary(const char16_t *Text, int32_t Count, int32_t Pos);
