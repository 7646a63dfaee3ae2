// The program's popup menus and idle action updates against Qt's plain
// forms: a popup of 40 actions with icons and shortcuts (layout and first
// paint) against a plain QMenu of 40 actions (goal: at most 2 times), and an
// idle update of 150 unchanged actions against calling their handlers
// directly (goal: at most 1.5 times, no repaint).

#include <QColor>

#include "BenchGui.h"

#include "Controls/ActionBars_y.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <map>

namespace {

const char *const Icon = "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
                         "<rect x='2' y='2' width='12' height='12' fill='#242424'/></svg>";

// Asking for the size hint makes the menu lay out its items, and rendering into an image paints
// them without showing a window. Both popup benchmarks go through here, so they differ only in the
// menu and its actions.
void LayoutAndPaint(QMenu &Menu) {
    const QSize Size = Menu.sizeHint();
    Menu.resize(Size);
    QImage Image(Size, QImage::Format_RGB32);
    Menu.render(&Image);
    benchmark::DoNotOptimize(Image.bits());
}

void BM_ProgramPopup40(benchmark::State &State) {
    TActionManagerW Manager;
    auto *Images = new TySVGImageListComponent(&Manager);
    Images->AddSVG(QString::fromUtf8(Icon));
    Manager.setImages(Images);
    std::vector<TActionW *> Actions;
    for (int I = 0; I < 40; ++I) {
        TActionW *Action = Manager.AddAction(QStringLiteral("&Command number %1").arg(I), 0);
        // The remainder keeps the key within A to Z: action 25 gets Ctrl+Z and action 26 starts
        // again with Ctrl+A.
        Action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_A + I % 26)));
        Actions.push_back(Action);
    }
    // The manager and the actions are made once, outside the timing. Each round pays for building
    // a menu, filling it, laying it out, painting it and destroying it.
    for (auto _ : State) {
        TActionPopupMenuW Menu;
        Menu.setActionManagerW(&Manager);
        for (TActionW *Action : Actions)
            Menu.addAction(Action);
        LayoutAndPaint(Menu);
    }
}
BENCHMARK(BM_ProgramPopup40)->Unit(benchmark::kMicrosecond);

void BM_PlainQMenu40(benchmark::State &State) {
    // Owns the actions and outlives every menu. Adding an existing action to a QMenu does not hand
    // over ownership, so each round can use the same 40.
    QObject Owner;
    std::vector<QAction *> Actions;
    for (int I = 0; I < 40; ++I) {
        auto *Action = new QAction(QStringLiteral("&Command number %1").arg(I), &Owner);
        Action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_A + I % 26)));
        Actions.push_back(Action);
    }
    for (auto _ : State) {
        QMenu Menu;
        for (QAction *Action : Actions)
            Menu.addAction(Action);
        LayoutAndPaint(Menu);
    }
}
BENCHMARK(BM_PlainQMenu40)->Unit(benchmark::kMicrosecond);

// 150 actions on a shown toolbar whose update handlers change nothing.
struct TyIdleFixture {
    // Has to stay the first member: members are initialised in the order they are declared, and
    // the manager and the toolbar are given its address.
    QWidget Window;
    TActionManagerW *Manager = new TActionManagerW(&Window);
    TActionToolBarW *Toolbar = new TActionToolBarW(&Window);
    std::vector<TActionW *> Actions;
    int64_t Handled = 0;
    int Paints = 0;
    TyIdleFixture() {
        std::vector<QAction *> Clients;
        for (int I = 0; I < 150; ++I) {
            TActionW *Action = Manager->AddAction(QStringLiteral("A%1").arg(I));
            // The handler keeps a pointer to the fixture, so the fixture must outlive each update.
            // It sets the enabled state an action already has, which makes every update one
            // without a change.
            Action->OnUpdate = [this](TActionW *Sender) {
                ++Handled;
                Sender->setEnabled(true);
            };
            Actions.push_back(Action);
            Clients.push_back(Action);
        }
        Toolbar->setActionManagerW(Manager);
        Toolbar->setActionClients(Clients);
        Toolbar->resize(4000, 30);
        Window.resize(4000, 40);
        Window.show();
        // Lets the first layout and paint of the shown window happen here, before anything is
        // timed or counted.
        QApplication::processEvents();
    }
};

void BM_IdleUpdate150(benchmark::State &State) {
    TyIdleFixture F;
    class Counter : public QObject {
    public:
        int *Paints;
        explicit Counter(int *P) : Paints(P) {}
        bool eventFilter(QObject *, QEvent *Event) override {
            *Paints += Event->type() == QEvent::Paint;
            // False lets the event go on to its widget, so paints are counted but still carried
            // out.
            return false;
        }
    } Watch(&F.Paints);
    for (QObject *Child : F.Toolbar->children())
        Child->installEventFilter(&Watch);
    F.Toolbar->installEventFilter(&Watch);
    QApplication::processEvents();
    // Drops the paints from showing the window and from the events just processed, so that only
    // those caused by the updates are counted.
    F.Paints = 0;
    for (auto _ : State)
        F.Manager->UpdateActions();
    // Qt posts repaint requests and merges them, so a repaint would show up only once events are
    // processed. The counter therefore tells whether updates caused repaints, not how many each
    // round caused.
    QApplication::processEvents();
    State.counters["repaints"] = F.Paints;
}
BENCHMARK(BM_IdleUpdate150)->Unit(benchmark::kMicrosecond);

// The baseline calls the same handlers on the same fixture, without the manager in between, so the
// ratio shows what the manager adds.
void BM_Handlers150(benchmark::State &State) {
    TyIdleFixture F;
    for (auto _ : State)
        for (TActionW *Action : F.Actions)
            Action->OnUpdate(Action);
}
BENCHMARK(BM_Handlers150)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The platform is chosen when the application object is made, so the variable has to be set
    // before this line. The 0 passed there keeps a value the user has already set.
    QApplication Application(argc, argv);
    benchmark::Initialize(&argc, argv);
    TyTimesReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    // Each ratio needs the times of both named benchmarks, so it comes after the run. The names
    // must match the registered functions, and the last number is the goal. The exit code is 0
    // whatever the ratios are.
    Reporter.PrintRatio("BM_ProgramPopup40", "BM_PlainQMenu40", "popup of 40 / plain QMenu of 40", 2.0);
    Reporter.PrintRatio("BM_IdleUpdate150", "BM_Handlers150", "idle update of 150 / handlers called directly", 1.5);
    benchmark::Shutdown();
    return 0;
}
