// The runner: a settled start, at most one pending run, stops through the run
// registry, and an end that waits for the run and shows its result first.
#include "SyncTestSupport.h"

#include "Collections/ThreadScheduling_y.h"
#include "Services/XYZ30_y.h"
#include "Sync/Runner30_y.h"

#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>

using namespace std::chrono_literals;

namespace {

// What one run's result saw when the UI thread handled it.
class CyTestData : public CyObject, public virtual IyRunner30TaskData {
public:
    CyTestData(Int64 RunnersID, uint32_t ThreadID, std::atomic<int> &Handled, std::atomic<bool> &Registered,
               std::atomic<bool> &LastDisplay, std::atomic<int> &OldFreed, std::atomic<int> &OldFreedOnUIThread)
        : _RunnersID(RunnersID), _ThreadID(ThreadID), _Handled(Handled), _Registered(Registered),
          _LastDisplay(LastDisplay), _OldFreed(OldFreed), _OldFreedOnUIThread(OldFreedOnUIThread) {}
    ~CyTestData() override {
        if (_Shown)
            return;
        ++_OldFreed;
        if (QThread::currentThread() == QCoreApplication::instance()->thread())
            ++_OldFreedOnUIThread;
    }
    void Ready(bool &Display) override {
        _Registered = CyXYZ30::Registered(_ThreadID);
        Display = _Registered && CyXYZ30::Display(_RunnersID, _ThreadID);
        _LastDisplay = Display;
        _Shown = Display;
        ++_Handled;
    }

private:
    Int64 _RunnersID;
    uint32_t _ThreadID;
    std::atomic<int> &_Handled;
    std::atomic<bool> &_Registered;
    std::atomic<bool> &_LastDisplay;
    std::atomic<int> &_OldFreed;
    std::atomic<int> &_OldFreedOnUIThread;
    bool _Shown = false;
};

// Counts runs; a run may be held until the test lets it go, or may throw.
class CyTestTask : public CyObject, public virtual IyRunner30Task {
public:
    void CalcData(Ref<IyRunner30TaskData> &Data) override {
        const Int64 id = CyXYZ30::Start();
        std::unique_lock<std::mutex> lock(Lock);
        const int run = ++Runs;
        InBackground = IsThisThreadBackground();
        Changed.notify_all();
        Changed.wait(lock, [&] { return !Hold || Released >= run; });
        if (ThrowOn == run)
            throw std::runtime_error("escaped");
        Data = New<CyTestData>(id, CyXYZ30::CurrentThreadID(), Handled, Registered, LastDisplay, OldFreed,
                               OldFreedOnUIThread);
    }
    // Waits on the test's side until run N has begun.
    bool WaitForRun(int N) {
        std::unique_lock<std::mutex> lock(Lock);
        return Changed.wait_for(lock, 20s, [&] { return Runs >= N; });
    }
    void Release(int N) {
        std::lock_guard<std::mutex> lock(Lock);
        Released = N;
        Changed.notify_all();
    }
    int getRuns() {
        std::lock_guard<std::mutex> lock(Lock);
        return Runs;
    }

    std::mutex Lock;
    std::condition_variable Changed;
    int Runs = 0;
    int Released = 0;
    bool Hold = false;
    int ThrowOn = 0;
    bool InBackground = false;
    std::atomic<int> Handled{0};
    std::atomic<bool> Registered{false};
    std::atomic<bool> LastDisplay{false};
    std::atomic<int> OldFreed{0};
    std::atomic<int> OldFreedOnUIThread{0};
};

class CyTestFeedback : public CyObject, public virtual IyRunner30TaskFeedback {
public:
    void Start() override { ++Starts; }
    void Ready(bool Display) override { Displays.push_back(Display); }
    int Starts = 0;
    std::vector<bool> Displays;
};

struct TyRunnerFixture {
    explicit TyRunnerFixture(std::chrono::milliseconds Settle = 500ms) {
        const Ref<CyRunner30> runner = New<CyRunner30>(Task, Feedback);
        runner->setSettle(Settle);
        Runner = runner;
    }
    // Old results are freed on pool threads and count into the task.
    ~TyRunnerFixture() {
        Runner = nullptr;
        QThreadPool::globalInstance()->waitForDone();
    }
    Ref<CyTestTask> Task = New<CyTestTask>();
    Ref<CyTestFeedback> Feedback = New<CyTestFeedback>();
    Ref<IyRunner30> Runner;
};

} // namespace

TEST(Runner30, ReleasedWhileSettlingItRunsNothingAndSendsNothing) {
    TyRunnerFixture f;
    f.Runner->Start();
    f.Runner = nullptr;
    EXPECT_EQ(f.Task->getRuns(), 0);
    EXPECT_EQ(f.Feedback->Starts, 0);
    EXPECT_TRUE(f.Feedback->Displays.empty());
}

