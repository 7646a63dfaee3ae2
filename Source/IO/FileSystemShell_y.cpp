/*
 * Carries out operations on local files and folders with POSIX calls, and moves file bytes through
 * open descriptors. Copying, moving, deleting and opening begin by turning the URL into an
 * absolute path with LocalPathOf, which NameOf then encodes for the system call; failures leave as
 * exceptions built from errno. Renames and display names go another way, from an identifier's item
 * ID list to a shell folder object. A stream owns its descriptor from construction until Finish or
 * its destructor. An ADS store is read after its file has been opened, and written before the
 * file's old content is given up.
 */
#include "IO/FileSystemShell_y.h"

#include "IO/ADS_y.h"
#include "IO/FileSystemImages_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/URLSyntax_y.h"
#include "Platform/Shell/LocalFile_y.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Bytes move between the caller's buffer and the file in pieces of this size.
constexpr Int64 cPiece = 1048576;

// constData() of the returned array is valid only while the array lives: inside one full
// expression for a temporary, so a name needed by several calls is kept in a variable.
QByteArray NameOf(const QString &Path) { return LocalFileName(Path); }

// errno is read here, so the system call must be the direct argument, with no other call in
// between that could change errno.
void CheckResult(int Result) {
    if (Result != 0)
        RaiseLocalError(errno);
}

