#pragma once
// The number of parallel tasks of the parallel loaders.

#include <cstdint>

// The largest number "-#:" accepts (the count is a 32-bit number).
inline constexpr int64_t cMaxNumberOfTasks = 2147483647;

// 1 while a debugger is attached (asked on every call); otherwise the number
// set, or else the number of processors this process may run on.
int32_t GetNumberOfTasks();
// Stores the number given with "-#:"; it must lie in 1 .. cMaxNumberOfTasks
// (the option refuses every other value).
void SetNumberOfTasks(int64_t Count);

// The number of processors in the process's affinity mask (at least 1).
int32_t ProcessAffinityCount();
