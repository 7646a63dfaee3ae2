#pragma once
// The reversible escaping of strings kept in settings documents: control
// characters, whitespace, the tilde, high surrogates and U+FFFE/U+FFFF become
// "~" and four upper-case hexadecimal digits of the code unit; every other
// code unit stays. A text holding U+0000, which no XML document can carry,
// raises the XML escaper's error instead of being cut short.

#include "Collections/Quintle_y.h"

struct CyMSXMLHexEncoder {
    CyMSXMLHexEncoder() = delete;
    static QString Encode(const QString &Text);
    static TyArrayOfString EncodeArray(const TyArrayOfString &Texts);
};
