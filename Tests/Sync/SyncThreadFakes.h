/*
 * Lets a test lead the synchronisation thread through its passes by hand. A test raises a
 * control's event, PumpUntil runs the calls the thread has queued for the UI thread, and the
 * thread sleeps in the fake clock until an event or Advance ends its wait. In a pass the processor
 * copies the editor's sync ID at collect, and a view's Open compares the ID it is handed with the
 * one it holds. The clock's records are used by both threads and guarded by a lock; the controls'
 * log has no lock and belongs to the UI thread.
 */
#pragma once
// Participants, a processor and a clock for the tests of the
// view-synchronisation thread: controls that log what the thread asks of
// them, a processor that records what it was told to prepare, and a clock
// that moves only when the test says so.

#include "IO/Encoding_y.h"
#include "IO/URL_y.h"
#include "Sync/SyncThread_y.h"
#include "XML/Filetype_y.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <thread>

inline Ref<IyFiletype> FakeFiletype(TyFiletypeID ID) {
    // Each call builds a new object, so two file types made for the same ID are different
    // pointers.
    return New<CyFiletype>(New<CyURL>(QStringLiteral("file:///tmp/doc.xml")), true, ID,
                           TyFiletypeIDNamespace::idnXMLFile, TyFiletypeIDSchema::idsXMLFileWithoutSchema, false,
                           New<CyUTF8Encoding>(), true, 3, nullptr);
}

// Every call the thread makes lands in one log, "<name>.<call>[ <sync ID>]",
// UI thread only. A view follows the rule of every view: an Open with the
// sync ID it shows already is ignored.
class TyFakeControl : public CySyncControlNIL {
public:
    TyFakeControl(const QString &Name, QStringList &Log) : Name(Name), _Log(Log) {}

    void Note(const QString &What) { _Log << Name + QLatin1Char('.') + What; }
    // Common body of the six OpenBy calls: What is the name to log, Empty says that the content
    // was null. A view that shows 7 and is handed 7 without ForceSync logs "ignored"; handed 8 it
    // logs the call and "8", with "null" before the number if there was no content.
    void Open(bool ForceSync, Int64 ID, const QString &What, bool Empty) {
        // The hook runs before the ID is taken over. If it throws, SyncID keeps its old value, so
        // a later Open with the same ID is tried again instead of being ignored.
        if (OnOpen)
            OnOpen();
        if (!ForceSync && ID == SyncID) {
            Note(QStringLiteral("ignored"));
            return;
        }
        SyncID = ID;
        Note(What + (Empty ? QStringLiteral(" null ") : QStringLiteral(" ")) + QString::number(ID));
    }
    void OpenByXMLDOMDocument(bool F, Int64 ID, const Ref<IyDOMDocument> &D, const QString &) override {
        Open(F, ID, QStringLiteral("OpenByXMLDOMDocument"), !D);
    }
    void OpenByXMLDOMXPathList(bool F, Int64 ID, const Ref<IyProcessorInfo> &, const Ref<IXMLDOMXPathList> &L,
                               const QString &, const Ref<IyXMLErrs> &, const Ref<IyXMLErr> &) override {
        Open(F, ID, QStringLiteral("OpenByXMLDOMXPathList"), !L);
    }
    void OpenByXMLElementWithAttributes(bool F, Int64 ID, const Ref<IyXMLElementWithAttributes> &E) override {
        Open(F, ID, QStringLiteral("OpenByXMLElementWithAttributes"), !E);
    }
    void OpenByXMLNode(bool F, Int64 ID, const Ref<IxXMLNode> &N) override {
        Open(F, ID, QStringLiteral("OpenByXMLNode"), !N);
    }
    void OpenByXMLSyntax(bool F, Int64 ID, const Ref<IyXMLSyntax> &S) override {
        Open(F, ID, QStringLiteral("OpenByXMLSyntax"), !S);
    }
    void OpenByXMLSyntaxElement(bool F, Int64 ID, const Ref<IyElement> &E) override {
        Open(F, ID, QStringLiteral("OpenByXMLSyntaxElement"), !E);
    }
    void SelectByJSONAddress(const Ref<IyJSONAddress> &) override { Note(QStringLiteral("SelectByJSONAddress")); }
    void SelectByJSONRoute(const QString &) override { Note(QStringLiteral("SelectByJSONRoute")); }
    void SelectByXMLAddressWithoutText(const Ref<IyXMLAddress> &) override {
        Note(QStringLiteral("SelectByXMLAddressWithoutText"));
    }
    void SelectByXMLAddressWithText(const Ref<IyXMLAddress> &) override {
        Note(QStringLiteral("SelectByXMLAddressWithText"));
    }
    void SelectByXMLElement(const TyXMLElementNavigatorElementType &) override {
        Note(QStringLiteral("SelectByXMLElement"));
    }
    void SelectByXMLElementWithAttributes(const Ref<IyXMLElementWithAttributes> &) override {
        Note(QStringLiteral("SelectByXMLElementWithAttributes"));
    }
    void SelectByXMLMoodyLocationNoText(const Ref<IyXMLMoodyLocationNoText> &) override {
        Note(QStringLiteral("SelectByXMLMoodyLocationNoText"));
    }
    void SelectByXMLMoodyPint(const Ref<IyXMLMoodyPint> &) override { Note(QStringLiteral("SelectByXMLMoodyPint")); }
    void SelectByXMLNode(const Ref<IxXMLNode> &) override { Note(QStringLiteral("SelectByXMLNode")); }
    void SelectByXMLSyntaxElement(const Ref<IyElement> &) override { Note(QStringLiteral("SelectByXMLSyntaxElement")); }
    void SelectCurrentElement() override { Note(QStringLiteral("SelectCurrentElement")); }
    // The start and the end of a pass are counted, not logged, so tests can compare the whole log
    // with a list of opens and selections.
    void SynchronizingStarted(Int64) override { ++Started; }
    void SynchronizingReady(Int64, const QString &, const Ref<IyDOMParseError> &) override {
        // Counted before the hook, so an end that throws is still seen as delivered.
        ++Ready;
        if (OnReady)
            OnReady();
    }
    bool getIsSynchronizing() override { return Synchronizing; }
    void setIsSynchronizing(bool Value) override { Synchronizing = Value; }
    bool getActive() override { return Active; }
    bool getData() override { return Data; }
    bool getFocused() override { return Focused; }
    bool getPanic() override { return Panic; }
    Int64 getSyncID() override { return SyncID; }
    Ref<IyFiletype> getFiletype() override { return Filetype; }
    Ref<IyJSONAddress> getJSONAddress() override { return nullptr; }
    QString getJSONRoute() override { return QString(); }
    Ref<IyXMLSyntax> getXMLSyntaxOfRootElement() override { return nullptr; }
    Ref<IyElement> getXMLSyntaxElement() override { return nullptr; }
    QString getXPath2() override { return XPath2; }

