// Workbooks read by our own reader: cells as table import wants them (by
// their number formats), sparse and empty sheets, worksheets by index and by
// name, number format kinds and texts, and files refused with a reason.

#include "Collections/Exception_y.h"
#include "Dialogs/Excel_y.h"
#include "Support/TestPaths.h"
#include "TableImportSupport.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {
using testsupport::XlsxArchive;
using testsupport::XlsxFile;
using testsupport::XlsxSheet;
using testsupport::XlsxWorkbookParts;

// Gathers one row as texts, so a whole row can be compared at once. Row counts from 0. The length
// is the row's own column count: row 0 of a sheet whose one cell is C5 still gives three empty
// texts.
QStringList ExcelRowTexts(const Ref<IyExcelWorksheet> &Sheet, int32_t Row) {
    const Ref<IyExcelWorksheetRow> row = Sheet->getRows(Row);
    QStringList texts;
    for (int32_t column = 0; column < row->getColumnCount(); ++column)
        texts += row->getCells(column);
    return texts;
}

// Turns the outcome of a call into text. A QuintleException gives its message and a call that
// passes gives "no error", so a refusal that does not come shows up as a mismatch. Exceptions of
// other types go through and fail the test.
QString ExcelErrorText(const std::function<void()> &Call) {
    try {
        Call();
    } catch (const QuintleException &E) {
        return E.getMessageWithFirstMessageW();
    }
    return QStringLiteral("no error");
}
} // namespace

