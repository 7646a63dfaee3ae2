#pragma once
// XPath inside attribute values: the colouring that paints an attribute
// value of an XSLT stylesheet, Schematron schema or XProc script with the
// XPath colours of the rule its attribute takes, and the decision, for a run
// of an attribute value, whether its attribute holds XPath at all.

#include "Syntax/LineColoring_y.h"
#include "XML/XMLPrefixMappings_y.h"
#include "XPath31/XPath31ParserRules_y.h"

#include <QStringList>

// The whole value painted once; every run of it copies its own columns.
class CyXPathEmbeddedLineColoring : public CyObject, public virtual IyEmbeddedLineColoring {
public:
    // The value begins at column XPath31Linepos of line XPath31Line and has
    // one string per document line it spans.
    CyXPathEmbeddedLineColoring(int32_t XPath31Line, int32_t XPath31Linepos, const QStringList &XPath31Lines,
                                TyXPath31ParserRule XPath31ParserRule);
    // Offset is the run's first column; the arrays are indexed by column.
    void Dump(int32_t Line, int32_t Offset, TyArrayOfColor &BGColors, TyArrayOfColor &FGColors,
              TyArrayOfFontStyles &Styles) override;

private:
    TyArrayOfColor _BGColors, _FGColors;
    TyArrayOfFontStyles _Styles;
    int32_t _XPath31Line;
    int32_t _XPath31Linepos;
    QStringList _XPath31Lines;
    TyXPath31ParserRule _XPath31ParserRule;
};

// The embedded colouring of the attribute value whose run starts at column
// Column of line Line, or none when its attribute holds no XPath. The
// element's prefix is resolved through XMLPrefixMappings.
Ref<IyEmbeddedLineColoring> CreateXPathEmbeddedLineColoring(const Ref<IxTextItems> &TextItems, int32_t Line,
                                                            int32_t Column,
                                                            const Ref<IyXMLPrefixMappings> &XMLPrefixMappings);
