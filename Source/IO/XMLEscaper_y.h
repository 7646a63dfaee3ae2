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
    // EscapeAttributeValue in two steps for a caller that writes into its
    // own buffer: the length of the escaped text, then the text itself at
    // Destination (which must hold that length); returns the end.
    static qsizetype EscapedAttributeValueLength(QStringView AttributeValue);
    static QChar *EscapeAttributeValueTo(QStringView AttributeValue, QChar *Destination);
};
// Both raise QuintleException "U+0000 cannot be written in XML." for a text
// holding U+0000, which no XML document can contain.
