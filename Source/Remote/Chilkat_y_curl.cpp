#include "Remote/Chilkat_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ProgramModule_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/FileSystem_y.h"
#include "IO/TemporaryFile_y.h"
#include "Remote/Chilkat_y_libcurl.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryFile>
#include <QThread>

#include <poll.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace {

const ResourceString SCurlCertificateQuestion(
    "Chilkat_y", "The certificate of the server \"%s\" could not be verified: %s\r\n\r\nSubject: %s\r\nIssuer: "
                 "%s\r\nExpires: %s\r\nSHA-256 fingerprint: %s\r\n\r\nTrust this certificate for this server until "
                 "the program ends?");

const ResourceString SCurlCancelled("Chilkat_y", "The transfer was cancelled.");
const ResourceString SCurlNotStarted("Chilkat_y", "The network library could not be started.");

TyTransferProgressHooks &CurlProgressHooks() {
    static TyTransferProgressHooks Hooks;
    return Hooks;
}

int CurlProgress(void *, curl_off_t DownTotal, curl_off_t DownDone, curl_off_t UpTotal, curl_off_t UpDone) {
    const TyTransferProgressHooks &Hooks = CurlProgressHooks();
    if (!Hooks.Step)
        return 0;
    const bool Up = UpTotal > 0 || UpDone > 0;
    return Hooks.Step(Up ? UpDone : DownDone, Up ? UpTotal : DownTotal) ? 0 : 1;
}

// Begin and End of one transfer's progress, End also when it raises.
class TyCurlProgressScope {
public:
    explicit TyCurlProgressScope(const QString &URL) {
        if (CurlProgressHooks().Begin)
            CurlProgressHooks().Begin(URL);
    }
    ~TyCurlProgressScope() {
        if (CurlProgressHooks().End)
            CurlProgressHooks().End();
    }
    TyCurlProgressScope(const TyCurlProgressScope &) = delete;
    TyCurlProgressScope &operator=(const TyCurlProgressScope &) = delete;
};

struct TyCurlTrust {
    std::mutex Lock;
    TyCertificateHooks Hooks;
    // Server ("host:port") to the PEM of the certificate the user accepted.
    std::map<QString, QByteArray> Accepted;
    // The system's CA bundle, read once when an extra-CA file joins it.
    QString SystemBundlePath;
    QByteArray SystemBundle;
    bool SystemBundleRead = false;
    // The system's bundle and the extra-CA file's certificates in one file,
    // made again when the extra file changes.
    QByteArray CombinedExtra;
    std::unique_ptr<QTemporaryFile> Combined;
};

TyCurlTrust &CurlTrust() {
    static TyCurlTrust Trust;
    return Trust;
}

