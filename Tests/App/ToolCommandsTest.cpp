// The application's tool commands: the transformation scenarios that follow
// a document saved under a new URL, the scan query that asks the active
// document, and the commands that are not available yet.
#include "EditorPagesSupport.h"

#include "ModelView/ModelD_y.h"
#include "System/FileNil_xT.h"
#include "XML/FiletypeTextHooks_y.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The eight columns of a scenario row: XSLT URL, XML URL, parameters and
// the five output options.
TyArrayOfString Row(const QString &XSLT, const QString &XML, const QString &Parameters) {
    return {XSLT,
            XML,
            Parameters,
            QStringLiteral("true"),
            QStringLiteral("file:///out.html"),
            QStringLiteral("false"),
            QStringLiteral("true"),
            QStringLiteral("false")};
}

// A table's rows as "XSLT URL > XML URL (parameters)", in the stored order.
QStringList Rows(const Ref<IyStringList> &Table) {
    QStringList rows;
    for (int32_t r = 0; r < Table->getCount0(); ++r)
        rows << QStringLiteral("%1 > %2 (%3)")
                    .arg(Table->getValueByIndex(r, 0), Table->getValueByIndex(r, 1), Table->getValueByIndex(r, 2));
    return rows;
}

class ToolCommandsScenarios : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    static void Clear() {
        GetScenariosByXMLTable()->Clear(0);
        GetScenariosByXSLTTable()->Clear(0);
    }
    static Ref<IyURL> U(const char *Text) { return New<CyURL>(QString::fromLatin1(Text)); }

    TyTestFiles _Test;
};

TEST_F(ToolCommandsScenarios, SavingUnderANewURLReKeysTheRowAndRewritesTheOtherColumn) {
    const struct {
        bool XMLTable;
        std::vector<TyArrayOfString> Before;
        QStringList After;
    } cases[] = {
        // XML scenarios are keyed by the document: the row of A is keyed B
        // now, and a row whose stylesheet was A names B.
        {true,
         {Row("file:///s.xsl", "file:///a.xml", "p1"), Row("file:///a.xml", "file:///c.xml", "p2"),
          Row("file:///a.xml2", "file:///d.xml", "p3")},
         {"file:///s.xsl > file:///b.xml (p1)", "file:///b.xml > file:///c.xml (p2)",
          "file:///a.xml2 > file:///d.xml (p3)"}},
        // XSLT scenarios are keyed by the stylesheet: the same the other way.
        {false,
         {Row("file:///a.xml", "file:///in.xml", "q1"), Row("file:///t.xsl", "file:///a.xml", "q2")},
         {"file:///b.xml > file:///in.xml (q1)", "file:///t.xsl > file:///b.xml (q2)"}},
        // A row already keyed B gives way to A's, which is the document now.
        {true,
         {Row("file:///old.xsl", "file:///b.xml", "stale"), Row("file:///s.xsl", "file:///a.xml", "p1")},
         {"file:///s.xsl > file:///b.xml (p1)"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.After.join(u'\n').toStdString());
        Clear();
        const Ref<IyStringDictionary> table = c.XMLTable ? _Test.Files->GetXMLScenarios()
                                                         : _Test.Files->GetXSLTScenarios();
        for (const TyArrayOfString &row : c.Before)
            table->Insert(row);
        if (c.XMLTable)
            _Test.Files->UpdateXMLScenarios(U("file:///a.xml"), U("file:///b.xml"));
        else
            _Test.Files->UpdateXSLTScenarios(U("file:///a.xml"), U("file:///b.xml"));
        // Read afresh from the settings: the rows changed there, with every
        // other cell kept.
        const Ref<IyStringList> stored = c.XMLTable ? GetScenariosByXMLTable() : GetScenariosByXSLTTable();
        QStringList after = Rows(stored), expected = c.After;
        after.sort();
        expected.sort();
        EXPECT_EQ(after.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
        for (int32_t r = 0; r < stored->getCount0(); ++r)
            EXPECT_EQ(stored->getValueByIndex(r, 4).toStdString(), "file:///out.html");
        // The other table is left alone.
        EXPECT_EQ((c.XMLTable ? GetScenariosByXSLTTable() : GetScenariosByXMLTable())->getCount0(), 0);
    }
}

TEST_F(ToolCommandsScenarios, AURLNoRowNamesChangesNothing) {
    _Test.Files->GetXMLScenarios()->Insert(Row("file:///s.xsl", "file:///a.xml", "p1"));
    _Test.Files->GetXSLTScenarios()->Insert(Row("file:///s.xsl", "file:///a.xml", "p1"));
    _Test.Files->UpdateXMLScenarios(U("file:///x.xml"), U("file:///y.xml"));
    _Test.Files->UpdateXSLTScenarios(U("file:///x.xml"), U("file:///y.xml"));
    EXPECT_EQ(Rows(GetScenariosByXMLTable()).join(u'\n').toStdString(), "file:///s.xsl > file:///a.xml (p1)");
    EXPECT_EQ(Rows(GetScenariosByXSLTTable()).join(u'\n').toStdString(), "file:///s.xsl > file:///a.xml (p1)");
}

// A document that answers the scan query as told.
class TxScanFile : public TxFileNil {
public:
    explicit TxScanFile(bool Can) : _Can(Can) {}
    bool CanScanForDTDsXSDs() override { return _Can; }

private:
    bool _Can;
};

class TyScanEditorGroups : public TyTestEditorGroups {
public:
    Ref<IxFile> getActiveFile() override { return Active; }
    Ref<IxFile> Active;
};

TEST(ToolCommands, TheScanQueryAsksTheActiveDocument) {
    const Ref<TyScanEditorGroups> groups = New<TyScanEditorGroups>();
    const Ref<TxFiles> files = New<TxFiles>(groups);
    groups->Files = files.get();
    EXPECT_FALSE(files->CanScanForDTDsXSDs()); // no document: the null document answers
    for (const bool can : {true, false}) {
        groups->Active = New<TxScanFile>(can);
        EXPECT_EQ(files->CanScanForDTDsXSDs(), can);
    }
}

TEST(ToolCommands, CommandsThatWaitForTheirPartsAreNotAvailable) {
    InstallFiletypeTextHooks();
    TyTestFiles test;
    test.Groups->AddPage(QStringLiteral("file:///a.xml"), QStringLiteral("<a/>"));
    test.Groups->Active = 1;
    const Ref<TxFiles> files = test.Files;
    // CSV files and workbooks always convert (our own reader); the commands
    // below still wait.
    EXPECT_TRUE(files->CanConvertCSVToXML());
    EXPECT_TRUE(files->CanConvertExcelToXML());
    EXPECT_FALSE(files->CanOpenSchemaViewerDialog());
    UninstallFiletypeTextHooks();
}

} // namespace
