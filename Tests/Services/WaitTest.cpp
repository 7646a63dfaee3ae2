// The wait's timing and nesting, with a recorder in place of the screen's
// cursor; the cursor itself is tested with the GUI's hook (Dialogs).
#include "Collections/Quintle_y.h"
#include "Services/Wait_y.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QStringList>
#include <QTimer>

namespace {

void RunWaitEvents(int Ms) {
    QEventLoop loop;
    QTimer::singleShot(Ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Records each call; Show is refused while Refuse is set, as the GUI's
// hook refuses while a modal box is open.
struct TyCursorRecorder {
    QStringList Calls;
    bool Refuse = false;
    TyWaitCursorHook Hook() {
        return {[this] {
                    Calls << (Refuse ? QStringLiteral("refused") : QStringLiteral("show"));
                    return !Refuse;
                },
                [this] { Calls << QStringLiteral("hide"); }};
    }
};

} // namespace

TEST(Wait, WithoutACursorWaitsAreCountedAndShowNothing) {
    SetWaitCursorHook({});
    CyWait::BeginWait(false);
    CyWait::BeginWait(true);
    RunWaitEvents(WAIT_CURSOR_DELAY_MS + 150);
    EXPECT_EQ(CyWait::getDepth(), 2);
    EXPECT_FALSE(CyWait::getIsCursorShown());
    CyWait::Update();
    CyWait::EndWait();
    CyWait::EndWait();
    EXPECT_EQ(CyWait::getDepth(), 0);
}

TEST(Wait, ARefusedCursorIsTriedAgainAfterAnotherDelay) {
    TyCursorRecorder cursor;
    cursor.Refuse = true;
    SetWaitCursorHook(cursor.Hook());
    CyWait::BeginWait(false);
    RunWaitEvents(WAIT_CURSOR_DELAY_MS + 150);
    EXPECT_EQ(cursor.Calls, QStringList{QStringLiteral("refused")});
    EXPECT_FALSE(CyWait::getIsCursorShown());
    // The box has closed: the next try shows it.
    cursor.Refuse = false;
    RunWaitEvents(WAIT_CURSOR_DELAY_MS);
    EXPECT_TRUE(CyWait::getIsCursorShown());
    // Update takes it away and starts the delay again; the end takes it away once.
    CyWait::Update();
    EXPECT_FALSE(CyWait::getIsCursorShown());
    RunWaitEvents(WAIT_CURSOR_DELAY_MS + 150);
    CyWait::EndWait();
    EXPECT_EQ(cursor.Calls, (QStringList{QStringLiteral("refused"), QStringLiteral("show"), QStringLiteral("hide"),
                                         QStringLiteral("show"), QStringLiteral("hide")}));
    SetWaitCursorHook({});
}

TEST(Wait, ANewHookFirstTakesTheShownCursorAway) {
    TyCursorRecorder first, second;
    SetWaitCursorHook(first.Hook());
    CyWait::BeginWait(false);
    RunWaitEvents(WAIT_CURSOR_DELAY_MS + 150);
    ASSERT_TRUE(CyWait::getIsCursorShown());
    SetWaitCursorHook(second.Hook());
    EXPECT_EQ(first.Calls, (QStringList{QStringLiteral("show"), QStringLiteral("hide")}));
    EXPECT_FALSE(CyWait::getIsCursorShown());
    CyWait::EndWait();
    EXPECT_TRUE(second.Calls.isEmpty());
    SetWaitCursorHook({});
}

TEST(WaitDeath, EndWithoutBeginFails) {
    EXPECT_EXIT(CyWait::EndWait(), testing::ExitedWithCode(cFatalStopExitCode), "Assertion Failed");
}
