// Documents of the DOM layer: loading (with the fetch policy and the entity
// limit), its parser contexts and the verdict of a streamed read.
#include "Collections/ResourceStrings_y.h"
#include "DOM/MSXML/DOMDocument_Internal.h"
#include "DOM/MSXML/DOMInternal.h"
#include "DOM/MSXML/Fetch.h"

#include "IO/MemoryStreams_y.h"
#include "IO/StreamAdapters_y.h"
#include "Services/XYZ30_y.h"

#include <cstring>
#include <limits>
#include <unordered_set>

#include <libxml/SAX2.h>
#include <libxml/hash.h>
#include <libxml/parser.h>
#include <libxml/valid.h>
#include <libxml/xmlreader.h>

namespace {

constexpr int32_t cINET_E_OBJECT_NOT_FOUND = int32_t(0x800C0006);

TyLibXMLError OwnError(int32_t Code, const QString &Reason, const QString &URL) {
    TyLibXMLError e;
    e.ErrorCode = Code;
    e.Level = XML_ERR_FATAL;
    e.Message = Reason;
    e.File = URL;
    return e;
}

} // namespace

// ---------------------------------------------------------------------------
// Loading.

struct CyDOMDocument::TyParseInput {
    Ref<IyInputStream> Stream; // null: Bytes
    QByteArray Bytes;          // UTF-8 text
    QString Declaration;       // of Bytes
    QString BaseURL;
};

bool CyDOMDocument::Load(const Ref<IyInputStream> &InputStream, const QString &BaseURL) {
    if (!InputStream)
        throw EOleException(cE_POINTER, RESOURCE_STRING("DOMDocument", "No stream to load from."));
    TyParseInput in;
    in.Stream = InputStream;
    in.BaseURL = BaseURL;
    return Parse(in);
}

bool CyDOMDocument::loadXML(const QString &XML) {
    TyParseInput in;
    in.Bytes = ToXmlBytes(XML);
    in.Declaration = DeclarationContent(XML);
    return Parse(in);
}

bool CyDOMDocument::load(const QString &URL) {
    Ref<IyInputStream> stream;
    try {
        InstallMSXMLEntityLoader();
        stream = GetMSXMLURLOpener()(URL, QString());
    } catch (const std::exception &E) {
        TyDOMLock lock(this);
        ClearContent();
        _ParseError = CyDOMParseError::FromErrors({OwnError(cINET_E_OBJECT_NOT_FOUND, GetExceptionMessage(E), URL)},
                                                  URL, _MultipleErrorMessages);
        return false;
    }
    return Load(stream, URL);
}

