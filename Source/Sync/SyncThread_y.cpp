/*
 * Runs a background thread that turns change events from seven controls into synchronisation
 * passes. Handlers set a bit in the event mask; Execute takes the bits out through the clock,
 * ApplyEvent turns them into flags and a quiet time, and Update runs the pass once that time goes
 * by without a further event. Steps that touch the controls travel to the UI thread through a
 * queue that Synchronize fills and RunPendingCalls empties. One mutex in TyShared guards that
 * queue together with the end, processing and abandoned flags, which is how Stop chooses between
 * joining the thread and leaving it behind.
 */
#include "Sync/SyncThread_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ThreadScheduling_y.h"
#include "IO/URL_y.h"
#include "XML/FiletypeID_y.h"
#include "XML/Filetype_y.h"
#include "XMLProcessor/Java_y.h"

#include <QObject>
#include <QThread>
#include <QTimer>

#include <bit>
#include <chrono>

// --- TySyncThreadEvents -------------------------------------------------------------

void TySyncThreadEvents::Signal(int32_t Index) {
    Post(Index);
    // Post has released the lock by now, so a woken waiter can take it at once.
    _Changed.notify_all();
}

void TySyncThreadEvents::Post(int32_t Index) {
    std::lock_guard lock(_Lock);
    // An event is a bit, not a count: the same index posted twice before it is taken comes out
    // once. Index must lie in 0..31 for the shift.
    _Mask |= 1u << Index;
}

// The caller holds _Lock. Takes out one event per call; the others stay set for the next call.
int32_t TySyncThreadEvents::TakeLocked() {
    if (_Mask == 0)
        return -1;
    // The lowest set bit is the lowest index. With 3 and 5 posted the mask is 40 (binary 101000):
    // the first call returns 3 and leaves 32, the second returns 5 and leaves 0.
    const int32_t index = std::countr_zero(_Mask);
    _Mask &= ~(1u << index);
    return index;
}

int32_t TySyncThreadEvents::Take() {
    std::lock_guard lock(_Lock);
    return TakeLocked();
}

int32_t TySyncThreadEvents::WaitFor(int32_t Milliseconds) {
    std::unique_lock lock(_Lock);
    // Both waits check the mask before sleeping, so an event posted earlier returns at once, and 0
    // milliseconds merely polls.
    if (Milliseconds < 0)
        _Changed.wait(lock, [this] { return _Mask != 0; });
    else
        _Changed.wait_for(lock, std::chrono::milliseconds(Milliseconds), [this] { return _Mask != 0; });
    // After a timeout the mask is still 0, which TakeLocked turns into -1.
    return TakeLocked();
}

int32_t TySyncThreadEvents::WaitUntil(const std::function<bool()> &TimeIsUp) {
    std::unique_lock lock(_Lock);
    // TimeIsUp runs with _Lock held, so it must not call back into this object: the mutex is not
    // recursive. When an event is there and the time is up as well, the event is returned.
    _Changed.wait(lock, [&] { return _Mask != 0 || TimeIsUp(); });
    return TakeLocked();
}

void TySyncThreadEvents::Notify() {
    {
        // Taken so that a waiter between its question and its sleep does not
        // miss the wake-up.
        std::lock_guard lock(_Lock);
    }
    _Changed.notify_all();
}

// --- TySyncThread ----------------------------------------------------------------

