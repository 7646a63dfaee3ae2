/*
 * Runs a SAX parse and turns the reader's callbacks into event calls. Small handler objects
 * receive each callback and pass it to the matching Do... method of the owning TxMSSAX, which
 * calls the event function if one is set; the event's Quit flag travels back as the handler's bool
 * answer. Errors take a second path: the error handler and DoResolveEntity write the code, message
 * and entity into TxMSSAX, and the parse methods judge success from the code alone. Each parse
 * therefore starts with BeginParse, which wipes what the previous one left.
 */
#include "XML/MSSAX_xT.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Collections/ScopeGuard_y.h"
#include "DOM/MSXML/OleException.h"
#include "IO/URLGUI_y.h"
#include "IO/URL_y.h"
#include "XML/MSFakeURL_y.h"
#include "XML/MSXMLFactory_y.h"

namespace {

// Appended after WithoutCRLF has worked on the parser's message, so the line breaks at its start
// survive.
static const ResourceString SCannotOpen("MSSAX_xT", "\r\n\r\nCannot open \"%s\".");

// Removes CR LF pairs and puts nothing in their place: "a\r\nb" becomes "ab". A lone CR or LF
// stays.
QString WithoutCRLF(const QString &Message) {
    QString r = Message;
    r.remove(QStringLiteral("\r\n"));
    return r;
}

// A handler answers false to stop the parse (Quit). An exception of an
// event passes to the DOM layer's reader, which stops the parse with E_FAIL
// and never lets it reach the caller of the parse.
class TxSAXHandlerBase : public CyObject {
public:
    // Not counted: the reader owns the handlers, not the other way round.
    explicit TxSAXHandlerBase(IxMSSAX *MSSAX) : _MSSAX(MSSAX) {}

protected:
    // quit starts as false, so an event that is not set, or that leaves the flag alone, lets the
    // parse go on. Exceptions from Do are not caught here.
    template <class F> bool Forward(F &&Do) {
        bool quit = false;
        Do(quit);
        return !quit;
    }
    IxMSSAX *_MSSAX;
};

// A window on the attributes of the element being started. It holds them only while startElement
// runs; an event that keeps this object afterwards finds a count of 0 and null texts.
class TxMSSAXAttributes : public TxObject, public virtual IxMSSAXAttributes {
public:
    Ref<IySAXAttributes> getSAXAttributes() override { return Ref<IySAXAttributes>(_SAXAttributesPtr); }
    // Keeps a bare pointer without a count, so whoever sets it must set it back to null before the
    // attributes go away.
    void setSAXAttributes(IySAXAttributes *SAXAttributes) override { _SAXAttributesPtr = SAXAttributes; }
    int32_t getCount() override { return _SAXAttributesPtr ? _SAXAttributesPtr->getLength() : 0; }
    QString getLocalName(int32_t Index) override {
        return Ask([&] { return _SAXAttributesPtr->getLocalName(Index); });
    }
    QString getQName(int32_t Index) override {
        return Ask([&] { return _SAXAttributesPtr->getQName(Index); });
    }
    QString getURI(int32_t Index) override {
        return Ask([&] { return _SAXAttributesPtr->getURI(Index); });
    }
    QString getValueByIndex(int32_t Index) override {
        return Ask([&] { return _SAXAttributesPtr->getValue(Index); });
    }
    // A missing attribute and one with an empty value both read as "", so this call cannot tell
    // them apart.
    QString getValueByName(const QString &URI, const QString &LocalName) override {
        return Ask([&] { return _SAXAttributesPtr->getValueFromName(URI, LocalName); });
    }
    QString getValueByQName(const QString &QName) override {
        return Ask([&] { return _SAXAttributesPtr->getValueFromQName(QName); });
    }
    // Writes the attributes as they would stand in a start tag, each followed by a space.
    // Attributes a=1 and b=x<y give a="1" b="x&lt;y" with a trailing space; no attributes give a
    // null text.
    QString getXML() override {
        QString r;
        const int32_t count = getCount();
        for (int32_t i = 0; i < count; ++i)
            r += getQName(i) + QStringLiteral("=\"") + Escaped(getValueByIndex(i)) + QStringLiteral("\" ");
        return r;
    }

private:
    // The attribute-value escapes: what a parser reads back as the same value.
    static QString Escaped(const QString &Value) {
        QString r;
        r.reserve(Value.size());
        for (const QChar c : Value)
            switch (c.unicode()) {
            case u'&':
                r += QStringLiteral("&amp;");
                break;
            case u'<':
                r += QStringLiteral("&lt;");
                break;
            case u'"':
                r += QStringLiteral("&quot;");
                break;
            // Tab, line feed and carriage return go out as character references because a parser
            // turns the literal characters in an attribute value into spaces.
            case u'\t':
                r += QStringLiteral("&#9;");
                break;
            case u'\n':
                r += QStringLiteral("&#10;");
                break;
            case u'\r':
                r += QStringLiteral("&#13;");
                break;
            // The greater-than sign and the apostrophe also come here unchanged: both are allowed
            // inside a value in double quotes.
            default:
                r += c;
            }
        return r;
    }
    // Shared by the text getters. A null text means that no attributes are set at the moment; with
    // attributes set the answer is never null. Exceptions other than EOleException pass to the
    // caller.
    template <class F> QString Ask(F &&Get) {
        if (!_SAXAttributesPtr)
            return QString();
        try {
            const QString r = Get();
            // A null answer becomes "" here, which keeps null for the case without attributes.
            return r.isNull() ? QStringLiteral("") : r;
        } catch (const EOleException &) {
            // An index or name that is not there reads as the empty text.
            return QStringLiteral("");
        }
    }
    IySAXAttributes *_SAXAttributesPtr = nullptr;
};

class TxSAXContentHandler : public TxSAXHandlerBase, public virtual IySAXContentHandler {
public:
    // One attributes object serves all elements of all parses; startElement only changes what it
    // points to.
    explicit TxSAXContentHandler(IxMSSAX *MSSAX)
        : TxSAXHandlerBase(MSSAX), _MSSAXAttributes(New<TxMSSAXAttributes>()) {}

