// What a server whose certificate fails verification has received by the
// time the user is asked to trust it, and after the answer: loopback https
// and FTPS servers that write down every byte they get (tlslog.py), first
// with one self-signed certificate, then, on the same port, with another.
#include "RemoteServersSupport.h"

#include "Remote/FileSystemFTPS_y.h"
#include "Remote/FileSystemWebDAV_y.h"
#include "Remote/LoginManager_y.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <optional>

namespace {

using remotetest::Raised;
using remotetest::ReadFileBytes;
using remotetest::ReadURL;

struct TyAsked {
    int Count = 0;
    // What the server had received when the question came.
    QByteArray Received;
    // Transfers under way then: the box must not wait inside one's progress.
    int Transfers = 0;
    // What the box says of the certificate.
    QString Details;
};

class CertificateQuestion : public ::testing::TestWithParam<const char *> {
protected:
    void SetUp() override {
        RegisterWebDAVFileSystem();
        RegisterFTPSFileSystem();
        ASSERT_TRUE(_Root.HasCA);
        for (const char *Name : {"first.example", "changed.example"})
            ASSERT_TRUE(remotetest::RunServersScript(
                {QStringLiteral("selfsigned"), _Root.Path() + QStringLiteral("/ca"), QString::fromUtf8(Name)}));
        // The login dialog, answered once with the password the servers take.
        SetLoginHooks({[] { return true; },
                       [this](const QString &, QString &UserName, QString &Password, bool) {
                           if (_LoggedOn++ > 0)
                               return false;
                           UserName = QStringLiteral("anna");
                           Password = QStringLiteral("secret");
                           return true;
                       }});
        ForgetAcceptedCertificates();
        _Progress = SetTransferProgressHooks(
            {[this](const QString &) { ++_Transfers; }, [](Int64, Int64) { return true; }, [this] { --_Transfers; }});
    }
    void TearDown() override {
        SetTransferProgressHooks(_Progress);
        SetCertificateHooks({});
        SetLoginHooks({});
        ForgetAcceptedCertificates();
    }

    bool FTP() const { return QString::fromUtf8(GetParam()) == u"ftps"; }

    // All a server may get before the question, on the failed connection of
    // the user's transfer and on the one that reads the certificate: the TLS
    // handshake (which the logger does not write down), on an FTP server
    // after the one plain command that starts it. Not even an anonymous
    // log-on.
    std::string SeenBeforeTheAnswer() const { return FTP() ? "AUTH TLS\r\nAUTH TLS\r\n" : ""; }

    // A logging server on the test's port with the certificate made for Name.
    void StartServer(const char *Name) {
        _Server.reset();
        const QString Cert = _Root.Path() + QStringLiteral("/ca/") + QString::fromUtf8(Name);
        _Server.emplace(_Root.Path() + u'/' + QString::fromUtf8(Name), QStringLiteral("tlslog"),
                        QStringList{QString::fromUtf8(GetParam()), QString::number(_Port), Cert}, _Port);
        ASSERT_TRUE(_Server->Started) << _Server->Output().toStdString();
    }
    // What the box must show of the certificate made for Name: the name it
    // was made for, and its fingerprint as openssl reads it from the file.
    void ExpectDetailsOf(const char *Name, const TyAsked &Asked) const {
        QProcess OpenSSL;
        OpenSSL.start(QStringLiteral("openssl"),
                      {QStringLiteral("x509"), QStringLiteral("-noout"), QStringLiteral("-fingerprint"),
                       QStringLiteral("-sha256"), QStringLiteral("-in"),
                       _Root.Path() + QStringLiteral("/ca/") + QString::fromUtf8(Name) + QStringLiteral(".pem")});
        ASSERT_TRUE(OpenSSL.waitForFinished());
        const QString Line = QString::fromLatin1(OpenSSL.readAllStandardOutput()).trimmed();
        const QString Fingerprint = Line.mid(Line.indexOf(u'=') + 1);
        ASSERT_FALSE(Fingerprint.isEmpty()) << Line.toStdString();
        EXPECT_TRUE(Asked.Details.contains(QStringLiteral("Subject: CN = ") + QString::fromUtf8(Name)))
            << Asked.Details.toStdString();
        EXPECT_TRUE(Asked.Details.contains(QStringLiteral("fingerprint: ") + Fingerprint))
            << Asked.Details.toStdString();
    }
    QByteArray Received() const { return ReadFileBytes(_Server->Dir + QStringLiteral("/received.log")); }

    void Answer(bool Trust, TyAsked &Asked) {
        SetCertificateHooks({[this, Trust, &Asked](const QString &, const QString &Details) {
                                 ++Asked.Count;
                                 Asked.Details = Details;
                                 Asked.Received = Received();
                                 Asked.Transfers = _Transfers;
                                 return Trust;
                             },
                             nullptr});
    }

    // Reads a file as the user anna.
    std::string Read() {
        const QString URL = (FTP() ? QStringLiteral("ftps://") : QStringLiteral("https://")) +
                            QStringLiteral("anna@127.0.0.1:%1/dav/doc.xml").arg(_Port);
        return Raised([&] { ReadURL(URL); });
    }

    remotetest::TyTestServerRoot _Root;
    int _Port = remotetest::FreePort();
    int _LoggedOn = 0;
    int _Transfers = 0;
    TyTransferProgressHooks _Progress;
    std::optional<remotetest::TyTestServer> _Server;
};

// Nothing of the user's, neither name, password nor path, reaches a server
// before its certificate is trusted; refused, it never does. The question
// waits outside any transfer.
TEST_P(CertificateQuestion, ComesBeforeAnyByteOfTheUsers) {
    const auto NothingOfTheUsers = [](const QByteArray &Bytes) {
        return !Bytes.contains("anna") && !Bytes.contains("secret") && !Bytes.contains("YW5uYT") &&
               !Bytes.contains("/dav") && !Bytes.contains("doc.xml");
    };

    // A first certificate, trusted when asked: then the log-on goes through.
    StartServer("first.example");
    TyAsked First;
    Answer(true, First);
    Read();
    EXPECT_EQ(First.Count, 1);
    EXPECT_EQ(First.Transfers, 0);
    EXPECT_TRUE(NothingOfTheUsers(First.Received)) << First.Received.toStdString();
    EXPECT_EQ(First.Received.toStdString(), SeenBeforeTheAnswer());
    ExpectDetailsOf("first.example", First);
    const QByteArray AfterTrust = Received();
    EXPECT_TRUE(AfterTrust.contains(FTP() ? "PASS secret" : "Authorization: Basic YW5uYTpzZWNyZXQ="))
        << AfterTrust.toStdString();

    // Another certificate on the same port, a man in the middle, refused.
    StartServer("changed.example");
    TyAsked Changed;
    Answer(false, Changed);
    EXPECT_NE(Read(), "<nothing raised>");
    EXPECT_EQ(Changed.Count, 1);
    EXPECT_EQ(Changed.Transfers, 0);
    EXPECT_EQ(Changed.Received.toStdString(), SeenBeforeTheAnswer());
    ExpectDetailsOf("changed.example", Changed);
    EXPECT_TRUE(NothingOfTheUsers(Received())) << Received().toStdString();
}

INSTANTIATE_TEST_SUITE_P(HTTPSAndFTPS, CertificateQuestion, ::testing::Values("https", "ftps"),
                         [](const auto &Info) { return std::string(Info.param); });

} // namespace
