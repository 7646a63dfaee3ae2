// The Errors and Output windows: made by the window manager from their
// window classes, reachable process-wide, answering the tools' seam with
// their named controls, shown through the manager, and the Output window's
// clearing of its pages.
#include "Controls/PageControl_y.h"
#include "IO/BufferedStreams_y.h"
#include "Sync/ToolResultWindows_y.h"
#include "Sync/UAEditorSinks_y.h"
#include "ToolWindows/ErrorsToolWindow_y.h"
#include "ToolWindows/FilesToolWindow_y.h"
#include "ToolWindows/OutputToolWindow_y.h"
#include "Windows/Editor/ColoringInvalidator_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Views/QualityBar_xT.h"
#include "Windows/Views/XMLErrorTreeView_y.h"
#include "Workbench/WindowManager_y.h"
#include "XML/FiletypeTextHooks_y.h"
#include "XMLProcessor/XMLErr_y.h"

#include "Collections/Hooks_y.h"
#include "Coloring/ColoringManager_y.h"
#include "Coloring/EditorColoring_y.h"
#include "Controls/ActionBars_y.h"
#include "Controls/TreeViewW_y.h"
#include "Drawing/Clipboard_y.h"
#include "Drawing/ThemeColors_y.h"
#include "Support/FilesNil.h"
#include "Support/TestPaths.h"
#include "Support/ThemeMode.h"
#include "System/Settings_y.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace {

const QString cNoGUID = QStringLiteral("{00000000-0000-0000-0000-000000000000}");
// Each ID is used twice: SetUp registers a window's class under it, and the getter installed there
// creates the window by it. The two uses have to name the same ID, or the getter asks the manager
// for a window it was never told of.
const QString cErrorsID = QStringLiteral("{485CA4BB-288D-4D0D-897F-0C82A349B778}");
const QString cOutputID = QStringLiteral("{5E945032-3C0A-47CB-9D97-DF56E86B5FB2}");

// Makes a new ID object on each call. The tests find a registered window with an ID object made
// later, so they count on the manager matching the GUID's value and not the object.
Ref<IyWindowManagerWindowID> WindowID(const QString &GUID) { return New<CyWindowManagerWindowID>(New<CyGUID>(GUID)); }

// A list with a single error, known by its URL alone. The reason is given as "Bad", but the tests
// below expect "Bad." with a full stop wherever it comes out again, in marker calls as well as in
// copied text.
Ref<IyXMLErrs> OneError() {
    return New<CyXMLErrs>(Ref<IyXMLErr>(
        New<CyXMLErr>(QStringLiteral("file:///tmp/a.xml"), QStringLiteral("Bad"), TyXMLErrSeverity::errError)));
}

// A window manager knowing the two windows by their classes, as the program
// registers them; the seam's getters make them through it.
class ResultToolWindowsTest : public ::testing::Test {
protected:
    // The manager is finalized before it is initialized, so that each test starts with one of its
    // own, whatever ran before. Classes are registered next and the getters installed last, as the
    // getters create windows from those registrations. No window exists yet when this returns.
    void SetUp() override {
        InstallFiletypeTextHooks();
        FinalizeWindowManager();
        InitializeWindowManager();
        Register(TyErrorsToolWindow::WindowClass(), cErrorsID);
        Register(TyOutputToolWindow::WindowClass(), cOutputID);
        // Neither getter keeps a window; each asks the manager again on every call, and the tests
        // expect the same window back. The qobject_cast yields null if the manager answers with a
        // window of another class, so a mixed-up registration shows as a null seam and not as a
        // wrongly typed pointer.
        SetToolsResultWindows(
            []() -> IyToolsErrorsWindow * {
                return qobject_cast<TyErrorsToolWindow *>(
                    WindowManager()->getWindows()->CreateWindow(WindowID(cErrorsID)));
            },
            []() -> IyToolsOutputWindow * {
                return qobject_cast<TyOutputToolWindow *>(
                    WindowManager()->getWindows()->CreateWindow(WindowID(cOutputID)));
            });
    }
    // The getters go first because they reach into the window manager; in the other order there
    // would be a moment when asking for a window called into a finalized manager.
    void TearDown() override {
        SetToolsResultWindows(nullptr, nullptr);
        FinalizeWindowManager();
    }
    // Gives a window class a group of its own and then ties the window's ID to that group. The
    // window's entry refers to the group, so the group is registered first.
    static void Register(const TyWindowClass &Class_, const QString &ID) {
        const Ref<IyWindowManagerGroupID> Group = New<CyWindowManagerGroupID>(New<CyGUID>());
        WindowManager()->getGroups()->RegisterGroup(Group, Class_, New<CyWindowManagerGroupID>(New<CyGUID>(cNoGUID)),
                                                    New<CyDockHostGeometry>(100, -1), New<CyDockHostGeometry>(21, 200));
        WindowManager()->getWindows()->RegisterWindow(WindowID(ID), Group);
    }
};

