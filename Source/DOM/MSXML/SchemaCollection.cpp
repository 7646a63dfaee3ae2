// XML Schema collections: the schemas of several namespaces compiled by
// libxml2 as one set, through a driver schema that imports each of them; a
// single schema is compiled by itself.
#include "DOM/MSXML/SchemaCollection.h"
#include "Collections/ResourceStrings_y.h"
#include "DOM/MSXML/DOMInternal.h"
#include "DOM/MSXML/Fetch.h"

#include "IO/XMLEscaper_y.h"

#include <libxml/schemasInternals.h>
#include <libxml/xmlreader.h>
#include <libxml/xmlschemas.h>

#include <mutex>

namespace {

// Compiles a set of XSD schemas with libxml2 and lends the compiled set to validations of whole
// documents or of a running text reader. Adding or removing a schema builds a changed copy of the
// entry list, compiles it, and replaces the list and the compiled set only once that succeeded.
// Both happen under the collection's mutex, while validations take a shared pointer to the current
// set and run outside it. An empty collection has no compiled set, and validating against it
// reports no errors.
struct TySchemaEntry {
    QString NamespaceURI;
    QString URL;
    QByteArray Content; // the document's text; empty: fetched from URL
};

using TySchemaOwner = std::unique_ptr<xmlSchema, TyLibXMLFree<&xmlSchemaFree>>;

// Shared by the collection and by validations in progress, so a set replaced in the collection is
// freed only when its last user lets go.
struct TyCompiledSchemas {
    explicit TyCompiledSchemas(TySchemaOwner Schema) : _Owner(std::move(Schema)), _Schema(_Owner.get()) {}
    // Must stay declared before _Schema, whose initialiser reads the pointer from it.
    TySchemaOwner _Owner;
    xmlSchemaPtr _Schema;
};

// The place and reason of a compile error in the form the callers parse:
// "URL#XPath", CR LF, the reason; the reason alone when no node is named.
QString CompileErrorText(const TyLibXMLError &E) {
    // Collapses line breaks inside libxml2's message, so the reason stays on one line after the CR
    // LF.
    const QString reason = E.Message.simplified();
    if (!E.LocalNamesXPath.isEmpty() && !E.File.isEmpty())
        return E.File + u'#' + E.LocalNamesXPath + QLatin1String("\r\n") + reason;
    if (!E.File.isEmpty() && E.Line > 0)
        return RESOURCE_STRING("SchemaCollection", "%1 (line %2): %3").arg(E.File, QString::number(E.Line), reason);
    return reason;
}

// The text of a driver schema that imports each namespace's schema (and
// includes the one of no namespace).
QByteArray DriverSchema(const std::vector<TySchemaEntry> &Entries) {
    QString driver = QStringLiteral("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">");
    for (const TySchemaEntry &e : Entries) {
        // The URL is first made a URI and then escaped for the attribute: "a.xsd?x=1&y=2" is
        // written with "&amp;".
        const QString url = CyXMLEscaper::EscapeAttributeValue(QString::fromLatin1(MSXMLURIBytes(e.URL)));
        // XSD does not allow an import with an empty namespace attribute; the driver has no target
        // namespace itself, so it can include such a schema.
        if (e.NamespaceURI.isEmpty())
            driver += QStringLiteral("<xs:include schemaLocation=\"%1\"/>").arg(url);
        else
            driver += QStringLiteral("<xs:import namespace=\"%1\" schemaLocation=\"%2\"/>")
                          .arg(CyXMLEscaper::EscapeAttributeValue(e.NamespaceURI), url);
    }
    driver += QLatin1String("</xs:schema>");
    return ToXmlBytes(driver);
}

std::shared_ptr<TyCompiledSchemas> Compile(const std::vector<TySchemaEntry> &Entries) {
    if (Entries.empty())
        return nullptr;
    // One schema is compiled as it stands, as xmllint --schema does: under a
    // driver, its import without a namespace and its group references across
    // that import no longer resolve.
    const bool single = Entries.size() == 1;
    // For a single schema this is its location, for several the driver's own text; the parser
    // context below is created to match.
    const QByteArray text = single ? MSXMLURIBytes(Entries.front().URL) : DriverSchema(Entries);

    TyLibXMLErrorScope errors;
    TyMSXMLFetchScope fetch(true);
    // Registered under the same URI form that the driver or the single location uses, so that
    // libxml2's request for it finds the text held here.
    for (const TySchemaEntry &e : Entries)
        if (!e.Content.isEmpty())
            fetch.AddMemoryContent(QString::fromLatin1(MSXMLURIBytes(e.URL)), e.Content);
    const std::unique_ptr<xmlSchemaParserCtxt, TyLibXMLFree<&xmlSchemaFreeParserCtxt>> parser(
        single ? xmlSchemaNewParserCtxt(text.constData()) : xmlSchemaNewMemParserCtxt(text.constData(), text.size()));
    if (!parser)
        throw EOleException(cE_FAIL, RESOURCE_STRING("SchemaCollection", "The schema parser cannot be created."));
    TySchemaOwner schema(xmlSchemaParse(parser.get()));
    std::vector<TyLibXMLError> serious = errors.getSeriousErrors();
    QString message;
    int32_t code = cE_FAIL;
    // Tested first, since a failed fetch can also cause the schema errors that follow it.
    if (fetch.getFailed()) {
        message = RESOURCE_STRING("SchemaCollection", "Cannot load \"%1\": %2")
                      .arg(fetch.getFailedURL(), fetch.getFailedReason());
        code = int32_t(0x800C0006);
    } else if (!serious.empty()) {
        message = CompileErrorText(serious.front());
        code = LibXMLErrorCode(serious.front().Code);
    } else if (!schema) {
        message = RESOURCE_STRING("SchemaCollection", "The schema cannot be compiled.");
    } else if (single && FromXmlChar(schema->targetNamespace) != Entries.front().NamespaceURI) {
        // Only a lone schema needs this check: under a driver, libxml2 itself compares the
        // import's namespace with the schema's. A schema for urn:a added as urn:b ends here.
        message = RESOURCE_STRING("SchemaCollection",
                                  "The schema's target namespace \"%1\" is not the namespace \"%2\" it was added for.")
                      .arg(FromXmlChar(schema->targetNamespace), Entries.front().NamespaceURI);
    } else {
        // An import libxml2 could not read is only a warning to it; here the
        // schema is missing, so it is an error.
        for (const TyLibXMLError &w : errors.getErrors())
            if (w.Code == XML_SCHEMAP_WARN_UNLOCATED_SCHEMA || w.Code == XML_SCHEMAP_WARN_SKIP_SCHEMA) {
                message = CompileErrorText(w);
                code = LibXMLErrorCode(w.Code);
                break;
            }
    }
    if (!message.isEmpty())
        throw EOleException(code, message);
    return std::make_shared<TyCompiledSchemas>(std::move(schema));
}

class CySchemaCollection : public CyObject, public virtual IySchemaCollection {
public:
    void add(const QString &NamespaceURI, const Ref<IyDOMDocument> &Schema) override {
        auto *doc = dynamic_cast<CyDOMDocument *>(Schema.get());
        if (!doc)
            throw EOleException(cE_INVALIDARG,
                                RESOURCE_STRING("SchemaCollection", "The schema is not a document of this DOM."));
        TySchemaEntry e;
        e.NamespaceURI = NamespaceURI;
        {
            // The document stays locked only while its text and URL are taken; the lock is gone
            // before Put locks the collection and compiles.
            TyDOMLock lock(doc);
            if (!xmlDocGetRootElement(doc->getXmlDoc()))
                throw EOleException(cE_FAIL, RESOURCE_STRING("SchemaCollection", "The schema document is empty."));
            e.URL = FromXmlChar(doc->getXmlDoc()->URL);
            e.Content = SerializeDOMDocumentUTF8(doc->getXmlDoc());
        }
        // A document without a URL still needs a distinct location for the driver and the memory
        // content: memory:/schema-1.xsd, then memory:/schema-2.xsd.
        if (e.URL.isEmpty())
            e.URL = QStringLiteral("memory:/schema-%1.xsd").arg(++_Unnamed);
        Put(std::move(e));
    }

    // Content stays empty, so the schema is requested from its URL again at every later compile,
    // including one caused by adding or removing another namespace.
    void addURL(const QString &NamespaceURI, const QString &URL) override {
        TySchemaEntry e;
        e.NamespaceURI = NamespaceURI;
        e.URL = URL;
        Put(std::move(e));
    }

    void remove(const QString &NamespaceURI) override {
        std::lock_guard<std::mutex> lock(_Lock);
        std::vector<TySchemaEntry> entries = _Entries;
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [&](const TySchemaEntry &e) { return e.NamespaceURI == NamespaceURI; }),
                      entries.end());
        // An unknown namespace changes nothing and costs no compile.
        if (entries.size() == _Entries.size())
            return;
        // Throws when the remaining schemas no longer compile without the removed one, and the
        // collection then keeps it. Removing the last entry leaves a null set.
        _Compiled = Compile(entries);
        _Entries = std::move(entries);
    }

