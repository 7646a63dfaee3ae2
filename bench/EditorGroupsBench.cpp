// Speed of the editor groups, offscreen, each goal a ratio against a
// reference timed in the same run:
//
// - Opening the shared ~100 MB document through the editor tool window's
//   LoadURL (page, editor, navigator, error bar, first paint) against the
//   editor's own load and first paint of the same file. Counter x_editor;
//   goal at most 1.1.
// - Rebuilding the numbered list of 300 open documents against making their
//   300 command objects alone. Counter x_make; goal at most 2.
// - One idle update of a window with 300 unchanged pages against one paint
//   of its page control, the median ratio of 101 pairs timed back to back
//   (quartiles in x_paint_q1 and x_paint_q3). Counter x_paint; goal at
//   most 0.1. Counter repaints: paints an idle update caused; goal 0.
#include "BenchDocument.h"
#include "BenchGui.h"
#include "Controls/PageControl_y.h"
#include "System/FileNil_xT.h"
#include "Text/TextTasks_y.h"
#include "ToolWindows/EditorGroups_y.h"
#include "ToolWindows/EditorToolWindow_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/FiletypeTextHooks_y.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

std::map<std::string, double> Ratios;

// A document command object over its page, as light as the command layer's.
class TxBenchFile : public TxFileNil {
public:
    explicit TxBenchFile(TPageW *Page) : _Page(Page) {}
    TPageW *getPage() override { return _Page; }
    TxEditor *getEditor() override { return _Page->findChild<TxEditor *>(); }

private:
    TPageW *_Page;
};

std::unique_ptr<TyEditorToolWindow> NewWindow() {
    auto window = std::make_unique<TyEditorToolWindow>();
    window->CreateWindowEvent();
    window->resize(1000, 800);
    window->show();
    EditorGroups()->setActivePageControl(window->PageControlW);
    Settle();
    return window;
}

// A window holding Count small documents.
std::unique_ptr<TyEditorToolWindow> WindowWithDocuments(int Count) {
    auto window = NewWindow();
    window->PageControlW->BeginBulkUpdate();
    for (int i = 0; i < Count; ++i)
        window->LoadText(New<CyPageIndex_LOCAL_>(-1), QStringLiteral("<doc n='%1'/>").arg(i), {});
    window->PageControlW->EndBulkUpdate();
    Settle();
    return window;
}

void BM_LoadURL(benchmark::State &State) {
    SetNumberOfTasksHook([] { return 4; });
    const QString url = QUrl::fromLocalFile(benchdoc::DocumentFile().Path).toString();
    double editorOnly = 0, window = 0;
    for (auto _ : State) {
        {
            auto editor = std::make_unique<TxEditor>();
            editor->resize(1000, 800);
            editor->show();
            Settle();
            editorOnly = Seconds([&] {
                if (const TyLoadOutcome outcome = editor->LoadURL(New<CyURL>(url), nullptr); !outcome.getLoaded())
                    State.SkipWithError(qPrintable(outcome.Message));
                editor->repaint();
            });
        }
        auto tool = NewWindow();
        QString error;
        window = Seconds([&] {
            if (!tool->LoadURL(New<CyPageIndex_LOCAL_>(-1), New<CyURL>(url), {}, error, nullptr))
                State.SkipWithError(qPrintable(error));
            tool->repaint();
        });
        State.SetIterationTime(window);
    }
    State.counters["x_editor"] = window / editorOnly;
    Ratios["LoadURL of 100 MB with page and first paint / the editor's own open (goal: at most 1.1)"] = window /
                                                                                                        editorOnly;
}
BENCHMARK(BM_LoadURL)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

void BM_RebuildList(benchmark::State &State) {
    SetEditorFileMaker([](TPageW *Page) { return Ref<IxFile>(New<TxBenchFile>(Page)); });
    auto window = WindowWithDocuments(300);
    TPageControlW *pages = window->PageControlW;
    double rebuild = 0, make = 0;
    for (auto _ : State) {
        make = Seconds([&] {
            std::vector<Ref<IxFile>> files;
            files.reserve(300);
            for (int32_t i = 0; i < pages->getPageCount(); ++i)
                files.push_back(MakeEditorFile(pages->getPages(i)));
            benchmark::DoNotOptimize(files.data());
        });
        EditorGroups()->Invalidate();
        rebuild = Seconds([&] { EditorGroups()->Update(); });
        State.SetIterationTime(rebuild);
    }
    State.counters["x_make"] = rebuild / make;
    Ratios["rebuilding the list of 300 documents / making their 300 command objects (goal: at most 2)"] = rebuild /
                                                                                                          make;
    window.reset();
    SetEditorFileMaker(nullptr);
}
BENCHMARK(BM_RebuildList)->Unit(benchmark::kMicrosecond)->Iterations(20)->UseManualTime();

// Both are a few hundred microseconds: a busy moment of the shared machine
// decides a single pair, so the ratio is the median of many pairs, each
// timed back to back (run it pinned: taskset -c N).
void BM_IdleUpdate(benchmark::State &State) {
    constexpr int cPairs = 101;
    auto window = WindowWithDocuments(300);
    TPageControlW *pages = window->PageControlW;
    window->UpdateActions();
    Settle();
    TyPaintCounter counter;
    pages->installEventFilter(&counter);
    std::vector<double> ratios, idles;
    int repaints = 0;
    for (auto _ : State) {
        ratios.clear();
        idles.clear();
        for (int i = 0; i < cPairs; ++i) {
            const double paint = Seconds([&] { pages->repaint(); });
            counter.Paints = 0;
            const double idle = Seconds([&] { window->UpdateActions(); });
            Settle();
            repaints = std::max(repaints, counter.Paints);
            ratios.push_back(idle / paint);
            idles.push_back(idle);
        }
        State.SetIterationTime(Quantile(idles, 0.5));
    }
    pages->removeEventFilter(&counter);
    State.counters["x_paint"] = Quantile(ratios, 0.5);
    State.counters["x_paint_q1"] = Quantile(ratios, 0.25);
    State.counters["x_paint_q3"] = Quantile(ratios, 0.75);
    State.counters["repaints"] = repaints;
    const std::string idle = "idle update of 300 unchanged pages / one page-control paint, ";
    Ratios[idle + "first quartile of 101 pairs"] = Quantile(ratios, 0.25);
    Ratios[idle + "median of 101 pairs (goal: at most 0.1)"] = Quantile(ratios, 0.5);
    Ratios[idle + "third quartile of 101 pairs"] = Quantile(ratios, 0.75);
    Ratios["repaints caused by that idle update, most in one pair (goal: 0)"] = repaints;
}
BENCHMARK(BM_IdleUpdate)->Unit(benchmark::kMicrosecond)->Iterations(1)->UseManualTime();

} // namespace

int main(int argc, char **argv) { return RunGuiBenchmarks(argc, argv, &InstallFiletypeTextHooks, Ratios); }
