#include "XMLProcessor/XMLErrImproverSteps_y.h"

#include "XML/XMLFootprint_y.h"
#include "XML/XMLPrefixMappings_y.h"
#include "XMLProcessor/XMLErrImproverMapping_y.h"
#include "XMLProcessor/XPath31ErrImprover_y.h"

namespace {
constexpr TxXMLNodeHitType cHitClose = TxXMLNodeHitType::hitStructureCloseTag;

TyXPathCodeCompletorFinder &Finder() {
    static TyXPathCodeCompletorFinder Instance;
    return Instance;
}

// The value of the expression's attribute and the error moved onto it.
struct TyXPathAttribute {
    Ref<IxXMLNode> Element, Attribute;
    QString NamespaceURI;
    Ref<IyXMLErr> XMLErr;
};

TyXPathAttribute RelocateOntoXPathAttribute(const Ref<IyFiletype> &Filetype, const Ref<IxTextItems> &TextItems,
                                            const Ref<IxXMLParser> &XMLParser, const Ref<IyXMLErr> &XMLErr,
                                            int32_t AttributeIndex) {
    int32_t line = 0, linepos = 0;
    ReportedHead(XMLErr, line, linepos);
    TyXPathAttribute found;
    found.Element = CurrentElement(XMLParser, TextItems, linepos - 1, line, THeadInfo::hiDetailed, TTailInfo::tiNone);
    const Ref<IyXMLFootprint> footprint = Filetype ? Filetype->getAsXML() : nullptr;
    const Ref<IyXMLPrefixMappings> mappings = footprint ? footprint->getXMLPrefixMappings() : nullptr;
    if (mappings)
        found.NamespaceURI = mappings->getNamespaceURIByPrefix(found.Element->getPrefix());
    const QString name = GetUniversalOrQualifiedNameLocalName(XMLErrImproverMapping()->Map(
        found.NamespaceURI, found.Element->getLocalName(), ReasonParameter(XMLErr, AttributeIndex)));
    const Ref<IxXMLAttributes> attributes = found.Element->getAttributes();
    for (int32_t i = 1; i <= attributes->getCount() && !found.Attribute; ++i)
        if (attributes->getAttributes(i)->getLocalName() == name)
            found.Attribute = attributes->getAttributes(i);
    if (!found.Attribute)
        GiveUpImproving();
    TPoint head = found.Attribute->getCaseIntHead(cHitClose), tail = found.Attribute->getCaseIntTail(cHitClose);
    if (head.X == tail.X && head.Y == tail.Y) {
        head = found.Attribute->getCaseHead(cHitClose);
        tail = found.Attribute->getCaseTail(cHitClose);
    }
    if (head.X == -1 || head.Y == -1 || tail.X == -1 || tail.Y == -1)
        GiveUpImproving();
    found.XMLErr = RelocateXMLErrWithOffset(head.Y, head.X, tail.Y, tail.X, XMLErr->getLocation()->getOffset(), XMLErr);
    return found;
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

Ref<IyXMLErr> CyXMLErrAttributeValueXPathByIndexForNameImprover::Improve(const Ref<IyFiletype> &Filetype,
                                                                         const Ref<IxTextItems> &TextItems,
                                                                         const Ref<IxXMLParser> &XMLParser,
                                                                         const Ref<IyXMLErr> &XMLErr) {
    const TyXPathAttribute found = RelocateOntoXPathAttribute(Filetype, TextItems, XMLParser, XMLErr, _AttributeIndex);
    const std::optional<TyXPathAttributeCompletor> completor = FindXPathCodeCompletor(found.NamespaceURI, found.Element,
                                                                                      found.Attribute);
    if (!completor)
        return found.XMLErr;
    return New<CyXPath31ErrImprover>()->Improve(completor->ReasonDoc, completor->ReasonID, found.Attribute->getValue(),
                                                completor->XPath31ParserRule, TextItems, found.XMLErr, true);
}

CyXMLErrAttributeValueXPathSaxonByIndexForNameImprover::CyXMLErrAttributeValueXPathSaxonByIndexForNameImprover(
    int32_t AttributeIndex)
    : _AttributeIndex(AttributeIndex) {}

Ref<IyXMLErr> CyXMLErrAttributeValueXPathSaxonByIndexForNameImprover::Improve(const Ref<IyFiletype> &Filetype,
                                                                              const Ref<IxTextItems> &TextItems,
                                                                              const Ref<IxXMLParser> &XMLParser,
                                                                              const Ref<IyXMLErr> &XMLErr) {
    const TyXPathAttribute found = RelocateOntoXPathAttribute(Filetype, TextItems, XMLParser, XMLErr, _AttributeIndex);
    const std::optional<TyXPathAttributeCompletor> completor = FindXPathCodeCompletor(found.NamespaceURI, found.Element,
                                                                                      found.Attribute);
    if (!completor)
        return found.XMLErr;
    return New<CyXPath31ErrImproverSaxon>()->Improve(found.Attribute->getValue(), completor->XPath31ParserRule,
                                                     found.XMLErr, true);
}