namespace {

using TyParserCtxtOwner = std::unique_ptr<xmlParserCtxt, TyLibXMLFree<&xmlFreeParserCtxt>>;

// A parser context whose trees keep their strings in Dict (null: a
// dictionary of the context's own, which its trees take along).
// The parses on this thread that met a CDATA section or a general entity
// reference (replaced or kept, in content or in an attribute value): libxml2's
// tree builder joins every other run of characters to the text before it, so
// the tree of a parse that met neither has no two texts side by side and
// nothing for MergeDOMTexts to do.
thread_local uint64_t tTextStandIns = 0;

xmlEntityPtr CountedGetEntity(void *Ctx, const xmlChar *Name) {
    ++tTextStandIns;
    return xmlSAX2GetEntity(Ctx, Name);
}

void CountedCDataBlock(void *Ctx, const xmlChar *Value, int Length) {
    ++tTextStandIns;
    xmlSAX2CDataBlock(Ctx, Value, Length);
}

void CountTextStandIns(xmlParserCtxtPtr Ctxt) {
    xmlSAXHandler *sax = Ctxt->sax;
    // Callbacks other than libxml2's own could build anything.
    if (sax->getEntity != &xmlSAX2GetEntity || sax->cdataBlock != &xmlSAX2CDataBlock) {
        ++tTextStandIns;
        return;
    }
    sax->getEntity = &CountedGetEntity;
    sax->cdataBlock = &CountedCDataBlock;
}

TyParserCtxtOwner NewParserContext(xmlDictPtr Dict) {
    TyParserCtxtOwner ctxt(xmlNewParserCtxt());
    if (!ctxt)
        throw EOleException(cE_FAIL, RESOURCE_STRING("DOMDocument", "The parser cannot be created."));
    ResolveDeclaredEntitiesAgainstTheirEntity(ctxt.get());
    CountTextStandIns(ctxt.get());
    // The parser looks its own few names up again in the dictionary it
    // finds when it starts a document.
    if (Dict && ctxt->dict != Dict) {
        xmlDictFree(ctxt->dict);
        ctxt->dict = Dict;
        xmlDictReference(Dict);
    }
    return ctxt;
}

// The verdict of well-formedness over a big document that has no document
// type declaration: libxml2's SAX parse, building no node, takes less than
// half the time of the reader's, which builds each node and frees it. Such a
// document has no entity, no default attribute and no ID but xml:id, so what
// libxml2's tree builder would check beyond its parser is only that an
// xml:id value is an NCName and unique; that is checked here and reported
// with libxml2's own codes and texts.
class TyBareWellFormedRead {
public:
    // Reads the stream behind IO (whose callbacks it closes); Complete tells
    // that the parse reached the end without a fatal error or a stop.
    static TyXmlDocOwner Read(void *IO, const char *URL, int Options, bool &Complete) {
        Complete = false;
        xmlSAXHandler handler;
        std::memset(&handler, 0, sizeof handler);
        xmlSAXVersion(&handler, 2);
        const TyParserCtxtOwner ctxt(xmlCreateIOParserCtxt(&handler, nullptr, &CyXMLInputCallbacks::Read,
                                                           &CyXMLInputCallbacks::Close, IO, XML_CHAR_ENCODING_NONE));
        if (!ctxt)
            return nullptr;
        xmlCtxtUseOptions(ctxt.get(), Options);
        // Errors name the document, as the reader's do.
        if (URL && ctxt->input && !ctxt->input->filename)
            ctxt->input->filename = reinterpret_cast<char *>(xmlStrdup(XmlChars(URL)));
        // Nothing but the document node is built: every content event is
        // dropped (the options may have set some of them).
        xmlSAXHandler *sax = ctxt->sax;
        sax->startElementNs = &StartElement;
        sax->endElementNs = nullptr;
        sax->characters = nullptr;
        sax->ignorableWhitespace = nullptr;
        sax->cdataBlock = nullptr;
        sax->comment = nullptr;
        sax->processingInstruction = nullptr;
        sax->reference = nullptr;
        TyBareWellFormedRead read;
        ctxt->_private = &read;
        xmlParseDocument(ctxt.get());
        // A run stopped at any point gives no verdict.
        Complete = !read._Stopped && ctxt->wellFormed && !CyXYZ30::Stopped();
        TyXmlDocOwner doc(ctxt->myDoc);
        ctxt->myDoc = nullptr;
        return doc;
    }

private:
    static void StartElement(void *Ctx, const xmlChar *, const xmlChar *, const xmlChar *, int, const xmlChar **,
                             int AttributeCount, int, const xmlChar **Attributes) {
        auto *ctxt = static_cast<xmlParserCtxtPtr>(Ctx);
        auto *read = static_cast<TyBareWellFormedRead *>(ctxt->_private);
        if ((read->_Elements++ & 1023) == 0 && CyXYZ30::Stopped()) {
            read->_Stopped = true;
            xmlStopParser(ctxt);
            return;
        }
        // Five entries an attribute: local name, prefix, URI, value, its end.
        for (int i = 0; i < AttributeCount; ++i) {
            const xmlChar **a = Attributes + 5 * i;
            if (!a[1] || !xmlStrEqual(a[1], XmlChars("xml")) || !xmlStrEqual(a[0], XmlChars("id")))
                continue;
            const std::string value(reinterpret_cast<const char *>(a[3]), size_t(a[4] - a[3]));
            if (xmlValidateNCName(XmlChars(value.c_str()), 1) != 0)
                Raise(ctxt, XML_FROM_DTD, XML_DTD_XMLID_VALUE,
                      "xml:id : attribute value " + value + " is not an NCName", value);
            if (!read->_Ids.insert(value).second)
                Raise(ctxt, XML_FROM_VALID, XML_DTD_ID_REDEFINED, "ID " + value + " already defined", value);
        }
    }

