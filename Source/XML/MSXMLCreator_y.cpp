/*
 * Configures DOM documents and builds DOM nodes by way of the current MSXML factory. New elements,
 * attributes and text nodes come from one private document. The CreateElement overloads with
 * attribute pairs meet in NewElement, which puts the attributes on through setAttribute, while the
 * format overload parses its text into that same document and hands out a clone. Sort reads its
 * keys through getAttribute and reorders the live children.
 */
#include "XML/MSXMLCreator_y.h"

#include <mutex>

// The factory that is current at construction makes the private document; a later Select or Add on
// the factories does not replace it. The settings are in place before any loadXML, so the format
// overload drops whitespace-only text and neither resolves externals nor validates.
CyMSXMLCreator::CyMSXMLCreator() : XMLDOMDocument(MSXMLFactories()->getCurrent()->CreateXMLDOMDocument()) {
    XMLDOMDocument->setPreserveWhiteSpace(false);
    XMLDOMDocument->setResolveExternals(false);
    XMLDOMDocument->setValidateOnParse(false);
}

Ref<IyDOMDocument> CyMSXMLCreator::CreateXMLDOMDocument(bool FreeThreaded, bool PreserveWhitespace,
                                                        bool ResolveExternals, bool ValidateOnParse, bool NewParser) {
    // The factory is asked for on each call, so a changed selection takes effect with the next
    // document.
    Ref<IyMSXMLFactory> factory = MSXMLFactories()->getCurrent();
    Ref<IyDOMDocument> doc = FreeThreaded ? factory->CreateFreeThreadedXMLDOMDocument()
                                          : factory->CreateXMLDOMDocument();
    // Without async a load returns only when it has finished, so its result and parse error can be
    // read straight after it.
    doc->setAsync(false);
    doc->setPreserveWhiteSpace(PreserveWhitespace);
    doc->setResolveExternals(ResolveExternals);
    doc->setProperty(QStringLiteral("NewParser"), NewParser);
    doc->setProperty(QStringLiteral("SelectionLanguage"), QStringLiteral("XPath"));
    doc->setValidateOnParse(ValidateOnParse);
    return doc;
}

Ref<IySchemaCollection> CyMSXMLCreator::CreateXMLDOMSchemaCache() {
    return MSXMLFactories()->getCurrent()->CreateXMLDOMSchemaCache();
}

Ref<IyDOMNode> CyMSXMLCreator::CreateAttribute(const Ref<IyDOMNode> &Element, const QString &AttributeName,
                                               const QString &AttributeValue) {
    setAttribute(Element, AttributeName, AttributeValue);
    return Element;
}

Ref<IyDOMNode> CyMSXMLCreator::NewElement(const QString &ElementName,
                                          const std::vector<std::pair<QString, QString>> &Attributes,
                                          const QString &NamespaceURI) {
    // NamespaceURI goes to the element alone; setAttribute makes its attributes from a name only.
    Ref<IyDOMNode> element = XMLDOMDocument->createNode(TyDOMNodeType::ntElement, ElementName, NamespaceURI);
    // The pairs go on in order, so a repeated name keeps its last value: ("a", "1") followed by
    // ("a", "2") leaves a="2".
    for (const auto &a : Attributes)
        setAttribute(element, a.first, a.second);
    return element;
}

Ref<IyDOMNode> CyMSXMLCreator::CreateElement(const QString &ElementName, const QString &Attribute1Name,
                                             const QString &Attribute1Value, const QString &Attribute2Name,
                                             const QString &Attribute2Value, const QString &Attribute3Name,
                                             const QString &Attribute3Value, const QString &Attribute4Name,
                                             const QString &Attribute4Value, const QString &Attribute5Name,
                                             const QString &Attribute5Value, const QString &NamespaceURI) {
    return NewElement(ElementName,
                      {{Attribute1Name, Attribute1Value},
                       {Attribute2Name, Attribute2Value},
                       {Attribute3Name, Attribute3Value},
                       {Attribute4Name, Attribute4Value},
                       {Attribute5Name, Attribute5Value}},
                      NamespaceURI);
}

