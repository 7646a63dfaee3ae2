#pragma once
// OASIS XML catalogs ("urn:oasis:names:tc:entity:xmlns:xml:catalog"): the
// entries read from a catalog file, the normalization rules of the standard,
// and the catalogs that resolve DOCTYPE identifiers and URI references, with
// a cache in front of the process-wide one.
//
// Safety: catalog files are read only from local files, without DTD or
// entity loading and without XInclude; no resolution opens a network URL.
// Each catalog guards its lazily loaded parts with a lock of its own, and the
// process-wide reference is guarded too, so the UI, validation and conversion
// threads may resolve at the same time. A resolution may load at most 500
// catalog files (this ends nextCatalog cycles); the budget is per resolution,
// not per process.

#include "DOM/MSXML/DOM.h"
#include "IO/URL_y.h"

#include <functional>
#include <map>
#include <mutex>

enum class TyXMLCatalogEntryType {
    etDelegatePublic,
    etDelegateSystem,
    etDelegateURI,
    etGroup,
    etNextCatalog,
    etPublic,
    etRewriteSystem,
    etRewriteURI,
    etSystem,
    etSystemSuffix,
    etURI,
    etURISuffix
};

class IyXMLCatalogEntry : public virtual IyObject {
public:
    // Empty for a name the reader did not store.
    virtual QString getAttributes(const QString &Name) = 0;
    virtual void setAttributes(const QString &Name, const QString &Value) = 0;
    virtual TyXMLCatalogEntryType getEntryType() = 0;
    virtual QString getBaseURI() = 0;
    virtual bool getPreferPublic() = 0;
};

class CyXMLCatalogEntry : public CyObject, public virtual IyXMLCatalogEntry {
public:
    CyXMLCatalogEntry(TyXMLCatalogEntryType EntryType, const QString &BaseURI, bool PreferPublic);
    QString getAttributes(const QString &Name) override;
    void setAttributes(const QString &Name, const QString &Value) override;
    TyXMLCatalogEntryType getEntryType() override { return _EntryType; }
    QString getBaseURI() override { return _BaseURI; }
    bool getPreferPublic() override { return _PreferPublic; }

private:
    std::map<QString, QString> _Attributes;
    TyXMLCatalogEntryType _EntryType;
    QString _BaseURI;
    bool _PreferPublic;
};

class IyXMLCatalogEntries : public virtual IyObject {
public:
    virtual void Append(const Ref<IyXMLCatalogEntry> &CatalogEntry) = 0;
    // Index equal to the count appends.
    virtual void InsertBefore(int32_t Index, const Ref<IyXMLCatalogEntry> &CatalogEntry) = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<IyXMLCatalogEntry> getEntries(int32_t Index) = 0;
};

class CyXMLCatalogEntries : public CyObject, public virtual IyXMLCatalogEntries {
public:
    void Append(const Ref<IyXMLCatalogEntry> &CatalogEntry) override;
    void InsertBefore(int32_t Index, const Ref<IyXMLCatalogEntry> &CatalogEntry) override;
    int32_t getCount() override { return int32_t(_List.size()); }
    Ref<IyXMLCatalogEntry> getEntries(int32_t Index) override { return _List.at(size_t(Index)); }

private:
    std::vector<Ref<IyXMLCatalogEntry>> _List;
};

// Told of an element the reader skipped because a URL in it (its xml:base
// or an attribute) does not parse, with the reason.
using TyCatalogElementSkipped = std::function<void(const Ref<IyDOMNode> &Element, const QString &Reason)>;

// The reader: one node of a catalog file (first the document element) and,
// for "catalog" and "group", its children. Elements of other namespaces are
// skipped with their subtrees; an unknown element, or an entry that lacks an
// attribute its kind reads, is skipped. An element with a URL that does not
// parse is skipped with what it holds, and Skipped is told.
void ParseCatalogElement(const Ref<IyDOMNode> &Node, const QString &BaseURI, bool PreferPublic,
                         const Ref<IyXMLCatalogEntries> &Entries, const Ref<IyXMLCatalogEntries> &DelegatePublicEntries,
                         const Ref<IyXMLCatalogEntries> &DelegateSystemEntries,
                         const Ref<IyXMLCatalogEntries> &DelegateURIEntries,
                         const Ref<IyXMLCatalogEntries> &NextCatalogEntries,
                         const TyCatalogElementSkipped &Skipped = nullptr);

