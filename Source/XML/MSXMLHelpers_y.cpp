#include "XML/MSXMLHelpers_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"

namespace {

static const ResourceString SCannotRemoveElement("MSXMLHelpers_y", "Cannot remove element.");
static const ResourceString SCannotRemoveNode("MSXMLHelpers_y", "Cannot remove node.");
static const ResourceString SCannotRemoveNodes("MSXMLHelpers_y", "Cannot remove nodes.");
static const ResourceString SCannotReplaceNodeByChildren("MSXMLHelpers_y", "Cannot replace node by children.");
static const ResourceString SCannotReplaceNodesByChildren("MSXMLHelpers_y", "Cannot replace nodes by children.");

template <class F> void ForEach(const Ref<IyDOMNodeList> &NodeList, F &&Action) {
    const int32_t count = NodeList->getLength();
    for (int32_t i = 0; i < count; ++i)
        Action(NodeList->getItem(i));
}

} // namespace

int32_t GetNamespaceDeclarationKind(const QString &Name) {
    if (Name == u"xmlns")
        return 1;
    return Name.startsWith(QStringLiteral("xmlns:")) ? 2 : 0;
}

void RenameElement(Ref<IyDOMNode> &Element, const QString &NewName) {
    const Ref<IyDOMNode> parent = Element ? Element->getParentNode() : Ref<IyDOMNode>();
    if (!parent)
        throw QuintleException(SCannotRemoveElement.get());
    const Ref<IyDOMNode> renamed = Element->getOwnerDocument()->createNode(Element->getNodeType(), NewName,
                                                                           Element->getNamespaceURI());
    MoveAttributes(Element, renamed);
    MoveChildNodes(Element, renamed, nullptr);
    parent->replaceChild(renamed, Element);
    Element = renamed;
}

void RemoveNode(const Ref<IyDOMNode> &Node) {
    const Ref<IyDOMNode> parent = Node ? Node->getParentNode() : Ref<IyDOMNode>();
    if (!parent)
        throw QuintleException(SCannotRemoveNode.get());
    parent->removeChild(Node);
}

void RemoveNodes(const Ref<IyDOMNodeList> &NodeList) {
    if (!NodeList)
        throw QuintleException(SCannotRemoveNodes.get());
    ForEach(NodeList, [](const Ref<IyDOMNode> &N) { RemoveNode(N); });
}

void RemoveChildNodes(const Ref<IyDOMNode> &Node) {
    while (const Ref<IyDOMNode> child = Node->getFirstChild())
        Node->removeChild(child);
}

void WrapChildrenInElement(const Ref<IyDOMNode> &Node, const QString &Name, const QString &NamespaceURI) {
    const Ref<IyDOMNode> wrapper = Node->getOwnerDocument()->createNode(TyDOMNodeType::ntElement, Name, NamespaceURI);
    MoveChildNodes(Node, wrapper, nullptr);
    Node->appendChild(wrapper);
}

void WrapChildrenInElementForEach(const Ref<IyDOMNodeList> &NodeList, const QString &Name,
                                  const QString &NamespaceURI) {
    ForEach(NodeList, [&](const Ref<IyDOMNode> &N) { WrapChildrenInElement(N, Name, NamespaceURI); });
}

void ReplaceNodeByChildren(const Ref<IyDOMNode> &Node) {
    const Ref<IyDOMNode> parent = Node ? Node->getParentNode() : Ref<IyDOMNode>();
    if (!parent)
        throw QuintleException(SCannotReplaceNodeByChildren.get());
    MoveChildNodes(Node, parent, Node);
    parent->removeChild(Node);
}

void ReplaceNodesByChildren(const Ref<IyDOMNodeList> &NodeList) {
    if (!NodeList)
        throw QuintleException(SCannotReplaceNodesByChildren.get());
    ForEach(NodeList, [](const Ref<IyDOMNode> &N) { ReplaceNodeByChildren(N); });
}

void MoveAttributes(const Ref<IyDOMNode> &Source, const Ref<IyDOMNode> &Destination) {
    const Ref<IyDOMNamedNodeMap> from = Source->getAttributes();
    const Ref<IyDOMNamedNodeMap> to = Destination->getAttributes();
    // The attributes first, so that the declarations they used are free to
    // go after them.
    for (int32_t i = 0; i < from->getLength();) {
        const QString name = from->getItem(i)->getNodeName();
        if (GetNamespaceDeclarationKind(name) != 0)
            ++i;
        else
            to->setNamedItem(from->removeNamedItem(name));
    }
    int32_t kept = 0;
    while (from->getLength() > kept) {
        const Ref<IyDOMNode> first = from->getItem(kept);
        const QString name = first->getNodeName();
        // A declaration belongs to its element: the destination gets its own.
        const Ref<IyDOMAttribute> declaration = Destination->getOwnerDocument()->createAttribute(name);
        declaration->setValue(first->getNodeValue());
        to->setNamedItem(declaration);
        try {
            from->removeNamedItem(name);
        } catch (const EOleException &) {
            // The source's own name or content still uses it: it stays there too.
            ++kept;
        }
    }
}

void MoveChildNodes(const Ref<IyDOMNode> &Source, const Ref<IyDOMNode> &Destination, const Ref<IyDOMNode> &RefNode) {
    while (const Ref<IyDOMNode> child = Source->getFirstChild()) {
        Source->removeChild(child);
        Destination->insertBefore(child, RefNode);
    }
}
