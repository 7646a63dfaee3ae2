// Documents of the DOM layer: the namespace rules on names whose entity
// references a read kept.
#include "Collections/ResourceStrings_y.h"
#include "DOM/MSXML/DOMDocument_Internal.h"

#include <QRegularExpression>

#include <cstring>
#include <optional>

bool DeclaresGeneralEntities(xmlDocPtr Doc) {
    return Doc && ((Doc->intSubset && Doc->intSubset->entities) || (Doc->extSubset && Doc->extSubset->entities));
}

namespace {

// A value read without entity replacement as a read that replaces them sees
// it: "&name;" becomes the entity's replacement text, a character reference
// (such a read keeps "&#38;" for "&amp;") its character. Null when the value
// cannot be replaced here (an unknown or external entity, too deep, too long).
std::optional<QByteArray> ReplacedValue(xmlDocPtr Doc, const QByteArray &Raw, int Depth = 0) {
    constexpr int cDepth = 16;
    constexpr qsizetype cLength = 1 << 16;
    if (Depth > cDepth)
        return std::nullopt;
    QByteArray out;
    for (qsizetype i = 0; i < Raw.size();) {
        if (Raw[i] != '&') {
            out += Raw[i++];
            continue;
        }
        const qsizetype end = Raw.indexOf(';', i);
        if (end < 0)
            return std::nullopt;
        const QByteArray name = Raw.mid(i + 1, end - i - 1);
        i = end + 1;
        if (name.startsWith('#')) {
            bool ok = false;
            const uint code = name.size() > 1 && (name[1] == 'x') ? name.mid(2).toUInt(&ok, 16)
                                                                  : name.mid(1).toUInt(&ok);
            if (!ok || code == 0 || code > 0x10FFFF)
                return std::nullopt;
            const char32_t c = char32_t(code);
            out += QString::fromUcs4(&c, 1).toUtf8();
        } else {
            xmlEntityPtr entity = xmlGetDocEntity(Doc, XmlChars(name));
            if (!entity || !entity->content ||
                (entity->etype != XML_INTERNAL_GENERAL_ENTITY && entity->etype != XML_INTERNAL_PREDEFINED_ENTITY))
                return std::nullopt;
            if (entity->etype == XML_INTERNAL_PREDEFINED_ENTITY) {
                out += reinterpret_cast<const char *>(entity->content);
            } else {
                const std::optional<QByteArray> inner = ReplacedValue(
                    Doc, QByteArray(reinterpret_cast<const char *>(entity->content)), Depth + 1);
                if (!inner)
                    return std::nullopt;
                out += *inner;
            }
        }
        if (out.size() > cLength)
            return std::nullopt;
    }
    return out;
}

} // namespace

