/*
 * Converts between a DOM node and its address, a path with one sibling count for each level.
 * AppendPath climbs from the node towards the document and appends the counts on the way back, so
 * the outermost level comes first. FindNodeByXMLAddress walks down from a root and takes, at each
 * level, the child at which the running count reaches the entry. The two directions count
 * different node kinds, so PathWeight and WalkWeight are not interchangeable. A text node is
 * located through its preceding sibling or its parent.
 */
#include "XML/XMLDOMAddress_y.h"

#include "Collections/Assert_y.h"

namespace {

bool IsXMLDeclaration(const Ref<IyDOMNode> &Node) { return Node->getNodeName() == QLatin1String("xml"); }

// What a child adds to the count of the path of CreateXMLAddressOfNode.
int32_t PathWeight(const Ref<IyDOMNode> &Node) {
    switch (Node->getNodeType()) {
    case TyDOMNodeType::ntElement:
    case TyDOMNodeType::ntComment:
        return 1;
    case TyDOMNodeType::ntProcessingInstruction:
        return IsXMLDeclaration(Node) ? 0 : 1;
    default:
        // Character data, entity references and the document type are
        // skipped; a DOM has no children of other kinds.
        return 0;
    }
}

// What a sibling adds to the count of the walk of FindNodeByXMLAddress.
int32_t WalkWeight(const Ref<IyDOMNode> &Node, bool IgnoreSiblingText) {
    switch (Node->getNodeType()) {
    case TyDOMNodeType::ntElement:
    case TyDOMNodeType::ntCDATASection:
    case TyDOMNodeType::ntEntityReference:
    case TyDOMNodeType::ntComment:
        return 1;
    case TyDOMNodeType::ntText:
        return IgnoreSiblingText ? 0 : 1;
    case TyDOMNodeType::ntProcessingInstruction:
        return IsXMLDeclaration(Node) ? 0 : 1;
    default:
        return 0;
    }
}

// In <r><a/>text<!--c--><b/></r>, r gives 1; then a, the comment and b itself make 3, so the path
// of b is 1, 3. A node that has no owner and is no document gets a single 0.
void AppendPath(const Ref<IyXMLDOM> &DOM, const Ref<IyDOMNode> &Node, const Ref<IyFastIntegerList> &Path) {
    if (!Node || Node->getNodeType() == TyDOMNodeType::ntDocument)
        return;
    const Ref<IyDOMNode> owner = DOM->GetOwnerNode(Node);
    AppendPath(DOM, owner, Path);
    int32_t count = 0;
    for (Ref<IyDOMNode> child = owner ? owner->getFirstChild() : nullptr; child; child = child->getNextSibling()) {
        count += PathWeight(child);
        // The node is counted before this test ends the loop, so the kinds that have weight are
        // numbered from 1.
        if (DOM->AreSame(child, Node))
            break;
    }
    Path->InsertAtEnd(count);
}

bool IsText(const Ref<IyDOMNode> &Node) { return Node && Node->getNodeType() == TyDOMNodeType::ntText; }

} // namespace

Ref<IyXMLAddress> CreateXMLAddressOfNode(const Ref<IyDOMNode> &Node) {
    const Ref<IyFastIntegerList> path = New<CyFastIntegerList>();
    if (!Node)
        return New<CyXMLAddress>(path, false, false, false);
    const Ref<IyXMLDOM> dom = XMLDOM()->GetXMLDOM(Node);
    bool isText = false;
    switch (Node->getNodeType()) {
    case TyDOMNodeType::ntAttribute:
        AppendPath(dom, dom->GetOwnerNode(Node), path);
        break;
    case TyDOMNodeType::ntText:
        isText = true;
        // A text ends in one more than the count of its previous sibling: behind a first child
        // <a/> with count 1 it ends in 2. As a first child it ends in 1.
        if (const Ref<IyDOMNode> previous = Node->getPreviousSibling()) {
            AppendPath(dom, previous, path);
            const int32_t n = path->getCount();
            if (n > 0)
                path->setValues(n - 1, path->getValues(n - 1) + 1);
        } else {
            AppendPath(dom, dom->GetOwnerNode(Node), path);
            path->InsertAtEnd(1);
        }
        break;
    default:
        AppendPath(dom, Node, path);
        break;
    }
    return New<CyXMLAddress>(path, false, isText, false);
}

Ref<IyDOMNode> FindNodeByXMLAddress(const Ref<IyDOMNode> &Root, const Ref<IyXMLAddress> &Address,
                                    bool DescendIntoEntityReference) {
    // The walk below gives texts no weight, so an address that counts them would lead to another
    // node.
    yAssert(Address && Address->getIgnoreSiblingText(), "XMLDOMAddress_y", __LINE__);
    const Ref<IyFastIntegerList> path = Address->getAddress();
    const int32_t n = path->getCount();
    const bool isText = Address->getIsTextNode();
    const int32_t last = n > 0 ? path->getValues(n - 1) : 0;
    // A text address ending in 0 stops at the parent.
    const int32_t walked = isText && n > 0 && last == 0 ? n - 1 : n;

    Ref<IyDOMNode> current = Root;
    for (int32_t i = 0; i < walked && current; ++i) {
        const int32_t entry = path->getValues(i);
        int32_t count = 0;
        Ref<IyDOMNode> found;
        for (Ref<IyDOMNode> sibling = current->getFirstChild(); sibling; sibling = sibling->getNextSibling()) {
            count += WalkWeight(sibling, true);
            // The first sibling to reach the entry is taken. With the children text, a, comment,
            // the entry 2 gives the comment; 0 can match only a weightless first child.
            if (count == entry) {
                found = sibling;
                break;
            }
        }
        current = found;
    }
    // A stale address: the path led past the children of a level.
    if (!current)
        return nullptr;

    if (isText) {
        // The walk stopped at the parent, so the text can only be its first child; failing that,
        // the parent itself is the answer.
        if (last == 0) {
            const Ref<IyDOMNode> first = current->getFirstChild();
            return IsText(first) ? first : current;
        }
        // The last entry led to the node in front of the text. When no text follows it, its parent
        // is returned.
        const Ref<IyDOMNode> next = current->getNextSibling();
        return IsText(next) ? next : current->getParentNode();
    }
    if (DescendIntoEntityReference && current->getNodeType() == TyDOMNodeType::ntEntityReference)
        return current->getFirstChild();
    return current;
}
