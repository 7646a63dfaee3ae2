/*
 * Carries out file work on an SFTP server: it logs on with keys or a password, turns URLs into
 * server paths and raises failed requests as exceptions. A connection, its folder listings and its
 * streams share one session, and operations hold that session's recursive lock from the client
 * call until its outcome is read, because the client keeps the last failure in itself. Streams
 * report their progress through hooks held for the whole process, and such a hook can cancel a
 * transfer. The cache at the end shares one connection per user, host and port, and replaces a
 * lost one on request.
 */
#include "Remote/ChilkatSFTP_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/BufferedStreams_y.h"
#include "IO/FileSystem_y.h"
#include "IO/URLGUI_y.h"
#include "Remote/FileSystemRemote_y.h"
#include "Remote/LoginManager_y.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <cstring>

namespace {

using enum TyURLPart;

const ResourceString SSFTPPasswordIncorrect("ChilkatSFTP_y",
                                            "The request to connect and log on to an SFTP server could not be "
                                            "completed because the supplied password is incorrect.");
const ResourceString SSFTPFolderNotFound("ChilkatSFTP_y", "The system cannot find the folder specified.");
const ResourceString SSFTPFileNotFound("ChilkatSFTP_y", "The system cannot find the file specified.");
const ResourceString SSFTPNotAFile("ChilkatSFTP_y", "\"%s\" is no file.");
const ResourceString SSFTPNotAFolder("ChilkatSFTP_y", "\"%s\" is no folder.");
const ResourceString SSFTPCancelled("ChilkatSFTP_y", "The transfer was cancelled.");

// The upper four of the low 16 mode bits tell the kind of an entry, the lower twelve its
// permissions. A mode of 0x81A4 gives 0x8000 under the mask, a plain file, and leaves 0x1A4, which
// is 0644 in octal.
constexpr uint32_t cSFTPTypeMask = 0xF000;
constexpr uint32_t cSFTPTypeFile = 0x8000;
constexpr uint32_t cSFTPTypeFolder = 0x4000;
constexpr uint32_t cSFTPTypeLink = 0xA000;
// 4 MiB, the ceiling for the doubling of the read-ahead block. A single read that asks for more is
// still fetched as one block.
constexpr Int64 cSFTPReadAheadLimit = 4 << 20;

using TySFTPGuard = std::lock_guard<std::recursive_mutex>;

// The server's path of a folder URL, without the final "/" that a rename
// must not carry.
QString SFTPFolderPath(const Ref<IyURL> &URL) {
    QString Path = URL->getFolders();
    // The root "/" has a size of 1 and stays as it is; "/a/b/" becomes "/a/b".
    if (Path.size() > 1 && Path.endsWith(u'/'))
        Path.chop(1);
    return Path;
}

void SFTPConnect(TySSHClient &Client, const Ref<IyURL> &URL, const TySFTPSettings &Settings) {
    Client.Connect(URL->getParts({urlHostName}), URL->getPortNr(22), Settings.KnownHostsFile);
}

Ref<IyUTCDateTime> SFTPTime(Int64 Seconds) { return New<CyUTCDateTime>(TyFileTime{time_t(Seconds), 0}); }

// A static inside a function is built at its first use, so the order in which source files are
// initialised does not matter. This lock guards the cache slot below, including the creation of
// the cache.
std::mutex &SFTPCacheLock() {
    static std::mutex Lock;
    return Lock;
}

// No lock guards the hooks, so they have to be set before another thread starts a transfer that
// reads them.
TySFTPProgressHooks &SFTPProgressHooks() {
    static TySFTPProgressHooks Hooks;
    return Hooks;
}

// False without an application object too, so a process that has none gets no progress calls.
bool OnUIThreadSFTP() {
    const QCoreApplication *App = QCoreApplication::instance();
    return App && QThread::currentThread() == App->thread();
}

Ref<IyChilkatSFTPCache> &SFTPCacheSlot() {
    static Ref<IyChilkatSFTPCache> Cache;
    return Cache;
}

} // namespace

