// The SAX2 reader over libxml2's SAX2 callbacks.
#include "Platform/MSXML/DOMInternal.h"
#include "Collections/ResourceStrings_y.h"
#include "Platform/MSXML/Fetch.h"
#include "Platform/MSXML/SAXReader.h"

#include "IO/StreamAdapters_y.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <map>

namespace {

// The complete set of accepted names: the constructor gives each one a slot, and FeatureSlot
// refuses a name without a slot.
const char *const cFeatureNames[] = {
    "prohibit-dtd",
    "http://xml.org/sax/features/external-general-entities",
    "http://xml.org/sax/features/external-parameter-entities",
    "http://xml.org/sax/features/namespaces",
    "http://xml.org/sax/features/namespace-prefixes",
    "exhaustive-errors",
    "preserve-system-identifiers",
    "schema-validation",
    "server-http-request",
    "http://xml.org/sax/features/lexical-handler/parameter-entities",
};

class CySAXReader;

// Reads the position straight from the running parser. Run attaches the parser just before parsing
// and detaches it afterwards, so a locator that a handler keeps answers 0 and null text once the
// parse is over.
class CySAXLocator : public CyObject, public virtual IySAXLocator {
public:
    // Borrowed from Run, which also frees it; null outside a parse.
    xmlParserCtxtPtr _Ctxt = nullptr;
    int32_t getLineNumber() override { return _Ctxt && _Ctxt->input ? _Ctxt->input->line : 0; }
    int32_t getColumnNumber() override { return _Ctxt && _Ctxt->input ? _Ctxt->input->col : 0; }
    QString getPublicId() override { return QString(); }
    QString getSystemId() override {
        return _Ctxt && _Ctxt->input ? QString::fromUtf8(_Ctxt->input->filename) : QString();
    }
};

// The attributes of one start tag, filled by OnStartElement. When namespace declarations are asked
// for, they come first in the index order, before the ordinary attributes.
class CySAXAttributes : public CyObject, public virtual IySAXAttributes {
public:
    struct TyAttribute {
        QString URI, LocalName, QName, Value;
    };
    std::vector<TyAttribute> _Items;

    int32_t getLength() override { return int32_t(_Items.size()); }
    QString getURI(int32_t I) override { return At(I).URI; }
    QString getLocalName(int32_t I) override { return At(I).LocalName; }
    QString getQName(int32_t I) override { return At(I).QName; }
    QString getValue(int32_t I) override { return At(I).Value; }
    QString getValueFromName(const QString &URI, const QString &LocalName) override {
        for (const auto &a : _Items)
            if (a.URI == URI && a.LocalName == LocalName)
                return a.Value;
        return QString();
    }
    QString getValueFromQName(const QString &QName) override {
        for (const auto &a : _Items)
            if (a.QName == QName)
                return a.Value;
        return QString();
    }

private:
    // Shared check of the indexed getters: with two attributes, 0 and 1 are valid, while -1 and 2
    // raise.
    const TyAttribute &At(int32_t I) {
        if (I < 0 || I >= int32_t(_Items.size()))
            throw EOleException(cE_INVALIDARG, RESOURCE_STRING("SAXReader", "The index is out of range."));
        return _Items[size_t(I)];
    }
};

class CySAXReader : public CyObject, public virtual IySAXReader {
public:
    CySAXReader() {
        for (const char *name : cFeatureNames)
            _Features[QString::fromLatin1(name)] = false;
        _Features[QStringLiteral("prohibit-dtd")] = true;
        _Features[QStringLiteral("http://xml.org/sax/features/namespaces")] = true;
    }

    bool getFeature(const QString &Name) override { return FeatureSlot(Name); }
    void putFeature(const QString &Name, bool Value) override { FeatureSlot(Name) = Value; }
    QString getBaseURL() override { return _BaseURL; }
    void putBaseURL(const QString &BaseURL) override { _BaseURL = BaseURL; }
    Ref<IySAXContentHandler> getContentHandler() override { return _Content; }
    void putContentHandler(const Ref<IySAXContentHandler> &Handler) override { _Content = Handler; }
    Ref<IySAXErrorHandler> getErrorHandler() override { return _Errors; }
    void putErrorHandler(const Ref<IySAXErrorHandler> &Handler) override { _Errors = Handler; }

