// The editing and navigation commands of one document: what goes to the
// editor unchanged, printing through the print dialog, the browser preview
// and the zoom.
#include "../XMLProcessor/PreferencesForTests.h"
#include "EditorPagesSupport.h"
#include "Support/RecordingBrowser.h"

#include "App/PreviewServer_y.h"
#include "Collections/Hooks_y.h"
#include "Dialogs/PrintPageNotifier_xT.h"
#include "IO/MemoryStreams_y.h"
#include "IO/RewindableInputSource_y.h"
#include "Windows/Editor/EditorCMD_xT.h"
#include "Windows/Editor/Editor_xT_Search.h"
#include "Windows/Editor/FoldingService_y.h"
#include "Windows/Editor/Printer_xT.h"
#include "XML/FiletypeDetector_y.h"
#include "XML/FiletypeTextHooks_y.h"
#include "XMLProcessor/ProcessorSelector_y.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <optional>

namespace {

using testsupport::TyRecordingBrowser;

// An editor that records what the commands ask of it and answers Answer.
class TyRecordingEditor : public TxEditor {
public:
    // One text per recorded call, in call order. Tests compare the whole list, so an additional or
    // repeated call fails them just as a missing one does.
    QStringList Calls;
    // Given back by each override that returns something; the void ones drop it. It starts as
    // false, so until a test sets it every query says no and a print job counts as failed.
    bool Answer = false;

    // The single point through which the overrides below pass. GoToBookmark(7), for example,
    // appends "GoToBookmark 7". Overrides that return a TyVariant wrap the bool that comes back
    // from here.
    bool Record(const QString &Call) {
        Calls << Call;
        return Answer;
    }
    static QString B(bool Value) { return Value ? QStringLiteral("1") : QStringLiteral("0"); }