void SetSFTPProgressHooks(TySFTPProgressHooks Hooks) { SFTPProgressHooks() = std::move(Hooks); }

// Whether this transfer is reported is settled once, here: all three hooks must be set and the
// caller must be on the UI thread. The destructor relies on the same flag, so End is called just
// for transfers that had their Begin.
TySFTPProgress::TySFTPProgress(const Ref<IyURL> &URL, bool Writing) {
    const TySFTPProgressHooks &Hooks = SFTPProgressHooks();
    _Told = Hooks.Begin && Hooks.Step && Hooks.End && OnUIThreadSFTP();
    if (_Told)
        Hooks.Begin(CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(URL), Writing);
}

TySFTPProgress::~TySFTPProgress() {
    if (_Told)
        SFTPProgressHooks().End();
}

// The thread is checked again because a stream opened on the UI thread may be read on another one;
// such steps are passed over and cannot cancel. A hook that returns false ends the transfer with
// an exception from within the stream's Read or Write.
void TySFTPProgress::Step(Int64 Done, Int64 Total) {
    if (_Told && OnUIThreadSFTP() && !SFTPProgressHooks().Step(Done, Total))
        throw QuintleException(SSFTPCancelled.get());
}

// The constructor returns after a full log-on or throws, so a connection that exists has had its
// SFTP session started.
CyChilkatSFTPConnection::CyChilkatSFTPConnection(const Ref<IyURL> &URL, const TySFTPSettings &Settings) {
    LogOn(URL, Settings);
}

// Keys first; an accepted key saves nothing in the login manager. Then the
// password, asking the user after each refusal on a fresh connection. The
// password goes to the server only.
void CyChilkatSFTPConnection::LogOn(const Ref<IyURL> &URL, const TySFTPSettings &Settings) {
    TySSHClient &Client = _ChilkatSftp->Client;
    const Ref<IyLoginManagerItem> Item = LoginManager()->Open(URL);
    // The login manager's item may name another user than the URL passed in, so connecting and
    // logging on both go by the item's URL.
    Ref<IyURL> Current = Item->getNewURL();
    SFTPConnect(Client, Current, Settings);
    bool LoggedOn = false;
    const QString UserName = Current->getUserName();
    // Keys are tried on the first connection and for the first user name. A name the user enters
    // later in the dialog is tried with a password, not with the keys again.
    if (Settings.Keys && !UserName.isEmpty())
        for (int32_t i = 0; i < Settings.Keys->getCount() && !LoggedOn; ++i) {
            LoggedOn = Client.AuthenticateKey(UserName, Settings.Keys->getChilkatSSHKeys(i)->getChilkatSshKey());
            // A refused key leaves the connection usable for the next one. A lost connection ends
            // the log-on here, since further keys would fail for that reason and the user would be
            // asked for a password in vain.
            if (!LoggedOn && Client.getConnectionLost())
                RaiseError();
        }
    // Skipped when a key was accepted. Otherwise each turn tries the item's current password, and
    // the item is saved once the server has accepted it, so a refused password is not stored by
    // this loop.
    while (!LoggedOn) {
        LoggedOn = Client.AuthenticatePassword(Current->getUserName(), Item->getNewPassword_UNESCAPED_());
        if (LoggedOn) {
            Item->Save();
            break;
        }
        if (Client.getConnectionLost())
            RaiseError();
        // AskUser returning false has two meanings. If the user declined, the exception carries
        // cErrorCancelledByUser, so callers can tell it from a failure; otherwise the refusal is
        // raised as an ordinary error with the same text.
        if (!Item->AskUser()) {
            if (Item->getRefusedByUser())
                throw QuintleException(cErrorCancelledByUser, SSFTPPasswordIncorrect.get());
            RaiseError(SSFTPPasswordIncorrect.get());
        }
        Current = Item->getNewURL();
        SFTPConnect(Client, Current, Settings);
    }
    // Logging on opens just the SSH connection; the file operations need the SFTP session on top
    // of it.
    if (!Client.StartSFTP())
        RaiseError();
}

void CyChilkatSFTPConnection::RaiseError(const QString &Text) { throw QuintleException(Text); }