TySyncThread::TySyncThread(const Ref<IySyncControl> &Editor_, const Ref<IySyncControl> &XMLElementInspector_,
                           const Ref<IySyncControl> &XMLElementNavigator_,
                           const Ref<IySyncControl> &XMLEntitiesInspector_,
                           const Ref<IySyncControl> &XMLModelInspector_, const Ref<IySyncControl> &XMLOutline_,
                           const Ref<IySyncControl> &XPathEvaluator_, TySyncThreadOptions Options)
    : Editor(Editor_), XMLElementInspector(XMLElementInspector_), XMLElementNavigator(XMLElementNavigator_),
      XMLEntitiesInspector(XMLEntitiesInspector_), XMLModelInspector(XMLModelInspector_), XMLOutline(XMLOutline_),
      XPathEvaluator(XPathEvaluator_), _Options(std::move(Options)), _Context(std::make_unique<QObject>()),
      _Wake(std::make_unique<QTimer>()) {
    _Wake->setSingleShot(true);
    _Wake->setInterval(SyncThreadWakeDelay);
    // The posted bits are already in the mask when the timer fires; Notify just makes the waiter
    // look at it again.
    QObject::connect(_Wake.get(), &QTimer::timeout, _Context.get(), [this] { Events.Notify(); });
    // The empty options are filled in before the thread starts, because Execute and ReportFailure
    // call them without a check.
    if (!_Options.Clock)
        _Options.Clock = std::make_shared<TySyncThreadSteadyClock>();
    if (!_Options.AttachThread)
        _Options.AttachThread = [] {
            // The shared_ptr<void> keeps the deleter of the real type, so releasing it still
            // destroys the attachment properly.
            return std::static_pointer_cast<void>(std::make_shared<TyJavaThreadAttachment>());
        };
    if (!_Options.Report) {
        _Options.Report = [](const std::exception_ptr &Failure) {
            try {
                std::rethrow_exception(Failure);
            } catch (const std::exception &E) {
                ShowException(E);
            } catch (...) {
                // Nothing to show of a foreign object; the pass is over anyway.
            }
        };
    }
    RegisterEvents();
    SyncThreadXMLProcessor = _Options.XMLProcessor ? _Options.XMLProcessor : New<CySyncThreadXMLProcessor>();
    DoSynchronizingStarted();
    // The first pass runs at once and is a text pass.
    Events.Signal(4);
    // Started last: Execute uses the events, the options and the processor from its first moment.
    _Thread = std::thread([this] { Execute(); });
}

TySyncThread::~TySyncThread() {
    Stop();
    // Comes after Stop because a pass step that Stop still runs may go through WithoutEvents,
    // which sets the handlers again when it ends; clearing them earlier would be undone.
    UnregisterEvents();
}

template <class F> void TySyncThread::ForAll(F &&Each) {
    // Pointers to the members spare a copy of the references. The controls are dereferenced
    // unchecked, so none of the seven may be null.
    for (const Ref<IySyncControl> *control : {&Editor, &XMLElementInspector, &XMLElementNavigator,
                                              &XMLEntitiesInspector, &XMLModelInspector, &XMLOutline, &XPathEvaluator})
        Each(**control);
}

namespace {

// Abandoned passes still processing, in every thread. Never freed: a pass
// that ends while the program ends still finds it.
struct TyAbandonedPasses {
    // A lock of its own, since the count spans all TySyncThread objects while _QueueLock belongs
    // to one. Stop raises the count and the end of Execute lowers it.
    std::mutex Lock;
    std::condition_variable Ended;
    int32_t Count = 0;
};
TyAbandonedPasses &AbandonedPasses() {
    static auto *passes = new TyAbandonedPasses;
    return *passes;
}

} // namespace

int32_t TySyncThread::AbandonedPassesRunning() {
    TyAbandonedPasses &passes = AbandonedPasses();
    std::lock_guard lock(passes.Lock);
    return passes.Count;
}

bool TySyncThread::WaitForAbandonedPasses(int32_t Milliseconds) {
    TyAbandonedPasses &passes = AbandonedPasses();
    std::unique_lock lock(passes.Lock);
    // Returns true at once when the count is already 0; with 0 milliseconds it is a plain
    // question.
    return passes.Ended.wait_for(lock, std::chrono::milliseconds(Milliseconds), [&] { return passes.Count == 0; });
}

