// CSV files read as tables: cells, quotes, line ends, byte-order marks, NUL,
// and files that cannot be read.

#include "Dialogs/Delimiters_y.h"
#include "Dialogs/TableCSV_y.h"
#include "IO/Encoding_y.h"
#include "IO/PathOrURL_y.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

// Parses CSV text and files into tables and compares them cell by cell. This helper copies a table
// into plain lists and asks each row for the table's full column count, so a row shorter than the
// widest one shows up filled with empty cells. The tables are built either straight from text or
// from a URL with an encoding; for the latter, the last argument decides whether a failure throws
// or leaves an empty table.
static QList<QStringList> TableCSVCells(IyTable &Table) {
    QList<QStringList> rows;
    for (int32_t r = 0; r < Table.getRowCount(); ++r) {
        QStringList cells;
        const Ref<IyTableRow> row = Table.getRows(r);
        for (int32_t c = 0; c < Table.getColumnCount(); ++c)
            cells << row->getCells(c);
        rows << cells;
    }
    return rows;
}

TEST(TableCSVTest, ScansCellsRowsAndQuotes) {
    using Rows = QList<QStringList>;
    // Line breaks at the end add no rows, but an empty line in the middle does: "x\n\ny" has three
    // rows. Spaces around a bare cell are cut and those inside quotes kept. A quote in the middle
    // of a cell stays as text yet still opens a quoted section, so ab"c,d and the line after it
    // form one cell. In "a"b the closing quote is kept because text follows it.
    struct {
        const char *Text;
        char16_t Delimiter;
        Rows Cells;
    } rows[] = {
        {"a,b,c\r\nd,e", u',', {{"a", "b", "c"}, {"d", "e", ""}}},
        {"a\r\n\r\n\r\n", u',', {{"a"}}},
        {"x\n\ny", u',', {{"x"}, {""}, {"y"}}},
        {"", u',', {}},
        {"x\ry\rz", u',', {{"x"}, {"y"}, {"z"}}},
        {"\"a,b\r\nc\",d", u',', {{"a,b\r\nc", "d"}}},
        {"\"x\"\"y\"", u',', {{"x\"y"}}},
        {" a , b,\" c \"", u',', {{"a", "b", " c "}}},
        // An open quote takes the rest of the file, line breaks included.
        {"a,\"b\nc,d\ne", u',', {{"a", "b\nc,d\ne"}}},
        {"ab\"c,d\nx", u',', {{"ab\"c,d\nx"}}},
        {"\"a\"b,c", u',', {{"a\"b", "c"}}},
        {"\"", u',', {{""}}},
        {"a  b", u' ', {{"a", "", "b"}}},
        {"a\tb|c", u'\t', {{"a", "b|c"}}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Text);
        CyTableCSV table(QString::fromUtf8(row.Text), QChar(row.Delimiter));
        EXPECT_EQ(TableCSVCells(table), row.Cells);
    }
}

// Long lines: each stop (delimiter, CR, LF, CR LF, opening, doubled and
// closing quote) is moved across every position of an eight-character block
// by a run of P before it, and quoted sections begin in one block and end
// in another.
TEST(TableCSVTest, StopsAnywhereInLongLines) {
    // The quoted text below contains a comma, a tab and a space, so whichever delimiter is in use
    // also occurs inside quotes, where it must not split the cell.
    for (const char16_t delimiter : {u',', u'\t', u' '}) {
        // Lengths 0 to 17 move each stop through two full blocks of eight and one place beyond.
        for (int32_t pad = 0; pad <= 17; ++pad) {
            const QString p(pad, QChar(u'p'));
            const QString d(1, QChar(delimiter));
            // The second line has a quote after x, which swallows the line break up to the next
            // quote, so two lines become one row. The line ends are CR LF, LF and a lone CR in
            // turn, and the last line has none.
            const QString text = p + d + u'"' + p + QStringLiteral("a,\t \r\nb\"\"c\"") + d + p +
                                 QStringLiteral("\r\n") + QStringLiteral("x") + p + QStringLiteral("\"\n") + p +
                                 QStringLiteral("\"\n") + p + QStringLiteral("x\r") + p + QStringLiteral("\"\"y\n") +
                                 p + QStringLiteral("y");
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(int(delimiter)).arg(pad).toStdString());
            CyTableCSV table(text, QChar(delimiter));
            // The first row has three cells and sets the width; the four rows after it have one
            // each and are filled with two empty ones.
            EXPECT_EQ(TableCSVCells(table),
                      (QList<QStringList>{{p, p + QStringLiteral("a,\t \r\nb\"c"), p},
                                          {QStringLiteral("x") + p + QStringLiteral("\"\n") + p, QString(), QString()},
                                          {p + QStringLiteral("x"), QString(), QString()},
                                          {p + QStringLiteral("\"y"), QString(), QString()},
                                          {p + QStringLiteral("y"), QString(), QString()}}));
        }
    }
}

