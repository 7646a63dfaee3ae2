/*
 * Proposes namespace prefixes for a grammar and writes the matching xmlns declarations. GetText
 * builds its text from GetXMLPrefixMappings, which in turn asks GetPrefix for a name for each
 * further namespace. The overloads taking an IyXMLSyntax do the work and let exceptions through;
 * those taking an IxXMLSyntax wrap the grammar with ViewOf, call the former and turn a standard
 * exception into an empty result.
 */
#include "XMLSyntax/XMLSyntaxExpert_y.h"

#include "IO/XMLEscaper_y.h"
#include "XML/XMLNames_y.h"

namespace {

const QString cXMLNamespaceXMLSyntaxExpert = QStringLiteral("http://www.w3.org/XML/1998/namespace");

// Namespaces of the schema languages themselves: never declared for a
// document written against a grammar.
bool IsStandardNamespace(const QString &URI) {
    static const QStringList standard = {QStringLiteral("http://relaxng.org/ns/structure/1.0"),
                                         QStringLiteral("http://relaxng.org/ns/compatibility/annotations/1.0"),
                                         QStringLiteral("http://purl.oclc.org/dsdl/schematron"),
                                         QStringLiteral("http://purl.oclc.org/dsdl/svrl"),
                                         QStringLiteral("http://www.w3.org/2001/XMLSchema"),
                                         QStringLiteral("http://www.w3.org/2001/XMLSchema-datatypes"),
                                         QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"),
                                         cXMLNamespaceXMLSyntaxExpert,
                                         QStringLiteral("http://www.w3.org/ns/xproc")};
    return standard.contains(URI);
}

// The namespace is escaped: a URI holding "&", "<" or a quote still gives a
// well-formed declaration.
QString Declaration(const QString &Prefix, const QString &Namespace) {
    const QString value = CyXMLEscaper::EscapeAttributeValue(Namespace);
    // The two-argument form of arg fills both places in one pass, so a "%1" or "%2" inside a value
    // is not expanded again. Prefix "o" and "urn:example:orders" give
    // xmlns:o="urn:example:orders"; an empty prefix gives the default declaration.
    return Prefix.isEmpty() ? QStringLiteral("xmlns=\"%1\"").arg(value)
                            : QStringLiteral("xmlns:%1=\"%2\"").arg(Prefix, value);
}

// Creates a new view at each call. The wrappers call it inside their try blocks, so a failure
// while building the view also ends in the empty result.
Ref<IyXMLSyntax> ViewOf(const Ref<IxXMLSyntax> &XMLSyntax) { return New<CyXMLSyntax>(XMLSyntax); }

} // namespace

// A prefix recorded in the grammar wins; otherwise one is derived from the URI. The result need
// not be unique: two namespaces may get the same one, and GetXMLPrefixMappings resolves the clash.
void CyXMLSyntaxExpert::GetPrefix(const Ref<IyXMLSyntax> &XMLSyntax, const QString &Namespace, QString &Prefix) {
    Ref<IyXMLNamespacePrefix> entry;
    if (XMLSyntax->getGlobalNamespacePrefixes()->Find(Namespace, entry)) {
        Prefix = entry->getPrefix();
        return;
    }
    // Tries the part after the last slash, then the part after the last colon.
    // "urn:example:orders" has no slash, so the first candidate is empty and the second is
    // "orders". A URI ending in a slash also yields an empty first candidate.
    for (QChar separator : {QChar(u'/'), QChar(u':')}) {
        const qsizetype at = Namespace.lastIndexOf(separator);
        const QString candidate = at < 0 ? QString() : Namespace.mid(at + 1);
        if (!candidate.isEmpty() && CyXMLNames::IsPrefix(candidate)) {
            Prefix = candidate;
            return;
        }
    }
    // Reached when neither part passes IsPrefix, as for a URI with no usable tail.
    Prefix = QStringLiteral("ns");
}

QString CyXMLSyntaxExpert::GetGlobalElementPrefix(const Ref<IyXMLSyntax> &XMLSyntax) {
    QString prefix;
    GetPrefix(XMLSyntax, XMLSyntax->getNamespace(), prefix);
    return prefix;
}

