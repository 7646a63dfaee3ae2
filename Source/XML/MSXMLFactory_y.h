#pragma once
// The one place where the program's XML objects (DOM documents, SAX readers,
// schema collections, XSLT templates) are created with the program's fixed
// settings: the process-wide registry of factories and its only factory,
// "MSXML 6", which stands on the DOM layer over libxml2 and libxslt.
//
// What a new object may reach is the safe default: a document fetches no
// external DTD or entity unless its caller sets ResolveExternals, internal
// entities expand only up to libxml2's expansion limit, and a stylesheet's
// document() and scripts stay off unless the caller sets
// "AllowDocumentFunction" (scripts are never run by libxslt).

#include "Collections/Fast/FastMap_y.h"
#include "DOM/MSXML/DOM.h"
#include "DOM/MSXML/SAXReader.h"
#include "DOM/MSXML/SchemaCollection.h"
#include "DOM/MSXML/XSLTemplate.h"
#include "XML/XMLError_y.h"
#include "XML/XMLInputData_y.h"

class IyMSXMLFactory : public virtual IyObject {
public:
    virtual Ref<IyDOMDocument> CreateFreeThreadedXMLDOMDocument() = 0;
    virtual Ref<IySAXReader> CreateSAXXMLReader() = 0;
    virtual Ref<IyDOMDocument> CreateXMLDOMDocument() = 0;
    virtual Ref<IySchemaCollection> CreateXMLDOMSchemaCache() = 0;
    virtual Ref<IyXSLTemplate> CreateXSLTemplate() = 0;
    virtual QString getName() = 0;                 // "MSXML"
    virtual QString getNameWithMajorVersion() = 0; // "MSXML 6", the registry key
    // The name with the libraries behind it, for example
    // "MSXML 6 (libxml2 2.9.14, libxslt 1.1.35)".
    virtual QString getNameWithVersion() = 0;
    // Loads the schema document through the program's fetch and adds it to
    // the cache under NamespaceURI. False with XMLError when the document
    // does not load or the schema does not compile; never raises for a
    // schema's own faults.
    virtual bool AddXMLSchema(const Ref<IySchemaCollection> &XMLDOMSchemaCache, const QString &NamespaceURI,
                              const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLError> &XMLError) = 0;
    // The compile error of a schema as an error on the schema document it
    // names, at the node its XPath names when that can be found.
    virtual Ref<IyXMLError> CreateXMLErrorFromMSXML6EOleException(const Ref<IyURL> &BaseURL,
                                                                  const Ref<IyDOMDocument> &RealXMLDOMSchema,
                                                                  const EOleException &E) = 0;
};

class IyMSXMLFactories : public virtual IyObject {
public:
    // Registers under getNameWithMajorVersion (replacing) and makes it current.
    virtual void Add(const Ref<IyMSXMLFactory> &MSXMLFactory) = 0;
    // Name must be registered.
    virtual void Select(const QString &Name) = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<IyMSXMLFactory> getMSXMLFactoriesByIndex(int32_t Index) = 0;
    virtual Ref<IyMSXMLFactory> getMSXMLFactoriesByName(const QString &Name) = 0;
    virtual Ref<IyMSXMLFactory> getCurrent() = 0;
};

class CyMSXMLFactories : public CyObject, public virtual IyMSXMLFactories {
public:
    CyMSXMLFactories();
    void Add(const Ref<IyMSXMLFactory> &MSXMLFactory) override;
    void Select(const QString &Name) override;
    int32_t getCount() override;
    Ref<IyMSXMLFactory> getMSXMLFactoriesByIndex(int32_t Index) override;
    Ref<IyMSXMLFactory> getMSXMLFactoriesByName(const QString &Name) override;
    Ref<IyMSXMLFactory> getCurrent() override;

private:
    Ref<IyFastObjectMap<IyMSXMLFactory>> _MSXMLFactories;
    Ref<IyMSXMLFactory> _Current;
};

class CyMSXML6Factory : public CyObject, public virtual IyMSXMLFactory {
public:
    Ref<IyDOMDocument> CreateFreeThreadedXMLDOMDocument() override;
    Ref<IySAXReader> CreateSAXXMLReader() override;
    Ref<IyDOMDocument> CreateXMLDOMDocument() override;
    Ref<IySchemaCollection> CreateXMLDOMSchemaCache() override;
    Ref<IyXSLTemplate> CreateXSLTemplate() override;
    QString getName() override { return QStringLiteral("MSXML"); }
    QString getNameWithMajorVersion() override { return QStringLiteral("MSXML 6"); }
    QString getNameWithVersion() override;
    bool AddXMLSchema(const Ref<IySchemaCollection> &XMLDOMSchemaCache, const QString &NamespaceURI,
                      const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLError> &XMLError) override;
    Ref<IyXMLError> CreateXMLErrorFromMSXML6EOleException(const Ref<IyURL> &BaseURL,
                                                          const Ref<IyDOMDocument> &RealXMLDOMSchema,
                                                          const EOleException &E) override;

private:
    QString _NameWithVersion;
};

// The URL of the schema document that a location reported by a compile
// error names: the first schemaLocation of an import, include or redefine in
// the schema (as written, in URL order) whose text ends with Location; else
// Location resolved against BaseURL; else BaseURL.
Ref<IyURL> FindSchemaDocumentURL(const Ref<IyDOMDocument> &RealXMLDOMSchema, const Ref<IyURL> &BaseURL,
                                 const QString &Location);

// The process-wide registry, made on first use with "MSXML 6" registered and
// current.
Ref<IyMSXMLFactories> MSXMLFactories();
void CreateMSXMLFactories();