    bool getCanFollowHyperlink() override { return Record(QStringLiteral("getCanFollowHyperlink")); }
    bool FollowHyperlink() override { return Record(QStringLiteral("FollowHyperlink")); }
    bool getCanCopyXPath() override { return Record(QStringLiteral("getCanCopyXPath")); }
    bool CopyXPath(const QString &Prefix) override { return Record(QStringLiteral("CopyXPath ") + Prefix); }
    // The query is written as its enum number. The expected texts are built with the same int
    // cast, so renumbering the enum does not upset the comparison.
    TyVariant Query(TxEditorQuery Query) override { return Record(QStringLiteral("Query %1").arg(int(Query))); }
    // Just the command number is taken from the object; whatever else it carries would not show in
    // the recorded text.
    TyVariant Exec(const Ref<IxEditorCMD> &EditorCMD) override {
        return Record(QStringLiteral("Exec %1").arg(int(EditorCMD->getCommand())));
    }
    bool getCanSnippet() override { return Record(QStringLiteral("getCanSnippet")); }
    void Snippet(const QString &Text) override { Record(QStringLiteral("Snippet ") + Text); }
    bool getCanClearAllBookmarks() override { return Record(QStringLiteral("getCanClearAllBookmarks")); }
    void ClearAllBookmarks() override { Record(QStringLiteral("ClearAllBookmarks")); }
    bool getCanCreateBookmark(int32_t N) override { return Record(QStringLiteral("getCanCreateBookmark %1").arg(N)); }
    void CreateBookmark(int32_t N) override { Record(QStringLiteral("CreateBookmark %1").arg(N)); }
    bool getCanGoToBookmark(int32_t N) override { return Record(QStringLiteral("getCanGoToBookmark %1").arg(N)); }
    void GoToBookmark(int32_t N) override { Record(QStringLiteral("GoToBookmark %1").arg(N)); }
    // This text is shorter than the method's name, as are those of the next three overrides and of
    // the address pair below. The expected texts in the command table have to match these
    // spellings, not the method names.
    bool getCanGoToBeginOfCurrentElement() override { return Record(QStringLiteral("getCanGoToBegin")); }
    bool GoToBeginOfCurrentElement() override { return Record(QStringLiteral("GoToBegin")); }
    bool getCanGoToEndOfCurrentElement() override { return Record(QStringLiteral("getCanGoToEnd")); }
    bool GoToEndOfCurrentElement() override { return Record(QStringLiteral("GoToEnd")); }
    bool getCanSelectCurrentElement() override { return Record(QStringLiteral("getCanSelectCurrentElement")); }
    bool SelectCurrentElement() override { return Record(QStringLiteral("SelectCurrentElement")); }
    bool getCanSelectElementByXMLAddressWithText() override { return Record(QStringLiteral("getCanSelectByAddress")); }
    // The address is left out of the record and never touched, which lets the test pass nullptr.
    bool SelectElementByXMLAddressWithText(const Ref<IyXMLAddress> &) override {
        return Record(QStringLiteral("SelectByAddress"));
    }
    void DestroyAllMarkers() override { Record(QStringLiteral("DestroyAllMarkers")); }
    // Options are recorded as the set's bit number, so one comparison covers all the flags. The
    // chained arg() calls would also replace a place marker inside What, so search texts used with
    // this recorder must not contain "%1" or the like.
    bool Search(const QString &What, TxEuroSearcherOptions Options, TxEditorSearchReport &) override {
        return Record(QStringLiteral("Search %1 %2").arg(What).arg(Options.getBits()));
    }
    bool Replace(const QString &What, const QString &With, TxEuroSearcherOptions Options,
                 TxEditorSearchReport &) override {
        return Record(QStringLiteral("Replace %1 %2 %3").arg(What, With).arg(Options.getBits()));
    }
    bool ReplaceAll(const QString &What, const QString &With, TxEuroReplacerOptions Options,
                    TxEditorReplaceReport &) override {
        return Record(QStringLiteral("ReplaceAll %1 %2 %3").arg(What, With).arg(Options.getBits()));
    }
    bool ReplaceRest(const QString &What, const QString &With, TxEuroReplacerOptions Options,
                     TxEditorReplaceReport &) override {
        return Record(QStringLiteral("ReplaceRest %1 %2 %3").arg(What, With).arg(Options.getBits()));
    }
    // Error is filled in whatever Answer is. A test can so tell whether the command shows the text
    // after a failure alone or after a success too. No job is started and the callback is not
    // called.
    bool Print(int32_t FirstPage, int32_t LastPage, QString &Error, std::function<void(const QString &)>) override {
        Error = QStringLiteral("paper jam");
        return Record(QStringLiteral("Print %1 %2").arg(FirstPage).arg(LastPage));
    }
};

// Gives the number that the recorder writes for the same options. For an empty set the element
// type cannot be deduced from the braces, hence the explicit Bits<R>({}) in the table.
template <class E> unsigned Bits(std::initializer_list<E> Members) { return TySet<E>(Members).getBits(); }

// The tests use one of two kinds of document: OpenRecording() for a recorder that shows what a
// command asks of the editor, and Open() for a real editor whose state is examined afterwards.
// Message boxes, the print dialog, the printer check and the preview server are replaced through
// global hooks, which TearDown has to put back.
class EditingCommands : public ::testing::Test {
protected:
    void SetUp() override { InstallFiletypeTextHooks(); }
    // The message hook captures the fixture, while print dialog hooks and the preview server can
    // refer to locals of a test body, so none of them may stay installed for the next test. The
    // current printer is shared too and goes back to an empty choice.
    void TearDown() override {
        SetMessageBoxHook(nullptr);
        SetPrintDialogHook(nullptr);
        SetPrinterExistsHook(nullptr);
        CurrentPrinter() = TyPrinterChoice{};
        SetPreviewServer(nullptr);
        UninstallFiletypeTextHooks();
    }
    // Text is loaded before the editor is put on a page, and the calls made by both steps are then
    // thrown away. _Editor is a plain pointer because the page becomes the editor's parent; it
    // must not be deleted here.
    Ref<IxFile> OpenRecording() {
        _Editor = new TyRecordingEditor();
        _Editor->LoadText(New<CyURL>(URLOf(QStringLiteral("a.xml"))), true, QStringLiteral("<a/>"));
        _Test.Groups->AddPage(_Editor);
        // Only what the commands ask of the editor counts, not its loading.
        _Editor->Calls.clear();
        // The group manager counts files from 1, so the count is also the index of the page just
        // added: with one page, index 1 leads to Pages[0].
        return _Test.Files->getFiles(_Test.Files->getCount());
    }
    // Uses a real TxEditor and leaves _Editor null, so tests that open their document this way
    // must not go through _Editor.
    Ref<IxFile> Open(const QString &URL, const QString &Text) {
        _Test.Groups->AddPage(URL, Text);
        return _Test.Files->getFiles(_Test.Files->getCount());
    }
    QString URLOf(const QString &Name) { return QStringLiteral("file://") + _Dir.filePath(Name); }
    // The file type record a loaded document gets in the program, footprint
    // included (these pages are made without the file type hooks).
    static void Detect(const Ref<IxFile> &File, const QByteArray &Bytes, const QString &URL, bool URLIsReal = true) {
        // Detection reads Bytes, not the editor's text, so the caller has to pass the same content
        // that the document holds. The result replaces the file type of the markup document, which
        // is why the page must exist first.
        File->getEditor()->getMarkupDocument()->setFiletype(
            CyFiletypeDetector::DetectInEncodedFull(New<CyRewindableInputSource>(
                New<CyURL>(URL), URLIsReal, New<CyAnsiStringRewindableInputStream>(Bytes), QString())));
    }
    // Answers every message box with Answer and keeps its text.
    void RecordMessages(int Answer) {
        // A second call replaces the answer but keeps the texts gathered so far, since _Messages
        // is never cleared within a test.
        SetMessageBoxHook([this, Answer](TyMessageKind, TyMessageButtons, const QString &, const QString &Text) {
            _Messages << Text;
            return Answer;
        });
    }

