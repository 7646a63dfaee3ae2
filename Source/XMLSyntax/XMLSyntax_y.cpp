/*
 * Wraps nodes of a grammar document in small typed views, so callers can read elements,
 * attributes, types and namespaces without handling DOM nodes. CyXMLSyntax starts at the root and
 * gives views of the sections, a section view finds its entries, and an entry view reads its
 * attributes or leads on to its type. Views are made anew on each call and nothing is cached. A
 * null node raises in the shared base constructor, while a lookup by name that finds nothing
 * returns null. Syntax leads from a node back to the root, which lets a declaration follow a type
 * name.
 */
#include "XMLSyntax/XMLSyntax_y.h"

#include "Collections/Assert_y.h"
#include "Collections/ResourceStrings_y.h"
#include "XMLSyntax/XMLSyntaxFormat_y.h"

using namespace XMLSyntax_y;

namespace {

const ResourceString SMissingPart("XMLSyntax_y", "The grammar file lacks a part the view needs.");

// The root of the grammar document's DOM, found through its attributes
// section.
Ref<IyDOMNode> RootOf(const Ref<IxXMLSyntax> &XMLSyntax) {
    // The interface offers the sections but not the root, so the root is reached as the parent of
    // one of them.
    Ref<IyDOMNode> attributes = XMLSyntax->getGlobalAttributes();
    if (!attributes)
        throw QuintleException(SMissingPart);
    return attributes->getParentNode();
}

Ref<IyDOMNode> ChildAt(const Ref<IyDOMNode> &Node, int32_t Index) { return Node->getChildNodes()->getItem(Index); }

int32_t ChildCount(const Ref<IyDOMNode> &Node) { return Node->getChildNodes()->getLength(); }

QString Required(const Ref<IyDOMNode> &Node, const QString &Name) { return GetXMLSyntaxRequiredAttribute(Node, Name); }

// The first entry whose URI is exactly URI; null when there is none.
template <class I, class C> bool FindByURI(C *Collection, const QString &URI, Ref<I> &Entry, Ref<I> (C::*At)(int32_t)) {
    // At is the collection's own getter by index, passed in so that namespaces and prefixes can
    // share this loop.
    for (int32_t i = 0; i < Collection->getCount(); ++i) {
        Ref<I> entry = (Collection->*At)(i);
        if (entry->getURI() == URI) {
            Entry = entry;
            return true;
        }
    }
    // Clears what the caller passed in, so an earlier entry is not mistaken for a match.
    Entry = nullptr;
    return false;
}

Ref<IyDOMNode> ByName(const Ref<IyDOMNode> &Section, const QString &Kind, const QString &UniversalName) {
    return FindXMLSyntaxChild(Section, Kind, QStringLiteral("name"), UniversalName);
}

// Keeps a failed lookup null; building the view on a null node would raise in the base
// constructor.
template <class C, class I> Ref<I> Wrap(const Ref<IyDOMNode> &Node) { return Node ? Ref<I>(New<C>(Node)) : nullptr; }

} // namespace

// A missing section or an index beyond the entries is a malformed grammar or
// a caller's slip; it raises so that callers which carry on without a view
// (the syntax expert) can.
CyXMLSyntaxNode::CyXMLSyntaxNode(const Ref<IyDOMNode> &XMLDOMNode) : _Node(XMLDOMNode) {
    if (!XMLDOMNode)
        throw QuintleException(SMissingPart);
}

// Goes through the owner document, so a view deep in the tree reaches the global sections without
// keeping a link to the view it came from.
Ref<IyXMLSyntax> CyXMLSyntaxNode::Syntax() {
    Ref<IyDOMNode> root = _Node->getOwnerDocument()->getDocumentElement();
    return New<CyXMLSyntax>(root);
}

QString CyXMLSyntaxNode::Attribute(const QString &Name) { return GetXMLSyntaxAttribute(_Node, Name); }

Ref<IyXMLUniversalNameOrType> CyXMLSyntaxNode::NameOf(const QString &AttributeName) {
    return New<CyXMLUniversalNameOrType>(_Node, AttributeName);
}

CyXMLSyntax::CyXMLSyntax(const Ref<IxXMLSyntax> &XMLSyntax) : CyXMLSyntaxNode(RootOf(XMLSyntax)) {}

CyXMLSyntax::CyXMLSyntax(const Ref<IyDOMNode> &XMLDOMNode) : CyXMLSyntaxNode(XMLDOMNode) {}

