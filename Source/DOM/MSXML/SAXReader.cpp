// The SAX2 reader over libxml2's SAX2 callbacks.
#include "DOM/MSXML/SAXReader.h"
#include "Collections/ResourceStrings_y.h"
#include "DOM/MSXML/DOMInternal.h"
#include "DOM/MSXML/Fetch.h"

#include "IO/StreamAdapters_y.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <array>
#include <map>
#include <unordered_map>

namespace {

// The constructor enters these names in the feature table with the value false and then turns a
// few on. FeatureSlot refuses a name that is not in the table, so a new feature has to be added
// here (or in the constructor, as "character-data" is) before a caller can get or set it.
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

// Where the parse is; once it has failed or was stopped, where that
// happened: libxml2 leaves the entities it was reading before the parse
// returns, so the position of a failure inside an external entity is held
// at the failure.
class CySAXLocator : public CyObject, public virtual IySAXLocator {
public:
    // Borrowed from Run: set just before the parse and cleared by Detach before the context is
    // freed. While it is null the getters answer from the recorded fields, which are 0 and a null
    // text in a new locator.
    xmlParserCtxtPtr _Ctxt = nullptr;
    int32_t getLineNumber() override { return Live() ? _Ctxt->input->line : _Line; }
    int32_t getColumnNumber() override { return Live() ? _Ctxt->input->col : _Column; }
    QString getPublicId() override { return QString(); }
    QString getSystemId() override { return Live() ? QString::fromUtf8(_Ctxt->input->filename) : _SystemId; }
    // The first hold wins.
    void Hold() {
        if (_Held)
            return;
        // Record reads through the getters, which look at the parser only while _Held is false.
        // Setting the flag first would copy the old fields onto themselves and lose the position.
        Record();
        _Held = true;
    }
    // Run calls this before it frees the context, because a handler may keep the locator longer
    // than the parse. A position held at a failure stays; otherwise the place where the parser
    // ended is recorded.
    void Detach() {
        if (!_Held)
            Record();
        _Ctxt = nullptr;
    }

private:
    // The parser may have no current input even while the context exists, hence the last test.
    bool Live() const { return !_Held && _Ctxt && _Ctxt->input; }
    void Record() {
        _Line = getLineNumber();
        _Column = getColumnNumber();
        _SystemId = getSystemId();
    }
    bool _Held = false;
    int32_t _Line = 0;
    int32_t _Column = 0;
    QString _SystemId;
};

// A value is made into text when it is first asked for: many handlers read
// the names only. Until then it points into the parser's buffer, which holds
// it while startElement runs; a handler that keeps the object past that gets
// every value made before the parser goes on (MakeValues).
class CySAXAttributes : public CyObject, public virtual IySAXAttributes {
public:
    // OnStartElement fills this by position, with either four or six values, so the order of the
    // fields matters. With four, Value is given at once and ValueStart stays null, which marks the
    // value as made.
    struct TyAttribute {
        QString URI, LocalName, QName;
        mutable QString Value;
        mutable const xmlChar *ValueStart = nullptr; // not yet made into Value
        const xmlChar *ValueEnd = nullptr;
        const QString &GetValue() const {
            if (ValueStart) {
                // The length comes from the two pointers because libxml2 does not end the value
                // with a zero: for the value ab, ValueEnd - ValueStart is 2 bytes.
                Value = FromXmlChar(ValueStart, int(ValueEnd - ValueStart));
                // Clearing the start marks the value as made, so the buffer is not read again, not
                // even after the parser has gone on.
                ValueStart = nullptr;
            }
            return Value;
        }
    };
    std::vector<TyAttribute> _Items;

    void MakeValues() {
        for (const auto &a : _Items)
            a.GetValue();
    }

