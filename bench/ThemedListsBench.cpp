// The themed lists against Qt's own views, offscreen: Refresh and first paint
// of a virtual list box of 100,000 items against a QListView over a
// QStringListModel: with the widest text given against uniform item sizes
// (how a long list is set up), and with every text measured against Qt's
// default, which asks every item's size; and one visible page painted at
// row 0 and at row 99,000. A section of benchmarks adds the ratios it reports with a
// TyListsRatio; all of them are printed after the runs.
#include "BenchGui.h"

#include "Controls/VirtualListBoxW_y.h"

#include <QListView>
#include <QStringListModel>

#include <memory>

namespace {

// The pointers are kept, not the characters, so the strings must outlive the runs, as literals do.
struct TyListsRatioEntry {
    const char *Ours, *Peer, *What;
    double Goal;
};

// A static inside a function exists from its first call, so the ratio objects can add to it while
// the program's other statics are still being set up.
std::vector<TyListsRatioEntry> &ListsRatios() {
    static std::vector<TyListsRatioEntry> Ratios;
    return Ratios;
}

// Registers a ratio of two benchmarks' times (names as reported) to print.
struct TyListsRatio {
    // The object holds nothing itself; its constructor only adds the entry, so a const object at
    // file level is enough to register a ratio before main runs.
    TyListsRatio(const char *Ours, const char *Peer, const char *What, double Goal) {
        ListsRatios().push_back({Ours, Peer, What, Goal});
    }
};

constexpr int ListsItemCount = 100000;

// Built on the first call and shared by both sides. The benchmarks call it once before their
// loops, so that building 100,000 strings is not timed.
const QStringList &ListsTexts() {
    static const QStringList Texts = [] {
        QStringList Result;
        Result.reserve(ListsItemCount);
        // The number is padded to six digits: 42 gives "element 000042 of the list". The highest,
        // 99999, has five, so no text outgrows the others.
        for (int I = 0; I < ListsItemCount; ++I)
            // One length for every text, so that pages compare alike.
            Result << QStringLiteral("element %1 of the list").arg(I, 6, 10, QChar(u'0'));
        return Result;
    }();
    return Texts;
}

// A shown form holding a virtual list box over the texts, not yet refreshed.
struct TyVirtualListForm {
    // Declared before Box, whose initializer needs its address. As the parent it also deletes the
    // box, so Box is a plain pointer that nobody here frees.
    QWidget Form;
    TVirtualListBoxW *Box = new TVirtualListBoxW(&Form);
    explicit TyVirtualListForm(bool WidthMax) {
        Form.resize(320, 480);
        Box->setGeometry(0, 0, 320, 480);
        // The box is handed no list of texts: it asks these handlers for the count and for a text
        // by its index from 0. They are set before the form is shown, so they are in place for
        // whatever showing asks.
        Box->OnGetItemCount = [](TVirtualListBoxW *, int32_t &Count) { Count = ListsItemCount; };
        Box->OnGetItemText = [](TVirtualListBoxW *, int32_t I, QString &Text) { Text = ListsTexts()[I]; };
        if (WidthMax)
            Box->OnGetItemTextWidthMax = [](TVirtualListBoxW *, int32_t &Max) { Max = 300; };
        Form.show();
        Settle();
    }
};

// Refresh and the first paint; WidthMax: the owner gives the widest text,
// as an owner of a long list does, else every text is measured.
void BM_VirtualListRefreshAndPaint(benchmark::State &State) {
    // Called for its effect alone: the texts exist before the first round starts.
    ListsTexts();
    double Refreshing = 0, Painting = 0;
    for (auto _ : State) {
        // A first paint happens once per box, so each round gets a new form, built and later
        // destroyed while the clock stands.
        State.PauseTiming();
        auto Form = std::make_unique<TyVirtualListForm>(State.range(0) != 0);
        State.ResumeTiming();
        // The two parts are summed apart from the benchmark's own time, which covers both and
        // could not tell them from each other.
        Refreshing += Seconds([&] { Form->Box->Refresh(); });
        // repaint paints before it returns, whereas update would only post a request and leave the
        // painting outside the measurement.
        Painting += Seconds([&] { Form->Form.repaint(); });
        State.PauseTiming();
        benchmark::DoNotOptimize(Form->Box->getItemCount());
        Form.reset();
        State.ResumeTiming();
    }
    // The sums are in seconds, so 0.5 s over 10 rounds is reported as 50 ms.
    State.counters["refresh_ms"] = 1000 * Refreshing / double(State.iterations());
    State.counters["paint_ms"] = 1000 * Painting / double(State.iterations());
}
// Argument 0 has every text measured, 1 gives the widest text. Argument and count both enter the
// reported name, as in /0/iterations:10, which the ratios below quote.
BENCHMARK(BM_VirtualListRefreshAndPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

// The peer: the model takes the texts and the view paints them.
void BM_QListViewRefreshAndPaint(benchmark::State &State) {
    ListsTexts();
    double Refreshing = 0, Painting = 0;
    for (auto _ : State) {
        State.PauseTiming();
        auto Form = std::make_unique<QWidget>();
        Form->resize(320, 480);
        auto *View = new QListView(Form.get());
        View->setGeometry(0, 0, 320, 480);
        // With uniform sizes the view takes one item's size for all; without, it asks for each.
        // The argument thus has the same sense as in BM_VirtualListRefreshAndPaint, and equal
        // arguments are compared.
        View->setUniformItemSizes(State.range(0) != 0);
        auto *Model = new QStringListModel(View);
        // The model is still empty while the form is shown, so the texts first reach the view
        // inside the timed part.
        View->setModel(Model);
        Form->show();
        Settle();
        State.ResumeTiming();
        Refreshing += Seconds([&] {
            Model->setStringList(ListsTexts());
            // A changed model only schedules a layout in the view; this call does it at once, so
            // it counts as refreshing rather than as painting.
            View->doItemsLayout();
        });
        Painting += Seconds([&] { Form->repaint(); });
        State.PauseTiming();
        benchmark::DoNotOptimize(Model->rowCount());
        Form.reset();
        State.ResumeTiming();
    }
    State.counters["refresh_ms"] = 1000 * Refreshing / double(State.iterations());
    State.counters["paint_ms"] = 1000 * Painting / double(State.iterations());
}
BENCHMARK(BM_QListViewRefreshAndPaint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(10);

// One page of rows painted with the list scrolled to the row given.
void BM_VirtualListPageAt(benchmark::State &State) {
    // One form serves all rounds: here only the repeated painting matters, not the first.
    TyVirtualListForm Form(true);
    Form.Box->Refresh();
    Form.Box->setMultiSelect(true);
    const int32_t Top = int32_t(State.range(0));
    // Both positions get a selection at the same offset from the top, rows 3 and 5 or rows 99,003
    // and 99,005, so that the two pages have like work to paint.
    Form.Box->Select(Top + 3, TSelectionType::stSelect, true);
    Form.Box->Select(Top + 5, TSelectionType::stInterval, true);
    // Set after the selecting, so that this call has the last word on which row stands at the top.
    Form.Box->setVisibleFirstIndex(Top);
    Settle();
    QWidget *Viewport = Form.Box->getView()->viewport();
    for (auto _ : State)
        Viewport->repaint();
    // Read back from the box, so the output shows the row really painted from rather than the one
    // asked for.
    State.counters["top"] = Form.Box->getVisibleFirstIndex();
}
// MinTime enters the reported name as /min_time:1.000, which PageRatio quotes.
BENCHMARK(BM_VirtualListPageAt)->Arg(0)->Arg(99000)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// Each ratio pairs the runs of equal argument: 0 with 0, where both sides look at every item, and
// 1 with 1, where neither has to.
const TyListsRatio
    RefreshRatio("BM_VirtualListRefreshAndPaint/0/iterations:10", "BM_QListViewRefreshAndPaint/0/iterations:10",
                 "Refresh and first paint of 100,000 items, each text measured / QListView sizing each item", 1.5);
const TyListsRatio
    RefreshWidthMaxRatio("BM_VirtualListRefreshAndPaint/1/iterations:10", "BM_QListViewRefreshAndPaint/1/iterations:10",
                         "Refresh and first paint of 100,000 items, widest text given / QListView of uniform items",
                         1.5);
// The peer here is the same benchmark at row 0. A goal of 1.1 lets a page deep in the list cost a
// tenth more than the first one.
const TyListsRatio PageRatio("BM_VirtualListPageAt/99000/min_time:1.000", "BM_VirtualListPageAt/0/min_time:1.000",
                             "a page painted at row 99,000 / at row 0", 1.1);

// Prints the usual console table and also keeps the times by benchmark name, so that main can form
// the ratios once all runs are over.
class TyListsRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &Reports) override {
        // Aggregates such as means are passed over, and so are runs without iterations, which
        // would divide by zero. The library gives accumulated times: 2 s over 10 iterations is
        // kept as 0.2 s. A name reported again replaces its earlier entry.
        for (const Run &Report : Reports)
            if (Report.iterations > 0 && Report.run_type == Run::RT_Iteration)
                Times[Report.benchmark_name()] = {Report.real_accumulated_time / double(Report.iterations),
                                                  Report.cpu_accumulated_time / double(Report.iterations)};
        // Without the call to the base class the table would not be printed.
        ConsoleReporter::ReportRuns(Reports);
    }
    // Real and processor time of one iteration.
    std::map<std::string, std::pair<double, double>> Times;
};

} // namespace