void TySyncThread::Stop() {
    // The destructor calls Stop again after an explicit one; the second call must not join or
    // detach a thread that is already gone.
    if (_Stopped)
        return;
    // Set before the signal, so that a change raised by a call run below goes straight to Signal
    // in Change and does not start the timer again.
    _Stopped = true;
    _Wake->stop();
    // Bits posted for the stopped timer may still be in the mask, but index 0 is the lowest and is
    // taken first.
    Events.Signal(0);
    for (;;) {
        // Called without _QueueLock, which RunPendingCalls takes itself.
        RunPendingCalls();
        std::unique_lock lock(_QueueLock);
        // Wakes for three reasons: the thread has ended, it wants a call run here, or it is in the
        // processing step. Waiting for the end alone would deadlock with a thread waiting in
        // Synchronize.
        _QueueChanged.wait(lock, [this] { return _Ended || !_Queue.empty() || _Shared->Processing; });
        // Read under the same lock that ProcessUnlessAbandoned takes when the processing returns.
        // Either the thread finds Abandoned set there and leaves, or Processing is already false
        // here and the loop goes on serving its calls.
        if (_Shared->Processing && _Queue.empty()) {
            // The processing may take long (a slow XPath, Java): the UI goes
            // on, and the thread ends by itself, its result dropped.
            _Shared->Abandoned = true;
            {
                // Counted while _QueueLock is still held: the thread cannot get past its own
                // check, and so cannot lower the count, before it has been raised. The thread
                // takes the count's lock without holding _QueueLock, so the nesting cannot
                // deadlock.
                std::lock_guard count(AbandonedPasses().Lock);
                ++AbandonedPasses().Count;
            }
            lock.unlock();
            // A std::thread that is still joinable when destroyed terminates the program, so it
            // has to be let go here.
            _Thread.detach();
            return;
        }
        if (_Ended && _Queue.empty())
            break;
    }
    // _Ended is set in the last steps of Execute, so this wait is short.
    _Thread.join();
}

bool TySyncThread::getAbandoned() const {
    std::lock_guard lock(_QueueLock);
    return _Shared->Abandoned;
}

void TySyncThread::RegisterEvents() {
    // The handlers capture a plain this, which is why the destructor has to clear them.
    ForAll([this](IySyncControl &Control) {
        Control.setOnFiletypeChanged([this](IyObject *Sender) { FiletypeChangedEvent(Sender); });
        Control.setOnSelectionChanged([this](IyObject *Sender) { SelectionChangedEvent(Sender); });
        Control.setOnTextChanged([this](IyObject *Sender) { TextChangedEvent(Sender); });
    });
}

void TySyncThread::UnregisterEvents() {
    ForAll([](IySyncControl &Control) {
        Control.setOnFiletypeChanged(nullptr);
        Control.setOnSelectionChanged(nullptr);
        Control.setOnTextChanged(nullptr);
    });
}

// A change of filetype starts no pass by itself.
void TySyncThread::FiletypeChangedEvent(IyObject *) {}

void TySyncThread::SelectionChangedEvent(IyObject *) {
    // The controls show the synchronisation from the change on, not just from the start of the
    // pass after the quiet time.
    DoSynchronizingStarted();
    Change(3);
}

void TySyncThread::TextChangedEvent(IyObject *Sender) {
    DoSynchronizingStarted();
    // The sender is compared by identity, with both sides as IyObject pointers. The index chosen
    // settles the quiet time: 5 leads to 1500 ms, 6 to 500 ms and 4 to none.
    if (Sender == static_cast<IyObject *>(Editor.get()))
        Change(5);
    else if (Sender == static_cast<IyObject *>(XPathEvaluator.get()))
        Change(6);
    else
        Change(4);
}

void TySyncThread::Change(int32_t Index) {
    // A change from elsewhere than the timer's thread has no turn of that
    // loop to wait for.
    if (_Stopped || QThread::currentThread() != _Wake->thread()) {
        Events.Signal(Index);
        return;
    }
    Events.Post(Index);
    // A running timer is not restarted, so a steady stream of changes cannot put off the wake-up.
    // Changes at 0, 8 and 19 ms all reach the thread at 20 ms, unless a timed wait of the thread
    // ends earlier and finds them.
    if (!_Wake->isActive())
        _Wake->start();
}

