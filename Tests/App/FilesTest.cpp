// The application command object: opening, the open documents as the editor
// groups have them, finding one by URL, the options it passes on, its
// brackets and the commands on the focused control.
#include "EditorPagesSupport.h"

#include "Collections/Hooks_y.h"
#include "Collections/ScopeGuard_y.h"
#include "Controls/PageDragDrop_y.h"
#include "Sync/SyncManager_y.h"
#include "XML/FiletypeTextHooks_y.h"
#include "XML/Redirector_y.h"
#include "XML/XMLErrs_y.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>
#include <string>
#include <vector>

namespace {

// The path is turned into a file URL in its percent-encoded form, so a folder name such as "a b"
// reaches the code as "a%20b". A temporary directory with unusual characters in its name therefore
// still gives a valid URL.
Ref<IyURL> URLOf(const QString &Path) { return New<CyURL>(QUrl::fromLocalFile(Path).toString(QUrl::FullyEncoded)); }

// Works on real entries in a temporary directory, a folder and a file, because opening a URL has
// to look at what is on the disk. The editor groups start without a page.
class FilesOpenURL : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT in SetUp keeps the test body from running, so no test goes on without
        // its folder or file.
        ASSERT_TRUE(_Dir.isValid());
        ASSERT_TRUE(QDir(_Dir.path()).mkdir(QStringLiteral("folder")));
        QFile file(_Dir.filePath(QStringLiteral("a.xml")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is closed when it goes out of scope at the end of SetUp, which also flushes the
        // text. The test bodies therefore find it complete.
        file.write("<a/>");
    }

    // Wraps the text in a plain CyURL and passes no third argument. The result tells whether the
    // URL was opened, and Error carries the message to the test.
    bool Open(const QString &URLText, QString &Error) {
        return _Test.Files->OpenURL(New<CyURL>(URLText), Error, nullptr);
    }

    // Declared before _Test and so destroyed after it: the command object and its groups are gone
    // before the directory is removed.
    QTemporaryDir _Dir;
    TyTestFiles _Test;
};

TEST_F(FilesOpenURL, FoldersAreRefusedUntilTheyHaveAWindowOfTheirOwn) {
    const QString folder = URLOf(_Dir.filePath(QStringLiteral("folder")))->getToStr();
    // URLOf gives the folder without a closing slash, so the second round adds one. Both spellings
    // must be recognised as a folder, and neither may leave a document behind.
    for (const QString &url : {folder, folder + u'/'}) {
        // A new string in each round, so a message from the first spelling cannot satisfy the
        // check of the second.
        QString error;
        EXPECT_FALSE(Open(url, error)) << url.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("is a folder"))) << error.toStdString();
        EXPECT_EQ(_Test.Files->getCount(), 0) << url.toStdString();
    }
}

TEST_F(FilesOpenURL, WithoutEditorWindowWhatIsThereIsFoundAndWhatIsNotIsReported) {
    const struct {
        QString Name;
        bool Found;
    } cases[] = {{QStringLiteral("a.xml"), true}, {QStringLiteral("gone.xml"), false}};
    for (const auto &c : cases) {
        QString error;
        EXPECT_EQ(Open(URLOf(_Dir.filePath(c.Name))->getToStr(), error), c.Found) << c.Name.toStdString();
        // The message has to agree with the result in both directions. For "gone.xml" Found is
        // false, so "Cannot open" must appear; for "a.xml" it must not.
        EXPECT_EQ(error.contains(QStringLiteral("Cannot open")), !c.Found) << error.toStdString();
    }
}

// The documents here are pages added straight to the test's editor groups with their text given,
// so most tests need no file on the disk. The file type hooks are process-wide and are installed
// and removed around each test.
class FilesDocuments : public ::testing::Test {
protected:
    void SetUp() override { InstallFiletypeTextHooks(); }
    void TearDown() override { UninstallFiletypeTextHooks(); }

    TyTestFiles _Test;
};

