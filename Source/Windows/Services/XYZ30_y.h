#pragma once
// The run registry of background runners: per runner thread a run number and
// a running flag, keyed by the operating-system thread ID, so that code deep
// inside a run (the redirector, the in-memory copies of documents) can ask
// whether the run it serves is still wanted without holding the run. A check
// on a thread that is not a runner does nothing.
//
// Runners register their thread (Add), start runs (Start); the UI thread
// stops them (Stop) when the text changes. The scheduling of runs builds on
// this later.

#include "Collections/Quintle_y.h"

class CyXYZ30 {
public:
    // The calling thread's operating-system ID.
    static uint32_t CurrentThreadID();

    // Registers the calling thread as a runner (not running, run number -1);
    // an existing entry is replaced. Returns the thread ID.
    static uint32_t Add();
    // Removes the entry of ThreadID (which must exist).
    static uint32_t Remove(uint32_t ThreadID);
    // Starts a run on the calling thread; the new run number.
    static Int64 Start();
    // Stops the current run of ThreadID; nothing for 0 (not registered yet).
    static void Stop(uint32_t ThreadID);

    // Raises CyException with an empty message when the calling runner's run
    // was stopped; nothing on a thread that is not a runner. On the main
    // thread it is an assertion failure.
    static void Check();
    // As Check, but silently nothing on the main thread.
    static void Check_HACK_NO_THREAD_CHECK_ONLY_RESOLVER_();

    // Assertion failures unless the caller is (is not) the main thread.
    static void MUST_BE_MAIN_THREAD();
    static void MUST_BE_THREAD();
    // No main thread is known before the application object exists.
    static bool IsMainThread();
};
