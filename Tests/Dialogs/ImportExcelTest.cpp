// Workbook import: scenarios kept in the settings, and worksheets converted
// through them into the XML parameter of a new document.

#include "Dialogs/ImportExcel_y.h"
#include "Dialogs/TableExcel_y.h"
#include "System/Settings_y.h"
#include "TableImportSupport.h"

#include <gtest/gtest.h>

namespace {
using testsupport::TableImportBlobText;
using testsupport::XlsxArchive;
using testsupport::XlsxFile;
using testsupport::XlsxWorkbookParts;

// Stores import scenarios in the settings, reads them back through the store, and uses one to turn
// a small generated workbook into the XML text of a document parameter. The scenarios live in one
// settings document shared by the tests, so the tests delete the scenarios they create. This
// helper returns the last record of that document, which right after CreateScenario is the newest
// one. A test can then edit the stored elements directly while it still holds the scenario object
// that reads them.
Ref<IyDOMNode> ImportExcelLastRecord() {
    return Settings()
        ->Open(QStringLiteral("Excel2XMLScenarios.xml"), false)
        ->Open(QStringLiteral("/TN:excel_to_xml_scenarios"))
        ->getLastChild();
}
} // namespace

TEST(ImportExcelScenariosTest, NewScenariosKeepTheirValuesEscapedAndTheirOwnIDs) {
    CyImportExcelScenarios store;
    // The settings may already hold scenarios, so counts and positions below are relative to this
    // number: the first new scenario lands at index before, the second at before + 1.
    const int32_t before = store.getCount();
    const Ref<IyImportExcelScenario> scenario = store.CreateScenario().as<IyImportExcelScenario>();
    const Ref<IyImportExcelScenario> other = store.CreateScenario().as<IyImportExcelScenario>();
    ASSERT_TRUE(scenario && other);
    EXPECT_NE(scenario->getID(), other->getID());
    EXPECT_EQ(store.getCount(), before + 2);

    // The values hold a tilde between spaces, CR LF and tabs, which must come back from the store
    // unchanged.
    const QString name = QStringLiteral("Sales ~ 2026");
    const QString sheet = QStringLiteral("Q4 ~\r\nnet");
    const QString text = QStringLiteral("<a>\r\n{repeat}\t<b/>\r\n{endrepeat}</a>");
    scenario->setName(name);
    scenario->setWorksheet(sheet);
    scenario->setRowContainingHeaders(2);
    scenario->setRowDataStarts(3);
    scenario->setRowDataEnds(9);
    scenario->setTemplate(text);
    // Reads back by position from the store instead of through the object that was just written,
    // so a value that never reached the settings would be noticed.
    const Ref<IyImportExcelScenario> again = store.getImportTableScenarios(before).as<IyImportExcelScenario>();
    EXPECT_EQ(again->getName(), name);
    EXPECT_EQ(again->getWorksheet(), sheet);
    EXPECT_EQ(again->getTemplate(), text);
    EXPECT_EQ(again->getRowContainingHeaders(), 2);
    EXPECT_EQ(again->getRowDataStarts(), 3);
    EXPECT_EQ(again->getRowDataEnds(), 9);
    const QString stored = Settings()
                               ->Open(QStringLiteral("Excel2XMLScenarios.xml"), false)
                               ->Open(QStringLiteral("/TN:excel_to_xml_scenarios"))
                               ->getFirstChild()
                               ->getXML();
    for (const char *raw : {" ~ ", "\r", "\n", "\t"})
        EXPECT_FALSE(stored.contains(QString::fromLatin1(raw))) << raw;

    EXPECT_EQ(store.FindScenarioByName(name)->getID(), scenario->getID());
    // The deleted scenario stood behind the first one, so the first keeps its index. FindScenario
    // answers that index, while FindScenarioByName answers the scenario itself.
    store.DeleteScenario(other);
    EXPECT_EQ(store.FindScenario(scenario), before);
    EXPECT_EQ(store.getCount(), before + 1);
    store.DeleteScenario(scenario);
    EXPECT_EQ(store.getCount(), before);
}

TEST(ImportExcelScenariosTest, OlderRecordsReadAndUpgrade) {
    CyImportExcelScenarios store;
    const Ref<IyImportExcelScenario> scenario = store.CreateScenario().as<IyImportExcelScenario>();
    // Must be fetched while the new scenario is still the last child. The scenario object goes on
    // reading this same record, so edits to the node show up in its getters.
    const Ref<IyDOMNode> record = ImportExcelLastRecord();
    // Without the three row elements the record has only the yes-or-no header flag to go by. With
    // the flag true the getters answer header row 0, first data row 1 and end -1.
    for (const char *row : {"row_containing_headers", "row_data_starts", "row_data_ends"})
        record->removeChild(CyImportTableScenariosExtra::Child(record, QString::fromLatin1(row)));
    CyImportTableScenariosExtra::Child(record, QStringLiteral("first_row_contains_field_names"))
        ->setText(QStringLiteral("true"));
    EXPECT_EQ(scenario->getRowContainingHeaders(), 0);
    EXPECT_EQ(scenario->getRowDataStarts(), 1);
    EXPECT_EQ(scenario->getRowDataEnds(), -1);
    // The setters have to create the missing elements again. The end row is written before the
    // header row, yet it must still sit directly in front of template, so the place of an element
    // does not depend on the order of the calls.
    scenario->setRowDataEnds(4);
    scenario->setRowContainingHeaders(1);
    EXPECT_EQ(
        CyImportTableScenariosExtra::Child(record, QStringLiteral("row_data_ends"))->getNextSibling()->getBaseName(),
        QStringLiteral("template"));
    EXPECT_EQ(scenario->getRowDataEnds(), 4);
    // The header flag still says true, which alone would give 0; the element written by the setter
    // wins.
    EXPECT_EQ(scenario->getRowContainingHeaders(), 1);
    store.DeleteScenario(scenario);
}

