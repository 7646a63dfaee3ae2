// What each kind of server gets from the program when the user has not
// trusted it, and when the user has: loopback servers that write down every
// byte they receive (tlslog.py) with a self-signed certificate the program
// does not know, Debian's apache2 and vsftpd behind a relay that keeps what
// the wire carried, and sshd writing down each packet.
#include "RemoteServersSupport.h"
#include "SSHServerSupport.h"
#include "TCPRelaySupport.h"

#include "IO/Streams_y.h"
#include "Remote/ChilkatSFTP_y.h"
#include "Remote/ChilkatSSHKeys_y.h"
#include "Remote/FileSystemFTPS_y.h"
#include "Remote/FileSystemSFTP_y.h"
#include "Remote/FileSystemWebDAV_y.h"
#include "Remote/LoginManager_y.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using remotetest::Raised;
using remotetest::ReadFileBytes;

// What the user saves in the write cases: the document is the user's too.
constexpr char cDocument[] = "<draft>for trusted eyes only</draft>";

// The user's name and password in any form a client sends them.
const std::vector<const char *> cLogOn{"anna", "secret", "YW5uYT", "USER ", "PASS ", "Authorization"};
// Where the user works and what the user writes.
const std::vector<const char *> cWork{"/dav", "doc.xml", "/private", "for trusted eyes"};

std::string FirstOf(const std::vector<const char *> &Parts, const QByteArray &Bytes) {
    for (const char *Part : Parts)
        if (Bytes.contains(Part))
            return Part;
    return {};
}
std::string FirstOfTheUsers(const QByteArray &Bytes) {
    const std::string LogOn = FirstOf(cLogOn, Bytes);
    return LogOn.empty() ? FirstOf(cWork, Bytes) : LogOn;
}

// A server writes down some lines after its answer: the file once it holds
// Needle, or as it is after a while.
QByteArray ReadOnceItHolds(const QString &Path, const char *Needle) {
    QByteArray Bytes;
    for (const QDeadlineTimer Deadline(20000);
         !(Bytes = ReadFileBytes(Path)).contains(Needle) && !Deadline.hasExpired();)
        QThread::msleep(20);
    return Bytes;
}

std::string Shown(const QByteArray &Bytes) { return Bytes.isEmpty() ? "<nothing>" : Bytes.toStdString(); }

struct TyPeerCase {
    const char *Name;
    // The logging server's protocol: https, http, ftps, or ftp (no TLS).
    const char *Mode;
    bool Write;
    // The user's answer to the certificate question; none when the program
    // must not ask (the connection is no TLS connection to trust).
    std::optional<bool> Trust;
    // All that may come outside TLS, as a whole.
    const char *Plain;
    // What must come inside TLS once the certificate is trusted.
    std::vector<const char *> InTLS;
    // An https server that answers the logged-on request with a redirection
    // to a plain http logger, which must get nothing.
    bool Redirect = false;
    // Plain http, the user's own choice: the request goes in the clear, the
    // log-on never.
    bool RequestInTheClear = false;
    // Through an http proxy named in the environment, as many offices set
    // one: the proxy may carry a tunnel, never the request itself.
    bool ThroughAProxy = false;
};

// gtest names a failing case by its name, not its bytes.
void PrintTo(const TyPeerCase &Case, std::ostream *Out) { *Out << Case.Name; }

