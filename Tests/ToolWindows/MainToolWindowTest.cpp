// The main window: the option flags read from and written back to
// "Preferences.xml", the documents of the last run reopened per editor group,
// the close questions, the order of closing, the update check's answers, the
// desktop's and the editors' requests to open something.
#include "EditorGroupsFakes.h"
#include "Support/JavaStartup.h"
#include "Support/TestPaths.h"
#include "Support/TestStrings.h"

#include "Collections/Hooks_y.h"
#include "Collections/ScopeGuard_y.h"
#include "Controls/EditWPopupMenu_y.h"
#include "Controls/StatusBar_y.h"
#include "System/Settings_y.h"
#include "System/Terminator_y.h"
#include "Text/XMLFormattingOptions_y.h"
#include "ToolWindows/MainToolWindow_y.h"
#include "Windows/Editor/EditorHyperlinkLocation_y.h"
#include "Windows/EditorServices/EditorHyperlinkDetector_y.h"
#include "XML/FiletypeTextHooks_y.h"
#include "XML/Redirector_y.h"
#include "XML/XMLFootprintRootSchema_y.h"
#include "XMLProcessor/JavaXOMProcessor_y.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <array>
#include <cstring>
#include <functional>
#include <memory>

namespace {

using testsupport::Joined;

// The path is appended below the root, so each step has to carry its own "TN:" prefix:
// "TN:editor/TN:folding" is looked up as "TN:preferences/TN:editor/TN:folding". The node belongs
// to the settings the whole process shares, so a text set through it is what the window reads
// next, and it stays for later tests unless something sets it back.
Ref<IyDOMNode> Preference(const QString &XPath) {
    return Settings()->Open(QStringLiteral("Preferences.xml"), false)->Open(QStringLiteral("TN:preferences/") + XPath);
}
// The counterpart for "Workspace.xml", where the URL lists of the editor groups and the last
// active document are kept. The same rule for prefixes holds.
Ref<IyDOMNode> Workspace(const QString &XPath) {
    return Settings()->Open(QStringLiteral("Workspace.xml"), false)->Open(QStringLiteral("TN:workspace/") + XPath);
}

// The application object as the main window uses it: it keeps the options it
// is given, opens documents into the editor windows and writes what it is
// asked to a log.
class TxMainWindowFiles : public TxTestFiles {
public:
    using TxTestFiles::OpenURL;
    // The base class fills the structure first, so the fields not overwritten below keep its
    // values. Each call leaves "read options" in the log; that entry is how the closing test sees
    // at which point the flags are taken for writing, and the reopening test has to strip it out.
    TyEditorOptions getEditorOptions() override {
        Log << QStringLiteral("read options");
        TyEditorOptions O = TxTestFiles::getEditorOptions();
        O.IndentationOptions = Indentation;
        O.MarginOptions = Margin;
        O.TextOptions = Text;
        O.XMLCompletionOptions = Completion;
        O.XMLFormattingOptions = Formatting;
        O.XMLFormattingTextDefault = TextDefault;
        O.XMLFormattingTextPreserve = TextPreserve;
        O.XMLLayoutOptions = Layout;
        O.IndentUsingSpaces = Spaces;
        O.IndentWidth = Width;
        return O;
    }
    // The navigator and error bar switches are the test's (TxTestFiles).
    void setEditorOptions(const TyEditorOptions &V, TyEditorOptionSet Which) override {
        using enum TyEditorOption;
        // Copies a field only when its option is in Which, so a caller may hand over a structure
        // with a single valid field. With just eoIndentWidth in the set and a width of 3, Width
        // becomes 3 while Spaces and the option sets keep what they had.
        const auto Take = [&](TyEditorOption Option, auto &Field, const auto &Value) {
            if (Which.contains(Option))
                Field = Value;
        };
        Take(eoIndentationOptions, Indentation, V.IndentationOptions);
        Take(eoMarginOptions, Margin, V.MarginOptions);
        Take(eoTextOptions, Text, V.TextOptions);
        Take(eoXMLCompletionOptions, Completion, V.XMLCompletionOptions);
        Take(eoXMLFormattingOptions, Formatting, V.XMLFormattingOptions);
        Take(eoXMLFormattingTextDefault, TextDefault, V.XMLFormattingTextDefault);
        Take(eoXMLFormattingTextPreserve, TextPreserve, V.XMLFormattingTextPreserve);
        Take(eoXMLLayoutOptions, Layout, V.XMLLayoutOptions);
        Take(eoIndentUsingSpaces, Spaces, V.IndentUsingSpaces);
        Take(eoIndentWidth, Width, V.IndentWidth);
    }
    TxWorkspaceOptions getWorkspaceOptions() override { return Workspace_; }
    // The workspace options come without a set of changed members: the new value replaces the old
    // one whole, so a caller that wants to keep a flag has to pass it again.
    void setWorkspaceOptions(TxWorkspaceOptions V) override { Workspace_ = V; }

    // Opens a document at a given page of a given group. The group is found by comparing page
    // controls, and the answer is false when none matches or the load fails. This is the overload
    // the reopening goes through.
    bool OpenURL(const Ref<IyPageIndex_GLOBAL_> &Where, const Ref<IyURL> &URL, QString &Error,
                 const Ref<IyUTF8ToCharErrorHandler> &) override {
        // Only the part after the last slash is logged, so that expected logs can read "open
        // a.xml" although the test folder has a different path in each run.
        Log << QStringLiteral("open ") + URL->getToStr().section(u'/', -1);
        const Ref<IyEditorGroups> Groups = EditorGroups();
        for (int32_t i = 0; i < Groups->getPageControlCount(); ++i) {
            TPageControlW *Pages = Groups->getPageControls(i);
            if (Pages != Where->getPageControlW())
                continue;
            if (!Groups->HACK4b__GET_EDITOR_TOOL_WINDOW__(i)->LoadURL(Where->getPageIndex_LOCAL_(), URL, {}, Error,
                                                                      nullptr))
                return false;
            // As the command layer does: inside a bulk update the window
            // appends, and the page goes where it was asked for.
            const int32_t At = Where->getPageIndex_LOCAL_()->getIndex();
            // An index of -1 asks for no particular place and leaves the page last. Otherwise the
            // last page is taken to be the one just loaded and is moved: with d.xml open and c.xml
            // asked for at 0, c.xml loads at 1 and then goes to 0, which gives c.xml, d.xml.
            if (TPageW *Page = Pages->getPages(Pages->getPageCount() - 1); At != -1 && Page->getPageIndex() != At)
                Pages->MovePage(Page, Where->getPageIndex_LOCAL_());
            return true;
        }
        return false;
    }
    bool OpenURL(const Ref<IyURL> &URL, QString &Error, const Ref<IyUTF8ToCharErrorHandler> &) override {
        // Here the whole URL is logged, unlike in the overload for a given page, because the
        // desktop request test checks how a path was turned into a URL.
        Log << QStringLiteral("open ") + URL->getToStr();
        // Refusing is the default. A test that follows links into the editor has to set the switch
        // first; the desktop request test relies on the refusal and its text.
        if (!OpensInActiveGroup) {
            Error = QStringLiteral("cannot open it");
            return false;
        }
        // As the command layer does: an open document comes forward, another
        // loads behind the active group's pages and comes forward.
        Ref<IyInteger> Where;
        // The search comes before the load so that a document that is already open gets no second
        // page. The link tests follow links into files that earlier rows opened and depend on
        // this.
        if (Find(URL->getToStr(), Where)) {
            EditorGroups()->ActivateAndFocusPage(Where);
            return true;
        }
        return EditorGroups()->getActiveEditorToolWindow()->LoadURL(New<CyPageIndex_LOCAL_>(-1), URL, {}, Error,
                                                                    nullptr);
    }
    // Positions count from 1 over the files of all groups together. URLs are compared as exact
    // strings, so two spellings of one address count as two documents. A file without an editor or
    // without a URL is passed over, and Where is changed only when the answer is true.
    bool Find(const QString &URL, Ref<IyInteger> &Where) override {
        for (int32_t i = 1; i <= EditorGroups()->getFileCount(); ++i)
            if (TxEditor *Editor = EditorGroups()->getFiles(i)->getEditor();
                Editor && Editor->getURL() && Editor->getURL()->getToStr() == URL) {
                Where = New<CyInteger>(i);
                return true;
            }
        return false;
    }
    // This and its counterpart below only leave marks in the log. The reopening test reads from
    // them which documents were opened while validation was held back.
    void BeginNoAutomaticValidation(bool &) override { Log << QStringLiteral("no validation"); }
    void EndNoAutomaticValidation(bool) override { Log << QStringLiteral("validation"); }
    // The answer is the test's, with false standing for a user who cancels. The log entry shows
    // that the question was asked and in which order.
    bool SaveAllWithAsking(bool) override {
        Log << QStringLiteral("ask to save");
        return SaveAnswer;
    }
    bool SaveProjectIfUntitled() override {
        Log << QStringLiteral("ask for project");
        return ProjectAnswer;
    }
    // Reports success without closing any page, so a test can still look at the groups afterwards.
    bool CloseAllWithoutAsking(bool, bool) override {
        Log << QStringLiteral("close all");
        return true;
    }
    void CleanUpXMLScenarios() override { Log << QStringLiteral("clean up xml"); }
    void CleanUpXSLTScenarios() override { Log << QStringLiteral("clean up xslt"); }