bool TySyncThread::RunPendingCalls() {
    bool any = false;
    for (;;) {
        TyCall *call;
        {
            std::lock_guard lock(_QueueLock);
            if (_Queue.empty())
                break;
            // The pointer leads to a local of Synchronize, which stays alive until Done is set.
            call = _Queue.front();
            _Queue.pop_front();
        }
        try {
            // Runs without the lock, so the call may take its time or use methods that lock the
            // queue themselves.
            call->Call();
        } catch (...) {
            // Carried back to the waiting thread, which throws it again; it must not escape into
            // the event loop or into Stop.
            call->Failure = std::current_exception();
        }
        {
            std::lock_guard lock(_QueueLock);
            // From here on call must not be touched: Synchronize may return at once and its local
            // is gone.
            call->Done = true;
        }
        _QueueChanged.notify_all();
        any = true;
    }
    return any;
}

bool TySyncThread::getEnded() const {
    std::lock_guard lock(_QueueLock);
    return _Ended;
}

int32_t TySyncThread::getPassCount() const {
    std::lock_guard lock(_QueueLock);
    return _PassCount;
}

// For the background thread only: on the UI thread it would wait for a call that this same thread
// has to run.
void TySyncThread::Synchronize(const std::function<void()> &Call) {
    TyCall call{Call, nullptr, false};
    {
        std::lock_guard lock(_QueueLock);
        _Queue.push_back(&call);
    }
    // Wakes a Stop that is waiting on the UI thread, where the event loop does not run.
    _QueueChanged.notify_all();
    // The usual way when no stop is going on. Whichever of the event loop and Stop comes second
    // finds the queue empty and does nothing. A posted call still pending when _Context is
    // destroyed is dropped with it.
    QMetaObject::invokeMethod(
        _Context.get(), [this] { RunPendingCalls(); }, Qt::QueuedConnection);
    {
        std::unique_lock lock(_QueueLock);
        // Waits for this call's own flag, since the condition variable is also notified for other
        // reasons.
        _QueueChanged.wait(lock, [&call] { return call.Done; });
    }
    if (call.Failure)
        std::rethrow_exception(call.Failure);
}

// The event applied last alone sets Delay, while the two flags add up until Execute clears them
// for the next pass. Execute handles 0 and -1 itself and does not pass them on.
void TySyncThread::ApplyEvent(int32_t Index) {
    static constexpr TySyncThreadDelay delays[SyncThreadEventCount] = {
        TySyncThreadDelay::tdNoWait,    TySyncThreadDelay::tdNoWait, TySyncThreadDelay::tdWaitLong,
        TySyncThreadDelay::tdWaitShort, TySyncThreadDelay::tdNoWait, TySyncThreadDelay::tdWaitLong,
        TySyncThreadDelay::tdWaitShort};
    Delay = delays[Index];
    if (Index <= 3)
        StateSelectionChanged = true;
    else
        StateTextChanged = true;
}

// With 3 and 5 in the mask together, 3 is applied first and gives 50 ms; the wait then returns 5
// at once, and the quiet time becomes 1500 ms because a text change is now recorded.
int32_t TySyncThread::QuietTime() const {
    switch (Delay) {
    case TySyncThreadDelay::tdNoWait:
        return 0;
    case TySyncThreadDelay::tdWaitLong:
        return StateTextChanged ? 1500 : 50;
    case TySyncThreadDelay::tdWaitShort:
        return StateTextChanged ? 500 : 50;
    }
    return 0;
}