    // Declared before _Test and therefore destroyed after it: the pages are gone by the time the
    // folder and its files are removed.
    QTemporaryDir _Dir;
    TyTestFiles _Test;
    TyRecordingEditor *_Editor = nullptr;
    QStringList _Messages;
};

// Every row is run with both answers. A command that returned a fixed value, or the opposite of
// the editor's, would pass at most one of the two runs.
TEST_F(EditingCommands, ForwardToTheEditorWithTheSameArgumentsAndAnswer) {
    TyPreferences Preferences;
    // CopyXPath() takes no argument, so the prefix that the row "CopyXPath dflt" expects can reach
    // the editor just from these settings. They have to be in place before the rows run.
    Preferences.Set(QStringLiteral("xpath_evaluation"), QStringLiteral("version"), QStringLiteral("XPath 1.0"));
    Preferences.Set(QStringLiteral("xpath_evaluation"), QStringLiteral("prefix_default_namespace"),
                    QStringLiteral("dflt"));
    using TyCall = std::function<std::optional<bool>(IxFile *)>;
    TxEditorSearchReport search;
    TxEditorReplaceReport replace;
    using S = TxEuroSearcherOption;
    using R = TxEuroReplacerOption;
    const QString w = QStringLiteral("w"), r = QStringLiteral("r");
    // The option rows pin down the order of the flags. Search(w, true, 1, false, false, true) must
    // give case sensitive, forward and wrap around. Replace with direction 1 and the next flag
    // true gives forward and regular expression. ReplaceAll has no direction argument. The last
    // ReplaceRest row passes direction 2 with all flags false and expects the empty set, so 2
    // counts as backward.
    const struct {
        QString Expected;
        // Commands without a result to check run on the left of a comma and yield std::nullopt,
        // which tells the loop to skip the comparison of answers.
        TyCall Call;
    } rows[] = {
        {"getCanFollowHyperlink", [](IxFile *F) { return F->CanFollowHyperlink(); }},
        {"FollowHyperlink", [](IxFile *F) { return F->FollowHyperlink(); }},
        {"getCanCopyXPath", [](IxFile *F) { return F->CanCopyXPath(); }},
        {"CopyXPath dflt", [](IxFile *F) { return F->CopyXPath(); }},
        {QStringLiteral("Query %1").arg(int(TxEditorQuery::cmdCanCopyPathToClipboard)),
         [](IxFile *F) { return F->CanCopyPathToClipboard(); }},
        {QStringLiteral("Exec %1").arg(int(TxEditorCommand::cmdCopyPathToClipboard)),
         [](IxFile *F) { return F->CopyPathToClipboard(); }},
        {QStringLiteral("Query %1").arg(int(TxEditorQuery::cmdCanCopyURLToClipboard)),
         [](IxFile *F) { return F->CanCopyURLToClipboard(); }},
        {QStringLiteral("Exec %1").arg(int(TxEditorCommand::cmdCopyURLToClipboard)),
         [](IxFile *F) { return F->CopyURLToClipboard(); }},
        {"getCanSnippet", [](IxFile *F) { return F->CanSnippet(); }},
        {"Snippet <x/>", [](IxFile *F) { return F->Snippet(QStringLiteral("<x/>")), std::nullopt; }},
        {"getCanClearAllBookmarks", [](IxFile *F) { return F->CanClearAllBookmarks(); }},
        {"ClearAllBookmarks", [](IxFile *F) { return F->ClearAllBookmarks(), std::nullopt; }},
        {"getCanCreateBookmark 3", [](IxFile *F) { return F->CanCreateBookmark(3); }},
        {"CreateBookmark 3", [](IxFile *F) { return F->CreateBookmark(3), std::nullopt; }},
        {"getCanGoToBookmark 7", [](IxFile *F) { return F->CanGoToBookmark(7); }},
        {"GoToBookmark 7", [](IxFile *F) { return F->GoToBookmark(7), std::nullopt; }},
        {"getCanGoToBegin", [](IxFile *F) { return F->CanGoToBeginOfCurrentElement(); }},
        {"GoToBegin", [](IxFile *F) { return F->GoToBeginOfCurrentElement(), std::nullopt; }},
        {"getCanGoToEnd", [](IxFile *F) { return F->CanGoToEndOfCurrentElement(); }},
        {"GoToEnd", [](IxFile *F) { return F->GoToEndOfCurrentElement(), std::nullopt; }},
        {"getCanSelectCurrentElement", [](IxFile *F) { return F->CanSelectCurrentElement(); }},
        {"SelectCurrentElement", [](IxFile *F) { return F->SelectCurrentElement(), std::nullopt; }},
        {"getCanSelectByAddress", [](IxFile *F) { return F->CanSelectElementByXMLAddressWithText(); }},
        {"SelectByAddress", [](IxFile *F) { return F->SelectElementByXMLAddressWithText(nullptr), std::nullopt; }},
        {"DestroyAllMarkers", [](IxFile *F) { return F->DestroyAllMarkers(), std::nullopt; }},
        // Direction 1 is forward; any other value backward.
        {QStringLiteral("Search w %1").arg(Bits({S::eusCaseSensitive, S::eusForward, S::eusWrapAround})),
         [&](IxFile *F) { return F->Search(w, true, 1, false, false, true, search); }},
        {QStringLiteral("Search w %1").arg(Bits({S::eusRegExpr, S::eusWholeWordOnly})),
         [&](IxFile *F) { return F->Search(w, false, 0, true, true, false, search); }},
        {QStringLiteral("Replace w r %1").arg(Bits({S::eusForward, S::eusRegExpr})),
         [&](IxFile *F) { return F->Replace(w, r, false, 1, true, false, false, search); }},
        {QStringLiteral("ReplaceAll w r %1").arg(Bits({R::eurCaseSensitive, R::eurWholeWordOnly})),
         [&](IxFile *F) { return F->ReplaceAll(w, r, true, false, true, replace); }},
        {QStringLiteral("ReplaceRest w r %1").arg(Bits({R::eurForward, R::eurRegExpr})),
         [&](IxFile *F) { return F->ReplaceRest(w, r, false, 1, true, false, replace); }},
        {QStringLiteral("ReplaceRest w r %1").arg(Bits<R>({})),
         [&](IxFile *F) { return F->ReplaceRest(w, r, false, 2, false, false, replace); }},
    };
    const Ref<IxFile> file = OpenRecording();
    for (const auto &row : rows)
        for (const bool answer : {true, false}) {
            // Rows share one assertion, so the expected text and the answer are added to a failure
            // to show which run it belongs to.
            SCOPED_TRACE(row.Expected.toStdString() + (answer ? " true" : " false"));
            _Editor->Answer = answer;
            // The same editor serves all rows; without this the calls of earlier rows would be
            // compared too.
            _Editor->Calls.clear();
            const std::optional<bool> result = row.Call(file.get());
            // Comparing with a list of one text also demands that the command asks the editor
            // nothing else on the way.
            EXPECT_EQ(_Editor->Calls, QStringList{row.Expected});
            if (result) {
                EXPECT_EQ(*result, answer);
            }
        }
}

TEST_F(EditingCommands, SearchNeedsTextAndReplaceAllIgnoresTheBinaryState) {
    // A real editor is needed here, because the answers depend on whether it holds text or binary
    // data.
    const Ref<IxFile> file = Open(URLOf(QStringLiteral("a.xml")), QStringLiteral("<a/>"));
    EXPECT_FALSE(file->CanSearch(QString()));
    EXPECT_FALSE(file->CanReplaceAll(QString(), QStringLiteral("x")));
    EXPECT_TRUE(file->CanSearch(QStringLiteral("a")));
    // Loads into the editor of the same file, so the checks below see the same command object in
    // its binary state. ASSERT stops the test if that fails, as they would otherwise be judging a
    // text document.
    ASSERT_TRUE(file->getEditor()->LoadBinary(New<CyURL>(URLOf(QStringLiteral("b.bin"))), QStringLiteral("\x01")));
    EXPECT_FALSE(file->CanSearch(QStringLiteral("a")));
    EXPECT_FALSE(file->CanReplace(QStringLiteral("a"), QString()));
    EXPECT_FALSE(file->CanPrint());
    // An empty replacement is accepted, whereas an empty search text was refused above: just the
    // text looked for has to be there.
    EXPECT_TRUE(file->CanReplaceAll(QStringLiteral("a"), QString()));
    EXPECT_TRUE(file->CanReplaceRest(QStringLiteral("a"), QString()));
}

// Both rows carry pages 2 and 3 and differ in the flag before them. With the flag set the editor
// gets 2 and 3; without it the numbers are ignored and -1 and -1 are passed for all pages.
TEST_F(EditingCommands, PrintPassesThePagesTheDialogChose) {
    const struct {
        const char *Name;
        TyPrintChoice Choice;
        QStringList Calls;
    } cases[] = {
        {"pages 2 to 3", {QString(), QString(), true, 2, 3}, {QStringLiteral("Print 2 3")}},
        {"all pages", {QString(), QString(), false, 2, 3}, {QStringLiteral("Print -1 -1")}},
    };
    const Ref<IxFile> file = OpenRecording();
    RecordMessages(idOK);
    // The choices name neither a printer nor an output file, so the command would stop with a
    // warning if this said no.
    SetPrinterExistsHook([](const QString &) { return true; });
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // The hook refers to a row of cases, which outlives the loop. The failing print after the
        // loop still uses the last row.
        SetPrintDialogHook([&c](TyPrintChoice &Choice) {
            Choice = c.Choice;
            return true;
        });
        _Editor->Calls.clear();
        _Editor->Answer = true;
        EXPECT_TRUE(file->Print());
        EXPECT_EQ(_Editor->Calls, c.Calls);
    }
    // The recorder set an error text on both jobs, so an empty list shows that the text is ignored
    // when the editor reports success.
    EXPECT_TRUE(_Messages.isEmpty());
    // A failed job shows the editor's error; the command still succeeds.
    _Editor->Answer = false;
    EXPECT_TRUE(file->Print());
    EXPECT_EQ(_Messages, QStringList{QStringLiteral("paper jam")});
}

