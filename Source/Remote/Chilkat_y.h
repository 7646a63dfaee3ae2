#pragma once
// The ZIP component: archives read from their bytes in memory or from an
// open file by offsets, written to memory, over minizip, UTF-8 entry names
// and Zip64 (sizes and offsets past 4 GiB). Entries that are not changed are
// copied across still compressed, so a write-back leaves them byte for byte
// as they were.

#include "Collections/Quintle_y.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// ---------------------------------------------------------------------------
// The transfer component of FTPS, HTTP and WebDAV: libcurl easy handles that
// verify the server's certificate and host name against the system's CAs and
// the per-user extra-CA file. A certificate that fails verification is used
// only when the user accepts it through the certificate hook, and then that
// certificate alone is trusted for that server for the rest of the run.

typedef void CURL;
typedef void CURLM;

class TyCurlHandle {
public:
    // Protocols: libcurl's list of what the handle may speak ("http,https").
    explicit TyCurlHandle(const char *Protocols);
    ~TyCurlHandle();
    TyCurlHandle(const TyCurlHandle &) = delete;
    TyCurlHandle &operator=(const TyCurlHandle &) = delete;

    CURL *get() const { return _Curl; }
    // Sets the URL (escaped, without credentials) and the server it names.
    void setURL(const QString &URL);
    // Runs the transfer set on the handle. A certificate that fails
    // verification is shown to the user once; when accepted, the transfer
    // runs again trusting it. Answers libcurl's result code; ErrorText gets
    // libcurl's text of a failure.
    int Perform(QString &ErrorText);
    // Closes the connections held between transfers: the next transfer
    // connects anew.
    void DropConnections();
    // Whether connections are held from earlier transfers (none were
    // dropped since): the next transfer starts on one where it still stands.
    bool getHoldsConnections() const { return _Multi != nullptr; }
    // The server as "host:port".
    QString getServer() const { return _Server; }

private:
    void ApplyTrust();
    int Run();

    CURL *_Curl = nullptr;
    // Holds the connections between transfers, so a logged-on FTP control
    // connection serves the next one.
    CURLM *_Multi = nullptr;
    QString _Server;
    QString _URL;
    char _ErrorBuffer[256] = {};
};

// What the transfers need of the layers above; without it no certificate
// that fails verification is ever accepted.
struct TyCertificateHooks {
    // Asks whether to trust the certificate that Details describes for
    // Server; true to trust it for the run. Called on the UI thread only,
    // between transfers (never inside one's progress), after the server has
    // seen no more than the TLS handshake (on an FTPS server, after "AUTH TLS").
    std::function<bool(const QString &Server, const QString &Details)> AskUser;
    // The per-user file of extra CA certificates (PEM); empty for none.
    std::function<QString()> ExtraCAFile;
};
void SetCertificateHooks(TyCertificateHooks Hooks);

// Every transfer reports its progress, so that one that takes long can be
// shown with Cancel. Begin and End bracket one transfer (URL without
// credentials); Step answers false to cancel it, which fails the transfer
// with "The transfer was cancelled.". Without hooks nothing is reported.
struct TyTransferProgressHooks {
    std::function<void(const QString &URL)> Begin;
    std::function<bool(Int64 Done, Int64 Total)> Step;
    std::function<void()> End;
};
// Returns the hooks in place before.
TyTransferProgressHooks SetTransferProgressHooks(TyTransferProgressHooks Hooks);
// Forgets the certificates accepted during the run.
void ForgetAcceptedCertificates();

// A component's message made presentable: the first letter upper case and
// one final full stop (a final colon kept where KeepColon); "" stays "".
QString TidyComponentMessage(const QString &Text, bool KeepColon);

// Whether a libcurl result means the server could not be reached at all.
bool IsCurlConnectFailure(int Code);

// One entry as the archive's central directory describes it.
struct TyZipRawEntry {
    QString Name;
    bool IsFolder = false;
    Int64 Size = 0;
    Int64 CompressedSize = 0;
    uint32_t CRC = 0;
    int Method = 0;
    uint32_t DosDate = 0;
    // The sizes came from the entry's Zip64 field, which minizip leaves to
    // us; it then checks no checksum of its own when the entry is read.
    bool Zip64Sizes = false;
    // Where the entry lies in the archive read (minizip's position).
    uint64_t PosInCentralDir = 0;
    uint64_t NumFile = 0;
    // Where its central directory record and its local header lie in the
    // bytes read, for copying it across as it is; CentralLength stays 0 when
    // the directory was not taken apart that way.
    Int64 CentralAt = 0;
    Int64 CentralLength = 0;
    Int64 LocalAt = 0;
};

