// Documents of the DOM layer: creation of nodes.
#include "Collections/ResourceStrings_y.h"
#include "DOM/MSXML/DOMInternal.h"

// Builds detached nodes for the document through one factory, createNode, which checks the name,
// makes the libxml2 node for _Doc and returns it wrapped. The typed methods ask the factory for
// their kind with no namespace; those that take data set it as the node's value afterwards, since
// the factory makes nodes without content. A bad name, an unsupported kind or a failed creation
// ends in an EOleException.
Ref<IyDOMElement> CyDOMDocument::createElement(const QString &TagName) {
    return createNode(TyDOMNodeType::ntElement, TagName, QString()).as<IyDOMElement>();
}

Ref<IyDOMNode> CyDOMDocument::createNode(TyDOMNodeType Type, const QString &Name, const QString &NamespaceURI) {
    TyDOMLock lock(this);
    const QByteArray name = ToXmlBytes(Name), uri = ToXmlBytes(NamespaceURI);
    const bool named = Type == TyDOMNodeType::ntElement || Type == TyDOMNodeType::ntAttribute ||
                       Type == TyDOMNodeType::ntProcessingInstruction;
    // xmlValidateName returns 0 for a valid name and here allows no blanks around it. "1a" is
    // refused; "p:item" passes, as a colon is a legal name character. The unnamed kinds ignore
    // Name.
    if (named && (Name.isEmpty() || xmlValidateName(XmlChars(name), 0) != 0))
        throw EOleException(cE_FAIL, QStringLiteral("\"%1\" is not a valid name.").arg(Name));
    const int colon = Name.indexOf(u':');
    // "p:item" gives the prefix "p" and the local name "item". A colon in first place makes no
    // prefix, so the whole name stays local.
    const QByteArray prefix = colon > 0 ? ToXmlBytes(Name.left(colon)) : QByteArray();
    const QByteArray local = colon > 0 ? ToXmlBytes(Name.mid(colon + 1)) : name;
    xmlNodePtr node = nullptr;
    switch (Type) {
    case TyDOMNodeType::ntElement:
        // Without a namespace the name is stored whole, its colon included, and the node's ns
        // stays null.
        if (NamespaceURI.isEmpty()) {
            node = xmlNewDocNode(_Doc, nullptr, XmlChars(name), nullptr);
        } else {
            node = xmlNewDocNode(_Doc, nullptr, XmlChars(local), nullptr);
            // The declaration hangs on the new element itself, so it is freed along with it.
            if (node)
                node->ns = xmlNewNs(node, XmlChars(uri), colon > 0 ? XmlChars(prefix) : nullptr);
        }
        break;
    case TyDOMNodeType::ntAttribute:
        if (NamespaceURI.isEmpty()) {
            node = reinterpret_cast<xmlNodePtr>(xmlNewDocProp(_Doc, XmlChars(name), nullptr));
        } else {
            node = reinterpret_cast<xmlNodePtr>(xmlNewDocProp(_Doc, XmlChars(local), nullptr));
            // An attribute has no list of declarations to hold its namespace, so this one comes
            // from the document's store.
            if (node)
                node->ns = DOMStoredNamespace(_Doc, XmlChars(uri), colon > 0 ? XmlChars(prefix) : nullptr);
        }
        break;
    case TyDOMNodeType::ntText:
        node = xmlNewDocText(_Doc, XmlChars(""));
        break;
    case TyDOMNodeType::ntCDATASection:
        node = xmlNewCDataBlock(_Doc, XmlChars(""), 0);
        break;
    case TyDOMNodeType::ntComment:
        node = xmlNewDocComment(_Doc, XmlChars(""));
        break;
    case TyDOMNodeType::ntProcessingInstruction:
        node = xmlNewDocPI(_Doc, XmlChars(name), nullptr);
        break;
    default:
        throw EOleException(cE_NOTIMPL, RESOURCE_STRING("DOMDocument", "Nodes of this kind cannot be created."));
    }
    if (!node)
        throw EOleException(cE_FAIL, RESOURCE_STRING("DOMDocument", "The node \"%1\" cannot be created.").arg(Name));
    return Wrap(node);
}

Ref<IyDOMAttribute> CyDOMDocument::createAttribute(const QString &Name) {
    return createNode(TyDOMNodeType::ntAttribute, Name, QString()).as<IyDOMAttribute>();
}

Ref<IyDOMText> CyDOMDocument::createTextNode(const QString &Data) {
    Ref<IyDOMNode> n = createNode(TyDOMNodeType::ntText, QString(), QString());
    // The content goes in through the wrapper, after the empty node exists.
    n->setNodeValue(Data);
    return n.as<IyDOMText>();
}

Ref<IyDOMComment> CyDOMDocument::createComment(const QString &Data) {
    Ref<IyDOMNode> n = createNode(TyDOMNodeType::ntComment, QString(), QString());
    n->setNodeValue(Data);
    return n.as<IyDOMComment>();
}

Ref<IyDOMCDATASection> CyDOMDocument::createCDATASection(const QString &Data) {
    Ref<IyDOMNode> n = createNode(TyDOMNodeType::ntCDATASection, QString(), QString());
    n->setNodeValue(Data);
    return n.as<IyDOMCDATASection>();
}

Ref<IyDOMProcessingInstruction> CyDOMDocument::createProcessingInstruction(const QString &Target, const QString &Data) {
    Ref<IyDOMNode> n = createNode(TyDOMNodeType::ntProcessingInstruction, Target, QString());
    n->setNodeValue(Data);
    return n.as<IyDOMProcessingInstruction>();
}
