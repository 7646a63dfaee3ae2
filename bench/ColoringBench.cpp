// Speed of the XML line-state recompute of the syntax colouring.
//
// - The shared ~100 MB document is held as line records. The full recompute
//   of all line states runs with 1 and with 4 tasks; in the same run a plain
//   single-thread ScanUntilEOL loop over the same lines and
//   xmllint --noout --stream over the file are timed as references.
//   Counters: x_plain (plain loop time / recompute time), x_xmllint
//   (xmllint time / recompute time), and for 4 tasks x_1task (1-task time /
//   4-task time), and for 1 task x_plain_cpu (the same ratio in processor
//   time of the calling thread, which a busy machine disturbs less). Goals:
//   1 task x_plain >= 1.2; 4 tasks x_1task >= 2.5 and x_xmllint >= 4.
// - Incremental rescan after a one-character edit, stopping where a saved
//   state converges: its cost at 1,000,000 lines against 10,000 lines
//   (counter ratio, goal <= 1.2).
#include "BenchDocument.h"
#include "Syntax/XMLLineColoring_y.h"
#include "Syntax/XMLParserParallel_y.h"
#include "Text/TextItems_xT.h"
#include "XML/XMLParser_xT.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <string>

namespace {

Ref<IxTextItems> LoadLines(const std::string &Utf8) {
    const Ref<TxTextItems> items = New<TxTextItems>();
    const QString text = QString::fromUtf8(Utf8.data(), qsizetype(Utf8.size()));
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = text.indexOf(u'\n', start);
        const QStringView line = QStringView(text).mid(start, (end < 0 ? text.size() : end) - start);
        items->InsertAtEnd()->TextUTF16.New(reinterpret_cast<const char16_t *>(line.utf16()), int32_t(line.size()));
        if (end < 0)
            break;
        start = end + 1;
    }
    return items;
}

Ref<IxTextItems> &BigDocument() {
    static Ref<IxTextItems> items = LoadLines(benchdoc::DocumentFile().Text);
    return items;
}

template <class F> double Seconds(F &&Work) {
    const auto start = std::chrono::steady_clock::now();
    Work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Processor time of the calling thread: what a one-task run costs, whatever
// else the shared machine is doing.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// One plain single-thread ScanUntilEOL pass over all lines.
double PlainLoopSeconds(double *Processor = nullptr) {
    const Ref<IxTextItems> items = BigDocument();
    const Ref<IxXMLParser> parser = New<TxXMLParser>();
    const double cpu = ThreadSeconds();
    const double wall = Seconds([&] {
        Int64 g = XMLParserStackGDocument, s = XMLParserStackSDocument;
        const Int64 count = items->getCount();
        TyLineUnits units;
        for (Int64 line = 1; line <= count; ++line) {
            int32_t d, dMin, dMax;
            parser->ScanUntilEOL(LineText(items->getItems(line), units), line == count, d, dMin, dMax, g, s);
        }
    });
    if (Processor)
        *Processor = ThreadSeconds() - cpu;
    return wall;
}

double XmllintSeconds() {
    static const double seconds = benchdoc::BestProcessSeconds(
        {"xmllint", "--noout", "--stream", benchdoc::DocumentFile().Path.toStdString()});
    return seconds;
}

double RecomputeSeconds(Int64 Tasks, double *Processor = nullptr) {
    Int64 total = 0;
    const double cpu = ThreadSeconds();
    const double wall = Seconds([&] { CyXMLParserParallel::UpdateAllLines(BigDocument(), total, Tasks); });
    if (Processor)
        *Processor = ThreadSeconds() - cpu;
    return wall;
}

void BM_FullRecompute(benchmark::State &State) {
    // The references run right beside each measurement, so a busy machine
    // slows both alike; the best of each counts.
    const Int64 tasks = State.range(0);
    const double xmllint = XmllintSeconds();
    double best = -1, bestPlain = -1, bestOne = -1, cpuPlain = -1, cpuBest = -1;
    const auto keep = [](double &Best, double T) { Best = Best < 0 ? T : std::min(Best, T); };
    for (auto _ : State) {
        double cpu = 0;
        keep(bestPlain, PlainLoopSeconds(&cpu));
        keep(cpuPlain, cpu);
        if (tasks > 1)
            keep(bestOne, RecomputeSeconds(1));
        const double t = RecomputeSeconds(tasks, &cpu);
        State.SetIterationTime(t);
        keep(best, t);
        keep(cpuBest, cpu);
    }
    State.counters["x_plain"] = bestPlain / best;
    // With one task the recompute runs on this thread alone, so processor
    // times compare it with the plain loop free of the machine's other load.
    if (tasks == 1)
        State.counters["x_plain_cpu"] = cpuPlain / cpuBest;
    if (xmllint > 0)
        State.counters["x_xmllint"] = xmllint / best;
    if (tasks > 1)
        State.counters["x_1task"] = bestOne / best;
    State.counters["MB_per_s"] = double(benchdoc::DocumentFile().Text.size()) / 1e6 / best;
}
BENCHMARK(BM_FullRecompute)->Arg(1)->Arg(4)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// A document of about Lines lines with its states computed, and a colouring.
struct TyEditDocument {
    Ref<IxTextItems> Items;
    Ref<IyLineColoring> Coloring;
};

TyEditDocument MakeEditDocument(long Lines) {
    std::string text = "<?xml version=\"1.0\"?>\n<catalog xmlns:x=\"urn:x\">\n";
    for (long n = 1; long(n * 11) < Lines; ++n)
        benchdoc::AppendItem(text, n);
    text += "</catalog>\n";
    TyEditDocument d{LoadLines(text), nullptr};
    d.Coloring = New<CyXMLLineColoring>(d.Items, Ref<IyFiletype>());
    Int64 total = 0;
    d.Coloring->UpdateAllLines__PARALLEL__(total);
    return d;
}

// One character typed into a title in the middle, then the editor's rescan.
double EditSeconds(TyEditDocument &D, int Repeats) {
    const Int64 count = D.Items->getCount();
    Int64 line = count / 2;
    while (!D.Items->getItems(line)->TextUTF16.getAsString().contains(QStringLiteral("<title>")))
        ++line;
    const QString original = D.Items->getItems(line)->TextUTF16.getAsString();
    return Seconds([&] {
               for (int i = 0; i < Repeats; ++i) {
                   D.Items->getItems(line)->TextUTF16.Replace(i % 2 ? original : original + u'x');
                   Int64 g = D.Items->getItems(line)->getStackG(), s = D.Items->getItems(line)->getStackS();
                   for (Int64 l = line; l <= count; ++l) {
                       const PxItem item = D.Items->getItems(l);
                       if (l > line && item->getStackG() == g && item->getStackS() == s)
                           break;
                       item->setStacks(g, s);
                       D.Coloring->ScanUntilEndOfLine(item, l == count, g, s);
                   }
               }
           }) /
           Repeats;
}

void BM_IncrementalEdit(benchmark::State &State) {
    TyEditDocument small = MakeEditDocument(10000);
    TyEditDocument large = MakeEditDocument(1000000);
    double ratio = 0;
    for (auto _ : State) {
        const double tSmall = EditSeconds(small, 20000);
        const double tLarge = EditSeconds(large, 20000);
        State.SetIterationTime(tLarge);
        ratio = tLarge / tSmall;
    }
    State.counters["ratio_1M_to_10k"] = ratio;
}
BENCHMARK(BM_IncrementalEdit)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
