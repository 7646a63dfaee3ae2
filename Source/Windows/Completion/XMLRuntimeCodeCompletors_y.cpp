/*
 * Decides which completor offers values for the attribute being edited, and runs it. Places are
 * registered as short paths whose prefixes are replaced by namespace URIs, so a lookup does not
 * depend on the prefixes a document happens to use. Find builds keys of the same form from the
 * edited element and attribute, the most specific first, and Complete hands the completor it finds
 * the document's input. The map is filled in the constructor and only read afterwards. What gets
 * installed is a thin wrapper that builds this registry at the first request and passes the calls
 * on.
 */
#include "Windows/Completion/XMLRuntimeCodeCompletors_y.h"

#include "Windows/Completion/XMLRuntimeCodeCompletor_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/Filetype_y.h"
#include "XML/QualifiedName_y.h"
#include "XML/XMLFootprint_y.h"

namespace {

struct TyRuntimePrefix {
    const char16_t *Prefix;
    const char16_t *Namespace;
};

// In this order: "xs:" is no part of "xsl:", and no other prefix of the
// table ends another.
const TyRuntimePrefix cRuntimePrefixes[] = {
    {u"er:", u"urn:oasis:names:tc:entity:xmlns:xml:catalog"},
    {u"p:", u"http://www.w3.org/ns/xproc"},
    {u"rng:", u"http://relaxng.org/ns/structure/1.0"},
    {u"sch:", u"http://purl.oclc.org/dsdl/schematron"},
    {u"xi:", u"http://www.w3.org/2001/XInclude"},
    {u"xs:", u"http://www.w3.org/2001/XMLSchema"},
    {u"xsl:", u"http://www.w3.org/1999/XSL/Transform"},
};

QString LocalOfRuntimeName(const QString &QName) {
    QString prefix, local;
    SplitQualifiedNameLoose(QName, prefix, local);
    return local;
}

// A name without a prefix gives an empty string, which Find looks up as the default namespace.
QString PrefixOfRuntimeName(const QString &QName) {
    QString prefix, local;
    SplitQualifiedNameLoose(QName, prefix, local);
    return prefix;
}

// Null is a valid answer: Find then keeps the empty namespace, and only keys that start with /Q{}
// can match.
Ref<IyXMLPrefixMappings> FootprintMappingsOf(TxEditor *Editor) {
    const Ref<IyFiletype> record = Editor ? Editor->getFiletypeRecord() : nullptr;
    // A record made without a footprint has no mappings.
    const Ref<CyFiletype> filetype = record.as<CyFiletype>();
    // A CyFiletype is asked for its footprint directly, another kind of record through getAsXML,
    // and a missing record has none.
    const Ref<IyXMLFootprint> footprint = filetype ? filetype->getXMLFootprint()
                                          : record ? record->getAsXML()
                                                   : Ref<IyXMLFootprint>();
    return footprint ? footprint->getXMLPrefixMappings() : nullptr;
}

} // namespace

// This is a plain text replacement, to be made once for each path. A second run would find the p:
// in http: and tear apart the URIs put in by the first.
QString CyXMLRuntimeCodeCompletors::ReplacePrefixWithNamespace(const QString &XPath) {
    QString result = XPath;
    // Each row also searches the URIs that earlier rows put in. The row for p: therefore has to
    // stay before every other row whose URI starts with http:, or it would match inside that URI.
    // It does not harm its own, as replace does not search the text it has just inserted.
    for (const TyRuntimePrefix &row : cRuntimePrefixes)
        result.replace(QString::fromUtf16(row.Prefix), QStringLiteral("Q{") + QString::fromUtf16(row.Namespace) + u'}');
    return result;
}

// XPath says where the completor applies, XPath2 what it selects in the document. XPath is passed
// on unchanged, because the last overload expands it and that must happen only once.
void CyXMLRuntimeCodeCompletors::Add(const QString &XPath, const QString &XPath2, bool AddXMLSchemaDatatypes) {
    Add(XPath,
        New<CyXMLRuntimeCodeCompletorXMLXPathToXPath>(ReplacePrefixWithNamespace(XPath2), AddXMLSchemaDatatypes));
}

