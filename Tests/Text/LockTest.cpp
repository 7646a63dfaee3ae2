// The document lock: shared reads, one writer that nests, background readers
// that skip, and writers that are not starved by a stream of readers.
#include "Text/Lock_y.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <thread>

namespace {

// Runs F on another thread and returns its result.
template <class F> auto OnOtherThread(F Function) { return std::async(std::launch::async, Function).get(); }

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

namespace {

// A thread that runs the steps given to it, one after the other, so a test
// decides which thread takes and releases which lock. A step that never
// ends is waited for with a limit; its thread is then left behind, so a
// regression fails instead of hanging the run.
class TyStepThread {
public:
    TyStepThread() : _State(std::make_shared<TyState>()) {
        std::thread([State = _State] {
            State->Id.set_value(std::this_thread::get_id());
            for (;;) {
                std::packaged_task<void()> step;
                {
                    std::unique_lock<std::mutex> lock(State->Lock);
                    State->Changed.wait(lock, [&] { return State->Quit || !State->Steps.empty(); });
                    if (State->Steps.empty())
                        return;
                    step = std::move(State->Steps.front());
                    State->Steps.pop_front();
                }
                step();
            }
        }).detach();
        _Id = _State->Id.get_future().get();
    }
    ~TyStepThread() {
        const std::lock_guard<std::mutex> lock(_State->Lock);
        _State->Quit = true;
        _State->Changed.notify_all();
    }
    std::thread::id Id() const { return _Id; }
    template <class F> std::future<void> Run(F Step) {
        std::packaged_task<void()> task(std::move(Step));
        std::future<void> done = task.get_future();
        const std::lock_guard<std::mutex> lock(_State->Lock);
        _State->Steps.push_back(std::move(task));
        _State->Changed.notify_all();
        return done;
    }

private:
    struct TyState {
        std::mutex Lock;
        std::condition_variable Changed;
        std::deque<std::packaged_task<void()>> Steps;
        bool Quit = false;
        std::promise<std::thread::id> Id;
    };
    std::shared_ptr<TyState> _State;
    std::thread::id _Id;
};

bool Finishes(std::future<void> &Step) { return Step.wait_for(std::chrono::seconds(5)) == std::future_status::ready; }
bool Finishes(std::future<void> &&Step) { return Finishes(Step); }

// True once a writer waits: a background reader is then refused.
bool WriterWaits(const Ref<CyLock> &Lock) {
    for (int i = 0; i < 100; ++i) {
        if (!OnOtherThread([&] {
                const bool entered = Lock->EnterReadLockOrSkip();
                if (entered)
                    Lock->LeaveReadLock();
                return entered;
            }))
            return true;
        Settle();
    }
    return false;
}

} // namespace

TEST(DocumentLock, AReadLockReleasedByAnotherThreadLeavesTheOtherReaderItsNestedRead) {
    enum TyWho { First, Second, Third };
    const struct {
        const char *Name;
        TyWho Taker, Releaser, Survivor;
    } cases[] = {
        {"the second reader releases the first reader's lock", First, Second, Second},
        {"a thread that reads nothing releases the second reader's lock", Second, Third, First},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const Ref<CyLock> lock = New<CyLock>();
        TyStepThread threads[3];
        ASSERT_TRUE(Finishes(threads[First].Run([lock] { lock->EnterReadLock(); })));
        ASSERT_TRUE(Finishes(threads[Second].Run([lock] { lock->EnterReadLock(); })));
        TyStepThread writer;
        std::future<void> written = writer.Run([lock] {
            lock->EnterWriteLock();
            lock->LeaveWriteLock();
        });
        ASSERT_TRUE(WriterWaits(lock));
        const std::thread::id taker = threads[c.Taker].Id();
        ASSERT_TRUE(Finishes(threads[c.Releaser].Run([lock, taker] { lock->LeaveReadLockOf(taker); })));
        // The reader that still holds its lock reads again inside it, although
        // a writer waits; the writer stays out until that reader is done.
        ASSERT_TRUE(Finishes(threads[c.Survivor].Run([lock] {
            lock->EnterReadLock();
            lock->LeaveReadLock();
        })));
        EXPECT_EQ(written.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
        ASSERT_TRUE(Finishes(threads[c.Survivor].Run([lock] { lock->LeaveReadLock(); })));
        EXPECT_TRUE(Finishes(written));
    }
}
