// The themed lists against Qt's own views, offscreen. A section of
// benchmarks adds the ratios it reports with a TyListsRatio; all of them are
// printed after the runs.
#include "BenchGui.h"

#include <memory>

namespace {

struct TyListsRatioEntry {
    const char *Ours, *Peer, *What;
    double Goal;
};

std::vector<TyListsRatioEntry> &ListsRatios() {
    static std::vector<TyListsRatioEntry> Ratios;
    return Ratios;
}

// Registers a ratio of two benchmarks' times (names as reported) to print.
struct TyListsRatio {
    TyListsRatio(const char *Ours, const char *Peer, const char *What, double Goal) {
        ListsRatios().push_back({Ours, Peer, What, Goal});
    }
};

class TyListsRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &Reports) override {
        for (const Run &Report : Reports)
            if (Report.iterations > 0 && Report.run_type == Run::RT_Iteration)
                Times[Report.benchmark_name()] = Report.real_accumulated_time / double(Report.iterations);
        ConsoleReporter::ReportRuns(Reports);
    }
    std::map<std::string, double> Times;
};

} // namespace

// Sections appended below register their benchmarks and ratios statically,
// before this runs.
int main(int argc, char **argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication Application(argc, argv);
    benchmark::Initialize(&argc, argv);
    TyListsRatioReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    for (const TyListsRatioEntry &Ratio : ListsRatios()) {
        const auto A = Reporter.Times.find(Ratio.Ours), B = Reporter.Times.find(Ratio.Peer);
        if (A != Reporter.Times.end() && B != Reporter.Times.end() && B->second > 0)
            std::printf("%s: %.2f (goal: at most %.1f)\n", Ratio.What, A->second / B->second, Ratio.Goal);
    }
    benchmark::Shutdown();
    return 0;
}

// ---------------------------------------------------------------------------
// The list view: sorting 50,000 rows by a column against a
// QSortFilterProxyModel sorting the same rows, each under a tree view of
// 400 × 600; and making the last of 100,000 rows current and visible.

#include "Windows/Controls/ListViewW_y.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTreeView>

#include <random>

namespace {

constexpr int ListViewSortRows = 50000;
constexpr int ListViewSelectRows = 100000;

// Row I's caption and a shuffled key, the same for both sides.
std::vector<std::pair<QString, QString>> ListViewBenchRows(int Count) {
    std::vector<std::pair<QString, QString>> Rows;
    Rows.reserve(size_t(Count));
    std::mt19937 Random(86);
    for (int I = 0; I < Count; ++I)
        Rows.emplace_back(QStringLiteral("document-%1.xml").arg(Random() % 1000000, 6, 10, QChar(u'0')),
                          QString::number(Random()));
    return Rows;
}

int32_t ListViewBenchCompare(const TListItem &A, const TListItem &B, int32_t Key) {
    const int32_t Column = Key > 0 ? Key - 1 : ~Key;
    const int32_t Order = A.Caption(Column).compare(B.Caption(Column));
    return Key > 0 ? Order : -Order;
}

std::unique_ptr<TListViewW> ListViewBenchList(int Count) {
    auto List = std::make_unique<TListViewW>();
    List->setViewStyle(TViewStyle::vsReport);
    List->InsertColumnAtEnd()->setCaptionW(QStringLiteral("Name"));
    List->InsertColumnAtEnd()->setCaptionW(QStringLiteral("Key"));
    List->BeginUpdate();
    for (const auto &[Name, Key] : ListViewBenchRows(Count)) {
        TListItem *Row = List->InsertRowBefore(nullptr);
        List->setRowCaption(Row, 0, Name);
        List->setRowCaption(Row, 1, Key);
    }
    List->EndUpdate();
    List->resize(400, 600);
    List->show();
    Settle();
    return List;
}

void BM_ListViewWSort50000(benchmark::State &State) {
    const std::unique_ptr<TListViewW> List = ListViewBenchList(ListViewSortRows);
    for (auto _ : State) {
        State.PauseTiming();
        List->CustomSort(ListViewBenchCompare, 1, TListViewWSortDirection::dirSortUp);
        State.ResumeTiming();
        List->CustomSort(ListViewBenchCompare, 0, TListViewWSortDirection::dirSortUp);
    }
    if (List->getItem(0)->getCaptionW(0) > List->getItem(1)->getCaptionW(0))
        State.SkipWithError("the rows are not sorted");
}
BENCHMARK(BM_ListViewWSort50000)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_QSortFilterProxySort50000(benchmark::State &State) {
    QStandardItemModel Source(0, 2);
    for (const auto &[Name, Key] : ListViewBenchRows(ListViewSortRows))
        Source.appendRow({new QStandardItem(Name), new QStandardItem(Key)});
    QSortFilterProxyModel Proxy;
    Proxy.setSourceModel(&Source);
    QTreeView View;
    View.setRootIsDecorated(false);
    View.setUniformRowHeights(true);
    View.setModel(&Proxy);
    View.resize(400, 600);
    View.show();
    Settle();
    for (auto _ : State) {
        State.PauseTiming();
        Proxy.sort(1, Qt::AscendingOrder);
        State.ResumeTiming();
        Proxy.sort(0, Qt::AscendingOrder);
    }
}
BENCHMARK(BM_QSortFilterProxySort50000)->Unit(benchmark::kMillisecond)->Iterations(10);

const TyListsRatio ListViewSortRatio("BM_ListViewWSort50000/iterations:10",
                                     "BM_QSortFilterProxySort50000/iterations:10",
                                     "sorting 50,000 rows of the list view / QSortFilterProxyModel", 1.5);

// The last row made current and selected, scrolled into view and painted,
// then the first again.
void BM_ListViewWSelectLast100000(benchmark::State &State) {
    const std::unique_ptr<TListViewW> List = ListViewBenchList(ListViewSelectRows);
    for (auto _ : State) {
        List->setItemIndex(ListViewSelectRows - 1);
        List->getListView()->viewport()->repaint();
        List->setItemIndex(0);
        List->getListView()->viewport()->repaint();
    }
}
BENCHMARK(BM_ListViewWSelectLast100000)->Unit(benchmark::kMicrosecond);

void BM_QTreeViewSelectLast100000(benchmark::State &State) {
    QStandardItemModel Model(0, 2);
    for (const auto &[Name, Key] : ListViewBenchRows(ListViewSelectRows))
        Model.appendRow({new QStandardItem(Name), new QStandardItem(Key)});
    QTreeView View;
    View.setRootIsDecorated(false);
    View.setUniformRowHeights(true);
    View.setSelectionBehavior(QAbstractItemView::SelectRows);
    View.setModel(&Model);
    View.resize(400, 600);
    View.show();
    Settle();
    for (auto _ : State) {
        View.setCurrentIndex(Model.index(ListViewSelectRows - 1, 0));
        View.scrollTo(Model.index(ListViewSelectRows - 1, 0));
        View.viewport()->repaint();
        View.setCurrentIndex(Model.index(0, 0));
        View.scrollTo(Model.index(0, 0));
        View.viewport()->repaint();
    }
}
BENCHMARK(BM_QTreeViewSelectLast100000)->Unit(benchmark::kMicrosecond);

const TyListsRatio ListViewSelectRatio("BM_ListViewWSelectLast100000", "BM_QTreeViewSelectLast100000",
                                       "selecting the last and the first of 100,000 rows / QTreeView", 1.5);

} // namespace
