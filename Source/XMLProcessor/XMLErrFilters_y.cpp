/*
 * Shortens error lists in two ways. The cap reads the wrapped list at each call and puts a summary
 * error in place of the overflow; the filters hand a test to their base class, which runs it once
 * per error during construction. A test that answers true drops the error.
 */
#include "XMLProcessor/XMLErrFilters_y.h"

#include "Collections/ResourceStrings_y.h"

static const ResourceString SMoreErrors("XMLErrFilters_y", "%1 more errors");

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

Ref<IyXMLErr> CyXMLErrsMaxCount::getXMLErr(int32_t Index) {
    const int32_t count = _XMLErrs->getCount();
    // With 250 errors, index 100 gives the summary "150 more errors" at the location of the error
    // it replaces.
    if (Index != MaxCount || count <= MaxCount + 1)
        return _XMLErrs->getXMLErr(Index);
    // Built on first request and kept, so repeated calls give the same object.
    if (!_More)
        _More = New<CyXMLErr>(_XMLErrs->getXMLErr(MaxCount)->getLocation(), SMoreErrors.get().arg(count - MaxCount),
                              TyXMLErrSeverity::errError);
    return _More;
}

CyXMLErrsIgnoreIDREF::CyXMLErrsIgnoreIDREF(const Ref<IyXMLErrs> &XMLErrs)
    : CyXMLErrsFiltered(XMLErrs, [](const Ref<IyXMLErr> &e) {
          // In XML Schema cvc-id.2 is the rule against duplicate IDs, so those go too, not just
          // dangling references.
          return HasReasonID(e, {u"cvc-id.1", u"cvc-id.2", u"cvc-id.3"});
      }) {}

CyXMLErrsIgnoreInitialTemplateDoesNotExist::CyXMLErrsIgnoreInitialTemplateDoesNotExist(const Ref<IyXMLErrs> &XMLErrs)
    : CyXMLErrsFiltered(XMLErrs, [](const Ref<IyXMLErr> &e) { return HasReasonID(e, {u"XTDE0040"}); }) {}

CyXMLErrsIgnoreInitialTemplateDoesNotExistAndWarning::CyXMLErrsIgnoreInitialTemplateDoesNotExistAndWarning(
    const Ref<IyXMLErrs> &XMLErrs)
    : CyXMLErrsFiltered(XMLErrs, [](const Ref<IyXMLErr> &e) { return IsWarning(e) || HasReasonID(e, {u"XTDE0040"}); }) {
}

CyXMLErrsIgnoreTermination::CyXMLErrsIgnoreTermination(const Ref<IyXMLErrs> &XMLErrs)
    : CyXMLErrsFiltered(XMLErrs, [](const Ref<IyXMLErr> &e) {
          // Either the severity or the ID is enough; the IDs are the XPath codes for failed
          // document and text retrieval.
          return e->getSeverity() == TyXMLErrSeverity::errTermination ||
                 HasReasonID(e, {u"FODC0002", u"FODC0005", u"FOUT1170"});
      }) {}

CyXMLErrsIgnoreWarnings::CyXMLErrsIgnoreWarnings(const Ref<IyXMLErrs> &XMLErrs)
    : CyXMLErrsFiltered(XMLErrs, [](const Ref<IyXMLErr> &e) { return IsWarning(e); }) {}

CyXMLErrsIgnoreWarningsFORG0001XTDE0980XPTY0004::CyXMLErrsIgnoreWarningsFORG0001XTDE0980XPTY0004(
    const Ref<IyXMLErrs> &XMLErrs)
    : CyXMLErrsFiltered(XMLErrs, [](const Ref<IyXMLErr> &e) {
          // FORG0001 is XPath's invalid cast value and XPTY0004 its type mismatch; they are
          // dropped whatever their severity.
          return IsWarning(e) || HasReasonID(e, {u"FORG0001", u"XTDE0980", u"XPTY0004"});
      }) {}
