#pragma once
// A SAX2 reader over libxml2's push of events: content and error handlers of
// the caller receive the document as events. A handler answers false to stop
// the parse, which then ends with the code E_ABORT.
//
// Features (Boolean, by name): "prohibit-dtd" (true at creation: a DOCTYPE is
// an error), "http://xml.org/sax/features/external-general-entities" and
// "http://xml.org/sax/features/external-parameter-entities" (false at
// creation: nothing is fetched), "http://xml.org/sax/features/namespaces"
// (true), "http://xml.org/sax/features/namespace-prefixes" (false: xmlns
// attributes are not reported as attributes), and "exhaustive-errors",
// "preserve-system-identifiers", "schema-validation", "server-http-request",
// "http://xml.org/sax/features/lexical-handler/parameter-entities", which are
// kept and change nothing. An unknown name raises EOleException.

#include "IO/Streams_y.h"
#include "Platform/MSXML/OleException.h"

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

class IySAXErrorHandler : public virtual IyObject {
public:
    virtual bool error(const Ref<IySAXLocator> &Locator, const QString &Message, int32_t ErrorCode) = 0;
    virtual bool fatalError(const Ref<IySAXLocator> &Locator, const QString &Message, int32_t ErrorCode) = 0;
    virtual bool ignorableWarning(const Ref<IySAXLocator> &Locator, const QString &Message, int32_t ErrorCode) = 0;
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
    // Each parse reports its errors to the error handler; the result is the
    // code of the first error, E_ABORT when a handler stopped it, 0 when the
    // document was read to its end.
    virtual int32_t parse(const Ref<IyInputStream> &InputStream) = 0;
    virtual int32_t parseText(const QString &XML) = 0;
    // Fetches the URL through the layer's opener; it becomes the base URL.
    virtual int32_t parseURL(const QString &URL) = 0;
};

Ref<IySAXReader> CreateSAXReader();