TEST(Runner30, StartsDuringTheSettleAndTheRunLeaveOneMoreRun) {
    TyRunnerFixture f(20ms);
    f.Task->Hold = true;
    for (int i = 0; i < 5; ++i)
        f.Runner->Start();
    ASSERT_TRUE(f.Task->WaitForRun(1));
    for (int i = 0; i < 5; ++i)
        f.Runner->Start();
    f.Task->Release(1);
    ASSERT_TRUE(f.Task->WaitForRun(2));
    f.Task->Release(2);
    ASSERT_TRUE(WaitFor([&] { return f.Feedback->Displays.size() == 2; }));
    // No third run follows: give it many settle times to show up.
    WaitFor([&] { return f.Task->getRuns() > 2; }, 400);
    EXPECT_EQ(f.Task->getRuns(), 2);
    EXPECT_EQ(f.Feedback->Starts, 2);
    // The first result reached the UI thread after the second run began.
    EXPECT_EQ(f.Feedback->Displays, (std::vector<bool>{false, true}));
    // The check computes beside the UI thread, never before it.
    EXPECT_TRUE(f.Task->InBackground);
    EXPECT_FALSE(IsThisThreadBackground());
}

TEST(Runner30, TheFirstRunBeginsAfterTheSettle) {
    TyRunnerFixture f;
    QElapsedTimer timer;
    timer.start();
    f.Runner->Start();
    ASSERT_TRUE(f.Task->WaitForRun(1));
    EXPECT_GE(timer.elapsed(), 490);
}

TEST(Runner30, AStopMakesTheRunOldButKeepsAPendingStart) {
    TyRunnerFixture f(20ms);
    // Before the thread registered, or after: a stop alone starts nothing.
    f.Runner->Stop();
    f.Task->Hold = true;
    f.Runner->Start();
    ASSERT_TRUE(f.Task->WaitForRun(1));
    f.Runner->Start();
    f.Runner->Stop();
    f.Task->Release(1);
    ASSERT_TRUE(f.Task->WaitForRun(2));
    f.Task->Release(2);
    ASSERT_TRUE(WaitFor([&] { return f.Feedback->Displays.size() == 2; }));
    EXPECT_EQ(f.Feedback->Displays, (std::vector<bool>{false, true}));
    // The old result, which may hold a great many errors, is freed off the
    // UI thread.
    ASSERT_TRUE(WaitFor([&] { return f.Task->OldFreed == 1; }));
    EXPECT_EQ(f.Task->OldFreedOnUIThread, 0);
}

TEST(Runner30, ReleasedDuringARunItShowsThatRunsResultBeforeItLeavesTheRegistry) {
    TyRunnerFixture f(1ms);
    f.Task->Hold = true;
    f.Runner->Start();
    ASSERT_TRUE(f.Task->WaitForRun(1));
    uint32_t thread = 0;
    if (const Ref<CyRunner30> runner = f.Runner.as<CyRunner30>())
        thread = runner->getThreadID();
    ASSERT_NE(thread, 0u);
    // Let the run go; the release waits for it and handles its result.
    f.Task->Release(1);
    f.Runner = nullptr;
    EXPECT_EQ(f.Task->Handled, 1);
    EXPECT_TRUE(f.Task->Registered);
    EXPECT_TRUE(f.Task->LastDisplay);
    EXPECT_EQ(f.Feedback->Starts, 1);
    EXPECT_FALSE(CyXYZ30::Registered(thread));
}

TEST(Runner30, AFailureEscapingARunDoesNotEndTheRunner) {
    TyRunnerFixture f(1ms);
    f.Task->ThrowOn = 1;
    f.Runner->Start();
    ASSERT_TRUE(f.Task->WaitForRun(1));
    f.Runner->Start();
    ASSERT_TRUE(f.Task->WaitForRun(2));
    ASSERT_TRUE(WaitFor([&] { return f.Task->Handled == 1; }));
    EXPECT_TRUE(f.Task->LastDisplay);
}

// A held start settles from the start, not from the release: a release after
// the settle lets the run go at once; released sooner, the run still waits
// for the rest of the settle. Ended while held, nothing runs.
TEST(Runner30, AHeldStartSettlesFromTheStartAndRunsOnlyOnceReleased) {
    {
        TyRunnerFixture f(1000ms);
        QElapsedTimer timer;
        timer.start();
        f.Runner->Hold();
        f.Runner->Start();
        // Well past the settle: still held.
        EXPECT_FALSE(WaitFor([&] { return f.Task->getRuns() > 0; }, 1300));
        f.Runner->Release();
        ASSERT_TRUE(f.Task->WaitForRun(1));
        // Not a second settle after the release.
        EXPECT_LT(timer.elapsed(), 2200);
        ASSERT_TRUE(WaitFor([&] { return f.Feedback->Displays.size() == 1; }));
        EXPECT_EQ(f.Feedback->Displays, std::vector<bool>{true});
    }
    {
        TyRunnerFixture f(500ms);
        QElapsedTimer timer;
        timer.start();
        f.Runner->Hold();
        f.Runner->Start();
        f.Runner->Release();
        ASSERT_TRUE(f.Task->WaitForRun(1));
        EXPECT_GE(timer.elapsed(), 490);
    }
    {
        TyRunnerFixture f(1ms);
        f.Runner->Hold();
        f.Runner->Start();
        WaitFor([] { return false; }, 100);
        f.Runner = nullptr;
        EXPECT_EQ(f.Task->getRuns(), 0);
        EXPECT_TRUE(f.Feedback->Displays.empty());
    }
}
