#pragma once
// Locks between processes of one user: an open lock file with flock. A lock
// lives as long as the open file: the system drops it when the process ends,
// so a lock of a crashed process is simply taken over by the next one.

#include <QString>

class TyFileLock {
public:
    TyFileLock() = default;
    ~TyFileLock() { Close(); }
    TyFileLock(const TyFileLock &) = delete;
    TyFileLock &operator=(const TyFileLock &) = delete;

    // Opens (creating when missing, mode 0600) the lock file; errno on failure.
    bool Open(const QString &Path);
    void Close();
    bool isOpen() const { return _File >= 0; }

    // Block until the lock is held; false with errno on failure.
    bool LockExclusive();
    bool LockShared();
    // Without waiting: false with errno EWOULDBLOCK when another holder has it.
    bool TryLockExclusive();
    bool Unlock();

private:
    bool Flock(int Operation);
    int _File = -1;
};

// The lock file name for an object name: the name itself with "/", "\" and
// "%" escaped as %XX, followed by ".lock"; a name too long for a file name
// keeps its start and ends in the SHA-256 of the whole name instead.
QString LockFileName(const QString &Name);
