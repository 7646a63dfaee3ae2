// The main window's commands: the menus, the toolbar, the actions' captions,
// shortcuts and handlers, shared keys, the entries made at run time and the
// editor windows' popup menus.
#include "EditorGroupsFakes.h"

#include "Collections/Hooks_y.h"
#include "Coloring/ColoringManager_y.h"
#include "Coloring/Schemes_y.h"
#include "ModelView/ActionMenuHelper_y.h"
#include "ModelView/ModelA_y.h"
#include "ModelView/ModelD_y.h"
#include "Support/TestStrings.h"
#include "System/Folders_y.h"
#include "System/Projects_y.h"
#include "System/Settings_y.h"
#include "System/Terminator_y.h"
#include "ToolWindows/MainToolWindowActions_y.h"
#include "ToolWindows/MainToolWindow_y.h"
#include "Windows/Editor/EditorCMD_xT.h"
#include "Windows/Editor/FoldingService_y.h"
#include "XML/FiletypeTextHooks_y.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSaveFile>
#include <QShortcutEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

// A document whose commands are all available while it has an editor and
// that writes each operation it runs to a shared log.
class TxActionsTestFile : public TxTestFile {
public:
    // The log is borrowed, not owned: it must outlive the document. The fixture passes the address
    // of the Log in its _Files, so documents and the file list write into one sequence that a test
    // can compare as a whole.
    TxActionsTestFile(TPageW *Page, QStringList *Log) : TxTestFile(Page, nullptr), _Log(Log) {}
    bool CanSave() override { return Has(); }
    // The flag is written as a digit, so a save that need not be local is logged as "Save 0" and
    // one that must be as "Save 1".
    bool Save(bool MustBeLocal) override { return Write(QStringLiteral("Save %1").arg(MustBeLocal)); }
    bool CanSaveToAnyPath() override { return Has(); }
    bool SaveToAnyPath(const QString &Caption) override { return Write(QStringLiteral("SaveToAnyPath ") + Caption); }
    bool CanZoomIn() override { return Has(); }
    void ZoomIn() override { Write(QStringLiteral("ZoomIn")); }
    // The answer ignores the operation and the selection asked for. If a folding action is
    // disabled while the document has an editor, the cause lies in the code that asks, not here.
    bool CanExecuteFoldingService(TyFoldingOperation, TyFoldingSelection) override { return Has(); }
    void ExecuteFoldingService(TyFoldingOperation O, TyFoldingSelection S) override {
        // Both enumerators are logged by their numeric values, so reordering either enum changes
        // the expected "Folding 0 0" text.
        Write(QStringLiteral("Folding %1 %2").arg(int(O)).arg(int(S)));
    }
    // The only command here with a second condition. Switching it off leaves Uppercase available
    // while Uncomment is not, which is what the shared key test needs.
    bool CanUncommentSelection() override { return Has() && Uncomment; }
    void UncommentSelection() override { Write(QStringLiteral("Uncomment")); }
    bool CanUppercaseTextInSelection() override { return Has(); }
    void UppercaseTextInSelection() override { Write(QStringLiteral("Uppercase")); }
    bool CanCreateBookmark(int32_t) override { return Has(); }
    void CreateBookmark(int32_t N) override { Write(QStringLiteral("CreateBookmark %1").arg(N)); }
    bool CanSnippet() override { return Has(); }
    void Snippet(const QString &Text) override { Write(QStringLiteral("Snippet ") + Text); }

    // Static because the documents are made by a factory the tests do not call themselves: one
    // assignment reaches all of them, including those opened later. The value survives a test, so
    // SetUp puts it back to true.
    static inline bool Uncomment = true;

private:
    // Availability hangs on the editor alone; a document without one reports each of these
    // commands as unavailable.
    bool Has() { return getEditor() != nullptr; }
    // Returns true so that an override with a bool result can log and report success in one
    // expression; the void overrides drop the value.
    bool Write(const QString &What) {
        *_Log << What;
        return true;
    }
    QStringList *_Log;
};

// The application side of the recording: commands that concern the whole list of documents are
// logged, not carried out. CloseAll closes nothing, for instance, so a test can run it and still
// have its documents open for the next command.
class TxActionsTestFiles : public TxTestFiles {
public:
    using TxTestFiles::OpenURL;
    bool CanSaveAll() override { return true; }
    bool SaveAll() override { return Write(QStringLiteral("SaveAll")); }
    bool CanCloseAll() override { return getCount() > 0; }
    // Closing the others needs at least one other document, hence two or more in all.
    bool CanCloseAllButActive() override { return getCount() > 1; }
    bool CloseAll(bool CloseActive, bool AppTerminating) override {
        return Write(QStringLiteral("CloseAll %1 %2").arg(CloseActive).arg(AppTerminating));
    }
    bool CanValidate() override { return getCount() > 0; }
    void Validate() override { Write(QStringLiteral("Validate")); }
    bool CanLoadTemplate() override { return true; }
    // Only the part after the last slash is logged, because the directory is a temporary one whose
    // path differs from run to run.
    bool LoadTemplate(const QString &URL, TyModel *, QString &) override {
        return Write(QStringLiteral("LoadTemplate ") + URL.section(u'/', -1));
    }
    // Hides the base class's overloads of the same name, which is why the using declaration above
    // brings them back. This one only logs, so opening a recent document in a test creates no
    // page.
    bool OpenURL(const Ref<IyURL> &URL, QString &, const Ref<IyUTF8ToCharErrorHandler> &) override {
        return Write(QStringLiteral("OpenURL ") + URL->getToStr().section(u'/', -1));
    }
    // Starts from the base class's options and replaces the text options only, so the remaining
    // fields keep the values that the other fakes supply.
    TyEditorOptions getEditorOptions() override {
        TyEditorOptions Options = TxTestFiles::getEditorOptions();
        Options.TextOptions = Text;
        return Options;
    }
    // Keeps the text options when the set names them and drops the other fields. Together with
    // getEditorOptions this closes the loop for a toggle: Execute writes the new set here and the
    // next Update reads it back.
    void setEditorOptions(const TyEditorOptions &V, TyEditorOptionSet Which) override {
        if (Which.contains(TyEditorOption::eoTextOptions))
            Text = V.TextOptions;
    }
    Ref<IyTemplateGroup> getFiletypeTemplates() override { return FiletypeTemplates; }
    Ref<IyTemplateGroup> getUserTemplates() override { return UserTemplates; }
    Ref<IyTemplateGroup> getFixedTemplates() override { return FixedTemplates; }

