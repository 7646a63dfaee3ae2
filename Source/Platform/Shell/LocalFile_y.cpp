#include "Platform/Shell/LocalFile_y.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

QByteArray LocalFileName(const QString &Path) { return QFile::encodeName(Path); }

QString LocalFileNameDecoded(const char *Name) { return QFile::decodeName(Name); }

void RaiseLocalError(int Error) {
    if (Error == ENOENT || Error == ENOTDIR)
        throw QuintleFileNotFoundException(int32_t(Error));
    throw QuintleException(int32_t(Error));
}

bool LocalStat(const QString &Path, struct stat &St, bool FollowLink) {
    const QByteArray name = LocalFileName(Path);
    const int r = FollowLink ? ::stat(name.constData(), &St) : ::lstat(name.constData(), &St);
    if (r == 0)
        return true;
    if (errno == ENOENT || errno == ENOTDIR)
        return false;
    RaiseLocalError(errno);
}

bool LocalIsFolder(const QString &Path) {
    struct stat st;
    return LocalStat(Path, st, true) && S_ISDIR(st.st_mode);
}

bool LocalExists(const QString &Path) {
    struct stat st;
    return LocalStat(Path, st, false);
}

int LocalOpen(const QString &Path, int Flags, mode_t Mode) {
    const QByteArray name = LocalFileName(Path);
    int fd;
    do
        fd = ::open(name.constData(), Flags | O_CLOEXEC, Mode);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        RaiseLocalError(errno);
    return fd;
}

void LocalClose(int File) {
    // A close interrupted on Linux has still closed the handle: no retry.
    if (::close(File) != 0 && errno != EINTR)
        RaiseLocalError(errno);
}

void LocalRenameNoReplace(const QString &From, const QString &To) {
    const QByteArray from = LocalFileName(From);
    const QByteArray to = LocalFileName(To);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return;
    const int e = errno;
    // File systems without the flag: test first, then rename. Not atomic, but
    // the rename never goes ahead over an item seen in place.
    if (e != EINVAL && e != ENOSYS && e != EOPNOTSUPP)
        RaiseLocalError(e);
    struct stat st;
    if (::lstat(from.constData(), &st) != 0)
        RaiseLocalError(errno);
    if (::lstat(to.constData(), &st) == 0)
        RaiseLocalError(EEXIST);
    if (::rename(from.constData(), to.constData()) != 0)
        RaiseLocalError(errno);
}

bool LocalModeIsReadOnly(mode_t Mode) { return (Mode & 0222) == 0; }

namespace {

// The process's umask, read where the kernel reports it: setting it to read
// it would change it for a moment for every thread.
mode_t ProcessUmask() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return mode_t(mask);
            }
    return 022;
}

} // namespace

mode_t LocalModeToggledReadOnly(mode_t Mode) {
    if (!LocalModeIsReadOnly(Mode))
        return Mode & ~mode_t(0222);
    mode_t write = ((Mode & 0444) >> 1) & ~ProcessUmask();
    if (write == 0)
        write = S_IWUSR;
    return Mode | write;
}