void TySyncThread::Execute() {
    MakeThisThreadBackground();
    // Held by the thread itself: an abandoned pass ends without the object.
    const std::shared_ptr<TyShared> shared = _Shared;
    bool abandoned = false;
    try {
        // Attached for the whole life of the thread, detached however it ends.
        const std::shared_ptr<void> attachment = _Options.AttachThread();
        const std::shared_ptr<IySyncThreadClock> clockOfThread = _Options.Clock;
        IySyncThreadClock &clock = *clockOfThread;
        for (bool running = true; running && !abandoned;) {
            // Cleared before the wait, so the flags describe just the events of the coming pass.
            // An event that arrives during a pass stays in the mask and starts the next one.
            StateSelectionChanged = StateTextChanged = false;
            const int32_t first = clock.Wait(Events, SyncThreadWaitForever);
            if (first == 0)
                break;
            if (first < 0)
                continue;
            ApplyEvent(first);
            for (;;) {
                // Each event starts the quiet time anew, and -1 means it went by undisturbed. With
                // a quiet time of 0 this collects what is already signalled and goes on, as after
                // the start event.
                const int32_t next = clock.Wait(Events, QuietTime());
                if (next == 0) {
                    // A stop during the quiet time drops the pass that was about to run.
                    running = false;
                    break;
                }
                if (next < 0)
                    break;
                ApplyEvent(next);
            }
            if (running)
                abandoned = !Update();
        }
    } catch (...) {
        // Reached when something outside Update's own handling throws, such as the attachment. It
        // has to come before _Ended is set: the report needs the UI thread, and Stop serves the
        // queue only until the thread has ended.
        ReportFailure(std::current_exception());
    }
    // The attachment was released when the try block was left, so the count falls only after that.
    // Only static data and locals are used here, as the object may no longer exist.
    if (abandoned) {
        TyAbandonedPasses &passes = AbandonedPasses();
        {
            std::lock_guard lock(passes.Lock);
            --passes.Count;
        }
        passes.Ended.notify_all();
        return;
    }
    {
        std::lock_guard lock(_QueueLock);
        // The last change to the object. Stop joins the thread after seeing it, so the members
        // outlive the notification below.
        _Ended = true;
    }
    _QueueChanged.notify_all();
}

bool TySyncThread::ProcessUnlessAbandoned() {
    const std::shared_ptr<TyShared> shared = _Shared;
    // Kept alive here: the object and its reference may go during the step.
    const Ref<IySyncThreadXMLProcessor> processor = SyncThreadXMLProcessor;
    {
        std::lock_guard lock(shared->Lock);
        // Tells Stop that it need not wait; the notification reaches a Stop that is already
        // sleeping.
        shared->Processing = true;
    }
    shared->Changed.notify_all();
    std::exception_ptr failure;
    try {
        processor->ProcessData_IN_THREAD();
    } catch (...) {
        // Kept rather than let through: Update's handler uses the object, so Abandoned has to be
        // checked first. The failure of an abandoned pass is dropped with its result.
        failure = std::current_exception();
    }
    {
        std::lock_guard lock(shared->Lock);
        shared->Processing = false;
        if (shared->Abandoned)
            return false;
    }
    if (failure)
        std::rethrow_exception(failure);
    return true;
}

// A text change runs collect, process and update views, then the selection step; a selection
// change alone runs just the selection step. The end of the pass is announced in both cases, and
// after a failure too.
bool TySyncThread::Update() {
    bool failed = false;
    try {
        if (StateTextChanged) {
            Synchronize([this] { UpdateTextChanged_1_CollectData_SYNCHRONIZED(); });
            // Leaves without the ready step and without counting the pass, since both would touch
            // the object.
            if (!ProcessUnlessAbandoned())
                return false;
            Synchronize([this] { UpdateTextChanged_3_UpdateViews_SYNCHRONIZED(); });
        }
        Synchronize([this] { UpdateSelectionChanged_SYNCHRONIZED(); });
    } catch (...) {
        // The rest of the pass is skipped; the views are still told that it
        // is over, and the failure is reported rather than lost.
        failed = true;
        ReportFailure(std::current_exception());
    }
    try {
        // The last message is forgotten only when the steps and the ready call have succeeded.
        // Until then a failure that repeats in every pass is reported once; after a good pass the
        // same message is reported again.
        Synchronize([this, failed] {
            DoSynchronizingReady_SYNCHRONIZED();
            if (!failed)
                _LastReported.clear();
        });
    } catch (...) {
        // A failed end of a pass ends no synchronisation: reported, and the
        // next change runs the next pass.
        ReportFailure(std::current_exception());
    }
    std::lock_guard lock(_QueueLock);
    // Failed passes count as well, abandoned ones do not.
    ++_PassCount;
    return true;
}