    // The callback has no answer to give, so a Quit set here is dropped and cannot stop the parse.
    void putDocumentLocator(const Ref<IySAXLocator> &Locator) override {
        bool quit = false;
        _MSSAX->DoPutDocumentLocator(Locator, quit);
    }
    // The callback carries no XML declaration, so its three parts are read from the reader's
    // properties; one the reader refuses comes as a null text. They are held in locals because the
    // event gets only views of them, which must stay valid until it returns.
    bool startDocument() override {
        const QString version = _MSSAX->getAttribute(QStringLiteral("xmldecl-version"));
        const QString encoding = _MSSAX->getAttribute(QStringLiteral("xmldecl-encoding"));
        const QString standalone = _MSSAX->getAttribute(QStringLiteral("xmldecl-standalone"));
        return Forward([&](bool &Q) { _MSSAX->DoStartDocument(version, encoding, standalone, Q); });
    }
    bool endDocument() override {
        return Forward([&](bool &Q) { _MSSAX->DoEndDocument(Q); });
    }
    bool startPrefixMapping(const QString &Prefix, const QString &URI) override {
        return Forward([&](bool &Q) { _MSSAX->DoStartPrefixMapping(Prefix, URI, Q); });
    }
    bool endPrefixMapping(const QString &Prefix) override {
        return Forward([&](bool &Q) { _MSSAX->DoEndPrefixMapping(Prefix, Q); });
    }
    bool startElement(const QString &NamespaceURI, const QString &LocalName, const QString &QName,
                      const Ref<IySAXAttributes> &Attributes) override {
        _MSSAXAttributes->setSAXAttributes(Attributes.get());
        // The guard clears the pointer on every way out, an exception from the event included.
        // Without it the shared object would keep pointing at attributes that belong to a finished
        // callback.
        const TyScopeGuard clear([&] { _MSSAXAttributes->setSAXAttributes(nullptr); });
        return Forward([&](bool &Q) { _MSSAX->DoStartElement(NamespaceURI, LocalName, QName, _MSSAXAttributes, Q); });
    }
    bool endElement(const QString &NamespaceURI, const QString &LocalName, const QString &QName) override {
        return Forward([&](bool &Q) { _MSSAX->DoEndElement(NamespaceURI, LocalName, QName, Q); });
    }
    bool characters(const QString &Chars) override {
        return Forward([&](bool &Q) { _MSSAX->DoCharacters(Chars, Q); });
    }
    bool ignorableWhitespace(const QString &Chars) override {
        return Forward([&](bool &Q) { _MSSAX->DoIgnorableWhitespace(Chars, Q); });
    }
    bool processingInstruction(const QString &Target, const QString &Data) override {
        return Forward([&](bool &Q) { _MSSAX->DoProcessingInstruction(Target, Data, Q); });
    }
    bool skippedEntity(const QString &Name) override {
        return Forward([&](bool &Q) { _MSSAX->DoSkippedEntity(Name, Q); });
    }

private:
    Ref<IxMSSAXAttributes> _MSSAXAttributes;
};

// The declarations the options ask for; internal entities always, the
// others answered at once.
class TxSAXDeclHandler : public TxSAXHandlerBase, public virtual IySAXDeclHandler {
public:
    // Created only when at least one option is set, so with an empty set not even internal entity
    // declarations are reported.
    TxSAXDeclHandler(IxMSSAX *MSSAX, TxDeclarationHandlerOptions Options)
        : TxSAXHandlerBase(MSSAX), _Options(Options) {}
    bool elementDecl(const QString &Name, const QString &Model) override {
        // Answering true skips the declaration and lets the parse go on; false would stop it.
        if (!_Options.contains(TxDeclarationHandlerOption::ElementDecl))
            return true;
        return Forward([&](bool &Q) { _MSSAX->DoElementDecl(Name, Model, Q); });
    }
    bool attributeDecl(const QString &ElementName, const QString &AttributeName, const QString &Type,
                       const QString &ValueDefault, const QString &Value) override {
        if (!_Options.contains(TxDeclarationHandlerOption::AttributeDecl))
            return true;
        return Forward(
            [&](bool &Q) { _MSSAX->DoAttributeDecl(ElementName, AttributeName, Type, ValueDefault, Value, Q); });
    }
    bool internalEntityDecl(const QString &Name, const QString &Value) override {
        return Forward([&](bool &Q) { _MSSAX->DoInternalEntityDecl(Name, Value, Q); });
    }
    bool externalEntityDecl(const QString &Name, const QString &PublicId, const QString &SystemId) override {
        // External entities are reported only when both options are set. With ElementDecl alone
        // the sets differ, so the declaration is passed over.
        if (_Options != TxDeclarationHandlerOptions{TxDeclarationHandlerOption::AttributeDecl,
                                                    TxDeclarationHandlerOption::ElementDecl})
            return true;
        return Forward([&](bool &Q) { _MSSAX->DoExternalEntityDecl(Name, PublicId, SystemId, Q); });
    }

private:
    TxDeclarationHandlerOptions _Options;
};

// Installed for every reader: unlike element and attribute declarations, notations and unparsed
// entities depend on no option.
class TxSAXDTDHandler : public TxSAXHandlerBase, public virtual IySAXDTDHandler {
public:
    using TxSAXHandlerBase::TxSAXHandlerBase;
    bool notationDecl(const QString &Name, const QString &PublicId, const QString &SystemId) override {
        return Forward([&](bool &Q) { _MSSAX->DoNotationDecl(Name, PublicId, SystemId, Q); });
    }
    bool unparsedEntityDecl(const QString &Name, const QString &PublicId, const QString &SystemId,
                            const QString &NotationName) override {
        return Forward([&](bool &Q) { _MSSAX->DoUnparsedEntityDecl(Name, PublicId, SystemId, NotationName, Q); });
    }
};

class TxSAXEntityResolver : public TxSAXHandlerBase, public virtual IySAXEntityResolver {
public:
    using TxSAXHandlerBase::TxSAXHandlerBase;
    bool resolveEntity(const QString &PublicId, const QString &SystemId, Ref<IyInputStream> &Input) override {
        // Cleared before the event runs, so that a null Input afterwards means that nobody
        // supplied a stream.
        Input = nullptr;
        return Forward([&](bool &Q) { _MSSAX->DoResolveEntity(PublicId, SystemId, Input, Q); });
    }
};

// Forwards the DTD's boundaries and comments; entity and CDATA boundaries
// are answered at once.
class TxSAXLexicalHandler_DTDOnly : public TxSAXHandlerBase, public virtual IySAXLexicalHandler {
public:
    using TxSAXHandlerBase::TxSAXHandlerBase;
    bool startDTD(const QString &Name, const QString &PublicId, const QString &SystemId) override {
        return Forward([&](bool &Q) { _MSSAX->DoStartDTD(Name, PublicId, SystemId, Q); });
    }
    bool endDTD() override {
        return Forward([&](bool &Q) { _MSSAX->DoEndDTD(Q); });
    }
    bool startEntity(const QString &) override { return true; }
    bool endEntity(const QString &) override { return true; }
    bool startCDATA() override { return true; }
    bool endCDATA() override { return true; }
    bool comment(const QString &Chars) override {
        return Forward([&](bool &Q) { _MSSAX->DoComment(Chars, Q); });
    }
};

} // namespace

