#include "Sync/XMLOutlineSyncControl_y.h"

#include "Sync/SyncViews_y.h"

CyXMLOutlineSyncControl::CyXMLOutlineSyncControl(const Ref<IyXMLOutlineWrapper> &XMLOutlineWrapper)
    : _XMLOutlineWrapper(XMLOutlineWrapper), _Outline(XMLOutlineWrapper->getXMLOutline()) {
    if (_Outline)
        _Outline->OnDblClick = [this](TyXMLOutline *) { LeftButtonDoubleClickEvent(); };
}

CyXMLOutlineSyncControl::~CyXMLOutlineSyncControl() {
    // The outline outlives the control: it must not call into a freed one.
    if (_Outline) {
        _Outline->OnDblClick = nullptr;
        _Outline->OnFocusChanged = nullptr;
    }
}

void CyXMLOutlineSyncControl::OpenByXMLDOMDocument(bool ForceSync, Int64 SyncID,
                                                   const Ref<IyDOMDocument> &XMLDOMDocument,
                                                   const QString &PrefixDefaultNamespaceForViewing) {
    if (!_Outline || (!ForceSync && SyncID == getSyncID()))
        return;
    if (XMLDOMDocument)
        _Outline->Open(XMLDOMDocument, PrefixDefaultNamespaceForViewing);
    else
        _Outline->Close();
    _XMLOutlineWrapper->setUniqueCurrentID(SyncID);
}

void CyXMLOutlineSyncControl::SelectByXMLAddressWithoutText(const Ref<IyXMLAddress> &XMLAddressWithoutText) {
    if (_Outline)
        _Outline->SelectNodeByXMLAddressWithoutText(XMLAddressWithoutText);
}

void CyXMLOutlineSyncControl::SetFocus() {
    if (_Outline)
        _Outline->setFocus();
}

bool CyXMLOutlineSyncControl::getActive() { return _Outline && _Outline->getIsActuallyVisible(); }

bool CyXMLOutlineSyncControl::getFocused() { return _Outline && _Outline->hasFocus(); }

Int64 CyXMLOutlineSyncControl::getSyncID() { return _XMLOutlineWrapper->getUniqueCurrentID(); }

Ref<IyXMLAddress> CyXMLOutlineSyncControl::getXMLAddressWithText() {
    return _Outline ? _Outline->getXMLAddressWithTextOfSelectedXMLDOMNode() : nullptr;
}

void CyXMLOutlineSyncControl::setOnSelectionChanged(const TySelectionChangedEvent &Value) {
    CySyncControlNIL::setOnSelectionChanged(Value);
    if (!_Outline)
        return;
    if (Value)
        _Outline->OnFocusChanged = [this](TyXMLOutline *) {
            if (const TySelectionChangedEvent handler = getOnSelectionChanged())
                handler(this);
        };
    else
        _Outline->OnFocusChanged = nullptr;
}

void CyXMLOutlineSyncControl::LeftButtonDoubleClickEvent() {
    if (_XMLOutlineWrapperIsSynchronizing)
        return;
    FocusActiveEditor();
}