TEST_F(ResultToolWindowsTest, TheErrorsWindowIsMadeOnceAndAnswersWithItsTree) {
    // Registering the class makes no window: the process-wide pointer is null until the seam is
    // first asked, and is set by the time that call returns.
    EXPECT_EQ(yErrorsToolWindow, nullptr);
    IyToolsErrorsWindow *Seam = ToolsErrorsWindow();
    ASSERT_NE(Seam, nullptr);
    TyErrorsToolWindow *Window = yErrorsToolWindow;
    ASSERT_NE(Window, nullptr);
    // The cast goes to the interface base, whose address within the window need not be that of the
    // window object itself, so both sides are compared as the same type.
    EXPECT_EQ(static_cast<IyToolsErrorsWindow *>(Window), Seam);
    EXPECT_EQ(WindowManager()->getWindows()->getWindows(WindowID(cErrorsID)), Window);
    // A second request runs the getter, and with it CreateWindow, once more; it has to find the
    // existing window and not make another.
    EXPECT_EQ(ToolsErrorsWindow(), Seam);
    EXPECT_EQ(Window->getCaptionW(), QStringLiteral("Errors"));

    // The named controls: the tree on the active page, the error text
    // editor's page without a tab (its read-only editor comes with the page,
    // see the quality bar's case).
    EXPECT_EQ(&Seam->getXMLErrorTreeView(), static_cast<TyXMLErrorTreeView *>(Window->XMLErrorTreeView));
    EXPECT_EQ(Seam->getPage1XMLErrorEditor(), Window->Page1XMLErrorEditor);
    EXPECT_FALSE(Window->Page1XMLErrorEditor->getVisible());
    EXPECT_EQ(Window->PageControlW->getActivePage(), Window->Page2XMLErrorTreeView);
    // Asks for an ancestor and not for the direct parent, so the check holds however many
    // containers lie between the page and the tree.
    EXPECT_TRUE(Window->Page2XMLErrorTreeView->isAncestorOf(Window->XMLErrorTreeView));
    EXPECT_FALSE(Window->PageControlW->getTabsVisible());

    // Shown through the manager, without taking the focus; the tree fills.
    EXPECT_TRUE(Window->isHidden());
    Seam->Show();
    EXPECT_FALSE(Window->isHidden());
    EXPECT_FALSE(Window->getIsActive());
    // The window needs a size and a turn of the event loop before its layout reaches the tree; the
    // height checked below depends on both.
    Window->resize(500, 200);
    QApplication::processEvents();
    Seam->getXMLErrorTreeView().Open(OneError(), true);
    EXPECT_TRUE(Window->XMLErrorTreeView->isVisible());
    EXPECT_GT(Window->XMLErrorTreeView->height(), 50);
    EXPECT_EQ(Window->XMLErrorTreeView->model()->rowCount(), 1);

    // Destroying through the manager must also reset the process-wide pointer. Otherwise it would
    // dangle, and the check for null at the start of this test would fail if it ran after another
    // that had made the window.
    WindowManager()->getWindows()->DestroyWindow(Window);
    EXPECT_EQ(yErrorsToolWindow, nullptr);
}