    // To the handler libxml2 reports the calling thread's errors to, as its
    // tree builder reports them: an error at the parser's place.
    static void Raise(xmlParserCtxtPtr Ctxt, int Domain, int Code, std::string Message, const std::string &Value) {
        if (!xmlStructuredError)
            return;
        xmlError error{};
        error.domain = Domain;
        error.code = Code;
        error.level = XML_ERR_ERROR;
        error.message = Message.data();
        error.str1 = const_cast<char *>(Value.c_str());
        error.ctxt = Ctxt;
        if (xmlParserInputPtr in = Ctxt->input) {
            error.file = const_cast<char *>(in->filename);
            error.line = in->line;
            error.int2 = in->col;
        }
        xmlStructuredError(xmlStructuredErrorContext, &error);
    }

    std::unordered_set<std::string> _Ids;
    uint32_t _Elements = 0;
    bool _Stopped = false;
};

// The dictionary a parse keeps its tree's strings in. A tree that takes this
// document's place whole brings its own (none named: the parser's). One
// whose nodes join this document's tree beside nodes of the earlier content
// that objects still hold (TakeContent) shares the document's, or has none
// when the document has none, so that no string of a node lives in a
// dictionary that goes with another document.
struct TyParseDictionary {
    xmlDictPtr Dict = nullptr;
    bool None = false; // the parse runs with XML_PARSE_NODICT
};

TyParseDictionary ChooseParseDictionary(bool Joins, xmlDictPtr DocumentDict) {
    if (!Joins)
        return {};
    return {DocumentDict, DocumentDict == nullptr};
}

// No node of a streamed read outlives it, so its names may come from the
// reader's dictionary: copying each name of each node costs a tenth of the
// read. Against a DTD as well, once the tables of IDs and references keep
// their values out of it (TyStreamedIDs).
int StreamedReadOptions(bool AgainstDTD, int Options, int ValidityOptions) {
    return (AgainstDTD ? ValidityOptions : Options) & ~XML_PARSE_NODICT;
}

// A read that gives only a verdict over a big document: its nodes are freed
// behind it (the tree of a whole document takes several times its size).
struct TyStreamedRead {
    void *IO = nullptr; // the stream's callbacks, which the read closes
    const char *URL = nullptr;
    int Options = 0;
    // Well-formedness of a text without a document type declaration: no
    // tree builder is needed.
    bool Bare = false;
    // The read keeps entity references where the DOM's own replaces them,
    // so the namespace rules are checked here on the replaced names.
    bool KeepsReferences = false;
    Ref<IySchemaCollection> Schemas; // validated against while reading
    QString BaseURL;
};

struct TyStreamedVerdict {
    TyXmlDocOwner Outline;   // what the read leaves of the document
    bool Incomplete = false; // stopped or broken: no verdict
    bool SchemaInvalid = false;
};

// A streamed read keeps each ID of the document in the ID table until its
// end, to find a second one of the same value and the target of each
// reference. Neither asks more of an entry than that it is there: the node
// is gone by then (libxml2 keeps no attribute of a stream), so each ID of a
// node that was read gives its record (the record, a copy of the value and
// of the attribute's name: more than half of what a record with an ID costs
// here) for one stand-in all share. The table is freed with the read.
// The tables of IDs and references keep their values out of the reader's
// dictionary, which libxml2 would fill with every one of them: its lookups
// of the few names of elements and attributes then slow down with it.
class TyStreamedIDs {
public:
    TyStreamedIDs() = default;
    TyStreamedIDs(const TyStreamedIDs &) = delete;
    TyStreamedIDs &operator=(const TyStreamedIDs &) = delete;
    ~TyStreamedIDs() { Release(); }

    // The IDs of Node, which the read has just reached.
    void Read(xmlNodePtr Node) {
        if (!Node || !Node->doc)
            return;
        if (!_Doc) {
            // The first node: the reader has read its first piece, the
            // document type declaration among it, and perhaps a few IDs.
            _Doc = Node->doc;
            if (_Doc->dict) {
                _Doc->ids = WithoutDictionary(static_cast<xmlHashTablePtr>(_Doc->ids));
                _Doc->refs = WithoutDictionary(static_cast<xmlHashTablePtr>(_Doc->refs));
            }
        }
        if (Node->type != XML_ELEMENT_NODE || !Node->properties || Node->doc != _Doc || !_Doc->ids)
            return;
        auto *table = static_cast<xmlHashTablePtr>(_Doc->ids);
        for (xmlAttrPtr a = Node->properties; a; a = a->next) {
            // A value of more than one text (a reference in it) is looked up
            // by none: its record stays as libxml2 made it.
            const xmlNodePtr text = a->children;
            if (a->atype != XML_ATTRIBUTE_ID || !text || text->next || text->type != XML_TEXT_NODE || !text->content)
                continue;
            void *id = xmlHashLookup(table, text->content);
            if (id && id != &sStandIn)
                xmlHashUpdateEntry(table, text->content, &sStandIn, &FreeID);
        }
    }