// Null when there is no such child. Unlike Section in TxXMLSyntax it keeps no cache and searches
// each time.
Ref<IyDOMNode> CyXMLSyntax::Section(const QString &Name) {
    for (Ref<IyDOMNode> c = _Node->getFirstChild(); c; c = c->getNextSibling())
        if (c->getNodeName() == Name)
            return c;
    return nullptr;
}

// A missing section meets the constructor's check.
Ref<IyXMLAttributes> CyXMLSyntax::getGlobalAttributes() {
    return New<CyXMLAttributes>(Section(QStringLiteral("attributes")));
}
Ref<IyXMLElements> CyXMLSyntax::getGlobalElements() { return New<CyXMLElements>(Section(QStringLiteral("elements"))); }
Ref<IyXMLEntities> CyXMLSyntax::getGlobalEntities() { return New<CyXMLEntities>(Section(QStringLiteral("entities"))); }
Ref<IyXMLNamespaces> CyXMLSyntax::getGlobalNamespaces() {
    return New<CyXMLNamespaces>(Section(QStringLiteral("namespaces")));
}
Ref<IyXMLNamespacePrefixes> CyXMLSyntax::getGlobalNamespacePrefixes() {
    return New<CyXMLNamespacePrefixes>(Section(QStringLiteral("namespacePrefixes")));
}
Ref<XMLSyntax_y::IyXMLSchemas> CyXMLSyntax::getGlobalSchemas() {
    return New<XMLSyntax_y::CyXMLSchemas>(Section(QStringLiteral("schemas")));
}
Ref<IyXMLTypes> CyXMLSyntax::getGlobalTypes() { return New<CyXMLTypes>(Section(QStringLiteral("types"))); }
// The xslt section is read through the same view as the types, so its entries are treated as type
// declarations.
Ref<IyXMLTypes> CyXMLSyntax::getGlobalXSLT() { return New<CyXMLTypes>(Section(QStringLiteral("xslt"))); }

// ---------------------------------------------------------------------------
// Attributes, schemas and the declaration types.

namespace XMLSyntax_y {

Ref<IyXMLAttribute> CyXMLAttributes::FindByUniversalName(const QString &UniversalName) {
    return Wrap<CyXMLAttribute, IyXMLAttribute>(ByName(_Node, QStringLiteral("attribute"), UniversalName));
}

// Counts child nodes of any kind; valid indexes for getAttributes run from 0 to one below this.
int32_t CyXMLAttributes::getCount() { return ChildCount(_Node); }

Ref<IyXMLAttribute> CyXMLAttributes::getAttributes(int32_t Index) { return New<CyXMLAttribute>(ChildAt(_Node, Index)); }

Ref<IyXMLType> CyXMLDeclaration::Type(bool AllowRedirect) {
    // The first child, if there is one, is taken as the inline type and wins over a type
    // attribute.
    if (Ref<IyDOMNode> inline_ = _Node->getFirstChild())
        return New<CyXMLType>(inline_);
    Ref<IyDOMElement> element = _Node.as<IyDOMElement>();
    // Without AllowRedirect only an inline type is answered. With it the name is looked up among
    // the global types, and a missing one gives null, where TxXMLSyntax::FindElementType raises.
    if (AllowRedirect && element->hasAttribute(QStringLiteral("type")))
        return Syntax()->getGlobalTypes()->FindByUniversalName(element->getAttribute(QStringLiteral("type")));
    return nullptr;
}

// Null both when there is no type and when the type is simple or built-in, so null alone does not
// tell which.
Ref<IyXMLComplexType> CyXMLDeclaration::ComplexType(bool AllowRedirect) {
    Ref<IyXMLType> type = Type(AllowRedirect);
    return type ? type->getAsComplexType() : nullptr;
}

// A built-in type gives null here even if its definition is a simpleType element, because getType_
// tests for built-in names first.
Ref<IyXMLSimpleType> CyXMLDeclaration::SimpleType(bool AllowRedirect) {
    Ref<IyXMLType> type = Type(AllowRedirect);
    return type ? type->getAsSimpleType() : nullptr;
}

// Judges by the name in the type attribute alone, without a lookup in the types section.
Ref<IyXMLBuiltInType> CyXMLDeclaration::BuiltInType() {
    const QString type = Attribute(QStringLiteral("type"));
    return IsBuiltInUniversalDatatypeName(type) ? Ref<IyXMLBuiltInType>(New<CyXMLBuiltInType>(type)) : nullptr;
}

QString CyXMLAttribute::getDefault_() {
    Ref<IyDOMAttribute> attribute = _Node.as<IyDOMElement>()->getAttributeNode(QStringLiteral("default"));
    if (!attribute)
        return QString();
    // The value is cut out of the attribute's XML text, so characters that are escaped there stay
    // escaped in the result.
    const QString written = attribute->getXML();
    const qsizetype first = written.indexOf(u'"'), last = written.lastIndexOf(u'"');
    // For default="on" the quotes are at 8 and 11, so two characters from 9 are taken. For
    // default="" they are at 8 and 9 and the result is empty, as it is for a missing attribute.
    return first >= 0 && last > first ? written.mid(first + 1, last - first - 1) : QString();
}

TyXMLAttributeUse CyXMLAttribute::getUse() {
    // Just three spellings are known; any other value raises instead of passing as optional.
    const QString use = Required(_Node, QStringLiteral("use"));
    if (use == u"fixed")
        return TyXMLAttributeUse::useFixed;
    if (use == u"mandatory")
        return TyXMLAttributeUse::useMandatory;
    if (use == u"optional")
        return TyXMLAttributeUse::useOptional;
    throw CyShouldNeverHappenException();
}

int32_t CyXMLSchemas::getCount() { return ChildCount(_Node); }

Ref<IyXMLSchema> CyXMLSchemas::getSchema(int32_t Index) { return New<CyXMLSchema>(ChildAt(_Node, Index)); }

// The same attribute by which TxXMLSyntax::getIsUpToDate finds the source to compare with.
QString CyXMLSchema::getURL() { return Required(_Node, QStringLiteral("url")); }

} // namespace XMLSyntax_y

