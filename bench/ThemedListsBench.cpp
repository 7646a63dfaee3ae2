// The themed lists and trees against Qt's own views, offscreen.

#include <benchmark/benchmark.h>

// ---------------------------------------------------------------------------
// Tree view: expanding a node of 10,000 children and painting the first
// page, against a QTreeWidget doing the same (both with uniform rows).

#include "Windows/Controls/TreeViewW_y.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTreeWidget>

#include <cstdlib>

namespace {

constexpr int TreeBenchChildren = 10000;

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

void SettleTreeBench() {
    for (int I = 0; I < 3; ++I)
        QApplication::processEvents();
}

void BM_TreeViewWExpand10000Children(benchmark::State &State) {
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
    Form.show();
    SettleTreeBench();
    QWidget *Viewport = Tree->getTreeViewExtra()->viewport();
    for (auto _ : State) {
        QString Error;
        if (!Tree->Expand(Root, Error))
            State.SkipWithError("expand refused");
        Viewport->repaint();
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
    Tree->setUniformRowHeights(true);
    auto *Root = new QTreeWidgetItem(Tree, QStringList{QStringLiteral("root")});
    QList<QTreeWidgetItem *> Children;
    Children.reserve(TreeBenchChildren);
    for (int I = 0; I < TreeBenchChildren; ++I)
        Children << new QTreeWidgetItem(QStringList{QStringLiteral("item %1").arg(I)});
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
    QKeyEvent Press(QEvent::KeyPress, K, Qt::NoModifier);
    QApplication::sendEvent(View, &Press);
    QKeyEvent Release(QEvent::KeyRelease, K, Qt::NoModifier);
    QApplication::sendEvent(View, &Release);
}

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
    QWidget *View = Tree->getTreeViewExtra();
    for (auto _ : State) {
        TreeBenchKey(View, Qt::Key_End);
        Tree->getTreeViewExtra()->viewport()->repaint();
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

BENCHMARK_MAIN();
