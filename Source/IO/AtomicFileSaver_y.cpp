#include "IO/AtomicFileSaver_y.h"

#include "Collections/DateTime_y.h"
#include "IO/AtomicOutputStream18_y.h"
#include "Collections/Hooks_y.h"
#include "IO/BufferingOutputStream_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/URLGUI_y.h"

#include <QFileInfo>

#include <cerrno>
#include <exception>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Native(const QString &Path) { return Path.toLocal8Bit(); }

// The target written in place; Finish syncs and closes it and raises what
// the system reports.
class CyTargetFileOutputStream : public CyObject, public virtual IyOutputStream, public virtual IyFinishable {
public:
    explicit CyTargetFileOutputStream(const QString &Path)
        : _File(CheckFileHandle(::open(Native(Path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666))) {}
    ~CyTargetFileOutputStream() override {
        if (_File >= 0)
            ::close(_File);
    }
    void Write(const void *P, Int64 Count) override {
        if (_File < 0)
            RaiseStreamFinished();
        WriteFileFully(_File, P, Count);
    }
    void Finish() override {
        if (_File < 0)
            return;
        const int fd = _File;
        _File = -1;
        const int synced = ::fsync(fd);
        const int e = errno;
        const int closed = ::close(fd);
        if (synced != 0 && e != EINVAL)
            throw QuintleException(int32_t(e));
        CheckOSResult(closed);
    }

private:
    int _File;
};

// Copies From to To (created new, synced); raises QuintleFileNotFoundException
// when From does not exist.
void CopyFileSynced(const QString &From, const QString &To) {
    const int in = CheckFileHandle(::open(Native(From).constData(), O_RDONLY | O_CLOEXEC));
    struct stat st;
    const int mode = ::fstat(in, &st) == 0 ? int(st.st_mode & 07777) : 0666;
    int out = ::open(Native(To).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (out < 0) {
        const int e = errno;
        ::close(in);
        throw QuintleException(int32_t(e));
    }
    char buffer[65536];
    try {
        for (;;) {
            const ssize_t n = ::read(in, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                RaiseLastOSError();
            if (n == 0)
                break;
            WriteFileFully(out, buffer, n);
        }
        if (::fsync(out) != 0 && errno != EINVAL)
            RaiseLastOSError();
        const int fd = out;
        out = -1;
        CheckOSResult(::close(fd));
    } catch (...) {
        if (out >= 0)
            ::close(out);
        ::close(in);
        ::unlink(Native(To).constData());
        throw;
    }
    ::close(in);
}

} // namespace

// ---------------------------------------------------------------------------

Ref<IyOutputStream> CyAtomicFileSaver__OBSOLETE__::OpenOutputStream(const Ref<IyURL> &URL) {
    const QString path = New<CyLocalURL>(URL)->getAsPath()->getToStr();
    return New<CyAtomicFileSaver__OBSOLETE__OutputStream>(path, CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(URL));
}

Ref<IyOutputStream> CyAtomicFileSaver__OBSOLETE__::OpenOutputStream(const QString &LocalPath) {
    return New<CyAtomicFileSaver__OBSOLETE__OutputStream>(LocalPath, LocalPath);
}

Ref<IyAtomicFileSaver__OBSOLETE__> AtomicFileSaver() {
    static const Ref<IyAtomicFileSaver__OBSOLETE__> saver = New<CyAtomicFileSaver__OBSOLETE__>();
    return saver;
}

// ---------------------------------------------------------------------------

QString CyAtomicFileSaver__OBSOLETE__OutputStream::BackupPathFor(const QString &LocalPath, const TySystemTime &Time) {
    const QString stamp = yString::Format(QStringLiteral("%d-%d-%d.%d-%d-%d-%d"),
                                          {int(Time.Year), int(Time.Month), int(Time.Day), int(Time.Hour),
                                           int(Time.Minute), int(Time.Second), int(Time.Milliseconds)});
    // The extension is the part of the file name from its last dot on.
    const QString name = QFileInfo(LocalPath).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot > 0 ? name.mid(dot) : QString();
    return LocalPath + QLatin1String(".BACKUP.") + stamp + ext;
}

CyAtomicFileSaver__OBSOLETE__OutputStream::CyAtomicFileSaver__OBSOLETE__OutputStream(const QString &LocalPath,
                                                                                     const QString &Display)
    : _ActualPath(LocalPath), _Display(Display) {
    const QString backup = BackupPathFor(LocalPath, LocalNow()->getAsSystemTime());
    try {
        CopyFileSynced(LocalPath, backup);
        _BackupPath = backup;
    } catch (const QuintleFileNotFoundException &) {
        // A new file: nothing to keep.
    } catch (const std::exception &e) {
        throw QuintleException(QStringLiteral("Cannot create backup:\r\n%s"), {backup}, e);
    }
    try {
        _OutputStream = New<CyBufferingOutputStream>(New<CyTargetFileOutputStream>(LocalPath));
    } catch (...) {
        if (!_BackupPath.isEmpty())
            ::unlink(Native(_BackupPath).constData());
        throw;
    }
}

CyAtomicFileSaver__OBSOLETE__OutputStream::~CyAtomicFileSaver__OBSOLETE__OutputStream() {
    if (_Finished)
        return;
    // Released without Finish: a release while an exception unwinds means
    // the text is incomplete.
    if (std::uncaught_exceptions() != 0)
        _Success = false;
    try {
        Complete(false);
    } catch (...) {
    }
}

void CyAtomicFileSaver__OBSOLETE__OutputStream::Write(const void *P, Int64 Count) {
    if (_Finished)
        RaiseStreamFinished();
    try {
        _OutputStream->Write(P, Count);
    } catch (...) {
        _Success = false;
        throw;
    }
}

void CyAtomicFileSaver__OBSOLETE__OutputStream::Finish() { Complete(true); }

void CyAtomicFileSaver__OBSOLETE__OutputStream::Complete(bool Raise) {
    if (_Finished)
        return;
    _Finished = true;
    QString message;
    if (_Success) {
        try {
            ReleaseStream(_OutputStream);
        } catch (const std::exception &e) {
            message = GetExceptionMessage(e);
            _Success = false;
        }
    }
    _OutputStream = nullptr;  // closes the target without delivering more
    if (_Success) {
        if (!_BackupPath.isEmpty())
            ::unlink(Native(_BackupPath).constData());
        return;
    }
    if (!_BackupPath.isEmpty()) {
        // Never leave a truncated target behind: put the old content back.
        // The backup stays either way.
        try {
            CopyFileSynced(_BackupPath, _ActualPath);
        } catch (...) {
        }
        ShowMessageFormat(QStringLiteral("%s\r\n\r\nThe file could not be written and is probably corrupt.\r\n\r\n"
                                         "A backup was made:\r\n%s"),
                          {_Display, _BackupPath}, TyMessageKind::mkWarning);
    }
    if (Raise) {
        if (message.isEmpty())
            message = QStringLiteral("The file could not be written.");
        if (!_BackupPath.isEmpty())
            throw QuintleException(QStringLiteral("%s\r\n\r\nA backup was made:\r\n%s"), {message, _BackupPath});
        throw QuintleException(message);
    }
}