// ---------------------------------------------------------------------------
// Elements, entities, namespaces, prefixes and types.

Ref<IyXMLElement> CyXMLElements::FindByUniversalName(const QString &UniversalName) {
    // Null when the name is not declared, so the result needs a test; getElements raises for a bad
    // index instead.
    return Wrap<CyXMLElement, IyXMLElement>(ByName(_Node, QStringLiteral("element"), UniversalName));
}

int32_t CyXMLElements::getCount() { return ChildCount(_Node); }

Ref<IyXMLElement> CyXMLElements::getElements(int32_t Index) { return New<CyXMLElement>(ChildAt(_Node, Index)); }

Ref<IyXMLEntity> CyXMLEntities::FindByUniversalName(const QString &UniversalName) {
    return Wrap<CyXMLEntity, IyXMLEntity>(ByName(_Node, QStringLiteral("entity"), UniversalName));
}

int32_t CyXMLEntities::getCount() { return ChildCount(_Node); }

Ref<IyXMLEntity> CyXMLEntities::getEntities(int32_t Index) { return New<CyXMLEntity>(ChildAt(_Node, Index)); }

QString CyXMLEntity::getValue() { return Required(_Node, QStringLiteral("value")); }

bool CyXMLNamespaces::Find(const QString &URI, Ref<IyXMLNamespace> &XMLNamespace) {
    return FindByURI(this, URI, XMLNamespace, &CyXMLNamespaces::getNamespace);
}

int32_t CyXMLNamespaces::getCount() { return ChildCount(_Node); }

Ref<IyXMLNamespace> CyXMLNamespaces::getNamespace(int32_t Index) { return New<CyXMLNamespace>(ChildAt(_Node, Index)); }

QString CyXMLNamespace::getURI() { return Required(_Node, QStringLiteral("uri")); }

// Searches by URI, not by prefix. If one URI has several prefixes, the first in document order is
// given.
bool CyXMLNamespacePrefixes::Find(const QString &URI, Ref<IyXMLNamespacePrefix> &XMLNamespacePrefix) {
    return FindByURI(this, URI, XMLNamespacePrefix, &CyXMLNamespacePrefixes::getNamespacePrefix);
}

int32_t CyXMLNamespacePrefixes::getCount() { return ChildCount(_Node); }

Ref<IyXMLNamespacePrefix> CyXMLNamespacePrefixes::getNamespacePrefix(int32_t Index) {
    return New<CyXMLNamespacePrefix>(ChildAt(_Node, Index));
}

