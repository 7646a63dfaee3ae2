#include "Sync/SyncManager30_y.h"

#include "Sync/SyncManagerTracer30_y.h"
#include "Sync/ValidateRunner30Task_y.h"
#include "System/Command_xI.h"
#include "Text/MarkupDocument_xI.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Views/XMLErrorBar_y.h"
#include "Windows/Views/XMLErrorTreeView_y.h"
#include "XML/Redirector_y.h"
#include "XMLProcessor/Queen_y.h"

#include <QTimer>
#include <QtGlobal>

#include <memory>
#include <utility>

namespace {
// Only the start of a big file is in: checking it would report its cut-off
// end. The load's end changes the text, which starts the check.
bool IsLoading(TxEditor *Editor) {
    const Ref<IxMarkupDocument> document = Editor ? Editor->getMarkupDocument() : nullptr;
    return document && document->getIsLoading();
}

// The manager's handlers sit on top of what the editor's events held at the
// start (the main window's actions follow the caret too) and hand each event
// on. A stop takes its handler off while it is still on top; under another
// one's it only hands on from then.
struct TySyncMoveToExHandler {
    std::shared_ptr<bool> Handling;
    CySyncManager30 *Manager;
    TxEditorMoveToEvent Before;
    void operator()(TxEditor *Sender, const Ref<IxMarkupPoint> &Old1, const Ref<IxMarkupPoint> &Old2,
                    const Ref<IxMarkupPoint> &New1, const Ref<IxMarkupPoint> &New2) const {
        if (*Handling)
            Manager->MoveToExEvent(Sender, Old1, Old2, New1, New2);
        if (Before)
            Before(Sender, Old1, Old2, New1, New2);
    }
};

// A notification the manager handles through Method, handed on after.
template <void (CySyncManager30::*Method)(TxEditor *)> struct TySyncNotifyHandler {
    std::shared_ptr<bool> Handling;
    CySyncManager30 *Manager;
    TxEditorNotifyEvent Before;
    void operator()(TxEditor *Sender) const {
        if (*Handling)
            (Manager->*Method)(Sender);
        if (Before)
            Before(Sender);
    }
};
using TySyncTextChangedHandler = TySyncNotifyHandler<&CySyncManager30::TextChangedEvent>;
using TySyncTextLoadedHandler = TySyncNotifyHandler<&CySyncManager30::TextLoadedEvent>;

// Puts back what the event held before Handling's start when its handler is
// still on top.
template <typename Handler, typename Event> void TakeOffHandler(Event &Slot, const std::shared_ptr<bool> &Handling) {
    if (const Handler *Own = Slot.template target<Handler>(); Own && Own->Handling == Handling) {
        Event Before = Own->Before;
        Slot = std::move(Before);
    }
}
} // namespace

void CySyncManager30::OpenEditor(const Ref<IyFiletype> &Filetype) {
    SyncManagerTracer30()->OpenEditor(Filetype);
    if (Filetype && Filetype->getURL())
        Redirector()->RemoveFromCache(Filetype->getURL());
}

void CySyncManager30::CloseEditor(const Ref<IyFiletype> &Filetype) { SyncManagerTracer30()->CloseEditor(Filetype); }

void CySyncManager30::SaveAsEditor(const Ref<IyFiletype> &Filetype) {
    SyncManagerTracer30()->SaveAsEditor(Filetype);
    if (Filetype && Filetype->getURL())
        Redirector()->RemoveFromCache(Filetype->getURL());
    // The bar and the Errors window name the document as its last check
    // found it: the document checked here is checked again under its new
    // name. A load still in progress or held starts its own check.
    if (!_ActiveRunner30 || !_Editor || _HeldForLoad || IsLoading(_Editor) ||
        _Editor->getFiletypeRecordAsIs() != Filetype)
        return;
    _ActiveRunner30->Stop();
    _ActiveRunner30->Start();
}

void CySyncManager30::StartSynchronization(TxEditor *Editor, TyXMLErrorBar *XMLErrorBar,
                                           TyXMLErrorTreeView *XMLErrorTreeView) {
    // A second start without a stop ends the first one.
    if (_Editor) {
        qWarning("Validate as you type: started again without a stop; the first start is stopped");
        StopSynchronization();
    }
    _Editor = Editor;
    _XMLErrorBar = XMLErrorBar;
    _XMLErrorTreeView = XMLErrorTreeView;
    // Reading the scenario tables loads their settings schema: a document
    // still loading has its checks, and so the tables, wait for the load's end.
    _ScenariosPending = IsLoading(_Editor);
    if (_ScenariosPending)
        ForgetQueenXSLTScenarios();
    else
        ClearQueenXSLTScenarioCache();
    SyncManagerTracer30()->StartSynchronization(_Editor->getFiletypeRecord());
    _Editor->EnterLockFocus();
    if (FilesAssigned() && Files()->getIsXMLErrorBarVisible() && _Editor->getCanAutomaticValidate()) {
        _Handling = std::make_shared<bool>(true);
        _Editor->OnMoveToEx = TySyncMoveToExHandler{_Handling, this, std::move(_Editor->OnMoveToEx)};
        _Editor->OnTextChanged = TySyncTextChangedHandler{_Handling, this, std::move(_Editor->OnTextChanged)};
        _Editor->OnTextLoaded = TySyncTextLoadedHandler{_Handling, this, std::move(_Editor->OnTextLoaded)};
        _ActiveRunner30 = New<CyRunner30>(New<CyValidateRunner30Task>(_Editor, _XMLErrorBar, _XMLErrorTreeView),
                                          New<CyRunner30TaskFeedbackNIL>());
    } else {
        _ActiveRunner30 = New<CyRunner30NIL>();
    }
    if (!IsLoading(_Editor))
        _ActiveRunner30->Start();
}