    // Empties the seven option sets and nothing else: the formatting texts, the indent width, the
    // use of spaces and the prepared answers stay. The flag test calls it before reading and again
    // before writing, so that no member left over from the step before can pass for a result.
    void Reset() {
        Indentation = {};
        Margin = {};
        Text = {};
        Workspace_ = {};
        Completion = {};
        Formatting = {};
        Layout = {};
    }

    TxIndentationOptions Indentation;
    TxMarginOptions Margin;
    TxTextOptions Text;
    TxWorkspaceOptions Workspace_;
    TxXMLCompletionOptions Completion;
    TyXMLFormattingOptions Formatting;
    TyXMLLayoutOptions Layout;
    QString TextDefault, TextPreserve;
    bool Spaces = false;
    int32_t Width = 4;
    // Both questions are answered with consent by default, so a test has to change an answer only
    // where it wants the close refused.
    bool SaveAnswer = true;
    bool ProjectAnswer = true;
    bool OpensInActiveGroup = false;
};

// The update check as the main window sees it: answers are given by the test.
class TxTestAutoUpdate : public TxObject, public virtual IxAutoUpdate {
public:
    // Records how it was called instead of checking anything, so no test waits for a network. The
    // value kept is the Wait argument, and the length of the list is the number of checks.
    void Check(bool Wait) override { Checks << Wait; }
    QString getProperties(const QString &) override { return {}; }
    bool getMustShow() override { return MustShow; }
    QString getText() override { return QStringLiteral("A new version."); }
    QString getVersion() override { return Version; }
    QString getUpdateHostName() override { return {}; }
    QString getUpdatePath() override { return {}; }
    TxAutoUpdateReadyEvent getOnReady() override { return OnReady; }
    // The handlers are kept so that a test can call them directly and so deliver an answer at a
    // moment it chooses. The update test does this right after SetUp, so they have to be in place
    // once the window has been constructed.
    void setOnReady(const TxAutoUpdateReadyEvent &V) override { OnReady = V; }
    TxAutoUpdateErrorEvent getOnError() override { return OnError; }
    void setOnError(const TxAutoUpdateErrorEvent &V) override { OnError = V; }
    QList<bool> Checks;
    bool MustShow = false;
    // The version the check reports. The update test compares it with stored values of "23.1",
    // already known, and "22.0", not yet known; a change here has to be made there too.
    QString Version = QStringLiteral("23.1");
    TxAutoUpdateReadyEvent OnReady;
    TxAutoUpdateErrorEvent OnError;
};

class TyTestMainWindow : public TyMainToolWindow {
public:
    // Stands in for a start as a service. It has to be set before the settings are read, since the
    // documents are reopened from there.
    bool Embedding = false;

protected:
    bool IsEmbedding() override { return Embedding; }
    // An empty list, so that no argument of the test process is taken for a document to open.
    Ref<IyFastObjectList<IyURL>> CommandLineURLs() override { return New<CyFastObjectList<IyURL>>(); }
};

// Every Boolean setting of the reading table with the member it becomes.
struct TyFlagRow {
    // May hold several steps, as in "editor/TN:margin". The first step stands without its prefix,
    // because FlagPath adds that one.
    const char *Node; // below TN:preferences
    const char *Name;
    // The option sets have different enumeration types, so a row hides its set behind two
    // functions. That lets all rows stand in one vector and be checked in one loop.
    std::function<bool(TxMainWindowFiles &)> Has;
    std::function<void(TxMainWindowFiles &)> Add;
};

// Builds a row from a pointer to one of the option sets and a member of it. E is deduced from both
// arguments, so a member that belongs to another set's enumeration does not compile. The object
// comes in only when Has or Add is called, which lets the table be built without one.
template <typename E> TyFlagRow Row(const char *Node, const char *Name, TySet<E> TxMainWindowFiles::*Set, E Member) {
    return {Node, Name, [Set, Member](TxMainWindowFiles &F) { return (F.*Set).contains(Member); },
            [Set, Member](TxMainWindowFiles &F) { F.*Set += Member; }};
}

std::vector<TyFlagRow> FlagRows() {
    using F = TxMainWindowFiles;
    using enum TxWorkspaceOption;
    using enum TxMarginOption;
    using enum TxTextOption;
    using enum TxIndentationOption;
    using enum TxXMLCompletionOption;
    using enum TyXMLFormattingOption;
    using enum TyXMLLayoutOption;
    // The names do not always point to the member: "automatic_validation" belongs to
    // toXMLErrorBarVisible. The node does not decide the set either: the rows below
    // "xml_formatting" are split between Formatting and Layout, and those below "bars" go to the
    // workspace options. A new Boolean setting needs a row here to be covered by the flag test.
    return {
        Row("bars", "toolbar_visible", &F::Workspace_, woToolbarVisible),
        Row("bars", "toolbar_large_icons", &F::Workspace_, woLargeToolbarIcons),
        Row("bars", "status_bar_visible", &F::Workspace_, woStatusBarVisible),
        Row("editor/TN:margin", "indent_guides", &F::Margin, moIndentGuides),
        Row("editor/TN:margin", "line_numbers", &F::Margin, moLineNumbers),
        Row("editor/TN:margin", "visible", &F::Margin, moMarginVisible),
        Row("editor", "automatic_validation", &F::Text, toXMLErrorBarVisible),
        Row("editor", "block_undo_redo", &F::Text, toBlockUndoRedo),
        Row("editor", "folding", &F::Text, toFolding),
        Row("editor", "hyperlink_detection", &F::Text, toHyperlinkDetection),
        Row("editor", "text_wrap", &F::Text, toTextWrap),
        Row("editor", "whitespace_visible", &F::Text, toWhitespaceVisible),
        Row("editor", "xml_navigator_visible", &F::Text, toXMLElementNavigatorVisible),
        Row("indentation", "auto_detect", &F::Indentation, ioAutoDetect),
        Row("indentation", "auto_indent_on_enter", &F::Indentation, ioIndentOnEnter),
        Row("indentation", "auto_smart_indent_on_enter", &F::Indentation, ioSmartIndentOnEnter),
        Row("xml_completion", "add_closing_tag", &F::Completion, coAddClosingTag),
        Row("xml_completion", "add_mandatory_attributes", &F::Completion, coAddMandatoryAttributes),
        Row("xml_completion", "add_mandatory_elements", &F::Completion, coAddMandatoryElements),
        Row("xml_completion", "auto_close_tag", &F::Completion, coAutoCloseTag),
        Row("xml_completion", "learn_structure", &F::Completion, coLearnStructure),
        Row("xml_completion", "xml_completion", &F::Completion, coXMLCompletionEnabled),
        Row("xml_completion", "xpath_completion", &F::Completion, coXPathCompletion),
        Row("xml_completion", "xslt_completion_add_default_namespaces", &F::Completion,
            coXSLTCompletionAddDefaultNamespaces),
        Row("xml_completion", "xslt_completion_add_output_namespace", &F::Completion,
            coXSLTCompletionAddOutputNamespace),
        Row("xml_formatting", "clear_whitespace_only_elements", &F::Formatting, xfoClearWhitespaceOnlyElements),
        Row("xml_formatting", "format_attributes", &F::Formatting, xfoFormatAttributes),
        Row("xml_formatting", "format_empty_elements", &F::Formatting, xfoFormatEmptyElements),
        Row("xml_formatting", "format_text", &F::Formatting, xfoFormatText),
        Row("xml_formatting", "remove_whitespace_only_lines", &F::Formatting, xfoRemoveWhitespaceOnlyLines),
        Row("xml_formatting", "attributes_inline", &F::Layout, xloAttributesInline),
        Row("xml_formatting", "empty_element_add_space_before_slash", &F::Layout, xloEmptyElementAddSpaceBeforeSlash),
        Row("xml_formatting", "empty_element_expand", &F::Layout, xloEmptyElementExpand),
        Row("xml_formatting", "preserve_verbatim", &F::Layout, xloPreserveVerbatim),
        Row("xml_formatting", "text_inline", &F::Layout, xloTextInline),
    };
}

// For the node "editor/TN:margin" and the name "visible" this gives
// "TN:editor/TN:margin/TN:visible", ready for Preference.
QString FlagPath(const TyFlagRow &R) {
    return QStringLiteral("TN:") + QLatin1String(R.Node) + QStringLiteral("/TN:") + QLatin1String(R.Name);
}

class MainToolWindowTest : public ::testing::Test {
protected:
    // The order matters: the application object, the managers, the makers and the message hook go
    // in first, then the groups are created, and the main window comes last, so that each finds
    // what it may ask for while it is constructed.
    void SetUp() override {
        InstallFiletypeTextHooks();
        SetFiles(_Files);
        SetSyncManager(_Sync);
        SetSyncManager30(_Sync30);
        SetEditorFileMaker([this](TPageW *Page) { return Ref<IxFile>(New<TxTestFile>(Page, &_FileLog)); });
        SetAutoUpdateMaker([this] { return Ref<IxAutoUpdate>(_AutoUpdate); });
        // Collects the texts instead of showing a box, which would wait for a user who is not
        // there. Tests that expect no trouble check at the end that the list is empty.
        SetMessageBoxHook([this](TyMessageKind, TyMessageButtons, const QString &, const QString &Text) {
            _Messages << Text;
            return 0;
        });
        // Two group windows exist, although the settings keep lists for three. They are shown with
        // a real size so that their page controls take part in layout and focus.
        for (auto &Group : _Groups) {
            Group = std::make_unique<TyEditorToolWindow>();
            Group->CreateWindowEvent();
            Group->resize(400, 300);
            Group->show();
        }
        // Makes the first group the active one, so that a document opened without a given place
        // has a known group to go to.
        EditorGroups()->setActivePageControl(_Groups[0]->PageControlW);
        _Window = std::make_unique<TyTestMainWindow>();
        // Both flags are global to the process. A close that a test had confirmed would otherwise
        // keep the next window from asking, and a window that does not count as running refuses to
        // close.
        CloseConfirmed = false;
        ApplicationRunning = true;
        // What earlier tests of this process changed in the settings.
        Preference(QStringLiteral("TN:general/TN:reopen_files")).get()->setText(QStringLiteral("true"));
        Workspace(QStringLiteral("TN:file_last_active/TN:url")).get()->setText(QString());
        // WriteEditorGroups takes the lists of all three groups at once, so three empty ones clear
        // whatever an earlier test stored.
        const QStringList None[3];
        _Window->WriteEditorGroups(None);
    }
    // Undoes SetUp backwards: the main window goes before the groups, and both go before the hooks
    // and the application object, so that anything called during their destruction is still there.
    // The makers and the message hook capture this fixture, so they have to be taken out before it
    // is gone.
    void TearDown() override {
        ApplicationRunning = false;
        CloseConfirmed = false;
        _Window.reset();
        for (auto &Group : _Groups)
            Group.reset();
        SetMessageBoxHook(nullptr);
        SetAutoUpdateMaker(nullptr);
        SetEditorFileMaker(nullptr);
        SetSyncManager30(nullptr);
        SetSyncManager(nullptr);
        SetFiles(nullptr);
    }

