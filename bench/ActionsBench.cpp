// Speed of the main window's actions, offscreen: one idle update of every
// action and run-time menu (templates, recent documents, snippets, schema
// links, themes, the list of open windows) with 100 open documents and
// nothing changed, against one paint of the main window, the median ratio of
// 101 pairs timed back to back (quartiles in x_paint_q1 and x_paint_q3).
// Counter x_paint; goal at most 0.2. Counter repaints: paints of the main
// window and its menus that an idle update caused; goal 0.
#include "App/Command_xT.h"
#include "App/File_xT.h"
#include "BenchGui.h"
#include "Controls/PageControl_y.h"
#include "System/FileNil_xT.h"
#include "ToolWindows/EditorGroups_y.h"
#include "ToolWindows/EditorToolWindow_y.h"
#include "ToolWindows/MainToolWindowActions_y.h"
#include "ToolWindows/MainToolWindow_y.h"
#include "XML/FiletypeTextHooks_y.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

std::map<std::string, double> Ratios;

void BM_IdleUpdate(benchmark::State &State) {
    constexpr int cPairs = 101;
    const Ref<TxFiles> files = New<TxFiles>();
    SetFiles(files);
    SetEditorFileMaker([&files](TPageW *Page) -> Ref<IxFile> {
        return Page ? Ref<IxFile>(New<TxFile>(files.get(), Page)) : Ref<IxFile>(New<TxFileNil>());
    });
    {
        auto main = std::make_unique<TyMainToolWindow>();
        main->resize(1000, 800);
        auto group = std::make_unique<TyEditorToolWindow>(); // docked in the program; beside it here
        group->CreateWindowEvent();
        group->resize(1000, 800);
        group->show();
        EditorGroups()->setActivePageControl(group->PageControlW);
        QTemporaryDir dir;
        group->PageControlW->BeginBulkUpdate();
        for (int i = 0; i < 100; ++i) {
            const QString path = dir.filePath(QStringLiteral("d%1.xml").arg(i));
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write("<doc/>\n");
            file.close();
            QString error;
            group->LoadURL(New<CyPageIndex_LOCAL_>(-1), New<CyURL>(QUrl::fromLocalFile(path).toString()), {}, error,
                           nullptr);
        }
        group->PageControlW->EndBulkUpdate();
        main->show();
        Settle();
        TyMainToolWindowActions *actions = main->getActions();
        actions->UpdateAll();
        Settle();
        TyPaintCounter counter;
        main->installEventFilter(&counter);
        main->menuBar()->installEventFilter(&counter);
        for (QAction *entry : main->menuBar()->actions())
            if (QMenu *menu = entry->menu())
                menu->installEventFilter(&counter);
        std::vector<double> ratios, idles;
        int repaints = 0;
        for (auto _ : State) {
            ratios.clear();
            idles.clear();
            for (int i = 0; i < cPairs; ++i) {
                const double paint = Seconds([&] { main->repaint(); });
                Settle();
                counter.Paints = 0;
                const double idle = Seconds([&] { actions->UpdateAll(); });
                Settle();
                repaints = std::max(repaints, counter.Paints);
                ratios.push_back(idle / paint);
                idles.push_back(idle);
            }
            State.SetIterationTime(Quantile(idles, 0.5));
        }
        State.counters["x_paint"] = Quantile(ratios, 0.5);
        State.counters["x_paint_q1"] = Quantile(ratios, 0.25);
        State.counters["x_paint_q3"] = Quantile(ratios, 0.75);
        State.counters["repaints"] = repaints;
        const std::string idle = "idle update of every action with 100 unchanged documents / one main-window paint, ";
        Ratios[idle + "first quartile of 101 pairs"] = Quantile(ratios, 0.25);
        Ratios[idle + "median of 101 pairs (goal: at most 0.2)"] = Quantile(ratios, 0.5);
        Ratios[idle + "third quartile of 101 pairs"] = Quantile(ratios, 0.75);
        Ratios["repaints caused by that idle update, most in one pair (goal: 0)"] = repaints;
        group.reset();
        main.reset();
    }
    SetEditorFileMaker(nullptr);
    SetFiles(nullptr);
}
BENCHMARK(BM_IdleUpdate)->Unit(benchmark::kMicrosecond)->Iterations(1)->UseManualTime();

} // namespace

int main(int argc, char **argv) { return RunGuiBenchmarks(argc, argv, &InstallFiletypeTextHooks, Ratios); }
