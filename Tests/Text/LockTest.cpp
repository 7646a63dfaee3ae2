// The document lock: shared reads, one writer that nests, background readers
// that skip, and writers that are not starved by a stream of readers.
#include "Text/Lock_y.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {

// Runs F on another thread and returns its result.
template <class F>
auto OnOtherThread(F Function) {
    return std::async(std::launch::async, Function).get();
}

// Whether F, started on another thread, is still blocked after a short while
// (a blocked call is observed, never timed: the call is released afterwards
// and must then finish).
class TyBlockedCall {
public:
    template <class F>
    explicit TyBlockedCall(F Function)
        : _Thread([this, Function] {
              Function();
              _Done = true;
          }) {}
    ~TyBlockedCall() {
        if (_Thread.joinable())
            _Thread.join();
    }
    bool IsDone() const { return _Done; }
    void Join() { _Thread.join(); }

private:
    std::atomic<bool> _Done{false};
    std::thread _Thread;
};

void Settle() { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }

} // namespace

TEST(DocumentLock, ReadersShareAndBackgroundReadersSkipAWriter) {
    const Ref<CyLock> lock = New<CyLock>();
    lock->EnterReadLock();
    EXPECT_TRUE(OnOtherThread([&] {
        const bool entered = lock->EnterReadLockOrSkip();
        if (entered)
            lock->LeaveReadLock();
        return entered;
    }));
    lock->LeaveReadLock();

    lock->EnterWriteLock();
    EXPECT_FALSE(OnOtherThread([&] { return lock->EnterReadLockOrSkip(); }));
    // Nested reads of the writer go through at once, and others still skip.
    lock->EnterReadLock();
    EXPECT_TRUE(lock->EnterReadLockOrSkip());
    EXPECT_FALSE(OnOtherThread([&] { return lock->EnterReadLockOrSkip(); }));
    lock->LeaveReadLock();
    lock->LeaveReadLock();
    lock->LeaveWriteLock();
    EXPECT_TRUE(OnOtherThread([&] {
        const bool entered = lock->EnterReadLockOrSkip();
        if (entered)
            lock->LeaveReadLock();
        return entered;
    }));
}

TEST(DocumentLock, NestedWritesKeepReadersOutUntilTheOutermostLeave) {
    const Ref<CyLock> lock = New<CyLock>();
    lock->EnterWriteLock();
    lock->EnterWriteLock();
    lock->LeaveWriteLock();
    EXPECT_FALSE(OnOtherThread([&] { return lock->EnterReadLockOrSkip(); }));
    TyBlockedCall reader([&] {
        lock->EnterReadLock();
        lock->LeaveReadLock();
    });
    Settle();
    EXPECT_FALSE(reader.IsDone());
    lock->LeaveWriteLock();
    reader.Join();
    EXPECT_TRUE(reader.IsDone());
}

TEST(DocumentLock, TheLastReaderLetsTheWriterInWhicheverThreadWasFirst) {
    const Ref<CyLock> lock = New<CyLock>();
    std::promise<void> aEntered, bEntered, aLeave, bLeave;
    std::thread a([&] {
        lock->EnterReadLock();
        aEntered.set_value();
        aLeave.get_future().wait();
        lock->LeaveReadLock();
    });
    aEntered.get_future().wait();
    std::thread b([&] {
        lock->EnterReadLock();
        bEntered.set_value();
        bLeave.get_future().wait();
        lock->LeaveReadLock();
    });
    bEntered.get_future().wait();
    TyBlockedCall writer([&] {
        lock->EnterWriteLock();
        lock->LeaveWriteLock();
    });
    aLeave.set_value();
    a.join();
    Settle();
    EXPECT_FALSE(writer.IsDone());
    bLeave.set_value();
    b.join();
    writer.Join();
    EXPECT_TRUE(writer.IsDone());
}

TEST(DocumentLock, AWaitingWriterGoesBeforeNewReaders) {
    const Ref<CyLock> lock = New<CyLock>();
    std::promise<void> readerIn, readerLeave;
    std::thread reader([&] {
        lock->EnterReadLock();
        readerIn.set_value();
        readerLeave.get_future().wait();
        // A thread that already reads may read again while the writer waits.
        lock->EnterReadLock();
        lock->LeaveReadLock();
        lock->LeaveReadLock();
    });
    readerIn.get_future().wait();
    std::atomic<int> order{0};
    std::atomic<int> writerAt{0}, lateReaderAt{0};
    TyBlockedCall writer([&] {
        lock->EnterWriteLock();
        writerAt = ++order;
        lock->LeaveWriteLock();
    });
    // Once the writer waits, background readers are refused.
    bool refused = false;
    for (int i = 0; i < 500 && !refused; ++i) {
        refused = !OnOtherThread([&] {
            const bool entered = lock->EnterReadLockOrSkip();
            if (entered)
                lock->LeaveReadLock();
            return entered;
        });
        if (!refused)
            Settle();
    }
    EXPECT_TRUE(refused);
    TyBlockedCall lateReader([&] {
        lock->EnterReadLock();
        lateReaderAt = ++order;
        lock->LeaveReadLock();
    });
    Settle();
    EXPECT_FALSE(lateReader.IsDone());
    readerLeave.set_value();
    reader.join();
    writer.Join();
    lateReader.Join();
    EXPECT_EQ(writerAt, 1);
    EXPECT_EQ(lateReaderAt, 2);
}

TEST(DocumentLock, ReadsOpenWhenTheWriteEndsBecomeOrdinaryReads) {
    const Ref<CyLock> lock = New<CyLock>();
    lock->EnterWriteLock();
    lock->EnterReadLock();
    lock->LeaveWriteLock();
    // Still a reader: others read, no writer gets in.
    EXPECT_TRUE(OnOtherThread([&] {
        const bool entered = lock->EnterReadLockOrSkip();
        if (entered)
            lock->LeaveReadLock();
        return entered;
    }));
    TyBlockedCall writer([&] {
        lock->EnterWriteLock();
        lock->LeaveWriteLock();
    });
    Settle();
    EXPECT_FALSE(writer.IsDone());
    lock->LeaveReadLock();
    writer.Join();
    EXPECT_TRUE(writer.IsDone());
}
