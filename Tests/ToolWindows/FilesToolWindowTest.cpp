// The Files window on a scratch folder: its popup shows only the entries
// that can run on the selection, a double click opens the selected files and
// skips folders, and the folder it shows is what it remembers.
#include "Support/FileTreePopup.h"
#include "Support/TestStrings.h"

#include "Collections/Exception_y.h"
#include "Collections/Hooks_y.h"
#include "Collections/StringList_y.h"
#include "Controls/ActionBars_y.h"
#include "Controls/EditW_y.h"
#include "ModelView/ModelD_y.h"
#include "Platform/Secrets/SecretStore.h"
#include "System/Tarnwick_y.h"
#include "ToolWindows/FilesToolWindow_y.h"
#include "Windows/BoundViews/ComboBoxView_y.h"
#include "Windows/Dialogs/Dialogs_xT.h"
#include "Windows/Dialogs/ServersComboBox_y.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace FilesToolWindowTests {

using testsupport::S;

class FilesWindow : public testing::Test {
protected:
    void SetUp() override {
        Root = QDir(Dir.path()).canonicalPath();
        ASSERT_TRUE(QDir().mkpath(Root + QStringLiteral("/sub")));
        for (const char *name : {"/a.xml", "/b.xml"}) {
            QFile f(Root + QLatin1String(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        Window.OpenWindow();
        Window.OpenByPathOrURL(Root);
    }
    Ref<IyTreeNode> Node(const QString &Caption) {
        for (Ref<IyTreeNode> c = Window.FilesTreeView->getRootNode()->getTreeNode()->getFirstChild(); c;
             c = c->getNextSibling())
            if (c->getCaptionW() == Caption)
                return c;
        return nullptr;
    }
    void Select(std::initializer_list<const char *> Captions) {
        TTreeViewExtra *view = Window.FilesTreeView->getTreeView()->getTreeViewExtra();
        view->selectionModel()->clearSelection();
        for (const char *caption : Captions)
            view->selectionModel()->select(Window.FilesTreeView->getTreeView()->getTreeViewItems()->IndexOf(
                                               Node(QString::fromLatin1(caption))->getTreeNode()),
                                           QItemSelectionModel::Select);
    }
    // The captions of the entries the popup would show, separators left out.
    std::string Shown() { return testsupport::ShownPopupEntries(Window.getPopupEntries()); }

    QTemporaryDir Dir;
    QString Root;
    TyFilesToolWindow Window;
};

TEST_F(FilesWindow, ThePopupShowsOnlyWhatCanRunOnTheSelection) {
    Select({"sub"});
    EXPECT_EQ(Shown(), "New File, New Folder, Delete Folder, Rename Folder, Validate Folder, Copy Path, Copy URL");
    Select({"a.xml"});
    EXPECT_EQ(Shown(), "Delete File, Rename File, Validate File, Copy Path, Copy URL, Read-Only");
    Select({"a.xml", "b.xml"});
    EXPECT_EQ(Shown(), "");
}

// The toolbar's two buttons are pictures with their names as hints.
TEST_F(FilesWindow, TheToolbarButtonsShowPicturesNotCaptions) {
    Window.show();
    const QList<TyToolbarButton *> buttons = Window.ActionToolBar->findChildren<TyToolbarButton *>();
    ASSERT_EQ(buttons.size(), 2);
    for (TyToolbarButton *button : buttons) {
        EXPECT_FALSE(button->getShowCaption()) << button->defaultAction()->text().toStdString();
        EXPECT_EQ(button->GetImageSize(), QSize(16, 16));
        EXPECT_EQ(button->HintText(), button->defaultAction()->text());
    }
    Window.hide();
}

TEST_F(FilesWindow, ADoubleClickOpensTheSelectedFilesSkipsFoldersAndFocusesTheDocument) {
    QStringList opened;
    int focused = 0;
    const TyApplicationFacadeTargets saved = ApplicationFacadeTargets();
    TyApplicationFacadeTargets targets = saved;
    targets.FilesOpenURL = [&](const Ref<IyURL> &URL, QString &) {
        opened << URL->getFileNameExt();
        return true;
    };
    targets.ActiveEditorSetFocus = [&] { ++focused; };
    SetApplicationFacadeTargets(targets);
    const auto restore = qScopeGuard([&] { SetApplicationFacadeTargets(saved); });
    Select({"a.xml", "sub", "b.xml"});
    Window.FilesTreeView->OnLeftButtonDoubleClick(Window.FilesTreeView);
    EXPECT_EQ(testsupport::Joined(opened), "a.xml | b.xml");
    EXPECT_EQ(focused, 1);
}

TEST_F(FilesWindow, RemembersTheFolderItShowsAndNothingOfOneThatFailed) {
    EXPECT_EQ(S(Window.getCurrentPathOrURL()), S(Root + u'/'));
    EXPECT_TRUE(Window.FilesTreeView->getIsOpen());
    try {
        Window.OpenByPathOrURL(Root + QStringLiteral("/gone"));
        FAIL() << "a missing folder opened";
    } catch (const QuintleException &E) {
        EXPECT_NE(S(E.getMessageW()).find("Cannot open the folder."), std::string::npos) << S(E.getMessageW());
    }
    EXPECT_EQ(S(Window.getCurrentPathOrURL()), "");
    EXPECT_FALSE(Window.FilesTreeView->getIsOpen());
}

// What the window said: errors and message boxes alike.
QStringList gFilesShown;
void RecordFilesShown(const QString &Message) { gFilesShown << Message; }

// The servers box over a servers list of the window's own.
class FilesWindowServers : public FilesWindow {
protected:
    void SetUp() override {
        ResetSecretStore(false);
        FilesWindow::SetUp();
        Servers.setFileName(QStringLiteral("Servers.xml"));
        Servers.setXPath(QStringLiteral("TN:servers"));
        Rows()->Clear(0);
        Window.ServersComboBox->setModel(&Servers);
        gFilesShown.clear();
        SetShowExceptionHandler(RecordFilesShown);
        SetMessageBoxHook([](TyMessageKind, TyMessageButtons, const QString &, const QString &Text) {
            gFilesShown << Text;
            return idOK;
        });
    }
    void TearDown() override {
        SetShowExceptionHandler(nullptr);
        SetMessageBoxHook(nullptr);
        SetDialogAnswerHook(nullptr);
        Rows()->Clear(0);
    }
    Ref<IyStringList> Rows() { return Servers.GetAsMV()->getAsList(); }

    TyModelD Servers;
    QStringList &Shown = gFilesShown;
};

// Picking a stored server from the list, or typing a folder and Return,
// shows that folder in the tree; a remote server, whose back end is not
// there, closes the tree with a message and no password anywhere.
TEST_F(FilesWindowServers, TheChosenServerOrFolderIsShownInTheTree) {
    Rows()->InsertAtEnd({QStringLiteral("Scratch"), Root + QStringLiteral("/sub"), QString(), QStringLiteral("pw"),
                         QStringLiteral("true")});
    Rows()->InsertAtEnd({QStringLiteral("Remote"), QStringLiteral("ftps://127.0.0.1:1/a/"), QStringLiteral("anna"),
                         QStringLiteral("secret"), QStringLiteral("true")});
    TComboBoxW *box = Window.ServersComboBox->getComboBoxView()->getComboBoxW();
    box->setItemIndex(0);
    box->OnRollUp(box);
    EXPECT_TRUE(Window.FilesTreeView->getIsOpen());
    EXPECT_EQ(S(Window.getCurrentPathOrURL()), S(Root + QStringLiteral("/sub/")));
    EXPECT_EQ(S(Window.RememberedPlace()), "Scratch");

    Window.ServersComboBox->getComboBoxView()->setCurrentText(Root);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(box->getEditW(), &enter);
    EXPECT_EQ(S(Window.getCurrentPathOrURL()), S(Root + u'/'));
    EXPECT_EQ(S(Window.RememberedPlace()), S(Root + u'/'));
    EXPECT_TRUE(Shown.isEmpty()) << S(Shown.join(u'|'));

    box->setItemIndex(1);
    box->OnRollUp(box);
    EXPECT_FALSE(Window.FilesTreeView->getIsOpen());
    ASSERT_EQ(Shown.size(), 1);
    EXPECT_TRUE(Shown[0].contains(u"Cannot open the folder.")) << S(Shown[0]);
    EXPECT_FALSE(Shown[0].contains(u"secret")) << S(Shown[0]);
}

// A URL typed with a password is shown, remembered and reported without it.
TEST_F(FilesWindowServers, NoPasswordIsRememberedOrShown) {
    EXPECT_THROW(Window.OpenByPathOrURL(QStringLiteral("ftps://anna:secret@127.0.0.1:1/a/")), QuintleException);
    EXPECT_FALSE(Window.ServersComboBox->getComboBoxView()->getCurrentText().contains(u"secret"));
    EXPECT_FALSE(Window.ServersComboBox->getCurrentItem()->getName().contains(u"secret"));
    EXPECT_FALSE(Window.RememberedPlace().contains(u"secret")) << S(Window.RememberedPlace());

    // A stored server is remembered by name; its password stays in the list.
    Rows()->InsertAtEnd({QStringLiteral("Scratch"), Root, QString(), QStringLiteral("secret"), QStringLiteral("true")});
    Window.OpenByServerName(QStringLiteral("Scratch"));
    EXPECT_TRUE(Window.FilesTreeView->getIsOpen());
    EXPECT_EQ(S(Window.RememberedPlace()), "Scratch");
    EXPECT_FALSE(Window.getCurrentPathOrURL().contains(u"secret"));
}

// Add Server proposes the selected file's folder; a name already stored is
// refused and the dialog comes back with what was typed; the new server can
// then be chosen.
TEST_F(FilesWindowServers, AddServerKeepsTheTypedValuesAfterADuplicateName) {
    Rows()->InsertAtEnd({QStringLiteral("Work"), QStringLiteral("/srv"), QString(), QString(), QStringLiteral("true")});
    Select({"a.xml"});
    QStringList dialogs;
    int runs = 0;
    SetDialogAnswerHook([&](QObject &Form) {
        const auto edit = [&Form](const char *Name) { return Form.findChild<TEditW *>(QString::fromLatin1(Name)); };
        dialogs << edit("ServerName")->getText() + u'|' + edit("ServerPathOrURL")->getText() + u'|' +
                       edit("Password")->getText();
        if (++runs == 1) {
            edit("ServerName")->setText(QStringLiteral("Work"));
            edit("Password")->setText(QStringLiteral("pw"));
        } else if (runs == 2) {
            edit("ServerName")->setText(QStringLiteral("Scratch"));
        } else {
            return idCancel;
        }
        return idOK;
    });
    Window.AddServerAction->Execute();
    ASSERT_EQ(dialogs.size(), 2);
    EXPECT_EQ(S(dialogs[0]), S(QStringLiteral("Server name|") + Root + QStringLiteral("/|")));
    EXPECT_EQ(S(dialogs[1]), S(QStringLiteral("Work|") + Root + QStringLiteral("/|pw")));
    ASSERT_EQ(Shown.size(), 1);
    EXPECT_TRUE(Shown[0].startsWith(u"Cannot add server \"Work\".")) << S(Shown[0]);
    ASSERT_EQ(Rows()->getCount0(), 2);
    EXPECT_EQ(S(Rows()->getValueByIndex(1, 0)), "Scratch");

    Window.OpenByServerName(QStringLiteral("Scratch"));
    EXPECT_EQ(S(Window.getCurrentPathOrURL()), S(Root + u'/'));
}

} // namespace FilesToolWindowTests
