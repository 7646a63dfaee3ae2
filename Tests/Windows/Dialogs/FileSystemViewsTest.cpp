// The folder list and the folder tree on a temporary folder: what they show
// and in which order, what a refill keeps, what a change notice does, the
// commands' guards and failures, and what a drag carries.
#include "DialogTestSupport.h"
#include "Support/TestStrings.h"

#include "Collections/Exception_y.h"
#include "Controls/EditW_y.h"
#include "IO/FileSystemImages_y.h"
#include "IO/FileSystemNotifier_y.h"
#include "IO/PathSyntax_y.h"
#include "Windows/Dialogs/FileSystemListExplorer_y.h"
#include "Windows/Dialogs/FileSystemTreeView_y.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace FileSystemViewsTests {

using testsupport::S;

// A temporary folder with helpers to fill it.
class TyScratchFolder {
public:
    QString Path(const QString &Name = QString()) const {
        return QDir(_Dir.path()).canonicalPath() + (Name.isEmpty() ? QString() : u'/' + Name);
    }
    void File(const QString &Name, const QByteArray &Bytes = "x") const {
        QFile f(Path(Name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Bytes);
    }
    void Folder(const QString &Name) const { ASSERT_TRUE(QDir().mkpath(Path(Name))); }
    Ref<IyURL> URL(const QString &Name = QString()) const {
        return New<CyURL>(CyPathSyntax::ToURLSyntax(Path(Name) + u'/'));
    }

private:
    QTemporaryDir _Dir;
};

// The views' protected drag collection, reachable for the test.
class TyListUnderTest : public TyFileSystemListExplorer {
public:
    using TyFileSystemListExplorer::CollectOLEActiveDragDropClipData;
};
class TyTreeUnderTest : public TyFileSystemTreeView {
public:
    using TyFileSystemTreeView::CollectOLEActiveDragDropClipData;
};

QStringList ListColumn(TyFileSystemListExplorer &List, int32_t Column) {
    QStringList r;
    for (int32_t i = 0; i < List.getCount(); ++i)
        r << List.ListExplorer->getRow(i)->Caption(Column);
    return r;
}

QStringList TreeChildren(const Ref<IyTreeNode> &Node) {
    QStringList r;
    for (Ref<IyTreeNode> child = Node->getFirstChild(); child; child = child->getNextSibling())
        r << child->getCaptionW();
    return r;
}

// Sends a folder notice to a view's message window, as the notifier does.
void Notice(TyWindowHandle Handle, const Ref<IyURL> &URL, uintptr_t WParam) {
    SendWindowMessage(Handle, cFileSystemNotifyMessage, WParam, reinterpret_cast<intptr_t>(URL.get()));
}

class FolderList : public testing::Test {
protected:
    void SetUp() override {
        Dir.Folder("beta");
        Dir.Folder("Alpha");
        Dir.File("b.xml", QByteArray(3000, 'b'));
        Dir.File("A.xml", "a");
        Dir.File("c.txt", QByteArray(2000, 'c'));
    }
    TyScratchFolder Dir;
    TyListUnderTest List;
};

TEST_F(FolderList, ShowsFoldersFirstByNameIgnoringCaseWithSizesInKilobytes) {
    EXPECT_FALSE(List.CanCreateFile()) << "nothing is open yet";
    List.Open(Dir.URL());
    EXPECT_EQ(testsupport::Joined(ListColumn(List, 0)), "Alpha | beta | A.xml | b.xml | c.txt");
    EXPECT_EQ(testsupport::Joined(ListColumn(List, 3)), "  |   | 1 KB | 3 KB | 2 KB");
    EXPECT_EQ(List.ListExplorer->getSortedColumn(), 1) << "the first fill sorts by Name ascending";
    EXPECT_TRUE(List.CanCreateFile());
    // Name descending: files first, case still ignored.
    List.ListExplorer->OnColumnClick(List.ListExplorer, List.ListExplorer->getColumns(0));
    EXPECT_EQ(testsupport::Joined(ListColumn(List, 0)), "c.txt | b.xml | A.xml | beta | Alpha");
}

TEST_F(FolderList, AHeaderClickedTwiceSortsAscendingThenDescendingFilesFirst) {
    List.Open(Dir.URL());
    const Ref<IyListExplorerColumn> size = List.ListExplorer->getColumns(3);
    List.ListExplorer->OnColumnClick(List.ListExplorer, size);
    EXPECT_EQ(testsupport::Joined(ListColumn(List, 0)), "Alpha | beta | A.xml | c.txt | b.xml");
    List.ListExplorer->OnColumnClick(List.ListExplorer, size);
    // Descending reverses the order, files first; the two folders, equal in
    // size, keep their places.
    EXPECT_EQ(testsupport::Joined(ListColumn(List, 0)), "b.xml | c.txt | A.xml | Alpha | beta");
    // A refill after a change goes back to ascending, by the same column.
    Notice(List.getNotifyHandle(), Dir.URL(), 0);
    EXPECT_EQ(testsupport::Joined(ListColumn(List, 0)), "Alpha | beta | A.xml | c.txt | b.xml");
}

// Names that share their beginnings, sizes of the same kilobyte and times of
// the same second or minute: every row shows its own file's texts and
// picture, in the order of the names and of the times.
TEST(FolderListTexts, EveryRowShowsItsOwnFilesDateSizeAndPicture) {
    QLocale::setDefault(QLocale::c());
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::system()); });
    TyScratchFolder dir;
    dir.Folder("Reports");
    const qint64 t = 1700000000; // 20 seconds into a minute
    const struct {
        const char *Name;
        int Bytes;
        qint64 Seconds, Nanoseconds;
    } files[] = {{"Report-2.xml", 1024, t, 100000000},
                 {"report-10.xml", 1025, t, 600000000},
                 {"REPORT-1.xml", 0, t + 45, 0},
                 {"report-1.txt", 1, t + 3600, 0},
                 {"notes", 2048, t - 86400, 500000000}};
    for (const auto &f : files) {
        dir.File(QString::fromLatin1(f.Name), QByteArray(f.Bytes, 'x'));
        const timespec times[2] = {{f.Seconds, f.Nanoseconds}, {f.Seconds, f.Nanoseconds}};
        ASSERT_EQ(::utimensat(AT_FDCWD, dir.Path(QString::fromLatin1(f.Name)).toUtf8().constData(), times, 0), 0);
    }
    const auto shown = [](qint64 Seconds) {
        const QDateTime local = QDateTime::fromSecsSinceEpoch(Seconds).toLocalTime();
        const QTime minute(local.time().hour(), local.time().minute());
        // To the minute: the C locale's seconds are left out.
        return QLocale().toString(local.date(), QLocale().dateFormat(QLocale::ShortFormat)) + u' ' +
               QLocale().toString(minute, QStringLiteral("HH:mm"));
    };
    TyFileSystemListExplorer list;
    list.Open(dir.URL());
    EXPECT_EQ(testsupport::Joined(ListColumn(list, 0)),
              "Reports | notes | report-1.txt | REPORT-1.xml | report-10.xml | Report-2.xml");
    EXPECT_EQ(testsupport::Joined(ListColumn(list, 3)), "  | 2 KB | 1 KB | 0 KB | 2 KB | 1 KB");
    const QStringList dates = ListColumn(list, 1);
    EXPECT_EQ(S(dates[1]), S(shown(t - 86400)));
    EXPECT_EQ(S(dates[2]), S(shown(t + 3600)));
    EXPECT_EQ(S(dates[3]), S(shown(t + 45)));
    EXPECT_EQ(S(dates[4]), S(shown(t)));
    EXPECT_EQ(S(dates[5]), S(shown(t)));
    EXPECT_NE(S(dates[3]), S(dates[4])) << "the next minute";
    for (int32_t i = 1; i < list.getCount(); ++i) {
        const QString name = list.ListExplorer->getRow(i)->Caption(0);
        EXPECT_EQ(list.ListExplorer->getRow(i)->ImageIndex,
                  FileSystemImages()->GetFileNameImageIndex(dir.Path(name)) & 0xFFFFFF)
            << name.toStdString();
    }
    // By date: the two files of the same second in the order of their
    // nanoseconds.
    list.ListExplorer->OnColumnClick(list.ListExplorer, list.ListExplorer->getColumns(1));
    EXPECT_EQ(testsupport::Joined(ListColumn(list, 0)),
              "Reports | notes | Report-2.xml | report-10.xml | REPORT-1.xml | report-1.txt");
}