Ref<IyDOMNode> CyMSXMLCreator::CreateElement(const QString &ElementName, const QString &Attribute1Name,
                                             const QString &Attribute1Value, const QString &Attribute2Name,
                                             const QString &Attribute2Value, const QString &Attribute3Name,
                                             const QString &Attribute3Value, const QString &Attribute4Name,
                                             const QString &Attribute4Value, const QString &NamespaceURI) {
    return NewElement(ElementName,
                      {{Attribute1Name, Attribute1Value},
                       {Attribute2Name, Attribute2Value},
                       {Attribute3Name, Attribute3Value},
                       {Attribute4Name, Attribute4Value}},
                      NamespaceURI);
}

Ref<IyDOMNode> CyMSXMLCreator::CreateElement(const QString &ElementName, const QString &Attribute1Name,
                                             const QString &Attribute1Value, const QString &Attribute2Name,
                                             const QString &Attribute2Value, const QString &Attribute3Name,
                                             const QString &Attribute3Value, const QString &NamespaceURI) {
    return NewElement(
        ElementName,
        {{Attribute1Name, Attribute1Value}, {Attribute2Name, Attribute2Value}, {Attribute3Name, Attribute3Value}},
        NamespaceURI);
}

Ref<IyDOMNode> CyMSXMLCreator::CreateElement(const QString &ElementName, const QString &Attribute1Name,
                                             const QString &Attribute1Value, const QString &Attribute2Name,
                                             const QString &Attribute2Value, const QString &NamespaceURI) {
    return NewElement(ElementName, {{Attribute1Name, Attribute1Value}, {Attribute2Name, Attribute2Value}},
                      NamespaceURI);
}

Ref<IyDOMNode> CyMSXMLCreator::CreateElement(const QString &ElementName, const QString &Attribute1Name,
                                             const QString &Attribute1Value, const QString &NamespaceURI) {
    return NewElement(ElementName, {{Attribute1Name, Attribute1Value}}, NamespaceURI);
}

Ref<IyDOMNode> CyMSXMLCreator::CreateElement(const QString &ElementName, const QString &NamespaceURI) {
    return NewElement(ElementName, {}, NamespaceURI);
}

Ref<IyDOMNode> CyMSXMLCreator::CreateElement(const QString &FormatStr, const TyArgs &Args) {
    // loadXML answers false for bad text, so the parse error is turned into an exception here,
    // before another load can reset it.
    if (!XMLDOMDocument->loadXML(yString::Format(FormatStr, Args)))
        throw EOleException(XMLDOMDocument->getParseError()->getErrorCode(),
                            XMLDOMDocument->getParseError()->getReason().trimmed());
    // The deep clone takes the whole subtree along and leaves the original in the private
    // document.
    return XMLDOMDocument->getDocumentElement()->cloneNode(true);
}

Ref<IyDOMNode> CyMSXMLCreator::CreateText(const QString &Text) {
    Ref<IyDOMNode> text = XMLDOMDocument->createNode(TyDOMNodeType::ntText, QString(), QString());
    // The text is set as a value and not parsed, so "a<b" stays three characters of text.
    text->setNodeValue(Text);
    return text;
}

// The items keep their own order. Only their direct children are sorted, each item's by the node
// overload below; deeper levels stay as they are.
void CyMSXMLCreator::Sort(const Ref<IyDOMNodeList> &XMLDOMNodeList, const QString &AttributeName) {
    const int32_t length = XMLDOMNodeList->getLength();
    for (int32_t i = 0; i < length; ++i) {
        Ref<IyDOMNode> item = XMLDOMNodeList->getItem(i);
        if (item->hasChildNodes())
            Sort(item, AttributeName);
    }
}

void CyMSXMLCreator::Sort(const Ref<IyDOMNode> &XMLDOMNode, const QString &AttributeName) {
    const int32_t count = XMLDOMNode->getChildNodes()->getLength();
    if (count > 0)
        QuickSort(XMLDOMNode, 0, count - 1, AttributeName);
}