    // Raises the control's own event as its participant would.
    void RaiseText() {
        // The handler is empty while the thread has its handlers off and after it has ended;
        // raising the event then does nothing.
        if (const TyTextChangedEvent handler = getOnTextChanged())
            handler(static_cast<IyObject *>(this));
    }
    void RaiseSelection() {
        if (const TySelectionChangedEvent handler = getOnSelectionChanged())
            handler(static_cast<IyObject *>(this));
    }

    QString Name;
    bool Active = true, Data = true, Focused = false, Panic = false, Synchronizing = false;
    // Differs from the IDs the tests give the editor, so a view's first Open is never taken for a
    // repeat.
    Int64 SyncID = -1;
    QString XPath2;
    Ref<IyFiletype> Filetype;
    int32_t Started = 0, Ready = 0;
    std::function<void()> OnOpen, OnReady;

private:
    // One list serves the controls of a fixture, which is what makes the order of calls across
    // views visible. It is held by reference and must outlive the control.
    QStringList &_Log;
};

// Prepares what it is told, and takes the editor's sync ID at collect as
// the ID of everything it prepares. Process runs the hook on the thread.
class TyFakeProcessor : public CyObject, public virtual IySyncThreadXMLProcessor {
public:
    void CollectData_SYNCHRONIZED(const Ref<IySyncControl> &Editor, const Ref<IySyncControl> &,
                                  bool PrepareXMLDOMDocument, bool PrepareXMLNode, bool PrepareXPath) override {
        // One entry per collect, a letter for each thing asked for and "-" for the rest: "DNX" is
        // everything, "D--" the DOM document alone, "---" a collect that prepares nothing.
        Collected << QStringLiteral("%1%2%3").arg(PrepareXMLDOMDocument ? u"D" : u"-", PrepareXMLNode ? u"N" : u"-",
                                                  PrepareXPath ? u"X" : u"-");
        _Filetype = Editor->getFiletype();
        // Copied before OnCollect runs: a hook that moves the editor from 7 to 8 leaves this pass
        // with 7, as if the text had changed just after the snapshot.
        _SyncID = Editor->getSyncID();
        _DOM = PrepareXMLDOMDocument;
        _Node = PrepareXMLNode;
        _XPath = PrepareXPath;
        if (OnCollect)
            OnCollect();
    }
    void ProcessData_IN_THREAD() override {
        // A hook that blocks here holds the synchronisation thread in the middle of a pass while
        // the UI thread goes on.
        if (OnProcess)
            OnProcess();
    }
    Ref<IyFiletype> getFiletype() override { return _Filetype; }
    // The results stay null even when they count as prepared. The tests follow which view is
    // opened with which ID, and the log marks such opens with "null".
    Ref<IyDOMDocument> getXMLDOMDocument() override { return nullptr; }
    Ref<IxXMLNode> getXMLNode() override { return nullptr; }
    Ref<IyProcessorInfo> getXPathProcessorInfo() override { return nullptr; }
    QString getXPathPrefixDefaultNamespaceForViewing() override { return QString(); }
    Ref<IXMLDOMXPathList> getXPathXMLDOMXPathList() override { return nullptr; }
    Ref<IyXMLErrs> getXPathXMLErrs() override { return nullptr; }
    Ref<IyXMLErr> getXPathXPathErr() override { return nullptr; }
    bool getPreparedXMLDOMDocument() override { return _DOM; }
    bool getPreparedXMLNode() override { return _Node; }
    bool getPreparedXPath() override { return _XPath; }
    Int64 getXMLDOMDocumentSyncID() override { return _SyncID; }
    Int64 getXMLNodeSyncID() override { return _SyncID; }
    Int64 getXPathSyncID() override { return _SyncID; }

