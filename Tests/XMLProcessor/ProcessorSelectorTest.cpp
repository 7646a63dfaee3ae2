// The prefix that XPath texts shown to the user give to the default
// namespace follows the XPath evaluation preference.
#include "XMLProcessor/ProcessorSelector_y.h"

#include <gtest/gtest.h>

TEST(ProcessorSelector, PrefixForViewingOnlyUnderXPath10) {
    const struct {
        const char *Version;
        const char *Prefix;
        bool IsXPath10;
        const char *ForViewing;
    } cases[] = {
        {"XPath 1.0", "d", true, "d"},
        {"XPath 1.0", "", true, ""},
        {"XPath 3.1", "d", false, ""},
    };
    for (const auto &c : cases) {
        SetXPathEvaluationPreferenceProvider([&] {
            return TyXPathEvaluationPreference{QString::fromUtf8(c.Version), QString::fromUtf8(c.Prefix)};
        });
        EXPECT_EQ(CyProcessorSelector::IsXPath10(), c.IsXPath10) << c.Version;
        EXPECT_EQ(CyProcessorSelector::GetXPathPrefixDefaultNamespace(), QString::fromUtf8(c.Prefix)) << c.Version;
        EXPECT_EQ(CyProcessorSelector::GetXPathPrefixDefaultNamespaceForViewing(), QString::fromUtf8(c.ForViewing))
            << c.Version << " " << c.Prefix;
    }
    SetXPathEvaluationPreferenceProvider(nullptr);
    EXPECT_TRUE(CyProcessorSelector::IsXPath10());
    EXPECT_TRUE(CyProcessorSelector::GetXPathPrefixDefaultNamespaceForViewing().isEmpty());
}
