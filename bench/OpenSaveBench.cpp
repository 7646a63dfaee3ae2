// Speed of opening and saving through the command layer, offscreen, each
// goal a ratio against a reference timed in the same run:
//
// - OpenURLs of 100 small documents into one editor group against 100
//   single OpenURL calls of the same documents. Counter x_single; goal at
//   most 1.2. Counter layouts: tab-strip layouts during OpenURLs (one page
//   insertion outside the bulk bracket is one layout, the bracket's end one
//   more); goal 1.
// - Saving the shared ~100 MB document through the document's command
//   object (IxFile.Save with URL, encoding and newline) against the text
//   list's own save of the same document (TextLoadBench's save). Counter
//   x_text_save; goal at most 1.1. Counter x_editor_save: the editor's own
//   SaveAs against the same reference, to tell the command layer's share
//   from the editor's. Every timed save, on each side, replaces a file of
//   its own that an untimed save made first, as a user's save of an opened
//   document does: the old text copied to a backup and synced, the new text
//   written and synced, the backup deleted. The text list's save is that and
//   no more; the editor's adds its own bookkeeping (the file's type and
//   time, the undo marks), the command object the page's tab and its saved
//   event. Each round times the three one after another, taking turns at
//   going first; a ratio is the median of the rounds' ratios, since the
//   disk's state varies far more between moments than between the ways of
//   saving, and a round's three saves share their moment.
#include "App/Command_xT.h"
#include "App/File_xT.h"
#include "BenchDocument.h"
#include "BenchGui.h"
#include "Controls/PageControl_y.h"
#include "IO/Encoding_y.h"
#include "IO/PathSyntax_y.h"
#include "IO/URL_y.h"
#include "System/FileNil_xT.h"
#include "Text/MarkupDocument_xI.h"
#include "Text/ObjectCrusher_y.h"
#include "Text/TextList_xT.h"
#include "Text/TextTasks_y.h"
#include "ToolWindows/EditorGroups_y.h"
#include "ToolWindows/EditorToolWindow_y.h"
#include "XML/FiletypeTextHooks_y.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

std::map<std::string, double> Ratios;

Ref<IyURL> URLOf(const QString &Path) { return New<CyURL>(CyPathSyntax::ToURLSyntax(Path)); }

// The command layer over one editor window.
struct TyCommandLayer {
    TyCommandLayer() {
        Files = New<TxFiles>();
        SetFiles(Files);
        SetEditorFileMaker([this](TPageW *Page) -> Ref<IxFile> {
            return Page ? Ref<IxFile>(New<TxFile>(Files.get(), Page)) : Ref<IxFile>(New<TxFileNil>());
        });
        Window = std::make_unique<TyEditorToolWindow>();
        Window->CreateWindowEvent();
        Window->resize(1000, 800);
        Window->show();
        EditorGroups()->setActivePageControl(Window->PageControlW);
        Settle();
    }
    ~TyCommandLayer() {
        Window.reset();
        SetEditorFileMaker(nullptr);
        SetFiles(nullptr);
    }
    void CloseAll() {
        Window->PageControlW->BeginBulkUpdate();
        while (Window->PageControlW->getPageCount() > 0)
            delete Window->PageControlW->getPages(0);
        Window->PageControlW->EndBulkUpdate();
        Settle();
    }

    Ref<TxFiles> Files;
    std::unique_ptr<TyEditorToolWindow> Window;
};

void BM_OpenURLs(benchmark::State &State) {
    QTemporaryDir dir;
    TyArrayOfString urls;
    for (int i = 0; i < 100; ++i) {
        const QString path = dir.filePath(QStringLiteral("doc%1.xml").arg(i));
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly)) {
            State.SkipWithError("cannot write the documents");
            return;
        }
        out.write(QStringLiteral("<doc n='%1'>\n  <item/>\n</doc>\n").arg(i).toUtf8());
        urls.push_back(URLOf(path)->getToStr());
    }
    TyCommandLayer layer;
    TPageControlW *pages = layer.Window->PageControlW;
    // Every insertion outside a bulk update lays the tab strip out.
    int layouts = 0;
    const TPageControlWInsertedPageEvent inserted = pages->OnInsertedPage;
    pages->OnInsertedPage = [&](TPageControlW *Sender, TPageW *Page) {
        if (!Sender->getBulkUpdate())
            ++layouts;
        if (inserted)
            inserted(Sender, Page);
    };
    double many = 0, single = 0;
    for (auto _ : State) {
        layer.CloseAll();
        single = Seconds([&] {
            for (const QString &url : urls) {
                QString error;
                layer.Files->OpenURL(New<CyURL>(url), error, nullptr);
            }
        });
        layer.CloseAll();
        layouts = 0;
        many = Seconds(
            [&] { layer.Files->OpenURLs(New<CyPageIndex_GLOBAL_>(pages, New<CyPageIndex_LOCAL_>(-1)), urls); });
        // The bracket's end lays the strip out once.
        ++layouts;
        if (pages->getPageCount() != 100)
            State.SkipWithError("not every document opened");
        State.SetIterationTime(many);
    }
    pages->OnInsertedPage = inserted;
    layer.CloseAll();
    State.counters["x_single"] = many / single;
    State.counters["layouts"] = layouts;
    Ratios["OpenURLs of 100 documents / 100 single OpenURL calls (goal: at most 1.2)"] = many / single;
    Ratios["tab-strip layouts during OpenURLs (goal: 1)"] = layouts;
}
BENCHMARK(BM_OpenURLs)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

