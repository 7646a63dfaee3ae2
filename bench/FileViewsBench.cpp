// The folder list filled with a local folder of 10,000 files (listing, sort
// and first paint) against `ls -l` of the same folder and against the
// registry's listing alone, and the refill after one new file, which keeps
// every row that still exists, against the first fill.
#include "BenchGui.h"

#include "IO/PathSyntax_y.h"
#include "Windows/Dialogs/FileSystemListExplorer_y.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int cFiles = 10000;

struct TyFolderOfFiles {
    QTemporaryDir Dir;
    QString Path;
    Ref<IyURL> URL;
    TyFolderOfFiles() {
        Path = QDir(Dir.path()).canonicalPath();
        for (int i = 0; i < cFiles; ++i) {
            QFile f(Path + QStringLiteral("/file%1.xml").arg(i, 5, 10, QLatin1Char('0')));
            if (f.open(QIODevice::WriteOnly))
                f.write("<a/>\n");
        }
        URL = New<CyURL>(CyPathSyntax::ToURLSyntax(Path + u'/'));
    }
};

TyFolderOfFiles &Folder() {
    static TyFolderOfFiles folder;
    return folder;
}

// A shown list, as the server dialog shows it.
std::unique_ptr<TyFileSystemListExplorer> NewList() {
    auto list = std::make_unique<TyFileSystemListExplorer>();
    list->resize(800, 600);
    list->show();
    Settle();
    return list;
}

void BM_FillListWith10000Files(benchmark::State &State) {
    std::unique_ptr<TyFileSystemListExplorer> list;
    for (auto _ : State) {
        State.PauseTiming();
        // The last round's list goes outside the timing: emptying it is no
        // part of a fill.
        list = NewList();
        State.ResumeTiming();
        list->Open(Folder().URL);
        list->repaint();
        State.counters["rows"] = list->getCount();
    }
}
BENCHMARK(BM_FillListWith10000Files)->Unit(benchmark::kMillisecond)->Iterations(5);

double Median(std::vector<double> Values) { return Quantile(std::move(Values), 0.5); }

// The fill and `ls -l` in alternate rounds of one run, so that a busy
// moment of the shared machine weighs on both; the ratio of the medians.
void BM_FillAgainstLsL(benchmark::State &State) {
    const QByteArray command = "ls -l '" + Folder().Path.toUtf8() + "' > /dev/null";
    std::vector<double> fills, lists;
    std::unique_ptr<TyFileSystemListExplorer> list;
    for (auto _ : State) {
        list = NewList();
        fills.push_back(Seconds([&] {
            list->Open(Folder().URL);
            list->repaint();
        }));
        lists.push_back(Seconds([&] {
            if (std::system(command.constData()) != 0)
                State.SkipWithError("ls -l failed");
        }));
    }
    State.counters["fill_ms"] = Median(fills) * 1000;
    State.counters["ls_l_ms"] = Median(lists) * 1000;
    State.counters["x_ls_l"] = Median(fills) / Median(lists);
}
BENCHMARK(BM_FillAgainstLsL)->Unit(benchmark::kMillisecond)->Iterations(15);

// The registry's listing alone: the display nodes the list is filled from.
void BM_ListingOf10000Files(benchmark::State &State) {
    const Ref<IyFileSystemID> id = FileSystems()->URLToID(Folder().URL);
    for (auto _ : State) {
        int count = 0;
        for (const Ref<IyFileSystemIterator> it = id->OpenIterator(QString()); !it->getIsDone(); it->Next())
            count += bool(it->getCurrentNode());
        State.counters["nodes"] = count;
    }
}
BENCHMARK(BM_ListingOf10000Files)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LsLOf10000Files(benchmark::State &State) {
    const QByteArray command = "ls -l '" + Folder().Path.toUtf8() + "' > /dev/null";
    for (auto _ : State)
        if (std::system(command.constData()) != 0)
            State.SkipWithError("ls -l failed");
}
BENCHMARK(BM_LsLOf10000Files)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RefillAfterOneNewFile(benchmark::State &State) {
    std::unique_ptr<TyFileSystemListExplorer> list = NewList();
    list->Open(Folder().URL);
    int n = 0;
    for (auto _ : State) {
        State.PauseTiming();
        const QString name = Folder().Path + QStringLiteral("/new%1.xml").arg(n++);
        QFile(name).open(QIODevice::WriteOnly);
        State.ResumeTiming();
        list->RefreshFolder();
        list->repaint();
        State.PauseTiming();
        State.counters["reused"] = list->getLastFillReusedCount();
        QFile::remove(name);
        list->RefreshFolder();
        State.ResumeTiming();
    }
}
BENCHMARK(BM_RefillAfterOneNewFile)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    Folder();
    benchmark::Initialize(&argc, argv);
    TyTimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("BM_FillListWith10000Files", "BM_LsLOf10000Files", "fill of 10,000 files / ls -l", 1.5);
    reporter.PrintRatio("BM_ListingOf10000Files", "BM_LsLOf10000Files", "the registry's listing alone / ls -l", 1.5);
    reporter.PrintRatio("BM_RefillAfterOneNewFile", "BM_FillListWith10000Files", "refill after one new file / fill",
                        1.1);
    benchmark::Shutdown();
    return 0;
}
