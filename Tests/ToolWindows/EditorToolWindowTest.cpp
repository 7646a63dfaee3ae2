// The editor tool window: pages made by its loads (editor, navigator, error
// bar), the idle update of captions and tabs, and what its page and document
// events tell the editor groups, the view synchronisation and validation.
#include "EditorGroupsFakes.h"

#include "Collections/StringList_y.h"
#include "Controls/SystemImages_y.h"
#include "Drawing/DrawingTestSupport.h"
#include "Drawing/ThemeColors_y.h"
#include "Drawing/ThemeDarkMode_y.h"
#include "Drawing/ThemeLightMode_y.h"
#include "IO/Encoding_y.h"
#include "Support/PseudoCatalogue.h"
#include "Support/TestStrings.h"
#include "System/ApplicationInfo_y.h"
#include "System/Settings_y.h"
#include "Windows/Views/XMLElementNavigator_y.h"
#include "Windows/Views/XMLErrorBar_y.h"
#include "XML/FiletypeTextHooks_y.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>
#include <optional>

namespace {

// Readable in a failure message.
using testsupport::Joined;

class EditorToolWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallFiletypeTextHooks();
        SetFiles(_Files);
        SetSyncManager(_Sync);
        SetSyncManager30(_Sync30);
        SetEditorFileMaker([this](TPageW *Page) { return Ref<IxFile>(New<TxTestFile>(Page, &_FileLog)); });
        _Window = std::make_unique<TyEditorToolWindow>();
        _Window->CreateWindowEvent();
        _Window->resize(640, 480);
        _Window->show();
        EditorGroups()->setActivePageControl(Pages());
    }
    void TearDown() override {
        _Window.reset();
        SetEditorFileMaker(nullptr);
        SetSyncManager30(nullptr);
        SetSyncManager(nullptr);
        SetFiles(nullptr);
    }

    TPageControlW *Pages() { return _Window->PageControlW; }
    QString Write(const QString &Name, const QByteArray &Bytes) {
        const QString Path = _Dir.filePath(Name);
        QFile File(Path);
        EXPECT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(Bytes);
        return QUrl::fromLocalFile(Path).toString(QUrl::FullyEncoded);
    }
    bool Load(const QString &URL, int32_t Position, QString &Error, const TyEditorOptions &Options = {}) {
        return _Window->LoadURL(New<CyPageIndex_LOCAL_>(Position), CyURL::TryNew(URL), Options, Error, nullptr);
    }
    QStringList Captions() {
        QStringList Names;
        for (int32_t i = 0; i < Pages()->getPageCount(); ++i)
            Names << Pages()->getPages(i)->getCaptionW();
        return Names;
    }

    QTemporaryDir _Dir;
    Ref<TxTestFiles> _Files = New<TxTestFiles>();
    Ref<CyTestSyncManager> _Sync = New<CyTestSyncManager>();
    Ref<CyTestSyncManager30> _Sync30 = New<CyTestSyncManager30>();
    QStringList _FileLog;
    std::unique_ptr<TyEditorToolWindow> _Window;
};

TEST_F(EditorToolWindowTest, LoadURLPlacesTheNewPageActiveAndFocusedWithoutTheFragment) {
    QString Error;
    ASSERT_TRUE(Load(Write(QStringLiteral("a.xml"), "<a/>") + QStringLiteral("#part"), -1, Error))
        << Error.toStdString();
    EXPECT_TRUE(Error.isEmpty());
    ASSERT_TRUE(Load(Write(QStringLiteral("b.xml"), "<b/>"), -1, Error));
    ASSERT_TRUE(Load(Write(QStringLiteral("c.xml"), "<c/>"), 0, Error));
    EXPECT_EQ(Joined(Captions()), Joined(QStringList{"c.xml", "a.xml", "b.xml"}));
    EXPECT_EQ(Pages()->getActivePageIndex(), 0);
    EXPECT_TRUE(Pages()->getIsFocusedControlOrAncestorOfFocusedControl());

    TPageW *A = Pages()->getPages(1);
    TxEditor *Editor = _Window->getEditorOnPage(A);
    ASSERT_NE(Editor, nullptr);
    EXPECT_FALSE(Editor->getURL()->getToStr().contains(u'#')) << Editor->getURL()->getToStr().toStdString();
    EXPECT_FALSE(Editor->getIsReadOnly());
    EXPECT_NE(_Window->getXMLElementNavigatorOnPage(A), nullptr);
    EXPECT_NE(_Window->getXMLErrorBarOnPage(A), nullptr);
    EXPECT_EQ(_Window->getActiveEditor(), _Window->getEditorOnPage(Pages()->getPages(0)));
    EXPECT_EQ(_Window->getEditorOnPage(nullptr), nullptr);
    TPageW Empty;
    EXPECT_EQ(_Window->getXMLErrorBarOnPage(&Empty), nullptr);
    // The view synchronisation heard of every page, keyed by its GUID.
    EXPECT_TRUE(_Sync->Log.contains(QStringLiteral("open ") + A->getGUID()));
    EXPECT_EQ(_Sync->Log.last(), QStringLiteral("show ") + Pages()->getPages(0)->getGUID());
}