    TxTextOptions Text;
    // Null until a test assigns them; the template test fills all three before it updates the
    // actions that build menus from them.
    Ref<IyTemplateGroup> FiletypeTemplates, UserTemplates, FixedTemplates;

private:
    bool Write(const QString &What) {
        Log << What;
        return true;
    }
};

// A template group of given entries.
class CyTestTemplateGroup : public CyTemplateGroup {
public:
    // The entries may themselves be template groups, since a group can be held as an IyTemplate;
    // that is how a test nests one group inside another.
    CyTestTemplateGroup(const QString &Name, std::vector<Ref<IyTemplate>> Items) : _Name(Name), _Items(Items) {}
    QString getName() override { return _Name; }
    void Refresh() override {}
    int32_t getCount() override { return int32_t(_Items.size()); }
    // The index is not checked here, so callers have to stay within 0 to getCount() - 1.
    Ref<IyTemplate> getTemplates(int32_t Index) override { return _Items[size_t(Index)]; }

private:
    QString _Name;
    std::vector<Ref<IyTemplate>> _Items;
};

// Turns a menu into a list that can be compared as one string: separators become "-", other
// entries give their text. The text can include a tab and the shortcut, as in "Re&load\tF5".
QStringList Captions(const QMenu *Menu) {
    QStringList result;
    for (const QAction *item : Menu->actions())
        result << (item->isSeparator() ? QStringLiteral("-") : item->text());
    return result;
}

using testsupport::Joined;

// Builds a main window and three editor windows on top of fake services, with a fresh set for each
// test. Tests open documents with Open, reach actions by name with A, and read what the commands
// did from _Files->Log.
class MainToolWindowActionsTest : public ::testing::Test {
protected:
    // The services and hooks go in before the windows are made, so that whatever the windows ask
    // for while they are constructed already comes from the fakes. TearDown undoes this in the
    // opposite direction.
    void SetUp() override {
        InstallFiletypeTextHooks();
        // A test that fails or returns early could leave the static flag off, so it is restored at
        // the start and not left to the test that changed it.
        TxActionsTestFile::Uncomment = true;
        SetFiles(_Files);
        SetSyncManager(_Sync);
        SetSyncManager30(_Sync30);
        // Each page gets a document that logs to the same list as the file manager. The lambda
        // keeps a pointer to this fixture, so it must be removed before the fixture goes away.
        SetEditorFileMaker([this](TPageW *Page) { return Ref<IxFile>(New<TxActionsTestFile>(Page, &_Files->Log)); });
        // Message texts are collected and answered with 0 at once, so a message raised during a
        // test does not stop it to wait for a user.
        SetMessageBoxHook([this](TyMessageKind, TyMessageButtons, const QString &, const QString &Text) {
            _Messages << Text;
            return 0;
        });
        _Window = std::make_unique<TyMainToolWindow>();
        for (auto &Group : _Groups) {
            Group = std::make_unique<TyEditorToolWindow>();
            Group->CreateWindowEvent();
            Group->resize(400, 300);
            Group->show();
        }
        // Open loads into group 0, so that group is made the active one; actions that work on the
        // active document then find the documents the tests open.
        EditorGroups()->setActivePageControl(_Groups[0]->PageControlW);
        ApplicationRunning = true;
    }
    // The windows are destroyed while the fake services are still installed, since their
    // destructors may still use them. Only then are the hooks and services cleared, which also
    // drops the lambdas that point to this fixture.
    void TearDown() override {
        ApplicationRunning = false;
        for (auto &Group : _Groups)
            Group.reset();
        _Window.reset();
        SetMessageBoxHook(nullptr);
        SetEditorFileMaker(nullptr);
        SetSyncManager30(nullptr);
        SetSyncManager(nullptr);
        SetFiles(nullptr);
    }

    TyMainToolWindowActions *Actions() { return _Window->getActions(); }
    TActionW *A(const char *Name) { return Actions()->Action(QString::fromLatin1(Name)); }
    // Runs the action's update handler first, because isEnabled alone gives the answer of the last
    // update, which may be older than the change a test has just made.
    bool Enabled(const char *Name) {
        TActionW *action = A(Name);
        action->Update();
        return action->isEnabled();
    }
    // The index is the position in the menu bar, counted from 0 in the order the first test
    // checks: 0 is File, 11 is Window, 12 is Preferences.
    QMenu *TopMenu(int Index) { return _Window->menuBar()->actions()[Index]->menu(); }

    // A document of the given name and text in group 0.
    void Open(const QString &Name, const QByteArray &Text = "<doc/>\n") {
        const QString path = _Dir.filePath(Name);
        QFile file(path);
        // A failed ASSERT leaves this function only, not the test that called it; the failure is
        // still recorded.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Text);
        // Closing flushes the buffered text to disk before LoadURL reads the same path.
        file.close();
        QString error;
        ASSERT_TRUE(_Groups[0]->LoadURL(New<CyPageIndex_LOCAL_>(-1), New<CyURL>(QUrl::fromLocalFile(path).toString()),
                                        {}, error, nullptr))
            << error.toStdString();
    }

    QTemporaryDir _Dir;
    // Members are destroyed in reverse order of declaration, so the fakes declared here outlive
    // the windows below even without the explicit resets in TearDown.
    Ref<TxActionsTestFiles> _Files = New<TxActionsTestFiles>();
    Ref<CyTestSyncManager> _Sync = New<CyTestSyncManager>();
    Ref<CyTestSyncManager30> _Sync30 = New<CyTestSyncManager30>();
    std::unique_ptr<TyMainToolWindow> _Window;
    std::unique_ptr<TyEditorToolWindow> _Groups[3];
    // Filled by the message box hook; a test can look here to see which messages were raised.
    QStringList _Messages;
};

