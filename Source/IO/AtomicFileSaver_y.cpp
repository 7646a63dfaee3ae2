#include "IO/AtomicFileSaver_y.h"

#include "Collections/DateTime_y.h"
#include "Collections/GUID_y.h"
#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/AtomicOutputStream18_y.h"
#include "IO/BufferingOutputStream_y.h"
#include "IO/FileSystemID_y.h"
#include "IO/FileSystemNotifier_y.h"
#include "IO/FileSystemShell_y.h"
#include "IO/FileSystemTracer30_y.h"
#include "IO/FileSystem_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/OverwritingFileSystem_y.h"
#include "IO/PathSyntax_y.h"
#include "IO/RenamingFileSystem_y.h"
#include "IO/StreamPump_y.h"
#include "IO/URLGUI_y.h"
#include "Platform/Shell/LocalFile_y.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include <cerrno>
#include <exception>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const ResourceString SCannotCreateBackup("AtomicFileSaver_y", "Cannot create backup:\r\n%s");
const ResourceString SCannotCreateBackupBecause("AtomicFileSaver_y", "Cannot create backup:\r\n%s\r\n\r\n%s");
const ResourceString SCannotOpen("AtomicFileSaver_y", "Cannot open the file \"%s\" for writing. %s");
const ResourceString SCannotWrite("AtomicFileSaver_y", "Cannot write the file \"%s\". %s");
const ResourceString SCannotRead("AtomicFileSaver_y", "Cannot read the file \"%s\". %s");
const ResourceString SCannotCreate("AtomicFileSaver_y", "Cannot create the file \"%s\". %s");
const ResourceString SProbablyCorrupt("AtomicFileSaver_y",
                                      "%s\r\n\r\nThe file could not be written and is probably corrupt.\r\n\r\n"
                                      "A backup was made:\r\n%s");
const ResourceString SRestoredFromBackup("AtomicFileSaver_y",
                                         "%s\r\n\r\nThe file could not be written. Its old content was put back "
                                         "from the backup, which is kept:\r\n%s");
const ResourceString SNotWritten("AtomicFileSaver_y", "The file \"%s\" could not be written.");
const ResourceString SNotWrittenUnchanged("AtomicFileSaver_y",
                                          "The file \"%s\" could not be written and is unchanged.\r\n\r\n%s");
const ResourceString SNotWrittenPartLeft("AtomicFileSaver_y",
                                         "The file \"%s\" could not be written and is unchanged.\r\n\r\n%s\r\n\r\n"
                                         "The new text written so far could not be removed and may be left "
                                         "beside the file as:\r\n%s\r\nThe next save of the file removes it.");
const ResourceString SNotReplaced("AtomicFileSaver_y",
                                  "%s\r\n\r\nThe new text could not take the file's place, and the old file could "
                                  "not be put back.\r\n\r\nThe old file is kept as:\r\n%s\r\n\r\nThe new text is "
                                  "kept as:\r\n%s");
const ResourceString SBackupMade("AtomicFileSaver_y", "%s\r\n\r\nA backup was made:\r\n%s");

// The common end of both savers: deliver what was written; on success drop
// the backup, else put the old content back from it (or remove the new file
// this save made), say where the backup is, and raise when asked.
struct TySaveEnd {
    // After the stream delivered everything: what makes the new text durable.
    std::function<void()> Sync;
    std::function<void()> DeleteBackup;
    std::function<void()> RestoreFromBackup;
    std::function<void()> DeleteTarget;
};

void CompleteSave(bool Raise, Ref<IyOutputStream> &OutputStream, bool &Success, const QString &Display,
                  const QString &BackupDisplay, const TySaveEnd &End) {
    QString message;
    if (Success) {
        try {
            ReleaseStream(OutputStream);
            if (End.Sync)
                End.Sync();
        } catch (const std::exception &e) {
            message = GetExceptionMessage(e);
            Success = false;
        }
    }
    OutputStream = nullptr; // closes the target without delivering more
    if (Success) {
        End.DeleteBackup();
        return;
    }
    if (!BackupDisplay.isEmpty()) {
        // Never leave a truncated target behind: the old content goes back.
        // The backup stays either way.
        bool restored = false;
        try {
            End.RestoreFromBackup();
            restored = true;
        } catch (const std::exception &) {
            // The box below says where the backup is.
        }
        ShowMessageFormat(restored ? SRestoredFromBackup : SProbablyCorrupt, {Display, BackupDisplay},
                          TyMessageKind::mkWarning);
    } else {
        // A file this save made: a part of the text is no file to keep.
        End.DeleteTarget();
    }
    if (Raise) {
        if (message.isEmpty())
            message = yString::Format(SNotWritten, {Display});
        if (!BackupDisplay.isEmpty())
            throw QuintleException(SBackupMade, {message, BackupDisplay});
        throw QuintleException(message);
    }
}

