// Type items: complex types, the five kinds of simple type, patterns, the
// types collection, and the lookups of global types by name.
#include "XMLSyntax/XMLSyntaxItem_y.h"

#include "Collections/ResourceStrings_y.h"
#include "XML/XMLUniversalName_y.h"
#include "XMLSyntax/XMLSyntaxFormat_y.h"

using namespace XMLSyntaxItem_y;

namespace {

const ResourceString SCannotFindSimpleType("XMLSyntaxItem_y", "Cannot find simple type \"%s\"");
const ResourceString SCannotFindType("XMLSyntaxItem_y", "Cannot find type \"%s\"");

// Finds a top-level type of the grammar by element name and name attribute. Kind keeps the two
// families apart: asking for "simpleType" does not return a complexType of the same name. The
// callers test the result for null and decide themselves what a missing type means.
Ref<IyDOMNode> GlobalType(const Ref<IxXMLSyntax> &XMLSyntax, const QString &Kind, const QString &Name) {
    return FindXMLSyntaxChild(XMLSyntax->getGlobalTypes(), Kind, QStringLiteral("name"), Name);
}

// Gives the first direct child with this node name, without going deeper. A null Node gives null,
// so lookups can be chained and tested once at the end, as getModel does with "model" and the two
// nodes below it.
Ref<IyDOMNode> ChildNamedXMLSyntaxItemTypes(const Ref<IyDOMNode> &Node, const QString &Name) {
    for (Ref<IyDOMNode> c = Node ? Node->getFirstChild() : nullptr; c; c = c->getNextSibling())
        if (c->getNodeName() == Name)
            return c;
    return nullptr;
}

// A name getter that never fails and keeps only a non-empty answer.
template <class F> QString Guarded(QString &Cache, F Compute) {
    // An empty cache is the only mark for "not computed yet", so a type whose name is empty or
    // fails to compute is asked again on each call.
    if (Cache.isEmpty()) {
        try {
            Cache = Compute();
        } catch (const std::exception &) {
            // A type without a name has empty names.
            return QString();
        }
    }
    return Cache;
}

} // namespace

QString CyType::getLocalName() {
    return Guarded(_LocalNameCached, [&] { return GetNameAttributeLocalName(_XMLDOMNode); });
}

QString CyType::getNamespace() {
    return Guarded(_NamespaceCached, [&] { return GetNameAttributeNamespaceURI(_XMLDOMNode); });
}

QString CyType::getQName() {
    return Guarded(_QNameCached, [&] {
        QString qname;
        GetQNameOfNameAttribute(_XMLPrefixMappings, _XMLDOMNode, qname);
        return qname;
    });
}

QString CyType::getUName() {
    // This is the name attribute as it is written in the grammar, with no prefix or namespace
    // worked out.
    return Guarded(_UNameCached, [&] { return Attribute(QStringLiteral("name")); });
}

Ref<IyAttributes> CyComplexType::getAttributes() {
    if (!_AttributesCached) {
        // The node is required even for a type that has no attributes: a missing one counts as a
        // malformed grammar and raises an error instead of giving an empty list.
        Ref<IyDOMNode> attributes = ChildNamedXMLSyntaxItemTypes(_XMLDOMNode, QStringLiteral("attributes"));
        if (!attributes)
            RaiseXMLSyntaxItemKindError();
        _AttributesCached = New<CyAttributes>(attributes, _XMLPrefixMappings, _XMLSyntax, this);
    }
    return _AttributesCached;
}

Ref<IyModel> CyComplexType::getModel() {
    if (!_ModelCached) {
        Ref<IyDOMNode> model = ChildNamedXMLSyntaxItemTypes(_XMLDOMNode, QStringLiteral("model"));
        Ref<IyDOMNode> complex = ChildNamedXMLSyntaxItemTypes(model, QStringLiteral("complex"));
        Ref<IyDOMNode> simple = ChildNamedXMLSyntaxItemTypes(model, QStringLiteral("simple"));
        // Both nodes must be there although only one of them is used below, so the kind of content
        // is told by what they hold and not by which one exists.
        if (!complex || !simple)
            RaiseXMLSyntaxItemKindError();
        // A type attribute or any child makes the simple node win, whatever the complex node
        // holds. For example, a simple node with type="T" gives a simple model, while an empty
        // simple node gives the complex model, even when the complex node is empty as well.
        if (simple.as<IyDOMElement>()->hasAttribute(QStringLiteral("type")) || simple->getFirstChild())
            _ModelCached = New<CyModelSimple>(simple, _XMLPrefixMappings, _XMLSyntax, this);
        else
            _ModelCached = New<CyModelComplex>(complex, _XMLPrefixMappings, _XMLSyntax, this);
    }
    return _ModelCached;
}

