/*
 * Walks backwards from a node through its siblings, adding to a count where a subclass says so.
 * CountXMLDOMNode picks a method by node type, and that method passes the sibling before back to
 * CountXMLDOMNode until none is left. On the way an entity reference is entered from its last
 * child, and the walk comes out again in front of the reference. The element counter is the
 * exception: it loops over the siblings itself.
 */
#include "XML/XPathSiblingCounter_y.h"

namespace {

// Null gives false, which ends the loop in CountRun at the first sibling.
bool IsTextLike(const Ref<IyDOMNode> &Node) {
    if (!Node)
        return false;
    const TyDOMNodeType t = Node->getNodeType();
    return t == TyDOMNodeType::ntText || t == TyDOMNodeType::ntCDATASection || t == TyDOMNodeType::ntEntityReference;
}

} // namespace

void CyXPathSiblingCounter::CountXMLDOMNode(const Ref<IyDOMNode> &XMLDOMParent, const Ref<IyDOMNode> &Node,
                                            int32_t &Count) {
    if (!Node) {
        // Past the first sibling inside an entity's expansion: on before it.
        if (XMLDOMParent && XMLDOMParent->getNodeType() == TyDOMNodeType::ntEntityReference)
            CountXMLDOMNode(XMLDOMParent->getParentNode(), XMLDOMParent->getPreviousSibling(), Count);
        return;
    }
    // The parent is read afresh from the node, so after entering or leaving an expansion the
    // methods get the right one.
    const Ref<IyDOMNode> parent = Node->getParentNode();
    switch (Node->getNodeType()) {
    case TyDOMNodeType::ntElement:
        CountXMLDOMElement(parent, Node, Count);
        break;
    case TyDOMNodeType::ntText:
        CountXMLDOMText(parent, Node, Count);
        break;
    case TyDOMNodeType::ntCDATASection:
        CountXMLDOMCDATASection(parent, Node, Count);
        break;
    case TyDOMNodeType::ntEntityReference:
        CountXMLDOMEntityReference(parent, Node, Count);
        break;
    case TyDOMNodeType::ntProcessingInstruction:
        CountXMLDOMProcessingInstruction(parent, Node, Count);
        break;
    case TyDOMNodeType::ntComment:
        CountXMLDOMComment(parent, Node, Count);
        break;
    case TyDOMNodeType::ntDocumentType:
        CountXMLDOMDocumentType(parent, Node, Count);
        break;
    default:
        throw CyShouldNeverHappenException();
    }
}

// CountXMLDOMNode has no case that leads here or to CountXMLDOMDocument: in the DOM neither an
// attribute nor a document has siblings.
void CyXPathSiblingCounter::CountXMLDOMAttribute(const Ref<IyDOMNode> &, const Ref<IyDOMNode> &, int32_t &) {
    throw CyShouldNeverHappenException();
}

void CyXPathSiblingCounter::CountXMLDOMDocument(const Ref<IyDOMNode> &, const Ref<IyDOMNode> &, int32_t &) {
    throw CyShouldNeverHappenException();
}

// Defines a method that skips its node. The parent goes along because the previous sibling may be
// null, and CountXMLDOMNode then needs the parent to find its way out of an expansion.
#define BACKWARDS(Name)                                                                                                \
    void CyXPathSiblingCounter::Name(const Ref<IyDOMNode> &XMLDOMParent, const Ref<IyDOMNode> &Node, int32_t &Count) { \
        CountXMLDOMNode(XMLDOMParent, Node->getPreviousSibling(), Count);                                              \
    }
BACKWARDS(CountXMLDOMCDATASection)
BACKWARDS(CountXMLDOMComment)
BACKWARDS(CountXMLDOMDocumentType)
BACKWARDS(CountXMLDOMElement)
BACKWARDS(CountXMLDOMProcessingInstruction)
BACKWARDS(CountXMLDOMText)
#undef BACKWARDS

void CyXPathSiblingCounter::CountXMLDOMEntityReference(const Ref<IyDOMNode> &, const Ref<IyDOMNode> &Node,
                                                       int32_t &Count) {
    // The reference itself is passed as the parent. If it has no children, the null last child
    // sends the walk straight on to the sibling before the reference.
    CountXMLDOMNode(Node, Node->getLastChild(), Count);
}

// Ignores the walk's arguments and sets Count instead of adding to it. Prefixes don't matter, only
// base name and namespace: for the last of the siblings a, b, a the index is 2. Entity references
// are passed over without looking inside.
void CyXPathXMLDOMElementCounter::CountXMLDOMElement(const Ref<IyDOMNode> &, const Ref<IyDOMNode> &, int32_t &Count) {
    const QString name = _XMLDOMNode->getBaseName(), ns = _XMLDOMNode->getNamespaceURI();
    int32_t index = 1;
    for (Ref<IyDOMNode> n = _XMLDOMNode->getPreviousSibling(); n; n = n->getPreviousSibling())
        if (n->getNodeType() == TyDOMNodeType::ntElement && n->getBaseName() == name && n->getNamespaceURI() == ns)
            ++index;
    Count = index;
}

// Counts the run once, then skips the rest of it before walking on. With text, CDATA, comment,
// text and a start at the last text, Count becomes 1, the comment is passed, the CDATA makes it 2
// and the first text is skipped as part of that run.
void CyXPathTextRunCounter::CountRun(const Ref<IyDOMNode> &XMLDOMParent, const Ref<IyDOMNode> &Node, int32_t &Count) {
    ++Count;
    Ref<IyDOMNode> before = Node->getPreviousSibling();
    while (IsTextLike(before))
        before = before->getPreviousSibling();
    CountXMLDOMNode(XMLDOMParent, before, Count);
}

void CyXPathTextRunCounter::CountXMLDOMText(const Ref<IyDOMNode> &P, const Ref<IyDOMNode> &N, int32_t &C) {
    CountRun(P, N, C);
}
void CyXPathTextRunCounter::CountXMLDOMCDATASection(const Ref<IyDOMNode> &P, const Ref<IyDOMNode> &N, int32_t &C) {
    CountRun(P, N, C);
}
// Replaces the base's step into the expansion: here the whole reference is one piece of a run.
void CyXPathTextRunCounter::CountXMLDOMEntityReference(const Ref<IyDOMNode> &P, const Ref<IyDOMNode> &N, int32_t &C) {
    CountRun(P, N, C);
}

// The target is not compared, so instructions with different targets share one numbering.
void CyXPathXMLDOMProcessingInstructionCounter::CountXMLDOMProcessingInstruction(const Ref<IyDOMNode> &XMLDOMParent,
                                                                                 const Ref<IyDOMNode> &Node,
                                                                                 int32_t &Count) {
    ++Count;
    CountXMLDOMNode(XMLDOMParent, Node->getPreviousSibling(), Count);
}

// With comment, reference, comment, where the reference expands to one more comment, the last one
// gets 3: itself, the one inside and the one in front.
void CyXPathXMLDOMCommentCounter::CountXMLDOMComment(const Ref<IyDOMNode> &XMLDOMParent, const Ref<IyDOMNode> &Node,
                                                     int32_t &Count) {
    ++Count;
    CountXMLDOMNode(XMLDOMParent, Node->getPreviousSibling(), Count);
}
