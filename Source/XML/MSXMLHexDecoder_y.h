#pragma once
// Reverses CyMSXMLHexEncoder: "~" and the four characters after it become the
// code unit they give ("0"-"9" and "A"-"F"; any other character, lower-case
// letters included, counts as 0); U+0000, plain or escaped, ends the text. An escape cut short
// at the end of the text reads its missing digits as 0.

#include "Collections/Quintle_y.h"

struct CyMSXMLHexDecoder {
    CyMSXMLHexDecoder() = delete;
    static QString Decode(const QString &Text);
    static TyArrayOfString DecodeArray(const TyArrayOfString &Texts);
};
