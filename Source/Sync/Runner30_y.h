#pragma once
// A runner owns one background task on a thread of its own. The task sleeps
// until it is asked to start, lets the request settle for 500 ms, computes a
// result with a pluggable task object and hands it to the thread that made
// the runner as two queued events: 1025 (a run starts) and 1026 (a run is
// ready, carrying the result). Requests that come during the settling or the
// run leave at most one further run pending. Stop cancels the run in progress
// through the run registry; releasing the runner ends the task, waits for its
// thread and then handles the events still pending, in order. While held, a
// request settles as usual but its run waits for the release: the settle can
// count from a change whose follow-up (on the creating thread) is not done.

#include "Collections/Quintle_y.h"

#include <QObject>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class IyRunner30TaskData : public virtual IyObject {
public:
    // On the thread that made the runner: shows the result or drops it;
    // Display tells which.
    virtual void Ready(bool &Display) = 0;
};

class IyRunner30Task : public virtual IyObject {
public:
    // On the runner thread, once per run.
    virtual void CalcData(Ref<IyRunner30TaskData> &Runner30TaskData) = 0;
};

class IyRunner30TaskFeedback : public virtual IyObject {
public:
    virtual void Start() = 0;
    virtual void Ready(bool Display) = 0;
};

class IyRunner30 : public virtual IyObject {
public:
    virtual void Start() = 0;
    virtual void Stop() = 0;
    // No run begins from Hold until Release; settling goes on meanwhile.
    virtual void Hold() = 0;
    virtual void Release() = 0;
};

class CyRunner30NIL : public CyObject, public virtual IyRunner30 {
public:
    void Start() override {}
    void Stop() override {}
    void Hold() override {}
    void Release() override {}
};

class CyRunner30TaskFeedbackNIL : public CyObject, public virtual IyRunner30TaskFeedback {
public:
    void Start() override {}
    void Ready(bool) override {}
};

class CyRunner30 : public CyObject, public virtual IyRunner30 {
public:
    // The numbers of the two events on the creating thread.
    static constexpr int MessageStart = 1025;
    static constexpr int MessageReady = 1026;

    CyRunner30(const Ref<IyRunner30Task> &Runner30Task, const Ref<IyRunner30TaskFeedback> &Runner30TaskFeedback);
    // Ends the task: waits for a run in progress to end or be cancelled,
    // handles the events still pending, then leaves the registry.
    ~CyRunner30() override;

    void Start() override;
    void Stop() override;
    void Hold() override;
    void Release() override;

    // The runner thread's ID once it registered; 0 before.
    uint32_t getThreadID() const { return _ThreadID.load(); }
    // The wait between taking a request and running (500 ms); benchmarks
    // and tests of the loop may shorten it before the first Start.
    void setSettle(std::chrono::milliseconds Settle) { _Settle = Settle; }

private:
    class TyReceiver;

    void ThreadExecute();
    void ThreadStart();
    // Whether the result was shown.
    bool ThreadReady(const Ref<IyRunner30TaskData> &Data);
    void Post(int Message, const Ref<IyRunner30TaskData> &Data);

    std::mutex _EventsLock;
    std::condition_variable _EventsChanged;
    // Auto-reset events: each wait that sees one clears it.
    bool _StopEvent = false;
    bool _StartEvent = false;
    // The thread waits for a start (not settling, not running).
    bool _WaitingForStart = false;
    bool _Held = false;
    std::chrono::milliseconds _Settle{500};

    Ref<IyRunner30Task> _Runner30Task;
    Ref<IyRunner30TaskFeedback> _Runner30TaskFeedback;
    std::atomic<uint32_t> _ThreadID{0};
    TyReceiver *_Receiver = nullptr;
    std::thread _Thread;
};
