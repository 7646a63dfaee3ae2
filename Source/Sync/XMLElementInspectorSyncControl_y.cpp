/*
 * Connects the attributes grid with the synchronization passes of the active editor. A pass locks
 * the grid, opens an element in it under the pass's ID and unlocks it at the end; the ID stored in
 * the inspector object tells whether a version is already shown. In the other direction, the
 * grid's events mark an edit as current and report that the grid received the focus.
 */
#include "Sync/XMLElementInspectorSyncControl_y.h"

#include "Sync/SyncViews_y.h"

CyXMLElementInspectorSyncControl::CyXMLElementInspectorSyncControl(
    const Ref<IyXMLElementInspector> &XMLElementInspector)
    : _XMLElementInspector(XMLElementInspector), _Grid(XMLElementInspector->getXMLElementInspector()) {
    if (_Grid) {
        _Grid->OnAttributeChanged = [this](QObject *, const QString &, const QString &) { AttributeChangedEvent(); };
        _Grid->OnFocusChanged = [this](QObject *) { FocusChangedEvent(); };
    }
}

CyXMLElementInspectorSyncControl::~CyXMLElementInspectorSyncControl() {
    // The grid outlives the control: it must not call into a freed one.
    if (_Grid) {
        _Grid->OnAttributeChanged = nullptr;
        _Grid->OnFocusChanged = nullptr;
        // A control destroyed between the start and the end of a pass would otherwise leave the
        // grid locked.
        _Grid->setIsReadOnly(false);
    }
}

void CyXMLElementInspectorSyncControl::OpenByXMLElementWithAttributes(
    bool ForceSync, Int64 SyncID, const Ref<IyXMLElementWithAttributes> &XMLElementWithAttributes) {
    // With ID 5 already stored, a call for 5 does nothing unless it is forced, while a call for 6
    // loads.
    if (!_Grid || (!ForceSync && SyncID == getSyncID()))
        return;
    if (XMLElementWithAttributes)
        _Grid->Open(XMLElementWithAttributes);
    else
        _Grid->Close();
    // Stored after a close as well, so a version without an element counts as shown and is not
    // tried again.
    _XMLElementInspector->setUniqueCurrentID(SyncID);
}

void CyXMLElementInspectorSyncControl::SelectByXMLElementWithAttributes(
    const Ref<IyXMLElementWithAttributes> &XMLElementWithAttributes) {
    if (!_Grid || !XMLElementWithAttributes)
        return;
    const QPoint shown = _Grid->getPosition();
    const QPoint wanted = XMLElementWithAttributes->getPosition();
    // A coordinate of -1 marks an unknown position. Two unknown positions compare equal without
    // proving that the element is the same, so in that case the grid is loaded again.
    const bool valid = shown.x() != -1 && shown.y() != -1 && wanted.x() != -1 && wanted.y() != -1;
    if (valid && shown == wanted)
        return;
    _Grid->Open(XMLElementWithAttributes);
}

void CyXMLElementInspectorSyncControl::SetFocus() {
    if (_Grid)
        _Grid->getTreeView()->setFocus();
}

void CyXMLElementInspectorSyncControl::SynchronizingStarted(Int64) {
    if (_Grid)
        _Grid->setIsReadOnly(true);
}

// The parse error is ignored: the grid becomes writable again after a failed pass too.
void CyXMLElementInspectorSyncControl::SynchronizingReady(Int64, const QString &, const Ref<IyDOMParseError> &) {
    if (_Grid)
        _Grid->setIsReadOnly(false);
}

bool CyXMLElementInspectorSyncControl::getActive() { return _Grid && _Grid->isVisible(); }

bool CyXMLElementInspectorSyncControl::getFocused() { return _Grid && _Grid->getFocused(); }

Int64 CyXMLElementInspectorSyncControl::getSyncID() { return _XMLElementInspector->getUniqueCurrentID(); }

void CyXMLElementInspectorSyncControl::AttributeChangedEvent() {
    // A negative version leaves the stored ID alone, so the next pass loads the grid as usual.
    const Int64 version = ActiveEditorVersion();
    if (version >= 0)
        _XMLElementInspector->setUniqueCurrentID(version);
    if (_Grid)
        _Grid->setIsReadOnly(false);
}

void CyXMLElementInspectorSyncControl::FocusChangedEvent() {
    // The event also arrives when the focus leaves; that case is not reported.
    if (!getFocused())
        return;
    if (const TySelectionChangedEvent handler = getOnSelectionChanged())
        handler(this);
}