    int32_t parse(const Ref<IyInputStream> &InputStream) override {
        // Refused here because Run takes a null stream to mean that it should parse the text
        // instead.
        if (!InputStream)
            throw EOleException(cE_POINTER, RESOURCE_STRING("SAXReader", "No stream to parse."));
        return Run(InputStream, _BaseURL);
    }
    int32_t parseText(const QString &XML) override {
        return Run(nullptr, _BaseURL, ToXmlBytes(XML));
    }
    int32_t parseURL(const QString &URL) override {
        Ref<IyInputStream> stream;
        try {
            InstallMSXMLEntityLoader();
            stream = GetMSXMLURLOpener()(URL, QString());
        } catch (const std::exception &E) {
            _Result = int32_t(0x800C0006);
            if (_Errors)
                _Errors->fatalError(New<CySAXLocator>(), GetExceptionMessage(E), _Result);
            return _Result;
        }
        // Set only after the opener succeeded, so a failed fetch leaves the previous base URL in
        // place.
        _BaseURL = URL;
        return Run(stream, URL);
    }

private:
    bool &FeatureSlot(const QString &Name) {
        auto it = _Features.find(Name);
        if (it == _Features.end())
            throw EOleException(cE_INVALIDARG, RESOURCE_STRING("SAXReader", "The feature \"%1\" is not known.").arg(Name));
        return it->second;
    }

    // Works because Run stores the reader in _private and makes the context its own user data;
    // both must be set before parsing starts.
    static CySAXReader *Of(void *Ctx) {
        return static_cast<CySAXReader *>(static_cast<xmlParserCtxtPtr>(Ctx)->_private);
    }

    // A handler's answer: false stops the parse with E_ABORT, an exception
    // stops it with E_FAIL; neither crosses libxml2.
    template <class F>
    void Call(F &&Function) {
        // One libxml2 callback can make several calls in a row: when startPrefixMapping refuses,
        // this test keeps the startElement that follows from reaching the handler.
        if (_Stopped)
            return;
        bool go = false;
        try {
            go = Function();
        } catch (...) {
            Stop(cE_FAIL);
            return;
        }
        if (!go)
            Stop(cE_ABORT);
    }

    // Keeps the first code: if an error was already recorded, a later refusal by a handler ends
    // the parse but does not replace that error with E_ABORT. It needs a locator with an attached
    // parser, so it may run only during a parse.
    void Stop(int32_t Code) {
        if (_Result == 0)
            _Result = Code;
        _Stopped = true;
        xmlStopParser(_Locator->_Ctxt);
    }

