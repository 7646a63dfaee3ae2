// The Validate and Run XSLT Transformation toolbar buttons: the processor
// name and list they show for each kind of active document, what switching
// documents changes, what choosing an entry stores, and names with "&".
#include "EditorGroupsFakes.h"
#include "Support/JavaStartup.h"

#include "Collections/Hooks_y.h"
#include "Support/TestPaths.h"
#include "Support/TestStrings.h"
#include "ToolWindows/MainToolWindowActions_y.h"
#include "ToolWindows/MainToolWindowExtra_y.h"
#include "ToolWindows/MainToolWindow_y.h"
#include "XML/FiletypeTextHooks_y.h"
#include "XMLProcessor/JavaXMLProcessor_y.h"
#include "XMLProcessor/Java_y.h"
#include "XMLProcessor/ProcessorInfo_y.h"
#include "XMLProcessor/ProcessorOptions_y.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QUrl>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

// The JSON support is no part of this library: a stand-in of its processor,
// installed before any test asks for the JSON manager (made once).
class CyTestJSONProcessor : public CyObject, public virtual IyJSONProcessor {
public:
    // Accepts any input and leaves the error list as the caller passed it.
    bool ValidateJSONDocument(const Ref<IyXMLInputData> &, Ref<IyXMLErrs> &) override { return true; }
    bool CanValidateJSONDocument(const Ref<IyFiletype> &) override { return true; }
    // The name given here is the caption and the single entry that the a.json rows below expect.
    Ref<IyProcessorInfo> getProcessorInfo() override {
        return New<CyProcessorInfo>(QStringLiteral("JSON Processor"), QStringLiteral("JSON Processor"));
    }
};

class TyJSONProcessorEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // A factory is registered, not an object, so the processor is made only when it is asked
        // for.
        SetJSONProcessorFactory([] { return Ref<IyJSONProcessor>(New<CyTestJSONProcessor>()); });
    }
    void TearDown() override { SetJSONProcessorFactory(nullptr); }
};
// The initializer of this variable registers the environment before main runs, which is why the
// pointer is kept though nothing reads it. GoogleTest takes ownership of the environment and
// deletes it, so it must not be deleted here.
[[maybe_unused]] ::testing::Environment *const JSONProcessorEnvironment = ::testing::AddGlobalTestEnvironment(
    new TyJSONProcessorEnvironment);

// Validation for every document with an editor, transformation for XML.
class TxChoiceTestFiles : public TxTestFiles {
public:
    // Looks only for an editor and not at the file type, so it doesn't tell a plain text file from
    // an XML one.
    bool CanValidate() override { return getActive()->getEditor() != nullptr; }
    // A document without an editor gives a null file type and so false, as does an editor without
    // a file type record.
    bool CanXSLTransform() override {
        TxEditor *editor = getActive()->getEditor();
        const Ref<IyFiletype> filetype = editor ? editor->getFiletypeRecord() : nullptr;
        return filetype && filetype->getID() == TyFiletypeID::idXML;
    }
};

using testsupport::Joined;