    // The flags at once, the documents once the loop runs.
    void ReadSettings() {
        _Window->OpenWindowReadSettingsEvent();
        // Without a turn of the event loop the groups would still be empty here, and a test that
        // looks at the tabs next would fail.
        QCoreApplication::processEvents();
    }
    // Creates a small well-formed document in the temporary folder and returns its file URL in the
    // encoded form the lists are compared in. The file is closed, and so fully written, when File
    // goes out of scope. The check is an EXPECT because an ASSERT cannot be used in a function
    // that returns a value.
    QString Write(const QString &Name) {
        const QString Path = _Dir.filePath(Name);
        QFile File(Path);
        EXPECT_TRUE(File.open(QIODevice::WriteOnly));
        File.write("<doc/>\n");
        return QUrl::fromLocalFile(Path).toString(QUrl::FullyEncoded);
    }
    // The URLs of group k (from 1) in the workspace settings.
    QStringList GroupList(int K) {
        QStringList URLs;
        const Ref<IyDOMNodeList> Rows = Workspace(QStringLiteral("TN:editor_groups/TN:editor_group_%1").arg(K))
                                            ->selectNodes(QStringLiteral("TN:file/TN:url"));
        for (int32_t i = 0; i < Rows->getLength(); ++i)
            URLs << Rows->getItem(i)->getText();
        return URLs;
    }
    void SetGroupList(int K, const QStringList &URLs) {
        // All three lists are written together, so the present ones are read first and only the
        // one asked for is replaced. A second call for group 2 thus leaves what a first call
        // stored for group 1.
        QStringList Lists[3] = {GroupList(1), GroupList(2), GroupList(3)};
        Lists[K - 1] = URLs;
        _Window->WriteEditorGroups(Lists);
    }
    // The captions in page order. K counts from 1 as in the settings, but may be only 1 or 2 here,
    // since there are two group windows.
    QStringList Tabs(int K) {
        QStringList Names;
        TPageControlW *Pages = _Groups[K - 1]->PageControlW;
        for (int32_t i = 0; i < Pages->getPageCount(); ++i)
            Names << Pages->getPages(i)->getCaptionW();
        return Names;
    }

