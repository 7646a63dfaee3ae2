/*
 * Settles which schema belongs to a document's root element and to the other namespaces declared
 * on it, and enters the URLs it finds in the footprint's table for their schema language. A plain
 * XML document is searched through tables and xml-model references, and each namespace then passes
 * the catalogs, the frameworks and the built-in rules. A stylesheet instead gets schemas for its
 * other namespaces and for its output, as the options ask. Three flags travel by reference through
 * these steps and tell later ones which schema language is already chosen. Two replaceable hooks,
 * shared under one lock, supply the kind of a URL and the program's folders.
 */
#include "XML/XMLFootprintRootSchema_y.h"

#include "Collections/Tracer18_y.h"
#include "IO/URLSyntax_y.h"
#include "XML/Frameworks_y.h"
#include "XML/Resolver_y.h"
#include "XML/XSLTSchemas_y.h"

#include <QRegularExpression>

#include <mutex>

namespace {
// Guards both hooks below. Setters replace a hook under it, and readers hold it just long enough
// to take a copy.
std::mutex gHookLock;
TySchemaKindOfURLHook gSchemaKindOfURLHook;
TyFootprintFoldersHook gFootprintFoldersHook;
} // namespace

void SetSchemaKindOfURLHook(TySchemaKindOfURLHook Hook) {
    std::lock_guard lock(gHookLock);
    gSchemaKindOfURLHook = std::move(Hook);
}

TySchemaKind SchemaKindOfURLByFileExt(const QString &URL) {
    QString path = URL;
    // The query and fragment go first because they may hold dots: "po.XSD?v=1.2" is cut to
    // "po.XSD" and gives ".xsd", while the uncut text would give ".2" and skOther.
    const qsizetype cut = path.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    if (cut >= 0)
        path.truncate(cut);
    // A last dot with a slash after it belongs to a folder name, so "v1.0/schema" counts as having
    // no extension.
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot < 0 || path.indexOf(u'/', dot) >= 0)
        return TySchemaKind::skOther;
    const QString ext = path.mid(dot).toLower();
    if (ext == u".dtd" || ext == u".ent" || ext == u".mod")
        return TySchemaKind::skDTD;
    if (ext == u".rnc")
        return TySchemaKind::skRelaxNCSchema;
    if (ext == u".rng")
        return TySchemaKind::skRelaxNGSchema;
    if (ext == u".sch")
        return TySchemaKind::skSchematron;
    if (ext == u".xsd")
        return TySchemaKind::skXMLSchema;
    return TySchemaKind::skOther;
}

TySchemaKind SchemaKindOfURL(const QString &URL) {
    TySchemaKindOfURLHook hook;
    {
        // The hook is copied under the lock and called after its release. A slow hook then blocks
        // no other thread, and one that installs a hook itself does not wait for a mutex its own
        // thread holds.
        std::lock_guard lock(gHookLock);
        hook = gSchemaKindOfURLHook;
    }
    return hook ? hook(URL) : SchemaKindOfURLByFileExt(URL);
}

void SetFootprintFoldersHook(TyFootprintFoldersHook Hook) {
    std::lock_guard lock(gHookLock);
    gFootprintFoldersHook = std::move(Hook);
}

TyFootprintFolders FootprintFolders() {
    TyFootprintFoldersHook hook;
    {
        std::lock_guard lock(gHookLock);
        hook = gFootprintFoldersHook;
    }
    return hook ? hook() : TyFootprintFolders{};
}

