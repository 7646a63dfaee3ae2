// Critical sections between threads, and the redirection of entry points
// that every hook of the program goes through.
#include "Collections/Exception_y.h"
#include "System/CallRedirection_y.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

int Twice(int X) { return 2 * X; }
int Thrice(int X) { return 3 * X; }

TyCallEntry<int(int)> Scale("Tests/Critical", "Scale", &Twice);
TyCallRedirectionData ScaleRedirection;

// A replacement that runs the function's own code inside it.
int OriginalPlusOne(int X) {
    EnterOriginalCall(ScaleRedirection);
    int r = 0;
    try {
        r = Scale(X);
    } catch (...) {
        LeaveOriginalCall(ScaleRedirection);
        throw;
    }
    LeaveOriginalCall(ScaleRedirection);
    return r + 1;
}

} // namespace

TEST(CriticalSection, IsReentrantAndRefusesOtherThreadsAtOnce) {
    const Ref<IyCriticalSection> section = New<CyCriticalSection>();
    section->Enter();
    EXPECT_TRUE(section->EnterOrSkip()); // the owner enters again
    bool other = true;
    std::thread([&] { other = section->EnterOrSkip(); }).join();
    EXPECT_FALSE(other);
    section->Leave();
    section->Leave();
    std::thread([&] {
        other = section->EnterOrSkip();
        if (other)
            section->Leave();
    }).join();
    EXPECT_TRUE(other);
}

TEST(CallRedirection, BeginEndResumeAndTheOriginalInsideTheReplacement) {
    ASSERT_EQ(Scale(5), 10);
    BeginCallRedirection(QStringLiteral("Tests/Critical"), QStringLiteral("Scale"), CodeAddress(&Thrice),
                         ScaleRedirection);
    EXPECT_EQ(Scale(5), 15);
    EndCallRedirection(ScaleRedirection);
    EXPECT_EQ(Scale(5), 10);
    ResumeCallRedirection(ScaleRedirection);
    EXPECT_EQ(Scale(5), 15);
    EndCallRedirection(ScaleRedirection);

    // The replacement reaches the function's own code, and the next call is
    // redirected again.
    BeginCallRedirectionAt(Scale, CodeAddress(&OriginalPlusOne), ScaleRedirection);
    EXPECT_EQ(Scale(5), 11);
    EXPECT_EQ(Scale(5), 11);
    EndCallRedirection(ScaleRedirection);
    EXPECT_EQ(Scale(5), 10);
}

TEST(CallRedirection, UnknownEntryPointRaisesAndChangesNothing) {
    TyCallRedirectionData data;
    try {
        BeginCallRedirection(QStringLiteral("Tests/Critical"), QStringLiteral("Missing"), CodeAddress(&Thrice), data);
        FAIL() << "no exception";
    } catch (const QuintleException &e) {
        EXPECT_EQ(e.getMessage(), QStringLiteral("Cannot redirect \"Missing\" of \"Tests/Critical\"."));
        EXPECT_FALSE(e.getFirstMessageW().isEmpty());
    }
    EXPECT_EQ(data.Method, nullptr);
    EXPECT_EQ(Scale(5), 10);
}

TEST(CallRedirection, OriginalCallsOfTwoThreadsAreSerialised) {
    // Inside EnterOriginalCall the lock is held: another thread's original
    // call waits for LeaveOriginalCall.
    BeginCallRedirectionAt(Scale, CodeAddress(&Thrice), ScaleRedirection);
    EnterOriginalCall(ScaleRedirection);
    bool entered = true;
    std::thread([&] {
        entered = ScaleRedirection.CriticalSection->EnterOrSkip();
        if (entered)
            ScaleRedirection.CriticalSection->Leave();
    }).join();
    EXPECT_FALSE(entered);
    EXPECT_EQ(Scale(5), 10);
    LeaveOriginalCall(ScaleRedirection);
    EXPECT_EQ(Scale(5), 15);
    EndCallRedirection(ScaleRedirection);
}
