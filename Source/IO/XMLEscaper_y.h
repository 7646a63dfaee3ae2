#pragma once
// Makes a string safe to write into XML as an attribute value (between
// quotes of either kind) or as character data.

#include "Collections/Exception_y.h"

struct CyXMLEscaper {
    // & < > " ' as entity references; TAB, LF and CR as character references
    // so that they survive attribute-value normalisation.
    static QString EscapeAttributeValue(const QString &AttributeValue);
    // & < > as entity references; everything else unchanged.
    static QString EscapeText(const QString &Text);
};
// Both raise QuintleException "U+0000 cannot be written in XML." for a text
// holding U+0000, which no XML document can contain.
