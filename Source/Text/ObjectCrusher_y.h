#pragma once
// Freeing that keeps large texts off the editing thread: the texts of a range
// of line records freed on parallel tasks, and a process-wide background
// thread that releases dropped objects once no new work came for a while.

#include "Text/TextItems_xI.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

class CyTextItemsCrusher {
public:
    // Frees the texts of records Line .. Line + Count - 1 and returns when all
    // are free. Small ranges use fewer tasks (one, on the calling thread, for
    // a few records): a thread per record costs more than the freeing.
    static void Crush__PARALLEL__(const Ref<IxTextItems> &TextItems, Int64 Line, Int64 Count, Int64 NrOfTasks);
    // Records a task frees at least before another task is worth starting.
    static constexpr Int64 cMinCountPerTask = 16384;
};

class IyObjectCrusher : public virtual IyObject {
public:
    // Queues a reference and returns at once; the object is released later on
    // the crusher's thread.
    virtual void CrushLater(const Ref<IxObject> &Item) = 0;
};

class CyObjectCrusher : public CyObject, public virtual IyObjectCrusher {
public:
    // The queue is drained once QuietMilliseconds pass without new work.
    explicit CyObjectCrusher(int32_t QuietMilliseconds = cQuietMilliseconds);
    // Stops the thread if still running; objects still queued are released here.
    ~CyObjectCrusher() override;

    void CrushLater(const Ref<IxObject> &Item) override;
    // Ends the thread and waits for it; a drain under way finishes first.
    // Objects still queued stay queued until destruction.
    void Stop();
    // Objects waiting (for tests and diagnostics).
    Int64 getCount();

    static constexpr int32_t cQuietMilliseconds = 3000;

private:
    void ThreadExecute();

    const int32_t _QuietMilliseconds;
    std::mutex _CriticalSection;
    std::condition_variable _Events;
    bool _Stop = false;
    // When CrushLater last queued work; the drain waits for the quiet time
    // after it.
    std::chrono::steady_clock::time_point _LastWork;
    std::deque<Ref<IxObject>> _List;
    std::thread _Thread;
};

// The process-wide crusher, made on first use.
Ref<IyObjectCrusher> ObjectCrusher();
// Stops and joins the process-wide crusher and releases what it still holds;
// called from the program's module list at exit. A later ObjectCrusher()
// makes a new one.
void FinalizeObjectCrusher();
