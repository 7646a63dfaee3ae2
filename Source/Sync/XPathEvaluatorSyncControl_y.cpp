/*
 * Spreads one evaluation over the three widgets of the page: the expression editor gets the
 * underline, the label the summary and the list the nodes. The wrapper's ID tells which text
 * version the page shows, and an evaluation with that same ID is skipped unless forced. An edit of
 * the expression resets the ID to -1 before the text handler runs, so the next evaluation is shown
 * even for an unchanged document. Selections travel the other way, from the list's events to the
 * handler set by setOnSelectionChanged.
 */
#include "Sync/XPathEvaluatorSyncControl_y.h"

#include "Collections/ResourceStrings_y.h"
#include "Sync/SyncViews_y.h"
#include "XMLProcessor/XMLErr_y.h"

namespace {
// A result of 3 nodes reads "3x".
const ResourceString SXPathNodeCount("XPathEvaluatorSyncControl_y", "%dx");
const ResourceString SXPathDocumentError("XPathEvaluatorSyncControl_y", "%s");
} // namespace

// The wrapper is called at once and must not be null. The three widgets may be null, here or
// later, when the page is destroyed.
CyXPathEvaluatorSyncControl::CyXPathEvaluatorSyncControl(const Ref<IyXPathEvaluator> &XPathEvaluator)
    : _XPathEvaluator(XPathEvaluator), _XPathEditor(XPathEvaluator->geTyXPathEditor()),
      _XMLErrorLabel(XPathEvaluator->getXMLErrorLabel()), _XMLDOMNodeListBox(XPathEvaluator->getXMLDOMNodeListBox()) {
    if (_XMLDOMNodeListBox)
        _XMLDOMNodeListBox->OnLeftButtonDoubleClick = [this](TWinControlW *) { LeftButtonDoubleClickEvent(); };
    // Attached for the control's whole life: an edit made while no pass is
    // wanted still leaves the page out of date.
    if (_XPathEditor)
        _XPathEditor->OnChange = [this](TyXPathEditor *) { ChangeOrUndoEvent(); };
}

CyXPathEvaluatorSyncControl::~CyXPathEvaluatorSyncControl() {
    // The page outlives the control: it must not call into a freed one.
    if (_XMLDOMNodeListBox) {
        _XMLDOMNodeListBox->OnLeftButtonDoubleClick = nullptr;
        _XMLDOMNodeListBox->OnFocusChanged = nullptr;
        _XMLDOMNodeListBox->OnSelectItem = nullptr;
    }
    if (_XPathEditor)
        _XPathEditor->OnChange = nullptr;
}

void CyXPathEvaluatorSyncControl::OpenByXMLDOMXPathList(bool ForceSync, Int64 SyncID, const Ref<IyProcessorInfo> &,
                                                        const Ref<IXMLDOMXPathList> &XMLDOMXPathList,
                                                        const QString &PrefixDefaultNamespaceForViewing,
                                                        const Ref<IyXMLErrs> &XMLErrs, const Ref<IyXMLErr> &XPathErr) {
    if (!ForceSync && SyncID == getSyncID())
        return;
    // Leaves before the ID is recorded: an evaluation that could not be shown does not count as
    // shown.
    if (!_XPathEditor || !_XMLErrorLabel || !_XMLDOMNodeListBox)
        return;
    // Stays in place, without text, when there is neither a result nor an error.
    Ref<IyXMLErr> summary = New<CyXMLErr>(QString(), TyXMLErrSeverity::errInfo);
    int32_t start = -1, end = -1;
    if (XMLDOMXPathList) {
        summary = New<CyXMLErr>(yString::Format(SXPathNodeCount.get(), {XMLDOMXPathList->getLength()}),
                                TyXMLErrSeverity::errOk);
    } else {
        // Only the first of the document's errors reaches the label.
        if (XMLErrs && XMLErrs->getCount() > 0)
            summary = New<CyXMLErr>(yString::Format(SXPathDocumentError.get(), {XMLErrs->getXMLErr(0)->getReason()}),
                                    TyXMLErrSeverity::errError);
        // The expression's own error wins over the document's.
        if (XPathErr) {
            const Ref<IyXMLLocation> location = XPathErr->getLocation();
            // An error without a position underlines the whole expression: the start falls back to
            // 1 and the end to the last offset, so with a last offset of 12 the range is 1 to 12.
            // Each end falls back by itself.
            start = location && location->getLinepos() != -1 ? location->getLinepos() : 1;
            end = location && location->getLinepos2() != -1 ? location->getLinepos2() : _XPathEditor->getLastOffset();
            summary = New<CyXMLErr>(XPathErr->getReason(), XPathErr->getReasonDoc(), XPathErr->getReasonID(),
                                    TyXMLErrSeverity::errError);
        }
    }
    const int32_t last = _XPathEditor->getLastOffset();
    // Without an expression error both ends go to the last offset, for example 12 and 12. That
    // empty range also takes away the underline of an earlier evaluation.
    _XPathEditor->setOffsetErrorUnderline(start == -1 ? last : start);
    _XPathEditor->setOffsetErrorUnderlineSidekick(end == -1 ? last : end);
    _XPathEditor->setOffsetErrorUnderlineText(summary->getReason() + QStringLiteral("\r\n") + summary->getReasonDoc());
    if (XMLDOMXPathList)
        _XMLDOMNodeListBox->Open(XMLDOMXPathList, PrefixDefaultNamespaceForViewing);
    else
        _XMLDOMNodeListBox->Close();
    _XMLErrorLabel->Open(summary);
    // Recorded for failures as well, so a faulty expression is not shown again for the same ID
    // until an edit resets it.
    _XPathEvaluator->setUniqueCurrentID(SyncID);
}