void TySyncThread::ReportFailure(const std::exception_ptr &Failure) {
    try {
        // Runs on the UI thread, which keeps _LastReported to one thread and lets Report show
        // something.
        Synchronize([this, Failure] {
            QString message;
            try {
                std::rethrow_exception(Failure);
            } catch (const std::exception &E) {
                message = GetExceptionMessage(E);
            } catch (...) {
                // Exceptions outside std::exception share this text, so several in a row are
                // reported once.
                message = QStringLiteral("?");
            }
            if (message == _LastReported)
                return;
            // Stored before the report, so a Report that throws is not tried again for the same
            // message.
            _LastReported = message;
            _Options.Report(Failure);
        });
    } catch (...) {
        // A failing report must not end the synchronisation it reports on.
    }
}

void TySyncThread::WithoutEvents(const std::function<void()> &Call) {
    // Changes that the controls announce while a pass updates them find no handler; otherwise a
    // pass could set off the next one by its own updates.
    UnregisterEvents();
    // The destructor sets the handlers again on a normal return and on an exception alike.
    struct TyRegisterAgain {
        TySyncThread *Thread;
        ~TyRegisterAgain() { Thread->RegisterEvents(); }
    } again{this};
    Call();
}

// A view gets data prepared only when it is active and its sync ID differs from the editor's: with
// the editor at 12, an outline at 11 is prepared and one at 12 is not. The element path also needs
// an XML document. While the editor is in panic nothing is prepared, but the processor is still
// called.
void TySyncThread::UpdateTextChanged_1_CollectData_SYNCHRONIZED() {
    bool prepareXMLDOMDocument = false, prepareXMLNode = false, prepareXPath = false;
    if (!Editor->getPanic()) {
        const Ref<IyFiletype> filetype = Editor->getFiletype();
        const Int64 syncID = Editor->getSyncID();
        if (filetype && filetype->getID() == TyFiletypeID::idXML)
            prepareXMLNode = XMLElementNavigator->getActive() && XMLElementNavigator->getSyncID() != syncID;
        prepareXMLDOMDocument = XMLOutline->getActive() && XMLOutline->getSyncID() != syncID;
        prepareXPath = XPathEvaluator->getActive() && XPathEvaluator->getSyncID() != syncID;
    }
    // Remembered so that the update step can tell whether the XPath was edited during the
    // processing.
    XPathEvaluatorXPath2 = XPathEvaluator->getXPath2();
    SyncThreadXMLProcessor->CollectData_SYNCHRONIZED(Editor, XPathEvaluator, prepareXMLDOMDocument, prepareXMLNode,
                                                     prepareXPath);
}

void TySyncThread::UpdateTextChanged_2_ProcessData_IN_THREAD() { SyncThreadXMLProcessor->ProcessData_IN_THREAD(); }