// Pins the order of the menus and the toolbar, and checks that each action is complete. Adding,
// moving or removing an action is expected to change the lists and counts below.
TEST_F(MainToolWindowActionsTest, MenusToolbarAndActionsStandInTheirOrder) {
    QStringList menus;
    // The caption is read from the item's CaptionW property and not from its text, so the
    // comparison sees it with its access key as it was set.
    for (QAction *entry : _Window->menuBar()->actions())
        menus << entry->property("CaptionW").toString();
    EXPECT_EQ(Joined(menus), "&File | &Edit | F&ind | &View | &XML | &Refactor | S&chema | XS&LT | &Project | &JSON | "
                             "&Tools | &Window | Prefere&nces | &Help");

    QStringList toolbar, hints;
    std::vector<QAction *> clients;
    for (const QPointer<QAction> &client : _Window->getToolbar()->getActionClients()) {
        toolbar << client->objectName();
        // The cast is unchecked: it holds as long as each toolbar client is a TActionW, as the
        // items made for the toolbar itself must be too.
        hints << static_cast<TActionW *>(client.data())->getHintW();
        clients.push_back(client);
    }
    // Validate and Run XSLT Transformation have items of their own that
    // stand for the actions.
    EXPECT_EQ(Joined(toolbar),
              "File_NewFile | File_Open | File_Save | File_SaveAll | File_Print | Edit_Undo | Edit_Redo | Edit_Cut | "
              "Edit_Copy | Edit_Paste | Find_FindText | Find_ReplaceText | XML_ValidateToolbarItem | "
              "XSLT_RunXSLTTransformationToolbarItem | XSLT_SetupTransformation | XML_Format | "
              "Schema_LearnXMLStructure | Options_ToggleWhitespace | Options_ToggleTextWrap");
    // Positions count from 0 in the list above: 12 is XML_ValidateToolbarItem and 17 is
    // Options_ToggleWhitespace. Inserting a button before them shifts these numbers and the 12 and
    // 13 used in the loop below.
    EXPECT_EQ(hints[12].toStdString(), "Validate");
    EXPECT_EQ(hints[17].toStdString(), "Show Whitespace");
    // Only Validate and Run XSLT Transformation show their captions.
    for (size_t i = 0; i < clients.size(); ++i)
        EXPECT_EQ(clients[i]->property("ShowCaption").toBool(), i == 12 || i == 13) << i;

    // Every action of the form has both handlers and a name of its own.
    const std::vector<TActionW *> &actions = Actions()->getActions();
    // The same count is checked twice, once for the list and once for the set of names. A set
    // drops duplicates, so two actions sharing a name would give 141 there while the list still
    // had 142.
    EXPECT_EQ(actions.size(), 142u);
    QSet<QString> names;
    for (TActionW *action : actions) {
        // UpdateAll and Execute go through these two handlers, so an action that lacked one would
        // have a command that does nothing or a state that is not maintained.
        EXPECT_TRUE(action->OnExecute && action->OnUpdate) << action->objectName().toStdString();
        names.insert(action->objectName());
    }
    EXPECT_EQ(names.size(), 142);
}

TEST_F(MainToolWindowActionsTest, ActionsCarryTheirCaptionsAndShortcuts) {
    // A sample of actions from each kind of menu. XML_Validate and JSON_Validate share F8 on
    // purpose, and an empty QKeySequence means the action must have no shortcut.
    const struct {
        const char *Name, *Caption;
        QKeySequence Key;
    } rows[] = {
        {"File_New", "&New", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"File_Reload", "R&eload", QKeySequence(Qt::Key_F5)},
        {"File_SaveAs", "Save &As...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {"File_Exit", "E&xit", QKeySequence(Qt::ALT | Qt::Key_F4)},
        {"Edit_FoldAll", "F&old All", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Comma)},
        {"Find_GoToDefinition", "Go To De&finition", QKeySequence(Qt::Key_F12)},
        {"View_ZoomIn", "Zoom &In",
         QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus))},
        {"View_2Editors", "&2 Editors", QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_2)},
        {"XML_Validate", "&Validate", QKeySequence(Qt::Key_F8)},
        {"JSON_Validate", "&Validate", QKeySequence(Qt::Key_F8)},
        {"XML_GoToBeginOfElement", "Go To &Begin of Element", QKeySequence(Qt::CTRL | Qt::Key_BracketLeft)},
        {"Refactor_RemoveAttributes", "Remove Attributes", QKeySequence()},
        {"Refactor_UppercaseTextInSelection", "&Uppercase Text in Selection",
         QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_U)},
        {"XSLT_SetupTransformation", "&Setup XSLT Transformation...", QKeySequence(Qt::CTRL | Qt::Key_F9)},
        {"Window_SelectNextTab", "Select &Next Tab", QKeySequence(Qt::CTRL | Qt::Key_Tab)},
        {"Window_GoBackInTime", "&Go Back in Time", QKeySequence(Qt::ALT | Qt::Key_Left)},
        {"Options_ColorSchemesPlaceHolder", "Color &Themes", QKeySequence()},
        {"Help_OpenHelp", "Tarnwick &Help", QKeySequence(Qt::Key_F1)},
    };
    for (const auto &row : rows) {
        TActionW *action = A(row.Name);
        // Stops at an unknown name, because the next lines dereference the action.
        ASSERT_TRUE(action) << row.Name;
        EXPECT_EQ(action->getCaptionW().toStdString(), row.Caption) << row.Name;
        EXPECT_EQ(action->shortcut(), row.Key) << row.Name;
    }
    // The menu bar's items show their own captions with the shortcut text.
    EXPECT_EQ(Captions(TopMenu(0))[7].toStdString(), "Re&load\tF5");
    // The action itself is called "Color &Themes", as the table above checks, while its entry in
    // this menu reads "&Themes": an entry can carry a caption of its own without changing the
    // action.
    EXPECT_EQ(Captions(TopMenu(12))[4].toStdString(), "&Themes");

    // Called only after the first table was checked. The second table then compares whole lists,
    // where the primary key has to stay first because shortcut() returns the first of the list.
    _Window->getActions()->AddSecondaryShortCuts();
    const struct {
        const char *Name;
        QList<QKeySequence> Keys;
    } secondary[] = {
        {"File_Close", {QKeySequence(Qt::CTRL | Qt::Key_F4), QKeySequence(Qt::CTRL | Qt::Key_W)}},
        {"Edit_Undo", {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)}},
        {"View_ZoomOut",
         {QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Minus)),
          QKeySequence(Qt::CTRL | Qt::Key_Minus), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Minus)}},
        {"Window_SelectNextTab", {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_F6)}},
    };
    for (const auto &row : secondary)
        EXPECT_EQ(A(row.Name)->shortcuts(), row.Keys) << row.Name;
}

TEST_F(MainToolWindowActionsTest, WithoutADocumentTheDocumentActionsAreDisabled) {
    // These need a document, or something only a document provides, so with nothing open each must
    // come out disabled.
    for (const char *name :
         {"File_Save", "File_SaveAs", "File_Close", "File_CloseAll", "Edit_FoldingPlaceholder", "Edit_Fold",
          "Find_BookmarksPlaceholder", "View_ZoomPlaceholder", "View_ZoomIn", "Refactor_UncommentSelection",
          "XML_Validate", "Schema_GoToDTDPlaceholder", "Schema_GoToXMLSchemaPlaceholder", "Edit_SnippetsPlaceholder"})
        EXPECT_FALSE(Enabled(name)) << name;
    // The counterpart: commands that stay available with no document open. Without it, a fault
    // that disabled everything would pass the loop above.
    for (const char *name : {"File_New", "File_NewFile", "File_Exit", "File_SaveAll", "View_1Editor", "Edit_SelectAll",
                             "Help_CheckForUpdates"})
        EXPECT_TRUE(Enabled(name)) << name;
    // The helper must have made no entries either, so an empty submenu is not filled with
    // leftovers.
    EXPECT_TRUE(Actions()->Helper(QStringLiteral("GoToDTDMenuBarHelper"))->getEntries().empty());
}

