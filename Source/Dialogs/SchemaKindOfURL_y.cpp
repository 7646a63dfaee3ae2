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

int32_t KindOf(const Ref<IyFiletype> &Filetype) {
    switch (Filetype->getID()) {
    case TyFiletypeID::idDTD:
        return 1;
    case TyFiletypeID::idRelaxNCSchema:
        return 2;
    case TyFiletypeID::idXML:
        switch (Filetype->getIDNamespace()) {
        case TyFiletypeIDNamespace::idnRelaxNGSchema:
            return 3;
        case TyFiletypeIDNamespace::idnSchematronSchema:
            return 4;
        case TyFiletypeIDNamespace::idnXMLSchema:
            return 5;
        default:
            return 0;
        }
    default:
        return 0;
    }
}
} // namespace

int32_t GetSchemaKindOfURL(const QString &URL) {
    try {
        const Ref<IyURL> url = CyURL::TryNew(URL);
        if (!url)
            return 0;
        const Ref<IyURL> source = url->getIsLocal() ? url : ShippedCopy(url);
        if (!source)
            return 0;
        return KindOf(CyFiletypeDetector::DetectInEncodedRootOnly(
            New<CyRewindableInputSource>(url, true, FileSystems()->OpenRewindableInputStream(source), QString())));
    } catch (const std::exception &) {
        // An unreadable schema has no kind: the caller takes no row for it.
        return 0;
    }
}

void InstallSchemaKindOfURLHook() { SetSchemaKindOfURLHook(&GetSchemaKindOfURL); }
void UninstallSchemaKindOfURLHook() { SetSchemaKindOfURLHook(nullptr); }

void InstallFootprintFoldersHook() {
    const TyFootprintFolders folders{AppURLSettings(TyTrailingDelimiter::tdInclude), AppURLSyntax(), UserURLSyntax()};
    SetFootprintFoldersHook([folders] { return folders; });
}

void UninstallFootprintFoldersHook() { SetFootprintFoldersHook(nullptr); }
