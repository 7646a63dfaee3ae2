#include "XMLProcessor/XMLErrImprover_y.h"

CyXMLErrTextByLocationImprover::CyXMLErrTextByLocationImprover(const QString &Text) : _Text(Text) {}

Ref<IyXMLErr> CyXMLErrLiteralImprover::Improve(const Ref<IyFiletype> &, const Ref<IxTextItems> &,
                                               const Ref<IxXMLParser> &, const Ref<IyXMLErr> &) {
    return {};
}

Ref<IyXMLErr> CyXMLErrNextCharImprover::Improve(const Ref<IyFiletype> &, const Ref<IxTextItems> &,
                                                const Ref<IxXMLParser> &, const Ref<IyXMLErr> &) {
    return {};
}

Ref<IyXMLErr> CyXMLErrPreviousCharImprover::Improve(const Ref<IyFiletype> &, const Ref<IxTextItems> &,
                                                    const Ref<IxXMLParser> &, const Ref<IyXMLErr> &) {
    return {};
}

Ref<IyXMLErr> CyXMLErrEntityImprover::Improve(const Ref<IyFiletype> &, const Ref<IxTextItems> &,
                                              const Ref<IxXMLParser> &, const Ref<IyXMLErr> &) {
    return {};
}

Ref<IyXMLErr> CyXMLErrReferenceImprover::Improve(const Ref<IyFiletype> &, const Ref<IxTextItems> &,
                                                 const Ref<IxXMLParser> &, const Ref<IyXMLErr> &) {
    return {};
}

Ref<IyXMLErr> CyXMLErrTextByLocationImprover::Improve(const Ref<IyFiletype> &, const Ref<IxTextItems> &,
                                                      const Ref<IxXMLParser> &, const Ref<IyXMLErr> &) {
    return {};
}

Ref<IyXMLErr> CyXMLErrURLImprover::Improve(const Ref<IyFiletype> &, const Ref<IxTextItems> &, const Ref<IxXMLParser> &,
                                           const Ref<IyXMLErr> &) {
    return {};
}

Ref<IyXMLErr> CyXMLErrXMLDeclarationVersionImprover::Improve(const Ref<IyFiletype> &, const Ref<IxTextItems> &,
                                                             const Ref<IxXMLParser> &, const Ref<IyXMLErr> &) {
    return {};
}

Ref<IyXMLErr> CyXMLErrXSLTStylesheetVersionImprover::Improve(const Ref<IyFiletype> &, const Ref<IxTextItems> &,
                                                             const Ref<IxXMLParser> &, const Ref<IyXMLErr> &) {
    return {};
}