    int32_t getLength() override { return int32_t(_Items.size()); }
    QString getURI(int32_t I) override { return At(I).URI; }
    QString getLocalName(int32_t I) override { return At(I).LocalName; }
    QString getQName(int32_t I) override { return At(I).QName; }
    QString getValue(int32_t I) override { return At(I).GetValue(); }
    QString getValueFromName(const QString &URI, const QString &LocalName) override {
        // Qt compares a null and an empty text as equal, so an empty URI finds an attribute
        // without a namespace. The first match wins, and no match gives a null text rather than an
        // error.
        for (const auto &a : _Items)
            if (a.URI == URI && a.LocalName == LocalName)
                return a.GetValue();
        return QString();
    }
    QString getValueFromQName(const QString &QName) override {
        for (const auto &a : _Items)
            if (a.QName == QName)
                return a.GetValue();
        return QString();
    }

private:
    const TyAttribute &At(int32_t I) {
        // With 3 attributes the valid indices are 0 to 2. If a content handler lets this exception
        // out of startElement, Call turns it into a stop of the parse with E_FAIL.
        if (I < 0 || I >= int32_t(_Items.size()))
            throw EOleException(cE_INVALIDARG, RESOURCE_STRING("SAXReader", "The index is out of range."));
        return _Items[size_t(I)];
    }
};

// One reader can run several parses one after the other. Handlers, features and the base URL stay
// between them, while the result, the stop flag, the locator, the open prefixes and the
// declaration's texts are reset by Run. The static On... functions are libxml2's callbacks: they
// find the reader through the context and reach most handler methods through Call, which ends the
// parse when a handler refuses or throws.
class CySAXReader : public CyObject, public virtual IySAXReader {
public:
    CySAXReader() {
        for (const char *name : cFeatureNames)
            _Features[QString::fromLatin1(name)] = false;
        // The features that start switched on: a DTD is refused, and character data and namespaces
        // are on. "character-data" is not in cFeatureNames, so this assignment is also what makes
        // it known.
        _Features[QStringLiteral("prohibit-dtd")] = true;
        _Features[QString::fromLatin1(cCharacterData)] = true;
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
    Ref<IySAXDTDHandler> getDTDHandler() override { return _DTD; }
    void putDTDHandler(const Ref<IySAXDTDHandler> &Handler) override { _DTD = Handler; }
    Ref<IySAXEntityResolver> getEntityResolver() override { return _Resolver; }
    void putEntityResolver(const Ref<IySAXEntityResolver> &Resolver) override { _Resolver = Resolver; }

    // An empty Handler removes the current one. Only an object that is there but lacks the needed
    // interface is refused.
    void putProperty(const QString &Name, const Ref<IyObject> &Handler) override {
        if (Name == QLatin1String(cDeclarationHandler)) {
            _Decl = Handler.as<IySAXDeclHandler>();
            if (Handler && !_Decl)
                throw EOleException(cE_INVALIDARG, RESOURCE_STRING("SAXReader", "This is no declaration handler."));
        } else if (Name == QLatin1String(cLexicalHandler)) {
            _Lexical = Handler.as<IySAXLexicalHandler>();
            if (Handler && !_Lexical)
                throw EOleException(cE_INVALIDARG, RESOURCE_STRING("SAXReader", "This is no lexical handler."));
        } else {
            UnknownProperty(Name);
        }
    }
    // This overload ends in an exception for any name. The test only chooses the message: a known
    // property that takes no text, or a name that is not known at all.
    void putProperty(const QString &Name, const QString &Value) override {
        (void)Value;
        // The declaration's texts are the document's, not the caller's.
        if (Name == QLatin1String(cDeclarationHandler) || Name == QLatin1String(cLexicalHandler) ||
            _XMLDecl.count(Name))
            throw EOleException(cE_INVALIDARG,
                                RESOURCE_STRING("SAXReader", "The property \"%1\" cannot be set to a text.").arg(Name));
        UnknownProperty(Name);
    }
    // A handler property reads as a null text. The texts of the XML declaration are those of the
    // latest parse and can be read from startDocument on, since OnStartDocument stores them before
    // it calls the handler.
    QString getProperty(const QString &Name) override {
        if (Name == QLatin1String(cDeclarationHandler) || Name == QLatin1String(cLexicalHandler))
            return QString();
        const auto it = _XMLDecl.find(Name);
        // UnknownProperty does not return, so the iterator is not read when it is at the end.
        if (it == _XMLDecl.end())
            UnknownProperty(Name);
        return it->second;
    }

    // A missing stream is a caller's error and throws, while a failure of the document comes back
    // as the result code, with 0 for success.
    int32_t parse(const Ref<IyInputStream> &InputStream) override {
        if (!InputStream)
            throw EOleException(cE_POINTER, RESOURCE_STRING("SAXReader", "No stream to parse."));
        return Run(InputStream, _BaseURL);
    }
    // The null stream makes Run take the bytes from its third argument, which it reads as UTF-8
    // whatever encoding the declaration names.
    int32_t parseText(const QString &XML) override { return Run(nullptr, _BaseURL, ToXmlBytes(XML)); }
    int32_t parseURL(const QString &URL) override {
        Ref<IyInputStream> stream;
        try {
            InstallMSXMLEntityLoader();
            stream = GetMSXMLURLOpener()(URL, QString());
        } catch (const std::exception &E) {
            // A document that cannot be opened is reported like a failed parse, by code and
            // fatalError, and does not throw. The locator is a new one without a position, since
            // _Locator still belongs to the parse before.
            _Result = cFetchFailed;
            if (_Errors)
                _Errors->fatalError(New<CySAXLocator>(), GetExceptionMessage(E), _Result);
            return _Result;
        }
        // Set only once the document is open, so a failed open leaves the old base. The new base
        // also serves later calls of parse and parseText.
        _BaseURL = URL;
        return Run(stream, URL);
    }

private:
    static constexpr const char *cCharacterData = "character-data";
    static constexpr const char *cDeclarationHandler = "http://xml.org/sax/properties/declaration-handler";
    static constexpr const char *cLexicalHandler = "http://xml.org/sax/properties/lexical-handler";

    [[noreturn]] static void UnknownProperty(const QString &Name) {
        throw EOleException(cE_INVALIDARG, RESOURCE_STRING("SAXReader", "The property \"%1\" is not known.").arg(Name));
    }

    // Gives the stored value itself, so that getFeature reads and putFeature writes through the
    // same check. It uses find because the map's operator[] would add an unknown name instead of
    // refusing it.
    bool &FeatureSlot(const QString &Name) {
        auto it = _Features.find(Name);
        if (it == _Features.end())
            throw EOleException(cE_INVALIDARG,
                                RESOURCE_STRING("SAXReader", "The feature \"%1\" is not known.").arg(Name));
        return it->second;
    }

    // Works only because Run makes the context its own user data and puts the reader into _private
    // before the parse begins. libxml2 hands the user data to the SAX callbacks and to the
    // structured error callback alike.
    static CySAXReader *Of(void *Ctx) {
        return static_cast<CySAXReader *>(static_cast<xmlParserCtxtPtr>(Ctx)->_private);
    }

    // A handler's answer: false stops the parse with E_ABORT, an exception
    // stops it with E_FAIL; neither crosses libxml2.
    template <class F> void Call(F &&Function) {
        // libxml2 may still call back while it winds down after a stop; the handlers hear nothing
        // more through here.
        if (_Stopped)
            return;
        bool go = false;
        try {
            go = Function();
        } catch (...) {
            // No exception may cross libxml2.
            StopAndReport(cE_FAIL, RESOURCE_STRING("SAXReader", "A handler failed."));
            return;
        }
        if (!go)
            StopAndReport(cE_ABORT, RESOURCE_STRING("SAXReader", "The parse was stopped."));
    }

    void Stop(int32_t Code) {
        // The first code wins: a stop that follows a reported error keeps that error's code.
        if (_Result == 0)
            _Result = Code;
        // The position has to be held before xmlStopParser, which may leave the inputs that the
        // position is read from.
        _Locator->Hold();
        _Stopped = true;
        xmlStopParser(_Locator->_Ctxt);
    }

    // The stop reaches the error handler as a fatal error with its code, as
    // every end of a parse before the end of the document does.
    void StopAndReport(int32_t Code, const QString &Message) {
        // Taken before Stop sets the flag, so a second stop of the same parse does not reach the
        // error handler again. The handler's answer is not looked at, since the parse is ending
        // already.
        const bool first = !_Stopped;
        Stop(Code);
        if (first && _Errors) {
            try {
                _Errors->fatalError(_Locator, Message, Code);
            } catch (...) {
                // The parse ends anyway; nothing may cross libxml2.
            }
        }
    }

    static void OnStartDocument(void *Ctx) {
        CySAXReader *r = Of(Ctx);
        // libxml2 keeps the DTD's declarations in a document of its own.
        xmlSAX2StartDocument(Ctx);
        xmlParserCtxtPtr ctxt = static_cast<xmlParserCtxtPtr>(Ctx);
        // Only a text given as a string ignores its declared encoding (it has
        // no bytes of its own); the external entities it reads have theirs,
        // and their text declarations must name it.
        ctxt->options &= ~XML_PARSE_IGNORE_ENC;
        // Stored before the content handler is called, so that startDocument can already ask for
        // them by getProperty.
        r->_XMLDecl[QStringLiteral("xmldecl-version")] = ctxt->version ? FromXmlChar(ctxt->version) : QString();
        r->_XMLDecl[QStringLiteral("xmldecl-encoding")] = ctxt->encoding ? FromXmlChar(ctxt->encoding) : QString();
        // libxml2 keeps 1 for yes, 0 for no and a negative number where the document does not say;
        // the last gives a null text.
        r->_XMLDecl[QStringLiteral("xmldecl-standalone")] = ctxt->standalone == 1   ? QStringLiteral("yes")
                                                            : ctxt->standalone == 0 ? QStringLiteral("no")
                                                                                    : QString();
        if (r->_Content) {
            // The locator is handed over before startDocument, so a handler can use it from its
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
            // Report comes before Stop: it sets the result, holds the position and calls
            // fatalError. After a stop with a code it would return at once, and the error handler
            // would not learn why the parse ended. Stop then keeps the code already set.
            r->Report(XML_ERR_FATAL, RESOURCE_STRING("SAXReader", "DTD is prohibited."), cE_FAIL);
            r->Stop(cE_FAIL);
            return;
        }
        // libxml2's own handler creates the DTD in the context's document, where the later
        // declarations are entered. The lexical handler's startDTD follows it and so comes before
        // the declarations.
        xmlSAX2InternalSubset(Ctx, Name, ExternalID, SystemID);
        if (r->_Lexical)
            r->Call([&] {
                return r->_Lexical->startDTD(FromXmlChar(Name), ExternalID ? FromXmlChar(ExternalID) : QString(),
                                             SystemID ? FromXmlChar(SystemID) : QString());
            });
    }
    // libxml2 calls this after the internal subset, also for a DOCTYPE that names no external one,
    // which makes it the place to report the end of the DTD.
    static void OnExternalSubset(void *Ctx, const xmlChar *Name, const xmlChar *ExternalID, const xmlChar *SystemID) {
        CySAXReader *r = Of(Ctx);
        if (r->_Stopped)
            return;
        // If the external subset is loaded, its declarations arrive through the other callbacks
        // during this call. endDTD therefore comes after them, and the stop flag is tested again
        // because one of them may have ended the parse.
        xmlSAX2ExternalSubset(Ctx, Name, ExternalID, SystemID);
        if (r->_Lexical && !r->_Stopped)
            r->Call([&] { return r->_Lexical->endDTD(); });
    }
    static void OnElementDecl(void *Ctx, const xmlChar *Name, int Type, xmlElementContentPtr Content) {
        CySAXReader *r = Of(Ctx);
        // The declaration is entered in libxml2's DTD whether or not a handler listens, as in the
        // other declaration callbacks; the parser itself depends on it, for instance to tell
        // ignorable blanks from text.
        xmlSAX2ElementDecl(Ctx, Name, Type, Content);
        if (!r->_Decl)
            return;
        // The content model as text: EMPTY, ANY, a group such as (a,b)* written by AppendModel, or
        // a single particle such as (#PCDATA). It stays null if libxml2 gives neither a known type
        // nor a content tree.
        QString model;
        if (Type == XML_ELEMENT_TYPE_EMPTY)
            model = QStringLiteral("EMPTY");
        else if (Type == XML_ELEMENT_TYPE_ANY)
            model = QStringLiteral("ANY");
        else if (Content && (Content->type == XML_ELEMENT_CONTENT_SEQ || Content->type == XML_ELEMENT_CONTENT_OR))
            AppendModel(Content, model);
        else if (Content) {
            // A single particle is still written in its group.
            model = u'(' + ParticleName(Content) + u')' + Occurrence(Content);
        }
        r->Call([&] { return r->_Decl->elementDecl(FromXmlChar(Name), model); });
    }
    static void OnAttributeDecl(void *Ctx, const xmlChar *Element, const xmlChar *FullName, int Type, int Def,
                                const xmlChar *DefaultValue, xmlEnumerationPtr Tree) {
        CySAXReader *r = Of(Ctx);
        // Built before xmlSAX2AttributeDecl is called, because that function takes over Tree and
        // the names in it may be gone afterwards. Without a declaration handler the work is
        // skipped.
        QString type;
        if (r->_Decl) {
            // Indexed by libxml2's xmlAttributeType, whose values start at XML_ATTRIBUTE_CDATA =
            // 1, so slot 0 is a filler. Enumerations and notations lie above NMTOKENS and are
            // written from their names.
            static const char *const cTypes[] = {"",       "CDATA",    "ID",      "IDREF",   "IDREFS",
                                                 "ENTITY", "ENTITIES", "NMTOKEN", "NMTOKENS"};
            if (Type >= XML_ATTRIBUTE_CDATA && Type <= XML_ATTRIBUTE_NMTOKENS)
                type = QString::fromLatin1(cTypes[Type]);
            else {
                // The names a and b give (a|b) for an enumeration and NOTATION (a|b) for a
                // notation type.
                QStringList names;
                for (xmlEnumerationPtr e = Tree; e; e = e->next)
                    names << FromXmlChar(e->name);
                type = (Type == XML_ATTRIBUTE_NOTATION ? QStringLiteral("NOTATION (") : QStringLiteral("(")) +
                       names.join(u'|') + u')';
            }
        }
        // The tree's owner from here on.
        xmlSAX2AttributeDecl(Ctx, Element, FullName, Type, Def, DefaultValue, Tree);
        if (!r->_Decl)
            return;
        // Indexed by libxml2's xmlAttributeDefault: 1 stands for a plain default value without a
        // keyword, 2 for #REQUIRED, 3 for #IMPLIED and 4 for #FIXED. Slot 0 is a filler.
        static const char *const cDefaults[] = {"", "", "#REQUIRED", "#IMPLIED", "#FIXED"};
        const QString valueDefault = Def >= 0 && Def <= XML_ATTRIBUTE_FIXED ? QString::fromLatin1(cDefaults[Def])
                                                                            : QString();
        r->Call([&] {
            return r->_Decl->attributeDecl(FromXmlChar(Element), FromXmlChar(FullName), type, valueDefault,
                                           DefaultValue ? FromXmlChar(DefaultValue) : QString());
        });
    }
    static void OnEntityDecl(void *Ctx, const xmlChar *Name, int Type, const xmlChar *PublicId, const xmlChar *SystemId,
                             xmlChar *Content) {
        CySAXReader *r = Of(Ctx);
        // Enters the entity in the document, so that libxml2 can find it when a reference to it
        // follows.
        xmlSAX2EntityDecl(Ctx, Name, Type, PublicId, SystemId, Content);
        if (!r->_Decl)
            return;
        const bool parameter = Type == XML_INTERNAL_PARAMETER_ENTITY || Type == XML_EXTERNAL_PARAMETER_ENTITY;
        // The percent sign tells parameter entities from general ones of the same name: a
        // parameter entity x is reported as %x.
        const QString name = (parameter ? QStringLiteral("%") : QString()) + FromXmlChar(Name);
        // Only internal and external parsed entities are reported here; unparsed ones reach the
        // DTD handler by OnUnparsedEntityDecl. An internal entity without content gives an empty
        // text, not a null one.
        if (Type == XML_INTERNAL_GENERAL_ENTITY || Type == XML_INTERNAL_PARAMETER_ENTITY)
            r->Call([&] {
                return r->_Decl->internalEntityDecl(name, Content ? FromXmlChar(Content) : QStringLiteral(""));
            });
        else if (Type == XML_EXTERNAL_GENERAL_PARSED_ENTITY || Type == XML_EXTERNAL_PARAMETER_ENTITY)
            r->Call([&] {
                return r->_Decl->externalEntityDecl(name, PublicId ? FromXmlChar(PublicId) : QString(),
                                                    SystemId ? FromXmlChar(SystemId) : QString());
            });
    }
    static void OnNotationDecl(void *Ctx, const xmlChar *Name, const xmlChar *PublicId, const xmlChar *SystemId) {
        CySAXReader *r = Of(Ctx);
        xmlSAX2NotationDecl(Ctx, Name, PublicId, SystemId);
        if (r->_DTD)
            r->Call([&] {
                return r->_DTD->notationDecl(FromXmlChar(Name), PublicId ? FromXmlChar(PublicId) : QString(),
                                             SystemId ? FromXmlChar(SystemId) : QString());
            });
    }
    static void OnUnparsedEntityDecl(void *Ctx, const xmlChar *Name, const xmlChar *PublicId, const xmlChar *SystemId,
                                     const xmlChar *NotationName) {
        CySAXReader *r = Of(Ctx);
        // libxml2 gets the entity first, as it needs it to check attributes of the type ENTITY.
        // The report then goes to the DTD handler, not to the declaration handler.
        xmlSAX2UnparsedEntityDecl(Ctx, Name, PublicId, SystemId, NotationName);
        if (r->_DTD)
            r->Call([&] {
                return r->_DTD->unparsedEntityDecl(FromXmlChar(Name), PublicId ? FromXmlChar(PublicId) : QString(),
                                                   SystemId ? FromXmlChar(SystemId) : QString(),
                                                   NotationName ? FromXmlChar(NotationName) : QString());
            });
    }
    static void OnComment(void *Ctx, const xmlChar *Value) {
        CySAXReader *r = Of(Ctx);
        if (r->_Lexical)
            r->Call([&] { return r->_Lexical->comment(FromXmlChar(Value)); });
    }
    // The section's text goes to the content handler as ordinary characters, between startCDATA
    // and endCDATA if there is a lexical handler. Without one, a CDATA section looks like any
    // other text.
    static void OnCDATA(void *Ctx, const xmlChar *Chars, int Length) {
        CySAXReader *r = Of(Ctx);
        if (r->_Lexical)
            r->Call([&] { return r->_Lexical->startCDATA(); });
        // Run takes out the characters callback when character data is switched off, but this
        // callback stays in place, so the flag has to be tested here.
        if (r->_CharacterData)
            OnCharacters(Ctx, Chars, Length);
        if (r->_Lexical)
            r->Call([&] { return r->_Lexical->endCDATA(); });
    }

    static QString ParticleName(xmlElementContentPtr C) {
        if (C->type == XML_ELEMENT_CONTENT_PCDATA)
            return QStringLiteral("#PCDATA");
        return C->prefix ? XmlQualifiedName(C->prefix, C->name) : FromXmlChar(C->name);
    }
    // A particle that occurs once gives a null text, which adds nothing to the model.
    static QString Occurrence(xmlElementContentPtr C) {
        switch (C->ocur) {
        case XML_ELEMENT_CONTENT_OPT:
            return QStringLiteral("?");
        case XML_ELEMENT_CONTENT_MULT:
            return QStringLiteral("*");
        case XML_ELEMENT_CONTENT_PLUS:
            return QStringLiteral("+");
        default:
            return QString();
        }
    }
    // A group as written, without blanks: "(a,(b|c)*)". libxml2 keeps a
    // group of n particles as a chain of pairs; a pair of the same kind that
    // occurs once is the same group going on.
    static void AppendGroupItems(xmlElementContentPtr C, xmlElementContentType Kind, QString &Out) {
        // For (a,b,c) the tree is a pair of a and a second pair of b and c. The first side writes
        // a; the second is of the same kind and occurs once, so it is walked in place and adds ,b
        // and ,c without parentheses of its own. In (a,(b|c)*) the second side is of another kind
        // and goes to AppendModel, which writes (b|c)*.
        for (xmlElementContentPtr side : {C->c1, C->c2}) {
            if (!side)
                continue;
            if (side->type == Kind && side->ocur == XML_ELEMENT_CONTENT_ONCE)
                AppendGroupItems(side, Kind, Out);
            else {
                // A text that ends in an opening parenthesis has no item in this group yet, so the
                // separator is left out before the first item only.
                if (!Out.endsWith(u'('))
                    Out += Kind == XML_ELEMENT_CONTENT_SEQ ? u',' : u'|';
                AppendModel(side, Out);
            }
        }
    }
    // Works together with AppendGroupItems: this one writes the parentheses and the occurrence
    // sign, the other the items between them, coming back here for a nested group or a single
    // name.
    static void AppendModel(xmlElementContentPtr C, QString &Out) {
        if (C->type == XML_ELEMENT_CONTENT_SEQ || C->type == XML_ELEMENT_CONTENT_OR) {
            Out += u'(';
            AppendGroupItems(C, C->type, Out);
            Out += u')';
        } else {
            Out += ParticleName(C);
        }
        Out += Occurrence(C);
    }
    static void OnStartElement(void *Ctx, const xmlChar *Local, const xmlChar *Prefix, const xmlChar *URI,
                               int NbNamespaces, const xmlChar **Namespaces, int NbAttributes, int,
                               const xmlChar **Attributes) {
        CySAXReader *r = Of(Ctx);
        if (!r->_Content)
            return;
        // Namespaces holds pairs of prefix and URI. A null prefix is the default namespace and is
        // passed as an empty text. The mappings are reported before startElement, so the element's
        // handler already knows them.
        for (int i = 0; i < NbNamespaces; ++i) {
            const QString prefix = FromXmlChar(Namespaces[2 * i]), uri = FromXmlChar(Namespaces[2 * i + 1]);
            r->Call(
                [&] { return r->_Content->startPrefixMapping(prefix.isNull() ? QStringLiteral("") : prefix, uri); });
        }
        // One object serves every element unless a handler kept the last.
        if (!r->_Attributes || r->_Attributes->getRefCount() > 1)
            r->_Attributes = New<CySAXAttributes>();
        // This second reference keeps the object alive during the call and raises the count to 2.
        // The test after startElement relies on it: a count above 2 means that a handler holds the
        // object too.
        const Ref<CySAXAttributes> attributes = r->_Attributes;
        attributes->_Items.clear();
        // With the namespace-prefixes feature the declarations also appear as attributes, ahead of
        // the real ones. A prefix p gives the local name p and the qualified name xmlns:p; the
        // default namespace gives xmlns for both. Their values are copied at once.
        if (r->_NamespacePrefixes)
            for (int i = 0; i < NbNamespaces; ++i) {
                const xmlChar *p = Namespaces[2 * i];
                attributes->_Items.push_back({QStringLiteral("http://www.w3.org/2000/xmlns/"),
                                              p ? FromXmlChar(p) : QStringLiteral("xmlns"),
                                              p ? QStringLiteral("xmlns:") + FromXmlChar(p) : QStringLiteral("xmlns"),
                                              FromXmlChar(Namespaces[2 * i + 1])});
            }
        for (int i = 0; i < NbAttributes; ++i) {
            // libxml2 passes five pointers per attribute: local name, prefix, URI, start of the
            // value and end of the value. The null text takes the place of Value, and the last two
            // pointers are kept until someone asks for it.
            const xmlChar **a = Attributes + 5 * i;
            attributes->_Items.push_back(
                {r->NameOf(a[2]), r->NameOf(a[0]), r->QualifiedNameOf(a[1], a[0]), QString(), a[3], a[4]});
        }
        const QString uri = URI ? r->NameOf(URI) : QStringLiteral("");
        r->Call([&] {
            return r->_Content->startElement(uri, r->NameOf(Local), r->QualifiedNameOf(Prefix, Local), attributes);
        });
        // Held by a handler: its values must not point into the parser's
        // buffer, which the parse reuses.
        if (attributes->getRefCount() > 2)
            attributes->MakeValues();
        // An element without declarations pushes an empty list too, so that OnEndElement can take
        // off one list per element and find the right one.
        r->_Prefixes.push_back({});
        for (int i = 0; i < NbNamespaces; ++i)
            r->_Prefixes.back().push_back(Namespaces[2 * i] ? FromXmlChar(Namespaces[2 * i]) : QStringLiteral(""));
    }
    static void OnEndElement(void *Ctx, const xmlChar *Local, const xmlChar *Prefix, const xmlChar *URI) {
        CySAXReader *r = Of(Ctx);
        if (!r->_Content)
            return;
        const QString uri = URI ? r->NameOf(URI) : QStringLiteral("");
        // The end mirrors the start: endElement first, then the end of the prefix mappings that
        // the element brought in.
        r->Call([&] { return r->_Content->endElement(uri, r->NameOf(Local), r->QualifiedNameOf(Prefix, Local)); });
        // The stack can be empty here if the content handler was set only after the element had
        // started, because OnStartElement then returned before it pushed a list.
        if (!r->_Prefixes.empty()) {
            for (const QString &p : r->_Prefixes.back())
                r->Call([&] { return r->_Content->endPrefixMapping(p); });
            r->_Prefixes.pop_back();
        }
    }
    static void OnCharacters(void *Ctx, const xmlChar *Chars, int Length) {
        CySAXReader *r = Of(Ctx);
        // The text is Length bytes without a closing zero. One run of text may arrive in several
        // calls, so a content handler has to join the parts itself.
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
    // An entity reference that libxml2 passes on by name instead of replacing it reaches the
    // content handler as a skipped entity.
    static void OnReference(void *Ctx, const xmlChar *Name) {
        CySAXReader *r = Of(Ctx);
        if (r->_Content)
            r->Call([&] { return r->_Content->skippedEntity(FromXmlChar(Name)); });
    }
    static void OnStructuredError(void *Ctx, xmlErrorPtr Error) {
        CySAXReader *r = Of(Ctx);
        TyLibXMLError e;
        e.Domain = Error->domain;
        e.Code = Error->code;
        e.Int1 = Error->int1;
        e.Str1 = QString::fromUtf8(Error->str1);
        e.Str2 = QString::fromUtf8(Error->str2);
        e.Str3 = QString::fromUtf8(Error->str3);
        e.Message = QString::fromUtf8(Error->message).trimmed();
        // chopped(2) cuts the last two characters of the reason, so LibXMLErrorReason must give at
        // least two.
        r->Report(Error->level, LibXMLErrorReason(e).chopped(2), LibXMLErrorCode(Error->code));
    }

    // libxml2's warnings (a parameter entity that is not declared where a
    // DTD may still declare it, an attribute declared twice) are not errors
    // of the document: MSXML reports none, and a handler that stops at the
    // first report would refuse DTDs that every parser reads.
    void Report(int Level, const QString &Message, int32_t Code) {
        // Once the parse is stopped with a code, what libxml2 still reports is only the result of
        // the stop and would hide the real reason.
        if (Level == XML_ERR_WARNING || (_Stopped && _Result != 0))
            return;
        // The first error decides the parse's result and position. An error that is not fatal
        // counts as well: the parse may go on to the end of the document and still return that
        // error's code.
        if (Level >= XML_ERR_ERROR && _Result == 0) {
            _Result = Code;
            _Locator->Hold();
        }
        if (!_Errors)
            return;
        bool go = true;
        try {
            if (Level == XML_ERR_ERROR)
                go = _Errors->error(_Locator, Message, Code);
            else
                go = _Errors->fatalError(_Locator, Message, Code);
        } catch (...) {
            go = false; // no exception may cross libxml2: a failing handler stops the parse
        }
        // Only an error that is not fatal needs a stop here, since libxml2 ends the parse by
        // itself after a fatal one. The error's code remains the result; E_ABORT serves only if
        // none was recorded.
        if (!go && Level < XML_ERR_FATAL)
            Stop(_Result ? _Result : cE_ABORT);
    }

    // The one way into libxml2 for parse, parseText and parseURL. It builds the callback table,
    // resets the state of the parse, sets up the fetching of external files, creates the context,
    // parses, and then adds failures that no callback has reported. The return value is 0 or the
    // code of the first failure.
    int32_t Run(const Ref<IyInputStream> &Stream, const QString &BaseURL, const QByteArray &Text = QByteArray()) {
        InstallMSXMLEntityLoader();
        xmlSAXHandler sax;
        // Fills the table with libxml2's defaults and marks it as SAX2, without which the
        // namespace-aware element callbacks and serror would not be used. The assignments below
        // then replace single entries, so this has to come first.
        xmlSAXVersion(&sax, 2);
        sax.startDocument = &OnStartDocument;
        sax.endDocument = &OnEndDocument;
        sax.internalSubset = &OnInternalSubset;
        sax.startElementNs = &OnStartElement;
        sax.endElementNs = &OnEndElement;
        sax.startElement = nullptr;
        sax.endElement = nullptr;
        sax.characters = &OnCharacters;
        sax.cdataBlock = &OnCDATA;
        sax.externalSubset = &OnExternalSubset;
        sax.elementDecl = &OnElementDecl;
        sax.attributeDecl = &OnAttributeDecl;
        sax.entityDecl = &OnEntityDecl;
        sax.notationDecl = &OnNotationDecl;
        sax.unparsedEntityDecl = &OnUnparsedEntityDecl;
        sax.ignorableWhitespace = &OnIgnorableWhitespace;
        sax.processingInstruction = &OnProcessingInstruction;
        sax.reference = &OnReference;
        sax.comment = &OnComment;
        sax.serror = &OnStructuredError;

        // Read once a parse: asked by name on every element, they would cost
        // a lookup of a long text each time.
        _NamespacePrefixes = _Features[QStringLiteral("http://xml.org/sax/features/namespace-prefixes")];
        _CharacterData = _Features[QString::fromLatin1(cCharacterData)];
        if (!_CharacterData) {
            // The same function for both: libxml2 then spends nothing telling
            // blanks from text.
            sax.characters = nullptr;
            sax.ignorableWhitespace = nullptr;
        }
        _Result = 0;
        _Stopped = false;
        _Prefixes.clear();
        // A new object for each parse, because a handler may still hold the locator of the last
        // one with its recorded position.
        _Locator = New<CySAXLocator>();
        const bool general = _Features[QStringLiteral("http://xml.org/sax/features/external-general-entities")];
        const bool parameter = _Features[QStringLiteral("http://xml.org/sax/features/external-parameter-entities")];
        // The dictionary has to be in use: NameOf and QualifiedNameOf keep their texts by its
        // pointers.
        int options = BaseParseOptions() & ~XML_PARSE_NODICT;
        if (parameter)
            options |= XML_PARSE_DTDLOAD;
        // Only the values are emptied. The keys stay, as they are how getProperty knows the three
        // names, also for a document without a declaration.
        for (auto &d : _XMLDecl)
            d.second.clear();
        TyMSXMLFetchScope fetch(general || parameter);
        fetch.SetDocumentURL(BaseURL);
        // The resolver's refusal or exception stops the parse before the exception goes on to the
        // loader. That order lets the resolver's own message be the one reported, because the
        // failure callback below does nothing once the parse is stopped. Note the order of
        // arguments: the URL comes first here, the public identifier first in resolveEntity.
        if (_Resolver)
            fetch.SetResolver([this](const QString &URL, const QString &PublicID) {
                Ref<IyInputStream> input;
                bool go = false;
                try {
                    go = _Resolver->resolveEntity(PublicID, URL, input);
                } catch (const std::exception &E) {
                    StopAndReport(cE_FAIL, GetExceptionMessage(E));
                    throw;
                }
                if (!go) {
                    const QString message = RESOURCE_STRING("SAXReader", "The parse was stopped.");
                    StopAndReport(cE_ABORT, message);
                    throw CyExceptionBase(message);
                }
                return input;
            });
        // A file that cannot be had ends the parse where it was needed.
        fetch.SetOnFail([this](const QString &URL, const QString &Reason) {
            // Without a context there is nothing to stop yet; such a failure is picked up after
            // the parse by the test of fetch.getFailed().
            if (!_Stopped && _Locator->_Ctxt)
                StopAndReport(cFetchFailed, Reason.isEmpty() ? URL : Reason);
        });
        QString readError;
        // Needs a name of its own: url points into these bytes until the parser has its copy.
        const QByteArray base = MSXMLURIBytes(BaseURL);
        const char *url = BaseURL.isEmpty() ? nullptr : base.constData();
        xmlParserCtxtPtr ctxt;
        if (Stream) {
            void *io = CyXMLInputCallbacks::CreateContext(Stream, &readError);
            // Once the context exists, io belongs to libxml2, which calls Close when it frees the
            // input. The callback table is copied into the context, so the local one need not
            // outlive this function.
            ctxt = xmlCreateIOParserCtxt(&sax, nullptr, &CyXMLInputCallbacks::Read, &CyXMLInputCallbacks::Close, io,
                                         XML_CHAR_ENCODING_NONE);
            if (!ctxt)
                CyXMLInputCallbacks::Close(io);
        } else {
            // This function takes no callback table, so the table is copied into the new context
            // afterwards. That must happen before the parse, or libxml2's default callbacks would
            // run.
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
        // Both assignments are needed before the first callback: Of takes the context from the
        // user data and the reader from _private.
        ctxt->_private = this;
        ctxt->userData = ctxt;
        xmlCtxtUseOptions(ctxt, options);
        if (url) {
            // Copied by xmlStrdup because libxml2 frees the file name together with the input. It
            // is also what the locator returns as the system identifier of the main document.
            ctxt->input->filename = reinterpret_cast<char *>(xmlStrdup(reinterpret_cast<const xmlChar *>(url)));
        }
        _Locator->_Ctxt = ctxt;
        // Ties the name caches to this context's dictionary and empties them when Run returns.
        TyNamesOfParse names(*this, ctxt->dict);
        // The callbacks, and so the handlers, run inside this call. What follows only settles the
        // result and cleans up.
        xmlParseDocument(ctxt);
        // A stream that fails may look to libxml2 like a document that simply ends. If that gave
        // no error, the read error is reported here; otherwise the earlier failure stands.
        if (!readError.isEmpty() && _Result == 0) {
            _Result = cE_FAIL;
            Report(XML_ERR_FATAL, RESOURCE_STRING("SAXReader", "The document cannot be read: %1").arg(readError),
                   cE_FAIL);
        }
        if (fetch.getFailed() && _Result == 0)
            Report(XML_ERR_FATAL,
                   RESOURCE_STRING("SAXReader", "Cannot load \"%1\": %2")
                       .arg(fetch.getFailedURL(), fetch.getFailedReason()),
                   cFetchFailed);
        // The last resort: a document that libxml2 marks as not well-formed does not count as a
        // success even if no error has set a code.
        if (!ctxt->wellFormed && _Result == 0)
            _Result = cE_FAIL;
        // Has to come before the context is freed, since the locator reads its position from
        // there.
        _Locator->Detach();
        // xmlFreeParserCtxt does not free the document that the default callbacks built for the
        // DTD, so it is freed here.
        if (ctxt->myDoc)
            xmlFreeDoc(ctxt->myDoc);
        ctxt->myDoc = nullptr;
        xmlFreeParserCtxt(ctxt);
        return _Result;
    }

    // The result for a document or an external file that cannot be fetched, used by parseURL and
    // by Run.
    static constexpr int32_t cFetchFailed = int32_t(0x800C0006);

    std::map<QString, bool> _Features;
    std::map<QString, QString> _XMLDecl{{QStringLiteral("xmldecl-version"), QString()},
                                        {QStringLiteral("xmldecl-encoding"), QString()},
                                        {QStringLiteral("xmldecl-standalone"), QString()}};
    Ref<IySAXDeclHandler> _Decl;
    Ref<IySAXLexicalHandler> _Lexical;
    Ref<IySAXDTDHandler> _DTD;
    Ref<IySAXEntityResolver> _Resolver;
    QString _BaseURL;
    Ref<IySAXContentHandler> _Content;
    Ref<IySAXErrorHandler> _Errors;
    Ref<CySAXLocator> _Locator = New<CySAXLocator>();
    // One list of prefixes for each open element, the innermost last; OnStartElement pushes and
    // OnEndElement pops.
    std::vector<std::vector<QString>> _Prefixes;
    Ref<CySAXAttributes> _Attributes;
    bool _NamespacePrefixes = false;
    bool _CharacterData = true;
    // The texts of the names of the parse under way, by the pointers of its
    // dictionary, which stand for the same name until the parser goes: the
    // same few names come again on every element.
    xmlDictPtr _NamesDict = nullptr;
    std::unordered_map<const xmlChar *, QString> _Names;
    // Keyed by the pointers of prefix and local name together, so that p:item and q:item have
    // entries of their own.
    std::map<std::pair<const xmlChar *, const xmlChar *>, QString> _QualifiedNames;
    // Empties the caches at both ends of a parse and puts back the dictionary that was set before.
    // Being an object, it does so also when Run is left by an exception.
    struct TyNamesOfParse {
        TyNamesOfParse(CySAXReader &Reader, xmlDictPtr Dict) : R(Reader), Was(Reader._NamesDict) {
            R.ClearNames();
            R._NamesDict = Dict;
        }
        ~TyNamesOfParse() {
            R.ClearNames();
            R._NamesDict = Was;
        }
        CySAXReader &R;
        xmlDictPtr Was;
    };
    // In front of _Names, by the pointer alone: a few names make up most of
    // a document, and a hit costs no hashing.
    struct TyNameSlot {
        const xmlChar *Key = nullptr;
        QString Name;
    };
    std::array<TyNameSlot, 64> _NameSlots;
    // The three caches have to be emptied together. Another dictionary may place a different name
    // at an old address, and an entry left behind would then give the wrong text.
    void ClearNames() {
        _Names.clear();
        _QualifiedNames.clear();
        _NameSlots.fill({});
    }
    // Only the dictionary's own texts keep their address and content for the whole parse. Another
    // text may be freed and its address used again, so it must not become a key.
    bool InDictionary(const xmlChar *Name) const { return Name && _NamesDict && xmlDictOwns(_NamesDict, Name) == 1; }
    QString NameOf(const xmlChar *Name) {
        if (!Name)
            return QString(); // an attribute without a namespace has no URI
        // The low three bits are dropped because they vary little between addresses. Address
        // 0x1008 gives 513 and so slot 1 of 64; address 0x1208 gives 577 and the same slot, where
        // the later name replaces the earlier. The full pointer is compared, so a clash costs only
        // the lookup in _Names.
        TyNameSlot &slot = _NameSlots[(reinterpret_cast<uintptr_t>(Name) >> 3) % _NameSlots.size()];
        if (slot.Key == Name)
            return slot.Name;
        if (const auto found = _Names.find(Name); found != _Names.end()) {
            slot = {Name, found->second};
            return found->second;
        }
        QString name = FromXmlChar(Name);
        if (InDictionary(Name)) {
            _Names.emplace(Name, name);
            slot = {Name, name};
        }
        return name;
    }
    QString QualifiedNameOf(const xmlChar *Prefix, const xmlChar *Name) {
        // Without a prefix the qualified name is the local name, which NameOf already keeps.
        if (!Prefix || !*Prefix)
            return NameOf(Name);
        const std::pair<const xmlChar *, const xmlChar *> key(Prefix, Name);
        if (const auto found = _QualifiedNames.find(key); found != _QualifiedNames.end())
            return found->second;
        QString name = XmlQualifiedName(Prefix, Name);
        // Both pointers are part of the key, so both must belong to the dictionary; otherwise the
        // name is made again on the next call.
        if (InDictionary(Prefix) && InDictionary(Name))
            _QualifiedNames.emplace(key, name);
        return name;
    }
    // 0 while nothing has failed, then the code of the first failure. It can be set while the
    // parse still runs, whereas _Stopped says that handlers are no longer to be called.
    int32_t _Result = 0;
    bool _Stopped = false;
};

} // namespace

Ref<IySAXReader> CreateSAXReader() { return New<CySAXReader>(); }
