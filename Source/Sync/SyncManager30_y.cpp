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

#include <QtGlobal>

#include <utility>

using namespace std::placeholders;

namespace {
// Only the start of a big file is in: checking it would report its cut-off
// end. The load's end changes the text, which starts the check.
bool IsLoading(TxEditor *Editor) {
    const Ref<IxMarkupDocument> document = Editor ? Editor->getMarkupDocument() : nullptr;
    return document && document->getIsLoading();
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
}

void CySyncManager30::StartSynchronization(TxEditor *Editor, TyXMLErrorBar *XMLErrorBar,
                                           TyXMLErrorTreeView *XMLErrorTreeView) {
    // A second start without a stop ends the first one.
    if (_Editor) {
        qWarning("Validate as you type: started again without a stop; the first start is stopped");
        StopSynchronization();
    }
    const bool hooks = FilesAssigned() && Files()->getIsXMLErrorBarVisible() && Editor->getCanAutomaticValidate();
    if (hooks && (Editor->OnMoveToEx || Editor->OnTextChanged)) {
        // Somebody else is on the editor's events: validating as one types
        // would take them away. The editor goes on without it.
        qWarning("Validate as you type: the editor's events are taken; not started");
        return;
    }
    _Editor = Editor;
    _XMLErrorBar = XMLErrorBar;
    _XMLErrorTreeView = XMLErrorTreeView;
    ClearQueenXSLTScenarioCache();
    SyncManagerTracer30()->StartSynchronization(_Editor->getFiletypeRecord());
    _Editor->EnterLockFocus();
    if (hooks) {
        _Editor->OnMoveToEx = std::bind(&CySyncManager30::MoveToExEvent, this, _1, _2, _3, _4, _5);
        _Editor->OnTextChanged = std::bind(&CySyncManager30::TextChangedEvent, this, _1);
        _ActiveRunner30 = New<CyRunner30>(New<CyValidateRunner30Task>(_Editor, _XMLErrorBar, _XMLErrorTreeView),
                                          New<CyRunner30TaskFeedbackNIL>());
    } else {
        _Editor->OnMoveToEx = nullptr;
        _Editor->OnTextChanged = nullptr;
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
    if (editor) {
        editor->LeaveLockFocus();
        editor->OnMoveToEx = nullptr;
        editor->OnTextChanged = nullptr;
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
    _ActiveRunner30->Stop();
    if (!IsLoading(_Editor))
        _ActiveRunner30->Start();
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