    int32_t getLength() override {
        std::lock_guard<std::mutex> lock(_Lock);
        return int32_t(_Entries.size());
    }

    QString getNamespaceURI(int32_t Index) override {
        std::lock_guard<std::mutex> lock(_Lock);
        if (Index < 0 || Index >= int32_t(_Entries.size()))
            throw EOleException(cE_INVALIDARG, RESOURCE_STRING("SchemaCollection", "The index is out of range."));
        return _Entries[size_t(Index)].NamespaceURI;
    }

    std::shared_ptr<TyCompiledSchemas> getCompiled() {
        std::lock_guard<std::mutex> lock(_Lock);
        return _Compiled;
    }

private:
    void Put(TySchemaEntry Entry) {
        std::lock_guard<std::mutex> lock(_Lock);
        std::vector<TySchemaEntry> entries = _Entries;
        auto it = std::find_if(entries.begin(), entries.end(),
                               [&](const TySchemaEntry &e) { return e.NamespaceURI == Entry.NamespaceURI; });
        // A replaced schema keeps its index; a new one goes to the end.
        if (it != entries.end())
            *it = std::move(Entry);
        else
            entries.push_back(std::move(Entry));
        // A schema that does not compile leaves the collection as it was.
        _Compiled = Compile(entries);
        _Entries = std::move(entries);
    }