void TySyncThread::UpdateTextChanged_3_UpdateViews_SYNCHRONIZED() {
    // No data can be shown in this state: the active views are opened with null, but with the
    // editor's current sync ID.
    if (Editor->getPanic()) {
        WithoutEvents([this] {
            if (XMLElementInspector->getActive())
                XMLElementInspector->OpenByXMLElementWithAttributes(false, Editor->getSyncID(), nullptr);
            if (XMLElementNavigator->getActive())
                XMLElementNavigator->OpenByXMLNode(false, Editor->getSyncID(), nullptr);
            if (XMLEntitiesInspector->getActive())
                XMLEntitiesInspector->OpenByXMLSyntax(false, Editor->getSyncID(), nullptr);
            if (XMLModelInspector->getActive())
                XMLModelInspector->OpenByXMLSyntaxElement(false, Editor->getSyncID(), nullptr);
            if (XMLOutline->getActive())
                XMLOutline->OpenByXMLDOMDocument(false, Editor->getSyncID(), nullptr, QString());
            if (XPathEvaluator->getActive())
                XPathEvaluator->OpenByXMLDOMXPathList(false, Editor->getSyncID(), nullptr, nullptr, QString(), nullptr,
                                                      nullptr);
        });
        return;
    }
    if (XPathEvaluator->getXPath2() != XPathEvaluatorXPath2) {
        // The results are for an XPath no longer in the field: none is
        // shown, and a new pass follows.
        Events.Signal(6);
        // The thread is inside Synchronize now, so the signal stays in the mask until its next
        // wait, and the new pass follows after 500 ms. This pass still runs its selection and
        // ready steps.
        return;
    }
    const Ref<IySyncThreadXMLProcessor> &processor = SyncThreadXMLProcessor;
    WithoutEvents([this, &processor] {
        // The views whose data the pass read from its snapshot take the
        // snapshot's sync ID: a text change since then leaves them out of
        // date, so the next pass replaces them. The others read the editor
        // now and take its sync ID now.
        if (XMLElementInspector->getActive())
            XMLElementInspector->OpenByXMLElementWithAttributes(false, Editor->getSyncID(),
                                                                Editor->getXMLElementWithAttributes());
        // Three outcomes: prepared data is shown; an XML document without prepared data leaves the
        // bar as it is; any other document empties it.
        if (XMLElementNavigator->getActive()) {
            if (processor->getPreparedXMLNode()) {
                XMLElementNavigator->OpenByXMLNode(false, processor->getXMLNodeSyncID(), processor->getXMLNode());
            } else {
                const Ref<IyFiletype> filetype = processor->getFiletype();
                // Other documents have no element path: an out-of-date bar
                // is emptied rather than left showing an earlier document.
                if (!filetype || filetype->getID() != TyFiletypeID::idXML)
                    XMLElementNavigator->OpenByXMLNode(false, Editor->getSyncID(), nullptr);
            }
        }
        if (XMLEntitiesInspector->getActive())
            XMLEntitiesInspector->OpenByXMLSyntax(false, Editor->getSyncID(), Editor->getXMLSyntaxOfRootElement());
        if (XMLModelInspector->getActive())
            XMLModelInspector->OpenByXMLSyntaxElement(false, Editor->getSyncID(), Editor->getXMLSyntaxElement());
        // Without prepared data the view is left alone: it was up to date or inactive when the
        // data was collected. The same holds for the XPath view below.
        if (XMLOutline->getActive() && processor->getPreparedXMLDOMDocument())
            XMLOutline->OpenByXMLDOMDocument(false, processor->getXMLDOMDocumentSyncID(),
                                             processor->getXMLDOMDocument(),
                                             processor->getXPathPrefixDefaultNamespaceForViewing());
        if (XPathEvaluator->getActive() && processor->getPreparedXPath())
            XPathEvaluator->OpenByXMLDOMXPathList(
                false, processor->getXPathSyncID(), processor->getXPathProcessorInfo(),
                processor->getXPathXMLDOMXPathList(), processor->getXPathPrefixDefaultNamespaceForViewing(),
                processor->getXPathXMLErrs(), processor->getXPathXPathErr());
    });
}

