#include "XML/Resolver_y.h"

#include "IO/URLGUI_y.h"
#include "XML/Frameworks_y.h"
#include "XML/ResolverTracer_y.h"
#include "XML/XMLCatalog_y.h"

#include <functional>

namespace {

QString Shown(const QString &URL) { return CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(URL); }
QString Shown(const Ref<IyURL> &URL) { return CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(URL); }

// Writes the closing line also when the lookup raised.
class TyClosingTrace {
public:
    explicit TyClosingTrace(std::function<void()> Write) : _Write(std::move(Write)) {}
    ~TyClosingTrace() {
        try {
            _Write();
        } catch (...) {
            // A trace line must not replace the lookup's own outcome.
        }
    }
    TyClosingTrace(const TyClosingTrace &) = delete;
    TyClosingTrace &operator=(const TyClosingTrace &) = delete;

private:
    std::function<void()> _Write;
};

} // namespace

QString CyXMLCatalogResolver::ResolveDoctype(const QString &PublicID, const QString &SystemID) {
    Ref<IyURL> catalog;
    const QString r = XMLCatalogCache()->ResolveDoctype(PublicID, SystemID, catalog);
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

QString CyXMLCatalogResolver::ResolveSchema(const QString &Namespace, const QString &URL) {
    const Ref<IyXMLCatalog> catalogs = XMLCatalogCache();
    Ref<IyURL> catalog;
    QString r = catalogs->ResolveURI(URL, catalog);
    if (!r.isEmpty()) {
        XMLCatalogResolverTracer()->B(
            yString::Format(QStringLiteral("XMLCatalog.ResolveSchema.ResolveURI ~ %s < URI=%s (Catalog=%s)"),
                            {Shown(r), Shown(URL), Shown(catalog)}));
        return r;
    }
    r = catalogs->ResolveDoctype(QString(), URL, catalog);
    if (!r.isEmpty()) {
        XMLCatalogResolverTracer()->F(
            yString::Format(QStringLiteral("XMLCatalog.ResolveSchema.ResolveDoctype ~ %s < URL=%s (Catalog=%s)"),
                            {Shown(r), Shown(URL), Shown(catalog)}));
        return r;
    }
    r = catalogs->ResolveURI(Namespace, catalog);
    if (!r.isEmpty()) {
        XMLCatalogResolverTracer()->D(
            yString::Format(QStringLiteral("XMLCatalog.ResolveSchema.ResolveURI ~ %s < Namespace=%s (Catalog=%s)"),
                            {Shown(r), Namespace, Shown(catalog)}));
        return r;
    }
    XMLCatalogResolverTracer()->E(
        yString::Format(QStringLiteral("XMLCatalog.ResolveSchema.NOT ~ %s < Namespace=%s (Catalog=%s)"),
                        {Shown(r), Namespace, Shown(catalog)}));
    return QString();
}

QString CyResolver::ResolveDTDToURL(const QString &PublicID, const QString &SystemID) {
    ResolverTracer()->A(QStringLiteral("> Resolving DTD ~ %s %s"), {Shown(PublicID), Shown(SystemID)});
    QString r;
    const TyClosingTrace closing([&] {
        ResolverTracer()->B(QStringLiteral("< Resolving DTD ~ %s %s - %s"), {Shown(PublicID), Shown(SystemID), r});
    });
    r = XMLCatalogResolver()->ResolveDoctype(PublicID, SystemID);
    if (r.isEmpty())
        r = SystemID;
    return r;
}

QString CyResolver::ResolveNamespaceURLToURL(const QString &Namespace, const QString &URL) {
    ResolverTracer()->A(QStringLiteral("> Resolving Namespace ~ %s {%s}"), {Shown(URL), Namespace});
    const TyClosingTrace closing([&] {
        ResolverTracer()->B(QStringLiteral("< Resolving Namespace ~ %s {%s}"), {Shown(URL), Namespace});
    });
    QString r = XMLCatalogResolver()->ResolveSchema(Namespace, URL);
    if (r.isEmpty() && !URL.isEmpty())
        r = URL;
    if (r.isEmpty()) {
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