    static void OnStartDocument(void *Ctx) {
        CySAXReader *r = Of(Ctx);
        // libxml2 keeps the DTD's declarations in a document of its own.
        xmlSAX2StartDocument(Ctx);
        if (r->_Content) {
            // Handed over before startDocument, so the handler can ask for positions from its
            // first event on.
            r->_Content->putDocumentLocator(r->_Locator);
            r->Call([&] { return r->_Content->startDocument(); });
        }
    }
    static void OnEndDocument(void *Ctx) {
        CySAXReader *r = Of(Ctx);
        if (r->_Content)
            r->Call([&] { return r->_Content->endDocument(); });
    }
    static void OnInternalSubset(void *Ctx, const xmlChar *Name, const xmlChar *ExternalID, const xmlChar *SystemID) {
        CySAXReader *r = Of(Ctx);
        if (r->_Features[QStringLiteral("prohibit-dtd")]) {
            // Reported before the stop, because Report is silent once the parse has been stopped
            // with a code. The explicit Stop is needed as well, since Report does not stop on a
            // fatal error itself.
            r->Report(XML_ERR_FATAL, RESOURCE_STRING("SAXReader", "DTD is prohibited."), cE_FAIL);
            r->Stop(cE_FAIL);
            return;
        }
        // Records the DTD in libxml2's own document, where its default handlers then store and
        // look up the declared entities.
        xmlSAX2InternalSubset(Ctx, Name, ExternalID, SystemID);
    }
    // Namespaces holds pairs of prefix and URI; Attributes holds five pointers for each attribute:
    // local name, prefix, URI, start of the value and its end. Attributes supplied by DTD defaults
    // are part of NbAttributes and are reported like written ones.
    static void OnStartElement(void *Ctx, const xmlChar *Local, const xmlChar *Prefix, const xmlChar *URI,
                               int NbNamespaces, const xmlChar **Namespaces, int NbAttributes, int,
                               const xmlChar **Attributes) {
        CySAXReader *r = Of(Ctx);
        if (!r->_Content)
            return;
        for (int i = 0; i < NbNamespaces; ++i) {
            const QString prefix = FromXmlChar(Namespaces[2 * i]), uri = FromXmlChar(Namespaces[2 * i + 1]);
            // The default namespace has a null prefix in libxml2 and is passed to the handler as
            // empty text.
            r->Call([&] { return r->_Content->startPrefixMapping(prefix.isNull() ? QStringLiteral("") : prefix, uri); });
        }
        auto attributes = New<CySAXAttributes>();
        // For xmlns:p="u" the entry has the local name p and the qualified name xmlns:p; for
        // xmlns="u" both are xmlns.
        if (r->_Features[QStringLiteral("http://xml.org/sax/features/namespace-prefixes")])
            for (int i = 0; i < NbNamespaces; ++i) {
                const xmlChar *p = Namespaces[2 * i];
                attributes->_Items.push_back({QStringLiteral("http://www.w3.org/2000/xmlns/"),
                                              p ? FromXmlChar(p) : QStringLiteral("xmlns"),
                                              p ? QStringLiteral("xmlns:") + FromXmlChar(p) : QStringLiteral("xmlns"),
                                              FromXmlChar(Namespaces[2 * i + 1])});
            }
        for (int i = 0; i < NbAttributes; ++i) {
            const xmlChar **a = Attributes + 5 * i;
            // The value is not null-terminated, so its length comes from the two pointers: for
            // "abc" the end is the start plus 3.
            attributes->_Items.push_back({FromXmlChar(a[2]), FromXmlChar(a[0]), XmlQualifiedName(a[1], a[0]),
                                          FromXmlChar(a[3], int(a[4] - a[3]))});
        }
        const QString uri = URI ? FromXmlChar(URI) : QStringLiteral("");
        r->Call([&] { return r->_Content->startElement(uri, FromXmlChar(Local), XmlQualifiedName(Prefix, Local), attributes); });
        // Pushed even when the element declares nothing, so that each end tag can pop exactly one
        // entry. For <a xmlns:p="u"><b/></a> the stack grows to [p], []; the end of b pops the
        // empty list and the end of a reports p.
        r->_Prefixes.push_back({});
        for (int i = 0; i < NbNamespaces; ++i)
            r->_Prefixes.back().push_back(Namespaces[2 * i] ? FromXmlChar(Namespaces[2 * i]) : QStringLiteral(""));
    }
    static void OnEndElement(void *Ctx, const xmlChar *Local, const xmlChar *Prefix, const xmlChar *URI) {
        CySAXReader *r = Of(Ctx);
        if (!r->_Content)
            return;
        const QString uri = URI ? FromXmlChar(URI) : QStringLiteral("");
        r->Call([&] { return r->_Content->endElement(uri, FromXmlChar(Local), XmlQualifiedName(Prefix, Local)); });
        // The end callback of libxml2 does not tell which prefixes go out of scope, so they come
        // from the entry saved at the start tag, after endElement has been sent.
        if (!r->_Prefixes.empty()) {
            for (const QString &p : r->_Prefixes.back())
                r->Call([&] { return r->_Content->endPrefixMapping(p); });
            r->_Prefixes.pop_back();
        }
    }
    // Serves both text and CDATA sections. Length counts UTF-8 bytes, not characters, and libxml2
    // may deliver one run of text in several calls.
    static void OnCharacters(void *Ctx, const xmlChar *Chars, int Length) {
        CySAXReader *r = Of(Ctx);
        if (r->_Content)
            r->Call([&] { return r->_Content->characters(FromXmlChar(Chars, Length)); });
    }
    static void OnIgnorableWhitespace(void *Ctx, const xmlChar *Chars, int Length) {
        CySAXReader *r = Of(Ctx);
        if (r->_Content)
            r->Call([&] { return r->_Content->ignorableWhitespace(FromXmlChar(Chars, Length)); });
    }
    static void OnProcessingInstruction(void *Ctx, const xmlChar *Target, const xmlChar *Data) {
        CySAXReader *r = Of(Ctx);
        if (r->_Content)
            r->Call([&] {
                return r->_Content->processingInstruction(FromXmlChar(Target),
                                                          Data ? FromXmlChar(Data) : QStringLiteral(""));
            });
    }
    // A reference that libxml2 passes on instead of expanding reaches the handler as a skipped
    // entity.
    static void OnReference(void *Ctx, const xmlChar *Name) {
        CySAXReader *r = Of(Ctx);
        if (r->_Content)
            r->Call([&] { return r->_Content->skippedEntity(FromXmlChar(Name)); });
    }
    static void OnStructuredError(void *Ctx, xmlErrorPtr Error) {
        CySAXReader *r = Of(Ctx);
        TyLibXMLError e;
        e.Code = Error->code;
        e.Message = QString::fromUtf8(Error->message).trimmed();
        // The last two characters of the reason are cut off, so LibXMLErrorReason has to return at
        // least two.
        r->Report(Error->level, LibXMLErrorReason(e).chopped(2), LibXMLErrorCode(Error->code));
    }