// XPath3 is evaluated first and gives the name that takes the place of %s in XPath2.
void CyXMLRuntimeCodeCompletors::Add(const QString &XPath, const QString &XPath2, const QString &XPath3) {
    Add(XPath, New<CyXMLRuntimeCodeCompletorXSLTWithParamName>(ReplacePrefixWithNamespace(XPath2),
                                                               ReplacePrefixWithNamespace(XPath3)));
}

void CyXMLRuntimeCodeCompletors::Add(const QString &XPath,
                                     const Ref<IyXMLRuntimeCodeCompletor> &XMLRuntimeCodeCompletor) {
    _Map.insert(u'/' + ReplacePrefixWithNamespace(XPath), XMLRuntimeCodeCompletor);
}

CyXMLRuntimeCodeCompletors::CyXMLRuntimeCodeCompletors() {
    // The conversion also picks the right overload of Add: a bare character pointer as third
    // argument would turn into a bool before it turned into a QString.
    const auto S = [](const char16_t *Text) { return QString::fromUtf16(Text); };

    // Names an XPath selects in the document, after the built-in datatypes
    // where a type is asked for.
    Add(S(u"rng:data/@type"), QString(), true);
    // Selections that start with a slash are evaluated from the root of the document. The first
    // step, such as rng:*, stands for the root element whatever its name, so only its direct
    // children are searched here.
    for (const char16_t *key : {u"rng:ref/@name", u"rng:parentRef/@name"})
        Add(S(key), S(u"/rng:*/rng:define/@name"), false);
    Add(S(u"sch:active/@pattern"), S(u"/sch:*/sch:pattern[not(@abstract=\"true\")]/@id"), false);
    for (const char16_t *key : {u"sch:assert/@diagnostics", u"sch:report/@diagnostics"})
        Add(S(key), S(u"/sch:*/sch:diagnostics/sch:diagnostic/@id"), false);
    for (const char16_t *key : {u"sch:assert/@properties", u"sch:report/@properties"})
        Add(S(key), S(u"/sch:*/sch:properties/sch:property/@id"), false);
    Add(S(u"sch:extends/@rule"), S(u"/sch:*/sch:pattern/sch:rule[@abstract=\"true\"]/@id"), false);
    Add(S(u"sch:pattern/@is-a"), S(u"/sch:*/sch:pattern[@abstract=\"true\"]/@id"), false);
    Add(S(u"sch:schema/@defaultPhase"), S(u"/sch:*/sch:phase/@id"), false);
    Add(S(u"xs:attribute/@ref"), S(u"/xs:*/xs:attribute/@name"), false);
    // The parent is part of the key where the element alone does not settle the answer:
    // xs:extension takes simple types inside xs:simpleContent, but complex types inside
    // xs:complexContent.
    for (const char16_t *key : {u"xs:attribute/@type", u"xs:list/@itemType", u"xs:simpleContent/xs:extension/@base",
                                u"xs:simpleContent/xs:restriction/@base", u"xs:simpleType/xs:extension/@base",
                                u"xs:simpleType/xs:restriction/@base", u"xs:union/@memberTypes"})
        Add(S(key), S(u"/xs:*/xs:simpleType/@name"), true);
    Add(S(u"xs:attributeGroup/@ref"), S(u"/xs:*/xs:attributeGroup[@name!=\"%s\"]/@name"), false);
    for (const char16_t *key : {u"xs:complexContent/xs:extension/@base", u"xs:complexContent/xs:restriction/@base"})
        Add(S(key), S(u"/xs:*/xs:complexType/@name"), true);
    Add(S(u"xs:element/@ref"), S(u"/xs:*/xs:element/@name"), false);
    Add(S(u"xs:element/@substitutionGroup"), S(u"/xs:*/xs:element[@name!=\"%s\"]/@name"), false);
    Add(S(u"xs:element/@type"), S(u"/xs:*/(xs:complexType|xs:simpleType)/@name"), true);
    Add(S(u"xs:group/@ref"), S(u"/xs:*/xs:group[@name!=\"%s\"]/@name"), false);
    // Without a leading slash the path starts at the edited element. It reaches the named siblings
    // before that element and before each of its ancestors, leaving out the three kinds of element
    // in the list.
    for (const char16_t *key : {u"p:pipe/@step", u"p:*/@depends"})
        Add(S(key),
            S(u"ancestor-or-self::p:*/preceding-sibling::p:*[not(contains-token((\"declare-step\",\"option\","
              u"\"with-option\"),local-name()))][@name]/@name"),
            false);
    // Which template will run is not known from these instructions, so the parameters of all
    // top-level templates are offered. Inside xsl:next-match, below, it is those of the enclosing
    // template.
    for (const char16_t *key : {u"xsl:apply-imports/xsl:with-param/@name", u"xsl:apply-templates/xsl:with-param/@name"})
        Add(S(key), S(u"/xsl:*/xsl:template/xsl:param/@name"), false);
    Add(S(u"xsl:next-match/xsl:with-param/@name"), S(u"ancestor::xsl:template/xsl:param/@name"), false);
    // On the ancestor axis positions count outwards, so [1] is the nearest xsl:iterate and
    // parameters of outer loops are not offered.
    Add(S(u"xsl:next-iteration/xsl:with-param/@name"), S(u"ancestor::xsl:iterate[1]/xsl:param/@name"), false);
    // Registered so that neither the grammar nor anything else is offered.
    for (const char16_t *key :
         {u"xsl:evaluate/xsl:with-param/@name", u"xsl:*/@extension-element-prefixes", u"Q{}*/@schemaLocation"})
        Add(S(key), QString(), false);

    // The template's name goes into the selection as a string literal.
    Add(S(u"xsl:call-template/xsl:with-param/@name"), S(u"/xsl:*/xsl:template[@name=%s]/xsl:param/@name"),
        S(u"parent::xsl:call-template/@name"));

    // One object serves all these keys. That works because its Complete uses nothing but its
    // arguments and local variables.
    const Ref<IyXMLRuntimeCodeCompletor> file = New<CyXMLRuntimeCodeCompletorFile>();
    for (const char16_t *key : {u"rng:externalRef/@href",
                                u"rng:include/@href",
                                u"rng:*/@datatypeLibrary",
                                u"sch:*/@icon",
                                u"sch:*/@see",
                                u"er:delegatePublic/@catalog",
                                u"er:delegateSystem/@catalog",
                                u"er:delegateURI/@catalog",
                                u"er:nextCatalog/@catalog",
                                u"er:public/@uri",
                                u"er:system/@uri",
                                u"er:systemSuffix/@uri",
                                u"er:uri/@uri",
                                u"er:uriSuffix/@uri",
                                u"xi:include/@href",
                                u"xs:appinfo/@source",
                                u"xs:documentation/@source",
                                u"xs:import/@schemaLocation",
                                u"xs:include/@schemaLocation",
                                u"xs:notation/@system",
                                u"xs:redefine/@schemaLocation",
                                u"p:*/@href",
                                u"xsl:import/@href",
                                u"xsl:import-schema/@schema-location",
                                u"xsl:include/@href",
                                u"xsl:output/@parameter-document",
                                u"xsl:result-document/@href",
                                u"xsl:result-document/@parameter-document",
                                u"xsl:source-document/@href",
                                u"Q{}xml-model/@href",
                                u"Q{}xml-stylesheet/@href",
                                u"Q{}*/@noNamespaceSchemaLocation"})
        Add(S(key), file);

    // This constructor takes the path as it is, so the prefixes are expanded here. The path has to
    // start with a slash, since it is evaluated in the referenced file, where the position of the
    // edited element means nothing.
    Add(S(u"sch:include/@href"),
        New<CyXMLRuntimeCodeCompletorFileWithFragment>(ReplacePrefixWithNamespace(S(u"//sch:*/@id"))));
    Add(S(u"sch:library/sch:extends/@href"),
        New<CyXMLRuntimeCodeCompletorFileWithFragment>(ReplacePrefixWithNamespace(S(u"//sch:library/@id"))));
    // What may be extended depends on the parent: a rule takes abstract rules only, while a
    // library or schema is offered whole libraries or schemas.
    Add(S(u"sch:rule/sch:extends/@href"), New<CyXMLRuntimeCodeCompletorFileWithFragment>(
                                              ReplacePrefixWithNamespace(S(u"//sch:rule[@abstract=\"true\"]/@id"))));
    Add(S(u"sch:schema/sch:extends/@href"), New<CyXMLRuntimeCodeCompletorFileWithFragment>(
                                                ReplacePrefixWithNamespace(S(u"//(sch:library|sch:schema)/@id"))));

    // A schema imports other namespaces than its own.
    Add(S(u"xs:import/@namespace"), New<CyXMLRuntimeCodeCompletorXMLNamespaceURI>(false));
    const Ref<IyXMLRuntimeCodeCompletor> uris = New<CyXMLRuntimeCodeCompletorXMLNamespaceURI>(true);
    for (const char16_t *key :
         {u"xs:any/@namespace", u"xs:anyAttribute/@namespace", u"xsl:attribute/@namespace", u"xsl:element/@namespace",
          u"xsl:import-schema/@namespace", u"xsl:*/@xpath-default-namespace"})
        Add(S(key), uris);

    const Ref<IyXMLRuntimeCodeCompletor> prefixes = New<CyXMLRuntimeCodeCompletorXMLNamespacePrefix>();
    for (const char16_t *key : {u"p:*/@exclude-inline-prefixes", u"xsl:namespace-alias/@result-prefix",
                                u"xsl:namespace-alias/@stylesheet-prefix", u"xsl:*/@exclude-result-prefixes"})
        Add(S(key), prefixes);

    // One completor is made for each kind of name and shared by the attributes that refer to that
    // kind.
    const Ref<IyXMLRuntimeCodeCompletor> accumulators = New<CyXMLRuntimeCodeCompletorXSLTAccumulatorName>();
    for (const char16_t *key : {u"xsl:merge-source/@use-accumulators", u"xsl:mode/@use-accumulators",
                                u"xsl:source-document/@use-accumulators"})
        Add(S(key), accumulators);
    const Ref<IyXMLRuntimeCodeCompletor> attributeSets = New<CyXMLRuntimeCodeCompletorXSLTAttributeSetName>();
    for (const char16_t *key : {u"xsl:attribute-set/@use-attribute-sets", u"xsl:copy/@use-attribute-sets",
                                u"xsl:element/@use-attribute-sets"})
        Add(S(key), attributeSets);
    const Ref<IyXMLRuntimeCodeCompletor> characterMaps = New<CyXMLRuntimeCodeCompletorXSLTCharacterMapName>();
    for (const char16_t *key : {u"xsl:character-map/@use-character-maps", u"xsl:output/@use-character-maps",
                                u"xsl:result-document/@use-character-maps"})
        Add(S(key), characterMaps);
    Add(S(u"xsl:result-document/@format"), New<CyXMLRuntimeCodeCompletorXSLTOutputName>());
    Add(S(u"xsl:apply-templates/@mode"), New<CyXMLRuntimeCodeCompletorXSLTTemplateMode>());
    Add(S(u"xsl:call-template/@name"), New<CyXMLRuntimeCodeCompletorXSLTTemplateName>());

    Add(S(u"p:pipe/@port"), New<CyXMLRuntimeCodeCompletorXProcPipePort>());
    // The XML declaration has no namespace, hence the empty braces; Find leaves the namespace
    // empty for it as well.
    Add(S(u"Q{}xml/@encoding"), New<CyXMLRuntimeCodeCompletorEncoding>());
}

