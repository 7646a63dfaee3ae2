// Speed of the processor choices of the Validate and Run XSLT Transformation
// toolbar buttons, offscreen: one idle update of both buttons with nothing
// changed against one paint of the toolbar, the median ratio of 101 pairs
// timed back to back (quartiles in x_paint_q1 and x_paint_q3). Counter
// x_paint; goal at most 0.05. Counters relayouts and paints: buttons laid
// out anew and toolbar paints that those updates caused; goal 0. Then the
// relayouts of switching between two documents of the same kind (two XML
// documents, two XSLT 1.0 stylesheets); goal 0.
#include "App/Command_xT.h"
#include "App/File_xT.h"
#include "BenchGui.h"
#include "Controls/PageControl_y.h"
#include "System/FileNil_xT.h"
#include "ToolWindows/EditorGroups_y.h"
#include "ToolWindows/EditorToolWindow_y.h"
#include "ToolWindows/MainToolWindowActions_y.h"
#include "ToolWindows/MainToolWindowExtra_y.h"
#include "ToolWindows/MainToolWindow_y.h"
#include "XML/FiletypeTextHooks_y.h"
#include "XMLProcessor/JavaXMLProcessor_y.h"
#include "XMLProcessor/Java_y.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QToolBar>
#include <QUrl>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include <unistd.h>

namespace {

// Keyed by the full sentence to report, goal included. The map sorts by that text, so the entries
// that share the idle prefix come out as first quartile, median, third quartile. Writing a key
// again replaces its value.
std::map<std::string, double> Ratios;

// Xerces and Saxon, listed by the buttons, are Java processors.
void StartJava() {
    const QString bin = QCoreApplication::applicationDirPath();
    TyJavaStartup startup;
    startup.AppPathHome = bin;
    startup.AppPathJavaLib = bin + QStringLiteral("/JavaLib/");
    // Ends the process at once with status 3: _exit runs no static destructors or exit handlers,
    // and stderr is unbuffered, so the message is already out.
    startup.Terminate = [](const QString &Reason, const QString &) {
        std::fprintf(stderr, "%s\n", Reason.toLocal8Bit().constData());
        ::_exit(3);
    };
    SetJavaStartup(startup);
    InitializeJavaProcessorHost();
}

// The tools answer as they will once they are wired: validation for every
// document, transformation for XML.
class TxBenchFiles : public TxFiles {
public:
    bool CanValidate() override { return getActive()->getEditor() != nullptr; }
    bool CanXSLTransform() override {
        TxEditor *editor = getActive()->getEditor();
        // Without an editor the record stays null and the answer is false; the ID is read only
        // when a record exists.
        const Ref<IyFiletype> filetype = editor ? editor->getFiletypeRecord() : nullptr;
        return filetype && filetype->getID() == TyFiletypeID::idXML;
    }
};

// Counts the layout requests of the widgets it watches.
class TyLayoutCounter : public QObject {
public:
    int Layouts = 0;
    // LayoutRequest is a posted event, so it is counted only when events are processed, not at the
    // moment a layout is invalidated. Returning false passes the event on, so that watching does
    // not change how the toolbar behaves.
    bool eventFilter(QObject *, QEvent *Event) override {
        if (Event->type() == QEvent::LayoutRequest)
            ++Layouts;
        return false;
    }
};

// A main window with the toolbar beside one editor group holding four pages. It installs
// process-wide hooks and its destructor clears them, so two of these must not be alive at the same
// time.
struct TyBench {
    TyBench() {
        SetFiles(Files);
        // The lambda captures this, so it must be removed before the object goes; the destructor
        // does that. A null page gets a TxFileNil instead of a file bound to Files.
        SetEditorFileMaker([this](TPageW *Page) -> Ref<IxFile> {
            return Page ? Ref<IxFile>(New<TxFile>(Files.get(), Page)) : Ref<IxFile>(New<TxFileNil>());
        });
        Main = std::make_unique<TyMainToolWindow>();
        Main->resize(1000, 800);
        Group = std::make_unique<TyEditorToolWindow>();
        Group->CreateWindowEvent();
        Group->resize(1000, 800);
        Group->show();
        EditorGroups()->setActivePageControl(Group->PageControlW);
        const char *const stylesheet = "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/"
                                       "Transform'/>\n";
        // The benchmarks address pages by position: 0 and 1 are the XML documents, 2 and 3 the
        // stylesheets. A change in the order of these calls would pair unlike documents.
        Open("a.xml", "<doc/>\n");
        Open("b.xml", "<other/>\n");
        Open("c.xsl", stylesheet);
        Open("d.xsl", stylesheet);
        Activate(0);
        Main->show();
        Settle();
        // A full update and one idle update run here untimed, so that the first measured update
        // already finds the buttons in their final state.
        Main->getActions()->UpdateAll();
        Idle();
        Settle();
    }
    ~TyBench() {
        // Both windows are destroyed by hand while the file maker and Files are still installed;
        // left to the member destructors, they would go only after the hooks had been cleared.
        Group.reset();
        Main.reset();
        SetEditorFileMaker(nullptr);
        SetFiles(nullptr);
    }
    void Open(const char *Name, const char *Text) {
        const QString path = Dir.filePath(QString::fromLatin1(Name));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(Text);
        file.close();
        QString error;
        Group->LoadURL(New<CyPageIndex_LOCAL_>(-1), New<CyURL>(QUrl::fromLocalFile(path).toString()), {}, error,
                       nullptr);
    }
    void Activate(int32_t Index) { Group->PageControlW->setActivePageIndex(Index); }
    TyProcessorChoices *Choices() { return Main->getActions()->getProcessorChoices(); }
    // What the bar's idle update runs for the two buttons.
    void Idle() {
        Choices()->getValidateItem()->Update();
        Choices()->getRunXSLTItem()->Update();
    }