// The certificate question comes after the failed handshake and the one
// that reads the certificate; an FTP server gets "AUTH TLS" before each.
const TyPeerCase cPeerCases[] = {
    {"HTTPSReadRefused", "https", false, false, "", {}},
    {"HTTPSSaveRefused", "https", true, false, "", {}},
    {"HTTPSReadTrusted", "https", false, true, "", {"GET /dav/doc.xml", "Authorization: Basic YW5uYTpzZWNyZXQ="}},
    {"HTTPSSaveTrusted",
     "https",
     true,
     true,
     "",
     {"PUT /dav/doc.xml", "Authorization: Basic YW5uYTpzZWNyZXQ=", cDocument}},
    {"HTTPSReadTrustedThroughAProxy",
     "https",
     false,
     true,
     "",
     {"GET /dav/doc.xml", "Authorization: Basic YW5uYTpzZWNyZXQ="},
     false,
     false,
     true},
    {"HTTPSRedirectedToHTTP",
     "https",
     false,
     true,
     "",
     {"GET /dav/doc.xml", "Authorization: Basic YW5uYTpzZWNyZXQ="},
     true},
    {"FTPSReadRefused", "ftps", false, false, "(AUTH TLS\r\n)+", {}},
    {"FTPSSaveRefused", "ftps", true, false, "(AUTH TLS\r\n)+", {}},
    {"FTPSReadTrusted", "ftps", false, true, "(AUTH TLS\r\n)+", {"USER anna\r\n", "PASS secret\r\n"}},
    {"FTPSSaveTrusted", "ftps", true, true, "(AUTH TLS\r\n)+", {"USER anna\r\n", "PASS secret\r\n"}},
    {"FTPSReadRefusedThroughAProxy", "ftps", false, false, "(AUTH TLS\r\n)+", {}, false, false, true},
    {"FTPSReadTrustedThroughAProxy",
     "ftps",
     false,
     true,
     "(AUTH TLS\r\n)+",
     {"USER anna\r\n", "PASS secret\r\n"},
     false,
     false,
     true},
    {"HTTPReadAsksForNoPassword",
     "http",
     false,
     std::nullopt,
     "(GET /dav/doc.xml HTTP/1.1\r\n([^\r\n]+\r\n)*\r\n)+",
     {},
     false,
     true},
    // A server that offers no TLS gets no log-on in the clear.
    {"FTPWithoutTLS", "ftp", false, std::nullopt, "AUTH TLS\r\n(AUTH SSL\r\n)?", {}},
    {"FTPWithoutTLSSave", "ftp", true, std::nullopt, "AUTH TLS\r\n(AUTH SSL\r\n)?", {}},
};

// The program's remote layer against one logging server per case, the
// certificate question answered by the case.
class UntrustedPeer : public ::testing::TestWithParam<TyPeerCase> {
protected:
    void SetUp() override {
        RegisterWebDAVFileSystem();
        RegisterFTPSFileSystem();
        ASSERT_TRUE(_Root.HasCA);
        ASSERT_TRUE(remotetest::RunServersScript(
            {QStringLiteral("selfsigned"), _Root.Path() + QStringLiteral("/ca"), QStringLiteral("peer.example")}));
        SetLoginHooks({[] { return true; },
                       [this](const QString &, QString &UserName, QString &Password, bool) {
                           if (_LoggedOn++ > 0)
                               return false;
                           UserName = QStringLiteral("anna");
                           Password = QStringLiteral("secret");
                           return true;
                       }});
        ForgetAcceptedCertificates();
        const TyPeerCase &Case = GetParam();
        SetCertificateHooks({[this, &Case](const QString &, const QString &) {
                                 ++_Asked;
                                 _PlainWhenAsked = Log("plain.log");
                                 _TLSWhenAsked = Log("tls.log");
                                 return Case.Trust.value_or(false);
                             },
                             nullptr});
    }
    void TearDown() override {
        SetCertificateHooks({});
        SetLoginHooks({});
        ForgetAcceptedCertificates();
    }

    static void StartLogger(std::optional<remotetest::TyTestServer> &Server, const QString &Root, const char *Name,
                            const char *Mode, int Port, int To = 0) {
        QStringList Arguments{QString::fromUtf8(Mode), QString::number(Port),
                              Root + QStringLiteral("/ca/peer.example")};
        if (To)
            Arguments << QString::number(To);
        Server.emplace(Root + u'/' + QString::fromUtf8(Name), QStringLiteral("tlslog"), Arguments, Port);
    }
    QString LogPath(const char *File, const char *Server = "peer") const {
        return _Root.Path() + u'/' + QString::fromUtf8(Server) + QStringLiteral("/tlslog/") + QString::fromUtf8(File);
    }
    QByteArray Log(const char *File, const char *Server = "peer") const { return ReadFileBytes(LogPath(File, Server)); }

    remotetest::TyTestServerRoot _Root;
    int _LoggedOn = 0;
    int _Asked = 0;
    QByteArray _PlainWhenAsked;
    QByteArray _TLSWhenAsked;
};

