#include "Remote/ChilkatFTPS_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/FileSystem_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/TemporaryFile_y.h"
#include "Remote/Chilkat_y_libcurl.h"
#include "Remote/FileSystemRemote_y.h"
#include "Remote/LoginManager_y.h"

#include <QDate>
#include <QFile>
#include <QTime>
#include <QUrl>

#include <chrono>
#include <optional>

namespace {

using enum TyURLPart;

const ResourceString SFTPSUnspecified("ChilkatFTPS_y", "Unspecified FTPS error.");
const ResourceString SFTPSNotResolved("ChilkatFTPS_y", "The server name could not be resolved.");
const ResourceString SFTPSLogonRefused("ChilkatFTPS_y",
                                       "The request to connect and log on to an FTPS server could not be completed "
                                       "because the supplied password is incorrect.");
const ResourceString SFTPSNoFile("ChilkatFTPS_y", "The system cannot find the file specified.");
const ResourceString SFTPSLineBreak("ChilkatFTPS_y",
                                    "The name \"%s\" holds a control character, which FTPS cannot send.");
const ResourceString SFTPSTemporary("ChilkatFTPS_y", "No temporary file can be made for the transfer: %s");

// Commands sent before an operation, for as long as the handle holds them.
struct TyFTPSCommands {
    CURL *Curl;
    curl_slist *List = nullptr;
    ~TyFTPSCommands() {
        LibCurl().easy_setopt(Curl, CURLOPT_QUOTE, nullptr);
        LibCurl().slist_free_all(List);
    }
};

int FTPSNoteReply(CURL *, curl_infotype Type, char *Data, size_t Size, void *Connection) {
    if (Type == CURLINFO_HEADER_IN)
        static_cast<CyChilkatFTPSConnection *>(Connection)->NoteReply(QByteArray(Data, qsizetype(Size)));
    return 0;
}

size_t FTPSCollect(char *P, size_t Size, size_t Count, void *Bytes) {
    static_cast<QByteArray *>(Bytes)->append(P, qsizetype(Size * Count));
    return Size * Count;
}

size_t FTPSWriteFile(char *P, size_t Size, size_t Count, void *File) {
    return size_t(static_cast<QFile *>(File)->write(P, qint64(Size * Count)));
}

size_t FTPSReadFile(char *P, size_t Size, size_t Count, void *File) {
    const qint64 Read = static_cast<QFile *>(File)->read(P, qint64(Size * Count));
    return Read < 0 ? CURL_READFUNC_ABORT : size_t(Read);
}

size_t FTPSDiscard(char *, size_t Size, size_t Count, void *) { return Size * Count; }

// "/a b/c.xml" as a URL path that libcurl takes from the server's root.
QString FTPSURLPath(const QString &Path) {
    QString Result = QStringLiteral("/%2F");
    const QStringList Parts = Path.mid(1).split(u'/');
    for (qsizetype i = 0; i < Parts.size(); ++i) {
        if (i > 0)
            Result += u'/';
        Result += QString::fromLatin1(QUrl::toPercentEncoding(Parts[i]));
    }
    return Result;
}

// A folder path without its final "/", as commands take it ("/" stays).
QString FTPSCommandPath(const QString &Path) { return Path.size() > 1 && Path.endsWith(u'/') ? Path.chopped(1) : Path; }

Int64 FTPSSteadyNowMS() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// "YYYYMMDDHHMMSS" (UTC, fractions ignored) as seconds since 1970; -1 when
// it is no such time. Read by hand: a folder of thousands of entries has as
// many times.
Int64 MLSDTimeToUnixSeconds(const QByteArray &Value) {
    if (Value.size() < 14)
        return -1;
    int Digits[14];
    for (int i = 0; i < 14; ++i) {
        if (Value[i] < '0' || Value[i] > '9')
            return -1;
        Digits[i] = Value[i] - '0';
    }
    const auto Number = [&](int From, int Count) {
        int N = 0;
        for (int i = From; i < From + Count; ++i)
            N = N * 10 + Digits[i];
        return N;
    };
    const QDate Date(Number(0, 4), Number(4, 2), Number(6, 2));
    const QTime Time(Number(8, 2), Number(10, 2), Number(12, 2));
    if (!Date.isValid() || !Time.isValid())
        return -1;
    return Date.toJulianDay() * 86400 - Int64(2440588) * 86400 + Time.msecsSinceStartOfDay() / 1000;
}

} // namespace