// The list (the server dialog's) writes its dates, sizes and types in the
// default locale, which the program's language sets: German digit groups,
// German dates and the MIME database's German type names.
TEST(FolderListTexts, DatesSizesAndTypesAreInTheLanguagesLocale) {
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::system()); });
    TyScratchFolder dir;
    dir.Folder("Reports");
    dir.File("big.xml", QByteArray(1300000, 'x'));
    const QDateTime written(QDate(2026, 12, 31), QTime(20, 9));
    const timespec times[2] = {{written.toSecsSinceEpoch(), 0}, {written.toSecsSinceEpoch(), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, dir.Path(QStringLiteral("big.xml")).toUtf8().constData(), times, 0), 0);
    const struct {
        QLocale Locale;
        const char *Date, *Size, *FolderType, *FileType;
    } cases[] = {
        {QLocale::c(), "31 Dec 2026 20:09", "1,270 KB", "folder", "XML document"},
        {QLocale(QLocale::German, QLocale::Germany), "31.12.26 20:09", "1.270 KB", "Ordner", "XML-Dokument"},
    };
    for (const auto &c : cases) {
        QLocale::setDefault(c.Locale);
        TyFileSystemListExplorer list;
        list.Open(dir.URL());
        ASSERT_EQ(list.getCount(), 2);
        EXPECT_EQ(S(list.ListExplorer->getRow(1)->Caption(1)), c.Date) << S(c.Locale.name());
        EXPECT_EQ(S(list.ListExplorer->getRow(1)->Caption(3)), c.Size) << S(c.Locale.name());
        EXPECT_EQ(S(list.ListExplorer->getRow(0)->Caption(2)), c.FolderType) << S(c.Locale.name());
        EXPECT_EQ(S(list.ListExplorer->getRow(1)->Caption(2)), c.FileType) << S(c.Locale.name());
    }
}

