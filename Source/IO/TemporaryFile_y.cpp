#include "IO/TemporaryFile_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/FileSystemShell_y.h"
#include "IO/PathSyntax_y.h"
#include "Platform/Shell/LocalFile_y.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Qt answers an empty path when $TMPDIR names no folder; files must then not
// land in the current folder, so take the system's default.
QString TemporaryFolder() {
    const QString folder = QDir::tempPath();
    return folder.isEmpty() ? QStringLiteral("/tmp") : folder;
}

Int64 ReadFileHandle(int File, void *P, Int64 Count) {
    Int64 done = 0;
    while (done < Count) {
        const ssize_t n = ::read(File, static_cast<uint8_t *>(P) + done,
                                 size_t(std::min<Int64>(Count - done, 1 << 30)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            RaiseLastOSError();
        }
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

namespace {

// A new empty file with an unpredictable name, readable by this user only
// from the start (mkostemp creates it 0600).
QString MakeTemporaryFile() {
    QByteArray name = LocalFileName(QDir(TemporaryFolder()).filePath(QStringLiteral("tarnwick-XXXXXX")));
    const TyFileHandle fd(::mkostemp(name.data(), O_CLOEXEC));
    if (!fd)
        RaiseLocalFileError(errno, RESOURCE_STRING("TemporaryFile_y", "Cannot create a temporary file in \"%s\". %s"),
                            TemporaryFolder());
    return LocalFileNameDecoded(name.constData());
}

} // namespace

CyTemporaryFile::CyTemporaryFile() : _PathText(MakeTemporaryFile()) {}

CyTemporaryFile::CyTemporaryFile(const QString &Path) : _PathText(Path) {}

CyTemporaryFile::~CyTemporaryFile() { ::unlink(LocalFileName(_PathText).constData()); }

Ref<IyPath> CyTemporaryFile::getPath() {
    if (!_Path)
        _Path = New<CyPath>(_PathText);
    return _Path;
}

Ref<IyURL> CyTemporaryFile::getURL() {
    if (!_URL)
        _URL = New<CyURL>(CyPathSyntax::ToURLSyntax(_PathText));
    return _URL;
}

// The local file system's own streams; writing never makes the file anew, so
// it keeps the mode it was made with.
Ref<IyBufferedInputStream> CyTemporaryFile::OpenBufferedInputStream() {
    return New<CyShellFileSystemBufferedRewindableInputStream>(_PathText);
}

Ref<IyInputStream> CyTemporaryFile::OpenInputStream() {
    return New<CyShellFileSystemBufferedRewindableInputStream>(_PathText);
}

Ref<IyRewindableInputStream> CyTemporaryFile::OpenRewindableInputStream() {
    return New<CyShellFileSystemBufferedRewindableInputStream>(_PathText);
}

Ref<IyOutputStream> CyTemporaryFile::OpenOutputStream() {
    return New<CyShellFileSystemOutputStream>(LocalOpen(_PathText, O_WRONLY | O_TRUNC));
}
