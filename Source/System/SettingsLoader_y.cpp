#include "System/SettingsLoader_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/FileSystem_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/Path_y.h"
#include "Settings/SettingsMerger_y.h"
#include "System/Folders_y.h"
#include "XML/MSXMLCreator_y.h"
#include "XML/MSXMLDOMDocumentLoader_y.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>

#include <mutex>

namespace {

Ref<IyURL> Concat(const Ref<IyURL> &FolderURL, const QString &RelativeURL) {
    return New<CyURL>(FolderURL->getToStr() + RelativeURL);
}

// A compiled settings schema and the state of its file when it was read.
struct TyCachedSchema {
    QDateTime Modified;
    qint64 Size = -1;
    Ref<IySchemaCollection> Schemas;
};

std::mutex gSchemaCacheLock;
QHash<QString, TyCachedSchema> gSchemaCache;

// The file of a local schema URL; empty when it is not a readable local file.
QFileInfo LocalSchemaFile(const Ref<IyURL> &URL) {
    try {
        QFileInfo file(New<CyLocalURL>(URL)->getAsPath()->getToStr());
        return file.isFile() ? file : QFileInfo();
    } catch (const std::exception &) {
        // Not a local file: it is not kept.
        return QFileInfo();
    }
}

} // namespace

// Through the file-system registry, so settings can live on any back end.
Ref<IyInputStream> CySettingsLoader::OpenInputStream(const Ref<IyURL> &URL) {
    return FileSystems()->OpenInputStream(URL);
}

QString CySettingsLoader::GetNamespaceURI(const Ref<IyDOMDocument> &XMLDOMDocument) {
    const TyArrayOfString namespaces = XMLDOMDocument->getNamespaces();
    if (namespaces.empty())
        throw QuintleException(RESOURCE_STRING("SettingsLoader_y", "The settings document has no namespace."));
    return namespaces.front();
}

Ref<IyDOMDocument> CySettingsLoader::LoadXMLDOMDocument(const Ref<IyURL> &SettingURL) {
    return LoadXMLDOMDocument(SettingURL, OpenInputStream(SettingURL));
}

Ref<IyDOMDocument> CySettingsLoader::LoadXMLDOMDocument(const Ref<IyURL> &SettingURL,
                                                        const Ref<IyInputStream> &InputStream) {
    return LoadSettingsXMLDOMDocument(SettingURL, InputStream);
}

// Every settings file of a kind, its factory copy and each colour scheme name
// the same schema: it is compiled once for the process, and again only when
// its file changed. Settings documents only validate against their
// collection and never change it, so they can share one.
Ref<IySchemaCollection> CySettingsLoader::LoadXMLDOMSchemaCache(const Ref<IyURL> &XMLSchemaURL,
                                                                const QString &NamespaceURI) {
    const QString url = XMLSchemaURL->getToStr();
    const QString key = NamespaceURI + u' ' + url;
    const QFileInfo file = LocalSchemaFile(XMLSchemaURL);
    const QDateTime modified = file.filePath().isEmpty() ? QDateTime() : file.lastModified();
    const qint64 size = file.filePath().isEmpty() ? -1 : file.size();
    if (size >= 0) {
        std::lock_guard<std::mutex> lock(gSchemaCacheLock);
        const auto cached = gSchemaCache.constFind(key);
        if (cached != gSchemaCache.constEnd() && cached->Modified == modified && cached->Size == size)
            return cached->Schemas;
    }
    // The schema is the program's own file and imports nothing: it is read
    // as a file, not through the XML catalogs, which are the user's and are
    // themselves a settings file. Compiled outside the lock.
    const Ref<IySchemaCollection> schemas = MSXMLCreator()->CreateXMLDOMSchemaCache();
    schemas->add(NamespaceURI, LoadXMLDOMDocument(XMLSchemaURL));
    if (size >= 0) {
        std::lock_guard<std::mutex> lock(gSchemaCacheLock);
        gSchemaCache.insert(key, {modified, size, schemas});
    }
    return schemas;
}

Ref<IyURL> CySettingsLoader::GetXMLSchemaURL(const QString &RelativeURL, const Ref<IyDOMDocument> &XMLDOMDocument) {
    const qsizetype slash = RelativeURL.indexOf(u'/');
    const QString folder = slash < 0 ? QString() : RelativeURL.left(slash + 1);
    const QString ns = GetNamespaceURI(XMLDOMDocument);
    return New<CyURL>(AppURLSettings(TyTrailingDelimiter::tdInclude) + folder + ns.mid(ns.lastIndexOf(u'/') + 1) +
                      QStringLiteral(".xsd"));
}

Ref<IyDOMDocument> CySettingsLoader::LoadSettings(const Ref<IyURL> &FolderURL, const QString &RelativeURL) {
    // A file that cannot be opened raises its own error, unwrapped.
    return LoadSettings(FolderURL, RelativeURL, OpenInputStream(Concat(FolderURL, RelativeURL)));
}

Ref<IyDOMDocument> CySettingsLoader::LoadSettings(const Ref<IyURL> &FolderURL, const QString &RelativeURL,
                                                  const Ref<IyInputStream> &InputStream) {
    const QString url = FolderURL->getToStr() + RelativeURL;
    try {
        const Ref<IyDOMDocument> document = LoadXMLDOMDocument(New<CyURL>(url), InputStream);
        const Ref<IyURL> schemaURL = GetXMLSchemaURL(RelativeURL, document);
        document->setSchemas(LoadXMLDOMSchemaCache(schemaURL, GetNamespaceURI(document)));
        const Ref<IyDOMParseError> error = document->validate();
        if (error->getErrorCode() != 0)
            RaiseSettingsParseError(error);
        return document;
    } catch (const std::exception &e) {
        throw QuintleException(RESOURCE_STRING("SettingsLoader_y", "Cannot open settings \"%s\"."), {url}, e);
    }
}

Ref<IyDOMDocument> CySettingsLoader::MergeSettings(const Ref<IyURL> &FolderURL, const QString &RelativeURL) {
    const QString url = FolderURL->getToStr() + RelativeURL;
    try {
        const Ref<IyDOMDocument> user = LoadXMLDOMDocument(New<CyURL>(url));
        const Ref<IyDOMDocument> factory = LoadXMLDOMDocument(
            New<CyURL>(AppURLSettings(TyTrailingDelimiter::tdInclude) + RelativeURL));
        const QString text = MergeSettingsDocuments(user, factory, GetXMLSchemaURL(RelativeURL, user));
        return LoadSettings(FolderURL, RelativeURL, New<CyStringRewindableInputStream>(text));
    } catch (const std::exception &e) {
        throw QuintleException(RESOURCE_STRING("SettingsLoader_y", "Cannot open settings \"%s\"."), {url}, e);
    }
}
