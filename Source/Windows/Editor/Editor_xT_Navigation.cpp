// The editor's element navigation, selection by address and links: its
// members of those names hand their work to the navigation.
#include "Windows/Editor/Editor_xT.h"

// Offers element navigation, selection by location or address, XPath copying and link following as
// editor members. Each call goes to _Navigation with its arguments and result unchanged, so a
// change in behaviour belongs there.
bool TxEditor::GoToBeginOfCurrentElement() { return _Navigation.GoToBeginOfCurrentElement(); }

bool TxEditor::GoToEndOfCurrentElement() { return _Navigation.GoToEndOfCurrentElement(); }

bool TxEditor::SelectCurrentElement() { return _Navigation.SelectCurrentElement(); }

// CHead comes before LHead, the reverse of the line-first order SelectTop11 takes in GoToMarker.
// Both are int32_t, so swapped arguments compile without complaint.
bool TxEditor::SelectRestOfElement(int32_t CHead, int32_t LHead) {
    return _Navigation.SelectRestOfElement(CHead, LHead);
}

bool TxEditor::SelectByXMLMoodyLocationNoText(const Ref<IyXMLMoodyLocationNoText> &XMLMoodyLocationNoText) {
    return _Navigation.SelectByXMLMoodyLocationNoText(XMLMoodyLocationNoText);
}

bool TxEditor::SelectByXMLMoodyPint(const Ref<IyXMLMoodyPint> &XMLMoodyPint) {
    return _Navigation.SelectByXMLMoodyPint(XMLMoodyPint);
}

Ref<IyXMLMoodyLocationNoText> TxEditor::getXMLMoodyLocationNoText() { return _Navigation.getXMLMoodyLocationNoText(); }

Ref<IyXMLMoodyPint> TxEditor::getXMLMoodyPint() { return _Navigation.getXMLMoodyPint(); }

bool TxEditor::SelectElementByJSONAddress(const Ref<IyJSONAddress> &JSONAddress) {
    return _Navigation.SelectElementByJSONAddress(JSONAddress);
}

bool TxEditor::SelectElementByXMLAddressWithText(const Ref<IyXMLAddress> &XMLAddressWithText) {
    return _Navigation.SelectElementByXMLAddressWithText(XMLAddressWithText);
}

bool TxEditor::CopyXPath(const QString &PrefixDefaultNamespace) {
    return _Navigation.CopyXPath(PrefixDefaultNamespace);
}

bool TxEditor::FollowHyperlink() { return _Navigation.FollowHyperlink(); }

// The pointing-hand cursor does not come from this query: UpdateVisualMouseCursor calls
// DetectHyperlinkUnderMouse on the same object.
bool TxEditor::getCanFollowHyperlink() { return _Navigation.getCanFollowHyperlink(); }
