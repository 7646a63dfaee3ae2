/*
 * Counts running processes through lock files: a process holds a shared lock for the application
 * and one for its project, and a probe for an exclusive lock tells whether anyone else is left.
 * The names carry the product name and major version, so different major versions do not count
 * each other. Opening, probing and deleting lock files relies on the caller holding the named
 * mutex, taken by the Enter methods and released by the matching Leave methods. The stored project
 * URL selects the project lock that is tested, so it changes only when a new presence is about to
 * be opened.
 */
#include "System/ApplicationCounter_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/FileSystem_y.h"
#include "System/ApplicationInfo_y.h"
#include "System/CriticalSection_y.h"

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

const ResourceString SCannotCount("ApplicationCounter_y", "Cannot count the running instances (\"%s\").");

[[noreturn]] void RaisePresenceError(const QString &Name, int Code) {
    const QuintleException reason{int32_t(Code)};
    throw QuintleException(SCannotCount, {Name}, reason);
}

bool IsCaseSensitive(const Ref<IyURL> &URL) {
    try {
        return FileSystems()->getCaseSenstive(URL);
    } catch (const std::exception &) {
        // No back end answers for the protocol: names differ by case.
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
    // Processes without a project share this two-argument name and so count each other as one
    // group.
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
    // Handed over only once locked, so a failure leaves the caller's pointer as it was.
    Semaphore = std::move(lock);
}

bool CyApplicationCounter::IsLast(const QString &Name) {
    // Every presence lock is opened and tested under the shared lock, so
    // nobody can be between opening the file and locking it here.
    const QString path = InstanceLockPath(Name);
    TyFileLock probe;
    if (!probe.Open(path))
        RaisePresenceError(Name, errno);
    // An exclusive lock is refused while anyone holds a shared one. Deleting the file is sound
    // only under the mutex: otherwise a process could lock the file just unlinked, and later
    // probes, opening a new file of that name, would miss it.
    if (probe.TryLockExclusive()) {
        // Nobody else is present: the file can go.
        ::unlink(path.toLocal8Bit().constData());
        return true;
    }
    // Only this code means that another process is present; other failures raise instead of
    // passing for an answer.
    if (errno == EWOULDBLOCK)
        return false;
    RaisePresenceError(Name, errno);
}

void CyApplicationCounter::LeaveStarting(const Ref<IyURL> &ProjectURL) {
    TyScopeGuard leave([this] { Leave(); });
    _ProjectURL = ProjectURL;
    OpenPresence(getSemaphoreNameForApplication(), _SemaphoreForApplication);
    OpenPresence(getSemaphoreNameForProject(), _SemaphoreForProject);
    leave.Done();
}

void CyApplicationCounter::EnterExiting(bool &LastOfApplication, bool &LastOfProject) {
    Enter();
    // Left again only when entering fails; else LeaveExiting leaves.
    TyScopeGuard leave([this] { Leave(); });
    // Dropped before probing: flock locks of separate opens conflict even within one process, so
    // our own presence would make the answer false.
    _SemaphoreForApplication.reset();
    _SemaphoreForProject.reset();
    LastOfApplication = IsLast(getSemaphoreNameForApplication());
    LastOfProject = IsLast(getSemaphoreNameForProject());
    leave.Dismiss();
}

void CyApplicationCounter::EnterSwitching(bool &LastOfProject) {
    Enter();
    // Left again only when entering fails; else LeaveSwitching leaves.
    TyScopeGuard leave([this] { Leave(); });
    _SemaphoreForProject.reset();
    // Still tests the old project, as LeaveSwitching replaces the URL later.
    LastOfProject = IsLast(getSemaphoreNameForProject());
    leave.Dismiss();
}

void CyApplicationCounter::LeaveSwitching(const Ref<IyURL> &NewProjectURL) {
    TyScopeGuard leave([this] { Leave(); });
    // Must precede OpenPresence, whose name argument is built from this field.
    _ProjectURL = NewProjectURL;
    OpenPresence(getSemaphoreNameForProject(), _SemaphoreForProject);
    leave.Done();
}

Ref<IyApplicationCounter> ApplicationCounter() {
    static Ref<IyApplicationCounter> counter = New<CyApplicationCounter>();
    return counter;
}