TEST_F(FilesDocuments, WithoutDocumentsTheNullDocumentAnswers) {
    const Ref<IxFiles> files = _Test.Files;
    // getActive answers with an object even when nothing is open, so a caller can ask for the
    // caption without testing for null first.
    EXPECT_EQ(files->getActive()->getCaptionLong(), QStringLiteral("Files"));
    EXPECT_EQ(files->getCount(), 0);
    // With a count of 0, number 1 is already out of range. The answer is again a document object,
    // but one whose editor is null.
    EXPECT_EQ(files->getFiles(1)->getEditor(), nullptr);
    Ref<IyInteger> where;
    EXPECT_FALSE(files->Find(QStringLiteral("file:///a.xml"), where));
    EXPECT_FALSE(files->CanScanForDTDsXSDs());
}

TEST_F(FilesDocuments, TheActiveDocumentAndTheDocumentsByNumber) {
    _Test.Groups->AddPage(QStringLiteral("file:///t/a.xml"), QStringLiteral("<a/>"));
    _Test.Groups->AddPage(QStringLiteral("file:///t/b.xml"), QStringLiteral("<b/>"));
    // Documents are numbered from 1 while the vector Pages starts at 0, so active document 2 is
    // Pages[1] and getFiles(1) is Pages[0].
    _Test.Groups->Active = 2;
    EXPECT_EQ(_Test.Files->getCount(), 2);
    EXPECT_EQ(_Test.Files->getActive()->getPage(), _Test.Groups->Pages[1]);
    EXPECT_EQ(_Test.Files->getFiles(1)->getPage(), _Test.Groups->Pages[0]);
    // The two numbers just outside the valid range 1 to 2. They must give a document without a
    // page instead of reading beyond the vector.
    for (const int32_t outside : {0, 3})
        EXPECT_EQ(_Test.Files->getFiles(outside)->getPage(), nullptr) << outside;
}

// A URL that the file system of its document compares without regard to
// letter case.
class TyCaselessURL : public CyURL {
public:
    explicit TyCaselessURL(const QString &URL) : CyURL(URL) {}
    // A result of 0 means equal. Only a comparison asked of this object ignores letter case; a
    // plain CyURL keeps its own rule. An object that is not a URL makes the cast yield null and
    // goes to the base class.
    Int64 CompareToObject(const Ref<IyObject> &O) override {
        const Ref<IyURL> other = O.as<IyURL>();
        return other ? getToStr().compare(other->getToStr(), Qt::CaseInsensitive) : CyURL::CompareToObject(O);
    }
};

TEST_F(FilesDocuments, FindDropsTheFragmentNeverFindsAURNAndPrefersTheSameText) {
    // Document 1 is the only one whose URL ignores letter case. Documents 2 and 3 get ordinary
    // URLs from their text.
    _Test.Groups->AddPage(new TyURLEditor(New<TyCaselessURL>(QStringLiteral("file:///t/A.xml"))));
    _Test.Groups->AddPage(QStringLiteral("file:///t/a.xml"), QStringLiteral("<a/>"));
    _Test.Groups->AddPage(QStringLiteral("file:///t/c.xml"), QStringLiteral("<c/>"));
    // Where is the expected document number, and 0 means not found. "a.xml" equals document 1
    // without regard to case, but document 2 has exactly that text, so 2 wins. "C.xml" differs
    // from document 3 only in case, yet that document has an ordinary URL, so nothing is found.
    const struct {
        QString URL;
        int32_t Where;
    } cases[] = {
        {QStringLiteral("file:///t/c.xml#part"), 3},
        // The later document's text is the same; the first one's only equal.
        {QStringLiteral("file:///t/a.xml"), 2},
        {QStringLiteral("file:///t/A.xml"), 1},
        {QStringLiteral("file:///t/C.xml"), 0},
        {QStringLiteral("urn:example:a"), 0},
        {QStringLiteral("not a URL at all"), 0},
    };
    for (const auto &c : cases) {
        Ref<IyInteger> where;
        EXPECT_EQ(_Test.Files->Find(c.URL, where), c.Where > 0) << c.URL.toStdString();
        // The number is read only where one is expected and was returned. When Find fails, the
        // expectation above reports it and the null reference is not followed.
        if (c.Where > 0 && where) {
            EXPECT_EQ(where->getValue(), c.Where) << c.URL.toStdString();
        }
    }
}

