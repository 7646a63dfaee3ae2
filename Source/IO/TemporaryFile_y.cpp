#include "IO/TemporaryFile_y.h"

#include "Collections/Exception_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/PathSyntax_y.h"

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
        const ssize_t n = ::read(File, static_cast<uint8_t *>(P) + done, size_t(std::min<Int64>(Count - done, 1 << 30)));
        if (n < 0) {
            if (errno == EINTR) continue;
            RaiseLastOSError();
        }
        if (n == 0) break;
        done += n;
    }
    return done;
}

void WriteFileHandle(int File, const void *P, Int64 Count) {
    Int64 done = 0;
    while (done < Count) {
        const ssize_t n =
            ::write(File, static_cast<const uint8_t *>(P) + done, size_t(std::min<Int64>(Count - done, 1 << 30)));
        if (n < 0) {
            if (errno == EINTR) continue;
            RaiseLastOSError();
        }
        done += n;
    }
}

namespace {

int OpenFile(const QString &Path, int Flags) {
    const QByteArray name = QFile::encodeName(Path);
    int fd;
    do fd = ::open(name.constData(), Flags | O_CLOEXEC, 0600);
    while (fd < 0 && errno == EINTR);
    return CheckFileHandle(fd);
}

// Input over a file of its own open handle: buffered and rewindable at once.
class CyTemporaryFileInputStream : public CyObject,
                                   public virtual IyRewindableInputStream,
                                   public virtual IyBufferedInputStream {
public:
    explicit CyTemporaryFileInputStream(const QString &Path) : _File(OpenFile(Path, O_RDONLY)) {}
    ~CyTemporaryFileInputStream() override { ::close(_File); }

    Int64 Read(void *P, Int64 Count) override { return Count > 0 ? ReadFileHandle(_File, P, Count) : 0; }
    Int64 Seek(Int64 Where) override {
        const off_t w = ::lseek(_File, off_t(std::clamp<Int64>(Where, 0, getCount())), SEEK_SET);
        if (w < 0) RaiseLastOSError();
        return w;
    }
    void Rewind() override { Seek(0); }
    Int64 getCount() override {
        struct stat st;
        CheckOSResult(::fstat(_File, &st));
        return st.st_size;
    }
    Int64 getCountToGo() override { return std::max<Int64>(getCount() - getWhere(), 0); }
    Int64 getWhere() override {
        const off_t w = ::lseek(_File, 0, SEEK_CUR);
        if (w < 0) RaiseLastOSError();
        return w;
    }

private:
    const int _File;
};

// Writes the file from its start. Finish closes the handle and reports a
// failing close (a delayed write error) to the writer.
class CyTemporaryFileOutputStream : public CyObject, public virtual IyOutputStream, public virtual IyFinishable {
public:
    explicit CyTemporaryFileOutputStream(const QString &Path) : _File(OpenFile(Path, O_WRONLY | O_TRUNC)) {}
    ~CyTemporaryFileOutputStream() override {
        if (_File >= 0) ::close(_File);
    }

    void Write(const void *P, Int64 Count) override {
        if (_File < 0) RaiseStreamFinished();
        if (Count > 0) WriteFileHandle(_File, P, Count);
    }
    void Finish() override {
        if (_File < 0) return;
        const int file = _File;
        _File = -1;
        CheckOSResult(::close(file));
    }

private:
    int _File;
};

// A new empty file with an unpredictable name, readable by this user only.
QString MakeTemporaryFile() {
    QByteArray name = QFile::encodeName(QDir(TemporaryFolder()).filePath(QStringLiteral("tarnwick-XXXXXX")));
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        const QuintleException reason{int32_t(errno)};
        throw QuintleException(QStringLiteral("Cannot create a temporary file in \"%s\"."), {TemporaryFolder()}, reason);
    }
    ::close(fd);
    return QFile::decodeName(name);
}

}  // namespace

CyTemporaryFile::CyTemporaryFile() : _PathText(MakeTemporaryFile()) {}

CyTemporaryFile::CyTemporaryFile(const QString &Path) : _PathText(Path) {}

CyTemporaryFile::~CyTemporaryFile() { ::unlink(QFile::encodeName(_PathText).constData()); }

Ref<IyPath> CyTemporaryFile::getPath() {
    if (!_Path) _Path = New<CyPath>(_PathText);
    return _Path;
}

Ref<IyURL> CyTemporaryFile::getURL() {
    if (!_URL) _URL = New<CyURL>(CyPathSyntax::ToURLSyntax(_PathText));
    return _URL;
}

Ref<IyBufferedInputStream> CyTemporaryFile::OpenBufferedInputStream() { return New<CyTemporaryFileInputStream>(_PathText); }

Ref<IyInputStream> CyTemporaryFile::OpenInputStream() { return New<CyTemporaryFileInputStream>(_PathText); }

Ref<IyRewindableInputStream> CyTemporaryFile::OpenRewindableInputStream() {
    return New<CyTemporaryFileInputStream>(_PathText);
}

Ref<IyOutputStream> CyTemporaryFile::OpenOutputStream() { return New<CyTemporaryFileOutputStream>(_PathText); }