// Sections appended below register their benchmarks and ratios statically,
// before this runs.
int main(int argc, char **argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Widgets need the application object, so it is built before any benchmark runs and lives
    // until main returns.
    QApplication Application(argc, argv);
    benchmark::Initialize(&argc, argv);
    TyListsRatioReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    // The goals are only printed beside the ratios; missing one does not change the exit code.
    for (const TyListsRatioEntry &Ratio : ListsRatios()) {
        const auto A = Reporter.Times.find(Ratio.Ours), B = Reporter.Times.find(Ratio.Peer);
        // A ratio is left out when either side did not run, for instance because a filter was
        // given, or when a peer time is zero. Otherwise ours is divided by the peer's, so 3 ms
        // against 2 ms prints 1.50.
        if (A != Reporter.Times.end() && B != Reporter.Times.end() && B->second.first > 0 && B->second.second > 0)
            std::printf("%s: %.2f, processor time %.2f (goal: at most %.1f)\n", Ratio.What,
                        A->second.first / B->second.first, A->second.second / B->second.second, Ratio.Goal);
    }
    benchmark::Shutdown();
    return 0;
}

// ---------------------------------------------------------------------------
// Tree view: expanding a node of 10,000 children and painting the first
// page, against a QTreeWidget doing the same (both with uniform rows).

