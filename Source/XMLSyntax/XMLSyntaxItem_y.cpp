/*
 * Wraps the DOM nodes of a grammar in typed items, which read their attributes when asked and keep
 * many of the answers. CreateXMLSyntaxItem picks the class by node name, and Child calls it with
 * the item's own mappings and syntax and itself as parent, so the item tree follows the DOM tree.
 * Names are stored in universal form, and the local, namespace, Clark and qualified names are
 * worked out from that.
 */
#include "XMLSyntax/XMLSyntaxItem_y.h"

#include "Collections/ResourceStrings_y.h"
#include "XML/ClarkName_y.h"
#include "XML/XMLUniversalName_y.h"
#include "XMLSyntax/XMLSyntaxFormat_y.h"
#include "XMLSyntax/XMLSyntaxItemAttributeDictionary_y.h"

using namespace XMLSyntaxItem_y;

namespace {
const ResourceString SItemOfAnotherKind("XMLSyntaxItem_y", "The grammar holds an entry of an unexpected kind.");
} // namespace

void RaiseXMLSyntaxItemKindError() { throw EConvertError(SItemOfAnotherKind); }

CyXMLSyntaxItem::CyXMLSyntaxItem(const Ref<IyDOMNode> &XMLDOMNode, const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
                                 const Ref<IxXMLSyntax> &XMLSyntax, IyXMLSyntaxItem *XMLSyntaxItemParent)
    : _XMLDOMNode(XMLDOMNode), _XMLPrefixMappings(XMLPrefixMappings), _XMLSyntax(XMLSyntax),
      _XMLSyntaxItemParent(XMLSyntaxItemParent) {}

// The identity is that of the DOM node, so two items made separately for one node have the same ID
// and compare as equal.
UInt64 CyXMLSyntaxItem::getID() { return UInt64(reinterpret_cast<uintptr_t>(_XMLDOMNode.identity())); }

Int64 CyXMLSyntaxItem::CompareToObject(const Ref<IyObject> &O) {
    if (Ref<IyXMLSyntaxItem> other = O.as<IyXMLSyntaxItem>()) {
        const UInt64 mine = getID(), theirs = other->getID();
        // Compared rather than subtracted, because the difference of two unsigned 64-bit IDs need
        // not fit the signed result.
        return mine < theirs ? -1 : mine > theirs ? 1 : 0;
    }
    return CyObject::CompareToObject(O);
}

Ref<IyXMLSyntaxItem> CyXMLSyntaxItem::Child(const Ref<IyDOMNode> &XMLDOMNode) {
    return CreateXMLSyntaxItem(XMLDOMNode, _XMLPrefixMappings, _XMLSyntax, this);
}

QString CyXMLSyntaxItem::Attribute(const QString &Name) { return GetXMLSyntaxAttribute(_XMLDOMNode, Name); }

QString CyXMLSyntaxItem::RequiredAttribute(const QString &Name) {
    return GetXMLSyntaxRequiredAttribute(_XMLDOMNode, Name);
}