void CyXPathEvaluatorSyncControl::SelectByJSONRoute(const QString &JSONRoute) {
    if (_XMLDOMNodeListBox)
        _XMLDOMNodeListBox->SelectNodeByJSONRoute(New<CyJSONRoute>(JSONRoute));
}

void CyXPathEvaluatorSyncControl::SelectByXMLAddressWithoutText(const Ref<IyXMLAddress> &XMLAddressWithoutText) {
    if (_XMLDOMNodeListBox)
        _XMLDOMNodeListBox->SelectNodeByXMLAddressWithoutText(XMLAddressWithoutText);
}

void CyXPathEvaluatorSyncControl::SelectByXMLMoodyPint(const Ref<IyXMLMoodyPint> &XMLMoodyPint) {
    if (_XMLDOMNodeListBox)
        _XMLDOMNodeListBox->SelectNodeByXMLMoodyPint(XMLMoodyPint);
}

void CyXPathEvaluatorSyncControl::SetFocus() {
    if (_XMLDOMNodeListBox)
        _XMLDOMNodeListBox->SetFocus();
}

bool CyXPathEvaluatorSyncControl::getActive() { return _XMLDOMNodeListBox && _XMLDOMNodeListBox->isVisible(); }

// True only while the list holds at least one node, so an empty result and a failed evaluation
// both count as no data.
bool CyXPathEvaluatorSyncControl::getData() {
    return _XMLDOMNodeListBox && _XMLDOMNodeListBox->getXMLDOMNodesCount() != 0;
}

bool CyXPathEvaluatorSyncControl::getFocused() { return _XMLDOMNodeListBox && _XMLDOMNodeListBox->Focused(); }

QString CyXPathEvaluatorSyncControl::getJSONRoute() {
    // No list and no selected route both end as an empty string, so callers need no null test
    // here.
    const Ref<IyJSONRoute> route = _XMLDOMNodeListBox ? _XMLDOMNodeListBox->getFirstSelectedJSONRoute() : nullptr;
    return route ? route->getJSONRoute() : QString();
}

Ref<IyXMLAddress> CyXPathEvaluatorSyncControl::getXMLAddressWithText() {
    return _XMLDOMNodeListBox ? _XMLDOMNodeListBox->getXMLAddressWithTextOfFirstSelectedXMLDOMNode() : nullptr;
}

Ref<IyXMLMoodyPint> CyXPathEvaluatorSyncControl::getXMLMoodyPint() {
    return _XMLDOMNodeListBox ? _XMLDOMNodeListBox->getXMLMoodyPintOfFirstSelectedXMLDOMNode() : nullptr;
}

bool CyXPathEvaluatorSyncControl::getSupportsXMLMoodyPint() {
    return _XMLDOMNodeListBox && _XMLDOMNodeListBox->getSupportsXMLMoodyPint();
}

QString CyXPathEvaluatorSyncControl::getXPath2() { return _XPathEditor ? _XPathEditor->getText() : QString(); }

void CyXPathEvaluatorSyncControl::setOnSelectionChanged(const TySelectionChangedEvent &Value) {
    CySyncControlNIL::setOnSelectionChanged(Value);
    if (!_XMLDOMNodeListBox)
        return;
    if (!Value) {
        _XMLDOMNodeListBox->OnFocusChanged = nullptr;
        _XMLDOMNodeListBox->OnSelectItem = nullptr;
        return;
    }
    _XMLDOMNodeListBox->OnFocusChanged = [this](TWinControlW *) {
        // The event is passed on only if the list has the focus by then; losing the focus is not
        // reported as a selection.
        if (const TySelectionChangedEvent handler = getOnSelectionChanged(); handler && getFocused())
            handler(this);
    };
    // Has no focus test, unlike the event above: a selected item is reported wherever the focus
    // is.
    _XMLDOMNodeListBox->OnSelectItem = [this](QObject *, int32_t, bool) {
        if (const TySelectionChangedEvent handler = getOnSelectionChanged())
            handler(this);
    };
}

void CyXPathEvaluatorSyncControl::ChangeOrUndoEvent() {
    // Has to come before the handler, which may ask for the ID. With the page at ID 7, an edit
    // sets -1, and a new evaluation for 7 is no longer skipped as already shown.
    _XPathEvaluator->setUniqueCurrentID(-1);
    if (const TyTextChangedEvent handler = getOnTextChanged())
        handler(this);
}

void CyXPathEvaluatorSyncControl::LeftButtonDoubleClickEvent() {
    // Double clicks are dropped while the synchronizing flag is set, so the focus does not move in
    // the middle of a pass.
    if (_XPathEvaluatorIsSynchronizing)
        return;
    FocusActiveEditor();
}