    QTemporaryDir _Dir;
    Ref<TxMainWindowFiles> _Files = New<TxMainWindowFiles>();
    Ref<TxTestAutoUpdate> _AutoUpdate = New<TxTestAutoUpdate>();
    Ref<CyTestSyncManager> _Sync = New<CyTestSyncManager>();
    Ref<CyTestSyncManager30> _Sync30 = New<CyTestSyncManager30>();
    // Each file made by the editor file maker holds the address of this list, so the list has to
    // outlive the groups; TearDown destroys those first.
    QStringList _FileLog;
    QStringList _Messages;
    std::unique_ptr<TyEditorToolWindow> _Groups[2];
    std::unique_ptr<TyTestMainWindow> _Window;
};

// Switches on one setting at a time and checks all of them after each step. Two settings that were
// swapped would pass a test that turns everything on at once; here the wrong member shows up
// together with the name of its row.
TEST_F(MainToolWindowTest, EachFlagIsReadIntoItsOwnMemberAndWrittenBackUnderItsOwnName) {
    const std::vector<TyFlagRow> Rows = FlagRows();
    for (size_t i = 0; i < Rows.size(); ++i) {
        SCOPED_TRACE(Rows[i].Name);
        // Every node is written in each pass, not just the one that changes, so that the "true" of
        // the pass before is gone.
        for (size_t j = 0; j < Rows.size(); ++j)
            Preference(FlagPath(Rows[j])).get()->setText(i == j ? QStringLiteral("true") : QStringLiteral("false"));
        _Files->Reset();
        ReadSettings();
        for (size_t j = 0; j < Rows.size(); ++j)
            // Text wrap waits for the layout.
            EXPECT_EQ(Rows[j].Has(*_Files), i == j && QLatin1String(Rows[j].Name) != QLatin1String("text_wrap"))
                << Rows[j].Name;

        _Files->Reset();
        // After the reset no set has a member, so closing would write "false" for this row too if
        // the member were not added. For text wrap this is also the one place in the loop where
        // the member is set at all.
        Rows[i].Add(*_Files);
        _Window->CloseWindowWriteSettingsEvent();
        for (size_t j = 0; j < Rows.size(); ++j)
            EXPECT_EQ(Preference(FlagPath(Rows[j]))->getText(),
                      i == j ? QStringLiteral("true") : QStringLiteral("false"))
                << Rows[j].Name;
    }
    EXPECT_TRUE(_Messages.isEmpty()) << Joined(_Messages);
}

// Covers the settings that are not plain members of a set: a number, a Boolean kept in its own
// field and two texts.
TEST_F(MainToolWindowTest, IndentationAndFormattingTextsRoundTrip) {
    Preference(QStringLiteral("TN:indentation/TN:indent_width")).get()->setText(QStringLiteral("3"));
    Preference(QStringLiteral("TN:indentation/TN:indent_using_spaces")).get()->setText(QStringLiteral("true"));
    Preference(QStringLiteral("TN:xml_formatting/TN:xml_formatting_text_default"))
        .get()
        ->setText(QStringLiteral("a|b"));
    Preference(QStringLiteral("TN:xml_formatting/TN:xml_formatting_text_preserve"))
        .get()
        ->setText(QStringLiteral("pre"));
    ReadSettings();
    EXPECT_EQ(_Files->Width, 3);
    EXPECT_TRUE(_Files->Spaces);
    EXPECT_EQ(_Files->TextDefault, QStringLiteral("a|b"));
    EXPECT_EQ(_Files->TextPreserve, QStringLiteral("pre"));

    // The new values differ from those just read, 8 against 3 and false against true, so a close
    // that left the old texts in place would be noticed. The braces and the colon in the
    // formatting text have to come through as they are.
    _Files->Width = 8;
    _Files->Spaces = false;
    _Files->TextDefault = QStringLiteral("{urn:x}y");
    _Window->CloseWindowWriteSettingsEvent();
    EXPECT_EQ(Preference(QStringLiteral("TN:indentation/TN:indent_width"))->getText(), QStringLiteral("8"));
    EXPECT_EQ(Preference(QStringLiteral("TN:indentation/TN:indent_using_spaces"))->getText(), QStringLiteral("false"));
    EXPECT_EQ(Preference(QStringLiteral("TN:xml_formatting/TN:xml_formatting_text_default"))->getText(),
              QStringLiteral("{urn:x}y"));
}

TEST_F(MainToolWindowTest, ASettingThatCannotBeWrittenIsNamedOnceAndTheOthersAreStillWritten) {
    // Two settings taken out of the document, put back in their places after.
    std::vector<std::pair<Ref<IyDOMNode>, Ref<IyDOMNode>>> Removed;
    for (const char *Path : {"TN:editor/TN:folding", "TN:editor/TN:margin/TN:indent_guides"}) {
        const Ref<IyDOMNode> Node = Preference(QLatin1String(Path));
        // The following sibling is remembered before the node is taken out, because afterwards the
        // node no longer knows its place. If it was the last child this is null, and insertBefore
        // then appends it at the end, which is the same place.
        Removed.emplace_back(Node, Node->getNextSibling());
        Node->getParentNode()->removeChild(Node);
    }
    // Both parents are looked up here because the removed nodes have none any more and so cannot
    // lead back to them.
    const Ref<IyDOMNode> EditorNode = Preference(QStringLiteral("TN:editor"));
    const Ref<IyDOMNode> MarginNode = Preference(QStringLiteral("TN:editor/TN:margin"));
    _Files->Text = TxTextOptions{TxTextOption::toFolding, TxTextOption::toWhitespaceVisible};
    _Files->Width = 6;
    _Window->CloseWindowWriteSettingsEvent();
    // The nodes go back before anything is checked. A failing ASSERT leaves the test at once, and
    // the settings, shared by all tests of the process, would stay without the two nodes.
    EditorNode->insertBefore(Removed[0].first, Removed[0].second);
    MarginNode->insertBefore(Removed[1].first, Removed[1].second);

    // Two settings fail but one message appears, and it has to name both. That is why the failures
    // are gathered over the whole write and not told one by one.
    ASSERT_EQ(_Messages.size(), 1) << Joined(_Messages);
    EXPECT_TRUE(_Messages[0].contains(QStringLiteral("folding"))) << _Messages[0].toStdString();
    EXPECT_TRUE(_Messages[0].contains(QStringLiteral("indent_guides"))) << _Messages[0].toStdString();
    // Written before and after the failures.
    EXPECT_EQ(Preference(QStringLiteral("TN:editor/TN:whitespace_visible"))->getText(), QStringLiteral("true"));
    EXPECT_EQ(Preference(QStringLiteral("TN:indentation/TN:indent_width"))->getText(), QStringLiteral("6"));
}

TEST_F(MainToolWindowTest, TextWrapComesOnlyWithTheLayoutAndTheCurrentStateIsWritten) {
    Preference(QStringLiteral("TN:editor/TN:text_wrap")).get()->setText(QStringLiteral("true"));
    ReadSettings();
    EXPECT_FALSE(_Files->Text.contains(TxTextOption::toTextWrap));
    // Stands for the moment the layout is ready. The stored "true" reaches the options only
    // through this call, not through the reading before it.
    _Window->UpdateRealTextWrapOption();
    EXPECT_TRUE(_Files->Text.contains(TxTextOption::toTextWrap));
    // Now the stored text and the state in use differ. The "false" expected below shows that
    // closing writes what the application object holds and not what was read at the start.
    _Files->Text -= TxTextOption::toTextWrap;
    _Window->CloseWindowWriteSettingsEvent();
    EXPECT_EQ(Preference(QStringLiteral("TN:editor/TN:text_wrap"))->getText(), QStringLiteral("false"));
}

TEST_F(MainToolWindowTest, ReopenedGroupsEndOnTheirFirstPageAndTheLastActiveDocumentIsFocused) {
    const QString A = Write(QStringLiteral("a.xml")), B = Write(QStringLiteral("b.xml")),
                  C = Write(QStringLiteral("c.xml")), D = Write(QStringLiteral("d.xml"));
    // No file named gone.xml is written, so its load fails. It stands between two good documents
    // to show that those after it are still opened.
    SetGroupList(1, {A, _Dir.filePath(QStringLiteral("gone.xml")), B});
    SetGroupList(2, {C, D});
    // The document is the second page of the second group, so neither the first group nor the
    // first page would be right by chance.
    Workspace(QStringLiteral("TN:file_last_active/TN:url")).get()->setText(D);
    ReadSettings();

    // Before the first paint only the page each group shows is opened.
    EXPECT_EQ(Tabs(1), QStringList{QStringLiteral("a.xml")});
    // The second group shows the last active document, so d.xml is opened in the first pass and
    // c.xml, which comes before it in the list, is left for the second.
    EXPECT_EQ(Tabs(2), QStringList{QStringLiteral("d.xml")});
    EXPECT_TRUE(_Window->getIsReopening());
    // Runs the second pass now instead of waiting for the window to paint.
    _Window->FinishReopening();
    EXPECT_FALSE(_Window->getIsReopening());

    EXPECT_EQ(Tabs(1), (QStringList{QStringLiteral("a.xml"), QStringLiteral("b.xml")}));
    // Though loaded last, c.xml stands before d.xml: the second pass asks for each page at its
    // place from the list, not at the end.
    EXPECT_EQ(Tabs(2), (QStringList{QStringLiteral("c.xml"), QStringLiteral("d.xml")}));
    EXPECT_EQ(_Groups[0]->PageControlW->getActivePageIndex(), 0);
    // The last active document, brought forward after the groups' first pages.
    EXPECT_EQ(_Groups[1]->PageControlW->getActivePageIndex(), 1);
    EXPECT_EQ(EditorGroups()->getActivePageControl(), _Groups[1]->PageControlW);
    // Validation waits for each pass; each group is laid out once per pass;
    // the one that could not be opened is skipped without a word.
    QStringList Steps = _Files->Log;
    Steps.removeAll(QStringLiteral("read options"));
    EXPECT_EQ(Joined(Steps), "no validation | open a.xml | open d.xml | validation | "
                             "no validation | open gone.xml | open b.xml | open c.xml | validation");
    // Two groups times two passes. A layout for each opened document would give a higher count.
    EXPECT_EQ(_Window->getReopenLayoutCount(), 4);
    EXPECT_TRUE(_Messages.isEmpty()) << Joined(_Messages);

    // Closing writes the titled documents of each group back.
    _Window->CloseWindowWriteSettingsEvent();
    // The document that could not be opened has no page, so it drops out of the stored list as
    // well.
    EXPECT_EQ(GroupList(1), (QStringList{A, B}));
    EXPECT_EQ(GroupList(2), (QStringList{C, D}));
    EXPECT_EQ(GroupList(3), QStringList());
}

// What the user reaches first finds every document of the last run in its
// place: the first input, the window's first paint, or the close.
TEST_F(MainToolWindowTest, TheDocumentsLeftForAfterTheFirstPaintComeBeforeAnythingElseSeesTheGroups) {
    const QString A = Write(QStringLiteral("a.xml")), B = Write(QStringLiteral("b.xml")),
                  C = Write(QStringLiteral("c.xml")), D = Write(QStringLiteral("d.xml"));
    // This file is not created either. It is both the first entry of the list and the last active
    // document, so the first pass has to try further entries until one opens.
    const QString Gone = QUrl::fromLocalFile(_Dir.filePath(QStringLiteral("gone.xml"))).toString();
    const QStringList All{QStringLiteral("a.xml"), QStringLiteral("b.xml"), QStringLiteral("c.xml"),
                          QStringLiteral("d.xml")};
    // Each entry is one way in which the remaining documents come to be opened. All of them start
    // from the same half-opened state and have to end in the same one.
    const std::function<void()> Triggers[] = {
        [this] {
            // sendEvent delivers the key before it returns, so the documents have to be there
            // right after it, without a turn of the event loop.
            QKeyEvent Key(QEvent::KeyPress, Qt::Key_W, Qt::ControlModifier);
            QCoreApplication::sendEvent(_Groups[0]->PageControlW, &Key);
        },
        [this] {
            _Window->resize(500, 400);
            // Shown as the window manager does after it opened the window.
            _Window->ShowWindowWithoutEvents();
            // Painting needs the event loop, so it is run in short turns until the reopening is
            // done. The limit of a second keeps a window that does not paint from hanging the
            // test; the check after the trigger then fails.
            QElapsedTimer Timer;
            Timer.start();
            // Well within the limit for a window that never paints.
            while (_Window->getIsReopening() && Timer.elapsed() < 1000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            _Window->hide();
        },
        [this] { _Window->CloseWindowWriteSettingsEvent(); },
    };
    for (size_t i = 0; i < std::size(Triggers); ++i) {
        SCOPED_TRACE(i);
        for (auto &Group : _Groups)
            while (Group->PageControlW->getPageCount() > 0)
                delete Group->PageControlW->getPages(0);
        // The last active document could not be opened again: its group
        // shows the first one that can.
        SetGroupList(1, {Gone, B, A, C, D});
        Workspace(QStringLiteral("TN:file_last_active/TN:url")).get()->setText(Gone);
        ReadSettings();
        EXPECT_EQ(Tabs(1), QStringList{QStringLiteral("b.xml")});
        Triggers[i]();
        EXPECT_FALSE(_Window->getIsReopening());
        EXPECT_EQ(Tabs(1), (QStringList{QStringLiteral("b.xml"), QStringLiteral("a.xml"), QStringLiteral("c.xml"),
                                        QStringLiteral("d.xml")}));
        EXPECT_EQ(_Groups[0]->PageControlW->getActivePageIndex(), 0);
    }
    // The last trigger was the close, so the lists have been written by now: the four documents in
    // their order, without the one that is gone.
    EXPECT_EQ(GroupList(1), (QStringList{B, A, C, D}));
    EXPECT_TRUE(_Messages.isEmpty()) << Joined(_Messages);
}

TEST_F(MainToolWindowTest, OnlyReopenFilesExactlyTrueReopensOrRewritesTheLists) {
    const QString A = Write(QStringLiteral("a.xml"));
    SetGroupList(1, {A});
    // The comparison is by exact text, so "True" with a capital counts as no, just like "false".
    for (const char *Value : {"True", "false"}) {
        SCOPED_TRACE(Value);
        Preference(QStringLiteral("TN:general/TN:reopen_files")).get()->setText(QLatin1String(Value));
        ReadSettings();
        EXPECT_TRUE(_Files->Log.filter(QStringLiteral("open")).isEmpty()) << Joined(_Files->Log);
        _Window->CloseWindowWriteSettingsEvent();
        // No page is open at this point, so a close that rewrote the lists would have emptied this
        // one. With reopening switched off, the documents of an earlier run thus stay stored.
        EXPECT_EQ(GroupList(1), QStringList{A});
    }
}

TEST_F(MainToolWindowTest, AServiceStartReadsTheFlagsButOpensNothing) {
    SetGroupList(1, {Write(QStringLiteral("a.xml"))});
    Preference(QStringLiteral("TN:editor/TN:folding")).get()->setText(QStringLiteral("true"));
    _Window->Embedding = true;
    ReadSettings();
    // A second turn of the loop, so that an opening queued only during the first one would be
    // caught as well.
    QCoreApplication::processEvents();
    EXPECT_TRUE(_Files->Text.contains(TxTextOption::toFolding));
    EXPECT_TRUE(_Files->Log.filter(QStringLiteral("open")).isEmpty()) << Joined(_Files->Log);
    EXPECT_EQ(_Groups[0]->PageControlW->getPageCount(), 0);
}

TEST_F(MainToolWindowTest, TheCloseQuestionIsAskedOnlyWhileRunningAndOnlyUntilConfirmed) {
    struct TyCase {
        bool Running, Save, Project, Granted;
        const char *Asked;
    };
    // Read each row as a chain that stops at the first refusal: when not running, the close is
    // refused without a question; a refused save keeps the project question from being asked; only
    // consent to both grants the close and sets CloseConfirmed.
    const TyCase Cases[] = {
        {false, true, true, false, ""},
        {true, false, true, false, "ask to save"},
        {true, true, false, false, "ask to save | ask for project"},
        {true, true, true, true, "ask to save | ask for project"},
    };
    for (const TyCase &Case : Cases) {
        SCOPED_TRACE(Case.Asked);
        // A confirmed close skips the questions, so the flag is cleared for each case. It is then
        // left as the last case set it, which is what the check after the loop needs.
        CloseConfirmed = false;
        ApplicationRunning = Case.Running;
        _Files->Log.clear();
        _Files->SaveAnswer = Case.Save;
        _Files->ProjectAnswer = Case.Project;
        EXPECT_EQ(_Window->FormCloseQuery(), Case.Granted);
        EXPECT_EQ(Joined(_Files->Log), Case.Asked);
        EXPECT_EQ(CloseConfirmed, Case.Granted);
    }
    // Once confirmed, nobody is asked again.
    _Files->Log.clear();
    EXPECT_TRUE(_Window->FormCloseQuery());
    EXPECT_TRUE(_Files->Log.isEmpty()) << Joined(_Files->Log);
}

TEST_F(MainToolWindowTest, ACancelledCloseKeepsTheWindowAndItsDocuments) {
    const QString A = Write(QStringLiteral("a.xml"));
    SetGroupList(1, {A});
    _Window->OpenWindow();
    QCoreApplication::processEvents();
    // Set only after the window is open, so that the document is in its group and has something to
    // lose when the close is cancelled.
    _Files->SaveAnswer = false;
    _Window->show();
    // QWidget::close returns false when the close event is not accepted, which is how the refused
    // question reaches the caller.
    EXPECT_FALSE(_Window->close());
    EXPECT_TRUE(_Window->isVisible());
    EXPECT_EQ(Tabs(1), QStringList{QStringLiteral("a.xml")});
    EXPECT_TRUE(_Files->Log.filter(QStringLiteral("close all")).isEmpty()) << Joined(_Files->Log);
}

TEST_F(MainToolWindowTest, ClosingWritesTheListsAndTheFlagsThenClosesTheDocuments) {
    _Window->OpenWindow();
    // Opening reads the options too. Clearing the log here leaves only what the closing does.
    _Files->Log.clear();
    _Window->CloseWindow();
    const QStringList Log = _Files->Log;
    // Closing the documents comes last: the lists are made from the pages that are open, so after
    // it nothing would be left to store.
    EXPECT_EQ(Joined(Log), "clean up xml | clean up xslt | read options | close all");
}

TEST_F(MainToolWindowTest, UpdateAnswersShowWhatIsNewAndStoreTheVersions) {
    struct TyCase {
        bool Silent, MustShow;
        const char *Stored;
        bool Shown;
    };
    // A silent answer is shown only when there is something to show and its version is not the
    // stored one: "23.1" against "23.1" stays quiet, "22.0" against "23.1" is shown. When the user
    // asked, the text is shown in any case, as the last row has it with nothing new and the same
    // version.
    const TyCase Cases[] = {{true, true, "23.1", false},
                            {true, false, "22.0", false},
                            {true, true, "22.0", true},
                            {false, false, "23.1", true}};
    const Ref<IyDOMNode> Latest = Preference(QStringLiteral("TN:general/TN:update/TN:latest_version"));
    const Ref<IyDOMNode> Current = Preference(QStringLiteral("TN:general/TN:update/TN:current_version"));
    for (const TyCase &Case : Cases) {
        SCOPED_TRACE(::testing::Message() << Case.Silent << Case.MustShow << Case.Stored);
        _Messages.clear();
        Latest->setText(QLatin1String(Case.Stored));
        // Emptied so that a text found here after the answer must have been written by it.
        Current->setText(QString());
        _AutoUpdate->MustShow = Case.MustShow;
        _AutoUpdate->OnReady(_AutoUpdate.get(), Case.Silent);
        EXPECT_EQ(_Messages, Case.Shown ? QStringList{QStringLiteral("A new version.")} : QStringList());
        // The reported version is stored whether or not the text was shown, so the same version is
        // not announced again by the next silent check.
        EXPECT_EQ(Latest->getText(), QStringLiteral("23.1"));
        EXPECT_FALSE(Current->getText().isEmpty());
    }
    // A failure is told only when the user asked; the latest version stays.
    for (const bool Silent : {true, false}) {
        _Messages.clear();
        Latest->setText(QStringLiteral("22.0"));
        _AutoUpdate->OnError(_AutoUpdate.get(), Silent, QStringLiteral("No connection."));
        EXPECT_EQ(_Messages, Silent ? QStringList() : QStringList{QStringLiteral("No connection.")});
        // After a failure no version is known. Keeping the old one means that a later silent check
        // can still announce the new version.
        EXPECT_EQ(Latest->getText(), QStringLiteral("22.0"));
    }
}

TEST_F(MainToolWindowTest, TheTimerChecksOnceAndSilentlyOnlyWhenAllowed) {
    EXPECT_TRUE(_Window->getTimerAutoUpdate()->isActive());
    // The interval is in milliseconds: the check comes one minute after the window is made. The
    // test calls the timer's handler itself and does not wait for it.
    EXPECT_EQ(_Window->getTimerAutoUpdate()->interval(), 60000);
    Preference(QStringLiteral("TN:general/TN:update/TN:check")).get()->setText(QStringLiteral("false"));
    _Window->TimerAutoUpdateTimer();
    EXPECT_TRUE(_AutoUpdate->Checks.isEmpty());
    // The timer stops even when checking is not allowed, so it does not come back every minute to
    // read the same setting.
    EXPECT_FALSE(_Window->getTimerAutoUpdate()->isActive());
    Preference(QStringLiteral("TN:general/TN:update/TN:check")).get()->setText(QStringLiteral("true"));
    _Window->TimerAutoUpdateTimer();
    // One entry means one check, and its value false means that the check was asked not to wait.
    EXPECT_EQ(_AutoUpdate->Checks, QList<bool>{false});
}

// The arguments the default browser was started with: a script set up as
// the desktop's https handler writes them, each ended by a NUL.
QStringList BrowserArgumentsOfHyperlink(const QString &Record) {
    // The browser runs as a process of its own, so its record may come some time after the call.
    // The file is looked for every 20 milliseconds, for at most 10 seconds.
    QElapsedTimer timer;
    timer.start();
    while (!QFileInfo::exists(Record) && timer.elapsed() < 10000)
        QThread::msleep(20);
    QFile file(Record);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList arguments;
    for (const QByteArray &a : file.readAll().split('\0'))
        arguments << QString::fromUtf8(a);
    // Every argument ends with a NUL, so splitting leaves an empty piece after the last one: "a"
    // followed by a NUL gives "a" and "". That piece is no argument and is dropped.
    arguments.removeLast();
    return arguments;
}

TEST_F(MainToolWindowTest, OnlyWebAddressesGoToTheDefaultBrowser) {
    const QString record = _Dir.filePath(QStringLiteral("argv"));
    const QString script = _Dir.filePath(QStringLiteral("browser"));
    {
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The script writes to a side file and renames it when done. The reader waits for the
        // final name to exist, so it cannot find a record that is only half written.
        file.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > '%1.part'\n"
                                  "mv '%1.part' '%1'\n")
                       .arg(record)
                       .toUtf8());
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
    const QString applications = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/applications");
    QDir().mkpath(applications);
    QDir().mkpath(qEnvironmentVariable("XDG_CONFIG_HOME"));
    // Firefox's desktop ID: a kind that is started by its own command line.
    const QString entry = applications + QStringLiteral("/firefox.desktop");
    const QString list = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/mimeapps.list");
    // Made before the two files are written, so they are removed however the test ends, also by a
    // failing ASSERT. Left behind, they would send the links of later tests to a script that no
    // longer exists.
    TyScopeGuard removeBrowser([entry, list] {
        QFile::remove(entry);
        QFile::remove(list);
    });
    {
        QFile file(entry);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(("[Desktop Entry]\nType=Application\nName=Recorder\nExec=" + script + " %u\n").toUtf8());
        QFile mime(list);
        ASSERT_TRUE(mime.open(QIODevice::WriteOnly));
        // Only https is given a handler, yet the http address below is expected to reach the same
        // browser.
        mime.write("[Default Applications]\nx-scheme-handler/https=firefox.desktop\n");
    }
    const struct {
        const char *URL;
        // The first address holds characters that mean something to a shell: "&", ";" and single
        // quotes. It has to arrive as one argument, unchanged, so it must not be put together into
        // a shell command on the way.
        bool Opened;
    } Cases[] = {{"https://tarnwick.example/a?b=1&c=';id'", true},
                 {"http://tarnwick.example/b", true},
                 {"file:///etc/passwd", false},
                 {"ftp://tarnwick.example/c", false}};
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.URL);
        // The record of the case before has to go, or it would be taken for this one's.
        QFile::remove(record);
        _Messages.clear();
        const Ref<IyURL> url = New<CyURL>(QLatin1String(Case.URL));
        const Ref<IyEditorHyperlinkLocation> Target = New<CyEditorHyperlinkLocation>(url, 1, 1, 1, 1);
        _Window->EditorOpenHyperlinkEvent(nullptr, Target, true);
        if (Case.Opened)
            EXPECT_EQ(BrowserArgumentsOfHyperlink(record), QStringList{url->getToStr()});
        else
            EXPECT_FALSE(QFileInfo::exists(record));
        // A refused address is answered with one message, an opened one with none. The check after
        // it makes sure that a refused address is not opened in the editor instead.
        EXPECT_EQ(_Messages.size(), Case.Opened ? 0 : 1) << Joined(_Messages);
        EXPECT_TRUE(_Files->Log.filter(QStringLiteral("open")).isEmpty());
    }
}