    // Records the first error and then asks the handler. Warnings leave _Result alone, and an
    // error is recorded even when there is no error handler. Each message is passed on until the
    // parse is stopped, so after errors with codes A and B the handler has seen both and the
    // result is A.
    void Report(int Level, const QString &Message, int32_t Code) {
        if (_Stopped && _Result != 0)
            return;
        if (Level >= XML_ERR_ERROR && _Result == 0)
            _Result = Code;
        if (!_Errors)
            return;
        bool go = true;
        try {
            if (Level == XML_ERR_WARNING)
                go = _Errors->ignorableWarning(_Locator, Message, Code);
            else if (Level == XML_ERR_ERROR)
                go = _Errors->error(_Locator, Message, Code);
            else
                go = _Errors->fatalError(_Locator, Message, Code);
        } catch (...) {
            go = false;  // no exception may cross libxml2: a failing handler stops the parse
        }
        // A refused warning ends with E_ABORT, a refused error with the first recorded code. The
        // answer to a fatal error is not acted on: libxml2 ends the parse, or the caller of Report
        // does.
        if (!go && Level < XML_ERR_FATAL)
            Stop(_Result ? _Result : cE_ABORT);
    }

    // Common path of the three parse methods. It resets the state of the previous parse, builds a
    // parser over the stream or the text, lets the callbacks feed the handlers and finally looks
    // for failures libxml2 did not report. Handler refusals and document errors come back as the
    // result; only a parser that cannot be created raises.
    int32_t Run(const Ref<IyInputStream> &Stream, const QString &BaseURL, const QByteArray &Text = QByteArray()) {
        InstallMSXMLEntityLoader();
        xmlSAXHandler sax;
        // Fills in libxml2's tree-building defaults. The assignments below replace those for
        // content, so no element tree grows, while the handlers for entities and declarations
        // stay.
        xmlSAXVersion(&sax, 2);
        sax.startDocument = &OnStartDocument;
        sax.endDocument = &OnEndDocument;
        sax.internalSubset = &OnInternalSubset;
        sax.startElementNs = &OnStartElement;
        sax.endElementNs = &OnEndElement;
        sax.startElement = nullptr;
        sax.endElement = nullptr;
        sax.characters = &OnCharacters;
        sax.cdataBlock = &OnCharacters;
        sax.ignorableWhitespace = &OnIgnorableWhitespace;
        sax.processingInstruction = &OnProcessingInstruction;
        sax.reference = &OnReference;
        // The content handler has no event for comments, so they are dropped.
        sax.comment = nullptr;
        sax.serror = &OnStructuredError;

        _Result = 0;
        _Stopped = false;
        _Prefixes.clear();
        // A new object for each parse, so a locator kept from an earlier one does not come to life
        // again.
        _Locator = New<CySAXLocator>();
        const bool general = _Features[QStringLiteral("http://xml.org/sax/features/external-general-entities")];
        const bool parameter = _Features[QStringLiteral("http://xml.org/sax/features/external-parameter-entities")];
        int options = BaseParseOptions() & ~XML_PARSE_NODICT;
        // Parameter entities also bring in the external DTD subset. The general feature adds no
        // option and only opens the fetch scope below.
        if (parameter)
            options |= XML_PARSE_DTDLOAD;
        TyMSXMLFetchScope fetch(general || parameter);
        QString readError;
        // Has to live through the parser setup, since url points into it.
        const QByteArray base = MSXMLURIBytes(BaseURL);
        const char *url = BaseURL.isEmpty() ? nullptr : base.constData();
        xmlParserCtxtPtr ctxt;
        if (Stream) {
            void *io = CyXMLInputCallbacks::CreateContext(Stream, &readError);
            ctxt = xmlCreateIOParserCtxt(&sax, nullptr, &CyXMLInputCallbacks::Read, &CyXMLInputCallbacks::Close, io,
                                         XML_CHAR_ENCODING_NONE);
            if (!ctxt)
                CyXMLInputCallbacks::Close(io);
        } else {
            // This way of creating a parser takes no handler table, so the callbacks are copied
            // over its default ones afterwards.
            ctxt = xmlCreateMemoryParserCtxt(Text.constData(), Text.size());
            if (ctxt) {
                // The text is UTF-16 in the program; its declaration's
                // encoding says nothing about these bytes.
                *ctxt->sax = sax;
                xmlSwitchEncoding(ctxt, XML_CHAR_ENCODING_UTF8);
                options |= XML_PARSE_IGNORE_ENC;
            }
        }
        if (!ctxt)
            throw EOleException(cE_FAIL, RESOURCE_STRING("SAXReader", "The parser cannot be created."));
        ctxt->_private = this;
        ctxt->userData = ctxt;
        xmlCtxtUseOptions(ctxt, options);
        if (url) {
            // Duplicated because libxml2 frees the name together with the input.
            ctxt->input->filename = reinterpret_cast<char *>(xmlStrdup(reinterpret_cast<const xmlChar *>(url)));
        }
        _Locator->_Ctxt = ctxt;
        xmlParseDocument(ctxt);
        // Covers a stream that failed where the parser itself found nothing wrong. If an error is
        // already recorded, that one stands.
        if (!readError.isEmpty() && _Result == 0) {
            _Result = cE_FAIL;
            Report(XML_ERR_FATAL, RESOURCE_STRING("SAXReader", "The document cannot be read: %1").arg(readError), cE_FAIL);
        }
        if (fetch.getFailed() && _Result == 0)
            Report(XML_ERR_FATAL, RESOURCE_STRING("SAXReader", "Cannot load \"%1\": %2").arg(fetch.getFailedURL(),
                                                                            fetch.getFailedReason()),
                   int32_t(0x800C0006));
        if (!ctxt->wellFormed && _Result == 0)
            _Result = cE_FAIL;
        // Detached before the context is freed, because a handler may still hold the locator.
        _Locator->_Ctxt = nullptr;
        // Freeing the parser context does not free its document, so this is done separately.
        if (ctxt->myDoc)
            xmlFreeDoc(ctxt->myDoc);
        ctxt->myDoc = nullptr;
        xmlFreeParserCtxt(ctxt);
        return _Result;
    }

    std::map<QString, bool> _Features;
    QString _BaseURL;
    Ref<IySAXContentHandler> _Content;
    Ref<IySAXErrorHandler> _Errors;
    Ref<CySAXLocator> _Locator = New<CySAXLocator>();
    // One list of declared prefixes for each open element, innermost last.
    std::vector<std::vector<QString>> _Prefixes;
    int32_t _Result = 0;
    bool _Stopped = false;
};

} // namespace

Ref<IySAXReader> CreateSAXReader() { return New<CySAXReader>(); }