// Reads until Count bytes are in or the file ends, so a result below Count means the end was
// reached. A Count of 2500000 asks for 1048576, 1048576 and 402848 bytes if each read is filled; a
// shorter read just moves the next one forward. A read interrupted by a signal is repeated.
Int64 ReadPieces(int File, void *P, Int64 Count) {
    Int64 done = 0;
    while (done < Count) {
        const ssize_t n = ::read(File, static_cast<char *>(P) + done, size_t(std::min(Count - done, cPiece)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            RaiseLocalError(errno);
        }
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

// Returns only when all Count bytes are written; a partial write goes on from where it stopped. A
// write that takes nothing raises under Name, since repeating it could loop for ever.
void WritePieces(int File, const void *P, Int64 Count, const char *Name) {
    Int64 done = 0;
    while (done < Count) {
        const ssize_t n = ::write(File, static_cast<const char *>(P) + done, size_t(std::min(Count - done, cPiece)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            RaiseLocalError(errno);
        }
        if (n == 0)
            throw QuintleException(QString::fromLatin1(Name));
        done += n;
    }
}

// Raises unless the open file is content (not a folder); closes it then.
void CheckIsContent(int File, struct stat &St) {
    // The code is kept in a variable because close may overwrite errno. After a raise the caller
    // must not close File again.
    int e = 0;
    if (::fstat(File, &St) != 0)
        e = errno;
    else if (S_ISDIR(St.st_mode))
        e = EISDIR;
    if (e != 0) {
        ::close(File);
        RaiseLocalError(e);
    }
}

// Copies content, streams, mode and time of last write of From into the new
// file To. A target left half written is removed.
void CopyLocalFile(const Ref<IyURL> &URLFrom, const QString &From, const Ref<IyURL> &URLTo, const QString &To) {
    const int source = LocalOpen(From, O_RDONLY);
    struct stat st;
    CheckIsContent(source, st);
    int target = -1;
    // The target is opened in a try of its own: O_EXCL refuses an existing file, and that file
    // must not reach the unlink of the handler further down.
    try {
        // Writable for us until the streams are in: a read-only mode comes last.
        target = LocalOpen(To, O_WRONLY | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR);
    } catch (...) {
        ::close(source);
        throw;
    }
    // From here on the target is a file made by this call, so any failure may remove it.
    try {
        LocalCopyContent(source, target);
        ::close(source);
        // target becomes -1 before LocalClose, so that a close that raises is not followed by a
        // second close of the same number, which might by then belong to another file. It also
        // tells the handler that source is closed already.
        const int t = target;
        target = -1;
        LocalClose(t);
        const Ref<IyADSStore> store = New<CyADSStore>();
        store->Read(URLFrom);
        store->Write(URLTo);
        const QByteArray name = NameOf(To);
        // The mask drops the file type bits: a regular file's 0100444 becomes 0444.
        CheckResult(::chmod(name.constData(), st.st_mode & 07777));
        // The times are set last, because writing the content gave the target a new time of last
        // write.
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        CheckResult(::utimensat(AT_FDCWD, name.constData(), times, 0));
    } catch (...) {
        // Still set only when copying the content failed, and then both files are open.
        if (target >= 0) {
            ::close(source);
            ::close(target);
        }
        ::unlink(NameOf(To).constData());
        throw;
    }
}

} // namespace

QString CyShellFileSystem::LocalPathOf(const Ref<IyURL> &URL) {
    // Network URLs already raise in this conversion; the test below catches results that are not
    // absolute paths.
    const QString path = CyURLSyntax::ToPathSyntax(URL);
    // A shell location other than a folder of the file system has no path.
    if (!path.startsWith(u'/'))
        RaiseLocalError(ENOENT);
    return path;
}

void CyShellFileSystem::CreateFile(const Ref<IyURL> &NewFileURL) {
    LocalClose(LocalOpen(LocalPathOf(NewFileURL), O_WRONLY | O_CREAT | O_EXCL));
}

void CyShellFileSystem::CreateFolder(const Ref<IyURL> &NewFolderURL) {
    // The process's umask takes bits away from 0777: with a umask of 022 the folder gets 0755.
    CheckResult(::mkdir(NameOf(LocalPathOf(NewFolderURL)).constData(), 0777));
}

void CyShellFileSystem::DeleteFile(const Ref<IyURL> &FileURL, bool DeleteReadOnly) {
    const QByteArray name = NameOf(LocalPathOf(FileURL));
    struct stat st;
    CheckResult(::lstat(name.constData(), &st));
    // lstat describes a link itself, while chmod would follow it and change the file it points to.
    // A link therefore never counts as read-only and is removed directly.
    const bool readOnly = !S_ISLNK(st.st_mode) && LocalModeIsReadOnly(st.st_mode);
    if (readOnly && !DeleteReadOnly)
        RaiseLocalError(EACCES);
    if (readOnly)
        CheckResult(::chmod(name.constData(), LocalModeToggledReadOnly(st.st_mode & 07777)));
    if (::unlink(name.constData()) != 0) {
        const int e = errno;
        // The file stays, and stays read-only as it was found.
        if (readOnly)
            ::chmod(name.constData(), st.st_mode & 07777);
        RaiseLocalError(e);
    }
}

void CyShellFileSystem::DeleteFolder(const Ref<IyURL> &FolderURL) {
    CheckResult(::rmdir(NameOf(LocalPathOf(FolderURL)).constData()));
}

void CyShellFileSystem::CopyFile(const Ref<IyURL> &FileURLFrom, const Ref<IyURL> &FileURLTo) {
    CopyLocalFile(FileURLFrom, LocalPathOf(FileURLFrom), FileURLTo, LocalPathOf(FileURLTo));
}

void CyShellFileSystem::MoveFile(const Ref<IyURL> &FileURLFrom, const Ref<IyURL> &FileURLTo) {
    const QString from = LocalPathOf(FileURLFrom);
    const QString to = LocalPathOf(FileURLTo);
    try {
        LocalRenameNoReplace(from, to);
    } catch (const QuintleException &E) {
        // The first code of a local error is its errno. Anything but a move across volumes is
        // passed on, and so is a folder, since the copy below handles a single file.
        if (E.getFirstCode() != EXDEV || LocalIsFolder(from))
            throw;
        // Another volume: copy, then delete the source (or the copy again).
        CopyLocalFile(FileURLFrom, from, FileURLTo, to);
        // If the source cannot be deleted, the copy is removed so that the file does not end up in
        // both places. The code is saved first, because the second unlink may change errno.
        if (::unlink(NameOf(from).constData()) != 0) {
            const int e = errno;
            ::unlink(NameOf(to).constData());
            RaiseLocalError(e);
        }
    }
}

void CyShellFileSystem::MoveFolder(const Ref<IyURL> &FolderURLFrom, const Ref<IyURL> &FolderURLTo) {
    QString from = LocalPathOf(FolderURLFrom);
    QString to = LocalPathOf(FolderURLTo);
    // One closing slash is cut, "/a/b/" becoming "/a/b"; the length test keeps the root "/" from
    // turning into an empty path.
    if (from.size() > 1 && from.endsWith(u'/'))
        from.chop(1);
    if (to.size() > 1 && to.endsWith(u'/'))
        to.chop(1);
    LocalRenameNoReplace(from, to);
}

void CyShellFileSystem::RenameFile(const Ref<IyFileSystemID> &ParentFolderID,
                                   const Ref<IyFileSystemIDNode> &ChildFileIDNode, const QString &NewFileNameExt,
                                   bool FileExtMayBeMissing) {
    // The parent's identifier must carry an IyPIDL and the child's node an IyPIDLNode; the child
    // is then named relative to this folder, not by a path.
    const Ref<IyShellFolder> folder = New<CyShellFolder>(FileSystemIDDataAs<IyPIDL>(ParentFolderID->getData()));
    const TyItemIDList child = FileSystemIDDataAs<IyPIDLNode>(ChildFileIDNode->getData())->getItemIDList();
    if (folder->IsFile(child))
        folder->SetNameOf(child, NewFileNameExt, FileExtMayBeMissing);
}

void CyShellFileSystem::RenameFolder(const Ref<IyFileSystemID> &ParentFolderID,
                                     const Ref<IyFileSystemIDNode> &ChildFolderIDNode, const QString &NewFolderName) {
    const Ref<IyShellFolder> folder = New<CyShellFolder>(FileSystemIDDataAs<IyPIDL>(ParentFolderID->getData()));
    const TyItemIDList child = FileSystemIDDataAs<IyPIDLNode>(ChildFolderIDNode->getData())->getItemIDList();
    if (folder->IsFolder(child))
        folder->SetNameOf(child, NewFolderName, false);
}

void CyShellFileSystem::ToggleReadOnlyFileAttribute(const Ref<IyURL> &FileURL) {
    const QByteArray name = NameOf(LocalPathOf(FileURL));
    struct stat st;
    // stat and chmod both follow links, so for a link the mode read and the mode changed are those
    // of its target.
    CheckResult(::stat(name.constData(), &st));
    CheckResult(::chmod(name.constData(), LocalModeToggledReadOnly(st.st_mode & 07777)));
}

bool CyShellFileSystem::GetFileStamp(const Ref<IyURL> &FileURL, Ref<IyLocalDateTime> &LastWriteTime, Int64 &Size) {
    struct stat st;
    // ENOTDIR means that a part of the path before the last is not a folder, so the file cannot
    // exist either. Other errors, such as a denied search of a folder, raise instead of passing
    // for a missing file.
    if (::stat(NameOf(LocalPathOf(FileURL)).constData(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return false;
        RaiseLocalError(errno);
    }
    // LastWriteTime and Size are set only when the result is true; callers must not use them after
    // false.
    if (!S_ISREG(st.st_mode))
        return false;
    LastWriteTime = New<CyLocalDateTime>(st.st_mtim);
    Size = Int64(st.st_size);
    return true;
}

void CyShellFileSystem::GetFileInfo_UTF16LE_UNESCAPED(const Ref<IyFileSystemID> &FileSystemID,
                                                      QString &DisplayName_UTF16LE_UNESCAPED,
                                                      QString &DisplayName_UTF16LE_UNESCAPED_UNIQUE,
                                                      int32_t &ImageIndex, int32_t &SelectedImageIndex,
                                                      bool &IsFolder) {
    const Ref<IyPIDL> pidl = FileSystemIDDataAs<IyPIDL>(FileSystemID->getData());
    const Ref<IyFileSystemImages> images = FileSystemImages();
    // An empty list has no last item and no parent folder to ask for a name, so its type name
    // serves as both names.
    if (pidl->getIsEmpty()) {
        DisplayName_UTF16LE_UNESCAPED = images->GetPIDLTypeName(pidl);
        DisplayName_UTF16LE_UNESCAPED_UNIQUE = DisplayName_UTF16LE_UNESCAPED;
    } else {
        const Ref<IyPIDLNodes> nodes = pidl->getNodes();
        // Display names are given by the containing folder, so the list is split: the host plus
        // all nodes but the last make the folder, and the last node is the item asked about.
        const Ref<IyShellFolder> folder = New<CyShellFolder>(pidl->getHost()->Add(nodes->getAllButLast()));
        const TyItemIDList last = nodes->getLast()->getItemIDList();
        DisplayName_UTF16LE_UNESCAPED = folder->GetDisplayNameOf(last, SHELL_NAME_INFOLDER);
        DisplayName_UTF16LE_UNESCAPED_UNIQUE = folder->GetDisplayNameOf(last,
                                                                        SHELL_NAME_INFOLDER | SHELL_NAME_FORPARSING);
    }
    ImageIndex = images->GetPIDLImageIndex(pidl, false);
    SelectedImageIndex = images->GetPIDLImageIndex(pidl, true);
    IsFolder = !pidl->getURL()->getIsFile();
}

Ref<IyFileSystemID> CyShellFileSystem::URLToID(const Ref<IyURL> &URL) {
    return New<CyShellFileSystemID>(New<CyPIDL>(URL));
}

Ref<IyBufferedInputStream> CyShellFileSystem::OpenBufferedInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &ADSStore,
                                                                      QString &MIME) {
    // Opened first, so a file that cannot be opened raises before the caller's store is touched.
    const Ref<IyBufferedInputStream> stream = New<CyShellFileSystemBufferedRewindableInputStream>(LocalPathOf(URL));
    if (ADSStore)
        ADSStore->Read(URL);
    MIME.clear();
    return stream;
}

Ref<IyInputStream> CyShellFileSystem::OpenInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &ADSStore, QString &MIME) {
    return OpenBufferedInputStream(URL, ADSStore, MIME);
}

Ref<IyRewindableInputStream> CyShellFileSystem::OpenRewindableInputStream(const Ref<IyURL> &URL,
                                                                          Ref<IyADSStore> &ADSStore, QString &MIME) {
    // The stream made there implements both interfaces, which is what lets this cast succeed.
    return OpenBufferedInputStream(URL, ADSStore, MIME).as<IyRewindableInputStream>();
}

Ref<IyOutputStream> CyShellFileSystem::OpenOutputStream(const Ref<IyURL> &URL, const Ref<IyADSStore> &ADSStore) {
    const QString path = LocalPathOf(URL);
    // With no streams to write, nothing can fail between opening and emptying, so the stream's own
    // constructor creates or empties the file at once.
    if (!ADSStore || ADSStore->getCount() == 0)
        return New<CyShellFileSystemOutputStream>(path);
    // Remembers whether this call made the file: after a failure a new file is deleted, while one
    // that was there before is only closed.
    bool created = true;
    int file = -1;
    try {
        file = LocalOpen(path, O_WRONLY | O_CREAT | O_EXCL);
    } catch (const QuintleException &E) {
        if (E.getFirstCode() != EEXIST)
            throw;
        created = false;
        // Opened without O_TRUNC, so the old content is still there while the store is written.
        file = LocalOpen(path, O_WRONLY);
    }
    try {
        ADSStore->Write(URL);
        CheckResult(::ftruncate(file, 0));
    } catch (...) {
        ::close(file);
        if (created)
            ::unlink(NameOf(path).constData());
        throw;
    }
    // Nothing has been written through this descriptor, so it stands at offset 0 as the stream
    // expects; the stream now owns it.
    return New<CyShellFileSystemOutputStream>(file);
}

Ref<IyOutputStream> CyShellFileSystem::OpenOverwritingOutputStream(const Ref<IyURL> &URL,
                                                                   const Ref<IyADSStore> &ADSStore) {
    const QString path = LocalPathOf(URL);
    // Without O_CREAT a missing file raises, and without O_TRUNC the old bytes stay until they are
    // written over.
    const int file = LocalOpen(path, O_WRONLY);
    try {
        if (ADSStore && ADSStore->getCount() != 0)
            ADSStore->Write(URL);
    } catch (...) {
        ::close(file);
        throw;
    }
    return New<CyShellFileSystemOutputStream>(file, true);
}

void RegisterShellFileSystem(const Ref<IyFileSystems> &Registry) {
    // Each protocol gets an instance of its own; the class declares no fields, so the three have
    // nothing to keep in step.
    for (const QString &protocol :
         {CyURLSyntax::PROTOCOL_FILE(), CyURLSyntax::PROTOCOL_FILE_NETWORK(), CyURLSyntax::PROTOCOL_SHELL()})
        Registry->setFileSystems(protocol, New<CyShellFileSystem>());
}

// ---------------------------------------------------------------------------
// Streams

CyShellFileSystemBufferedRewindableInputStream::CyShellFileSystemBufferedRewindableInputStream(const QString &Path) {
    // Not blocking on a pipe while it is opened; a folder is no content.
    const int file = LocalOpen(Path, O_RDONLY | O_NONBLOCK);
    struct stat st;
    CheckIsContent(file, st);
    // O_NONBLOCK was wanted for the opening only; left on, a read from an empty pipe would fail
    // with EAGAIN instead of waiting for data.
    const int flags = ::fcntl(file, F_GETFL);
    if (flags >= 0)
        ::fcntl(file, F_SETFL, flags & ~O_NONBLOCK);
    // Set last: CheckIsContent closes the file itself when it raises.
    _File = file;
}

CyShellFileSystemBufferedRewindableInputStream::CyShellFileSystemBufferedRewindableInputStream(const Ref<IyURL> &URL)
    : CyShellFileSystemBufferedRewindableInputStream(CyShellFileSystem::LocalPathOf(URL)) {}

CyShellFileSystemBufferedRewindableInputStream::~CyShellFileSystemBufferedRewindableInputStream() {
    if (_File >= 0)
        ::close(_File);
}

Int64 CyShellFileSystemBufferedRewindableInputStream::Read(void *P, Int64 Count) {
    return Count > 0 ? ReadPieces(_File, P, Count) : 0;
}

Int64 CyShellFileSystemBufferedRewindableInputStream::Seek(Int64 Where) {
    // Seek(500) in a file of 200 bytes goes to 200. A negative Where is passed on and fails in
    // lseek, as does any seek on a pipe.
    const off_t r = ::lseek(_File, off_t(std::min(Where, getCount())), SEEK_SET);
    if (r < 0)
        RaiseLocalError(errno);
    return r;
}

Int64 CyShellFileSystemBufferedRewindableInputStream::getCount() {
    struct stat st;
    // Asked anew at each call, so a file that grows while it is read shows its new length.
    CheckResult(::fstat(_File, &st));
    return st.st_size;
}

Int64 CyShellFileSystemBufferedRewindableInputStream::getWhere() {
    // The descriptor's own offset is the only record of the position; Read and Seek move it, and
    // nothing is buffered here.
    const off_t r = ::lseek(_File, 0, SEEK_CUR);
    if (r < 0)
        RaiseLocalError(errno);
    return r;
}

CyShellFileSystemOutputStream::CyShellFileSystemOutputStream(const QString &Path)
    : _File(LocalOpen(Path, O_WRONLY | O_CREAT | O_TRUNC)) {}

CyShellFileSystemOutputStream::CyShellFileSystemOutputStream(const Ref<IyURL> &URL)
    : CyShellFileSystemOutputStream(CyShellFileSystem::LocalPathOf(URL)) {}

CyShellFileSystemOutputStream::~CyShellFileSystemOutputStream() {
    // Reached with an open file only if Finish was not called: the file is then closed without
    // being cut, and an error from close goes unreported.
    if (_File >= 0)
        ::close(_File);
}

void CyShellFileSystemOutputStream::Write(const void *P, Int64 Count) {
    // After Finish there is no descriptor, and even an empty write raises.
    if (_File < 0)
        RaiseStreamFinished();
    if (Count > 0)
        WritePieces(_File, P, Count, "CyShellFileSystemOutputStream.Write");
    // Counted only after WritePieces has returned; Finish uses the sum as the file's new length.
    _Written += Count > 0 ? Count : 0;
}

void CyShellFileSystemOutputStream::Finish() {
    if (_File < 0)
        return;
    const int file = _File;
    // Cleared before anything can raise, so a second Finish does nothing and the destructor does
    // not close the file again. For the cut: 40 bytes written over an old 100 leave _Written at
    // 40, and ftruncate drops the other 60.
    _File = -1;
    // An old text longer than the new one ends here.
    if (_CutAtFinish && ::ftruncate(file, off_t(_Written)) != 0) {
        const int e = errno;
        ::close(file);
        RaiseLocalError(e);
    }
    LocalClose(file);
}
