/*
 * Decides how many tasks share a piece of work, cuts ranges into parts and runs the parts on
 * threads. The task count is the least of the configured tasks, the free processors and the blocks
 * of work, with hooks able to replace the first two. RunTasks__PARALLEL__ starts threads for one
 * call, while TyTaskPool keeps its threads waiting between jobs. Both use the calling thread as a
 * worker, keep each task's exception in its own slot and raise the first one after the last task
 * has ended.
 */
#include "Text/TextTasks_y.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <sched.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {

// Guards both hooks, the one for the task count and the one for the free processors.
std::mutex HookLock;
TyNumberOfTasksHook &Hook() {
    // A local static is built on first use, so a hook can be installed even while other files'
    // globals are being initialised.
    static TyNumberOfTasksHook hook;
    return hook;
}

int32_t AffinityCount() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof(set), &set) != 0)
        return 1;
    const int n = CPU_COUNT(&set);
    return n > 0 ? n : 1;
}

} // namespace

int32_t FreeProcessors(int32_t Affinity, int32_t Online, double Load) {
    Affinity = std::max(Affinity, 1);
    // With Online at least Affinity, our share of the load is never more than the whole load, and
    // the divisor is at least 1.
    Online = std::max(Online, Affinity);
    // Written as a negation so that a NaN load also counts as no load.
    if (!(Load > 0))
        return Affinity;
    // Only the share of the load that falls on our processors takes them.
    const double busy = Load * double(Affinity) / double(Online);
    // Rounded to the nearest count: 4 of 8 processors under a load of 3 have 1.5 busy and 2.5
    // free, which gives 3.
    const double free = double(Affinity) - busy;
    return int32_t(std::clamp<double>(std::floor(free + 0.5), 1, Affinity));
}

namespace {
TyNumberOfTasksHook &FreeHook() {
    static TyNumberOfTasksHook hook;
    return hook;
}
} // namespace

void SetFreeProcessorsHook(TyNumberOfTasksHook NewHook) {
    std::lock_guard<std::mutex> guard(HookLock);
    FreeHook() = std::move(NewHook);
}

int32_t FreeProcessors() {
    TyNumberOfTasksHook hook;
    {
        // The hook is copied under the lock and called after it is released, so a slow hook holds
        // up nobody and one that sets a hook itself does not deadlock.
        std::lock_guard<std::mutex> guard(HookLock);
        hook = FreeHook();
    }
    if (hook)
        return std::max(hook(), 1);
    double load = 0;
    if (::getloadavg(&load, 1) != 1)
        load = 0;
    const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
    const int32_t affinity = AffinityCount();
    return FreeProcessors(affinity, online > 0 ? int32_t(online) : affinity, load);
}

int32_t TasksForWork(Int64 Bytes, Int64 BlockBytes, int32_t Configured, int32_t Free) {
    const Int64 blocks = BlockBytes > 0 ? Bytes / BlockBytes : 1;
    // 300 KB in blocks of 64 KB make 4 whole blocks; with 8 tasks configured and 3 processors free
    // the answer is 3. Less than one block still gives 1.
    return int32_t(std::max<Int64>(1, std::min<Int64>({blocks, Int64(Configured), Int64(Free)})));
}

int32_t TasksForWork(Int64 Bytes, Int64 BlockBytes) {
    // Work of one block (a typed character) never needs the task count, whose
    // hook asks the system whether a debugger is attached now.
    if (Bytes < 2 * BlockBytes)
        return 1;
    const int32_t configured = NumberOfTasks();
    if (configured <= 1)
        return 1;
    return TasksForWork(Bytes, BlockBytes, configured, FreeProcessors());
}

void SetNumberOfTasksHook(TyNumberOfTasksHook NewHook) {
    std::lock_guard<std::mutex> guard(HookLock);
    Hook() = std::move(NewHook);
}

int32_t NumberOfTasks() {
    TyNumberOfTasksHook hook;
    {
        std::lock_guard<std::mutex> guard(HookLock);
        hook = Hook();
    }
    const int32_t n = hook ? hook() : AffinityCount();
    return n > 0 ? n : 1;
}

std::vector<Int64> SplitIntoParts(Int64 Count, Int64 NrOfTasks) {
    std::vector<Int64> parts;
    if (NrOfTasks < 1)
        NrOfTasks = 1;
    parts.reserve(size_t(NrOfTasks));
    for (Int64 i = 0; i < NrOfTasks; ++i) {
        // The last part divides by 1 and takes all that is left, so the parts add up to Count: 3
        // on 4 gives 0, 1, 1, 1.
        const Int64 part = Count / (NrOfTasks - i);
        parts.push_back(part);
        Count -= part;
    }
    return parts;
}

