/*
 * Declares the declaration parser for callers that hold NUL-terminated UTF-16 text.
 */
#pragma once
// The UTF-16 form of the declaration parsers (see DeclParserAS_y.h).

#include "Collections/Exception_y.h"

class IyDeclParserWS : public virtual IyObject {
public:
    // P moves during the parse, also when it raises, so a caller that needs the start keeps its
    // own copy.
    virtual void ParseTextDecl(const char16_t *&P, QString &Version, QString &Encoding) = 0;
    virtual void ParseXMLDecl(const char16_t *&P, QString &Version, QString &Encoding, QString &Standalone) = 0;
};

class CyDeclParserWS : public CyObject, public virtual IyDeclParserWS {
public:
    void ParseTextDecl(const char16_t *&P, QString &Version, QString &Encoding) override;
    void ParseXMLDecl(const char16_t *&P, QString &Version, QString &Encoding, QString &Standalone) override;
};
