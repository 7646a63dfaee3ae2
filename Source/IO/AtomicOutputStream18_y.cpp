#include "IO/AtomicOutputStream18_y.h"

#include "Collections/ResourceStrings_y.h"
#include "IO/MemoryStreams_y.h"

#include <QDir>
#include <QFileInfo>
#include <QThreadPool>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

const ResourceString SStreamCannotCreate("AtomicOutputStream18_y", "Cannot create the file \"%s\". %s");
const ResourceString SStreamCannotWrite("AtomicOutputStream18_y", "Cannot write the file \"%s\". %s");
const ResourceString SCannotReplace("AtomicOutputStream18_y", "Cannot replace the file \"%s\". %s");
const ResourceString SStreamCannotRead("AtomicOutputStream18_y", "Cannot read the file \"%s\". %s");
const ResourceString SCannotFollow("AtomicOutputStream18_y", "Cannot follow the link \"%s\". %s");
const ResourceString SStreamNotWritten("AtomicOutputStream18_y", "The file \"%s\" was not written.");
const ResourceString SDangling("AtomicOutputStream18_y",
                               "The link \"%s\" points to \"%s\", which does not exist. The file was not written.");
const ResourceString SRestoreFailed("AtomicOutputStream18_y",
                                    "%s\r\n\r\nThe old content could not be put back; it is kept in \"%s\".");

