/*
 * Fills one set of element and attribute names per kind of value and namespace, and answers the
 * attribute queries by lookup in these sets. On construction each schema is opened through
 * Elements, which keeps its global elements for the next kind, and Learn walks their attributes
 * and takes those whose type name passes a test. A query turns the element's prefix into a
 * namespace and looks for the same form of key, so learning and asking both have to build it with
 * Key. A schema that cannot be opened costs a warning, and its names are then missing from the
 * answers.
 */
#include "XMLSyntax/DALI_y.h"

#include "Collections/ResourceStrings_y.h"
#include "XMLSyntax/XMLSyntaxManager_y.h"

#include <QtGlobal>

#include <mutex>

namespace {

const ResourceString SCannotOpen("DALI_y",
                                 "The schema \"%s\" cannot be opened; its XPath-valued attributes are not known.");
// The placeholders are filled by position: schema URL, namespace, then the plural name of the kind
// from KindNames.
const ResourceString SNothingLearned("DALI_y", "The schema \"%s\" marks no attribute of namespace {%s} as %s.");

// These URIs are the outer keys of the sets and are compared as plain strings with what the prefix
// mappings return, so a difference of one character would make every lookup for that language
// fail.
const QString cXSLTNamespace = QStringLiteral("http://www.w3.org/1999/XSL/Transform");
const QString cSchematronNamespace = QStringLiteral("http://purl.oclc.org/dsdl/schematron");
const QString cXProcNamespace = QStringLiteral("http://www.w3.org/ns/xproc");
const QString cXMLSchemaNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema");

// Without a colon indexOf gives -1, so mid starts at 0 and the whole name is returned; for
// "xsl:template" the colon is at 3 and mid(4) gives "template".
QString LocalName(const QString &QName) { return QName.mid(QName.indexOf(u':') + 1); }

// A name without a colon gives an empty prefix, which is still looked up in the mappings like any
// other.
QString Prefix(const QString &QName) {
    const qsizetype colon = QName.indexOf(u':');
    return colon < 0 ? QString() : QName.left(colon);
}

// A slash cannot occur in an XML name, so two different pairs never share a key: "pattern" and
// "value" give "pattern/@value".
QString Key(const QString &ElementLocalName, const QString &AttributeLocalName) {
    return ElementLocalName + QStringLiteral("/@") + AttributeLocalName;
}

// The text goes in as an argument, not as the format, because a URL in it may hold percent signs
// that would be read as conversions.
void Warn(const QString &Text) { qWarning("%s", qUtf8Printable(Text)); }

} // namespace

// The values fill TyDALISchemaURLs by position, so their order has to follow its fields:
// Schematron, XProc, XSLT.
TyDALISchemaURLs DALIBuiltInSchemaURLs() {
    return {BuiltInSchemaURL(QStringLiteral("schematron2025.xsd")), BuiltInSchemaURL(QStringLiteral("xproc30.xsd")),
            BuiltInSchemaURL(QStringLiteral("xslt30.xsd"))};
}

