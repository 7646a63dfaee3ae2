/*
 * Answers questions about nodes of MSXML trees, searches XPath results, and normalises the text of
 * loaded documents. Selection is handed to a fresh XPath processor, while the sibling index and
 * the owner of an attribute are found by small XPath queries on the node itself. The normaliser
 * walks a tree depth first and changes it in place, so node references held from before may point
 * at nodes no longer in the tree. The node services are reached through a facade that has to be
 * filled at start-up.
 */
#include "XMLProcessor/MSXMLDOM_y.h"

#include "XMLProcessor/MS6XPathProcessor_y.h"

bool CyMSXMLDOM::AreSame(const Ref<IyDOMNode> &XMLDOMNode1, const Ref<IyDOMNode> &XMLDOMNode2) {
    return XMLDOMNode1 == XMLDOMNode2;
}

bool CyMSXMLDOM::Find(const Ref<IyDOMNode> &, const Ref<IyXMLMoodyLocationNoText> &, int32_t &) {
    throw CyShouldNeverHappenException();
}

bool CyMSXMLDOM::Find(const Ref<IyDOMNode> &, const Ref<IyXMLMoodyPint> &, int32_t &) {
    throw CyShouldNeverHappenException();
}

// The error is received and dropped, so a caller can tell a failed expression (null) from an empty
// result but can't learn the reason.
Ref<IXMLDOMXPathList> CyMSXMLDOM::SelectNodes(const Ref<IyDOMNode> &XMLDOMNode, const QString &XPath,
                                              const Ref<IyXMLPrefixMappings> &XMLPrefixMappings) {
    Ref<IyXMLErr> dropped;
    return New<CyMS6XPathProcessor>()->EvaluateFromXMLInputTree(XPath, XMLDOMNode, XMLPrefixMappings, dropped);
}

// One-based position among the siblings with the same local name and namespace; the prefix plays
// no part. In "<a/><b/><a/>" the second a has one such predecessor and gets 2. Null and nodes
// other than elements give 0.
int32_t CyMSXMLDOM::GetElementSiblingIndex(const Ref<IyDOMNode> &XMLDOMNode) {
    if (!XMLDOMNode || XMLDOMNode->getNodeType() != TyDOMNodeType::ntElement)
        return 0;
    // Comparing local-name() and namespace-uri() needs no prefix to be bound. Both values go into
    // one arg call, so a "%2" inside the first is not replaced in turn.
    const QString xpath = QStringLiteral("preceding-sibling::*[(local-name()=%1) and (namespace-uri()=%2)]")
                              .arg(XPathStringLiteral(XMLDOMNode->getBaseName()),
                                   XPathStringLiteral(XMLDOMNode->getNamespaceURI()));
    return 1 + XMLDOMNode->selectNodes(xpath)->getLength();
}

QString CyMSXMLDOM::GetNodeValue(const Ref<IyDOMNode> &XMLDOMNode) {
    return XMLDOMNode ? XMLDOMNode->getNodeValue() : QString();
}

QString CyMSXMLDOM::GetNodeValueSHORT(const Ref<IyDOMNode> &XMLDOMNode) {
    return yString::Trim(GetNodeValue(XMLDOMNode));
}

Ref<IyDOMNode> CyMSXMLDOM::GetOwnerNode(const Ref<IyDOMNode> &XMLDOMNode) {
    if (!XMLDOMNode)
        return nullptr;
    // In the DOM an attribute has no parent node, so its element is reached by the XPath parent
    // step instead.
    if (XMLDOMNode->getNodeType() == TyDOMNodeType::ntAttribute) {
        try {
            return XMLDOMNode->selectSingleNode(QStringLiteral(".."));
        } catch (const EOleException &) {
            // A free attribute has no owner: none, as the contract says.
            return nullptr;
        }
    }
    return XMLDOMNode->getParentNode();
}

// A node with children is judged by them alone, recursively, and the first one with other content
// ends the search. Comments count by their text: "<a> <!--x--></a>" gives false. Null counts as
// whitespace only.
bool CyMSXMLDOM::IsWhitespaceOnly(const Ref<IyDOMNode> &XMLDOMNode) {
    if (!XMLDOMNode)
        return true;
    if (XMLDOMNode->hasChildNodes()) {
        for (Ref<IyDOMNode> child = XMLDOMNode->getFirstChild(); child; child = child->getNextSibling())
            if (!IsWhitespaceOnly(child))
                return false;
        return true;
    }
    return IsDOMWhitespaceOnlyText(XMLDOMNode->getNodeValue());
}

