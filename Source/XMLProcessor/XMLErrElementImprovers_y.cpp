#include "XMLProcessor/XMLErrImprover_y.h"

Ref<IyXMLErr> RelocateXMLErr(int32_t, int32_t, int32_t, int32_t, const Ref<IyXMLErr> &) { return {}; }
Ref<IyXMLErr> RelocateXMLErrWithOffset(int32_t, int32_t, int32_t, int32_t, int32_t, const Ref<IyXMLErr> &) {
    return {};
}
QString GetUniversalOrQualifiedNameLocalName(const QString &Name) { return Name; }
Ref<IyXMLErrImprover> XMLErrElementStartTagNameImprover() { return {}; }
Ref<IyXMLErrImprover> XMLErrTextOnLineImprover() { return {}; }

CyXMLErrAlternativesImprover::CyXMLErrAlternativesImprover(const std::vector<Ref<IyXMLErrImprover>> &) {}

Ref<IyXMLErr> CyXMLErrAlternativesImprover::Improve(const Ref<IyFiletype> &, const Ref<IxTextItems> &,
                                                    const Ref<IxXMLParser> &, const Ref<IyXMLErr> &) {
    return {};
}

Ref<IyXMLErr> CyXMLErrElementStartTagNameImprover::Improve(const Ref<IyFiletype> &, const Ref<IxTextItems> &,
                                                           const Ref<IxXMLParser> &, const Ref<IyXMLErr> &) {
    return {};
}

Ref<IyXMLErr> CyXMLErrElementStartTagNameByLocationImprover::Improve(const Ref<IyFiletype> &, const Ref<IxTextItems> &,
                                                                     const Ref<IxXMLParser> &, const Ref<IyXMLErr> &) {
    return {};
}

Ref<IyXMLErr> CyXMLErrElementEndTagNameImprover::Improve(const Ref<IyFiletype> &, const Ref<IxTextItems> &,
                                                         const Ref<IxXMLParser> &, const Ref<IyXMLErr> &) {
    return {};
}

Ref<IyXMLErr> CyXMLErrElementValueImprover::Improve(const Ref<IyFiletype> &, const Ref<IxTextItems> &,
                                                    const Ref<IxXMLParser> &, const Ref<IyXMLErr> &) {
    return {};
}

Ref<IyXMLErr> CyXMLErrTextOnLineImprover::Improve(const Ref<IyFiletype> &, const Ref<IxTextItems> &,
                                                  const Ref<IxXMLParser> &, const Ref<IyXMLErr> &) {
    return {};
}