TEST_F(EditorToolWindowTest, LoadURLRefusesWhatItCannotOpenAndAddsNoPage) {
    const QString Missing = QUrl::fromLocalFile(_Dir.filePath(QStringLiteral("none.xml"))).toString();
    const struct {
        QString URL;
        QString Error;
    } cases[] = {{QStringLiteral("a.xml"), QStringLiteral("The URL is not valid.")},
                 {QStringLiteral("urn:x:y"), QStringLiteral("The URL is not valid.")},
                 {QString(), QStringLiteral("The URL is not valid.")},
                 {Missing, QStringLiteral("none.xml")}};
    for (const auto &c : cases) {
        QString Error;
        EXPECT_FALSE(Load(c.URL, -1, Error)) << c.URL.toStdString();
        EXPECT_TRUE(Error.contains(c.Error)) << Error.toStdString();
        EXPECT_EQ(Pages()->getPageCount(), 0);
    }
}

TEST_F(EditorToolWindowTest, DuringABulkUpdatePagesAreAppendedAndNoneIsActivated) {
    QString Error;
    ASSERT_TRUE(Load(Write(QStringLiteral("first.xml"), "<a/>"), -1, Error));
    Pages()->BeginBulkUpdate();
    for (const QString &Name : {QStringLiteral("x.xml"), QStringLiteral("y.xml")})
        ASSERT_TRUE(Load(Write(Name, "<x/>"), 0, Error));
    Pages()->EndBulkUpdate();
    EXPECT_EQ(Joined(Captions()), Joined(QStringList{"first.xml", "x.xml", "y.xml"}));
    EXPECT_EQ(Pages()->getActivePageIndex(), 0);
}

// Also under a catalogue whose words differ by the context that declares a
// message: the page comes of the load's outcome, not of its words.
TEST_F(EditorToolWindowTest, ABinaryFileOpensAsAPageThatSaysWhyAndStaysReadOnly) {
    const QString URL = Write(QStringLiteral("image.bin"), QByteArray("bin\0\0\0ary\0data", 14));
    for (const bool Translated : {false, true}) {
        std::optional<testsupport::TyPseudoCatalogue> Catalogue;
        if (Translated)
            Catalogue.emplace();
        QString Error = QStringLiteral("earlier");
        ASSERT_TRUE(Load(URL, -1, Error)) << Error.toStdString();
        EXPECT_TRUE(Error.isEmpty()) << Error.toStdString();
        TxEditor *Editor = _Window->getActiveEditor();
        ASSERT_NE(Editor, nullptr);
        EXPECT_TRUE(Editor->getIsReadOnly());
        EXPECT_TRUE(Editor->getIsBinary());
        const Ref<IxMarkupDocument> Document = Editor->getMarkupDocument();
        const QString Text = Document->getText(Document->getBeginOfDocument(), Document->getEndOfDocument());
        EXPECT_TRUE(Text.contains(QStringLiteral("does not support binary files"))) << Text.toStdString();
        EXPECT_EQ(Text.startsWith(u'['), Translated) << Text.toStdString();
    }
    EXPECT_EQ(Pages()->getPageCount(), 2);
}

