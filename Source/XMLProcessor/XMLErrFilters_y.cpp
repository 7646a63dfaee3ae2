#include "XMLProcessor/XMLErrFilters_y.h"

namespace {

bool IsWarning(const Ref<IyXMLErr> &E) { return E->getSeverity() == TyXMLErrSeverity::errWarning; }

// Reason IDs are compared whole and case-sensitively.
bool HasReasonID(const Ref<IyXMLErr> &E, std::initializer_list<const char16_t *> IDs) {
    const QString id = E->getReasonID();
    for (const char16_t *candidate : IDs)
        if (id == QStringView(candidate))
            return true;
    return false;
}

} // namespace

CyXMLErrsIgnoreIDREF::CyXMLErrsIgnoreIDREF(const Ref<IyXMLErrs> &XMLErrs)
    : CyXMLErrsFiltered(XMLErrs, [](const Ref<IyXMLErr> &e) {
          return HasReasonID(e, {u"cvc-id.1", u"cvc-id.2", u"cvc-id.3"});
      }) {}

CyXMLErrsIgnoreInitialTemplateDoesNotExistAndWarning::CyXMLErrsIgnoreInitialTemplateDoesNotExistAndWarning(
    const Ref<IyXMLErrs> &XMLErrs)
    : CyXMLErrsFiltered(XMLErrs, [](const Ref<IyXMLErr> &e) { return IsWarning(e) || HasReasonID(e, {u"XTDE0040"}); }) {
}

CyXMLErrsIgnoreTermination::CyXMLErrsIgnoreTermination(const Ref<IyXMLErrs> &XMLErrs)
    : CyXMLErrsFiltered(XMLErrs, [](const Ref<IyXMLErr> &e) {
          return e->getSeverity() == TyXMLErrSeverity::errTermination ||
                 HasReasonID(e, {u"FODC0002", u"FODC0005", u"FOUT1170"});
      }) {}

CyXMLErrsIgnoreWarnings::CyXMLErrsIgnoreWarnings(const Ref<IyXMLErrs> &XMLErrs)
    : CyXMLErrsFiltered(XMLErrs, [](const Ref<IyXMLErr> &e) { return IsWarning(e); }) {}

CyXMLErrsIgnoreWarningsFORG0001XTDE0980XPTY0004::CyXMLErrsIgnoreWarningsFORG0001XTDE0980XPTY0004(
    const Ref<IyXMLErrs> &XMLErrs)
    : CyXMLErrsFiltered(XMLErrs, [](const Ref<IyXMLErr> &e) {
          return IsWarning(e) || HasReasonID(e, {u"FORG0001", u"XTDE0980", u"XPTY0004"});
      }) {}
