#pragma once
// One logged-on SFTP connection per user, host and port, kept for the run by
// a process-wide cache, and what works through it: folder listings, their
// entries, input streams that read request by request and an output stream
// that writes request by request.
//
// Logging on tries the user's SSH keys first, then the password; after each
// refused password the login manager asks the user again, until a password
// is accepted or the user cancels. The server's host key is checked against
// known_hosts before anything is sent (Chilkat_y.h). No password reaches a
// trace or a message.
//
// A connection is used by one caller at a time: each call takes its lock, so
// a stream read on a loader thread and a listing on the UI thread take turns.

#include "Collections/DateTime_y.h"
#include "Collections/Exception_y.h"
#include "IO/Streams_y.h"
#include "IO/URL_y.h"
#include "Remote/ChilkatSSHKeys_y.h"
#include "Remote/Chilkat_y.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

// What a cache's connections log on with.
struct TySFTPSettings {
    Ref<IyChilkatSSHKeys> Keys;
    QString KnownHostsFile;
};

// What the streams tell of a transfer; the application installs a window
// that shows itself after a second, with Cancel. Begin and Step are told on
// the UI thread only; End follows every Begin, on the thread that ends the
// stream (a background load releases on its own thread what it opened on
// the UI thread).
struct TySFTPProgressHooks {
    // A stream of the file (as the user knows it) begins.
    std::function<void(const QString &File, bool Writing)> Begin;
    // Bytes done of Total (0 when unknown); false when the user cancelled.
    std::function<bool(Int64 Done, Int64 Total)> Step;
    std::function<void()> End;
};
void SetSFTPProgressHooks(TySFTPProgressHooks Hooks);

// One stream's transfer as the hooks hear of it, from its opening to its end.
class TySFTPProgress {
public:
    TySFTPProgress(const Ref<IyURL> &URL, bool Writing);
    ~TySFTPProgress();
    TySFTPProgress(const TySFTPProgress &) = delete;
    TySFTPProgress &operator=(const TySFTPProgress &) = delete;
    // Raises "The transfer was cancelled." when the user cancelled.
    void Step(Int64 Done, Int64 Total);

private:
    bool _Told = false;
};

// The SSH component of one connection and the lock its users take.
struct TySFTPSession {
    std::recursive_mutex Lock;
    TySSHClient Client;
};
using TySFTPSessionP = std::shared_ptr<TySFTPSession>;

class IyChilkatSFTPFile : public virtual IyObject {
public:
    virtual QString getName() = 0;
    virtual Int64 getSize() = 0;
    virtual Ref<IyUTCDateTime> getTimeLastWrite() = 0;
    virtual bool getIsFolder() = 0;
};

class IyChilkatSFTPFolder : public virtual IyObject {
public:
    virtual int32_t getCount() = 0;
    virtual Ref<IyChilkatSFTPFile> getItems(int32_t Index) = 0;
};

