#include "Windows/Views/XMLOutlineItem_y.h"

bool CyXMLOutlineItem::FindOtherThanText() {
    if (_ChildNodesLength == 0)
        return false;
    if (_XMLDOMNode && _XMLDOMNode->getNodeType() == TyDOMNodeType::ntElement)
        for (Ref<IyDOMNode> child = _XMLDOMNode->getFirstChild(); child; child = child->getNextSibling()) {
            const TyDOMNodeType type = child->getNodeType();
            if (type != TyDOMNodeType::ntText && type != TyDOMNodeType::ntEntityReference)
                return true;
        }
    _ChildNodesLength = 0;
    return false;
}

uint32_t CyXMLOutlineItem::getChildNodesLength() {
    if (!FindOtherThanText())
        return 0;
    const Ref<IyDOMNodeList> children = _XMLDOMNode->getChildNodes();
    return children ? uint32_t(children->getLength()) : 0;
}

// A child found is in the node's child list, so the count is above 0.
bool CyXMLOutlineItem::getHasChildNodes() { return FindOtherThanText(); }

Ref<IyDOMNode> CyXMLOutlineItem::getChildNodes(int32_t Index) {
    const Ref<IyDOMNodeList> children = _XMLDOMNode ? _XMLDOMNode->getChildNodes() : nullptr;
    return children ? children->getItem(Index) : nullptr;
}
