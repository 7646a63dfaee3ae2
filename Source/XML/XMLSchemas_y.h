#pragma once
// Namespace-to-schema tables: each maps a namespace URI to the one schema
// URL that governs it and to the place in the document that named it. Keys
// are kept in ordinal (UTF-16 code unit) order, the empty namespace first;
// a URL is never empty (setting an empty one removes the entry). The XML
// Schema, RELAX NG compact and RELAX NG tables share this shape.

#include "XML/Location_y.h"

#include <vector>

class IyNamespaceSchemaTable : public virtual IyObject {
public:
    virtual int32_t getCount() = 0;
    // Null when no location was set for the entry.
    virtual Ref<IyLocation> getLocations(int32_t Index) = 0;
    virtual QString getNamespaceURIs(int32_t Index) = 0;
    virtual QString getSchemaURLs(int32_t Index) = 0;
    virtual Ref<IyLocation> getLocationByNamespaceURI(const QString &NamespaceURI) = 0;
    // Ignored for a namespace that has no entry, so every location belongs
    // to a URL.
    virtual void setLocationByNamespaceURI(const QString &NamespaceURI, const Ref<IyLocation> &Location) = 0;
    virtual QString getSchemaURLByNamespaceURI(const QString &NamespaceURI) = 0;
    // Adds, changes (keeping the location) or, with an empty URL, removes.
    virtual void setSchemaURLByNamespaceURI(const QString &NamespaceURI, const QString &SchemaURL) = 0;
    // "namespace>URL" of every entry, each followed by Separator.
    virtual QString getText(const QString &Separator) = 0;
};

template <class I> class CyNamespaceSchemaTable : public CyObject, public virtual I {
public:
    int32_t getCount() override { return int32_t(_Entries.size()); }
    Ref<IyLocation> getLocations(int32_t Index) override { return _Entries[size_t(Index)].Location; }
    QString getNamespaceURIs(int32_t Index) override { return _Entries[size_t(Index)].NamespaceURI; }
    QString getSchemaURLs(int32_t Index) override { return _Entries[size_t(Index)].SchemaURL; }
    Ref<IyLocation> getLocationByNamespaceURI(const QString &NamespaceURI) override {
        const auto it = Find(NamespaceURI);
        return it != _Entries.end() ? it->Location : nullptr;
    }
    void setLocationByNamespaceURI(const QString &NamespaceURI, const Ref<IyLocation> &Location) override {
        if (const auto it = Find(NamespaceURI); it != _Entries.end())
            it->Location = Location;
    }
    QString getSchemaURLByNamespaceURI(const QString &NamespaceURI) override {
        const auto it = Find(NamespaceURI);
        return it != _Entries.end() ? it->SchemaURL : QString();
    }
    void setSchemaURLByNamespaceURI(const QString &NamespaceURI, const QString &SchemaURL) override {
        const auto it = LowerBound(NamespaceURI);
        const bool found = it != _Entries.end() && it->NamespaceURI == NamespaceURI;
        if (SchemaURL.isEmpty()) {
            if (found)
                _Entries.erase(it);
        } else if (found) {
            it->SchemaURL = SchemaURL;
        } else {
            _Entries.insert(it, TyEntry{NamespaceURI, SchemaURL, nullptr});
        }
    }
    QString getText(const QString &Separator) override {
        QString text;
        for (const TyEntry &e : _Entries)
            text += e.NamespaceURI + u'>' + e.SchemaURL + Separator;
        return text;
    }

private:
    struct TyEntry {
        QString NamespaceURI;
        QString SchemaURL;
        Ref<IyLocation> Location;
    };
    using TyIterator = typename std::vector<TyEntry>::iterator;

    // QString's < compares UTF-16 code units: the ordinal order.
    TyIterator LowerBound(const QString &NamespaceURI) {
        return std::lower_bound(_Entries.begin(), _Entries.end(), NamespaceURI,
                                [](const TyEntry &e, const QString &k) { return e.NamespaceURI < k; });
    }
    TyIterator Find(const QString &NamespaceURI) {
        const auto it = LowerBound(NamespaceURI);
        return it != _Entries.end() && it->NamespaceURI == NamespaceURI ? it : _Entries.end();
    }

    std::vector<TyEntry> _Entries;
};

class IyXMLSchemas : public virtual IyNamespaceSchemaTable {};

class CyXMLSchemas : public CyNamespaceSchemaTable<IyXMLSchemas> {};
