// The error tree of the result windows: 10,000 errors opened in the tree,
// whose rows ask for their markers in the document's editor, against making
// the same markers in the editor directly (goal: at most 1.2 times). And
// `//*` over a 20 MB document shown in the XPath evaluator's page (the
// evaluation, its result handed to the page and the page painted) against
// the evaluation alone (goal: at most 1.2 times).
#include "BenchGui.h"

#include "IO/URL_y.h"
#include "Sync/XPathEvaluatorSyncControl_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Views/XMLErrorTreeView_y.h"
#include "XML/FiletypeTextHooks_y.h"
#include "XMLProcessor/MS6XPathProcessor_y.h"
#include "XMLProcessor/MSXMLDOM_y.h"
#include "XMLProcessor/XMLErrCluster_y.h"
#include "XMLProcessor/XMLErr_y.h"

#include <cstdlib>
#include <memory>

namespace {

// The product is both the number of lines in the editor's text and the number of errors, so
// changing either constant keeps one error to a line. The "10,000" in the printed ratio's name is
// fixed text and does not follow.
constexpr int cLists = 100, cErrorsPerList = 100;
const QString cViewSyncURL = QStringLiteral("file:///tmp/bench-errors.xml");

// Filled by the benchmarks that have a baseline to divide by and printed by main after the run, in
// the order of the names.
std::map<std::string, double> Ratios;
// Mean seconds of a round of BM_MarkersDirectly, read by BM_ErrorTreeOpen. Zero means that the
// baseline has not run, for instance because a filter left it out.
double DirectSeconds = 0;

std::unique_ptr<TxEditor> ErrorsEditor() {
    auto Editor = std::make_unique<TxEditor>();
    QString Text;
    for (int Line = 1; Line <= cLists * cErrorsPerList; ++Line)
        Text += QStringLiteral("  <item id=\"n%1\">text</item>\n").arg(Line);
    Editor->LoadText(Text);
    Editor->resize(800, 600);
    return Editor;
}

// One list per hundred lines, one error on each line.
Ref<IyXMLErrCluster> TenThousandErrors() {
    const Ref<IyXMLErrCluster> Cluster = New<CyXMLErrCluster>();
    for (int List = 0; List < cLists; ++List) {
        std::vector<Ref<IyXMLErr>> Errors;
        for (int i = 1; i <= cErrorsPerList; ++i)
            Errors.push_back(New<CyXMLErr>(New<CyXMLLocation>(cViewSyncURL, List * cErrorsPerList + i, 4),
                                           QStringLiteral("No declaration for element item"),
                                           TyXMLErrSeverity::errError));
        const Ref<IyXMLErrs> XMLErrs = New<CyXMLErrs>(Errors);
        XMLErrs->setDescription(QStringLiteral("part %1").arg(List));
        Cluster->Add(XMLErrs);
    }
    return Cluster;
}

void BM_MarkersDirectly(benchmark::State &State) {
    const std::unique_ptr<TxEditor> Editor = ErrorsEditor();
    const Ref<IyXMLErrCluster> Cluster = TenThousandErrors();
    for (auto _ : State) {
        // The walk over the cluster is timed along with the markers; building the editor and the
        // errors is not.
        const double Seconds_ = Seconds([&] {
            for (int32_t List = 0; List < Cluster->getCount(); ++List) {
                const Ref<IyXMLErrs> XMLErrs = Cluster->getXMLErrs(List);
                for (int32_t i = 0; i < XMLErrs->getCount(); ++i) {
                    const Ref<IyXMLErr> XMLErr = XMLErrs->getXMLErr(i);
                    Ref<IyGUID> Marker;
                    Editor->CreateMarker(XMLErr->getLocation(), true, XMLErr, Marker);
                }
            }
        });
        // Done outside the timed part, so that a round starts without markers. Otherwise they
        // would pile up, to 50,000 by the fifth round.
        Editor->DestroyAllMarkers();
        State.SetIterationTime(Seconds_);
        // Adds this round's share of the mean: five rounds of 20 ms add 4 ms each and leave 20 ms.
        DirectSeconds += Seconds_ / double(State.max_iterations);
    }
}
// The fixed count matters beyond the run time: without it the library calls the function several
// times to find a count, and those trial calls would be added to DirectSeconds too. Benchmarks run
// in the order they are registered, so this one has to stay above BM_ErrorTreeOpen.
BENCHMARK(BM_MarkersDirectly)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

void BM_ErrorTreeOpen(benchmark::State &State) {
    // Declared before Tree and so destroyed after it, which keeps the reference held by the tree's
    // two handlers valid for as long as the tree exists.
    const std::unique_ptr<TxEditor> Editor = ErrorsEditor();
    const Ref<IyXMLErrCluster> Cluster = TenThousandErrors();
    TyXMLErrorTreeViewW Tree;
    Tree.resize(800, 300);
    Tree.show();
    Settle();
    // The host's part as the windows do it, with the editor found at once.
    Tree.OnCreateMarker = [&Editor](TyXMLErrorTreeView *, const Ref<IyXMLErr> &XMLErr, Ref<IyGUID> &Marker,
                                    Ref<IyXMLErr> &) {
        // The same call with the same arguments as in BM_MarkersDirectly, so that the ratio shows
        // what the tree adds to it.
        Editor->CreateMarker(XMLErr->getLocation(), true, XMLErr, Marker);
    };
    Tree.OnDestroyMarker = [&Editor](TyXMLErrorTreeView *, const QString &, const Ref<IyGUID> &Marker) {
        Editor->getEditorMarkers().DestroyMarker(Marker);
    };
    double Mean = 0;
    int Rows = 0;
    for (auto _ : State) {
        const double Seconds_ = Seconds([&] { Tree.Open(Cluster, false); });
        Rows = 0;
        // Top rows are the lists and their children the errors; only the children are counted, so
        // a full tree gives 10,000. This has to happen before the tree is closed.
        for (int List = 0; List < Tree.model()->rowCount(); ++List)
            Rows += Tree.model()->rowCount(Tree.model()->index(List, 0));
        Tree.Close();
        State.SetIterationTime(Seconds_);
        Mean += Seconds_ / double(State.max_iterations);
    }
    State.counters["error_rows"] = Rows;
    // Without the baseline there is no ratio to print, rather than a division by zero.
    if (DirectSeconds > 0)
        Ratios["10,000 errors opened in the error tree / their markers made directly, means (goal: at most 1.2)"] =
            Mean / DirectSeconds;
}
BENCHMARK(BM_ErrorTreeOpen)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

// About 20 MB: 500,000 elements under one.
Ref<IyDOMDocument> TwentyMegabytes() {
    InitializeMSXMLDOM();
    QString Text = QStringLiteral("<list>\n");
    // A line with a six-digit number has 38 characters, which makes about 19 million in all.
    for (int Item = 1; Item <= 500000; ++Item)
        Text += QStringLiteral("  <item id=\"n%1\">some text</item>\n").arg(Item);
    Text += QStringLiteral("</list>\n");
    const Ref<IyDOMDocument> Document = CreateDOMDocument(false);
    Document->loadXML(Text);
    return Document;
}

// Built at the first call and then shared by the three XPath benchmarks, so a run that filters
// them out doesn't pay for it. They call this before their loops, which keeps the parse out of the
// timings.
Ref<IyDOMDocument> &XPathDocument() {
    static Ref<IyDOMDocument> Document = TwentyMegabytes();
    return Document;
}
// The counterpart of DirectSeconds for the XPath page, under the same rules of order and fixed
// iterations.
double XPathAloneSeconds = 0;

void BM_XPathProcessorAlone(benchmark::State &State) {
    const Ref<IyDOMDocument> Document = XPathDocument();
    const Ref<IyXPathProcessor> Processor = New<CyMS6XPathProcessor>();
    // Held until the next evaluation, as the page holds its result.
    Ref<IXMLDOMXPathList> Kept;
    int32_t Items = 0;
    for (auto _ : State) {
        const double Seconds_ = Seconds([&] {
            Ref<IyXMLErr> Error;
            // Assigning here also releases the previous round's list, so from the second round on
            // that release is part of the timed work.
            Kept = Processor->EvaluateFromXMLInputTree(QStringLiteral("//*"), Document, nullptr, Error);
            Items = Kept->getLength();
        });
        State.SetIterationTime(Seconds_);
        XPathAloneSeconds += Seconds_ / double(State.max_iterations);
    }
    State.counters["items"] = Items;
}
BENCHMARK(BM_XPathProcessorAlone)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

void BM_XPathEvaluatorPage(benchmark::State &State) {
    const Ref<IyDOMDocument> Document = XPathDocument();
    const Ref<IyXPathProcessor> Processor = New<CyMS6XPathProcessor>();
    TyXPathEvaluatorStack Stack;
    Stack.resize(300, 600);
    Stack.show();
    // The page has to be registered and selected before getCurrentXPathEvaluator is asked for it
    // below.
    Stack.RegisterPageIfNeeded(QStringLiteral("{G}"));
    Stack.Select(QStringLiteral("{G}"));
    Settle();
    const Ref<IyXPathEvaluator> Page = Stack.getCurrentXPathEvaluator();
    const Ref<CyXPathEvaluatorSyncControl> Control = New<CyXPathEvaluatorSyncControl>(Page);
    QImage Picture(300, 600, QImage::Format_RGB32);
    double Mean = 0;
    // Raised before each opening, so that no round hands the page a number it has already been
    // given.
    Int64 SyncID = 0;
    for (auto _ : State) {
        const double Seconds_ = Seconds([&] {
            Ref<IyXMLErr> Error;
            const Ref<IXMLDOMXPathList> List = Processor->EvaluateFromXMLInputTree(QStringLiteral("//*"), Document,
                                                                                   nullptr, Error);
            Control->OpenByXMLDOMXPathList(false, ++SyncID, nullptr, List, QString(), nullptr, Error);
            // Paints straight into the picture before returning, so the painting falls inside the
            // timed part instead of waiting for a paint event.
            Stack.render(&Picture);
        });
        State.SetIterationTime(Seconds_);
        Mean += Seconds_ / double(State.max_iterations);
    }
    State.counters["rows"] = Page->getXMLDOMNodeListBox()->getXMLDOMNodesCount();
    if (XPathAloneSeconds > 0)
        Ratios["//* over 20 MB shown in the XPath evaluator / evaluated alone, means (goal: at most 1.2)"] =
            Mean / XPathAloneSeconds;
}
BENCHMARK(BM_XPathEvaluatorPage)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

// The page and the processor alone in alternate rounds of one run, so that a
// busy moment of the shared machine weighs on both; the ratio of the medians.
void BM_XPathEvaluatorPageAgainstAlone(benchmark::State &State) {
    const Ref<IyDOMDocument> Document = XPathDocument();
    const Ref<IyXPathProcessor> Processor = New<CyMS6XPathProcessor>();
    TyXPathEvaluatorStack Stack;
    Stack.resize(300, 600);
    Stack.show();
    Stack.RegisterPageIfNeeded(QStringLiteral("{G}"));
    Stack.Select(QStringLiteral("{G}"));
    Settle();
    const Ref<CyXPathEvaluatorSyncControl> Control = New<CyXPathEvaluatorSyncControl>(Stack.getCurrentXPathEvaluator());
    QImage Picture(300, 600, QImage::Format_RGB32);
    // Seconds of the rounds, one entry in both for each turn of the loop.
    std::vector<double> Pages, Alone;
    Int64 SyncID = 0;
    Ref<IXMLDOMXPathList> Kept;
    for (auto _ : State) {
        Pages.push_back(Seconds([&] {
            Ref<IyXMLErr> Error;
            const Ref<IXMLDOMXPathList> List = Processor->EvaluateFromXMLInputTree(QStringLiteral("//*"), Document,
                                                                                   nullptr, Error);
            Control->OpenByXMLDOMXPathList(false, ++SyncID, nullptr, List, QString(), nullptr, Error);
            Stack.render(&Picture);
        }));
        // Same evaluation on the same document and processor, directly after the page's turn.
        Alone.push_back(Seconds([&] {
            Ref<IyXMLErr> Error;
            Kept = Processor->EvaluateFromXMLInputTree(QStringLiteral("//*"), Document, nullptr, Error);
            benchmark::DoNotOptimize(Kept->getLength());
        }));
    }
    State.counters["page_ms"] = Quantile(Pages, 0.5) * 1000;
    State.counters["alone_ms"] = Quantile(Alone, 0.5) * 1000;
    // Only a counter: this ratio is not put into Ratios, so main doesn't print it in its closing
    // lines.
    State.counters["x_alone"] = Quantile(Pages, 0.5) / Quantile(Alone, 0.5);
}
// Of eleven rounds the sixth in order of size is the median. Manual time is not used, so the time
// the library reports covers the page and the evaluation alone together; the counters tell them
// apart.
BENCHMARK(BM_XPathEvaluatorPageAgainstAlone)->Unit(benchmark::kMillisecond)->Iterations(11);

} // namespace

// The platform has to be set before QApplication is made, which reads it; the final 0 leaves a
// value already in the environment alone. The benchmarks make widgets and so can run only once the
// application exists.
int main(int argc, char **argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication Application(argc, argv);
    InstallFiletypeTextHooks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (const auto &[Name, Ratio] : Ratios)
        std::printf("%s: %.2f\n", Name.c_str(), Ratio);
    benchmark::Shutdown();
    return 0;
}
