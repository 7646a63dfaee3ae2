// Passwords in settings files: the file keeps a key, the secret store the
// text (here its run-only form, as on a machine without a Secret Service).
#include "Collections/Hooks_y.h"
#include "Platform/Secrets/SecretStore.h"
#include "System/Folders_y.h"
#include "System/Settings_y.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using enum TyTrailingDelimiter;

const QString cPasswordXPath = QStringLiteral("/TN:servers/TN:server/TN:password");

QByteArray ServersFileBytes() {
    QFile file(UserPathSettings(tdInclude) + QStringLiteral("Servers.xml"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteServersFile(const QByteArray &Password) {
    QDir().mkpath(UserPathSettings(tdExclude));
    QFile file(UserPathSettings(tdInclude) + QStringLiteral("Servers.xml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<servers xmlns=\"http://tarnwick.example/settings/Servers\" version=\"1\">\n"
               "<server><name>Work</name><path_or_url>ftps://anna@127.0.0.1/</path_or_url>"
               "<user_name>anna</user_name>" +
               Password + "<passive>true</passive></server>\n</servers>\n");
}

class SettingsPasswordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir(UserPathSettings(tdExclude)).removeRecursively();
        ResetSecretStore(false);
        SetMessageBoxHook([this](TyMessageKind, TyMessageButtons, const QString &, const QString &Text) {
            _Boxes << Text;
            return idOK;
        });
    }
    void TearDown() override {
        SetMessageBoxHook(nullptr);
        ResetSecretStore(false);
    }
    // What a new run of the program reads.
    static Ref<IyDOMNode> PasswordOfNewRun() {
        return New<CySettings>()->Open(QStringLiteral("Servers.xml"), false)->Open(cPasswordXPath);
    }

    QStringList _Boxes;
};

} // namespace

// The typed password is written nowhere in the file, is there again for the
// rest of the run, and is gone after the run when no Secret Service keeps it.
TEST_F(SettingsPasswordsTest, APasswordNeverStandsInTheFileAndLastsTheRun) {
    WriteServersFile("<password/>");
    {
        const Ref<IySettings> settings = New<CySettings>();
        settings->Open(QStringLiteral("Servers.xml"), false)->Open(cPasswordXPath)->setText(QStringLiteral("s3cr&t"));
        settings->SaveAll(false);
    }
    const QByteArray saved = ServersFileBytes();
    EXPECT_FALSE(saved.contains("s3cr")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("<password key=\"")) << saved.toStdString();

    EXPECT_EQ(PasswordOfNewRun()->getText().toStdString(), "s3cr&t");
    EXPECT_TRUE(_Boxes.isEmpty()) << _Boxes.join(u'\n').toStdString();

    ResetSecretStore(false);
    EXPECT_EQ(PasswordOfNewRun()->getText().toStdString(), "");
    EXPECT_TRUE(_Boxes.isEmpty()) << _Boxes.join(u'\n').toStdString();
}

// A key the file already has is kept; an emptied password leaves the store.
TEST_F(SettingsPasswordsTest, AKeptKeyIsReusedAndAnEmptiedPasswordIsForgotten) {
    WriteServersFile("<password key=\"k1\"/>");
    StoreSecret(QStringLiteral("Servers.xml#k1"), QStringLiteral("old"));
    const Ref<IySettings> settings = New<CySettings>();
    const Ref<IyDOMNode> password = settings->Open(QStringLiteral("Servers.xml"), false)->Open(cPasswordXPath);
    EXPECT_EQ(password->getText().toStdString(), "old");
    password->setText(QString());
    settings->SaveAll(false);
    EXPECT_TRUE(ServersFileBytes().contains("<password key=\"k1\"/>")) << ServersFileBytes().toStdString();
    EXPECT_EQ(LookupSecret(QStringLiteral("Servers.xml#k1")).toStdString(), "");
}

// A server removed with its password takes the password out of the store.
TEST_F(SettingsPasswordsTest, ARemovedPasswordLeavesTheStore) {
    WriteServersFile("<password key=\"k2\"/>");
    StoreSecret(QStringLiteral("Servers.xml#k2"), QStringLiteral("gone"));
    const Ref<IySettings> settings = New<CySettings>();
    const Ref<IyDOMNode> servers =
        settings->Open(QStringLiteral("Servers.xml"), false)->Open(QStringLiteral("/TN:servers"));
    servers->removeChild(servers->selectSingleNode(QStringLiteral("TN:server")));
    settings->SaveAll(false);
    EXPECT_EQ(LookupSecret(QStringLiteral("Servers.xml#k2")).toStdString(), "");
}

// A password written into the file by hand makes it invalid: it is set
// aside, never read as a password, and the user is told.
TEST_F(SettingsPasswordsTest, APasswordWrittenIntoTheFileIsRefused) {
    WriteServersFile("<password>plain</password>");
    const Ref<IyDOMNode> servers =
        New<CySettings>()->Open(QStringLiteral("Servers.xml"), false)->Open(QStringLiteral("/TN:servers"));
    EXPECT_FALSE(servers->getXML().contains(QStringLiteral("plain")));
    EXPECT_EQ(_Boxes.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(UserPathSettings(tdInclude) + QStringLiteral("Servers.xml")));
}

// A workspace written before the open-URL history existed still loads, with
// what it held.
TEST_F(SettingsPasswordsTest, AnOlderWorkspaceGainsTheURLHistory) {
    QDir(UserPathProject(tdExclude)).removeRecursively();
    QDir().mkpath(UserPathProject(tdExclude));
    QFile file(UserPathProject(tdInclude) + QStringLiteral("Workspace.xml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<workspace xmlns=\"http://tarnwick.example/settings/Workspace\" version=\"1\">"
               "<file_last_active><path>/a.xml</path><url/></file_last_active><file_history/>"
               "<editor_groups><editor_group_1/><editor_group_2/><editor_group_3/></editor_groups></workspace>");
    file.close();
    const Ref<IySettingsBlock> block = New<CySettings>()->Open(QStringLiteral("Workspace.xml"), false);
    EXPECT_TRUE(block->Open(QStringLiteral("/TN:workspace/TN:file_url_history")));
    EXPECT_EQ(block->Open(QStringLiteral("/TN:workspace/TN:file_last_active/TN:path"))->getText().toStdString(),
              "/a.xml");
    EXPECT_TRUE(_Boxes.isEmpty()) << _Boxes.join(u'\n').toStdString();
    EXPECT_EQ(QDir(UserPathProject(tdExclude)).entryList(QDir::Files).join(u' ').toStdString(), "Workspace.xml");
}
