#pragma once
// The run registry of background runners: per runner thread a run number and
// a running flag, keyed by the operating-system thread ID, so that code deep
// inside a run (the redirector, the editor streams, the in-memory copies of
// documents) can ask whether the run it serves is still wanted without
// holding the run. A check on a thread that is not a runner does nothing.
//
// A runner registers its thread (Add) and starts runs (Start); the UI thread
// stops them (Stop) when the text changes and asks, when a result arrives,
// whether its run is still the current one (Display). Every Start and Stop
// advances the run number by one, so any later Start or Stop makes a run old.

#include "Collections/Quintle_y.h"

class CyXYZ30 {
public:
    // The calling thread's operating-system ID.
    static uint32_t CurrentThreadID();

    // Registers the thread as a runner (not running, run number -1); an
    // existing entry is replaced. Returns the thread ID.
    static uint32_t Add();
    static uint32_t Add(uint32_t ThreadID);
    // Removes the entry of the thread (which must exist).
    static uint32_t Remove();
    static uint32_t Remove(uint32_t ThreadID);
    // Starts a run on the (registered) thread; the new run number.
    static Int64 Start();
    static Int64 Start(uint32_t ThreadID);
    // Stops the current run of the thread; nothing for 0 (not registered
    // yet).
    static void Stop();
    static void Stop(uint32_t ThreadID);

    // Raises CyException with an empty message when the runner's run was
    // stopped; nothing on a thread that is not a runner. On the main thread
    // it is an assertion failure.
    static void Check();
    static void Check(uint32_t ThreadID);
    // Whether the calling thread is a runner whose run was stopped: what
    // Check raises for, as an answer, for code that must not raise (a
    // callback of a C library) and ends its work itself.
    static bool Stopped();
    // As Check, but silently nothing on the main thread.
    static void Check_HACK_NO_THREAD_CHECK_ONLY_RESOLVER_();
    static void Check_HACK_NO_THREAD_CHECK_ONLY_RESOLVER_(uint32_t ThreadID);

    // Whether RunnersID is still the current run number of the (registered)
    // thread: no Start or Stop came after the run began.
    static bool Display(Int64 RunnersID);
    static bool Display(Int64 RunnersID, uint32_t ThreadID);

    // Whether the thread has an entry.
    static bool Registered(uint32_t ThreadID);

    // Assertion failures unless the caller is (is not) the main thread.
    static void MUST_BE_MAIN_THREAD();
    static void MUST_BE_THREAD();
    // No main thread is known before the application object exists.
    static bool IsMainThread();
};