// At load and at every idle update: the navigator for XML only, the error
// bar for what can be validated, each only while its option is on.
TEST_F(EditorToolWindowTest, NavigatorAndErrorBarShowOnlyWhereTheDocumentHasThem) {
    for (const bool Option : {false, true}) {
        TyEditorOptions Options;
        Options.IsXMLElementNavigatorVisible = Options.IsXMLErrorBarVisible = Option;
        QString Error;
        ASSERT_TRUE(Load(Write(QStringLiteral("a.xml"), "<a/>"), -1, Error, Options)) << Error.toStdString();
        EXPECT_EQ(_Window->getActiveXMLElementNavigator()->getVisible(), Option);
        EXPECT_EQ(_Window->getActiveXMLErrorBar()->getVisible(), Option);
    }
    _Files->NavigatorVisible = _Files->ErrorBarVisible = true;
    const struct {
        TyFiletypeID ID;
        bool Navigator, ErrorBar;
    } cases[] = {
        {TyFiletypeID::idText, false, false}, {TyFiletypeID::idDTD, false, true}, {TyFiletypeID::idXML, true, true}};
    TxEditor *Editor = _Window->getActiveEditor();
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.ID));
        Editor->getMarkupDocument()->setFiletype(New<CyFiletype>(
            Editor->getURL(), true, c.ID, TyFiletypeIDNamespace::idnXMLFile,
            TyFiletypeIDSchema::idsXMLFileWithoutSchema, false, New<CyUTF8Encoding>(), true, 3, nullptr));
        Editor->UpdateFiletype();
        _Window->UpdateActions();
        EXPECT_EQ(_Window->getActiveXMLElementNavigator()->getVisible(), c.Navigator);
        EXPECT_EQ(_Window->getActiveXMLErrorBar()->getVisible(), c.ErrorBar);
    }
}

// The navigator lies above the text and the error bar below it, never over
// the first or last line; the text takes the room a hidden bar leaves.
TEST_F(EditorToolWindowTest, BarsLieBesideTheTextNeverOverIt) {
    TyEditorOptions Options;
    Options.IsXMLElementNavigatorVisible = Options.IsXMLErrorBarVisible = true;
    QString Error;
    ASSERT_TRUE(Load(Write(QStringLiteral("a.xml"), "<a/>"), -1, Error, Options)) << Error.toStdString();
    QApplication::processEvents();
    TPageW *Page = Pages()->getActivePage();
    QWidget *Text = _Window->getActiveEditor();
    QWidget *Navigator = _Window->getActiveXMLElementNavigator();
    QWidget *ErrorBar = _Window->getActiveXMLErrorBar();
    ASSERT_TRUE(Navigator->isVisible() && ErrorBar->isVisible());
    EXPECT_EQ(Navigator->geometry().top(), 0);
    EXPECT_EQ(Navigator->width(), Page->width());
    EXPECT_EQ(Text->geometry().top(), Navigator->geometry().bottom() + 1);
    EXPECT_EQ(ErrorBar->geometry().top(), Text->geometry().bottom() + 1);
    EXPECT_EQ(ErrorBar->geometry().bottom(), Page->height() - 1);

    _Window->getActiveXMLElementNavigator()->setVisible_(false);
    QApplication::processEvents();
    EXPECT_EQ(Text->geometry().top(), 0);
    EXPECT_EQ(ErrorBar->geometry().top(), Text->geometry().bottom() + 1);
}

TEST_F(EditorToolWindowTest, IndentWidthBecomesTheTabWidth) {
    TyEditorOptions Options;
    Options.IndentWidth = 3;
    QString Error;
    ASSERT_TRUE(Load(Write(QStringLiteral("a.xml"), "<a/>"), -1, Error, Options));
    EXPECT_EQ(_Window->getActiveEditor()->getTabWidth(), 3);
}

