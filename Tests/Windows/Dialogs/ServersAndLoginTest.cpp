// The login, open-URL, manage-servers and add-server dialogs: what each
// enables, what it keeps, and that no password reaches a URL, the history or
// a settings file.
#include "DialogTestSupport.h"

#include "Controls/EditW_y.h"
#include "ModelView/ModelD_y.h"
#include "Platform/Secrets/SecretStore.h"
#include "System/Folders_y.h"
#include "System/Settings_y.h"
#include "Windows/BoundViews/ComboBoxView_y.h"
#include "Windows/BoundViews/EditView_y.h"
#include "Windows/BoundViews/ListView_y.h"
#include "Windows/Dialogs/LoginDialog_y.h"
#include "Windows/Dialogs/OpenURLDialog_y.h"
#include "Windows/Dialogs/ServersDialog_y.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using dialogtest::TyAnswerHookScope;
using dialogtest::TyMessageBoxScope;

// Name in the per-user settings, or in the default project's folder.
QByteArray UserSettingsFile(const char *Name, bool Project = false) {
    QFile file(
        (Project ? UserPathProject(TyTrailingDelimiter::tdInclude) : UserPathSettings(TyTrailingDelimiter::tdInclude)) +
        QString::fromLatin1(Name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(LoginDialog, FocusAndOKFollowTheUserName) {
    TyLoginDialog *dialog = GetLoginDialog();
    EXPECT_TRUE(dialog->findChild<TEditW *>(QStringLiteral("PasswordEditW"))->getPassword());
    dialog->setUserName(QStringLiteral("anna"));
    EXPECT_EQ(dialog->getDefaultFocus()->objectName(), u"PasswordEditW");
    EXPECT_TRUE(dialog->getOKEnabled());
    dialog->setUserName(QString());
    EXPECT_EQ(dialog->getDefaultFocus()->objectName(), u"UserNameEditW");
    EXPECT_FALSE(dialog->getOKEnabled());
}

TEST(OpenURLDialog, TypedTextBecomesTheURLToOpen) {
    const struct {
        const char *Typed;
        const char *URL; // empty: Open stays disabled
        bool DroppedPassword;
    } cases[] = {
        {"\"/tmp/a b.xml\"", "file:///tmp/a%20b.xml", false},
        {"  'http://h/x/../a.xml'  ", "http://h/a.xml", false},
        {"ftps://anna:s3cret@127.0.0.1/a.xml", "ftps://anna@127.0.0.1/a.xml", true},
        {"'", "", false},
        {"http://h/folder/", "", false},
    };
    TOpenURLDialog *dialog = GetOpenURLDialog();
    for (const auto &c : cases) {
        dialog->getURLComboBoxView()->setCurrentText(QString::fromUtf8(c.Typed));
        const bool enabled = *c.URL != 0;
        EXPECT_EQ(dialog->getOpenEnabled(), enabled) << c.Typed;
        if (!enabled)
            continue;
        dialog->OpenActionExecute();
        EXPECT_EQ(dialog->getURL().toStdString(), c.URL) << c.Typed;
        EXPECT_EQ(dialog->getDroppedPassword(), c.DroppedPassword) << c.Typed;
    }
}

// Newest first, one entry per URL (letter case counts), ten at most, and
// never a password, in the dialog or in "Workspace.xml".
TEST(OpenURLDialog, HistoryKeepsTenURLsWithoutPasswords) {
    TOpenURLDialog *dialog = GetOpenURLDialog();
    const auto Open = [dialog](const QString &URL) {
        dialog->getURLComboBoxView()->setCurrentText(URL);
        dialog->OpenActionExecute();
    };
    const auto History = [dialog] {
        const Ref<IyStringList> list = dialog->getURLHistoryModel()->GetAsMV()->getAsList();
        QStringList r;
        for (int32_t i = 0; i < list->getCount0(); ++i)
            r << list->getValueByIndex(i, 0);
        return r;
    };
    for (int i = 1; i <= 11; ++i)
        Open(QStringLiteral("http://h/%1.xml").arg(i));
    Open(QStringLiteral("http://h/5.xml"));
    Open(QStringLiteral("http://h/A.xml"));
    Open(QStringLiteral("http://h/a.xml"));
    Open(QStringLiteral("ftps://anna:s3cret@127.0.0.1/a.xml"));
    const QStringList history = History();
    ASSERT_EQ(history.size(), 10);
    EXPECT_EQ(history.mid(0, 5), QStringList({QStringLiteral("ftps://anna@127.0.0.1/a.xml"),
                                              QStringLiteral("http://h/a.xml"), QStringLiteral("http://h/A.xml"),
                                              QStringLiteral("http://h/5.xml"), QStringLiteral("http://h/11.xml")}));
    EXPECT_EQ(history.count(QStringLiteral("http://h/5.xml")), 1);
    EXPECT_FALSE(history.contains(QStringLiteral("http://h/1.xml")));

    Settings()->SaveAll(false);
    const QByteArray saved = UserSettingsFile("Workspace.xml", true);
    EXPECT_TRUE(saved.contains("ftps://anna@127.0.0.1/a.xml")) << saved.toStdString();
    EXPECT_FALSE(saved.contains("s3cret"));
}

class ServersDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSecretStore(false);
        _Servers.setFileName(QStringLiteral("Servers.xml"));
        _Servers.setXPath(QStringLiteral("TN:servers"));
        _Servers.GetAsMV()->getAsList()->Clear(0);
        _Dialog = GetServersDialog(&_Servers);
    }
    Ref<IyStringList> List() { return _Servers.GetAsMV()->getAsList(); }
    // Runs the dialog with Work as the person using it; the modal result.
    int Run(const std::function<int(TyServersDialog *)> &Work) {
        TyAnswerHookScope answer([this, &Work](QObject &) { return Work(_Dialog); });
        return _Dialog->ShowModal();
    }

    TyModelD _Servers;
    TyServersDialog *_Dialog = nullptr;
    QStringList _Boxes;
    TyMessageBoxScope _BoxScope{[this](TyMessageKind, TyMessageButtons, const QString &, const QString &Text) {
        _Boxes << Text;
        return idOK;
    }};
};

TEST_F(ServersDialogTest, CancelUndoesAndOKKeepsANewServer) {
    EXPECT_EQ(Run([](TyServersDialog *D) {
                  D->NewActionExecute();
                  return idCancel;
              }),
              idCancel);
    EXPECT_EQ(List()->getCount0(), 0);

    EXPECT_EQ(Run([](TyServersDialog *D) {
                  D->NewActionExecute();
                  D->getFolderEV()->getEditW()->setText(QStringLiteral("$(User.Path.Home)"));
                  D->getFolderEV()->ChangeEvent(D->getFolderEV()->getEditW());
                  EXPECT_FALSE(D->OKActionExecute()); // Return in the name being edited ends the edit
                  return D->OKActionExecute() ? idOK : idCancel;
              }),
              idOK);
    ASSERT_EQ(List()->getCount0(), 1);
    EXPECT_EQ(List()->getValueByIndex(0, 0), u"Untitled");
    EXPECT_EQ(List()->getValueByIndex(0, 1), u"$(User.Path.Home)");
    EXPECT_EQ(List()->getValueByIndex(0, 4), u"true");
    EXPECT_TRUE(_Boxes.isEmpty());
}

// A server without a name or a folder is said and OK does not end the
// dialog; the edit can then be finished and kept.
TEST_F(ServersDialogTest, EmptyNamesAndFoldersAreRefused) {
    List()->InsertAtEnd({QStringLiteral("Work"), QStringLiteral("/srv"), QString(), QString(), QStringLiteral("true")});
    List()->InsertAtEnd({QStringLiteral("Empty"), QString(), QString(), QString(), QStringLiteral("true")});
    List()->InsertAtEnd({QString(), QStringLiteral("/tmp"), QString(), QString(), QStringLiteral("true")});
    bool firstOK = true;
    EXPECT_EQ(Run([&](TyServersDialog *D) {
                  firstOK = D->OKActionExecute();
                  EXPECT_EQ(D->getNameListView()->getCurrentIndex(), 1);
                  D->DeleteActionExecute();
                  EXPECT_FALSE(D->OKActionExecute());
                  D->DeleteActionExecute();
                  return D->OKActionExecute() ? idOK : idCancel;
              }),
              idOK);
    EXPECT_FALSE(firstOK);
    ASSERT_EQ(_Boxes.size(), 2);
    EXPECT_TRUE(_Boxes[0].contains(u"\"Empty\"")) << _Boxes[0].toStdString();
    EXPECT_EQ(_Boxes[1], u"Every server needs a name.");
    EXPECT_EQ(List()->getCount0(), 1);
}

TEST_F(ServersDialogTest, CloneAndDeleteNeedACurrentServer) {
    List()->InsertAtEnd({QStringLiteral("Work"), QStringLiteral("/srv"), QStringLiteral("anna"), QStringLiteral("pw"),
                         QStringLiteral("false")});
    Run([](TyServersDialog *D) {
        D->getNameListView()->setCurrentIndex(0);
        D->CloneActionExecute();
        EXPECT_EQ(D->getNameListView()->getCurrentIndex(), 1);
        D->DeleteActionExecute();
        D->getNameListView()->setCurrentIndex(0);
        D->DeleteActionExecute();
        EXPECT_FALSE(D->getCloneEnabled());
        EXPECT_FALSE(D->getDeleteEnabled());
        return idCancel;
    });
    EXPECT_EQ(List()->getCount0(), 1);
    EXPECT_EQ(List()->getValueByIndex(0, 3), u"pw");
}

// The add-server dialog proposes the place and user of a URL but never a
// password, and shows itself again with the typed values after a refusal.
TEST_F(ServersDialogTest, AddServerProposesNoPasswordAndRefusesDuplicates) {
    List()->InsertAtEnd({QStringLiteral("Work"), QStringLiteral("/srv"), QString(), QString(), QStringLiteral("true")});
    QStringList shown;
    int runs = 0;
    TyAnswerHookScope answer([&](QObject &Form) {
        const auto Edit = [&Form](const char *Name) { return Form.findChild<TEditW *>(QString::fromLatin1(Name)); };
        shown << Edit("ServerName")->getText() + u'|' + Edit("ServerPathOrURL")->getText() + u'|' +
                     Edit("UserName")->getText() + u'|' + Edit("Password")->getText();
        if (++runs == 1)
            Edit("ServerName")->setText(QStringLiteral("Work"));
        else if (runs == 2)
            Edit("ServerName")->setText(QString());
        else
            Edit("ServerName")->setText(QStringLiteral("Home"));
        Edit("Password")->setText(QStringLiteral("pw"));
        return idOK;
    });
    EXPECT_TRUE(ShowAddServerDialog(&_Servers, New<CyURL>(QStringLiteral("ftps://anna@h:990/dir/a.xml"))));
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0], u"Server name|ftps://h:990/dir/|anna|");
    EXPECT_EQ(shown[1], u"Work|ftps://h:990/dir/|anna|pw");
    ASSERT_EQ(_Boxes.size(), 2);
    EXPECT_TRUE(_Boxes[0].startsWith(u"Cannot add server \"Work\"."));
    ASSERT_EQ(List()->getCount0(), 2);
    EXPECT_EQ(List()->getValueByIndex(1, 0), u"Home");
    EXPECT_EQ(List()->getValueByIndex(1, 3), u"pw");

    Settings()->SaveAll(false);
    const QByteArray saved = UserSettingsFile("Servers.xml");
    EXPECT_TRUE(saved.contains("<name>Home</name>")) << saved.toStdString();
    EXPECT_FALSE(saved.contains(">pw<")) << saved.toStdString();
}

} // namespace
