// The servers box over a servers list: which folder a typed text or a stored
// server resolves to, the name it shows, and what it refuses.
#include "Collections/Exception_y.h"
#include "IO/FileSystem_y.h"
#include "IO/PathSyntax_y.h"
#include "ModelView/ModelD_y.h"
#include "Platform/Secrets/SecretStore.h"
#include "Remote/LoginManager_y.h"
#include "System/Macros_y.h"
#include "Windows/BoundViews/ComboBoxView_y.h"
#include "Windows/Dialogs/ServersComboBox_y.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QStringList gServersShown;
void RecordServersShown(const QString &Message) { gServersShown << Message; }

class ServersComboBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSecretStore(false);
        gServersShown.clear();
        SetShowExceptionHandler(RecordServersShown);
        _Servers.setFileName(QStringLiteral("Servers.xml"));
        _Servers.setXPath(QStringLiteral("TN:servers"));
        Rows()->Clear(0);
        _Box.setModel(&_Servers);
        _Box.OnBrowse = [this](TyServersComboBox *) { ++_Browsed; };
    }
    void TearDown() override {
        Rows()->Clear(0);
        SetShowExceptionHandler(nullptr);
    }
    Ref<IyStringList> Rows() { return _Servers.GetAsMV()->getAsList(); }
    void Add(const QString &Name, const QString &Path, const QString &User = {}, const QString &Password = {}) {
        Rows()->InsertAtEnd({Name, Path, User, Password, QStringLiteral("true")});
    }
    void Type(const QString &Text) { _Box.getComboBoxView()->setCurrentText(Text); }

    TyModelD _Servers;
    TyServersComboBox _Box;
    int _Browsed = 0;
};

} // namespace

// Typed text: a folder without its "/" is found; the name is the whole place
// with FullPath, else the server's protocol and host.
TEST_F(ServersComboBoxTest, TypedPlacesResolveToFolders) {
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).canonicalPath();
    const struct {
        QString Typed;
        bool FullPath;
        QString URL; // empty: no folder
        QString Name;
    } cases[] = {
        {folder, true, CyPathSyntax::ToURLSyntax(folder) + u'/', folder + u'/'},
        {QStringLiteral("ftps://anna@h:990/dir"), false, QStringLiteral("ftps://anna@h:990/dir/"),
         QStringLiteral("ftps://anna@h:990/")},
        {QStringLiteral("https://h"), true, QStringLiteral("https://h/"), QStringLiteral("https://h/")},
        {QStringLiteral("no such server"), true, QString(), QStringLiteral("no such server")},
    };
    for (const auto &c : cases) {
        const Ref<IyServersComboBoxItem> item = New<CyServersComboBoxItem>(c.Typed, c.FullPath);
        EXPECT_EQ(item->getIsValidFolderURL(), !c.URL.isEmpty()) << c.Typed.toStdString();
        EXPECT_EQ(item->getURL() ? item->getURL()->getToStr() : QString(), c.URL) << c.Typed.toStdString();
        EXPECT_EQ(item->getName(), c.Name) << c.Typed.toStdString();
        EXPECT_TRUE(item->getIsTemp());
    }
    EXPECT_THROW(New<CyServersComboBoxItem>(QStringLiteral("no such server"), true)->getValidFolderURL(),
                 QuintleException);
}

// Stored servers: the upper of two equal names, macros expanded, the user
// name in the URL, the password beside it and never in it.
TEST_F(ServersComboBoxTest, StoredServersOpenByTheirUpperName) {
    Add(QStringLiteral("Home"), QStringLiteral("$(User.Path.Home)"));
    Add(QStringLiteral("Work"), QStringLiteral("ftps://h/"), QStringLiteral("a b"), QStringLiteral("s3cret"));
    Add(QStringLiteral("Work"), QStringLiteral("ftps://other/"));
    _Box.OpenByServerName(QStringLiteral("Work"));
    const Ref<IyServersComboBoxItem> work = _Box.getCurrentItem();
    EXPECT_FALSE(work->getIsTemp());
    EXPECT_EQ(work->getURL()->getToStr(), u"ftps://a%20b@h/");
    EXPECT_EQ(work->getPassword(), u"s3cret");
    EXPECT_EQ(LoginManager()->Open(New<CyURL>(QStringLiteral("ftps://a%20b@h/doc.xml")))->getNewPassword_UNESCAPED_(),
              u"s3cret")
        << "the log-on tries the stored password";
    EXPECT_EQ(_Box.getComboBoxView()->getCurrentIndex(), 1);
    EXPECT_EQ(_Browsed, 1);

    _Box.OpenByServerName(QStringLiteral("Home"));
    const QString home = ExpandMacros(QStringLiteral("$(User.Path.Home)"));
    ASSERT_NE(home, u"$(User.Path.Home)");
    EXPECT_EQ(_Box.getCurrentItem()->getURL()->getToStr(),
              CyPathSyntax::ToURLSyntax(home) + (home.endsWith(u'/') ? "" : "/"));

    // The stored password changes: the box opens the server again.
    _Box.OpenByServerName(QStringLiteral("Work"));
    Rows()->setValueByIndex(1, 3, QStringLiteral("new"));
    _Box.ReopenByServerNameIfNeeded();
    EXPECT_EQ(_Box.getCurrentItem()->getPassword(), u"new");
    EXPECT_EQ(LoginManager()->Open(New<CyURL>(QStringLiteral("ftps://a%20b@h/doc.xml")))->getNewPassword_UNESCAPED_(),
              u"new");
    EXPECT_EQ(_Browsed, 4);
}

// A local folder stored with a user name (kept for when it moves to a
// server) still opens: the user has no place in a local URL.
TEST_F(ServersComboBoxTest, ALocalServerWithAUserNameOpensItsFolder) {
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).canonicalPath();
    Add(QStringLiteral("Local"), folder, QStringLiteral("anna"), QStringLiteral("s3cret"));
    _Box.OpenByServerName(QStringLiteral("Local"));
    const Ref<IyServersComboBoxItem> item = _Box.getCurrentItem();
    ASSERT_TRUE(item->getIsValidFolderURL());
    EXPECT_EQ(item->getURL()->getToStr(), CyPathSyntax::ToURLSyntax(folder) + u'/');
    EXPECT_NO_THROW(FileSystems()->URLToID(item->getURL())->OpenIterator(QString())->getIsDone());
}

// A word that is no server, path or URL is said and changes nothing; a
// server name that is gone closes the box.
TEST_F(ServersComboBoxTest, UnknownServersAreRefused) {
    Add(QStringLiteral("Work"), QStringLiteral("/"));
    Type(QStringLiteral("nonsense word"));
    EXPECT_FALSE(_Box.CanOpen());
    _Box.Open();
    ASSERT_EQ(gServersShown.size(), 1);
    EXPECT_EQ(gServersShown[0], u"nonsense word\r\n\r\nUnknown server.");
    EXPECT_EQ(_Browsed, 0);

    _Box.OpenByServerName(QStringLiteral("Gone"));
    EXPECT_EQ(_Box.getCurrentItem()->getName(), u"");
    EXPECT_EQ(_Browsed, 1);
}
