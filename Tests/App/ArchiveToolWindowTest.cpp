// The Archive window over archives made on the spot: it takes a drop of
// exactly one archive file copied, shows the archive's entries, keeps Copy
// Path off for them and opens the selected entries by their "zip:" URLs.
#include "Remote/ZipRemoteSupport.h"
#include "Support/FileTreePopup.h"

#include "Controls/ActionBars_y.h"
#include "Drawing/DropTarget_y.h"
#include "Remote/FileSystemZip_y.h"
#include "System/Tarnwick_y.h"
#include "ToolWindows/ArchiveToolWindow_y.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

namespace ArchiveToolWindowTests {

using testsupport::S;
using ziptest::CyZipFolder;

// Each test gets its own archive and its own window, opened with no archive in it. The tests call
// the window's handlers directly, with event objects they make themselves, or open an archive by
// URL, and then read the result back from the tree by node captions.
class ArchiveWindow : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterZipFileSystem(); }

    void SetUp() override {
        // One file at the top, one folder entry without bytes and one file inside that folder, so
        // the tree gets both a file and a folder node to test.
        Docx = Folder.Zip("book.docx", {{QStringLiteral("a.xml"), QByteArray("<a/>")},
                                        {QStringLiteral("sub/"), QByteArray()},
                                        {QStringLiteral("sub/b.xml"), QByteArray("<b/>")}});
        Window.OpenWindow();
    }
    void TearDown() override { Window.FilesTreeView->Close(); }

    // Accept starts as true, so a false answer can only come from the handler.
    bool Accepts(TyDragDropActionType Action, const TyArrayOfString &URLs) {
        bool accept = true;
        Window.FilesTreeViewDragDropEvent(New<CyDragOverURLsEvent>(Action, 0, 0, URLs), accept);
        return accept;
    }
    // Walks the first child and its siblings only, so sub/b.xml does not appear. A root without
    // children gives an empty string.
    std::string Entries() {
        QStringList names;
        for (Ref<IyTreeNode> c = Window.FilesTreeView->getRootNode()->getTreeNode()->getFirstChild(); c;
             c = c->getNextSibling())
            names << c->getCaptionW();
        return names.join(QStringLiteral(", ")).toStdString();
    }
    // Replaces the selection, so a test can call it several times in a row. A caption that no
    // top-level node has leaves nothing selected.
    void Select(const char *Caption) {
        TTreeViewExtra *view = Window.FilesTreeView->getTreeView()->getTreeViewExtra();
        view->selectionModel()->clearSelection();
        for (Ref<IyTreeNode> c = Window.FilesTreeView->getRootNode()->getTreeNode()->getFirstChild(); c;
             c = c->getNextSibling())
            if (c->getCaptionW() == QLatin1String(Caption))
                view->selectionModel()->select(
                    Window.FilesTreeView->getTreeView()->getTreeViewItems()->IndexOf(c->getTreeNode()),
                    QItemSelectionModel::Select);
    }
    // The captions of the entries the popup would show, separators left out.
    std::string Shown() { return testsupport::ShownPopupEntries(Window.getPopupEntries()); }

    // Declared before Window and so destroyed after it.
    CyZipFolder Folder;
    Ref<IyURL> Docx;
    TyArchiveToolWindow Window;
};

