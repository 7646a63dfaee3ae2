/*
 * Helpers for reading grammar files: whitespace collapsing, attribute access and searches by exact
 * name or value, plus the document written when a build fails. The lookups report absence as an
 * empty or null result, except GetXMLSyntaxRequiredAttribute, which raises.
 */
#include "XMLSyntax/XMLSyntaxFormat_y.h"

#include "Collections/ResourceStrings_y.h"
#include "IO/XMLEscaper_y.h"

namespace {
const ResourceString SMissingAttribute("XMLSyntaxFormat_y", "The grammar entry \"%s\" lacks its attribute \"%s\".");
} // namespace

QString CollapseXMLSyntaxWhitespace(const QString &Text) {
    auto isSpace = [](char16_t C) { return C == u' ' || C == u'\t' || C == u'\r' || C == u'\n'; };
    const char16_t *from = reinterpret_cast<const char16_t *>(Text.constData());
    const qsizetype count = Text.size();
    // Most texts are collapsed already (names, values, the same annotation
    // met again): they are shared rather than copied.
    bool collapsed = count == 0 || (!isSpace(from[0]) && !isSpace(from[count - 1]));
    // Reading from[i + 1] stays in range: the last character is known not to be a space, so a
    // space has a successor. "a b" is returned as it is, while "a", TAB, "b" is rewritten.
    for (qsizetype i = 0; collapsed && i < count; ++i)
        if (isSpace(from[i]) && (from[i] != u' ' || isSpace(from[i + 1])))
            collapsed = false;
    if (collapsed)
        return Text;
    // Written in place: an append per character costs more than the rest of
    // a declaration's text handling.
    QString result(count, Qt::Uninitialized);
    char16_t *to = reinterpret_cast<char16_t *>(result.data());
    qsizetype n = 0;
    bool pendingSpace = false;
    for (qsizetype i = 0; i < count; ++i) {
        const char16_t c = from[i];
        if (isSpace(c)) {
            // A space is held back until a further character follows, which drops trailing runs; n
            // > 0 drops leading ones. " a  b " becomes "a b", with n ending at 3.
            pendingSpace = n > 0;
            continue;
        }
        if (pendingSpace)
            to[n++] = u' ';
        pendingSpace = false;
        to[n++] = c;
    }
    // Cuts off the uninitialized tail.
    result.truncate(n);
    return result;
}

// An empty attribute and an absent one look the same here.
QString GetXMLSyntaxAttribute(const Ref<IyDOMNode> &Node, const QString &AttributeName) {
    Ref<IyDOMElement> element = Node.as<IyDOMElement>();
    if (!element)
        return QString();
    return element->getAttribute(AttributeName);
}

QString GetXMLSyntaxRequiredAttribute(const Ref<IyDOMNode> &Node, const QString &AttributeName) {
    Ref<IyDOMElement> element = Node.as<IyDOMElement>();
    // An attribute that is present but empty passes. Node must not be null, as the message reads
    // its name.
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
        // hasAttribute matters when Value is empty: a child lacking the attribute must not match.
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
    // Both values are filled in one pass, so percent signs in the error text stay as they are.
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<syntax version=\"%1\">\r\n"
                                        "  <error>%2</error>\r\n</syntax>")
                             .arg(CyXMLEscaper::EscapeAttributeValue(Version), CyXMLEscaper::EscapeText(ErrorText));
    // toUtf8 adds no byte order mark, so it is put in front by hand.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}
