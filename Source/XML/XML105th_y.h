#pragma once
// Constant-time XML 1.0 (fifth edition) character tests by table lookup, one
// entry per UTF-16 code unit. A surrogate code unit is in no class; the
// code-point forms answer for whole characters, supplementary ones included.

#include "Collections/Quintle_y.h"

class CyXML105th {
public:
    static bool IsChar(QChar Ch) { return Flags(Ch) & FlagChar; }
    static bool IsNameChar(QChar Ch) { return Flags(Ch) & FlagNameChar; }
    static bool IsNameStartChar(QChar Ch) { return Flags(Ch) & FlagNameStartChar; }
    static bool IsWhitespaceChar(QChar Ch) { return Flags(Ch) & FlagWhitespaceChar; }

    // Whole code points: the tables below U+10000, and [#x10000-#xEFFFF]
    // (NameStartChar and NameChar) or [#x10000-#x10FFFF] (Char) above.
    static bool IsCharCodePoint(char32_t C) { return C < 0x10000 ? IsChar(QChar(char16_t(C))) : C <= 0x10FFFF; }
    static bool IsNameStartCodePoint(char32_t C) {
        return C < 0x10000 ? IsNameStartChar(QChar(char16_t(C))) : C <= 0xEFFFF;
    }
    static bool IsNameCodePoint(char32_t C) { return C < 0x10000 ? IsNameChar(QChar(char16_t(C))) : C <= 0xEFFFF; }

private:
    enum : uint8_t { FlagChar = 1, FlagNameChar = 2, FlagNameStartChar = 4, FlagWhitespaceChar = 8 };
    static const uint8_t *Table();
    static uint8_t Flags(QChar Ch) {
        static const uint8_t *const table = Table();
        return table[Ch.unicode()];
    }
};
