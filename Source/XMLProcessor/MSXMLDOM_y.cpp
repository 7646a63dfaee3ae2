#include "XMLProcessor/MSXMLDOM_y.h"

#include "Collections/ResourceStrings_y.h"

static const ResourceString SNamespaceNotBindable(
    "MSXMLDOM_y", "The namespace URI \"%s\" holds both kinds of quotation mark and cannot be bound to a prefix.");

namespace {

// Sets the document's selection namespaces for one call and puts the old
// ones back on every path out.
class TySelectionNamespacesScope {
public:
    TySelectionNamespacesScope(const Ref<IyDOMDocument> &Document, const QString &Declarations)
        : _Document(Document) {
        if (!_Document)
            return;
        _Old = _Document->getProperty(QStringLiteral("SelectionNamespaces"));
        _Document->setProperty(QStringLiteral("SelectionNamespaces"), Declarations);
        _Set = true;
    }
    ~TySelectionNamespacesScope() {
        if (!_Set)
            return;
        try {
            _Document->setProperty(QStringLiteral("SelectionNamespaces"), _Old);
        } catch (const std::exception &) {
            // The old value was accepted once; putting it back cannot fail in
            // a way the caller could mend, and a destructor must not throw.
        }
    }
    TySelectionNamespacesScope(const TySelectionNamespacesScope &) = delete;
    TySelectionNamespacesScope &operator=(const TySelectionNamespacesScope &) = delete;

private:
    Ref<IyDOMDocument> _Document;
    QVariant _Old;
    bool _Set = false;
};

// One declaration per prefix; the value is quoted with the quotation mark it
// does not hold (the declarations are read without references).
QString Declarations(const Ref<IyXMLPrefixMappings> &Mappings) {
    QStringList declarations;
    for (int32_t i = 0; Mappings && i < Mappings->getCount(); ++i) {
        const QString prefix = Mappings->getPrefixes(i), uri = Mappings->getNamespaceURIs(i);
        const QString name = prefix.isEmpty() ? QStringLiteral("xmlns") : QLatin1String("xmlns:") + prefix;
        if (!uri.contains(u'"'))
            declarations << name + QLatin1String("=\"") + uri + QLatin1Char('"');
        else if (!uri.contains(u'\''))
            declarations << name + QLatin1String("='") + uri + QLatin1Char('\'');
        else
            throw EOleException(cE_INVALIDARG, yString::Format(SNamespaceNotBindable.get(), {uri}));
    }
    return declarations.join(QLatin1Char(' '));
}

Ref<IyDOMDocument> DocumentOf(const Ref<IyDOMNode> &Node) {
    if (const Ref<IyDOMDocument> document = Node.as<IyDOMDocument>())
        return document;
    return Node->getOwnerDocument();
}

} // namespace

bool CyMSXMLDOM::AreSame(const Ref<IyDOMNode> &XMLDOMNode1, const Ref<IyDOMNode> &XMLDOMNode2) {
    return XMLDOMNode1 == XMLDOMNode2;
}

bool CyMSXMLDOM::Find(const Ref<IyDOMNode> &, const Ref<IyXMLMoodyLocationNoText> &, int32_t &) {
    CyShouldNeverHappenException();
}

bool CyMSXMLDOM::Find(const Ref<IyDOMNode> &, const Ref<IyXMLMoodyPint> &, int32_t &) {
    CyShouldNeverHappenException();
}

Ref<IXMLDOMXPathList> CyMSXMLDOM::SelectNodes(const Ref<IyDOMNode> &XMLDOMNode, const QString &XPath,
                                              const Ref<IyXMLPrefixMappings> &XMLPrefixMappings) {
    TySelectionNamespacesScope scope(DocumentOf(XMLDOMNode), Declarations(XMLPrefixMappings));
    return New<CyMSXPathList>(XMLDOMNode->selectNodes(XPath));
}

int32_t CyMSXMLDOM::GetElementSiblingIndex(const Ref<IyDOMNode> &XMLDOMNode) {
    if (!XMLDOMNode || XMLDOMNode->getNodeType() != TyDOMNodeType::ntElement)
        return 0;
    const QString xpath = QStringLiteral("preceding-sibling::*[(local-name()=%1) and (namespace-uri()=%2)]")
                              .arg(XPathStringLiteral(XMLDOMNode->getBaseName()),
                                   XPathStringLiteral(XMLDOMNode->getNamespaceURI()));
    return 1 + XMLDOMNode->selectNodes(xpath)->getLength();
}

QString CyMSXMLDOM::GetNodeValue(const Ref<IyDOMNode> &XMLDOMNode) {
    return XMLDOMNode ? XMLDOMNode->getNodeValue() : QString();
}

QString CyMSXMLDOM::GetNodeValueSHORT(const Ref<IyDOMNode> &XMLDOMNode) { return yString::Trim(GetNodeValue(XMLDOMNode)); }

Ref<IyDOMNode> CyMSXMLDOM::GetOwnerNode(const Ref<IyDOMNode> &XMLDOMNode) {
    if (!XMLDOMNode)
        return nullptr;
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

int32_t CyMSXPathList::Find(const Ref<IyDOMNode> &XMLDOMNode) {
    if (!XMLDOMNode)
        return -1;
    const int32_t n = _XMLDOMNodeList->getLength();
    for (int32_t i = 0; i < n; ++i)
        if (_XMLDOMNodeList->getItem(i) == XMLDOMNode)
            return i;
    return -1;
}

int32_t CyMSXPathList::Find(const Ref<IyXMLMoodyPint> &) { CyShouldNeverHappenException(); }

void InitializeMSXMLDOM() { SetMSXMLDOM(New<CyMSXMLDOM>()); }
void FinalizeMSXMLDOM() { SetMSXMLDOM(nullptr); }
