// Validate-as-you-type for the active editor: started with the error bar on
// it validates after each pause in typing; stopped it leaves nothing behind.
#include "SyncPage.h"

#include "Collections/ScopeGuard_y.h"
#include "IO/Encoding_y.h"
#include "IO/RewindableInputSource_y.h"
#include "Services/XYZ30_y.h"
#include "Support/TestPaths.h"
#include "Sync/SyncManager30_y.h"
#include "Text/MarkupDocument_xI.h"
#include "Text/TextList_xT.h"
#include "Windows/Editor/EditorCMD_xT.h"
#include "Windows/Editor/XMLRefactory_xT.h"
#include "XMLProcessor/XSLTFixtures.h"

#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <functional>
#include <memory>
#include <utility>

namespace {

bool IsValidMarker(const QStringList &Markers) {
    return Markers.size() == 1 && Markers[0].endsWith(QStringLiteral(" is valid."));
}

bool HasErrorOnLine(const QStringList &Markers, int Line, const QString &Word) {
    return Markers.size() == 1 && Markers[0].startsWith(QString::number(Line) + u':') && Markers[0].contains(Word);
}

// Which URLs the UI thread's redirector drops from its cache.
class CyDropListener : public CyObject, public virtual IyRedirectorListener {
public:
    void OpenFail(const Ref<IyURL> &) override {}
    void OpenFromCache(UInt64, const Ref<IyURL> &) override {}
    void OpenFromEditor(const Ref<IyURL> &) override {}
    void OpenFromFileSystem(UInt64, const Ref<IyURL> &) override {}
    void OpenFromFramework(UInt64, const Ref<IyURL> &) override {}
    void AddToCache(const Ref<IyURL> &) override {}
    void RemoveFromCache(const Ref<IyURL> &URL) override { Dropped << URL->getToStr(); }
    QStringList Dropped;
};

// Reads the start of a URL through the redirector, which caches it.
void ReadSome(const Ref<IyURL> &URL) {
    char buffer[16];
    Redirector()->OpenAsXMLInputData(URL)->OpenRewindableInputStream()->Read(buffer, sizeof buffer);
}

// Loads Text into Editor as a big file's background load hands over its
// lines: the start first (Head: read-only, the document still loading), the
// whole text when the load ends, each numbered on from the document's count.
void LoadAsBigFile(TxEditor *Editor, const Ref<IyURL> &URL, const QString &Text, bool Head) {
    const Ref<IxMarkupDocument> document = Editor->getMarkupDocument();
    Int64 next = document->getUniqueCurrentID();
    const Ref<TxTextList> list = New<TxTextList>();
    list->setOnCreateUniqueID([&next](Int64 Count) {
        const Int64 first = next + 1;
        next += Count;
        return first;
    });
    auto load = std::make_shared<TyPreparedURLLoad>();
    list->LoadFromText__PARALLEL__(Text, load->NL);
    list->setOnCreateUniqueID(nullptr);
    load->URL = URL;
    load->TextList = Ref<IxTextList>(list);
    load->Encoding = UTF8Encoding();
    load->LastUniqueID = next;
    load->Head = Head;
    document->setPreparedURLLoad(load);
    const TyLoadOutcome outcome = Editor->LoadURL(URL, nullptr);
    ASSERT_TRUE(outcome.getLoaded()) << outcome.Message.toStdString();
    ASSERT_EQ(document->getIsLoading(), Head);
}

} // namespace