// Reads an archive from its bytes, or from a file. Raises "The archive is
// either in unknown format or damaged." for anything that is no readable
// archive.
class TyZipArchiveReader {
public:
    explicit TyZipArchiveReader(const QByteArray &Bytes);
    // The archive in the file open for reading as File, which the reader
    // then owns and closes. Only the end records and the directory are read
    // now, and the directory alone is kept; everything else is read at its
    // offset when asked for, so a large archive costs no memory of its size.
    explicit TyZipArchiveReader(int File);
    ~TyZipArchiveReader();
    TyZipArchiveReader(const TyZipArchiveReader &) = delete;
    TyZipArchiveReader &operator=(const TyZipArchiveReader &) = delete;

    const std::vector<TyZipRawEntry> &getEntries() const { return _Entries; }
    // The uncompressed data; a checksum or size that does not match what the
    // directory says raises, so a lying header never yields more than it
    // declared.
    // Step hears of each chunk unpacked (done, total) and may raise to stop.
    QByteArray ReadEntry(const TyZipRawEntry &Entry, const std::function<void(Int64, Int64)> &Step = {});
    // The data as stored (compressed), for copying across unchanged.
    QByteArray ReadRawEntry(const TyZipRawEntry &Entry);
    // The length of the archive (with whatever precedes it in its file).
    Int64 getSize() const;
    // Count bytes at At; fewer only where the archive ends first. A file
    // that cannot be read raises.
    QByteArray ReadBytes(Int64 At, Int64 Count) const;
    // Hands Sink the Count bytes at At, in pieces; a file that ends before
    // them raises the damage.
    void ReadTo(Int64 At, Int64 Count, const std::function<void(const char *Data, Int64 Count)> &Sink) const;
    // Whether the file read has been written to since it was opened (its
    // length or time of last write differ), so its offsets may no longer
    // hold what the directory says; false for bytes in memory, and for a
    // file only replaced under its name.
    bool getChangedSinceOpened() const;
    // Tests only: while set, every directory is read by minizip's walk alone,
    // not taken apart here, so that the two readings can be compared.
    static void SetMinizipWalkOnly(bool Value);

private:
    void Open();
    bool ReadDirectory(uint64_t Count);

    struct TyState;
    std::unique_ptr<TyState> _State;
    std::vector<TyZipRawEntry> _Entries;
};

// Builds a new archive from entries of archives read, each copied as its
// records stand (local header, data, data descriptor, directory record), so
// nothing of an entry is unpacked, recompressed or dropped.
class TyZipArchiveCopier {
public:
    // Adds Entry of the archive Reader holds, which must outlive Finish.
    // Answers false, adding nothing, when its records cannot go across as
    // they are: its name changed since it was read, the records disagree, or
    // its offset would no longer fit them.
    bool Add(const TyZipArchiveReader &Reader, const TyZipRawEntry &Entry);
    // Reads an archive made for the copy (a changed entry compressed on its
    // own) and keeps it as long as the copier.
    const TyZipArchiveReader &Own(const QByteArray &Archive);
    // The length of the whole archive.
    Int64 getArchiveSize() const;
    // The whole archive handed to Sink piece by piece, straight from the
    // archives read; it may be asked for again.
    void WriteTo(const std::function<void(const char *Data, Int64 Count)> &Sink) const;
    // The whole archive in one block.
    QByteArray Finish() const;

private:
    QByteArray EndRecords() const;

    // An entry's local header, data and descriptor, where they lie in the
    // archive read, and its directory record as it will be written.
    struct TyPiece {
        const TyZipArchiveReader *Reader;
        Int64 LocalAt;
        Int64 LocalLength;
        QByteArray Central;
    };
    std::vector<TyPiece> _Pieces;
    std::vector<std::unique_ptr<TyZipArchiveReader>> _Own;
    Int64 _Size = 0;
    Int64 _DirectorySize = 0;
};

// Builds a new archive in memory, entry by entry.
class TyZipArchiveWriter {
public:
    TyZipArchiveWriter();
    ~TyZipArchiveWriter();
    TyZipArchiveWriter(const TyZipArchiveWriter &) = delete;
    TyZipArchiveWriter &operator=(const TyZipArchiveWriter &) = delete;

    // A folder entry (Name ends with "/") or a file compressed from Data.
    void Add(const QString &Name, const QByteArray &Data, uint32_t DosDate);
    // An entry copied as stored.
    void AddRaw(const TyZipRawEntry &Entry, const QByteArray &Raw);
    // The whole archive; the writer is spent afterwards.
    QByteArray Finish();

private:
    struct TyState;
    std::unique_ptr<TyState> _State;
};

// The DOS date and time of now, as new entries carry it.
uint32_t ZipDosDateNow();
// The DOS date and time of an entry as seconds since 1970, read as UTC.
Int64 ZipDosDateToUnixSeconds(uint32_t DosDate);

// Raises the component's error: the text of a minizip result, or
// "Unspecified ZIP error." when it has none.
[[noreturn]] void RaiseZipError(int Code);

