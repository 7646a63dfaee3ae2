#include "XMLProcessor/ProcessorSelector_y.h"

namespace {

TyXPathEvaluationPreferenceProvider &Provider() {
    static TyXPathEvaluationPreferenceProvider provider;
    return provider;
}

TyXPathEvaluationPreference Preference() {
    if (Provider()) return Provider()();
    return {QStringLiteral("XPath 1.0"), QString()};
}

}  // namespace

void SetXPathEvaluationPreferenceProvider(TyXPathEvaluationPreferenceProvider Provider_) {
    Provider() = std::move(Provider_);
}

bool CyProcessorSelector::IsXPath10() { return Preference().Version == u"XPath 1.0"; }

QString CyProcessorSelector::GetXPathPrefixDefaultNamespace() { return Preference().PrefixDefaultNamespace; }

QString CyProcessorSelector::GetXPathPrefixDefaultNamespaceForViewing() {
    const TyXPathEvaluationPreference preference = Preference();
    return preference.Version == u"XPath 1.0" ? preference.PrefixDefaultNamespace : QString();
}