class IyChilkatSFTPConnection : public virtual IyObject {
public:
    // Fails when the file exists.
    virtual void CreateFile(const Ref<IyURL> &NewFileURL) = 0;
    virtual void CreateFolder(const Ref<IyURL> &NewFolderURL) = 0;
    virtual void DeleteFile(const Ref<IyURL> &FileURL) = 0;
    virtual void DeleteFolder(const Ref<IyURL> &FolderURL) = 0;
    // A regular file, or a folder, renamed on the server; the wrong kind
    // raises before anything is moved.
    virtual void MoveFile(const Ref<IyURL> &FileURLFrom, const Ref<IyURL> &FileURLTo) = 0;
    virtual void MoveFolder(const Ref<IyURL> &FolderURLFrom, const Ref<IyURL> &FolderURLTo) = 0;
    // The file renamed on the server without asking its kind first; never
    // over an existing To.
    virtual void RenameFile(const Ref<IyURL> &FileURLFrom, const Ref<IyURL> &FileURLTo) = 0;
    // The file From, given the permission bits Mode, renamed over the file
    // To in one step, where the server can (TySSHClient::RenameReplacing);
    // false with nothing renamed where it cannot; a refusal raises.
    virtual bool ReplaceFile(const Ref<IyURL> &FileURLFrom, const Ref<IyURL> &FileURLTo, uint32_t Mode) = 0;
    // Gives the file To the permission bits of the file From.
    virtual void CopyFileMode(const Ref<IyURL> &FileURLFrom, const Ref<IyURL> &FileURLTo) = 0;
    // Sets the permission bits (07777 of Mode).
    virtual void SetFileMode(const Ref<IyURL> &FileURL, uint32_t Mode) = 0;
    // The permission bits of a regular file whose own name is no link, by
    // one lstat; none where the name is missing or something else (a
    // folder, a link); a lost connection raises.
    virtual std::optional<uint32_t> getPlainFileMode(const Ref<IyURL> &FileURL) = 0;
    // The listing, without the entries IsListableRemoteEntry refuses ("."
    // and ".." among them).
    virtual Ref<IyChilkatSFTPFolder> OpenFolder(const Ref<IyURL> &FolderURL) = 0;
    virtual Ref<IyBufferedInputStream> OpenBufferedInputStream(const Ref<IyURL> &URL) = 0;
    virtual Ref<IyInputStream> OpenInputStream(const Ref<IyURL> &URL) = 0;
    virtual Ref<IyRewindableInputStream> OpenRewindableInputStream(const Ref<IyURL> &URL) = 0;
    // Creates the file or empties it; finished (IyFinishable) when the
    // server has confirmed every byte and the close.
    virtual Ref<IyOutputStream> OpenOutputStream(const Ref<IyURL> &URL) = 0;
    // As OpenOutputStream, but the open fails where the file exists.
    virtual Ref<IyOutputStream> OpenNewOutputStream(const Ref<IyURL> &URL) = 0;
    virtual Ref<IyUTCDateTime> GetFileTimeLastWrite(const Ref<IyURL> &URL) = 0;
    // The time of last write and the size of a regular file, links followed,
    // by one stat; false when there is no such file or the server gives no
    // time or size; a lost connection raises.
    virtual bool GetFileStamp(const Ref<IyURL> &FileURL, Ref<IyUTCDateTime> &LastWriteTime, Int64 &Size) = 0;
    // Whether the path is a file (anything but a folder) or a folder, links
    // followed, by one stat; a lost connection raises.
    virtual bool FileExists(const Ref<IyURL> &FileURL) = 0;
    virtual bool FolderExists(const Ref<IyURL> &FolderURL) = 0;
    [[noreturn]] virtual void RaiseError(const QString &Text) = 0;
    [[noreturn]] virtual void RaiseError() = 0;
    // The server went away or stopped answering: the connection is spent.
    virtual bool getConnectionLost() = 0;
};

class CyChilkatSFTPConnection : public CyObject, public virtual IyChilkatSFTPConnection {
public:
    // Connects and logs on; returns only when logged on.
    CyChilkatSFTPConnection(const Ref<IyURL> &URL, const TySFTPSettings &Settings);