TEST(TableCSVTest, NulCharacterIsDroppedAndEscapingWorks) {
    // The NUL disappears without ending the text, so the cell is a<b, which the escaping getter
    // returns as a&lt;b.
    const QString text = QStringLiteral("a") + QChar(u'\0') + QStringLiteral("<b,c");
    CyTableCSV table(text, QChar(u','));
    ASSERT_EQ(table.getRowCount(), 1);
    EXPECT_EQ(table.getRows(0)->getCellsXMLValueEscaped(0), QStringLiteral("a&lt;b"));
}

TEST(TableCSVTest, ReadsFilesThroughTheirEncoding) {
    QTemporaryDir dir;
    const auto write = [&](const char *Name, const QByteArray &Bytes) {
        QFile file(dir.filePath(QString::fromLatin1(Name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Bytes);
        return PathOrURLToIyURL(file.fileName());
    };
    // The first three bytes are the UTF-8 byte-order mark, which must not end up in the first
    // cell; C3 A9 is one character. The encoding is found by its name in lower case as well as in
    // capitals.
    const Ref<IyURL> bom = write("bom.csv", QByteArray("\xEF\xBB\xBFh\xC3\xA9,2\r\n"));
    CyTableCSV utf8(bom, QChar(u','), Encodings()->getEncodingByName(QStringLiteral("utf-8")), true);
    EXPECT_EQ(TableCSVCells(utf8), (QList<QStringList>{{QStringLiteral("h\u00E9"), QStringLiteral("2")}}));
    // FF never occurs in UTF-8. It becomes the replacement character and is no error, even for a
    // table that throws on failure.
    const Ref<IyURL> bad = write("bad.csv", QByteArray("a\xFF,b"));
    CyTableCSV replaced(bad, QChar(u','), Encodings()->getEncodingByName(QStringLiteral("UTF-8")), true);
    EXPECT_EQ(TableCSVCells(replaced), (QList<QStringList>{{QStringLiteral("a\uFFFD"), QStringLiteral("b")}}));

    const Ref<IyURL> missing = PathOrURLToIyURL(dir.filePath(QStringLiteral("missing.csv")));
    // Two failures with the same message: a missing file with a known encoding, and an existing
    // file with an unknown one.
    for (const QString &encoding : {QStringLiteral("UTF-8"), QStringLiteral("no-such-encoding")}) {
        const Ref<IyURL> url = encoding == QLatin1String("UTF-8") ? missing : bom;
        SCOPED_TRACE(encoding.toStdString());
        try {
            CyTableCSV table(url, QChar(u','), Encodings()->getEncodingByName(encoding), true);
            ADD_FAILURE() << "no error";
        } catch (const QuintleException &E) {
            EXPECT_TRUE(QString::fromUtf8(E.what()).endsWith(QLatin1String("\r\n\r\nCannot open the file.")))
                << E.what();
        }
        // The same input with the last argument false: nothing is thrown, and the table has
        // neither rows nor columns.
        CyTableCSV preview(url, QChar(u','), Encodings()->getEncodingByName(encoding), false);
        EXPECT_EQ(preview.getRowCount(), 0);
        EXPECT_EQ(preview.getColumnCount(), 0);
    }
}

TEST(TableCSVTest, DelimiterNames) {
    EXPECT_EQ(Delimiters()->getCount(), 5);
    EXPECT_EQ(Delimiters()->Value2Name(QChar(u'\t')), QStringLiteral("Tab"));
    // Positions count from zero, so the bar is the second delimiter in the list.
    EXPECT_EQ(Delimiters()->getDelimiters(1)->getValue(), QChar(u'|'));
}