TEST_F(FilesDocuments, OptionsArePassedOnToEveryOpenDocument) {
    _Test.Groups->AddPage(QStringLiteral("file:///t/a.xml"), QStringLiteral("<a/>"));
    _Test.Groups->AddPage(QStringLiteral("file:///t/b.xml"), QStringLiteral("<b/>"));
    // The options are set once, on the application object and after the pages exist, so the values
    // the editors show below must have been passed on to open documents.
    _Test.Files->setIndentWidth(3);
    _Test.Files->setIndentUsingSpaces(true);
    _Test.Files->setXMLFormattingTextDefault(QStringLiteral("  "));
    for (int32_t i = 1; i <= 2; ++i) {
        TxEditor *editor = _Test.Files->getFiles(i)->getEditor();
        EXPECT_EQ(editor->getIndentWidth(), 3) << i;
        // No tab width was set: setting the indent width to 3 must bring the tab width along.
        EXPECT_EQ(editor->getTabWidth(), 3) << i;
        EXPECT_TRUE(editor->getIndentUsingSpaces()) << i;
        EXPECT_EQ(editor->getXMLFormattingTextDefault(), QStringLiteral("  ")) << i;
    }
    EXPECT_EQ(_Test.Files->getIndentWidth(), 3);
    // The pages repaint again afterwards.
    EXPECT_EQ(_Test.Groups->NoPaint, 0);
}