    void CreateFile(const Ref<IyURL> &NewFileURL) override;
    void CreateFolder(const Ref<IyURL> &NewFolderURL) override;
    void DeleteFile(const Ref<IyURL> &FileURL) override;
    void DeleteFolder(const Ref<IyURL> &FolderURL) override;
    void MoveFile(const Ref<IyURL> &FileURLFrom, const Ref<IyURL> &FileURLTo) override;
    void MoveFolder(const Ref<IyURL> &FolderURLFrom, const Ref<IyURL> &FolderURLTo) override;
    void RenameFile(const Ref<IyURL> &FileURLFrom, const Ref<IyURL> &FileURLTo) override;
    bool ReplaceFile(const Ref<IyURL> &FileURLFrom, const Ref<IyURL> &FileURLTo, uint32_t Mode) override;
    void CopyFileMode(const Ref<IyURL> &FileURLFrom, const Ref<IyURL> &FileURLTo) override;
    void SetFileMode(const Ref<IyURL> &FileURL, uint32_t Mode) override;
    std::optional<uint32_t> getPlainFileMode(const Ref<IyURL> &FileURL) override;
    Ref<IyChilkatSFTPFolder> OpenFolder(const Ref<IyURL> &FolderURL) override;
    Ref<IyBufferedInputStream> OpenBufferedInputStream(const Ref<IyURL> &URL) override;
    Ref<IyInputStream> OpenInputStream(const Ref<IyURL> &URL) override;
    Ref<IyRewindableInputStream> OpenRewindableInputStream(const Ref<IyURL> &URL) override;
    Ref<IyOutputStream> OpenOutputStream(const Ref<IyURL> &URL) override;
    Ref<IyOutputStream> OpenNewOutputStream(const Ref<IyURL> &URL) override;
    Ref<IyUTCDateTime> GetFileTimeLastWrite(const Ref<IyURL> &URL) override;
    bool GetFileStamp(const Ref<IyURL> &FileURL, Ref<IyUTCDateTime> &LastWriteTime, Int64 &Size) override;
    bool FileExists(const Ref<IyURL> &FileURL) override;
    bool FolderExists(const Ref<IyURL> &FolderURL) override;
    [[noreturn]] void RaiseError(const QString &Text) override;
    [[noreturn]] void RaiseError() override;
    bool getConnectionLost() override;

private:
    void LogOn(const Ref<IyURL> &URL, const TySFTPSettings &Settings);
    // One stat, links followed: false when the server refuses it; a lost
    // connection raises.
    bool StatFollowingLinks(const QString &Path, TySFTPStat &Stat);
    void MoveOfKind(const QString &From, const QString &To, uint32_t Kind);

    TySFTPSessionP _ChilkatSftp = std::make_shared<TySFTPSession>();
};

class CyChilkatSFTPFile : public CyObject, public virtual IyChilkatSFTPFile {
public:
    CyChilkatSFTPFile(const TySFTPSessionP &SFTP, const TySFTPFolderEntry &SFTPFile, const QString &Path)
        : _ChilkatSftp(SFTP), _ChilkatSftpFile(SFTPFile), _Path(Path) {}
    QString getName() override { return _ChilkatSftpFile.Name; }
    Int64 getSize() override { return _ChilkatSftpFile.Stat.Size; }
    Ref<IyUTCDateTime> getTimeLastWrite() override;
    // A symbolic link counts by its target; one whose target cannot be
    // asked is no folder.
    bool getIsFolder() override;

private:
    TySFTPSessionP _ChilkatSftp;
    TySFTPFolderEntry _ChilkatSftpFile;
    QString _Path;
};

class CyChilkatSFTPFolder : public CyObject, public virtual IyChilkatSFTPFolder {
public:
    CyChilkatSFTPFolder(const TySFTPSessionP &SFTP, const Ref<IyChilkatSFTPConnection> &SFTPConnection,
                        const Ref<IyURL> &FolderURL);
    int32_t getCount() override { return int32_t(_Items.size()); }
    Ref<IyChilkatSFTPFile> getItems(int32_t Index) override { return _Items.at(size_t(Index)); }

private:
    TySFTPSessionP _ChilkatSftp;
    Ref<IyChilkatSFTPConnection> _ChilkatSftpConnection;
    std::vector<Ref<IyChilkatSFTPFile>> _Items;
};

// Reads at its own position; closes its handle when released. Reading on
// reads ahead, in blocks that double from 64 KB to 4 MB, so that many
// requests are on the way at once (a loopback read is bound by round trips
// otherwise) while a look at the head costs little.
class CyChilkatSFTPBufferedInputStream : public CyObject,
                                         public virtual IyBufferedInputStream,
                                         public virtual IyRewindableInputStream {
public:
    CyChilkatSFTPBufferedInputStream(const TySFTPSessionP &SFTP, const Ref<IyChilkatSFTPConnection> &SFTPConnection,
                                     const Ref<IyURL> &URL);
    ~CyChilkatSFTPBufferedInputStream() override;
    // Up to Count bytes, fewer only at the end.
    Int64 Read(void *P, Int64 Count) override;
    Int64 Seek(Int64 Where) override;
    void Rewind() override { _Where = 0; }
    Int64 getCount() override { return _Count; }
    Int64 getCountToGo() override { return _Count - _Where; }
    Int64 getWhere() override { return _Where; }

private:
    TySFTPSessionP _ChilkatSftp;
    Ref<IyChilkatSFTPConnection> _ChilkatSftpConnection;
    TySSHClient::THandle _ChilkatSftpStreamHandle = nullptr;
    Int64 _Count = 0;
    Int64 _Where = 0;
    // The bytes read ahead, from _AheadAt on, and the size of the next block.
    QByteArray _Ahead;
    Int64 _AheadAt = 0;
    Int64 _AheadBlock = 64 * 1024;
    std::unique_ptr<TySFTPProgress> _Progress;
};