// Builds one sheet from cell fragments and reads it back. Both the row a fragment is written to
// and the place it is looked up come from its own address, which therefore has to be one column
// letter and row 1 or 2.
TEST(ExcelWorkbookTest, CellsGiveTheTextsTheirFormatsAsk) {
    // Cell styles: 0 General, 1 "#,##0.00", 2 currency without decimals,
    // 3 "0.000", 4 "00000", 5 "0", 6 "0.00%", 7 "0.00E+00", 8 a date,
    // 9 a date with time, 10 a time, 11 text.
    const std::vector<std::pair<int, QString>> formats = {{164, QStringLiteral("\"$\"#,##0_);[Red]\\(\"$\"#,##0\\)")},
                                                          {165, QStringLiteral("0.000")},
                                                          {166, QStringLiteral("00000")}};
    // The position in this list is the number a cell gives in its s attribute, the value is the id
    // of a number format: s="8" takes xfs[8], which is 14, a date. Ids 164 to 166 are defined in
    // formats above; the others are built into the file format.
    const std::vector<int> xfs = {0, 4, 164, 165, 166, 1, 10, 11, 14, 22, 20, 49};
    // The texts are for import, not display: 1234.5 under #,##0.00 becomes 1234.50 without a
    // thousands separator, and -3.7 under the currency format becomes -4 without the dollar sign.
    // Serial 46373.5 is day 46373 plus half a day, thus noon. In I1 _x005F_ decodes to an
    // underscore, which leaves _x0041_ as text and not as the letter A.
    struct {
        const char *Cell;
        const char *Text;
    } cells[] = {
        {R"(<c r="A1" t="s"><v>0</v></c>)", "Name"},
        {R"(<c r="B1" t="inlineStr"><is><t xml:space="preserve"> padded&#10;</t></is></c>)", "padded"},
        {R"(<c r="C1" t="b"><v>1</v></c>)", "TRUE"},
        {R"(<c r="D1" t="e"><v>#DIV/0!</v></c>)", "#DIV/0!"},
        {R"(<c r="E1" t="s"><v>1</v></c>)", "rich\r\ntext"},
        {R"(<c r="F1" s="1" t="s"><v>2</v></c>)", "not a number"},
        {R"(<c r="G1" t="str"><f>A1</f><v>Name</v></c>)", "Name"},
        {R"(<c r="H1" t="s"><v>999</v></c>)", ""}, // no such string: empty, not the cell before
        {R"(<c r="I1" t="inlineStr"><is><t>bell_x0007_ _x005F_x0041_</t></is></c>)", "bell_x0007_ _x0041_"},
        {R"(<c r="A2" s="1"><v>1234.5</v></c>)", "1234.50"},
        {R"(<c r="B2" s="2"><v>-3.7</v></c>)", "-4"},
        {R"(<c r="C2" s="3"><v>0.5</v></c>)", "0.500"},
        {R"(<c r="D2" s="4"><v>123</v></c>)", "00123"},
        {R"(<c r="E2" s="5"><v>123.4</v></c>)", "123"},
        {R"(<c r="F2" s="6"><v>0.125</v></c>)", "12.50%"},
        {R"(<c r="G2" s="7"><v>1234.5</v></c>)", "1.23E+03"},
        {R"(<c r="H2" s="8"><v>46373</v></c>)", "2026-12-17"},
        {R"(<c r="I2" s="9"><v>46373.5</v></c>)", "2026-12-17T12:00:00Z"},
        {R"(<c r="J2" s="10"><v>0.75</v></c>)", "18:00:00Z"},
        {R"(<c r="K2"><v>3.14159265358979</v></c>)", "3.141592654"},
        {R"(<c r="L2"><v>1.5E+20</v></c>)", "1.5E+20"},
        {R"(<c r="M2" s="11"><v>42</v></c>)", "42"},
        {R"(<c r="N2" s="8"><v>1</v></c>)", "1900-01-01"},
        {R"(<c r="O2" s="99"><v>7</v></c>)", "7"}, // a style the workbook lacks is General
    };
    // The row of a cell is the digit after its column letter.
    auto rowOf = [](const QByteArray &Cell) { return Cell.at(Cell.indexOf("r=\"") + 4) - '1'; };
    QByteArray row1, row2;
    for (const auto &cell : cells)
        (rowOf(cell.Cell) == 0 ? row1 : row2) += cell.Cell;
    const QByteArray rows = "<row r=\"1\">" + row1 + "</row><row r=\"2\">" + row2 + "</row>";
    // A cell of type s holds an index into this list. The two runs of entry 1 are joined and
    // _x000D_ becomes a carriage return, which gives E1 its CR LF; the phonetic text is left out.
    // H1 asks for entry 999 of three.
    const QStringList strings = {
        QStringLiteral("Name"),
        QStringLiteral("<r><t>rich_x000D_</t></r><r><rPr/><t>\ntext</t></r><rPh><t>phonetic</t></rPh>"),
        QStringLiteral("not a number")};
    // QTemporaryDir removes its files when it goes out of scope, so it is declared ahead of the
    // objects that read from it and outlives them.
    QTemporaryDir dir;
    const Ref<IyURL> url = XlsxFile(
        dir, QStringLiteral("cells.xlsx"),
        XlsxArchive(XlsxWorkbookParts({{QStringLiteral("Data"), rows}}, strings, formats, xfs)));
    const Ref<IyExcelWorksheet> sheet = Excel()->OpenWorkbook(url)->getWorksheets()->OpenWorksheet(
        QStringLiteral("Data"));
    EXPECT_EQ(sheet->getName(), QStringLiteral("Data"));
    EXPECT_EQ(sheet->getRowCount(), 2);
    EXPECT_EQ(sheet->getColumnCount(), 15);
    const QStringList first = ExcelRowTexts(sheet, 0), second = ExcelRowTexts(sheet, 1);
    for (const auto &cell : cells) {
        const QByteArray xml(cell.Cell);
        const int32_t column = xml.at(xml.indexOf("r=\"") + 3) - 'A';
        SCOPED_TRACE(cell.Cell);
        // The fallback text tells a row that is too short from a cell that is empty: H1 is
        // expected to be there and to be empty.
        EXPECT_EQ((rowOf(xml) == 0 ? first : second).value(column, QStringLiteral("<none>")),
                  QString::fromUtf8(cell.Text));
    }
}