// Executes actions by name and compares the log, which shows both that the right operation ran and
// which arguments it got. Because the fakes only log, one pass over the table can include saving,
// closing and validating.
TEST_F(MainToolWindowActionsTest, ActionsRunTheirOperationOnTheActiveDocumentOrTheApplication) {
    Open(QStringLiteral("a.xml"));
    Open(QStringLiteral("b.json"), "{}\n");
    // The digits are the logged flags. File_CloseAll gives "CloseAll 1 0", the active document
    // included and the application not terminating; File_CloseOthers gives "CloseAll 0 0", where
    // the active one is kept.
    const struct {
        const char *Name, *Log;
    } rows[] = {
        {"File_Save", "Save 0"},           {"File_SaveAs", "SaveToAnyPath Save File As"}, {"File_SaveAll", "SaveAll"},
        {"File_CloseAll", "CloseAll 1 0"}, {"File_CloseOthers", "CloseAll 0 0"},          {"View_ZoomIn", "ZoomIn"},
        {"XML_Validate", "Validate"},
    };
    for (const auto &row : rows) {
        // Cleared for each row, so the comparison also fails if an action runs a second operation
        // besides its own.
        _Files->Log.clear();
        EXPECT_TRUE(A(row.Name)->Execute()) << row.Name;
        EXPECT_EQ(Joined(_Files->Log), row.Log) << row.Name;
    }
    // Folding: only XML documents fold.
    _Groups[0]->PageControlW->setActivePageIndex(1);
    EXPECT_TRUE(Enabled("Find_BookmarksPlaceholder"));
    EXPECT_TRUE(Enabled("View_ZoomPlaceholder"));
    // Page 0 is a.xml, opened first. Folding is available for it, so Edit_FoldAll reaches
    // ExecuteFoldingService with the enumerators whose values are 0 and 0.
    _Groups[0]->PageControlW->setActivePageIndex(0);
    EXPECT_TRUE(Enabled("Edit_FoldingPlaceholder"));
    _Files->Log.clear();
    A("Edit_FoldAll")->Execute();
    EXPECT_EQ(Joined(_Files->Log), "Folding 0 0");

    // A toggle follows the command layer's text options.
    A("Options_ToggleWhitespace")->Execute();
    EXPECT_TRUE(_Files->Text.contains(TxTextOption::toWhitespaceVisible));
    // The check mark is set by the update handler from the stored options, so the action is
    // updated before isChecked is read.
    A("Options_ToggleWhitespace")->Update();
    EXPECT_TRUE(A("Options_ToggleWhitespace")->isChecked());
    // A second run must remove the option again, which shows that Execute flips the stored value
    // and does not merely set it.
    A("Options_ToggleWhitespace")->Execute();
    EXPECT_FALSE(_Files->Text.contains(TxTextOption::toWhitespaceVisible));
}

TEST_F(MainToolWindowActionsTest, AJSONDocumentDoesNotFold) {
    Open(QStringLiteral("a.xml"));
    Open(QStringLiteral("b.json"), "{}\n");
    // The same action is asked with each page active in turn: page 1 is b.json and page 0 is
    // a.xml. Going back to the XML page shows that the disabled state does not stick.
    _Groups[0]->PageControlW->setActivePageIndex(1);
    EXPECT_FALSE(Enabled("Edit_FoldingPlaceholder"));
    _Groups[0]->PageControlW->setActivePageIndex(0);
    EXPECT_TRUE(Enabled("Edit_FoldingPlaceholder"));
}

// Uncomment and Uppercase both hold Shift+Alt+U. With both available the log must read
// "Uncomment"; with Uncomment off it must read "Uppercase". Comparing the whole log also catches
// the key running both actions or one of them twice.
TEST_F(MainToolWindowActionsTest, ASharedKeyReachesTheFirstEnabledActionOnce) {
    Open(QStringLiteral("a.xml"));
    const QKeySequence key(Qt::SHIFT | Qt::ALT | Qt::Key_U);
    for (bool uncomment : {true, false}) {
        TxActionsTestFile::Uncomment = uncomment;
        _Files->Log.clear();
        // As Qt delivers a key that two enabled actions hold.
        QShortcutEvent event(key, 0, true);
        // The event goes to the Uppercase action in both rounds, even when Uncomment is the one
        // that has to run. So the action that receives an ambiguous key must look for the first
        // enabled holder and not simply run itself.
        QCoreApplication::sendEvent(A("Refactor_UppercaseTextInSelection"), &event);
        EXPECT_EQ(Joined(_Files->Log), uncomment ? "Uncomment" : "Uppercase");
    }
}

// Sends one Ctrl+Tab the way Qt would dispatch it and checks that the page moves by exactly one.
// Three pages are needed: with two, a double step would return to the first page, but it could not
// be told from no step at all.
TEST_F(MainToolWindowActionsTest, CtrlTabStepsOneTab) {
    for (const char *name : {"a.xml", "b.xml", "c.xml"})
        Open(QString::fromLatin1(name));
    _Window->show();
    TPageControlW *pages = _Groups[0]->PageControlW;
    pages->setActivePageIndex(0);
    TxEditor *editor = pages->getPages(0)->findChild<TxEditor *>();
    // The focus goes to a control of the active window only; the window
    // becomes active once it is on screen.
    for (int i = 0; i < 100 && QApplication::focusWidget() != editor; ++i) {
        editor->window()->activateWindow();
        QApplication::setActiveWindow(editor->window());
        editor->setFocus();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // Without the focus the rest would test a different path, so the test ends here if the loop
    // gave up.
    ASSERT_EQ(QApplication::focusWidget(), editor);
    // The action's state may date from before the pages were opened; it has to be current because
    // the dispatch below depends on isEnabled.
    A("Window_SelectNextTab")->Update();
    ASSERT_TRUE(A("Window_SelectNextTab")->isEnabled());
    // As X sends it (Ctrl held, key code 23, keysym Tab), dispatched as Qt
    // does: the focused control may keep the key; else an enabled action
    // that holds it takes it and the control never sees it.
    QKeyEvent override_(QEvent::ShortcutOverride, Qt::Key_Tab, Qt::ControlModifier, 23, 0xff09, 0x4,
                        QStringLiteral("\t"));
    // A new key event starts out accepted. It is ignored first, so that isAccepted afterwards
    // tells whether the editor claimed the key.
    override_.ignore();
    QCoreApplication::sendEvent(editor, &override_);
    TActionW *next = A("Window_SelectNextTab");
    if (!override_.isAccepted() && next->isEnabled()) {
        QShortcutEvent shortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), 0, false);
        QCoreApplication::sendEvent(next, &shortcut);
    } else {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier, 23, 0xff09, 0x4, QStringLiteral("\t"));
        QCoreApplication::sendEvent(editor, &press);
    }
    QCoreApplication::processEvents();
    // Started at page 0: 0 would mean the key was lost and 2 that both the action and the control
    // handled it.
    EXPECT_EQ(pages->getActivePageIndex(), 1);
}

