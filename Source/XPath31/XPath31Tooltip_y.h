#pragma once
// The help text of one XPath token: a heading, a short description and a link
// into the W3C Recommendation that defines the construct. Stylesheet
// functions and variables are looked up through a hook that the processor
// layer installs (it knows the stylesheets); until then nothing is found.

#include "IO/URL_y.h"
#include "XML/XMLPrefixMappings_y.h"
#include "XPath31/XPath31ParserRules_y.h"
#include "XPath31/XPath31TokenTypes_y.h"
#include "XPath31/XPath31Tokens_y.h"

// The declarations of a stylesheet that the tooltips ask about, by Clark name,
// in scope at a stylesheet position.
class IyXPath31StylesheetDeclarations : public virtual IyObject {
public:
    virtual bool FindFunction(const Ref<IyURL> &StylesheetURL, int32_t ContextLine, int32_t ContextLinepos,
                              bool MustBeStatic, const QString &ClarkName) = 0;
    // As, Select and Annotation of the variable's declaration when found.
    virtual bool FindVariable(const Ref<IyURL> &StylesheetURL, int32_t ContextLine, int32_t ContextLinepos,
                              bool MustBeStatic, const QString &ClarkName, QString &As, QString &Select,
                              QString &Annotation) = 0;
};

// Installed at start-up by the processor layer; null restores the default,
// which finds nothing.
void SetXPath31StylesheetDeclarations(const Ref<IyXPath31StylesheetDeclarations> &Declarations);
Ref<IyXPath31StylesheetDeclarations> GetXPath31StylesheetDeclarations();

// The links' W3C addresses.
QString XPath31Link(const QString &Fragment);
QString XPathFunctionsLink(const QString &Fragment);
QString XSLT30Link(const QString &Fragment);
QString XMLSchema11Part2Link(const QString &Fragment);

// RuleArity is the listener's argument count of the innermost counted
// construct; for a function name after "=>" the caller passes the number of
// arguments written after the name. RuleText is the text of that construct.
QString GetXPath31TooltipByToken(const Ref<IyURL> &StylesheetURL, const Ref<IyXMLPrefixMappings> &PrefixMappings,
                                 const Ref<IyXMLPrefixMappings> &NamePrefixMappings, int32_t ContextLine,
                                 int32_t ContextLinepos, TyXPath31ParserRule XPath31ParserRule, bool IsShadowAttribute,
                                 TyXPath31Token XPath31Token, TyXPath31TokenType XPath31TokenType,
                                 const QString &XPath31TokenText, TyXPath31Token PreviousXPath31Token,
                                 int32_t RuleArity, const QString &RuleText);