// Tries three keys and takes the first that is registered: parent, element and attribute; then
// element and attribute; then any element of the namespace with that attribute. A more specific
// entry thus hides a general one, also when it offers nothing. Null means that no entry fits.
Ref<IyXMLRuntimeCodeCompletor> CyXMLRuntimeCodeCompletors::Find(TxEditor *Editor, const Ref<IxXMLNode> &XMLElement,
                                                                const Ref<IxXMLNode> &XMLAttribute) {
    if (!XMLElement || !XMLAttribute)
        return nullptr;
    // The declaration and the association instructions belong to no
    // namespace, whatever the document declares.
    QString ns;
    const TxXMLType type = XMLElement->getType_();
    if (type != TxXMLType::xmlTypeXML_DECLARATION && type != TxXMLType::xmlTypeXML_MODEL &&
        type != TxXMLType::xmlTypeXML_STYLESHEET)
        if (const Ref<IyXMLPrefixMappings> mappings = FootprintMappingsOf(Editor))
            ns = mappings->getNamespaceURIByPrefix(PrefixOfRuntimeName(XMLElement->getName()));
    // Local names are enough here. The element's prefix is already resolved to ns, and the
    // attribute's prefix is dropped, so xsi:schemaLocation is looked up as schemaLocation.
    const QString element = LocalOfRuntimeName(XMLElement->getName());
    const QString attribute = LocalOfRuntimeName(XMLAttribute->getName());
    if (const Ref<IxXMLNode> parent = XMLElement->getParent()) {
        // For xsl:with-param in xsl:call-template the key is the Transform namespace with
        // call-template, the same namespace with with-param, and @name. Parent and element share
        // ns; the parent's own prefix is not looked at. All four values go in with one call to
        // arg, so a percent sign in a URI is not read as a marker.
        const QString key =
            QStringLiteral("/Q{%1}%2/Q{%1}%3/@%4").arg(ns, LocalOfRuntimeName(parent->getName()), element, attribute);
        if (const Ref<IyXMLRuntimeCodeCompletor> completor = _Map.value(key))
            return completor;
    }
    if (const Ref<IyXMLRuntimeCodeCompletor> completor = _Map.value(
            QStringLiteral("/Q{%1}%2/@%3").arg(ns, element, attribute)))
        return completor;
    return _Map.value(QStringLiteral("/Q{%1}*/@%2").arg(ns, attribute));
}

