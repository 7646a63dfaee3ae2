// The prefix that XPath texts shown to the user give to the default
// namespace follows the XPath evaluation preference.
#include "PreferencesForTests.h"

#include "XMLProcessor/ProcessorSelector_y.h"

#include <gtest/gtest.h>

// Each row writes the evaluation version and the prefix to the preferences, then asks the
// selector's static functions. The stored prefix comes back unchanged in every row, while the
// prefix for viewing equals it under XPath 1.0 and is empty for the 2.0 and 3.1 rows.
TEST(ProcessorSelector, PrefixForViewingOnlyUnderXPath10) {
    TyPreferences preferences;
    const struct {
        const char *Version;
        const char *Prefix;
        bool IsXPath10;
        const char *ForViewing;
    } cases[] = {
        {"XPath 1.0", "d", true, "d"},
        {"XPath 1.0", "", true, ""},
        {"XPath 3.1", "d", false, ""},
        {"XPath 2.0", "d", false, ""},
    };
    for (const auto &c : cases) {
        // The rows share one preferences object, so both keys are written each time and no row
        // leans on the one before.
        preferences.Set(u"xpath_evaluation"_qs, u"version"_qs, QString::fromUtf8(c.Version));
        preferences.Set(u"xpath_evaluation"_qs, u"prefix_default_namespace"_qs, QString::fromUtf8(c.Prefix));
        EXPECT_EQ(CyProcessorSelector::IsXPath10(), c.IsXPath10) << c.Version;
        EXPECT_EQ(CyProcessorSelector::GetXPathPrefixDefaultNamespace(), QString::fromUtf8(c.Prefix)) << c.Version;
        EXPECT_EQ(CyProcessorSelector::GetXPathPrefixDefaultNamespaceForViewing(), QString::fromUtf8(c.ForViewing))
            << c.Version << " " << c.Prefix;
    }
}