void ResolveRootElementSchemaURL(const Ref<IyXMLFootprint> &Footprint, const TyFiletypeDetectorOptionsType &Options,
                                 QString &SchemaURL) {
    // On these returns SchemaURL keeps the caller's value. The external DTD case is left to
    // SetRootElementSchemaURLFromDoctype, which the footprint calls next.
    if (Options.OnlyStartOfText || Footprint->getID() != TyFiletypeID::idXML ||
        Footprint->getDoctypePresent() == TyXMLFootprintDTDPresentType::ExternalDTD)
        return;
    const QString ns = Footprint->getRootElementNamespaceURI();
    if (ns == cNamespaceRelaxNG || ns == cNamespaceSchematron || ns == cNamespaceXMLSchema || ns == cNamespaceXProc)
        return;
    if (ns == cNamespaceXSLT)
        ResolveXSLTStylesheetSchemas(Footprint, Options);
    else
        ResolveXMLFileSchemas(Footprint, SchemaURL);
}

// Takes up the case ResolveRootElementSchemaURL leaves out. The system identifier replaces
// SchemaURL even when it is empty, as after a doctype that gives just a public identifier.
void SetRootElementSchemaURLFromDoctype(const Ref<IyXMLFootprint> &Footprint, QString &SchemaURL) {
    if (Footprint->getID() == TyFiletypeID::idXML &&
        Footprint->getDoctypePresent() == TyXMLFootprintDTDPresentType::ExternalDTD)
        SchemaURL = Footprint->getDoctypeSystemID();
}

void ResolveXMLFileSchemas(const Ref<IyXMLFootprint> &Footprint, QString &SchemaURL) {
    bool isRelaxNC = false, isRelaxNG = false, isXMLSchema = false;
    FindRootElementSchemaURL(Footprint, SchemaURL, isRelaxNC, isRelaxNG, isXMLSchema);
    ResolveOtherNamespaceSchemaURLs(Footprint, isRelaxNC, isRelaxNG, isXMLSchema);
}

void ResolveXSLTStylesheetSchemas(const Ref<IyXMLFootprint> &Footprint, const TyFiletypeDetectorOptionsType &Options) {
    if (Options.AddXSLTDefaultNamespaces)
        ResolveOtherNamespaceSchemaURLs(Footprint, false, false, false);
    if (Options.AddXSLTOutputNamespace) {
        // The view exists by now: CyXMLFootprint::Completion makes the views before it resolves
        // schemas, and a root element in the XSLT namespace is one of the conditions for this
        // view.
        const Ref<IyXMLFootprintAsXSLTStylesheet> view = Footprint->getAsXSLTStylesheet();
        XSLTSchemas()->AddSchemas(view->getOutputDoctypePublic(), view->getOutputDoctypeSystem(),
                                  view->getOutputHTMLVersion(), view->getOutputMethod(), view->getOutputVersion(),
                                  Footprint->getXMLPrefixMappings(), Footprint->getRelaxNGSchemas(),
                                  Footprint->getXMLSchemas());
    }
}

namespace {
// Moves the first xml-model reference of a list into a namespace table.
template <class L>
bool MoveFirst(const L &List, const Ref<IyNamespaceSchemaTable> &Table, const QString &Namespace, QString &SchemaURL) {
    QString url;
    if (!List->FindFirst(url))
        return false;
    Table->setSchemaURLByNamespaceURI(Namespace, url);
    // The location is looked up by index, so it must be read before Remove changes the list.
    Table->setLocationByNamespaceURI(Namespace, List->getLocations(0));
    List->Remove(url);
    SchemaURL = url;
    return true;
}
} // namespace

