#pragma once
// Checks one text against one entry rule and turns a syntax error into an
// error value with the offending token's range; moves such an error onto the
// lines of the editor text that holds the expression.

#include "Text/TextItems_xI.h"
#include "XML/XMLErrs_y.h"
#include "XPath31/XPath31Parser_y.h"

class IyXPath31Checker : public virtual IyObject {
public:
    // True when the text is correct (XPath31Err is then null), else false with
    // the error. Raises nothing for a syntax error.
    virtual bool Check(const QString &ReasonDoc, const QString &ReasonID, Ref<IyXMLErr> &XPath31Err) = 0;
    // XMLErr itself when the text is correct, else a new error at the
    // offending token's place in TextItems (XMLErr's line and column are the
    // expression's first character).
    virtual Ref<IyXMLErr> Improve(const QString &ReasonDoc, const QString &ReasonID, const Ref<IxTextItems> &TextItems,
                                  const Ref<IyXMLErr> &XMLErr) = 0;
    virtual TyXPath31Steps getXPath31Steps() = 0;
};

class CyXPath31Checker : public CyObject, public virtual IyXPath31Checker {
public:
    // FromXML: the text is an XML attribute value or element text as typed.
    CyXPath31Checker(const QString &XPath31, TyXPath31ParserRule XPath31ParserRule, bool FromXML = false);

    bool Check(const QString &ReasonDoc, const QString &ReasonID, Ref<IyXMLErr> &XPath31Err) override;
    Ref<IyXMLErr> Improve(const QString &ReasonDoc, const QString &ReasonID, const Ref<IxTextItems> &TextItems,
                          const Ref<IyXMLErr> &XMLErr) override;
    TyXPath31Steps getXPath31Steps() override { return _XPath31Parser->getXPath31Steps(); }

private:
    QString _XPath31;
    TyXPath31ParserRule _XPath31ParserRule;
    Ref<IyXPath31Parser> _XPath31Parser;
};
