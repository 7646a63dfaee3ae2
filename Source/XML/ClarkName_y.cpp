/*
 * Turns EQNames, prefixed names and plain names into Clark names and takes Clark names apart at
 * the first "}". ToClarkName tells the three forms apart by "Q{" and the colon, checks the parts,
 * finds the namespace and leaves the joining to MakeClarkName. A name in no namespace gets no
 * braces, which is why the two getters read a text without "}" as a bare local name.
 */
#include "XML/ClarkName_y.h"

#include "XML/XMLNames_y.h"

namespace {

bool IsXMLBlank(QChar C) { return C == u'\t' || C == u'\n' || C == u'\r' || C == u' '; }

QString TrimXMLBlanks(QStringView V) {
    qsizetype head = 0, tail = V.size();
    while (head < tail && IsXMLBlank(V[head]))
        ++head;
    while (tail > head && IsXMLBlank(V[tail - 1]))
        --tail;
    return V.mid(head, tail - head).toString();
}

// Without mappings no prefix is bound: prefixed names then fail, plain ones stay in no namespace.
QString LookUp(const Ref<IyXMLPrefixMappings> &PrefixMappings, const QString &Prefix) {
    return PrefixMappings ? PrefixMappings->getNamespaceURIByPrefix(Prefix) : QString();
}

} // namespace

QString MakeClarkName(const QString &NamespaceURI, const QString &LocalName) {
    return NamespaceURI.isEmpty() ? LocalName : QLatin1Char('{') + NamespaceURI + QLatin1Char('}') + LocalName;
}

QString ToClarkName(const QString &Name, const Ref<IyXMLPrefixMappings> &PrefixMappings, bool UseDefaultNamespace) {
    if (Name.startsWith(QLatin1String("Q{"))) {
        const qsizetype close = Name.indexOf(u'}', 2);
        QString ns, local;
        if (close < 0) {
            ns = TrimXMLBlanks(QStringView(Name).mid(2));
            // The whole name still holds "Q{" and so fails the NCName check below, which rejects
            // an unclosed EQName.
            local = Name;
        } else {
            ns = TrimXMLBlanks(QStringView(Name).mid(2, close - 2));
            local = Name.mid(close + 1);
        }
        if (ns.contains(u'{') || !CyXMLNames::IsNCName(local))
            return QString();
        return MakeClarkName(ns, local);
    }
    const qsizetype colon = Name.indexOf(u':');
    if (colon < 0) {
        if (!CyXMLNames::IsNCName(Name))
            return QString();
        return MakeClarkName(UseDefaultNamespace ? LookUp(PrefixMappings, QString()) : QString(), Name);
    }
    if (Name.indexOf(u':', colon + 1) >= 0)
        return QString();
    const QString prefix = Name.left(colon), local = Name.mid(colon + 1);
    if (!CyXMLNames::IsNCName(prefix) || !CyXMLNames::IsNCName(local))
        return QString();
    const QString ns = LookUp(PrefixMappings, prefix);
    // An empty namespace means an unbound prefix here and is an error, unlike for a name without a
    // prefix.
    return ns.isEmpty() ? QString() : MakeClarkName(ns, local);
}

QString GetClarkNameLocalName(const QString &ClarkName) {
    const qsizetype close = ClarkName.indexOf(u'}');
    return close < 0 ? ClarkName : ClarkName.mid(close + 1);
}

QString GetClarkNameNamespaceURI(const QString &ClarkName) {
    const qsizetype close = ClarkName.indexOf(u'}');
    return close < 0 ? QString() : ClarkName.mid(1, close - 1);
}
