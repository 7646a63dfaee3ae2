#pragma once
// Between the stored form of a URL or one of its parts and the form the user
// reads and types in edit fields (plain UTF-16).

#include "IO/URL_y.h"
#include "IO/UTF_y.h"

struct CyUTFUserPart {
    // A typed plain part escaped into Encoding_OUT ("a b" gives "a%20b").
    static QString __INPUT__(TyUTFEncoding Encoding_OUT, const QString &UTF16LEUnescaped_IN);
    // A stored part made plain.
    static QString __OUTPUT__(const QString &PartUTFUnknownEscaped_IN, TyUTFEncoding Encoding_IN);
};

struct CyUTFUserURL {
    // A typed URL in stored form: "\" becomes "/", folders, file name and
    // extension may be typed plain or escaped and come out escaped canonically;
    // a "%" that begins no escape raises.
    static QString __INPUT__(TyUTFEncoding Encoding_OUT, const QString &URLUTFUnknownEscaped_IN);
    // The selected parts, folders, file name and extension made plain. A
    // password is never shown.
    static QString __OUTPUT__(const QString &URLUTFUnknownEscaped_IN, TyUTFEncoding Encoding_IN, TyURLParts URLParts);
};