// The idle pass runs the update handlers only when something they read may
// have changed; otherwise their last answers stand.
TEST_F(MainToolWindowActionsTest, TheIdleUpdateRunsOnlyAfterAChange) {
    Open(QStringLiteral("a.xml"));
    Open(QStringLiteral("b.xml"));
    int updates = 0;
    TActionW *save = A("File_Save");
    // Wraps the handler to count its calls. The old handler is copied into the lambda before the
    // assignment replaces it, so the action still updates as before.
    save->OnUpdate = [&updates, Before = save->OnUpdate](TActionW *Sender) {
        ++updates;
        Before(Sender);
    };
    // Runs one idle pass and reports whether it reached the handler of File_Save. The counter is
    // reset each time, so every call answers for its own pass only.
    const auto ran = [&] {
        updates = 0;
        Actions()->UpdateAll();
        return updates > 0;
    };
    // Opening the documents was a change in itself. This pass uses it up, so that the next one
    // starts with nothing pending.
    ran();
    EXPECT_FALSE(ran()) << "nothing changed";
    // The editor is fetched once and used by several changes below. It stays valid because no
    // change closes a document.
    TxEditor *editor = Files()->getActive()->getEditor();
    ASSERT_TRUE(editor);
    const struct {
        const char *What;
        std::function<void()> Change;
    } changes[] = {
        {"text",
         [&] {
             // Edits the document through the editor's command, without a key event, so the change
             // itself must be noticed and not the typing.
             editor->Exec(NewEditorCMD<TxEditorCommand::cmdText>({QStringLiteral("x"), true}));
         }},
        {"caret", [&] { editor->Exec(NewEditorCMD<TxEditorCommand::cmdMoveCaretToBeginOfDocument>({false})); }},
        {"active page", [&] { _Groups[0]->PageControlW->setActivePageIndex(0); }},
        {"clipboard", [] { QApplication::clipboard()->setText(QStringLiteral("copied")); }},
        {"key",
         [&] {
             // Shift alone types nothing and triggers no command, and it goes to the main window,
             // not to an editor. Even so, a key press counts as a change that allows one more
             // pass.
             QKeyEvent press(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, 50, 0xffe1, 0x1);
             QCoreApplication::sendEvent(_Window.get(), &press);
         }},
        {"new document", [&] { Open(QStringLiteral("c.xml")); }},
    };
    // Each change must allow exactly one pass: the first call after it runs the handlers and the
    // second does not. The second check also leaves a clean state for the next row.
    for (const auto &change : changes) {
        change.Change();
        EXPECT_TRUE(ran()) << change.What;
        EXPECT_FALSE(ran()) << change.What << ", then nothing";
    }
}

// The idle pass waits while keys come: a shortcut right after a change
// brings the actions up to date itself, a typed key does not.
TEST_F(MainToolWindowActionsTest, AShortcutRightAfterAChangeFindsTheActionsUpToDate) {
    Open(QStringLiteral("a.xml"));
    TxEditor *editor = Files()->getActive()->getEditor();
    ASSERT_TRUE(editor);
    // Uses up the change made by opening the document, so that the counter below starts from
    // actions that are up to date.
    Actions()->UpdateAll();
    TActionW *undo = A("Edit_Undo");
    int updates = 0;
    // Counts the updates of Undo while still running its own handler, because the point is when
    // that handler runs.
    undo->OnUpdate = [&updates, Before = undo->OnUpdate](TActionW *Sender) {
        ++updates;
        Before(Sender);
    };
    // As X sends them: "x" (key code 53), then Ctrl+Z (52), each preceded
    // by the override that Qt asks the focused control before shortcuts.
    QKeyEvent typedOverride(QEvent::ShortcutOverride, Qt::Key_X, Qt::NoModifier, 53, 0x78, 0, QStringLiteral("x"));
    typedOverride.ignore();
    QCoreApplication::sendEvent(editor, &typedOverride);
    EXPECT_EQ(updates, 0) << "a typed key runs no update";
    // The text is inserted directly, and no event loop runs between this and the next key. An idle
    // pass therefore has no chance to update Undo first, and any update counted below comes from
    // the Ctrl+Z override.
    editor->Exec(NewEditorCMD<TxEditorCommand::cmdText>({QStringLiteral("x"), true}));
    QKeyEvent undoOverride(QEvent::ShortcutOverride, Qt::Key_Z, Qt::ControlModifier, 52, 0x7a, 0x4,
                           QStringLiteral("\x1a"));
    undoOverride.ignore();
    QCoreApplication::sendEvent(editor, &undoOverride);
    EXPECT_GT(updates, 0) << "Ctrl+Z right after the change finds Undo as the change left it";
}

