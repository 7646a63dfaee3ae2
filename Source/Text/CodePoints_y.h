#pragma once
// Code-point escapes (\xHH, \x{H...}) of a replace-with text, resolved before
// the template is read, with the typed offset of every resulting character.

#include "Collections/Quintle_y.h"

#include <vector>

using TyArrayOfInteger = std::vector<int32_t>;

// An escape that gives no usable code point; Offset is that of its backslash.
class CodePointException : public CyException {
public:
    CodePointException(int32_t Offset, const QString &CodePoint);
    int32_t getOffset() const { return _Offset; }

private:
    int32_t _Offset;
};

struct CyCodePoints {
    // Offsets[i] is the index in Escaped of the character that gave result
    // character i (only the first EscapedWithoutCodePoints.size() entries
    // count). Tab, line feed, carriage return, backslash and dollar sign come
    // out as the template's own escapes (\t, \n, \r, \\, $$), so a code point
    // never starts a template sequence.
    static void UnescapeCodePoints(const QString &Escaped, QString &EscapedWithoutCodePoints,
                                   TyArrayOfInteger &Offsets);
};