TEST_F(MainToolWindowTest, ThePathADesktopRequestNamesIsOpenedAndAFailureShown) {
    const QString Path = _Dir.filePath(QStringLiteral("x.xml"));
    _Window->DDEEvent(Path);
    // An empty request does nothing: the log and the messages expected below hold only the entries
    // of the first one.
    _Window->DDEEvent(QString());
    EXPECT_EQ(_Files->Log, QStringList{QStringLiteral("open ") + QUrl::fromLocalFile(Path).toString()});
    EXPECT_EQ(_Messages, QStringList{QStringLiteral("cannot open it")});
}

// Following a link to a declaration, from the detector's real target: the
// declaring file comes forward with the declared name selected, whether it
// was open or not, whatever the kind of grammar and wherever on the
// declaration the reader stood.
TEST_F(MainToolWindowTest, FollowingALinkToADeclarationSelectsTheDeclaredName) {
    StartJavaForTests();
    InstallXOMInputTreeOpener();
    // Which attributes hold XPath comes from the shipped XSLT schema, as in
    // the program: the grammars' folder and the Frameworks copies.
    const QString Syntax = _Dir.filePath(QStringLiteral("Syntax"));
    ASSERT_TRUE(QDir().mkpath(Syntax));
    const QString SyntaxURL = QUrl::fromLocalFile(Syntax).toString(QUrl::FullyEncoded) + u'/';
    // The hook is given only the folder of the grammars; the other two entries stay empty. The URL
    // ends with a slash so that file names can be appended to it.
    SetFootprintFoldersHook([SyntaxURL] { return TyFootprintFolders{QString(), QString(), SyntaxURL}; });
    InstallRedirectorAsMSXMLURLOpener();
    SetRedirectorFrameworksFolder(
        QUrl::fromLocalFile(QDir(TestDataPath("/../../Frameworks")).absolutePath()).toString() + u'/');
    // These settings hold for the whole process, so they are taken back on every way out of the
    // test, also when an ASSERT in the loop ends it.
    const TyScopeGuard Folders([] {
        SetRedirectorFrameworksFolder(QString());
        UninstallRedirectorAsMSXMLURLOpener();
        SetFootprintFoldersHook(nullptr);
        UninstallXOMInputTreeOpener();
    });
    _Files->OpensInActiveGroup = true;
    // The first place is where the reader stands in the source, the second where the declared name
    // begins in the target. The rows build on one another: files opened by one are still open for
    // the next, so moving a row can change which case it covers.
    const struct {
        const char *From;
        int32_t Line, Linepos;
        const char *Target;
        int32_t NameLine, NameLinepos;
        const char *Name;
    } Rows[] = {
        // DTD: in the DTD itself and in a module it pulls in.
        {"dtd/doc.xml", 2, 3, "dtd/doc.dtd", 1, 11, "doc"},
        {"dtd/doc.xml", 3, 5, "dtd/module.ent", 2, 11, "item"},
        // XML Schema: the first declaration of the name, a local one; then
        // from the schema, open now, to its type declared right before the
        // next tag.
        {"xsd/instance.xml", 3, 6, "xsd/main.xsd", 9, 36, "item"},
        {"xsd/main.xsd", 13, 32, "xsd/main.xsd", 14, 24, "S"},
        // XSLT: a global variable of an included module, its name on the
        // declaration's second line; one of the stylesheet itself.
        {"xslt/including.xsl", 4, 29, "xslt/module.xsl", 4, 13, "gvar"},
        {"xslt/including.xsl", 4, 37, "xslt/including.xsl", 6, 23, "local"},
        // Again, with the module open and its caret elsewhere.
        {"xslt/including.xsl", 4, 29, "xslt/module.xsl", 4, 13, "gvar"},
    };
    for (const auto &Row : Rows) {
        SCOPED_TRACE(std::string(Row.From) + " " + std::to_string(Row.Line) + ":" + std::to_string(Row.Linepos));
        const QString From = TestDataPath("/XML/links/") + QLatin1String(Row.From);
        QString Error;
        ASSERT_TRUE(_Files->OpenURL(New<CyURL>(QUrl::fromLocalFile(From).toString()), Error, nullptr))
            << Error.toStdString();
        TxEditor *Source = _Files->getActive()->getEditor();
        ASSERT_TRUE(Source);
        Source->GoToLine(1, 1);
        Ref<IyEditorHyperlinkLocation> Link, Target;
        // The target comes from the real detector and is handed on unchanged, so the test covers
        // both halves together: the place the detector gives and the way the window finds the name
        // from it.
        ASSERT_TRUE(New<CyEditorHyperlinkDetector>()->Detect(Source, Row.Line, Row.Linepos, Link, Target));
        _Window->EditorOpenHyperlinkEvent(Source, Target, false);
        TxEditor *Editor = _Files->getActive()->getEditor();
        ASSERT_TRUE(Editor);
        EXPECT_EQ(Editor->getURL()->getFileNameExt(), QString::fromLatin1(Row.Target).section(u'/', -1));
        EXPECT_EQ(Editor->getSelectedText(), QString::fromLatin1(Row.Name));
        // The caret ends up behind the selected name, so its length is added to the starting
        // position: "doc" at 11 gives 14, "gvar" at 13 gives 17.
        EXPECT_EQ((std::array<int32_t, 2>{Editor->getLine1(), Editor->getLinepos1()}),
                  (std::array<int32_t, 2>{Row.NameLine, Row.NameLinepos + int32_t(strlen(Row.Name))}));
        // The user moves on in the target before the next link.
        Editor->GoToLine(1, 1);
    }
    EXPECT_TRUE(_Messages.isEmpty()) << Joined(_Messages);
}

