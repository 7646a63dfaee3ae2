// The main schema document made acceptable to an XML Schema 1.0 compiler:
// imports without a location get one from the resolver, a target namespace
// the compiler refuses is dropped, empty choices and whiteSpace facets are
// rewritten or removed, and the attributes and elements of XML Schema 1.1 go.
// Only the main document is edited; the documents it refers to are compiled
// as they are.
#include "XMLSyntax/XSD2Syntax_xT.h"

#include "XML/Resolver_y.h"

namespace {

const QString cPrepareXSDNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema");

// Clears the caller's variable and the attribute together, so that the namespace used later still
// agrees with the document. With no match both stay as they are.
void DropTargetNamespaceIfOne(QString &TargetNamespace, const Ref<IyDOMDocument> &Document, const QString &XPath) {
    const Ref<IyDOMNodeList> schemas = Document->selectNodes(XPath);
    if (schemas->getLength() != 1)
        return;
    TargetNamespace.clear();
    schemas->getItem(0).as<IyDOMElement>()->removeAttribute(QStringLiteral("targetNamespace"));
}

// Walking by index needs a list that does not shrink as nodes leave the document. A match inside a
// node removed earlier still has its parent in the detached part, so it can be removed too.
void RemoveEach(const Ref<IyDOMNodeList> &Nodes) {
    for (int32_t i = 0; i < Nodes->getLength(); ++i) {
        const Ref<IyDOMNode> node = Nodes->getItem(i);
        node->getParentNode()->removeChild(node);
    }
}

} // namespace

// The XPaths use the prefix xs, which must be bound for selection on the document before the call.
// Both the document and TargetNamespace may be changed.
void PrepareXMLSchemaDocument(QString &TargetNamespace, const Ref<IyDOMDocument> &XMLDOMDocument) {
    const Ref<IyDOMNodeList> imports = XMLDOMDocument->selectNodes(
        QStringLiteral("//xs:import[@namespace and not(@schemaLocation)]"));
    for (int32_t i = 0; i < imports->getLength(); ++i) {
        const Ref<IyDOMElement> import = imports->getItem(i).as<IyDOMElement>();
        const QString location = Resolver()->ResolveNamespaceURLToURL(import->getAttribute(QStringLiteral("namespace")),
                                                                      QString());
        // An import the resolver does not know keeps its missing location rather than getting an
        // empty one.
        if (!location.isEmpty())
            import->setAttribute(QStringLiteral("schemaLocation"), location);
    }
    DropTargetNamespaceIfOne(
        TargetNamespace, XMLDOMDocument,
        QStringLiteral("/xs:schema[@targetNamespace=\"http://www.w3.org/2001/XMLSchema-instance\"]"));
    DropTargetNamespaceIfOne(TargetNamespace, XMLDOMDocument, QStringLiteral("/xs:schema[@targetNamespace=\"\"]"));

    // Matches only a choice with no child nodes at all; one that holds a comment is left alone.
    const Ref<IyDOMNodeList> choices = XMLDOMDocument->selectNodes(QStringLiteral("//xs:choice[not(node())]"));
    for (int32_t i = 0; i < choices->getLength(); ++i) {
        const Ref<IyDOMNode> choice = choices->getItem(i);
        // The new sequence takes over no attributes. Occurrence bounds can be dropped, since an
        // empty sequence repeated any number of times is still empty. The namespace is passed in
        // explicitly, so the element is right even where the document uses another prefix.
        const Ref<IyDOMNode> sequence = choice->getOwnerDocument()->createNode(
            TyDOMNodeType::ntElement, QStringLiteral("xs:sequence"), cPrepareXSDNamespace);
        choice->getParentNode()->replaceChild(sequence, choice);
    }
    RemoveEach(XMLDOMDocument->selectNodes(QStringLiteral("//xs:restriction/xs:whiteSpace")));

    // Pairs of element and attribute name. The attribute goes from that element only: the row any,
    // notQName selects //xs:any[@notQName].
    static const char *const cAttributes[][2] = {
        {"any", "notNamespace"},
        {"any", "notQName"},
        {"anyAttribute", "notQName"},
        {"attribute", "inheritable"},
        {"attribute", "targetNamespace"},
        {"complexType", "defaultAttributesApply"},
        {"element", "targetNamespace"},
        {"schema", "defaultAttributes"},
        {"schema", "xpathDefaultNamespace"},
    };
    for (const auto &row : cAttributes)
        RemoveXSD11Attributes(XMLDOMDocument, QString::fromLatin1(row[0]), QString::fromLatin1(row[1]));
    // Each element goes with everything inside it, so the declarations within an override
    // disappear as well.
    for (const char *element :
         {"alternative", "assert", "assertion", "defaultOpenContent", "explicitTimezone", "openContent", "override"})
        RemoveXSD11Elements(XMLDOMDocument, QString::fromLatin1(element));
}

// The XPath tests the attribute without a prefix, so only attributes in no namespace are found and
// removed.
void RemoveXSD11Attributes(const Ref<IyDOMDocument> &XMLDOMDocument, const QString &ElementName,
                           const QString &AttributeName) {
    const Ref<IyDOMNodeList> nodes = XMLDOMDocument->selectNodes(
        QStringLiteral("//xs:%1[@%2]").arg(ElementName, AttributeName));
    for (int32_t i = 0; i < nodes->getLength(); ++i) {
        try {
            nodes->getItem(i)->getAttributes()->removeNamedItem(AttributeName);
        } catch (const EOleException &) {
            // One node that keeps its attribute does not stop the others.
        }
    }
}

void RemoveXSD11Elements(const Ref<IyDOMDocument> &XMLDOMDocument, const QString &ElementName) {
    RemoveEach(XMLDOMDocument->selectNodes(QStringLiteral("//xs:") + ElementName));
}