QString NormalizePublicID(const QString &Text);
QString NormalizeSystemID(const QString &Text);
// For a text that starts with "urn:publicid:".
QString UnwrapPublicIDURN(const QString &Text);
QString MakeAbsoluteCatalogURI(const QString &BaseURI, const QString &Value);

class IyXMLCatalog : public virtual IyObject {
public:
    virtual void AddCatalog(const QString &URL) = 0;
    // Empty when nothing matches; XMLCatalogURL then stays as it was.
    virtual QString ResolveDoctype(const QString &PublicID, const QString &SystemID, Ref<IyURL> &XMLCatalogURL) = 0;
    virtual void ResolveDoctypeNormalizeAndUnwrap_INTERNAL_USE_ONLY_(QString &PublicID, QString &SystemID) = 0;
    virtual QString ResolveDoctype_INTERNAL_USE_ONLY_(const QString &PublicID, const QString &SystemID,
                                                      Ref<IyURL> &XMLCatalogURL) = 0;
    virtual QString ResolveURI(const QString &URI, Ref<IyURL> &XMLCatalogURL) = 0;
    virtual void ResolveURINormalizeAndUnwrap_INTERNAL_USE_ONLY_(QString &URI) = 0;
    virtual QString ResolveURI_INTERNAL_USE_ONLY_(const QString &URI, Ref<IyURL> &XMLCatalogURL) = 0;
    virtual QString getBaseURI() = 0;
    virtual bool getPreferPublic() = 0;
};

class IyXMLCatalogRefs : public virtual IyObject {
public:
    virtual void Append(const QString &URL) = 0;
    virtual void InsertBefore(int32_t Index, const QString &URL) = 0;
    virtual QString ResolveDoctype_INTERNAL_USE_ONLY_(const QString &PublicID, const QString &SystemID,
                                                      Ref<IyURL> &XMLCatalogURL) = 0;
    virtual QString ResolveURI_INTERNAL_USE_ONLY_(const QString &URI, Ref<IyURL> &XMLCatalogURL) = 0;
    virtual bool getPreferPublic() = 0;
};

class CyXMLCatalogRefs : public CyObject, public virtual IyXMLCatalogRefs {
public:
    explicit CyXMLCatalogRefs(bool PreferPublic);
    void Append(const QString &URL) override;
    void InsertBefore(int32_t Index, const QString &URL) override;
    QString ResolveDoctype_INTERNAL_USE_ONLY_(const QString &PublicID, const QString &SystemID,
                                              Ref<IyURL> &XMLCatalogURL) override;
    QString ResolveURI_INTERNAL_USE_ONLY_(const QString &URI, Ref<IyURL> &XMLCatalogURL) override;
    bool getPreferPublic() override { return _PreferPublic; }

private:
    Ref<IyXMLCatalog> CatalogAt(size_t Index);

    std::recursive_mutex _Lock;
    std::vector<Ref<IyXMLCatalog>> _Catalogs;
    bool _PreferPublic;
    TyArrayOfString _URLs;
};

class CyXMLCatalog : public CyObject, public virtual IyXMLCatalog {
public:
    explicit CyXMLCatalog(bool PreferPublic);
    void AddCatalog(const QString &URL) override;
    QString ResolveDoctype(const QString &PublicID, const QString &SystemID, Ref<IyURL> &XMLCatalogURL) override;
    void ResolveDoctypeNormalizeAndUnwrap_INTERNAL_USE_ONLY_(QString &PublicID, QString &SystemID) override;
    QString ResolveDoctype_INTERNAL_USE_ONLY_(const QString &PublicID, const QString &SystemID,
                                              Ref<IyURL> &XMLCatalogURL) override;
    QString ResolveURI(const QString &URI, Ref<IyURL> &XMLCatalogURL) override;
    void ResolveURINormalizeAndUnwrap_INTERNAL_USE_ONLY_(QString &URI) override;
    QString ResolveURI_INTERNAL_USE_ONLY_(const QString &URI, Ref<IyURL> &XMLCatalogURL) override;
    QString getBaseURI() override;
    bool getPreferPublic() override { return _PreferPublic; }

private:
    void ReportCatalog(Ref<IyURL> &XMLCatalogURL);
    Ref<IyXMLCatalog> Delegate(const TyArrayOfString &CatalogURLs);

