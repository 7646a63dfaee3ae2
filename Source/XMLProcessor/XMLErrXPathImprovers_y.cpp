#include "XMLProcessor/XMLErrImprover_y.h"

namespace {
TyXPathCodeCompletorFinder &Finder() {
    static TyXPathCodeCompletorFinder F;
    return F;
}
} // namespace

void SetXPathCodeCompletorFinder(TyXPathCodeCompletorFinder F) { Finder() = std::move(F); }

std::optional<TyXPathAttributeCompletor> FindXPathCodeCompletor(const QString &NamespaceURI,
                                                                const Ref<IxXMLNode> &XMLElement,
                                                                const Ref<IxXMLNode> &XMLAttribute) {
    if (!Finder())
        return std::nullopt;
    return Finder()(NamespaceURI, XMLElement, XMLAttribute);
}

CyXMLErrAttributeValueXPathByIndexForNameImprover::CyXMLErrAttributeValueXPathByIndexForNameImprover(
    int32_t AttributeIndex)
    : _AttributeIndex(AttributeIndex) {}
CyXMLErrAttributeValueXPathSaxonByIndexForNameImprover::CyXMLErrAttributeValueXPathSaxonByIndexForNameImprover(
    int32_t AttributeIndex)
    : _AttributeIndex(AttributeIndex) {}

Ref<IyXMLErr> CyXMLErrAttributeValueXPathByIndexForNameImprover::Improve(const Ref<IyFiletype> &,
                                                                         const Ref<IxTextItems> &,
                                                                         const Ref<IxXMLParser> &,
                                                                         const Ref<IyXMLErr> &) {
    return {};
}

Ref<IyXMLErr> CyXMLErrAttributeValueXPathSaxonByIndexForNameImprover::Improve(const Ref<IyFiletype> &,
                                                                              const Ref<IxTextItems> &,
                                                                              const Ref<IxXMLParser> &,
                                                                              const Ref<IyXMLErr> &) {
    return {};
}
