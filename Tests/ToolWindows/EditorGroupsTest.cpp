// The editor group manager: one numbering over the documents of all groups,
// the active group and what the view synchronisation hears when it changes,
// the number of visible groups, and the states that must never end the
// program.
#include "EditorGroupsFakes.h"

#include "Support/TestStrings.h"
#include "Workbench/WindowManagerGroupID_y.h"
#include "Workbench/WindowManagerWindowID_y.h"
#include "Workbench/WindowManager_y.h"
#include "XML/FiletypeTextHooks_y.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <vector>

namespace {

// Readable in a failure message.
using testsupport::Joined;

class EditorGroupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallFiletypeTextHooks();
        SetFiles(_Files);
        SetSyncManager(_Sync);
        // Every file made for a page writes to the one _FileLog, so the order of calls across
        // documents can be compared as a single list. The lambda holds this, so it must be taken
        // out again before the fixture goes.
        SetEditorFileMaker([this](TPageW *Page) { return Ref<IxFile>(New<TxTestFile>(Page, &_FileLog)); });
        FinalizeWindowManager();
        InitializeWindowManager();
        const Ref<IyWindowManagerGroupID> Group = New<CyWindowManagerGroupID>(New<CyGUID>());
        WindowManager()->getGroups()->RegisterGroup(
            Group, {QStringLiteral("TyEditorToolWindow"), nullptr},
            New<CyWindowManagerGroupID>(New<CyGUID>(QStringLiteral("{00000000-0000-0000-0000-000000000000}"))),
            New<CyDockHostGeometry>(0, -1), New<CyDockHostGeometry>(0, -1));
        for (int k = 0; k < 3; ++k) {
            // k runs from 0 to 2 here, but WindowID takes 1 to 3. The ID is registered with its
            // group before a window is created under it.
            const Ref<IyWindowManagerWindowID> ID = WindowID(k + 1);
            WindowManager()->getWindows()->RegisterWindow(ID, Group);
            auto *Window = new TyEditorToolWindow();
            Window->setIsFloating(true);
            WindowManager()->getWindows()->CreateWindow(ID, Window);
            Window->CreateWindowEvent();
            Window->resize(400, 300);
            // Kept in creation order, which Group(k) and ShowWindows rely on. The pointers are
            // borrowed and go stale once the window manager is finalized.
            _Windows.push_back(Window);
        }
    }
    void TearDown() override {
        // The window manager deletes the windows it holds.
        FinalizeWindowManager();
        SetEditorFileMaker(nullptr);
        SetSyncManager(nullptr);
        SetFiles(nullptr);
    }

    // Valid for k from 1 to 3; there is no range check.
    static Ref<IyWindowManagerWindowID> WindowID(int k) {
        return New<CyWindowManagerWindowID>(New<CyGUID>(cEditorWindowIDs[k - 1]));
    }
    // The page control of window k, counted from 1 and unchecked: Group(1) is _Windows[0].
    TPageControlW *Group(int k) { return _Windows[size_t(k - 1)]->PageControlW; }
    // Pages captioned with their names; each name is also the URL of an
    // editor on the page when WithEditors.
    void AddPages(int k, const QStringList &Names, bool WithEditors = false) {
        for (const QString &Name : Names) {
            // Constructing the page with the control is all it takes to add it; Captions(k) then
            // lists it last.
            auto *Page = new TPageW(Group(k));
            Page->setCaptionW(Name);
            if (WithEditors) {
                QFile File(_Dir.filePath(Name));
                EXPECT_TRUE(File.open(QIODevice::WriteOnly));
                File.write("<a/>");
                // The file must be closed before LoadURL, so that the written bytes are on disk
                // when the editor reads them.
                File.close();
                EXPECT_TRUE((new TxEditor(Page))->LoadURL(New<CyURL>(URLOf(Name)), nullptr).getLoaded());
            }
        }
    }
    // The same text serves for loading and for comparing: TxTestFiles::FindPage matches a page
    // only if its editor's URL equals the string exactly, so both sides must be encoded alike.
    QString URLOf(const QString &Name) { return QUrl::fromLocalFile(_Dir.filePath(Name)).toString(QUrl::FullyEncoded); }
    // Document numbers start at 1, so the loop includes the count itself.
    QStringList Numbered() {
        QStringList Names;
        for (int32_t i = 1; i <= EditorGroups()->getFileCount(); ++i)
            Names << EditorGroups()->getFiles(i)->getCaptionShortUSER();
        return Names;
    }
    // Reads the page control directly, with local indexes from 0, and so shows the real tab order
    // without going through the manager's numbering.
    QStringList Captions(int k) {
        QStringList Names;
        for (int32_t i = 0; i < Group(k)->getPageCount(); ++i)
            Names << Group(k)->getPages(i)->getCaptionW();
        return Names;
    }
    // Shows the first Count windows and hides the rest, so the visible ones are always a run from
    // window 1.
    void ShowWindows(int Count) {
        for (int k = 1; k <= 3; ++k)
            _Windows[size_t(k - 1)]->setVisible(k <= Count);
    }

    QTemporaryDir _Dir;
    Ref<TxTestFiles> _Files = New<TxTestFiles>();
    Ref<CyTestSyncManager> _Sync = New<CyTestSyncManager>();
    QStringList _FileLog;
    std::vector<TyEditorToolWindow *> _Windows;
};

