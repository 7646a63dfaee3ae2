#include "Sync/ToolXSLTProcessorWrapperExtra_y.h"

#include "Collections/ResourceStrings_y.h"
#include "Collections/ScopeGuard_y.h"
#include "IO/FileSystemShell_y.h"
#include "IO/FileSystem_y.h"
#include "IO/MIME_y.h"
#include "IO/PathOrURL_y.h"
#include "IO/RewindableInputSource_y.h"
#include "IO/StreamPump_y.h"
#include "IO/URL_y.h"
#include "System/Folders_y.h"
#include "XML/FiletypeDetector_y.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString HTMLOrXMLFileExt(const Ref<IyFiletype> &Filetype) {
    const Ref<IyXMLFootprint> footprint = Filetype->getID() == TyFiletypeID::idXML ? Filetype->getAsXML() : nullptr;
    if (footprint && footprint->getHasHTMLRootElement())
        return MIMETypeToFileExt(QStringLiteral("text/html"), QStringLiteral(".htm"));
    return MIMETypeToFileExt(QStringLiteral("text/xml"), QStringLiteral(".xml"));
}

[[noreturn]] void RaiseCannotWrite(const QString &Path, int Error) {
    throw QuintleException(RESOURCE_STRING("ToolXSLTProcessorWrapperExtra_y", "Cannot write the file \"%s\"."), {Path},
                           QuintleException(int32_t(Error)));
}

// The user's own temporary folder, readable by nobody else: whatever lies
// in it was put there by the user.
QString PrivateTemporaryFolder() {
    const QString folder = UserPathTemporary(TyTrailingDelimiter::tdExclude);
    const QByteArray name = QFile::encodeName(folder);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0)
        RaiseCannotWrite(folder, errno);
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        RaiseCannotWrite(folder, ENOTDIR);
    if ((st.st_mode & 0077) != 0 && ::chmod(name.constData(), 0700) != 0)
        RaiseCannotWrite(folder, errno);
    return folder;
}

// Written under a fresh name beside the target, then renamed over it: the
// rename replaces a link lying at the name instead of writing where it
// points, and a failed write leaves the previous output alone.
void WriteTemporaryOutput(const QString &Path, const Ref<IyRewindableInputStream> &Output) {
    QByteArray temp = QFile::encodeName(Path) + ".XXXXXX";
    const int file = ::mkostemp(temp.data(), O_CLOEXEC);
    if (file < 0)
        RaiseCannotWrite(Path, errno);
    TyScopeGuard removeTemp([&temp] { ::unlink(temp.constData()); });
    Ref<IyOutputStream> stream = New<CyShellFileSystemOutputStream>(file);
    New<CyStreamPump>()->Pump(Output, stream);
    ReleaseStream(stream);
    if (::rename(temp.constData(), QFile::encodeName(Path).constData()) != 0)
        RaiseCannotWrite(Path, errno);
    removeTemp.Dismiss();
}

} // namespace

QString OutputFileExt(const Ref<IyFiletype> &Filetype, const QString &OutputMethod) {
    if (OutputMethod == QLatin1String("html"))
        return MIMETypeToFileExt(QStringLiteral("text/html"), QStringLiteral(".htm"));
    if (OutputMethod == QLatin1String("json"))
        return MIMETypeToFileExt(QStringLiteral("application/json"), QStringLiteral(".json"));
    if (OutputMethod == QLatin1String("text"))
        return MIMETypeToFileExt(QStringLiteral("text/plain"), QStringLiteral(".txt"));
    if (!Filetype)
        return MIMETypeToFileExt(QStringLiteral("text/xml"), QStringLiteral(".xml"));
    if (OutputMethod == QLatin1String("xml"))
        return HTMLOrXMLFileExt(Filetype);
    switch (Filetype->getID()) {
    case TyFiletypeID::idDTD:
        return MIMETypeToFileExt(QStringLiteral("application/xml-dtd"), QStringLiteral(".dtd"));
    case TyFiletypeID::idHTML:
        return MIMETypeToFileExt(QStringLiteral("text/html"), QStringLiteral(".htm"));
    case TyFiletypeID::idJSON:
        return MIMETypeToFileExt(QStringLiteral("application/json"), QStringLiteral(".json"));
    case TyFiletypeID::idRelaxNCSchema:
        return MIMETypeToFileExt(QStringLiteral("application/relax-ng-compact-syntax"), QStringLiteral(".rnc"));
    case TyFiletypeID::idText:
        return MIMETypeToFileExt(QStringLiteral("text/plain"), QStringLiteral(".txt"));
    case TyFiletypeID::idXML:
        return HTMLOrXMLFileExt(Filetype);
    case TyFiletypeID::idBinary:
        break;
    }
    // Binary content with a method of no rule: kept as XML, the method's
    // own default, rather than refusing the run.
    return MIMETypeToFileExt(QStringLiteral("text/xml"), QStringLiteral(".xml"));
}

void SaveTransformationOutput(const QString &OutputMethod, bool SaveOutput, QString &OutputURL,
                              const Ref<IyRewindableInputStream> &Output, Ref<IyFiletype> &Filetype) {
    Output->Rewind();
    // The kind and the root element decide the extension: the root is enough,
    // and a large output is not parsed to its end twice.
    Filetype = CyFiletypeDetector::DetectInEncodedRootOnly(
        New<CyRewindableInputSource>(PlaceholderFileURL(), false, Output, QString()));
    const Ref<IyURL> given = New<CyURL>(OutputURL);
    Ref<IyURL> target;
    if (SaveOutput)
        target = given;
    else {
        using enum TyURLPart;
        const QString name = given->getParts(TyURLParts{urlFileName});
        const QString ext = given->getParts(TyURLParts{urlFileExt});
        const QString folder = PrivateTemporaryFolder();
        target = Ref<IyURL>(New<CyURL>(PathOrURLToURL(folder + u'/')))
                     ->Replace(urlFileName, QStringLiteral("%5B") + name)
                     ->Replace(urlFileExt, ext + QStringLiteral(".output%5D") + OutputFileExt(Filetype, OutputMethod));
    }
    Output->Rewind();
    if (SaveOutput) {
        Ref<IyOutputStream> stream = FileSystems()->OpenOutputStream(target);
        New<CyStreamPump>()->Pump(Output, stream);
        ReleaseStream(stream);
    } else
        WriteTemporaryOutput(CyShellFileSystem::LocalPathOf(target), Output);
    OutputURL = target->getToStr();
}
