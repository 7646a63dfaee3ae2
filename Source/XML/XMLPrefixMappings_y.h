#pragma once
// Prefix-to-namespace bindings as the program passes them around (XPath
// contexts, footprints, completion), and the scope stack of the node
// iterator. The empty prefix is the default namespace; "xml" and "xmlns" are
// bound only when a caller binds them.

#include "Collections/Fast/FastAssoc_y.h"

#include <vector>

class IyXMLPrefixMappings : public virtual IyObject {
public:
    virtual Ref<IyXMLPrefixMappings> Clone() = 0;
    virtual int32_t getCount() = 0;
    // Index order is prefix order (ordinal).
    virtual QString getPrefixes(int32_t Index) = 0;
    virtual QString getNamespaceURIs(int32_t Index) = 0;
    // Empty when the prefix is not bound.
    virtual QString getNamespaceURIByPrefix(const QString &Prefix) = 0;
    // A non-empty URI binds (or rebinds) the prefix; an empty one unbinds it.
    virtual void setNamespaceURIByPrefix(const QString &Prefix, const QString &NamespaceURI) = 0;
    // The first prefix in index order bound to the URI, or empty.
    virtual QString getPrefixByNamespaceURI(const QString &NamespaceURI) = 0;
    virtual bool getIsNamespaceURIMember(const QString &NamespaceURI) = 0;
    virtual bool getIsPrefixMember(const QString &Prefix) = 0;
};

class CyXMLPrefixMappings : public CyObject, public virtual IyXMLPrefixMappings {
public:
    CyXMLPrefixMappings();

    Ref<IyXMLPrefixMappings> Clone() override;
    int32_t getCount() override { return _Items->getCount(); }
    QString getPrefixes(int32_t Index) override { return _Items->getIDs(Index); }
    QString getNamespaceURIs(int32_t Index) override { return _Items->getValuesByIndex(Index); }
    QString getNamespaceURIByPrefix(const QString &Prefix) override;
    void setNamespaceURIByPrefix(const QString &Prefix, const QString &NamespaceURI) override;
    QString getPrefixByNamespaceURI(const QString &NamespaceURI) override;
    bool getIsNamespaceURIMember(const QString &NamespaceURI) override;
    bool getIsPrefixMember(const QString &Prefix) override { return _Items->Find(Prefix); }

private:
    Ref<IyFastStringAssoc> _Items;
};

// ---------------------------------------------------------------------------
// Scopes of the node iterator: one per open element, bindings looked up
// innermost first. The arrays grow by doubling and are reused, so walking a
// large document does not allocate per element; they start small, as most
// documents bind a handful of prefixes a few levels deep and a footprint
// makes an iterator for every file opened.

struct TyXMLIteratorPNA {
    QString Prefix;
    QString NamespaceURI;
};

class IyXMLIteratorPNA : public virtual IyObject {
public:
    // Appends a binding to the innermost scope (URI trimmed of XML blanks);
    // ignored when no scope is open.
    virtual void Add(const QString &Prefix, const QString &NamespaceURI) = 0;
    virtual bool Find(const QString &Prefix, QString &NamespaceURI) = 0;
    virtual void Push() = 0;
    virtual void Pop() = 0;
    // The bindings in force, outermost first, inner ones replacing outer ones;
    // bindings to the empty URI are left out.
    virtual Ref<IyXMLPrefixMappings> CreateXMLPrefixMappings() = 0;
};

class CyXMLIteratorPNA : public CyObject, public virtual IyXMLIteratorPNA {
public:
    CyXMLIteratorPNA();

    void Add(const QString &Prefix, const QString &NamespaceURI) override;
    bool Find(const QString &Prefix, QString &NamespaceURI) override;
    void Push() override;
    void Pop() override;
    Ref<IyXMLPrefixMappings> CreateXMLPrefixMappings() override;

private:
    int32_t _CurrentHead = 0;
    int32_t _CurrentTail = 0;
    int32_t _CurrentSize = 16;
    std::vector<TyXMLIteratorPNA> _Current;
    int32_t _StackCount = 1;
    int32_t _StackSize = 16;
    std::vector<int32_t> _Stack;
};
