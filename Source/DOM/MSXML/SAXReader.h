#pragma once
// A SAX2 reader over libxml2's push of events: content, declaration,
// lexical, DTD and error handlers and the entity resolver of the caller
// receive the document as events. A handler answers false to stop the parse,
// which then ends with the code E_ABORT reported to the error handler's
// fatalError; a handler that raises stops it with E_FAIL, reported alike.
// A fetch of an external entity that fails ends the parse at once with the
// code 0x800C0006 (the object was not found).
//
// Features (Boolean, by name): "prohibit-dtd" (true at creation: a DOCTYPE is
// an error), "http://xml.org/sax/features/external-general-entities" and
// "http://xml.org/sax/features/external-parameter-entities" (false at
// creation: nothing is fetched), "http://xml.org/sax/features/namespaces"
// (true), "http://xml.org/sax/features/namespace-prefixes" (false: xmlns
// attributes are not reported as attributes), "character-data" (true: false
// reports no characters, no ignorable whitespace and no text of a CDATA
// section, for handlers that read only the markup), and "exhaustive-errors",
// "preserve-system-identifiers", "schema-validation", "server-http-request",
// "http://xml.org/sax/features/lexical-handler/parameter-entities", which are
// kept and change nothing. An unknown name raises EOleException.

#include "DOM/MSXML/OleException.h"
#include "IO/Streams_y.h"

class IySAXLocator : public virtual IyObject {
public:
    virtual int32_t getLineNumber() = 0;
    virtual int32_t getColumnNumber() = 0;
    virtual QString getPublicId() = 0;
    virtual QString getSystemId() = 0;
};

// Valid only during the startElement call that receives it.
class IySAXAttributes : public virtual IyObject {
public:
    virtual int32_t getLength() = 0;
    virtual QString getURI(int32_t Index) = 0;
    virtual QString getLocalName(int32_t Index) = 0;
    virtual QString getQName(int32_t Index) = 0;
    virtual QString getValue(int32_t Index) = 0;
    // Null text when absent.
    virtual QString getValueFromName(const QString &URI, const QString &LocalName) = 0;
    virtual QString getValueFromQName(const QString &QName) = 0;
};

class IySAXContentHandler : public virtual IyObject {
public:
    virtual void putDocumentLocator(const Ref<IySAXLocator> &Locator) = 0;
    virtual bool startDocument() = 0;
    virtual bool endDocument() = 0;
    virtual bool startPrefixMapping(const QString &Prefix, const QString &URI) = 0;
    virtual bool endPrefixMapping(const QString &Prefix) = 0;
    virtual bool startElement(const QString &NamespaceURI, const QString &LocalName, const QString &QName,
                              const Ref<IySAXAttributes> &Attributes) = 0;
    virtual bool endElement(const QString &NamespaceURI, const QString &LocalName, const QString &QName) = 0;
    virtual bool characters(const QString &Chars) = 0;
    virtual bool ignorableWhitespace(const QString &Chars) = 0;
    virtual bool processingInstruction(const QString &Target, const QString &Data) = 0;
    virtual bool skippedEntity(const QString &Name) = 0;
};

// This reader, like MSXML, never calls ignorableWarning: the parser's
// warnings are not reported.
class IySAXErrorHandler : public virtual IyObject {
public:
    virtual bool error(const Ref<IySAXLocator> &Locator, const QString &Message, int32_t ErrorCode) = 0;
    virtual bool fatalError(const Ref<IySAXLocator> &Locator, const QString &Message, int32_t ErrorCode) = 0;
    virtual bool ignorableWarning(const Ref<IySAXLocator> &Locator, const QString &Message, int32_t ErrorCode) = 0;
};

