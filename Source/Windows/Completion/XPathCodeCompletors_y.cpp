#include "Windows/Completion/XPathCodeCompletors_y.h"

#include "XML/XMLPrefixMappings_y.h"
#include "XMLProcessor/XMLErrImprover_y.h"
#include "XMLSyntax/DALI_y.h"

namespace {

// A name as written, or its local part after the last colon.
QString LocalPart(const QString &Name) { return Name.mid(Name.lastIndexOf(u':') + 1); }

} // namespace

Ref<IyXPathCodeCompletor> CyXPathCodeCompletors::Find(const QString &Namespace, const QString &ElementLocalName,
                                                      const QString &AttributeLocalName) {
    const QString key = QStringLiteral("/Q{%1}%2/@%3").arg(Namespace, ElementLocalName, AttributeLocalName);
    const auto it = _Completors.constFind(key);
    if (it != _Completors.constEnd())
        return it.value();
    // The registry reads an element's namespace through its prefix: one
    // prefix bound to the namespace asked for stands for every spelling.
    const Ref<IyXMLPrefixMappings> mappings = New<CyXMLPrefixMappings>();
    mappings->setNamespaceURIByPrefix(QStringLiteral("q"), Namespace);
    const TyXPath31ParserRule rule = DALI()->GetXPath31ParserRule(QStringLiteral("q:") + ElementLocalName,
                                                                  AttributeLocalName, mappings);
    Ref<IyXPathCodeCompletor> completor;
    if (rule != TyXPath31ParserRule::xprERROR)
        completor = New<CyXPathCodeCompletor>(QString(), QString(), rule);
    _Completors.insert(key, completor);
    return completor;
}

Ref<IyXPathCodeCompletor> CyXPathCodeCompletors::FindByNamespace(const QString &Namespace, const QString &XMLElement,
                                                                 const QString &XMLAttribute) {
    const QString attribute = LocalPart(XMLAttribute);
    if (Ref<IyXPathCodeCompletor> completor = Find(Namespace, LocalPart(XMLElement), attribute))
        return completor;
    return Find(Namespace, QStringLiteral("*"), attribute);
}

Ref<IyXPathCodeCompletors> XPathCodeCompletors() {
    static const Ref<IyXPathCodeCompletors> instance = New<CyXPathCodeCompletors>();
    return instance;
}

void InstallXPathCodeCompletors() {
    SetXPathCodeCompletorFinder([](const QString &NamespaceURI, const Ref<IxXMLNode> &XMLElement,
                                   const Ref<IxXMLNode> &XMLAttribute) -> std::optional<TyXPathAttributeCompletor> {
        const Ref<IyXPathCodeCompletor> completor = XPathCodeCompletors()->FindByNamespace(
            NamespaceURI, XMLElement->getLocalName(), XMLAttribute->getLocalName());
        if (!completor)
            return std::nullopt;
        return TyXPathAttributeCompletor{completor->getReasonDoc(), completor->getReasonID(),
                                         completor->getXPath31ParserRule()};
    });
}

void UninstallXPathCodeCompletors() { SetXPathCodeCompletorFinder(nullptr); }