// The first error of any kind stops the parse; a fatal error is recorded
// only when nothing was recorded before it.
class TxSAXErrorHandler : public TxSAXHandlerBase, public virtual IySAXErrorHandler {
public:
    // Takes the concrete class because it writes the private error fields. It must stay outside
    // the unnamed namespace: the friend declaration in the header names a class at global scope,
    // and one inside the unnamed namespace would be a different type.
    explicit TxSAXErrorHandler(TxMSSAX *MSSAX) : TxSAXHandlerBase(MSSAX), _Reader(MSSAX) {}
    // Overwrites whatever was recorded before, unlike fatalError. DoError has no Quit, so the
    // event can look at the error but cannot let the parse continue.
    bool error(const Ref<IySAXLocator> &Locator, const QString &Message, int32_t ErrorCode) override {
        Record(ErrorCode, Message);
        _Reader->DoError(Locator, _Reader->_ErrorCode, _Reader->_ErrorMessage);
        return false;
    }
    bool fatalError(const Ref<IySAXLocator> &Locator, const QString &Message, int32_t ErrorCode) override {
        // A code other than 0 is the real cause, recorded earlier. For example DoResolveEntity
        // stores cINET_E_INVALID_URL and throws; a fatal error that follows from this must not
        // replace it with a more general code.
        if (_Reader->_ErrorCode == 0) {
            Record(ErrorCode, Message);
            // Name the file that was missing; without a known one there is
            // nothing to name.
            if (ErrorCode == cINET_E_OBJECT_NOT_FOUND && !_Reader->_ErrorEntity.isEmpty())
                _Reader->_ErrorMessage += yString::Format(
                    SCannotOpen.get(), {CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(_Reader->_ErrorEntity)});
        }
        // Passes the recorded values and not the parameters, so the event sees the first error
        // even when this one came later.
        _Reader->DoFatalError(Locator, _Reader->_ErrorCode, _Reader->_ErrorMessage);
        return false;
    }
    // A warning is handled like an error: its code is recorded and the parse stops, so a nonzero
    // code makes a dtXML parse return false.
    bool ignorableWarning(const Ref<IySAXLocator> &Locator, const QString &Message, int32_t ErrorCode) override {
        Record(ErrorCode, Message);
        _Reader->DoIgnorableWarning(Locator, _Reader->_ErrorCode, _Reader->_ErrorMessage);
        return false;
    }

private:
    // Leaves _ErrorEntity alone; it keeps the URL set by ParseURL or by the last DoResolveEntity.
    void Record(int32_t ErrorCode, const QString &Message) {
        _Reader->_ErrorCode = ErrorCode;
        _Reader->_ErrorMessage = WithoutCRLF(Message);
    }
    // The same object as _MSSAX, held by its concrete type to reach the private fields. It is not
    // counted either.
    TxMSSAX *_Reader;
};

