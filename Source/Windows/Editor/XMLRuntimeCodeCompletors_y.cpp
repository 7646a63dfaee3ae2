#include "Windows/Editor/XMLRuntimeCodeCompletors_y.h"

#include "Windows/Editor/Editor_xT.h"
#include "XML/Filetype_y.h"
#include "XML/QualifiedName_y.h"
#include "XML/XMLFootprint_y.h"

#include <algorithm>

namespace {
constexpr char16_t cNamespaceXInclude[] = u"http://www.w3.org/2001/XInclude";
constexpr char16_t cNamespaceCatalog[] = u"urn:oasis:names:tc:entity:xmlns:xml:catalog";

class CyXMLRuntimeCodeCompletorFile : public CyObject, public virtual IyXMLRuntimeCodeCompletor {
public:
    TyXMLRuntimeCodeCompletorType getRCCType() override { return TyXMLRuntimeCodeCompletorType::rccFile; }
};

// An attribute that names a file: the element's namespace and local name
// ("*" any), the attribute's local name (in no namespace), and the parent
// elements' local names that must hold it (empty: any).
struct TyFileAttribute {
    const char16_t *Namespace;
    const char16_t *Element;
    const char16_t *Attribute;
    std::initializer_list<const char16_t *> Parents;
};

const TyFileAttribute cFileAttributes[] = {
    {cNamespaceRelaxNG, u"externalRef", u"href", {}},
    {cNamespaceRelaxNG, u"include", u"href", {}},
    {cNamespaceRelaxNG, u"*", u"datatypeLibrary", {}},
    {cNamespaceSchematron, u"include", u"href", {}},
    {cNamespaceSchematron, u"extends", u"href", {u"library", u"rule", u"schema"}},
    {cNamespaceSchematron, u"*", u"icon", {}},
    {cNamespaceSchematron, u"*", u"see", {}},
    {cNamespaceXInclude, u"include", u"href", {}},
    {cNamespaceXMLSchema, u"appinfo", u"source", {}},
    {cNamespaceXMLSchema, u"documentation", u"source", {}},
    {cNamespaceXMLSchema, u"import", u"schemaLocation", {}},
    {cNamespaceXMLSchema, u"include", u"schemaLocation", {}},
    {cNamespaceXMLSchema, u"notation", u"system", {}},
    {cNamespaceXMLSchema, u"redefine", u"schemaLocation", {}},
    {cNamespaceXProc, u"*", u"href", {}},
    {cNamespaceXSLT, u"import", u"href", {}},
    {cNamespaceXSLT, u"include", u"href", {}},
    {cNamespaceXSLT, u"import-schema", u"schema-location", {}},
    {cNamespaceXSLT, u"output", u"parameter-document", {}},
    {cNamespaceXSLT, u"result-document", u"href", {}},
    {cNamespaceXSLT, u"result-document", u"parameter-document", {}},
    {cNamespaceXSLT, u"source-document", u"href", {}},
    {cNamespaceCatalog, u"delegatePublic", u"catalog", {}},
    {cNamespaceCatalog, u"delegateSystem", u"catalog", {}},
    {cNamespaceCatalog, u"delegateURI", u"catalog", {}},
    {cNamespaceCatalog, u"nextCatalog", u"catalog", {}},
    {cNamespaceCatalog, u"public", u"uri", {}},
    {cNamespaceCatalog, u"system", u"uri", {}},
    {cNamespaceCatalog, u"systemSuffix", u"uri", {}},
    {cNamespaceCatalog, u"uri", u"uri", {}},
    {cNamespaceCatalog, u"uriSuffix", u"uri", {}},
};

// Loose: a name with two colons names nothing here, and raises nothing.
QString LocalOf(const QString &QName) {
    QString prefix, local;
    SplitQualifiedNameLoose(QName, prefix, local);
    return local;
}

QString NamespaceOf(const Ref<IyXMLPrefixMappings> &Mappings, const QString &QName, bool UseDefault) {
    QString prefix, local;
    SplitQualifiedNameLoose(QName, prefix, local);
    if (prefix.isEmpty() && !UseDefault)
        return QString();
    return Mappings ? Mappings->getNamespaceURIByPrefix(prefix) : QString();
}
} // namespace

Ref<IyXMLRuntimeCodeCompletor> CyXMLRuntimeCodeCompletors::Find(TxEditor *Editor, const Ref<IxXMLNode> &XMLElement,
                                                                const Ref<IxXMLNode> &XMLAttribute) {
    if (!XMLElement || !XMLAttribute)
        return nullptr;
    // The association instructions name their documents by href, wherever
    // they stand and whatever kind of document they name.
    const TxXMLType type = XMLElement->getType_();
    if (type == TxXMLType::xmlTypeXML_MODEL || type == TxXMLType::xmlTypeXML_STYLESHEET)
        return XMLAttribute->getName() == u"href" ? New<CyXMLRuntimeCodeCompletorFile>()
                                                  : Ref<IyXMLRuntimeCodeCompletor>();
    Ref<IyXMLPrefixMappings> mappings;
    // A record made without a footprint has no mappings.
    const Ref<IyFiletype> record = Editor->getFiletypeRecord();
    const Ref<CyFiletype> filetype = record.as<CyFiletype>();
    const Ref<IyXMLFootprint> footprint = filetype ? filetype->getXMLFootprint()
                                          : record ? record->getAsXML()
                                                   : Ref<IyXMLFootprint>();
    if (footprint)
        mappings = footprint->getXMLPrefixMappings();
    const QString element = XMLElement->getName(), attribute = XMLAttribute->getName();
    QString prefix, attributeLocal;
    SplitQualifiedNameLoose(attribute, prefix, attributeLocal);
    const QString attributeNamespace = NamespaceOf(mappings, attribute, false);
    if (attributeNamespace == QStringView(cNamespaceXMLSchemaInstance) &&
        attributeLocal == u"noNamespaceSchemaLocation")
        return New<CyXMLRuntimeCodeCompletorFile>();
    if (!attributeNamespace.isEmpty())
        return nullptr;

    const QString elementNamespace = NamespaceOf(mappings, element, true);
    const QString elementLocal = LocalOf(element);
    const Ref<IxXMLNode> parent = XMLElement->getParent();
    const QString parentLocal = parent ? LocalOf(parent->getName()) : QString();
    for (const TyFileAttribute &row : cFileAttributes) {
        if (elementNamespace != QStringView(row.Namespace) || attributeLocal != QStringView(row.Attribute))
            continue;
        if (QStringView(row.Element) != u"*" && elementLocal != QStringView(row.Element))
            continue;
        if (row.Parents.size() != 0 && std::none_of(row.Parents.begin(), row.Parents.end(),
                                                    [&](const char16_t *P) { return parentLocal == QStringView(P); }))
            continue;
        return New<CyXMLRuntimeCodeCompletorFile>();
    }
    return nullptr;
}

bool CyXMLRuntimeCodeCompletors::Complete(TxEditor *, const Ref<IxXMLNode> &, const Ref<IxXMLNode> &,
                                          Ref<IyXSLTElementDictionary> &XSLTElements, QPoint &PopupLayoutOffset) {
    // No completor of declared names is registered yet.
    XSLTElements = nullptr;
    PopupLayoutOffset = QPoint(0, 0);
    return false;
}

Ref<IyXMLRuntimeCodeCompletors> XMLRuntimeCodeCompletors() {
    static const Ref<IyXMLRuntimeCodeCompletors> instance = New<CyXMLRuntimeCodeCompletors>();
    return instance;
}