// Raises the reason the client holds for its last failure. Call it before any other request on the
// session, under the same lock as the failed call, or the text may belong to something else.
void CyChilkatSFTPConnection::RaiseError() { _ChilkatSftp->Client.RaiseLastError(); }

bool CyChilkatSFTPConnection::getConnectionLost() { return _ChilkatSftp->Client.getConnectionLost(); }

// Opening and closing without a write leaves an empty file. A failed close counts as a failure of
// the creation.
void CyChilkatSFTPConnection::CreateFile(const Ref<IyURL> &NewFileURL) {
    TySFTPGuard Guard(_ChilkatSftp->Lock);
    TySSHClient &Client = _ChilkatSftp->Client;
    const TySSHClient::THandle Handle = Client.OpenFile(NewFileURL->getFoldersFileNameExt(),
                                                        TySFTPOpenMode::WriteCreateNew);
    if (!Handle || !Client.CloseHandle(Handle))
        RaiseError();
}

void CyChilkatSFTPConnection::CreateFolder(const Ref<IyURL> &NewFolderURL) {
    TySFTPGuard Guard(_ChilkatSftp->Lock);
    if (!_ChilkatSftp->Client.MakeFolder(SFTPFolderPath(NewFolderURL)))
        RaiseError();
}

void CyChilkatSFTPConnection::DeleteFile(const Ref<IyURL> &FileURL) {
    TySFTPGuard Guard(_ChilkatSftp->Lock);
    if (!_ChilkatSftp->Client.RemoveFile(FileURL->getFoldersFileNameExt()))
        RaiseError();
}

void CyChilkatSFTPConnection::DeleteFolder(const Ref<IyURL> &FolderURL) {
    TySFTPGuard Guard(_ChilkatSftp->Lock);
    if (!_ChilkatSftp->Client.RemoveFolder(SFTPFolderPath(FolderURL)))
        RaiseError();
}

// The server's rename takes files and folders alike, so the kind is checked first to keep MoveFile
// from moving a folder and the reverse. One lock spans both requests, which keeps other users of
// this session out between them, but not other clients of the server. The check follows links, so
// a link to a folder passes as a folder.
void CyChilkatSFTPConnection::MoveOfKind(const QString &From, const QString &To, uint32_t Kind) {
    TySFTPGuard Guard(_ChilkatSftp->Lock);
    TySSHClient &Client = _ChilkatSftp->Client;
    TySFTPStat Stat;
    if (!Client.Stat(From, true, Stat))
        RaiseError();
    if ((Stat.Mode & cSFTPTypeMask) != Kind)
        throw QuintleException(Kind == cSFTPTypeFile ? SSFTPNotAFile.get() : SSFTPNotAFolder.get(), {TyVarRec(From)});
    if (!Client.Rename(From, To))
        RaiseError();
}

void CyChilkatSFTPConnection::MoveFile(const Ref<IyURL> &FileURLFrom, const Ref<IyURL> &FileURLTo) {
    MoveOfKind(FileURLFrom->getFoldersFileNameExt(), FileURLTo->getFoldersFileNameExt(), cSFTPTypeFile);
}

void CyChilkatSFTPConnection::MoveFolder(const Ref<IyURL> &FolderURLFrom, const Ref<IyURL> &FolderURLTo) {
    MoveOfKind(SFTPFolderPath(FolderURLFrom), SFTPFolderPath(FolderURLTo), cSFTPTypeFolder);
}

// Unlike MoveFile this does not look at the kind of the source, which saves a request.
void CyChilkatSFTPConnection::RenameFile(const Ref<IyURL> &FileURLFrom, const Ref<IyURL> &FileURLTo) {
    TySFTPGuard Guard(_ChilkatSftp->Lock);
    if (!_ChilkatSftp->Client.Rename(FileURLFrom->getFoldersFileNameExt(), FileURLTo->getFoldersFileNameExt()))
        RaiseError();
}

