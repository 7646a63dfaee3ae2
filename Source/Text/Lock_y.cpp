#include "Text/Lock_y.h"

#include <algorithm>

CyLock::TyReader *CyLock::FindReader(std::thread::id Thread) {
    for (TyReader &r : _Readers)
        if (r.Thread == Thread)
            return &r;
    return nullptr;
}

void CyLock::AddReader(std::thread::id Thread, int32_t Depth) {
    if (TyReader *r = FindReader(Thread))
        r->Depth += Depth;
    else
        _Readers.push_back({Thread, Depth});
    _CriticalSectionWriteCount += Depth;
}

void CyLock::EnterReadLock() {
    const std::thread::id self = std::this_thread::get_id();
    std::unique_lock<std::mutex> lock(_CriticalSectionRead);
    if (IsWriter(self)) {
        ++_WriterReads;
        return;
    }
    if (!FindReader(self))
        _Changed.wait(lock, [this] { return _WriteDepth == 0 && _WritersWaiting == 0; });
    AddReader(self, 1);
}

bool CyLock::EnterReadLockOrSkip() {
    const std::thread::id self = std::this_thread::get_id();
    const std::lock_guard<std::mutex> lock(_CriticalSectionRead);
    if (IsWriter(self)) {
        ++_WriterReads;
        return true;
    }
    if (!FindReader(self) && (_WriteDepth > 0 || _WritersWaiting > 0))
        return false;
    AddReader(self, 1);
    return true;
}

void CyLock::LeaveReadLock() { LeaveReadLockOf(std::this_thread::get_id()); }

void CyLock::LeaveReadLockOf(std::thread::id Reader) {
    const std::lock_guard<std::mutex> lock(_CriticalSectionRead);
    if (IsWriter(Reader) && _WriterReads > 0) {
        --_WriterReads;
        return;
    }
    TyReader *r = FindReader(Reader);
    // A thread without a read lock of its own releases another's: whose it
    // is only shows when one thread reads.
    if (!r && Reader == std::this_thread::get_id() && _Readers.size() == 1)
        r = &_Readers.front();
    if (!r)
        return; // a leave without an enter is the caller's error; the count stays sound
    if (--r->Depth == 0)
        _Readers.erase(_Readers.begin() + (r - _Readers.data()));
    if (--_CriticalSectionWriteCount == 0)
        _Changed.notify_all();
}

void CyLock::EnterWriteLock() {
    const std::thread::id self = std::this_thread::get_id();
    std::unique_lock<std::mutex> lock(_CriticalSectionRead);
    if (IsWriter(self)) {
        ++_WriteDepth;
        return;
    }
    ++_WritersWaiting;
    // Read locks of this very thread do not keep it out.
    _Changed.wait(lock, [this, self] {
        const TyReader *mine = FindReader(self);
        return _WriteDepth == 0 && _CriticalSectionWriteCount - (mine ? mine->Depth : 0) == 0;
    });
    --_WritersWaiting;
    _Writer = self;
    _WriteDepth = 1;
}

void CyLock::LeaveWriteLock() {
    const std::lock_guard<std::mutex> lock(_CriticalSectionRead);
    if (_WriteDepth == 0)
        return; // caller's error; nothing is held
    if (--_WriteDepth > 0)
        return;
    // Reads nested in the write that are still open become ordinary reads.
    if (_WriterReads > 0) {
        AddReader(_Writer, _WriterReads);
        _WriterReads = 0;
    }
    _Writer = std::thread::id();
    _Changed.notify_all();
}