TEST_F(EditorGroupsTest, DocumentsAreNumberedAcrossGroupsInRegistrationAndPageOrder) {
    // Nothing open.
    EXPECT_EQ(EditorGroups()->getFileCount(), 0);
    // -1 stands for no active document. The file getters still return an object when nothing is
    // open, which is why the next two lines can call through the result: only its page is null.
    EXPECT_EQ(EditorGroups()->getActivePageIndex()->getValue(), -1);
    EXPECT_EQ(EditorGroups()->getActiveFile()->getCaptionLong(), QStringLiteral("Files"));
    EXPECT_EQ(EditorGroups()->getFiles(1)->getPage(), nullptr);

    AddPages(1, {QStringLiteral("a1"), QStringLiteral("a2")});
    AddPages(2, {QStringLiteral("b1"), QStringLiteral("b2"), QStringLiteral("b3")});
    EXPECT_EQ(Joined(Numbered()), Joined(QStringList{"a1", "a2", "b1", "b2", "b3"}));
    Group(2)->setActivePageIndex(1);
    EditorGroups()->setActivePageControl(Group(2));
    // Local index 1 in group 2 is b2. The two pages of group 1 come first, so its number is 2 + 1
    // + 1 = 4.
    EXPECT_EQ(EditorGroups()->getActivePageIndex()->getValue(), 4);
    EXPECT_EQ(EditorGroups()->getActiveFile()->getCaptionShortUSER(), QStringLiteral("b2"));
    EXPECT_EQ(EditorGroups()->HACK2__GET_INDEX__(Group(2)->getPages(2))->getValue(), 5);
    TPageW Stray;
    // A page that belongs to no group has no number and gives -1.
    EXPECT_EQ(EditorGroups()->HACK2__GET_INDEX__(&Stray)->getValue(), -1);
    // With five documents the valid numbers are 1 to 5, so 0 and 6 lie just outside either end.
    for (const int32_t Outside : {0, -1, 6})
        EXPECT_EQ(EditorGroups()->getFiles(Outside)->getPage(), nullptr) << Outside;

    // A tab dragged to another place: the next question sees the new order.
    Group(2)->MovePage(Group(2)->getPages(2), New<CyPageIndex_LOCAL_>(0));
    EXPECT_EQ(Joined(Numbered()), Joined(QStringList{"a1", "a2", "b3", "b1", "b2"}));
}

