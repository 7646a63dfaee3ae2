#include "Text/ObjectCrusher_y.h"

#include "Collections/ThreadScheduling_y.h"
#include "Text/TextTasks_y.h"

#include <chrono>

// ---------------------------------------------------------------------------
// CyTextItemsCrusher

void CyTextItemsCrusher::Crush__PARALLEL__(const Ref<IxTextItems> &TextItems, Int64 Line, Int64 Count,
                                           Int64 NrOfTasks) {
    if (Count <= 0)
        return;
    const Int64 useful = (Count + cMinCountPerTask - 1) / cMinCountPerTask;
    const Int64 tasks = std::max<Int64>(1, std::min(NrOfTasks, useful));
    const std::vector<Int64> parts = SplitIntoParts(Count, tasks);
    std::vector<Int64> first(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        first[i] = Line;
        Line += parts[i];
    }
    IxTextItems *items = TextItems.get();
    RunTasks__PARALLEL__(tasks, [&](Int64 Task) {
        const Int64 line = first[size_t(Task)];
        for (Int64 i = 0; i < parts[size_t(Task)]; ++i)
            items->getItems(line + i)->TextUTF16.Free();
    });
}

// ---------------------------------------------------------------------------
// CyObjectCrusher

CyObjectCrusher::CyObjectCrusher(int32_t QuietMilliseconds)
    : _QuietMilliseconds(QuietMilliseconds), _Thread([this] { ThreadExecute(); }) {}

CyObjectCrusher::~CyObjectCrusher() {
    Stop();
    // Whatever still waits is released here, on the destroying thread.
    std::deque<Ref<IxObject>> rest;
    {
        std::lock_guard<std::mutex> guard(_CriticalSection);
        rest.swap(_List);
    }
    for (Ref<IxObject> &held : rest) {
        IxObject *item = held.detach();
        try {
            if (item)
                item->_Release();
        } catch (...) {
            // One failing release must not keep the others alive.
        }
    }
}

void CyObjectCrusher::Stop() {
    {
        std::lock_guard<std::mutex> guard(_CriticalSection);
        _Stop = true;
    }
    _Events.notify_all();
    if (_Thread.joinable())
        _Thread.join();
}

void CyObjectCrusher::CrushLater(const Ref<IxObject> &Item) {
    bool idle;
    {
        std::lock_guard<std::mutex> guard(_CriticalSection);
        idle = _List.empty();
        _List.push_back(Item);
        _LastWork = std::chrono::steady_clock::now();
    }
    // Only an idle thread is woken: a settling one reads the time of the last
    // work when its wait ends, so a key typed per frame costs no wake-up.
    if (idle)
        _Events.notify_all();
}

Int64 CyObjectCrusher::getCount() {
    std::lock_guard<std::mutex> guard(_CriticalSection);
    return Int64(_List.size());
}

void CyObjectCrusher::ThreadExecute() {
    MakeThisThreadBackground();
    const auto quiet = std::chrono::milliseconds(_QuietMilliseconds);
    std::unique_lock<std::mutex> lock(_CriticalSection);
    for (;;) {
        // Idle until work or the stop comes.
        _Events.wait(lock, [this] { return _Stop || !_List.empty(); });
        if (_Stop)
            return;
        // Settle: sleep until the quiet time has passed since the last work,
        // as often as new work moved that moment on.
        for (;;) {
            const auto due = _LastWork + quiet;
            if (std::chrono::steady_clock::now() >= due)
                break;
            if (_Events.wait_until(lock, due, [this] { return _Stop; }))
                return;
        }
        // Drain one object at a time, releasing it outside the lock.
        while (!_List.empty()) {
            IxObject *item = _List.front().detach();
            _List.pop_front();
            lock.unlock();
            try {
                // Released by hand: a Ref's release may not throw.
                if (item)
                    item->_Release();
            } catch (...) {
                // A failing release ends neither the drain nor the thread:
                // later documents must still be freed.
            }
            lock.lock();
        }
    }
}

// ---------------------------------------------------------------------------

namespace {
std::mutex CrusherLock;
// Made on first use, released only by FinalizeObjectCrusher (never by a
// static destructor: the thread must be stopped while the program still runs).
CyObjectCrusher *Crusher = nullptr;
} // namespace

Ref<IyObjectCrusher> ObjectCrusher() {
    std::lock_guard<std::mutex> guard(CrusherLock);
    if (!Crusher) {
        Ref<CyObjectCrusher> made = New<CyObjectCrusher>();
        Crusher = made.detach();
    }
    return Ref<IyObjectCrusher>(Crusher);
}

void FinalizeObjectCrusher() {
    Ref<CyObjectCrusher> crusher;
    {
        std::lock_guard<std::mutex> guard(CrusherLock);
        crusher = Ref<CyObjectCrusher>(Crusher);
        if (Crusher)
            Crusher->_Release();
        Crusher = nullptr;
    }
    if (crusher) {
        crusher->Stop();
        crusher = nullptr;
    }
}
