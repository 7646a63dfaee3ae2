#include "Collections/ThreadScheduling_y.h"

#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>

namespace {

// The kernel's sched_attr (glibc has no wrapper for sched_setattr).
struct TySchedulingAttributes {
    uint32_t Size = sizeof(TySchedulingAttributes);
    uint32_t Policy = SCHED_OTHER;
    uint64_t Flags = 0;
    int32_t Nice = 0;
    uint32_t Priority = 0;
    // For the ordinary and batch policies: the turn length asked for, in
    // nanoseconds (0: the kernel's default).
    uint64_t Runtime = 0;
    uint64_t Deadline = 0;
    uint64_t Period = 0;
    uint32_t UtilizationMin = 0;
    uint32_t UtilizationMax = 0;
};

// The shortest turn the kernel grants: a key's work and paint take a few
// tenths of a millisecond.
constexpr uint64_t cInteractiveTurnNs = 100'000;

bool Get(TySchedulingAttributes &Attributes) {
    return ::syscall(SYS_sched_getattr, 0, &Attributes, sizeof Attributes, 0) == 0;
}

void Set(uint32_t Policy, uint64_t Runtime) {
    TySchedulingAttributes attributes;
    if (!Get(attributes))
        return;
    attributes.Size = sizeof attributes;
    attributes.Policy = Policy;
    attributes.Runtime = Runtime;
    // A kernel without custom turn lengths refuses them: the policy alone
    // still counts.
    if (::syscall(SYS_sched_setattr, 0, &attributes, 0) != 0 && Runtime != 0) {
        attributes.Runtime = 0;
        ::syscall(SYS_sched_setattr, 0, &attributes, 0);
    }
}

} // namespace

void MakeThisThreadInteractive() { Set(SCHED_OTHER, cInteractiveTurnNs); }

void MakeThisThreadBackground() { Set(SCHED_BATCH, 0); }

bool IsThisThreadBackground() { return ::sched_getscheduler(0) == SCHED_BATCH; }