TEST_F(ArchiveWindow, TakesADropOfExactlyOneArchiveFileCopied) {
    // The name ends like an archive's but the bytes are plain text, so the case below passes only
    // if the content counts and not the extension.
    ziptest::WriteZipFile(Folder.Path("text.docx"), QByteArray("not an archive"));
    const QString docx = Docx->getToStr();
    const struct {
        const char *Case;
        TyDragDropActionType Action;
        TyArrayOfString URLs;
        bool Accepted;
    } cases[] = {
        {"one archive copied", TyDragDropActionType::daCopy, {docx}, true},
        {"one archive moved", TyDragDropActionType::daMove, {docx}, false},
        {"two archives", TyDragDropActionType::daCopy, {docx, docx}, false},
        {"a .docx that is text", TyDragDropActionType::daCopy, {Folder.URLText("text.docx")}, false},
        {"an archive inside an archive",
         TyDragDropActionType::daCopy,
         {QStringLiteral("zip:") + docx + "/x.zip"},
         false},
        {"nothing", TyDragDropActionType::daCopy, {}, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Accepts(c.Action, c.URLs), c.Accepted) << c.Case;

    // The six drag-over events above were questions only; none of them, not even the accepted one,
    // may open the archive.
    EXPECT_FALSE(Window.FilesTreeView->getIsOpen());
    bool accept = false;
    Window.FilesTreeViewDragDropEvent(New<CyDropURLsEvent>(TyDragDropActionType::daCopy, 0, 0, TyArrayOfString{docx}),
                                      accept);
    ASSERT_TRUE(Window.FilesTreeView->getIsOpen());
    // The folder comes first although a.xml was written to the archive before it.
    EXPECT_EQ(Entries(), "sub, a.xml");
}

TEST_F(ArchiveWindow, EntriesHaveNoPathToCopyButTheirZipURL) {
    Window.OpenArchive(Docx->getToStr());
    Select("a.xml");
    // The whole list is compared, so an added, missing or moved entry fails as well as a Copy Path
    // that turns up.
    EXPECT_EQ(Shown(), "Delete File, Rename File, Validate File, Copy URL");
    Select("sub");
    EXPECT_EQ(Shown(), "Create File, Create Folder, Delete Folder, Rename Folder, Validate Folder, Copy URL");
}

TEST_F(ArchiveWindow, ADoubleClickOpensTheSelectedEntryByItsZipURL) {
    Window.OpenArchive(Docx->getToStr());
    QStringList opened;
    const TyApplicationFacadeTargets saved = ApplicationFacadeTargets();
    // A copy of the current targets with one function replaced, so the others keep working.
    TyApplicationFacadeTargets targets = saved;
    targets.FilesOpenURL = [&](const Ref<IyURL> &URL, QString &) {
        opened << URL->getToStr();
        return true;
    };
    SetApplicationFacadeTargets(targets);
    // The replacement refers to the local list opened, so it must be gone when the test ends, also
    // after a failed assertion.
    const auto restore = qScopeGuard([&] { SetApplicationFacadeTargets(saved); });
    Select("a.xml");
    Window.FilesTreeView->OnLeftButtonDoubleClick(Window.FilesTreeView);
    // Joined with a bar, so opening a second URL would show up as an extra part.
    EXPECT_EQ(S(opened.join(u'|')), S(QStringLiteral("zip:") + Docx->getToStr() + QStringLiteral("/a.xml")));
}

TEST_F(ArchiveWindow, AnArchiveThatCannotBeReadRaisesToTheCaller) {
    // A ZIP file has its directory at the end, so the first 30 bytes hold none of it.
    ziptest::WriteZipFile(Folder.Path("cut.zip"), ziptest::ZipBytes({{QStringLiteral("a.xml"), "<a/>"}}).left(30));
    EXPECT_NE(ziptest::ZipRaised([&] { Window.OpenArchive(Folder.URLText("cut.zip")); }).Message, "<none>");
    EXPECT_FALSE(Window.FilesTreeView->getIsOpen());
}

// Archives opened one after the other (as named on the command line), one
// of them damaged: the message names the damaged file, and the good archive
// shown before stays shown.
TEST_F(ArchiveWindow, ADamagedArchiveIsNamedAndLeavesTheArchiveShownBefore) {
    ziptest::WriteZipFile(Folder.Path("cut.zip"), ziptest::ZipBytes({{QStringLiteral("a.xml"), "<a/>"}}).left(30));
    Window.OpenArchive(Docx->getToStr());
    // Asserted before the failing call, so that the same list afterwards means the tree was kept
    // and not that it was never filled.
    ASSERT_EQ(Entries(), "sub, a.xml");
    const std::string message = ziptest::ZipRaised([&] { Window.OpenArchive(Folder.URLText("cut.zip")); }).Message;
    EXPECT_NE(message.find(S(Folder.Path("cut.zip"))), std::string::npos) << message;
    ASSERT_TRUE(Window.FilesTreeView->getIsOpen());
    EXPECT_EQ(Entries(), "sub, a.xml");
}

} // namespace ArchiveToolWindowTests