void CySyncManager30::StopSynchronization() {
    // The stop takes what it ends off the manager first: handling the old
    // results and closing the views may lead to a start (a focus change
    // handled meanwhile), and that start is the one that holds.
    TxEditor *editor = std::exchange(_Editor, nullptr);
    TyXMLErrorBar *bar = std::exchange(_XMLErrorBar, nullptr);
    TyXMLErrorTreeView *tree = std::exchange(_XMLErrorTreeView, nullptr);
    Ref<IyRunner30> runner = std::move(_ActiveRunner30);
    _ActiveRunner30 = nullptr;
    const std::shared_ptr<bool> handling = std::exchange(_Handling, nullptr);
    if (handling)
        *handling = false;
    // The runner goes with the stop, held or not.
    if (const std::shared_ptr<bool> held = std::exchange(_HeldForLoad, nullptr))
        *held = false;
    if (editor) {
        editor->LeaveLockFocus();
        TakeOffHandler<TySyncMoveToExHandler>(editor->OnMoveToEx, handling);
        TakeOffHandler<TySyncTextChangedHandler>(editor->OnTextChanged, handling);
        TakeOffHandler<TySyncTextLoadedHandler>(editor->OnTextLoaded, handling);
    }
    SyncManagerTracer30()->StopSynchronization(editor ? editor->getFiletypeRecord() : nullptr);
    if (runner)
        runner->Stop();
    // Releasing the runner waits for a run in progress and handles its
    // results, all of them old after the stop.
    runner = nullptr;
    if (editor && editor != _Editor)
        editor->DestroyAllMarkers();
    if (bar && bar != _XMLErrorBar)
        bar->Close();
    if (tree && tree != _XMLErrorTreeView)
        tree->Close();
}

void CySyncManager30::MoveToExEvent(TxEditor *, const Ref<IxMarkupPoint> &, const Ref<IxMarkupPoint> &,
                                    const Ref<IxMarkupPoint> &, const Ref<IxMarkupPoint> &) {
    if (_XMLErrorBar)
        _XMLErrorBar->Open(_Editor);
}

void CySyncManager30::TextChangedEvent(TxEditor *Sender) {
    // As the text change found it: the edit's own detection runs after its
    // paint, and the run started here reads the file type only after the
    // settle.
    SyncManagerTracer30()->TextChangedEvent(Sender ? Sender->getFiletypeRecordAsIs() : nullptr);
    if (!_ActiveRunner30)
        return;
    // The load's own change, its follow-up done: the run asked for when its
    // text came in is the one for this text.
    const Int64 held = ReleaseHold();
    if (held >= 0 && _Editor && held == _Editor->getMarkupDocument()->getUniqueCurrentID())
        return;
    _ActiveRunner30->Stop();
    if (IsLoading(_Editor))
        return;
    if (std::exchange(_ScenariosPending, false))
        ClearQueenXSLTScenarioCache();
    _ActiveRunner30->Start();
}

void CySyncManager30::TextLoadedEvent(TxEditor *) {
    if (!_ActiveRunner30 || IsLoading(_Editor))
        return;
    // The load's end is the change the settle counts from. The follow-up that
    // comes next on this thread colours the lines (beside their texts: a run
    // reading those under the text's lock could go on) but also detects and
    // replaces the document's file type, which a run reads outside that lock
    // and which decides what it checks: the run waits for it.
    ReleaseHold();
    _ActiveRunner30->Stop();
    if (std::exchange(_ScenariosPending, false))
        ClearQueenXSLTScenarioCache();
    _ActiveRunner30->Hold();
    _ActiveRunner30->Start();
    _HeldForLoad = std::make_shared<bool>(true);
    _HeldForLoadID = _Editor->getMarkupDocument()->getUniqueCurrentID();
    // The text change that ends the follow-up releases it; should none come,
    // the return to the event loop does. The runner is not kept alive here:
    // a stop releases it at once, and clears the flag first.
    QTimer::singleShot(0, _Editor, [held = _HeldForLoad, runner = _ActiveRunner30.get()] {
        if (std::exchange(*held, false))
            runner->Release();
    });
}

CySyncManager30::~CySyncManager30() {
    if (_HeldForLoad)
        *_HeldForLoad = false;
}

Int64 CySyncManager30::ReleaseHold() {
    const std::shared_ptr<bool> held = std::exchange(_HeldForLoad, nullptr);
    if (!held)
        return -1;
    if (std::exchange(*held, false))
        _ActiveRunner30->Release();
    return _HeldForLoadID;
}

namespace {
Ref<IySyncManager30> &Instance() {
    static Ref<IySyncManager30> Manager;
    return Manager;
}
} // namespace

Ref<IySyncManager30> SyncManager30() {
    if (!Instance())
        Instance() = New<CySyncManager30>();
    return Instance();
}

void SetSyncManager30(const Ref<IySyncManager30> &Manager) { Instance() = Manager; }
