// The wait cursor on the screen: shown only after the delay, nested pairs
// count as one.
#include "Dialogs/WaitCursor_y.h"
#include "Services/Wait_y.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

namespace {

void RunEvents(int Ms) {
    QEventLoop loop;
    QTimer::singleShot(Ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool WaitCursorShown() {
    const QCursor *c = QGuiApplication::overrideCursor();
    return c && c->shape() == Qt::WaitCursor;
}

class WaitCursor : public ::testing::Test {
protected:
    void SetUp() override { InstallWaitCursor(); }
    void TearDown() override { UninstallWaitCursor(); }
};

} // namespace

TEST_F(WaitCursor, NestedPairsShowOnceAfterDelay) {
    CyWait::BeginWait(false);
    RunEvents(150);
    CyWait::BeginWait(true); // does not restart the delay
    EXPECT_EQ(CyWait::getDepth(), 2);
    EXPECT_FALSE(WaitCursorShown());
    RunEvents(WAIT_CURSOR_DELAY_MS);
    EXPECT_TRUE(WaitCursorShown());
    EXPECT_TRUE(CyWait::getIsCursorShown());
    CyWait::EndWait();
    RunEvents(50);
    EXPECT_TRUE(WaitCursorShown());
    CyWait::EndWait();
    EXPECT_FALSE(WaitCursorShown());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(CyWait::getDepth(), 0);
}

TEST_F(WaitCursor, ShortWaitShowsNothing) {
    CyWait::BeginWait(false);
    RunEvents(150);
    CyWait::EndWait();
    RunEvents(WAIT_CURSOR_DELAY_MS + 200);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(WaitCursor, UpdateRestartsTheDelay) {
    CyWait::BeginWait(false);
    RunEvents(WAIT_CURSOR_DELAY_MS + 150);
    ASSERT_TRUE(WaitCursorShown());
    // After a message box the cursor goes away and the delay starts again.
    CyWait::Update();
    EXPECT_FALSE(WaitCursorShown());
    RunEvents(150);
    EXPECT_FALSE(WaitCursorShown());
    RunEvents(WAIT_CURSOR_DELAY_MS);
    EXPECT_TRUE(WaitCursorShown());
    CyWait::EndWait();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // Without a wait, Update changes nothing.
    CyWait::Update();
    RunEvents(WAIT_CURSOR_DELAY_MS + 100);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
