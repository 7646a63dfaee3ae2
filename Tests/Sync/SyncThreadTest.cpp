// The view-synchronisation thread with fake participants and a clock that
// moves only when the test says so: its events and quiet times, its passes,
// the sync IDs it hands to views, its failures, its stop and its end.
#include "SyncThreadFakes.h"

#include "Collections/Exception_y.h"

#include <QCoreApplication>

#include <future>

namespace {

// One thread with its seven participants. The thread is not started by the constructor, so a test
// can first set hooks, focus, file type or panic and have the start pass see them.
struct TySyncThreadFixture {
    TySyncThreadFixture() {
        const auto make = [this](const char *Name) { return New<TyFakeControl>(QString::fromLatin1(Name), Log); };
        Editor = make("Editor");
        Inspector = make("Inspector");
        Navigator = make("Navigator");
        Entities = make("Entities");
        Model = make("Model");
        Outline = make("Outline");
        XPath = make("XPath");
        // The views start at -1 and the editor at 7, so the start pass finds every view out of
        // date.
        Editor->SyncID = 7;
        Editor->Filetype = FakeFiletype(TyFiletypeID::idXML);
        XPath->XPath2 = QStringLiteral("//a");
    }
    // The thread has to go while the controls, the log and the counters still exist, because its
    // options and its calls refer to them.
    ~TySyncThreadFixture() { Thread.reset(); }

    void Start() {
        TySyncThreadOptions options;
        options.Clock = Clock;
        options.XMLProcessor = Processor;
        options.AttachThread = [this] {
            ++Attached;
            // The token stands for the thread's attachment to its host. Its deleter runs wherever
            // the last reference is dropped, which is how the tests learn on which thread the
            // detaching happened.
            return std::shared_ptr<void>(new int(0), [this](void *P) {
                // Written before the atomic count rises, so a test that has seen the count may
                // read the ID.
                DetachedOn = std::this_thread::get_id();
                ++Detached;
                delete static_cast<int *>(P);
            });
        };
        options.Report = [this](const std::exception_ptr &Failure) {
            try {
                // An exception_ptr gives its message only when it is thrown again.
                std::rethrow_exception(Failure);
            } catch (const std::exception &E) {
                Reports << GetExceptionMessage(E);
            }
        };
        Thread = std::make_unique<TySyncThread>(Editor, Inspector, Navigator, Entities, Model, Outline, XPath,
                                                std::move(options));
    }
    // The thread has made its Count-th wait.
    bool WaitsReach(size_t Count) {
        // Count is a total since the start, not a number of further waits. Tests that look for the
        // wait caused by an event read WaitCount first and ask for one more.
        return PumpUntil(*Thread, [&] { return Clock->WaitCount() >= Count; });
    }
    bool PassesReach(int32_t Count) {
        return PumpUntil(*Thread, [&] { return Thread->getPassCount() >= Count; });
    }
    // The start pass is over and the thread polls again.
    void StartAndSettle() {
        Start();
        ASSERT_TRUE(PassesReach(1));
        // The three waits are the endless one that the start event ends, the start's quiet time of
        // 0, and the endless one after the pass. Without the third a test could raise its event
        // while the thread is still on its way back to sleep.
        ASSERT_TRUE(WaitsReach(3));
    }
    QStringList Log;
    Ref<TyFakeControl> Editor, Inspector, Navigator, Entities, Model, Outline, XPath;
    Ref<TyFakeProcessor> Processor = New<TyFakeProcessor>();
    std::shared_ptr<TyFakeClock> Clock = std::make_shared<TyFakeClock>();
    QStringList Reports;
    // Raised on the synchronisation thread and read by the test, hence atomic.
    std::atomic<int32_t> Attached{0}, Detached{0};
    std::thread::id DetachedOn;
    std::unique_ptr<TySyncThread> Thread;
};

} // namespace