QString CyXMLNamespacePrefix::getPrefix() { return Required(_Node, QStringLiteral("prefix")); }

QString CyXMLNamespacePrefix::getURI() { return Required(_Node, QStringLiteral("uri")); }

Ref<IyXMLType> CyXMLTypes::FindByUniversalName(const QString &UniversalName) {
    // complexType is searched first, as in TxXMLSyntax::FindElementType, so both agree when the
    // two kinds share a name.
    Ref<IyDOMNode> found = ByName(_Node, QStringLiteral("complexType"), UniversalName);
    if (!found)
        found = ByName(_Node, QStringLiteral("simpleType"), UniversalName);
    return Wrap<CyXMLType, IyXMLType>(found);
}

int32_t CyXMLTypes::getCount() { return ChildCount(_Node); }

Ref<IyXMLType> CyXMLTypes::getType_(int32_t Index) { return New<CyXMLType>(ChildAt(_Node, Index)); }

// Null when the entry is of another kind; a bad index raises before that, in getType_.
Ref<IyXMLBuiltInType> CyXMLTypes::getTypeAsBuiltInType(int32_t Index) { return getType_(Index)->getAsBuiltInType(); }

Ref<IyXMLComplexType> CyXMLTypes::getTypeAsComplexType(int32_t Index) { return getType_(Index)->getAsComplexType(); }

Ref<IyXMLSimpleType> CyXMLTypes::getTypeAsSimpleType(int32_t Index) { return getType_(Index)->getAsSimpleType(); }

// The built-in test comes first: the built-in definitions every grammar
// holds count as built-in whatever their element.
TyXMLTypeComplexity CyXMLType::getType_() {
    if (IsBuiltInUniversalDatatypeName(Attribute(QStringLiteral("name"))))
        return TyXMLTypeComplexity::cmpBuiltIn;
    const QString kind = _Node->getNodeName();
    if (kind == u"complexType")
        return TyXMLTypeComplexity::cmpComplex;
    if (kind == u"simpleType")
        return TyXMLTypeComplexity::cmpSimple;
    // The three getAs methods call this one, so they too raise on an element of neither kind
    // instead of returning null.
    throw CyShouldNeverHappenException();
}

Ref<IyXMLBuiltInType> CyXMLType::getAsBuiltInType() {
    // For one node just one of the three getAs methods can answer non-null, because they all
    // branch on the single result of getType_.
    if (getType_() != TyXMLTypeComplexity::cmpBuiltIn)
        return nullptr;
    return New<CyXMLBuiltInType>(Required(_Node, QStringLiteral("name")));
}

Ref<IyXMLComplexType> CyXMLType::getAsComplexType() {
    // The new view wraps the same node, now read as a complex type.
    return getType_() == TyXMLTypeComplexity::cmpComplex ? Ref<IyXMLComplexType>(New<CyXMLComplexType>(_Node))
                                                         : nullptr;
}

Ref<IyXMLSimpleType> CyXMLType::getAsSimpleType() {
    return getType_() == TyXMLTypeComplexity::cmpSimple ? Ref<IyXMLSimpleType>(New<CyXMLSimpleType>(_Node)) : nullptr;
}

// The name must be that of a built-in type. BuiltInType and getAsBuiltInType both test this before
// they create the object.
CyXMLBuiltInType::CyXMLBuiltInType(const QString &UniversalName)
    : _UniversalName(UniversalName), _XYZDatatype(UniversalNameToXYZDatatype(UniversalName)) {
    yAssert(IsBuiltInUniversalDatatypeName(UniversalName), "Source/XMLSyntax/XMLSyntax_y", __LINE__);
}

// textAllowed sits on the first child of the model element, not on model itself. A type without a
// model is not mixed, and any value but true, such as 1, counts as false.
bool CyXMLComplexType::getMixed() {
    for (Ref<IyDOMNode> model = _Node->getFirstChild(); model; model = model->getNextSibling())
        if (model->getNodeName() == u"model")
            return GetXMLSyntaxAttribute(model->getFirstChild(), QStringLiteral("textAllowed")) == u"true";
    return false;
}

// Relies on the attributes being the first child of a complexType, the order
// TxXMLSyntax::FindElements also counts on when it takes the content model at index 1. A
// complexType without children raises in the constructor.
Ref<IyXMLAttributes> CyXMLComplexType::getAttributes() { return New<CyXMLAttributes>(_Node->getFirstChild()); }