TEST_F(ResultToolWindowsTest, TheOutputWindowAnswersWithItsSixPagesEditorsAndTrees) {
    IyToolsOutputWindow *Seam = ToolsOutputWindow();
    ASSERT_NE(Seam, nullptr);
    TyOutputToolWindow *Window = yOutputToolWindow;
    ASSERT_NE(Window, nullptr);
    EXPECT_EQ(static_cast<IyToolsOutputWindow *>(Window), Seam);
    EXPECT_EQ(ToolsOutputWindow(), Seam);
    EXPECT_EQ(Window->getCaptionW(), QStringLiteral("Output"));

    TPageControlW *Pages = Seam->getOutputPageControlW();
    ASSERT_EQ(Pages, Window->OutputPageControlW);
    // Listed in the order the pages have in the control, from the clear page at index 0 to the
    // messages tree at index 5. The loop compares by index, so a page moved in the window has to
    // be moved here too.
    const std::vector<TPageW *> Expected{Seam->getStdClearPage(),   Seam->getStdErrTreeViewPage(),
                                         Seam->getStdErrTextPage(), Seam->getStdFatalTextPage(),
                                         Seam->getStdOutTextPage(), Seam->getStdMessTreeViewPage()};
    // Asserted and not just expected, because the loop below asks for the pages 0 to 5 and must
    // not run past a shorter control.
    ASSERT_EQ(Pages->getPageCount(), 6);
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_EQ(Pages->getPages(i), Expected[size_t(i)]) << i;
    // At first only the empty page, without tabs.
    EXPECT_EQ(Pages->getActivePage(), Window->StdClearPage);
    EXPECT_EQ(Pages->getVisiblePageCount(), 1);
    EXPECT_FALSE(Pages->getTabsVisible());

    // Pairs each text editor with the page that should hold it. Unlike the trees further down, the
    // editors must be direct children of their pages.
    const struct {
        TxEditor *Editor;
        TPageW *Page;
    } Editors[] = {{Window->StdOutTextEditor, Window->StdOutTextPage},
                   {Window->StdErrTextEditor, Window->StdErrTextPage},
                   {Window->StdFatalTextEditor, Window->StdFatalTextPage}};
    for (const auto &E : Editors) {
        ASSERT_NE(E.Editor, nullptr);
        EXPECT_EQ(E.Editor->parentWidget(), E.Page);
        EXPECT_TRUE(E.Editor->getIsReadOnly());
        EXPECT_EQ(E.Editor->getTabWidth(), 16);
    }
    EXPECT_EQ(Seam->getStdOutTextEditor(), Window->StdOutTextEditor);
    EXPECT_EQ(&Seam->getStdMessTreeView(), static_cast<TyXMLErrorTreeView *>(Window->StdMessTreeView));
    EXPECT_TRUE(Window->StdMessTreeViewPage->isAncestorOf(Window->StdMessTreeView));
    EXPECT_TRUE(Window->StdErrTreeViewPage->isAncestorOf(Window->StdErrTreeView));

    Seam->Show();
    EXPECT_FALSE(Window->isHidden());
    // Showing the window for results must not make it the active one, or a finished run would take
    // the keyboard away from the document being edited.
    EXPECT_FALSE(Window->getIsActive());
}

// Fills the editors and trees once and then hides the pages twice. The round without clearing
// comes first and must leave everything in place, since the round with clearing needs something to
// remove.
TEST_F(ResultToolWindowsTest, HidingThePagesWithClearingEmptiesTheEditorsAndTrees) {
    TyOutputToolWindow *Window = static_cast<TyOutputToolWindow *>(ToolsOutputWindow());
    ASSERT_NE(Window, nullptr);
    TPageControlW *Pages = Window->OutputPageControlW;
    // What a run left: texts, messages, the output and messages pages.
    for (TxEditor *Editor : {Window->StdErrTextEditor, Window->StdFatalTextEditor})
        New<CyUAErrorEditor>(Editor)->Write(QStringLiteral("left over"));
    // The output comes as a blob over bytes in memory, with the URL beside it; the test itself
    // writes no file there. The editor is expected to hold exactly <out/> afterwards.
    New<CyUAOutputEditor>(Window->StdOutTextEditor)
        ->Write(QStringLiteral("file:///tmp/out.xml"), false,
                New<CyBlob>(Ref<IyInputStream>(New<CyBufferedInputStream>(QByteArray("<out/>")))), nullptr);
    Window->StdMessTreeView->Open(OneError(), false);
    Window->StdErrTreeView->Open(OneError(), false);
    for (TPageW *Page : {Window->StdOutTextPage, Window->StdMessTreeViewPage})
        Page->setVisible_(true);
    // Together with the pages made visible above, this is the state HidePages has to undo: an
    // active page other than the clear one, several visible pages, and tabs.
    Pages->setActivePage(Window->StdOutTextPage);
    Pages->setTabsVisible(true);

    for (const bool Clear : {false, true}) {
        SCOPED_TRACE(Clear ? "with clearing" : "without clearing");
        Window->HidePages(Clear);
        EXPECT_EQ(Pages->getActivePage(), Window->StdClearPage);
        EXPECT_EQ(Pages->getVisiblePageCount(), 1);
        EXPECT_FALSE(Pages->getTabsVisible());
        // The text both error editors should hold after this round: still "left over" after
        // HidePages(false), nothing after HidePages(true).
        const QString Left = Clear ? QString() : QStringLiteral("left over");
        EXPECT_EQ(Window->StdErrTextEditor->getFullText(), Left);
        EXPECT_EQ(Window->StdFatalTextEditor->getFullText(), Left);
        EXPECT_EQ(Window->StdOutTextEditor->getFullText(), Clear ? QString() : QStringLiteral("<out/>"));
        EXPECT_EQ(Window->StdMessTreeView->model()->rowCount(), Clear ? 0 : 1);
        EXPECT_EQ(Window->StdErrTreeView->model()->rowCount(), Clear ? 0 : 1);
        // Text has been written into these editors and, in the second round, removed again,
        // although the user may not type in them. The read-only state has to outlast both.
        for (TxEditor *Editor : {Window->StdErrTextEditor, Window->StdFatalTextEditor, Window->StdOutTextEditor})
            EXPECT_TRUE(Editor->getIsReadOnly());
    }
    // Compares with a set of exactly one option, so an additional option left by the writing or
    // the clearing would fail here as well.
    EXPECT_EQ(Window->StdOutTextEditor->getTextOptions(), TxTextOptions{TxTextOption::toTextWrap});

    // Showing an error page with clearing empties the error text first.
    for (const auto &[Show, Page] :
         {std::pair{&TyOutputToolWindow::ShowStdErrTextPage, Window->StdErrTextPage},
          std::pair{&TyOutputToolWindow::ShowStdErrTreeViewPage, Window->StdErrTreeViewPage}}) {
        // Written anew for each of the two pages, since the Show(true) at the end of a round
        // leaves the editor empty. The text editor is the one checked even when the tree page is
        // shown: both calls empty it when asked to clear, and both leave "again" alone when not.
        New<CyUAErrorEditor>(Window->StdErrTextEditor)->Write(QStringLiteral("again"));
        (Window->*Show)(false);
        EXPECT_EQ(Pages->getActivePage(), Page);
        EXPECT_EQ(Window->StdErrTextEditor->getFullText(), QStringLiteral("again"));
        (Window->*Show)(true);
        EXPECT_EQ(Pages->getActivePage(), Page);
        EXPECT_EQ(Window->StdErrTextEditor->getFullText(), QString());
    }
}