// Has three outcomes: true when the target was replaced, an exception when the client recorded a
// failure, and false when it did neither, so that the caller can take another way to replace the
// file.
bool CyChilkatSFTPConnection::ReplaceFile(const Ref<IyURL> &FileURLFrom, const Ref<IyURL> &FileURLTo, uint32_t Mode) {
    TySFTPGuard Guard(_ChilkatSftp->Lock);
    TySSHClient &Client = _ChilkatSftp->Client;
    if (Client.RenameReplacing(FileURLFrom->getFoldersFileNameExt(), FileURLTo->getFoldersFileNameExt(), Mode))
        return true;
    if (Client.getLastFailed())
        RaiseError();
    return false;
}

void CyChilkatSFTPConnection::SetFileMode(const Ref<IyURL> &FileURL, uint32_t Mode) {
    TySFTPGuard Guard(_ChilkatSftp->Lock);
    if (!_ChilkatSftp->Client.SetMode(FileURL->getFoldersFileNameExt(), Mode))
        RaiseError();
}

void CyChilkatSFTPConnection::CopyFileMode(const Ref<IyURL> &FileURLFrom, const Ref<IyURL> &FileURLTo) {
    TySFTPGuard Guard(_ChilkatSftp->Lock);
    TySSHClient &Client = _ChilkatSftp->Client;
    TySFTPStat Stat;
    if (!Client.Stat(FileURLFrom->getFoldersFileNameExt(), true, Stat))
        RaiseError();
    // A mode of 0 is not passed on: the target keeps the mode it has instead of losing all its
    // permissions.
    if (Stat.Mode != 0 && !Client.SetMode(FileURLTo->getFoldersFileNameExt(), Stat.Mode))
        RaiseError();
}

// Links are not followed here, so a link has the link type and yields no mode, as do folders and
// paths that cannot be queried. A lost connection raises instead, because it says nothing about
// the file.
std::optional<uint32_t> CyChilkatSFTPConnection::getPlainFileMode(const Ref<IyURL> &FileURL) {
    TySFTPGuard Guard(_ChilkatSftp->Lock);
    TySFTPStat Stat;
    if (!_ChilkatSftp->Client.Stat(FileURL->getFoldersFileNameExt(), false, Stat)) {
        if (_ChilkatSftp->Client.getConnectionLost())
            RaiseError();
        return std::nullopt;
    }
    if ((Stat.Mode & cSFTPTypeMask) != cSFTPTypeFile)
        return std::nullopt;
    // Keeps the twelve permission bits, including set-user-ID, set-group-ID and sticky: 0x81A4
    // gives 0644.
    return Stat.Mode & 07777;
}

// The folder, like the streams opened below, receives the session and a counted reference to this
// connection, so both outlive the caller's own reference for as long as they are needed.
Ref<IyChilkatSFTPFolder> CyChilkatSFTPConnection::OpenFolder(const Ref<IyURL> &FolderURL) {
    return New<CyChilkatSFTPFolder>(_ChilkatSftp, Ref<IyChilkatSFTPConnection>(this), FolderURL);
}

Ref<IyBufferedInputStream> CyChilkatSFTPConnection::OpenBufferedInputStream(const Ref<IyURL> &URL) {
    return New<CyBufferedBufferedInputStream>(Ref<IyBufferedInputStream>(
        New<CyChilkatSFTPBufferedInputStream>(_ChilkatSftp, Ref<IyChilkatSFTPConnection>(this), URL)));
}

Ref<IyInputStream> CyChilkatSFTPConnection::OpenInputStream(const Ref<IyURL> &URL) {
    return OpenBufferedInputStream(URL);
}

Ref<IyRewindableInputStream> CyChilkatSFTPConnection::OpenRewindableInputStream(const Ref<IyURL> &URL) {
    return New<CyBufferedRewindableInputStream>(Ref<IyRewindableInputStream>(
        New<CyChilkatSFTPBufferedInputStream>(_ChilkatSftp, Ref<IyChilkatSFTPConnection>(this), URL)));
}

Ref<IyOutputStream> CyChilkatSFTPConnection::OpenOutputStream(const Ref<IyURL> &URL) {
    return New<CyChilkatSFTPOutputStream>(_ChilkatSftp, Ref<IyChilkatSFTPConnection>(this), URL);
}