// The target written in place, over its old bytes (a file system keeps its
// blocks instead of freeing and allocating them again); Finish cuts it to
// the length written, syncs and closes it and raises what the system
// reports, naming the file.
class CyTargetFileOutputStream : public CyObject, public virtual IyOutputStream, public virtual IyFinishable {
public:
    explicit CyTargetFileOutputStream(const QString &Path) : _Path(Path) {
        _File.Reset(::open(LocalFileName(Path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666));
        if (!_File)
            RaiseLocalFileError(errno, SCannotOpen, Path);
    }
    void Write(const void *P, Int64 Count) override {
        if (!_File)
            RaiseStreamFinished();
        try {
            WriteFileFully(_File.Get(), P, Count);
        } catch (const QuintleException &e) {
            RaiseLocalFileError(e.getFirstCode(), SCannotWrite, _Path);
        }
        _Written += Count > 0 ? Count : 0;
    }
    void Finish() override {
        if (!_File)
            return;
        TyFileHandle file = std::move(_File);
        if (::ftruncate(file.Get(), off_t(_Written)) != 0)
            RaiseLocalFileError(errno, SCannotWrite, _Path);
        if (::fsync(file.Get()) != 0 && errno != EINVAL)
            RaiseLocalFileError(errno, SCannotWrite, _Path);
        try {
            file.Close();
        } catch (const QuintleException &e) {
            RaiseLocalFileError(e.getFirstCode(), SCannotWrite, _Path);
        }
    }

private:
    QString _Path;
    TyFileHandle _File;
    Int64 _Written = 0;
};

// Copies From to To (created new, readable by the owner only until it is
// complete, then with From's mode, synced); raises QuintleFileNotFoundException
// when From does not exist. A failed copy leaves no To behind.
void CopyFileSynced(const QString &From, const QString &To) {
    const TyFileHandle in(::open(LocalFileName(From).constData(), O_RDONLY | O_CLOEXEC));
    if (!in)
        RaiseLocalFileError(errno, SCannotRead, From);
    struct stat st;
    const mode_t mode = ::fstat(in.Get(), &st) == 0 ? st.st_mode & 07777 : 0600;
    TyFileHandle out(::open(LocalFileName(To).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (!out)
        RaiseLocalFileError(errno, SCannotCreate, To);
    try {
        try {
            LocalCopyContent(in.Get(), out.Get());
        } catch (const QuintleException &e) {
            RaiseLocalFileError(e.getFirstCode(), SCannotWrite, To);
        }
        if ((::fsync(out.Get()) != 0 && errno != EINVAL) || ::fchmod(out.Get(), mode) != 0)
            RaiseLocalFileError(errno, SCannotWrite, To);
        out.Close();
    } catch (...) {
        out.Reset();
        ::unlink(LocalFileName(To).constData());
        throw;
    }
}

// Waits until a file of the local file system is on the disk: the backup
// before the target is cut, the new text before the backup goes. Other back
// ends keep their own promises; a URL whose file is not at its local path
// (another back end took the protocol) has nothing here to sync.
void SyncLocalFile(const Ref<IyURL> &URL) {
    if (!URL->getIsLocalOrNetworkOrShell())
        return;
    QString path;
    try {
        path = CyShellFileSystem::LocalPathOf(URL);
    } catch (const QuintleException &) {
        return; // a shell location without a path
    }
    const TyFileHandle file(::open(LocalFileName(path).constData(), O_RDONLY | O_CLOEXEC));
    if (!file)
        return;
    // File systems that cannot sync answer EINVAL: nothing to wait for.
    if (::fsync(file.Get()) != 0 && errno != EINVAL)
        RaiseLocalFileError(errno, SCannotWrite, path);
}

// A back end's own stream, traced and notified as the registry's own streams.
Ref<IyOutputStream> Registered(const Ref<IyOutputStream> &Stream, const Ref<IyURL> &URL) {
    const Ref<IyOutputStream> stream = New<CyFileSystemOutputStreamWithNotification>(Stream, URL);
    FileSystemTracer30()->OpenOutput(URL);
    return stream;
}

// The target of a save whose backup is made: written over its old bytes
// where the back end can.
// A back end that cannot, or an open that fails, gets the registry's
// ordinary open, which cuts the file and names what fails.
Ref<IyOutputStream> OpenOverwrittenTarget(const Ref<IyURL> &URL, const Ref<IyADSStore> &ADSStore) {
    const Ref<IyFileSystems> fileSystems = FileSystems();
    try {
        const Ref<IyOverwritingFileSystem> backEnd =
            fileSystems->getFileSystems(URL->getParts({TyURLPart::urlProtocol})).as<IyOverwritingFileSystem>();
        if (backEnd)
            return Registered(backEnd->OpenOverwritingOutputStream(URL, ADSStore), URL);
    } catch (const std::exception &) {
        // The ordinary open below tries once more and raises what it meets.
    }
    return fileSystems->OpenOutputStream(URL, ADSStore);
}

// The folder's views are told once that its files changed, however the
// save ends.
struct TyFolderNotice {
    Ref<IyURL> File;
    ~TyFolderNotice() {
        try {
            FileSystemNotifierSend(File->getHost()->Add(File->getNodes()->getAllButLast()), nullptr);
        } catch (const std::exception &) {
            // A URL without a folder has no view to tell.
        }
    }
};

// An existing local file that this process owns, with no other name (hard
// link): its text goes to a new file beside it that takes its place once
// every byte is on the disk (CyAtomicOutputStream18), so the save writes the
// text once and syncs it and the folder once; no backup copy is needed, as a
// failure leaves the file as it was. The file's path, or empty when the
// save must write in place after a backup (other names share its text, its
// owner could not be kept, another back end serves the protocol).
QString ReplaceablePath(const Ref<IyURL> &URL) {
    if (!URL->getIsLocalOrNetworkOrShell() ||
        !FileSystems()->getFileSystems(URL->getParts({TyURLPart::urlProtocol})).as<CyShellFileSystem>())
        return QString();
    QString path;
    try {
        path = CyAtomicOutputStream18::ResolveLinks(CyShellFileSystem::LocalPathOf(URL));
    } catch (const QuintleException &) {
        return QString(); // the ordinary open names what is wrong
    }
    struct stat st;
    if (::stat(LocalFileName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 ||
        (st.st_uid != ::geteuid() && ::geteuid() != 0))
        return QString();
    return path;
}

class CyReplacingSaverOutputStream : public CySaverOutputStream {
public:
    CyReplacingSaverOutputStream(const Ref<IyURL> &URL, const QString &Path, const Ref<IyADSStore> &ADSStore)
        : _URL(URL), _Replacement(New<CyAtomicOutputStream18>(Path)),
          _Display(CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(URL)) {
        try {
            // The streams the document brought go with the new text, as the
            // in-place write gives them to the file before its text.
            if (ADSStore && ADSStore->getCount() != 0)
                ADSStore->Write(New<CyURL>(CyPathSyntax::ToURLSyntax(_Replacement->getTempPath())));
            _OutputStream = New<CyBufferingOutputStream>(_Replacement);
        } catch (...) {
            _Replacement->Abandon();
            throw;
        }
        FileSystemTracer30()->OpenOutput(URL);
    }
    // A failed completion leaves the file as it was.
    ~CyReplacingSaverOutputStream() override {
        CompleteOnRelease([this] { Complete(); });
    }
    void Finish() override { Complete(); }

private:
    void Complete() {
        if (_Finished)
            return;
        _Finished = true;
        if (!_Success) {
            // The text is incomplete: it never takes the file's place.
            _Replacement->Abandon();
            _OutputStream = nullptr;
            throw QuintleException(SNotWritten, {_Display});
        }
        // The replacement is held here as well, so releasing the buffer only
        // empties it: the move into place is finished here, where its
        // failure (a file that may not be renamed over) reaches the save.
        try {
            ReleaseStream(_OutputStream);
            _Replacement->Finish();
        } catch (...) {
            _OutputStream = nullptr;
            _Replacement->Abandon();
            throw;
        }
        const TyFolderNotice notice{_URL};
    }

    Ref<IyURL> _URL;
    Ref<CyAtomicOutputStream18> _Replacement;
    QString _Display;
};

// The saver's stream for any back end: every file operation goes through
// the file-system registry. The target is written in place (links stay); a
// failed save puts the backup's content back and keeps the backup.
class CyRegistrySaverOutputStream : public CySaverOutputStream {
public:
    CyRegistrySaverOutputStream(const Ref<IyURL> &URL, const Ref<IyADSStore> &ADSStore)
        : _URL(URL), _Display(CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(URL)) {
        const Ref<IyFileSystems> fileSystems = FileSystems();
        if (fileSystems->FileExists(URL)) {
            const Ref<IyURL> backup = New<CyURL>(CyAtomicFileSaver__OBSOLETE__OutputStream::BackupPathFor(
                URL->getToStr(), LocalNow()->getAsSystemTime()));
            try {
                fileSystems->CopyFile(URL, backup, nullptr);
            } catch (const std::exception &e) {
                // A copy cut short is no backup, and it takes room.
                DeleteQuietly(backup);
                throw QuintleException(SCannotCreateBackupBecause,
                                       {CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(backup), GetExceptionMessage(e)});
            }
            _BackupURL = backup;
            try {
                SyncLocalFile(backup);
            } catch (const std::exception &e) {
                DeleteQuietly(_BackupURL);
                throw QuintleException(SCannotCreateBackup, {CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(backup)}, e);
            }
        }
        try {
            _OutputStream = New<CyBufferingOutputStream>(_BackupURL ? OpenOverwrittenTarget(URL, ADSStore)
                                                                    : fileSystems->OpenOutputStream(URL, ADSStore));
        } catch (...) {
            DeleteQuietly(_BackupURL);
            throw;
        }
    }
    // A failed completion was told in a box.
    ~CyRegistrySaverOutputStream() override {
        CompleteOnRelease([this] { Complete(false); });
    }
    void Finish() override { Complete(true); }

private:
    static void DeleteQuietly(const Ref<IyURL> &URL) {
        if (!URL)
            return;
        try {
            FileSystems()->DeleteFile(URL, true, nullptr);
        } catch (const std::exception &) {
            // A backup left behind loses nothing.
        }
    }

    void Complete(bool Raise) {
        if (_Finished)
            return;
        _Finished = true;
        const QString backupDisplay = _BackupURL ? CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(_BackupURL) : QString();
        CompleteSave(Raise, _OutputStream, _Success, _Display, backupDisplay,
                     {[this] { SyncLocalFile(_URL); }, [this] { DeleteQuietly(_BackupURL); },
                      [this] {
                          Ref<IyOutputStream> target = FileSystems()->OpenOutputStream(_URL);
                          New<CyStreamPump>()->Pump(FileSystems()->OpenInputStream(_BackupURL), target);
                          ReleaseStream(target);
                      },
                      [this] { DeleteQuietly(_URL); }});
    }

    Ref<IyURL> _URL;
    QString _Display;
    Ref<IyURL> _BackupURL;
};

// The new text's file beside Name: "big.xml.part-1f0c9a2e". Named after the
// file so that one left by a lost connection is known for what it is, and
// found again by the next save of that file: the tag is the name's own,
// the same at every save, unless that name is taken (OwnPartURL).
const QLatin1String cPartInfix(".part-");
constexpr qsizetype cPartTagLength = 8;

bool IsPartOf(const QString &Name, const QString &FileNameExt) {
    const QString prefix = FileNameExt + cPartInfix;
    if (Name.size() != prefix.size() + cPartTagLength || !Name.startsWith(prefix))
        return false;
    for (const QChar c : QStringView(Name).mid(prefix.size()))
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return false;
    return true;
}

Ref<IyURL> PartURL(const Ref<IyURL> &URL, const QString &tag) {
    return URL
        ->Replace(TyURLPart::urlFileName,
                  URL->getParts({TyURLPart::urlFileName, TyURLPart::urlFileExt}) + cPartInfix + tag)
        ->Replace(TyURLPart::urlFileExt, QString());
}

Ref<IyURL> OwnPartURL(const Ref<IyURL> &URL) {
    const QByteArray digest = QCryptographicHash::hash(URL->getFileNameExt().toUtf8(), QCryptographicHash::Sha1);
    return PartURL(URL, QString::fromLatin1(digest.toHex().left(cPartTagLength)));
}

Ref<IyURL> NewPartURL(const Ref<IyURL> &URL) { return PartURL(URL, NewGUIDString().mid(1, cPartTagLength).toLower()); }

// The saver's stream for an existing file of a back end whose server renames
// in one step: the text goes to a new file beside the target; once it is
// whole, it is renamed over the target where the server can do that in one
// step, else the target is renamed to its dated backup, the new file renamed
// into its place and the backup deleted. A save cut off before that leaves
// the target as it was; the new file is removed where the server still
// answers, else the failure names it and the next save removes it.
//
// The kinds of the files are known (the target was asked, the new file
// made here), so the renames ask nothing first; the folder's views hear of
// the change once, at the end.
class CyRenamingSaverOutputStream : public CySaverOutputStream {
public:
    CyRenamingSaverOutputStream(const Ref<IyURL> &URL, const Ref<IyADSStore> &ADSStore,
                                const Ref<IyRenamingFileSystem> &BackEnd, const TyReplaceableFile &Seen,
                                const Ref<IyFileSystem> &FileSystem)
        : _URL(URL), _Display(CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(URL)), _BackEnd(BackEnd), _Seen(Seen),
          _FileSystem(FileSystem), _TempURL(OwnPartURL(URL)) {
        _OutputStream = New<CyBufferingOutputStream>(OpenPart(ADSStore));
    }
    ~CyRenamingSaverOutputStream() override {
        CompleteOnRelease([this] { Complete(false); });
    }
    // A failed write says that the file is as it was.
    void Write(const void *P, Int64 Count) override {
        try {
            CySaverOutputStream::Write(P, Count);
        } catch (const QuintleException &e) {
            if (_Finished)
                throw;
            _Finished = true;
            _Failure = Unchanged(GetExceptionMessage(e));
            throw QuintleException(_Failure);
        }
    }
    void Finish() override { Complete(true); }

private:
    static void DeleteQuietly(const Ref<IyURL> &URL) {
        try {
            FileSystems()->DeleteFile(URL, true, nullptr);
        } catch (const std::exception &) {
            // The server went away: a file with a name of its own is left.
        }
    }

    // The new-text files beside the file, of this save and of earlier ones
    // that were cut off; raises when the folder cannot be listed.
    std::vector<Ref<IyURL>> PartsBeside() {
        const QString name = _URL->getFileNameExt();
        const Ref<IyURL> folder = _URL->Replace(TyURLPart::urlFileName, QString())
                                      ->Replace(TyURLPart::urlFileExt, QString())
                                      ->Replace(TyURLPart::urlQuery, QString())
                                      ->Replace(TyURLPart::urlFragment, QString());
        std::vector<Ref<IyURL>> parts;
        for (const Ref<IyFileSystemIterator> it = _FileSystem->URLToID(folder)->OpenIterator(QString());
             !it->getIsDone(); it->Next()) {
            const Ref<IyFileSystemAttributes> attributes = it->getCurrentAttributes();
            if (!attributes->getIsFolder() && IsPartOf(attributes->getURL()->getFileNameExt(), name))
                parts.push_back(attributes->getURL());
        }
        return parts;
    }

    // Before the new text is written: on a full disk their room is what it
    // needs. The file's own part, where KeepOwn, is kept: it may be another
    // program's save of the file under way, and goes at the end of this save.
    void RemoveEarlierParts(bool KeepOwn) {
        std::vector<Ref<IyURL>> parts;
        try {
            parts = PartsBeside();
        } catch (const std::exception &) {
            // A folder that cannot be listed keeps them; the save goes on.
        }
        const QString own = KeepOwn ? _TempURL->getFileNameExt() : QString();
        for (const Ref<IyURL> &part : parts)
            if (part->getFileNameExt() != own)
                DeleteQuietly(part);
    }

    // The new text's file under the file's own tag, made only where that
    // name is free: the open itself tells whether an earlier cut save left
    // it, with no listing of the folder. Where it is taken (a leftover, or
    // another save of the file under way), the folder is listed, the other
    // leftovers go, the text gets a name of its own, and the taken name goes
    // when this save is done. A back end that cannot make a file on that
    // condition has the folder listed and every leftover removed first.
    Ref<IyOutputStream> OpenPart(const Ref<IyADSStore> &ADSStore) {
        bool taken = false;
        try {
            if (const Ref<IyOutputStream> stream = _BackEnd->OpenNewOutputStream(_TempURL))
                return Registered(stream, _TempURL);
        } catch (const std::exception &) {
            // Taken, or the folder refuses new files: the open below says which.
            taken = true;
        }
        RemoveEarlierParts(taken);
        if (taken)
            _OwnPartTaken = _TempURL;
        _TempURL = NewPartURL(_URL);
        return FileSystems()->OpenOutputStream(_TempURL, ADSStore);
    }

    // Whether the new file may still be there after its removal failed: a
    // server that cannot list the folder cannot say it is gone.
    bool PartMayBeLeft() {
        try {
            const QString name = _TempURL->getFileNameExt();
            for (const Ref<IyURL> &part : PartsBeside())
                if (part->getFileNameExt() == name)
                    return true;
            return false;
        } catch (const std::exception &) {
            return true;
        }
    }

    // Closes the stream and removes the new file; the failure's text, naming
    // the new file where it could not be removed.
    QString Unchanged(const QString &Reason) {
        _OutputStream = nullptr;
        try {
            FileSystems()->DeleteFile(_TempURL, true, nullptr);
        } catch (const std::exception &) {
            if (PartMayBeLeft())
                return yString::Format(SNotWrittenPartLeft,
                                       {_Display, Reason, CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(_TempURL)});
        }
        return yString::Format(SNotWrittenUnchanged, {_Display, Reason});
    }

    [[noreturn]] void RaiseUnchanged(const QString &Reason) { throw QuintleException(Unchanged(Reason)); }

    void Complete(bool Raise) {
        if (_Finished) {
            // A write failed: Finish says so again.
            if (Raise && !_Failure.isEmpty())
                throw QuintleException(_Failure);
            return;
        }
        _Finished = true;
        QString reason;
        if (_Success) {
            try {
                ReleaseStream(_OutputStream);
            } catch (const std::exception &e) {
                reason = GetExceptionMessage(e);
                _Success = false;
            }
        }
        _OutputStream = nullptr;
        if (!_Success) {
            if (!Raise) {
                DeleteQuietly(_TempURL);
                return;
            }
            RaiseUnchanged(reason.isEmpty() ? yString::Format(SNotWritten, {_Display}) : reason);
        }
        const TyFolderNotice notice{_URL};
        bool replaced = false;
        try {
            replaced = _BackEnd->ReplaceFile(_TempURL, _URL, _Seen);
            if (!replaced)
                _BackEnd->KeepFileAttributes(_URL, _Seen, _TempURL);
        } catch (const std::exception &e) {
            RaiseUnchanged(GetExceptionMessage(e));
        }
        if (!replaced)
            ReplaceByBackup();
        if (_OwnPartTaken)
            DeleteQuietly(_OwnPartTaken);
    }

    // The target renamed to its dated backup, the new file into its place,
    // and the backup deleted; a failure in between puts the target back.
    void ReplaceByBackup() {
        const Ref<IyURL> backup = New<CyURL>(
            CyAtomicFileSaver__OBSOLETE__OutputStream::BackupPathFor(_URL->getToStr(), LocalNow()->getAsSystemTime()));
        try {
            _BackEnd->RenameFile(_URL, backup);
        } catch (const std::exception &e) {
            RaiseUnchanged(GetExceptionMessage(e));
        }
        try {
            _BackEnd->RenameFile(_TempURL, _URL);
        } catch (const std::exception &e) {
            const QString why = GetExceptionMessage(e);
            try {
                _BackEnd->RenameFile(backup, _URL);
            } catch (const std::exception &) {
                const QString backupDisplay = CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(backup);
                ShowMessageFormat(SNotReplaced,
                                  {_Display, backupDisplay, CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(_TempURL)},
                                  TyMessageKind::mkWarning);
                throw QuintleException(SBackupMade, {why, backupDisplay});
            }
            RaiseUnchanged(why);
        }
        DeleteQuietly(backup);
    }

    Ref<IyURL> _URL;
    QString _Display;
    Ref<IyRenamingFileSystem> _BackEnd;
    // What the back end read of the target when this save began.
    TyReplaceableFile _Seen;
    Ref<IyFileSystem> _FileSystem;
    Ref<IyURL> _TempURL;
    // The file's own part, where it was taken when this save began.
    Ref<IyURL> _OwnPartTaken;
    // What a failed write raised.
    QString _Failure;
};

} // namespace

// ---------------------------------------------------------------------------

Ref<IyOutputStream> CyAtomicFileSaver__OBSOLETE__::OpenOutputStream(const Ref<IyURL> &URL) {
    const QString path = New<CyLocalURL>(URL)->getAsPath()->getToStr();
    return New<CyAtomicFileSaver__OBSOLETE__OutputStream>(path, CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(URL));
}

Ref<IyOutputStream> CyAtomicFileSaver__OBSOLETE__::OpenOutputStream(const QString &LocalPath) {
    return New<CyAtomicFileSaver__OBSOLETE__OutputStream>(LocalPath, LocalPath);
}

Ref<IyOutputStream> CyAtomicFileSaver__OBSOLETE__::OpenOutputStream(const Ref<IyURL> &URL,
                                                                    const Ref<IyADSStore> &ADSStore) {
    if (const QString path = ReplaceablePath(URL); !path.isEmpty())
        return New<CyReplacingSaverOutputStream>(URL, path, ADSStore);
    const Ref<IyFileSystems> fileSystems = FileSystems();
    Ref<IyFileSystem> backEnd;
    Ref<IyRenamingFileSystem> renaming;
    try {
        backEnd = fileSystems->getFileSystems(URL->getParts({TyURLPart::urlProtocol}));
        renaming = backEnd.as<IyRenamingFileSystem>();
    } catch (const QuintleException &) {
        // The registry's own open names the unknown protocol.
    }
    if (renaming) {
        // A folder where no new file may be made, or a name that is a link,
        // gets the text in place after a backup, as before; so does a new
        // file.
        try {
            if (const std::optional<TyReplaceableFile> seen = renaming->getCanReplaceFile(URL))
                return New<CyRenamingSaverOutputStream>(URL, ADSStore, renaming, *seen, backEnd);
        } catch (const std::exception &) {
            // The in-place save below meets the server's refusal itself.
        }
    }
    return New<CyRegistrySaverOutputStream>(URL, ADSStore);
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
        throw QuintleException(SCannotCreateBackup, {backup}, e);
    }
    try {
        _OutputStream = New<CyBufferingOutputStream>(New<CyTargetFileOutputStream>(LocalPath));
    } catch (...) {
        if (!_BackupPath.isEmpty())
            ::unlink(LocalFileName(_BackupPath).constData());
        throw;
    }
}

void CySaverOutputStream::Write(const void *P, Int64 Count) {
    if (_Finished)
        RaiseStreamFinished();
    try {
        _OutputStream->Write(P, Count);
    } catch (...) {
        _Success = false;
        throw;
    }
}

void CySaverOutputStream::CompleteOnRelease(const std::function<void()> &Complete) noexcept {
    if (_Finished)
        return;
    // Released while an exception unwinds: the text is incomplete.
    if (std::uncaught_exceptions() != 0)
        _Success = false;
    try {
        Complete();
    } catch (...) {
        // A destructor cannot raise.
    }
}

// A failed completion was told in a box.
CyAtomicFileSaver__OBSOLETE__OutputStream::~CyAtomicFileSaver__OBSOLETE__OutputStream() {
    CompleteOnRelease([this] { Complete(false); });
}

void CyAtomicFileSaver__OBSOLETE__OutputStream::Finish() { Complete(true); }

void CyAtomicFileSaver__OBSOLETE__OutputStream::Complete(bool Raise) {
    if (_Finished)
        return;
    _Finished = true;
    // The target's stream syncs when it finishes.
    CompleteSave(Raise, _OutputStream, _Success, _Display, _BackupPath,
                 {nullptr,
                  [this] {
                      if (!_BackupPath.isEmpty())
                          ::unlink(LocalFileName(_BackupPath).constData());
                  },
                  [this] { CopyFileSynced(_BackupPath, _ActualPath); },
                  [this] { ::unlink(LocalFileName(_ActualPath).constData()); }});
}
