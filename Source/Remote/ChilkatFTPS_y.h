#pragma once
// One logged-on connection to an FTPS server ("ftps://": FTP with explicit
// TLS for commands and data, never plain FTP), and the cache that shares one
// connection per user, host and port while it is young. Reading downloads
// the whole file into a temporary file first; writing collects the bytes in
// a temporary file and uploads them on Finish. Failures carry the server's
// own reply.

#include "Collections/DateTime_y.h"
#include "IO/Streams_y.h"
#include "IO/URL_y.h"
#include "Remote/Chilkat_y.h"

#include <QTemporaryFile>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class IyChilkatFTPSFile : public virtual IyObject {
public:
    virtual QString getName() = 0;
    virtual Int64 getSize() = 0;
    virtual Ref<IyUTCDateTime> getTimeLastWrite() = 0;
    virtual bool getIsFolder() = 0;
};

class CyChilkatFTPSFile : public CyObject, public virtual IyChilkatFTPSFile {
public:
    CyChilkatFTPSFile(const QString &Name, Int64 Size, const Ref<IyUTCDateTime> &TimeLastWrite, bool IsFolder)
        : _Name(Name), _Size(Size), _TimeLastWrite(TimeLastWrite), _IsFolder(IsFolder) {}
    QString getName() override { return _Name; }
    Int64 getSize() override { return _Size; }
    Ref<IyUTCDateTime> getTimeLastWrite() override { return _TimeLastWrite; }
    bool getIsFolder() override { return _IsFolder; }

private:
    QString _Name;
    Int64 _Size;
    Ref<IyUTCDateTime> _TimeLastWrite;
    bool _IsFolder;
};

class IyChilkatFTPSFolder : public virtual IyObject {
public:
    virtual int32_t getCount() = 0;
    virtual Ref<IyChilkatFTPSFile> getItems(int32_t Index) = 0;
};

class CyChilkatFTPSFolder : public CyObject, public virtual IyChilkatFTPSFolder {
public:
    explicit CyChilkatFTPSFolder(std::vector<Ref<IyChilkatFTPSFile>> Items) : _Items(std::move(Items)) {}
    int32_t getCount() override { return int32_t(_Items.size()); }
    Ref<IyChilkatFTPSFile> getItems(int32_t Index) override { return _Items.at(size_t(Index)); }

private:
    std::vector<Ref<IyChilkatFTPSFile>> _Items;
};

// What a symbolic link of a listing stands for, asked of the server by the
// link's name: its target's kind, size and time; null for a link to
// nothing.
using TyFTPSLinkTarget = std::function<Ref<IyChilkatFTPSFile>(const QString &Name)>;

// The entries of an MLSD answer in its order; the folder's own and parent
// entries left out, and a link whose target LinkTarget does not give. Sizes
// are 64-bit, times UTC.
std::vector<Ref<IyChilkatFTPSFile>> ParseMLSDListing(const QByteArray &Listing,
                                                     const TyFTPSLinkTarget &LinkTarget = {});

// The entries of a LIST answer in its order, each line in the Unix form
// ("drwxr-xr-x 2 owner group 4096 Dec 30 17:51 name") or the DOS form
// ("12-30-26  05:51PM  <DIR>  name"); lines of neither form (a "total"
// line), the folder's own and parent entries and what IsListableRemoteEntry
// refuses are left out, and so is a link whose target LinkTarget does not
// give. Times are UTC; a Unix time given without its year is taken in the
// year that puts it at most a day after NowUnixSeconds.
std::vector<Ref<IyChilkatFTPSFile>> ParseLISTListing(const QByteArray &Listing, Int64 NowUnixSeconds,
                                                     const TyFTPSLinkTarget &LinkTarget);