// Gives each test its own preferences, fakes, main window and editor group. The fakes are reached
// through global setters, so what SetUp installs TearDown has to take out again, or the next test
// would meet hooks that point into a destroyed fixture.
class ProcessorChoicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartJavaForTests();
        InstallFiletypeTextHooks();
        // A fresh copy of the shipped preferences for each test: choices
        // are written there.
        QFile file(TestDataPath("/../../Settings/Preferences.xml"));
        // A failed ASSERT here ends SetUp and the test body is not run, but TearDown still is.
        // Resetting window pointers that were never filled does nothing, so it can run after a
        // partial SetUp.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        _Preferences = CreateDOMDocument(true);
        ASSERT_TRUE(_Preferences->loadXML(QString::fromUtf8(file.readAll())));
        // Binds the prefix TN for XPath. The queries on this document, such as /TN:preferences,
        // can't be resolved without it.
        _Preferences->setProperty(QStringLiteral("SelectionNamespaces"),
                                  QStringLiteral("xmlns:TN='http://tarnwick.example/settings/Preferences'"));
        // The local copy lets the provider hold its own reference to the document instead of
        // capturing the fixture.
        const Ref<IyDOMDocument> preferences = _Preferences;
        // The provider and Preference() read the same document, so a choice stored through one is
        // seen by the other.
        SetPreferencesProvider([preferences](const QString &XPath) { return preferences->selectSingleNode(XPath); });
        SetFiles(_Files);
        SetSyncManager(_Sync);
        SetSyncManager30(_Sync30);
        // Captures the fixture, as the message hook does. Both must be cleared before the fixture
        // goes.
        SetEditorFileMaker([this](TPageW *Page) { return Ref<IxFile>(New<TxTestFile>(Page, &_Files->Log)); });
        // Texts are collected instead of shown, so no dialog can stop the run and a test can check
        // that none was raised.
        SetMessageBoxHook([this](TyMessageKind, TyMessageButtons, const QString &, const QString &Text) {
            _Messages << Text;
            return 0;
        });
        // The windows come after the preferences, fakes and hooks, so that these are in place for
        // whatever the windows ask of them while being built.
        _Window = std::make_unique<TyMainToolWindow>();
        _Group = std::make_unique<TyEditorToolWindow>();
        _Group->CreateWindowEvent();
        _Group->resize(400, 300);
        _Group->show();
        // Makes the group that Open() loads into the active one.
        EditorGroups()->setActivePageControl(_Group->PageControlW);
    }
    // The windows are destroyed first, while the hooks and fakes they may still use are set. Only
    // then are the globals cleared.
    void TearDown() override {
        _Group.reset();
        _Window.reset();
        SetMessageBoxHook(nullptr);
        SetEditorFileMaker(nullptr);
        SetSyncManager30(nullptr);
        SetSyncManager(nullptr);
        SetFiles(nullptr);
        SetPreferencesProvider(nullptr);
        UninstallFiletypeTextHooks();
    }

    // Belongs to the main window's actions, so it can be used only between SetUp and the reset of
    // _Window.
    TyProcessorChoices *Choices() { return _Window->getActions()->getProcessorChoices(); }
    TActionW *A(const char *Name) { return _Window->getActions()->Action(QString::fromLatin1(Name)); }
    TActionW *Validate() { return Choices()->getValidateItem(); }
    TActionW *RunXSLT() { return Choices()->getRunXSLTItem(); }
    // The bar's idle update of the two items.
    void Idle() {
        Validate()->Update();
        RunXSLT()->Update();
    }
    // Returns the texts as the menu holds them, with an ampersand in a name doubled.
    // ProcessorNameOfEntry gives the plain name.
    static QStringList Entries(TActionW *Item) {
        QStringList result;
        for (const QAction *entry : Item->menu()->actions())
            result << entry->text();
        return result;
    }
    static QList<QAction *> EntryActions(TActionW *Item) { return Item->menu()->actions(); }

    // A document of the given name and text, made the active one.
    void Open(const QString &Name, const QByteArray &Text) {
        // The name's extension matters, since the tests rely on it for the kind of document. The
        // file lies in the test's own temporary folder, and a name used twice in one test would
        // overwrite the first file.
        const QString path = _Dir.filePath(Name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Text);
        file.close();
        QString error;
        // A failed ASSERT leaves only Open(), not the test that called it, so the checks after the
        // call still run and may fail as a consequence.
        ASSERT_TRUE(_Group->LoadURL(New<CyPageIndex_LOCAL_>(-1), New<CyURL>(QUrl::fromLocalFile(path).toString()), {},
                                    error, nullptr))
            << error.toStdString();
        // Takes the page just loaded to be the last one. Indexes therefore follow the order of
        // opening, starting at 0.
        Activate(_Group->PageControlW->getPageCount() - 1);
    }
    void Activate(int32_t Index) { _Group->PageControlW->setActivePageIndex(Index); }
    // The first step is given without its prefix and later steps with it:
    // "xml_validation/TN:xml_processor" becomes
    // "/TN:preferences/TN:xml_validation/TN:xml_processor". A missing node gives "(absent)", so it
    // can't be taken for an empty value.
    QString Preference(const QString &Path) {
        const Ref<IyDOMNode> node = _Preferences->selectSingleNode(QStringLiteral("/TN:preferences/TN:") + Path);
        return node ? node->getText() : QStringLiteral("(absent)");
    }

    QTemporaryDir _Dir;
    Ref<IyDOMDocument> _Preferences;
    // The fakes are made with the fixture, before SetUp hands them to the global setters.
    Ref<TxChoiceTestFiles> _Files = New<TxChoiceTestFiles>();
    Ref<CyTestSyncManager> _Sync = New<CyTestSyncManager>();
    Ref<CyTestSyncManager30> _Sync30 = New<CyTestSyncManager30>();
    std::unique_ptr<TyMainToolWindow> _Window;
    std::unique_ptr<TyEditorToolWindow> _Group;
    QStringList _Messages;
};

