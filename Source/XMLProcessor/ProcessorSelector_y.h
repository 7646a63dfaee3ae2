#pragma once
// Which processors and XPath version the preferences select. The settings
// store stands above this library: the program installs a provider that reads
// the XPath evaluation preference; without one, XPath 1.0 with no prefix for
// the default namespace is assumed.

#include <QString>

#include <functional>

struct TyXPathEvaluationPreference {
    QString Version;                 // "XPath 1.0", …
    QString PrefixDefaultNamespace;  // may be empty
};

using TyXPathEvaluationPreferenceProvider = std::function<TyXPathEvaluationPreference()>;

// Null restores the default.
void SetXPathEvaluationPreferenceProvider(TyXPathEvaluationPreferenceProvider Provider);

class CyProcessorSelector {
public:
    static bool IsXPath10();
    // The configured prefix for the default namespace in XPath evaluation.
    static QString GetXPathPrefixDefaultNamespace();
    // The prefix that XPath texts shown to the user give to the default
    // namespace: the configured one under XPath 1.0, else empty.
    static QString GetXPathPrefixDefaultNamespaceForViewing();
};