    QStringList Collected;
    std::function<void()> OnCollect, OnProcess;

private:
    Ref<IyFiletype> _Filetype;
    Int64 _SyncID = -1;
    bool _DOM = false, _Node = false, _XPath = false;
};

// Time moves only by Advance. Every wait is recorded with its length, so a
// test counts polls and reads quiet times instead of timing them.
class TyFakeClock : public IySyncThreadClock {
public:
    int32_t Wait(TySyncThreadEvents &Events, int32_t Milliseconds) override {
        // Read before the wait is recorded below. Once a test sees the wait counted, the deadline
        // stands, and a following Advance counts in full.
        const int64_t deadline = _Now.load() + Milliseconds;
        {
            // The lock ends before the thread blocks; held through the wait, it would stop Advance
            // from ever waking it.
            std::lock_guard lock(_Lock);
            _Events = &Events;
            _Waits.push_back(Milliseconds);
        }
        // At time 0 a wait of 1500 has the deadline 1500: Advance(1000) leaves it asleep, another
        // 500 ends it. A length of 0 is over at once, and a negative one has no deadline, so an
        // event alone can end it.
        return Events.WaitUntil(
            [this, deadline, Milliseconds] { return Milliseconds >= 0 && _Now.load() >= deadline; });
    }
    void Advance(int64_t Milliseconds) {
        // Time moves before the notification, so the woken wait tests its deadline against the new
        // time. Before the first wait there is nobody to notify.
        _Now += Milliseconds;
        std::lock_guard lock(_Lock);
        if (_Events)
            _Events->Notify();
    }
    std::vector<int32_t> Waits() {
        std::lock_guard lock(_Lock);
        return _Waits;
    }
    size_t WaitCount() {
        std::lock_guard lock(_Lock);
        return _Waits.size();
    }

private:
    // Atomic because the wait's condition reads it without taking _Lock.
    std::atomic<int64_t> _Now{0};
    std::mutex _Lock;
    TySyncThreadEvents *_Events = nullptr;
    std::vector<int32_t> _Waits;
};

// Runs the thread's UI-thread calls and the timer that wakes it until Done,
// as the event loop would; a guard of ten seconds turns a hang into a
// failure.
template <class F> bool PumpUntil(TySyncThread &Thread, F &&Done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Done is tested before anything runs, so calls still queued when it becomes true stay queued.
    // Call this on the UI thread: the thread's steps are run from here.
    while (!Done()) {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        // Both are needed: processEvents lets the wake timer fire, RunPendingCalls runs the steps
        // the thread is waiting for.
        QCoreApplication::processEvents();
        if (!Thread.RunPendingCalls())
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}
