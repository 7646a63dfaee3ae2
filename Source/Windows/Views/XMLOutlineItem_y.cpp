#include "Windows/Views/XMLOutlineItem_y.h"

uint32_t CyXMLOutlineItem::getChildNodesLength() {
    if (_ChildNodesLength == 0)
        return 0;
    if (!_XMLDOMNode || _XMLDOMNode->getNodeType() != TyDOMNodeType::ntElement) {
        _ChildNodesLength = 0;
        return 0;
    }
    for (Ref<IyDOMNode> child = _XMLDOMNode->getFirstChild(); child; child = child->getNextSibling()) {
        const TyDOMNodeType type = child->getNodeType();
        if (type != TyDOMNodeType::ntText && type != TyDOMNodeType::ntEntityReference) {
            const Ref<IyDOMNodeList> children = _XMLDOMNode->getChildNodes();
            return children ? uint32_t(children->getLength()) : 0;
        }
    }
    _ChildNodesLength = 0;
    return 0;
}

Ref<IyDOMNode> CyXMLOutlineItem::getChildNodes(int32_t Index) {
    const Ref<IyDOMNodeList> children = _XMLDOMNode ? _XMLDOMNode->getChildNodes() : nullptr;
    return children ? children->getItem(Index) : nullptr;
}
