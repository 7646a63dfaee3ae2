#include "Platform/Shell/LocalFile_y.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <vector>

// UTF-8 both ways, except that a byte which is no part of valid UTF-8
// travels as the lone surrogate U+DC00 + byte (U+DC80 to U+DCFF) and back,
// so every name the system gives reaches it again unchanged.
QByteArray LocalFileName(const QString &Path) {
    QByteArray r;
    r.reserve(Path.size());
    const qsizetype n = Path.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = Path[i].unicode();
        if (c < 0x80) {
            r += char(c);
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < n && Path[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(char16_t(c), Path[++i].unicode());
        } else if (c >= 0xDC80 && c <= 0xDCFF) {
            r += char(c - 0xDC00);
            continue;
        } else if (QChar::isSurrogate(c)) {
            c = 0xFFFD; // a lone surrogate of no byte: no file name holds it
        }
        if (c < 0x800) {
            r += char(0xC0 | (c >> 6));
        } else if (c < 0x10000) {
            r += char(0xE0 | (c >> 12));
            r += char(0x80 | ((c >> 6) & 0x3F));
        } else {
            r += char(0xF0 | (c >> 18));
            r += char(0x80 | ((c >> 12) & 0x3F));
            r += char(0x80 | ((c >> 6) & 0x3F));
        }
        r += char(0x80 | (c & 0x3F));
    }
    return r;
}

QString LocalFileNameDecoded(const char *Name) { return LocalFileNameDecoded(QByteArrayView(Name)); }

QString LocalFileNameDecoded(QByteArrayView Name) {
    QString r;
    r.reserve(Name.size());
    const auto *p = reinterpret_cast<const uchar *>(Name.data());
    const qsizetype n = Name.size();
    for (qsizetype i = 0; i < n;) {
        const uchar b = p[i];
        if (b < 0x80) {
            r += QChar(b);
            ++i;
            continue;
        }
        // The length and the smallest value of a well-formed sequence.
        const int length = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
        char32_t c = length == 2 ? b & 0x1F : length == 3 ? b & 0x0F : b & 0x07;
        bool valid = length > 0 && i + length <= n;
        for (int k = 1; valid && k < length; ++k) {
            valid = (p[i + k] & 0xC0) == 0x80;
            c = (c << 6) | (p[i + k] & 0x3F);
        }
        // No overlong forms, no encoded surrogates, nothing past U+10FFFF.
        valid = valid && !(length == 3 && c < 0x800) && !(length == 4 && (c < 0x10000 || c > 0x10FFFF)) &&
                !(c >= 0xD800 && c <= 0xDFFF);
        if (!valid) {
            r += QChar(char16_t(0xDC00 + b));
            ++i;
            continue;
        }
        if (c >= 0x10000) {
            r += QChar(QChar::highSurrogate(c));
            r += QChar(QChar::lowSurrogate(c));
        } else {
            r += QChar(char16_t(c));
        }
        i += length;
    }
    return r;
}

void RaiseLocalError(int Error) {
    if (Error == ENOENT || Error == ENOTDIR)
        throw QuintleFileNotFoundException(int32_t(Error));
    throw QuintleException(int32_t(Error));
}

void RaiseLocalFileError(int Error, const QString &Format, const QString &Path) {
    const QString text = yString::Format(Format, {Path, QuintleException::SystemMessage(int32_t(Error))});
    if (Error == ENOENT || Error == ENOTDIR) {
        QuintleFileNotFoundException e{int32_t(Error)};
        e.setMessage(text);
        throw e;
    }
    throw QuintleException(int32_t(Error), text);
}

void TyFileHandle::Reset(int File) {
    if (_File >= 0)
        ::close(_File); // the descriptor is gone even when close reports an error
    _File = File;
}

void TyFileHandle::Close() {
    const int file = Release();
    if (file >= 0)
        LocalClose(file);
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

void LocalCopyContent(int From, int To) {
    if (::ioctl(To, FICLONE, From) == 0)
        return;
    // A clone either happens whole or leaves To as it was.
    bool copied = false;
    for (;;) {
        const ssize_t n = ::copy_file_range(From, nullptr, To, nullptr, size_t(1) << 30, 0);
        if (n > 0) {
            copied = true;
            continue;
        }
        if (n == 0 && copied)
            return;
        if (n < 0 && errno == EINTR)
            continue;
        // Not one byte moved: the kernel cannot copy between these files, or
        // From is empty or tells no size (/proc); the buffer finds out which.
        if (!copied && (n == 0 || errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL))
            break;
        RaiseLocalError(errno);
    }
    std::vector<char> buffer(size_t(1) << 20);
    for (;;) {
        const ssize_t n = ::read(From, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            RaiseLocalError(errno);
        if (n == 0)
            return;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(To, buffer.data() + done, size_t(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                RaiseLocalError(w < 0 ? errno : EIO);
            done += w;
        }
    }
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

// Read where the kernel reports it: setting it to read it would change it for
// a moment for every thread.
mode_t LocalProcessUmask() {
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

mode_t LocalModeToggledReadOnly(mode_t Mode) {
    if (!LocalModeIsReadOnly(Mode))
        return Mode & ~mode_t(0222);
    mode_t write = ((Mode & 0444) >> 1) & ~LocalProcessUmask();
    if (write == 0)
        write = S_IWUSR;
    return Mode | write;
}
