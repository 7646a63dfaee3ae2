#include "XML/MSXMLFactory_y.h"

#include "IO/URLSyntax_y.h"
#include "IO/URLs_y.h"
#include "XML/MSXMLDOMDocumentLoader_y.h"
#include "XML/MSXPathExpert_y.h"
#include "XML/Redirector_y.h"

#include <libxml/xmlversion.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltconfig.h>

#include <mutex>

namespace {

std::mutex gFactoriesLock;
Ref<IyMSXMLFactories> gMSXMLFactories;

QString LibraryVersion(int Version) {
    return QStringLiteral("%1.%2.%3").arg(Version / 10000).arg(Version / 100 % 100).arg(Version % 100);
}

} // namespace

CyMSXMLFactories::CyMSXMLFactories() : _MSXMLFactories(New<CyFastObjectMap<IyMSXMLFactory>>()) {}

void CyMSXMLFactories::Add(const Ref<IyMSXMLFactory> &MSXMLFactory) {
    _MSXMLFactories->setValuesByID(MSXMLFactory->getNameWithMajorVersion(), MSXMLFactory);
    _Current = MSXMLFactory;
}

void CyMSXMLFactories::Select(const QString &Name) { _Current = _MSXMLFactories->getValuesByID(Name); }

int32_t CyMSXMLFactories::getCount() { return _MSXMLFactories->getCount(); }

Ref<IyMSXMLFactory> CyMSXMLFactories::getMSXMLFactoriesByIndex(int32_t Index) {
    return _MSXMLFactories->getValuesByIndex(Index);
}

Ref<IyMSXMLFactory> CyMSXMLFactories::getMSXMLFactoriesByName(const QString &Name) {
    return _MSXMLFactories->getValuesByID(Name);
}

Ref<IyMSXMLFactory> CyMSXMLFactories::getCurrent() { return _Current; }

// ---------------------------------------------------------------------------
// The fixed settings. document() and scripts stay off (a stylesheet from a
// file the user opened must not read other files unasked); callers that need
// document() set "AllowDocumentFunction" themselves. DTDs are allowed, but
// externals are fetched only when a caller sets ResolveExternals.

namespace {

Ref<IyDOMDocument> NewSafeDOMDocument(bool FreeThreaded) {
    Ref<IyDOMDocument> doc = CreateDOMDocument(FreeThreaded);
    doc->setProperty(QStringLiteral("AllowDocumentFunction"), false);
    doc->setProperty(QStringLiteral("AllowXsltScript"), false);
    doc->setProperty(QStringLiteral("ProhibitDTD"), false);
    return doc;
}

} // namespace

Ref<IyDOMDocument> CyMSXML6Factory::CreateXMLDOMDocument() {
    Ref<IyDOMDocument> doc = NewSafeDOMDocument(false);
    doc->setProperty(QStringLiteral("MultipleErrorMessages"), true);
    return doc;
}

Ref<IyDOMDocument> CyMSXML6Factory::CreateFreeThreadedXMLDOMDocument() { return NewSafeDOMDocument(true); }

Ref<IySAXReader> CyMSXML6Factory::CreateSAXXMLReader() {
    Ref<IySAXReader> reader = CreateSAXReader();
    try {
        reader->putFeature(QStringLiteral("prohibit-dtd"), false);
    } catch (const std::exception &) {
        // The reader keeps its default, as a refused feature does.
    }
    return reader;
}

Ref<IySchemaCollection> CyMSXML6Factory::CreateXMLDOMSchemaCache() { return CreateSchemaCollection(); }

Ref<IyXSLTemplate> CyMSXML6Factory::CreateXSLTemplate() { return ::CreateXSLTemplate(); }

QString CyMSXML6Factory::getNameWithVersion() {
    if (_NameWithVersion.isEmpty())
        _NameWithVersion = QStringLiteral("MSXML 6 (libxml2 %1, libxslt %2)")
                               .arg(LibraryVersion(QString::fromLatin1(xmlParserVersion).toInt()),
                                    LibraryVersion(xsltLibxsltVersion));
    return _NameWithVersion;
}

// ---------------------------------------------------------------------------
// Schemas and their compile errors.

namespace {

const QString cXMLSchemaNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema");

// The address of XPath in the schema document at URL: the loaded document
// itself when URL is the schema's own, otherwise that document read again
// through the redirector. None when it cannot be loaded.
Ref<IyXMLAddress> SchemaXPathAddress(const Ref<IyURL> &URL, const Ref<IyURL> &BaseURL,
                                     const Ref<IyDOMDocument> &RealXMLDOMSchema, const QString &XPath) {
    if (URL->CompareToObject(BaseURL) == 0)
        return CyMSXPathExpert::ConvertXPathToXMLAddressWithTextForXMLDOMSchema(XPath, RealXMLDOMSchema);
    return CyMSXPathExpert::ConvertXPathToXMLAddressWithTextForXMLDOMSchema(XPath,
                                                                            Redirector()->OpenAsXMLInputData(URL));
}

// The reported XPath doubles the apostrophes of a literal once too often.
QString UnquoteXPath(const QString &XPath) {
    QString r = XPath;
    return r.replace(QLatin1String("'''"), QLatin1String("''"));
}

} // namespace