TEST_F(EditorToolWindowTest, IdleUpdateWritesCaptionTabsAndStatus) {
    // No document, no project: the product name alone.
    _Window->UpdateActions();
    const QString Product = ApplicationInfo()->getNameWinXX();
    EXPECT_EQ(GetApplicationTitleW(), Product);

    const QString Order = Write(QStringLiteral("order.xml"), "<order/>");
    QFile::setPermissions(_Dir.filePath(QStringLiteral("order.xml")), QFile::ReadOwner | QFile::ReadGroup);
    QString Error;
    ASSERT_TRUE(Load(Order, -1, Error));
    ASSERT_TRUE(Load(Write(QStringLiteral("other.xml"), "<o/>"), 0, Error));
    Pages()->setActivePageIndex(1);
    QString ProjectError;
    ASSERT_TRUE(Settings()->SaveProjectAs(
        New<CyURL>(QUrl::fromLocalFile(_Dir.filePath(QStringLiteral("Invoices.tnprj"))).toString()), ProjectError))
        << ProjectError.toStdString();
    _Window->UpdateActions();
    EXPECT_EQ(GetApplicationTitleW(), QStringLiteral("order.xml [Read-Only] - (Invoices) - ") + Product);
    EXPECT_EQ(Pages()->getPages(1)->getHintW(), _Dir.filePath(QStringLiteral("order.xml")));

    // A hidden page shows "?" until it is shown again.
    TPageW *Other = Pages()->getPages(0);
    Other->setVisible_(false);
    _Window->UpdateActions();
    EXPECT_EQ(Other->getCaptionW(), QStringLiteral("?"));
    EXPECT_EQ(Other->getHintW(), QStringLiteral("?"));
    Other->setVisible_(true);
    _Window->UpdateActions();
    EXPECT_EQ(Other->getCaptionW(), QStringLiteral("other.xml"));
}

TEST_F(EditorToolWindowTest, TabsFollowEditsUndoAndSavesOfTheirDocuments) {
    QString Error;
    ASSERT_TRUE(Load(Write(QStringLiteral("first.xml"), "<a/>"), -1, Error));
    ASSERT_TRUE(Load(Write(QStringLiteral("second.xml"), "<b/>"), -1, Error));
    _Window->UpdateActions();
    TPageW *First = Pages()->getPages(0);
    TxEditor *Editor = _Window->getEditorOnPage(First);
    ASSERT_TRUE(Editor);
    EXPECT_FALSE(First->getIsDirty());

    // Each step shows at the next idle pass, on this page only.
    using C = TxEditorCommand;
    Editor->Exec(NewEditorCMD<C::cmdText>({QStringLiteral("x")}));
    _Window->UpdateActions();
    EXPECT_TRUE(First->getIsDirty());
    EXPECT_FALSE(Pages()->getPages(1)->getIsDirty());
    Editor->Exec(NewEditorCMD<C::cmdUndo>());
    _Window->UpdateActions();
    EXPECT_FALSE(First->getIsDirty());

    Editor->Exec(NewEditorCMD<C::cmdText>({QStringLiteral("y")}));
    _Window->UpdateActions();
    ASSERT_TRUE(First->getIsDirty());
    const QString Renamed = _Dir.filePath(QStringLiteral("renamed.xml"));
    ASSERT_TRUE(Editor->SaveAs(New<CyURL>(QUrl::fromLocalFile(Renamed).toString()), false, UTF8Encoding(),
                               QStringLiteral("\n"), Error))
        << Error.toStdString();
    _Window->UpdateActions();
    EXPECT_FALSE(First->getIsDirty());
    EXPECT_EQ(First->getCaptionW(), QStringLiteral("renamed.xml"));
    EXPECT_EQ(First->getHintW(), Renamed);
}

TEST_F(EditorToolWindowTest, CloseRequestsCloseTheNumberedDocumentAndIgnoreOtherPages) {
    QString Error;
    ASSERT_TRUE(Load(Write(QStringLiteral("a.xml"), "<a/>"), -1, Error));
    ASSERT_TRUE(Load(Write(QStringLiteral("b.xml"), "<b/>"), -1, Error));
    _FileLog.clear();
    // A page in no group and no page at all: nothing to close, and the
    // program goes on.
    TPageControlW Elsewhere;
    auto *Stray = new TPageW(&Elsewhere);
    _Window->PageControlWClosePageRequest(&Elsewhere, Stray);
    _Window->PageControlWClosePageRequest(Pages(), nullptr);
    EXPECT_TRUE(_FileLog.isEmpty()) << _FileLog.join(u',').toStdString();
    _Window->PageControlWClosePageRequest(Pages(), Pages()->getPages(0));
    EXPECT_EQ(Joined(_FileLog),
              Joined(QStringList{"set active a.xml", "check a.xml", "activated a.xml", "close a.xml"}));
}

