// Tables written through templates: blocks, comments, variables, row windows,
// script blocks, and the default template.

#include "Dialogs/TableCSV_y.h"
#include "Dialogs/Table_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/TextOutputStream_y.h"
#include "Support/TextTable.h"
#include "System/JavaScript_y.h"

#include <gtest/gtest.h>

static QString TableWriterOutput(const Ref<IyTable> &Table, const QString &Template, int32_t HeaderRow = -1,
                                 int32_t Starts = 0, int32_t Ends = -1, int32_t Max = -1) {
    CyTableWriter writer(Table);
    writer.setRowContainingHeaders(HeaderRow);
    writer.setRowDataStarts(Starts);
    writer.setRowDataEnds(Ends);
    writer.setMaxRowCount(Max);
    writer.setTemplate(Template);
    QString xml;
    writer.WriteToXML(xml);
    return xml;
}

TEST(TableWriterTest, TemplatesOverSmallTable) {
    // Row 0 holds headers (the second one empty), rows 1 and 2 data.
    const Ref<IyTable> table = New<TestTextTable>(QList<QStringList>{
        {QStringLiteral("name"), QString(), QStringLiteral("x\"y")},
        {QStringLiteral("a<b"), QStringLiteral("1"), QStringLiteral("$index")},
        {QStringLiteral("c"), QStringLiteral("2"), QStringLiteral("q")},
    });
    struct {
        const char *Template;
        int32_t HeaderRow, Starts, Ends, Max;
        const char *Output;
    } rows[] = {
        {"", -1, 1, -1, -1, ""},
        {"A\r\n{repeat}\r\nB\r\n{endrepeat}\r\nC", -1, 1, -1, -1, "A\r\nB\r\nB\r\nC"},
        {"A\r\n{repeat}\r\nB\r\n{endrepeat}\r\nC\r\n", -1, 1, -1, -1, "A\r\nB\r\nB\r\nC\r\n"},
        // Indented marker lines vanish; an indented "//" is no comment.
        {"// gone\r\nA\r\n \t{repeat} \r\nB\r\n\t{endrepeat}\r\n  // kept", -1, 1, -1, -1, "A\r\nB\r\nB\r\n  // kept"},
        // A marker inside a line splits it there.
        {"<r>{repeat}<i/>{endrepeat}</r>", -1, 1, -1, -1, "<r><i/><i/></r>"},
        // Unbalanced: written once with its markers, comment lines removed, one CR LF more.
        {"// c\r\nA\r\n{repeat}\r\nB", -1, 1, -1, -1, "A\r\n{repeat}\r\nB\r\n"},
        {"{repeat}$column_1|$column_1_unescaped|$COLUMN_2;{endrepeat}", -1, 1, -1, -1, "a&lt;b|a<b|1;c|c|2;"},
        {"{repeat}$index$(index)0 {endrepeat}", -1, 1, -1, -1, "110 220 "},
        {"{repeat}$index{endrepeat}", -1, 2, -1, -1, "1"},
        {"$header_1,$header_2,$header_3,$header_3_unescaped", 0, 1, -1, -1, "name,header_2,x&quot;y,x\"y"},
        {"$header_1,$header_3", -1, 1, -1, -1, "header_1,header_3"},
        {"$header_1", 7, 1, -1, -1, "header_1"},
        // Column and index variables stay as they are outside the block.
        {"$column_1 $index $column_4 $other", -1, 1, -1, -1, "$column_1 $index $column_4 $other"},
        {"{repeat}$column_4${endrepeat}", -1, 1, -1, 1, "$column_4$"},
        // Row windows: none written, the once-written text still is.
        {"A{repeat}$index{endrepeat}B", -1, 2, 1, -1, "AB"},
        {"A{repeat}$index{endrepeat}B", -1, 1, -1, 0, "AB"},
        {"A{repeat}$index{endrepeat}B", -1, 3, -1, -1, "AB"},
        {"A{repeat}$column_1{endrepeat}B", -1, 1, 1, -1, "Aa&lt;bB"},
        // A value put in is not substituted again ($index in a cell, in a header).
        {"{repeat}$column_3,{endrepeat}", -1, 1, -1, -1, "$index,q,"},
        {"{repeat}$header_3 $index;{endrepeat}", 1, 1, -1, -1, "$index 1;$index 2;"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Template);
        EXPECT_EQ(
            TableWriterOutput(table, QString::fromUtf8(row.Template), row.HeaderRow, row.Starts, row.Ends, row.Max),
            QString::fromUtf8(row.Output));
    }
}

