#pragma once
// The one place where a DTD reference (public and system identifier) or a
// schema reference (namespace and location) becomes the URL that is loaded:
// the process-wide XML catalog first, then what the document said, and for
// a namespace without a location the frameworks table. Every lookup writes
// an opening and a closing trace line. Stateless; safe on any thread.

#include "Collections/Quintle_y.h"

class IyXMLCatalogResolver : public virtual IyObject {
public:
    // Empty when the catalogs know nothing.
    virtual QString ResolveDoctype(const QString &PublicID, const QString &SystemID) = 0;
    virtual QString ResolveSchema(const QString &Namespace, const QString &URL) = 0;
};

class CyXMLCatalogResolver : public CyObject, public virtual IyXMLCatalogResolver {
public:
    QString ResolveDoctype(const QString &PublicID, const QString &SystemID) override;
    QString ResolveSchema(const QString &Namespace, const QString &URL) override;
};

class IyResolver : public virtual IyObject {
public:
    // Never empty when a system identifier was given.
    virtual QString ResolveDTDToURL(const QString &PublicID, const QString &SystemID) = 0;
    // Empty only when neither the catalogs, the caller nor the frameworks
    // table supplied a URL.
    virtual QString ResolveNamespaceURLToURL(const QString &Namespace, const QString &URL) = 0;
};

class CyResolver : public CyObject, public virtual IyResolver {
public:
    QString ResolveDTDToURL(const QString &PublicID, const QString &SystemID) override;
    QString ResolveNamespaceURLToURL(const QString &Namespace, const QString &URL) override;
};

Ref<IyXMLCatalogResolver> XMLCatalogResolver();
Ref<IyResolver> Resolver();
