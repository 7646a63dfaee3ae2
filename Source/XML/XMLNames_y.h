#pragma once
// Name, NCName and prefix tests of XML 1.0 (fifth edition) and Namespaces.
// The string forms read surrogate pairs as one character, so names with
// supplementary-plane characters (U+10000 to U+EFFFF) are names. The
// per-character forms, which filter typing code unit by code unit, accept the
// surrogate halves that can be part of such a character at that position.

#include "Collections/Quintle_y.h"

class CyXMLNames {
public:
    static bool IsName(const QString &S);
    static bool IsNCName(const QString &S);
    static bool IsPrefix(const QString &S);
    // Position is the 1-based position of Ch in the name.
    static bool IsName_Char_(int32_t Position, QChar Ch);
    static bool IsNCName_Char_(int32_t Position, QChar Ch);
    static bool IsPrefix_Char_(int32_t Position, QChar Ch);
};