// A file whose time is the empty value (a listing without times gives it;
// /lost+found often has it) shows no date beside one that has its date.
TEST(FolderListTexts, AFileWithoutATimeShowsNoDate) {
    TyScratchFolder dir;
    dir.File("dated.xml");
    dir.File("undated.xml");
    const timespec none[2] = {{0, 0}, {0, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, dir.Path(QStringLiteral("undated.xml")).toUtf8().constData(), none, 0), 0);
    TyFileSystemListExplorer list;
    list.Open(dir.URL());
    ASSERT_EQ(testsupport::Joined(ListColumn(list, 0)), "dated.xml | undated.xml");
    EXPECT_FALSE(S(ListColumn(list, 1)[0]).empty());
    EXPECT_EQ(S(ListColumn(list, 1)[1]), "");
}

TEST_F(FolderList, ATenThousandFileFolderKeepsItsRowsAndSelectionWhenAFileAppears) {
    for (int i = 0; i < 10000; ++i)
        Dir.File(QStringLiteral("f%1.xml").arg(i, 5, 10, QLatin1Char('0')), "");
    List.Open(Dir.URL());
    ASSERT_EQ(List.getCount(), 10005);
    TListItem *picked = List.ListExplorer->getRow(5000);
    List.ListExplorer->setRowSelected(picked, true);
    const QString pickedName = picked->Caption(0);

    // Told by someone else's delayed notice (WParam 1): nothing is read.
    Dir.File("zz-new.xml");
    Notice(List.getNotifyHandle(), Dir.URL(), 1);
    EXPECT_EQ(List.getCount(), 10005);
    // Told at once (WParam 0): the folder is read again, every row kept.
    int synced = 0;
    List.OnSynced = [&](TyFileSystemListExplorer *) { ++synced; };
    Notice(List.getNotifyHandle(), Dir.URL(), 0);
    EXPECT_EQ(List.getCount(), 10006);
    EXPECT_EQ(List.getLastFillReusedCount(), 10005);
    EXPECT_EQ(synced, 1);
    ASSERT_EQ(List.getSelectedCount(), 1);
    EXPECT_EQ(S(List.getFirstSelected()->getFileSystemNode()->getDisplayName_OUTPUT()), S(pickedName));
    EXPECT_EQ(List.ListExplorer->getFirstSelectedRow(), picked) << "the selected row is the same row";
}