// Wherever the reader's place falls on a declaration written in any layout
// (on its ">" or just past it; its name attribute last, in single quotes, on
// a line of its own; a comment or a ">" in a value near it; in DTD sections
// nested in one another; an entity whose value holds markup), the declared
// name is what comes selected.
TEST_F(MainToolWindowTest, FollowingALinkSelectsTheDeclaredNameWhateverItsLayout) {
    _Files->OpensInActiveGroup = true;
    const struct {
        const char *File;
        int32_t Line, Linepos;
        int32_t NameLine, NameLinepos;
        const char *Name;
    } Rows[] = {
        {"decls.xsd", 2, 88, 2, 77, "reversed"}, {"decls.xsd", 2, 87, 2, 77, "reversed"},
        {"decls.xsd", 5, 25, 4, 13, "single"},   {"decls.xsd", 6, 29, 6, 21, "holder"},
        {"decls.xsd", 7, 42, 7, 33, "quoted"},   {"decls.dtd", 4, 23, 4, 11, "inner"},
        {"decls.dtd", 7, 45, 7, 12, "markup"},   {"decls.dtd", 8, 58, 8, 46, "after"},
        {"decls.dtd", 8, 57, 8, 46, "after"},
    };
    for (const auto &Row : Rows) {
        SCOPED_TRACE(std::string(Row.File) + " " + std::to_string(Row.Line) + ":" + std::to_string(Row.Linepos));
        const QString Path = TestDataPath("/XML/links/layout/") + QLatin1String(Row.File);
        _Window->EditorOpenHyperlinkEvent(
            nullptr,
            New<CyEditorHyperlinkLocation>(New<CyURL>(QUrl::fromLocalFile(Path).toString()), Row.Line, Row.Linepos, -1,
                                           -1),
            false);
        TxEditor *Editor = _Files->getActive()->getEditor();
        ASSERT_TRUE(Editor);
        EXPECT_EQ(Editor->getSelectedText(), QString::fromLatin1(Row.Name));
        EXPECT_EQ((std::array<int32_t, 2>{Editor->getLine1(), Editor->getLinepos1()}),
                  (std::array<int32_t, 2>{Row.NameLine, Row.NameLinepos + int32_t(strlen(Row.Name))}));
        // The file stays open for the following rows, and some of those expect the same name.
        // Moving the caret away keeps a selection of the row before from passing for a new one.
        Editor->GoToLine(1, 1);
    }
    EXPECT_TRUE(_Messages.isEmpty()) << Joined(_Messages);
}