#include "Controls/TreeViewW_y.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTreeWidget>

#include <cstdlib>

namespace {

constexpr int TreeBenchChildren = 10000;

// Returns at once when an application exists, as it does when main has built one. Otherwise it
// makes one that is never deleted; its argument count and vector are static because QApplication
// keeps referring to them.
void EnsureTreeBenchApplication() {
    if (QCoreApplication::instance())
        return;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int Argc = 1;
    static char Name[] = "bench_ThemedListsBench";
    static char *Argv[] = {Name, nullptr};
    static QApplication *Application = new QApplication(Argc, Argv);
    (void)Application;
}

// Handling one event can post others, such as a paint after a layout, so the queue is worked off
// three times.
void SettleTreeBench() {
    for (int I = 0; I < 3; ++I)
        QApplication::processEvents();
}

// The tree is filled once, outside the time. Each round times one expand with its paint and closes
// the node again with the clock stopped.
void BM_TreeViewWExpand10000Children(benchmark::State &State) {
    EnsureTreeBenchApplication();
    QWidget Form;
    Form.resize(400, 600);
    auto *Tree = new TTreeViewW(&Form);
    Tree->setGeometry(0, 0, 400, 600);
    // The first argument is the parent: null here for a top node, Root for the children below.
    const Ref<IyTreeNode> Root = Tree->InsertBefore(nullptr, nullptr);
    Root->setCaptionW(QStringLiteral("root"));
    // The 10,000 insertions stand between BeginUpdate and EndUpdate, which must stay paired, and
    // the update ends before the form is shown.
    Tree->BeginUpdate();
    for (int I = 0; I < TreeBenchChildren; ++I)
        Tree->InsertBefore(Root, nullptr)->setCaptionW(QStringLiteral("item %1").arg(I));
    Tree->EndUpdate();
    Form.show();
    SettleTreeBench();
    QWidget *Viewport = Tree->getTreeViewExtra()->viewport();
    for (auto _ : State) {
        QString Error;
        // A refused expand is reported as an error, because painting a node that stayed closed
        // would say nothing about expanding.
        if (!Tree->Expand(Root, Error))
            State.SkipWithError("expand refused");
        Viewport->repaint();
        // The closed tree is painted too before the clock goes on, so that no painting left over
        // from the collapse falls into the next expand.
        State.PauseTiming();
        Tree->Collapse(Root);
        Viewport->repaint();
        State.ResumeTiming();
    }
}
BENCHMARK(BM_TreeViewWExpand10000Children)->Unit(benchmark::kMillisecond);

void BM_QTreeWidgetExpand10000Children(benchmark::State &State) {
    EnsureTreeBenchApplication();
    QWidget Form;
    Form.resize(400, 600);
    auto *Tree = new QTreeWidget(&Form);
    Tree->setGeometry(0, 0, 400, 600);
    Tree->setHeaderHidden(true);
    // Lets the view take one row's height for all rows instead of asking each of the 10,000.
    Tree->setUniformRowHeights(true);
    auto *Root = new QTreeWidgetItem(Tree, QStringList{QStringLiteral("root")});
    QList<QTreeWidgetItem *> Children;
    Children.reserve(TreeBenchChildren);
    for (int I = 0; I < TreeBenchChildren; ++I)
        Children << new QTreeWidgetItem(QStringList{QStringLiteral("item %1").arg(I)});
    // The items are made without a parent and handed over in one call, which inserts them as one
    // block; from then on the root item owns them.
    Root->addChildren(Children);
    Form.show();
    SettleTreeBench();
    QWidget *Viewport = Tree->viewport();
    for (auto _ : State) {
        Root->setExpanded(true);
        Viewport->repaint();
        State.PauseTiming();
        Root->setExpanded(false);
        Viewport->repaint();
        State.ResumeTiming();
    }
}
BENCHMARK(BM_QTreeWidgetExpand10000Children)->Unit(benchmark::kMillisecond);

// The End key on an open node of 10,000 children: the last row selected,
// scrolled into view and painted.
void TreeBenchKey(QWidget *View, int K) {
    // A navigation key carries no text, unlike the typed characters of an edit.
    QKeyEvent Press(QEvent::KeyPress, K, Qt::NoModifier);
    QApplication::sendEvent(View, &Press);
    QKeyEvent Release(QEvent::KeyRelease, K, Qt::NoModifier);
    QApplication::sendEvent(View, &Release);
}

// The node is opened and selected before the loop, so every round starts at the root, far from the
// row the End key goes to.
void BM_TreeViewWEndKeyOver10000Children(benchmark::State &State) {
    EnsureTreeBenchApplication();
    QWidget Form;
    Form.resize(400, 600);
    auto *Tree = new TTreeViewW(&Form);
    Tree->setGeometry(0, 0, 400, 600);
    const Ref<IyTreeNode> Root = Tree->InsertBefore(nullptr, nullptr);
    Root->setCaptionW(QStringLiteral("root"));
    Tree->BeginUpdate();
    for (int I = 0; I < TreeBenchChildren; ++I)
        Tree->InsertBefore(Root, nullptr)->setCaptionW(QStringLiteral("item %1").arg(I));
    Tree->EndUpdate();
    QString Error;
    Tree->Expand(Root, Error);
    Tree->Select(Root);
    Form.show();
    SettleTreeBench();
    // The keys go to the view, which handles them, while the repaints go to its viewport, where
    // the rows are drawn.
    QWidget *View = Tree->getTreeViewExtra();
    for (auto _ : State) {
        TreeBenchKey(View, Qt::Key_End);
        Tree->getTreeViewExtra()->viewport()->repaint();
        // Home takes the selection back to the top, untimed. Without it the next End would find
        // the last row already current and have nothing to scroll.
        State.PauseTiming();
        TreeBenchKey(View, Qt::Key_Home);
        Tree->getTreeViewExtra()->viewport()->repaint();
        State.ResumeTiming();
    }
}
BENCHMARK(BM_TreeViewWEndKeyOver10000Children)->Unit(benchmark::kMillisecond);

void BM_QTreeWidgetEndKeyOver10000Children(benchmark::State &State) {
    EnsureTreeBenchApplication();
    QWidget Form;
    Form.resize(400, 600);
    auto *Tree = new QTreeWidget(&Form);
    Tree->setGeometry(0, 0, 400, 600);
    Tree->setHeaderHidden(true);
    Tree->setUniformRowHeights(true);
    auto *Root = new QTreeWidgetItem(Tree, QStringList{QStringLiteral("root")});
    QList<QTreeWidgetItem *> Children;
    for (int I = 0; I < TreeBenchChildren; ++I)
        Children << new QTreeWidgetItem(QStringList{QStringLiteral("item %1").arg(I)});
    Root->addChildren(Children);
    // The item is already in the tree at this point, which setExpanded needs to have an effect.
    Root->setExpanded(true);
    Tree->setCurrentItem(Root);
    Form.show();
    SettleTreeBench();
    for (auto _ : State) {
        TreeBenchKey(Tree, Qt::Key_End);
        Tree->viewport()->repaint();
        State.PauseTiming();
        TreeBenchKey(Tree, Qt::Key_Home);
        Tree->viewport()->repaint();
        State.ResumeTiming();
    }
}
BENCHMARK(BM_QTreeWidgetEndKeyOver10000Children)->Unit(benchmark::kMillisecond);

} // namespace

