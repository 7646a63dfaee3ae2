#pragma once
// Moving an error inside an XPath expression onto the offending token of the
// expression: by parsing it again with the program's own checker (its error
// and message replace the processor's), or by finding the token that covers
// the offset Saxon reported (Saxon's message stays).

#include "Text/TextItems_xI.h"
#include "XML/XMLErrs_y.h"
#include "XPath31/XPath31ParserRules_y.h"

class IyXPath31ErrImprover : public virtual IyObject {
public:
    // XPath31Err's head is the expression's first character in the editor
    // text (TextItems), whose lines the expression follows, CR LF between
    // them. Returns XPath31Err itself when the checker accepts the
    // expression, else the checker's error on the token, with ReasonDoc and
    // ReasonID.
    virtual Ref<IyXMLErr> Improve(const QString &ReasonDoc, const QString &ReasonID, const QString &XPath31,
                                  TyXPath31ParserRule XPath31ParserRule, const Ref<IxTextItems> &TextItems,
                                  const Ref<IyXMLErr> &XPath31Err) = 0;
};

class CyXPath31ErrImprover : public CyObject, public virtual IyXPath31ErrImprover {
public:
    Ref<IyXMLErr> Improve(const QString &ReasonDoc, const QString &ReasonID, const QString &XPath31,
                          TyXPath31ParserRule XPath31ParserRule, const Ref<IxTextItems> &TextItems,
                          const Ref<IyXMLErr> &XPath31Err) override;
};

class IyXPath31ErrImproverSaxon : public virtual IyObject {
public:
    // XPath31Err's head is the expression's first character (the line may
    // be -1); its Offset is the 0-based place Saxon reported inside the
    // expression, a CR LF counting as one. Returns XPath31Err itself when no
    // token covers that place.
    virtual Ref<IyXMLErr> Improve(const QString &XPath31, TyXPath31ParserRule XPath31ParserRule,
                                  const Ref<IyXMLErr> &XPath31Err) = 0;
};

class CyXPath31ErrImproverSaxon : public CyObject, public virtual IyXPath31ErrImproverSaxon {
public:
    Ref<IyXMLErr> Improve(const QString &XPath31, TyXPath31ParserRule XPath31ParserRule,
                          const Ref<IyXMLErr> &XPath31Err) override;
};

// Location's Linepos and Linepos2 are 1-based columns inside XPath31 (the
// head Saxon reported, a tail the caller set); they are moved in place onto
// the token that covers the head, counted from the start of the expression.
void ImproveXPathLocationBySaxon(const QString &XPath31, const Ref<IyXMLLocation> &Location);