// Focus decides the direction: a focused view moves the editor's selection, and the views without
// focus then follow the editor. The order matters, since the second half reads the selection that
// the first half may have just set.
void TySyncThread::UpdateSelectionChanged_SYNCHRONIZED() {
    if (Editor->getPanic())
        return;
    WithoutEvents([this] {
        const Ref<IyFiletype> filetype = Editor->getFiletype();
        // A missing filetype counts as text, so both flags are false and the steps that depend on
        // JSON or XML are skipped.
        const TyFiletypeID id = filetype ? filetype->getID() : TyFiletypeID::idText;
        const bool json = id == TyFiletypeID::idJSON;
        const bool xml = id == TyFiletypeID::idXML;
        // From a focused view into the editor.
        if (XMLElementInspector->getFocused())
            Editor->SelectCurrentElement();
        if (XMLElementNavigator->getFocused())
            Editor->SelectByXMLElement(XMLElementNavigator->getXMLElement());
        // The first match counts: the JSON address, then the XML location if the view supports it,
        // then the XML address.
        if (XMLOutline->getFocused()) {
            if (json)
                Editor->SelectByJSONAddress(XMLOutline->getJSONAddress());
            else if (xml && XMLOutline->getSupportsXMLMoodyLocationNoText())
                Editor->SelectByXMLMoodyLocationNoText(XMLOutline->getXMLMoodyLocationNoText());
            else if (xml)
                Editor->SelectByXMLAddressWithText(XMLOutline->getXMLAddressWithText());
        }
        if (XPathEvaluator->getFocused()) {
            if (json)
                Editor->SelectByJSONRoute(XPathEvaluator->getJSONRoute());
            else if (xml && XPathEvaluator->getSupportsXMLMoodyPint())
                Editor->SelectByXMLMoodyPint(XPathEvaluator->getXMLMoodyPint());
            else if (xml)
                Editor->SelectByXMLAddressWithText(XPathEvaluator->getXMLAddressWithText());
        }
        // From the editor into the views that follow it.
        if (!XMLElementInspector->getFocused() && XMLElementInspector->getActive())
            XMLElementInspector->SelectByXMLElementWithAttributes(Editor->getXMLElementWithAttributes());
        if (!XMLElementNavigator->getFocused() && XMLElementNavigator->getActive()) {
            // Needed for the call only; nothing here reads it afterwards.
            Ref<IxXMLNode> root;
            XMLElementNavigator->SelectByXMLNode(Editor->getXMLNode(root));
        }
        if (!XMLModelInspector->getFocused() && XMLModelInspector->getActive())
            XMLModelInspector->SelectByXMLSyntaxElement(Editor->getXMLSyntaxElement());
        if (!XMLOutline->getFocused() && XMLOutline->getActive()) {
            if (json)
                XMLOutline->SelectByJSONAddress(Editor->getJSONAddress());
            else if (xml && XMLOutline->getSupportsXMLMoodyLocationNoText())
                XMLOutline->SelectByXMLMoodyLocationNoText(Editor->getXMLMoodyLocationNoText());
            else if (xml)
                XMLOutline->SelectByXMLAddressWithoutText(Editor->getXMLAddressWithoutText());
        }
        // Needs data in addition to being active: without it there is nothing in the view to
        // select.
        if (!XPathEvaluator->getFocused() && XPathEvaluator->getActive() && XPathEvaluator->getData()) {
            if (json)
                XPathEvaluator->SelectByJSONRoute(Editor->getJSONRoute());
            else if (xml && XPathEvaluator->getSupportsXMLMoodyPint())
                XPathEvaluator->SelectByXMLMoodyPint(Editor->getXMLMoodyPint());
            else if (xml)
                XPathEvaluator->SelectByXMLAddressWithoutText(Editor->getXMLAddressWithoutText());
        }
    });
}

void TySyncThread::DoSynchronizingStarted() {
    // A loop of its own, so that every control is marked busy before the first one is told of the
    // start. Both loops run at each change, so a burst repeats them.
    ForAll([](IySyncControl &Control) { Control.setIsSynchronizing(true); });
    ForAll([this](IySyncControl &Control) { Control.SynchronizingStarted(Editor->getSyncID()); });
}

void TySyncThread::DoSynchronizingReady_SYNCHRONIZED() {
    const Ref<IyFiletype> filetype = SyncThreadXMLProcessor->getFiletype();
    // A missing filetype or URL gives an empty string; likewise a missing document gives a null
    // parse error below.
    const QString url = filetype && filetype->getURL() ? filetype->getURL()->getToStr() : QString();
    const Ref<IyDOMDocument> document = SyncThreadXMLProcessor->getXMLDOMDocument();
    const Ref<IyDOMParseError> parseError = document ? document->getParseError() : nullptr;
    // Every control hears of the end, and none stays busy, even when one of
    // them fails; the first failure is passed on afterwards.
    std::exception_ptr failure;
    ForAll([&](IySyncControl &Control) {
        try {
            Control.SynchronizingReady(Editor->getSyncID(), url, parseError);
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    });
    // Comes after every control has been told, and is reached even if one of them threw.
    ForAll([](IySyncControl &Control) { Control.setIsSynchronizing(false); });
    // Goes back through Synchronize to Update, which reports it and still counts the pass.
    if (failure)
        std::rethrow_exception(failure);
}