    // Declared first and so destroyed last: the folder with the four documents outlives everything
    // that opened them.
    QTemporaryDir Dir;
    Ref<TxBenchFiles> Files = New<TxBenchFiles>();
    std::unique_ptr<TyMainToolWindow> Main;
    std::unique_ptr<TyEditorToolWindow> Group;
};

// Times a paint and an idle update back to back in each pair and takes quantiles of the per-pair
// ratios, so that a slow phase of the machine weighs on both halves alike. For example, an idle
// update of 10 µs against a paint of 400 µs gives 0.025, within the goal.
void BM_IdleUpdateOfTheProcessorButtons(benchmark::State &State) {
    constexpr int cPairs = 101;
    TyBench bench;
    QToolBar *toolbar = bench.Main->getToolbar();
    TyPaintCounter paints;
    TyLayoutCounter layouts;
    toolbar->installEventFilter(&paints);
    toolbar->installEventFilter(&layouts);
    std::vector<double> ratios, idles;
    int repaints = 0, relayouts = 0;
    for (auto _ : State) {
        ratios.clear();
        idles.clear();
        for (int i = 0; i < cPairs; ++i) {
            // repaint() paints before it returns, whereas update() would only post a request and
            // leave the paint outside the timed span.
            const double paint = Seconds([&] { toolbar->repaint(); });
            Settle();
            // Zeroed after Settle, because the timed repaint itself passes through the paint
            // filter and would otherwise count against the idle update.
            paints.Paints = 0;
            layouts.Layouts = 0;
            const int32_t before = bench.Choices()->getRelayoutCount();
            const double idle = Seconds([&] { bench.Idle(); });
            // Events posted by the idle update are handled here, outside its timed span but before
            // the counters are read.
            Settle();
            // The worst pair is kept, not a median, so a single stray paint or relayout among the
            // 101 still shows.
            repaints = std::max(repaints, paints.Paints);
            relayouts = std::max(relayouts, bench.Choices()->getRelayoutCount() - before + layouts.Layouts);
            ratios.push_back(idle / paint);
            idles.push_back(idle);
        }
        State.SetIterationTime(Quantile(idles, 0.5));
    }
    State.counters["x_paint"] = Quantile(ratios, 0.5);
    State.counters["x_paint_q1"] = Quantile(ratios, 0.25);
    State.counters["x_paint_q3"] = Quantile(ratios, 0.75);
    State.counters["relayouts"] = relayouts;
    State.counters["paints"] = repaints;
    const std::string idle = "idle update of both processor buttons, nothing changed / one toolbar paint, ";
    Ratios[idle + "first quartile of 101 pairs"] = Quantile(ratios, 0.25);
    Ratios[idle + "median of 101 pairs (goal: at most 0.05)"] = Quantile(ratios, 0.5);
    Ratios[idle + "third quartile of 101 pairs"] = Quantile(ratios, 0.75);
    Ratios["relayouts caused by that idle update, most in one pair (goal: 0)"] = relayouts;
    Ratios["toolbar paints caused by that idle update, most in one pair (goal: 0)"] = repaints;
}
BENCHMARK(BM_IdleUpdateOfTheProcessorButtons)->Unit(benchmark::kMicrosecond)->Iterations(1)->UseManualTime();

void BM_SwitchingDocumentsOfOneKind(benchmark::State &State) {
    constexpr int cSwitches = 50;
    TyBench bench;
    TyLayoutCounter layouts;
    bench.Main->getToolbar()->installEventFilter(&layouts);
    int relayouts = 0;
    for (auto _ : State) {
        for (const int32_t first : {0, 2}) {
            // Moving to the first page of a kind can change the buttons, so it happens before the
            // counters are reset and is not counted.
            bench.Activate(first);
            bench.Idle();
            Settle();
            layouts.Layouts = 0;
            const int32_t before = bench.Choices()->getRelayoutCount();
            const double seconds = Seconds([&] {
                for (int i = 0; i < cSwitches; ++i) {
                    // Starting on page first, even i goes to first + 1 and odd i back to first:
                    // for first = 2 the pages run 3, 2, 3, 2 and so on. Each of the 50 steps is
                    // therefore a real change of document.
                    bench.Activate(first + 1 - i % 2);
                    bench.Idle();
                }
            });
            Settle();
            relayouts += bench.Choices()->getRelayoutCount() - before + layouts.Layouts;
            // Manual times set within one iteration add up, so the reported time is the mean XML
            // switch plus the mean stylesheet switch.
            State.SetIterationTime(seconds / cSwitches);
        }
    }
    State.counters["relayouts"] = relayouts;
    Ratios["relayouts of 50 switches between two XML documents and 50 between two stylesheets (goal: 0)"] = relayouts;
}
BENCHMARK(BM_SwitchingDocumentsOfOneKind)->Unit(benchmark::kMicrosecond)->Iterations(1)->UseManualTime();

} // namespace

int main(int argc, char **argv) {
    return RunGuiBenchmarks(
        argc, argv,
        [] {
            // Passed as a callback because StartJava asks for the application's folder, which Qt
            // knows only once an application object exists.
            InstallFiletypeTextHooks();
            StartJava();
        },
        Ratios);
}