Ref<IySimpleType> CySimpleTypeDatatypeRef::getDatatype() {
    // Looked up anew on each call, with no cache here. A name that is not a global simple type of
    // the grammar makes FindXMLSimpleType throw.
    return FindXMLSimpleType(GetXMLSyntaxAttribute(_XMLDOMNode->getFirstChild(), QStringLiteral("name")),
                             _XMLPrefixMappings, _XMLSyntax, this);
}

// Facets are attributes of the datatypeRef node, which is the first child of the type's own node.
// CreateXMLSimpleType chooses this class by the name of that child, so it exists for types made
// there.
QString CySimpleTypeDatatypeRef::Facet(const QString &Name) {
    return GetXMLSyntaxAttribute(_XMLDOMNode->getFirstChild(), Name);
}

int32_t CySimpleTypeDatatypeRef::FacetValue(const QString &Text) {
    try {
        // The text "12" gives 12, while "" and "1.5" end in the handler and give -1, which stands
        // for a facet that is absent or not an integer.
        return yString::ToInteger(Text);
    } catch (const std::exception &) {
        // Empty, a fraction, a date or beyond 32 bits: no integer facet.
        return -1;
    }
}

Ref<IyPatterns> CySimpleTypeDatatypeRef::getPatterns() {
    try {
        // The patterns node lies inside datatypeRef, beside the facet attributes. A type without
        // it gives null, the same answer as a malformed list.
        Ref<IyDOMNode> patterns = ChildNamedXMLSyntaxItemTypes(_XMLDOMNode->getFirstChild(),
                                                               QStringLiteral("patterns"));
        return patterns ? Child(patterns).as<IyPatterns>() : nullptr;
    } catch (const std::exception &) {
        // Patterns are optional: a malformed list counts as none.
        return nullptr;
    }
}

CySimpleTypeEnumerated::CySimpleTypeEnumerated(const Ref<IyDOMNode> &XMLDOMNode,
                                               const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
                                               const Ref<IxXMLSyntax> &XMLSyntax, IyXMLSyntaxItem *XMLSyntaxItemParent)
    : CyType(XMLDOMNode, XMLPrefixMappings, XMLSyntax, XMLSyntaxItemParent) {
    // The values are the grandchildren of the type's node, below enumeratedType, and are kept in
    // document order with duplicates. They are read here and not on demand, so a child without a
    // value attribute makes the construction fail. A value that is present but empty is accepted.
    for (Ref<IyDOMNode> c = XMLDOMNode->getFirstChild()->getFirstChild(); c; c = c->getNextSibling()) {
        Ref<IyDOMElement> e = c.as<IyDOMElement>();
        if (!e || !e->hasAttribute(QStringLiteral("value")))
            RaiseXMLSyntaxItemKindError();
        _EnumerationsCached.push_back(e->getAttribute(QStringLiteral("value")));
    }
}

Ref<IySimpleType> CySimpleTypeList::getMember() {
    // The member is the node below listType, not listType itself, because CreateXMLSimpleType
    // expects a node whose first child tells the kind. An empty listType gives null.
    return CreateXMLSimpleType(_XMLDOMNode->getFirstChild()->getFirstChild(), _XMLPrefixMappings, _XMLSyntax, this);
}

int32_t CySimpleTypeList::Length(const QString &Name) {
    const Ref<IyDOMElement> list = _XMLDOMNode->getFirstChild().as<IyDOMElement>();
    bool ok = false;
    // The flag ok stays false when the attribute is missing, and toInt clears it for text that is
    // not a 32-bit integer. So "0" gives 0, while "-5", "abc" and an absent attribute all give -1.
    const int32_t value = list && list->hasAttribute(Name) ? list->getAttribute(Name).toInt(&ok) : -1;
    return ok && value >= 0 ? value : -1;
}

CySimpleTypeUnion::CySimpleTypeUnion(const Ref<IyDOMNode> &XMLDOMNode,
                                     const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
                                     const Ref<IxXMLSyntax> &XMLSyntax, IyXMLSyntaxItem *XMLSyntaxItemParent)
    : CyType(XMLDOMNode, XMLPrefixMappings, XMLSyntax, XMLSyntaxItemParent) {
    // The members keep their document order. They are resolved while the union is constructed, so
    // a union nested in another is built with it, and a member name that cannot be found makes the
    // whole construction throw.
    for (Ref<IyDOMNode> c = XMLDOMNode->getFirstChild()->getFirstChild(); c; c = c->getNextSibling()) {
        Ref<IyDOMElement> member = c.as<IyDOMElement>();
        // A member either names a global simple type in its type attribute or holds the type
        // inline as its first child. The attribute wins when both are present.
        if (member && member->hasAttribute(QStringLiteral("type")))
            _MembersCached.push_back(
                FindXMLSimpleType(member->getAttribute(QStringLiteral("type")), _XMLPrefixMappings, _XMLSyntax, this));
        else
            _MembersCached.push_back(
                CreateXMLSyntaxType(c->getFirstChild(), _XMLPrefixMappings, _XMLSyntax, this).as<IySimpleType>());
    }
}