// Keys typed closer together than the pause share one idle pass of the
// actions, after the last of them; a menu opened meanwhile shows the states
// of the last key all the same.
TEST_F(MainToolWindowActionsTest, TypingKeysShareOneIdlePassAndAMenuOpenedMeanwhileIsUpToDate) {
    Open(QStringLiteral("a.xml"));
    _Window->show();
    TxEditor *editor = Files()->getActive()->getEditor();
    ASSERT_TRUE(editor);
    // Runs the event loop for a given time, so that timers and idle work go on as they would in
    // the running application.
    const auto turn = [](std::chrono::milliseconds For) {
        QEventLoop loop;
        QTimer::singleShot(For, &loop, &QEventLoop::quit);
        loop.exec();
    };
    // Two pauses are enough for the pass that follows opening and showing to take place before
    // counting begins.
    turn(2 * ActionsTypingPause);
    TActionW *upper = A("Refactor_UppercaseTextInSelection");
    int updates = 0;
    upper->OnUpdate = [&updates, Before = upper->OnUpdate](TActionW *Sender) {
        ++updates;
        Before(Sender);
    };
    // As X sends them: "x" is key code 53.
    const auto type = [&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, 53, 0x78, 0, QStringLiteral("x"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, 53, 0x78, 0, QStringLiteral("x"));
        QCoreApplication::sendEvent(editor, &press);
        QCoreApplication::sendEvent(editor, &release);
    };
    // Four keys with a fifth of the pause after each: the gaps add up to four fifths of a pause,
    // so no pass is due yet when the loop ends.
    for (int i = 0; i < 4; ++i) {
        type();
        turn(ActionsTypingPause / 5);
    }
    EXPECT_EQ(updates, 0) << "no pass between keys";
    turn(2 * ActionsTypingPause);
    // At least one and not exactly one, since other activity in the event loop may allow a further
    // pass in the same time.
    EXPECT_GE(updates, 1) << "a pass once typing paused";

    // Types once more and waits less than a pause, so the actions are out of date with their pass
    // still pending when the menu opens.
    type();
    turn(ActionsTypingPause / 5);
    const int before = updates;
    // The menu is found by the action it contains, not by its position in the menu bar, so this
    // test does not depend on the order of the menus.
    QMenu *refactor = nullptr;
    for (QAction *entry : _Window->menuBar()->actions())
        if (entry->menu() && entry->menu()->actions().contains(upper))
            refactor = entry->menu();
    ASSERT_TRUE(refactor);
    // popup returns without waiting for the menu to close, and aboutToShow is emitted during the
    // call. No event loop runs before the check, so the update must come from the opening itself.
    refactor->popup(QPoint(0, 0));
    EXPECT_GT(updates, before) << "the menu that opened right after a key brought its entry up to date";
    refactor->hide();
}

// A key that types nothing brings the actions up to date first when an
// action holds it as its whole shortcut, as the actions hold them now.
TEST_F(MainToolWindowActionsTest, AKeyIsAnActionsShortcutWhileAnActionHoldsIt) {
    // Asks whether a key with these modifiers is the shortcut of some action, using an override
    // event that is built but never sent.
    const auto held = [this](Qt::KeyboardModifiers Modifiers, int Key) {
        QKeyEvent e(QEvent::ShortcutOverride, Key, Modifiers, QString());
        return Actions()->IsActionShortcut(&e);
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    TActionW *undo = A("Edit_Undo");
    EXPECT_TRUE(held(ctrl, Qt::Key_Z));
    EXPECT_FALSE(held(ctrlShift, Qt::Key_F12));
    // setShortcut replaces the whole list of keys, so the list is kept in full and put back with
    // setShortcuts.
    const QList<QKeySequence> kept = undo->shortcuts();
    // After the change the answer must move with the action: Ctrl+Shift+F12 becomes a shortcut and
    // Ctrl+Z stops being one. An answer remembered from the earlier calls would fail here.
    undo->setShortcut(QKeySequence(ctrlShift | Qt::Key_F12));
    EXPECT_TRUE(held(ctrlShift, Qt::Key_F12));
    EXPECT_FALSE(held(ctrl, Qt::Key_Z));
    undo->setShortcuts(kept);
    EXPECT_TRUE(held(ctrl, Qt::Key_Z));
    EXPECT_FALSE(held(ctrlShift, Qt::Key_F12));
    // An action that comes later, and one whose shortcut is two keys: its
    // first key alone is not that shortcut.
    auto *added = new TActionW(qobject_cast<TActionManagerW *>(undo->parent()));
    // The second shortcut is a sequence, Ctrl+K followed by Ctrl+F10. Neither of its keys counts
    // when pressed alone, while Ctrl+Shift+F11 does, being a shortcut of one key.
    added->setShortcuts({QKeySequence(ctrlShift | Qt::Key_F11), QKeySequence(ctrl | Qt::Key_K, ctrl | Qt::Key_F10)});
    EXPECT_TRUE(held(ctrlShift, Qt::Key_F11));
    EXPECT_FALSE(held(ctrl, Qt::Key_K));
    EXPECT_FALSE(held(ctrl, Qt::Key_F10));
    // Deleting the action must withdraw its keys as well; the check after it fails if the lookup
    // still holds the deleted action's shortcut.
    delete added;
    EXPECT_FALSE(held(ctrlShift, Qt::Key_F11));
}

// Builds menus from three template groups and checks separators, submenus and images, and that
// repeated updates do not add the entries again.
TEST_F(MainToolWindowActionsTest, TemplateEntriesAreMadeOnceWithSeparatorsAndGroups) {
    // Only the name and path are given; no file is created, since LoadTemplate of the fake just
    // logs the name.
    const auto file = [this](const char *Name, int32_t Filetype) {
        return Ref<IyTemplate>(
            New<CyTemplateFile>(QString::fromLatin1(Name), _Dir.filePath(QString::fromLatin1(Name)), Filetype));
    };
    // An entry with an empty name stands for a separator, which gives "XML | - | Text" from these
    // three.
    _Files->FiletypeTemplates = New<CyTestTemplateGroup>(
        QString(), std::vector<Ref<IyTemplate>>{file("XML", 3), file("", -1), file("Text", 2)});
    // A group within the user templates becomes a submenu under its own name. The entries of the
    // outer group, whose name is empty, stand directly in the menu.
    _Files->UserTemplates = New<CyTestTemplateGroup>(
        QString(), std::vector<Ref<IyTemplate>>{Ref<IyTemplate>(New<CyTestTemplateGroup>(
                       QStringLiteral("Mine"), std::vector<Ref<IyTemplate>>{file("deep.xml", 3)}))});
    _Files->FixedTemplates = New<CyTestTemplateGroup>(QString(), std::vector<Ref<IyTemplate>>{file("Fixed", -1)});
    // File_NewFile is updated twice, with the other template action in between. Entries added on
    // each update would appear twice in the captions below.
    A("File_NewFile")->Update();
    A("File_NewFromTemplates")->Update();
    A("File_NewFile")->Update();
    QMenu *newFile = A("File_NewFile")->menu();
    EXPECT_EQ(Joined(Captions(newFile)), "XML | - | Text");
    // The image follows the file type: type 3 gives image 29 + 3 = 32, the same sum that the
    // window list test uses.
    EXPECT_EQ(static_cast<TActionW *>(newFile->actions()[0])->getImageIndex(), 32);
    QMenu *fromTemplates = A("File_NewFromTemplates")->menu();
    // The separator between "Mine" and "Fixed" comes from neither group; it is put between the
    // user templates and the fixed ones.
    EXPECT_EQ(Joined(Captions(fromTemplates)), "Mine | - | Fixed");
    QMenu *mine = fromTemplates->actions()[0]->menu();
    ASSERT_TRUE(mine);
    EXPECT_EQ(Joined(Captions(mine)), "deep.xml");
    _Files->Log.clear();
    static_cast<TActionW *>(mine->actions()[0])->Execute();
    EXPECT_EQ(Joined(_Files->Log), "LoadTemplate deep.xml");
}

TEST_F(MainToolWindowActionsTest, RecentDocumentsSnippetsAndThemesFollowTheirLists) {
    const Ref<IyStringList> history = _Window->getFileHistoryList();
    // The list is emptied first, so that entries already in it do not shift the two positions
    // checked below.
    history->Clear(0);
    const QString url = QUrl::fromLocalFile(_Dir.filePath(QStringLiteral("R&D.xml"))).toString();
    // The third column is the URL and the fourth the file type as text. "3" leads to image 32,
    // while "x" in the next row is no number and leads to -1, no image.
    history->InsertAtEnd({QString(), QString(), url, QStringLiteral("3")});
    history->InsertAtEnd({QString(), QString(), url, QStringLiteral("x")});
    A("File_OpenRecentPlaceholder")->Update();
    const std::vector<TActionW *> &recent =
        Actions()->Helper(QStringLiteral("File_OpenRecentDocumentMenuBarHelper"))->getEntries();
    ASSERT_EQ(recent.size(), 2u);
    // A single "&" in a menu caption marks an access key, so it is doubled to be shown as itself:
    // R&D.xml becomes R&&D.xml, in the name and in the path.
    EXPECT_EQ(recent[0]->getCaptionW(), QStringLiteral("R&&D.xml - ") + _Dir.filePath(QStringLiteral("R&&D.xml")));
    EXPECT_EQ(recent[0]->getImageIndex(), 32);
    EXPECT_EQ(recent[1]->getImageIndex(), -1);
    EXPECT_TRUE(A("File_OpenRecentPlaceholder")->isEnabled());
    _Files->Log.clear();
    // Uses QAction's own trigger instead of Execute, so the path from a click on the entry to its
    // handler is covered too.
    recent[0]->trigger();
    ASSERT_EQ(_Files->Log.size(), 1);
    EXPECT_TRUE(_Files->Log[0].startsWith(QStringLiteral("OpenURL R"))) << Joined(_Files->Log);
    history->Clear(0);

    // Snippets: text and hint column 0, shortcut column 1, inserted column 2.
    TyModelA snippets;
    // Builds one row with three columns when the model asks for its data. The helper reads the
    // columns by position, so the order of the texts in the loop is what counts.
    snippets.OnCreateXMLDataEvent = [](TyModelA *, const Ref<IyDOMElement> &Root) {
        const Ref<IyDOMDocument> document = Root->getOwnerDocument();
        const Ref<IyDOMElement> item = document->createElement(QStringLiteral("item"));
        for (const char *text : {"Para", "Ctrl+Shift+K", "<p/>"}) {
            const Ref<IyDOMElement> column = document->createElement(QStringLiteral("c"));
            column->setText(QString::fromLatin1(text));
            item->appendChild(column);
        }
        Root->appendChild(item);
    };
    snippets.Synchronize(true);
    Actions()->Helper(QStringLiteral("Options_SnippetsMenuBarHelper"))->setModel(&snippets);
    A("Edit_SnippetsPlaceholder")->Update();
    // The model already has an entry at this point, so the action is disabled for lack of an
    // editor and not for lack of snippets.
    EXPECT_FALSE(A("Edit_SnippetsPlaceholder")->isEnabled()) << "no editor";
    Open(QStringLiteral("a.xml"));
    A("Edit_SnippetsPlaceholder")->Update();
    EXPECT_TRUE(A("Edit_SnippetsPlaceholder")->isEnabled());
    const std::vector<TActionW *> &entries =
        Actions()->Helper(QStringLiteral("Options_SnippetsMenuBarHelper"))->getEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]->getCaptionW().toStdString(), "Para");
    EXPECT_EQ(entries[0]->getHintW().toStdString(), "Para");
    // The text "Ctrl+Shift+K" of the second column has become a real key sequence on the entry.
    EXPECT_EQ(entries[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K));
    _Files->Log.clear();
    entries[0]->Execute();
    EXPECT_EQ(Joined(_Files->Log), "Snippet <p/>");

    // Themes: the active one carries the check mark.
    A("Options_ColorSchemesPlaceHolder")->Update();
    const std::vector<TActionW *> &themes =
        Actions()->Helper(QStringLiteral("Options_ColorSchemesMenuBarHelper"))->getEntries();
    // One entry for each scheme, so the loop below covers the whole list.
    ASSERT_EQ(int32_t(themes.size()), Schemes()->getCount());
    const Ref<IyScheme> scheme = ColoringManager()->getScheme();
    const QString active = scheme ? scheme->getName() : QString();
    // Checks the others as well as the active one: each theme that is not active must have no
    // image, so two check marks would fail.
    for (TActionW *theme : themes)
        EXPECT_EQ(theme->getImageIndex(), theme->getCaptionW() == active ? 14 : -1)
            << theme->getCaptionW().toStdString();
}

