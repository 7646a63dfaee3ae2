#include "XMLProcessor/XMLErrImproverSteps_y.h"

#include <functional>

namespace {
constexpr TxXMLNodeHitType hitOpen = TxXMLNodeHitType::hitStructureOpenTag;
constexpr TxXMLNodeHitType hitClose = TxXMLNodeHitType::hitStructureCloseTag;

bool IsAbsent(TPoint P) { return P.X == -1 || P.Y == -1; }

struct TyRange {
    TPoint Head, Tail;
    bool IsAbsent() const { return ::IsAbsent(Head) || ::IsAbsent(Tail); }
};

TyRange NameRange(const Ref<IxXMLNode> &Attribute) {
    return {Attribute->getIDHead(hitOpen), Attribute->getIDTail(hitOpen)};
}

// Between the quotes; the two quotes themselves for an empty value.
TyRange ValueRange(const Ref<IxXMLNode> &Attribute) {
    const TPoint head = Attribute->getCaseIntHead(hitClose), tail = Attribute->getCaseIntTail(hitClose);
    if (head.X == tail.X && head.Y == tail.Y)
        return {Attribute->getCaseHead(hitClose), Attribute->getCaseTail(hitClose)};
    return {head, tail};
}

using TyAttributeTest = std::function<bool(const Ref<IxXMLNode> &Attribute)>;
using TyAttributeRange = TyRange (*)(const Ref<IxXMLNode> &Attribute);

// The range of the first attribute of the element at the reported head that
// passes Matches; an absent coordinate there gives up (later attributes of
// the same name are not tried).
Ref<IyXMLErr> RelocateOntoAttribute(const Ref<IxTextItems> &TextItems, const Ref<IxXMLParser> &XMLParser,
                                    const Ref<IyXMLErr> &XMLErr, const TyAttributeTest &Matches,
                                    TyAttributeRange Range) {
    int32_t line = 0, linepos = 0;
    ReportedHead(XMLErr, line, linepos);
    const Ref<IxXMLNode> element = CurrentElement(XMLParser, TextItems, linepos - 1, line, THeadInfo::hiDetailed,
                                                  TTailInfo::tiNone);
    const Ref<IxXMLAttributes> attributes = element->getAttributes();
    for (int32_t i = 1; i <= attributes->getCount(); ++i) {
        const Ref<IxXMLNode> attribute = attributes->getAttributes(i);
        if (!Matches(attribute))
            continue;
        const TyRange range = Range(attribute);
        if (range.IsAbsent())
            GiveUpImproving();
        return RelocateXMLErr(range.Head.Y, range.Head.X, range.Tail.Y, range.Tail.X, XMLErr);
    }
    GiveUpImproving();
}

TyAttributeTest HasLocalName(const QString &LocalName) {
    return [LocalName](const Ref<IxXMLNode> &Attribute) { return Attribute->getLocalName() == LocalName; };
}
} // namespace

CyXMLErrAttributeNameByIndexForNameImprover::CyXMLErrAttributeNameByIndexForNameImprover(int32_t AttributeIndex)
    : _AttributeIndex(AttributeIndex) {}

Ref<IyXMLErr> CyXMLErrAttributeNameByIndexForNameImprover::Improve(const Ref<IyFiletype> &,
                                                                   const Ref<IxTextItems> &TextItems,
                                                                   const Ref<IxXMLParser> &XMLParser,
                                                                   const Ref<IyXMLErr> &XMLErr) {
    const QString name = GetUniversalOrQualifiedNameLocalName(ReasonParameter(XMLErr, _AttributeIndex));
    return RelocateOntoAttribute(TextItems, XMLParser, XMLErr, HasLocalName(name), NameRange);
}

CyXMLErrAttributeNameByNameImprover::CyXMLErrAttributeNameByNameImprover(const QString &AttributeName)
    : _AttributeLocalName(GetUniversalOrQualifiedNameLocalName(AttributeName)) {}

Ref<IyXMLErr> CyXMLErrAttributeNameByNameImprover::Improve(const Ref<IyFiletype> &, const Ref<IxTextItems> &TextItems,
                                                           const Ref<IxXMLParser> &XMLParser,
                                                           const Ref<IyXMLErr> &XMLErr) {
    return RelocateOntoAttribute(TextItems, XMLParser, XMLErr, HasLocalName(_AttributeLocalName), NameRange);
}

CyXMLErrAttributeNameByPNAImprover::CyXMLErrAttributeNameByPNAImprover(const QString &Prefix, const QString &Namespace)
    : _Prefix(Prefix), _Namespace(Namespace) {}