Ref<IyOutputStream> CyChilkatSFTPConnection::OpenNewOutputStream(const Ref<IyURL> &URL) {
    return New<CyChilkatSFTPOutputStream>(_ChilkatSftp, Ref<IyChilkatSFTPConnection>(this), URL,
                                          TySFTPOpenMode::WriteCreateNew);
}

// False stands for every failure that leaves the connection up, so a path the server refuses to
// describe counts as absent. A lost connection raises, so that callers don't mistake it for a
// missing file.
bool CyChilkatSFTPConnection::StatFollowingLinks(const QString &Path, TySFTPStat &Stat) {
    TySFTPGuard Guard(_ChilkatSftp->Lock);
    if (_ChilkatSftp->Client.Stat(Path, true, Stat))
        return true;
    if (_ChilkatSftp->Client.getConnectionLost())
        RaiseError();
    return false;
}

// Whatever is not a folder counts as a file, including devices and entries whose mode carries no
// type. FolderExists, in contrast, needs the folder type to be stated.
bool CyChilkatSFTPConnection::FileExists(const Ref<IyURL> &FileURL) {
    TySFTPStat Stat;
    return StatFollowingLinks(FileURL->getFoldersFileNameExt(), Stat) && (Stat.Mode & cSFTPTypeMask) != cSFTPTypeFolder;
}

bool CyChilkatSFTPConnection::FolderExists(const Ref<IyURL> &FolderURL) {
    TySFTPStat Stat;
    return StatFollowingLinks(SFTPFolderPath(FolderURL), Stat) && (Stat.Mode & cSFTPTypeMask) == cSFTPTypeFolder;
}

// Links are not followed, so for a link this is the time of the link itself, whereas GetFileStamp
// describes its target.
Ref<IyUTCDateTime> CyChilkatSFTPConnection::GetFileTimeLastWrite(const Ref<IyURL> &URL) {
    TySFTPGuard Guard(_ChilkatSftp->Lock);
    TySFTPStat Stat;
    if (!_ChilkatSftp->Client.Stat(URL->getFoldersFileNameExt(), false, Stat))
        RaiseError();
    return SFTPTime(Stat.TimeLastWrite);
}

// Returns false and leaves both results untouched unless the path leads to a plain file with a
// usable time and size; a time of 0 or a negative size counts as unknown.
bool CyChilkatSFTPConnection::GetFileStamp(const Ref<IyURL> &FileURL, Ref<IyUTCDateTime> &LastWriteTime, Int64 &Size) {
    TySFTPStat Stat;
    if (!StatFollowingLinks(FileURL->getFoldersFileNameExt(), Stat) || (Stat.Mode & cSFTPTypeMask) != cSFTPTypeFile ||
        Stat.TimeLastWrite == 0 || Stat.Size < 0)
        return false;
    LastWriteTime = SFTPTime(Stat.TimeLastWrite);
    Size = Stat.Size;
    return true;
}

Ref<IyUTCDateTime> CyChilkatSFTPFile::getTimeLastWrite() { return SFTPTime(_ChilkatSftpFile.Stat.TimeLastWrite); }

// Listed entries answer from the mode read with the listing. Just a link costs a request, which
// looks at its target; a link whose target cannot be queried is no folder.
bool CyChilkatSFTPFile::getIsFolder() {
    const uint32_t Type = _ChilkatSftpFile.Stat.Mode & cSFTPTypeMask;
    if (Type != cSFTPTypeLink)
        return Type == cSFTPTypeFolder;
    TySFTPGuard Guard(_ChilkatSftp->Lock);
    TySFTPStat Target;
    return _ChilkatSftp->Client.Stat(_Path, true, Target) && (Target.Mode & cSFTPTypeMask) == cSFTPTypeFolder;
}

