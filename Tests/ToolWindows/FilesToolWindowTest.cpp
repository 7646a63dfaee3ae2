// The Files window on a scratch folder: its popup shows only the entries
// that can run on the selection, a double click opens the selected files and
// skips folders, and the folder it shows is what it remembers.
#include "Support/TestStrings.h"

#include "Collections/Exception_y.h"
#include "System/Tarnwick_y.h"
#include "ToolWindows/FilesToolWindow_y.h"
#include "Windows/Controls/ActionBars_y.h"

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
    std::string Shown() {
        QStringList shown;
        for (TActionW *action : Window.getPopupEntries())
            if (action) {
                action->Update();
                if (action->isVisible())
                    shown << action->getCaptionW();
            }
        return shown.join(QStringLiteral(", ")).toStdString();
    }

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

} // namespace FilesToolWindowTests