TEST_F(EditorGroupsTest, ActivatingAGroupHidesTheOldPageThenShowsTheNewOne) {
    AddPages(1, {QStringLiteral("a1.xml")}, true);
    AddPages(2, {QStringLiteral("b1.xml")}, true);
    TxEditor *A = Group(1)->getPages(0)->findChild<TxEditor *>();
    TxEditor *B = Group(2)->getPages(0)->findChild<TxEditor *>();
    Group(1)->setActivePageIndex(0);
    Group(2)->setActivePageIndex(0);
    EditorGroups()->setActivePageControl(Group(1));
    // Called for its side effect: it rebuilds the list and so puts the selection mark on A, which
    // the next line needs as its starting state.
    EditorGroups()->getActiveFile();
    ASSERT_TRUE(A->getAlwaysUseFocusedSelectionColor());
    _Sync->Log.clear();
    _FileLog.clear();

    EditorGroups()->setActivePageControl(Group(2));
    // The mark moves with the list, which the next question rebuilds.
    EditorGroups()->getActiveFile();
    EXPECT_EQ(Joined(_Sync->Log), Joined(QStringList{QStringLiteral("hide ") + Group(1)->getPages(0)->getGUID(),
                                                     QStringLiteral("show ") + Group(2)->getPages(0)->getGUID()}));
    // Only the newly active document is told anything, first the check and then the activation;
    // a1.xml gets no entry.
    EXPECT_EQ(Joined(_FileLog), Joined(QStringList{"check b1.xml", "activated b1.xml"}));
    EXPECT_FALSE(A->getAlwaysUseFocusedSelectionColor());
    EXPECT_TRUE(B->getAlwaysUseFocusedSelectionColor());
    EXPECT_FALSE(Group(1)->getActive());
    EXPECT_TRUE(Group(2)->getActive());

    // A group without pages: the show carries no GUID.
    _Sync->Log.clear();
    EditorGroups()->setActivePageControl(Group(3));
    EXPECT_EQ(Joined(_Sync->Log),
              Joined(QStringList{QStringLiteral("hide ") + Group(2)->getPages(0)->getGUID(), QStringLiteral("show ")}));
    EXPECT_EQ(EditorGroups()->getActiveEditorToolWindow(), _Windows[2]);
}

TEST_F(EditorGroupsTest, VisibleGroupsCountUpToTheFirstHiddenWindow) {
    const struct {
        bool Visible[3];
        int32_t Count;
    } cases[] = {{{true, true, true}, 3},
                 {{true, true, false}, 2},
                 {{true, false, true}, 1},
                 {{true, false, false}, 1},
                 {{false, true, true}, 0}};
    for (const auto &c : cases) {
        for (int k = 0; k < 3; ++k)
            _Windows[size_t(k)]->setVisible(c.Visible[k]);
        EXPECT_EQ(EditorGroups()->getVisibleFileGroupCount(), c.Count);
    }
}