const char cStylesheet10[] = "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'/>\n";
const char cStylesheet20[] = "<xsl:stylesheet version='2.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'/>\n";

TEST_F(ProcessorChoicesTest, TheButtonsShowTheChoiceAndTheListForTheActiveDocumentsKind) {
    const struct {
        const char *Name;
        // A byte array and not a C string, because a.bin begins with a zero byte and needs its
        // length given.
        QByteArray Text;
        const char *Validate, *ValidateEntries;
        // Caption and entries are separate columns because they can differ: for a.xml the button
        // shows libxml2 and is enabled, yet its list offers no choice.
        const char *RunXSLT, *RunXSLTEntries;
        bool RunXSLTEnabled;
    } rows[] = {
        {"a.json", "{}\n", "JSON Processor", "JSON Processor", "", "", false},
        {"a.xpl", "<p:declare-step xmlns:p='http://www.w3.org/ns/xproc' version='1.0'/>\n", "XProc Processor",
         "XProc Processor", "libxml2", "", true},
        {"a.xsl", cStylesheet10, "libxml2", "libxml2 | Saxon-HE", "libxml2", "libxml2 | Saxon-HE", true},
        {"b.xsl", cStylesheet20, "Saxon-HE", "Saxon-HE", "Saxon-HE", "Saxon-HE", true},
        {"a.xml", "<doc/>\n", "libxml2", "libxml2 | Xerces", "libxml2", "", true},
        {"a.dtd", "<!ELEMENT doc EMPTY>\n", "libxml2", "libxml2 | Xerces", "", "", false},
        {"a.html", "<html><body/></html>\n", "libxml2", "libxml2 | Xerces", "", "", false},
        {"a.rnc", "element doc { empty }\n", "Jing", "Jing", "", "", false},
        {"a.txt", "plain text\n", "", "", "", "", false},
        {"a.bin", QByteArray("\x00\x01\x02\x00", 4), "", "", "", "", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Name);
        // Earlier documents stay open, so each row also checks the switch from the kind before it,
        // for example from a 1.0 stylesheet to a 2.0 one.
        Open(QString::fromLatin1(row.Name), row.Text);
        Idle();
        // Tests the first character: a row with an empty caption expects Validate to be disabled.
        const bool validates = *row.Validate != 0;
        EXPECT_EQ(Validate()->getCaptionW().toStdString(), row.Validate);
        EXPECT_EQ(Joined(Entries(Validate())), row.ValidateEntries);
        // The command and the toolbar item are separate actions, and both must have the same
        // enabled state.
        EXPECT_EQ(A("XML_Validate")->isEnabled(), validates);
        EXPECT_EQ(Validate()->isEnabled(), validates);
        EXPECT_EQ(RunXSLT()->getCaptionW().toStdString(), row.RunXSLT);
        EXPECT_EQ(Joined(Entries(RunXSLT())), row.RunXSLTEntries);
        EXPECT_EQ(A("XSLT_RunXSLTTransformation")->isEnabled(), row.RunXSLTEnabled);
        // The menus keep the actions' own captions.
        EXPECT_EQ(A("XML_Validate")->getCaptionW().toStdString(), "&Validate");
        EXPECT_EQ(A("XSLT_RunXSLTTransformation")->getCaptionW().toStdString(), "&Run XSLT Transformation");
        // An empty list keeps one empty entry.
        const qsizetype count = *row.ValidateEntries ? QString::fromLatin1(row.ValidateEntries).split(u'|').size() : 1;
        // Counted as well, because the joined texts alone look the same for no entry and for one
        // empty entry. "libxml2 | Xerces" splits at the bar into 2.
        EXPECT_EQ(Validate()->menu()->actions().size(), count);
    }
}

TEST_F(ProcessorChoicesTest, WithoutADocumentBothButtonsAreDisabledCaptionlessWithOneEmptyEntry) {
    Idle();
    for (TActionW *item : {Validate(), RunXSLT()}) {
        EXPECT_FALSE(item->isEnabled());
        EXPECT_TRUE(item->getCaptionW().isEmpty());
        ASSERT_EQ(item->menu()->actions().size(), 1);
        EXPECT_TRUE(item->menu()->actions().front()->text().isEmpty());
    }
    EXPECT_FALSE(A("XML_Validate")->isEnabled());
    EXPECT_FALSE(A("XSLT_RunXSLTTransformation")->isEnabled());
    // The empty entry stays the same one while nothing changes.
    QAction *empty = Validate()->menu()->actions().front();
    // The counter goes up when a button is laid out anew, so an unchanged value shows that the
    // update left the bar alone.
    const int32_t relayouts = Choices()->getRelayoutCount();
    Idle();
    // Compares pointers: the same action object must remain, not an equal new one.
    EXPECT_EQ(Validate()->menu()->actions().front(), empty);
    EXPECT_EQ(Choices()->getRelayoutCount(), relayouts);
}

