// The Validate file and folder tools on JSON files, with the program's JSON
// processor in place as the module list puts it.
#include "../Sync/ToolsTestSupport.h"

#include "Sync/Tools_y.h"
#include "json/JSONProcessor_y.h"

#include <QTemporaryDir>

namespace {

class ToolsJSON : public ToolsTest {
protected:
    ToolsJSON() { SetJSONProcessorFactory(&JSONProcessor); }
    ~ToolsJSON() override { SetJSONProcessorFactory(nullptr); }
};

// A U+0000 does not end a JSON file: the text after it is no longer unseen,
// and the character is the error, at its place, whether the file or its
// folder is validated.
TEST_F(ToolsJSON, AZeroInsideAJSONFileIsAnErrorAtItsPlace) {
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::copy(TestDataPath("/json/nul-inside.json"), dir.filePath(QStringLiteral("z.json"))));
    const QString folder = QUrl::fromLocalFile(dir.path()).toString() + u'/';
    for (const QString &url : {folder + QStringLiteral("z.json"), folder}) {
        SCOPED_TRACE(url.toStdString());
        Errors->Tree.Last = nullptr;
        New<CyTools>()->ValidateURL(New<CyURL>(url));
        ASSERT_TRUE(Errors->Tree.Last);
        ASSERT_EQ(Errors->Tree.Last->getCount(), 1);
        const Ref<IyXMLErrs> errs = Errors->Tree.Last->getXMLErrs(0);
        ASSERT_EQ(errs->getCount(), 1);
        const Ref<IyXMLErr> err = errs->getXMLErr(0);
        EXPECT_EQ(err->getSeverity(), TyXMLErrSeverity::errError);
        EXPECT_EQ(err->getLocation()->getLine(), 1);
        EXPECT_EQ(err->getLocation()->getLinepos(), 4);
        EXPECT_EQ(err->getReason(), QStringLiteral("Unexpected character (Unicode character \\u0000)."));
    }
}

} // namespace