// Attributes without a namespace first by local name, then namespaced ones
// with a prefix in scope by qualified name, then the rest by universal name.
CyAttributes::CyAttributes(const Ref<IyDOMNode> &XMLDOMNode, const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
                           const Ref<IxXMLSyntax> &XMLSyntax, IyXMLSyntaxItem *XMLSyntaxItemParent)
    : CyXMLSyntaxItem(XMLDOMNode, XMLPrefixMappings, XMLSyntax, XMLSyntaxItemParent) {
    // One sorted dictionary for each of the three ranks; reading them out in turn gives the final
    // order without a combined sort key.
    Ref<IyXMLSyntaxItemAttributeDictionary> groups[3] = {New<CyXMLSyntaxItemAttributeDictionary>(),
                                                         New<CyXMLSyntaxItemAttributeDictionary>(),
                                                         New<CyXMLSyntaxItemAttributeDictionary>()};
    for (Ref<IyDOMNode> c = XMLDOMNode->getFirstChild(); c; c = c->getNextSibling()) {
        const QString universal = GetXMLSyntaxAttribute(c, QStringLiteral("name"));
        // A name without a leading brace has no namespace and is already the local name. A name
        // like {urn:a}id goes on: with prefix p in scope it is filed as p:id in the second group,
        // with no prefix found as {urn:a}id in the third.
        if (!universal.startsWith(u'{')) {
            groups[0]->Insert(universal, c);
            continue;
        }
        const QString local = GetUniversalNameLocalName(universal);
        QString qname;
        GetQNameOfNameAttribute(_XMLPrefixMappings, c, qname);
        // Equal names mean that the qualified name carries no prefix, so the attribute sorts with
        // those without a namespace.
        if (local == qname)
            groups[0]->Insert(local, c);
        else if (!qname.isEmpty())
            groups[1]->Insert(qname, c);
        else
            groups[2]->Insert(universal, c);
    }
    for (const auto &group : groups)
        for (int32_t i = 0; i < group->getCount(); ++i)
            _Attributes.push_back(New<CyAttribute>(group->getXMLDOMNode(i), _XMLPrefixMappings, _XMLSyntax, this));
}

// Searches one by one, since the list is ordered by the names shown and not by universal name.
// Gives null when there is no match.
Ref<IyAttribute> CyAttributes::FindAttribute(const QString &UName) {
    for (const Ref<IyAttribute> &a : _Attributes)
        if (a->getUName() == UName)
            return a;
    return nullptr;
}

// The first prefix entry for URI wins. Where is left untouched when none is found, so it may be
// read only after a true result.
bool CyNamespacePrefixes::Find(const QString &URI, int32_t &Where) {
    for (int32_t i = 0; i < getCount(); ++i)
        if (getNamespacePrefixes(i)->getURI() == URI) {
            Where = i;
            return true;
        }
    return false;
}

// An empty answer is not kept, so it is asked again next time.
template <class F> static QString Cached(QString &Cache, F Compute) {
    if (Cache.isEmpty())
        Cache = Compute();
    return Cache;
}

QString CyNodeWithType::getUName() {
    return Cached(_UNameCached, [&] { return RequiredAttribute(QStringLiteral("name")); });
}

// Goes through getUName, as getNamespace does, so once that name is cached the DOM attribute is
// not read again for either.
QString CyNodeWithType::getLocalName() {
    return Cached(_LocalNameCached, [&] { return GetUniversalNameLocalName(getUName()); });
}

QString CyNodeWithType::getNamespace() {
    return Cached(_NamespaceCached, [&] { return GetUniversalNameNamespaceURI(getUName()); });
}

QString CyNodeWithType::getClarkName() {
    return Cached(_ClarkNameCached, [&] { return MakeClarkName(getNamespace(), getLocalName()); });
}

QString CyNodeWithType::getQName() {
    return Cached(_QNameCached, [&] {
        QString qname;
        GetQNameOfNameAttribute(_XMLPrefixMappings, _XMLDOMNode, qname);
        return qname;
    });
}

// A type attribute, even an empty one, means a reference to a named type that is looked up;
// without it the first child is taken as the type's definition in place. A null result is not
// kept, so the next call tries again.
Ref<IyType> CyNodeWithType::getType_() {
    if (!_TypeCached) {
        Ref<IyDOMElement> element = _XMLDOMNode.as<IyDOMElement>();
        if (element && element->hasAttribute(QStringLiteral("type")))
            _TypeCached = FindXMLSyntaxType(element->getAttribute(QStringLiteral("type")), _XMLPrefixMappings,
                                            _XMLSyntax, this);
        else
            _TypeCached = CreateXMLSyntaxType(_XMLDOMNode->getFirstChild(), _XMLPrefixMappings, _XMLSyntax, this);
    }
    return _TypeCached;
}