class IyChilkatFTPSConnection : public virtual IyObject {
public:
    virtual void CreateFile(const Ref<IyURL> &NewFileURL) = 0;
    virtual void CreateFolder(const Ref<IyURL> &NewFolderURL) = 0;
    virtual void DeleteFile(const Ref<IyURL> &FileURL) = 0;
    virtual void DeleteFolder(const Ref<IyURL> &FolderURL) = 0;
    virtual void MoveFile(const Ref<IyURL> &FileURLFrom, const Ref<IyURL> &FileURLTo) = 0;
    virtual void MoveFolder(const Ref<IyURL> &FolderURLFrom, const Ref<IyURL> &FolderURLTo) = 0;
    // Lists by MLSD; a server that does not know the command lists by LIST
    // from then on.
    virtual Ref<IyChilkatFTPSFolder> OpenFolder(const Ref<IyURL> &FolderURL) = 0;
    // Whether the server has a file (SIZE) or a folder (CWD) of the URL's
    // path, asked without a listing or a transfer; a refusal is a no, a
    // failure on the way raises.
    virtual bool FileExists(const Ref<IyURL> &FileURL) = 0;
    virtual bool FolderExists(const Ref<IyURL> &FolderURL) = 0;
    // The time of last write (MDTM) and the size (SIZE) of a file, over the
    // control connection this connection holds; false when there is no such
    // file or the server gives no time. Raises "No connection." where the
    // connection was dropped after a failure (a new log-on would follow),
    // and a failure on the way.
    virtual bool GetFileStamp(const Ref<IyURL> &FileURL, Ref<IyUTCDateTime> &LastWriteTime, Int64 &Size) = 0;
    virtual Ref<IyBufferedInputStream> OpenBufferedInputStream(const Ref<IyURL> &URL) = 0;
    virtual Ref<IyInputStream> OpenInputStream(const Ref<IyURL> &URL) = 0;
    virtual Ref<IyRewindableInputStream> OpenRewindableInputStream(const Ref<IyURL> &URL) = 0;
    // Nothing is sent before the stream's Finish.
    virtual Ref<IyOutputStream> OpenOutputStream(const Ref<IyURL> &URL) = 0;
    // Uploads the file at LocalPath to the URL's remote path.
    virtual void Upload(const QString &LocalPath, const Ref<IyURL> &URL) = 0;
    [[noreturn]] virtual void RaiseError(const QString &Text) = 0;
    // The failure of the last command: "not found" for the server's 550,
    // else its reply made presentable, else "Unspecified FTPS error.".
    [[noreturn]] virtual void RaiseError() = 0;
};

class CyChilkatFTPSConnection : public CyObject, public virtual IyChilkatFTPSConnection {
public:
    // Connects and logs on, asking the login manager after each refusal.
    explicit CyChilkatFTPSConnection(const Ref<IyURL> &URL);

    void CreateFile(const Ref<IyURL> &NewFileURL) override;
    void CreateFolder(const Ref<IyURL> &NewFolderURL) override;
    void DeleteFile(const Ref<IyURL> &FileURL) override;
    void DeleteFolder(const Ref<IyURL> &FolderURL) override;
    void MoveFile(const Ref<IyURL> &FileURLFrom, const Ref<IyURL> &FileURLTo) override;
    void MoveFolder(const Ref<IyURL> &FolderURLFrom, const Ref<IyURL> &FolderURLTo) override;
    Ref<IyChilkatFTPSFolder> OpenFolder(const Ref<IyURL> &FolderURL) override;
    bool FileExists(const Ref<IyURL> &FileURL) override;
    bool FolderExists(const Ref<IyURL> &FolderURL) override;
    bool GetFileStamp(const Ref<IyURL> &FileURL, Ref<IyUTCDateTime> &LastWriteTime, Int64 &Size) override;
    Ref<IyBufferedInputStream> OpenBufferedInputStream(const Ref<IyURL> &URL) override;
    Ref<IyInputStream> OpenInputStream(const Ref<IyURL> &URL) override;
    Ref<IyRewindableInputStream> OpenRewindableInputStream(const Ref<IyURL> &URL) override;
    Ref<IyOutputStream> OpenOutputStream(const Ref<IyURL> &URL) override;
    void Upload(const QString &LocalPath, const Ref<IyURL> &URL) override;
    [[noreturn]] void RaiseError(const QString &Text) override;
    [[noreturn]] void RaiseError() override;

