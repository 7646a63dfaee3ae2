// CSV files converted through scenarios: the XML parameter's text, encodings
// named in any letter case, files that cannot be read, no scenario at all.

#include "Dialogs/ImportCSV_y.h"
#include "IO/PathOrURL_y.h"
#include "TableImportSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {
using testsupport::TableImportBlobText;
} // namespace

TEST(ImportCSVTest, ConvertsThroughTheScenario) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("t.csv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The semicolon inside the quotes belongs to the cell. The last quote is never closed, so that
    // cell runs to the end of the file and takes the line feed with it, which comes out as &#10;.
    file.write("id;name\r\n1;\"a;b\"\r\n2;\"open\n");
    file.close();
    const Ref<IyURL> url = PathOrURLToIyURL(file.fileName());

    CyImportCSVScenarios store;
    const Ref<IyImportCSVScenario> scenario = store.CreateScenario().as<IyImportCSVScenario>();
    scenario->setDelimiter(QChar(u';'));
    // With -1 there is no header row: the line id;name is converted as data, and $header_2 has no
    // text to take and becomes the name header_2.
    scenario->setRowContainingHeaders(-1);
    scenario->setRowDataStarts(0);
    scenario->setRowDataEnds(-1);
    // The line breaks after {repeat} and {endrepeat} go away with the markers, so three rows give
    // three lines between the r tags and no blank ones.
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
            // The same unknown encoding that makes the conversion throw gives a table without rows
            // here, so this call does not tell the caller the reason.
            EXPECT_EQ(CreateCSVTableWriter(scenario, url, 5, false)->getRowCount(), 0);
            continue;
        }
        const Ref<IyParameters> parameters = CreateCSVToXMLParameters(scenario, url);
        ASSERT_EQ(parameters->getCount(), 1);
        EXPECT_EQ(parameters->getNames(0), QStringLiteral("XML"));
        EXPECT_EQ(TableImportBlobText(parameters->getValues(0)), QString::fromUtf8(row.Text));
    }
    // The last case left an unknown encoding in the scenario; without a valid one the next checks
    // would fail for that and not for what they test.
    scenario->setEncoding(QStringLiteral("UTF-8"));
    EXPECT_EQ(CreateCSVTableWriter(scenario, url, 5, false)->getMaxRowCount(), 5);
    try {
        // The message has to name the file and end with the reason, which EXPECT_THROW could not
        // check; ADD_FAILURE covers the case that nothing is thrown.
        CreateCSVToXMLParameters(scenario, PathOrURLToIyURL(dir.filePath(QStringLiteral("gone.csv"))));
        ADD_FAILURE() << "no error";
    } catch (const QuintleException &E) {
        EXPECT_TRUE(E.getMessageW().contains(QLatin1String("gone.csv"))) << E.what();
        EXPECT_TRUE(E.getMessageW().endsWith(QLatin1String("Cannot open the file."))) << E.what();
    }
    store.DeleteScenario(scenario);
    // Without a scenario the writer has no rows and does not throw, though the file exists.
    EXPECT_EQ(CreateCSVTableWriter(nullptr, url, 5, true)->getRowCount(), 0);
}

// A cell holding a character that XML cannot hold fails the conversion with
// the cell's row and column, for escaped and raw values, in the header row
// and in data rows, through the template with and without a script; the
// characters XML keeps come out in a document that parses.
TEST(ImportCSVTest, ACharacterXMLCannotHoldNamesItsCell) {
    QTemporaryDir dir;
    // Writes the bytes to a file and converts them with a scenario of its own. The file name is
    // the same in each call, so Truncate clears what the call before left.
    const auto convert = [&](const QByteArray &Bytes, const QString &Template, int32_t HeaderRow) {
        QFile file(dir.filePath(QStringLiteral("c.csv")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(Bytes);
        file.close();
        CyImportCSVScenarios store;
        const Ref<IyImportCSVScenario> scenario = store.CreateScenario().as<IyImportCSVScenario>();
        scenario->setDelimiter(QChar(u';'));
        scenario->setEncoding(QStringLiteral("UTF-8"));
        scenario->setRowContainingHeaders(HeaderRow);
        // Data starts right after the header row, and the value -1 for no header works out too: -1
        // + 1 is row 0.
        scenario->setRowDataStarts(HeaderRow + 1);
        scenario->setRowDataEnds(-1);
        scenario->setTemplate(Template);
        return TableImportBlobText(CreateCSVToXMLParameters(scenario, PathOrURLToIyURL(file.fileName()))->getValues(0));
    };
    const QString escaped = QStringLiteral(
        "<r>\r\n{repeat}\r\n<i v=\"$column_2\">$column_1</i>\r\n{endrepeat}\r\n</r>");
    const QString raw = QStringLiteral("<r>\r\n{repeat}\r\n<i>$column_2_unescaped</i>\r\n{endrepeat}\r\n</r>");
    const QString header = QStringLiteral("<r $header_2=\"x\"/>");
    // Here the cell's value reaches the output through a script, so the check cannot rest on plain
    // substitution alone.
    const QString scripted = QStringLiteral(
        "<r>\r\n{repeat}\r\n<i v=\"{script}'$column_2'{endscript}\"/>\r\n{endrepeat}\r\n</r>");
    // Rows and columns in the messages count from 1 and from the top of the file, header included:
    // in the first case the bad character is in the second cell of the second line. In the header
    // case row 0 of the scenario is thus reported as row 1.
    struct {
        QByteArray CSV;
        QString Template;
        int32_t HeaderRow;
        const char *Message;
    } cases[] = {
        {"a;b\r\nc;d\x01x\r\n", escaped, -1, "Row 2, column 2: U+0001 cannot be written in XML."},
        {"a;b\r\nc\x1f;d\r\n", escaped, -1, "Row 2, column 1: U+001F cannot be written in XML."},
        {"a;\x0b\r\n", raw, -1, "Row 1, column 2: U+000B cannot be written in XML."},
        {"h;\x0c\r\nc;d\r\n", header, 0, "Row 1, column 2: U+000C cannot be written in XML."},
        {"a;b\r\nc;\x08\r\n", scripted, -1, "Row 2, column 2: U+0008 cannot be written in XML."},
        {"a;\xef\xbf\xbe\r\n", escaped, -1, "Row 1, column 2: U+FFFE cannot be written in XML."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Message);
        try {
            convert(c.CSV, c.Template, c.HeaderRow);
            ADD_FAILURE() << "converted";
        } catch (const QuintleException &E) {
            EXPECT_EQ(E.getMessageW(), QString::fromUtf8(c.Message));
        }
    }
    // Tab, line ends and characters beyond the BMP are kept and the text parses.
    const QString xml = convert("a\t1;\"b\r\nc\"\r\n\xf0\x9f\x98\x80;d\r\n", escaped, -1);
    EXPECT_EQ(xml,
              QString::fromUtf8("<r>\r\n<i v=\"b&#13;&#10;c\">a&#9;1</i>\r\n<i v=\"d\">\xf0\x9f\x98\x80</i>\r\n</r>"));
    QXmlStreamReader reader(xml);
    // QXmlStreamReader finds errors as it goes, so the whole text is read before hasError is
    // asked; atEnd is also true after an error, which ends the loop.
    while (!reader.atEnd())
        reader.readNext();
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
}
