/*
 * Connects the element path bar with the active editor. Passes open a node in the bar under their
 * ID, and caret moves open one without touching that ID. The double click is hooked for the
 * control's whole life, whereas focus and segment events are hooked while a selection handler is
 * set. Both of these end in RaiseSelectionChanged, after which the receiver can ask getXMLElement
 * for the segment.
 */
#include "Sync/XMLElementNavigatorSyncControl_y.h"

#include "Sync/SyncViews_y.h"

CyXMLElementNavigatorSyncControl::CyXMLElementNavigatorSyncControl(TyXMLElementNavigator *XMLElementNavigator)
    : _XMLElementNavigator(XMLElementNavigator) {
    if (_XMLElementNavigator)
        _XMLElementNavigator->OnLeftButtonDoubleClick = [this](TWinControlW *) { LeftButtonDoubleClickEvent(); };
}

CyXMLElementNavigatorSyncControl::~CyXMLElementNavigatorSyncControl() {
    // The bar outlives the control: it must not call into a freed one.
    if (_XMLElementNavigator) {
        // All three events are cleared, including the two that setOnSelectionChanged may have
        // hooked, since their lambdas capture this control.
        _XMLElementNavigator->OnLeftButtonDoubleClick = nullptr;
        _XMLElementNavigator->OnFocusChanged = nullptr;
        _XMLElementNavigator->setOnSelectElement(nullptr);
    }
}

void CyXMLElementNavigatorSyncControl::OpenByXMLNode(bool ForceSync, Int64 SyncID, const Ref<IxXMLNode> &XMLNode) {
    // The ID starts at -1, so an unforced first call with ID 0 loads the bar, and a second one
    // with 0 is skipped.
    if (!_XMLElementNavigator || (!ForceSync && SyncID == _XMLElementNavigatorSyncID))
        return;
    if (XMLNode)
        _XMLElementNavigator->Open(XMLNode);
    else
        _XMLElementNavigator->Close();
    _XMLElementNavigatorSyncID = SyncID;
}

void CyXMLElementNavigatorSyncControl::SelectByXMLNode(const Ref<IxXMLNode> &XMLNode) {
    // The sync ID stays as it is, so following the caret does not make a later text version look
    // already shown.
    if (_XMLElementNavigator)
        _XMLElementNavigator->Open(XMLNode);
}

void CyXMLElementNavigatorSyncControl::SetFocus() {
    if (_XMLElementNavigator)
        _XMLElementNavigator->setFocus();
}

bool CyXMLElementNavigatorSyncControl::getActive() { return _XMLElementNavigator && _XMLElementNavigator->isVisible(); }

bool CyXMLElementNavigatorSyncControl::getFocused() { return _XMLElementNavigator && _XMLElementNavigator->hasFocus(); }

TyXMLElementNavigatorElementType CyXMLElementNavigatorSyncControl::getXMLElement() {
    // A fixed pair is returned once the bar is destroyed, so callers need no check of their own.
    return _XMLElementNavigator ? _XMLElementNavigator->getActive() : TyXMLElementNavigatorElementType{1, 1};
}

void CyXMLElementNavigatorSyncControl::RaiseSelectionChanged() {
    // The handler is copied into a local first, so it stays alive even if the call replaces the
    // stored one.
    if (const TySelectionChangedEvent handler = getOnSelectionChanged())
        handler(this);
}

void CyXMLElementNavigatorSyncControl::setOnSelectionChanged(const TySelectionChangedEvent &Value) {
    // The base stores the value first, because RaiseSelectionChanged reads it back from there.
    // This happens even when the bar is gone.
    CySyncControlNIL::setOnSelectionChanged(Value);
    if (!_XMLElementNavigator)
        return;
    if (Value) {
        _XMLElementNavigator->OnFocusChanged = [this](TWinControlW *) {
            if (getFocused())
                RaiseSelectionChanged();
        };
        // The picked element is read back through getXMLElement.
        _XMLElementNavigator->setOnSelectElement(
            [this](TyXMLElementNavigator *, int32_t, int32_t) { RaiseSelectionChanged(); });
    } else {
        _XMLElementNavigator->OnFocusChanged = nullptr;
        _XMLElementNavigator->setOnSelectElement(nullptr);
    }
}

void CyXMLElementNavigatorSyncControl::LeftButtonDoubleClickEvent() {
    // During a pass the double click is dropped, so the focus does not move while views are being
    // updated.
    if (_XMLElementNavigatorIsSynchronizing)
        return;
    FocusActiveEditor();
}