void BM_FileSave(benchmark::State &State) {
    SetNumberOfTasksHook([] { return 4; });
    const benchdoc::TyDocumentFile &doc = benchdoc::DocumentFile();
    const QString viaFile = doc.Dir.filePath(QStringLiteral("file-save.xml"));
    const QString viaList = doc.Dir.filePath(QStringLiteral("list-save.xml"));
    const QString viaEditor = doc.Dir.filePath(QStringLiteral("editor-save.xml"));
    std::vector<double> fileRatios, editorRatios;
    {
        TyCommandLayer layer;
        QString error;
        if (!layer.Window->LoadURL(New<CyPageIndex_LOCAL_>(-1), URLOf(doc.Path), {}, error, nullptr)) {
            State.SkipWithError(qPrintable(error));
            return;
        }
        const Ref<IxFile> document = layer.Files->getFiles(1);
        // A document this big shows its first screen at once and loads the
        // rest in the background; a save waits for the whole text.
        while (document->getEditor()->getMarkupDocument()->getIsLoading())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        const Ref<TxTextList> text = document->getEditor()->getTextList().as<TxTextList>();
        const std::function<void()> saves[] = {
            [&] { text->SaveToURL(URLOf(viaList), false, UTF8Encoding(), QStringLiteral("\n")); },
            [&] {
                if (!document->getEditor()->SaveAs(URLOf(viaEditor), false, UTF8Encoding(), QStringLiteral("\n"),
                                                   error))
                    State.SkipWithError(qPrintable(error));
            },
            [&] {
                if (!document->Save(URLOf(viaFile)->getToStr(), false, UTF8Encoding(), QStringLiteral("\n"), error))
                    State.SkipWithError(qPrintable(error));
            }};
        // Each target exists before the first timed save.
        for (const std::function<void()> &save : saves)
            save();
        int turn = 0;
        for (auto _ : State) {
            double t[3];
            for (int i = 0; i < 3; ++i) {
                const int side = (turn + i) % 3;
                t[side] = Seconds(saves[side]);
            }
            ++turn;
            editorRatios.push_back(t[1] / t[0]);
            fileRatios.push_back(t[2] / t[0]);
            State.SetIterationTime(t[2]);
        }
        layer.CloseAll();
    }
    for (const QString &path : {viaFile, viaList, viaEditor}) {
        QFile saved(path);
        if (!saved.open(QIODevice::ReadOnly) || saved.readAll() != QByteArray::fromStdString(doc.Text))
            State.SkipWithError("a saved file differs from the document");
    }
    SetNumberOfTasksHook(nullptr);
    const auto median = [](std::vector<double> V) {
        std::sort(V.begin(), V.end());
        return V.empty() ? 0.0 : V[V.size() / 2];
    };
    State.counters["x_text_save"] = median(fileRatios);
    State.counters["x_editor_save"] = median(editorRatios);
    Ratios["IxFile.Save of 100 MB / the text list's save (goal: at most 1.1)"] = median(fileRatios);
}
BENCHMARK(BM_FileSave)->Unit(benchmark::kMillisecond)->Iterations(7)->UseManualTime();

} // namespace

int main(int argc, char **argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    InstallFiletypeTextHooks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (const auto &[name, ratio] : Ratios)
        std::printf("%s: %.2f\n", name.c_str(), ratio);
    benchmark::Shutdown();
    FinalizeObjectCrusher();
    return 0;
}
