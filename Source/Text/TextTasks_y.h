#pragma once
// The tasks of the text model's parallel work: how many, how a range is cut
// among them, and running them. The task count is the program's (the
// "-#:" option, a debugger, the processor affinity), which lives above this
// layer: the program installs it at start-up; until then the processor
// count of this process's affinity answers.

#include "Collections/Quintle_y.h"

#include <functional>
#include <vector>

using TyNumberOfTasksHook = std::function<int32_t()>;
// Empty restores the default.
void SetNumberOfTasksHook(TyNumberOfTasksHook Hook);
// At least 1.
int32_t NumberOfTasks();

// Count items cut into NrOfTasks consecutive parts, part i taking what is
// left divided by the tasks left (10 on 4: 2, 2, 3, 3). Parts may be empty.
std::vector<Int64> SplitIntoParts(Int64 Count, Int64 NrOfTasks);

// Runs Worker(0) .. Worker(N - 1) at the same time, each on a thread of its
// own (one task runs on the calling thread), and returns when all are done.
// The first exception of a worker, in task order, is raised afterwards.
void RunTasks__PARALLEL__(Int64 N, const std::function<void(Int64 Task)> &Worker);