TEST_F(EditorToolWindowTest, DocumentEventsReachValidationScenariosAndMarkers) {
    const auto XMLFile = [](const QString &URL) -> Ref<IyFiletype> {
        return New<CyFiletype>(New<CyURL>(URL), true, TyFiletypeID::idXML, TyFiletypeIDNamespace::idnXMLFile,
                               TyFiletypeIDSchema::idsXMLFileWithoutSchema, false, New<CyUTF8Encoding>(), true, 3,
                               nullptr);
    };
    const Ref<IyFiletype> Old = XMLFile(QStringLiteral("file:///d/old.xml"));
    const Ref<IyFiletype> Saved = XMLFile(QStringLiteral("file:///d/new.xml"));
    ASSERT_TRUE(_Files->OnOpen && _Files->OnSaveAs && _Files->OnClose);
    _Files->OnOpen(_Files.get(), Old);
    _Files->OnSaveAs(_Files.get(), QString(), Old, Saved);
    _Files->OnClose(_Files.get(), Saved);
    EXPECT_EQ(Joined(_Sync30->Log), Joined(QStringList{"open", "save as", "close"}));
    EXPECT_EQ(Joined(_Files->Log),
              Joined(QStringList{"xml scenarios file:///d/new.xml", "xslt scenarios file:///d/new.xml",
                                 "markers file:///d/new.xml"}));

    // A navigator that becomes visible restarts the view synchronisation.
    _Sync->Log.clear();
    _Window->XMLElementNavigatorVisibleChangedEvent(nullptr);
    EXPECT_EQ(Joined(_Sync->Log), Joined(QStringList{"stop", "start"}));
}

// URLs dragged over the tabs are taken only as a copy; dropped, they open in
// this group at the tab under the drop point, in the dropped order.
TEST_F(EditorToolWindowTest, URLsDroppedOnTheTabsOpenInThisGroupWhereTheyFall) {
    QString Error;
    ASSERT_TRUE(Load(Write(QStringLiteral("a.xml"), "<a/>"), -1, Error));
    ASSERT_TRUE(Load(Write(QStringLiteral("b.xml"), "<b/>"), -1, Error));
    const TyRect Tab = Pages()->getPages(1)->getArea(TPageAreaType::patTab);
    const int32_t X = (Tab.Left + Tab.Right) / 2, Y = (Tab.Top + Tab.Bottom) / 2;
    const TyArrayOfString URLs{QStringLiteral("file:///d/x.xml"), QStringLiteral("file:///d/y.xml")};
    // As the desktop's drag reaches the page control.
    const Ref<CyDropTarget> Target = Pages()->getDropTarget().as<CyDropTarget>();
    ASSERT_TRUE(Target);
    bool Accept = false;
    Target->DragDrop(New<CyDragEnterURLsEvent>(TyDragDropActionType::daCopy, X, Y, URLs), Accept);
    const struct {
        TyDragDropActionType Action;
        bool Accept;
    } cases[] = {{TyDragDropActionType::daCopy, true}, {TyDragDropActionType::daMove, false}};
    for (const auto &c : cases) {
        Accept = !c.Accept;
        Target->DragDrop(New<CyDragOverURLsEvent>(c.Action, X, Y, URLs), Accept);
        EXPECT_EQ(Accept, c.Accept) << int(c.Action);
    }
    int32_t Expected = -1;
    ASSERT_TRUE(Pages()->getPageDragDrop()->FindPage(X, Y, Expected));
    Target->DragDrop(New<CyDropURLsEvent>(TyDragDropActionType::daCopy, X, Y, URLs), Accept);
    ASSERT_EQ(_Files->Opened.size(), 1u);
    EXPECT_EQ(_Files->Opened[0].Target, Pages());
    EXPECT_EQ(_Files->Opened[0].Local, Expected);
    EXPECT_EQ(Joined(_Files->Opened[0].URLs), Joined(QStringList{"file:///d/x.xml", "file:///d/y.xml"}));
}