TEST_F(MainToolWindowActionsTest, TheWindowListShowsAtMostAHundredDocumentsByCaption) {
    // Opened from w101 down to w001, the reverse of the caption order, so a list left in opening
    // order could not pass for a sorted one. The number is padded to three digits, 7 giving w007,
    // which makes text order equal number order.
    for (int i = 101; i >= 1; --i)
        Open(QStringLiteral("w%1.xml").arg(i, 3, 10, QLatin1Char('0')));
    // Documents are numbered from 1, so this edits the first one opened.
    EditorGroups()->getFiles(1)->getEditor()->Exec(NewEditorCMD<TxEditorCommand::cmdText>({QStringLiteral("x"), true}));
    A("Window_WindowsAnchor")->Update();
    const std::vector<TActionW *> &entries = Actions()->Helper(QStringLiteral("WindowsMenuBarHelper"))->getEntries();
    // 101 documents are open and 100 are listed. Since w101 has to be among them as the last
    // caption, the limit cannot be applied after sorting: that would drop w101 itself.
    ASSERT_EQ(entries.size(), 100u);
    QStringList captions;
    for (TActionW *entry : entries)
        captions << entry->getCaptionW();
    QStringList sorted = captions;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(captions, sorted);
    // The anchor only marks the place in the menu; it is hidden, and the entries stand in for it.
    EXPECT_FALSE(A("Window_WindowsAnchor")->isVisible());
    // The first document of the numbering (w101) is the modified one.
    EXPECT_EQ(captions.last().toStdString(), "w101.xml •");
    EXPECT_EQ(entries[0]->getImageIndex(), 29 + 3);
    // The entries follow the hidden anchor in the Window menu.
    const QList<QAction *> items = TopMenu(11)->actions();
    EXPECT_EQ(items[items.indexOf(A("Window_WindowsAnchor")) + 1], entries[0]);
}