// The Errors window with a check's results, in both themes, written to
// build/pictures for a person to look at.
TEST_F(ResultToolWindowsTest, TheErrorsWindowFollowsTheTheme) {
    // Taken relative to the test binary, not to the current directory. mkpath also succeeds when
    // the folder already exists, so repeated runs write over the same two pictures.
    const QString Folder = TestBinPath("/../pictures");
    ASSERT_TRUE(QDir().mkpath(Folder));
    // A static_cast of a null pointer stays null, so the assertion below still catches a window
    // that was not made.
    TyErrorsToolWindow *Window = static_cast<TyErrorsToolWindow *>(ToolsErrorsWindow());
    ASSERT_NE(Window, nullptr);
    Window->Show();
    Window->resize(640, 220);
    // The cluster starts with one list, holding a fatal error and a warning for the same document.
    // That list is number 0, which is how it gets its description below; the list for the valid
    // document is added after it.
    const Ref<IyXMLErrCluster> Cluster = New<CyXMLErrCluster>(New<CyXMLErrs>(std::vector<Ref<IyXMLErr>>{
        New<CyXMLErr>(New<CyXMLLocation>(QStringLiteral("file:///home/a/order.xml"), 5, 33),
                      QStringLiteral("The element type \"inv:address\" must be terminated by the matching end-tag"),
                      TyXMLErrSeverity::errFatal),
        New<CyXMLErr>(New<CyXMLLocation>(QStringLiteral("file:///home/a/order.xml"), 3, 3),
                      QStringLiteral("No schema is associated"), TyXMLErrSeverity::errWarning)}));
    Cluster->getXMLErrs(0)->setDescription(QStringLiteral("order.xml"));
    const Ref<IyXMLErrs> Valid = New<CyXMLErrs>(Ref<IyXMLErr>(New<CyXMLErr>(
        New<CyXMLLocation>(QStringLiteral("file:///home/a/invoice.xml")), QStringLiteral("invoice.xml is valid."))));
    Valid->setDescription(QStringLiteral("invoice.xml"));
    Cluster->Add(Valid);
    // The colour scheme belongs to the whole process. A guard puts the light one back even when an
    // ASSERT in the loop returns early, which plain statements at the end would not do.
    const auto Restore = qScopeGuard([] {
        ColoringManager()->Activate(QStringLiteral("Tarnwick Light"));
        ColoringManager()->Invalidate(true);
    });
    for (const bool Dark : {false, true}) {
        ColoringManager()->Activate(Dark ? QStringLiteral("Tarnwick Dark") : QStringLiteral("Tarnwick Light"));
        ColoringManager()->Invalidate(true);
        ThemeMode Mode(Dark);
        // Opened again in each round, after the scheme and the theme have been switched, so that
        // the rows are built under the colours about to be checked.
        Window->XMLErrorTreeView->Open(Cluster, true);
        QApplication::processEvents();
        // In the RGB32 format a pixel reads as an opaque colour, the same form QColor::rgb()
        // gives, so the two can be compared directly. The grab of the viewport below is converted
        // for the same reason.
        const QImage Image = Window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_TRUE(Image.save(
            Folder + (Dark ? QStringLiteral("/errors-window-dark.png") : QStringLiteral("/errors-window-light.png"))));
        // Below the last row: the editor's text background.
        QWidget *Viewport = Window->XMLErrorTreeView->viewport();
        const QImage Rows = Viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Reads the middle column, three pixels above the bottom edge. This only hits bare
        // background while the rows end above that point; adding many errors to the cluster or
        // making the window lower would put a row there.
        EXPECT_EQ(Rows.pixel(Rows.width() / 2, Rows.height() - 3),
                  ToQColor(EditorColoring()->getTextNormal()->getBackgroundColor()).rgb())
            << Dark;
    }
}