TEST_P(UntrustedPeer, GetsTheUsersSecretsOnlyInsideTrustedTLS) {
    const TyPeerCase &Case = GetParam();
    const bool FTP = QByteArray(Case.Mode).startsWith("ftp");
    const bool TLS = Case.Trust.has_value();
    const int Port = remotetest::FreePort();
    const int PlainPort = Case.Redirect ? remotetest::FreePort() : 0;
    std::optional<remotetest::TyTestServer> Plain;
    if (Case.Redirect) {
        StartLogger(Plain, _Root.Path(), "plain", "http", PlainPort);
        ASSERT_TRUE(Plain->Started) << Plain->Output().toStdString();
    }
    std::optional<remotetest::TyTestServer> Server;
    StartLogger(Server, _Root.Path(), "peer", Case.Mode, Port, PlainPort);
    std::optional<remotetest::TyTestServer> Proxy;
    std::vector<std::pair<const char *, std::optional<QByteArray>>> Environment;
    const auto RestoreEnvironment = qScopeGuard([&Environment] {
        for (const auto &[Name, Value] : Environment)
            Value ? qputenv(Name, *Value) : qunsetenv(Name);
    });
    if (Case.ThroughAProxy) {
        const int ProxyPort = remotetest::FreePort();
        StartLogger(Proxy, _Root.Path(), "proxy", "proxy", ProxyPort);
        ASSERT_TRUE(Proxy->Started) << Proxy->Output().toStdString();
        for (const char *Name : {"ftp_proxy", "https_proxy", "no_proxy", "NO_PROXY"}) {
            Environment.emplace_back(Name,
                                     qEnvironmentVariableIsSet(Name) ? std::optional(qgetenv(Name)) : std::nullopt);
            qunsetenv(Name);
        }
        for (const char *Name : {"ftp_proxy", "https_proxy"})
            qputenv(Name, QStringLiteral("http://127.0.0.1:%1").arg(ProxyPort).toUtf8());
    }
    ASSERT_TRUE(Server->Started) << Server->Output().toStdString();

    const Ref<IyURL> URL = New<CyURL>(QStringLiteral("%1://anna@127.0.0.1:%2/dav/doc.xml")
                                          .arg(FTP ? QStringLiteral("ftps") : QString::fromUtf8(Case.Mode))
                                          .arg(Port));
    const std::string Outcome = Raised([&] {
        if (Case.Write) {
            Ref<IyOutputStream> Output = FileSystems()->OpenOutputStream(URL);
            Output->Write(cDocument, Int64(sizeof cDocument - 1));
            ReleaseStream(Output);
        } else {
            remotetest::ReadURL(URL->getToStr());
        }
    });
    if (!Case.Trust.value_or(false)) {
        EXPECT_NE(Outcome, "<nothing raised>");
    }

    const QByteArray PlainBytes = Log("plain.log");
    const QByteArray TLSBytes = Log("tls.log");
    const QByteArray Events = ReadOnceItHolds(LogPath("events.log"), TLS ? "handshake done" : "connected");
    // (A connection alone is no proof: the test's wait for the port makes one.)
    EXPECT_TRUE(Events.contains("handshake done") || !PlainBytes.isEmpty()) << "the program never reached the server";

    // Before the answer: the handshakes, and on FTP the commands that start them.
    EXPECT_EQ(_Asked, TLS ? 1 : 0);
    if (TLS) {
        EXPECT_TRUE(Events.contains("handshake done")) << Events.toStdString();
        EXPECT_EQ(Shown(_TLSWhenAsked), "<nothing>");
        EXPECT_TRUE(QRegularExpression(QStringLiteral("\\A(?:%1)?\\z").arg(QString::fromUtf8(Case.Plain)))
                        .match(QString::fromLatin1(_PlainWhenAsked))
                        .hasMatch())
            << Shown(_PlainWhenAsked);
    }

    // Outside TLS, nothing more than the case allows, ever.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\\A(?:%1)?\\z").arg(QString::fromUtf8(Case.Plain)))
                    .match(QString::fromLatin1(PlainBytes))
                    .hasMatch())
        << Shown(PlainBytes);
    EXPECT_EQ(Case.RequestInTheClear ? FirstOf(cLogOn, PlainBytes) : FirstOfTheUsers(PlainBytes), "")
        << Shown(PlainBytes);

    if (Case.Trust.value_or(false)) {
        for (const char *Expected : Case.InTLS)
            EXPECT_TRUE(TLSBytes.contains(Expected)) << Expected << " missing from " << Shown(TLSBytes);
    } else {
        // Refused, or no TLS at all: not one byte after the handshake.
        EXPECT_EQ(Shown(TLSBytes), "<nothing>");
    }
    if (Case.ThroughAProxy) {
        // The proxy made a tunnel and saw what the server saw outside TLS.
        const QByteArray Proxied = Log("received.log", "proxy");
        EXPECT_TRUE(Proxied.startsWith(QStringLiteral("CONNECT 127.0.0.1:%1 ").arg(Port).toUtf8())) << Shown(Proxied);
        EXPECT_EQ(FirstOfTheUsers(Proxied), "") << Shown(Proxied);
    }
    if (Case.Redirect) {
        EXPECT_EQ(Shown(Log("received.log", "plain")), "<nothing>");
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLoggingServer, UntrustedPeer, ::testing::ValuesIn(cPeerCases),
                         [](const auto &Info) { return std::string(Info.param.Name); });

