// Streams that deliver when their last reference goes all follow one rule:
// released on a normal path (even inside a destructor that runs while some
// older exception unwinds) they deliver; released by the unwinding of a
// failure that came after they were made, they deliver nothing, because what
// they hold is incomplete.
#include "IO/BufferingOutputStream_y.h"
#include "IO/MemoryStreams_y.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// The string a stream built by Make delivered, after the writer wrote "ab"
// and let go; Throw makes the writer fail after writing.
QString Delivered(const std::function<Ref<IyOutputStream>(QString &)> &Make, bool Throw) {
    QString target = QStringLiteral("untouched");
    try {
        const Ref<IyOutputStream> stream = Make(target);
        stream->Write(u"ab", 4);
        if (Throw)
            throw std::runtime_error("the writer failed");
    } catch (const std::runtime_error &) {
        // The writer's failure is the case under test.
    }
    return target;
}

// Runs Action from a destructor while an unrelated exception unwinds.
struct TyDuringUnwinding {
    std::function<void()> Action;
    ~TyDuringUnwinding() { Action(); }
};

} // namespace

TEST(FinishAtRelease, DeliversOnReleaseButNotWhenTheWriterFails) {
    const std::function<Ref<IyOutputStream>(QString &)> makers[] = {
        [](QString &S) -> Ref<IyOutputStream> { return New<CyStringOutputStream>(S); },
        [](QString &S) -> Ref<IyOutputStream> {
            return New<CyBufferingOutputStream>(Ref<IyOutputStream>(New<CyStringOutputStream>(S)));
        },
    };
    for (const auto &make : makers) {
        EXPECT_EQ(Delivered(make, false), QStringLiteral("ab"));
        EXPECT_EQ(Delivered(make, true), QStringLiteral("untouched"));
    }
}

TEST(FinishAtRelease, AStreamMadeWhileAnOlderExceptionUnwindsStillDelivers) {
    QString plain = QStringLiteral("untouched");
    QString buffered = QStringLiteral("untouched");
    try {
        const TyDuringUnwinding cleanup{[&] {
            EXPECT_EQ(std::uncaught_exceptions(), 1);
            New<CyStringOutputStream>(plain)->Write(u"ab", 4);
            New<CyBufferingOutputStream>(Ref<IyOutputStream>(New<CyStringOutputStream>(buffered)))->Write(u"cd", 4);
        }};
        throw std::runtime_error("an unrelated failure");
    } catch (const std::runtime_error &) {
        // Only the cleanup that ran during its unwinding matters here.
    }
    EXPECT_EQ(plain, QStringLiteral("ab"));
    EXPECT_EQ(buffered, QStringLiteral("cd"));
}