void CurlGlobalInit() {
    static const bool Done = [] { return LoadedLibCurl() && LibCurl().global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    if (!Done)
        throw QuintleException(SCurlNotStarted.get());
}

size_t CurlDiscard(char *, size_t Size, size_t Count, void *) { return Size * Count; }

bool CurlOnUIThread() {
    const QCoreApplication *App = QCoreApplication::instance();
    return App && QThread::currentThread() == App->thread();
}

QByteArray ReadWholeFile(const QString &Path) {
    QFile File(Path);
    if (Path.isEmpty() || !File.open(QIODevice::ReadOnly))
        return {};
    return File.readAll();
}

// The plain part of an FTP control connection that reaches the TLS
// handshake: the greeting, then "AUTH TLS" and its go-ahead, nothing else.
// libcurl's own FTP connect goes on to log on; this hands it, as an https
// connection already made, a socket that stands just before the handshake.
struct TyFTPTLSStart {
    std::chrono::steady_clock::time_point Deadline;
};

int FTPProbeMillisecondsLeft(const TyFTPTLSStart &Start) {
    const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(Start.Deadline -
                                                                            std::chrono::steady_clock::now());
    return int(std::max<int64_t>(Left.count(), 0));
}

bool FTPProbeWait(int Socket, short Events, const TyFTPTLSStart &Start) {
    for (;;) {
        pollfd Entry{Socket, Events, 0};
        const int Left = FTPProbeMillisecondsLeft(Start);
        if (Left <= 0)
            return false;
        const int Ready = poll(&Entry, 1, Left);
        if (Ready > 0)
            return true;
        if (Ready == 0 || errno != EINTR)
            return false;
    }
}

// Reads one whole reply ("220 …", or "220-…" lines up to "220 …") and gives
// its code; 0 when the server sends none in time, or stops. Pending keeps
// what came after it.
int ReadFTPReply(int Socket, QByteArray &Pending, const TyFTPTLSStart &Start) {
    QByteArray Code;
    for (;;) {
        qsizetype End;
        while ((End = Pending.indexOf('\n')) >= 0) {
            const QByteArray Line = Pending.left(End);
            Pending.remove(0, End + 1);
            const bool Numbered = Line.size() >= 4 && std::all_of(Line.begin(), Line.begin() + 3,
                                                                  [](char C) { return C >= '0' && C <= '9'; });
            if (Code.isEmpty()) {
                if (!Numbered || (Line[3] != ' ' && Line[3] != '-'))
                    return 0;
                Code = Line.left(3);
                if (Line[3] == '-')
                    continue;
            } else if (!(Numbered && Line.startsWith(Code) && Line[3] == ' ')) {
                continue;
            }
            return Code.toInt();
        }
        if (Pending.size() > 64 * 1024 || !FTPProbeWait(Socket, POLLIN, Start))
            return 0;
        char Buffer[4096];
        const ssize_t Got = recv(Socket, Buffer, sizeof Buffer, 0);
        if (Got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        if (Got <= 0)
            return 0;
        Pending.append(Buffer, Got);
    }
}

bool FTPProbeSend(int Socket, const QByteArray &Bytes, const TyFTPTLSStart &Start) {
    qsizetype Done = 0;
    while (Done < Bytes.size()) {
        if (!FTPProbeWait(Socket, POLLOUT, Start))
            return false;
        const ssize_t Sent = send(Socket, Bytes.constData() + Done, size_t(Bytes.size() - Done), MSG_NOSIGNAL);
        if (Sent < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        if (Sent <= 0)
            return false;
        Done += Sent;
    }
    return true;
}

curl_socket_t OpenFTPUpToTLS(void *Data, curlsocktype Purpose, curl_sockaddr *Address) {
    const TyFTPTLSStart &Start = *static_cast<const TyFTPTLSStart *>(Data);
    if (Purpose != CURLSOCKTYPE_IPCXN)
        return CURL_SOCKET_BAD;
    const int Socket = socket(Address->family, Address->socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, Address->protocol);
    if (Socket < 0)
        return CURL_SOCKET_BAD;
    bool Ready = connect(Socket, &Address->addr, Address->addrlen) == 0;
    if (!Ready && errno == EINPROGRESS && FTPProbeWait(Socket, POLLOUT, Start)) {
        int Error = 0;
        socklen_t Size = sizeof Error;
        Ready = getsockopt(Socket, SOL_SOCKET, SO_ERROR, &Error, &Size) == 0 && Error == 0;
    }
    // A preliminary 120 ("ready in a few minutes") comes before the 220.
    QByteArray Pending;
    int Greeting = Ready ? ReadFTPReply(Socket, Pending, Start) : 0;
    while (Greeting >= 100 && Greeting < 200)
        Greeting = ReadFTPReply(Socket, Pending, Start);
    int Answer = 0;
    if (Greeting == 220 && Pending.isEmpty() && FTPProbeSend(Socket, "AUTH TLS\r\n", Start))
        Answer = ReadFTPReply(Socket, Pending, Start);
    // 334 is the go-ahead of the older drafts, which libcurl accepts too.
    // What follows it is the handshake, which the server must not begin.
    if ((Answer == 234 || Answer == 334) && Pending.isEmpty())
        return Socket;
    close(Socket);
    return CURL_SOCKET_BAD;
}

int FTPSocketAlreadyConnected(void *, curl_socket_t, curlsocktype) { return CURL_SOCKOPT_ALREADY_CONNECTED; }

// The certificate the server shows, read on a handle of its own that knows
// nothing of the caller's transfer: no user, password, cookies or path.
// It stops once the TLS handshake is done, so an https server sees that
// alone, and an FTPS server only "AUTH TLS" before it.
bool ProbeCertificate(const QString &URL, const QString &Server, QByteArray &PEM, QString &Subject, QString &Issuer,
                      QString &Expires) {
    const bool FTP = URL.startsWith(u"ftp://", Qt::CaseInsensitive);
    if (Server.isEmpty() || !(FTP || URL.startsWith(u"https://", Qt::CaseInsensitive)))
        return false;
    CURL *Probe = LoadedLibCurl() ? LibCurl().easy_init() : nullptr;
    if (!Probe)
        return false;
    const auto Cleanup = qScopeGuard([Probe] { LibCurl().easy_cleanup(Probe); });
    const QByteArray Root = (QStringLiteral("https://") + Server + u'/').toUtf8();
    LibCurl().easy_setopt(Probe, CURLOPT_URL, Root.constData());
    LibCurl().easy_setopt(Probe, CURLOPT_PROTOCOLS_STR, "https");
    LibCurl().easy_setopt(Probe, CURLOPT_NOSIGNAL, 1L);
    TyFTPTLSStart Start{std::chrono::steady_clock::now() + std::chrono::seconds(10)};
    if (FTP) {
        LibCurl().easy_setopt(Probe, CURLOPT_OPENSOCKETFUNCTION, &OpenFTPUpToTLS);
        LibCurl().easy_setopt(Probe, CURLOPT_OPENSOCKETDATA, &Start);
        LibCurl().easy_setopt(Probe, CURLOPT_SOCKOPTFUNCTION, &FTPSocketAlreadyConnected);
        // The socket reaches the FTP server itself, never a proxy, and the
        // handshake offers no http protocol (ALPN): libcurl's own FTPS
        // handshake offers none.
        LibCurl().easy_setopt(Probe, CURLOPT_NOPROXY, "*");
        LibCurl().easy_setopt(Probe, CURLOPT_SSL_ENABLE_ALPN, 0L);
    }
    LibCurl().easy_setopt(Probe, CURLOPT_CONNECT_ONLY, 1L);
    LibCurl().easy_setopt(Probe, CURLOPT_SSL_VERIFYPEER, 0L);
    LibCurl().easy_setopt(Probe, CURLOPT_SSL_VERIFYHOST, 0L);
    LibCurl().easy_setopt(Probe, CURLOPT_SSL_SESSIONID_CACHE, 0L);
    LibCurl().easy_setopt(Probe, CURLOPT_CERTINFO, 1L);
    LibCurl().easy_setopt(Probe, CURLOPT_CONNECTTIMEOUT_MS, 10000L);
    LibCurl().easy_setopt(Probe, CURLOPT_TIMEOUT_MS, 20000L);
    LibCurl().easy_setopt(Probe, CURLOPT_NOPROGRESS, 1L);
    LibCurl().easy_setopt(Probe, CURLOPT_WRITEFUNCTION, &CurlDiscard);
    LibCurl().easy_setopt(Probe, CURLOPT_HEADERFUNCTION, &CurlDiscard);
    LibCurl().easy_perform(Probe);
    curl_certinfo *Info = nullptr;
    if (LibCurl().easy_getinfo(Probe, CURLINFO_CERTINFO, &Info) == CURLE_OK && Info && Info->num_of_certs > 0) {
        for (curl_slist *Line = Info->certinfo[0]; Line; Line = Line->next) {
            const QString Text = QString::fromUtf8(Line->data);
            const QString Value = Text.mid(Text.indexOf(u':') + 1).trimmed();
            if (Text.startsWith(u"Cert:"))
                PEM = Value.toUtf8() + '\n';
            else if (Text.startsWith(u"Subject:"))
                Subject = Value;
            else if (Text.startsWith(u"Issuer:"))
                Issuer = Value;
            else if (Text.startsWith(u"Expire date:"))
                Expires = Value;
        }
    }
    return PEM.contains("BEGIN CERTIFICATE");
}

QString CertificateFingerprint(const QByteArray &PEM) {
    QByteArray Body = PEM;
    Body.replace("-----BEGIN CERTIFICATE-----", "").replace("-----END CERTIFICATE-----", "");
    const QByteArray DER = QByteArray::fromBase64(Body.simplified().replace(' ', ""));
    const QByteArray Hash = QCryptographicHash::hash(DER, QCryptographicHash::Sha256).toHex(':').toUpper();
    return QString::fromLatin1(Hash);
}

} // namespace

TyTransferProgressHooks SetTransferProgressHooks(TyTransferProgressHooks Hooks) {
    return std::exchange(CurlProgressHooks(), std::move(Hooks));
}

void SetCertificateHooks(TyCertificateHooks Hooks) {
    std::lock_guard Guard(CurlTrust().Lock);
    CurlTrust().Hooks = std::move(Hooks);
}

void ForgetAcceptedCertificates() {
    std::lock_guard Guard(CurlTrust().Lock);
    CurlTrust().Accepted.clear();
}

QString TidyComponentMessage(const QString &Text, bool KeepColon) {
    QString Result = Text.trimmed();
    if (Result.isEmpty())
        return Result;
    Result[0] = Result[0].toUpper();
    if (!Result.endsWith(u'.') && !(KeepColon && Result.endsWith(u':')))
        Result += u'.';
    if (Result.endsWith(u".."))
        Result.chop(1);
    if (Result.endsWith(u" ."))
        Result.remove(Result.size() - 2, 1);
    return Result;
}

const TyCurlEntry *LoadedLibCurl() {
    return LoadedProgramModuleTable<TyCurlEntry>(cCurlModuleFile, cCurlEntryName).Entries;
}

const TyCurlEntry &LibCurl() {
    const TyCurlEntry *Loaded = LoadedLibCurl();
    if (!Loaded)
        throw QuintleException(SCurlNotStarted.get());
    return *Loaded;
}

bool IsCurlConnectFailure(int Code) {
    return Code == CURLE_COULDNT_RESOLVE_HOST || Code == CURLE_COULDNT_CONNECT || Code == CURLE_OPERATION_TIMEDOUT;
}

TyCurlHandle::TyCurlHandle(const char *Protocols) {
    CurlGlobalInit();
    _Curl = LibCurl().easy_init();
    if (!_Curl)
        throw QuintleException(SCurlNotStarted.get());
    LibCurl().easy_setopt(_Curl, CURLOPT_ERRORBUFFER, _ErrorBuffer);
    LibCurl().easy_setopt(_Curl, CURLOPT_PROTOCOLS_STR, Protocols);
    LibCurl().easy_setopt(_Curl, CURLOPT_NOSIGNAL, 1L);
    LibCurl().easy_setopt(_Curl, CURLOPT_SSL_VERIFYPEER, 1L);
    LibCurl().easy_setopt(_Curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // A server that stops answering must not hold the caller for ever.
    LibCurl().easy_setopt(_Curl, CURLOPT_CONNECTTIMEOUT_MS, 10000L);
    LibCurl().easy_setopt(_Curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    LibCurl().easy_setopt(_Curl, CURLOPT_LOW_SPEED_TIME, 30L);
    // Fewer, larger reads of a big download, as the curl tool makes them.
    LibCurl().easy_setopt(_Curl, CURLOPT_BUFFERSIZE, 256L * 1024);
    LibCurl().easy_setopt(_Curl, CURLOPT_XFERINFOFUNCTION, &CurlProgress);
    LibCurl().easy_setopt(_Curl, CURLOPT_NOPROGRESS, 0L);
}

TyCurlHandle::~TyCurlHandle() {
    LibCurl().easy_cleanup(_Curl);
    if (_Multi)
        LibCurl().multi_cleanup(_Multi);
}

void TyCurlHandle::DropConnections() {
    if (_Multi)
        LibCurl().multi_cleanup(_Multi);
    _Multi = nullptr;
}

int TyCurlHandle::Run() {
    if (!_Multi && !(_Multi = LibCurl().multi_init()))
        return CURLE_OUT_OF_MEMORY;
    if (LibCurl().multi_add_handle(_Multi, _Curl) != CURLM_OK)
        return CURLE_FAILED_INIT;
    const auto Remove = qScopeGuard([this] { LibCurl().multi_remove_handle(_Multi, _Curl); });
    for (;;) {
        int Running = 0;
        CURLMcode Code = LibCurl().multi_perform(_Multi, &Running);
        if (Code == CURLM_OK && Running > 0) {
            // libcurl's own loop sleeps up to a second whenever a transfer
            // has no socket to wait on, as between the passive-mode reply
            // on a reused FTP connection and the opening of the data
            // connection: such a moment is waited out briefly instead.
            fd_set Read, Write, Error;
            FD_ZERO(&Read);
            FD_ZERO(&Write);
            FD_ZERO(&Error);
            int MaxFD = -1;
            long Timeout = -1;
            LibCurl().multi_fdset(_Multi, &Read, &Write, &Error, &MaxFD);
            LibCurl().multi_timeout(_Multi, &Timeout);
            const long Limit = MaxFD < 0 ? 1 : 1000;
            Code = LibCurl().multi_poll(_Multi, nullptr, 0, int(Timeout < 0 ? Limit : std::min(Timeout, Limit)),
                                        nullptr);
            if (Code == CURLM_OK)
                continue;
        }
        if (Code != CURLM_OK)
            return Code == CURLM_OUT_OF_MEMORY ? CURLE_OUT_OF_MEMORY : CURLE_BAD_FUNCTION_ARGUMENT;
        int Left = 0;
        while (CURLMsg *Message = LibCurl().multi_info_read(_Multi, &Left))
            if (Message->msg == CURLMSG_DONE && Message->easy_handle == _Curl)
                return Message->data.result;
        return CURLE_FAILED_INIT;
    }
}

void TyCurlHandle::setURL(const QString &URL) {
    const QByteArray Bytes = URL.toUtf8();
    LibCurl().easy_setopt(_Curl, CURLOPT_URL, Bytes.constData());
    _URL = URL;
    _Server.clear();
    if (CURLU *Parsed = LibCurl().url()) {
        char *Host = nullptr;
        char *Port = nullptr;
        if (LibCurl().url_set(Parsed, CURLUPART_URL, Bytes.constData(), 0) == CURLUE_OK &&
            LibCurl().url_get(Parsed, CURLUPART_HOST, &Host, 0) == CURLUE_OK &&
            LibCurl().url_get(Parsed, CURLUPART_PORT, &Port, CURLU_DEFAULT_PORT) == CURLUE_OK)
            _Server = QString::fromUtf8(Host) + u':' + QString::fromUtf8(Port);
        LibCurl().free(Host);
        LibCurl().free(Port);
        LibCurl().url_cleanup(Parsed);
    }
}

void TyCurlHandle::ApplyTrust() {
    TyCurlTrust &Trust = CurlTrust();
    std::lock_guard Guard(Trust.Lock);
    const auto Found = Trust.Accepted.find(_Server);
    if (Found != Trust.Accepted.end()) {
        // The accepted certificate alone: no CA vouches for it, and its name
        // may not be the server's, which the user saw when accepting it.
        curl_blob Blob{const_cast<char *>(Found->second.constData()), size_t(Found->second.size()), CURL_BLOB_COPY};
        LibCurl().easy_setopt(_Curl, CURLOPT_CAINFO_BLOB, &Blob);
        LibCurl().easy_setopt(_Curl, CURLOPT_CAPATH, nullptr);
        LibCurl().easy_setopt(_Curl, CURLOPT_SSL_VERIFYHOST, 0L);
        return;
    }
    if (!Trust.SystemBundleRead) {
        char *Default = nullptr;
        if (LibCurl().easy_getinfo(_Curl, CURLINFO_CAINFO, &Default) == CURLE_OK && Default &&
            QFile::exists(QString::fromUtf8(Default)))
            Trust.SystemBundlePath = QString::fromUtf8(Default);
        Trust.SystemBundleRead = true;
    }
    const QByteArray Extra = ReadWholeFile(Trust.Hooks.ExtraCAFile ? Trust.Hooks.ExtraCAFile() : QString());
    QString CAFile = Trust.SystemBundlePath;
    if (!Extra.isEmpty()) {
        if (!Trust.Combined || Trust.CombinedExtra != Extra) {
            if (Trust.SystemBundle.isEmpty())
                Trust.SystemBundle = ReadWholeFile(Trust.SystemBundlePath);
            const QByteArray Both = Trust.SystemBundle + '\n' + Extra;
            auto File = std::make_unique<QTemporaryFile>(TemporaryFolder() + QStringLiteral("/tarnwick-ca-XXXXXX.pem"));
            if (!File->open() || File->write(Both) != Both.size() || !File->flush()) {
                // No file to name: a blob carries both, parsed at every connection.
                curl_blob Blob{const_cast<char *>(Both.constData()), size_t(Both.size()), CURL_BLOB_COPY};
                LibCurl().easy_setopt(_Curl, CURLOPT_CAINFO_BLOB, &Blob);
                return;
            }
            Trust.Combined = std::move(File);
            Trust.CombinedExtra = Extra;
        }
        CAFile = Trust.Combined->fileName();
    }
    if (CAFile.isEmpty())
        return;
    // One CA file and no CA folder: libcurl then keeps the store it read for
    // the next connections instead of reading the whole bundle for each one
    // (every FTPS data connection is one). The folder holds the bundle's
    // certificates once more.
    LibCurl().easy_setopt(_Curl, CURLOPT_CAINFO, CAFile.toUtf8().constData());
    LibCurl().easy_setopt(_Curl, CURLOPT_CAPATH, nullptr);
}

int TyCurlHandle::Perform(QString &ErrorText) {
    // The question about a certificate is asked between two transfers, not
    // inside one's progress, so that the box alone holds the UI thread.
    const auto RunOnce = [this] {
        const TyCurlProgressScope Progress(_URL);
        ApplyTrust();
        _ErrorBuffer[0] = 0;
        return CURLcode(Run());
    };
    CURLcode Result = RunOnce();
    if (Result == CURLE_PEER_FAILED_VERIFICATION) {
        const QString Reason = TidyComponentMessage(QString::fromUtf8(_ErrorBuffer), false);
        TyCertificateHooks Hooks;
        {
            std::lock_guard Guard(CurlTrust().Lock);
            Hooks = CurlTrust().Hooks;
        }
        QByteArray PEM;
        QString Subject, Issuer, Expires;
        const bool Asked = Hooks.AskUser && CurlOnUIThread() &&
                           ProbeCertificate(_URL, _Server, PEM, Subject, Issuer, Expires);
        if (Asked &&
            Hooks.AskUser(_Server, yString::Format(SCurlCertificateQuestion, {_Server, Reason, Subject, Issuer, Expires,
                                                                              CertificateFingerprint(PEM)}))) {
            {
                std::lock_guard Guard(CurlTrust().Lock);
                CurlTrust().Accepted[_Server] = PEM;
            }
            Result = RunOnce();
        } else {
            // No from the user ends what connects; the rest fail as before.
            if (Asked)
                throw QuintleException(cErrorCancelledByUser, Reason);
            ErrorText = Reason;
            return Result;
        }
    }
    if (Result == CURLE_ABORTED_BY_CALLBACK) {
        ErrorText = SCurlCancelled;
        return Result;
    }
    ErrorText = Result == CURLE_OK
                    ? QString()
                    : TidyComponentMessage(_ErrorBuffer[0] ? QString::fromUtf8(_ErrorBuffer)
                                                           : QString::fromUtf8(LibCurl().easy_strerror(Result)),
                                           false);
    return Result;
}