    std::recursive_mutex _Lock;
    // The catalogs a delegation reads, loaded once per list: a system
    // catalog delegates nearly every identifier, and reading the delegate's
    // files again for each lookup made a large DTD take seconds.
    std::map<QString, Ref<IyXMLCatalog>> _Delegates;
    Ref<IyXMLCatalogEntries> _CatalogEntries;
    Ref<IyXMLCatalogRefs> _CatalogRefs;
    QString _BaseURI;
    bool _PreferPublic;
};

// Remembers every answer (misses too) of the wrapped catalog, keyed by the
// identifiers exactly as passed.
class CyXMLCatalogCache : public CyObject, public virtual IyXMLCatalog {
public:
    explicit CyXMLCatalogCache(const Ref<IyXMLCatalog> &XMLCatalog);
    void AddCatalog(const QString &URL) override;
    QString ResolveDoctype(const QString &PublicID, const QString &SystemID, Ref<IyURL> &XMLCatalogURL) override;
    [[noreturn]] void ResolveDoctypeNormalizeAndUnwrap_INTERNAL_USE_ONLY_(QString &PublicID,
                                                                          QString &SystemID) override;
    [[noreturn]] QString ResolveDoctype_INTERNAL_USE_ONLY_(const QString &PublicID, const QString &SystemID,
                                                           Ref<IyURL> &XMLCatalogURL) override;
    QString ResolveURI(const QString &URI, Ref<IyURL> &XMLCatalogURL) override;
    [[noreturn]] void ResolveURINormalizeAndUnwrap_INTERNAL_USE_ONLY_(QString &URI) override;
    [[noreturn]] QString ResolveURI_INTERNAL_USE_ONLY_(const QString &URI, Ref<IyURL> &XMLCatalogURL) override;
    QString getBaseURI() override { return _XMLCatalog->getBaseURI(); }
    bool getPreferPublic() override { return _XMLCatalog->getPreferPublic(); }

private:
    struct TyItem {
        Ref<IyURL> XMLCatalogURL;
        QString ResolvedURL;
    };
    std::mutex _Lock;
    std::map<std::pair<QString, QString>, TyItem> _DoctypeItems;
    std::map<QString, TyItem> _URIItems;
    Ref<IyXMLCatalog> _XMLCatalog;
};

// The process-wide catalog, made (empty, prefer public) on first use. What
// its own catalogs (the user's and the program's, added to it) do not
// resolve, the system's catalogs resolve.
Ref<IyXMLCatalog> XMLCatalogCache();
// Replaces it; null drops it, and the next XMLCatalogCache makes a fresh one.
void SetXMLCatalogCache(const Ref<IyXMLCatalog> &Value);

// The system's catalogs, as every libxml2 tool reads them: the files or URLs
// that XML_CATALOG_FILES lists (separated by white space) when it is set,
// else /etc/xml/catalog. Read on first use and kept, with a cache in front.
Ref<IyXMLCatalog> SystemXMLCatalog();
// Drops it: the next use reads XML_CATALOG_FILES again (for tests).
void ResetSystemXMLCatalog();

// Replaces the process-wide catalog by a fresh one that consults the
// catalogs in order (none when Used is false) and writes the catalog file
// for other consumers at FilePath ("XMLCatalog.xml" in the per-user
// Temporary/XMLCatalog folder): UTF-8, CR LF after every line, one
// nextCatalog per catalog. The URLs are escaped as attribute values, so
// that no URL can break the file. Raises when the file cannot be written.
void RebuildXMLCatalog(const TyArrayOfString &CatalogURLs, bool Used, const QString &FilePath);

// One resolution's budget of catalog loads: the outermost scope on a thread
// starts a fresh count, inner ones share it. Every public catalog operation
// opens one; a caller that adds many catalogs as one step (rebuilding the
// process-wide catalog) may bracket them in one.
class TyXMLCatalogLoadScope {
public:
    TyXMLCatalogLoadScope();
    ~TyXMLCatalogLoadScope();
    TyXMLCatalogLoadScope(const TyXMLCatalogLoadScope &) = delete;
    TyXMLCatalogLoadScope &operator=(const TyXMLCatalogLoadScope &) = delete;
    static constexpr int32_t cMaxCatalogLoads = 500;
};
