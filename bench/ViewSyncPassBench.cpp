// One pass of the view thread over a 1 MB document after an edit, with the
// Outline, Attributes, Entities and Model views shown, against the same pass
// with views that take what they are given and do nothing (goal: at most 1.3
// times). The pass is the program's own: its thread, the editor's control and
// the Saxon tree the outline reads, in one JVM; rounds of both are taken in
// turns, each after a full collection of the JVM's heap.
#include "BenchDocument.h"
#include "BenchJava.h"

#include "IO/URL_y.h"
#include "Sync/EditorSyncControl_y.h"
#include "Sync/SyncThread_y.h"
#include "Sync/XMLElementInspectorSyncControl_y.h"
#include "Sync/XMLEntitiesInspectorSyncControl_y.h"
#include "Sync/XMLModelInspectorSyncControl_y.h"
#include "Sync/XMLOutlineSyncControl_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Views/XMLElementInspectorStack_y.h"
#include "Windows/Views/XMLEntitiesInspectorStack_y.h"
#include "Windows/Views/XMLModelInspectorStack_y.h"
#include "Windows/Views/XMLOutlineStack_y.h"
#include "XML/FiletypeDetector_y.h"
#include "XML/FiletypeTextHooks_y.h"
#include "XMLProcessor/MSXMLDOM_y.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>
#include <thread>

