// Timer, message windows and the 64-bit values and file positions.
#include "Collections/Exception_y.h"
#include "Services/Timer_y.h"
#include "Services/WindowHandle_y.h"
#include "Services/Windows64_y.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryFile>
#include <QTimer>

#include <atomic>
#include <thread>

namespace {

// The nested loop lets timers and posted messages be dispatched on this thread while the test
// waits; a plain sleep would deliver none of them.
void RunEventsFor(int Ms) {
    QEventLoop loop;
    QTimer::singleShot(Ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

TEST(Timer, DefaultsIntervalZeroAndRestart) {
    Ref<CyTimer> timer = New<CyTimer>();
    EXPECT_TRUE(timer->getEnabled());
    EXPECT_EQ(timer->getInterval(), 1000u);
    EXPECT_NE(timer->getTimerID(), 0u); // a new timer runs at once

    int calls = 0;
    Ref<IyTimer> sender;
    // The handler captures locals by reference, which holds because it runs while the test is
    // inside RunEventsFor.
    timer->setOnTimeOut([&](const Ref<IyTimer> &Sender) {
        ++calls;
        sender = Sender;
    });
    timer->setInterval(20);
    RunEventsFor(150);
    // 150 ms at an interval of 20 leaves room for about seven calls; asking for two keeps the test
    // steady on a loaded machine.
    EXPECT_GE(calls, 2);
    EXPECT_TRUE(sender == Ref<IyTimer>(timer));

    // Zero stops the timer without setEnabled; the positive interval below starts it again, also
    // without setEnabled.
    timer->setInterval(0);
    EXPECT_EQ(timer->getTimerID(), 0u);
    const int stopped = calls;
    RunEventsFor(100);
    EXPECT_EQ(calls, stopped);

    timer->setInterval(20);
    EXPECT_NE(timer->getTimerID(), 0u);
    timer->setEnabled(false);
    EXPECT_EQ(timer->getTimerID(), 0u);
    RunEventsFor(80);
    EXPECT_EQ(calls, stopped);
}

TEST(Timer, WithoutHandlerAndReleasedByItsOwnHandler) {
    Ref<CyTimer> idle = New<CyTimer>();
    idle->setInterval(10);
    RunEventsFor(50); // runs and does nothing

    Ref<IyTimer> owned = New<CyTimer>();
    owned->setInterval(10);
    int calls = 0;
    // The timer must outlive this call although its handler drops the reference, and must not fire
    // again in the rest of the 80 ms.
    owned->setOnTimeOut([&](const Ref<IyTimer> &) {
        ++calls;
        owned = nullptr; // the last outside reference goes inside the handler
    });
    RunEventsFor(80);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(owned);
}

TEST(WindowHandle, PostAndSendFromThreads) {
    std::vector<uint32_t> seen;
    // The list has no lock, so the handler has to run on the thread that allocated the window,
    // also for the worker's messages.
    TyWindowHandle window = AllocateWindowHandle([&](TMessage &M) {
        seen.push_back(M.Msg);
        M.Result = intptr_t(M.WParam + uintptr_t(M.LParam));
    });
    // No events are processed before the check, so a send from the window's own thread has to be
    // handled directly: 2 + 3 = 5.
    EXPECT_EQ(SendWindowMessage(window, 1025, 2, 3), 5);

    std::atomic<intptr_t> fromWorker{-1};
    std::atomic<bool> done{false};
    std::thread worker([&] {
        EXPECT_TRUE(PostWindowMessage(window, 1026, 0, 0));
        fromWorker = SendWindowMessage(window, 1027, 10, 20);
        done = true;
    });
    // The worker's send needs its result, 10 + 20 = 30, from this thread. Joining before pumping
    // events would leave both waiting.
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
    QCoreApplication::processEvents();
    EXPECT_EQ(fromWorker, 30);
    // The posted 1026 must come before the 1027 sent after it.
    EXPECT_EQ(seen, (std::vector<uint32_t>{1025, 1026, 1027}));

    DeallocateWindowHandle(window);
    EXPECT_FALSE(PostWindowMessage(window, 1, 0, 0));
    EXPECT_EQ(SendWindowMessage(window, 1, 0, 0), 0);
}

TEST(WindowHandleDeath, AllocateOnWorkerFails) {
    EXPECT_EXIT(
        {
            std::thread t([] { AllocateWindowHandle([](TMessage &) {}); });
            t.join();
        },
        testing::ExitedWithCode(cFatalStopExitCode), "Assertion Failed");
}

TEST(Windows64, ScrollBias) {
    // To32 subtracts the bias and From32 adds it, so 0 becomes -2147483626 one way and 2147483626
    // the other.
    EXPECT_EQ(ScrollValueTo32(0), -2147483626);
    EXPECT_EQ(ScrollValueFrom32(0), 2147483626);
    EXPECT_EQ(ScrollValueTo32(ScrollValueFrom32(-5)), -5);
    // The sum is 4294967273, beyond 32 bits, hence the 64-bit cast before adding.
    EXPECT_EQ(ScrollValueFrom32(INT32_MAX), int64_t(INT32_MAX) + SCROLL_BIAS);
}

TEST(Windows64, FilePositions) {
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    ASSERT_EQ(file.write("0123456789"), 10);
    // QTemporaryFile buffers writes. The calls below work on the descriptor, and without the flush
    // SEEK_END would not count from 10, so -3 would not give 7.
    file.flush();
    const int fd = file.handle();
    EXPECT_EQ(SetFilePosition64(fd, 4, SEEK_SET), 4);
    EXPECT_EQ(GetFilePosition64(fd), 4);
    EXPECT_EQ(SetFilePosition64(fd, -3, SEEK_END), 7);
    // A target before the start of the file and an invalid descriptor both raise an exception
    // instead of returning -1.
    EXPECT_THROW(SetFilePosition64(fd, -100, SEEK_SET), QuintleException);
    EXPECT_THROW(GetFilePosition64(-1), QuintleException);
}
