/*
 * Turns DTD and namespace references into URLs by asking the process-wide catalogs first and
 * falling back step by step. CyResolver calls CyXMLCatalogResolver, whose empty result means no
 * catalog entry and starts the fallback: the document's own identifier or location, then, for
 * namespaces alone, the frameworks table. Trace lines are formatted only while a sink listens, and
 * they never decide the result.
 */
#include "XML/Resolver_y.h"

#include "IO/URLGUI_y.h"
#include "XML/Frameworks_y.h"
#include "XML/ResolverTracer_y.h"
#include "XML/XMLCatalog_y.h"

#include <functional>

namespace {

QString Shown(const QString &URL) { return CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(URL); }
QString Shown(const Ref<IyURL> &URL) { return CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(URL); }

// Writes the closing line also when the lookup raised; nothing when no one
// listened at the start.
template <typename TWrite> class TyClosingTrace {
public:
    // Traced is the answer taken before the opening line, so a sink installed in the middle of a
    // lookup gets no closing line without its opening one.
    TyClosingTrace(bool Traced, TWrite Write) : _Traced(Traced), _Write(std::move(Write)) {}
    ~TyClosingTrace() {
        if (!_Traced)
            return;
        // Destructors are noexcept by default, so an exception leaving this one would end the
        // program.
        try {
            _Write();
        } catch (...) {
            // A trace line must not replace the lookup's own outcome.
        }
    }
    TyClosingTrace(const TyClosingTrace &) = delete;
    TyClosingTrace &operator=(const TyClosingTrace &) = delete;

private:
    bool _Traced;
    TWrite _Write;
};

} // namespace

QString CyXMLCatalogResolver::ResolveDoctype(const QString &PublicID, const QString &SystemID) {
    Ref<IyURL> catalog;
    const QString r = XMLCatalogCache()->ResolveDoctype(PublicID, SystemID, catalog);
    if (!ResolutionTraceListened())
        return r;
    const TyArgs args{Shown(r), PublicID, Shown(SystemID), Shown(catalog)};
    if (!r.isEmpty()) {
        XMLCatalogResolverTracer()->A(yString::Format(
            QStringLiteral("XMLCatalog.ResolveDoctype ~ %s < PublicID=%s SystemID=%s (Catalog=%s)"), args));
        return r;
    }
    XMLCatalogResolverTracer()->B(yString::Format(
        QStringLiteral("XMLCatalog.ResolveDoctype.NOT ~ %s < PublicID=%s SystemID=%s (Catalog=%s)"), args));
    return QString();
}

// Three lookups, the first hit wins: the location as a URI, the location as a system identifier
// without a public one, then the namespace as a URI. An entry for the location thus beats one for
// the namespace: with "a.xsd" mapped to X and "urn:a" to Y, the pair gives X.
QString CyXMLCatalogResolver::ResolveSchema(const QString &Namespace, const QString &URL) {
    const Ref<IyXMLCatalog> catalogs = XMLCatalogCache();
    Ref<IyURL> catalog;
    const bool traced = ResolutionTraceListened();
    QString r = catalogs->ResolveURI(URL, catalog);
    if (!r.isEmpty()) {
        if (traced)
            XMLCatalogResolverTracer()->B(
                yString::Format(QStringLiteral("XMLCatalog.ResolveSchema.ResolveURI ~ %s < URI=%s (Catalog=%s)"),
                                {Shown(r), Shown(URL), Shown(catalog)}));
        return r;
    }
    r = catalogs->ResolveDoctype(QString(), URL, catalog);
    if (!r.isEmpty()) {
        if (traced)
            XMLCatalogResolverTracer()->F(
                yString::Format(QStringLiteral("XMLCatalog.ResolveSchema.ResolveDoctype ~ %s < URL=%s (Catalog=%s)"),
                                {Shown(r), Shown(URL), Shown(catalog)}));
        return r;
    }
    r = catalogs->ResolveURI(Namespace, catalog);
    if (!r.isEmpty()) {
        if (traced)
            XMLCatalogResolverTracer()->D(
                yString::Format(QStringLiteral("XMLCatalog.ResolveSchema.ResolveURI ~ %s < Namespace=%s (Catalog=%s)"),
                                {Shown(r), Namespace, Shown(catalog)}));
        return r;
    }
    if (traced)
        XMLCatalogResolverTracer()->E(
            yString::Format(QStringLiteral("XMLCatalog.ResolveSchema.NOT ~ %s < Namespace=%s (Catalog=%s)"),
                            {Shown(r), Namespace, Shown(catalog)}));
    return QString();
}

QString CyResolver::ResolveDTDToURL(const QString &PublicID, const QString &SystemID) {
    const bool traced = ResolutionTraceListened();
    if (traced)
        ResolverTracer()->A(QStringLiteral("> Resolving DTD ~ %s %s"), {Shown(PublicID), Shown(SystemID)});
    QString r;
    // Declared after r, which the lambda holds by reference, so the closing line is written while
    // r still exists.
    const TyClosingTrace closing(traced, [&] {
        ResolverTracer()->B(QStringLiteral("< Resolving DTD ~ %s %s - %s"), {Shown(PublicID), Shown(SystemID), r});
    });
    r = XMLCatalogResolver()->ResolveDoctype(PublicID, SystemID);
    // Without a catalog entry the document's identifier is returned unchanged: an unmapped "a.dtd"
    // gives "a.dtd". The result is empty only when SystemID is empty too.
    if (r.isEmpty())
        r = SystemID;
    return r;
}

QString CyResolver::ResolveNamespaceURLToURL(const QString &Namespace, const QString &URL) {
    const bool traced = ResolutionTraceListened();
    if (traced)
        ResolverTracer()->A(QStringLiteral("> Resolving Namespace ~ %s {%s}"), {Shown(URL), Namespace});
    const TyClosingTrace closing(traced, [&] {
        ResolverTracer()->B(QStringLiteral("< Resolving Namespace ~ %s {%s}"), {Shown(URL), Namespace});
    });
    // A given location ends the search here even if the frameworks table knows the namespace. With
    // no catalog hit, "urn:a" with "a.xsd" gives "a.xsd", and only "urn:a" with an empty URL
    // reaches the table.
    QString r = XMLCatalogResolver()->ResolveSchema(Namespace, URL);
    if (r.isEmpty() && !URL.isEmpty())
        r = URL;
    if (r.isEmpty()) {
        // The call needs these three flags, but only the URL it returns is used here.
        bool nc = false, ng = false, xs = false;
        r = FrameworksResolver()->Resolve(Namespace, QString(), QString(), nc, ng, xs);
    }
    return r;
}

Ref<IyXMLCatalogResolver> XMLCatalogResolver() {
    static const Ref<IyXMLCatalogResolver> resolver = New<CyXMLCatalogResolver>();
    return resolver;
}

Ref<IyResolver> Resolver() {
    static const Ref<IyResolver> resolver = New<CyResolver>();
    return resolver;
}
