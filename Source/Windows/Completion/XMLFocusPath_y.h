#pragma once
// The expression that lists the names or values which can stand at the caret
// of an XPath expression: the path that leads to the caret's context nodes,
// read off the text left of the caret, wrapped in a distinct-values call.

#include "Collections/Fast/FastAssoc_y.h"
#include "XPath31/XPath31ParserRules_y.h"

#include <QString>

class IyXMLFocusPath : public virtual IyObject {
public:
    virtual QString GetAttributeNamesXPath31ForXMLFocus(const QString &XPath31Left) = 0;
    virtual QString GetAttributeValuesXPath31ForXMLFocus(const QString &XPath31Left) = 0;
    virtual QString GetElementNamesXPath31ForXMLFocus(const QString &XPath31Left) = 0;
    // XSLTContext: the path the enclosing instructions give, put in front of
    // a relative path.
    virtual QString GetAttributeNamesXPath31ForXSLTFocus(const QString &XSLTContext, const QString &XPath31Left,
                                                         TyXPath31ParserRule XPath31ParserRule) = 0;
    virtual QString GetAttributeValuesXPath31ForXSLTFocus(const QString &XSLTContext, const QString &XPath31Left,
                                                          TyXPath31ParserRule XPath31ParserRule) = 0;
    virtual QString GetElementNamesXPath31ForXSLTFocus(const QString &XSLTContext, const QString &XPath31Left,
                                                       TyXPath31ParserRule XPath31ParserRule) = 0;
    // The path to the context nodes at the end of XPath31Left ("book/author/"
    // for "book/author["); empty for the context item itself.
    virtual QString GetXPath31For(const QString &XPath31Left, TyXPath31ParserRule XPath31ParserRule) = 0;
};

class CyXMLFocusPath : public CyObject, public virtual IyXMLFocusPath {
public:
    QString GetAttributeNamesXPath31ForXMLFocus(const QString &XPath31Left) override;
    QString GetAttributeValuesXPath31ForXMLFocus(const QString &XPath31Left) override;
    QString GetElementNamesXPath31ForXMLFocus(const QString &XPath31Left) override;
    QString GetAttributeNamesXPath31ForXSLTFocus(const QString &XSLTContext, const QString &XPath31Left,
                                                 TyXPath31ParserRule XPath31ParserRule) override;
    QString GetAttributeValuesXPath31ForXSLTFocus(const QString &XSLTContext, const QString &XPath31Left,
                                                  TyXPath31ParserRule XPath31ParserRule) override;
    QString GetElementNamesXPath31ForXSLTFocus(const QString &XSLTContext, const QString &XPath31Left,
                                               TyXPath31ParserRule XPath31ParserRule) override;
    QString GetXPath31For(const QString &XPath31Left, TyXPath31ParserRule XPath31ParserRule) override;
};

// The process-wide builder; it keeps no state.
IyXMLFocusPath *XMLFocusPath();
