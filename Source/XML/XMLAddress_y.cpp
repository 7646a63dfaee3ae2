/*
 * Holds a node's position as a list of integers with text flags, or a Saxon location with an empty
 * list, and renders the list as text.
 */
#include "XML/XMLAddress_y.h"

CyXMLAddress::CyXMLAddress(const Ref<IyFastIntegerList> &Address, bool IgnoreSiblingText, bool IsTextNode,
                           bool IsTextNodeWhitespaceOnly)
    : _IgnoreSiblingText(IgnoreSiblingText), _IsTextNode(IsTextNode),
      _IsTextNodeWhitespaceOnly(IsTextNodeWhitespaceOnly) {
    // The caller's list is shared here, not copied, so later changes to it show in this address. A
    // null list becomes an empty one, which getToStr relies on.
    if (!IsTextNodeWhitespaceOnly) {
        _Address = Address ? Address : Ref<IyFastIntegerList>(New<CyFastIntegerList>());
        return;
    }
    // The caller keeps its list unchanged: the raised entry lives in a copy.
    _Address = Address ? Address->Clone() : Ref<IyFastIntegerList>(New<CyFastIntegerList>());
    const int32_t n = _Address->getCount();
    // For whitespace-only text {1, 3} becomes {1, 4}; an empty list has no last entry to raise.
    if (n > 0)
        _Address->setValues(n - 1, _Address->getValues(n - 1) + 1);
}

CyXMLAddress::CyXMLAddress(const Ref<IyXMLSaxonLocation> &XMLSaxonLocation)
    : _Address(New<CyFastIntegerList>()), _XMLSaxonLocation(XMLSaxonLocation) {}

QString CyXMLAddress::getToStr() {
    QString text;
    for (int32_t i = 0; i < _Address->getCount(); ++i) {
        if (i > 0)
            text += QLatin1String(", ");
        text += QString::number(_Address->getValues(i));
    }
    // The whitespace flag counts only for a text node: {1, 4} with both flags gives "1, 4 (text
    // whitespace only)".
    if (!_IsTextNode)
        return text + QLatin1String(" (no text)");
    return text + (_IsTextNodeWhitespaceOnly ? QLatin1String(" (text whitespace only)") : QLatin1String(" (text)"));
}