namespace OptionsTable {

// One editor option: a change of it, its named forwards, and its field.
struct TyOptionRow {
    // Names the row in the failure trace, since the same checks run for every option.
    const char *Name;
    // The member put into the option set when the changed value is applied, which limits the call
    // to this one option.
    TyEditorOption Option;
    // Must turn any value into a different one. If it left the value alone, the checks of the row
    // would prove nothing, and CheckEachOption stops there.
    std::function<void(TyEditorOptions &)> Change;
    // Compares the holder's named getter with the same field of the value, so getter and field
    // have to mean the same option.
    std::function<bool(IxEditorOptionsHolder &, const TyEditorOptions &)> ReadsAsIn;
    // Calls the holder's named setter with the field taken from the value, the other direction of
    // ReadsAsIn.
    std::function<void(IxEditorOptionsHolder &, const TyEditorOptions &)> SetFrom;
};

// Flips membership instead of adding the member, so the set changes whether or not the default
// already contains it.
template <class E> void Toggle(TySet<E> &Set, E Member) { Set = Set.contains(Member) ? Set - Member : Set + Member; }

// One name is pasted into every part of the row. IndentWidth gives the text "IndentWidth", the
// member eoIndentWidth, the field O.IndentWidth and the calls getIndentWidth and setIndentWidth,
// so all must share that spelling. Change is a statement on the parameter O; a comma in it must
// stand inside parentheses, as in the calls of Toggle, or the preprocessor takes it for another
// argument.
#define OPTION_ROW(Name, Change)                                                                                       \
    TyOptionRow {                                                                                                      \
#Name, TyEditorOption::eo##Name,                                                                               \
            [](TyEditorOptions &                                                                                       \
               O) { Change; }, [](IxEditorOptionsHolder & H,                                                           \
                                  const TyEditorOptions                                                                \
                                      &O) { return H.get##Name() == O.Name; }, [](IxEditorOptionsHolder & H,           \
                                                                                  const TyEditorOptions                \
                                                                                      &O) { H.set##Name(O.Name); }     \
    }

// An option is only checked if it has a row here. Each change differs from its input whatever that
// is: flags and set members flip, texts grow by one character, and the indent width goes from 3 to
// 5 and from anything else to 3.
std::vector<TyOptionRow> Rows() {
    return {
        OPTION_ROW(IsXMLElementNavigatorVisible, O.IsXMLElementNavigatorVisible = !O.IsXMLElementNavigatorVisible),
        OPTION_ROW(IsXMLErrorBarVisible, O.IsXMLErrorBarVisible = !O.IsXMLErrorBarVisible),
        OPTION_ROW(IndentationOptions, Toggle(O.IndentationOptions, TxIndentationOption::ioAutoDetect)),
        OPTION_ROW(MarginOptions, Toggle(O.MarginOptions, TxMarginOption::moLineNumbers)),
        OPTION_ROW(TextOptions, Toggle(O.TextOptions, TxTextOption::toWhitespaceVisible)),
        OPTION_ROW(XMLCompletionOptions, Toggle(O.XMLCompletionOptions, TxXMLCompletionOption::coAutoCloseTag)),
        OPTION_ROW(XMLFormattingOptions, Toggle(O.XMLFormattingOptions, TyXMLFormattingOption::xfoFormatText)),
        OPTION_ROW(XMLFormattingTextDefault, O.XMLFormattingTextDefault += QStringLiteral("d")),
        OPTION_ROW(XMLFormattingTextPreserve, O.XMLFormattingTextPreserve += QStringLiteral("p")),
        OPTION_ROW(XMLLayoutOptions, Toggle(O.XMLLayoutOptions, TyXMLLayoutOption::xloTextInline)),
        OPTION_ROW(IndentUsingSpaces, O.IndentUsingSpaces = !O.IndentUsingSpaces),
        OPTION_ROW(IndentWidth, O.IndentWidth = O.IndentWidth == 3 ? 5 : 3),
    };
}

#undef OPTION_ROW

// Each option set through the value reads back through its named forward and
// leaves the others as they were; set through the forward, it changes that
// field of the value alone.
void CheckEachOption(IxEditorOptionsHolder &Holder, const char *What) {
    for (const TyOptionRow &Row : Rows()) {
        SCOPED_TRACE(std::string(What) + " " + Row.Name);
        // A copy of the starting value is kept because applying a change twice does not undo it: a
        // text would only grow by a second character.
        const TyEditorOptions Before = Holder.getEditorOptions();
        TyEditorOptions Changed = Before;
        Row.Change(Changed);
        // Without a real difference the comparisons below would hold even if the setter did
        // nothing. The ASSERT leaves the function, which is possible because it returns void.
        ASSERT_FALSE(Changed == Before);
        // The whole value is handed over, but the set names a single option, so only that field
        // may be taken from it.
        Holder.setEditorOptions(Changed, {Row.Option});
        EXPECT_TRUE(Row.ReadsAsIn(Holder, Changed));
        // Comparing the complete value also shows that no other option moved, which the named
        // getter alone could not tell.
        EXPECT_TRUE(Holder.getEditorOptions() == Changed);
        // Tests the named setter and at the same time puts the old value back, so the next row
        // starts from the same state.
        Row.SetFrom(Holder, Before);
        EXPECT_TRUE(Row.ReadsAsIn(Holder, Before));
        EXPECT_TRUE(Holder.getEditorOptions() == Before);
    }
}

} // namespace OptionsTable

TEST_F(FilesDocuments, EachEditorOptionTravelsInTheValueAndReadsBackByItsName) {
    _Test.Groups->AddPage(QStringLiteral("file:///t/a.xml"), QStringLiteral("<a/>"));
    // The single document comes first and the application object second. Both implement the same
    // holder interface, so one set of checks serves for both.
    OptionsTable::CheckEachOption(*_Test.Files->getFiles(1), "file");
    OptionsTable::CheckEachOption(*_Test.Files, "files");
    // What the documents' value says, every open document has.
    TyEditorOptions All = _Test.Files->getEditorOptions();
    // All rows are applied to one value, so every listed field differs from what the documents
    // have. A field that is not passed on then shows up as an inequality in the last expectation.
    for (const OptionsTable::TyOptionRow &Row : OptionsTable::Rows())
        Row.Change(All);
    // Called without a set of options, the setter is expected to take over every field of the
    // value.
    _Test.Files->setEditorOptions(All);
    EXPECT_TRUE(_Test.Files->getEditorOptions() == All);
    EXPECT_TRUE(_Test.Files->getFiles(1)->getEditorOptions() == All);
}

namespace {
// Counts the restarts of the view synchronisation.
class CyCountingSyncManager : public CySyncManager {
public:
    // Reports synchronisation as having been active, whatever the real state. The caller is meant
    // to hand that flag back to StartSynchronizing, where it makes the start count.
    void StopSynchronizing(bool &ActualSync) override {
        ++Stops;
        ActualSync = true;
    }
    void StartSynchronizing(bool ActualSync) override {
        // A start with false means there was nothing to resume, so it is not counted.
        if (ActualSync)
            ++Starts;
    }
    int Stops = 0, Starts = 0;
};
} // namespace

TEST_F(FilesDocuments, NestedNoValidationBracketsRestoreWhatTheOutermostFound) {
    const Ref<CyCountingSyncManager> sync = New<CyCountingSyncManager>();
    SetSyncManager(sync);
    // The sync manager is global. The guard is declared after sync and so runs first at the end of
    // the test, taking the manager out while the test still holds its reference.
    TyScopeGuard restore([] { SetSyncManager(nullptr); });
    _Test.Groups->AddPage(QStringLiteral("file:///t/a.xml"), QStringLiteral("<a/>"));
    _Test.Files->setIsXMLErrorBarVisible(true);
    const Ref<IxFile> file = _Test.Files->getFiles(1);
    // The document's own state is recorded instead of being assumed, and compared again after the
    // last bracket closes.
    const bool validates = file->getIsXMLErrorBarVisible();
    bool outer = false, inner = false;
    // The flag is an output: true tells this caller that it turned validation off and that its
    // matching end has to restore it.
    _Test.Files->BeginNoAutomaticValidation(outer);
    EXPECT_TRUE(outer);
    EXPECT_FALSE(_Test.Files->getIsXMLErrorBarVisible());
    EXPECT_FALSE(file->getIsXMLErrorBarVisible());
    // Two further brackets inside the first. They find validation already off, so their flag stays
    // false.
    for (int i = 0; i < 2; ++i)
        _Test.Files->BeginNoAutomaticValidation(inner);
    // Only the outermost bracket remembers.
    EXPECT_FALSE(inner);
    // Ending with a false flag must restore nothing, or the bar would come back while the outer
    // bracket is still open.
    for (int i = 0; i < 2; ++i) {
        _Test.Files->EndNoAutomaticValidation(inner);
        EXPECT_FALSE(_Test.Files->getIsXMLErrorBarVisible());
    }
    _Test.Files->EndNoAutomaticValidation(outer);
    EXPECT_TRUE(_Test.Files->getIsXMLErrorBarVisible());
    EXPECT_EQ(file->getIsXMLErrorBarVisible(), validates);
    // Stopped and started again once at the outermost begin and once at its end.
    EXPECT_EQ(sync->Stops, 2);
    EXPECT_EQ(sync->Starts, 2);
}

TEST_F(FilesDocuments, OptionsAppliedWhileValidationIsSuspendedHoldAfterIt) {
    // At start-up the options are read while the command line's documents
    // open; the bar they ask for must survive the end of the suspension.
    _Test.Groups->AddPage(QStringLiteral("file:///t/a.xml"), QStringLiteral("<a/>"));
    const Ref<IxFile> file = _Test.Files->getFiles(1);
    for (const bool wanted : {true, false}) {
        // The bar starts in the opposite state, so merely putting back what was there cannot pass.
        // With wanted false the bar is on before the bracket, and an end that restored the old
        // state would turn it on again.
        _Test.Files->setIsXMLErrorBarVisible(!wanted);
        bool remembered = false;
        _Test.Files->BeginNoAutomaticValidation(remembered);
        // The wish arrives inside the bracket. It has to be kept for later, since the bar may not
        // show yet.
        _Test.Files->setIsXMLErrorBarVisible(wanted);
        EXPECT_FALSE(_Test.Files->getIsXMLErrorBarVisible()) << "the bar stays off while suspended";
        _Test.Files->EndNoAutomaticValidation(remembered);
        EXPECT_EQ(_Test.Files->getIsXMLErrorBarVisible(), wanted);
        EXPECT_EQ(file->getIsXMLErrorBarVisible(), wanted);
    }
}

TEST_F(FilesDocuments, TheRedirectorServesTheUnsavedText) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.xml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<saved/>");
    // Closed at once so that "<saved/>" really is on the disk. A reader that went past the open
    // document would then return that text and fail the comparison.
    file.close();
    const Ref<IyURL> url = URLOf(path);
    _Test.Groups->AddPage(url->getToStr(), QStringLiteral("<unsaved/>"));
    // The source installed next reaches the documents through the global Files(), so the test's
    // object has to be set before anything is read.
    SetFiles(_Test.Files);
    // The source answers for URLs that are open in an editor. A false result means that it has no
    // data for this URL, as the last part of the test shows for a document that is not open.
    SetRedirectorEditorSource([](const Ref<IyURL> &URL, bool WithoutContent, Ref<IyXMLInputData> &Data) {
        return WithoutContent ? Files()->OpenXMLInputDataWithoutContent(URL, Data)
                              : Files()->OpenXMLInputData(URL, Data);
    });
    const Ref<IyRewindableInputStream> stream = Redirector()->OpenAsRewindableInputStreamAndSkipBOM(url);
    QByteArray bytes;
    char buffer[256];
    // Read may deliver less than the buffer holds, so the loop collects pieces until it returns 0
    // or a negative number.
    for (Int64 n; (n = stream->Read(buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, int(n));
    // The source goes before the files object, because it calls Files() and would otherwise find
    // null there. Both are reset ahead of the expectations.
    SetRedirectorEditorSource(nullptr);
    SetFiles(nullptr);
    EXPECT_EQ(bytes, QByteArray("<unsaved/>"));
    Ref<IyXMLInputData> data;
    EXPECT_FALSE(_Test.Files->OpenXMLInputData(URLOf(dir.filePath(QStringLiteral("other.xml"))), data));
    EXPECT_FALSE(data);
}

TEST_F(FilesDocuments, AnOpenDocumentIsBroughtForwardAndNotOpenedAgain) {
    _Test.Groups->AddPage(QStringLiteral("file:///t/a.xml"), QStringLiteral("<a/>"));
    _Test.Groups->AddPage(QStringLiteral("file:///t/b.xml"), QStringLiteral("<b/>"));
    int opened = 0;
    _Test.Files->setOnOpen([&](IxFiles *Sender, const Ref<IyFiletype> &Filetype) {
        EXPECT_EQ(Sender, _Test.Files.get());
        EXPECT_TRUE(Filetype);
        ++opened;
    });
    // A message left from earlier shows that a successful call clears the string instead of
    // leaving it alone.
    QString error = QStringLiteral("old");
    // The fragment "#part" must not hinder recognition: the URL still belongs to document 2, which
    // is activated while the count stays at 2.
    EXPECT_TRUE(_Test.Files->OpenURL(New<CyURL>(QStringLiteral("file:///t/b.xml#part")), error, nullptr));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(_Test.Files->getCount(), 2);
    EXPECT_EQ(_Test.Groups->Activated, std::vector<int32_t>{2});
    // The open handler runs for a document that was only brought forward too, and just once.
    EXPECT_EQ(opened, 1);
}

// A marker made for an error is current while making it now would give the
// same: a check as one types that finds the same error leaves it alone.
TEST_F(FilesDocuments, AMarkerIsCurrentUntilAnEditMovesItOrTheErrorDiffers) {
    const QString url = QStringLiteral("file:///t/a.xml");
    const auto err = [](const QString &URL, int32_t Line, const char *Reason) {
        return CreateXMLErr(New<CyXMLLocation>(URL, Line, 4), QLatin1String(Reason), QString(), QString(),
                            TyXMLErrSeverity::errError);
    };
    // Edit is what happens after the marker was made, with null for no edit. Again is the error a
    // new check would find, always a separate object, so a match must rest on its content and not
    // on identity.
    const struct {
        const char *What;
        std::function<void(TxEditor *Editor)> Edit;
        Ref<IyXMLErr> Again;
        bool Current;
    } cases[] = {
        {"nothing changed", nullptr, err(url, 2, "Bad"), true},
        {"an edit after it",
         [](TxEditor *Editor) {
             Editor->getMarkupDocument()->setText(Editor->CreateMarkupPoint(5, 3), Editor->CreateMarkupPoint(5, 3),
                                                  QStringLiteral("\n"));
         },
         err(url, 2, "Bad"), true},
        {"a line above it",
         [](TxEditor *Editor) {
             Editor->getMarkupDocument()->setText(Editor->CreateMarkupPoint(1, 1), Editor->CreateMarkupPoint(1, 1),
                                                  QStringLiteral("\n"));
         },
         err(url, 2, "Bad"), false},
        {"its markers gone", [](TxEditor *Editor) { Editor->DestroyAllMarkers(); }, err(url, 2, "Bad"), false},
        {"another line", nullptr, err(url, 3, "Bad"), false},
        {"another reason", nullptr, err(url, 2, "Worse"), false},
    };
    for (const auto &c : cases) {
        // Each case has its own documents, so edits and markers of one case cannot influence the
        // next.
        TyTestFiles test;
        test.Groups->AddPage(url, QStringLiteral("<a>\n  <b/>\n  <c/>\n</a>"));
        test.Groups->Active = 1;
        TxEditor *editor = test.Files->getFiles(1)->getEditor();
        const Ref<IyXMLErr> first = err(url, 2, "Bad");
        Ref<IyGUID> marker;
        Ref<IyXMLErr> shown;
        // Fills in both the marker's GUID and the error it was shown for. MarkerIsCurrent needs
        // the pair: the GUID to find the marker, the error to compare with the new one.
        test.Files->CreateMarker(first, true, marker, shown);
        ASSERT_TRUE(marker) << c.What;
        // An entry of null makes an empty std::function, and calling that would throw.
        if (c.Edit)
            c.Edit(editor);
        EXPECT_EQ(test.Files->MarkerIsCurrent(c.Again, marker, shown), c.Current) << c.What;
    }
    // An error of another document is marked in the active one too, and
    // that marker is not kept by any GUID: it is made anew.
    TyTestFiles test;
    // The error belongs to document 1 while document 2 is active. A marker is created all the
    // same, but even the identical error does not count as current.
    test.Groups->AddPage(url, QStringLiteral("<a/>"));
    test.Groups->AddPage(QStringLiteral("file:///t/b.xml"), QStringLiteral("<b/>"));
    test.Groups->Active = 2;
    Ref<IyGUID> marker;
    Ref<IyXMLErr> shown;
    test.Files->CreateMarker(err(url, 1, "Bad"), true, marker, shown);
    ASSERT_TRUE(marker);
    EXPECT_FALSE(test.Files->MarkerIsCurrent(err(url, 1, "Bad"), marker, shown));
}

TEST_F(FilesDocuments, OpeningManyGoesOnAfterAFailureAndPlacesEachBehindTheLast) {
    for (const char *name : {"a", "b", "c"})
        _Test.Groups->AddPage(QStringLiteral("file:///t/%1.xml").arg(QLatin1String(name)), QStringLiteral("<x/>"));
    QStringList warnings;
    // Answers OK in place of a message box, which would otherwise wait for a user, and collects
    // the texts to be counted.
    SetMessageBoxHook([&](TyMessageKind, TyMessageButtons, const QString &, const QString &Text) {
        warnings << Text;
        return idOK;
    });
    TPageControlW *pages = _Test.Groups->PageControl.get();
    // The target is position 0 of the page control. The missing file gives one warning and takes
    // no place, "c.xml" moves to position 0 and "b.xml" right behind it, which turns a, b, c into
    // c, b, a. The result is true although one URL failed.
    const bool opened = _Test.Files->OpenURLs(New<CyPageIndex_GLOBAL_>(pages, New<CyPageIndex_LOCAL_>(0)),
                                              TyArrayOfString{QStringLiteral("file:///nowhere/gone.xml"),
                                                              QStringLiteral("file:///t/c.xml"),
                                                              QStringLiteral("file:///t/b.xml")});
    // The hook holds a reference to the local list of warnings, so it must be removed before the
    // test returns.
    SetMessageBoxHook(nullptr);
    EXPECT_TRUE(opened);
    EXPECT_EQ(warnings.size(), 1) << warnings.join(u'|').toStdString();
    QStringList order;
    for (int32_t i = 0; i < pages->getPageCount(); ++i)
        order << pages->getPages(i)->findChild<TxEditor *>()->getURL()->getFileNameExt();
    EXPECT_EQ(order, (QStringList{"c.xml", "b.xml", "a.xml"}));
    // The brackets are closed again.
    EXPECT_EQ(_Test.Groups->NoPaint, 0);
}

TEST(FilesFocusedControl, ClipboardUndoAndRedoActOnAFocusedEditField) {
    QWidget window;
    auto *field = new QLineEdit(&window);
    window.show();
    // Qt gives the keyboard focus only within an active window, so the window is shown and
    // activated before the field asks for it. The commands below depend on that focus.
    QApplication::setActiveWindow(&window);
    field->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), field);
    // These groups have no page, so the commands cannot reach an editor and have to act on the
    // focused field.
    const Ref<IxFiles> files = New<TxFiles>(New<TyTestEditorGroups>());
    field->setText(QStringLiteral("hello"));
    field->selectAll();
    ASSERT_TRUE(files->CanCopyToClipboard());
    files->CopyToClipboard();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("hello"));
    files->CutToClipboard();
    EXPECT_TRUE(field->text().isEmpty());
    ASSERT_TRUE(files->CanPasteFromClipboard());
    files->PasteFromClipboard();
    // Pasting twice into the emptied field gives "hellohello" in two steps, so one undo must take
    // back exactly the second paste and return to "hello".
    files->PasteFromClipboard();
    EXPECT_EQ(field->text(), QStringLiteral("hellohello"));
    ASSERT_TRUE(files->CanUndo());
    files->Undo();
    EXPECT_EQ(field->text(), QStringLiteral("hello"));
    ASSERT_TRUE(files->CanRedo());
    files->Redo();
    EXPECT_EQ(field->text(), QStringLiteral("hellohello"));
    field->setReadOnly(true);
    EXPECT_FALSE(files->CanPasteFromClipboard());
    EXPECT_FALSE(files->CanCutToClipboard());
    // Read-only text can still be copied from a line edit as long as something is selected. The
    // selection is cleared so that copying has nothing to take.
    field->deselect();
    EXPECT_FALSE(files->CanCopyToClipboard());
}

} // namespace