void CyXMLSyntaxExpert::GetXMLPrefixMappings(const Ref<IyXMLSyntax> &XMLSyntax, const QString &GlobalElementPrefix,
                                             Ref<IyXMLPrefixMappings> &XMLPrefixMappings) {
    XMLPrefixMappings = New<CyXMLPrefixMappings>();
    const QString target = XMLSyntax->getNamespace();
    // The target namespace is entered first, so GlobalElementPrefix is reserved for it and
    // clashing namespaces have to give way. A grammar without a target namespace reserves nothing.
    if (!target.isEmpty())
        XMLPrefixMappings->setNamespaceURIByPrefix(GlobalElementPrefix, target);
    Ref<IyXMLNamespaces> namespaces = XMLSyntax->getGlobalNamespaces();
    for (int32_t i = 0; i < namespaces->getCount(); ++i) {
        const QString uri = namespaces->getNamespace(i)->getURI();
        // The target is already bound; entering it again would give it a second prefix.
        if (uri == target || IsStandardNamespace(uri))
            continue;
        QString prefix;
        GetPrefix(XMLSyntax, uri, prefix);
        // Appends "1" until the prefix is free: with "doc" and "doc1" taken, a third "doc" becomes
        // "doc11". Without this a later namespace would overwrite an earlier binding.
        while (XMLPrefixMappings->getIsPrefixMember(prefix))
            prefix += u'1';
        XMLPrefixMappings->setNamespaceURIByPrefix(prefix, uri);
    }
}

void CyXMLSyntaxExpert::GetText(const Ref<IyXMLSyntax> &XMLSyntax, const QString &GlobalElementPrefix,
                                const QString &Separator, QString &Text) {
    Text.clear();
    Ref<IyXMLPrefixMappings> mappings;
    GetXMLPrefixMappings(XMLSyntax, GlobalElementPrefix, mappings);
    // Read back from the mappings, so it is empty when the grammar has no target namespace and
    // nothing else took that prefix.
    const QString global = mappings->getNamespaceURIByPrefix(GlobalElementPrefix);
    if (!global.isEmpty())
        Text = Separator + Declaration(GlobalElementPrefix, global);
    for (int32_t i = 0; i < mappings->getCount(); ++i) {
        const QString prefix = mappings->getPrefixes(i), uri = mappings->getNamespaceURIs(i);
        // The global prefix was written ahead of the loop, and declaring it twice would make the
        // start tag ill-formed. The XML namespace is bound to "xml" by definition and needs no
        // declaration.
        if (prefix == GlobalElementPrefix || uri == cXMLNamespaceXMLSyntaxExpert)
            continue;
        Text += Separator + Declaration(prefix, uri);
    }
}

QString CyXMLSyntaxExpert::GetGlobalElementPrefix(const Ref<IxXMLSyntax> &XMLSyntax) {
    try {
        // The view's type selects the other overload, so this is no recursion. The same holds for
        // the wrappers below.
        return GetGlobalElementPrefix(ViewOf(XMLSyntax));
    } catch (const std::exception &) {
        // No usable grammar: no prefix to propose.
        return QString();
    }
}

void CyXMLSyntaxExpert::GetPrefix(const Ref<IxXMLSyntax> &XMLSyntax, const QString &Namespace, QString &Prefix) {
    try {
        GetPrefix(ViewOf(XMLSyntax), Namespace, Prefix);
    } catch (const std::exception &) {
        // No usable grammar: no prefix to propose.
        Prefix.clear();
    }
}

// Goes the opposite way to GetPrefix, but only through recorded bindings: a prefix that GetPrefix
// derived from a URI isn't found here. If several entries share the prefix, the first wins.
QString CyXMLSyntaxExpert::GetNamespaceOfPrefix(const Ref<IxXMLSyntax> &XMLSyntax, const QString &Prefix) {
    try {
        const Ref<IyXMLNamespacePrefixes> prefixes = ViewOf(XMLSyntax)->getGlobalNamespacePrefixes();
        for (int32_t i = 0; i < prefixes->getCount(); ++i)
            if (prefixes->getNamespacePrefix(i)->getPrefix() == Prefix)
                return prefixes->getNamespacePrefix(i)->getURI();
    } catch (const std::exception &) {
        // No usable grammar: no namespace to name.
    }
    return QString();
}

void CyXMLSyntaxExpert::GetXMLPrefixMappings(const Ref<IxXMLSyntax> &XMLSyntax, const QString &GlobalElementPrefix,
                                             Ref<IyXMLPrefixMappings> &XMLPrefixMappings) {
    try {
        // The inner call assigns the out parameter before it fills it, so a failure midway would
        // otherwise leave an incomplete set visible.
        GetXMLPrefixMappings(ViewOf(XMLSyntax), GlobalElementPrefix, XMLPrefixMappings);
    } catch (const std::exception &) {
        // A partly built set is never handed out.
        XMLPrefixMappings = New<CyXMLPrefixMappings>();
    }
}

void CyXMLSyntaxExpert::GetText(const Ref<IxXMLSyntax> &XMLSyntax, const QString &GlobalElementPrefix,
                                const QString &Separator, QString &Text) {
    try {
        // The inner call appends to Text as it goes, so a failure can leave some declarations
        // behind; they are dropped.
        GetText(ViewOf(XMLSyntax), GlobalElementPrefix, Separator, Text);
    } catch (const std::exception &) {
        // No usable grammar: no declarations.
        Text.clear();
    }
}
