#include "Text/TextTasks_y.h"

#include <exception>
#include <mutex>
#include <sched.h>
#include <system_error>
#include <thread>

namespace {

std::mutex HookLock;
TyNumberOfTasksHook &Hook() {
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

}  // namespace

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
    auto run = [&](Int64 task) {
        try {
            Worker(task);
        } catch (...) {
            errors[size_t(task)] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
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