TEST(TableWriterTest, ManyColumnsAndRows) {
    QList<QStringList> rows;
    for (int32_t r = 0; r < 100; ++r) {
        QStringList cells;
        for (int32_t c = 1; c <= 12; ++c)
            cells << QStringLiteral("r%1c%2").arg(r).arg(c);
        rows << cells;
    }
    const Ref<IyTable> table = New<TestTextTable>(rows);
    EXPECT_EQ(
        TableWriterOutput(table, QStringLiteral("{repeat}$column_12 $column_1 $column_123;{endrepeat}"), -1, 0, -1, 1),
        QStringLiteral("r0c12 r0c1 r0c123;"));
    EXPECT_EQ(TableWriterOutput(table, QStringLiteral("{repeat}x{endrepeat}"), -1, 0, -1, 5), QStringLiteral("xxxxx"));
    EXPECT_EQ(TableWriterOutput(table, QStringLiteral("{repeat}x{endrepeat}"), -1, 0, -1, -1).size(), 100);
}

// A table far larger than one hand-over to the stream gives the stream the
// same text as the string, header and row variables alike.
TEST(TableWriterTest, TheStreamGetsTheSameTextAsTheString) {
    QList<QStringList> rows{{QStringLiteral("a&b"), QStringLiteral("c")}};
    for (int32_t r = 0; r < 5000; ++r)
        rows << QStringList{QStringLiteral("x<%1>").arg(r), QStringLiteral("\"q\" %1").arg(r)};
    const Ref<IyTable> table = New<TestTextTable>(rows);
    CyTableWriter writer(table);
    writer.setRowContainingHeaders(0);
    writer.setRowDataStarts(1);
    const QString tmpl = CyTableTemplateCreator::CreateTableTemplate(table) + QStringLiteral("$index $header_1\r\n");
    writer.setTemplate(tmpl);
    QString xml;
    writer.WriteToXML(xml);
    ASSERT_GT(xml.size(), 1 << 17);
    EXPECT_TRUE(xml.contains(QStringLiteral("<a&amp;b>x&lt;4999&gt;</a&amp;b>")));
    writer.setTemplate(tmpl);
    QString streamed;
    {
        const Ref<CyTextOutputStream> stream = New<CyTextOutputStream>(New<CyStringOutputStream>(streamed), false, 1200,
                                                                       QStringLiteral("\r\n"));
        writer.WriteToTextOutputStream(stream);
        stream->Finish();
    }
    EXPECT_EQ(streamed, xml);
}

// A CSV table hands the writer its cells as views; what the writer makes of
// them is what the rows give, escaped and raw, for every kind of cell.
TEST(TableWriterTest, CSVCellsWriteAsTheirRowsGiveThem) {
    // Every length of a first cell, so that quotes and escaped characters
    // fall anywhere in a block of eight characters.
    for (int32_t pad = 0; pad <= 9; ++pad) {
        SCOPED_TRACE(pad);
        const Ref<IyTable> table = New<CyTableCSV>(
            QString(pad, QChar(u'p')) +
                QStringLiteral("a&b, \"q \"\"x\"\"\" ,<t>\r\n\tpad\t,'s'\r\nonly\r\n\"line\nbreak\",>,\"\"\r\n"),
            QChar(u','));
        QString expected;
        for (int32_t r = 0; r < table->getRowCount(); ++r) {
            const Ref<IyTableRow> row = table->getRows(r);
            for (int32_t c = 0; c < 3; ++c)
                expected += row->getCellsXMLValueEscaped(c) + u'|' + row->getCells(c) + u'|';
            expected += u';';
        }
        EXPECT_TRUE(expected.contains(QStringLiteral("q &quot;x&quot;|q \"x\"|")));
        EXPECT_EQ(TableWriterOutput(table, QStringLiteral("{repeat}$column_1|$column_1_unescaped|$column_2|$column_2_"
                                                          "unescaped|$column_3|$column_3_unescaped|;{endrepeat}")),
                  expected);
    }
}