// The same watch where the user trusts the server (the test CA's
// certificate): Debian's servers take the log-on, and the wire between
// carried it only inside TLS.
class TrustedDebianServer : public ::testing::TestWithParam<const char *> {
protected:
    void SetUp() override {
        RegisterWebDAVFileSystem();
        RegisterFTPSFileSystem();
        SetLoginHooks({[] { return true; },
                       [](const QString &, QString &UserName, QString &Password, bool) {
                           UserName = QStringLiteral("anna");
                           Password = QStringLiteral("secret");
                           return true;
                       }});
        SetCertificateHooks({[this](const QString &, const QString &) { return ++_Asked, false; }, nullptr});
    }
    void TearDown() override {
        SetLoginHooks({});
        SetCertificateHooks({});
    }
    int _Asked = 0;
};

TEST_P(TrustedDebianServer, GetsTheLogOnOnlyInsideTLS) {
    const bool Apache = QString::fromUtf8(GetParam()) == u"apache2";
    if (!Apache && !remotetest::VsftpdCannotRunHere().isEmpty())
        GTEST_SKIP() << remotetest::VsftpdCannotRunHere().toStdString();
    std::optional<remotetest::TyWebDAVServers> WebDAV;
    std::optional<remotetest::TyFTPSServer> FTPS;
    QString Served, Log;
    int Port = 0;
    if (Apache) {
        WebDAV.emplace();
        ASSERT_TRUE(WebDAV->Started()) << WebDAV->Apache->Output().toStdString();
        QDir().mkpath(WebDAV->WWW() + QStringLiteral("/private"));
        Served = WebDAV->WWW() + QStringLiteral("/private/doc.xml");
        Log = WebDAV->Apache->Dir + QStringLiteral("/access.log");
        Port = WebDAV->HTTPS;
    } else {
        FTPS.emplace(QStringLiteral("vsftpd"));
        ASSERT_TRUE(FTPS->Started()) << FTPS->Server->Output().toStdString();
        Served = FTPS->Disk("/doc.xml");
        Log = FTPS->Server->Dir + QStringLiteral("/vsftpd.log");
        Port = FTPS->Port;
    }
    remotetest::WriteFileBytes(Served, cDocument);
    const remotetest::TyTrustTestCA Trust(Apache ? WebDAV->Root.CAFile() : FTPS->Root.CAFile());
    relaytest::TyTCPRelay Wire(Port, std::chrono::microseconds(0));
    ASSERT_NE(Wire.Port, 0);

    const QString URL = (Apache ? QStringLiteral("https://anna@127.0.0.1:%1/private/doc.xml")
                                : QStringLiteral("ftps://anna@127.0.0.1:%1/doc.xml"))
                            .arg(Wire.Port);
    QByteArray Read;
    EXPECT_EQ(Raised([&] { Read = remotetest::ReadURL(URL); }), "<nothing raised>");
    EXPECT_EQ(Read.toStdString(), cDocument);
    EXPECT_EQ(_Asked, 0);

    // The server took the log-on ...
    const QByteArray Logged = ReadOnceItHolds(Log, Apache ? "GET /private/doc.xml 200" : "[anna] OK LOGIN");
    EXPECT_TRUE(Logged.contains(Apache ? "GET /private/doc.xml 200" : "[anna] OK LOGIN")) << Logged.toStdString();
    // ... and the wire carried TLS from the first byte (on FTP after the
    // command that starts it), with nothing of the user's in the clear.
    const QByteArray Sent = QByteArray::fromStdString(Wire.Sent());
    const QByteArray Start = Apache ? QByteArray() : QByteArray("AUTH TLS\r\n");
    EXPECT_TRUE(Sent.startsWith(Start + "\x16\x03")) << Shown(Sent.left(64));
    EXPECT_EQ(FirstOfTheUsers(Sent), "");
    EXPECT_FALSE(Sent.contains("private"));
}

INSTANTIATE_TEST_SUITE_P(ApacheAndVsftpd, TrustedDebianServer, ::testing::Values("apache2", "vsftpd"),
                         [](const auto &Info) { return std::string(Info.param); });

