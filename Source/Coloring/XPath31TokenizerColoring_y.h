#pragma once
// The colour of every token of a parsed XPath expression: one markup per
// step, chosen by the step's token class and, for name tests, by the tokens
// before it (an attribute name after "@", "attribute::" or "attribute(").

#include "Coloring/XPathColoring_y.h"
#include "XPath31/XPath31Tokenizer_y.h"

#include <vector>

using TyXPath31Markups = std::vector<TyItemMarkup>;

class IyXPath31TokenizerColoring : public virtual IyObject {
public:
    // Exactly one entry per step, in step order.
    virtual TyXPath31Markups GetMarkup(const TyXPath31Steps &XPath31Steps) = 0;
};

// Stateless; asks the colour categories for every step, so a list made after
// a change of colours has the new colours.
class CyXPath31TokenizerColoring : public CyObject, public virtual IyXPath31TokenizerColoring {
public:
    TyXPath31Markups GetMarkup(const TyXPath31Steps &XPath31Steps) override;
};

Ref<IyXPath31TokenizerColoring> XPath31TokenizerColoring();
