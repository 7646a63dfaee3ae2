// The run registry's stop checks.
#include "Services/XYZ30_y.h"

#include "Support/OnWorker.h"

#include <gtest/gtest.h>

#include <future>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// What F raises on the calling thread: "" for nothing, "stop" for the
// registry's cancel.
std::string OnWorkerCurrent(const std::function<void()> &F) {
    try {
        F();
    } catch (const CyException &E) {
        return E.getMessage().isEmpty() ? "stop" : E.getMessage().toStdString();
    }
    return "";
}
} // namespace

TEST(XYZ30Test, CheckRaisesOnlyForAStoppedRunOfARegisteredThread) {
    // Never registered: nothing, whoever else was stopped.
    EXPECT_EQ(OnWorker([] { CyXYZ30::Check(); }), "");
    EXPECT_NO_THROW(CyXYZ30::Stop(0));
    EXPECT_EQ(OnWorker([] {
                  const uint32_t id = CyXYZ30::Add();
                  CyXYZ30::Start();
                  CyXYZ30::Check(); // running: nothing
                  CyXYZ30::Stop(id);
                  try {
                      CyXYZ30::Check_HACK_NO_THREAD_CHECK_ONLY_RESOLVER_();
                  } catch (...) {
                      CyXYZ30::Remove(id);
                      throw;
                  }
              }),
              "stop");
    // A new run after the stop passes again; a fresh Add resets the state.
    EXPECT_EQ(OnWorker([] {
                  const uint32_t id = CyXYZ30::Add();
                  const Int64 first = CyXYZ30::Start();
                  CyXYZ30::Stop(id);
                  EXPECT_EQ(CyXYZ30::Start(), first + 2);
                  CyXYZ30::Check();
                  CyXYZ30::Add();
                  EXPECT_EQ(CyXYZ30::Start(), 0);
                  CyXYZ30::Remove(id);
              }),
              "");
}

TEST(XYZ30Test, OnTheMainThreadTheResolverCheckDoesNothing) {
    ASSERT_TRUE(CyXYZ30::IsMainThread());
    EXPECT_NO_THROW(CyXYZ30::Check_HACK_NO_THREAD_CHECK_ONLY_RESOLVER_());
    EXPECT_NO_THROW(CyXYZ30::MUST_BE_MAIN_THREAD());
    EXPECT_EQ(OnWorker([] { CyXYZ30::MUST_BE_THREAD(); }), "");
}

TEST(XYZ30Test, RunNumbersOfOneRunnerStoppedFromTheUIThread) {
    // The runner thread registers and starts; the UI thread stops it and
    // judges its results by run number; the runner starts again.
    std::promise<uint32_t> registered;
    std::promise<void> stopped;
    std::promise<std::string> checked;
    Int64 first = 0, second = 0;
    std::thread runner([&] {
        const uint32_t id = CyXYZ30::Add();
        EXPECT_TRUE(CyXYZ30::Display(-1));
        first = CyXYZ30::Start();
        EXPECT_EQ(first, 0);
        registered.set_value(id);
        stopped.get_future().wait();
        checked.set_value(OnWorkerCurrent([] { CyXYZ30::Check(); }));
        second = CyXYZ30::Start();
        CyXYZ30::Check();
    });
    const uint32_t id = registered.get_future().get();
    EXPECT_TRUE(CyXYZ30::Registered(id));
    EXPECT_TRUE(CyXYZ30::Display(first, id));
    CyXYZ30::Stop(id);
    EXPECT_FALSE(CyXYZ30::Display(first, id));
    EXPECT_TRUE(CyXYZ30::Display(first + 1, id));
    stopped.set_value();
    EXPECT_EQ(checked.get_future().get(), "stop");
    runner.join();
    EXPECT_EQ(second, first + 2);
    EXPECT_FALSE(CyXYZ30::Display(first + 1, id));
    EXPECT_TRUE(CyXYZ30::Display(second, id));
    CyXYZ30::Remove(id);
    EXPECT_FALSE(CyXYZ30::Registered(id));
}

TEST(XYZ30Test, TheThreadIDIsEachThreadsOwnAlsoInAForkedChild) {
    // Asked twice on each thread: a remembered answer must stay the thread's.
    const uint32_t main = CyXYZ30::CurrentThreadID();
    EXPECT_EQ(main, uint32_t(gettid()));
    EXPECT_EQ(CyXYZ30::CurrentThreadID(), main);
    uint32_t worker = 0, workerAgain = 0, workerOS = 0;
    std::thread([&] {
        worker = CyXYZ30::CurrentThreadID();
        workerAgain = CyXYZ30::CurrentThreadID();
        workerOS = uint32_t(gettid());
    }).join();
    EXPECT_EQ(worker, workerOS);
    EXPECT_EQ(workerAgain, workerOS);
    EXPECT_NE(worker, main);
    // A stopped run of the parent's thread is not the child's.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(CyXYZ30::CurrentThreadID() == uint32_t(gettid()) && CyXYZ30::CurrentThreadID() != main ? 0 : 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