TEST(ExcelWorkbookTest, ExtentCountsFromA1AndRowsAreSparse) {
    // The counts run from A1 to the farthest used cell: a lone C5 makes five rows and three
    // columns, and AA1 makes 27 columns. Rows and cells without an r attribute are placed by their
    // order, so the two bare rows land in A1 and A2. An empty list in Texts marks a row that is
    // not compared.
    struct {
        const char *Rows;
        int32_t RowCount, ColumnCount;
        std::vector<QStringList> Texts;
    } sheets[] = {
        {"", 0, 0, {}},
        {R"(<row r="3"><c r="B3" s="0"/></row>)", 0, 0, {}}, // styled but empty cells are not used
        {R"(<row r="5"><c r="C5"><v>5</v></c></row>)", 5, 3, {{"", "", ""}, {}, {}, {}, {"", "", "5"}}},
        {R"(<row><c><v>1</v></c></row><row><c><v>2</v></c></row>)", 2, 1, {{"1"}, {"2"}}},
        {R"(<row r="1"><c r="AA1"><v>27</v></c><c r="A1"><v>1</v></c></row>)", 1, 27, {}},
    };
    QTemporaryDir dir;
    int n = 0;
    for (const auto &sheetCase : sheets) {
        SCOPED_TRACE(sheetCase.Rows);
        const Ref<IyURL> url = XlsxFile(
            dir, QStringLiteral("s%1.xlsx").arg(n++),
            XlsxArchive(XlsxWorkbookParts({{QStringLiteral("S"), QByteArray(sheetCase.Rows)}})));
        const Ref<IyExcelWorksheet> sheet = Excel()->OpenWorkbook(url)->getWorksheets()->getWorksheets(0);
        EXPECT_EQ(sheet->getName(), QStringLiteral("S"));
        EXPECT_EQ(sheet->getRowCount(), sheetCase.RowCount);
        EXPECT_EQ(sheet->getColumnCount(), sheetCase.ColumnCount);
        for (size_t row = 0; row < sheetCase.Texts.size(); ++row) {
            if (!sheetCase.Texts[row].isEmpty()) {
                EXPECT_EQ(ExcelRowTexts(sheet, int32_t(row)), sheetCase.Texts[row]);
            }
        }
        if (sheetCase.ColumnCount == 27) {
            // Out of order in the file, still in its place.
            const QStringList texts = ExcelRowTexts(sheet, 0);
            EXPECT_EQ(texts.front(), QStringLiteral("1"));
            EXPECT_EQ(texts.back(), QStringLiteral("27"));
        }
    }
}

