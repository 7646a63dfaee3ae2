#pragma once
// The thread that keeps the views of the active editor page in step with
// the editor. It waits for change events of its seven participants, lets a
// burst of changes settle, then runs one pass: collect (UI thread), process
// (this thread), update views, selection and ready (UI thread). The
// synchronisation manager makes one at every start of synchronisation and
// destroys it at every stop; there is never more than one.
//
// Events are one bit mask under a mutex with a condition variable; when
// several are signalled the lowest index wins, so a stop beats changes:
//   0 stop; 1, 2 unused (kept for the layout); 3 a selection change;
//   4 the start, a text change of a view; 5 a text change of the editor;
//   6 a text change of the XPath, or a pass whose XPath changed meanwhile.
// Quiet time after the last change: 1,500 ms after editor typing, 500 ms
// after XPath typing, 50 ms after a selection change only, 0 for the start
// and other text changes.
//
// The changes of one key (a caret move, the text change, a partner tag
// renamed after the paint) reach the waiting thread as one wake-up,
// SyncThreadWakeDelay after the first of them: a wake-up per change would
// let the thread take the processor from the UI thread before that key's
// frame is on the screen. Changes that come together count as signalled
// together; a stop wakes the thread at once.
//
// The UI-thread steps go through a call queue of our own: the thread posts
// a call and waits; the UI thread runs it from its event loop, or from Stop,
// which keeps running queued calls while it waits for the thread to end (a
// blocking queued connection would deadlock there).
//
// A stop that comes while the thread processes (a slow XPath, a Java
// evaluation) does not wait for it: the pass is abandoned, the thread goes
// on alone and ends as soon as the processing returns, touching nothing of
// the stopped object, and its result is dropped.

#include "Sync/SyncControl_y.h"
#include "Sync/SyncThreadXMLProcessor_y.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class QObject;
class QTimer;

enum class TySyncThreadDelay { tdNoWait, tdWaitLong, tdWaitShort };
enum class TySyncThreadState { tsSelectionChanged, tsTextChanged };

constexpr int32_t SyncThreadEventCount = 7;
// The wait of an idle thread: until an event comes, with no time limit, so
// that an idle program does not wake up to look.
constexpr int32_t SyncThreadWaitForever = -1;
// Milliseconds between the first change of a burst and the thread's wake-up.
constexpr int32_t SyncThreadWakeDelay = 20;

class TySyncThreadEvents {
public:
    void Signal(int32_t Index);
    // Signalled without waking the waiter: it sees the event at its next
    // Notify, or when its wait ends.
    void Post(int32_t Index);
    // The lowest signalled index, now cleared; -1 when none is signalled.
    int32_t Take();
    // Up to Milliseconds of real time; SyncThreadWaitForever: until an event.
    int32_t WaitFor(int32_t Milliseconds);
    // Until an event comes or TimeIsUp (asked under the lock, again after
    // each Notify) answers true; -1 then.
    int32_t WaitUntil(const std::function<bool()> &TimeIsUp);
    // Wakes WaitUntil to ask TimeIsUp again.
    void Notify();

private:
    int32_t TakeLocked();

    std::mutex _Lock;
    std::condition_variable _Changed;
    uint32_t _Mask = 0;
};

// How the thread waits: real time in the program, a clock the test moves
// in tests.
class IySyncThreadClock {
public:
    virtual ~IySyncThreadClock() = default;
    // The index of an event (cleared), or -1 after Milliseconds (never for
    // SyncThreadWaitForever).
    virtual int32_t Wait(TySyncThreadEvents &Events, int32_t Milliseconds) = 0;
};

class TySyncThreadSteadyClock : public IySyncThreadClock {
public:
    int32_t Wait(TySyncThreadEvents &Events, int32_t Milliseconds) override { return Events.WaitFor(Milliseconds); }
};

// What a thread is made with besides its controls; every empty member takes
// the program's own.
struct TySyncThreadOptions {
    std::shared_ptr<IySyncThreadClock> Clock;
    Ref<IySyncThreadXMLProcessor> XMLProcessor;
    // Held by the thread for its whole life (the Java attachment); released
    // on the thread however it ends.
    std::function<std::shared_ptr<void>()> AttachThread;
    // A failed step, on the UI thread; a failure with the same message as the
    // one reported last is not reported again until a pass succeeds.
    std::function<void(const std::exception_ptr &Failure)> Report;
};

