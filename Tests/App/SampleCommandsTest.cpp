// The Generate Sample XML commands: offered by the kind of the active
// document, one command for each kind of schema.
#include "EditorPagesSupport.h"

#include "Collections/Hooks_y.h"
#include "Collections/ScopeGuard_y.h"
#include "XML/FiletypeTextHooks_y.h"

#include <gtest/gtest.h>

namespace {

class SampleCommands : public ::testing::Test {
protected:
    void SetUp() override { InstallFiletypeTextHooks(); }
    void TearDown() override { UninstallFiletypeTextHooks(); }

    TyTestFiles _Test;
};

TEST_F(SampleCommands, OfferedByTheKindOfSchema) {
    const struct {
        const char *URL, *Text;
        bool DTD, XMLSchema, RelaxNG, RelaxNC;
    } cases[] = {
        {"file:///t/a.dtd", "<!ELEMENT a EMPTY>", true, false, false, false},
        {"file:///t/a.xsd", "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"/>", false, true, false, false},
        {"file:///t/a.rng", "<element name=\"a\" xmlns=\"http://relaxng.org/ns/structure/1.0\"><empty/></element>",
         false, false, true, false},
        {"file:///t/a.rnc", "element a { empty }", false, false, false, true},
        {"file:///t/a.xml", "<a/>", false, false, false, false},
    };
    for (const auto &c : cases) {
        _Test.Groups->AddPage(QLatin1String(c.URL), QLatin1String(c.Text));
        _Test.Groups->Active = int32_t(_Test.Groups->Pages.size());
        const Ref<IxFile> file = _Test.Files->getActive();
        EXPECT_EQ(file->CanGenerateSampleXMLFromDTD(), c.DTD) << c.URL;
        EXPECT_EQ(file->CanGenerateSampleXMLFromXMLSchema(), c.XMLSchema) << c.URL;
        EXPECT_EQ(file->CanGenerateSampleXMLFromRelaxNGSchema(), c.RelaxNG) << c.URL;
        EXPECT_EQ(file->CanGenerateSampleXMLFromRelaxNCSchema(), c.RelaxNC) << c.URL;
    }
}

} // namespace