TEST(ExcelWorkbookTest, WorksheetsByIndexAndByName) {
    QTemporaryDir dir;
    // Both sheets hold the number 0 and the style decides what it means: s="1" on the second sheet
    // picks format 14, a date, from the list {0, 14}.
    const Ref<IyURL> url = XlsxFile(
        dir, QStringLiteral("w.xlsx"),
        XlsxArchive(
            XlsxWorkbookParts({{QStringLiteral("First"), R"(<row r="1"><c r="A1"><v>0</v></c></row>)"},
                               {QStringLiteral("Zeit 1904"), R"(<row r="1"><c r="A1" s="1"><v>0</v></c></row>)"}},
                              {}, {}, {0, 14}, true, true)));
    const Ref<IyExcelWorksheets> sheets = Excel()->OpenWorkbook(url)->getWorksheets();
    EXPECT_EQ(sheets->getCount(), 2); // the chart sheet is no worksheet
    EXPECT_EQ(sheets->getWorksheets(1)->getName(), QStringLiteral("Zeit 1904"));
    // Index 2 is one past the end and gives a sheet without a name; index -1 gives one whose row
    // has no columns. Neither throws, so a wrong index has to be noticed by other means, while
    // OpenWorksheet throws for an unknown name.
    EXPECT_EQ(sheets->getWorksheets(2)->getName(), QString());
    EXPECT_EQ(sheets->getWorksheets(-1)->getRows(0)->getColumnCount(), 0);
    // The lookup ignores letter case, and the sheet reports the spelling of the file, not that of
    // the request.
    EXPECT_EQ(sheets->OpenWorksheet(QStringLiteral("zeit 1904"))->getName(), QStringLiteral("Zeit 1904"));
    // Day 0 of the 1904 system.
    EXPECT_EQ(ExcelRowTexts(sheets->OpenWorksheet(QStringLiteral("Zeit 1904")), 0),
              QStringList{QStringLiteral("1904-01-01")});
    EXPECT_EQ(ExcelErrorText([&] { sheets->OpenWorksheet(QStringLiteral("Chart")); }),
              QStringLiteral("Chart\r\n\r\nCannot open the worksheet."));
    EXPECT_EQ(ExcelErrorText([&] { sheets->OpenWorksheet(QStringLiteral("Gone")); }),
              QStringLiteral("Gone\r\n\r\nCannot open the worksheet."));
}

TEST(ExcelFormatTest, KindsAndTextsOfNumberFormats) {
    // The codes are those of Excel's CELL("format"): a letter or comma for the kind, then the
    // number of decimals, though for D the digit names a date or time form. The trailing minus
    // comes from the colour of the negative section, and () from parentheses around positive
    // numbers. Letters inside quotes do not count, so "day" 0 is F0 and no date.
    struct {
        const char *Format;
        const char *Code;
    } kinds[] = {
        {"General", "G"},
        {"0", "F0"},
        {"0.00", "F2"},
        {"#,##0", ",0"},
        {"#,##0.00", ",2"},
        {"#,##0.00_);(#,##0.00)", ",2"},
        {"#,##0.00_);[Red](#,##0.00)", ",2-"},
        {"$#,##0_);($#,##0)", "C0"},
        {"[$\xE2\x82\xAC-407] #,##0.00", "C2"},
        {"(0.00)", "F2()"},
        {"0%", "P0"},
        {"0.00%", "P2"},
        {"0.00E+00", "S2"},
        {"# ?/?", "G"},
        {"@", "G"},
        {"m/d/yyyy", "D4"},
        {"d-mmm-yy", "D1"},
        {"d-mmm", "D2"},
        {"mmm-yy", "D3"},
        {"mm/dd", "D5"},
        {"h:mm:ss AM/PM", "D6"},
        {"h:mm AM/PM", "D7"},
        {"h:mm:ss", "D8"},
        {"h:mm", "D9"},
        {"m/d/yyyy h:mm", "D4"},
        {"\"day\" 0", "F0"},
    };
    for (const auto &kind : kinds)
        EXPECT_EQ(ExcelCellFormatCode(QString::fromUtf8(kind.Format)), QString::fromUtf8(kind.Code)) << kind.Format;

    // Here separators, signs and brackets stay, unlike in the import texts. A comma after the last
    // digit divides by a thousand, so 12345 shows as 12. For 2.3 in eighths, 0.3 times 8 is 2.4
    // and rounds to 2, and 2/8 is not reduced. The backslash in ?\?/ keeps the characters from
    // forming a trigraph.
    struct {
        double Value;
        const char *Format;
        const char *Text;
    } texts[] = {
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {-1234.5, "#,##0.00_);(#,##0.00)", "(1,234.50)"},
        {-5, "$#,##0", "-$5"},
        {0, "0.00;-0.00;\"zero\"", "zero"},
        {0.5, "#.##", ".5"},
        {1.5, "0.0#", "1.5"},
        {1.25, "0.0#", "1.25"},
        {12345, "0,", "12"},
        {0.00012, "0.00E+00", "1.20E-04"},
        {555123, "000-000", "555-123"},
        {3, "\"Item \"0", "Item 3"},
        {1.5, "# ?/?", "1 1/2"},
        {0.75, "# ?\?/??", "3/4"},
        {2.3, "# ?/8", "2 2/8"},
        {2, "# ?/?", "2"},
        {-0.001, "General", "-0.001"},
        {123456789012.0, "General", "1.23457E+11"},
        {1e-12, "General", "1E-12"},
    };
    for (const auto &text : texts)
        EXPECT_EQ(ExcelDisplayText(text.Value, QString::fromUtf8(text.Format)), QString::fromUtf8(text.Text))
            << text.Format << " " << text.Value;

    // Columns count from 1 and the letters have no zero, so the text grows right after a run of Z:
    // 702 is 26 times 26 plus 26, thus ZZ, and 703 is AAA.
    const std::pair<int32_t, const char *> letters[] = {{1, "A"},   {26, "Z"},   {27, "AA"},  {52, "AZ"},
                                                        {53, "BA"}, {702, "ZZ"}, {703, "AAA"}};
    for (const auto &[column, text] : letters)
        EXPECT_EQ(ColumnLetters(column), QString::fromLatin1(text));
}

