// The build environment: debugger detection, the build time, the number of
// parallel tasks and the bitness gates.
#include "System/BuildEnvironment_y.h"
#include "System/Tasks_y.h"
#include "System/WindowsVersion_y.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/stat.h>
#include <thread>

// Only a TracerPid other than 0 counts as a debugger. Text without that line counts as no
// debugger, so an unusual status text does not change how the program behaves.
TEST(BuildEnvironment, TracerPidTellsWhetherADebuggerIsAttached) {
    EXPECT_FALSE(StatusTextShowsTracer("Name:\ttest\nTracerPid:\t0\nUid:\t0\n"));
    EXPECT_TRUE(StatusTextShowsTracer("Name:\ttest\nTracerPid:\t4321\nUid:\t0\n"));
    EXPECT_FALSE(StatusTextShowsTracer("Name:\ttest\n"));
}

TEST(BuildEnvironment, NoFormDesignerAndA64BitBuild) {
    EXPECT_FALSE(BuildEnvironment()->IsDesignTime());
    EXPECT_FALSE(BuildEnvironment()->IsDebugging());
    EXPECT_TRUE(Is64BitBuild());
    EXPECT_FALSE(Is32BitBuild());
    EXPECT_FALSE(IsWow64());
}

TEST(BuildEnvironment, BuildTimeIsTheProgramFilesTime) {
    // Day numbers count from 30 December 1899, which puts 1 January 1970 at 25569. A day of 86400
    // seconds adds exactly 1.
    EXPECT_EQ(UnixTimeToDateTime(0), 25569.0);
    EXPECT_EQ(UnixTimeToDateTime(86400), 25570.0);
    struct stat st {};
    // stat follows this link to the running program file, whose modification time serves as the
    // build time. The comparison is in whole seconds.
    ASSERT_EQ(::stat("/proc/self/exe", &st), 0);
    EXPECT_EQ(BuildEnvironment()->GetBuiltUTCDateTime()->getAsFileTime().tv_sec, st.st_mtim.tv_sec);
}

TEST(Tasks, AffinityCountsTheProcessorsThisThreadMayUse) {
    cpu_set_t all;
    CPU_ZERO(&all);
    // The mask holds the processors this thread is allowed to use, which can be fewer than the
    // machine has.
    ASSERT_EQ(::sched_getaffinity(0, sizeof all, &all), 0);
    std::vector<int> cpus;
    for (int i = 0; i < CPU_SETSIZE; ++i)
        if (CPU_ISSET(i, &all))
            cpus.push_back(i);
    EXPECT_EQ(ProcessAffinityCount(), int(cpus.size()));
    if (cpus.size() < 2)
        GTEST_SKIP() << "one processor only";
    int counted = 0;
    // The affinity call with 0 changes only the calling thread, so the mask is narrowed in a
    // thread of its own and the test's thread keeps its processors. If the call fails, counted
    // stays 0 and the check after the join fails.
    std::thread([&] {
        cpu_set_t two;
        CPU_ZERO(&two);
        CPU_SET(cpus[0], &two);
        CPU_SET(cpus[1], &two);
        if (::sched_setaffinity(0, sizeof two, &two) == 0)
            counted = ProcessAffinityCount();
    }).join();
    EXPECT_EQ(counted, 2);
}

TEST(Tasks, SetNumberWinsUnlessADebuggerIsAttached) {
    // Under a debugger the number that was set does not win, so the checks below would not hold.
    if (BuildEnvironment()->IsRunningWithDebugger())
        GTEST_SKIP() << "runs under a debugger";
    SetNumberOfTasks(3);
    EXPECT_EQ(GetNumberOfTasks(), 3);
    // The largest permitted number is itself accepted; the next test goes one above it.
    SetNumberOfTasks(cMaxNumberOfTasks);
    EXPECT_EQ(GetNumberOfTasks(), 2147483647);
    SetNumberOfTasks(ProcessAffinityCount()); // what later tests would have had
}

TEST(Tasks, ANumberOutside32BitsIsAProgrammingError) {
    // The fatal stop ends the process, so the statement runs in a child process whose exit code
    // and error output are checked.
    EXPECT_EXIT(SetNumberOfTasks(cMaxNumberOfTasks + 1), testing::ExitedWithCode(cFatalStopExitCode),
                "Assertion Failed");
}
