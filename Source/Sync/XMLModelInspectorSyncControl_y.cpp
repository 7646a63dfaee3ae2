/*
 * Shows an element's grammar declaration in a tree. A pass opens it under its ID and caret moves
 * open it without one. No callbacks are hooked, so nothing has to be undone when the control is
 * destroyed.
 */
#include "Sync/XMLModelInspectorSyncControl_y.h"

CyXMLModelInspectorSyncControl::CyXMLModelInspectorSyncControl(const Ref<IyXMLModelInspector> &XMLModelInspector)
    : _XMLModelInspector(XMLModelInspector), _Inspector(XMLModelInspector->getXMLModelInspector()) {}

void CyXMLModelInspectorSyncControl::OpenByXMLSyntaxElement(bool ForceSync, Int64 SyncID,
                                                            const Ref<IyElement> &XMLSyntaxElement) {
    if (!_Inspector || (!ForceSync && SyncID == getSyncID()))
        return;
    if (XMLSyntaxElement)
        _Inspector->Open(XMLSyntaxElement);
    else
        _Inspector->Close();
    // Kept in the inspector object and not in the control; a closed tree counts as shown for this
    // ID.
    _XMLModelInspector->setUniqueCurrentID(SyncID);
}

void CyXMLModelInspectorSyncControl::SelectByXMLSyntaxElement(const Ref<IyElement> &XMLSyntaxElement) {
    // The stored ID is not changed, so the next text version still loads through
    // OpenByXMLSyntaxElement.
    if (_Inspector)
        _Inspector->Open(XMLSyntaxElement);
}

void CyXMLModelInspectorSyncControl::SetFocus() {
    if (_Inspector)
        _Inspector->getTreeView()->setFocus();
}

bool CyXMLModelInspectorSyncControl::getActive() { return _Inspector && _Inspector->isVisible(); }

// Asks the inner tree, the same widget that SetFocus gives the focus to.
bool CyXMLModelInspectorSyncControl::getFocused() { return _Inspector && _Inspector->getTreeView()->hasFocus(); }

Int64 CyXMLModelInspectorSyncControl::getSyncID() { return _XMLModelInspector->getUniqueCurrentID(); }
