/*
 * Combines a recursive thread mutex with a file lock into one re-entrant lock. Enter takes the
 * thread mutex first and the file lock only at depth 0; Leave releases them in the reverse order.
 */
#include "System/Mutex_y.h"

#include "Collections/Assert_y.h"
#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "System/Folders_y.h"

#include <cerrno>

QString InstanceLockFolder() {
    const QString runtime = UserRuntimeFolder();
    if (!runtime.isEmpty())
        return ApplyPathDelimiter(runtime, TyTrailingDelimiter::tdInclude);
    return UserPathHome(TyTrailingDelimiter::tdInclude);
}

QString InstanceLockPath(const QString &Name) { return InstanceLockFolder() + LockFileName(Name); }

CyMutex::CyMutex(const QString &Name) {
    const QString path = InstanceLockPath(Name);
    if (!_Mutex.Open(path)) {
        const QuintleException reason{int32_t(errno)};
        throw QuintleException(RESOURCE_STRING("Mutex_y", "Cannot open the lock \"%s\"."), {path}, reason);
    }
}

void CyMutex::Enter() {
    _Threads.lock();
    if (_Depth == 0 && !_Mutex.LockExclusive()) {
        // errno is saved before the unlock can change it. A failed Enter holds nothing, so no
        // Leave may follow it.
        const int e = errno;
        _Threads.unlock();
        throw QuintleException(int32_t(e));
    }
    ++_Depth;
}

void CyMutex::Leave() {
    yAssert(_Depth > 0, "Source/System/Mutex_y", __LINE__);
    // _Depth is guarded by _Threads, so it is lowered before that mutex is released.
    if (--_Depth == 0)
        _Mutex.Unlock();
    _Threads.unlock();
}
