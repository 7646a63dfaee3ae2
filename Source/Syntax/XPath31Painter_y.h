#pragma once
// Paints an XPath expression, parsed with a given entry rule, into colour
// and style arrays indexed from 0 for its first character: characters that
// no token covers (whitespace, comments) and error tokens take the comment
// colours, every other token the colours of its class. The painter only
// overwrites entries, never resizes; the caller sizes the arrays to at
// least the expression's length.

#include "Syntax/EmbeddedLineColoring_y.h"
#include "XML/XMLErrs_y.h"
#include "XPath31/XPath31ParserRules_y.h"
#include "XPath31/XPath31Tokenizer_y.h"

class IyXPath31Painter : public virtual IyObject {
public:
    virtual void PaintXPath31(const QString &XPath31, TyXPath31ParserRule XPath31ParserRule, TyArrayOfColor &BGColors,
                              TyArrayOfColor &FGColors, TyArrayOfFontStyles &Styles) = 0;
};

// Paints attribute values as they stand in the document, references and all.
class CyXPath31Painter : public CyObject, public virtual IyXPath31Painter {
public:
    void PaintXPath31(const QString &XPath31, TyXPath31ParserRule XPath31ParserRule, TyArrayOfColor &BGColors,
                      TyArrayOfColor &FGColors, TyArrayOfFontStyles &Styles) override;
};

// The painting both painters share; answers the first syntax error, or none.
// FromXML: the expression is written as XML text (an attribute value as
// typed), so its entity and character references are read as such.
// A name test that is no qualified name raises before any token is painted,
// leaving the comment colours of the first step.
Ref<IyXMLErr> PaintXPath31Tokens(const QString &XPath31, TyXPath31ParserRule XPath31ParserRule,
                                 TyArrayOfColor &BGColors, TyArrayOfColor &FGColors, TyArrayOfFontStyles &Styles,
                                 bool FromXML = false);
// The painting of PaintXPath31Tokens for steps already parsed from a text of
// Count characters; raises as it does, after the comment colours are given.
void PaintXPath31Steps(const TyXPath31Steps &Steps, qsizetype Count, TyArrayOfColor &BGColors, TyArrayOfColor &FGColors,
                       TyArrayOfFontStyles &Styles);
