/*
 * Shows a grammar's entities in a grid and writes references to them into the editor. A pass opens
 * the grammar under its ID, which is kept in the inspector object and keeps the same version from
 * loading twice. A double click takes the selected name and inserts the reference as one blocked
 * update.
 */
#include "Sync/XMLEntitiesInspectorSyncControl_y.h"

#include "Sync/SyncViews_y.h"
#include "Text/Editor_xI.h"
#include "Windows/Editor/Editor_xT.h"

CyXMLEntitiesInspectorSyncControl::CyXMLEntitiesInspectorSyncControl(
    const Ref<IyXMLEntitiesInspector> &XMLEntitiesInspector)
    : _XMLEntitiesInspector(XMLEntitiesInspector), _Grid(XMLEntitiesInspector->getXMLEntitiesInspector()) {
    if (_Grid)
        _Grid->OnLeftButtonDoubleClick = [this](QObject *) { LeftButtonDoubleClickEvent(ActiveEditor()); };
}

CyXMLEntitiesInspectorSyncControl::~CyXMLEntitiesInspectorSyncControl() {
    // The grid outlives the control: it must not call into a freed one.
    if (_Grid)
        _Grid->OnLeftButtonDoubleClick = nullptr;
}

void CyXMLEntitiesInspectorSyncControl::OpenByXMLSyntax(bool ForceSync, Int64 SyncID,
                                                        const Ref<IyXMLSyntax> &XMLSyntax) {
    if (!_Grid || (!ForceSync && SyncID == getSyncID()))
        return;
    if (XMLSyntax)
        _Grid->Open(XMLSyntax);
    else
        _Grid->Close();
    // Stored after a close too: a version without a grammar is not opened again unless forced.
    _XMLEntitiesInspector->setUniqueCurrentID(SyncID);
}

void CyXMLEntitiesInspectorSyncControl::SetFocus() {
    if (_Grid)
        _Grid->getTreeView()->setFocus();
}

bool CyXMLEntitiesInspectorSyncControl::getActive() { return _Grid && _Grid->isVisible(); }

bool CyXMLEntitiesInspectorSyncControl::getFocused() { return _Grid && _Grid->getTreeView()->hasFocus(); }

Int64 CyXMLEntitiesInspectorSyncControl::getSyncID() { return _XMLEntitiesInspector->getUniqueCurrentID(); }

void CyXMLEntitiesInspectorSyncControl::LeftButtonDoubleClickEvent(TxEditor *Editor) {
    if (_XMLEntitiesInspectorIsSynchronizing || !Editor || !_Grid)
        return;
    const QString name = _Grid->getSelectedName();
    // No row: no reference, rather than a lone "&;".
    if (name.isEmpty())
        return;
    TyEditorBlockUpdateScope block(
        Editor, TxEditorBlockUpdates{TxEditorBlockUpdate::BlockUpdateCanvas, TxEditorBlockUpdate::BlockUpdateUndoRedo});
    // The start has to be read before the text is inserted, because inserting moves the caret.
    // With a selection this is its lower end, where the replacing text begins.
    const int32_t startC = Editor->getLineposMin(), startL = Editor->getLineMin();
    Editor->ExecText(QStringLiteral("&%1;").arg(name));
    // Selected, so that a second double click replaces it.
    Editor->ExecMoveSelectionTo(Editor->getLinepos(), Editor->getLine(), startC, startL);
    block.Done();
}