TEST_F(FolderList, ANoticeOfAnotherFolderOrAFolderThatCannotBeReadChangesNothing) {
    List.Open(Dir.URL());
    Dir.File("new.xml");
    Notice(List.getNotifyHandle(), Dir.URL("beta"), 0);
    EXPECT_EQ(List.getCount(), 5);
    Notice(List.getNotifyHandle(), New<CyURL>(QStringLiteral("file:///no/such/folder/")), 0);
    EXPECT_EQ(List.getCount(), 5);
    // Close keeps the folder: a refresh shows it again, now with the new file.
    List.Close();
    EXPECT_EQ(List.getCount(), 0);
    List.RefreshFolder();
    EXPECT_EQ(List.getCount(), 6);
}

TEST_F(FolderList, DeletingAFolderThatHoldsSomethingAsksNothingAndSaysWhyItFailed) {
    Dir.File("beta/inner.xml");
    List.Open(Dir.URL());
    List.ListExplorer->setRowSelected(List.ListExplorer->getRow(1), true);
    int asked = 0;
    const dialogtest::TyMessageBoxScope boxes([&](TyMessageKind, TyMessageButtons, const QString &, const QString &) {
        ++asked;
        return idYes;
    });
    ASSERT_TRUE(List.CanDeleteSelectedFolder());
    try {
        List.DeleteSelectedFolder();
        FAIL() << "a folder that is not empty was deleted";
    } catch (const QuintleException &E) {
        EXPECT_EQ(S(E.getMessageW()), "beta\r\n\r\nCannot delete the folder.");
        EXPECT_NE(S(E.getMessageWithFirstMessageW()).find("not empty"), std::string::npos)
            << S(E.getMessageWithFirstMessageW());
    }
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(QDir(Dir.Path("beta")).exists());

    // A file is deleted after Yes, and only the first of several selected.
    List.ListExplorer->setRowSelected(List.ListExplorer->getRow(2), true);
    List.ListExplorer->setRowSelected(List.ListExplorer->getRow(3), true);
    List.ListExplorer->setRowSelected(List.ListExplorer->getRow(1), false);
    List.DeleteSelectedFile();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(QFile::exists(Dir.Path("A.xml")));
    EXPECT_TRUE(QFile::exists(Dir.Path("b.xml")));
}

TEST_F(FolderList, ADragCarriesTheSelectedFilesOnly) {
    List.Open(Dir.URL());
    for (int32_t i : {0, 2, 4})
        List.ListExplorer->setRowSelected(List.ListExplorer->getRow(i), true);
    const Ref<IyClipData> clip = New<CyClipData>();
    List.CollectOLEActiveDragDropClipData(0, 0, clip);
    const TyArrayOfString urls = clip->getURLs();
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(S(urls[0]), S(Dir.URL()->getToStr() + QStringLiteral("A.xml")));
    EXPECT_EQ(S(urls[1]), S(Dir.URL()->getToStr() + QStringLiteral("c.txt")));
}

