/*
 * Tells what kind of schema a document is, and which namespace it targets, from its content up to
 * the root element. Both queries go through RootOnlyFiletype, which opens a local file or the
 * shipped copy of a remote one, and KindOf, which sorts the detected type. A document that is
 * absent or raises while being read gives skOther or an empty string, so callers need no handler
 * of their own for these. The install functions hand this knowledge to the footprint code as
 * hooks.
 */
#include "Dialogs/SchemaKindOfURL_y.h"

#include "IO/FileSystem_y.h"
#include "IO/PathOrURL_y.h"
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
    // The URL's path is percent-decoded because the files on disk have plain names: a%20b/c.xsd is
    // looked up as "a b/c.xsd" in the host's folder.
    const QString path = AppPath(QStringLiteral("Frameworks"), TyTrailingDelimiter::tdInclude) + host +
                         QUrl::fromPercentEncoding(URL->getFoldersFileNameExt().toUtf8());
    // False for a folder as well as for a missing file, so a URL that names just a folder has no
    // copy.
    if (!QFileInfo(path).isFile())
        return nullptr;
    // TryNew takes URL text, so the path is encoded again: a blank in it becomes %20.
    return CyURL::TryNew(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded));
}

TySchemaKind KindOf(const Ref<IyFiletype> &Filetype) {
    // A DTD and the compact RELAX NG syntax are not XML and are known by their ID alone. The other
    // schema languages are XML documents, so for idXML the namespace ID decides.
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

// The file type of the document at URL, read as far as its root element;
// null when there is no local file or shipped copy. Raises what reading
// raises.
Ref<IyFiletype> RootOnlyFiletype(const Ref<IyURL> &URL) {
    // Null in gives null out, so callers can pass on the result of parsing a URL unchecked.
    if (!URL)
        return nullptr;
    const Ref<IyURL> source = URL->getIsLocal() ? URL : ShippedCopy(URL);
    if (!source)
        return nullptr;
    // The bytes come from source, but the input source carries the URL asked for. For a shipped
    // copy, detection is thus given the remote URL and not the path of the copy.
    return CyFiletypeDetector::DetectInEncodedRootOnly(
        New<CyRewindableInputSource>(URL, true, FileSystems()->OpenRewindableInputStream(source), QString()));
}
} // namespace

TySchemaKind GetSchemaKindOfURL(const QString &URL) {
    try {
        const Ref<IyFiletype> filetype = RootOnlyFiletype(CyURL::TryNew(URL));
        return filetype ? KindOf(filetype) : TySchemaKind::skOther;
    } catch (const std::exception &) {
        // An unreadable schema has no kind: the caller takes no row for it.
        return TySchemaKind::skOther;
    }
}

QString GetSchemaTargetNamespace(const QString &PathOrURL) {
    try {
        // Takes a path as well as a URL, unlike GetSchemaKindOfURL, which parses its text as a URL
        // only.
        const Ref<IyFiletype> filetype = RootOnlyFiletype(PathOrURLToIyURL(PathOrURL));
        if (!filetype)
            return QString();
        switch (KindOf(filetype)) {
        case TySchemaKind::skRelaxNCSchema:
            if (const Ref<IyXMLFootprintAsRelaxNCSchema> rnc = filetype->getAsXMLAsRelaxNCSchema())
                return rnc->getNS();
            return QString();
        case TySchemaKind::skRelaxNGSchema:
            if (const Ref<IyXMLFootprintAsRelaxNGSchema> rng = filetype->getAsXMLAsRelaxNGSchema())
                return rng->getNS();
            return QString();
        case TySchemaKind::skXMLSchema:
            if (const Ref<IyXMLFootprintAsXMLSchema> xsd = filetype->getAsXMLAsXMLSchema())
                return xsd->getTargetNamespaceURI();
            return QString();
        // DTD, Schematron and unknown documents end here with an empty string, the same answer as
        // for a schema that has no target namespace.
        default:
            return QString();
        }
    } catch (const std::exception &) {
        // An unreadable schema names no namespace: the edit stays empty.
        return QString();
    }
}

void InstallSchemaKindOfURLHook() { SetSchemaKindOfURLHook(&GetSchemaKindOfURL); }
void UninstallSchemaKindOfURLHook() { SetSchemaKindOfURLHook(nullptr); }

void InstallFootprintFoldersHook() {
    const TyFootprintFolders folders{AppURLSettings(TyTrailingDelimiter::tdInclude), AppURLSyntax(), UserURLSyntax()};
    // The lambda holds its own copy of the three folders, so each call of the hook gives the
    // values read at installation. A later change of folder shows only after installing again.
    SetFootprintFoldersHook([folders] { return folders; });
}

void UninstallFootprintFoldersHook() { SetFootprintFoldersHook(nullptr); }
