// A CSV text of ten columns through the default template, against a plain
// loop that only splits the same text into cells and appends them; and a
// workbook of ten columns read and converted through the default template,
// against unpacking its sheet with unzip and reading it with xmllint --stream.

#include "Dialogs/Excel_y.h"
#include "Dialogs/TableCSV_y.h"
#include "Dialogs/TableExcel_y.h"
#include "Dialogs/Table_y.h"
#include "IO/PathOrURL_y.h"
#include "Remote/Chilkat_y.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

QString TableImportCSVText(int64_t Bytes) {
    QString text;
    text.reserve(qsizetype(Bytes) / 2 + 256);
    text += QStringLiteral("id,name,city,street,zip,phone,mail,amount,date,note\r\n");
    for (int64_t row = 0; text.size() * 2 < Bytes; ++row)
        text += QStringLiteral("%1,Name %1,City,\"Street 1, floor 2\",12345,+49 123 4567,a%1@example.org,12.50,"
                               "2026-12-17,plain note\r\n")
                    .arg(row);
    return text;
}

// A workbook of Rows rows and ten columns as a spreadsheet program writes
// it: a header row of shared strings, then numbers, shared and inline
// strings, amounts with two decimals, dates and booleans. Its file name is
// kept for the process.
struct TyTableImportWorkbook {
    QString File;
    qsizetype SheetBytes = 0;
};

const TyTableImportWorkbook &TableImportWorkbook(int64_t Rows) {
    static QTemporaryDir dir;
    static std::map<int64_t, TyTableImportWorkbook> made;
    auto found = made.find(Rows);
    if (found != made.end())
        return found->second;
    const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    QByteArray sheet = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet xmlns=\"" + main +
                       "\"><sheetData><row r=\"1\">";
    for (int c = 0; c < 10; ++c)
        sheet += "<c r=\"" + QByteArray(1, char('A' + c)) + "1\" t=\"s\"><v>" + QByteArray::number(c) + "</v></c>";
    sheet += "</row>";
    for (int64_t r = 2; r <= Rows + 1; ++r) {
        const QByteArray n = QByteArray::number(r);
        sheet += "<row r=\"" + n + "\"><c r=\"A" + n + "\"><v>" + n + "</v></c><c r=\"B" + n + "\" t=\"s\"><v>" +
                 QByteArray::number(10 + r % 1000) + "</v></c><c r=\"C" + n + "\" s=\"1\"><v>" +
                 QByteArray::number(double(r) * 1.25) + "</v></c><c r=\"D" + n + "\" s=\"2\"><v>" +
                 QByteArray::number(40000 + r % 9000) + "</v></c><c r=\"E" + n + "\" t=\"inlineStr\"><is><t>note " + n +
                 "</t></is></c><c r=\"F" + n + "\" t=\"b\"><v>" + QByteArray::number(r % 2) + "</v></c><c r=\"G" + n +
                 "\"><v>0." + n + "</v></c><c r=\"H" + n + "\" t=\"s\"><v>" + QByteArray::number(10 + r % 7) +
                 "</v></c><c r=\"I" + n + "\" s=\"1\"><v>-" + n + ".5</v></c><c r=\"J" + n + "\"><v>" +
                 QByteArray::number(r * 7) + "</v></c></row>";
    }
    sheet += "</sheetData></worksheet>";
    QByteArray strings = "<sst xmlns=\"" + main + "\">";
    for (int c = 0; c < 10; ++c)
        strings += "<si><t>column" + QByteArray::number(c + 1) + "</t></si>";
    for (int i = 0; i < 1000; ++i)
        strings += "<si><t>Name " + QByteArray::number(i) + "</t></si>";
    strings += "</sst>";
    TyZipArchiveWriter writer;
    const uint32_t date = ZipDosDateNow();
    writer.Add(QStringLiteral("_rels/.rels"),
               "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
               "<Relationship Id=\"rId1\" Type=\"" +
                   rel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>",
               date);
    writer.Add(QStringLiteral("xl/workbook.xml"),
               "<workbook xmlns=\"" + main + "\" xmlns:r=\"" + rel +
                   "\"><sheets><sheet name=\"Data\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>",
               date);
    writer.Add(QStringLiteral("xl/_rels/workbook.xml.rels"),
               "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
               "<Relationship Id=\"rId1\" Type=\"" +
                   rel + "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" + rel +
                   "/sharedStrings\" Target=\"sharedStrings.xml\"/><Relationship Id=\"rId3\" Type=\"" + rel +
                   "/styles\" Target=\"styles.xml\"/></Relationships>",
               date);
    writer.Add(QStringLiteral("xl/styles.xml"),
               "<styleSheet xmlns=\"" + main +
                   "\"><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"4\"/><xf numFmtId=\"14\"/></cellXfs></styleSheet>",
               date);
    writer.Add(QStringLiteral("xl/sharedStrings.xml"), strings, date);
    writer.Add(QStringLiteral("xl/worksheets/sheet1.xml"), sheet, date);
    TyTableImportWorkbook workbook;
    workbook.File = dir.filePath(QStringLiteral("rows%1.xlsx").arg(Rows));
    workbook.SheetBytes = sheet.size();
    QFile file(workbook.File);
    if (!file.open(QIODevice::WriteOnly) || !file.write(writer.Finish()))
        std::abort();
    return made.emplace(Rows, workbook).first->second;
}

} // namespace

