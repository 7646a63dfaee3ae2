#include "XML/MSXMLFactory_y.h"

#include <libxml/xmlversion.h>
#include <libxslt/xsltconfig.h>
#include <libxslt/xsltInternals.h>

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