TEST_F(EditorGroupsTest, ChangingTheVisibleGroupsShowsWindowsOrFoldsDocumentsIntoTheFirst) {
    const struct {
        int32_t From, To;
        bool Visible[3];
    } windowOnly[] = {{1, 1, {true, false, false}}, {1, 2, {true, true, false}}, {1, 3, {true, true, true}},
                      {2, 2, {true, true, false}},  {2, 3, {true, true, true}},  {3, 3, {true, true, true}}};
    for (const auto &c : windowOnly) {
        SCOPED_TRACE(testing::Message() << c.From << " -> " << c.To);
        ShowWindows(c.From);
        EditorGroups()->ChangeVisibleFileGroups(c.To);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(!_Windows[size_t(k)]->isHidden(), c.Visible[k]) << "window " << k + 1;
        EXPECT_TRUE(_Files->Opened.empty());
        // The line is expected on all three controls alike, hidden ones included, and is off only
        // when a single group remains.
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(Group(k)->getBackgroundLineVisible(), c.To != 1);
    }

    // Three to one: group 3 into group 2, then group 2 into group 1, each
    // in its order, untitled documents too.
    AddPages(1, {QStringLiteral("a1")}, true);
    AddPages(2, {QStringLiteral("b1"), QStringLiteral("b2")}, true);
    AddPages(3, {QStringLiteral("c1")}, true);
    ShowWindows(3);
    EditorGroups()->ChangeVisibleFileGroups(1);
    // The first step makes group 2 b1, b2, c1; the second appends those three to a1.
    EXPECT_EQ(Joined(Captions(1)), Joined(QStringList{"a1", "b1", "b2", "c1"}));
    ASSERT_EQ(_Files->Opened.size(), 2u);
    EXPECT_EQ(_Files->Opened[0].Target, Group(2));
    EXPECT_EQ(_Files->Opened[0].Local, -1);
    EXPECT_EQ(Joined(_Files->Opened[1].URLs), Joined(QStringList{URLOf("b1"), URLOf("b2"), URLOf("c1")}));
    EXPECT_TRUE(_Windows[1]->isHidden());
    EXPECT_TRUE(_Windows[2]->isHidden());

    // Three to two leaves group 1 alone.
    _Files->Opened.clear();
    AddPages(3, {QStringLiteral("c2")}, true);
    // The fold to one group hid windows 2 and 3, so all three have to be shown again. Groups 2 and
    // 3 were emptied by it too, which leaves c2 as the only page to move.
    ShowWindows(3);
    EditorGroups()->ChangeVisibleFileGroups(2);
    EXPECT_EQ(Joined(Captions(1)), Joined(QStringList{"a1", "b1", "b2", "c1"}));
    EXPECT_EQ(Joined(Captions(2)), Joined(QStringList{"c2"}));
    EXPECT_EQ(_Files->Opened.size(), 1u);
}

TEST_F(EditorGroupsTest, FileGroupURLsLeaveOutUntitledDocumentsOnlyWhenAsked) {
    AddPages(1, {QStringLiteral("a.xml"), QStringLiteral("b.xml")}, true);
    auto *Untitled = new TPageW(Group(1));
    (new TxEditor(Untitled))->LoadText(QStringLiteral("<new/>"));
    EXPECT_EQ(EditorGroups()->getFileGroups(0)->getURLs(true)->getCount(), 2);
    EXPECT_EQ(EditorGroups()->getFileGroups(0)->getURLs(false)->getCount(), 3);
    EXPECT_EQ(EditorGroups()->getFileGroups(0)->getPageControl(), Group(1));
}

// Numbers outside the list as last built (a stale one, nought, one past
// the end, none) leave every group and document as they were.
TEST_F(EditorGroupsTest, ActivatingANumberOutsideTheListDoesNothing) {
    AddPages(1, {QStringLiteral("a1")});
    AddPages(2, {QStringLiteral("b1")});
    EditorGroups()->setActivePageControl(Group(1));
    // Asking for the count also brings the list up to date, so the numbers below are judged
    // against two documents: 1 and 2 are inside, 3 is one past the end.
    ASSERT_EQ(EditorGroups()->getFileCount(), 2);
    _FileLog.clear();
    _Sync->Log.clear();
    for (const Ref<IyInteger> &N :
         {Ref<IyInteger>(New<CyInteger>(0)), Ref<IyInteger>(New<CyInteger>(3)), Ref<IyInteger>(New<CyInteger>(99)),
          Ref<IyInteger>(New<CyInteger>(-1)), Ref<IyInteger>()}) {
        EditorGroups()->ActivateAndFocusPage(N);
        EditorGroups()->ActivatePageControlForPage(N);
    }
    EXPECT_EQ(EditorGroups()->getActivePageControl(), Group(1));
    EXPECT_TRUE(_FileLog.isEmpty()) << _FileLog.join(u',').toStdString();
    EXPECT_TRUE(_Sync->Log.isEmpty());

    // A number inside: its group becomes active and its page the active one.
    EditorGroups()->ActivatePageControlForPage(New<CyInteger>(2));
    EXPECT_EQ(EditorGroups()->getActivePageControl(), Group(2));
    EditorGroups()->ActivateAndFocusPage(New<CyInteger>(1));
    // Number 1 is a1 in group 1; the entry comes from TxTestFile::setIsActive.
    EXPECT_EQ(_FileLog.last(), QStringLiteral("set active a1"));
}

