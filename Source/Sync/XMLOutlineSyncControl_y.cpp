/*
 * Ties one outline page to the synchronization along two separate paths. OpenByXMLDOMDocument
 * fills the outline or marks it out of date and records the sync ID in the wrapper, while
 * SynchronizingStarted and SynchronizingReady drive the quality bar. The bar turns busy only when
 * the recorded ID differs from the new one, so SynchronizingStarted has to run before the document
 * of that pass is opened. The outline and the bar are held weakly and become null when their
 * widgets go, which is why the methods test them first.
 */
#include "Sync/XMLOutlineSyncControl_y.h"

#include "Sync/SyncViews_y.h"

#include "Collections/ResourceStrings_y.h"

namespace {
const ResourceString SOutlineBusy("XMLOutlineSyncControl_y", "Busy...");
const ResourceString SOutlineWellFormed("XMLOutlineSyncControl_y", "Well-formed.");

// A document without a root element counts as well-formed: the code the
// parse reports for it, and the one of the original parser.
bool IsEmptyDocumentCode(int32_t Code) {
    constexpr uint32_t cLibXMLDocumentEmpty = 0xC00C0000u | 4u;
    constexpr uint32_t cDocumentEmpty = 0xC00CE558u;
    // Both constants are above the int32_t range, so the signed code is compared as uint32_t.
    return uint32_t(Code) == cLibXMLDocumentEmpty || uint32_t(Code) == cDocumentEmpty;
}
// A parse that failed, while the outline shows rows of one that did not:
// those rows stay, out of date, until the text reads again.
bool KeepsLastGoodOutline(TyXMLOutline &Outline, const Ref<IyDOMDocument> &Document) {
    // A null document closes the outline and one with a root element replaces it, so neither keeps
    // old rows.
    if (!Document || Document->getDocumentElement())
        return false;
    const Ref<IyDOMParseError> error = Document->getParseError();
    const int32_t code = error ? error->getErrorCode() : 0;
    // Code 0 or an empty text is no failure: the outline then opens the empty document instead of
    // holding on to old rows.
    if (code == 0 || IsEmptyDocumentCode(code))
        return false;
    const Ref<IyDOMDocument> shown = Outline.getXMLDOMDocument();
    return shown && shown->getDocumentElement() && Outline.model() && Outline.model()->rowCount(QModelIndex()) > 0;
}
} // namespace

// The wrapper must not be null, as the initializers call it at once; the outline or the bar it
// returns may be.
CyXMLOutlineSyncControl::CyXMLOutlineSyncControl(const Ref<IyXMLOutlineWrapper> &XMLOutlineWrapper)
    : _XMLOutlineWrapper(XMLOutlineWrapper), _Outline(XMLOutlineWrapper->getXMLOutline()),
      _QualityBar(XMLOutlineWrapper->getQualityBar()) {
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
    // Decided before Open, because the answer depends on the document the outline still shows.
    if (KeepsLastGoodOutline(*_Outline, XMLDOMDocument)) {
        _Outline->setIsOutOfDate(true);
    } else {
        _Outline->setIsOutOfDate(false);
        if (XMLDOMDocument)
            _Outline->Open(XMLDOMDocument, PrefixDefaultNamespaceForViewing);
        else
            _Outline->Close();
    }
    // The ID is recorded for kept rows too, so the same broken text is not tried again unless
    // forced. With rows from ID 7, a failed 8 leaves them marked and stores 8; a good 9 replaces
    // them and clears the mark.
    _XMLOutlineWrapper->setUniqueCurrentID(SyncID);
}

void CyXMLOutlineSyncControl::SelectByXMLAddressWithoutText(const Ref<IyXMLAddress> &XMLAddressWithoutText) {
    if (_Outline)
        _Outline->SelectNodeByXMLAddressWithoutText(XMLAddressWithoutText);
}

void CyXMLOutlineSyncControl::SelectByJSONAddress(const Ref<IyJSONAddress> &JSONAddress) {
    if (_Outline)
        _Outline->SelectNodeByJSONAddress(JSONAddress);
}

Ref<IyJSONAddress> CyXMLOutlineSyncControl::getJSONAddress() {
    return _Outline ? _Outline->getJSONAddressOfSelectedXMLDOMNode() : New<CyJSONAddress>(-1, -1, -1, -1);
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
            // Looked up when the event arrives and held as a copy, so it stays alive even if the
            // call replaces the stored handler.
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

void CyXMLOutlineSyncControl::SynchronizingStarted(Int64 SyncID) {
    if (_QualityBar && getSyncID() != SyncID)
        _QualityBar->Change(TxQualityBarSeverity::sevWaiting, SOutlineBusy.get());
}

void CyXMLOutlineSyncControl::SynchronizingReady(Int64, const QString &URL,
                                                 const Ref<IyDOMParseError> &XMLDOMParseError) {
    // Only a waiting bar gets a verdict. A repeated pass over the recorded ID did not set it to
    // waiting, so the earlier verdict stays.
    if (!_QualityBar || _QualityBar->getSeverity() != TxQualityBarSeverity::sevWaiting)
        return;
    const int32_t code = XMLDOMParseError ? XMLDOMParseError->getErrorCode() : 0;
    // A missing error object gives code 0, so the else branch has an object to read.
    if (code == 0 || IsEmptyDocumentCode(code))
        _QualityBar->Change(TxQualityBarSeverity::sevSuccess, SOutlineWellFormed.get());
    else
        _QualityBar->Change(TxQualityBarSeverity::sevError, XMLDOMParseError->getReason(), URL,
                            XMLDOMParseError->getLine(), XMLDOMParseError->getLinepos());
}