TEST(ExcelWorkbookTest, FilesThatAreNoReadableWorkbookAreRefusedWithTheReason) {
    const QByteArray sheet = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                             "<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row></sheetData></worksheet>";
    // The workbook of one sheet "S" with one part's data, or name, changed.
    auto replaced = [&](const QString &Part, const QByteArray &Data, const QString &Name = {}) {
        // Starts from an intact workbook and changes one part, so a case fails for that part
        // alone. Giving a Name while the workbook still refers to the old one is how the missing
        // sheet part is made.
        testsupport::XlsxParts parts = XlsxWorkbookParts({{QStringLiteral("S"), {}}});
        for (auto &[name, data] : parts) {
            if (name == Part) {
                data = Data;
                name = Name.isEmpty() ? name : Name;
            }
        }
        return XlsxArchive(parts);
    };
    // 4 << 20 is 4194304 bytes, four times the 1048576 named in the message the "bomb" case
    // expects.
    const QByteArray zeros(4 << 20, '0');
    QFile xls(TestDataPath("/Dialogs/people.xls"));
    EXPECT_TRUE(xls.open(QIODevice::ReadOnly));
    const QByteArray xlsHead = xls.read(2048);
    // Reason is a fragment of the message. OnOpeningTheSheet is true where the workbook still
    // opens and lists its sheet, false where the file as a whole is refused. The archive cut to
    // 300 bytes lacks the directory a ZIP keeps at its end. The nested entities would grow to 10
    // times 10 times 10 characters, but the declaration itself is already the reason.
    struct {
        const char *Name;
        QByteArray Bytes;
        const char *Reason;
        bool OnOpeningTheSheet;
    } files[] = {
        {"text", "id,name\r\n1,a\r\n", "is neither an .xlsx nor an .xls workbook", false},
        {"xls", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0'), "(.xls)", false},
        {"truncated xls", xlsHead, "(.xls)", false},
        {"truncated", replaced(QStringLiteral("xl/styles.xml"), "<styleSheet/>").left(300),
         "is neither an .xlsx nor an .xls workbook", false},
        {"other archive", XlsxArchive({{QStringLiteral("word/document.xml"), "<document/>"}}),
         "is neither an .xlsx nor an .xls workbook", false},
        {"entity",
         replaced(QStringLiteral("xl/workbook.xml"),
                  "<!DOCTYPE w [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><workbook>&x;</workbook>"),
         "document type declaration", false},
        {"entities in the sheet",
         replaced(QStringLiteral("xl/worksheets/sheet1.xml"),
                  "<!DOCTYPE w [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                  "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><worksheet><sheetData><row><c t=\"str\"><v>&c;</v>"
                  "</c></row></sheetData></worksheet>"),
         "document type declaration", true},
        {"missing sheet part", replaced(QStringLiteral("xl/worksheets/sheet1.xml"), sheet, QStringLiteral("other.xml")),
         "lacks its part", true},
        {"broken styles", replaced(QStringLiteral("xl/styles.xml"), "<styleSheet><numFmts>"), "is damaged", true},
        {"broken sheet", replaced(QStringLiteral("xl/worksheets/sheet1.xml"), sheet.left(sheet.size() - 9)),
         "is damaged", true},
        {"far cell",
         replaced(QStringLiteral("xl/worksheets/sheet1.xml"),
                  "<worksheet><sheetData><row><c r=\"A99999999\"><v>1</v></c></row></sheetData></worksheet>"),
         "outside a worksheet", true},
        {"bomb", replaced(QStringLiteral("xl/worksheets/sheet1.xml"), zeros), "more than the 1048576 bytes", true},
    };
    // The caps outlast this test, so the former ones are kept here and put back at the end. The
    // checks in the loop are EXPECT because a failing ASSERT would leave the function before that.
    const TyExcelSizeCaps caps = SetExcelSizeCaps({Int64(64) << 20, Int64(1) << 20, Int64(8) << 20});
    QTemporaryDir dir;
    for (const auto &file : files) {
        SCOPED_TRACE(file.Name);
        // The name ends in .xlsx whatever the bytes are, so the cases that expect "(.xls)" show
        // that the kind is told from the content.
        const Ref<IyURL> url = XlsxFile(dir, QString::fromLatin1(file.Name) + QStringLiteral(".xlsx"), file.Bytes);
        const QString error = ExcelErrorText(
            [&] { Excel()->OpenWorkbook(url)->getWorksheets()->OpenWorksheet(QStringLiteral("S")); });
        EXPECT_TRUE(error.contains(QLatin1String(file.Reason))) << error.toStdString();
        if (file.OnOpeningTheSheet) {
            // Listed by index, the sheet that cannot be read keeps its name
            // and has no cells.
            const Ref<IyExcelWorksheet> sheet = Excel()->OpenWorkbook(url)->getWorksheets()->getWorksheets(0);
            EXPECT_EQ(sheet->getName(), QStringLiteral("S"));
            EXPECT_EQ(sheet->getRowCount(), 0);
            EXPECT_EQ(sheet->getRows(0)->getColumnCount(), 0);
        }
    }
    SetExcelSizeCaps(caps);
}

// Written by another ZIP writer (Python's zipfile), as a workbook comes from
// outside: a header row of shared strings, amounts with two decimals, dates.
TEST(ExcelWorkbookTest, AWorkbookFromAnotherWriterReads) {
    const Ref<IyExcelWorksheets> sheets =
        Excel()->OpenWorkbook(PathOrURLToIyURL(TestDataPath("/Dialogs/people.xlsx")))->getWorksheets();
    ASSERT_EQ(sheets->getCount(), 1);
    const Ref<IyExcelWorksheet> sheet = sheets->OpenWorksheet(QStringLiteral("People"));
    ASSERT_EQ(sheet->getRowCount(), 4);
    // The column's format makes the third amount -3.00, and the ampersand in the second row
    // arrives decoded from the XML.
    const QStringList expected[] = {
        {QStringLiteral("name"), QStringLiteral("amount"), QStringLiteral("day")},
        {QStringLiteral("Ann & Co"), QStringLiteral("1234.50"), QStringLiteral("2026-12-17")},
        {QStringLiteral("Bob"), QStringLiteral("-3.00"), QStringLiteral("2026-12-18")},
        {QStringLiteral("Cy"), QStringLiteral("0.25"), QStringLiteral("2026-12-19")}};
    for (int32_t row = 0; row < 4; ++row)
        EXPECT_EQ(ExcelRowTexts(sheet, row), expected[row]);
}

TEST(ExcelWorkbookTest, NamesListWithoutReadingTheSheets) {
    // The second sheet is damaged: its name lists all the same, and the
    // first sheet reads.
    testsupport::XlsxParts parts = XlsxWorkbookParts(
        {{QStringLiteral("Good"), R"(<row r="1"><c r="A1"><v>1</v></c></row>)"}, {QStringLiteral("Broken"), {}}});
    // The binding is a reference, so the assignment changes the entry in parts. The new data stops
    // inside an open row and is no complete XML document.
    for (auto &[name, data] : parts)
        if (name == u"xl/worksheets/sheet2.xml")
            data = "<worksheet><sheetData><row>";
    QTemporaryDir dir;
    const Ref<IyExcelWorksheets> sheets =
        Excel()->OpenWorkbook(XlsxFile(dir, QStringLiteral("broken.xlsx"), XlsxArchive(parts)))->getWorksheets();
    ASSERT_EQ(sheets->getCount(), 2);
    EXPECT_EQ(sheets->getWorksheets(0)->getName(), QStringLiteral("Good"));
    // Asking for the damaged sheet by index gives its name and does not throw; the reason comes
    // out when OpenWorksheet asks for it.
    EXPECT_EQ(sheets->getWorksheets(1)->getName(), QStringLiteral("Broken"));
    EXPECT_EQ(ExcelRowTexts(sheets->OpenWorksheet(QStringLiteral("Good")), 0), QStringList{QStringLiteral("1")});
    EXPECT_TRUE(
        ExcelErrorText([&] { sheets->OpenWorksheet(QStringLiteral("Broken")); }).contains(QLatin1String("is damaged")));
}

// An Excel 97-2003 workbook written by gnumeric: its sheets by name and
// index, texts, General numbers, dates, times and date-times as the .xlsx
// reader gives them.
TEST(ExcelWorkbookTest, AnOldBinaryWorkbookReads) {
    const Ref<IyExcelWorksheets> sheets =
        Excel()->OpenWorkbook(PathOrURLToIyURL(TestDataPath("/Dialogs/people.xls")))->getWorksheets();
    ASSERT_EQ(sheets->getCount(), 2);
    EXPECT_EQ(sheets->getWorksheets(1)->getName(), QStringLiteral("Second"));
    EXPECT_EQ(sheets->getWorksheets(2)->getName(), QString());
    const Ref<IyExcelWorksheet> sheet = sheets->OpenWorksheet(QStringLiteral("people"));
    // Found as "people" and reported as "People": letter case is ignored in this format as well.
    EXPECT_EQ(sheet->getName(), QStringLiteral("People"));
    ASSERT_EQ(sheet->getRowCount(), 3);
    ASSERT_EQ(sheet->getColumnCount(), 5);
    // The amount is 1234.5 and not 1234.50 as in the .xlsx file, because a General number gets no
    // fixed decimals.
    const QStringList expected[] = {{QStringLiteral("name"), QStringLiteral("amount"), QStringLiteral("day"),
                                     QStringLiteral("time"), QStringLiteral("at")},
                                    {QStringLiteral("Ann & Co"), QStringLiteral("1234.5"), QStringLiteral("2026-12-17"),
                                     QStringLiteral("18:00:00Z"), QStringLiteral("2026-12-17T12:00:00Z")},
                                    {QStringLiteral("Zo\u00EB"), QStringLiteral("42"), QStringLiteral("2026-12-18"),
                                     QStringLiteral("06:15:30Z"), QStringLiteral("2026-12-18T00:30:00Z")}};
    for (int32_t row = 0; row < 3; ++row)
        EXPECT_EQ(ExcelRowTexts(sheet, row), expected[row]);
    EXPECT_EQ(ExcelRowTexts(sheets->getWorksheets(1), 1), QStringList{QStringLiteral("1")});
}