std::vector<Ref<IyChilkatFTPSFile>> ParseMLSDListing(const QByteArray &Listing) {
    std::vector<Ref<IyChilkatFTPSFile>> Items;
    for (QByteArray Line : Listing.split('\n')) {
        if (Line.endsWith('\r'))
            Line.chop(1);
        const qsizetype Space = Line.indexOf(' ');
        if (Space < 0)
            continue;
        const QString Name = QString::fromUtf8(Line.mid(Space + 1));
        QString Type;
        std::optional<Int64> Size;
        Ref<IyUTCDateTime> Modified = New<CyUTCDateTime>();
        for (const QByteArray &Fact : Line.left(Space).split(';')) {
            const QByteArray Key = Fact.left(Fact.indexOf('=')).toLower();
            const QByteArray Value = Fact.mid(Key.size() + 1);
            if (Key == "type") {
                Type = QString::fromLatin1(Value).toLower();
            } else if (Key == "size") {
                bool OK = false;
                const Int64 N = Value.toLongLong(&OK);
                // A size that is no number is as good as a negative one.
                Size = OK ? N : -1;
            } else if (Key == "modify") {
                const Int64 Seconds = MLSDTimeToUnixSeconds(Value);
                if (Seconds >= 0)
                    Modified = New<CyUTCDateTime>(TyDateTime(25569.0 + double(Seconds) / 86400.0));
            }
        }
        if (Type == u"cdir" || Type == u"pdir" || !IsListableRemoteEntry(Name, Size))
            continue;
        Items.push_back(New<CyChilkatFTPSFile>(Name, Size.value_or(-1), Modified, Type == u"dir"));
    }
    return Items;
}