// Sets up the reader once for all later parses. Creating the reader and putting its four handlers
// are not guarded, so a failure there leaves the constructor as an exception; refused features and
// properties are tolerated. The handlers get this while it is still being built and do no more
// than store it.
TxMSSAX::TxMSSAX(bool ExternalGeneralEntities, bool ExternalParameterEntities, bool ParameterEntities,
                 TxDeclarationHandlerOptions DeclarationHandlerOptions, TxLexicalHandlerOptions LexicalHandlerOptions) {
    if (!DeclarationHandlerOptions.isEmpty())
        _SAXDeclHandler = New<TxSAXDeclHandler>(this, DeclarationHandlerOptions);
    // Without the DTD option no lexical handler exists, and neither DTD boundaries nor comments
    // are reported.
    if (LexicalHandlerOptions.contains(TxLexicalHandlerOption::DTD))
        _SAXLexicalHandler = New<TxSAXLexicalHandler_DTDOnly>(this);
    _SAXXMLReader = MSXMLFactories()->getCurrent()->CreateSAXXMLReader();
    _SAXXMLReader->putContentHandler(New<TxSAXContentHandler>(this));
    _SAXXMLReader->putDTDHandler(New<TxSAXDTDHandler>(this));
    _SAXXMLReader->putEntityResolver(New<TxSAXEntityResolver>(this));
    _SAXXMLReader->putErrorHandler(New<TxSAXErrorHandler>(this));
    // The three entity switches come from the caller, the rest are fixed. With namespace-prefixes
    // on, xmlns declarations show up among an element's attributes, and so also in getXML.
    const std::pair<const char *, bool> features[] = {
        {"exhaustive-errors", false},
        {"http://xml.org/sax/features/external-general-entities", ExternalGeneralEntities},
        {"http://xml.org/sax/features/external-parameter-entities", ExternalParameterEntities},
        {"http://xml.org/sax/features/lexical-handler/parameter-entities", ParameterEntities},
        {"http://xml.org/sax/features/namespaces", true},
        {"http://xml.org/sax/features/namespace-prefixes", true},
        {"preserve-system-identifiers", false},
        {"schema-validation", false},
        {"server-http-request", false},
    };
    // The try stands inside the loop so that one refused feature does not keep the following ones
    // from being set.
    for (const auto &f : features)
        try {
            _SAXXMLReader->putFeature(QString::fromLatin1(f.first), f.second);
        } catch (const std::exception &) {
            // A feature the reader refuses keeps the reader's default.
        }
    // SAX2 takes these two handlers as properties; there is no put method for them as for the four
    // above.
    try {
        if (_SAXDeclHandler)
            _SAXXMLReader->putProperty(QStringLiteral("http://xml.org/sax/properties/declaration-handler"),
                                       Ref<IyObject>(_SAXDeclHandler));
        if (_SAXLexicalHandler)
            _SAXXMLReader->putProperty(QStringLiteral("http://xml.org/sax/properties/lexical-handler"),
                                       Ref<IyObject>(_SAXLexicalHandler));
    } catch (const std::exception &) {
        // A property the reader refuses leaves it without that handler.
    }
}

