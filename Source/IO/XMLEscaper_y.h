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
    // The index of the first code unit that no XML 1.0 document can hold, not
    // even as a reference (a C0 control other than TAB, LF and CR, a lone
    // surrogate, U+FFFE, U+FFFF); -1 when there is none.
    static qsizetype FirstNotXMLCharacter(QStringView Text);
    // Raises the escapers' error for the first such code unit.
    static void CheckXMLCharacters(QStringView Text);
};
// The escapers raise QuintleException "U+0000 cannot be written in XML." (or
// the code of the other character) for a text holding such a code unit.
