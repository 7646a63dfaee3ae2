#pragma once
// A named lock shared by the processes of one user: a lock file with flock
// in the folder of instance locks. Like a named mutex it is re-entrant for
// the thread that holds it and excludes every other thread and process; a
// lock left by a process that ended is taken over by the next one.

#include "Collections/Quintle_y.h"
#include "Platform/Locks/FileLock.h"

#include <mutex>

class IyMutex : public virtual IyObject {
public:
    // Waits without time limit until this thread holds the lock.
    virtual void Enter() = 0;
    virtual void Leave() = 0;
};

class CyMutex : public CyObject, public virtual IyMutex {
public:
    // Opens or creates the lock of that name; raises QuintleException with the
    // system's reason when the lock file cannot be opened.
    explicit CyMutex(const QString &Name);
    void Enter() override;
    void Leave() override;

private:
    TyFileLock _Mutex;
    std::recursive_mutex _Threads;
    int32_t _Depth = 0;
};

// The folder of the instance locks: $XDG_RUNTIME_DIR when it names a folder,
// else the per-user folder.
QString InstanceLockFolder();
// The lock file of a named object in that folder.
QString InstanceLockPath(const QString &Name);