void RunTasks__PARALLEL__(Int64 N, const std::function<void(Int64 Task)> &Worker) {
    if (N <= 0)
        return;
    std::vector<std::exception_ptr> errors(static_cast<size_t>(N));
    // An exception leaving a thread's function would end the program, so it is kept here. Each
    // task writes only its own slot, which needs no lock.
    auto run = [&](Int64 task) {
        try {
            Worker(task);
        } catch (...) {
            errors[size_t(task)] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    // Reserved before the first thread starts, so a failed allocation raises while there is
    // nothing to join.
    threads.reserve(size_t(N - 1));
    for (Int64 task = 1; task < N; ++task) {
        try {
            threads.emplace_back(run, task);
        } catch (const std::system_error &) {
            // No thread to be had: the task runs here, the result is the same.
            run(task);
        }
    }
    run(0);
    for (std::thread &t : threads)
        t.join();
    for (const std::exception_ptr &e : errors)
        if (e)
            std::rethrow_exception(e);
}

// Next is the first task not handed out and Left counts those not finished, so a job is over when
// Left is 0, not when Next reaches N.
struct TyTaskPool::TyState {
    std::mutex Lock;
    std::condition_variable Work, Done;
    std::vector<std::thread> Threads;
    const std::function<void(Int64)> *Worker = nullptr;
    std::vector<std::exception_ptr> Errors;
    Int64 N = 0, Next = 0, Left = 0;
    uint64_t Generation = 0;
    bool Stop = false;

    // Runs the job's tasks not yet taken; Lock is held on entry and exit.
    void Take(std::unique_lock<std::mutex> &Held) {
        while (Next < N) {
            const Int64 task = Next++;
            const std::function<void(Int64)> &worker = *Worker;
            Held.unlock();
            try {
                worker(task);
            } catch (...) {
                // Written without the lock: the slot belongs to this task, and Run does not touch
                // the vector until Left is 0.
                Errors[size_t(task)] = std::current_exception();
            }
            Held.lock();
            if (--Left == 0)
                Done.notify_all();
        }
    }

    void Loop() {
        std::unique_lock<std::mutex> held(Lock);
        // Jobs count from the pool's start, so a thread that starts late still
        // joins the job that is running.
        uint64_t seen = 0;
        for (;;) {
            // Comparing generations makes a missed wake-up harmless: a thread that was busy sees
            // the new number before it waits. If the job is already used up, Take returns at once.
            Work.wait(held, [&] { return Stop || Generation != seen; });
            if (Stop)
                return;
            seen = Generation;
            Take(held);
        }
    }
};

TyTaskPool::TyTaskPool(int32_t Threads) : _State(std::make_unique<TyState>()) {
    for (int32_t i = 0; i < Threads; ++i) {
        try {
            _State->Threads.emplace_back([this] { _State->Loop(); });
        } catch (const std::system_error &) {
            // The caller's thread takes what no pool thread does.
            break;
        }
    }
}

TyTaskPool::~TyTaskPool() {
    {
        // Stop is set under the lock, so a thread cannot check it, miss the change and then sleep
        // through the notification.
        std::lock_guard<std::mutex> guard(_State->Lock);
        _State->Stop = true;
    }
    _State->Work.notify_all();
    for (std::thread &t : _State->Threads)
        t.join();
}

void TyTaskPool::Run(Int64 N, const std::function<void(Int64 Task)> &Worker) {
    if (N <= 0)
        return;
    TyState &state = *_State;
    std::unique_lock<std::mutex> held(state.Lock);
    state.Worker = &Worker;
    state.Errors.assign(size_t(N), nullptr);
    state.N = N;
    state.Next = 0;
    state.Left = N;
    // Raised with the lock held since before the job's fields were set, so a woken thread sees the
    // job complete.
    ++state.Generation;
    if (N > 1)
        state.Work.notify_all();
    // The caller works through the tasks too, so a pool that got no threads still finishes the
    // job.
    state.Take(held);
    state.Done.wait(held, [&] { return state.Left == 0; });
    state.Worker = nullptr;
    std::vector<std::exception_ptr> errors;
    // Moved out before the lock is released, so raising an exception leaves the pool without
    // leftovers and ready for the next Run.
    errors.swap(state.Errors);
    held.unlock();
    for (const std::exception_ptr &e : errors)
        if (e)
            std::rethrow_exception(e);
}
