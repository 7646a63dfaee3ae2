#pragma once
// Where a token or value lies: its line, that line's first code unit and the
// position itself. The line position is P - LineP + 1; nothing stores a column.

#include <cstdint>

struct TyJSONLocation {
    int32_t Line;
    const char16_t *LineP;
    const char16_t *P;
};
using PyJSONLocation = TyJSONLocation *;

inline int32_t JSONLinepos(const TyJSONLocation &L) { return int32_t(L.P - L.LineP) + 1; }
