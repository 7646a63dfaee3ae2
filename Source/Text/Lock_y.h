#pragma once
// The reader/writer lock that guards the text of one markup document. Any
// number of threads read at once; one thread (the UI thread) writes, and may
// nest writes and reads inside its own write. Background threads only try to
// read and take "no" for an answer while a writer holds or waits.
//
// Writers are not starved: once a writer waits, readers arriving from threads
// that hold no read lock yet wait behind it (a thread already reading may
// read again, or it would wait for a writer that waits for it).

#include "Collections/Quintle_y.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

class IyLock : public virtual IyObject {
public:
    // Waits while another thread writes or waits to write.
    virtual void EnterReadLock() = 0;
    // False at once, taking nothing, while another thread writes or waits to.
    virtual bool EnterReadLockOrSkip() = 0;
    // Releases one read lock of the calling thread; a thread that holds none
    // may release the lock of the only thread that reads.
    virtual void LeaveReadLock() = 0;
    // Releases one read lock that the thread Reader took: a lock handed to
    // another thread for release must say whose it was, or the other readers'
    // records go wrong and a nested read waits behind a waiting writer.
    virtual void LeaveReadLockOf(std::thread::id Reader) = 0;
    // Waits while other threads read or write; nests on the writing thread.
    virtual void EnterWriteLock() = 0;
    // Releases one level; the outermost one lets readers in.
    virtual void LeaveWriteLock() = 0;
};

class CyLock : public CyObject, public virtual IyLock {
public:
    CyLock() = default;

    void EnterReadLock() override;
    bool EnterReadLockOrSkip() override;
    void LeaveReadLock() override;
    void LeaveReadLockOf(std::thread::id Reader) override;
    void EnterWriteLock() override;
    void LeaveWriteLock() override;

private:
    struct TyReader {
        std::thread::id Thread;
        int32_t Depth;
    };
    TyReader *FindReader(std::thread::id Thread);
    void AddReader(std::thread::id Thread, int32_t Depth);
    bool IsWriter(std::thread::id Thread) const { return _WriteDepth > 0 && _Writer == Thread; }

    std::mutex _CriticalSectionRead;
    std::condition_variable _Changed;
    // Read locks held at this moment over all threads, and by whom.
    int32_t _CriticalSectionWriteCount = 0;
    std::vector<TyReader> _Readers;
    // The writing thread, its nesting depth and the reads nested inside it.
    std::thread::id _Writer;
    int32_t _WriteDepth = 0;
    int32_t _WriterReads = 0;
    int32_t _WritersWaiting = 0;
};
