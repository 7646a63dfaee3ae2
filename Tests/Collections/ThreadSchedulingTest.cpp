// The turns the program's threads ask for: short ones for the thread that
// paints, the batch policy for those that compute beside it; both passed on
// to the threads they start, and neither changing a thread's share.
#include "Collections/ThreadScheduling_y.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <thread>

namespace {

struct TyTurn {
    int Policy = -1;
    uint64_t RuntimeNs = 0;
    int Nice = 0;
};

TyTurn ThisThreadsTurn() {
    // The kernel's sched_attr, as far as it is read here.
    struct {
        uint32_t Size, Policy;
        uint64_t Flags;
        int32_t Nice;
        uint32_t Priority;
        uint64_t Runtime, Deadline, Period;
        uint32_t UtilMin, UtilMax;
    } attributes{};
    TyTurn turn;
    if (::syscall(SYS_sched_getattr, 0, &attributes, sizeof attributes, 0) == 0) {
        turn.Policy = int(attributes.Policy);
        turn.RuntimeNs = attributes.Runtime;
    }
    turn.Nice = ::getpriority(PRIO_PROCESS, 0);
    return turn;
}

// The turn of a thread started from the calling one, after Prepare ran there.
template <class F> std::pair<TyTurn, TyTurn> TurnsAfter(F Prepare) {
    std::pair<TyTurn, TyTurn> turns;
    std::thread([&] {
        Prepare();
        turns.first = ThisThreadsTurn();
        std::thread([&] { turns.second = ThisThreadsTurn(); }).join();
    }).join();
    return turns;
}

} // namespace

TEST(ThreadScheduling, EachKindOfThreadPassesItsTurnsOnWithTheSameShare) {
    const TyTurn before = ThisThreadsTurn();
    // A kernel that reads back no turn length for an ordinary thread (before
    // Linux 6.12, Debian 12's 6.1 among them) grants none either: there the
    // policies alone count, and the short turn asked for reads back as none.
    const bool kernelHasTurnLengths = before.RuntimeNs != 0;
    const uint64_t shortTurn = kernelHasTurnLengths ? 100'000u : 0u;
    if (!kernelHasTurnLengths)
        std::printf("This kernel gives no turn lengths of their own: the policies alone are checked.\n");

    const auto [interactive, startedByIt] = TurnsAfter([] { MakeThisThreadInteractive(); });
    EXPECT_EQ(interactive.Policy, SCHED_OTHER);
    EXPECT_EQ(interactive.RuntimeNs, shortTurn);
    EXPECT_EQ(startedByIt.Policy, SCHED_OTHER);
    EXPECT_EQ(startedByIt.RuntimeNs, shortTurn);
    EXPECT_EQ(interactive.Nice, before.Nice);

    const auto [background, startedByBackground] = TurnsAfter([] {
        MakeThisThreadInteractive();
        MakeThisThreadBackground();
        EXPECT_TRUE(IsThisThreadBackground());
    });
    EXPECT_EQ(background.Policy, SCHED_BATCH);
    EXPECT_EQ(startedByBackground.Policy, SCHED_BATCH);
    // The ordinary turn again, not the short one it was started with.
    EXPECT_EQ(background.RuntimeNs, before.RuntimeNs);
    if (kernelHasTurnLengths) {
        EXPECT_GT(background.RuntimeNs, 100'000u);
    }
    EXPECT_EQ(background.Nice, before.Nice);

    // The calling thread kept its own.
    EXPECT_FALSE(IsThisThreadBackground());
    EXPECT_EQ(ThisThreadsTurn().Policy, before.Policy);
    EXPECT_EQ(ThisThreadsTurn().RuntimeNs, before.RuntimeNs);
}