static void BM_TableImportDefaultTemplate(benchmark::State &state) {
    const QString text = TableImportCSVText(state.range(0) << 20);
    for (auto _ : state) {
        const Ref<IyTable> table = New<CyTableCSV>(text, QChar(u','));
        CyTableWriter writer(table);
        writer.setRowContainingHeaders(0);
        writer.setRowDataStarts(1);
        writer.setTemplate(CyTableTemplateCreator::CreateTableTemplate(table));
        QString xml;
        writer.WriteToXML(xml);
        benchmark::DoNotOptimize(xml.size());
    }
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(BM_TableImportDefaultTemplate)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);

// The floor: cells cut at commas and line ends, each appended with a separator.
static void BM_TableImportPlainSplit(benchmark::State &state) {
    const QString text = TableImportCSVText(state.range(0) << 20);
    for (auto _ : state) {
        QString out;
        qsizetype head = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c == u',' || c == u'\n') {
                out += QStringView(text).mid(head, i - head);
                out += u'|';
                head = i + 1;
            }
        }
        benchmark::DoNotOptimize(out.size());
    }
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(BM_TableImportPlainSplit)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);

// Opening the workbook and reading every row's texts.
static void BM_TableImportExcelRead(benchmark::State &state) {
    const TyTableImportWorkbook &workbook = TableImportWorkbook(state.range(0));
    const Ref<IyURL> url = PathOrURLToIyURL(workbook.File);
    for (auto _ : state) {
        const Ref<IyTable> table = New<CyTableExcel>(url, QStringLiteral("Data"), true);
        qsizetype size = 0;
        for (int32_t row = 0; row < table->getRowCount(); ++row)
            size += table->getRows(row)->getCells(9).size();
        benchmark::DoNotOptimize(size);
    }
    state.counters["sheet_MB"] = double(workbook.SheetBytes) / (1 << 20);
}
BENCHMARK(BM_TableImportExcelRead)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole conversion: the workbook through the default template to XML text.
static void BM_TableImportExcelDefaultTemplate(benchmark::State &state) {
    const TyTableImportWorkbook &workbook = TableImportWorkbook(state.range(0));
    const Ref<IyURL> url = PathOrURLToIyURL(workbook.File);
    for (auto _ : state) {
        const Ref<IyTable> table = New<CyTableExcel>(url, QStringLiteral("Data"), true);
        CyTableWriter writer(table);
        writer.setRowContainingHeaders(0);
        writer.setRowDataStarts(1);
        writer.setTemplate(CyTableTemplateCreator::CreateTableTemplate(table));
        QString xml;
        writer.WriteToXML(xml);
        benchmark::DoNotOptimize(xml.size());
    }
    state.counters["sheet_MB"] = double(workbook.SheetBytes) / (1 << 20);
}
BENCHMARK(BM_TableImportExcelDefaultTemplate)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the sheet unpacked by unzip and read by xmllint's streaming reader.
static void BM_TableImportExcelUnzipXmllintStream(benchmark::State &state) {
    const TyTableImportWorkbook &workbook = TableImportWorkbook(state.range(0));
    const QByteArray command = "unzip -p '" + QFile::encodeName(workbook.File) +
                               "' xl/worksheets/sheet1.xml | xmllint --stream --noout -";
    for (auto _ : state)
        if (std::system(command.constData()) != 0)
            state.SkipWithError("unzip or xmllint failed");
    state.counters["sheet_MB"] = double(workbook.SheetBytes) / (1 << 20);
}
BENCHMARK(BM_TableImportExcelUnzipXmllintStream)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    // A reader that refuses the generated workbook says why before any figure.
    try {
        New<CyTableExcel>(PathOrURLToIyURL(TableImportWorkbook(10).File), QStringLiteral("Data"), true);
    } catch (const QuintleException &E) {
        qFatal("%s", qPrintable(E.getMessageWithFirstMessageW()));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
