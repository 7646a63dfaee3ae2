// The idle dispatcher: one paint, then every idle hook once per turn.
#include "Services/IdleDispatcher_y.h"

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

void IdleForIdleDispatcherTest() {
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
}

struct TyPaintedRow : QWidget {
    int Paints = 0;
    void paintEvent(QPaintEvent *) override { ++Paints; }
};

} // namespace

TEST(IdleDispatcher, EveryHookRunsOncePerTurnInItsOrderAfterThePaintInputAskedFor) {
    TyPaintedRow row;
    row.resize(60, 20);
    row.show();
    IdleForIdleDispatcherTest();
    QObject first, second;
    std::string order;
    std::vector<int> paintsSeen;
    AddIdleHook(&first, [&] {
        order += 'a';
        paintsSeen.push_back(row.Paints);
    });
    AddIdleHook(&second, [&] { order += 'b'; });
    int turns = 0;
    QObject counter;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &counter,
                     [&] { ++turns; });
    const int before = row.Paints;
    row.update();
    // An event besides the paint: a turn of paints alone runs no hooks.
    QCoreApplication::postEvent(&row, new QEvent(QEvent::User));
    IdleForIdleDispatcherTest();
    ASSERT_GT(turns, 0);
    ASSERT_FALSE(order.empty());
    EXPECT_LE(order.size(), 2 * size_t(turns));
    std::string expected;
    while (expected.size() < order.size())
        expected += "ab";
    EXPECT_EQ(order, expected);
    // Already painted at the first hook of the first turn, and only once.
    ASSERT_FALSE(paintsSeen.empty());
    EXPECT_EQ(paintsSeen.front(), before + 1);
    EXPECT_EQ(row.Paints, before + 1);
}

TEST(IdleDispatcher, HooksEndWithTheirOwnerOrWhenRemovedEvenDuringATurn) {
    std::string ran;
    auto gone = std::make_unique<QObject>();
    QObject removed, closer;
    auto closed = std::make_unique<QObject>();
    QObject kept;
    AddIdleHook(gone.get(), [&] { ran += 'g'; });
    AddIdleHook(&removed, [&] { ran += 'r'; });
    // A hook that closes a window whose hook comes later in the same turn.
    AddIdleHook(&closer, [&] { closed.reset(); });
    AddIdleHook(closed.get(), [&] { ran += 'c'; });
    AddIdleHook(&kept, [&] { ran += 'k'; });
    gone.reset();
    RemoveIdleHooks(&removed);
    IdleForIdleDispatcherTest();
    ASSERT_FALSE(ran.empty());
    EXPECT_EQ(ran.find_first_not_of('k'), std::string::npos) << ran;
    RemoveIdleHooks(&closer);
    RemoveIdleHooks(&kept);
}

TEST(IdleDispatcher, AfterAKeyTheHooksWaitForInputToPauseButItsPaintDoesNot) {
    TyPaintedRow row;
    row.resize(60, 20);
    row.show();
    IdleForIdleDispatcherTest();
    QObject owner;
    int runs = 0, paintsAtRun = -1;
    AddIdleHook(&owner, [&] {
        ++runs;
        paintsAtRun = row.Paints;
    });
    const int before = row.Paints;
    const auto start = std::chrono::steady_clock::now();
    // The key as X delivers it, text and all.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, 53, 0x78, 0, QStringLiteral("x"));
    QCoreApplication::sendEvent(&row, &press);
    row.update();
    // One turn of the loop right after the key: its paint, no hooks.
    QCoreApplication::postEvent(&row, new QEvent(QEvent::User));
    QAbstractEventDispatcher::instance()->processEvents(QEventLoop::WaitForMoreEvents);
    if (std::chrono::steady_clock::now() - start < IdleInputPause) {
        EXPECT_EQ(runs, 0);
        EXPECT_EQ(row.Paints, before + 1);
    }
    // Once input pauses the hooks run by themselves, after the paint.
    QEventLoop loop;
    QTimer::singleShot(3 * IdleInputPause, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_GT(runs, 0);
    EXPECT_EQ(paintsAtRun, before + 1);
    RemoveIdleHooks(&owner);
}

// A turn whose only event was marked cosmetic (a caret blink), or that only
// painted, runs no hooks; one with another event besides them runs them.
TEST(IdleDispatcher, ATurnOfCosmeticEventsOnlyRunsNoHooks) {
    IdleForIdleDispatcherTest();
    QObject owner, blinker;
    int runs = 0;
    AddIdleHook(&owner, [&] { ++runs; });
    // One turn of the loop: the hooks of what the last turn handled run as
    // it is about to wait, then a zero-time timer that marks itself
    // cosmetic, and another one beside it when Other.
    const auto turn = [&](bool Other) {
        const int before = runs;
        QTimer::singleShot(0, &blinker, [] { MarkIdleEventCosmetic(); });
        if (Other)
            QTimer::singleShot(0, &blinker, [] {});
        QAbstractEventDispatcher::instance()->processEvents(QEventLoop::WaitForMoreEvents);
        return runs - before;
    };
    turn(false);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(turn(false), 0) << i;
    // Nor does a turn that only paints, such as the one after the hooks
    // that repainted what they changed.
    TyPaintedRow row;
    row.resize(60, 20);
    row.show();
    IdleForIdleDispatcherTest();
    // The turn that ends the wait still has its timer to answer.
    row.update();
    QAbstractEventDispatcher::instance()->processEvents(QEventLoop::WaitForMoreEvents);
    for (int i = 0; i < 5; ++i) {
        const int before = runs, paints = row.Paints;
        row.update();
        QAbstractEventDispatcher::instance()->processEvents(QEventLoop::WaitForMoreEvents);
        EXPECT_GT(row.Paints, paints) << i;
        EXPECT_EQ(runs, before) << i;
    }
    int withOther = 0;
    for (int i = 0; i < 5; ++i)
        withOther += turn(true);
    EXPECT_GT(withOther, 0);
    RemoveIdleHooks(&owner);
}

// Held, the turns go on painting but run no hooks, whatever events come; the
// release alone brings a turn that runs them, with no event to wake the loop.
TEST(IdleDispatcher, HeldHooksWaitWhilePaintsGoOnAndRunOnceReleased) {
    TyPaintedRow row;
    row.resize(60, 20);
    row.show();
    IdleForIdleDispatcherTest();
    QObject owner;
    int runs = 0;
    AddIdleHook(&owner, [&] { ++runs; });
    HoldIdleHooks(true);
    const int before = row.Paints;
    row.update();
    QCoreApplication::postEvent(&row, new QEvent(QEvent::User));
    IdleForIdleDispatcherTest();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(row.Paints, before + 1);
    HoldIdleHooks(false);
    IdleForIdleDispatcherTest();
    EXPECT_GE(runs, 1);
}
