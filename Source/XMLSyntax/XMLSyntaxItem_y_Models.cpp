// Content-model items: the complex model, wildcards, element references,
// the groups and forcing.
#include "XMLSyntax/XMLSyntaxItem_y.h"

#include "XML/XMLUniversalName_y.h"
#include "XMLSyntax/XMLSyntaxFormat_y.h"

namespace XMLSyntaxItem_y {

// The pattern is the node's first child. Without one the result is null, and the creation is tried
// again on the next call.
Ref<IyXMLSyntaxItem> CyModelComplex::getPattern() {
    if (!_PatternCached)
        _PatternCached = Child(_XMLDOMNode->getFirstChild());
    return _PatternCached;
}

QString CyElementRef::getLocalName() { return GetUniversalNameLocalName(getUName()); }

QString CyElementRef::getNamespace() { return GetUniversalNameNamespaceURI(getUName()); }

QString CyElementRef::getQName() {
    // Empty serves as the mark for not yet computed, so no separate flag is needed.
    if (_QNameCached.isEmpty()) {
        getUName(); // a reference without a name is malformed
        GetQNameOfNameAttribute(_XMLPrefixMappings, _XMLDOMNode, _QNameCached);
    }
    return _QNameCached;
}

bool CyElementRef::FindElement(Ref<IyElement> &Element) {
    if (!_ElementCached) {
        // Searches the global declarations for an "element" whose "name" equals this reference's
        // universal name.
        Ref<IyDOMNode> global = FindXMLSyntaxChild(_XMLSyntax->getGlobalElements(), QStringLiteral("element"),
                                                   QStringLiteral("name"), getUName());
        if (global)
            _ElementCached = Child(global).as<IyElement>();
    }
    // Assigned on failure too, so Element becomes null and does not keep what the caller had in
    // it.
    Element = _ElementCached;
    return Element != nullptr;
}

CyGroup::CyGroup(const Ref<IyDOMNode> &XMLDOMNode, const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
                 const Ref<IxXMLSyntax> &XMLSyntax, IyXMLSyntaxItem *XMLSyntaxItemParent)
    : CyXMLSyntaxItem(XMLDOMNode, XMLPrefixMappings, XMLSyntax, XMLSyntaxItemParent) {
    for (Ref<IyDOMNode> c = XMLDOMNode->getFirstChild(); c; c = c->getNextSibling())
        _ItemsCached.push_back(Child(c));
}

CyChoice::CyChoice(const Ref<IyDOMNode> &XMLDOMNode, const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
                   const Ref<IxXMLSyntax> &XMLSyntax, IyXMLSyntaxItem *XMLSyntaxItemParent)
    : CyGroup(XMLDOMNode, XMLPrefixMappings, XMLSyntax, XMLSyntaxItemParent),
      _Forces(New<CyFastObjectAssoc<IyXMLSyntaxItem, IyInteger>>()) {}

void CyChoice::Force(const Ref<IyXMLSyntaxItem> &XMLSyntaxItem) {
    if (!XMLSyntaxItem)
        return;
    // Find comes first so that an alternative without an entry counts as 0. Forcing A twice and B
    // once leaves A with 2 and B with 1.
    const int32_t count = _Forces->Find(XMLSyntaxItem) ? _Forces->getValuesByID(XMLSyntaxItem)->getValue() : 0;
    _Forces->setValuesByID(XMLSyntaxItem, New<CyInteger>(count + 1));
}

void CyChoice::Unforce(const Ref<IyXMLSyntaxItem> &XMLSyntaxItem) {
    // Taking back a force that was never given would break the count.
    if (!XMLSyntaxItem || !_Forces->Find(XMLSyntaxItem))
        return;
    const int32_t count = _Forces->getValuesByID(XMLSyntaxItem)->getValue() - 1;
    // A count that reaches 0 is removed, not stored, because IsForced counts entries. With A at 2
    // and B at 1, unforcing B leaves one entry, and the choice turns from ambiguous to forced on
    // A.
    if (count == 0)
        _Forces->Remove(XMLSyntaxItem);
    else
        _Forces->setValuesByID(XMLSyntaxItem, New<CyInteger>(count));
}

bool CyChoice::IsForced(Ref<IyXMLSyntaxItem> &XMLSyntaxItem, TyXMLSyntaxItemForceType &ForcedType,
                        Ref<TyXMLSyntaxItemForces> &Forces) {
    // Cleared first, so each case sets only what applies: a sole alternative fills XMLSyntaxItem,
    // several fill Forces.
    XMLSyntaxItem = nullptr;
    Forces = nullptr;
    switch (_Forces->getCount()) {
    case 0:
        ForcedType = TyXMLSyntaxItemForceType::ftUnforced;
        return false;
    case 1:
        XMLSyntaxItem = _Forces->getIDs(0);
        ForcedType = TyXMLSyntaxItemForceType::ftForced;
        return true;
    default:
        ForcedType = TyXMLSyntaxItemForceType::ftAmbiguous;
        // The live table, not a copy: later Force and Unforce calls show in it, and changing it
        // would change this choice.
        Forces = _Forces;
        return false;
    }
}

// Made once, so that forces set deeper in the child are kept between calls.
Ref<IyXMLSyntaxItem> CySingleChild::Item() {
    if (!_ItemCached)
        _ItemCached = Child(_XMLDOMNode->getFirstChild());
    return _ItemCached;
}

bool CySingleChild::Forced(TyXMLSyntaxItemForceType &ForcedType) {
    ForcedType = _Forces != 0 ? TyXMLSyntaxItemForceType::ftForced : TyXMLSyntaxItemForceType::ftUnforced;
    return _Forces != 0;
}

// Read at each call; a missing bound raises, as no default is assumed.
int32_t CyRepetition::getMin() { return yString::ToInteger(RequiredAttribute(QStringLiteral("min"))); }

int32_t CyRepetition::getMax() { return yString::ToInteger(RequiredAttribute(QStringLiteral("max"))); }

} // namespace XMLSyntaxItem_y