CyDALI::CyDALI(const TyDALISchemaURLs &SchemaURLs) {
    // The regular expression entries need no schema and are therefore present even when none can
    // be opened.
    AddAttributeForRegularExpression(cXMLSchemaNamespace, QStringLiteral("pattern"), QStringLiteral("value"));
    AddAttributeForRegularExpression(cXProcNamespace, QStringLiteral("unarchive"), QStringLiteral("exclude-filter"));
    AddAttributeForRegularExpression(cXProcNamespace, QStringLiteral("unarchive"), QStringLiteral("include-filter"));
    AddAttributeForRegularExpression(cXSLTNamespace, QStringLiteral("analyze-string"), QStringLiteral("regex"));
    AddNamespaceForXPathExpr(cSchematronNamespace, SchemaURLs.Schematron, QStringLiteral("xpath-expression"));
    AddNamespaceForXPathPattern30(cSchematronNamespace, SchemaURLs.Schematron, QStringLiteral("xpath-pattern"));
    AddNamespaceForXPathSequenceType(cSchematronNamespace, SchemaURLs.Schematron,
                                     QStringLiteral("xpath-sequence-type"));
    AddNamespaceForXPathExpr(cXProcNamespace, SchemaURLs.XProc, QStringLiteral("XPathExpression"));
    AddNamespaceForXPathSequenceType(cXProcNamespace, SchemaURLs.XProc, QStringLiteral("XPathSequenceType"));
    AddNamespaceForXPathUnionExprP(cXProcNamespace, SchemaURLs.XProc, QStringLiteral("XSLTSelectionPattern"));
    AddNamespaceForXPathAVT(cXSLTNamespace, SchemaURLs.XSLT);
    AddNamespaceForXPathExpr(cXSLTNamespace, SchemaURLs.XSLT, QStringLiteral("xpath-expression"));
    AddNamespaceForXPathItemType(cXSLTNamespace, SchemaURLs.XSLT, QStringLiteral("xpath-item-type"));
    AddNamespaceForXPathPattern30(cXSLTNamespace, SchemaURLs.XSLT, QStringLiteral("xpath-pattern"));
    AddNamespaceForXPathSequenceType(cXSLTNamespace, SchemaURLs.XSLT, QStringLiteral("xpath-sequence-type"));
    // Added directly, so this attribute counts as a sequence type whatever the XProc schema
    // yields.
    KeysOf(kSequenceType, cXProcNamespace)->Insert(Key(QStringLiteral("with-option"), QStringLiteral("as")));
}

// Returns the shared set itself, so an insert by the caller lands in the registry. The set is made
// on first request, which means that a namespace has an entry, perhaps an empty one, as soon as
// learning for it begins.
Ref<IyFastStringDictionary> CyDALI::KeysOf(TyKind Kind, const QString &Namespace) {
    Ref<IyFastStringDictionary> &keys = _Keys[Kind][Namespace];
    if (!keys)
        keys = New<CyFastStringDictionary>();
    return keys;
}

void CyDALI::AddAttributeForRegularExpression(const QString &Namespace, const QString &ElementName,
                                              const QString &AttributeName) {
    KeysOf(kRegularExpression, Namespace)->Insert(Key(ElementName, AttributeName));
}

// Takes a whole family of types by suffix instead of one agreed name; the test is case-sensitive
// and needs the hyphen.
void CyDALI::AddNamespaceForXPathAVT(const QString &Namespace, const QString &XMLSchemaURL) {
    Learn(kAVT, Namespace, XMLSchemaURL, [](const QString &Type) { return Type.endsWith(u"-AVT"); });
}

void CyDALI::AddNamespaceForXPathExpr(const QString &Namespace, const QString &XMLSchemaURL, const QString &TypeName) {
    LearnTypeNamed(kExpr, Namespace, XMLSchemaURL, TypeName);
}

void CyDALI::AddNamespaceForXPathItemType(const QString &Namespace, const QString &XMLSchemaURL,
                                          const QString &TypeName) {
    LearnTypeNamed(kItemType, Namespace, XMLSchemaURL, TypeName);
}

void CyDALI::AddNamespaceForXPathPattern30(const QString &Namespace, const QString &XMLSchemaURL,
                                           const QString &TypeName) {
    LearnTypeNamed(kPattern30, Namespace, XMLSchemaURL, TypeName);
}

void CyDALI::AddNamespaceForXPathSequenceType(const QString &Namespace, const QString &XMLSchemaURL,
                                              const QString &TypeName) {
    LearnTypeNamed(kSequenceType, Namespace, XMLSchemaURL, TypeName);
}

void CyDALI::AddNamespaceForXPathUnionExprP(const QString &Namespace, const QString &XMLSchemaURL,
                                            const QString &TypeName) {
    LearnTypeNamed(kUnionExprP, Namespace, XMLSchemaURL, TypeName);
}

// The lambda refers to TypeName by reference, which holds because Learn uses it only before it
// returns.
void CyDALI::LearnTypeNamed(TyKind Kind, const QString &Namespace, const QString &XMLSchemaURL,
                            const QString &TypeName) {
    Learn(Kind, Namespace, XMLSchemaURL, [&](const QString &Type) { return Type == TypeName; });
}