CyChilkatSFTPFolder::CyChilkatSFTPFolder(const TySFTPSessionP &SFTP, const Ref<IyChilkatSFTPConnection> &SFTPConnection,
                                         const Ref<IyURL> &FolderURL)
    : _ChilkatSftp(SFTP), _ChilkatSftpConnection(SFTPConnection) {
    TySFTPGuard Guard(_ChilkatSftp->Lock);
    TySSHClient &Client = _ChilkatSftp->Client;
    // The final "/" is kept here, unlike in SFTPFolderPath, since entry names are appended to it:
    // "/a/" and "b" give "/a/b".
    const QString Path = FolderURL->getFolders();
    const TySSHClient::THandle Handle = Client.OpenFolder(Path);
    if (!Handle) {
        // Any refusal other than a lost connection is reported as a folder that was not found.
        if (Client.getConnectionLost())
            _ChilkatSftpConnection->RaiseError();
        _ChilkatSftpConnection->RaiseError(SSFTPFolderNotFound.get());
    }
    // The listing is read whole at once; the handle is not needed after it.
    TySFTPFolderEntry Entry;
    while (Client.ReadFolder(Handle, Entry))
        if (IsListableRemoteEntry(Entry.Name, Entry.Stat.Size))
            _Items.push_back(New<CyChilkatSFTPFile>(_ChilkatSftp, Entry, Path + Entry.Name));
    // ReadFolder returns false at the end of the listing as well as on an error, and this flag
    // tells them apart. It is read before CloseHandle, which is a request of its own and may
    // change it.
    const bool Failed = Client.getLastFailed();
    Client.CloseHandle(Handle);
    if (Failed)
        _ChilkatSftpConnection->RaiseError();
}

CyChilkatSFTPBufferedInputStream::CyChilkatSFTPBufferedInputStream(const TySFTPSessionP &SFTP,
                                                                   const Ref<IyChilkatSFTPConnection> &SFTPConnection,
                                                                   const Ref<IyURL> &URL)
    : _ChilkatSftp(SFTP), _ChilkatSftpConnection(SFTPConnection) {
    if (URL->getIsFolder())
        _ChilkatSftpConnection->RaiseError(SSFTPFileNotFound.get());
    TySFTPGuard Guard(_ChilkatSftp->Lock);
    TySSHClient &Client = _ChilkatSftp->Client;
    _ChilkatSftpStreamHandle = Client.OpenFile(URL->getFoldersFileNameExt(), TySFTPOpenMode::ReadExisting);
    if (!_ChilkatSftpStreamHandle)
        _ChilkatSftpConnection->RaiseError();
    TySFTPStat Stat;
    if (!Client.StatHandle(_ChilkatSftpStreamHandle, Stat)) {
        // The destructor does not run for an object whose constructor throws, so the handle has to
        // be closed here.
        Client.CloseHandle(_ChilkatSftpStreamHandle);
        _ChilkatSftpStreamHandle = nullptr;
        _ChilkatSftpConnection->RaiseError();
    }
    // The size at opening bounds later reads and seeks; bytes appended to the file afterwards are
    // not seen through this stream.
    _Count = Stat.Size;
    // Created last, so that a failed opening reports no progress.
    _Progress = std::make_unique<TySFTPProgress>(URL, false);
}

CyChilkatSFTPBufferedInputStream::~CyChilkatSFTPBufferedInputStream() {
    if (!_ChilkatSftpStreamHandle)
        return;
    TySFTPGuard Guard(_ChilkatSftp->Lock);
    _ChilkatSftp->Client.CloseHandle(_ChilkatSftpStreamHandle);
}