// An entry already in a table wins over an xml-model reference. In both rounds the order is XML
// Schema, Relax NG compact syntax, Relax NG XML syntax, and the first hit sets its flag.
void FindRootElementSchemaURL(const Ref<IyXMLFootprint> &Footprint, QString &SchemaURL, bool &IsRelaxNCSchema,
                              bool &IsRelaxNGSchema, bool &IsXMLSchema) {
    const QString ns = Footprint->getRootElementNamespaceURI();
    SchemaURL.clear();
    IsRelaxNCSchema = IsRelaxNGSchema = IsXMLSchema = false;
    SchemaURL = Footprint->getXMLSchemas()->getSchemaURLByNamespaceURI(ns);
    IsXMLSchema = !SchemaURL.isEmpty();
    if (SchemaURL.isEmpty()) {
        SchemaURL = Footprint->getRelaxNCSchemas()->getSchemaURLByNamespaceURI(ns);
        IsRelaxNCSchema = !SchemaURL.isEmpty();
    }
    if (SchemaURL.isEmpty()) {
        SchemaURL = Footprint->getRelaxNGSchemas()->getSchemaURLByNamespaceURI(ns);
        IsRelaxNGSchema = !SchemaURL.isEmpty();
    }
    const Ref<IyXMLModels> models = Footprint->getXMLModels();
    // The test for an empty URL stands first so that MoveFirst does not run once a schema is
    // found. At most one reference leaves its list; the others stay as xml-model references.
    if (SchemaURL.isEmpty() && MoveFirst(models->getXMLSchemas(), Footprint->getXMLSchemas(), ns, SchemaURL))
        IsXMLSchema = true;
    if (SchemaURL.isEmpty() && MoveFirst(models->getRelaxNCSchemas(), Footprint->getRelaxNCSchemas(), ns, SchemaURL))
        IsRelaxNCSchema = true;
    if (SchemaURL.isEmpty() && MoveFirst(models->getRelaxNGSchemas(), Footprint->getRelaxNGSchemas(), ns, SchemaURL))
        IsRelaxNGSchema = true;
    // Needed even when a URL was found, since a catalog may map it to another one.
    ResolveNamespaceSchemaURL(Footprint, ns, Footprint->getRootElementNamespaceVersion(),
                              Footprint->getRootElementLocalName(), SchemaURL, IsRelaxNCSchema, IsRelaxNGSchema,
                              IsXMLSchema);
}