// Gives the global elements of a schema, opened at most once per URL: the XSLT schema serves five
// kinds but is read for the first only. An invalid grammar and an exception both end as a null
// result.
Ref<IyElements> CyDALI::Elements(const QString &XMLSchemaURL) {
    const auto found = _Elements.constFind(XMLSchemaURL);
    if (found != _Elements.cend())
        return *found;
    Ref<IyElements> elements;
    try {
        const Ref<IxXMLSyntax> syntax = XMLSyntaxManager()->OpenXMLSchema(
            XMLSchemaURL, TyXMLSyntaxManagerBuild::smBuildIfNeeded, false);
        if (syntax->getIsValid())
            elements =
                CreateXMLSyntaxItem(syntax->getGlobalElements(), New<CyXMLPrefixMappings>(), syntax).as<IyElements>();
    } catch (const std::exception &) {
        // Reported below as a schema that cannot be opened.
    }
    if (!elements)
        Warn(yString::Format(SCannotOpen, {TyVarRec(XMLSchemaURL)}));
    // A null result is stored too, so later kinds neither try the failed schema again nor repeat
    // its warning.
    _Elements.insert(XMLSchemaURL, elements);
    return elements;
}

// Adds to the set of one kind and namespace every attribute of a global element whose type name
// Takes accepts. Elements declared only inside a type are not visited.
void CyDALI::Learn(TyKind Kind, const QString &Namespace, const QString &XMLSchemaURL,
                   const std::function<bool(const QString &TypeLocalName)> &Takes) {
    // Indexed by Kind, so the order must follow TyKind. There is no text for kRegularExpression,
    // which must not be passed to Learn.
    static const char *const KindNames[] = {
        "attribute value templates", "expressions", "item types", "patterns", "sequence types", "union patterns"};
    const Ref<IyFastStringDictionary> keys = KeysOf(Kind, Namespace);
    const Ref<IyElements> elements = Elements(XMLSchemaURL);
    if (!elements)
        return; // warned once for the schema
    // The set may already hold keys from an earlier call, so success is judged by growth and not
    // by the set being non-empty.
    const int32_t before = keys->getCount();
    try {
        for (int32_t i = 0; i < elements->getCount(); ++i) {
            const Ref<IyElement> element = elements->getElements(i);
            const Ref<IyComplexType> type = element->getType_().as<IyComplexType>();
            if (!type)
                continue; // an element of simple content has no attributes
            const Ref<IyAttributes> attributes = type->getAttributes();
            for (int32_t a = 0; a < attributes->getCount(); ++a) {
                const Ref<IyAttribute> attribute = attributes->getAttributes(a);
                const Ref<IyType> attributeType = attribute->getType_();
                // An attribute without a type is passed over. Only the local name of the type is
                // tested, not the namespace it belongs to.
                if (attributeType && Takes(attributeType->getLocalName()))
                    keys->Insert(Key(element->getLocalName(), attribute->getLocalName()));
            }
        }
    } catch (const std::exception &) {
        // A malformed grammar yields what was read so far; an empty kind is
        // reported below.
    }
    if (keys->getCount() == before)
        Warn(yString::Format(SNothingLearned, {TyVarRec(XMLSchemaURL), TyVarRec(Namespace),
                                               TyVarRec(QString::fromLatin1(KindNames[Kind]))}));
}

// With "xsl" bound to the XSLT namespace, "analyze-string" and "regex" give the key
// "analyze-string/@regex", which is found under kRegularExpression; any other prefix bound to that
// namespace gives the same answer. Without mappings no prefix can be resolved and the answer is
// false.
bool CyDALI::Is(TyKind Kind, const QString &ElementPrefix, const QString &ElementLocalName,
                const QString &AttributeLocalName, const Ref<IyXMLPrefixMappings> &XMLPrefixMappings) {
    if (!XMLPrefixMappings)
        return false;
    // constFind leaves the hash as it is for an unknown namespace, where operator[] would insert a
    // null entry and so change the registry during a query.
    const auto keys = _Keys[Kind].constFind(XMLPrefixMappings->getNamespaceURIByPrefix(ElementPrefix));
    return keys != _Keys[Kind].cend() && (*keys)->Find(Key(ElementLocalName, AttributeLocalName));
}