CyChilkatFTPSConnection::CyChilkatFTPSConnection(const Ref<IyURL> &URL) {
    CURL *C = _Curl.get();
    _Base = QStringLiteral("ftp://") + URL->getParts({urlHostName}) + u':' + QString::number(URL->getPortNr(21));
    // Commands and data under TLS, or nothing at all.
    LibCurl().easy_setopt(C, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    LibCurl().easy_setopt(C, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
    LibCurl().easy_setopt(C, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
    LibCurl().easy_setopt(C, CURLOPT_DEBUGFUNCTION, &FTPSNoteReply);
    LibCurl().easy_setopt(C, CURLOPT_DEBUGDATA, this);
    LibCurl().easy_setopt(C, CURLOPT_VERBOSE, 1L);

    const Ref<IyLoginManagerItem> Item = LoginManager()->Open(URL);
    for (;;) {
        _UserName = Item->getNewUserName_UNESCAPED_().toUtf8();
        _Password = Item->getNewPassword_UNESCAPED_().toUtf8();
        LibCurl().easy_setopt(C, CURLOPT_USERNAME, _UserName.constData());
        LibCurl().easy_setopt(C, CURLOPT_PASSWORD, _Password.constData());
        Prepare(QStringLiteral("/"), true);
        LibCurl().easy_setopt(C, CURLOPT_NOBODY, 1L);
        _LastReply.clear();
        _LastCode = 0;
        const int Code = _Curl.Perform(_LastCurlError);
        if (Code == CURLE_OK)
            break;
        if (Code == CURLE_LOGIN_DENIED) {
            if (!Item->AskUser()) {
                if (Item->getRefusedByUser())
                    throw QuintleException(cErrorCancelledByUser, SFTPSLogonRefused.get());
                RaiseError(SFTPSLogonRefused);
            }
            continue;
        }
        if (IsCurlConnectFailure(Code))
            RaiseError(SFTPSNotResolved);
        LibCurl().easy_getinfo(C, CURLINFO_RESPONSE_CODE, &_LastCode);
        RaiseError();
    }
    Item->Save();
}

void CyChilkatFTPSConnection::NoteReply(const QByteArray &Line) {
    const QByteArray Text = Line.trimmed();
    if (!Text.isEmpty())
        _LastReply = QString::fromUtf8(Text);
}

QString CyChilkatFTPSConnection::RemotePath(const Ref<IyURL> &URL, bool Folder) {
    const QString Path = Folder ? URL->getFolders() : URL->getFoldersFileNameExt();
    // A line break in a name would end the command and start another.
    for (const QChar Ch : Path)
        if (Ch.unicode() < 32 || Ch.unicode() == 127)
            RaiseError(yString::Format(SFTPSLineBreak, {Path}));
    return Path;
}

void CyChilkatFTPSConnection::Prepare(const QString &Path, bool Folder) {
    CURL *C = _Curl.get();
    QString URL = _Base + FTPSURLPath(Path);
    if (Folder && !URL.endsWith(u'/'))
        URL += u'/';
    _Curl.setURL(URL);
    LibCurl().easy_setopt(C, CURLOPT_NOBODY, 0L);
    LibCurl().easy_setopt(C, CURLOPT_UPLOAD, 0L);
    LibCurl().easy_setopt(C, CURLOPT_CUSTOMREQUEST, nullptr);
    LibCurl().easy_setopt(C, CURLOPT_QUOTE, nullptr);
    LibCurl().easy_setopt(C, CURLOPT_WRITEFUNCTION, &FTPSDiscard);
    LibCurl().easy_setopt(C, CURLOPT_READFUNCTION, nullptr);
}

void CyChilkatFTPSConnection::Run() {
    _LastReply.clear();
    _LastCode = 0;
    const int Code = _Curl.Perform(_LastCurlError);
    LibCurl().easy_getinfo(_Curl.get(), CURLINFO_RESPONSE_CODE, &_LastCode);
    if (Code != CURLE_OK) {
        if (IsCurlConnectFailure(Code))
            RaiseError(SFTPSNotResolved);
        RaiseError();
    }
}

void CyChilkatFTPSConnection::Quote(const QList<QByteArray> &Commands) {
    Prepare(QStringLiteral("/"), true);
    TyFTPSCommands List{_Curl.get()};
    for (const QByteArray &Command : Commands)
        List.List = LibCurl().slist_append(List.List, Command.constData());
    LibCurl().easy_setopt(_Curl.get(), CURLOPT_QUOTE, List.List);
    LibCurl().easy_setopt(_Curl.get(), CURLOPT_NOBODY, 1L);
    Run();
}

void CyChilkatFTPSConnection::RaiseError(const QString &Text) { throw QuintleException(QStringLiteral("%s"), {Text}); }

void CyChilkatFTPSConnection::RaiseError() {
    // The server's reply when it refused; libcurl's text when the failure
    // was on the way (TLS, a dropped connection).
    QString Reply = _LastReply;
    if (Reply.size() > 4 && Reply[0].isDigit())
        Reply = Reply.mid(4);
    Reply = TidyComponentMessage(_LastCode >= 400 ? Reply : _LastCurlError, false);
    if (_LastCode == 550) {
        QuintleFileNotFoundException E(0);
        E.setMessage(Reply);
        throw E;
    }
    if (!Reply.isEmpty())
        throw QuintleException(QStringLiteral("%s"), {Reply});
    throw QuintleException(SFTPSUnspecified.get());
}

void CyChilkatFTPSConnection::CreateFile(const Ref<IyURL> &NewFileURL) {
    QTemporaryFile Empty(TemporaryFolder() + QStringLiteral("/tarnwick-ftps-XXXXXX"));
    if (!Empty.open())
        RaiseError(yString::Format(SFTPSTemporary, {Empty.errorString()}));
    Empty.close();
    Upload(Empty.fileName(), NewFileURL);
}

void CyChilkatFTPSConnection::CreateFolder(const Ref<IyURL> &NewFolderURL) {
    std::lock_guard Guard(_Lock);
    Quote({"MKD " + FTPSCommandPath(RemotePath(NewFolderURL, true)).toUtf8()});
}

void CyChilkatFTPSConnection::DeleteFile(const Ref<IyURL> &FileURL) {
    std::lock_guard Guard(_Lock);
    Quote({"DELE " + RemotePath(FileURL, false).toUtf8()});
}

void CyChilkatFTPSConnection::DeleteFolder(const Ref<IyURL> &FolderURL) {
    std::lock_guard Guard(_Lock);
    Quote({"RMD " + FTPSCommandPath(RemotePath(FolderURL, true)).toUtf8()});
}

void CyChilkatFTPSConnection::MoveFile(const Ref<IyURL> &FileURLFrom, const Ref<IyURL> &FileURLTo) {
    std::lock_guard Guard(_Lock);
    Quote({"RNFR " + RemotePath(FileURLFrom, false).toUtf8(), "RNTO " + RemotePath(FileURLTo, false).toUtf8()});
}

void CyChilkatFTPSConnection::MoveFolder(const Ref<IyURL> &FolderURLFrom, const Ref<IyURL> &FolderURLTo) {
    std::lock_guard Guard(_Lock);
    Quote({"RNFR " + FTPSCommandPath(RemotePath(FolderURLFrom, true)).toUtf8(),
           "RNTO " + FTPSCommandPath(RemotePath(FolderURLTo, true)).toUtf8()});
}

Ref<IyChilkatFTPSFolder> CyChilkatFTPSConnection::OpenFolder(const Ref<IyURL> &FolderURL) {
    std::lock_guard Guard(_Lock);
    QByteArray Listing;
    Prepare(RemotePath(FolderURL, true), true);
    LibCurl().easy_setopt(_Curl.get(), CURLOPT_CUSTOMREQUEST, "MLSD");
    LibCurl().easy_setopt(_Curl.get(), CURLOPT_WRITEFUNCTION, &FTPSCollect);
    LibCurl().easy_setopt(_Curl.get(), CURLOPT_WRITEDATA, &Listing);
    Run();
    return New<CyChilkatFTPSFolder>(ParseMLSDListing(Listing));
}

Ref<IyBufferedInputStream> CyChilkatFTPSConnection::Download(const Ref<IyURL> &URL) {
    if (URL->getIsFolder())
        RaiseError(SFTPSNoFile);
    std::lock_guard Guard(_Lock);
    QTemporaryFile Copy(TemporaryFolder() + QStringLiteral("/tarnwick-ftps-XXXXXX"));
    if (!Copy.open())
        RaiseError(yString::Format(SFTPSTemporary, {Copy.errorString()}));
    Prepare(RemotePath(URL, false), false);
    LibCurl().easy_setopt(_Curl.get(), CURLOPT_WRITEFUNCTION, &FTPSWriteFile);
    LibCurl().easy_setopt(_Curl.get(), CURLOPT_WRITEDATA, static_cast<QFile *>(&Copy));
    try {
        Run();
    } catch (const QuintleFileNotFoundException &) {
        throw;
    } catch (const QuintleException &E) {
        if (_LastCode < 400)
            throw;
        // A file the server refuses to send is one the caller cannot find.
        QuintleFileNotFoundException NotFound(0);
        NotFound.setMessage(E.getMessageW());
        throw NotFound;
    }
    Copy.close();
    Copy.setAutoRemove(false);
    return New<CyTemporaryFile>(Copy.fileName())->OpenBufferedInputStream();
}

Ref<IyBufferedInputStream> CyChilkatFTPSConnection::OpenBufferedInputStream(const Ref<IyURL> &URL) {
    return Download(URL);
}

Ref<IyInputStream> CyChilkatFTPSConnection::OpenInputStream(const Ref<IyURL> &URL) { return Download(URL); }

Ref<IyRewindableInputStream> CyChilkatFTPSConnection::OpenRewindableInputStream(const Ref<IyURL> &URL) {
    return Download(URL).as<IyRewindableInputStream>();
}

Ref<IyOutputStream> CyChilkatFTPSConnection::OpenOutputStream(const Ref<IyURL> &URL) {
    return New<CyChilkatFTPSOutputStream>(Ref<IyChilkatFTPSConnection>(this), URL);
}

void CyChilkatFTPSConnection::Upload(const QString &LocalPath, const Ref<IyURL> &URL) {
    std::lock_guard Guard(_Lock);
    QFile File(LocalPath);
    if (!File.open(QIODevice::ReadOnly))
        RaiseError(yString::Format(SFTPSTemporary, {File.errorString()}));
    Prepare(RemotePath(URL, false), false);
    LibCurl().easy_setopt(_Curl.get(), CURLOPT_UPLOAD, 1L);
    LibCurl().easy_setopt(_Curl.get(), CURLOPT_READFUNCTION, &FTPSReadFile);
    LibCurl().easy_setopt(_Curl.get(), CURLOPT_READDATA, &File);
    LibCurl().easy_setopt(_Curl.get(), CURLOPT_INFILESIZE_LARGE, curl_off_t(File.size()));
    Run();
}

CyChilkatFTPSOutputStream::CyChilkatFTPSOutputStream(const Ref<IyChilkatFTPSConnection> &Connection,
                                                     const Ref<IyURL> &URL)
    : _ChilkatFTPSConnection(Connection), _URL(URL),
      _TemporaryFile(TemporaryFolder() + QStringLiteral("/tarnwick-ftps-XXXXXX")) {
    if (!_TemporaryFile.open())
        _ChilkatFTPSConnection->RaiseError(yString::Format(SFTPSTemporary, {_TemporaryFile.errorString()}));
}

CyChilkatFTPSOutputStream::~CyChilkatFTPSOutputStream() {
    _Release.Release([this] { Finish(); });
}

void CyChilkatFTPSOutputStream::Write(const void *P, Int64 Count) {
    if (_Finished)
        RaiseStreamFinished();
    if (_TemporaryFile.write(static_cast<const char *>(P), Count) != Count)
        _ChilkatFTPSConnection->RaiseError(yString::Format(SFTPSTemporary, {_TemporaryFile.errorString()}));
}

void CyChilkatFTPSOutputStream::Finish() {
    if (_Finished)
        return;
    _Finished = true;
    if (!_TemporaryFile.flush())
        _ChilkatFTPSConnection->RaiseError(yString::Format(SFTPSTemporary, {_TemporaryFile.errorString()}));
    _ChilkatFTPSConnection->Upload(_TemporaryFile.fileName(), _URL);
}

CyChilkatFTPSCache::CyChilkatFTPSCache(std::function<Int64()> NowMS, TyMaker Maker)
    : _NowMS(NowMS ? std::move(NowMS) : &FTPSSteadyNowMS),
      _Maker(Maker ? std::move(Maker) : [](const Ref<IyURL> &URL) -> Ref<IyChilkatFTPSConnection> {
          return New<CyChilkatFTPSConnection>(URL);
      }) {}

Ref<IyChilkatFTPSConnection> CyChilkatFTPSCache::Open(const Ref<IyURL> &URL) {
    const QString Key = URL->getParts({urlUserName, urlPassword, urlHostName, urlPortNr});
    std::lock_guard Guard(_Lock);
    const Int64 Now = _NowMS();
    const auto Found = _Connections.find(Key);
    if (Found != _Connections.end() && Now - Found->second.MadeMS <= cMaxAgeMS)
        return Found->second.Connection;
    // A failure leaves the old entry, so the next request tries again.
    const Ref<IyChilkatFTPSConnection> Connection = _Maker(URL);
    _Connections[Key] = {Connection, Now};
    return Connection;
}

Ref<IyChilkatFTPSCache> ChilkatFTPSCache() {
    static const Ref<IyChilkatFTPSCache> Cache = New<CyChilkatFTPSCache>();
    return Cache;
}