    // Frees the document's ID table: its stand-ins are no records of their
    // own, which the document's freeing would free.
    void Release() {
        if (_Doc && _Doc->ids)
            xmlHashFree(static_cast<xmlHashTablePtr>(_Doc->ids), &FreeID);
        if (_Doc)
            _Doc->ids = nullptr;
        _Doc = nullptr;
    }

private:
    // A table of its own keys with the entries of Table (null: none yet),
    // which goes.
    static xmlHashTablePtr WithoutDictionary(xmlHashTablePtr Table) {
        xmlHashTablePtr own = xmlHashCreate(0);
        if (!own)
            return Table;
        if (Table) {
            xmlHashScan(
                Table,
                [](void *Payload, void *Own, const xmlChar *Name) {
                    xmlHashAddEntry(static_cast<xmlHashTablePtr>(Own), Name, Payload);
                },
                own);
            xmlHashFree(Table, nullptr);
        }
        return own;
    }

    // As libxml2 frees a record of its table; the stand-in is no one's.
    static void FreeID(void *Payload, const xmlChar *) {
        auto *id = static_cast<xmlIDPtr>(Payload);
        if (!id || id == &sStandIn)
            return;
        xmlDictPtr dict = id->doc ? id->doc->dict : nullptr;
        for (const xmlChar *text : {id->value, id->name})
            if (text && !(dict && xmlDictOwns(dict, text)))
                xmlFree(const_cast<xmlChar *>(text));
        xmlFree(id);
    }