// A code left over from the last parse would make fatalError keep the old error and make the new
// parse look failed. _Locator is not reset, so the position getters go on using the last one until
// the reader hands over another.
void TxMSSAX::ClearError() {
    _ErrorCode = 0;
    _ErrorEntity.clear();
    _ErrorMessage.clear();
}

// Must come first in each parse method, before _ErrorEntity is set and before the reader runs.
void TxMSSAX::BeginParse() {
    ClearError();
    // Character data nobody listens to is not made into text; most of a
    // document's bytes are character data.
    try {
        // Worked out anew for each parse, so events set between two parses count. One of the two
        // events is enough to switch character data on; setting one in the middle of a parse does
        // not change the feature.
        _SAXXMLReader->putFeature(QStringLiteral("character-data"),
                                  bool(_OnCharacters) || bool(_OnIgnorableWhitespace));
    } catch (const std::exception &) {
        // A reader without the feature reports everything.
    }
}

// The base URL goes in before the parse because a stream has no address of its own against which
// relative references could be resolved. Failures arrive through the error handler, so only the
// recorded code is looked at afterwards.
bool TxMSSAX::ParseInputStream(const QString &URL, const Ref<IyInputStream> &InputStream) {
    BeginParse();
    _SAXXMLReader->putBaseURL(URL);
    _SAXXMLReader->parse(InputStream);
    return _ErrorCode == 0;
}