TEST_F(ProcessorChoicesTest, SwitchingKindsReplacesCaptionAndEntriesAndTheSameKindChangesNothing) {
    Open(QStringLiteral("a.xml"), "<doc/>\n");
    Open(QStringLiteral("b.xml"), "<other/>\n");
    Open(QStringLiteral("c.xsl"), cStylesheet20);
    Open(QStringLiteral("d.xsl"), cStylesheet10);
    // Opening activates each document in turn, so d.xsl is active by now. The pages are 0 for
    // a.xml, 1 for b.xml, 2 for c.xsl and 3 for d.xsl.
    Activate(0);
    Idle();
    // Holds the action objects themselves, so the comparison below fails if the entries are
    // rebuilt with the same texts.
    const QList<QAction *> xml = EntryActions(Validate());
    ASSERT_EQ(xml.size(), 2);
    int32_t relayouts = Choices()->getRelayoutCount();

    // Another document of the same kind: the same entries, no new layout.
    Activate(1);
    // The first update follows the switch and the second has nothing new to see; neither may
    // rebuild the list.
    Idle();
    Idle();
    EXPECT_EQ(EntryActions(Validate()), xml);
    EXPECT_EQ(Choices()->getRelayoutCount(), relayouts);

    // A stylesheet of version 2.0: its one processor, and a new layout.
    Activate(2);
    Idle();
    EXPECT_EQ(Validate()->getCaptionW().toStdString(), "Saxon-HE");
    EXPECT_EQ(Joined(Entries(Validate())), "Saxon-HE");
    // Only growth is asked for, since Validate and Run XSLT Transformation can each add to the
    // count here.
    EXPECT_GT(Choices()->getRelayoutCount(), relayouts);

    // Back to XML: its choice and list again.
    Activate(0);
    Idle();
    EXPECT_EQ(Validate()->getCaptionW().toStdString(), "libxml2");
    EXPECT_EQ(Joined(Entries(Validate())), "libxml2 | Xerces");

    // A 1.0 stylesheet lists libxml2 too: that entry stays, only the second
    // one is made anew.
    const QList<QAction *> before = EntryActions(Validate());
    // Read afresh, because the switches above have already raised the count.
    relayouts = Choices()->getRelayoutCount();
    Activate(3);
    Idle();
    const QList<QAction *> after = EntryActions(Validate());
    ASSERT_EQ(after.size(), 2);
    // Entries are matched by position. Both lists start with libxml2, so the first object is kept,
    // while the second goes from Xerces to Saxon-HE.
    EXPECT_EQ(after[0], before[0]);
    EXPECT_NE(after[1], before[1]);
    EXPECT_EQ(Joined(Entries(Validate())), "libxml2 | Saxon-HE");
    // Validate keeps caption, state and count: only Run XSLT Transformation,
    // whose list the stylesheet fills, is laid out anew.
    EXPECT_EQ(Choices()->getRelayoutCount(), relayouts + 1);
    EXPECT_EQ(Joined(Entries(RunXSLT())), "libxml2 | Saxon-HE");
}

