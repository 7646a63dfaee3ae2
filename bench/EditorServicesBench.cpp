// The editor services against their own baselines, in the same run:
// - the enclosing nodes of a position at line 500,000 of 1,000,000 lines
//   against line 500 of 1,000, in lines tokenized (goal: at most 1.5);
// - the XML context there (the node under the position with both tags parsed,
//   and its ancestors), likewise (goal: at most 1.5);
// - foldability of every line of the ~100 MB document against a full
//   recompute of its line states (goal: at most 0.5);
// - indentation detection over 1,000,000 lines against 100,000 (goal: at
//   most 1.1: lines after the first 100,000 are not read).
// - formatting a 10 MB document against `xmllint --format` over the same
//   file, as the ratio of their rates (goal: at least 0.5).
#include "BenchDocument.h"
#include "IO/FIFO_y.h"
#include "Text/TextList_xT.h"
#include "Windows/Editor/FoldingServices_y.h"
#include "Windows/Editor/IndentationDetector_y.h"
#include "XML/XMLFormatter_y.h"
#include "XML/XMLFront_y.h"
#include "XML/XMLParser_xT.h"
#include "XML/XMLUAEditor_y.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

namespace {

// Each benchmark body writes its figure here and main prints them once all have run. The map
// orders the printout by the text of the key, not by the order of the runs, and a benchmark that
// was filtered out or skipped has no entry.
std::map<std::string, double> Ratios;

// Uses the steady clock, so that an adjustment of the system time during Work cannot distort the
// result.
double Seconds(const std::function<void()> &Work) {
    const auto start = std::chrono::steady_clock::now();
    Work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A tokenizer that counts the lines it is started on.
class TyCountingParser : public TxObject, public virtual IxXMLParser {
public:
    // This is the one call that counts. The others are passed on as they come, and whatever the
    // wrapped tokenizer calls on itself stays inside it and is not seen here.
    void First(const char16_t *XML, bool EOF_, Int64 StackG, Int64 StackS) override {
        ++Lines;
        _P->First(XML, EOF_, StackG, StackS);
    }
    void Next() override { _P->Next(); }
    void Scan() override { _P->Scan(); }
    // Passed on without counting: a line run through here, with no call of First on this object,
    // does not show up in Lines.
    void ScanUntilEOL(const char16_t *XML, bool EOF_, int32_t &Delta, int32_t &DeltaMin, int32_t &DeltaMax,
                      Int64 &StackG, Int64 &StackS) override {
        _P->ScanUntilEOL(XML, EOF_, Delta, DeltaMin, DeltaMax, StackG, StackS);
    }
    void LowerExtra() override { _P->LowerExtra(); }
    void RaiseExtra() override { _P->RaiseExtra(); }
    void GoToState(int32_t Symbol, int32_t Group) override { _P->GoToState(Symbol, Group); }
    void GoToStateForgetExtra(int32_t Symbol) override { _P->GoToStateForgetExtra(Symbol); }
    void PushState(int32_t Symbol, int32_t Group) override { _P->PushState(Symbol, Group); }
    void PopState() override { _P->PopState(); }
    bool getIsDone() override { return _P->getIsDone(); }
    Int64 getStackG0() override { return _P->getStackG0(); }
    Int64 getStackS0() override { return _P->getStackS0(); }
    int32_t getGroup0() override { return _P->getGroup0(); }
    int32_t getGroupExtra0() override { return _P->getGroupExtra0(); }
    bool getExtra0() override { return _P->getExtra0(); }
    int32_t getSymbol0() override { return _P->getSymbol0(); }
    QString getGroupStr0() override { return _P->getGroupStr0(); }
    QString getSymbolStr0() override { return _P->getSymbolStr0(); }
    Int64 getStackG1() override { return _P->getStackG1(); }
    Int64 getStackS1() override { return _P->getStackS1(); }
    int32_t getGroup1() override { return _P->getGroup1(); }
    int32_t getGroupExtra1() override { return _P->getGroupExtra1(); }
    bool getExtra1() override { return _P->getExtra1(); }
    int32_t getSymbol1() override { return _P->getSymbol1(); }
    QString getGroupStr1() override { return _P->getGroupStr1(); }
    QString getSymbolStr1() override { return _P->getSymbolStr1(); }
    Int64 getDeltaPos() override { return _P->getDeltaPos(); }
    Int64 getDeltaNeg() override { return _P->getDeltaNeg(); }
    bool getDeltaUp() override { return _P->getDeltaUp(); }
    bool getDeltaDown() override { return _P->getDeltaDown(); }
    int32_t getOffset0() override { return _P->getOffset0(); }
    int32_t getOffset1() override { return _P->getOffset1(); }
    bool getIsWhitespace() override { return _P->getIsWhitespace(); }
    const char16_t *getText() override { return _P->getText(); }
    bool getTextIsMissing() override { return _P->getTextIsMissing(); }
    bool getTextWasMissing() override { return _P->getTextWasMissing(); }
    int32_t getCount() override { return _P->getCount(); }
    // Read directly by LinesRatio after the question has been answered. It is never reset, so each
    // measurement needs a new object.
    Int64 Lines = 0;

private:
    Ref<IxXMLParser> _P = New<TxXMLParser>();
};

// Line records of a text with their states and deltas.
Ref<TxTextList> Load(const QString &Text) {
    const Ref<TxTextList> list = New<TxTextList>();
    // Every line gets the same id, 1. The callback is set before the load so that it is in place
    // while the lines are made.
    list->setOnCreateUniqueID([](Int64) { return Int64(1); });
    QString nl;
    list->LoadFromText__PARALLEL__(Text, nl);
    return list;
}

// Gives every line the tokenizer state it starts in. The lines have to be visited from first to
// last, because the state at the end of one is the state at the start of the next: g and s carry
// it from call to call.
void ScanAll(const Ref<IxTextItems> &Items) {
    const Ref<IyXMLFront> front = New<CyXMLFront>(New<TxXMLParser>());
    Int64 g = XMLParserStackGDocument, s = XMLParserStackSDocument;
    const Int64 count = Items->getCount();
    // Lines are numbered from 1, so the last one is count itself, and that is the line scanned
    // with the end-of-file flag.
    for (Int64 l = 1; l <= count; ++l) {
        const PxItem item = Items->getItems(l);
        // Must come before the scan, which overwrites g and s with the state for the following
        // line.
        item->setStacks(g, s);
        front->ScanUntilEOL(item, l == count, g, s);
    }
}

// The catalogue cut to Lines lines, closed so that it stays well-formed.
QString Catalogue(long Lines) {
    // The opening accounts for the 2 lines that the counter starts with.
    std::string s = "<?xml version=\"1.0\"?>\n<catalog xmlns:x=\"urn:x\">\n";
    long lines = 2;
    // An item counts as 11 lines, and the twelfth in the condition is kept free for the closing
    // tag. For Lines = 1,000 the counter goes from 2 to 992 in 90 items, and the closing tag makes
    // it 993: the result may stay a few lines below Lines but does not exceed it.
    for (long n = 1; lines + 12 <= Lines; ++n, lines += 11)
        benchdoc::AppendItem(s, n);
    s += "</catalog>";
    return QString::fromStdString(s);
}

// Lines tokenized by Ask at line 500,000 of the 1,000,000-line document over
// those at line 500 of the 1,000-line one.
void LinesRatio(benchmark::State &State, const std::string &What,
                const std::function<void(const Ref<IxXMLParser> &, const Ref<IxTextItems> &, int32_t)> &Ask) {
    // Loading and scanning both documents is preparation and stays outside the measured loop. The
    // scan uses a tokenizer of its own, so none of its lines enter the counts.
    const Ref<TxTextList> big = Load(Catalogue(1000000)), small = Load(Catalogue(1000));
    ScanAll(big->getTextItems());
    ScanAll(small->getTextItems());
    // Makes a new counter for each question, so that the count starts at 0 and holds the lines of
    // this one answer.
    const auto linesFor = [&](const Ref<TxTextList> &List, int32_t Line) {
        const Ref<TyCountingParser> parser = New<TyCountingParser>();
        Ask(parser, List->getTextItems(), Line);
        return double(parser->Lines);
    };
    double ratio = 0;
    for (auto _ : State) {
        // Compares counts of lines, not times, so a busy machine does not change the result. With
        // 30 lines far down and 20 near the top the ratio is 1.5, just within the goal. The near
        // count is the divisor, so Ask has to start at least one line through the parser it is
        // given.
        const double far = linesFor(big, 500000), near = linesFor(small, 500);
        ratio = far / near;
    }
    State.counters["lines_ratio"] = ratio;
    // What is part of the key, which keeps the entries of the benchmarks sharing this function
    // apart.
    Ratios["lines tokenized for " + What + " at line 500,000 of 1,000,000 / line 500 of 1,000 (goal: at most 1.5)"] =
        ratio;
}

void BM_EnclosingNodesFarDown(benchmark::State &State) {
    LinesRatio(State, "the enclosing nodes",
               [](const Ref<IxXMLParser> &Parser, const Ref<IxTextItems> &Items, int32_t Line) {
                   // The front is built on the counting parser, which is how its work becomes
                   // visible to LinesRatio. The result is handed to DoNotOptimize so that the call
                   // counts as used.
                   benchmark::DoNotOptimize(
                       New<CyXMLFront>(Parser)->GetPathHeadToCursor_FASTER_(-1, false, Items, 12, Line, -1));
               });
}
// One iteration is enough for a count of lines. The fixed number also keeps the library from
// calling the function again with more iterations, which would build the million lines anew each
// time.
BENCHMARK(BM_EnclosingNodesFarDown)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_XMLContextFarDown(benchmark::State &State) {
    LinesRatio(
        State, "the XML context", [](const Ref<IxXMLParser> &Parser, const Ref<IxTextItems> &Items, int32_t Line) {
            // Both are filled in by the call below.
            Ref<IxXMLNode> root, current;
            New<CyXMLUAEditorFront>(Parser, Items, 12, Line)
                ->GetAxisAncestorsWithCurrent(false, THeadInfo::hiDetailed, TTailInfo::tiDetailed, root, current);
            benchmark::DoNotOptimize(current);
        });
}
BENCHMARK(BM_XMLContextFarDown)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FoldabilityOfEveryLine(benchmark::State &State) {
    const Ref<TxTextList> list = Load(QString::fromStdString(benchdoc::DocumentFile().Text));
    const Ref<IxTextItems> items = list->getTextItems();
    const int32_t count = int32_t(items->getCount());
    double ratio = 0;
    for (auto _ : State) {
        // Comes first for two reasons: it is the baseline, and it leaves the state at the start of
        // each line on the items before foldability is asked for.
        const double recompute = Seconds([&] { ScanAll(items); });
        // The sum gives the results of the loop a use, so that the calls cannot be optimized away.
        int32_t foldable = 0;
        const double folding = Seconds([&] {
            for (int32_t l = 1; l <= count; ++l)
                foldable += IsLineFoldable(items, l);
        });
        benchmark::DoNotOptimize(foldable);
        ratio = folding / recompute;
        // Reports the folding pass alone as the benchmark's time. Without manual timing the
        // recompute would be included.
        State.SetIterationTime(folding);
    }
    State.counters["x_recompute"] = ratio;
    Ratios["foldability of every line / full recompute of the line states (goal: at most 0.5)"] = ratio;
}
BENCHMARK(BM_FoldabilityOfEveryLine)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_IndentationDetection(benchmark::State &State) {
    const Ref<TxTextList> big = Load(Catalogue(1000000)), small = Load(Catalogue(100000));
    ScanAll(big->getTextItems());
    ScanAll(small->getTextItems());
    // Times a single detection. The detected values are dropped, as only the duration matters
    // here.
    const auto detect = [](const Ref<TxTextList> &List) {
        return Seconds([&] {
            bool spaces = false;
            int32_t width = 0;
            benchmark::DoNotOptimize(CyIndentationDetector::DetectIndentation(List, spaces, width));
        });
    };
    double ratio = 0;
    for (auto _ : State) {
        // Starts above any real duration in seconds, so that the first round always replaces it.
        double bigBest = 1e9, smallBest = 1e9;
        // The best of five rounds filters out interruptions, and taking the two sizes in turn lets
        // a slow phase of the machine weigh on both.
        for (int i = 0; i < 5; ++i) {
            bigBest = std::min(bigBest, detect(big));
            smallBest = std::min(smallBest, detect(small));
        }
        ratio = bigBest / smallBest;
        // The reported time is that of the best single detection on the large document, not of all
        // ten.
        State.SetIterationTime(bigBest);
    }
    State.counters["x_100000"] = ratio;
    Ratios["indentation detection on 1,000,000 lines / on 100,000 (goal: at most 1.1)"] = ratio;
}
BENCHMARK(BM_IndentationDetection)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FormatTenMegabytes(benchmark::State &State) {
    const std::string text = benchdoc::Document(10L * 1000 * 1000);
    // Removes the folder and the file in it when it goes out of scope, so it has to live until
    // xmllint has run for the last time.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("format.xml"));
    QFile file(path);
    // A short write counts as a failure too: xmllint would otherwise read a different document
    // from the one formatted here.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) != qint64(text.size()))
        return State.SkipWithError("cannot write the document");
    // Writes out what is still buffered, so that xmllint finds the whole file.
    file.close();
    const Ref<TxTextList> list = Load(QString::fromStdString(text));
    // Gives the lines their start states before the formatter gets them, outside the timing.
    ScanAll(list->getTextItems());
    const Ref<IxXMLParser> parser = New<TxXMLParser>();
    const auto format = [&] {
        double best = 1e9;
        for (int i = 0; i < 3; ++i) {
            // Each round writes into a new buffer, so the output of one round does not add to the
            // next.
            const Ref<CyFIFO> fifo = New<CyFIFO>();
            best = std::min(best, Seconds([&] {
                                New<CyXMLFormatter>()->Format(list, parser, QStringLiteral("  "),
                                                              New<CyXMLWriterOutputStream>(fifo), {}, {}, {}, {});
                            }));
        }
        return best;
    };
    double ratio = 0;
    for (auto _ : State) {
        const double ours = format();
        // This is the time of a whole process, with its start and the reading and parsing of the
        // file, whereas ours starts from lines already loaded and scanned and writes to memory.
        const double xmllint = benchdoc::BestProcessSeconds({"xmllint", "--format", path.toStdString()});
        // A negative time stands for a failed run. Leaving here records no ratio, so main prints
        // no line for this benchmark.
        if (xmllint < 0)
            return State.SkipWithError("xmllint cannot be run");
        // Both handle the same document, so the ratio of the rates is the inverse ratio of the
        // times: 0.3 s for xmllint and 0.4 s for ours give 0.75.
        ratio = xmllint / ours;
        State.SetIterationTime(ours);
    }
    State.counters["x_xmllint_rate"] = ratio;
    Ratios["formatting rate of 10 MB / xmllint --format's (goal: at least 0.5)"] = ratio;
}
BENCHMARK(BM_FormatTenMegabytes)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Has to follow the run, since the map is filled by the benchmark bodies.
    for (const auto &[name, ratio] : Ratios)
        std::printf("%s: %.2f\n", name.c_str(), ratio);
    benchmark::Shutdown();
    return 0;
}