bool TxMSSAX::ParseXML(const QString &URL, const QString &XML) {
    BeginParse();
    _SAXXMLReader->putBaseURL(URL);
    _SAXXMLReader->parseText(XML);
    return _ErrorCode == 0;
}

// The result depends on the type: reading a document must end with code 0, while reading a DTD
// must end with the stop asked for by an event.
bool TxMSSAX::ParseURL(const QString &URL, TxMSSAXDocType DocType) {
    BeginParse();
    switch (DocType) {
    // The DTD is read through a one-line document that names it as its external subset. That
    // document has no root element, so it cannot be parsed to a proper end; the stop after the DTD
    // is the expected way out.
    case TxMSSAXDocType::dtExternalDTD: {
        _SAXXMLReader->putBaseURL(URL);
        // The URL as it is: under the internal protocol form the first folder
        // of a local path reads as a host, and a reference by absolute path
        // inside the DTD ("/usr/share/...") would resolve beneath it. A double
        // quote would end the system literal: whatever followed it would be
        // read as DTD text. Escaped, it stays part of the URL.
        QString systemID = URL;
        systemID.replace(u'"', QStringLiteral("%22"));
        // The URL goes in with a single arg call. A further arg would take the %22 of an escaped
        // quote for a place marker and overwrite it.
        _SAXXMLReader->parseText(QStringLiteral("<!DOCTYPE WHATEVER SYSTEM \"%1\">").arg(systemID));
        return _ErrorCode == cE_ABORT;
    }
    case TxMSSAXDocType::dtInternalDTD:
    case TxMSSAXDocType::dtXML:
        // The document is the first entity read; a missing one is named.
        _ErrorEntity = URL;
        _SAXXMLReader->parseURL(URL);
        // Code 0 gives true for dtXML and false for dtInternalDTD; cE_ABORT gives the reverse. Any
        // other code is false for both.
        return _ErrorCode == (DocType == TxMSSAXDocType::dtXML ? 0 : cE_ABORT);
    }
    // Reached only with a value outside the three cases, since each of them returns.
    throw CyShouldNeverHappenException();
}

// Kept for the line, column and identifier getters, which ask it at the time they are called.
void TxMSSAX::DoPutDocumentLocator(const Ref<IySAXLocator> &Locator, bool &) { _Locator = Locator; }

// The URL is stored before it is checked, so an invalid one can still be read through
// getErrorEntity. The event gets the system identifier as the reader gave it, not the converted
// URL.
void TxMSSAX::DoResolveEntity(QStringView PublicID, QStringView SystemID, Ref<IyInputStream> &Input, bool &Quit) {
    _ErrorEntity = InternalProtocolURLToURL(SystemID.toString());
    try {
        // The object is thrown away at once; only the exception for an invalid URL matters.
        New<CyURL>(_ErrorEntity);
    } catch (const std::exception &E) {
        // Recorded before the exception goes on, since fatalError keeps a code that is already
        // there.
        _ErrorCode = cINET_E_INVALID_URL;
        _ErrorMessage = GetExceptionMessage(E);
        throw;
    }
    if (_OnResolveEntity)
        _OnResolveEntity(Ref<IxMSSAX>(this), PublicID, SystemID, Input, Quit);
}

// The locator is not passed on; an event that wants the position asks the sender for getLine and
// getLinepos.
void TxMSSAX::DoError(const Ref<IySAXLocator> &, int32_t ErrorCode, const QString &ErrorMessage) {
    if (_OnError)
        _OnError(Ref<IxMSSAX>(this), ErrorCode, ErrorMessage);
}