// Both show a document's content: a text background chosen for the editor
// in the colours of the scheme shows below their rows once the colours are
// applied, in either theme, as in the editor; their rows' text stays the
// editor's where it can be read on that background, and turns white where
// it could not (the light scheme's near-black, or a text colour chosen
// equal to the background).
TEST_F(ResultToolWindowsTest, TheErrorsListAndTheFilesTreeTakeTheEditorsTextBackground) {
    // Only this test sets up the invalidator, and the guard below takes it down again, after the
    // light scheme has been restored.
    InitializeColoringInvalidator();
    const auto Restore = qScopeGuard([] {
        ColoringManager()->Activate(QStringLiteral("Tarnwick Light"));
        ColoringManager()->Invalidate(true);
        FinalizeColoringInvalidator();
    });
    TyErrorsToolWindow *Errors = static_cast<TyErrorsToolWindow *>(ToolsErrorsWindow());
    ASSERT_NE(Errors, nullptr);
    Errors->Show();
    Errors->resize(640, 220);
    Errors->XMLErrorTreeView->Open(OneError(), false);
    // Declared before the Files window, and so destroyed after it: the folder is still there for
    // as long as the window shows it.
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    // Opening for writing is enough to create the two empty files, which close as File goes out of
    // scope. They give the Files tree names to draw, and the count of coloured pixels below relies
    // on those.
    for (const char *Name : {"/alpha.xml", "/beta.xml"}) {
        QFile File(Folder.path() + QLatin1String(Name));
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    }
    // Made directly on the stack and not through the window manager, so it is gone before the
    // guard restores the scheme. The Errors window belongs to the manager and stays until
    // TearDown.
    TyFilesToolWindow Files;
    Files.OpenWindow();
    Files.OpenByPathOrURL(Folder.path());
    Files.resize(300, 400);
    Files.show();
    // Samples the middle of the viewport near its bottom edge, where neither list has a row at the
    // sizes set above.
    const auto Below = [](QWidget *Viewport) {
        const QImage Rows = Viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return Rows.pixel(Rows.width() / 2, Rows.height() - 3);
    };
    QWidget *ErrorRows = Errors->XMLErrorTreeView->viewport();
    QWidget *FileRows = Files.FilesTreeView->getTreeView()->getTreeViewExtra()->viewport();
    for (const bool Dark : {false, true}) {
        const QString Scheme = Dark ? QStringLiteral("Tarnwick Dark") : QStringLiteral("Tarnwick Light");
        ThemeMode Mode(Dark);
        ColoringManager()->Activate(Scheme);
        ColoringManager()->Invalidate(true);
        QApplication::processEvents();
        // The scheme's own background is checked first, so that the navy seen later is known to
        // come from the edit and not from an earlier state.
        const QRgb Before = ToQColor(EditorColoring()->getTextNormal()->getBackgroundColor()).rgb();
        EXPECT_EQ(Below(ErrorRows), Before) << Dark;
        EXPECT_EQ(Below(FileRows), Before) << Dark;
        // The colours dialog edits the open copy of the scheme and applies it.
        const auto Colour = [&Scheme](const char *Which) {
            // Finds one colour node of the scheme's settings file. For "Tarnwick Dark" the file is
            // Themes/Tarnwick%20Dark.xml, and "background" completes the path to the Text item's
            // background. The name is copied because replace changes the string it is called on.
            return Settings()
                ->Open(QStringLiteral("Themes/") + QString(Scheme).replace(u' ', QStringLiteral("%20")) +
                           QStringLiteral(".xml"),
                       false)
                ->Open(QStringLiteral("/TN:colors/TN:categories/TN:category[TN:name='Editor']/TN:items/"
                                      "TN:item[TN:name='Text']/TN:") +
                       QLatin1String(Which));
        };
        const Ref<IyDOMNode> Background = Colour("background");
        const Ref<IyDOMNode> Foreground = Colour("foreground");
        ASSERT_TRUE(Background);
        ASSERT_TRUE(Foreground);
        const QColor Navy(0, 0, 0x80);
        // Text is the foreground written into the scheme, and Shown the colour the rows should
        // really get on navy.
        struct TyCase {
            QString Text;
            QColor Shown;
        };
        // The light scheme's text is near-black, the dark one's light grey.
        for (const TyCase &Case : {TyCase{Foreground->getText(), Dark ? QColor(0xD6, 0xD6, 0xD6) : QColor(Qt::white)},
                                   TyCase{QStringLiteral("#000080"), QColor(Qt::white)}}) {
            Background->setText(QStringLiteral("#000080"));
            // The first case puts back the scheme's own foreground. Its text was read when the
            // list of cases was built, before the loop first ran, so the second case's navy cannot
            // leak into it. With navy as background, the dark scheme keeps its D6D6D6 and the
            // light one turns to white; navy on navy gives white in both.
            Foreground->setText(Case.Text);
            // The scheme stays active and only its nodes have changed, hence Invalidate(false)
            // here, where the switch to another scheme above passes true. The new colours must
            // reach both windows without either being opened again.
            ColoringManager()->Invalidate(false);
            QApplication::processEvents();
            EXPECT_EQ(Below(ErrorRows), Navy.rgb()) << Dark;
            EXPECT_EQ(Below(FileRows), Navy.rgb()) << Dark;
            const QPalette Palette = Errors->XMLErrorTreeView->palette();
            EXPECT_EQ(Palette.color(QPalette::Base), Navy) << Dark;
            EXPECT_EQ(Palette.color(QPalette::Text), Case.Shown) << Dark << Case.Text.toStdString();
            // The Files tree writes the names of its rows in that colour.
            const QImage Rows = FileRows->grab().toImage().convertToFormat(QImage::Format_RGB32);
            // Counts the pixels that have exactly the expected colour; each comparison adds 0 or
            // 1. Smoothed edges of letters blend into the background and don't match, so the test
            // asks for a handful and not for a share of the image.
            int32_t Inked = 0;
            for (int32_t Y = 0; Y < Rows.height(); ++Y)
                for (int32_t X = 0; X < Rows.width(); ++X)
                    Inked += Rows.pixel(X, Y) == Case.Shown.rgb();
            EXPECT_GT(Inked, 5) << Dark << Case.Text.toStdString();
        }
    }
}

