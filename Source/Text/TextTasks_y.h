#pragma once
// The tasks of the text model's parallel work: how many, how a range is cut
// among them, and running them. The task count is the program's (the
// "-#:" option, a debugger, the processor affinity), which lives above this
// layer: the program installs it at start-up; until then the processor
// count of this process's affinity answers.

#include "Collections/Quintle_y.h"

#include <functional>
#include <memory>
#include <vector>

using TyNumberOfTasksHook = std::function<int32_t()>;
// Empty restores the default.
void SetNumberOfTasksHook(TyNumberOfTasksHook Hook);
// At least 1.
int32_t NumberOfTasks();

// The processors free for this process's work: its affinity count less its
// share of the machine's load average (the load of Online processors spread
// evenly over them), at least 1. Load is the one-minute average.
int32_t FreeProcessors(int32_t Affinity, int32_t Online, double Load);
// The same for this process now, or what the hook answers while one is set
// (a benchmark that fixes its task count; empty restores the default).
int32_t FreeProcessors();
void SetFreeProcessorsHook(TyNumberOfTasksHook Hook);

// How many tasks share work of Bytes bytes: never more than the configured
// tasks, the free processors or the blocks of BlockBytes in the work, and at
// least 1. On a busy machine fewer tasks run longer instead of waiting for
// each other's processors. The loaders and the colourings ask this one.
int32_t TasksForWork(Int64 Bytes, Int64 BlockBytes, int32_t Configured, int32_t Free);
// The same for this process now: NumberOfTasks() and FreeProcessors().
int32_t TasksForWork(Int64 Bytes, Int64 BlockBytes);

// The block of work per task of the loaders and colourings: a typed
// character or a short paste is not worth a thread per task.
constexpr Int64 cBytesPerTask = 64 * 1024;
// About the lines of such a block in ordinary text, for work counted in lines.
constexpr Int64 cLinesPerTask = 1024;
// TasksForWork for work over Lines lines.
inline int32_t TasksForLines(Int64 Lines) { return TasksForWork(Lines, cLinesPerTask); }

// Count items cut into NrOfTasks consecutive parts, part i taking what is
// left divided by the tasks left (10 on 4: 2, 2, 3, 3). Parts may be empty.
std::vector<Int64> SplitIntoParts(Int64 Count, Int64 NrOfTasks);

// Runs Worker(0) .. Worker(N - 1) at the same time, each on a thread of its
// own (one task runs on the calling thread), and returns when all are done.
// The first exception of a worker, in task order, is raised afterwards.
void RunTasks__PARALLEL__(Int64 N, const std::function<void(Int64 Task)> &Worker);

// Threads kept for the rounds of one piece of work (a load), so that each
// round wakes them instead of starting threads of its own: on a busy machine
// or in a virtual machine a thread's start costs a millisecond or more. They
// end with the pool, and with them their thread-local state.
class TyTaskPool {
public:
    // Up to Threads threads beside the caller's (fewer when none are to be had).
    explicit TyTaskPool(int32_t Threads);
    ~TyTaskPool();
    TyTaskPool(const TyTaskPool &) = delete;
    TyTaskPool &operator=(const TyTaskPool &) = delete;

    // Like RunTasks__PARALLEL__, on the pool's threads and the caller's: each
    // takes the next task not yet taken, so tasks may share a thread. The
    // first exception of a worker, in task order, is raised afterwards. One
    // caller at a time.
    void Run(Int64 N, const std::function<void(Int64 Task)> &Worker);

private:
    struct TyState;
    const std::unique_ptr<TyState> _State;
};