void ResolveNamespaceSchemaURL(const Ref<IyXMLFootprint> &Footprint, const QString &Namespace,
                               const QString &NamespaceVersion, const QString &RootLocalName, QString &SchemaURL,
                               bool &IsRelaxNCSchema, bool &IsRelaxNGSchema, bool &IsXMLSchema) {
    // SchemaURL may be empty here; the catalogs are then asked about the namespace alone.
    const QString resolved = Resolver()->ResolveNamespaceURLToURL(Namespace, SchemaURL);
    if (!resolved.isEmpty() && resolved != SchemaURL) {
        bool taken = false;
        switch (SchemaKindOfURL(resolved)) {
        case TySchemaKind::skRelaxNCSchema:
            // An answer in Relax NG is refused once XML Schema is the chosen language; SchemaURL
            // then keeps its earlier value.
            if (!IsXMLSchema) {
                Footprint->getRelaxNCSchemas()->setSchemaURLByNamespaceURI(Namespace, resolved);
                IsRelaxNCSchema = taken = true;
            }
            break;
        case TySchemaKind::skRelaxNGSchema:
            if (!IsXMLSchema) {
                Footprint->getRelaxNGSchemas()->setSchemaURLByNamespaceURI(Namespace, resolved);
                IsRelaxNGSchema = taken = true;
            }
            break;
        case TySchemaKind::skXMLSchema:
            if (!IsRelaxNGSchema) {
                Footprint->getXMLSchemas()->setSchemaURLByNamespaceURI(Namespace, resolved);
                IsXMLSchema = taken = true;
            }
            break;
        default:
            break;
        }
        if (taken) {
            Tracer18()->Write(QStringLiteral("*** XMLCatalogs *** - %s < %s {%s}"),
                              TyArgs{resolved, SchemaURL, Namespace});
            SchemaURL = resolved;
        }
    }
    // A URL known before the call or just taken from a catalog ends the search. The steps below
    // serve namespaces that still have none.
    if (!SchemaURL.isEmpty())
        return;
    const QString framework = FrameworksResolver()->Resolve(Namespace, NamespaceVersion, RootLocalName, IsRelaxNCSchema,
                                                            IsRelaxNGSchema, IsXMLSchema);
    if (!framework.isEmpty()) {
        if (IsRelaxNCSchema) {
            Footprint->getRelaxNCSchemas()->setSchemaURLByNamespaceURI(Namespace, framework);
            SchemaURL = framework;
        }
        if (IsRelaxNGSchema) {
            Footprint->getRelaxNGSchemas()->setSchemaURLByNamespaceURI(Namespace, framework);
            SchemaURL = framework;
        }
        if (IsXMLSchema) {
            Footprint->getXMLSchemas()->setSchemaURLByNamespaceURI(Namespace, framework);
            SchemaURL = framework;
        }
        return;
    }
    // These two namespaces need no schema file, so they are traced as built in and not reported as
    // unresolved.
    if (Namespace == cNamespaceXMLSchemaInstance || Namespace == cNamespaceXMLSchemaVersioning) {
        Tracer18()->Write(QStringLiteral("Built-in namespace {%s}"), TyArgs{Namespace});
        return;
    }
    const TyFootprintFolders folders = FootprintFolders();
    if (Namespace.startsWith(QString::fromUtf16(cSettingsNamespaceBase)) && !folders.AppURLSettings.isEmpty()) {
        // The last segment of the namespace names the file: one that ends in "settings/Colors"
        // gives "Colors.xsd" in the settings folder.
        const QString name = Namespace.mid(Namespace.lastIndexOf(u'/') + 1);
        QString base = folders.AppURLSettings;
        if (!base.endsWith(u'/'))
            base += u'/';
        const QString url = CyURLSyntax::Combine(base, name + QStringLiteral(".xsd"));
        Footprint->getXMLSchemas()->setSchemaURLByNamespaceURI(Namespace, url);
        SchemaURL = url;
        IsXMLSchema = true;
        return;
    }
    // This rule looks at the document's own URL, not at the namespace. The tests for empty texts
    // matter because startsWith is true for an empty prefix, which would make every document
    // match.
    if (!folders.UserURLSyntax.isEmpty() && !folders.AppURLSyntax.isEmpty() &&
        Footprint->getURL()->getToStr().startsWith(folders.UserURLSyntax)) {
        const QString url = CyURLSyntax::Combine(folders.AppURLSyntax, QStringLiteral("Syntax.xsd"));
        Footprint->getXMLSchemas()->setSchemaURLByNamespaceURI(Namespace, url);
        SchemaURL = url;
        IsXMLSchema = true;
        return;
    }
    Tracer18()->Write(QStringLiteral("COULD NOT RESOLVE {%s}"), TyArgs{Namespace});
}

void ResolveOtherNamespaceSchemaURLs(const Ref<IyXMLFootprint> &Footprint, bool IsRelaxNCSchema, bool IsRelaxNGSchema,
                                     bool IsXMLSchema) {
    // Working copies, as ResolveNamespaceSchemaURL writes to its flags. They live across the loop,
    // so a language chosen for the root or for an earlier namespace still decides which catalog
    // answers are accepted for the next.
    bool isRelaxNC = IsRelaxNCSchema, isRelaxNG = IsRelaxNGSchema, isXMLSchema = IsXMLSchema;
    const Ref<IyXMLPrefixMappings> mappings = Footprint->getXMLPrefixMappings();
    const QString rootNS = Footprint->getRootElementNamespaceURI();
    for (int32_t i = 0; i < mappings->getCount(); ++i) {
        const QString ns = mappings->getNamespaceURIs(i);
        if (ns == rootNS)
            continue;
        QString url = Footprint->getXMLSchemas()->getSchemaURLByNamespaceURI(ns);
        // Version and local name stay empty because they describe the root element. The resulting
        // url is dropped after each round; what lasts is the entry made in the footprint's tables.
        ResolveNamespaceSchemaURL(Footprint, ns, QString(), QString(), url, isRelaxNC, isRelaxNG, isXMLSchema);
    }
}