TEST(TableWriterTest, ScriptBlocks) {
    const Ref<IyTable> table = New<TestTextTable>(QList<QStringList>{
        {QStringLiteral("\";throw 1;\"\r\nx"), QStringLiteral("$index")},
        {QStringLiteral("b"), QStringLiteral("2")},
    });
    struct {
        const char *Template;
        const char *Output;
    } rows[] = {
        {"{repeat}{script}1+1{endscript};{endrepeat}", "2;2;"},
        // Nothing a script defines reaches the next row.
        {"{repeat}{script}var seen = typeof kept; var kept = 1; seen{endscript};{endrepeat}", "undefined;undefined;"},
        // Cell values reach scripts as values, whatever they hold.
        {"{repeat}{script}$column_1_unescaped.length + ':' + $index{endscript};{endrepeat}", "14:1;1:2;"},
        // Script output is substituted like template text.
        {"{repeat}{script}'$' + 'column_2'{endscript};{endrepeat}", "$index;2;"},
        // A comment line inside a block is removed before the script runs.
        {"{script}1\r\n// +5\r\n+1{endscript}", "2"},
        {"{script}1+1", "{script}1+1"},
        {"{script}nope({endscript}!", "ERROR: "},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Template);
        const QString out = TableWriterOutput(table, QString::fromUtf8(row.Template));
        if (QString::fromUtf8(row.Output) == QLatin1String("ERROR: "))
            EXPECT_TRUE(out.startsWith(QLatin1String("ERROR: ")) && out.endsWith(u'!')) << out.toStdString();
        else
            EXPECT_EQ(out, QString::fromUtf8(row.Output));
    }
}

TEST(TableWriterTest, DefaultTemplateWritesOneItemPerRow) {
    const Ref<IyTable> table = New<TestTextTable>(QList<QStringList>{
        {QStringLiteral("id"), QStringLiteral("name")},
        {QStringLiteral("1"), QStringLiteral("A&B")},
    });
    CyTableWriter writer(table);
    writer.setRowContainingHeaders(0);
    writer.setRowDataStarts(1);
    writer.setTemplate(CyTableTemplateCreator::CreateTableTemplate(table));
    QString xml;
    writer.WriteToXML(xml);
    EXPECT_EQ(xml, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<root>\r\n"
                                  "\t<item id=\"1\" name=\"A&amp;B\">\r\n\t\t<id>1</id>\r\n\t\t<name>A&amp;B</name>\r\n"
                                  "\t</item>\r\n</root>\r\n"));
    // The same through a CSV table, whose cells reach the writer as views
    // into its text: a quoted cell with a delimiter and a line break.
    const Ref<IyTable> csv = New<CyTableCSV>(QStringLiteral("id,na&me\r\n1,\"A,\r\nB\"\r\n"), QChar(u','));
    CyTableWriter csvWriter(csv);
    csvWriter.setRowContainingHeaders(0);
    csvWriter.setRowDataStarts(1);
    csvWriter.setTemplate(CyTableTemplateCreator::CreateTableTemplate(csv));
    csvWriter.WriteToXML(xml);
    EXPECT_EQ(xml, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<root>\r\n"
                                  "\t<item id=\"1\" na&amp;me=\"A,&#13;&#10;B\">\r\n\t\t<id>1</id>\r\n"
                                  "\t\t<na&amp;me>A,&#13;&#10;B</na&amp;me>\r\n\t</item>\r\n</root>\r\n"));
    EXPECT_EQ(CyTableTemplateCreator::CreateTableTemplate(New<CyTableNIL>()).split(QStringLiteral("\r\n")).at(8),
              QStringLiteral("\t<item>"));
}