// The command layer as the result trees reach it, recorded; every jump fails
// with its own reason.
class TxResultFiles : public TxTestFilesNil {
public:
    // Records the same text as the overload below, so a test's expectation doesn't depend on which
    // of them a tree calls. The error is handed back as it came, with no improved location.
    void CreateMarker(const Ref<IyXMLErr> &XMLErr, bool Visible, Ref<IyGUID> &Marker,
                      Ref<IyXMLErr> &XMLErrImproved) override {
        Calls << QStringLiteral("mark %1 %2").arg(XMLErr->getReason(), Visible ? "visible" : "hidden");
        // A marker is handed out each time, so that a tree has one to pass on in its jump and to
        // give back on closing.
        Marker = New<CyGUID>();
        XMLErrImproved = XMLErr;
    }
    void CreateMarker(const Ref<IyXMLErr> &XMLErr, bool Visible, Ref<IyGUID> &Marker) override {
        Calls << QStringLiteral("mark %1 %2").arg(XMLErr->getReason(), Visible ? "visible" : "hidden");
        Marker = New<CyGUID>();
    }
    void DestroyMarker(const QString &URL, const Ref<IyGUID> &Marker) override {
        Calls << QStringLiteral("unmark ") + URL + (Marker ? "" : " of no marker");
    }
    // Fails on every call and fills in Error, which is the text the message box should show. The
    // parameters left unnamed are not recorded, so no test can tell whether they were right.
    bool OpenURL(const QString &URL, TyXMLErrSeverity, bool, const Ref<IyGUID> &Marker, bool MarkerVisible, bool,
                 QString &Error) override {
        Calls << QStringLiteral("jump %1 %2 %3")
                     .arg(URL, Marker ? "marker" : "none", MarkerVisible ? "visible" : "hidden");
        Error = QStringLiteral("The file has gone away.");
        return false;
    }
    // Entries stand in the order of the calls. Tests compare the whole list, so a missing,
    // additional or misplaced call fails.
    QStringList Calls;
};