TyXPath31ParserRule CyDALI::Rule(const QString &ElementPrefix, const QString &ElementLocalName,
                                 const QString &AttributeLocalName, const Ref<IyXMLPrefixMappings> &XMLPrefixMappings) {
    using R = TyXPath31ParserRule;
    // Indexed by TyKind from kAVT to kUnionExprP; a kind added or moved in the enum has to be
    // added or moved here as well.
    static constexpr R rules[] = {R::xprAVT,       R::xprExpr,         R::xprItemType,
                                  R::xprPattern30, R::xprSequenceType, R::xprUnionExprP};
    // The first hit wins, so an attribute in two sets gets the rule of the lower kind. The loop
    // stops before kRegularExpression, so an attribute known only as a regular expression ends at
    // xprERROR.
    for (int kind = kAVT; kind <= kUnionExprP; ++kind)
        if (Is(TyKind(kind), ElementPrefix, ElementLocalName, AttributeLocalName, XMLPrefixMappings))
            return rules[kind];
    return R::xprERROR;
}

// Each query differs only in the set it asks. Both nodes are dereferenced and must not be null,
// while null mappings simply give false.
#define DALI_QUERY(Name, Kind)                                                                                         \
    bool CyDALI::Name(const Ref<IxXMLNode> &XMLElement, const Ref<IxXMLNode> &XMLAttribute,                            \
                      const Ref<IyXMLPrefixMappings> &XMLPrefixMappings) {                                             \
        return Is(Kind, XMLElement->getPrefix(), XMLElement->getLocalName(), XMLAttribute->getLocalName(),             \
                  XMLPrefixMappings);                                                                                  \
    }
DALI_QUERY(IsRegularExpression, kRegularExpression)
DALI_QUERY(IsXPathAVT, kAVT)
DALI_QUERY(IsXPathExpr, kExpr)
DALI_QUERY(IsXPathItemType, kItemType)
DALI_QUERY(IsXPathPattern30, kPattern30)
DALI_QUERY(IsXPathSequenceType, kSequenceType)
DALI_QUERY(IsXPathUnionExprP, kUnionExprP)
#undef DALI_QUERY

TyXPath31ParserRule CyDALI::GetXPath31ParserRule(const Ref<IxXMLNode> &XMLElement, const Ref<IxXMLNode> &XMLAttribute,
                                                 const Ref<IyXMLPrefixMappings> &XMLPrefixMappings) {
    return Rule(XMLElement->getPrefix(), XMLElement->getLocalName(), XMLAttribute->getLocalName(), XMLPrefixMappings);
}

// Splits the written names and then takes the same path as the node form; a prefix on the
// attribute is cut off and has no influence.
TyXPath31ParserRule CyDALI::GetXPath31ParserRule(const QString &ElementQName, const QString &AttributeQName,
                                                 const Ref<IyXMLPrefixMappings> &XMLPrefixMappings) {
    return Rule(Prefix(ElementQName), LocalName(ElementQName), LocalName(AttributeQName), XMLPrefixMappings);
}

bool CyDALI::SupportsFiletype(const Ref<IyFiletype> &Filetype) { return DALISupportsFiletype(Filetype); }

// A null file type and anything that is not XML give false. The cases match the four namespaces
// the constructor fills, so a language added there needs a case here too.
bool DALISupportsFiletype(const Ref<IyFiletype> &Filetype) {
    using N = TyFiletypeIDNamespace;
    if (!Filetype || Filetype->getID() != TyFiletypeID::idXML)
        return false;
    switch (Filetype->getIDNamespace()) {
    case N::idnSchematronSchema:
    case N::idnXMLSchema:
    case N::idnXProcScript:
    case N::idnXSLTStylesheet:
        return true;
    default:
        return false;
    }
}

Ref<IyDALI> DALI() {
    // Built once; the grammar manager it opens its schemas through belongs
    // to the UI thread, where the first use comes from.
    static std::once_flag once;
    static Ref<IyDALI> instance;
    // Concurrent first callers wait until the registry is complete. If its construction throws,
    // the flag stays unset and the next call tries again.
    std::call_once(once, [] { instance = New<CyDALI>(); });
    return instance;
}
