#pragma once
// Recursive-descent parsers of the XML declaration and the text declaration
// (XML 1.0 productions 23, 24, 25, 32, 77, 80) over NUL-terminated text; the
// cursor P is advanced past "?>". The first error raises QuintleException.
// CyDeclParserAS reads 8-bit text (values decoded as UTF-8), CyDeclParserWS
// UTF-16 text.

#include "Collections/Exception_y.h"

class IyDeclParserAS : public virtual IyObject {
public:
    virtual void ParseTextDecl(const char *&P, QString &Version, QString &Encoding) = 0;
    virtual void ParseXMLDecl(const char *&P, QString &Version, QString &Encoding, QString &Standalone) = 0;
};

class CyDeclParserAS : public CyObject, public virtual IyDeclParserAS {
public:
    void ParseTextDecl(const char *&P, QString &Version, QString &Encoding) override;
    void ParseXMLDecl(const char *&P, QString &Version, QString &Encoding, QString &Standalone) override;
    // The 8-bit value decoded as UTF-8; raises on a malformed sequence.
    static QString ASCIIToString(const QByteArray &ASCII);
};