// The job runs on after the command returns; until it ends the document can
// be closed neither by itself nor with the others.
TEST_F(EditingCommands, ADocumentBeingPrintedIsNotClosed) {
    QString text;
    // The document is long so that the job is still under way when the checks after Print() run.
    // Those checks do not process events themselves.
    for (int i = 1; i <= 300; ++i)
        text += QStringLiteral("<line n=\"%1\"/>\n").arg(i);
    const Ref<IxFile> file = Open(URLOf(QStringLiteral("long.xml")),
                                  QStringLiteral("<a>\n") + text + QStringLiteral("</a>"));
    const QString pdf = _Dir.filePath(QStringLiteral("long.pdf"));
    // The notifier is shared, so this setting outlasts the test and is put back at its end. The
    // checks in between are EXPECTs, which do not leave the function early.
    PrintPageNotifier()->setClosingPause(0);
    // Printing to a file makes this a real job that works on a machine without a printer, which is
    // why no printer hook is set.
    SetPrintDialogHook([&pdf](TyPrintChoice &Choice) {
        Choice = TyPrintChoice{};
        Choice.OutputFileName = pdf;
        return true;
    });
    RecordMessages(idOK);
    EXPECT_TRUE(file->CanClose());
    EXPECT_TRUE(file->Print());
    EXPECT_TRUE(file->getEditor()->getIsPrinting());
    EXPECT_FALSE(file->CanClose());
    EXPECT_FALSE(file->Close());
    EXPECT_FALSE(_Test.Files->CloseAll(true, false));
    EXPECT_EQ(_Test.Files->getCount(), 1);
    // The job needs the event loop to get on, so events are processed in turns of up to 50 ms.
    // After 60 seconds the loop gives up, and a stuck job then shows as a failed CanClose()
    // instead of a test that hangs.
    QDeadlineTimer deadline(60000);
    while (file->getEditor()->getIsPrinting() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(file->CanClose());
    // The size of a file that does not exist is 0, so this covers both a missing and an empty PDF.
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
    EXPECT_TRUE(_Messages.isEmpty()) << _Messages.join(u'|').toStdString();
    PrintPageNotifier()->setClosingPause(2000);
}

TEST_F(EditingCommands, PrintWithoutAPrinterWarnsAndPrintsNothing) {
    const Ref<IxFile> file = OpenRecording();
    RecordMessages(idOK);
    SetPrintDialogHook([](TyPrintChoice &Choice) {
        Choice = TyPrintChoice{};
        return true;
    });
    SetPrinterExistsHook([](const QString &) { return false; });
    // The command counts as carried out even though nothing was printed; the warning and the empty
    // call list are what tell the cases apart.
    EXPECT_TRUE(file->Print());
    EXPECT_TRUE(_Editor->Calls.isEmpty());
    EXPECT_EQ(_Messages, QStringList{QStringLiteral("There is no default printer currently selected.")});
    // A PDF file needs no printer.
    SetPrintDialogHook([this](TyPrintChoice &Choice) {
        Choice = TyPrintChoice{};
        Choice.OutputFileName = _Dir.filePath(QStringLiteral("a.pdf"));
        return true;
    });
    // The default answer would make this a failed job and bring up the editor's error text.
    _Editor->Answer = true;
    EXPECT_TRUE(file->Print());
    EXPECT_EQ(_Editor->Calls, QStringList{QStringLiteral("Print -1 -1")});
    // A cancelled dialog prints nothing either.
    _Editor->Calls.clear();
    SetPrintDialogHook([](TyPrintChoice &) { return false; });
    EXPECT_TRUE(file->Print());
    EXPECT_TRUE(_Editor->Calls.isEmpty());
}

// Zooming in twice leaves 1 after the step back, so the reset has something to undo: the zoom goes
// 0, 1, 2, 1, 0.
TEST_F(EditingCommands, ZoomStepsByOneAndResetsToZero) {
    const Ref<IxFile> file = Open(URLOf(QStringLiteral("a.xml")), QStringLiteral("<a/>"));
    TxEditor *editor = file->getEditor();
    EXPECT_TRUE(file->CanZoomIn() && file->CanZoomOut() && file->CanResetZoom());
    file->ZoomIn();
    file->ZoomIn();
    EXPECT_EQ(editor->getFontZoom(), 2);
    file->ZoomOut();
    EXPECT_EQ(editor->getFontZoom(), 1);
    file->ResetZoom();
    EXPECT_EQ(editor->getFontZoom(), 0);
}

// Takes the addresses handed to the browser.
TEST_F(EditingCommands, PreviewNeedsAStylesheetAndAnUntitledDocumentSavedFirst) {
    const Ref<IxFile> plain = Open(URLOf(QStringLiteral("p.xml")), QStringLiteral("<a/>"));
    EXPECT_FALSE(plain->CanPreviewInDefaultBrowser());
    const QByteArray styled = "<?xml-stylesheet type=\"text/xsl\" href=\"a.xsl\"?><a/>";
    const Ref<IxFile> untitled = Open(QString(), QString::fromUtf8(styled));
    // The document has no URL of its own, so a name is supplied and marked as not real. The
    // processing instruction in the bytes is what makes the preview available, in contrast to the
    // plain document above.
    Detect(untitled, styled, URLOf(QStringLiteral("Untitled-1.xml")), false);
    EXPECT_TRUE(untitled->CanPreviewInDefaultBrowser());
    const TyRecordingBrowser browser;
    // Cancel stands for a user who declines to save, so the command must return false and leave
    // the browser alone.
    RecordMessages(idCancel);
    EXPECT_FALSE(untitled->PreviewInDefaultBrowser());
    // ASSERT, because the next check reads the first message and needs it to exist.
    ASSERT_EQ(_Messages.size(), 1);
    EXPECT_TRUE(_Messages[0].contains(QStringLiteral("To view the file in a browser, the file must first be saved.")))
        << _Messages[0].toStdString();
    EXPECT_FALSE(browser.Started());
}

TEST_F(EditingCommands, PreviewOpensTheDocumentThroughTheLoopbackService) {
    // The document is written to disk because it is loaded by URL here, not handed over as text as
    // Open() does.
    QFile out(_Dir.filePath(QStringLiteral("v.xml")));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("<?xml-stylesheet type=\"text/xsl\" href=\"v.xsl\"?><v/>");
    out.close();
    auto *editor = new TxEditor();
    const TyLoadOutcome outcome = editor->LoadURL(New<CyURL>(URLOf(QStringLiteral("v.xml"))), nullptr);
    ASSERT_TRUE(outcome.getLoaded()) << outcome.Message.toStdString();
    _Test.Groups->AddPage(editor);
    const Ref<IxFile> file = _Test.Files->getFiles(_Test.Files->getCount());
    TyPreviewServer server(0);
    // The server is a local and is handed over by address, so it must stay alive until the preview
    // command has run.
    SetPreviewServer(&server);
    const TyRecordingBrowser browser;
    // No message is expected. Should one appear, it is answered with Cancel and its text is
    // printed by the check below.
    RecordMessages(idCancel);
    Detect(file, "<?xml-stylesheet type=\"text/xsl\" href=\"v.xsl\"?><v/>", URLOf(QStringLiteral("v.xml")));
    ASSERT_TRUE(file->CanPreviewInDefaultBrowser());
    EXPECT_TRUE(file->PreviewInDefaultBrowser());
    EXPECT_TRUE(_Messages.isEmpty()) << _Messages.join(u'|').toStdString();
    // Port and segment are read from the server, so the test does not depend on their values. The
    // document appears in the address by its file name alone; its folder is checked separately.
    EXPECT_EQ(
        browser.Arguments(),
        QStringList(QStringLiteral("http://127.0.0.1:%1/%2/v.xml").arg(server.getPort()).arg(server.getSegment())));
    // Both paths are resolved first, since a temporary folder can be reached through a symbolic
    // link and would then have two spellings.
    EXPECT_EQ(QFileInfo(server.getFolder()).canonicalFilePath(), QFileInfo(_Dir.path()).canonicalFilePath());
}

} // namespace
