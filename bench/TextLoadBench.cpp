// Speed of loading a document into line records and saving it back.
//
// - The shared ~100 MB UTF-8 XML document is loaded from its file into a text
//   list with 1, 2 and 4 tasks. In the same run: `wc -l` and
//   `xmllint --noout --stream` on the file as child processes, and a plain
//   one-thread baseline (read the file, QString::fromUtf8, split at line
//   ends). Counters: x_wc = load time / wc time (goal at 4 tasks: <= 3),
//   x_xmllint = load rate / xmllint's rate (goal at 4 tasks: >= 4),
//   x_std = baseline time / load time (goal at 1 task: >= 1.0), and
//   bytes_per_line = the memory of the line records and their shared
//   UTF-16 buffers per line.
// - The loaded document is saved back (UTF-8, LF) byte-identical; counter
//   x_ofstream = the rate relative to writing the same bytes with
//   std::ofstream (goal >= 0.5).
#include "BenchDocument.h"

#include "IO/PathSyntax_y.h"
#include "IO/URL_y.h"
#include "Text/ObjectCrusher_y.h"
#include "Text/TextList_xT.h"
#include "Text/TextTasks_y.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

#include <fstream>
#include <iterator>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point Start) { return std::chrono::duration<double>(Clock::now() - Start).count(); }

Ref<IyURL> URLOf(const QString &Path) { return New<CyURL>(CyPathSyntax::ToURLSyntax(Path)); }

// The references, measured once per process.
struct TyReferences {
    double WC = -1, Xmllint = -1, Std = -1;
};

const TyReferences &References() {
    static const TyReferences refs = [] {
        TyReferences r;
        const std::string path = benchdoc::DocumentFile().Path.toStdString();
        r.WC = benchdoc::BestProcessSeconds({"wc", "-l", path});
        r.Xmllint = benchdoc::BestProcessSeconds({"xmllint", "--noout", "--stream", path});
        for (int i = 0; i < 3; ++i) {
            const auto start = Clock::now();
            QFile f(benchdoc::DocumentFile().Path);
            if (!f.open(QIODevice::ReadOnly))
                break;
            const QByteArray bytes = f.readAll();
            const QString text = QString::fromUtf8(bytes);
            std::vector<QStringView> lines;
            qsizetype from = 0;
            for (qsizetype i2 = 0; i2 < text.size(); ++i2)
                if (text[i2] == u'\n') {
                    lines.push_back(QStringView(text).mid(from, i2 - from));
                    from = i2 + 1;
                }
            lines.push_back(QStringView(text).mid(from));
            benchmark::DoNotOptimize(lines.data());
            const double t = Seconds(start);
            if (r.Std < 0 || t < r.Std)
                r.Std = t;
        }
        return r;
    }();
    return refs;
}

Ref<TxTextList> Load(const QString &Path) {
    Ref<TxTextList> list = New<TxTextList>();
    bool bom = false, fixed = false;
    Ref<IyEncoding> encoding;
    QString mime, nl;
    list->LoadFromURL__PARALLEL__(URLOf(Path), nullptr, bom, encoding, fixed, mime, nl);
    return list;
}

void BM_TextLoad(benchmark::State &State) {
    const Int64 tasks = State.range(0);
    SetNumberOfTasksHook([tasks] { return int32_t(tasks); });
    const benchdoc::TyDocumentFile &doc = benchdoc::DocumentFile();
    const TyReferences &refs = References();
    double seconds = 0;
    Int64 lines = 0, memory = 0;
    for (auto _ : State) {
        const auto start = Clock::now();
        Ref<TxTextList> list = Load(doc.Path);
        const double t = Seconds(start);
        seconds += t;
        State.SetIterationTime(t);
        lines = list->getCount();
        // One UTF-16 buffer per part, shared by the lines of the part.
        memory = lines * Int64(sizeof(TxItem));
        const IyData *last = nullptr;
        for (Int64 i = 1; i <= lines; ++i) {
            const IyData *data = list->getItems(i)->TextUTF16.Data;
            if (data && data != last) {
                memory += const_cast<IyData *>(data)->getCount();
                last = data;
            }
        }
        // Freed here rather than on the crusher, so runs do not pile up.
        list->Clear();
    }
    SetNumberOfTasksHook(nullptr);
    const double perRun = seconds / double(State.iterations());
    const double bytes = double(doc.Text.size());
    State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(doc.Text.size()));
    State.counters["lines"] = double(lines);
    State.counters["bytes_per_line"] = lines ? double(memory) / double(lines) : 0.0;
    State.counters["x_wc"] = refs.WC > 0 ? perRun / refs.WC : 0.0;
    State.counters["x_xmllint"] = refs.Xmllint > 0 ? (bytes / perRun) / (bytes / refs.Xmllint) : 0.0;
    State.counters["x_std"] = refs.Std > 0 ? refs.Std / perRun : 0.0;
}
BENCHMARK(BM_TextLoad)->Arg(1)->Arg(2)->Arg(4)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_TextSave(benchmark::State &State) {
    const benchdoc::TyDocumentFile &doc = benchdoc::DocumentFile();
    Ref<TxTextList> list = Load(doc.Path);
    const QString out = doc.Dir.filePath(QStringLiteral("saved.xml"));
    const QString plain = doc.Dir.filePath(QStringLiteral("ofstream.xml"));
    double seconds = 0, reference = 0;
    for (auto _ : State) {
        const auto start = Clock::now();
        list->SaveToURL(URLOf(out), false, UTF8Encoding(), QStringLiteral("\n"));
        const double t = Seconds(start);
        seconds += t;
        State.SetIterationTime(t);
        const auto start2 = Clock::now();
        {
            std::ofstream f(plain.toStdString(), std::ios::binary | std::ios::trunc);
            f.write(doc.Text.data(), std::streamsize(doc.Text.size()));
        }
        reference += Seconds(start2);
    }
    QFile saved(out);
    if (!saved.open(QIODevice::ReadOnly) || saved.readAll() != QByteArray::fromStdString(doc.Text)) {
        State.SkipWithError("the saved file differs from the loaded one");
        return;
    }
    list->Clear();
    State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(doc.Text.size()));
    State.counters["x_ofstream"] = seconds > 0 ? reference / seconds : 0.0;
}
BENCHMARK(BM_TextSave)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FinalizeObjectCrusher();
    return 0;
}
