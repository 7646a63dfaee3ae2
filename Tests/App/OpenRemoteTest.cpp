// Opening a document on a server that asks: a log-on or certificate the user
// refuses is asked once and ends the open (apache2 with WebDAV on 127.0.0.1).
#include "../Remote/RemoteServersSupport.h"
#include "EditorWindowsSupport.h"

#include "Remote/FileSystemWebDAV_y.h"
#include "Remote/LoginManager_y.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

class OpenRemoteRefused : public TyEditorWindowsTest {
protected:
    static void SetUpTestSuite() {
        RegisterWebDAVFileSystem();
        _Root = new remotetest::TyTestServerRoot;
        if (_Root->HasCA)
            _Apache.emplace(_Root->Path(), QStringLiteral("webdav"),
                            QStringList{QString::number(_HTTP), QString::number(_HTTPS)}, _HTTPS);
    }
    static void TearDownTestSuite() {
        _Apache.reset();
        delete _Root;
        _Root = nullptr;
    }
    void SetUp() override {
        TyEditorWindowsTest::SetUp();
        ASSERT_TRUE(_Apache && _Apache->Started) << "apache2 with mod_dav did not start";
        remotetest::WriteFileBytes(_Apache->Dir + QStringLiteral("/www/private/doc.xml"), "<doc/>");
        remotetest::WriteFileBytes(_Apache->Dir + QStringLiteral("/www/open.xml"), "<open/>");
        SetLoginHooks({[] { return true; },
                       [this](const QString &, QString &, QString &, bool) {
                           ++_LogOnsAsked;
                           return false;
                       }});
    }
    void TearDown() override {
        SetLoginHooks({});
        SetCertificateHooks({});
        ForgetAcceptedCertificates();
        TyEditorWindowsTest::TearDown();
    }
    QString Secure(const char *Path) const {
        return QStringLiteral("https://anna@127.0.0.1:%1%2").arg(_HTTPS).arg(QLatin1String(Path));
    }

    static inline remotetest::TyTestServerRoot *_Root = nullptr;
    static inline std::optional<remotetest::TyTestServer> _Apache;
    static inline const int _HTTP = remotetest::FreePort();
    static inline const int _HTTPS = remotetest::FreePort();
    int _LogOnsAsked = 0;
    int _CertificatesAsked = 0;
};

TEST_F(OpenRemoteRefused, CancelAtTheLogOnOrNoToTheCertificateIsAskedOnceAndEndsTheOpen) {
    const struct {
        const char *Name;
        const char *Path;
        bool TrustCA;
        int LogOns;
        int Certificates;
    } rows[] = {
        {"log-on cancelled", "/private/doc.xml", true, 1, 0},
        {"certificate refused", "/open.xml", false, 0, 1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Name);
        _LogOnsAsked = 0;
        _CertificatesAsked = 0;
        ForgetAcceptedCertificates();
        const QString ca = row.TrustCA ? _Root->CAFile() : QString();
        SetCertificateHooks({[this](const QString &, const QString &) {
                                 ++_CertificatesAsked;
                                 return false;
                             },
                             [ca] { return ca; }});
        QString error;
        EXPECT_FALSE(_Files->OpenURL(New<CyURL>(Secure(row.Path)), error, nullptr));
        EXPECT_EQ(_LogOnsAsked, row.LogOns);
        EXPECT_EQ(_CertificatesAsked, row.Certificates);
        // The message names what was not opened.
        EXPECT_TRUE(error.contains(QLatin1String(row.Path).mid(1))) << error.toStdString();
        EXPECT_EQ(_Files->getCount(), 0);
    }
}

} // namespace