// A read that keeps entity references (the validity read: an EMPTY element
// may hold none) compares namespace names before their references are
// replaced, so two prefixes bound to one name through an entity pass it.
// The namespace rules of an element, on the replaced names: no prefix bound
// to the empty name, no attribute twice under one expanded name.
void CheckNamespacesOfReplacedNames(xmlNodePtr Element, const QString &URL, std::vector<TyLibXMLError> &Failures) {
    const auto hasReference = [](const xmlChar *Href) {
        return Href && std::strchr(reinterpret_cast<const char *>(Href), '&');
    };
    // Only a namespace name written with a reference can change by its
    // replacement; most elements have none, and this runs on every one.
    bool replaced = false;
    for (xmlNsPtr ns = Element->nsDef; ns && !replaced; ns = ns->next)
        replaced = hasReference(ns->href);
    for (xmlAttrPtr a = Element->properties; a && !replaced; a = a->next)
        replaced = a->ns && hasReference(a->ns->href);
    if (!replaced)
        return;
    const auto failure = [&](int Code, const QString &Message) {
        TyLibXMLError e;
        e.Domain = XML_FROM_NAMESPACE;
        e.Code = Code;
        e.Level = XML_ERR_ERROR;
        e.File = URL;
        e.Line = int(xmlGetLineNo(Element));
        e.Message = Message;
        e.NodeElementName = Element->ns && Element->ns->prefix
                                ? FromXmlChar(Element->ns->prefix) + u':' + FromXmlChar(Element->name)
                                : FromXmlChar(Element->name);
        Failures.push_back(e);
    };
    for (xmlNsPtr ns = Element->nsDef; ns; ns = ns->next) {
        if (!hasReference(ns->href))
            continue;
        const std::optional<QByteArray> href = ReplacedValue(Element->doc,
                                                             QByteArray(reinterpret_cast<const char *>(ns->href)));
        if (!href)
            continue;
        // Placed as libxml2 places its own: after the declaration's value.
        const auto declaration = [&](int Code, const QString &Message) {
            failure(Code, Message);
            Failures.back().NodeAttributeName = ns->prefix ? QStringLiteral("xmlns:") + FromXmlChar(ns->prefix)
                                                           : QStringLiteral("xmlns");
            Failures.back().AfterAttributeValue = true;
        };
        if (!ns->prefix) {
            // The default namespace may be undeclared (empty), never be
            // either reserved name.
            if (*href == reinterpret_cast<const char *>(XML_XML_NAMESPACE))
                declaration(XML_NS_ERR_XML_NAMESPACE,
                            RESOURCE_STRING("DOMDocument", "xml namespace URI cannot be the default namespace"));
            else if (*href == "http://www.w3.org/2000/xmlns/")
                declaration(XML_NS_ERR_XML_NAMESPACE,
                            RESOURCE_STRING("DOMDocument", "reuse of the xmlns namespace name is forbidden"));
            continue;
        }
        if (href->isEmpty())
            declaration(XML_NS_ERR_EMPTY, RESOURCE_STRING("DOMDocument", "xmlns:%1: Empty XML namespace is not allowed")
                                              .arg(FromXmlChar(ns->prefix)));
        else if (*href == reinterpret_cast<const char *>(XML_XML_NAMESPACE) && !xmlStrEqual(ns->prefix, BAD_CAST "xml"))
            declaration(XML_NS_ERR_XML_NAMESPACE,
                        RESOURCE_STRING("DOMDocument", "xml namespace URI mapped to wrong prefix"));
        else if (*href == "http://www.w3.org/2000/xmlns/")
            declaration(XML_NS_ERR_XML_NAMESPACE,
                        RESOURCE_STRING("DOMDocument", "reuse of the xmlns namespace name is forbidden"));
    }
    std::vector<std::pair<xmlAttrPtr, QByteArray>> named;
    bool referenced = false;
    for (xmlAttrPtr a = Element->properties; a; a = a->next)
        if (a->ns && a->ns->href) {
            referenced = referenced || hasReference(a->ns->href);
            const std::optional<QByteArray> href = ReplacedValue(
                Element->doc, QByteArray(reinterpret_cast<const char *>(a->ns->href)));
            named.emplace_back(a, href ? *href : QByteArray(reinterpret_cast<const char *>(a->ns->href)));
        }
    if (!referenced)
        return;
    for (size_t i = 0; i < named.size(); ++i)
        for (size_t j = i + 1; j < named.size(); ++j)
            if (xmlStrEqual(named[i].first->name, named[j].first->name) && named[i].second == named[j].second &&
                !xmlStrEqual(named[i].first->ns->href, named[j].first->ns->href)) {
                failure(XML_NS_ERR_ATTRIBUTE_REDEFINED,
                        RESOURCE_STRING("DOMDocument", "Namespaced Attribute %1 in '%2' redefined")
                            .arg(FromXmlChar(named[j].first->name), QString::fromUtf8(named[j].second)));
                break;
            }
}

// libxml2 judges "xmlns:xml" on the value as written: bound through an
// entity to its own namespace, it reports the prefix mapped to a wrong name.
// True for that report when every such declaration on its line names the
// XML namespace once its references are replaced.
bool IsXMLPrefixBoundToItsOwnNamespace(const TyLibXMLError &Error, xmlDocPtr Doc, const QByteArray &Text) {
    if (!Doc || Error.Code != XML_NS_ERR_XML_NAMESPACE || Error.Line <= 0 ||
        !Error.Message.contains(u"prefix mapped to wrong URI"))
        return false;
    qsizetype start = 0;
    for (int line = 1; line < Error.Line && start >= 0; ++line) {
        start = Text.indexOf('\n', start);
        if (start >= 0)
            ++start;
    }
    if (start < 0)
        return false;
    const qsizetype end = Text.indexOf('\n', start);
    const QString line = QString::fromUtf8(Text.mid(start, end < 0 ? -1 : end - start));
    static const QRegularExpression declaration(u"\\sxmlns:xml\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)')"_qs);
    bool found = false;
    for (QRegularExpressionMatchIterator i = declaration.globalMatch(line); i.hasNext();) {
        const QRegularExpressionMatch m = i.next();
        const QByteArray raw = (m.capturedLength(1) > 0 ? m.captured(1) : m.captured(2)).toUtf8();
        const std::optional<QByteArray> href = raw.contains('&') ? ReplacedValue(Doc, raw) : std::nullopt;
        if (!href || *href != reinterpret_cast<const char *>(XML_XML_NAMESPACE))
            return false;
        found = true;
    }
    return found;
}

// The same over every element of a tree.
void CheckNamespacesOfReplacedNames(xmlDocPtr Doc, const QString &URL, std::vector<TyLibXMLError> &Failures) {
    const xmlNodePtr root = xmlDocGetRootElement(Doc);
    for (xmlNodePtr n = root; n;) {
        if (n->type == XML_ELEMENT_NODE) {
            CheckNamespacesOfReplacedNames(n, URL, Failures);
            if (n->children) {
                n = n->children;
                continue;
            }
        }
        while (n != root && !n->next)
            n = n->parent;
        n = n == root ? nullptr : n->next;
    }
}