// sshd writing down each packet: a host key the user refuses, or one that
// differs from the key kept for the server, ends the connection before a
// single user-auth request (which names the user) is sent.
class SFTPHostKeyPeer : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterSFTPFileSystem();
        _Server = new sshtest::TySSHTestServer;
        _Server->LogLevel = QStringLiteral("DEBUG3");
        _Ready = _Server->Start(_Reason);
    }
    static void TearDownTestSuite() {
        delete _Server;
        _Server = nullptr;
    }
    void SetUp() override {
        if (!_Ready)
            GTEST_SKIP() << _Reason.toStdString();
        SetSSHHooks({[this](const TySSHHostKeyQuestion &) {
            ++_Asked;
            return _Accept;
        }});
        SetLoginHooks({[] { return true; }, [](const QString &, QString &, QString &, bool) { return false; }});
    }
    void TearDown() override {
        QCoreApplication::processEvents();
        SetChilkatSFTPCache(nullptr);
        SetSSHHooks({});
        SetLoginHooks({});
    }

    // Connects once with the known hosts given; gives what sshd wrote down
    // for that connection, up to its end (or, kept open, its log-on).
    QByteArray Connect(const QByteArray &KnownHosts, bool &Raised) {
        const QString KnownHostsFile = _Temp.path() + QStringLiteral("/known_hosts");
        QFile::remove(KnownHostsFile);
        if (!KnownHosts.isEmpty())
            sshtest::WriteSSHFile(KnownHostsFile, KnownHosts);
        _Server->Log();
        const QString Keys = _Temp.path() + QStringLiteral("/keys");
        QDir().mkpath(Keys);
        QFile::copy(_Server->ClientKey, Keys + QStringLiteral("/id_ed25519"));
        const Ref<IyChilkatSFTPCache> Cache = New<CyChilkatSFTPCache>(
            TySFTPSettings{New<CyChilkatSSHKeys>(Keys), KnownHostsFile});
        SetChilkatSFTPCache(Cache);
        Raised = remotetest::Raised([&] { Cache->Open(New<CyURL>(_Server->URL(QStringLiteral("/")))); }) !=
                 "<nothing raised>";
        QByteArray Log;
        const QDeadlineTimer Deadline(20000);
        while (!Deadline.hasExpired() && !Log.contains("Disconnected from") && !Log.contains("Connection closed by") &&
               !Log.contains("Accepted publickey"))
            Log += _Server->Log();
        SetChilkatSFTPCache(nullptr);
        return Log;
    }
    // The server's host key under another key's bytes: what a changed server shows.
    static QByteArray OtherKeyForTheServer() {
        const QList<QByteArray> Other = sshtest::ReadSSHFile(_Server->ClientKey + QStringLiteral(".pub")).split(' ');
        return QStringLiteral("[127.0.0.1]:%1 ").arg(_Server->Port).toUtf8() + Other[0] + ' ' + Other[1] + '\n';
    }

    static inline sshtest::TySSHTestServer *_Server = nullptr;
    static inline bool _Ready = false;
    static inline QString _Reason;
    QTemporaryDir _Temp;
    bool _Accept = false;
    int _Asked = 0;
};

TEST_F(SFTPHostKeyPeer, ARefusedOrChangedKeyGetsNoUserAuthRequest) {
    // A user-auth request is packet type 50; sshd names its user then.
    const auto UserAuth = [](const QByteArray &Log) {
        return Log.contains("receive packet: type 50") || Log.contains("userauth-request") ||
               Log.contains(sshtest::SSHTestUser().toUtf8());
    };
    bool Raised = false;

    _Accept = false;
    const QByteArray Refused = Connect({}, Raised);
    EXPECT_TRUE(Raised);
    EXPECT_EQ(_Asked, 1);
    EXPECT_TRUE(Refused.contains("KEX done")) << "no key exchange: " << Refused.toStdString();
    EXPECT_FALSE(UserAuth(Refused)) << Refused.toStdString();
    EXPECT_TRUE(Refused.contains("Disconnected from")) << Refused.toStdString();
    QCoreApplication::processEvents();

    // A changed key is refused without a question, even by a user who
    // would say Yes to any.
    _Accept = true;
    const QByteArray Changed = Connect(OtherKeyForTheServer(), Raised);
    EXPECT_TRUE(Raised);
    EXPECT_EQ(_Asked, 1);
    EXPECT_TRUE(Changed.contains("KEX done")) << "no key exchange: " << Changed.toStdString();
    EXPECT_FALSE(UserAuth(Changed)) << Changed.toStdString();

    // Accepted, the user's key logs on: the same log shows the request.
    const QByteArray Accepted = Connect({}, Raised);
    EXPECT_FALSE(Raised);
    EXPECT_EQ(_Asked, 2);
    EXPECT_TRUE(UserAuth(Accepted)) << Accepted.toStdString();
    EXPECT_TRUE(Accepted.contains("Accepted publickey")) << Accepted.toStdString();
}

} // namespace
