#include "Services/XYZ30_y.h"

#include "Collections/Assert_y.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <map>
#include <mutex>

#include <pthread.h>
#include <unistd.h>

namespace {

// One runner's state; guarded by the registry lock, which every operation
// holds for its whole lookup and change.
struct TyMember {
    Int64 RunnersID = -1;
    bool Running = false;
};

struct TyRegistry {
    std::mutex Lock;
    std::map<uint32_t, TyMember> Members;
    // Counts the changes of Members, each made under the lock: a parse asks
    // whether its run is stopped at every node, and while nothing changed
    // the answer it had stands.
    std::atomic<uint64_t> Changes{1};
    void Changed() { Changes.fetch_add(1, std::memory_order_release); }
};

TyRegistry &Registry() {
    static TyRegistry registry;
    return registry;
}

constexpr const char *cModule = "Source/Services/XYZ30_y";

TyMember &Lookup(TyRegistry &R, uint32_t ThreadID) {
    const auto it = R.Members.find(ThreadID);
    yAssert(it != R.Members.end(), cModule, __LINE__);
    return it->second;
}

// The last answer of this thread, with the registry's change count it was
// read at (none is 0).
struct TyStoppedAnswer {
    uint64_t Changes = 0;
    uint32_t ThreadID = 0;
    bool Stopped = false;
};
thread_local TyStoppedAnswer tStoppedAnswer;

bool StoppedThread(uint32_t ThreadID) {
    TyRegistry &r = Registry();
    TyStoppedAnswer &answer = tStoppedAnswer;
    if (answer.ThreadID == ThreadID && answer.Changes == r.Changes.load(std::memory_order_acquire))
        return answer.Stopped;
    std::lock_guard<std::mutex> lock(r.Lock);
    const auto it = r.Members.find(ThreadID);
    answer = {r.Changes.load(std::memory_order_relaxed), ThreadID, it != r.Members.end() && !it->second.Running};
    return answer.Stopped;
}

void CheckThread(uint32_t ThreadID) {
    if (StoppedThread(ThreadID))
        throw CyException(QString());
}

} // namespace

namespace {
// gettid is a system call, and a parse asks whether its run is stopped at
// every node: each thread asks once. A forked child is a new thread.
thread_local uint32_t tThreadID = 0;
} // namespace

uint32_t CyXYZ30::CurrentThreadID() {
    if (tThreadID == 0) {
        static const int atFork = ::pthread_atfork(nullptr, nullptr, [] { tThreadID = 0; });
        (void)atFork;
        tThreadID = uint32_t(gettid());
    }
    return tThreadID;
}

bool CyXYZ30::IsMainThread() {
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

uint32_t CyXYZ30::Add() { return Add(CurrentThreadID()); }

uint32_t CyXYZ30::Add(uint32_t ThreadID) {
    TyRegistry &r = Registry();
    std::lock_guard<std::mutex> lock(r.Lock);
    r.Members[ThreadID] = TyMember();
    r.Changed();
    return ThreadID;
}

uint32_t CyXYZ30::Remove() { return Remove(CurrentThreadID()); }

uint32_t CyXYZ30::Remove(uint32_t ThreadID) {
    TyRegistry &r = Registry();
    std::lock_guard<std::mutex> lock(r.Lock);
    Lookup(r, ThreadID);
    r.Members.erase(ThreadID);
    r.Changed();
    return ThreadID;
}

Int64 CyXYZ30::Start() { return Start(CurrentThreadID()); }

Int64 CyXYZ30::Start(uint32_t ThreadID) {
    TyRegistry &r = Registry();
    std::lock_guard<std::mutex> lock(r.Lock);
    TyMember &m = Lookup(r, ThreadID);
    m.Running = true;
    r.Changed();
    return ++m.RunnersID;
}

void CyXYZ30::Stop() { Stop(CurrentThreadID()); }

void CyXYZ30::Stop(uint32_t ThreadID) {
    if (ThreadID == 0)
        return;
    TyRegistry &r = Registry();
    std::lock_guard<std::mutex> lock(r.Lock);
    TyMember &m = Lookup(r, ThreadID);
    m.Running = false;
    ++m.RunnersID;
    r.Changed();
}

void CyXYZ30::Check() { Check(CurrentThreadID()); }

bool CyXYZ30::Stopped() { return StoppedThread(CurrentThreadID()); }

void CyXYZ30::Check(uint32_t ThreadID) {
    MUST_BE_THREAD();
    CheckThread(ThreadID);
}

void CyXYZ30::Check_HACK_NO_THREAD_CHECK_ONLY_RESOLVER_() {
    Check_HACK_NO_THREAD_CHECK_ONLY_RESOLVER_(CurrentThreadID());
}

void CyXYZ30::Check_HACK_NO_THREAD_CHECK_ONLY_RESOLVER_(uint32_t ThreadID) {
    if (IsMainThread())
        return;
    CheckThread(ThreadID);
}

bool CyXYZ30::Display(Int64 RunnersID) { return Display(RunnersID, CurrentThreadID()); }

bool CyXYZ30::Display(Int64 RunnersID, uint32_t ThreadID) {
    TyRegistry &r = Registry();
    std::lock_guard<std::mutex> lock(r.Lock);
    return Lookup(r, ThreadID).RunnersID == RunnersID;
}

bool CyXYZ30::Registered(uint32_t ThreadID) {
    TyRegistry &r = Registry();
    std::lock_guard<std::mutex> lock(r.Lock);
    return r.Members.count(ThreadID) != 0;
}

void CyXYZ30::MUST_BE_MAIN_THREAD() { yAssert(IsMainThread(), cModule, __LINE__); }

void CyXYZ30::MUST_BE_THREAD() { yAssert(!IsMainThread(), cModule, __LINE__); }