// Hoare's quicksort over the live child list, moving the DOM nodes
// themselves; node_i and node_j walk by siblings between the moves.
void CyMSXMLCreator::QuickSort(const Ref<IyDOMNode> &Parent, int32_t L, int32_t R, const QString &AttributeName) {
    // Keys "c", "a", "b" with L = 0 and R = 2 take "a" as pivot. i stays at 0, j steps down to 1,
    // and the swap gives "a", "c", "b" with i = 1 and j = 0. Only the range 1 to 2 is left, and
    // its pass swaps "c" and "b".
    Ref<IyDOMNodeList> children = Parent->getChildNodes();
    int32_t i = L, j = R;
    Ref<IyDOMNode> node_i = children->getItem(i);
    Ref<IyDOMNode> node_j = children->getItem(j);
    // The pivot is kept as a text, not as a position, because the middle node may itself be moved
    // during the pass.
    const QString pivot = getAttribute(children->getItem((i + j) / 2), AttributeName);
    auto key = [&](const Ref<IyDOMNode> &Node) { return getAttribute(Node, AttributeName); };
    do {
        // Both walks stop at a key equal to the pivot. The pivot's node, or a node already
        // swapped, therefore ends each walk before it leaves the range.
        while (QString::compare(key(node_i), pivot, Qt::CaseSensitive) < 0) {
            ++i;
            node_i = node_i->getNextSibling();
        }
        while (QString::compare(key(node_j), pivot, Qt::CaseSensitive) > 0) {
            --j;
            node_j = node_j->getPreviousSibling();
        }
        if (i <= j) {
            // Both following siblings are taken before the first move, since a moved node no
            // longer leads to its old neighbour.
            Ref<IyDOMNode> after_i = node_i->getNextSibling();
            Ref<IyDOMNode> after_j = node_j->getNextSibling();
            // For adjacent nodes after_i is node_j itself and cannot serve as its own insertion
            // point, so one move does the swap. When i equals j nothing moves, but the indices
            // still step past each other.
            if (i + 1 == j) {
                Parent->insertBefore(node_j, node_i);
            } else if (i + 1 < j) {
                // Swapping the ends of A B C D: after_j is null, so A is appended, giving B C D A;
                // then D goes before after_i, which is B, giving D B C A.
                Parent->insertBefore(node_i, after_j);
                Parent->insertBefore(node_j, after_i);
            }
            // node_j now stands at i and node_i at j.
            Ref<IyDOMNode> old_i = node_i;
            ++i;
            // The neighbours are read from the new order: the node after position i and the one
            // before position j. Either may be null at the end of the list, where the loop ends
            // without reading its key.
            node_i = node_j->getNextSibling();
            --j;
            node_j = old_i->getPreviousSibling();
        }
    } while (i <= j);
    // A range of fewer than two nodes is in order already and ends the recursion.
    if (L < j)
        QuickSort(Parent, L, j, AttributeName);
    if (i < R)
        QuickSort(Parent, i, R, AttributeName);
}

QString CyMSXMLCreator::getAttribute(const Ref<IyDOMNode> &XMLDOMNode, const QString &AttributeName) {
    // Null nodes and nodes without an attribute map, such as text, pass through as an empty value,
    // so Sort can ask any child for its key.
    Ref<IyDOMNamedNodeMap> attributes = XMLDOMNode ? XMLDOMNode->getAttributes() : nullptr;
    Ref<IyDOMNode> item = attributes ? attributes->getNamedItem(AttributeName) : nullptr;
    return item ? item->getNodeValue() : QString();
}

void CyMSXMLCreator::setAttribute(const Ref<IyDOMNode> &XMLDOMNode, const QString &AttributeName,
                                  const QString &AttributeValue) {
    Ref<IyDOMNamedNodeMap> attributes = XMLDOMNode->getAttributes();
    if (!attributes)
        throw EOleException(cE_FAIL, QStringLiteral("Only an element has attributes."));
    // The value goes on before the attribute is put, so that an "xmlns"
    // attribute declares its namespace with it.
    Ref<IyDOMAttribute> attribute = XMLDOMDocument->createAttribute(AttributeName);
    attribute->setNodeValue(AttributeValue);
    attributes->setNamedItem(Ref<IyDOMNode>(attribute));
}

Ref<IyMSXMLCreator> MSXMLCreator() {
    // The lock keeps two first callers from making two creators. If construction throws, the
    // pointer stays null and the next call tries again.
    static std::mutex lock;
    static Ref<IyMSXMLCreator> creator;
    std::lock_guard<std::mutex> guard(lock);
    if (!creator)
        creator = New<CyMSXMLCreator>();
    return creator;
}