TyAttributeUse CyAttribute::getUse() {
    // A negative value stands for not read yet, which the enumeration itself could not express.
    // Words other than fixed and mandatory count as optional, but the attribute has to be asked
    // for as required.
    if (_UseICached < 0) {
        const QString use = RequiredAttribute(QStringLiteral("use"));
        _UseICached = int32_t(use == u"fixed"       ? TyAttributeUse::useFixed
                              : use == u"mandatory" ? TyAttributeUse::useMandatory
                                                    : TyAttributeUse::useOptional);
    }
    return TyAttributeUse(_UseICached);
}

// The default attribute is a fixed value only when the use is fixed. In other cases the answer is
// a null string, even if the node has a default.
QString CyAttribute::getFixedValue() {
    return getUse() == TyAttributeUse::useFixed ? RequiredAttribute(QStringLiteral("default")) : QString();
}

// A null node gives a null item, so a caller can pass on a missing child untested. Names are
// matched exactly, case included. A new kind of grammar node needs its own branch here, or it ends
// in the exception at the bottom.
Ref<IyXMLSyntaxItem> CreateXMLSyntaxItem(const Ref<IyDOMNode> &XMLDOMNode,
                                         const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
                                         const Ref<IxXMLSyntax> &XMLSyntax, IyXMLSyntaxItem *XMLSyntaxItemParent) {
    if (!XMLDOMNode)
        return nullptr;
    const QString name = XMLDOMNode->getNodeName();
    const auto &m = XMLPrefixMappings;
    const auto &s = XMLSyntax;
    IyXMLSyntaxItem *p = XMLSyntaxItemParent;
    const Ref<IyDOMNode> &n = XMLDOMNode;
    if (name == u"attribute")
        return New<CyAttribute>(n, m, s, p);
    if (name == u"attributes")
        return New<CyAttributes>(n, m, s, p);
    if (name == u"element")
        return New<CyElement>(n, m, s, p);
    if (name == u"elements")
        return New<CyElements>(n, m, s, p);
    if (name == u"entity")
        return New<CyEntity>(n, m, s, p);
    if (name == u"entities")
        return New<CyEntities>(n, m, s, p);
    if (name == u"namespace")
        return New<CyNamespace>(n, m, s, p);
    if (name == u"namespaces")
        return New<CyNamespaces>(n, m, s, p);
    if (name == u"namespacePrefix")
        return New<CyNamespacePrefix>(n, m, s, p);
    if (name == u"namespacePrefixes")
        return New<CyNamespacePrefixes>(n, m, s, p);
    if (name == u"pattern")
        return New<CyPattern>(n, m, s, p);
    if (name == u"patterns")
        return New<CyPatterns>(n, m, s, p);
    // Both type kinds are left to CreateXMLSyntaxType, the same routine getType_ uses for a type
    // defined in place.
    if (name == u"complexType" || name == u"simpleType")
        return CreateXMLSyntaxType(n, m, s, p);
    if (name == u"types")
        return New<CyTypes>(n, m, s, p);
    if (name == u"xslt")
        return New<CyXSLT>(n, m, s, p);
    if (name == u"any")
        return New<CyAny>(n, m, s, p);
    if (name == u"elementRef")
        return New<CyElementRef>(n, m, s, p);
    if (name == u"complex")
        return New<CyModelComplex>(n, m, s, p);
    if (name == u"simple")
        return New<CyModelSimple>(n, m, s, p);
    if (name == u"choice")
        return New<CyChoice>(n, m, s, p);
    if (name == u"interleave")
        return New<CyInterleave>(n, m, s, p);
    if (name == u"optional")
        return New<CyOptional>(n, m, s, p);
    if (name == u"repetition")
        return New<CyRepetition>(n, m, s, p);
    if (name == u"sequence")
        return New<CySequence>(n, m, s, p);
    // An unknown name raises instead of giving null, which would look the same as an absent node.
    throw CyShouldNeverHappenException();
}