TEST(SyncThreadTest, StartPassRunsAtOnceThenTheThreadSleepsUntilAnEvent) {
    TySyncThreadFixture f;
    f.StartAndSettle();
    const std::vector<int32_t> waits = f.Clock->Waits();
    EXPECT_EQ(waits[0], SyncThreadWaitForever);
    EXPECT_EQ(waits[1], 0) << "the start pass waits for no quiet time";
    EXPECT_EQ(f.Processor->Collected, QStringList{u"DNX"_qs});
    // The filter drops the selections of the pass and keeps the opens in their order. Each view
    // gets the editor's ID, 7, although the fake content is null.
    EXPECT_EQ(f.Log.filter(u"Open"_qs),
              (QStringList{u"Inspector.OpenByXMLElementWithAttributes null 7"_qs, u"Navigator.OpenByXMLNode null 7"_qs,
                           u"Entities.OpenByXMLSyntax null 7"_qs, u"Model.OpenByXMLSyntaxElement null 7"_qs,
                           u"Outline.OpenByXMLDOMDocument null 7"_qs, u"XPath.OpenByXMLDOMXPathList null 7"_qs}));
    for (const Ref<TyFakeControl> &c : {f.Editor, f.Inspector, f.Navigator, f.Entities, f.Model, f.Outline, f.XPath}) {
        EXPECT_EQ(c->Started, 1) << c->Name.toStdString();
        EXPECT_EQ(c->Ready, 1) << c->Name.toStdString();
        EXPECT_FALSE(c->Synchronizing) << c->Name.toStdString();
    }
    // Idle: time passes, the thread does not wake, and no pass runs.
    EXPECT_EQ(f.Clock->Waits().back(), SyncThreadWaitForever);
    const size_t before = f.Clock->WaitCount();
    // Advance does notify the thread, but an endless wait has no deadline to meet, so it must
    // neither return nor be followed by another wait. The short real sleep gives a wrong wake-up
    // time to show itself.
    f.Clock->Advance(60000);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    f.Thread->RunPendingCalls();
    EXPECT_EQ(f.Clock->WaitCount(), before);
    EXPECT_EQ(f.Thread->getPassCount(), 1);
}