// False means that no completor is registered for the place, and XSLTElements is then left
// untouched. True means that one was run, even if it offered nothing, which is how the entries
// without a selection keep other offers away.
bool CyXMLRuntimeCodeCompletors::Complete(TxEditor *Editor, const Ref<IxXMLNode> &XMLElement,
                                          const Ref<IxXMLNode> &XMLAttribute,
                                          Ref<IyXSLTElementDictionary> &XSLTElements, QPoint &PopupLayoutOffset) {
    // Set before the lookup, so the offset is defined for both results.
    PopupLayoutOffset = QPoint(0, 0);
    const Ref<IyXMLRuntimeCodeCompletor> completor = Find(Editor, XMLElement, XMLAttribute);
    if (!completor)
        return false;
    // The encoding being typed into the declaration is no encoding the text
    // can be read in yet; its completor reads nothing of the document.
    const Ref<IyXMLInputData> input = completor->getRCCType() == TyXMLRuntimeCodeCompletorType::rccEncoding
                                          ? nullptr
                                          : Editor->CreateXMLInputData();
    completor->Complete(XMLElement, XMLAttribute, input, XSLTElements);
    return true;
}

namespace {

// The registry is built when it is first asked, not at start-up: its
// completors make their XPath processors as it is built.
class CyXMLRuntimeCodeCompletorsOnFirstUse : public CyObject, public virtual IyXMLRuntimeCodeCompletors {
public:
    // Both calls go through Registry, so whichever comes first builds the map.
    bool Complete(TxEditor *Editor, const Ref<IxXMLNode> &XMLElement, const Ref<IxXMLNode> &XMLAttribute,
                  Ref<IyXSLTElementDictionary> &XSLTElements, QPoint &PopupLayoutOffset) override {
        return Registry()->Complete(Editor, XMLElement, XMLAttribute, XSLTElements, PopupLayoutOffset);
    }
    Ref<IyXMLRuntimeCodeCompletor> Find(TxEditor *Editor, const Ref<IxXMLNode> &XMLElement,
                                        const Ref<IxXMLNode> &XMLAttribute) override {
        return Registry()->Find(Editor, XMLElement, XMLAttribute);
    }

private:
    // The static local is made once, at the first call, even if several threads arrive together.
    // All wrapper objects share it, and it lives until the program ends.
    static Ref<IyXMLRuntimeCodeCompletors> Registry() {
        static const Ref<IyXMLRuntimeCodeCompletors> registry = New<CyXMLRuntimeCodeCompletors>();
        return registry;
    }
};

} // namespace

// Cheap enough for start-up, as only the empty wrapper is created here.
void InstallXMLRuntimeCodeCompletors() { SetXMLRuntimeCodeCompletors(New<CyXMLRuntimeCodeCompletorsOnFirstUse>()); }

// Takes the wrapper out of use. A registry that was already built stays in its static, so a later
// install uses it again without building it anew.
void UninstallXMLRuntimeCodeCompletors() { SetXMLRuntimeCodeCompletors(nullptr); }