// The pattern text is parsed again on each call; nothing is cached here.
Ref<IyRegExpr> CyPattern::getRegExp() { return New<CyXMLPatternParser>(getValue())->Parse(); }

Ref<IySimpleType> CyModelSimple::getSimpleType() {
    if (!_SimpleTypeCached) {
        Ref<IyDOMElement> simple = _XMLDOMNode.as<IyDOMElement>();
        // The same test as in CyComplexType::getModel, which creates this model only when the node
        // has a type attribute or a child. The inline child is passed on as it is, since it is the
        // node that holds the kind.
        if (simple->hasAttribute(QStringLiteral("type")))
            _SimpleTypeCached = FindXMLSimpleType(simple->getAttribute(QStringLiteral("type")), _XMLPrefixMappings,
                                                  _XMLSyntax, this);
        else
            _SimpleTypeCached = CreateXMLSimpleType(simple->getFirstChild(), _XMLPrefixMappings, _XMLSyntax, this);
    }
    return _SimpleTypeCached;
}

Ref<IySimpleType> CreateXMLSimpleType(const Ref<IyDOMNode> &XMLDOMNode,
                                      const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
                                      const Ref<IxXMLSyntax> &XMLSyntax, IyXMLSyntaxItem *XMLSyntaxItemParent) {
    // A null node gives null, but a node without children has an empty kind, matches nothing below
    // and throws.
    if (!XMLDOMNode)
        return nullptr;
    // The kind is read one level down, yet the classes below receive the outer node. Their code
    // steps down with getFirstChild again, so passing kindNode instead would shift each of those
    // reads by one level.
    Ref<IyDOMNode> kindNode = XMLDOMNode->getFirstChild();
    const QString kind = kindNode ? kindNode->getNodeName() : QString();
    const auto &n = XMLDOMNode;
    const auto &m = XMLPrefixMappings;
    const auto &s = XMLSyntax;
    IyXMLSyntaxItem *p = XMLSyntaxItemParent;
    if (kind == u"datatypeRef")
        return New<CySimpleTypeDatatypeRef>(n, m, s, p);
    if (kind == u"enumeratedType")
        return New<CySimpleTypeEnumerated>(n, m, s, p);
    if (kind == u"listType")
        return New<CySimpleTypeList>(n, m, s, p);
    if (kind == u"unionType")
        return New<CySimpleTypeUnion>(n, m, s, p);
    if (kind == u"unknownType")
        return New<CySimpleTypeUnknown>(n, m, s, p);
    throw CyShouldNeverHappenException();
}

Ref<IyType> CreateXMLSyntaxType(const Ref<IyDOMNode> &XMLDOMNode, const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
                                const Ref<IxXMLSyntax> &XMLSyntax, IyXMLSyntaxItem *XMLSyntaxItemParent) {
    if (!XMLDOMNode)
        return nullptr;
    // Here the node's own name decides, not its first child's as in CreateXMLSimpleType. Any name
    // other than these two throws.
    const QString name = XMLDOMNode->getNodeName();
    if (name == u"complexType")
        return New<CyComplexType>(XMLDOMNode, XMLPrefixMappings, XMLSyntax, XMLSyntaxItemParent);
    if (name == u"simpleType")
        return CreateXMLSimpleType(XMLDOMNode, XMLPrefixMappings, XMLSyntax, XMLSyntaxItemParent);
    throw CyShouldNeverHappenException();
}

Ref<IySimpleType> FindXMLSimpleType(const QString &Name, const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
                                    const Ref<IxXMLSyntax> &XMLSyntax, IyXMLSyntaxItem *XMLSyntaxItemParent) {
    Ref<IyDOMNode> simpleType = GlobalType(XMLSyntax, QStringLiteral("simpleType"), Name);
    // An unknown name is an error with a message, unlike a null node in CreateXMLSimpleType, which
    // quietly gives null.
    if (!simpleType)
        throw QuintleException(yString::Format(SCannotFindSimpleType, {Name}));
    return CreateXMLSimpleType(simpleType, XMLPrefixMappings, XMLSyntax, XMLSyntaxItemParent);
}

Ref<IyType> FindXMLSyntaxType(const QString &Name, const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
                              const Ref<IxXMLSyntax> &XMLSyntax, IyXMLSyntaxItem *XMLSyntaxItemParent) {
    // Complex types are searched first, so a name borne by both a complex and a simple type gives
    // the complex one. Only a name found in neither search throws.
    if (Ref<IyDOMNode> complexType = GlobalType(XMLSyntax, QStringLiteral("complexType"), Name))
        return New<CyComplexType>(complexType, XMLPrefixMappings, XMLSyntax, XMLSyntaxItemParent);
    if (Ref<IyDOMNode> simpleType = GlobalType(XMLSyntax, QStringLiteral("simpleType"), Name))
        return CreateXMLSimpleType(simpleType, XMLPrefixMappings, XMLSyntax, XMLSyntaxItemParent);
    throw QuintleException(yString::Format(SCannotFindType, {Name}));
}