// Checked, the start of a big document would be reported as ending too soon:
// nothing runs until its load ends, then one run checks the whole text. A
// load that is cancelled never ends, and leaves nothing to check.
TEST(SyncManager30, ADocumentStillLoadingIsCheckedOnceItsWholeTextIsIn) {
    for (const bool loadEnds : {true, false}) {
        SCOPED_TRACE(loadEnds ? "the load ends" : "the load is cancelled");
        TySyncPage page;
        TyTestErrorTreeView tree;
        const QString start = cValidNote.left(cValidNote.indexOf(QStringLiteral("  <body>")));
        LoadAsBigFile(page.Editor, page.URL, start, true);
        page.DetectFiletype();
        const Ref<CySyncManager30> manager = New<CySyncManager30>();
        manager->StartSynchronization(page.Editor, page.ErrorBar, &tree);
        ASSERT_TRUE(page.Editor->OnTextChanged);
        // Well past the pause before a run.
        WaitFor([] { return false; }, 1500);
        EXPECT_TRUE(tree.Log.isEmpty()) << tree.Log.join(u'|').toStdString();
        EXPECT_TRUE(page.Markers().isEmpty()) << page.Markers().join(u'|').toStdString();
        if (loadEnds) {
            LoadAsBigFile(page.Editor, page.URL, cValidNote, false);
            ASSERT_TRUE(WaitFor([&] { return !tree.Log.isEmpty(); }));
            WaitFor([] { return false; }, 1500);
            // Opened with a jump: valid, no "Premature end".
            EXPECT_EQ(tree.Log, QStringList{QStringLiteral("open 1 jump")}) << Describe(tree.Last);
            EXPECT_TRUE(IsValidMarker(page.Markers())) << page.Markers().join(u'|').toStdString();
        }
        manager->StopSynchronization();
        EXPECT_TRUE(page.Markers().isEmpty());
    }
}

// The check of a loaded text settles from the load's end, but never reads
// while the UI thread still handles the load (its colouring, the file type's
// detection, the load's handlers): a follow-up longer than the settle ends
// before the check reads, and the one check that follows sees the loaded text.
TEST(SyncManager30, TheCheckOfALoadedTextReadsOnlyOnceTheLoadsFollowUpIsDone) {
    TySyncPage page;
    TyTestErrorTreeView tree;
    const QString start = cValidNote.left(cValidNote.indexOf(QStringLiteral("  <body>")));
    LoadAsBigFile(page.Editor, page.URL, start, true);
    page.DetectFiletype();
    std::atomic<bool> following{false}, readWhileFollowing{false};
    std::atomic<int> reads{0};
    TxEditor *editor = page.Editor;
    const Ref<IyURL> url = page.URL;
    SetRedirectorEditorSource(
        [&, editor, url](const Ref<IyURL> &Asked, bool WithoutContent, Ref<IyXMLInputData> &XMLInputData) {
            if (!Asked->IsSameAsObject(url))
                return false;
            // The check's reads; the detection's own are the UI thread's.
            if (!CyXYZ30::IsMainThread()) {
                ++reads;
                if (following)
                    readWhileFollowing = true;
            }
            XMLInputData = WithoutContent ? editor->CreateXMLInputDataWithoutContent() : editor->CreateXMLInputData();
            return true;
        });
    const Ref<CySyncManager30> manager = New<CySyncManager30>();
    manager->StartSynchronization(page.Editor, page.ErrorBar, &tree);
    page.Editor->OnLoadURL = [&](TxEditor *) {
        following = true;
        // Longer than the settle, as the follow-up of a big file under load.
        QThread::msleep(900);
        page.DetectFiletype();
        following = false;
    };
    LoadAsBigFile(page.Editor, page.URL, cValidNote, false);
    page.Editor->OnLoadURL = nullptr;
    ASSERT_TRUE(WaitFor([&] { return !tree.Log.isEmpty(); }));
    WaitFor([] { return false; }, 1500);
    EXPECT_FALSE(readWhileFollowing);
    EXPECT_GT(reads, 0);
    // One check, on the whole text: valid, no "Premature end".
    EXPECT_EQ(tree.Log, QStringList{QStringLiteral("open 1 jump")}) << Describe(tree.Last);
    EXPECT_TRUE(IsValidMarker(page.Markers())) << page.Markers().join(u'|').toStdString();
    manager->StopSynchronization();
}

TEST(SyncManager30, WithTheErrorBarOffItHooksNothingAndNeverRuns) {
    TySyncPage page;
    page.Files->ErrorBarVisible = false;
    const Ref<CySyncManager30> manager = New<CySyncManager30>();
    manager->StartSynchronization(page.Editor, page.ErrorBar, nullptr);
    EXPECT_FALSE(page.Editor->OnTextChanged);
    EXPECT_FALSE(page.Editor->OnMoveToEx);
    EXPECT_TRUE(manager->getActiveRunner30().as<CyRunner30NIL>());
    manager->StopSynchronization();
    EXPECT_FALSE(manager->getActiveRunner30());
}