// ---------------------------------------------------------------------------
// The SSH component: one SSH connection with its SFTP channel, over libssh2.
// Every call blocks for at most the time limit; a failed call answers
// false, -1 or null and leaves its error for RaiseLastError.

// The host key a server showed that known_hosts does not hold.
struct TySSHHostKeyQuestion {
    QString Host;
    int32_t Port = 22;
    QString KeyType;
    // "SHA256:" and the key's hash in base64, as ssh shows it.
    QString Fingerprint;
};

// What the SSH component needs of the layers above; the application installs
// it. Without it an unknown host key is refused.
struct TySSHHooks {
    // Asks the user whether to trust and keep an unknown host key (on the UI
    // thread only, while the message loop runs); true to keep it.
    std::function<bool(const TySSHHostKeyQuestion &Question)> AcceptUnknownHostKey;
};
void SetSSHHooks(TySSHHooks Hooks);

// "~/.ssh/known_hosts" of the user running the program.
QString SSHKnownHostsPath();

// True when Text is a private key file that opens without a passphrase
// (OpenSSH's own format or PEM); a protected key, a public key or any other
// file answers false.
bool IsSSHPrivateKeyWithoutPassphrase(const QByteArray &Text);

// The attributes of a file as the server gives them.
struct TySFTPStat {
    Int64 Size = 0;
    Int64 TimeLastWrite = 0; // seconds since 1970, UTC
    uint32_t Mode = 0;       // POSIX mode bits; 0 when the server gave none
};

struct TySFTPFolderEntry {
    QString Name;
    TySFTPStat Stat;
};

enum class TySFTPOpenMode { ReadExisting, WriteCreateTruncate, WriteCreateNew };

class TySSHClient {
public:
    // The time limit of a call to the server.
    static constexpr int32_t cTimeLimitMS = 10000;

    TySSHClient();
    ~TySSHClient();
    TySSHClient(const TySSHClient &) = delete;
    TySSHClient &operator=(const TySSHClient &) = delete;

    // Connects and checks the server's host key against KnownHostsFile: a
    // known key passes, an unknown one is kept only when the hook's question
    // is answered yes, a changed one is refused. Raises "The server name
    // could not be resolved." when the name gives no address, that the
    // server could not be reached (host and port) when no address takes the
    // connection in time, and the host-key refusals.
    void Connect(const QString &Host, int32_t Port, const QString &KnownHostsFile);
    // True when the server accepts; a refusal leaves the connection usable
    // for the next attempt.
    bool AuthenticateKey(const QString &UserName, const QByteArray &PrivateKey);
    bool AuthenticatePassword(const QString &UserName, const QString &Password);
    bool StartSFTP();

    using THandle = void *;
    THandle OpenFile(const QString &Path, TySFTPOpenMode Mode);
    THandle OpenFolder(const QString &Path);
    // True when the server confirms the close (written data in place).
    bool CloseHandle(THandle Handle);
    // A folder entry, in the server's order; false at the end or on failure
    // (getLastFailed tells).
    bool ReadFolder(THandle Handle, TySFTPFolderEntry &Entry);
    bool Stat(const QString &Path, bool FollowLinks, TySFTPStat &Stat);
    bool StatHandle(THandle Handle, TySFTPStat &Stat);
    // Up to Count bytes at Offset; 0 at the end, -1 on failure.
    Int64 Read(THandle Handle, Int64 Offset, void *P, Int64 Count);
    // All Count bytes at the handle's position, or false.
    bool Write(THandle Handle, const void *P, Int64 Count);
    bool MakeFolder(const QString &Path);
    bool RemoveFile(const QString &Path);
    bool RemoveFolder(const QString &Path);
    bool Rename(const QString &From, const QString &To);
    // From renamed over To in one step, To replaced where it exists, by
    // OpenSSH's extension "posix-rename@openssh.com", after From's
    // permission bits are set to ModeOfFrom in the same round trip (kept
    // where the server lets them be set): true when renamed; false with
    // getLastFailed when the server refused, and false without it where the
    // server lacks the extension or the requests cannot go now (a handle is
    // open, whose answers may still be on the way: libssh2 alone reads
    // those).
    bool RenameReplacing(const QString &From, const QString &To, std::optional<uint32_t> ModeOfFrom);
    // Sets the permission bits of Path (07777 of Mode).
    bool SetMode(const QString &Path, uint32_t Mode);

    // Whether the last call failed, and whether by a lost connection (the
    // socket closed, the server gone or silent past the time limit).
    bool getLastFailed() const;
    bool getConnectionLost() const;
    // The last failure: the SFTP status as a sentence ("No such file."
    // raises QuintleFileNotFoundException), the connection's failure, or
    // "Unspecified SFTP error.".
    [[noreturn]] void RaiseLastError();

private:
    struct TyState;
    std::unique_ptr<TyState> _State;
};

// The status message tidied as the user sees it: first letter upper-case,
// one final full stop.
QString TidySFTPMessage(const QString &Message);