    // No attribute, as every record of a stream: libxml2 only reads it.
    static inline xmlID sStandIn{};
    xmlDocPtr _Doc = nullptr;
};

// Whether the attributes a DTD of Doc gives an element by default can change
// no verdict once they are no longer made into nodes: each is character data
// or one of its own enumerated values (no reference to an ID or an entity,
// nothing to check against its type), without a prefix, or with "xml" where
// no entity could bind another prefix to the XML namespace (which would make
// it a second attribute of the same name). libxml2 still reports on its
// namespace and its default itself, and the written ones are checked.
bool DefaultedAttributesChangeNoVerdict(xmlDocPtr Doc) {
    struct TyScan {
        bool Plain = true;
        bool Prefixed = false; // "xml:" ones
    } scan;
    const auto attribute = [](void *Payload, void *Scan, const xmlChar *) {
        const auto *a = static_cast<xmlAttributePtr>(Payload);
        auto *s = static_cast<TyScan *>(Scan);
        if (!a || (a->def != XML_ATTRIBUTE_NONE && a->def != XML_ATTRIBUTE_FIXED))
            return;
        // No value: libxml2 found the one written not of the type, but the
        // parser still gives it to each element.
        bool plain = a->defaultValue && a->atype == XML_ATTRIBUTE_CDATA;
        if (a->defaultValue && a->atype == XML_ATTRIBUTE_ENUMERATION)
            for (xmlEnumerationPtr e = a->tree; e && !plain; e = e->next)
                plain = xmlStrEqual(e->name, a->defaultValue);
        // xml:id is an ID whatever its declared type.
        if (a->prefix && (!xmlStrEqual(a->prefix, BAD_CAST "xml") || xmlStrEqual(a->name, BAD_CAST "id")))
            plain = false;
        s->Plain = s->Plain && plain;
        s->Prefixed = s->Prefixed || a->prefix;
    };
    const auto entity = [](void *Payload, void *Scan, const xmlChar *) {
        const auto *e = static_cast<xmlEntityPtr>(Payload);
        auto *s = static_cast<TyScan *>(Scan);
        // A part of the XML namespace's name, or a text of references.
        if (!e || e->etype != XML_INTERNAL_GENERAL_ENTITY || !e->content || xmlStrchr(e->content, '&') ||
            xmlStrstr(XML_XML_NAMESPACE, e->content))
            s->Plain = false;
    };
    for (xmlDtdPtr dtd : {Doc->intSubset, Doc->extSubset})
        if (dtd && dtd->attributes)
            xmlHashScan(static_cast<xmlHashTablePtr>(dtd->attributes), attribute, &scan);
    if (scan.Prefixed)
        for (xmlDtdPtr dtd : {Doc->intSubset, Doc->extSubset})
            if (dtd && dtd->entities)
                xmlHashScan(static_cast<xmlHashTablePtr>(dtd->entities), entity, &scan);
    return scan.Plain;
}

TyStreamedVerdict ReadStreamedVerdict(const TyStreamedRead &Read, TyLibXMLErrorScope &Errors,
                                      std::vector<TyLibXMLError> &NamespaceFailures) {
    TyStreamedVerdict verdict;
    if (Read.Bare) {
        bool complete = false;
        verdict.Outline = TyBareWellFormedRead::Read(Read.IO, Read.URL, Read.Options, complete);
        verdict.Incomplete = !complete;
        return verdict;
    }
    const std::unique_ptr<xmlTextReader, TyLibXMLFree<&xmlFreeTextReader>> reader(xmlReaderForIO(
        &CyXMLInputCallbacks::Read, &CyXMLInputCallbacks::Close, Read.IO, Read.URL, nullptr, Read.Options));
    if (!reader)
        return verdict;
    // Before the reader goes, which would free the document with it.
    TyStreamedIDs ids;
    std::shared_ptr<void> schemas;
    if (Read.Schemas)
        schemas = ValidateWithSchemaCollectionWhileReading(Read.Schemas, reader.get());
    // Earlier siblings are gone by the time an error names a node: no path
    // could count them.
    Errors.setNodePaths(false);
    int read = 1;
    bool defaultAttributes = (Read.Options & XML_PARSE_DTDATTR) != 0;
    // Whether the run was stopped is asked every 64 nodes: the answer costs
    // more than reading a node.
    for (uint32_t n = 0; read == 1 && ((n++ & 63) != 0 || !CyXYZ30::Stopped());) {
        read = xmlTextReaderRead(reader.get());
        if (read != 1)
            continue;
        const xmlNodePtr node = xmlTextReaderCurrentNode(reader.get());
        ids.Read(node);
        // At the first element the DTD is all read. Default attributes made
        // into nodes cost an eighth of a read that checks a book; xmllint's
        // check makes none.
        if (defaultAttributes && node && node->type == XML_ELEMENT_NODE) {
            defaultAttributes = false;
            if (node->doc && DefaultedAttributesChangeNoVerdict(node->doc))
                xmlTextReaderSetParserProp(reader.get(), XML_PARSER_DEFAULTATTRS, 0);
        }
        if (!Read.KeepsReferences)
            continue;
        // The node's own type first: the reader's, asked of a text node,
        // looks at its white space.
        if (node && node->type == XML_ELEMENT_NODE && xmlTextReaderNodeType(reader.get()) == XML_READER_TYPE_ELEMENT &&
            DeclaresGeneralEntities(xmlTextReaderCurrentDoc(reader.get())))
            CheckNamespacesOfReplacedNames(node, Read.BaseURL, NamespaceFailures);
    }
    verdict.Incomplete = read != 0;
    verdict.SchemaInvalid = schemas && !verdict.Incomplete && xmlTextReaderIsValid(reader.get()) != 1;
    verdict.Outline.reset(xmlTextReaderCurrentDoc(reader.get()));
    ids.Release();
    return verdict;
}

} // namespace

