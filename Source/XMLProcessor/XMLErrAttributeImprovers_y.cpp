/*
 * Holds the attribute improvers' constructors, which keep the criterion an attribute is chosen by,
 * and their Improve methods. Criteria are an index, a name, or a prefix with a namespace; the
 * improver by location has no constructor here. Each Improve leaves its arguments unread and
 * answers a null reference, without throwing.
 */
#include "XMLProcessor/XMLErrImprover_y.h"

// The index is kept as given, with no range check, so a negative one is accepted here.
CyXMLErrAttributeNameByIndexForNameImprover::CyXMLErrAttributeNameByIndexForNameImprover(int32_t AttributeIndex)
    : _AttributeIndex(AttributeIndex) {}
// The name is stored whole in the local name field; a prefix such as the "p:" of "p:id" is not cut
// off here.
CyXMLErrAttributeNameByNameImprover::CyXMLErrAttributeNameByNameImprover(const QString &AttributeName)
    : _AttributeLocalName(AttributeName) {}
// Prefix and namespace are kept as two separate strings, and either may be empty.
CyXMLErrAttributeNameByPNAImprover::CyXMLErrAttributeNameByPNAImprover(const QString &Prefix, const QString &Namespace)
    : _Prefix(Prefix), _Namespace(Namespace) {}
CyXMLErrAttributeValueByIndexForNameImprover::CyXMLErrAttributeValueByIndexForNameImprover(int32_t AttributeIndex)
    : _AttributeIndex(AttributeIndex) {}
CyXMLErrAttributeValueByIndexForValueImprover::CyXMLErrAttributeValueByIndexForValueImprover(int32_t AttributeIndex)
    : _AttributeIndex(AttributeIndex) {}
CyXMLErrAttributeValueByNameImprover::CyXMLErrAttributeValueByNameImprover(const QString &AttributeName)
    : _AttributeLocalName(AttributeName) {}

Ref<IyXMLErr> CyXMLErrAttributeNameByIndexForNameImprover::Improve(const Ref<IyFiletype> &, const Ref<IxTextItems> &,
                                                                   const Ref<IxXMLParser> &, const Ref<IyXMLErr> &) {
    return {};
}

Ref<IyXMLErr> CyXMLErrAttributeNameByLocationImprover::Improve(const Ref<IyFiletype> &, const Ref<IxTextItems> &,
                                                               const Ref<IxXMLParser> &, const Ref<IyXMLErr> &) {
    return {};
}

Ref<IyXMLErr> CyXMLErrAttributeNameByNameImprover::Improve(const Ref<IyFiletype> &, const Ref<IxTextItems> &,
                                                           const Ref<IxXMLParser> &, const Ref<IyXMLErr> &) {
    return {};
}

Ref<IyXMLErr> CyXMLErrAttributeNameByPNAImprover::Improve(const Ref<IyFiletype> &, const Ref<IxTextItems> &,
                                                          const Ref<IxXMLParser> &, const Ref<IyXMLErr> &) {
    return {};
}

Ref<IyXMLErr> CyXMLErrAttributeValueByIndexForNameImprover::Improve(const Ref<IyFiletype> &, const Ref<IxTextItems> &,
                                                                    const Ref<IxXMLParser> &, const Ref<IyXMLErr> &) {
    return {};
}

Ref<IyXMLErr> CyXMLErrAttributeValueByIndexForValueImprover::Improve(const Ref<IyFiletype> &, const Ref<IxTextItems> &,
                                                                     const Ref<IxXMLParser> &, const Ref<IyXMLErr> &) {
    return {};
}

Ref<IyXMLErr> CyXMLErrAttributeValueByNameImprover::Improve(const Ref<IyFiletype> &, const Ref<IxTextItems> &,
                                                            const Ref<IxXMLParser> &, const Ref<IyXMLErr> &) {
    return {};
}