TEST_F(ResultToolWindowsTest, TheTreesMarkThroughTheCommandLayerAndAFailedJumpShowsItsReason) {
    const Ref<TxResultFiles> Files = New<TxResultFiles>();
    // Has to be in place before any tree is opened, as opening is what asks for the markers. The
    // test keeps its own reference in order to read the recorded calls.
    SetFiles(Files);
    QStringList Shown;
    // Takes the place of the real message box: it notes the text and answers OK at once, so a
    // failed jump doesn't stop the test waiting for a click. It holds a reference to the local
    // Shown.
    SetMessageBoxHook([&Shown](TyMessageKind, TyMessageButtons, const QString &, const QString &Text) {
        Shown << Text;
        return idOK;
    });
    TyErrorsToolWindow *Errors = static_cast<TyErrorsToolWindow *>(ToolsErrorsWindow());
    TyOutputToolWindow *Output = static_cast<TyOutputToolWindow *>(ToolsOutputWindow());
    // What sets the three trees apart, though each is opened with the same arguments: whether its
    // markers are visible, and whether opening goes on to jump to the first error.
    const struct {
        const char *Name;
        TyXMLErrorTreeViewW *Tree;
        const char *Markers;
        bool Jumps;
    } Trees[] = {{"Errors", Errors->XMLErrorTreeView, "visible", true},
                 {"Output's errors", Output->StdErrTreeView, "visible", true},
                 {"Output's messages", Output->StdMessTreeView, "hidden", false}};
    for (const auto &T : Trees) {
        SCOPED_TRACE(T.Name);
        Files->Calls.clear();
        Shown.clear();
        T.Tree->Open(OneError(), true);
        QStringList Expected{QStringLiteral("mark Bad. ") + QLatin1String(T.Markers)};
        // The first error is focused only where the window asks for it; the
        // failed jump says the command layer's reason.
        if (T.Jumps)
            Expected << QStringLiteral("jump file:///tmp/a.xml marker visible");
        EXPECT_EQ(Files->Calls, Expected);
        EXPECT_EQ(Shown, T.Jumps ? QStringList{QStringLiteral("The file has gone away.")} : QStringList());
        Files->Calls.clear();
        // Closing gives back the one marker made on opening. The recorder was emptied just before,
        // so the list holds only what Close itself causes.
        T.Tree->Close();
        EXPECT_EQ(Files->Calls, QStringList{QStringLiteral("unmark file:///tmp/a.xml")});
    }
    // The hook refers to a local of this test and must not outlive it, and the recording layer
    // must not serve later tests. The checks above are all EXPECT_, which carry on after a
    // failure; an ASSERT_ among them would return before these two lines.
    SetMessageBoxHook(nullptr);
    SetFiles(nullptr);
}

TEST_F(ResultToolWindowsTest, TheErrorsWindowCopiesTheSelectedErrorsAndSelectsAll) {
    TyErrorsToolWindow *Window = static_cast<TyErrorsToolWindow *>(ToolsErrorsWindow());
    Window->XMLErrorTreeView->Open(OneError(), false);
    const QList<QAction *> Entries = Window->PopupMenu->actions();
    ASSERT_EQ(Entries.size(), 2);
    EXPECT_EQ(Entries[0], Window->CopyAction);
    EXPECT_EQ(Entries[1], Window->SelectAllAction);
    // Nothing is selected after opening with false, so there is nothing to copy and the action
    // reports that it did nothing.
    EXPECT_FALSE(Window->CopyAction->Execute());
    // A known text on the clipboard, so that the result below can only come from this copy.
    ClipboardCopyText(QStringLiteral("before"));
    EXPECT_TRUE(Window->SelectAllAction->Execute());
    EXPECT_TRUE(Window->CopyAction->Execute());
    // One error is copied as its reason, an empty line, its URL and two empty lines.
    EXPECT_EQ(ClipboardPasteText(), QStringLiteral("Bad.\n\nfile:///tmp/a.xml\n\n\n"));
}

TEST_F(ResultToolWindowsTest, TheOutputWindowCopiesFromTheFocusedControlOnly) {
    TyOutputToolWindow *Window = static_cast<TyOutputToolWindow *>(ToolsOutputWindow());
    Window->Show();
    Window->resize(500, 200);
    Window->StdErrTreeView->Open(OneError(), false);
    // Everything is selected before the first attempt, so that the refusal below can only be due
    // to the missing focus and not to an empty selection.
    Window->StdErrTreeView->SelectAll();
    // The tree's page has to be the one shown, since a hidden widget cannot have the focus.
    Window->ShowStdErrTreeViewPage(false);
    QApplication::processEvents();
    ClipboardCopyText(QStringLiteral("before"));
    Window->StdErrTreeView->clearFocus();
    EXPECT_FALSE(Window->CopyAction->Execute());
    EXPECT_EQ(ClipboardPasteText(), QStringLiteral("before"));
    Window->activateWindow();
    Window->StdErrTreeView->setFocus();
    // Whether a window can become active depends on the platform. The refusal without focus has
    // been checked by now; only the successful copy is skipped.
    if (!Window->StdErrTreeView->hasFocus())
        GTEST_SKIP() << "the offscreen platform gave no window the focus";
    EXPECT_TRUE(Window->CopyAction->Execute());
    EXPECT_EQ(ClipboardPasteText(), QStringLiteral("Bad.\n\nfile:///tmp/a.xml\n\n\n"));
}