TEST(SyncManager30, TypingAnUndeclaredElementMarksItAndRemovingItClearsTheMarker) {
    TySyncPage page;
    const Ref<CySyncManager30> manager = New<CySyncManager30>();
    manager->StartSynchronization(page.Editor, page.ErrorBar, nullptr);
    ASSERT_TRUE(WaitFor([&] { return IsValidMarker(page.Markers()); })) << page.Markers().join(u'|').toStdString();

    page.Caret(3, 3);
    page.Type(QStringLiteral("<cc/>"));
    ASSERT_TRUE(WaitFor([&] { return HasErrorOnLine(page.Markers(), 3, QStringLiteral("cc")); }))
        << page.Markers().join(u'|').toStdString();
    // The caret is on the element: the bar shows why.
    EXPECT_TRUE(page.ErrorBar->getMarkupMarkerReason().contains(QStringLiteral("cc")));

    page.Editor->ExecMoveSelectionTo(3, 3, 8, 3);
    page.Type(QString());
    ASSERT_TRUE(WaitFor([&] { return IsValidMarker(page.Markers()); })) << page.Markers().join(u'|').toStdString();
    manager->StopSynchronization();
}

TEST(SyncManager30, AStopDuringARunWaitsForItAndLeavesNothing) {
    TySyncPage page(cValidNote);
    TyTestErrorTreeView tree;
    std::atomic<bool> reading{false}, left{false};
    // A slow read that ends only when its run is cancelled.
    const Ref<IyURL> url = page.URL;
    SetRedirectorEditorSource([&, url](const Ref<IyURL> &Asked, bool, Ref<IyXMLInputData> &Data) {
        if (!Asked->IsSameAsObject(url))
            return false;
        reading = true;
        struct Left {
            std::atomic<bool> &Flag;
            ~Left() { Flag = true; }
        } guard{left};
        (void)Data;
        for (;;) {
            CyXYZ30::Check();
            QThread::msleep(1);
        }
    });
    const Ref<CySyncManager30> manager = New<CySyncManager30>();
    manager->StartSynchronization(page.Editor, page.ErrorBar, &tree);
    Ref<IyGUID> marker;
    page.Editor->CreateMarker(New<CyXMLLocation>(url, 2, 3), true,
                              CreateXMLErr(nullptr, QStringLiteral("Old."), {}, {}, TyXMLErrSeverity::errError),
                              marker);
    page.ErrorBar->Open(page.Editor);
    ASSERT_TRUE(WaitFor([&] { return reading.load(); }));
    manager->StopSynchronization();
    EXPECT_TRUE(left);
    // The cancelled run's result was handled during the stop and dropped.
    QCoreApplication::processEvents();
    EXPECT_EQ(tree.Log, QStringList{QStringLiteral("close")});
    EXPECT_TRUE(page.Markers().isEmpty());
    EXPECT_FALSE(page.ErrorBar->getEditor());
    EXPECT_FALSE(page.Editor->OnTextChanged);
}