bool CyDOMDocument::Parse(TyParseInput &In) {
    const uint64_t standIns = tTextStandIns;
    InstallMSXMLEntityLoader();
    TyDOMLock lock(this);
    const TyParseDictionary dictionary = ChooseParseDictionary(!_Objects.empty() || !_RetiredDtds.empty(), _Doc->dict);
    xmlDictPtr dict = dictionary.Dict;
    std::vector<TyLibXMLError> failures;
    TyXmlDocOwner parsed;
    bool streamed = false;
    bool readIncomplete = false;
    bool schemaInvalid = false;
    QString readError;
    QString declaration = In.Declaration;
    qint64 textBytes = In.Bytes.size(); // of the stream: counted as it is read
    {
        TyLibXMLErrorScope errors;
        TyMSXMLFetchScope fetch(_ResolveExternals);
        fetch.SetDocumentURL(In.BaseURL);
        int options = BaseParseOptions();
        if (dictionary.None)
            options |= XML_PARSE_NODICT;
        if (!_PreserveWhiteSpace)
            options |= XML_PARSE_NOBLANKS;
        if (_ResolveExternals)
            options |= XML_PARSE_DTDLOAD | XML_PARSE_DTDATTR;
        // Validity is judged on the text as written, as xmllint --valid
        // judges it: whitespace in element content (the standalone rule needs
        // it) and entity references (an EMPTY element may hold none) stay.
        // The tree the DOM keeps is then read again with its own options.
        int validityOptions = options & ~(XML_PARSE_NOBLANKS | XML_PARSE_NOENT);
        const bool validateWhileReading = _ValidateOnParse && _ResolveExternals;
        if (validateWhileReading)
            validityOptions |= XML_PARSE_DTDVALID;
        const TyParserCtxtOwner ctxt = NewParserContext(dict);
        const QByteArray base = MSXMLURIBytes(In.BaseURL);
        const char *url = In.BaseURL.isEmpty() ? nullptr : base.constData();
        Ref<CyDOMPeekInputStream> peek;
        // A read that keeps entity references where the DOM's own replaces
        // them checks the namespace rules itself, on the replaced names.
        const auto keepsReferences = [&](int Options) {
            return (options & XML_PARSE_NOENT) && !(Options & XML_PARSE_NOENT);
        };
        std::vector<TyLibXMLError> namespaceFailures;
        // The text again, from the bytes the first read kept.
        const auto readAgain = [&](int Options) {
            const TyParserCtxtOwner again = NewParserContext(dict);
            if (peek)
                return TyXmlDocOwner(xmlCtxtReadMemory(again.get(), peek->getHead().constData(),
                                                       int(peek->getHead().size()), url, nullptr, Options));
            return TyXmlDocOwner(xmlCtxtReadMemory(again.get(), In.Bytes.constData(), int(In.Bytes.size()), url,
                                                   "UTF-8", Options | XML_PARSE_IGNORE_ENC));
        };
        const int firstOptions = validateWhileReading ? validityOptions : options;
        const bool withSchemas = _Schemas && _Schemas->getLength() > 0;
        // The text is kept for a second read and for finding the columns of
        // schema errors; a load for the verdict against its DTD needs neither.
        const bool verdictAgainstDTD = validateWhileReading && _TreeAsValidated && !withSchemas;
        // Against schemas the verdict streams as well, but for a document
        // with a document type declaration: its DTD is checked on a tree.
        const bool verdictAgainstSchemas = _ValidateOnParse && !_ResolveExternals && _TreeAsValidated && withSchemas;
        // And so does the verdict of well-formedness alone.
        const bool verdictWellFormed = !_ValidateOnParse && _TreeAsValidated && !withSchemas;
        Ref<IyInputStream> stream = In.Stream;
        // A background run stopped while the text was read ahead (a key
        // changed it) has its result dropped: nothing of it is parsed, which
        // would build a tree of megabytes on a core the typing wants.
        bool stoppedReadingAhead = false;
        // Whether the text read ahead holds "<!DOCTYPE" (a streamed read of a
        // text without it needs no tree builder).
        bool doctypeAhead = true;
        if (stream && (verdictAgainstDTD || verdictAgainstSchemas || verdictWellFormed)) {
            // A stream that can be read again from its start is not held in
            // full to learn its size: a big document is read once more, a
            // small one is kept for its one read.
            const qint64 limit = StreamedValidationThreshold();
            const Ref<IyRewindableInputStream> rewindable = stream.as<IyRewindableInputStream>();
            TyReadAhead ahead = ReadAhead(stream, limit, rewindable ? limit / 8 : std::numeric_limits<qint64>::max(),
                                          readError);
            doctypeAhead = ahead.Doctype;
            stoppedReadingAhead = CyXYZ30::Stopped();
            streamed = readError.isEmpty() && ahead.Count > limit &&
                       (verdictAgainstDTD || verdictWellFormed || !ahead.Doctype);
            if (ahead.Dropped && readError.isEmpty()) {
                try {
                    rewindable->Rewind();
                } catch (const std::exception &E) {
                    // As a failed read: named in the failure, nothing parsed.
                    readError = GetExceptionMessage(E);
                    streamed = false;
                }
            }
            if (!ahead.Dropped || !readError.isEmpty()) {
                // After a failed read the parser sees the text that came (or
                // nothing once it was let go).
                stream = New<CyDOMReplayInputStream>(
                    std::move(ahead.Head),
                    readError.isEmpty() ? stream : Ref<IyInputStream>(New<CyMemoryInputStream>(QByteArray())));
            }
        }
        if (stoppedReadingAhead) {
            // Nothing is parsed; the read's failure is the result.
        } else if (streamed) {
            peek = New<CyDOMPeekInputStream>(stream, false);
            TyStreamedRead read;
            read.IO = CyXMLInputCallbacks::CreateContext(peek, &readError);
            read.URL = url;
            read.Bare = verdictWellFormed && !doctypeAhead;
            read.Options = StreamedReadOptions(verdictAgainstDTD, options, validityOptions);
            read.KeepsReferences = keepsReferences(read.Options);
            if (verdictAgainstSchemas)
                read.Schemas = _Schemas;
            read.BaseURL = In.BaseURL;
            TyStreamedVerdict verdict = ReadStreamedVerdict(read, errors, namespaceFailures);
            parsed = std::move(verdict.Outline);
            readIncomplete = verdict.Incomplete;
            schemaInvalid = verdict.SchemaInvalid;
            // What stays of the document is its outline.
            declaration = DeclarationContent(peek->getHead().left(1024));
        } else if (stream) {
            peek = New<CyDOMPeekInputStream>(stream, _ValidateOnParse && !verdictAgainstDTD);
            void *io = CyXMLInputCallbacks::CreateContext(peek, &readError);
            parsed.reset(xmlCtxtReadIO(ctxt.get(), &CyXMLInputCallbacks::Read, &CyXMLInputCallbacks::Close, io, url,
                                       nullptr, firstOptions));
            declaration = DeclarationContent(peek->getHead().left(1024));
        } else {
            parsed.reset(xmlCtxtReadMemory(ctxt.get(), In.Bytes.constData(), In.Bytes.size(), url, "UTF-8",
                                           firstOptions | XML_PARSE_IGNORE_ENC));
        }

        // A failed read and a failed fetch say more than the parser's own
        // report of them, so they come first.
        if (!readError.isEmpty())
            failures.push_back(OwnError(
                cE_FAIL, RESOURCE_STRING("DOMDocument", "The document cannot be read: %1").arg(readError), In.BaseURL));
        if (fetch.getFailed())
            failures.push_back(OwnError(cINET_E_OBJECT_NOT_FOUND,
                                        RESOURCE_STRING("DOMDocument", "Cannot load \"%1\": %2")
                                            .arg(fetch.getFailedURL(), fetch.getFailedReason()),
                                        In.BaseURL));
        // libxml2 reports a document without a DTD as invalid; one is valid
        // here when it has no document type declaration at all. A declaration
        // that declares no element leaves the document invalid.
        const bool hasDoctype = parsed && (parsed->intSubset || parsed->extSubset);
        // After a failed read the parser's reports are of the text cut short
        // ("Document is empty.", "Premature end of data"), not of the document.
        const QByteArray &text = peek ? peek->getHead() : In.Bytes;
        const bool entities = parsed && DeclaresGeneralEntities(parsed.get());
        for (const TyLibXMLError &e : errors.getSeriousErrors())
            if ((e.Code != XML_DTD_NO_DTD || hasDoctype) && readError.isEmpty() &&
                !(entities && IsXMLPrefixBoundToItsOwnNamespace(e, parsed.get(), text)))
                failures.push_back(e);
        // A read of the document's context leaves its input there; any other
        // leaves none.
        NameUndecodableByte(failures, ctxt->input, declaration, In.BaseURL);
        if (!streamed && parsed && keepsReferences(firstOptions) && DeclaresGeneralEntities(parsed.get()))
            CheckNamespacesOfReplacedNames(parsed.get(), In.BaseURL, namespaceFailures);
        if (!namespaceFailures.empty()) {
            const char *encoding = parsed && parsed->encoding ? reinterpret_cast<const char *>(parsed->encoding)
                                                              : nullptr;
            FindLibXMLErrorColumns(namespaceFailures, peek ? peek->getHead() : In.Bytes, peek ? encoding : "UTF-8");
        }
        failures.insert(failures.end(), namespaceFailures.begin(), namespaceFailures.end());
        if (failures.empty() && (!parsed || readIncomplete))
            failures.push_back(
                OwnError(cE_FAIL, RESOURCE_STRING("DOMDocument", "The document cannot be read."), In.BaseURL));
        if (failures.empty() && schemaInvalid)
            failures.push_back(
                OwnError(cE_FAIL, RESOURCE_STRING("DOMDocument", "The document is not valid."), In.BaseURL));
        if (failures.empty() && _ProhibitDTD && parsed->intSubset)
            failures.push_back(OwnError(cE_FAIL, RESOURCE_STRING("DOMDocument", "DTD is prohibited."), In.BaseURL));
        if (failures.empty() && _ValidateOnParse) {
            // Without resolved externals a DTD is checked only when it is all
            // in the document.
            if (!_ResolveExternals && parsed->intSubset && !HasExternalDTD(parsed->intSubset)) {
                TyLibXMLErrorScope validityErrors;
                const TyXmlDocOwner written = readAgain(validityOptions);
                if (written) {
                    const std::unique_ptr<xmlValidCtxt, TyLibXMLFree<&xmlFreeValidCtxt>> v(xmlNewValidCtxt());
                    xmlValidateDocument(v.get(), written.get());
                }
                for (const TyLibXMLError &e : validityErrors.getSeriousErrors())
                    if (!(entities && IsXMLPrefixBoundToItsOwnNamespace(e, parsed.get(), text)))
                        failures.push_back(e);
            }
            if (failures.empty() && validateWhileReading && options != validityOptions && !_TreeAsValidated) {
                TyLibXMLErrorScope displayErrors;
                parsed = readAgain(options);
                for (const TyLibXMLError &e : displayErrors.getSeriousErrors())
                    failures.push_back(e);
                if (failures.empty() && !parsed)
                    failures.push_back(
                        OwnError(cE_FAIL, RESOURCE_STRING("DOMDocument", "The document cannot be read."), In.BaseURL));
            }
            if (failures.empty() && withSchemas && !streamed) {
                failures = ValidateWithSchemaCollection(_Schemas, parsed.get());
                if (peek)
                    FindLibXMLErrorColumns(failures, peek->getHead(), reinterpret_cast<const char *>(parsed->encoding));
                else
                    FindLibXMLErrorColumns(failures, In.Bytes, "UTF-8");
            }
        }
        if (peek)
            textBytes = qint64(peek->getRead());
    }
    ClearContent();
    if (!failures.empty()) {
        _ParseError = CyDOMParseError::FromErrors(failures, In.BaseURL, _MultipleErrorMessages);
        // The tree of a failed read is no one's: freeing a big one takes a
        // good part of a second, which a stopped background check would
        // otherwise add to the stop's wait. One that shares this document's
        // dictionary is freed here, beside the other users of it.
        if (parsed && parsed->dict && parsed->dict == _Doc->dict)
            parsed.reset();
        if (parsed)
            FreeTree(parsed.release(), {}, textBytes);
        return false;
    }
    // The outline a streamed read leaves shares its names with the reader;
    // the document holds no tree of it.
    if (streamed)
        parsed.reset(xmlNewDoc(XmlChars("1.0")));
    TakeContent(parsed.release());
    _TreeBytes = streamed ? 0 : textBytes;
    if (!declaration.isNull()) {
        const QByteArray content = ToXmlBytes(declaration);
        xmlNodePtr pi = xmlNewDocPI(_Doc, XmlChars("xml"), XmlChars(content));
        DOMLinkChild(_Node, pi, _Doc->children);
    }
    xmlFree(const_cast<xmlChar *>(_Doc->URL));
    _Doc->URL = In.BaseURL.isEmpty() ? nullptr : xmlStrdup(XmlChars(MSXMLURIBytes(In.BaseURL)));
    _ParseError = New<CyDOMParseError>();
    if (tTextStandIns == standIns)
        _TextsMergedAt = getStamp();
    return true;
}
