#include "Sync/SyncManager30_y.h"

#include "Collections/Assert_y.h"
#include "Sync/SyncManagerTracer30_y.h"
#include "Sync/ValidateRunner30Task_y.h"
#include "System/Command_xI.h"
#include "Text/MarkupDocument_xI.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Views/XMLErrorBar_y.h"
#include "Windows/Views/XMLErrorTreeView_y.h"
#include "XML/Redirector_y.h"
#include "XMLProcessor/Queen_y.h"

using namespace std::placeholders;

static constexpr const char *cModule = "Source/Sync/SyncManager30_y";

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
    _Editor = Editor;
    _XMLErrorBar = XMLErrorBar;
    _XMLErrorTreeView = XMLErrorTreeView;
    ClearQueenXSLTScenarioCache();
    SyncManagerTracer30()->StartSynchronization(_Editor->getFiletypeRecord());
    _Editor->EnterLockFocus();
    if (FilesAssigned() && Files()->getIsXMLErrorBarVisible() && _Editor->getCanAutomaticValidate()) {
        // Somebody else on these events, or a second start without a stop,
        // is a programming error.
        yAssert(!_Editor->OnMoveToEx, cModule, __LINE__);
        _Editor->OnMoveToEx = std::bind(&CySyncManager30::MoveToExEvent, this, _1, _2, _3, _4, _5);
        yAssert(!_Editor->OnTextChanged, cModule, __LINE__);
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
    if (_Editor)
        _Editor->LeaveLockFocus();
    SyncManagerTracer30()->StopSynchronization(_Editor ? _Editor->getFiletypeRecord() : nullptr);
    if (_ActiveRunner30)
        _ActiveRunner30->Stop();
    // Releasing the runner waits for a run in progress and handles its
    // results, all of them old after the stop.
    _ActiveRunner30 = nullptr;
    if (_Editor) {
        _Editor->OnMoveToEx = nullptr;
        _Editor->OnTextChanged = nullptr;
        _Editor->DestroyAllMarkers();
    }
    if (_XMLErrorBar)
        _XMLErrorBar->Close();
    if (_XMLErrorTreeView)
        _XMLErrorTreeView->Close();
    _Editor = nullptr;
    _XMLErrorBar = nullptr;
    _XMLErrorTreeView = nullptr;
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