TEST(SyncManager30, AnOpenedDocumentIsReadFromItsEditorNotFromAnEarlierCopy) {
    TySyncPage page;
    // On disk the document is invalid, and the redirector has read it.
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::copy(TestDataPath("/Sync/note.xsd"), dir.filePath(QStringLiteral("note.xsd"))));
    QFile file(dir.filePath(QStringLiteral("disk.xml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QString(cValidNote).replace(QStringLiteral("<to>"), QStringLiteral("<bcc/><to>")).toUtf8());
    file.close();
    const Ref<IyURL> url = New<CyURL>(QUrl::fromLocalFile(file.fileName()).toString());
    ReadSome(url);

    page.URL = url;
    ASSERT_TRUE(page.Editor->LoadText(url, true, cValidNote));
    TxEditor *editor = page.Editor;
    SetRedirectorEditorSource([editor, url](const Ref<IyURL> &Asked, bool, Ref<IyXMLInputData> &Data) {
        if (!Asked->IsSameAsObject(url))
            return false;
        Data = editor->CreateXMLInputData();
        return true;
    });
    page.Editor->getMarkupDocument()->setFiletype(
        CyFiletypeDetector::DetectInEncodedFull(New<CyRewindableInputSource>(url)));
    const Ref<CyDropListener> listener = New<CyDropListener>();
    Redirector()->getListeners()->Add(listener);
    const Ref<CySyncManager30> manager = New<CySyncManager30>();
    manager->OpenEditor(page.Editor->getFiletypeRecord());
    EXPECT_EQ(listener->Dropped, QStringList{url->getToStr()});
    manager->StartSynchronization(page.Editor, page.ErrorBar, nullptr);
    ASSERT_TRUE(WaitFor([&] { return IsValidMarker(page.Markers()); })) << page.Markers().join(u'|').toStdString();
    manager->StopSynchronization();

    // Save-as drops the new URL alone (the schema stays cached); closing
    // drops nothing.
    listener->Dropped.clear();
    const Ref<IyURL> schema = New<CyURL>(QUrl::fromLocalFile(dir.filePath(QStringLiteral("note.xsd"))).toString());
    SetRedirectorEditorSource(nullptr);
    ReadSome(url);
    ReadSome(schema);
    manager->SaveAsEditor(page.Editor->getFiletypeRecord());
    manager->CloseEditor(page.Editor->getFiletypeRecord());
    EXPECT_EQ(listener->Dropped, QStringList{url->getToStr()});
    Redirector()->RemoveFromCache(schema);
    EXPECT_EQ(listener->Dropped, (QStringList{url->getToStr(), schema->getToStr()}));
    Redirector()->getListeners()->Remove(listener);
}

TEST(SyncManager30, CaretMovesRefreshTheBarBetweenRuns) {
    TySyncPage page;
    const Ref<CySyncManager30> manager = New<CySyncManager30>();
    manager->StartSynchronization(page.Editor, page.ErrorBar, nullptr);
    ASSERT_TRUE(WaitFor([&] { return IsValidMarker(page.Markers()); }));
    page.ErrorBar->Close();
    page.Caret(2, 2);
    EXPECT_EQ(page.ErrorBar->getEditor(), page.Editor);
    EXPECT_TRUE(page.ErrorBar->getMarkupMarkerReason().endsWith(QStringLiteral(" is valid.")));
    manager->StopSynchronization();
}

TEST(SyncManager30, TypingInAStylesheetModuleValidatesItsQueenWithTheScenariosParameters) {
    QFile file(TestDataPath("/Sync/module.xsl"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    TySyncPage page(QString::fromUtf8(file.readAll()), QStringLiteral("module.xsl"));
    // The queen main.xsl declares "mode"; "strict" makes the module's
    // template stop the run with a message.
    TyScenarioTables tables;
    tables.AddXSLT(SyncDataURL(QStringLiteral("main.xsl")), QString(), XSLTParametersText({{"mode", "'strict'"}}));
    const Ref<CySyncManager30> manager = New<CySyncManager30>();
    manager->StartSynchronization(page.Editor, page.ErrorBar, nullptr);
    const auto stopped = [&] {
        const QStringList markers = page.Markers();
        return markers.size() == 1 && markers[0].contains(QStringLiteral("strict mode stops here"));
    };
    ASSERT_TRUE(WaitFor(stopped)) << page.Markers().join(u'|').toStdString();

    // Typing takes the module's live text: without the test the queen is valid.
    page.Editor->ExecMoveSelectionTo(1, 4, 1, 7);
    page.Type(QString());
    ASSERT_TRUE(WaitFor([&] { return IsValidMarker(page.Markers()); })) << page.Markers().join(u'|').toStdString();
    manager->StopSynchronization();
}

// Reading the scenario tables loads their settings schema: a stylesheet
// module still loading reads none, and the check after its load's end has
// them, so it validates the module as its queen.
TEST(SyncManager30, AModuleStillLoadingReadsNoScenarioUntilItsLoadEnds) {
    QFile file(TestDataPath("/Sync/module.xsl"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    TySyncPage page(text, QStringLiteral("module.xsl"));
    const Ref<IyStringDictionary> xslt = New<CyStringDictionary>(8);
    xslt->Insert({SyncDataURL(QStringLiteral("main.xsl")), QString(), XSLTParametersText({{"mode", "'strict'"}}),
                  QStringLiteral("false"), QString(), QStringLiteral("false"), QStringLiteral("false"),
                  QStringLiteral("true")});
    int reads = 0;
    SetScenarioTablesProvider({nullptr,
                               [&] {
                                   ++reads;
                                   return xslt;
                               },
                               [] { return uint64_t(1); }});
    TyScopeGuard restore([] {
        SetScenarioTablesProvider({});
        ClearQueenXSLTScenarioCache();
    });
    LoadAsBigFile(page.Editor, page.URL, text.left(text.indexOf(QStringLiteral("  <xsl:template"))), true);
    page.DetectFiletype();
    const Ref<CySyncManager30> manager = New<CySyncManager30>();
    manager->StartSynchronization(page.Editor, page.ErrorBar, nullptr);
    EXPECT_EQ(reads, 0);

    LoadAsBigFile(page.Editor, page.URL, text, false);
    const auto stopped = [&] {
        const QStringList markers = page.Markers();
        return markers.size() == 1 && markers[0].contains(QStringLiteral("strict mode stops here"));
    };
    ASSERT_TRUE(WaitFor(stopped)) << page.Markers().join(u'|').toStdString();
    EXPECT_EQ(reads, 1);
    manager->StopSynchronization();
}

namespace {

// Its close, which the stop calls last, starts the manager on another
// editor, as a focus change handled during a stop does.
class TyRestartingTreeView : public TyTestErrorTreeView {
public:
    void Close() override {
        TyTestErrorTreeView::Close();
        if (const std::function<void()> Then = std::exchange(OnClose, nullptr))
            Then();
    }
    std::function<void()> OnClose;
};

} // namespace

// A start made while a stop is under way is the one that holds: the stopped
// editor keeps no events, the started one keeps its own until its stop.
TEST(SyncManager30, AStartDuringAStopHolds) {
    TySyncPage first;
    TySyncPage second;
    TyRestartingTreeView tree;
    const Ref<CySyncManager30> manager = New<CySyncManager30>();
    manager->StartSynchronization(first.Editor, first.ErrorBar, &tree);
    ASSERT_TRUE(first.Editor->OnTextChanged);
    tree.OnClose = [&] { manager->StartSynchronization(second.Editor, second.ErrorBar, nullptr); };
    manager->StopSynchronization();
    EXPECT_FALSE(first.Editor->OnTextChanged);
    EXPECT_FALSE(first.Editor->OnMoveToEx);
    EXPECT_TRUE(second.Editor->OnTextChanged);
    EXPECT_TRUE(manager->getActiveRunner30());
    manager->StopSynchronization();
    EXPECT_FALSE(second.Editor->OnTextChanged);
    EXPECT_FALSE(second.Editor->OnMoveToEx);
}

// The main window's actions follow the caret of every editor they have seen
// through its move event, set before or during validation. Each start hands
// the events on to them, and each stop leaves them told, however the two
// were set one over the other.
TEST(SyncManager30, OtherHandlersOfTheEditorsEventsAreKeptAndTold) {
    TySyncPage page;
    const Ref<CySyncManager30> manager = New<CySyncManager30>();
    int watched = 0, typed = 0;
    const auto watch = [&watched](TxEditor *, const Ref<IxMarkupPoint> &, const Ref<IxMarkupPoint> &,
                                  const Ref<IxMarkupPoint> &, const Ref<IxMarkupPoint> &) { ++watched; };
    // Set before the start, then over a start.
    page.Editor->OnMoveToEx = watch;
    page.Editor->OnTextChanged = [&typed](TxEditor *) { ++typed; };
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        manager->StartSynchronization(page.Editor, page.ErrorBar, nullptr);
        if (round == 1)
            page.Editor->OnMoveToEx = [watch, before = std::move(page.Editor->OnMoveToEx)](
                                          TxEditor *Sender, const Ref<IxMarkupPoint> &A, const Ref<IxMarkupPoint> &B,
                                          const Ref<IxMarkupPoint> &C, const Ref<IxMarkupPoint> &D) {
                watch(Sender, A, B, C, D);
                before(Sender, A, B, C, D);
            };
        const int before = watched;
        page.Caret(2, 2);
        EXPECT_GT(watched, before);
        page.Type(QStringLiteral(" "));
        EXPECT_GT(typed, 0);
        ASSERT_TRUE(WaitFor([&] { return !page.Markers().isEmpty(); })) << "validated as one types";
        manager->StopSynchronization();
        EXPECT_TRUE(page.Markers().isEmpty());
        const int stopped = watched;
        page.Caret(1, 1);
        EXPECT_GT(watched, stopped) << "told after the stop";
        EXPECT_TRUE(page.Editor->OnTextChanged);
    }
}

// Rename All Elements makes the note invalid; its undo makes it valid again,
// and the check after the undo says so without another key, as after the
// redo.
TEST(SyncManager30, UndoingARenameOfAllElementsIsCheckedAgain) {
    TySyncPage page;
    const Ref<CySyncManager30> manager = New<CySyncManager30>();
    manager->StartSynchronization(page.Editor, page.ErrorBar, nullptr);
    ASSERT_TRUE(WaitFor([&] { return IsValidMarker(page.Markers()); })) << page.Markers().join(u'|').toStdString();
    int32_t count = 0;
    page.Editor->getXMLRefactory()->RenameElements(u"to"_qs, u"heading"_qs, count);
    ASSERT_EQ(count, 1);
    ASSERT_TRUE(WaitFor([&] { return HasErrorOnLine(page.Markers(), 2, u"heading"_qs); }))
        << page.Markers().join(u'|').toStdString();
    page.Editor->Exec(NewEditorCMD<TxEditorCommand::cmdUndo>());
    ASSERT_TRUE(page.Editor->getTextList()->getItems(2)->TextUTF16.getTailOfText(1).contains(u"<to>"_qs));
    EXPECT_TRUE(WaitFor([&] { return IsValidMarker(page.Markers()); })) << page.Markers().join(u'|').toStdString();
    page.Editor->Exec(NewEditorCMD<TxEditorCommand::cmdRedo>());
    EXPECT_TRUE(WaitFor([&] { return HasErrorOnLine(page.Markers(), 2, u"heading"_qs); }))
        << page.Markers().join(u'|').toStdString();
    manager->StopSynchronization();
}

// Saved under a new name, the document is checked again at once: the bar's
// message and the Errors window's list name the new file, not the old one.
TEST(SyncManager30, ASaveUnderANewNameChecksTheDocumentAgainUnderThatName) {
    TySyncPage page(cValidNote, QStringLiteral("Untitled-1.xml"));
    TyTestErrorTreeView tree;
    const Ref<CySyncManager30> manager = New<CySyncManager30>();
    manager->StartSynchronization(page.Editor, page.ErrorBar, &tree);
    const auto Names = [&](const char *Name) {
        return IsValidMarker(page.Markers()) && page.Markers()[0].contains(QLatin1String(Name)) &&
               Describe(tree.Last).find(Name) != std::string::npos;
    };
    ASSERT_TRUE(WaitFor([&] { return Names("Untitled-1.xml"); }))
        << page.Markers().join(u'|').toStdString() << " / " << Describe(tree.Last);
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::copy(TestDataPath("/Sync/note.xsd"), dir.filePath(QStringLiteral("note.xsd"))));
    const Ref<IyURL> saved = New<CyURL>(QUrl::fromLocalFile(dir.filePath(QStringLiteral("newdoc.xml"))).toString());
    QString error;
    ASSERT_TRUE(page.Editor->SaveAs(saved, false, UTF8Encoding(), QStringLiteral("\n"), error)) << error.toStdString();
    manager->SaveAsEditor(page.Editor->getFiletypeRecord());
    EXPECT_TRUE(WaitFor([&] { return Names("newdoc.xml"); }))
        << page.Markers().join(u'|').toStdString() << " / " << Describe(tree.Last);
    manager->StopSynchronization();
}
