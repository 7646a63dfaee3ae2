#pragma once
// The processes of one product and major version exclude each other with one
// shared lock while they start, switch projects and exit, and count each
// other with presence locks, one for the application and one per project: a
// process is present while it holds its presence locks (shared flock locks on
// lock files). At exit a process learns whether it is the last one of the
// application and of its project; only the last of a project saves that
// project's settings.

#include "IO/URL_y.h"
#include "Platform/Locks/FileLock.h"
#include "System/Mutex_y.h"

#include <memory>

class IyApplicationCounter : public virtual IyObject {
public:
    virtual void Enter() = 0;
    virtual void Leave() = 0;
    // Takes the shared lock for the start-up.
    virtual void EnterStarting() = 0;
    // Counts this process under the application and under ProjectURL (null:
    // the group without a project), then releases the lock (also when counting
    // fails, which raises).
    virtual void LeaveStarting(const Ref<IyURL> &ProjectURL) = 0;
    // Takes the lock, stops counting this process and answers whether another
    // process still counts under the application and under this project. The
    // lock stays taken; when the answer cannot be had the lock is released and
    // the failure raised (a presence that cannot be tested never counts as
    // "last").
    virtual void EnterExiting(bool &LastOfApplication, bool &LastOfProject) = 0;
    virtual void LeaveExiting() = 0;
    // Takes the lock, stops counting under the current project and answers
    // whether this was its last process.
    virtual void EnterSwitching(bool &LastOfProject) = 0;
    // Counts under the new project (null: none), then releases the lock.
    virtual void LeaveSwitching(const Ref<IyURL> &NewProjectURL) = 0;

    virtual QString getMutexNameCriticalSection() = 0;
    virtual QString getSemaphoreNameForApplication() = 0;
    virtual QString getSemaphoreNameForProject() = 0;
};

class CyApplicationCounter : public CyObject, public virtual IyApplicationCounter {
public:
    CyApplicationCounter();

    void Enter() override { _MutexCriticalSection->Enter(); }
    void Leave() override { _MutexCriticalSection->Leave(); }
    void EnterStarting() override { Enter(); }
    void LeaveStarting(const Ref<IyURL> &ProjectURL) override;
    void EnterExiting(bool &LastOfApplication, bool &LastOfProject) override;
    void LeaveExiting() override { Leave(); }
    void EnterSwitching(bool &LastOfProject) override;
    void LeaveSwitching(const Ref<IyURL> &NewProjectURL) override;

    QString getMutexNameCriticalSection() override;
    QString getSemaphoreNameForApplication() override;
    QString getSemaphoreNameForProject() override;

    // The presence name of a project (null: none). The URL text is lower-cased
    // only where its file system ignores letter case: on Linux "/p/A.tnprj"
    // and "/p/a.tnprj" are two projects.
    static QString SemaphoreNameForProject(const Ref<IyURL> &ProjectURL);

private:
    // Opens and holds a presence lock; raises when it cannot.
    static void OpenPresence(const QString &Name, std::unique_ptr<TyFileLock> &Semaphore);
    // True when nobody holds the presence lock of that name; raises when that
    // cannot be found out.
    static bool IsLast(const QString &Name);

    Ref<IyMutex> _MutexCriticalSection;
    Ref<IyURL> _ProjectURL;
    std::unique_ptr<TyFileLock> _SemaphoreForApplication;
    std::unique_ptr<TyFileLock> _SemaphoreForProject;
};

// The process-wide instance, made on first call.
Ref<IyApplicationCounter> ApplicationCounter();
