#include "System/ApplicationCounter_y.h"

#include "Collections/Exception_y.h"
#include "IO/FileSystem_y.h"
#include "System/ApplicationInfo_y.h"

#include <cerrno>
#include <unistd.h>

namespace {

QString NameArgs(const QString &Format, const QString &Third = QString()) {
    const Ref<IyApplicationInfo> info = ApplicationInfo();
    TyArgs args{info->getNameWinXX(), info->getVersion({TyVersionInfo::viMajor})};
    if (!Third.isNull())
        args.emplace_back(Third);
    return yString::Format(Format, args);
}

[[noreturn]] void RaisePresenceError(const QString &Name, int Code) {
    const QuintleException reason{int32_t(Code)};
    throw QuintleException(QStringLiteral("Cannot count the running instances (\"%s\")."), {Name}, reason);
}

bool IsCaseSensitive(const Ref<IyURL> &URL) {
    try {
        return FileSystems()->getCaseSenstive(URL);
    } catch (const std::exception &) {
        return true;
    }
}

} // namespace

CyApplicationCounter::CyApplicationCounter() : _MutexCriticalSection(New<CyMutex>(getMutexNameCriticalSection())) {}

QString CyApplicationCounter::getMutexNameCriticalSection() { return NameArgs(QStringLiteral("Tarnwick Mutex %s %s")); }

QString CyApplicationCounter::getSemaphoreNameForApplication() {
    return NameArgs(QStringLiteral("Tarnwick Semaphore For Application %s %s"));
}

QString CyApplicationCounter::getSemaphoreNameForProject() { return SemaphoreNameForProject(_ProjectURL); }

QString CyApplicationCounter::SemaphoreNameForProject(const Ref<IyURL> &ProjectURL) {
    if (!ProjectURL)
        return NameArgs(QStringLiteral("Tarnwick Semaphore For Project %s %s"));
    const QString text = ProjectURL->getToStr();
    return NameArgs(QStringLiteral("Tarnwick Semaphore For Project %s %s %s"),
                    IsCaseSensitive(ProjectURL) ? text : text.toLower());
}

void CyApplicationCounter::OpenPresence(const QString &Name, std::unique_ptr<TyFileLock> &Semaphore) {
    auto lock = std::make_unique<TyFileLock>();
    if (!lock->Open(InstanceLockPath(Name)) || !lock->LockShared())
        RaisePresenceError(Name, errno);
    Semaphore = std::move(lock);
}

bool CyApplicationCounter::IsLast(const QString &Name) {
    // Every presence lock is opened and tested under the shared lock, so
    // nobody can be between opening the file and locking it here.
    const QString path = InstanceLockPath(Name);
    TyFileLock probe;
    if (!probe.Open(path))
        RaisePresenceError(Name, errno);
    if (probe.TryLockExclusive()) {
        // Nobody else is present: the file can go.
        ::unlink(path.toLocal8Bit().constData());
        return true;
    }
    if (errno == EWOULDBLOCK)
        return false;
    RaisePresenceError(Name, errno);
}

void CyApplicationCounter::LeaveStarting(const Ref<IyURL> &ProjectURL) {
    try {
        _ProjectURL = ProjectURL;
        OpenPresence(getSemaphoreNameForApplication(), _SemaphoreForApplication);
        OpenPresence(getSemaphoreNameForProject(), _SemaphoreForProject);
    } catch (...) {
        Leave();
        throw;
    }
    Leave();
}

void CyApplicationCounter::EnterExiting(bool &LastOfApplication, bool &LastOfProject) {
    Enter();
    try {
        _SemaphoreForApplication.reset();
        _SemaphoreForProject.reset();
        LastOfApplication = IsLast(getSemaphoreNameForApplication());
        LastOfProject = IsLast(getSemaphoreNameForProject());
    } catch (...) {
        Leave();
        throw;
    }
}

void CyApplicationCounter::EnterSwitching(bool &LastOfProject) {
    Enter();
    try {
        _SemaphoreForProject.reset();
        LastOfProject = IsLast(getSemaphoreNameForProject());
    } catch (...) {
        Leave();
        throw;
    }
}

void CyApplicationCounter::LeaveSwitching(const Ref<IyURL> &NewProjectURL) {
    try {
        _ProjectURL = NewProjectURL;
        OpenPresence(getSemaphoreNameForProject(), _SemaphoreForProject);
    } catch (...) {
        Leave();
        throw;
    }
    Leave();
}

Ref<IyApplicationCounter> ApplicationCounter() {
    static Ref<IyApplicationCounter> counter = New<CyApplicationCounter>();
    return counter;
}