void TxMSSAX::DoFatalError(const Ref<IySAXLocator> &, int32_t ErrorCode, const QString &ErrorMessage) {
    // Only the event is held back: the code stays recorded, and ParseURL compares it with
    // cE_ABORT.
    if (_OnFatalError && ErrorCode != cE_ABORT)
        _OnFatalError(Ref<IxMSSAX>(this), ErrorCode, ErrorMessage);
}

void TxMSSAX::DoIgnorableWarning(const Ref<IySAXLocator> &, int32_t ErrorCode, const QString &ErrorMessage) {
    if (_OnIgnorableWarning)
        _OnIgnorableWarning(Ref<IxMSSAX>(this), ErrorCode, ErrorMessage);
}

// The pattern of the Do... methods below: without an event Quit stays as it came in and the parse
// goes on. Texts are passed as views that own nothing, so an event that wants to keep one must
// copy it.
void TxMSSAX::DoStartDocument(QStringView Version, QStringView Encoding, QStringView Standalone, bool &Quit) {
    if (_OnStartDocument)
        _OnStartDocument(Ref<IxMSSAX>(this), Version, Encoding, Standalone, Quit);
}

void TxMSSAX::DoEndDocument(bool &Quit) {
    if (_OnEndDocument)
        _OnEndDocument(Ref<IxMSSAX>(this), Quit);
}

void TxMSSAX::DoStartPrefixMapping(QStringView Prefix, QStringView URI, bool &Quit) {
    if (_OnStartPrefixMapping)
        _OnStartPrefixMapping(Ref<IxMSSAX>(this), Prefix, URI, Quit);
}

void TxMSSAX::DoEndPrefixMapping(QStringView Prefix, bool &Quit) {
    if (_OnEndPrefixMapping)
        _OnEndPrefixMapping(Ref<IxMSSAX>(this), Prefix, Quit);
}

// MSSAXAttributes can be read only during the event; startElement empties it right after.
void TxMSSAX::DoStartElement(QStringView NamespaceURI, QStringView LocalName, QStringView QName,
                             const Ref<IxMSSAXAttributes> &MSSAXAttributes, bool &Quit) {
    if (_OnStartElement)
        _OnStartElement(Ref<IxMSSAX>(this), NamespaceURI, LocalName, QName, MSSAXAttributes, Quit);
}

void TxMSSAX::DoEndElement(QStringView NamespaceURI, QStringView LocalName, QStringView QName, bool &Quit) {
    if (_OnEndElement)
        _OnEndElement(Ref<IxMSSAX>(this), NamespaceURI, LocalName, QName, Quit);
}

// SAX may deliver one run of text in several calls, so an event that needs the whole text has to
// join the pieces.
void TxMSSAX::DoCharacters(QStringView Chars, bool &Quit) {
    if (_OnCharacters)
        _OnCharacters(Ref<IxMSSAX>(this), Chars, Quit);
}

void TxMSSAX::DoIgnorableWhitespace(QStringView Chars, bool &Quit) {
    if (_OnIgnorableWhitespace)
        _OnIgnorableWhitespace(Ref<IxMSSAX>(this), Chars, Quit);
}

void TxMSSAX::DoProcessingInstruction(QStringView Target, QStringView Data, bool &Quit) {
    if (_OnProcessingInstruction)
        _OnProcessingInstruction(Ref<IxMSSAX>(this), Target, Data, Quit);
}

void TxMSSAX::DoSkippedEntity(QStringView Name, bool &Quit) {
    if (_OnSkippedEntity)
        _OnSkippedEntity(Ref<IxMSSAX>(this), Name, Quit);
}

void TxMSSAX::DoElementDecl(QStringView Name, QStringView Model, bool &Quit) {
    if (_OnElementDecl)
        _OnElementDecl(Ref<IxMSSAX>(this), Name, Model, Quit);
}

void TxMSSAX::DoAttributeDecl(QStringView ElementName, QStringView AttributeName, QStringView Type_,
                              QStringView ValueDefault, QStringView Value, bool &Quit) {
    if (_OnAttributeDecl)
        _OnAttributeDecl(Ref<IxMSSAX>(this), ElementName, AttributeName, Type_, ValueDefault, Value, Quit);
}