class TySyncThread {
public:
    TySyncThread(const Ref<IySyncControl> &Editor, const Ref<IySyncControl> &XMLElementInspector,
                 const Ref<IySyncControl> &XMLElementNavigator, const Ref<IySyncControl> &XMLEntitiesInspector,
                 const Ref<IySyncControl> &XMLModelInspector, const Ref<IySyncControl> &XMLOutline,
                 const Ref<IySyncControl> &XPathEvaluator, TySyncThreadOptions Options = {});
    // Stop, then the handlers are cleared: no control keeps a way back here.
    virtual ~TySyncThread();
    TySyncThread(const TySyncThread &) = delete;
    TySyncThread &operator=(const TySyncThread &) = delete;

    // UI thread: asks the thread to end and waits for it, running its queued
    // UI-thread calls meanwhile, so that a pass inside one can finish; a
    // pass in its processing step is abandoned instead of waited for.
    virtual void Stop();
    virtual void RegisterEvents();
    virtual void UnregisterEvents();

    // The handlers set on every control (UI thread).
    virtual void FiletypeChangedEvent(IyObject *Sender);
    virtual void SelectionChangedEvent(IyObject *Sender);
    virtual void TextChangedEvent(IyObject *Sender);

    // UI thread: runs the queued calls of the thread; whether any ran. The
    // event loop calls it by itself; tests call it directly.
    bool RunPendingCalls();
    // The thread has left its loop (by a stop or a failure).
    bool getEnded() const;
    // Passes run so far (tests and benchmarks).
    int32_t getPassCount() const;
    // The last stop left a processing step behind, to end on its own.
    bool getAbandoned() const;
    // Abandoned passes of every thread that have not ended yet.
    static int32_t AbandonedPassesRunning();
    // Waits up to Milliseconds for them to end (at the program's end, so
    // that none runs into the freeing of the libraries); whether they did.
    static bool WaitForAbandonedPasses(int32_t Milliseconds);

protected:
    virtual void Execute();
    // False when the pass was abandoned (see ProcessUnlessAbandoned).
    virtual bool Update();
    virtual void UpdateSelectionChanged_SYNCHRONIZED();
    virtual void UpdateTextChanged_1_CollectData_SYNCHRONIZED();
    virtual void UpdateTextChanged_2_ProcessData_IN_THREAD();
    virtual void UpdateTextChanged_3_UpdateViews_SYNCHRONIZED();
    virtual void DoSynchronizingStarted();
    virtual void DoSynchronizingReady_SYNCHRONIZED();

    // Runs Call on the UI thread and waits for it; its exception comes back.
    void Synchronize(const std::function<void()> &Call);

    Ref<IySyncControl> Editor, XMLElementInspector, XMLElementNavigator, XMLEntitiesInspector, XMLModelInspector,
        XMLOutline, XPathEvaluator;
    QString XPathEvaluatorXPath2;
    TySyncThreadEvents Events;
    // Written by the thread only.
    TySyncThreadDelay Delay = TySyncThreadDelay::tdNoWait;
    bool StateSelectionChanged = false;
    bool StateTextChanged = false;
    Ref<IySyncThreadXMLProcessor> SyncThreadXMLProcessor;

private:
    struct TyCall {
        std::function<void()> Call;
        std::exception_ptr Failure;
        bool Done = false;
    };

    // The seven controls in their fixed order.
    template <class F> void ForAll(F &&Each);
    void ApplyEvent(int32_t Index);
    int32_t QuietTime() const;
    void ReportFailure(const std::exception_ptr &Failure);
    void ReportSuccess();
    // Runs Call with the handlers cleared, and sets them again also after
    // an exception.
    void WithoutEvents(const std::function<void()> &Call);
    // A change on the UI thread: posted, the thread woken once per burst.
    void Change(int32_t Index);

    // The lock of the call queue and what the thread and a stop share about
    // the processing step; it outlives the object when a stop leaves the
    // thread behind.
    struct TyShared {
        std::mutex Lock;
        std::condition_variable Changed;
        bool Processing = false;
        bool Abandoned = false;
    };
    // The processing step; false when a stop abandoned the pass meanwhile,
    // and then nothing of the object may be touched any more.
    bool ProcessUnlessAbandoned();

    TySyncThreadOptions _Options;
    std::unique_ptr<QObject> _Context;
    // Wakes the thread for the changes posted since it was started.
    std::unique_ptr<QTimer> _Wake;
    const std::shared_ptr<TyShared> _Shared = std::make_shared<TyShared>();
    std::mutex &_QueueLock = _Shared->Lock;
    std::condition_variable &_QueueChanged = _Shared->Changed;
    std::deque<TyCall *> _Queue;
    bool _Ended = false;
    int32_t _PassCount = 0;
    QString _LastReported;
    bool _Stopped = false;
    std::thread _Thread;
};