namespace {

// The commands ask the tools by the kind of the active document.
TEST_F(FilesDocuments, CheckValidateAndTransformAreOfferedByTheKindOfTheActiveDocument) {
    SetFiles(_Test.Files);
    // Runs when the test body ends, even after a failure, and clears the global pointer before the
    // fixture destroys the object.
    const TyScopeGuard Unset([] { SetFiles(nullptr); });
    const struct {
        const char *URL, *Text;
        bool Check, Validate, Transform;
    } cases[] = {
        {"file:///t/a.dtd", "<!ELEMENT a EMPTY>", false, true, false},
        {"file:///t/a.xml", "<a/>", true, true, true},
        {"file:///t/s.xsl", "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"/>",
         true, true, true},
        {"file:///t/a.json", "{}", true, true, false},
        {"file:///t/a.txt", "plain", false, false, false},
    };
    // Before the first page is added there is only the null document, and it must offer none of
    // the five commands.
    EXPECT_FALSE(_Test.Files->CanCheckWellformedness() || _Test.Files->CanValidate() || _Test.Files->CanValidateAll() ||
                 _Test.Files->CanXSLTransform() || _Test.Files->CanSetupXSLTransformation());
    for (const auto &c : cases) {
        _Test.Groups->AddPage(QLatin1String(c.URL), QLatin1String(c.Text));
        // The new page is the last one, and as numbering starts at 1 its number equals the size of
        // the vector.
        _Test.Groups->Active = int32_t(_Test.Groups->Pages.size());
        EXPECT_EQ(_Test.Files->CanCheckWellformedness(), c.Check) << c.URL;
        EXPECT_EQ(_Test.Files->CanValidate(), c.Validate) << c.URL;
        EXPECT_EQ(_Test.Files->CanXSLTransform(), c.Transform) << c.URL;
        // A transformation can run exactly where it can be set up.
        EXPECT_EQ(_Test.Files->CanSetupXSLTransformation(), c.Transform) << c.URL;
        // Earlier pages stay open, so this command looks at more than the active one: at "a.txt",
        // which cannot be validated itself, the four documents before it still can.
        EXPECT_TRUE(_Test.Files->CanValidateAll()) << c.URL;
    }
}

} // namespace