QString TempPathIn(const QString &Folder) {
    return Folder + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

// Creates a new file readable by the owner only, from the first moment.
// Display names it in errors.
TyFileHandle CreateTemp(const QString &Path, const QString &Display) {
    const int fd = ::open(LocalFileName(Path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        RaiseLocalFileError(errno, SStreamCannotCreate, Display);
    return TyFileHandle(fd);
}

void Sync(int File, const QString &Path) {
    // File systems that cannot sync answer EINVAL: nothing to wait for.
    if (::fsync(File) != 0 && errno != EINVAL)
        RaiseLocalFileError(errno, SStreamCannotWrite, Path);
}

void SyncFolder(const QString &Folder) {
    const TyFileHandle fd(::open(LocalFileName(Folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd)
        return; // the move stands; a folder that cannot be opened cannot be synced either
    // File systems that cannot sync a folder answer EINVAL or EROFS.
    if (::fsync(fd.Get()) != 0 && errno != EINVAL && errno != EROFS)
        RaiseLocalFileError(errno, SStreamCannotWrite, Folder);
}

// Copies everything from In (from its start) over Out (from its start,
// truncated) and syncs Out. OutPath names Out in errors.
void CopyContent(int In, const QString &InPath, int Out, const QString &OutPath) {
    if (::lseek(In, 0, SEEK_SET) < 0)
        RaiseLocalFileError(errno, SStreamCannotRead, InPath);
    if (::lseek(Out, 0, SEEK_SET) < 0 || ::ftruncate(Out, 0) != 0)
        RaiseLocalFileError(errno, SStreamCannotWrite, OutPath);
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(In, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            RaiseLocalFileError(errno, SStreamCannotRead, InPath);
        if (n == 0)
            break;
        try {
            WriteFileFully(Out, buffer, n);
        } catch (const QuintleException &e) {
            RaiseLocalFileError(e.getFirstCode(), SStreamCannotWrite, OutPath);
        }
    }
    Sync(Out, OutPath);
}

// The extended attributes of the file at From (the user's, an access
// control list) go with its text to the file that takes its place. One the
// process may not set (another's namespace) is left behind, as a copy by
// hand would leave it.
void CopyExtendedAttributes(const QString &From, int To) {
    const QByteArray from = LocalFileName(From);
    const ssize_t size = ::listxattr(from.constData(), nullptr, 0);
    if (size <= 0)
        return;
    QByteArray names(size, '\0');
    const ssize_t n = ::listxattr(from.constData(), names.data(), size_t(names.size()));
    if (n <= 0)
        return;
    for (const char *name = names.constData(); name < names.constData() + n; name += std::strlen(name) + 1) {
        const ssize_t length = ::getxattr(from.constData(), name, nullptr, 0);
        if (length < 0)
            continue;
        QByteArray value(length, '\0');
        const ssize_t got = ::getxattr(from.constData(), name, value.data(), size_t(value.size()));
        if (got >= 0 && ::fsetxattr(To, name, value.constData(), size_t(got), 0) != 0) {
            // Not ours to set: the new file goes without it.
        }
    }
}

} // namespace

QString CyAtomicOutputStream18::ResolveLinks(const QString &Path) {
    QString current = QDir::cleanPath(QFileInfo(Path).absoluteFilePath());
    // The system's own limit on links followed in one name.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(LocalFileName(current).constData(), &st) != 0) {
            if ((errno == ENOENT || errno == ENOTDIR) && current != QDir::cleanPath(QFileInfo(Path).absoluteFilePath()))
                throw QuintleException(int32_t(errno), SDangling, {Path, current});
            return current; // a new file (or an error the open reports)
        }
        if (!S_ISLNK(st.st_mode))
            return current;
        QByteArray target(st.st_size > 0 ? st.st_size + 1 : 4096, '\0');
        const ssize_t n = ::readlink(LocalFileName(current).constData(), target.data(), target.size());
        if (n < 0)
            RaiseLocalFileError(errno, SCannotFollow, current);
        target.truncate(n);
        const QString next = LocalFileNameDecoded(target.constData());
        current = QDir::cleanPath(
            QDir::isAbsolutePath(next) ? next : QFileInfo(current).absolutePath() + QLatin1Char('/') + next);
    }
    RaiseLocalFileError(ELOOP, SCannotFollow, Path);
}

CyAtomicOutputStream18::CyAtomicOutputStream18(const Ref<IyLocalURL> &LocalURL)
    : CyAtomicOutputStream18(LocalURL->getAsPath()->getToStr()) {}

CyAtomicOutputStream18::CyAtomicOutputStream18(const QString &LocalPath) : _Path(LocalPath) {
    _Target = ResolveLinks(LocalPath);
    _Exists = ::stat(LocalFileName(_Target).constData(), &_TargetStat) == 0;
    _InPlace = _Exists && S_ISREG(_TargetStat.st_mode) && _TargetStat.st_nlink > 1;
    _TempPath = TempPathIn(QFileInfo(_Target).absolutePath());
    _File = CreateTemp(_TempPath, _Path);
}

CyAtomicOutputStream18::~CyAtomicOutputStream18() {
    if (_Finished)
        return;
    if (!_Failed && std::uncaught_exceptions() == 0) {
        try {
            Finish();
        } catch (...) {
            // A destructor cannot raise; Finish removed the temporary file.
        }
    } else {
        Discard();
    }
}

void CyAtomicOutputStream18::Abandon() {
    if (!_Finished)
        Discard();
}

void CyAtomicOutputStream18::Discard() {
    _Finished = true;
    _File.Reset();
    ::unlink(LocalFileName(_TempPath).constData());
}

void WriteFileFully(int File, const void *P, Int64 Count) {
    const auto *p = static_cast<const char *>(P);
    while (Count > 0) {
        // One call moves at most 1 GiB: larger counts are not portable.
        const ssize_t n = ::write(File, p, size_t(std::min<Int64>(Count, 1 << 30)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            RaiseLastOSError();
        }
        p += n;
        Count -= n;
    }
}

void CyAtomicOutputStream18::Write(const void *P, Int64 Count) {
    if (_Finished)
        RaiseStreamFinished();
    try {
        WriteFileFully(_File.Get(), P, Count);
    } catch (const QuintleException &e) {
        _Failed = true;
        RaiseLocalFileError(e.getFirstCode(), SStreamCannotWrite, _Path);
    } catch (...) {
        _Failed = true;
        throw;
    }
}

void CyAtomicOutputStream18::Finish() {
    if (_Finished)
        return;
    if (_Failed) {
        Discard();
        throw QuintleException(SStreamNotWritten, {_Path});
    }
    try {
        Sync(_File.Get(), _Path);
        if (_InPlace)
            WriteInPlace(_File.Get());
        else
            MoveIntoPlace();
    } catch (...) {
        Discard();
        throw;
    }
    _Finished = true;
    SyncFolder(QFileInfo(_Target).absolutePath());
}

void CyAtomicOutputStream18::MoveIntoPlace() {
    if (_Exists) {
        // Owner and group first (a change of owner clears set-id bits), then
        // the mode. Only root may give a file away; a group the user is in
        // may be kept by anyone: try both, then the group alone.
        if (::fchown(_File.Get(), _TargetStat.st_uid, _TargetStat.st_gid) != 0 &&
            ::fchown(_File.Get(), uid_t(-1), _TargetStat.st_gid) != 0) {
            // Not allowed: the new file belongs to the writer, as any new file would.
        }
        if (::fchmod(_File.Get(), _TargetStat.st_mode & 07777) != 0)
            RaiseLocalFileError(errno, SStreamCannotWrite, _Path);
        CopyExtendedAttributes(_Target, _File.Get());
    } else if (::fchmod(_File.Get(), 0666 & ~LocalProcessUmask()) != 0) {
        RaiseLocalFileError(errno, SStreamCannotWrite, _Path);
    }
    _File.Close();
    // The replaced file's cached pages are freed when its last name and
    // descriptor go, which for a file of many megabytes takes longer than
    // writing it. Held open across the rename, it is let go on a pool thread.
    TyFileHandle replaced;
    if (_Exists && S_ISREG(_TargetStat.st_mode))
        replaced.Reset(::open(LocalFileName(_Target).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (::rename(LocalFileName(_TempPath).constData(), LocalFileName(_Target).constData()) != 0) {
        const int error = errno;
        // A file mounted over its name (a container's /etc/hosts) cannot be
        // replaced, only written: its text goes in place after a copy.
        if (error != EBUSY || !S_ISREG(_TargetStat.st_mode))
            RaiseLocalFileError(error, SCannotReplace, _Path);
        const TyFileHandle text(::open(LocalFileName(_TempPath).constData(), O_RDONLY | O_CLOEXEC));
        if (!text)
            RaiseLocalFileError(error, SCannotReplace, _Path);
        WriteInPlace(text.Get());
        return;
    }
    if (replaced)
        QThreadPool::globalInstance()->start([file = replaced.Release()] { ::close(file); });
}

void CyAtomicOutputStream18::WriteInPlace(int Text) {
    // The other links share the inode: only writing into it reaches them. A
    // copy of the old content comes first, so a failure can put it back.
    const QString backupPath = TempPathIn(QFileInfo(_Target).absolutePath());
    const TyFileHandle target(::open(LocalFileName(_Target).constData(), O_RDWR | O_CLOEXEC));
    if (!target)
        RaiseLocalFileError(errno, SStreamCannotWrite, _Path);
    {
        TyFileHandle backup = CreateTemp(backupPath, backupPath);
        try {
            CopyContent(target.Get(), _Path, backup.Get(), backupPath);
            backup.Close();
        } catch (...) {
            ::unlink(LocalFileName(backupPath).constData());
            throw;
        }
    }
    try {
        CopyContent(Text, _TempPath, target.Get(), _Path);
    } catch (const std::exception &e) {
        const QString message = GetExceptionMessage(e);
        try {
            const TyFileHandle backup(::open(LocalFileName(backupPath).constData(), O_RDONLY | O_CLOEXEC));
            if (!backup)
                RaiseLastOSError();
            CopyContent(backup.Get(), backupPath, target.Get(), _Path);
        } catch (const std::exception &) {
            // The copy stays where the user is told.
            throw QuintleException(SRestoreFailed, {message, backupPath});
        }
        ::unlink(LocalFileName(backupPath).constData());
        throw;
    }
    ::unlink(LocalFileName(backupPath).constData());
    _File.Reset();
    ::unlink(LocalFileName(_TempPath).constData());
}
