// CSV files converted through scenarios: the XML parameter's text, encodings
// named in any letter case, files that cannot be read, no scenario at all.

#include "Dialogs/ImportCSV_y.h"
#include "IO/PathOrURL_y.h"
#include "TableImportSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {
using testsupport::TableImportBlobText;
} // namespace

TEST(ImportCSVTest, ConvertsThroughTheScenario) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("t.csv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("id;name\r\n1;\"a;b\"\r\n2;\"open\n");
    file.close();
    const Ref<IyURL> url = PathOrURLToIyURL(file.fileName());

    CyImportCSVScenarios store;
    const Ref<IyImportCSVScenario> scenario = store.CreateScenario().as<IyImportCSVScenario>();
    scenario->setDelimiter(QChar(u';'));
    scenario->setRowContainingHeaders(-1);
    scenario->setRowDataStarts(0);
    scenario->setRowDataEnds(-1);
    scenario->setTemplate(QStringLiteral("<r>\r\n{repeat}\r\n<i $header_2=\"$column_2\"/>\r\n{endrepeat}\r\n</r>"));
    struct {
        const char *Encoding;
        const char *Text; // null: the conversion fails
    } rows[] = {
        {"utf-8", "<r>\r\n<i header_2=\"name\"/>\r\n<i header_2=\"a;b\"/>\r\n<i header_2=\"open&#10;\"/>\r\n</r>"},
        {"UTF-8", "<r>\r\n<i header_2=\"name\"/>\r\n<i header_2=\"a;b\"/>\r\n<i header_2=\"open&#10;\"/>\r\n</r>"},
        {"no such encoding", nullptr},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Encoding);
        scenario->setEncoding(QString::fromUtf8(row.Encoding));
        if (!row.Text) {
            EXPECT_THROW(CreateCSVToXMLParameters(scenario, url), QuintleException);
            EXPECT_EQ(CreateCSVTableWriter(scenario, url, 5, false)->getRowCount(), 0);
            continue;
        }
        const Ref<IyParameters> parameters = CreateCSVToXMLParameters(scenario, url);
        ASSERT_EQ(parameters->getCount(), 1);
        EXPECT_EQ(parameters->getNames(0), QStringLiteral("XML"));
        EXPECT_EQ(TableImportBlobText(parameters->getValues(0)), QString::fromUtf8(row.Text));
    }
    scenario->setEncoding(QStringLiteral("UTF-8"));
    EXPECT_EQ(CreateCSVTableWriter(scenario, url, 5, false)->getMaxRowCount(), 5);
    try {
        CreateCSVToXMLParameters(scenario, PathOrURLToIyURL(dir.filePath(QStringLiteral("gone.csv"))));
        ADD_FAILURE() << "no error";
    } catch (const QuintleException &E) {
        EXPECT_TRUE(E.getMessageW().contains(QLatin1String("gone.csv"))) << E.what();
        EXPECT_TRUE(E.getMessageW().endsWith(QLatin1String("Cannot open the file."))) << E.what();
    }
    store.DeleteScenario(scenario);
    EXPECT_EQ(CreateCSVTableWriter(nullptr, url, 5, true)->getRowCount(), 0);
}
