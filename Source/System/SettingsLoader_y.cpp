#include "System/SettingsLoader_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/FileSystem_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/Path_y.h"
#include "Settings/SettingsMerger_y.h"
#include "System/Folders_y.h"
#include "System/TextKeyedCache_y.h"
#include "XML/MSXMLCreator_y.h"
#include "XML/MSXMLDOMDocumentLoader_y.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryFile>

#include <cstdio>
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

// The same few schema URLs are asked for by every settings file: each text
// is made a URL, and a URL a local path, once.
TyTextKeyedCache<Ref<IyURL>> gSchemaURLs;
TyTextKeyedCache<QString> gSchemaPaths;

// The file of a local schema URL; empty when it is not a readable local file.
QFileInfo LocalSchemaFile(const Ref<IyURL> &URL) {
    const QString path = gSchemaPaths.Get(URL->getToStr(), [&URL](const QString &) {
        try {
            return New<CyLocalURL>(URL)->getAsPath()->getToStr();
        } catch (const std::exception &) {
            // Not a local file: it is not kept (an empty path).
            return QString();
        }
    });
    if (path.isEmpty())
        return QFileInfo();
    QFileInfo file(path);
    return file.isFile() ? file : QFileInfo();
}

QByteArray ReadAll(const Ref<IyInputStream> &InputStream) {
    QByteArray bytes;
    char buffer[65536];
    for (Int64 n; (n = InputStream->Read(buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, qsizetype(n));
    return bytes;
}

QByteArray Digest(const QByteArray &Bytes) { return QCryptographicHash::hash(Bytes, QCryptographicHash::Blake2b_256); }

// What a start need not do again: validating a settings file whose bytes
// validated before against the same schema bytes, and merging a working copy
// over the same factory copy along the same schema. Both are keyed by the
// BLAKE2b-256 of every byte they were made from, so a file, factory copy or
// schema that changed in any way is read, merged and validated again.
QString CacheFolder() { return UserPathAsIs(QStringLiteral("Temporary/Settings"), TyTrailingDelimiter::tdInclude); }

// Written beside the kept file and moved over it, not synced: every kept
// file is checked when read (keys, digests), so one that a crash cut short
// is only made again, and a sync would hold the start for the disk.
void WriteKeptFile(const QString &Path, const QByteArray &Bytes) {
    QTemporaryFile file(Path + QStringLiteral(".XXXXXX"));
    file.setAutoRemove(false);
    if (!file.open())
        return;
    const bool written = file.write(Bytes) == Bytes.size() && file.flush();
    file.close();
    if (!written ||
        std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(Path).constData()) != 0)
        file.remove();
}

// The BLAKE2b-256 of a schema file's bytes, read again when its size or time
// changed; empty when it cannot be read (nothing is then kept).
struct TySchemaDigest {
    QDateTime Modified;
    qint64 Size = -1;
    QByteArray Digest;
};

std::mutex gDigestLock;
QHash<QString, TySchemaDigest> gSchemaDigests;

QByteArray SchemaDigest(const Ref<IyURL> &XMLSchemaURL) {
    const QFileInfo file = LocalSchemaFile(XMLSchemaURL);
    if (file.filePath().isEmpty())
        return QByteArray();
    const QString path = file.absoluteFilePath();
    const QDateTime modified = file.lastModified();
    const qint64 size = file.size();
    {
        std::lock_guard<std::mutex> lock(gDigestLock);
        const auto found = gSchemaDigests.constFind(path);
        if (found != gSchemaDigests.constEnd() && found->Modified == modified && found->Size == size)
            return found->Digest;
    }
    QFile schema(path);
    if (!schema.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray bytes = schema.readAll();
    if (schema.error() != QFileDevice::NoError || bytes.size() != size)
        return QByteArray();
    const QByteArray digest = Digest(XMLSchemaURL->getToStr().toUtf8() + '\0' + bytes);
    std::lock_guard<std::mutex> lock(gDigestLock);
    gSchemaDigests.insert(path, {modified, size, digest});
    return digest;
}

// The keys of the documents that validated: one hexadecimal key a line, the
// newest last, at most cMaxValidated of them. A line that is no key is
// skipped; a file that cannot be read or written only costs a validation.
constexpr qsizetype cMaxValidated = 256;
const QString cValidatedName = QStringLiteral("Validated.txt");

std::mutex gValidatedLock;
bool gValidatedRead = false;
QList<QByteArray> gValidatedOrder;
QSet<QByteArray> gValidated;

void ReadValidated() {
    if (gValidatedRead)
        return;
    gValidatedRead = true;
    QFile file(CacheFolder() + cValidatedName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QByteArray key = QByteArray::fromHex(line.trimmed());
        if (key.size() == 32 && !gValidated.contains(key)) {
            gValidated.insert(key);
            gValidatedOrder.append(key);
        }
    }
}

QByteArray ValidationKey(const QByteArray &SchemaDigest_, const QByteArray &Document) {
    return Digest(SchemaDigest_ + Digest(Document));
}

bool IsRecorded(const QByteArray &Key) {
    std::lock_guard<std::mutex> lock(gValidatedLock);
    ReadValidated();
    return gValidated.contains(Key);
}

void RecordValidated(const QByteArray &Key) {
    std::lock_guard<std::mutex> lock(gValidatedLock);
    ReadValidated();
    if (gValidated.contains(Key))
        return;
    gValidated.insert(Key);
    gValidatedOrder.append(Key);
    while (gValidatedOrder.size() > cMaxValidated)
        gValidated.remove(gValidatedOrder.takeFirst());
    try {
        QByteArray text;
        for (const QByteArray &key : std::as_const(gValidatedOrder))
            text += key.toHex() + '\n';
        WriteKeptFile(UserPath(QStringLiteral("Temporary/Settings"), TyTrailingDelimiter::tdInclude) + cValidatedName,
                      text);
    } catch (const std::exception &) {
        // No per-user folder: the next start validates again.
    }
}

// The merge of one working copy, in a file named after the working copy's
// URL: the key line ("<key> <BLAKE2b-256 of the text>" in hexadecimal), then the
// merged text's bytes. A file whose key or text digest does not match is
// ignored and written anew.
QString MergedPath(const QString &WorkingURL) {
    return CacheFolder() +
           QString::fromLatin1(QCryptographicHash::hash(WorkingURL.toUtf8(), QCryptographicHash::Sha1).toHex()) +
           QStringLiteral(".merged");
}

bool ReadMerged(const QString &WorkingURL, const QByteArray &Key, QByteArray &Text) {
    QFile file(MergedPath(WorkingURL));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    const qsizetype end = bytes.indexOf('\n');
    if (end < 0)
        return false;
    const QList<QByteArray> header = bytes.left(end).split(' ');
    if (header.size() != 2 || QByteArray::fromHex(header[0]) != Key)
        return false;
    Text = bytes.mid(end + 1);
    return QByteArray::fromHex(header[1]) == Digest(Text);
}

void WriteMerged(const QString &WorkingURL, const QByteArray &Key, const QByteArray &Text) {
    try {
        UserPath(QStringLiteral("Temporary/Settings"), TyTrailingDelimiter::tdInclude);
        WriteKeptFile(MergedPath(WorkingURL), Key.toHex() + ' ' + Digest(Text).toHex() + '\n' + Text);
    } catch (const std::exception &) {
        // No per-user folder: the next start merges again.
    }
}

// What the merge asks of a schema, in a file named after the schema's URL:
// the key line ("<schema digest> <BLAKE2b-256 of the record>" in
// hexadecimal), then the record. Reading the XSD itself loads the schema
// reader, the largest part of a merge; a file whose digests do not match, or
// whose record does not restore, is written anew.
QString SchemaRecordPath(const Ref<IyURL> &XMLSchemaURL) {
    return CacheFolder() +
           QString::fromLatin1(
               QCryptographicHash::hash(XMLSchemaURL->getToStr().toUtf8(), QCryptographicHash::Sha1).toHex()) +
           QStringLiteral(".schema");
}

Ref<CySettingsSchema> SettingsSchema(const Ref<IyURL> &XMLSchemaURL, const QByteArray &SchemaDigest_) {
    if (SchemaDigest_.isEmpty())
        return New<CySettingsSchema>(XMLSchemaURL);
    QFile file(SchemaRecordPath(XMLSchemaURL));
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        const qsizetype end = bytes.indexOf('\n');
        const QList<QByteArray> header = bytes.left(end < 0 ? 0 : end).split(' ');
        const QByteArray record = bytes.mid(end + 1);
        if (end >= 0 && header.size() == 2 && QByteArray::fromHex(header[0]) == SchemaDigest_ &&
            QByteArray::fromHex(header[1]) == Digest(record))
            if (const Ref<CySettingsSchema> kept = CySettingsSchema::Restore(record))
                return kept;
    }
    const Ref<CySettingsSchema> schema = New<CySettingsSchema>(XMLSchemaURL);
    try {
        UserPath(QStringLiteral("Temporary/Settings"), TyTrailingDelimiter::tdInclude);
        const QByteArray record = schema->Save();
        WriteKeptFile(SchemaRecordPath(XMLSchemaURL),
                      SchemaDigest_.toHex() + ' ' + Digest(record).toHex() + '\n' + record);
    } catch (const std::exception &) {
        // No per-user folder: the next merge reads the schema again.
    }
    return schema;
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
    return GetXMLSchemaURL(RelativeURL, GetNamespaceURI(XMLDOMDocument));
}

bool CySettingsLoader::HasValidated(const QByteArray &Bytes, const Ref<IyURL> &XMLSchemaURL) {
    const QByteArray digest = SchemaDigest(XMLSchemaURL);
    return !digest.isEmpty() && IsRecorded(ValidationKey(digest, Bytes));
}

Ref<IyURL> CySettingsLoader::GetXMLSchemaURL(const QString &RelativeURL, const QString &NamespaceURI) {
    const qsizetype slash = RelativeURL.indexOf(u'/');
    const QString folder = slash < 0 ? QString() : RelativeURL.left(slash + 1);
    const QString &ns = NamespaceURI;
    const QString text = AppURLSettings(TyTrailingDelimiter::tdInclude) + folder + ns.mid(ns.lastIndexOf(u'/') + 1) +
                         QStringLiteral(".xsd");
    return gSchemaURLs.Get(text, [](const QString &URL) { return Ref<IyURL>(New<CyURL>(URL)); });
}

Ref<IyDOMDocument> CySettingsLoader::LoadSettings(const Ref<IyURL> &FolderURL, const QString &RelativeURL) {
    // A file that cannot be opened raises its own error, unwrapped.
    return LoadSettings(FolderURL, RelativeURL, OpenInputStream(Concat(FolderURL, RelativeURL)));
}

Ref<IyDOMDocument> CySettingsLoader::LoadSettings(const Ref<IyURL> &FolderURL, const QString &RelativeURL,
                                                  const Ref<IyInputStream> &InputStream) {
    const QString url = FolderURL->getToStr() + RelativeURL;
    try {
        const QByteArray bytes = ReadAll(InputStream);
        const Ref<IyDOMDocument> document = LoadXMLDOMDocument(New<CyURL>(url), New<CyMemoryInputStream>(bytes));
        const Ref<IyURL> schemaURL = GetXMLSchemaURL(RelativeURL, document);
        const QByteArray digest = SchemaDigest(schemaURL);
        const QByteArray key = digest.isEmpty() ? QByteArray() : ValidationKey(digest, bytes);
        if (!key.isEmpty() && IsRecorded(key))
            return document;
        document->setSchemas(LoadXMLDOMSchemaCache(schemaURL, GetNamespaceURI(document)));
        const Ref<IyDOMParseError> error = document->validate();
        if (error->getErrorCode() != 0)
            RaiseSettingsParseError(error);
        if (!key.isEmpty())
            RecordValidated(key);
        return document;
    } catch (const std::exception &e) {
        throw QuintleException(RESOURCE_STRING("SettingsLoader_y", "Cannot open settings \"%s\"."), {url}, e);
    }
}

Ref<IyDOMDocument> CySettingsLoader::MergeSettings(const Ref<IyURL> &FolderURL, const QString &RelativeURL) {
    const QString url = FolderURL->getToStr() + RelativeURL;
    try {
        const Ref<IyURL> factoryURL = New<CyURL>(AppURLSettings(TyTrailingDelimiter::tdInclude) + RelativeURL);
        const QByteArray userBytes = ReadAll(OpenInputStream(New<CyURL>(url)));
        const QByteArray factoryBytes = ReadAll(OpenInputStream(factoryURL));
        const Ref<IyDOMDocument> user = LoadXMLDOMDocument(New<CyURL>(url), New<CyMemoryInputStream>(userBytes));
        const Ref<IyURL> schemaURL = GetXMLSchemaURL(RelativeURL, user);
        const QByteArray digest = SchemaDigest(schemaURL);
        const QByteArray key = digest.isEmpty() ? QByteArray()
                                                : Digest(digest + Digest(factoryBytes) + Digest(userBytes));
        QByteArray merged;
        if (!key.isEmpty() && ReadMerged(url, key, merged)) {
            try {
                return LoadSettings(FolderURL, RelativeURL, New<CyMemoryInputStream>(merged));
            } catch (const std::exception &) {
                // A kept merge that no longer loads is made again below.
            }
        }
        const Ref<IyDOMDocument> factory = LoadXMLDOMDocument(factoryURL, New<CyMemoryInputStream>(factoryBytes));
        merged = ReadAll(New<CyStringRewindableInputStream>(
            MergeSettingsDocuments(user, factory, *SettingsSchema(schemaURL, digest))));
        const Ref<IyDOMDocument> document = LoadSettings(FolderURL, RelativeURL, New<CyMemoryInputStream>(merged));
        if (!key.isEmpty())
            WriteMerged(url, key, merged);
        return document;
    } catch (const std::exception &e) {
        throw QuintleException(RESOURCE_STRING("SettingsLoader_y", "Cannot open settings \"%s\"."), {url}, e);
    }
}
