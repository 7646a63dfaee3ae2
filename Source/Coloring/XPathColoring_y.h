/*
 * Gives XPath highlighting one markup per role behind an interface, so that callers need not know
 * the item names of the scheme. The class holds values read in its constructor, and its getters
 * return copies of them without asking the scheme again. Callers get the shared object from
 * XPathColoring and should ask for it anew after InvalidateXPathColoring, since an object fetched
 * earlier keeps its old colours.
 */
#pragma once
// The XPath colour categories: the items of category "XPath" of the active
// scheme by role, and the XML "Text" item as the error colour.

#include "Coloring/XMLColoring_y.h"

class IyXPathColoring : public virtual IyObject {
public:
    virtual TyItemMarkup getAxis() = 0;
    virtual TyItemMarkup getBracket() = 0;
    virtual TyItemMarkup getComment() = 0;
    virtual TyItemMarkup getConstructor_() = 0;
    virtual TyItemMarkup getContextItem() = 0;
    virtual TyItemMarkup getError() = 0;
    virtual TyItemMarkup getFunctionCall() = 0;
    virtual TyItemMarkup getItemType() = 0;
    virtual TyItemMarkup getKey() = 0;
    virtual TyItemMarkup getKeyword() = 0;
    virtual TyItemMarkup getNumber() = 0;
    virtual TyItemMarkup getOccurrence() = 0;
    virtual TyItemMarkup getOperator_() = 0;
    virtual TyItemMarkup getSchemaType() = 0;
    virtual TyItemMarkup getSlash() = 0;
    virtual TyItemMarkup getString_() = 0;
    virtual TyItemMarkup getSymbol() = 0;
    virtual TyItemMarkup getVariable() = 0;
};

// A snapshot: no setter exists, so the fields stay as the constructor filled them.
class CyXPathColoring : public CyObject, public virtual IyXPathColoring {
public:
    CyXPathColoring();
    TyItemMarkup getAxis() override { return _Axis; }
    TyItemMarkup getBracket() override { return _Bracket; }
    TyItemMarkup getComment() override { return _Comment; }
    TyItemMarkup getConstructor_() override { return _Constructor; }
    TyItemMarkup getContextItem() override { return _ContextItem; }
    TyItemMarkup getError() override { return _Error; }
    TyItemMarkup getFunctionCall() override { return _FunctionCall; }
    TyItemMarkup getItemType() override { return _ItemType; }
    TyItemMarkup getKey() override { return _Key; }
    TyItemMarkup getKeyword() override { return _Keyword; }
    TyItemMarkup getNumber() override { return _Number; }
    TyItemMarkup getOccurrence() override { return _Occurrence; }
    TyItemMarkup getOperator_() override { return _Operator_; }
    TyItemMarkup getSchemaType() override { return _SchemaType; }
    TyItemMarkup getSlash() override { return _Slash; }
    TyItemMarkup getString_() override { return _String_; }
    TyItemMarkup getSymbol() override { return _Symbol; }
    TyItemMarkup getVariable() override { return _Variable; }

private:
    // A new role needs a field here, a getter in both classes and a line in the constructor, which
    // assigns the fields by name and not in this order.
    TyItemMarkup _Axis, _Bracket, _Comment, _Constructor, _ContextItem, _Error, _FunctionCall, _ItemType, _Keyword,
        _Number, _Occurrence, _Operator_, _SchemaType, _Slash, _String_, _Symbol, _Variable, _Key;
};

Ref<IyXPathColoring> XPathColoring();
// Objects already handed out are not altered by this call.
void InvalidateXPathColoring();