// The rows share one preferences document and depend on their order. The first stores Xerces as
// the XML processor, and the last two expect to find it still there. The second and third write
// the same setting, one through each button, so the third replaces Saxon-HE with MSXML.
TEST_F(ProcessorChoicesTest, ChoosingAnEntryStoresTheChoiceForTheDocumentsKind) {
    const struct {
        const char *Name;
        QByteArray Text;
        bool ThroughRunXSLT;
        const char *Entry;
        // Setting is a path for Preference(), Stored the text expected there after the choice, and
        // Caption what the button used must then show.
        const char *Setting, *Stored, *Caption;
    } rows[] = {
        {"a.xml", "<doc/>\n", false, "Xerces", "xml_validation/TN:xml_processor", "Xerces", "Xerces"},
        {"a.xsl", cStylesheet10, false, "Saxon-HE", "xslt_transformation/TN:xslt_10_processor", "Saxon-HE", "Saxon-HE"},
        // libxml2's processor is stored under its own name and shown as
        // the library.
        {"b.xsl", cStylesheet10, true, "MSXML", "xslt_transformation/TN:xslt_10_processor", "MSXML", "libxml2"},
        // One processor each and no setting of their own: nothing is
        // stored, the XML processor choice above all stays as it is.
        {"a.json", "{}\n", false, "JSON Processor", "xml_validation/TN:xml_processor", "Xerces", "JSON Processor"},
        {"a.xpl", "<p:declare-step xmlns:p='http://www.w3.org/ns/xproc' version='1.0'/>\n", false, "XProc Processor",
         "xml_validation/TN:xml_processor", "Xerces", "XProc Processor"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Name);
        Open(QString::fromLatin1(row.Name), row.Text);
        Idle();
        TActionW *item = row.ThroughRunXSLT ? RunXSLT() : Validate();
        QAction *chosen = nullptr;
        // Looks for the stored name and not the shown text: the entry wanted as MSXML reads
        // libxml2 in the menu.
        for (QAction *entry : EntryActions(item))
            if (ProcessorNameOfEntry(entry) == QLatin1String(row.Entry))
                chosen = entry;
        // Stops the test when no entry has the name, before the null pointer is used.
        ASSERT_TRUE(chosen);
        chosen->trigger();
        // Read before the next idle update, so the choice has to be stored by the trigger itself.
        EXPECT_EQ(Preference(QString::fromLatin1(row.Setting)).toStdString(), row.Stored);
        // The new choice shows at the next idle update.
        Idle();
        EXPECT_EQ(item->getCaptionW().toStdString(), row.Caption);
    }
    // Covers all the rows: no choice may have raised a message box.
    EXPECT_TRUE(_Messages.isEmpty()) << _Messages.join(u'\n').toStdString();
}

TEST_F(ProcessorChoicesTest, ANameWithAnAmpersandIsShownAsWrittenAndLaysOutOnce) {
    TActionW *action = A("XML_Validate");
    TActionW *item = Validate();
    // Does the steps of one update by hand, so that names no real processor has can be shown. The
    // list must not be empty, because its first name becomes the caption.
    const auto show = [&](const QStringList &Names) {
        // The state has to be taken before the entries are filled in. Taken later, it would
        // already hold the new list, and Finish would have no earlier state to compare with.
        const TyProcessorChoices::TyItemState old = TyProcessorChoices::ItemState(action, item);
        FillProcessorItems(Names, nullptr, item, nullptr, nullptr);
        Choices()->Finish(action, item, old, ProcessorCaption(Names.front()), true);
    };
    const int32_t relayouts = Choices()->getRelayoutCount();
    show({QStringLiteral("Tom & Jerry"), QStringLiteral("Plain")});
    // Qt reads a single ampersand in an action's text as the mark of a shortcut key, so it is
    // doubled to be shown as one.
    EXPECT_EQ(item->getCaptionW().toStdString(), "Tom && Jerry");
    EXPECT_EQ(Joined(Entries(item)), "Tom && Jerry | Plain");
    // The way back from the entry gives the name with its single ampersand, which is the form to
    // store.
    EXPECT_EQ(ProcessorNameOfEntry(EntryActions(item).front()).toStdString(), "Tom & Jerry");
    // Two new entries and a new caption together cost one layout.
    EXPECT_EQ(Choices()->getRelayoutCount(), relayouts + 1);
    const QList<QAction *> entries = EntryActions(item);
    for (int i = 0; i < 3; ++i)
        show({QStringLiteral("Tom & Jerry"), QStringLiteral("Plain")});
    // Three more rounds with the same names add nothing. If the plain "Tom & Jerry" were compared
    // with the shown "Tom && Jerry", every round would look like a change.
    EXPECT_EQ(Choices()->getRelayoutCount(), relayouts + 1);
    EXPECT_EQ(EntryActions(item), entries);
}

TEST_F(ProcessorChoicesTest, AChoiceMadeElsewhereShowsAtTheWindowsNextUpdate) {
    Open(QStringLiteral("a.xml"), "<doc/>\n");
    Idle();
    // Makes sure the choice starts as libxml2, so that Xerces at the end can only come from the
    // changed preference.
    ASSERT_EQ(Validate()->getCaptionW().toStdString(), "libxml2");
    // As the options dialog would store it.
    _Preferences->selectSingleNode(QStringLiteral("/TN:preferences/TN:xml_validation/TN:xml_processor"))
        ->setText(QStringLiteral("Xerces"));
    // The node's text was set directly, without going through the buttons, so the actions are
    // invalidated by hand before they are updated.
    _Window->getActions()->Invalidate();
    _Window->getActions()->UpdateAll();
    EXPECT_EQ(Validate()->getCaptionW().toStdString(), "Xerces");
}

} // namespace