// Writes request by request; Finish closes the handle and raises when the
// server does not confirm it, so a save that did not land is no success.
class CyChilkatSFTPOutputStream : public CyOutputStream, public virtual IyFinishable {
public:
    CyChilkatSFTPOutputStream(const TySFTPSessionP &SFTP, const Ref<IyChilkatSFTPConnection> &SFTPConnection,
                              const Ref<IyURL> &URL, TySFTPOpenMode Mode = TySFTPOpenMode::WriteCreateTruncate);
    // Closes silently when Finish was not called.
    ~CyChilkatSFTPOutputStream() override;
    void Write(const void *P, Int64 Count) override;
    void Finish() override;

private:
    TySFTPSessionP _ChilkatSftp;
    Ref<IyChilkatSFTPConnection> _ChilkatSftpConnection;
    TySSHClient::THandle _ChilkatSftpStreamHandle = nullptr;
    Int64 _Written = 0;
    std::unique_ptr<TySFTPProgress> _Progress;
};

class IyChilkatSFTPCache : public virtual IyObject {
public:
    // The connection of the URL's user name, host and port, made and logged
    // on at its first use; a failed log-on keeps nothing.
    virtual Ref<IyChilkatSFTPConnection> Open(const Ref<IyURL> &URL) = 0;
    // Replaces a lost connection with a new one (a caller that comes second
    // gets the one already renewed).
    virtual Ref<IyChilkatSFTPConnection> Renew(const Ref<IyURL> &URL, const Ref<IyChilkatSFTPConnection> &Lost) = 0;
    // The URL's connection where one is open, else none: nothing connects.
    virtual Ref<IyChilkatSFTPConnection> Find(const Ref<IyURL> &URL) = 0;
};

class CyChilkatSFTPCache : public CyObject, public virtual IyChilkatSFTPCache {
public:
    explicit CyChilkatSFTPCache(TySFTPSettings Settings) : _Settings(std::move(Settings)) {}
    Ref<IyChilkatSFTPConnection> Open(const Ref<IyURL> &URL) override;
    Ref<IyChilkatSFTPConnection> Renew(const Ref<IyURL> &URL, const Ref<IyChilkatSFTPConnection> &Lost) override;
    Ref<IyChilkatSFTPConnection> Find(const Ref<IyURL> &URL) override;

    // User name, host and port as written.
    static QString KeyOf(const Ref<IyURL> &URL);

private:
    TySFTPSettings _Settings;
    std::mutex _Lock;
    std::map<QString, Ref<IyChilkatSFTPConnection>> _Connections;
};

// The process-wide cache, with the user's keys and known_hosts.
Ref<IyChilkatSFTPCache> ChilkatSFTPCache();
// Tests give the back end a cache of their own; none restores the user's.
void SetChilkatSFTPCache(const Ref<IyChilkatSFTPCache> &Cache);

// Runs Do on the URL's connection; when the connection turns out lost, once
// more on a renewed one.
template <class F> auto WithSFTPConnection(const Ref<IyURL> &URL, F Do) {
    const Ref<IyChilkatSFTPCache> Cache = ChilkatSFTPCache();
    const Ref<IyChilkatSFTPConnection> Connection = Cache->Open(URL);
    try {
        return Do(Connection);
    } catch (const QuintleException &) {
        if (!Connection->getConnectionLost())
            throw;
    }
    return Do(Cache->Renew(URL, Connection));
}