// Serves bytes from the block held in _Ahead, which starts at file position _AheadAt, and fetches
// a new block when _Where lies outside it. With _AheadAt 64, 50 bytes held and _Where 100, the
// offset is 36 and 14 bytes can be copied before the next fetch. Returns fewer bytes than asked
// for at the end of the file, and 0 there or for a Count of 0 or less.
Int64 CyChilkatSFTPBufferedInputStream::Read(void *P, Int64 Count) {
    const Int64 Wanted = std::clamp<Int64>(Count, 0, _Count - _Where);
    Int64 Done = 0;
    while (Done < Wanted) {
        const Int64 Offset = _Where - _AheadAt;
        if (Offset >= 0 && Offset < _Ahead.size()) {
            const Int64 Part = std::min<Int64>(Wanted - Done, _Ahead.size() - Offset);
            std::memcpy(static_cast<char *>(P) + Done, _Ahead.constData() + Offset, size_t(Part));
            Done += Part;
            _Where += Part;
            continue;
        }
        // Reported before a fetch, not for bytes served from memory, and outside the lock, so the
        // hook does not hold up the session for other threads.
        if (_Progress)
            _Progress->Step(_Where, _Count);
        // The block is the larger of the read-ahead size and the bytes still wanted, cut to the
        // rest of the file. If _AheadBlock is 65536, a read of 10 bytes far from the end fetches
        // 65536 and the next fetch 131072, so small sequential reads need ever fewer requests
        // until the limit is reached.
        const Int64 Block = std::min<Int64>(std::max<Int64>(_AheadBlock, Wanted - Done), _Count - _Where);
        _AheadBlock = std::min<Int64>(_AheadBlock * 2, cSFTPReadAheadLimit);
        _Ahead.resize(Block);
        _AheadAt = _Where;
        Int64 Filled = 0;
        {
            TySFTPGuard Guard(_ChilkatSftp->Lock);
            // The server may return less than was asked for, so requests are repeated, each with
            // its own file position, until the block is full or the file ends.
            while (Filled < Block) {
                const Int64 Got = _ChilkatSftp->Client.Read(_ChilkatSftpStreamHandle, _Where + Filled,
                                                            _Ahead.data() + Filled, Block - Filled);
                if (Got < 0) {
                    // _Ahead already has its full size and _AheadAt its new position; without
                    // clearing it, a later Read would hand out bytes that were not received.
                    _Ahead.clear();
                    _ChilkatSftpConnection->RaiseError();
                }
                if (Got == 0)
                    break; // the file became shorter since it was opened
                Filled += Got;
            }
        }
        // Cut to what arrived, so the next turn copies real bytes only. If nothing arrived, the
        // loop has to end here, since _Where would not move and the same request would be repeated
        // for ever.
        _Ahead.resize(Filled);
        if (Filled == 0)
            break;
    }
    return Done;
}

// Sends nothing to the server, since reads carry their own position. The block in memory is kept,
// so going back within it costs no request. Positions outside the file are clamped: Seek(500) in a
// file of 200 bytes returns 200.
Int64 CyChilkatSFTPBufferedInputStream::Seek(Int64 Where) {
    _Where = std::clamp<Int64>(Where, 0, _Count);
    return _Where;
}

CyChilkatSFTPOutputStream::CyChilkatSFTPOutputStream(const TySFTPSessionP &SFTP,
                                                     const Ref<IyChilkatSFTPConnection> &SFTPConnection,
                                                     const Ref<IyURL> &URL, TySFTPOpenMode Mode)
    : _ChilkatSftp(SFTP), _ChilkatSftpConnection(SFTPConnection) {
    if (URL->getIsFolder())
        _ChilkatSftpConnection->RaiseError(SSFTPFileNotFound.get());
    TySFTPGuard Guard(_ChilkatSftp->Lock);
    _ChilkatSftpStreamHandle = _ChilkatSftp->Client.OpenFile(URL->getFoldersFileNameExt(), Mode);
    if (!_ChilkatSftpStreamHandle)
        _ChilkatSftpConnection->RaiseError();
    _Progress = std::make_unique<TySFTPProgress>(URL, true);
}

// An open handle here means that Finish was not called. It is closed without a look at the result,
// since a destructor should not throw; the bytes already written are not removed from the server.
CyChilkatSFTPOutputStream::~CyChilkatSFTPOutputStream() {
    if (!_ChilkatSftpStreamHandle)
        return;
    TySFTPGuard Guard(_ChilkatSftp->Lock);
    _ChilkatSftp->Client.CloseHandle(_ChilkatSftpStreamHandle);
}