    std::mutex _Lock;
    std::vector<TySchemaEntry> _Entries;
    // Null while there are no entries, otherwise compiled from exactly those in _Entries.
    std::shared_ptr<TyCompiledSchemas> _Compiled;
    int _Unnamed = 0;
};

} // namespace

Ref<IySchemaCollection> CreateSchemaCollection() { return New<CySchemaCollection>(); }

// The reader only borrows the schema, so the caller must keep the returned pointer until the
// reader is done with it. Call this before the first read, as libxml2 refuses a schema later. Null
// means there is nothing to validate against.
std::shared_ptr<void> ValidateWithSchemaCollectionWhileReading(const Ref<IySchemaCollection> &Schemas,
                                                               xmlTextReaderPtr Reader) {
    auto *collection = dynamic_cast<CySchemaCollection *>(Schemas.get());
    if (!collection)
        throw EOleException(
            cE_INVALIDARG, RESOURCE_STRING("SchemaCollection", "The schemas are not a schema collection of this DOM."));
    std::shared_ptr<TyCompiledSchemas> compiled = collection->getCompiled();
    if (!compiled)
        return nullptr;
    if (xmlTextReaderSetSchema(Reader, compiled->_Schema) != 0)
        throw EOleException(cE_FAIL, RESOURCE_STRING("SchemaCollection", "The validation cannot be started."));
    return compiled;
}

std::vector<TyLibXMLError> ValidateWithSchemaCollection(const Ref<IySchemaCollection> &Schemas, xmlDocPtr Doc) {
    auto *collection = dynamic_cast<CySchemaCollection *>(Schemas.get());
    if (!collection)
        throw EOleException(
            cE_INVALIDARG, RESOURCE_STRING("SchemaCollection", "The schemas are not a schema collection of this DOM."));
    // Declared before the validation context, which points into this set, and so released after
    // it, even if another thread replaces the collection's set meanwhile.
    std::shared_ptr<TyCompiledSchemas> compiled = collection->getCompiled();
    if (!compiled)
        return {};
    TyLibXMLErrorScope errors;
    TyMSXMLFetchScope fetch(false);
    const std::unique_ptr<xmlSchemaValidCtxt, TyLibXMLFree<&xmlSchemaFreeValidCtxt>> validation(
        xmlSchemaNewValidCtxt(compiled->_Schema));
    if (!validation)
        throw EOleException(cE_FAIL, RESOURCE_STRING("SchemaCollection", "The validation cannot be started."));
    const int result = xmlSchemaValidateDoc(validation.get(), Doc);
    std::vector<TyLibXMLError> serious = errors.getSeriousErrors();
    // A failure that left no serious error is given an entry of its own; otherwise the empty list
    // would read as a valid document.
    if (result != 0 && serious.empty()) {
        TyLibXMLError e;
        e.ErrorCode = cE_FAIL;
        e.Level = XML_ERR_ERROR;
        e.Message = RESOURCE_STRING("SchemaCollection", "The document is not valid.");
        serious.push_back(e);
    }
    return serious;
}
