#include "Dialogs/SchemaKindOfURL_y.h"

#include "IO/FileSystem_y.h"
#include "System/Folders_y.h"
#include "XML/FiletypeDetector_y.h"
#include "XML/XMLFootprintRootSchema_y.h"

#include <QFileInfo>
#include <QUrl>

namespace {
// The copy of a remote document in the program's "Frameworks" folder (one
// folder per host), or null.
Ref<IyURL> ShippedCopy(const Ref<IyURL> &URL) {
    const QString host = URL->getParts(TyURLParts{TyURLPart::urlHostName});
    if (host.isEmpty())
        return nullptr;
    const QString path = AppPath(QStringLiteral("Frameworks"), TyTrailingDelimiter::tdInclude) + host +
                         QUrl::fromPercentEncoding(URL->getFoldersFileNameExt().toUtf8());
    if (!QFileInfo(path).isFile())
        return nullptr;
    return CyURL::TryNew(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded));
}

TySchemaKind KindOf(const Ref<IyFiletype> &Filetype) {
    switch (Filetype->getID()) {
    case TyFiletypeID::idDTD:
        return TySchemaKind::skDTD;
    case TyFiletypeID::idRelaxNCSchema:
        return TySchemaKind::skRelaxNCSchema;
    case TyFiletypeID::idXML:
        switch (Filetype->getIDNamespace()) {
        case TyFiletypeIDNamespace::idnRelaxNGSchema:
            return TySchemaKind::skRelaxNGSchema;
        case TyFiletypeIDNamespace::idnSchematronSchema:
            return TySchemaKind::skSchematron;
        case TyFiletypeIDNamespace::idnXMLSchema:
            return TySchemaKind::skXMLSchema;
        default:
            return TySchemaKind::skOther;
        }
    default:
        return TySchemaKind::skOther;
    }
}
} // namespace

TySchemaKind GetSchemaKindOfURL(const QString &URL) {
    try {
        const Ref<IyURL> url = CyURL::TryNew(URL);
        if (!url)
            return TySchemaKind::skOther;
        const Ref<IyURL> source = url->getIsLocal() ? url : ShippedCopy(url);
        if (!source)
            return TySchemaKind::skOther;
        return KindOf(CyFiletypeDetector::DetectInEncodedRootOnly(
            New<CyRewindableInputSource>(url, true, FileSystems()->OpenRewindableInputStream(source), QString())));
    } catch (const std::exception &) {
        // An unreadable schema has no kind: the caller takes no row for it.
        return TySchemaKind::skOther;
    }
}

void InstallSchemaKindOfURLHook() { SetSchemaKindOfURLHook(&GetSchemaKindOfURL); }
void UninstallSchemaKindOfURLHook() { SetSchemaKindOfURLHook(nullptr); }

void InstallFootprintFoldersHook() {
    const TyFootprintFolders folders{AppURLSettings(TyTrailingDelimiter::tdInclude), AppURLSyntax(), UserURLSyntax()};
    SetFootprintFoldersHook([folders] { return folders; });
}

void UninstallFootprintFoldersHook() { SetFootprintFoldersHook(nullptr); }
