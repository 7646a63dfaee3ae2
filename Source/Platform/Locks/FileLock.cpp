/*
 * Wraps flock on a lock file that Open creates when needed, and turns arbitrary names into usable
 * file names for such locks. The descriptor carries the lock, so Open must succeed before a lock
 * call can, and reopening closes the previous file first.
 */
#include "Platform/Locks/FileLock.h"

#include <QCryptographicHash>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

bool TyFileLock::Open(const QString &Path) {
    Close();
    const QByteArray path = Path.toLocal8Bit();
    do
        _File = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    while (_File < 0 && errno == EINTR);
    return _File >= 0;
}

void TyFileLock::Close() {
    if (_File >= 0) {
        ::close(_File);
        _File = -1;
    }
}

bool TyFileLock::Flock(int Operation) {
    if (_File < 0) {
        // Set by hand, as no system call runs here to fill errno.
        errno = EBADF;
        return false;
    }
    int r;
    do
        r = ::flock(_File, Operation);
    while (r != 0 && errno == EINTR);
    return r == 0;
}

bool TyFileLock::LockExclusive() { return Flock(LOCK_EX); }
bool TyFileLock::LockShared() { return Flock(LOCK_SH); }
// LOCK_NB makes a lock held elsewhere fail at once instead of waiting.
bool TyFileLock::TryLockExclusive() { return Flock(LOCK_EX | LOCK_NB); }
bool TyFileLock::Unlock() { return Flock(LOCK_UN); }

QString LockFileName(const QString &Name) {
    QString escaped;
    escaped.reserve(Name.size());
    for (QChar c : Name) {
        // The percent sign is escaped too, which keeps names distinct: "a/b" gives "a%2Fb", while
        // "a%2Fb" gives "a%252Fb".
        if (c == u'/' || c == u'\\' || c == u'%' || c.unicode() < 0x20)
            escaped += QLatin1Char('%') + QString::number(c.unicode(), 16).rightJustified(2, u'0').toUpper();
        else
            escaped += c;
    }
    // File names are limited to 255 bytes.
    constexpr int cMaxBytes = 200;
    if (escaped.toUtf8().size() > cMaxBytes) {
        const QString hash = QString::fromLatin1(
            QCryptographicHash::hash(Name.toUtf8(), QCryptographicHash::Sha256).toHex());
        // At most 120 bytes of head, a space and 64 hash digits, plus ".lock", make 190 bytes.
        QString head = escaped.left(120);
        while (head.toUtf8().size() > 120)
            head.chop(1);
        // The cut may have split a surrogate pair; its lone first half goes too.
        if (!head.isEmpty() && head.back().isHighSurrogate())
            head.chop(1);
        escaped = head + QLatin1Char(' ') + hash;
    }
    return escaped + QStringLiteral(".lock");
}