namespace {

std::map<std::string, double> Ratios;

void Settle() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// --- one pass of the view thread with four views shown ---------------------------------

// A view that takes what a pass gives it and does nothing with it: active,
// showing the version it was last given.
class TyFakeSyncView : public CySyncControlNIL {
public:
    void OpenByXMLDOMDocument(bool, Int64 ID, const Ref<IyDOMDocument> &, const QString &) override { _SyncID = ID; }
    void OpenByXMLElementWithAttributes(bool, Int64 ID, const Ref<IyXMLElementWithAttributes> &) override {
        _SyncID = ID;
    }
    void OpenByXMLSyntax(bool, Int64 ID, const Ref<IyXMLSyntax> &) override { _SyncID = ID; }
    void OpenByXMLSyntaxElement(bool, Int64 ID, const Ref<IyElement> &) override { _SyncID = ID; }
    bool getActive() override { return true; }
    bool getData() override { return true; }
    Int64 getSyncID() override { return _SyncID; }

private:
    Int64 _SyncID = -1;
};

// A shown stack of a tool window's size with the page of one editor page.
template <class TStack> struct TyShownViewStack {
    TyShownViewStack() {
        Stack.resize(300, 600);
        Stack.show();
        Stack.RegisterPageIfNeeded(QStringLiteral("{G}"));
        Stack.Select(QStringLiteral("{G}"));
    }
    TStack Stack;
};

struct TyFourViews {
    TyShownViewStack<TyXMLElementInspectorStack> Attributes;
    TyShownViewStack<TyXMLEntitiesInspectorStack> Entities;
    TyShownViewStack<TyXMLModelInspectorStack> Model;
    TyShownViewStack<TyXMLOutlineStack> Outline;
};

// Seconds from the start of a thread (whose first pass runs at once) to the
// end of that pass with what it showed painted.
double OnePass(const Ref<IySyncControl> &Editor, const Ref<IySyncControl> &Attributes,
               const Ref<IySyncControl> &Entities, const Ref<IySyncControl> &Model, const Ref<IySyncControl> &Outline,
               benchmark::State &State) {
    TySyncThreadOptions options;
    options.Report = [&State](const std::exception_ptr &Failure) {
        try {
            std::rethrow_exception(Failure);
        } catch (const std::exception &E) {
            std::fprintf(stderr, "a pass failed: %s\n", E.what());
        } catch (...) {
            // Reported below without words.
        }
        State.SkipWithError("a pass failed");
    };
    const Ref<IySyncControl> nobody = New<CySyncControlNIL>();
    std::unique_ptr<TySyncThread> thread;
    CollectJavaGarbage();
    const double seconds = Seconds([&] {
        thread = std::make_unique<TySyncThread>(Editor, Attributes, nobody, Entities, Model, Outline, nobody, options);
        while (thread->getPassCount() < 1 && !thread->getEnded()) {
            QCoreApplication::processEvents();
            thread->RunPendingCalls();
            std::this_thread::yield();
        }
        Settle();
    });
    thread.reset();
    return seconds;
}

void BM_SyncPassWithFourViewsShown(benchmark::State &State) {
    InitializeMSXMLDOM();
    const std::string text = benchdoc::Document(1 << 20);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.xml"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text.data(), qint64(text.size()));
    file.close();
    TxEditor editor;
    editor.resize(800, 600);
    editor.show();
    editor.LoadText(QString::fromStdString(text));
    editor.getMarkupDocument()->setFiletype(
        CyFiletypeDetector::DetectInEncodedFull(New<CyURL>(QStringLiteral("file://") + path)));
    TyFourViews views;
    Settle();
    const auto edit = [&editor] {
        // A letter typed into the first title, then the caret back on the
        // first item's start tag, whose attributes the grid shows.
        editor.ExecMoveSelectionTo(12, 5, 12, 5);
        editor.ExecText(QStringLiteral("x"));
        editor.ExecMoveSelectionTo(6, 4, 6, 4);
    };
    const auto real = [&] {
        edit();
        return OnePass(New<CyEditorSyncControl>(&editor),
                       New<CyXMLElementInspectorSyncControl>(views.Attributes.Stack.getCurrentXMLElementInspector()),
                       New<CyXMLEntitiesInspectorSyncControl>(views.Entities.Stack.getCurrentXMLEntitiesInspector()),
                       New<CyXMLModelInspectorSyncControl>(views.Model.Stack.getCurrentXMLModelInspector()),
                       New<CyXMLOutlineSyncControl>(views.Outline.Stack.getCurrentXMLOutlineWrapper()), State);
    };
    const auto fake = [&] {
        edit();
        return OnePass(New<CyEditorSyncControl>(&editor), New<TyFakeSyncView>(), New<TyFakeSyncView>(),
                       New<TyFakeSyncView>(), New<TyFakeSyncView>(), State);
    };
    // Untimed rounds first, so that the JIT has compiled the parse and the
    // views' calls into Java: the UI thread of the views' side runs fewer
    // instructions each round until about the ninth.
    for (int i = 0; i < 8; ++i) {
        real();
        fake();
    }
    std::vector<double> ours, fakes, ratios;
    bool oursFirst = true;
    for (auto _ : State) {
        double a = 0, b = 0;
        if (oursFirst) {
            a = real();
            b = fake();
        } else {
            b = fake();
            a = real();
        }
        oursFirst = !oursFirst;
        ours.push_back(a);
        fakes.push_back(b);
        ratios.push_back(a / b);
        State.SetIterationTime(a);
    }
    const QModelIndex root = views.Outline.Stack.getCurrentXMLOutlineWrapper()->getXMLOutline()->model()->index(0, 0);
    State.counters["outline_rows"] =
        views.Outline.Stack.getCurrentXMLOutlineWrapper()->getXMLOutline()->model()->rowCount(root);
    State.counters["ours_ms"] = Quantile(ours, 0.5) * 1000;
    State.counters["fakes_ms"] = Quantile(fakes, 0.5) * 1000;
    State.counters["ratio_q1"] = Quantile(ratios, 0.25);
    State.counters["ratio_q3"] = Quantile(ratios, 0.75);
    Ratios["a view pass over 1 MB with four views shown / with fake views, median of rounds in turns (goal: at most "
           "1.3)"] = Quantile(ratios, 0.5);
}
BENCHMARK(BM_SyncPassWithFourViewsShown)->Unit(benchmark::kMillisecond)->Iterations(11)->UseManualTime();

} // namespace

int main(int argc, char **argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    InstallFiletypeTextHooks();
    StartJavaForBench();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (const auto &[name, ratio] : Ratios)
        std::printf("%s: %.2f\n", name.c_str(), ratio);
    benchmark::Shutdown();
    return 0;
}