// Declarations of the DTD. Parameter entities are named with a leading "%".
class IySAXDeclHandler : public virtual IyObject {
public:
    // Model: "EMPTY", "ANY" or the content model as written, "(a|b)*".
    virtual bool elementDecl(const QString &Name, const QString &Model) = 0;
    // Type: "CDATA", "ID", ..., "(a|b)" or "NOTATION (a|b)"; ValueDefault:
    // "#REQUIRED", "#IMPLIED", "#FIXED" or empty; Value: the default value.
    virtual bool attributeDecl(const QString &ElementName, const QString &AttributeName, const QString &Type,
                               const QString &ValueDefault, const QString &Value) = 0;
    virtual bool internalEntityDecl(const QString &Name, const QString &Value) = 0;
    virtual bool externalEntityDecl(const QString &Name, const QString &PublicId, const QString &SystemId) = 0;
};

class IySAXDTDHandler : public virtual IyObject {
public:
    virtual bool notationDecl(const QString &Name, const QString &PublicId, const QString &SystemId) = 0;
    virtual bool unparsedEntityDecl(const QString &Name, const QString &PublicId, const QString &SystemId,
                                    const QString &NotationName) = 0;
};

// The DTD's boundaries, CDATA sections and comments. Entity boundaries are
// not reported by this reader.
class IySAXLexicalHandler : public virtual IyObject {
public:
    virtual bool startDTD(const QString &Name, const QString &PublicId, const QString &SystemId) = 0;
    // After the internal subset and the external one (when it is read).
    virtual bool endDTD() = 0;
    virtual bool startEntity(const QString &Name) = 0;
    virtual bool endEntity(const QString &Name) = 0;
    virtual bool startCDATA() = 0;
    virtual bool endCDATA() = 0;
    virtual bool comment(const QString &Chars) = 0;
};

// Asked before every external entity (the external DTD too) is fetched, with
// the absolute system identifier the parser resolved. Input set: that is
// the entity's content; left null: the reader fetches it as usual. False
// stops the parse (E_ABORT), an exception fails it (E_FAIL).
class IySAXEntityResolver : public virtual IyObject {
public:
    virtual bool resolveEntity(const QString &PublicId, const QString &SystemId, Ref<IyInputStream> &Input) = 0;
};

class IySAXReader : public virtual IyObject {
public:
    virtual bool getFeature(const QString &Name) = 0;
    virtual void putFeature(const QString &Name, bool Value) = 0;
    virtual QString getBaseURL() = 0;
    virtual void putBaseURL(const QString &BaseURL) = 0;
    virtual Ref<IySAXContentHandler> getContentHandler() = 0;
    virtual void putContentHandler(const Ref<IySAXContentHandler> &Handler) = 0;
    virtual Ref<IySAXErrorHandler> getErrorHandler() = 0;
    virtual void putErrorHandler(const Ref<IySAXErrorHandler> &Handler) = 0;
    virtual Ref<IySAXDTDHandler> getDTDHandler() = 0;
    virtual void putDTDHandler(const Ref<IySAXDTDHandler> &Handler) = 0;
    virtual Ref<IySAXEntityResolver> getEntityResolver() = 0;
    virtual void putEntityResolver(const Ref<IySAXEntityResolver> &Resolver) = 0;
    // Properties by name: "http://xml.org/sax/properties/declaration-handler"
    // and ".../lexical-handler" take a handler (null removes it); the texts
    // "xmldecl-version", "xmldecl-encoding" and "xmldecl-standalone" ("yes",
    // "no" or empty) are what the document's XML declaration said, readable
    // from startDocument on. An unknown name, or a handler of the wrong kind,
    // raises EOleException.
    virtual void putProperty(const QString &Name, const Ref<IyObject> &Handler) = 0;
    virtual void putProperty(const QString &Name, const QString &Value) = 0;
    // A null text for a handler property or one that is not set.
    virtual QString getProperty(const QString &Name) = 0;
    // Each parse reports its errors to the error handler; the result is the
    // code of the first error, E_ABORT when a handler stopped it, 0 when the
    // document was read to its end.
    virtual int32_t parse(const Ref<IyInputStream> &InputStream) = 0;
    virtual int32_t parseText(const QString &XML) = 0;
    // Fetches the URL through the layer's opener; it becomes the base URL.
    virtual int32_t parseURL(const QString &URL) = 0;
};

Ref<IySAXReader> CreateSAXReader();