// Hiding the old group's page moves the focus into a third group while the
// switch is under way, which asks for that group: the switch ends first,
// then the third group becomes active. Every hide has its show, no bracket
// nests, and one group is active at the end.
TEST_F(EditorGroupsTest, AGroupAskedForDuringASwitchBecomesActiveAfterIt) {
    AddPages(1, {QStringLiteral("a1.xml")}, true);
    AddPages(2, {QStringLiteral("b1.xml")}, true);
    AddPages(3, {QStringLiteral("c1.xml")}, true);
    for (int k = 1; k <= 3; ++k)
        Group(k)->setActivePageIndex(0);
    EditorGroups()->setActivePageControl(Group(1));
    _Sync->Log.clear();
    // Static because a message handler is a plain function pointer and its lambda can capture
    // nothing. It outlives the test, hence the clear before use.
    static QStringList Warnings;
    Warnings.clear();
    const QtMessageHandler Previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &Text) { Warnings << Text; });
    // CyTestSyncManager empties OnHide before calling it, so the request is made during the first
    // hide only and the second switch does not ask again.
    _Sync->OnHide = [this] { EditorGroups()->setActivePageControl(Group(3)); };
    EditorGroups()->setActivePageControl(Group(2));
    qInstallMessageHandler(Previous);

    const auto GUID = [this](int k) { return Group(k)->getPages(0)->getGUID(); };
    // Group 3 is asked for during the first hide, yet the show of group 2 still follows. Only then
    // does the second pair run, from group 2 to group 3.
    EXPECT_EQ(Joined(_Sync->Log),
              Joined(QStringList{QStringLiteral("hide ") + GUID(1), QStringLiteral("show ") + GUID(2),
                                 QStringLiteral("hide ") + GUID(2), QStringLiteral("show ") + GUID(3)}));
    EXPECT_EQ(Joined(Warnings), "");
    EXPECT_EQ(EditorGroups()->getActivePageControl(), Group(3));
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(Group(k)->getActive(), k == 3) << k;
    EXPECT_EQ(EditorGroups()->getActiveFile()->getCaptionShortUSER(), QStringLiteral("c1.xml"));
}

// Each of these was a fatal assertion; now the program goes on and the
// groups stay usable.
TEST_F(EditorGroupsTest, UnmatchedBracketsAndUnknownPageControlsAreIgnored) {
    AddPages(1, {QStringLiteral("a1")});
    // An end without a begin must not upset the count of open brackets: the nested pair after it
    // has to balance, and the page added at the end has to appear in the numbering.
    EditorGroups()->EndNoUpdate();
    EditorGroups()->BeginNoUpdate();
    EditorGroups()->BeginNoUpdate();
    EditorGroups()->EndNoUpdate();
    EditorGroups()->EndNoUpdate();
    // A control that belongs to none of the three windows; neither it nor null may remove a
    // registered one.
    TPageControlW Unknown;
    EditorGroups()->UnregisterPageControl(&Unknown);
    EditorGroups()->UnregisterPageControl(nullptr);
    EXPECT_EQ(EditorGroups()->getPageControlCount(), 3);
    EXPECT_EQ(Joined(Numbered()), Joined(QStringList{"a1"}));
    AddPages(1, {QStringLiteral("a2")});
    EXPECT_EQ(Joined(Numbered()), Joined(QStringList{"a1", "a2"}));
}

} // namespace
