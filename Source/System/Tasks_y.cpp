/*
 * Answers how many tasks may run in parallel: one under a debugger, otherwise a cached number that
 * comes from SetNumberOfTasks or, on first need, from the affinity mask.
 */
#include "System/Tasks_y.h"

#include "Collections/Assert_y.h"
#include "System/BuildEnvironment_y.h"

#include <atomic>
#include <cerrno>
#include <sched.h>

namespace {
std::atomic<int32_t> NumberOfTasks{-1};
}

int32_t ProcessAffinityCount() {
    // The mask grows until it holds every processor the kernel knows.
    for (int n = 1024; n <= (1 << 20); n *= 2) {
        cpu_set_t *set = CPU_ALLOC(n);
        if (!set)
            return 1;
        const size_t size = CPU_ALLOC_SIZE(n);
        CPU_ZERO_S(size, set);
        if (::sched_getaffinity(0, size, set) == 0) {
            const int count = CPU_COUNT_S(size, set);
            CPU_FREE(set);
            return count > 0 ? count : 1;
        }
        const int e = errno;
        CPU_FREE(set);
        // EINVAL says the mask is smaller than the kernel's, so the next round doubles it, from
        // 1024 up to 1048576 processors; a larger mask would not cure another error.
        if (e != EINVAL)
            return 1;
    }
    return 1;
}

int32_t GetNumberOfTasks() {
    // Asked before the cache, so this 1 is never stored and the real number counts again once the
    // debugger is gone.
    if (BuildEnvironment()->IsRunningWithDebugger())
        return 1;
    int32_t n = NumberOfTasks.load(std::memory_order_relaxed);
    if (n == -1) {
        n = ProcessAffinityCount();
        NumberOfTasks.store(n, std::memory_order_relaxed);
    }
    return n;
}

void SetNumberOfTasks(int64_t Count) {
    yAssert(Count >= 1 && Count <= cMaxNumberOfTasks, "Source/System/Tasks_y", __LINE__);
    NumberOfTasks.store(int32_t(Count), std::memory_order_relaxed);
}