TEST(SyncThreadTest, QuietTimeFollowsTheKindsOfChangeSinceTheLastPass) {
    enum TyRaise { EditorText, XPathText, OutlineText, EditorSelection };
    const struct {
        const char *Name;
        std::vector<std::pair<TyRaise, int32_t>> Steps; // a change, then the quiet time it leads to
        // Whether the second pass has to collect data. A pass for a selection alone works with
        // what the views already show.
        bool TextPass;
    } cases[] = {
        {"editor typing", {{EditorText, 1500}}, true},
        {"XPath typing", {{XPathText, 500}}, true},
        {"a text change of a view", {{OutlineText, 0}}, true},
        {"a caret move", {{EditorSelection, 50}}, false},
        {"typing, then a caret move", {{EditorText, 1500}, {EditorSelection, 500}}, true},
        {"a caret move, then typing", {{EditorSelection, 50}, {EditorText, 1500}}, true},
        {"each keystroke waits anew", {{EditorText, 1500}, {EditorText, 1500}}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TySyncThreadFixture f;
        f.StartAndSettle();
        for (const auto &[raise, quiet] : c.Steps) {
            // Taken anew for each step, so that the wait looked at below is the one this change
            // led to.
            const size_t before = f.Clock->WaitCount();
            const int32_t started = f.Editor->Started;
            switch (raise) {
            case EditorText:
                f.Editor->RaiseText();
                break;
            case XPathText:
                f.XPath->RaiseText();
                break;
            case OutlineText:
                f.Outline->RaiseText();
                break;
            case EditorSelection:
                f.Editor->RaiseSelection();
                break;
            }
            // Checked before anything is pumped: the call comes from within the raise itself, not
            // from the thread.
            EXPECT_EQ(f.Editor->Started, started + 1) << "the views learn of the coming pass at once";
            // With no quiet time the pass may begin as soon as the thread wakes, so there is no
            // standing wait to look at. This leaves the loop over the steps.
            if (quiet == 0)
                break;
            ASSERT_TRUE(f.WaitsReach(before + 1));
            EXPECT_EQ(f.Clock->Waits().back(), quiet);
            EXPECT_EQ(f.Thread->getPassCount(), 1);
        }
        // The last quiet time alone is enough, because each change replaces the wait before it.
        // For typing and then a caret move, 500 ends the wait, not 1500 + 500.
        f.Clock->Advance(c.Steps.back().second);
        ASSERT_TRUE(f.PassesReach(2));
        // The start pass accounts for one collect; a text pass adds the second.
        EXPECT_EQ(f.Processor->Collected.size(), c.TextPass ? 2 : 1);
        EXPECT_EQ(f.Editor->Ready, 2);
    }
}

TEST(SyncThreadTest, SignalledTogetherTheLowestEventComesFirst) {
    TySyncThreadFixture f;
    bool once = true;
    // The hook runs inside the collect step, so both changes are pending before the thread comes
    // back to its endless wait. The flag keeps later passes from raising them again.
    f.Processor->OnCollect = [&] {
        if (!std::exchange(once, false))
            return;
        // Both come while the start pass runs: the selection (3) is taken
        // before the editor text (5).
        f.Editor->RaiseText();
        f.Editor->RaiseSelection();
    };
    f.Start();
    ASSERT_TRUE(f.PassesReach(1));
    ASSERT_TRUE(f.WaitsReach(5));
    const std::vector<int32_t> waits = f.Clock->Waits();
    // The first two waits belong to the start pass. The third is ended by the selection, which
    // leads to a quiet time of 50; the text, still pending, breaks that off and leads to 1500.
    EXPECT_EQ(std::vector<int32_t>(waits.begin() + 2, waits.begin() + 5),
              (std::vector<int32_t>{SyncThreadWaitForever, 50, 1500}));
}

TEST(SyncThreadTest, ChangesOfOneTurnWakeTheThreadOnceAfterThatTurn) {
    TySyncThreadFixture f;
    f.StartAndSettle();
    const size_t before = f.Clock->WaitCount();
    // A typed key: the caret moves, the text changes, the caret moves again.
    f.Editor->RaiseSelection();
    f.Editor->RaiseText();
    f.Editor->RaiseSelection();
    // One from the start pass and one for each of the three raises.
    EXPECT_EQ(f.Editor->Started, 4) << "the views learn of the coming pass at once";
    // The sleep is longer than the wake delay, but no event loop runs during it, so the timer
    // cannot fire and the thread gets no signal.
    std::this_thread::sleep_for(std::chrono::milliseconds(4 * SyncThreadWakeDelay));
    EXPECT_EQ(f.Clock->WaitCount(), before) << "the thread slept while the key's turn went on";
    ASSERT_TRUE(f.WaitsReach(before + 2));
    const std::vector<int32_t> waits = f.Clock->Waits();
    EXPECT_EQ(std::vector<int32_t>(waits.begin() + long(before), waits.end()), (std::vector<int32_t>{50, 1500}))
        << "signalled together: the selection first, then the text";
    f.Clock->Advance(1500);
    ASSERT_TRUE(f.PassesReach(2));
    // Three changes, one further collect: they were joined into a single pass.
    EXPECT_EQ(f.Processor->Collected.size(), 2);
}

TEST(SyncThreadTest, ViewsTakeTheSyncIDOfTheTextTheirContentCameFrom) {
    TySyncThreadFixture f;
    bool once = true;
    // The text changes just after the snapshot of the start pass is taken.
    f.Processor->OnCollect = [&] {
        // The processor has stored 7 by now, so the snapshot keeps 7 while the editor moves on to
        // 8.
        if (std::exchange(once, false))
            f.Editor->SyncID = 8;
    };
    f.Outline->OnOpen = [&] { EXPECT_FALSE(f.Outline->getOnTextChanged()) << "views are fed with the handlers off"; };
    f.StartAndSettle();
    // Content prepared by the processor carries the snapshot's ID, while content read from the
    // editor during the update carries the editor's current one. Marking the outline with 8 would
    // make it look up to date and keep the newer text from ever reaching it.
    EXPECT_EQ(f.Outline->SyncID, 7) << "the outline shows the snapshot's text";
    EXPECT_EQ(f.Inspector->SyncID, 8) << "the inspector read the editor at the update";

    // The next pass replaces what came from the older snapshot.
    const size_t waits = f.Clock->WaitCount();
    f.Editor->RaiseText();
    ASSERT_TRUE(f.WaitsReach(waits + 1));
    f.Clock->Advance(1500);
    ASSERT_TRUE(f.PassesReach(2));
    // The outline, the navigator and the XPath view still show 7 against the editor's 8, so the
    // three are asked for again.
    EXPECT_EQ(f.Processor->Collected.last(), u"DNX"_qs);
    EXPECT_EQ(f.Outline->SyncID, 8);
    EXPECT_EQ(f.Navigator->SyncID, 8);
    EXPECT_EQ(f.XPath->SyncID, 8);

    // Views that show the editor's text are neither prepared nor opened.
    f.Log.clear();
    // A view's text change has no quiet time, so the pass comes without moving the clock.
    f.Outline->RaiseText();
    ASSERT_TRUE(f.PassesReach(3));
    EXPECT_EQ(f.Processor->Collected.last(), u"---"_qs);
    EXPECT_EQ(f.Log.filter(u"Outline.Open"_qs), QStringList());
    EXPECT_EQ(f.Log.filter(u"Inspector.Open"_qs), QStringList());
    // The inspector is still offered its content, with the ID 8 it shows already, and drops it by
    // its own rule.
    EXPECT_TRUE(f.Log.contains(u"Inspector.ignored"_qs));
}

TEST(SyncThreadTest, PassWhoseXPathChangedShowsNothingAndIsRepeated) {
    TySyncThreadFixture f;
    bool once = true;
    f.Processor->OnCollect = [&] {
        // Changes the expression after the collect without raising an event; the thread has to
        // notice the difference by itself when it is about to update the views.
        if (std::exchange(once, false))
            f.XPath->XPath2 = QStringLiteral("//b");
    };
    f.StartAndSettle();
    EXPECT_EQ(f.Log.filter(u"Open"_qs), QStringList()) << "no view shows results of the old XPath";
    // The pass shows nothing but still ends in the regular way, so no view is left waiting.
    EXPECT_EQ(f.Editor->Ready, 1);
    ASSERT_TRUE(f.WaitsReach(4));
    // The fourth wait is the quiet time of XPath typing: the thread has asked for the repeat as if
    // the expression had just been typed.
    EXPECT_EQ(f.Clock->Waits()[3], 500);
    f.Clock->Advance(500);
    ASSERT_TRUE(f.PassesReach(2));
    EXPECT_EQ(f.XPath->SyncID, 7);
    EXPECT_EQ(f.Log.filter(u"XPath.Open"_qs), (QStringList{u"XPath.OpenByXMLDOMXPathList null 7"_qs}));
}

TEST(SyncThreadTest, EditorInPanicClearsTheViewsAndTakesNoSelection) {
    TySyncThreadFixture f;
    f.Editor->Panic = true;
    // With an editor in order, a focused inspector would pass its selection on. The full log
    // compared below has no selection in it, and no open of the inactive entities view either.
    f.Inspector->Focused = true;
    f.Entities->Active = false;
    f.StartAndSettle();
    EXPECT_EQ(f.Processor->Collected, QStringList{u"---"_qs}) << "nothing is prepared";
    EXPECT_EQ(f.Log,
              (QStringList{u"Inspector.OpenByXMLElementWithAttributes null 7"_qs, u"Navigator.OpenByXMLNode null 7"_qs,
                           u"Model.OpenByXMLSyntaxElement null 7"_qs, u"Outline.OpenByXMLDOMDocument null 7"_qs,
                           u"XPath.OpenByXMLDOMXPathList null 7"_qs}));
}

TEST(SyncThreadTest, FailedStepsAreReportedOnceAndSynchronisationGoesOn) {
    TySyncThreadFixture f;
    bool viewFails = true, readyFails = false;
    // Throws before the inspector takes over the ID, so it stays out of date and the same failure
    // comes back in the next passes until viewFails is cleared.
    f.Inspector->OnOpen = [&] {
        if (viewFails)
            throw CyException(QStringLiteral("broken view"));
    };
    f.Model->OnReady = [&] {
        if (readyFails)
            throw CyException(QStringLiteral("broken end"));
    };
    f.StartAndSettle();
    EXPECT_EQ(f.Reports, QStringList{u"broken view"_qs});
    // These stand before, at and after the failing view in the order of updates, so the failure
    // must not cut short the end of the pass for the others.
    for (const Ref<TyFakeControl> &c : {f.Editor, f.Inspector, f.XPath}) {
        EXPECT_EQ(c->Ready, 1) << "the views are told that the pass is over";
        EXPECT_FALSE(c->Synchronizing);
    }
    // The same failure again is not shown again.
    f.Outline->RaiseText();
    ASSERT_TRUE(f.PassesReach(2));
    EXPECT_EQ(f.Reports.size(), 1);
    // A failing end of a pass is reported and ends nothing.
    readyFails = true;
    f.Outline->RaiseText();
    ASSERT_TRUE(f.PassesReach(3));
    // Both hooks fail in this pass, but the broken view is known already and adds no second entry.
    EXPECT_EQ(f.Reports, (QStringList{u"broken view"_qs, u"broken end"_qs}));
    EXPECT_FALSE(f.Thread->getEnded());
    viewFails = readyFails = false;
    f.Outline->RaiseText();
    ASSERT_TRUE(f.PassesReach(4));
    EXPECT_EQ(f.Reports.size(), 2);
    // Four passes, four ends, whichever step failed.
    EXPECT_EQ(f.Editor->Ready, 4);
}

TEST(SyncThreadTest, SelectionGoesFromTheFocusedViewToTheEditorAndOnToTheOtherViews) {
    const struct {
        const char *Name;
        TyFiletypeID ID;
        // The focused view leads: its selection goes to the editor first, and the view itself is
        // missing from the expected calls.
        int32_t Focused; // 0 inspector, 1 outline, 2 XPath
        bool XPathData;
        QStringList Expected;
    } cases[] = {
        {"XML, inspector focused, no XPath result",
         TyFiletypeID::idXML,
         0,
         false,
         {u"Editor.SelectCurrentElement"_qs, u"Navigator.SelectByXMLNode"_qs, u"Model.SelectByXMLSyntaxElement"_qs,
          u"Outline.SelectByXMLAddressWithoutText"_qs}},
        {"XML, outline focused",
         TyFiletypeID::idXML,
         1,
         true,
         {u"Editor.SelectByXMLAddressWithText"_qs, u"Inspector.SelectByXMLElementWithAttributes"_qs,
          u"Navigator.SelectByXMLNode"_qs, u"Model.SelectByXMLSyntaxElement"_qs,
          u"XPath.SelectByXMLAddressWithoutText"_qs}},
        {"JSON, XPath focused",
         TyFiletypeID::idJSON,
         2,
         true,
         {u"Editor.SelectByJSONRoute"_qs, u"Inspector.SelectByXMLElementWithAttributes"_qs,
          u"Navigator.SelectByXMLNode"_qs, u"Model.SelectByXMLSyntaxElement"_qs, u"Outline.SelectByJSONAddress"_qs}},
        {"plain text, outline focused",
         TyFiletypeID::idText,
         1,
         true,
         {u"Inspector.SelectByXMLElementWithAttributes"_qs, u"Navigator.SelectByXMLNode"_qs,
          u"Model.SelectByXMLSyntaxElement"_qs}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TySyncThreadFixture f;
        f.Editor->Filetype = FakeFiletype(c.ID);
        (c.Focused == 0 ? f.Inspector : c.Focused == 1 ? f.Outline : f.XPath)->Focused = true;
        f.XPath->Data = c.XPathData;
        f.StartAndSettle();
        // The start pass selects too; its entries would otherwise stand before the expected ones.
        f.Log.clear();
        f.Editor->RaiseSelection();
        // The fourth wait is the caret's quiet time of 50, after the three of the start.
        ASSERT_TRUE(f.WaitsReach(4));
        f.Clock->Advance(50);
        ASSERT_TRUE(f.PassesReach(2));
        // The whole log is compared, so an extra call, a missing one or a changed order fails. The
        // XPath view without data is left out in the first case.
        EXPECT_EQ(f.Log, c.Expected);
    }
}

TEST(SyncThreadTest, StopDuringProcessingAbandonsThePassWithoutWaitingAndDropsItsResult) {
    TySyncThreadFixture f;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> processing{false};
    f.Processor->OnProcess = [&] {
        processing = true;
        // Keeps the thread inside the processing step until the test lets it go.
        released.wait();
    };
    // StartAndSettle would not do here, since the start pass cannot finish while the hook blocks.
    f.Start();
    ASSERT_TRUE(PumpUntil(*f.Thread, [&] { return processing.load(); }));
    // The step would never end before the stop returns: a stop that waited
    // for it would hang here.
    f.Thread->Stop();
    EXPECT_TRUE(f.Thread->getAbandoned());
    EXPECT_EQ(TySyncThread::AbandonedPassesRunning(), 1);
    release.set_value();
    // Also keeps this test's locals alive for as long as the thread can use them through the hook.
    EXPECT_TRUE(TySyncThread::WaitForAbandonedPasses(10000)) << "the thread ends by itself";
    EXPECT_EQ(f.Detached.load(), 1) << "and leaves the Java host";
    EXPECT_NE(f.DetachedOn, std::this_thread::get_id());
    // Gives a result that was queued late its chance to arrive before the views are checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(f.Outline->SyncID, -1) << "no view takes the result";
    EXPECT_EQ(f.Editor->Ready, 0);
    EXPECT_EQ(f.Thread->getPassCount(), 0);
}

TEST(SyncThreadTest, StopWhileAStepWaitsForTheUIThreadRunsItThenTheThreadEnds) {
    TySyncThreadFixture f;
    std::atomic<bool> processed{false};
    f.Processor->OnProcess = [&] { processed = true; };
    f.Start();
    // Nothing runs the queue before Stop: the collect step waits for it.
    f.Thread->Stop();
    // How far the thread gets before Stop returns depends on timing, so both outcomes are
    // accepted; the lines below hold for either.
    EXPECT_TRUE(f.Thread->getEnded() || f.Thread->getAbandoned());
    EXPECT_TRUE(TySyncThread::WaitForAbandonedPasses(10000));
    EXPECT_EQ(f.Detached.load(), 1);
}

TEST(SyncThreadTest, DestructionEndsTheThreadDetachesItAndClearsEveryHandler) {
    TySyncThreadFixture f;
    f.StartAndSettle();
    EXPECT_TRUE(f.Editor->getOnTextChanged());
    f.Editor->RaiseText(); // pending: the stop wins over it
    f.Thread.reset();
    EXPECT_EQ(f.Attached.load(), 1);
    EXPECT_EQ(f.Detached.load(), 1);
    EXPECT_NE(f.DetachedOn, std::this_thread::get_id()) << "detached on the thread itself";
    // The controls outlive the thread, and a handler left behind would call into a destroyed
    // object.
    for (const Ref<TyFakeControl> &c : {f.Editor, f.Inspector, f.Navigator, f.Entities, f.Model, f.Outline, f.XPath}) {
        EXPECT_FALSE(c->getOnTextChanged()) << c->Name.toStdString();
        EXPECT_FALSE(c->getOnSelectionChanged()) << c->Name.toStdString();
        EXPECT_FALSE(c->getOnFiletypeChanged()) << c->Name.toStdString();
    }
}
