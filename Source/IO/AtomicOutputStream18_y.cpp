#include "IO/AtomicOutputStream18_y.h"

#include "IO/MemoryStreams_y.h"

#include <QFileInfo>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Native(const QString &Path) { return Path.toLocal8Bit(); }

void SyncFolder(const QString &Folder) {
    const int fd = ::open(Native(Folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    const int r = ::fsync(fd);
    const int e = errno;
    ::close(fd);
    // File systems that cannot sync a folder answer EINVAL; the move stands.
    if (r != 0 && e != EINVAL && e != EROFS)
        throw QuintleException(int32_t(e));
}

} // namespace

CyAtomicOutputStream18::CyAtomicOutputStream18(const Ref<IyLocalURL> &LocalURL)
    : CyAtomicOutputStream18(LocalURL->getAsPath()->getToStr()) {}

CyAtomicOutputStream18::CyAtomicOutputStream18(const QString &LocalPath) : _Path(LocalPath) {
    const QFileInfo info(LocalPath);
    _TempPath = info.absolutePath() + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    _File = CheckFileHandle(::open(Native(_TempPath).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    // The replacement keeps the permissions of the file it replaces.
    struct stat st;
    if (::stat(Native(_Path).constData(), &st) == 0)
        ::fchmod(_File, st.st_mode & 07777);
}

CyAtomicOutputStream18::~CyAtomicOutputStream18() {
    if (_Finished)
        return;
    if (!_Failed && std::uncaught_exceptions() == 0) {
        try {
            Finish();
        } catch (...) {
        }
    } else {
        Discard();
    }
}

void CyAtomicOutputStream18::Discard() {
    _Finished = true;
    if (_File >= 0) {
        ::close(_File);
        _File = -1;
    }
    ::unlink(Native(_TempPath).constData());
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
        WriteFileFully(_File, P, Count);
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
        throw QuintleException(QStringLiteral("The file \"%s\" was not written."), {_Path});
    }
    try {
        CheckOSResult(::fsync(_File));
        const int fd = _File;
        _File = -1;
        CheckOSResult(::close(fd));
        CheckOSResult(::rename(Native(_TempPath).constData(), Native(_Path).constData()));
    } catch (...) {
        Discard();
        throw;
    }
    _Finished = true;
    SyncFolder(QFileInfo(_Path).absolutePath());
}