// Linear search by node identity, not by content; null or a node outside the list gives -1.
int32_t CyMSXPathList::Find(const Ref<IyDOMNode> &XMLDOMNode) {
    if (!XMLDOMNode)
        return -1;
    const int32_t n = _XMLDOMNodeList->getLength();
    for (int32_t i = 0; i < n; ++i)
        if (_XMLDOMNodeList->getItem(i) == XMLDOMNode)
            return i;
    return -1;
}

int32_t CyMSXPathList::Find(const Ref<IyXMLMoodyPint> &) { throw CyShouldNeverHappenException(); }

// The node must not be null. Only its descendants are rewritten, never the node itself.
void CyMSXMLDOMTextExpert::ConcatCDATAAndEntitiesAndText(const Ref<IyDOMNode> &XMLDOMNode) {
    // The DOM layer's own trees are merged on libxml2's nodes, without an
    // object for every node walked; other DOMs through their interface.
    if (MergeDOMTexts(XMLDOMNode))
        return;
    // The text a CDATA section or an entity reference stands for.
    const auto textOf = [](const Ref<IyDOMNode> &Node) {
        // An entity reference has no node value in the DOM, so its expanded text is asked for; a
        // CDATA section carries its characters as its value.
        return Node->getNodeType() == TyDOMNodeType::ntCDATASection ? Node->getNodeValue() : Node->getText();
    };
    Ref<IyDOMNode> n = XMLDOMNode->getFirstChild();
    while (n) {
        const TyDOMNodeType type = n->getNodeType();
        if (type == TyDOMNodeType::ntCDATASection || type == TyDOMNodeType::ntEntityReference) {
            const QString text = textOf(n);
            const Ref<IyDOMNode> parent = n->getParentNode();
            if (text.isEmpty()) {
                // The sibling is fetched before the removal, because a removed node no longer has
                // one.
                const Ref<IyDOMNode> next = n->getNextSibling();
                parent->removeChild(n);
                n = next;
                continue;
            }
            const Ref<IyDOMNode> replacement = n->getOwnerDocument()->createTextNode(text);
            parent->replaceChild(replacement, n);
            // Carrying on with the replacement lets it fall into the text branch below and absorb
            // its neighbours.
            n = replacement;
        }
        if (n->getNodeType() == TyDOMNodeType::ntText) {
            // The merged value is written once, after the last neighbour.
            QString value = n->getNodeValue();
            bool merged = false;
            // The next sibling is read anew from n each time, since the previous one has just been
            // removed. For "x<![CDATA[y]]>z" the value grows from "x" to "xy" to "xyz", and one
            // text node remains.
            for (Ref<IyDOMNode> next = n->getNextSibling(); next; next = n->getNextSibling()) {
                const TyDOMNodeType kind = next->getNodeType();
                if (kind == TyDOMNodeType::ntText)
                    value += next->getNodeValue();
                else if (kind == TyDOMNodeType::ntCDATASection || kind == TyDOMNodeType::ntEntityReference)
                    value += textOf(next);
                else
                    break;
                n->getParentNode()->removeChild(next);
                merged = true;
            }
            // A lone text node is left unwritten.
            if (merged)
                n->setNodeValue(value);
        } else {
            MSXMLDOMTextExpert()->ConcatCDATAAndEntitiesAndText(n);
        }
        // After a merge the next sibling, if there is one, is neither text, CDATA nor an entity
        // reference, so no two text nodes end up side by side.
        n = n->getNextSibling();
    }
}

Ref<IyMSXMLDOMTextExpert> MSXMLDOMTextExpert() {
    static const Ref<IyMSXMLDOMTextExpert> expert = New<CyMSXMLDOMTextExpert>();
    return expert;
}

// Needed before the services or their result lists are asked for their XML DOM, as they answer
// with what is installed here.
void InitializeMSXMLDOM() { SetMSXMLDOM(New<CyMSXMLDOM>()); }
void FinalizeMSXMLDOM() { SetMSXMLDOM(nullptr); }