TEST(ImportExcelTest, ConvertsAWorksheetThroughTheScenario) {
    QTemporaryDir dir;
    // Data is the second sheet, so it can only be found by its name. Cells with t="s" hold an
    // index into the string list, so B2 with 2 is the quoted text. Row 3 is left out of the sheet,
    // and the s attribute picks the style that formats A2 and A4.
    const Ref<IyURL> url = XlsxFile(
        dir, QStringLiteral("t.xlsx"),
        XlsxArchive(
            XlsxWorkbookParts({{QStringLiteral("Other"), {}},
                               {QStringLiteral("Data"),
                                R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c></row>)"
                                R"(<row r="2"><c r="A2" s="1"><v>1234.5</v></c><c r="B2" t="s"><v>2</v></c></row>)"
                                R"(<row r="4"><c r="A4" s="2"><v>46373</v></c></row>)"}},
                              {QStringLiteral("amount"), QStringLiteral("name"), QStringLiteral("a \"quoted\" <name>")},
                              {}, {0, 4, 14})));
    CyImportExcelScenarios store;
    const Ref<IyImportExcelScenario> scenario = store.CreateScenario().as<IyImportExcelScenario>();
    scenario->setWorksheet(QStringLiteral("Data"));
    // Row numbers in a scenario count from zero: 0 takes the headers from sheet row 1, 1 starts
    // the data at sheet row 2, and -1 reads to the last row.
    scenario->setRowContainingHeaders(0);
    scenario->setRowDataStarts(1);
    scenario->setRowDataEnds(-1);
    scenario->setTemplate(
        QStringLiteral("<r>\r\n{repeat}\r\n<i $header_1=\"$column_1\">$column_2</i>\r\n{endrepeat}\r\n</r>"));

    const Ref<IyParameters> parameters = CreateExcelToXMLParameters(scenario, url);
    ASSERT_EQ(parameters->getCount(), 1);
    EXPECT_EQ(parameters->getNames(0), QStringLiteral("XML"));
    // Sheet rows 2 to 4 give three items, the absent row 3 an empty one. The cell style turns
    // 1234.5 into 1234.50 and the day number 46373 into a date, and quotes and angle brackets are
    // escaped. The lines holding only a repeat mark leave no blank line behind.
    EXPECT_EQ(TableImportBlobText(parameters->getValues(0)),
              QStringLiteral("<r>\r\n<i amount=\"1234.50\">a &quot;quoted&quot; &lt;name&gt;</i>\r\n"
                             "<i amount=\"\"></i>\r\n<i amount=\"2026-12-17\"></i>\r\n</r>"));
    // The row count covers the whole sheet, with the header row and the gap: 4, not the 3 items
    // written above.
    EXPECT_EQ(CreateExcelTableWriter(scenario, url, 1, false)->getRowCount(), 4);

    // The message names what could not be opened, then a blank line, then the reason. An empty
    // worksheet name is an error too and does not fall back to the first sheet.
    struct {
        const char *Worksheet;
        const char *File;
        const char *Error;
    } failures[] = {
        {"Gone", "t.xlsx", "Gone\r\n\r\nCannot open the worksheet."},
        {"", "t.xlsx", "\r\n\r\nCannot open the worksheet."},
        {"Data", "gone.xlsx", "gone.xlsx\r\n\r\nCannot open the file."},
    };
    for (const auto &failure : failures) {
        SCOPED_TRACE(failure.Error);
        scenario->setWorksheet(QString::fromUtf8(failure.Worksheet));
        const Ref<IyURL> file = PathOrURLToIyURL(dir.filePath(QString::fromUtf8(failure.File)));
        try {
            CreateExcelToXMLParameters(scenario, file);
            ADD_FAILURE() << "no error";
        } catch (const QuintleException &E) {
            EXPECT_TRUE(E.getMessageW().endsWith(QString::fromUtf8(failure.Error))) << E.what();
        }
        // The previews show an empty table instead.
        EXPECT_EQ(CreateExcelTableWriter(scenario, file, 5, false)->getRowCount(), 0);
    }
    store.DeleteScenario(scenario);

    QString xml;
    // Without a scenario the writer has no rows, even for a workbook that can be read, and the
    // template is set by hand. The repeated part is then written zero times and its mark lines
    // vanish with it.
    const Ref<IyTableWriter> empty = CreateExcelTableWriter(nullptr, url, 5, true);
    empty->setTemplate(QStringLiteral("<r>\r\n{repeat}\r\n<i/>\r\n{endrepeat}\r\n</r>"));
    empty->WriteToXML(xml);
    EXPECT_EQ(xml, QStringLiteral("<r>\r\n</r>"));
}