// A place that ends no declaration: in an XML document the element there is
// selected, in any other its line.
TEST_F(MainToolWindowTest, FollowingALinkToAnotherPlaceSelectsItsElementOrLine) {
    _Files->OpensInActiveGroup = true;
    const struct {
        const char *Name, *Text;
        int32_t Line, Linepos;
        const char *Selected;
    } Rows[] = {
        {"place.xml", "<a>\n  <b>text</b>\n</a>\n", 2, 6, "<b>text</b>"},
        {"place.txt", "first\nsecond line\nthird\n", 2, 3, "second line\n"},
    };
    for (const auto &Row : Rows) {
        SCOPED_TRACE(Row.Name);
        const QString Path = _Dir.filePath(QLatin1String(Row.Name));
        QFile File(Path);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(Row.Text);
        // Closed before the link is followed, because File lives until the end of the round and
        // its content could otherwise still be in the buffer when the editor reads it.
        File.close();
        _Window->EditorOpenHyperlinkEvent(
            nullptr,
            New<CyEditorHyperlinkLocation>(New<CyURL>(QUrl::fromLocalFile(Path).toString()), Row.Line, Row.Linepos, -1,
                                           -1),
            false);
        TxEditor *Editor = _Files->getActive()->getEditor();
        ASSERT_TRUE(Editor);
        EXPECT_EQ(Editor->getURL()->getFileNameExt(), QString::fromLatin1(Row.Name));
        // The editor may hold its lines with Windows line ends, so these are made equal before
        // comparing.
        EXPECT_EQ(Editor->getSelectedText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                  QString::fromLatin1(Row.Selected));
    }
    EXPECT_TRUE(_Messages.isEmpty()) << Joined(_Messages);
}

TEST_F(MainToolWindowTest, AGrammarBuildIsShownInTheStatusBarAtOnce) {
    // No event loop runs between this call and the check, so the text has to be set by the call
    // itself. While a grammar is being built, a text that waited for the loop would come too late.
    _Window->XMLSyntaxManagerBuildingEvent(QStringLiteral("Building order.xsd"));
    EXPECT_EQ(_Window->getStatusBar()->getCaptionParts(), TyArrayOfString{QStringLiteral("Building order.xsd")});
}

TEST_F(MainToolWindowTest, EditContextMenusTakeTheMainWindowsActionManager) {
    // Nothing is set up for this beyond the window itself: constructing it has to be enough for
    // the context menus of the edit fields to find its actions.
    EXPECT_EQ(EditWPopupMenuActionManager(), _Window->getActionManagerW());
}

} // namespace