// Needs a declaration handler, so at least one declaration option must have been set, whichever it
// is.
void TxMSSAX::DoInternalEntityDecl(QStringView Name, QStringView Value, bool &Quit) {
    if (_OnInternalEntityDecl)
        _OnInternalEntityDecl(Ref<IxMSSAX>(this), Name, Value, Quit);
}

void TxMSSAX::DoExternalEntityDecl(QStringView Name, QStringView PublicID, QStringView SystemID, bool &Quit) {
    if (_OnExternalEntityDecl)
        _OnExternalEntityDecl(Ref<IxMSSAX>(this), Name, PublicID, SystemID, Quit);
}

void TxMSSAX::DoNotationDecl(QStringView Name, QStringView PublicID, QStringView SystemID, bool &Quit) {
    if (_OnNotationDecl)
        _OnNotationDecl(Ref<IxMSSAX>(this), Name, PublicID, SystemID, Quit);
}

void TxMSSAX::DoUnparsedEntityDecl(QStringView Name, QStringView PublicID, QStringView SystemID,
                                   QStringView NotationName, bool &Quit) {
    if (_OnUnparsedEntityDecl)
        _OnUnparsedEntityDecl(Ref<IxMSSAX>(this), Name, PublicID, SystemID, NotationName, Quit);
}

void TxMSSAX::DoStartDTD(QStringView Name, QStringView PublicID, QStringView SystemID, bool &Quit) {
    if (_OnStartDTD)
        _OnStartDTD(Ref<IxMSSAX>(this), Name, PublicID, SystemID, Quit);
}

// A Quit set here ends the parse with cE_ABORT, which the two DTD types of ParseURL count as
// success.
void TxMSSAX::DoEndDTD(bool &Quit) {
    if (_OnEndDTD)
        _OnEndDTD(Ref<IxMSSAX>(this), Quit);
}

void TxMSSAX::DoStartEntity(QStringView Name, bool &Quit) {
    if (_OnStartEntity)
        _OnStartEntity(Ref<IxMSSAX>(this), Name, Quit);
}

void TxMSSAX::DoEndEntity(QStringView Name, bool &Quit) {
    if (_OnEndEntity)
        _OnEndEntity(Ref<IxMSSAX>(this), Name, Quit);
}

void TxMSSAX::DoStartCDATA(bool &Quit) {
    if (_OnStartCDATA)
        _OnStartCDATA(Ref<IxMSSAX>(this), Quit);
}

void TxMSSAX::DoEndCDATA(bool &Quit) {
    if (_OnEndCDATA)
        _OnEndCDATA(Ref<IxMSSAX>(this), Quit);
}

// The lexical handler does not check where a comment stands, so those outside the DTD are passed
// on too.
void TxMSSAX::DoComment(QStringView Chars, bool &Quit) {
    if (_OnComment)
        _OnComment(Ref<IxMSSAX>(this), Chars, Quit);
}

// The names are property names of the reader. startDocument relies on a refused property giving a
// null text instead of an exception.
QString TxMSSAX::getAttribute(const QString &Name) {
    try {
        return _SAXXMLReader->getProperty(Name);
    } catch (const std::exception &) {
        // A property the reader does not know reads as none.
        return QString();
    }
}

void TxMSSAX::setAttribute(const QString &Name, const QString &Value) {
    try {
        _SAXXMLReader->putProperty(Name, Value);
    } catch (const std::exception &) {
        // The reader's answer is not looked at.
    }
}

QString TxMSSAX::getBaseURL() { return _SAXXMLReader->getBaseURL(); }
// Until the reader has handed over a locator, the identifiers are null texts and the positions 0.
QString TxMSSAX::getPublicID() { return _Locator ? _Locator->getPublicId() : QString(); }
QString TxMSSAX::getSystemID() { return _Locator ? _Locator->getSystemId() : QString(); }
// Gives the same column number as getLinepos.
int32_t TxMSSAX::getChar() { return _Locator ? _Locator->getColumnNumber() : 0; }
int32_t TxMSSAX::getLine() { return _Locator ? _Locator->getLineNumber() : 0; }
int32_t TxMSSAX::getLinepos() { return _Locator ? _Locator->getColumnNumber() : 0; }