Ref<IyXMLErr> CyXMLErrAttributeNameByPNAImprover::Improve(const Ref<IyFiletype> &, const Ref<IxTextItems> &TextItems,
                                                          const Ref<IxXMLParser> &XMLParser,
                                                          const Ref<IyXMLErr> &XMLErr) {
    const TyAttributeTest declares = [this](const Ref<IxXMLNode> &Attribute) {
        const QString xmlns = QStringLiteral("xmlns");
        const bool prefixed = Attribute->getPrefix() == xmlns;
        return (Attribute->getName() == xmlns && Attribute->getValue() == _Namespace) ||
               (prefixed && Attribute->getValue() == _Namespace) || (prefixed && Attribute->getLocalName() == _Prefix);
    };
    return RelocateOntoAttribute(TextItems, XMLParser, XMLErr, declares, NameRange);
}

CyXMLErrAttributeValueByIndexForNameImprover::CyXMLErrAttributeValueByIndexForNameImprover(int32_t AttributeIndex)
    : _AttributeIndex(AttributeIndex) {}

Ref<IyXMLErr> CyXMLErrAttributeValueByIndexForNameImprover::Improve(const Ref<IyFiletype> &,
                                                                    const Ref<IxTextItems> &TextItems,
                                                                    const Ref<IxXMLParser> &XMLParser,
                                                                    const Ref<IyXMLErr> &XMLErr) {
    const QString name = GetUniversalOrQualifiedNameLocalName(ReasonParameter(XMLErr, _AttributeIndex));
    return RelocateOntoAttribute(TextItems, XMLParser, XMLErr, HasLocalName(name), ValueRange);
}

CyXMLErrAttributeValueByIndexForValueImprover::CyXMLErrAttributeValueByIndexForValueImprover(int32_t AttributeIndex)
    : _AttributeIndex(AttributeIndex) {}

Ref<IyXMLErr> CyXMLErrAttributeValueByIndexForValueImprover::Improve(const Ref<IyFiletype> &,
                                                                     const Ref<IxTextItems> &TextItems,
                                                                     const Ref<IxXMLParser> &XMLParser,
                                                                     const Ref<IyXMLErr> &XMLErr) {
    const QString value = ReasonParameter(XMLErr, _AttributeIndex);
    const TyAttributeTest hasValue = [&value](const Ref<IxXMLNode> &Attribute) {
        return Attribute->getValue() == value;
    };
    return RelocateOntoAttribute(TextItems, XMLParser, XMLErr, hasValue, ValueRange);
}

CyXMLErrAttributeValueByNameImprover::CyXMLErrAttributeValueByNameImprover(const QString &AttributeName)
    : _AttributeLocalName(GetUniversalOrQualifiedNameLocalName(AttributeName)) {}

Ref<IyXMLErr> CyXMLErrAttributeValueByNameImprover::Improve(const Ref<IyFiletype> &, const Ref<IxTextItems> &TextItems,
                                                            const Ref<IxXMLParser> &XMLParser,
                                                            const Ref<IyXMLErr> &XMLErr) {
    return RelocateOntoAttribute(TextItems, XMLParser, XMLErr, HasLocalName(_AttributeLocalName), ValueRange);
}

Ref<IyXMLErr> CyXMLErrAttributeNameByLocationImprover::Improve(const Ref<IyFiletype> &,
                                                               const Ref<IxTextItems> &TextItems,
                                                               const Ref<IxXMLParser> &XMLParser,
                                                               const Ref<IyXMLErr> &XMLErr) {
    int32_t line = 0, linepos = 0;
    ReportedHead(XMLErr, line, linepos);
    // At the reported column itself: the point may be just after a closing
    // quote, which still belongs to the attribute.
    const Ref<IxXMLNode> element = CurrentElement(XMLParser, TextItems, linepos, line, THeadInfo::hiDetailed,
                                                  TTailInfo::tiNone);
    const Ref<IxXMLAttributes> attributes = element->getAttributes();
    for (int32_t i = 1; i <= attributes->getCount(); ++i) {
        const Ref<IxXMLNode> attribute = attributes->getAttributes(i);
        const TPoint head = attribute->getCaseHead(hitOpen), tail = attribute->getCaseTail(hitClose);
        if (IsAbsent(head) || IsAbsent(tail))
            continue;
        if (line < head.Y || linepos < head.X || line > tail.Y || linepos > tail.X)
            continue;
        const TyRange name = NameRange(attribute);
        if (name.IsAbsent())
            continue;
        return RelocateXMLErr(name.Head.Y, name.Head.X, name.Tail.Y, name.Tail.X, XMLErr);
    }
    GiveUpImproving();
}
