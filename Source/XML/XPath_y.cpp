/*
 * Builds an XPath for a DOM node and, separately, the node's position among its like siblings.
 * GetXPathOfNode climbs from the node to the document and puts the step from StepOf in front of
 * the path at each level; the steps carry no positions. GetXPathPositionOfNode picks a sibling
 * counter by node type and returns its count as text.
 */
#include "XML/XPath_y.h"

#include "XML/XPathSiblingCounter_y.h"

// Gives 1 for the default declaration "xmlns", 2 for a prefixed one such as "xmlns:p" and 0 for
// other attributes. The colon matters: "xmlnsp" is an ordinary attribute and gives 0.
int32_t GetNamespaceDeclarationKind(const Ref<IyDOMNode> &Attribute) {
    const QString name = Attribute->getNodeName();
    if (name == QLatin1String("xmlns"))
        return 1;
    return name.startsWith(QLatin1String("xmlns:")) ? 2 : 0;
}

namespace {

QString StepOf(const Ref<IyDOMNode> &Node, const QString &PrefixDefaultNamespace) {
    switch (Node->getNodeType()) {
    case TyDOMNodeType::ntElement: {
        const QString name = Node->getNodeName();
        // In XPath 1.0 a name without a prefix means no namespace, so an element in a default
        // namespace needs one to be found. With "d" as PrefixDefaultNamespace, such an element b
        // gives "/d:b"; without it the step is just "/b".
        if (!Node->getNamespaceURI().isEmpty() && name == Node->getBaseName() && !PrefixDefaultNamespace.isEmpty())
            return u'/' + PrefixDefaultNamespace + u':' + name;
        return u'/' + name;
    }
    case TyDOMNodeType::ntAttribute:
        switch (GetNamespaceDeclarationKind(Node)) {
        case 1:
            // The namespace node of a default declaration has an empty name in XPath, so without a
            // prefix to stand in for it a test on name() has to select it.
            return PrefixDefaultNamespace.isEmpty() ? QStringLiteral("/namespace::*[name()=\"\"]")
                                                    : QStringLiteral("/namespace::") + PrefixDefaultNamespace;
        case 2:
            return QStringLiteral("/namespace::") + Node->getBaseName();
        default:
            return QStringLiteral("/@") + Node->getNodeName();
        }
    case TyDOMNodeType::ntText:
    case TyDOMNodeType::ntCDATASection:
    case TyDOMNodeType::ntEntityReference:
        // Text adds no step, so the path of a text inside /a/b is "/a/b", the same as its
        // parent's.
        return QString();
    case TyDOMNodeType::ntProcessingInstruction:
        return QStringLiteral("/processing-instruction()");
    case TyDOMNodeType::ntComment:
        return QStringLiteral("/comment()");
    default:
        throw CyShouldNeverHappenException();
    }
}

} // namespace

QString GetXPathOfNode(const Ref<IyDOMNode> &Node, const QString &PrefixDefaultNamespace) {
    if (!Node)
        return QString();
    // The document needs its own answer because the loop below stops at it without adding
    // anything.
    if (Node->getNodeType() == TyDOMNodeType::ntDocument)
        return QStringLiteral("/");
    QString path;
    Ref<IyDOMNode> node = Node;
    // A detached node ends the walk with the path built so far.
    while (node && node->getNodeType() != TyDOMNodeType::ntDocument) {
        if (node->getNodeType() == TyDOMNodeType::ntAttribute) {
            path.prepend(StepOf(node, PrefixDefaultNamespace));
            // An attribute has no parent node in the DOM, so the climb goes on through its owner
            // element. For attribute c of b in a, the path grows from "/@c" to "/b/@c" to
            // "/a/b/@c".
            const Ref<IyDOMAttribute> attribute = node.as<IyDOMAttribute>();
            node = attribute ? attribute->getOwnerElement() : Ref<IyDOMNode>();
            continue;
        }
        if (node->getNodeType() != TyDOMNodeType::ntEntityReference)
            path.prepend(StepOf(node, PrefixDefaultNamespace));
        node = node->getParentNode();
    }
    return path;
}

// Node must not be null. The number comes without brackets; attributes, documents and document
// types have no position here and raise.
QString GetXPathPositionOfNode(const Ref<IyDOMNode> &Node) {
    int32_t count = 0;
    Ref<IyXPathSiblingCounter> counter;
    switch (Node->getNodeType()) {
    case TyDOMNodeType::ntElement:
        counter = New<CyXPathXMLDOMElementCounter>(Node);
        break;
    case TyDOMNodeType::ntText:
        counter = New<CyXPathXMLDOMTextCounter>(Node);
        break;
    case TyDOMNodeType::ntCDATASection:
        counter = New<CyXPathXMLDOMCDATASectionCounter>(Node);
        break;
    case TyDOMNodeType::ntEntityReference:
        counter = New<CyXPathXMLDOMEntityReferenceCounter>(Node);
        break;
    case TyDOMNodeType::ntProcessingInstruction:
        counter = New<CyXPathXMLDOMProcessingInstructionCounter>(Node);
        break;
    case TyDOMNodeType::ntComment:
        counter = New<CyXPathXMLDOMCommentCounter>(Node);
        break;
    default:
        throw CyShouldNeverHappenException();
    }
    // The walk begins at the node itself with a count of zero, so the node is included and the
    // first of its kind gets "1".
    counter->CountXMLDOMNode(Node->getParentNode(), Node, count);
    return QString::number(count);
}