TEST(FileHistory, KeepsFifteenRowsNewestFirstOneRowPerURL) {
    const Ref<IyStringList> History = New<CyStringList>(4);
    for (int i = 1; i <= 20; ++i)
        InsertFileHistory(History, QStringLiteral("file:///d/%1.xml").arg(i), QStringLiteral("3"));
    ASSERT_EQ(History->getCount0(), 15);
    EXPECT_EQ(History->getValueByIndex(0, 2), QStringLiteral("file:///d/20.xml"));
    EXPECT_EQ(History->getValueByIndex(14, 2), QStringLiteral("file:///d/6.xml"));
    InsertFileHistory(History, QStringLiteral("file:///d/10.xml"), QStringLiteral("3"));
    EXPECT_EQ(History->getCount0(), 15);
    EXPECT_EQ(History->getValueByIndex(0, 2), QStringLiteral("file:///d/10.xml"));
    EXPECT_EQ(History->getValueByIndex(0, 0), QStringLiteral("scrollbar"));
    EXPECT_EQ(History->getValueByIndex(0, 1), QStringLiteral("selection"));
    EXPECT_EQ(History->getValueByIndex(0, 3), QStringLiteral("3"));
    int32_t Rows = 0;
    for (int32_t i = 0; i < History->getCount0(); ++i)
        Rows += History->getValueByIndex(i, 2) == QStringLiteral("file:///d/10.xml");
    EXPECT_EQ(Rows, 1);
}

// A character typed into a freshly opened document of each kind reaches its
// text: the file-type check after the edit must hold for every kind the
// detector gives.
TEST_F(EditorToolWindowTest, TypingIntoEveryKindOfOpenedDocumentWorks) {
    const struct {
        const char *Name;
        const char *Text;
    } cases[] = {
        {"a.txt", "plain words\nsecond line\n"},
        {"a.xml", "<a>\n  <b/>\n</a>\n"},
        {"a.dtd", "<!ELEMENT a (#PCDATA)>\n"},
        {"a.json", "{\"a\": [1, 2]}\n"},
        {"a.css", "p { color: red; }\n"},
        {"a.js", "var a = 1;\n"},
        {"empty.txt", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        QString Error;
        ASSERT_TRUE(Load(Write(QString::fromLatin1(c.Name), c.Text), -1, Error)) << Error.toStdString();
        TxEditor *Editor = _Window->getActiveEditor();
        // As X sends it: key, keysym "x", scan code 53.
        QKeyEvent Press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, 53, 0x78, 0, QStringLiteral("x"));
        QKeyEvent Release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, 53, 0x78, 0, QStringLiteral("x"));
        QCoreApplication::sendEvent(Editor, &Press);
        QCoreApplication::sendEvent(Editor, &Release);
        EXPECT_TRUE(Editor->getText(1, 1, 2, 1).startsWith(u'x')) << Editor->getText(1, 1, 2, 1).toStdString();
    }
}

} // namespace

// Two open documents of one short caption are told apart by the fewest last
// folders that differ.
TEST(DistinguishingFolder, TheFewestLastFoldersThatNoOtherEndsIn) {
    const struct {
        const char *Folder;
        QStringList Others;
        const char *Shown;
    } rows[] = {
        {"/home/ann/shop/", {}, ""},
        {"/home/ann/shop/", {"/home/ann/library/"}, "shop"},
        {"/home/ann/2024/shop/", {"/home/bob/2024/shop/"}, "ann/2024/shop"},
        {"/home/ann/shop/", {"/home/ann/library/", "/srv/shop/old/"}, "shop"},
        {"/srv/shop/", {"/home/ann/srv/shop/"}, "/srv/shop/"},
        {"sftp://host/data/", {"sftp://other/data/"}, "host/data"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(DistinguishingFolder(QString::fromLatin1(row.Folder), row.Others), QString::fromLatin1(row.Shown))
            << row.Folder;
}

// The theme turned dark while the program runs: the editor window's
// background, which it sets itself and its pages inherit, turns with it, and
// back.
TEST_F(EditorToolWindowTest, TheBackgroundFollowsTheThemeSwitchedWhileRunning) {
    ASSERT_EQ(FromQColor(_Window->palette().color(QPalette::Window)), ThemeLightMode().WorkbenchBackground);
    {
        TyDarkModeScope dark(true);
        // The application hands its new palette to the widgets in a posted
        // event.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(FromQColor(_Window->palette().color(QPalette::Window)), ThemeDarkMode().WorkbenchBackground);
        EXPECT_EQ(FromQColor(Pages()->palette().color(QPalette::Window)), ThemeDarkMode().WorkbenchBackground);
    }
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(FromQColor(_Window->palette().color(QPalette::Window)), ThemeLightMode().WorkbenchBackground);
}