TEST_F(MainToolWindowActionsTest, TheWindowListFollowsEachChangeOnTheNextPassAndKeepsItsDocumentOtherwise) {
    // Updates the anchor first and then reads the captions, so each call is one pass followed by
    // its result.
    const auto captions = [this] {
        A("Window_WindowsAnchor")->Update();
        QStringList list;
        for (TActionW *entry : Actions()->Helper(QStringLiteral("WindowsMenuBarHelper"))->getEntries())
            list << entry->getCaptionW();
        return list.join(u'|').toStdString();
    };
    TyModelA *model = Actions()->ModelA(QStringLiteral("WindowsModel"));
    Open(QStringLiteral("b.xml"));
    EXPECT_EQ(captions(), "b.xml");
    // A pass with nothing changed keeps the model's document.
    const Ref<IyDOMNode> before = model->getXMLData();
    EXPECT_EQ(captions(), "b.xml");
    EXPECT_EQ(model->getXMLData().get(), before.get());

    // Changes neither the number of documents nor their names. The mark in the caption alone must
    // be enough for the list to be rebuilt.
    EditorGroups()->getFiles(1)->getEditor()->Exec(NewEditorCMD<TxEditorCommand::cmdText>({QStringLiteral("x"), true}));
    EXPECT_EQ(captions(), "b.xml •");
    Open(QStringLiteral("a.xml"));
    // a.xml was opened last but comes first, and b.xml keeps its mark: the list is sorted again
    // with the states intact.
    EXPECT_EQ(captions(), "a.xml|b.xml •");
    EXPECT_NE(model->getXMLData().get(), before.get());
}

TEST_F(MainToolWindowActionsTest, BookmarksRecentProjectsAndPopups) {
    Actions()->UpdateBookmarks();
    QMenu *bookmarks = A("Find_BookmarksPlaceholder")->menu();
    const QList<QAction *> items = bookmarks->actions();
    // Nine entries to create a bookmark, a separator, nine to go to one, and two more that end
    // with Clear All Bookmarks make 21. Bookmark n is thus created by item n - 1 and reached by
    // item n + 9: bookmark 9 is item 18.
    ASSERT_EQ(items.size(), 21);
    EXPECT_EQ(items[0]->text().toStdString(), "Create Bookmark 1");
    EXPECT_EQ(items[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_1));
    EXPECT_TRUE(items[9]->isSeparator());
    EXPECT_EQ(items[18]->text().toStdString(), "Go To Bookmark 9");
    EXPECT_EQ(items[18]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_9));
    EXPECT_EQ(items[20], A("Find_ClearAllBookmarks"));
    Open(QStringLiteral("a.xml"));
    _Files->Log.clear();
    // Item 2 is the third entry, so the number passed on must be 3, counted from 1.
    static_cast<TActionW *>(items[2])->Execute();
    EXPECT_EQ(Joined(_Files->Log), "CreateBookmark 3");

    // No recent project: disabled, and still the separator and Clear History.
    Projects()->Enter();
    Projects()->Clear();
    Projects()->Leave();
    EXPECT_FALSE(Enabled("Project_OpenRecentProjectPlaceHolder"));
    EXPECT_EQ(Joined(Captions(A("Project_OpenRecentProjectPlaceHolder")->menu())), "- | Clear History");
    // Another instance replaces the list, twice with as many bytes: the menu
    // follows each time.
    for (const char *name : {"/p/a.tnprj", "/p/b.tnprj"}) {
        // QSaveFile writes to a temporary file and puts it in place on commit, so the list is
        // replaced in one step, as a second instance would do it.
        QSaveFile recent(UserPathProjects(TyTrailingDelimiter::tdInclude) + QStringLiteral("Recent.txt"));
        ASSERT_TRUE(recent.open(QIODevice::WriteOnly));
        const QString line = QStringLiteral("file://%1\r\n").arg(QLatin1String(name));
        // The text is written as UTF-16, two bytes for each unit. Both names give 19 units, so
        // both files have 38 bytes, and the size alone cannot show that the second differs from
        // the first.
        recent.write(reinterpret_cast<const char *>(line.utf16()), line.size() * 2);
        ASSERT_TRUE(recent.commit());
        // Enabled runs the update handler, and that is where the new file has to be noticed;
        // nothing else tells the action about it.
        EXPECT_TRUE(Enabled("Project_OpenRecentProjectPlaceHolder"));
        EXPECT_EQ(Joined(Captions(A("Project_OpenRecentProjectPlaceHolder")->menu())),
                  std::string(name) + " | - | Clear History");
    }
    // Empties the list again, so that the project written above does not stay behind, and checks
    // that the action goes back to disabled.
    Projects()->Enter();
    Projects()->Clear();
    Projects()->Leave();
    EXPECT_FALSE(Enabled("Project_OpenRecentProjectPlaceHolder"));

    // The editor windows' popup menus hold the main window's actions from
    // their first opening on, once however often they open.
    TyEditorToolWindow popups;
    for (int opening = 0; opening < 2; ++opening) {
        // The signals are emitted directly, which runs the code that fills the menus without
        // putting a popup on screen.
        Q_EMIT popups.TabsPopupMenu->aboutToShow();
        Q_EMIT popups.EditorPopupMenu->aboutToShow();
    }
    // An entry is its action, or mirrors it under the caption of its own
    // that keeps the popup's access keys apart (the File menu's in the tab
    // popup).
    EXPECT_EQ(MenuEntryAction(popups.TabsPopupMenu->actions()[0]), A("File_Reload"));
    EXPECT_TRUE(popups.TabsPopupMenu->actions()[0]->text().startsWith(QStringLiteral("Re&load")));
    // The exact counts are what prove that the second opening added nothing; filled twice, the
    // menus would have about double the entries.
    EXPECT_EQ(popups.TabsPopupMenu->actions().size(), 13);
    EXPECT_EQ(popups.EditorPopupMenu->actions().last(), A("XML_PreviewInDefaultBrowser"));
    EXPECT_EQ(popups.EditorPopupMenu->actions().size(), 30);
    const QList<QAction *> editorEntries = popups.EditorPopupMenu->actions();
    // MenuEntryAction serves as the projection, so the search compares the action behind each
    // entry. It finds an entry that mirrors the action as well as one that is the action itself.
    const auto uncomment = std::ranges::find(editorEntries, A("Refactor_UncommentSelection"), MenuEntryAction);
    ASSERT_NE(uncomment, editorEntries.end());
    EXPECT_TRUE((*uncomment)->text().startsWith(QStringLiteral("U&ncomment")));
}

} // namespace
