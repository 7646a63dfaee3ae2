/*
 * Builds the XPath colours from the colouring manager's items and shares them through one holder.
 * The constructor reads every markup at once, so a change of colours shows only in an object built
 * afterwards; InvalidateXPathColoring resets the holder for that.
 */
#include "Coloring/XPathColoring_y.h"

#include "Coloring/ColorSetHolder_y.h"

namespace {

TyColorSetHolder<IyXPathColoring> &XPathColoringHolder() {
    static TyColorSetHolder<IyXPathColoring> holder;
    return holder;
}

} // namespace

CyXPathColoring::CyXPathColoring() {
    const Ref<IyColoringManagerItemMarkups> items = ColoringCategoryItems(QStringLiteral("XPath"));
    const auto item = [&](const char *Name) { return items->getItemMarkups(QString::fromLatin1(Name)); };
    _Axis = item("Axis");
    _Bracket = item("Bracket");
    _Comment = item("Comment");
    _ContextItem = item("Context item");
    _Constructor = item("Constructor");
    // The error colour is the XML set's text markup, so building this object also asks for the XML
    // colours.
    _Error = XMLColoring()->getText();
    _FunctionCall = item("Function call");
    _ItemType = item("Item type");
    _Keyword = item("Keyword");
    _Number = item("Number");
    _Occurrence = item("Occurrence");
    _Operator_ = item("Operator");
    _SchemaType = item("Schema type");
    _Slash = item("Slash");
    _String_ = item("String");
    _Symbol = item("Symbol");
    _Variable = item("Variable");
    _Key = item("Key");
}

Ref<IyXPathColoring> XPathColoring() {
    // The lambda is the holder's means of building the object.
    return XPathColoringHolder().Get([] { return Ref<IyXPathColoring>(New<CyXPathColoring>()); });
}

void InvalidateXPathColoring() { XPathColoringHolder().Reset(); }