Ref<IyURL> FindSchemaDocumentURL(const Ref<IyDOMDocument> &RealXMLDOMSchema, const Ref<IyURL> &BaseURL,
                                 const QString &Location) {
    try {
        const Ref<IyURLs> urls = New<CyURLs>();
        for (const char *name : {"import", "include", "redefine"}) {
            const Ref<IyDOMNodeList> locations = RealXMLDOMSchema->selectNodes(
                QStringLiteral("//*[local-name()='%1' and namespace-uri()='%2']/@schemaLocation")
                    .arg(QLatin1String(name), cXMLSchemaNamespace));
            for (int32_t i = 0; i < locations->getLength(); ++i)
                urls->Insert(New<CyURL>(locations->getItem(i)->getNodeValue()));
        }
        for (int32_t i = 0; i < urls->getCount(); ++i)
            if (urls->getURLs(i)->getToStr().endsWith(Location))
                return urls->getURLs(i);
    } catch (const std::exception &) {
        // A schema location that is no URL ends the search: the location is
        // then resolved against the schema's own URL below.
    }
    try {
        return New<CyURL>(CyURLSyntax::Combine(BaseURL, Location));
    } catch (const std::exception &) {
        // No URL can be made of the location: the schema's own is the answer.
        return BaseURL;
    }
}

Ref<IyXMLError> CyMSXML6Factory::CreateXMLErrorFromMSXML6EOleException(const Ref<IyURL> &BaseURL,
                                                                       const Ref<IyDOMDocument> &RealXMLDOMSchema,
                                                                       const EOleException &E) {
    const QString text = GetExceptionMessage(E);
    const int32_t code = E.getErrorCode();
    if (!text.contains(u'#'))
        return CyXMLError::Create_BBB(BaseURL->getToStr(), -1, -1, text, code, nullptr, QString());
    const int lineEnd = text.indexOf(QLatin1String("\r\n"));
    const QString firstLine = lineEnd < 0 ? text : text.left(lineEnd);
    const int hash = firstLine.lastIndexOf(u'#');
    if (lineEnd < 0) {
        const QString xpath = UnquoteXPath(text.mid(hash + 1));
        const Ref<IyURL> url = FindSchemaDocumentURL(RealXMLDOMSchema, BaseURL, text.left(hash));
        Ref<IyXMLAddress> address;
        try {
            address = SchemaXPathAddress(url, BaseURL, RealXMLDOMSchema, xpath);
        } catch (const std::exception &) {
            // The error stays on its document and keeps its XPath, only
            // without a place in the text.
        }
        return CyXMLError::Create_BBB(url->getToStr(), -1, -1, QStringLiteral("?"), code, address, xpath);
    }
    const QString reason = text.mid(lineEnd + 2);
    Ref<IyURL> url = BaseURL;
    Ref<IyXMLAddress> address;
    // A "#" only in the reason names no place.
    if (hash >= 0) {
        QString location = firstLine.left(hash);
        location.replace(u'[', QLatin1String("%5B")).replace(u']', QLatin1String("%5D"));
        const QString xpath = UnquoteXPath(firstLine.mid(hash + 1));
        const Ref<IyURL> found = FindSchemaDocumentURL(RealXMLDOMSchema, BaseURL, location);
        try {
            address = SchemaXPathAddress(found, BaseURL, RealXMLDOMSchema, xpath);
        } catch (const std::exception &) {
            // Without an address the error stays on the schema's own URL.
        }
        if (address)
            url = found;
    }
    return CyXMLError::Create_BBB(url->getToStr(), -1, -1, reason, code, address, QString());
}

bool CyMSXML6Factory::AddXMLSchema(const Ref<IySchemaCollection> &XMLDOMSchemaCache, const QString &NamespaceURI,
                                   const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLError> &XMLError) {
    QString baseURLText;
    try {
        const Ref<IyURL> baseURL = XMLInputData->getFiletype()->getURL();
        baseURLText = baseURL->getToStr();
        const Ref<IyDOMDocument> doc = CreateXMLDOMDocument();
        doc->setAsync(false);
        doc->setResolveExternals(true);
        doc->setValidateOnParse(false);
        if (!CyMSXMLDOMDocumentLoader::Load_SYNCHRONOUS_(doc, baseURLText, XMLInputData->OpenRewindableInputStream())) {
            XMLError = CyXMLError::Create_FFF(baseURLText, doc->getParseError());
            return false;
        }
        try {
            XMLDOMSchemaCache->add(NamespaceURI, doc);
        } catch (const EOleException &E) {
            XMLError = CreateXMLErrorFromMSXML6EOleException(baseURL, doc, E);
            return false;
        }
        return true;
    } catch (const EOleException &E) {
        // A failure outside the schema itself (its stream, the cache) is an
        // error of the schema's URL too: callers get a value, never a throw.
        XMLError = CyXMLError::Create_BBB(baseURLText, -1, -1, GetExceptionMessage(E), E.getErrorCode(), nullptr,
                                          QString());
    } catch (const std::exception &E) {
        XMLError = CyXMLError::Create_BBB(baseURLText, -1, -1, GetExceptionMessage(E), -1, nullptr, QString());
    }
    return false;
}

// ---------------------------------------------------------------------------

namespace {

Ref<IyMSXMLFactories> NewMSXMLFactories() {
    Ref<IyMSXMLFactories> factories = New<CyMSXMLFactories>();
    factories->Add(New<CyMSXML6Factory>());
    return factories;
}

} // namespace

void CreateMSXMLFactories() {
    Ref<IyMSXMLFactories> factories = NewMSXMLFactories();
    std::lock_guard<std::mutex> lock(gFactoriesLock);
    gMSXMLFactories = factories;
}

Ref<IyMSXMLFactories> MSXMLFactories() {
    std::lock_guard<std::mutex> lock(gFactoriesLock);
    if (!gMSXMLFactories)
        gMSXMLFactories = NewMSXMLFactories();
    return gMSXMLFactories;
}