// ---------------------------------------------------------------------------
// The list view: sorting 50,000 rows by a column against a
// QSortFilterProxyModel sorting the same rows, each under a tree view of
// 400 × 600; and making the last of 100,000 rows current and visible.

#include "Controls/ListViewW_y.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTreeView>

#include <random>

namespace {

// The benchmarks' names and the printed texts spell these two counts out, so a change here has to
// be carried over to them.
constexpr int ListViewSortRows = 50000;
constexpr int ListViewSelectRows = 100000;

// Row I's caption and a shuffled key, the same for both sides.
std::vector<std::pair<QString, QString>> ListViewBenchRows(int Count) {
    std::vector<std::pair<QString, QString>> Rows;
    Rows.reserve(size_t(Count));
    // The fixed seed makes each call yield the same rows, which is what lets the list and its peer
    // sort the same data although each builds its own.
    std::mt19937 Random(86);
    // Names are padded, as in document-000042.xml, so they sort as text in the order of their
    // numbers, and they can repeat. Keys are not padded and sort as text too, 10 before 9.
    for (int I = 0; I < Count; ++I)
        Rows.emplace_back(QStringLiteral("document-%1.xml").arg(Random() % 1000000, 6, 10, QChar(u'0')),
                          QString::number(Random()));
    return Rows;
}

// The sign of Key is the direction and its size the column counted from 1: 2 is column 1
// ascending, -2 is column 1 descending, as ~(-2) is 1. Counting from 1 gives column 0 a sign as
// well; a Key of 0 would yield column -1 and must not be passed.
int32_t ListViewBenchCompare(const TListItem &A, const TListItem &B, int32_t Key) {
    const int32_t Column = Key > 0 ? Key - 1 : ~Key;
    const int32_t Order = A.Caption(Column).compare(B.Caption(Column));
    return Key > 0 ? Order : -Order;
}

// Builds, fills and shows a list of two columns for the sort and the selection benchmark. It has
// no parent, so the caller's unique_ptr is what deletes it.
std::unique_ptr<TListViewW> ListViewBenchList(int Count) {
    auto List = std::make_unique<TListViewW>();
    List->setViewStyle(TViewStyle::vsReport);
    List->InsertColumnAtEnd()->setCaptionW(QStringLiteral("Name"));
    List->InsertColumnAtEnd()->setCaptionW(QStringLiteral("Key"));
    // The rows go in between BeginUpdate and EndUpdate, which must stay paired; the list is shown
    // only after that.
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
        // Sorting by the random keys first, untimed, mixes the names again. Otherwise every round
        // after the first would sort rows already in order.
        List->CustomSort(ListViewBenchCompare, 1, TListViewWSortDirection::dirSortUp);
        State.ResumeTiming();
        List->CustomSort(ListViewBenchCompare, 0, TListViewWSortDirection::dirSortUp);
    }
    // A spot check of the first two rows, to notice a sort that did nothing. Equal names pass,
    // since names can repeat.
    if (List->getItem(0)->getCaptionW(0) > List->getItem(1)->getCaptionW(0))
        State.SkipWithError("the rows are not sorted");
}
BENCHMARK(BM_ListViewWSort50000)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_QSortFilterProxySort50000(benchmark::State &State) {
    QStandardItemModel Source(0, 2);
    // The model takes over the items appended to it.
    for (const auto &[Name, Key] : ListViewBenchRows(ListViewSortRows))
        Source.appendRow({new QStandardItem(Name), new QStandardItem(Key)});
    // Source, proxy and view are declared in this order so that they are destroyed in reverse, the
    // view before the models it reads from.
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
        // The same untimed mixing by key as for the list view. By default the proxy compares the
        // display texts with regard to case, as ListViewBenchCompare does.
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
    // Filled once with 100,000 rows; the rounds only move the current row.
    const std::unique_ptr<TListViewW> List = ListViewBenchList(ListViewSelectRows);
    for (auto _ : State) {
        // Indexes count from 0, so the last row is 99,999. A round times both jumps, each with its
        // own repaint, so that the second cannot hide the painting of the first.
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
    // Whole rows are selected, so both cells of the current row are painted as selected.
    View.setSelectionBehavior(QAbstractItemView::SelectRows);
    View.setModel(&Model);
    View.resize(400, 600);
    View.show();
    Settle();
    for (auto _ : State) {
        // One iteration here is also two jumps and two repaints, to match the list view's.
        View.setCurrentIndex(Model.index(ListViewSelectRows - 1, 0));
        View.scrollTo(Model.index(ListViewSelectRows - 1, 0));
        View.viewport()->repaint();
        View.setCurrentIndex(Model.index(0, 0));
        View.scrollTo(Model.index(0, 0));
        View.viewport()->repaint();
    }
}
BENCHMARK(BM_QTreeViewSelectLast100000)->Unit(benchmark::kMicrosecond);

// Neither benchmark fixes its iterations or has arguments, so the reported names are the plain
// function names.
const TyListsRatio ListViewSelectRatio("BM_ListViewWSelectLast100000", "BM_QTreeViewSelectLast100000",
                                       "selecting the last and the first of 100,000 rows / QTreeView", 1.5);

} // namespace
