// A CSV text of ten columns through the default template, against a plain
// loop that only splits the same text into cells and appends them.

#include "Dialogs/TableCSV_y.h"
#include "Dialogs/Table_y.h"

#include <benchmark/benchmark.h>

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
BENCHMARK_MAIN();