TEST_F(ResultToolWindowsTest, TheQualityBarShowsTheErrorsWindowAndPicksItsPage) {
    using S = TxQualityBarSeverity;
    TyErrorsToolWindow *Window = static_cast<TyErrorsToolWindow *>(ToolsErrorsWindow());
    ASSERT_NE(Window, nullptr);
    // Asks whether the bar would show if the window did. The window is still hidden here, so plain
    // isVisible would be false for any control in it.
    EXPECT_FALSE(Window->QualityBar->isVisibleTo(Window));
    // The severities that pick the text page are spread through the list, so the editor is checked
    // both on the first such pick and on later ones, with tree picks in between.
    const struct {
        S Severity;
        bool TreePage;
    } cases[] = {{S::sevError, true},      {S::sevFatal, false},  {S::sevSuccess, true},
                 {S::sevCancelled, false}, {S::sevWaiting, true}, {S::sevInvisible, false}};
    for (const auto &c : cases) {
        // Hidden again before each case, so that finding the window shown afterwards proves the
        // bar's change brought it up.
        WindowManager()->getWindows()->Hide(Window->getWindowID());
        QApplication::processEvents();
        // Something to empty: the tree's rows and the text.
        Window->XMLErrorTreeView->Open(OneError(), false);
        Window->QualityBar->Change(c.Severity, QStringLiteral("[Trang]"));
        QApplication::processEvents();
        const int severity = int(c.Severity);
        EXPECT_FALSE(Window->isHidden()) << severity;
        // The cast gives both branches of the choice the same pointer type.
        EXPECT_EQ(Window->PageControlW->getActivePage(),
                  c.TreePage ? static_cast<TPageW *>(Window->Page2XMLErrorTreeView) : Window->Page1XMLErrorEditor)
            << severity;
        // Only sevInvisible takes the bar away; the window around it is still shown, as checked
        // above.
        EXPECT_EQ(Window->QualityBar->isVisibleTo(Window), c.Severity != S::sevInvisible) << severity;
        // Waiting drops the results of the previous check, so the row opened above is gone; with
        // the other severities it stays.
        EXPECT_EQ(Window->XMLErrorTreeView->model()->rowCount(), c.Severity == S::sevWaiting ? 0 : 1) << severity;
        if (c.TreePage)
            continue;
        // The text page shows its read-only editor, filling it, whether the
        // editor was made by this pick or an earlier one.
        TxEditor *Editor = Window->XMLErrorEditor;
        ASSERT_NE(Editor, nullptr) << severity;
        EXPECT_EQ(Editor->parentWidget(), Window->Page1XMLErrorEditor) << severity;
        EXPECT_TRUE(Editor->getIsReadOnly()) << severity;
        EXPECT_TRUE(Editor->isVisible()) << severity;
        // The editor's geometry is given in the coordinates of its page, so being equal to the
        // page's rect means that it covers the page from corner to corner.
        EXPECT_EQ(Editor->geometry(), Window->Page1XMLErrorEditor->rect()) << severity;
    }
}

// Hiding and showing must not pass through the clearing that HidePages offers: an output text, an
// error text and a message are left in the window and looked for after it returns.
TEST_F(ResultToolWindowsTest, ShowingTheOutputWindowAgainKeepsItsLastOutput) {
    TyOutputToolWindow *Window = static_cast<TyOutputToolWindow *>(ToolsOutputWindow());
    Window->Show();
    New<CyUAOutputEditor>(Window->StdOutTextEditor)
        ->Write(QStringLiteral("file:///tmp/out.xml"), false,
                New<CyBlob>(Ref<IyInputStream>(New<CyBufferedInputStream>(QByteArray("<out/>")))), nullptr);
    New<CyUAErrorEditor>(Window->StdErrTextEditor)->Write(QStringLiteral("warned"));
    Window->StdMessTreeView->Open(OneError(), false);
    WindowManager()->getWindows()->Hide(Window->getWindowID());
    QApplication::processEvents();
    // Asserted, because the rest would prove nothing if the window had never been hidden.
    ASSERT_TRUE(Window->isHidden());
    Window->Show();
    QApplication::processEvents();
    EXPECT_FALSE(Window->isHidden());
    EXPECT_EQ(Window->StdOutTextEditor->getFullText(), QStringLiteral("<out/>"));
    EXPECT_EQ(Window->StdErrTextEditor->getFullText(), QStringLiteral("warned"));
    EXPECT_EQ(Window->StdMessTreeView->model()->rowCount(), 1);
}

TEST_F(ResultToolWindowsTest, WithoutGettersThereAreNoWindows) {
    // Replaces the getters SetUp installed. Without them the seam has to answer null instead of
    // calling through, and the process-wide pointers stay null because nothing has asked for a
    // window in this test and none may be left from an earlier one.
    SetToolsResultWindows(nullptr, nullptr);
    EXPECT_EQ(ToolsErrorsWindow(), nullptr);
    EXPECT_EQ(ToolsOutputWindow(), nullptr);
    EXPECT_EQ(yErrorsToolWindow, nullptr);
    EXPECT_EQ(yOutputToolWindow, nullptr);
}

} // namespace
