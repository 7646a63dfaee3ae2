#pragma once
// A collection of XML Schemas (XSD 1.0), one per target namespace, compiled
// together by libxml2 for validating documents. Adding a schema compiles the
// whole collection at once; a schema that does not compile is not kept and
// the add raises EOleException whose message's first line is the schema
// document's URL, "#" and an XPath to the offending node (unprefixed names),
// and whose next line is the reason.
// A collection may be shared between threads; a validation keeps the compiled
// set it started with.

#include "DOM/MSXML/DOM.h"

class IySchemaCollection : public virtual IyObject {
public:
    // A document (copied; its URL resolves its imports and includes) or a
    // URL fetched through the layer's opener. A schema already held for the
    // namespace is replaced.
    virtual void add(const QString &NamespaceURI, const Ref<IyDOMDocument> &Schema) = 0;
    virtual void addURL(const QString &NamespaceURI, const QString &URL) = 0;
    virtual void remove(const QString &NamespaceURI) = 0;
    virtual int32_t getLength() = 0;
    virtual QString getNamespaceURI(int32_t Index) = 0;
};

Ref<IySchemaCollection> CreateSchemaCollection();