    // The last reply line the server sent, for the error of a failure.
    void NoteReply(const QByteArray &Line);
    // A command line sent, which the next final reply answers.
    void NoteCommand(const QByteArray &Line);

private:
    // Resets what one operation set; the logged-on connection stays.
    void Prepare(const QString &Path, bool Folder);
    // Runs the operation and gives libcurl's code. Rewind puts an upload's
    // source back at its start for a second try.
    int Perform(const std::function<void()> &Rewind = {});
    // Raises the failure Perform gave Code for.
    [[noreturn]] void RaiseFailure(int Code);
    // Runs the operation; a failure raises the server's reply.
    void Run();
    // The plain remote path of the URL, refused when it could add commands.
    QString RemotePath(const Ref<IyURL> &URL, bool Folder);
    void Quote(const QList<QByteArray> &Commands);
    // One command of an Ask and the server's final reply to it.
    struct TyExchange {
        QByteArray Command;
        int Code = 0;
        QByteArray Text;
    };
    // Sends the commands and nothing else, each let to fail (a refusal
    // would end libcurl's connection), and gives the server's replies in
    // their order; a failure on the way raises.
    QList<TyExchange> Ask(const QList<QByteArray> &Commands);
    // The kind, size and time of what the name in the folder's path is: a
    // file (SIZE, MDTM), a folder (CWD), or null for nothing.
    Ref<IyChilkatFTPSFile> Stat(const QString &FolderPath, const QString &Name);
    Ref<IyBufferedInputStream> Download(const Ref<IyURL> &URL);

    std::recursive_mutex _Lock;
    TyCurlHandle _Curl{"ftp,ftps"};
    QString _Base;
    // As the user wrote them, for a message that the server is not reached.
    QString _Host;
    int32_t _Port = 21;
    QByteArray _UserName, _Password;
    QString _LastReply;
    QString _LastCurlError;
    long _LastCode = 0;
    // The commands of the last operation and their replies, in order.
    QList<TyExchange> _Exchanges;
    // libcurl keeps the TLS 1.3 sessions of data connections, which vsftpd
    // does not take back; such a connection speaks TLS 1.2.
    bool _TLS12 = false;
    // Unknown until a listing worked or the server refused MLSD.
    std::optional<bool> _ListsByMLSD;
};

// Collects the bytes in a temporary file and uploads them on Finish, which
// raises when the upload fails (the server's file then stays as it was).
class CyChilkatFTPSOutputStream : public CyOutputStream, public virtual IyFinishable {
public:
    CyChilkatFTPSOutputStream(const Ref<IyChilkatFTPSConnection> &Connection, const Ref<IyURL> &URL);
    ~CyChilkatFTPSOutputStream() override;
    void Write(const void *P, Int64 Count) override;
    void Finish() override;

private:
    Ref<IyChilkatFTPSConnection> _ChilkatFTPSConnection;
    Ref<IyURL> _URL;
    QTemporaryFile _TemporaryFile;
    bool _Finished = false;
    TyFinishAtRelease _Release;
};

class IyChilkatFTPSCache : public virtual IyObject {
public:
    virtual Ref<IyChilkatFTPSConnection> Open(const Ref<IyURL> &URL) = 0;
    // The URL's connection where one was made, however old, else none:
    // nothing connects.
    virtual Ref<IyChilkatFTPSConnection> Find(const Ref<IyURL> &URL) = 0;
};

// One connection per user name, host and port as the URL writes them; one
// made more than 10,000 ms before a request is replaced by a new one.
class CyChilkatFTPSCache : public CyObject, public virtual IyChilkatFTPSCache {
public:
    using TyMaker = std::function<Ref<IyChilkatFTPSConnection>(const Ref<IyURL> &URL)>;
    // NowMS: a steady clock in milliseconds; Maker: how a connection is made.
    explicit CyChilkatFTPSCache(std::function<Int64()> NowMS = {}, TyMaker Maker = {});
    Ref<IyChilkatFTPSConnection> Open(const Ref<IyURL> &URL) override;
    Ref<IyChilkatFTPSConnection> Find(const Ref<IyURL> &URL) override;

    static constexpr Int64 cMaxAgeMS = 10000;

private:
    struct TyEntry {
        Ref<IyChilkatFTPSConnection> Connection;
        Int64 MadeMS = 0;
    };
    std::mutex _Lock;
    std::map<QString, TyEntry> _Connections;
    std::function<Int64()> _NowMS;
    TyMaker _Maker;
};

Ref<IyChilkatFTPSCache> ChilkatFTPSCache();
