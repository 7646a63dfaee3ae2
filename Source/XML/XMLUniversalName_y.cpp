/*
 * Converts between "{URI}local" names and prefixed names, using prefix mappings that the caller
 * supplies. The functions that take a DOM node read its "name" attribute first and hand the text
 * on to those that take a string. SplitUniversalName does the parsing for both, and its result
 * tells GetQNameOfUniversalName whether there is a namespace to look up at all. No state is kept
 * between calls.
 */
#include "XML/XMLUniversalName_y.h"

#include "XML/QualifiedName_y.h"

namespace {

// A null node, a node without an attribute map and a missing "name" attribute raise E_POINTER; an
// attribute that is present but empty is passed on as an empty string.
QString NameAttributeValue(const Ref<IyDOMNode> &DOMNode) {
    const Ref<IyDOMNamedNodeMap> attributes = DOMNode ? DOMNode->getAttributes() : nullptr;
    if (!attributes)
        throw EOleException(cE_POINTER, QStringLiteral("The node has no attributes."));
    const Ref<IyDOMNode> name = attributes->getNamedItem(QStringLiteral("name"));
    if (!name)
        throw EOleException(cE_POINTER, QStringLiteral("The node has no \"name\" attribute."));
    return name->getNodeValue();
}

} // namespace

bool MakeUniversalName(const QString &NamespaceURI, const QString &LocalName, QString &UniversalName) {
    if (NamespaceURI.isEmpty()) {
        UniversalName = LocalName;
        return false;
    }
    UniversalName = QLatin1Char('{') + NamespaceURI + QLatin1Char('}') + LocalName;
    return true;
}

// The result tells only whether a brace opens the text, not whether a namespace was found: "{}b"
// and "{b" both give true with an empty NamespaceURI. NamespaceURI must not be the same string as
// UniversalName, since it is written before the local name is cut out.
bool SplitUniversalName(const QString &UniversalName, QString &NamespaceURI, QString &LocalName) {
    if (!UniversalName.startsWith(u'{')) {
        NamespaceURI.clear();
        LocalName = UniversalName;
        return false;
    }
    const qsizetype close = UniversalName.indexOf(u'}', 1);
    if (close < 0) {
        NamespaceURI.clear();
        LocalName = UniversalName;
    } else {
        // For "{ab}c" close is 3, so mid(1, 2) gives "ab" and mid(4) gives "c".
        NamespaceURI = UniversalName.mid(1, close - 1);
        LocalName = UniversalName.mid(close + 1);
    }
    return true;
}

QString GetUniversalNameNamespaceURI(const QString &UniversalName) {
    QString ns, local;
    SplitUniversalName(UniversalName, ns, local);
    return ns;
}

QString GetUniversalNameLocalName(const QString &UniversalName) {
    QString ns, local;
    SplitUniversalName(UniversalName, ns, local);
    return local;
}

QString GetNameAttributeNamespaceURI(const Ref<IyDOMNode> &DOMNode) {
    return GetUniversalNameNamespaceURI(NameAttributeValue(DOMNode));
}

QString GetNameAttributeLocalName(const Ref<IyDOMNode> &DOMNode) {
    return GetUniversalNameLocalName(NameAttributeValue(DOMNode));
}

bool GetQNameOfUniversalName(const Ref<IyXMLPrefixMappings> &PrefixMappings, const QString &UniversalName,
                             bool Attribute, QString &QName) {
    QString ns, local;
    if (!SplitUniversalName(UniversalName, ns, local)) {
        // Without braces there is no namespace to map, so the text is used as it is and only an
        // empty one fails.
        QName = UniversalName;
        return !QName.isEmpty();
    }
    // Names in the datatypes namespace are looked up under the first RELAX NG or XML Schema URI in
    // mapping order; if neither is mapped, the datatypes URI itself is kept.
    if (PrefixMappings && ns == QStringView(XMLSchemaDatatypesNamespaceURI)) {
        for (int32_t i = 0; i < PrefixMappings->getCount(); ++i) {
            const QString uri = PrefixMappings->getNamespaceURIs(i);
            if (uri == QStringView(RelaxNGNamespaceURI) || uri == QStringView(XMLSchemaNamespaceURI)) {
                ns = uri;
                break;
            }
        }
    }
    const QString defaultNS = PrefixMappings ? PrefixMappings->getNamespaceURIByPrefix(QString()) : QString();
    // Without mappings the default namespace is empty, so an element's "{}b" still becomes "b".
    if (defaultNS == ns && !Attribute) {
        QName = local;
    } else {
        const QString prefix = PrefixMappings ? PrefixMappings->getPrefixByNamespaceURI(ns) : QString();
        // A namespace with no prefix gives an empty QName and so false, rather than a bare local
        // name that would mean something else.
        QName = prefix.isEmpty() ? QString() : MakeQualifiedName(prefix, local);
    }
    return !QName.isEmpty();
}

bool GetQNameOfNameAttribute(const Ref<IyXMLPrefixMappings> &PrefixMappings, const Ref<IyDOMNode> &DOMNode,
                             QString &QName) {
    return GetQNameOfUniversalName(PrefixMappings, NameAttributeValue(DOMNode),
                                   DOMNode->getNodeName() == QLatin1String("attribute"), QName);
}

QString GetUniversalNameOfXMLNode(const Ref<IyXMLPrefixMappings> &PrefixMappings, const Ref<IxXMLNode> &XMLNode) {
    const QString prefix = XMLNode->getPrefix(), local = XMLNode->getLocalName();
    const auto uriOf = [&](const QString &Prefix) {
        return PrefixMappings ? PrefixMappings->getNamespaceURIByPrefix(Prefix) : QString();
    };
    // Unlike MakeUniversalName this keeps the braces around an empty URI, so "p:b" with p unbound
    // gives "{}b" and stays distinct from a plain "b".
    const auto braced = [&](const QString &URI) { return QLatin1Char('{') + URI + QLatin1Char('}') + local; };
    if (!prefix.isEmpty())
        return braced(uriOf(prefix));
    if (XMLNode->getType_() == TxXMLType::xmlTypeELEMENT) {
        const QString defaultNS = uriOf(QString());
        return defaultNS.isEmpty() ? local : braced(defaultNS);
    }
    return local;
}