// An empty write returns before any check, so it neither reports progress nor fails after Finish.
// A write with bytes after Finish raises, because the handle is gone.
void CyChilkatSFTPOutputStream::Write(const void *P, Int64 Count) {
    if (Count <= 0)
        return;
    // The total is passed as 0 because the stream does not know how much will be written; the
    // first value is the count written before this call.
    if (_Progress)
        _Progress->Step(_Written, 0);
    TySFTPGuard Guard(_ChilkatSftp->Lock);
    if (!_ChilkatSftpStreamHandle || !_ChilkatSftp->Client.Write(_ChilkatSftpStreamHandle, P, Count))
        _ChilkatSftpConnection->RaiseError();
    _Written += Count;
}

void CyChilkatSFTPOutputStream::Finish() {
    if (!_ChilkatSftpStreamHandle)
        return;
    TySFTPGuard Guard(_ChilkatSftp->Lock);
    // The handle is given up before closing, so that after a failed close neither a second Finish
    // nor the destructor closes it again.
    const TySSHClient::THandle Handle = std::exchange(_ChilkatSftpStreamHandle, nullptr);
    // The result matters: a server may report just at the close that it could not store the data.
    const bool Closed = _ChilkatSftp->Client.CloseHandle(Handle);
    // Ends the progress report before the error below is raised.
    _Progress.reset();
    if (!Closed)
        _ChilkatSftpConnection->RaiseError();
}

// The path and the password are not part of the key, so all URLs of one user on one host and port
// share a connection.
QString CyChilkatSFTPCache::KeyOf(const Ref<IyURL> &URL) {
    return URL->getParts({urlUserName, urlHostName, urlPortNr});
}

// Logging on may show the login dialog, whose message loop may ask the cache
// again: nothing is locked while a connection is made.
Ref<IyChilkatSFTPConnection> CyChilkatSFTPCache::Open(const Ref<IyURL> &URL) {
    const QString Key = KeyOf(URL);
    {
        std::lock_guard Guard(_Lock);
        const auto Found = _Connections.find(Key);
        if (Found != _Connections.end())
            return Found->second;
    }
    const Ref<IyChilkatSFTPConnection> Connection = New<CyChilkatSFTPConnection>(URL, _Settings);
    std::lock_guard Guard(_Lock);
    // Two callers may both have found nothing and connected. try_emplace keeps the connection
    // entered first and returns it to both; the later one is dropped.
    return _Connections.try_emplace(Key, Connection).first->second;
}

Ref<IyChilkatSFTPConnection> CyChilkatSFTPCache::Renew(const Ref<IyURL> &URL,
                                                       const Ref<IyChilkatSFTPConnection> &Lost) {
    {
        std::lock_guard Guard(_Lock);
        const auto Found = _Connections.find(KeyOf(URL));
        // The entry is removed only while it is still the lost connection. If two callers lose the
        // same one and the first has already renewed it, the second finds a different entry,
        // leaves it alone and gets it from Open.
        if (Found != _Connections.end() && Found->second == Lost)
            _Connections.erase(Found);
    }
    return Open(URL);
}

// Looks without connecting, so it cannot bring up a login dialog; null when there is no connection
// for the URL.
Ref<IyChilkatSFTPConnection> CyChilkatSFTPCache::Find(const Ref<IyURL> &URL) {
    std::lock_guard Guard(_Lock);
    const auto Found = _Connections.find(KeyOf(URL));
    return Found != _Connections.end() ? Found->second : nullptr;
}

Ref<IyChilkatSFTPCache> ChilkatSFTPCache() {
    std::lock_guard Guard(SFTPCacheLock());
    Ref<IyChilkatSFTPCache> &Cache = SFTPCacheSlot();
    // Built at the first request, with the keys and the known-hosts path as they are then. Setting
    // the cache to null therefore makes the next call build one with current settings.
    if (!Cache)
        Cache = New<CyChilkatSFTPCache>(TySFTPSettings{ChilkatSSHKeys(), SSHKnownHostsPath()});
    return Cache;
}

void SetChilkatSFTPCache(const Ref<IyChilkatSFTPCache> &Cache) {
    std::lock_guard Guard(SFTPCacheLock());
    SFTPCacheSlot() = Cache;
}
