#include "XMLSyntax/XMLSyntaxFormat_y.h"

#include "Collections/ResourceStrings_y.h"
#include "IO/XMLEscaper_y.h"

namespace {
const ResourceString SMissingAttribute("XMLSyntaxFormat_y", "The grammar entry \"%s\" lacks its attribute \"%s\".");
} // namespace

QString CollapseXMLSyntaxWhitespace(const QString &Text) {
    QString result;
    result.reserve(Text.size());
    bool pendingSpace = false;
    for (QChar c : Text) {
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') {
            pendingSpace = !result.isEmpty();
            continue;
        }
        if (pendingSpace)
            result += u' ';
        pendingSpace = false;
        result += c;
    }
    return result;
}

QString GetXMLSyntaxAttribute(const Ref<IyDOMNode> &Node, const QString &AttributeName) {
    Ref<IyDOMElement> element = Node.as<IyDOMElement>();
    if (!element)
        return QString();
    return element->getAttribute(AttributeName);
}

QString GetXMLSyntaxRequiredAttribute(const Ref<IyDOMNode> &Node, const QString &AttributeName) {
    Ref<IyDOMElement> element = Node.as<IyDOMElement>();
    if (!element || !element->hasAttribute(AttributeName))
        throw EConvertError(yString::Format(SMissingAttribute, {Node->getNodeName(), AttributeName}));
    return element->getAttribute(AttributeName);
}

Ref<IyDOMNode> FindXMLSyntaxChild(const Ref<IyDOMNode> &Parent, const QString &ElementName,
                                  const QString &AttributeName, const QString &Value) {
    if (!Parent)
        return nullptr;
    for (Ref<IyDOMNode> c = Parent->getFirstChild(); c; c = c->getNextSibling()) {
        Ref<IyDOMElement> e = c.as<IyDOMElement>();
        if (e && e->getNodeName() == ElementName && e->hasAttribute(AttributeName) &&
            e->getAttribute(AttributeName) == Value)
            return c;
    }
    return nullptr;
}

std::vector<Ref<IyDOMNode>> SelectXMLSyntaxDescendants(const Ref<IyDOMNode> &Node, const QString &Name) {
    std::vector<Ref<IyDOMNode>> result;
    CollectXMLSyntaxDescendants(
        Node, [&](const Ref<IyDOMNode> &N) { return N->getNodeName() == Name; }, result);
    return result;
}

QByteArray FormatXMLSyntaxFailure(const QString &Version, const QString &ErrorText) {
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<syntax version=\"%1\">\r\n"
                                        "  <error>%2</error>\r\n</syntax>")
                             .arg(CyXMLEscaper::EscapeAttributeValue(Version), CyXMLEscaper::EscapeText(ErrorText));
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}