class FolderTree : public testing::Test {
protected:
    void SetUp() override {
        Dir.Folder("Sub");
        Dir.Folder("another");
        Dir.File("Sub/inner.xml");
        Dir.File("b.xml");
        Dir.File("A.xml");
        Dir.File("ro.xml");
        QFile::setPermissions(Dir.Path("ro.xml"), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    }
    TyScratchFolder Dir;
    TyTreeUnderTest Tree;
    void SelectOnly(const Ref<IyTreeNode> &Node) {
        Tree.TreeView->getTreeViewExtra()->selectionModel()->clearSelection();
        Tree.TreeView->Select(Node);
    }
    Ref<IyTreeNode> Child(const QString &Caption) {
        for (Ref<IyTreeNode> c = Tree.TreeView->getRootNode()->getFirstChild(); c; c = c->getNextSibling())
            if (c->getCaptionW() == Caption)
                return c;
        return nullptr;
    }
};

TEST_F(FolderTree, OpensOntoTheFolderWithFoldersFirstAndMarksReadOnlyFiles) {
    int opened = 0;
    Tree.OnOpened = [&](TyFileSystemTreeView *) { ++opened; };
    Tree.Open(Dir.URL());
    EXPECT_EQ(opened, 1);
    const Ref<IyTreeNode> root = Tree.TreeView->getRootNode();
    EXPECT_TRUE(root->getExpanded());
    EXPECT_EQ(testsupport::Joined(TreeChildren(root)), "another | Sub | A.xml | b.xml | ro.xml (READ-ONLY)");
    EXPECT_TRUE(Child("Sub")->getHasChildren());

    // Hidden files are left out of the tree that shows folders only; a
    // folder with only files still shows an expander until it is read.
    TyFileSystemTreeView folders;
    folders.setShowFiles(false);
    folders.Open(Dir.URL());
    EXPECT_EQ(testsupport::Joined(TreeChildren(folders.TreeView->getRootNode())), "another | Sub");
}

TEST_F(FolderTree, AFolderThatCannotBeReadStaysClosedAndSaysWhy) {
    Tree.Open(Dir.URL());
    const Ref<IyTreeNode> sub = Child("Sub");
    ASSERT_TRUE(sub);
    ASSERT_TRUE(QDir(Dir.Path("Sub")).removeRecursively());
    EXPECT_THROW(Tree.Expand(sub), QuintleException);
    EXPECT_FALSE(sub->getExpanded());
    EXPECT_TRUE(Child("Sub")) << "the node stays until a notice re-reads its folder";
    // Collapsing and expanding again reads the folder anew.
    Dir.File("late.xml");
    Tree.Collapse();
    Tree.Expand();
    EXPECT_TRUE(Child("late.xml"));
    EXPECT_FALSE(Child("Sub"));
}

TEST_F(FolderTree, CommandsOfferOnlyWhatSuitsTheSelection) {
    Tree.Open(Dir.URL());
    SelectOnly(Tree.TreeView->getRootNode());
    EXPECT_TRUE(Tree.CanCreateFile());
    EXPECT_FALSE(Tree.CanDeleteSelectedFolder()) << "the root";
    EXPECT_FALSE(Tree.CanRenameSelectedFolder()) << "the root";
    SelectOnly(Child("ro.xml (READ-ONLY)"));
    EXPECT_TRUE(Tree.CanDeleteSelectedFile());
    EXPECT_FALSE(Tree.CanRenameSelectedFile()) << "a read-only file";
    EXPECT_FALSE(Tree.CanCreateFile());
    SelectOnly(Child("Sub"));
    EXPECT_TRUE(Tree.CanRenameSelectedFolder());
    Tree.TreeView->getTreeViewExtra()->selectionModel()->select(
        Tree.TreeView->getTreeViewItems()->IndexOf(Child("A.xml")->getTreeNode()), QItemSelectionModel::Select);
    ASSERT_EQ(Tree.getSelectedCount(), 2);
    for (bool can : {Tree.CanCreateFile(), Tree.CanDeleteSelectedFile(), Tree.CanDeleteSelectedFolder(),
                     Tree.CanRenameSelectedFile(), Tree.CanRenameSelectedFolder(), Tree.CanResyncSelectedFolder()})
        EXPECT_FALSE(can);
    // A drag of a folder and a file carries the file.
    const Ref<IyClipData> clip = New<CyClipData>();
    Tree.CollectOLEActiveDragDropClipData(0, 0, clip);
    ASSERT_EQ(clip->getURLs().size(), 1u);
    EXPECT_EQ(S(clip->getURLs()[0]), S(Dir.URL()->getToStr() + QStringLiteral("A.xml")));
}

TEST_F(FolderTree, ANewFileNamedInTheDialogAppearsAtOnceAndCancelMakesNothing) {
    Tree.Open(Dir.URL());
    SelectOnly(Child("Sub"));
    QString typed = QStringLiteral("made.xml");
    int answer = idOK;
    const dialogtest::TyAnswerHookScope hook([&](QObject &Dialog) {
        if (auto *edit = Dialog.findChild<TEditW *>(QStringLiteral("FileName")))
            edit->setText(typed);
        return answer;
    });
    Tree.CreateFile();
    EXPECT_TRUE(QFile::exists(Dir.Path("Sub/made.xml")));
    EXPECT_EQ(testsupport::Joined(TreeChildren(Child("Sub"))), "inner.xml | made.xml");
    answer = idCancel;
    typed = QStringLiteral("never.xml");
    Tree.CreateFile();
    EXPECT_FALSE(QFile::exists(Dir.Path("Sub/never.xml")));
}

QString gShownByRenameTest;

TEST_F(FolderTree, ARefusedRenameIsShownAndTheOldNameStays) {
    Tree.Open(Dir.URL());
    SelectOnly(Child("b.xml"));
    gShownByRenameTest.clear();
    SetShowExceptionHandler([](const QString &Message) { gShownByRenameTest = Message; });
    const auto restore = qScopeGuard([] { SetShowExceptionHandler(nullptr); });
    bool allow = true;
    Tree.TreeView->OnEdited(Tree.TreeView, Child("b.xml"), QStringLiteral(" lead.xml"), allow);
    EXPECT_FALSE(allow);
    EXPECT_NE(S(gShownByRenameTest).find("Cannot rename"), std::string::npos) << S(gShownByRenameTest);
    EXPECT_TRUE(QFile::exists(Dir.Path("b.xml")));
    allow = true;
    Tree.TreeView->OnEdited(Tree.TreeView, Child("b.xml"), QStringLiteral("c.xml"), allow);
    EXPECT_TRUE(allow);
    // The registry's notice re-reads the folder once the loop runs.
    QCoreApplication::processEvents();
    EXPECT_TRUE(Child("c.xml"));
    EXPECT_FALSE(Child("b.xml"));
}

// Runs the event loop and the notifier's delivery until Done answers true,
// for at most a minute: the system tells of another program's change when it
// will, and nothing here waits on a fixed time.
bool DeliveredUntil(const std::function<bool()> &Done) {
    QDeadlineTimer limit(60000);
    while (!Done()) {
        if (limit.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        FileSystemNotifier()->Flush();
    }
    return true;
}

// Files another program writes show in the tree without F5: in the root, in
// an expanded folder, and in a folder whose expander went while it was empty.
TEST_F(FolderTree, WhatAnotherProgramWritesInAShownFolderAppearsWithoutARefresh) {
    Tree.show();
    Tree.Open(Dir.URL());
    const Ref<IyTreeNode> another = Child("another");
    ASSERT_TRUE(another);
    Tree.Expand(another);
    ASSERT_FALSE(Child("another")->getHasChildren()) << "an empty folder shows no expander once read";
    Tree.Collapse(Child("another"));
    Tree.Expand(Child("Sub"));

    // Written as another program writes, past the registry.
    Dir.File("written.xml");
    Dir.File("Sub/inner2.xml");
    Dir.File("another/late.xml");
    EXPECT_TRUE(DeliveredUntil([&] { return bool(Child("written.xml")); }));
    EXPECT_TRUE(DeliveredUntil([&] { return TreeChildren(Child("Sub")).contains(QStringLiteral("inner2.xml")); }))
        << testsupport::Joined(TreeChildren(Child("Sub")));
    EXPECT_TRUE(DeliveredUntil([&] { return Child("another")->getHasChildren(); }));
    ASSERT_TRUE(QFile::remove(Dir.Path("written.xml")));
    EXPECT_TRUE(DeliveredUntil([&] { return !Child("written.xml"); }));
    Tree.hide();
}

TEST(WebDAVRoot, OnlyAServerRootOverHTTPCounts) {
    const std::pair<const char *, bool> cases[] = {{"https://h/", true},    {"http://u@h:8080/", true},
                                                   {"https://h/a/", false}, {"https://h/a.xml", false},
                                                   {"ftps://h/", false},    {"file:///", false}};
    for (const auto &[url, root] : cases)
        EXPECT_EQ(IsWebDAVRootURL(New<CyURL>(QString::fromLatin1(url))), root) << url;
    EXPECT_FALSE(IsWebDAVRootURL(nullptr));
}

} // namespace FileSystemViewsTests
