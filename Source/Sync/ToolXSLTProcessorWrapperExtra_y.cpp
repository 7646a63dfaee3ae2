#include "Sync/ToolXSLTProcessorWrapperExtra_y.h"

#include "Collections/ResourceStrings_y.h"
#include "IO/BlobByOpenFile_y.h"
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

// The temporary output's URL, its extension left to the output's kind.
Ref<IyURL> TemporaryOutputURL(const Ref<IyURL> &Given, const QString &Folder, const QString &OutputFileExt) {
    using enum TyURLPart;
    const QString name = Given->getParts(TyURLParts{urlFileName});
    const QString ext = Given->getParts(TyURLParts{urlFileExt});
    return Ref<IyURL>(New<CyURL>(PathOrURLToURL(Folder + u'/')))
        ->Replace(urlFileName, QStringLiteral("%5B") + name)
        ->Replace(urlFileExt, ext + QStringLiteral(".output%5D") + OutputFileExt);
}

Ref<IyFiletype> DetectOutput(const Ref<IyRewindableInputStream> &Output) {
    // The kind and the root element decide the extension: the root is enough,
    // and a large output is not parsed to its end twice.
    Output->Rewind();
    return CyFiletypeDetector::DetectInEncodedRootOnly(
        New<CyRewindableInputSource>(PlaceholderFileURL(), false, Output, QString()));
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

// A temporary output is written under a fresh name beside its target and
// then renamed over it: the rename replaces a link lying at the name instead
// of writing where it points, and a failed run leaves the previous output
// alone.
TyTransformationOutput::TyTransformationOutput(bool SaveOutput, const QString &OutputURL)
    : _SaveOutput(SaveOutput), _Given(New<CyURL>(OutputURL)) {
    if (_SaveOutput) {
        _Blob = New<CyBlob>();
        return;
    }
    _Folder = PrivateTemporaryFolder();
    const QString stem = CyShellFileSystem::LocalPathOf(TemporaryOutputURL(_Given, _Folder, {}));
    QByteArray temp = QFile::encodeName(stem) + ".XXXXXX";
    _File = TyFileHandle(::mkostemp(temp.data(), O_CLOEXEC));
    if (!_File)
        RaiseCannotWrite(stem, errno);
    _Temp = temp;
}

TyTransformationOutput::~TyTransformationOutput() {
    if (!_Temp.isEmpty())
        ::unlink(_Temp.constData());
}

Ref<IyOutputStream> TyTransformationOutput::OpenOutputStream() {
    if (_SaveOutput)
        return _Blob->CreateOutputStream();
    if (_Temp.isEmpty() || !_File)
        throw CyShouldNeverHappenException();
    // The stream closes a handle of its own, raising what the close reports;
    // the file's own one stays for reading the output back.
    if (::ftruncate(_File.Get(), 0) != 0 || ::lseek(_File.Get(), 0, SEEK_SET) != 0)
        RaiseCannotWrite(QFile::decodeName(_Temp), errno);
    const int writer = ::fcntl(_File.Get(), F_DUPFD_CLOEXEC, 0);
    if (writer < 0)
        RaiseCannotWrite(QFile::decodeName(_Temp), errno);
    return New<CyShellFileSystemOutputStream>(writer);
}

Ref<IyBlob> TyTransformationOutput::Commit(const QString &OutputMethod, QString &OutputURL, Ref<IyFiletype> &Filetype) {
    if (_SaveOutput) {
        const Ref<IyRewindableInputStream> output = _Blob->CreateRewindableInputStream();
        Filetype = DetectOutput(output);
        output->Rewind();
        Ref<IyOutputStream> stream = FileSystems()->OpenOutputStream(_Given);
        New<CyStreamPump>()->Pump(output, stream);
        ReleaseStream(stream);
        OutputURL = _Given->getToStr();
        return _Blob;
    }
    if (_Temp.isEmpty() || !_File)
        throw CyShouldNeverHappenException();
    const Ref<IyBlob> blob = New<CyBlobByOpenFile>(std::move(_File));
    Filetype = DetectOutput(blob->CreateRewindableInputStream());
    const Ref<IyURL> target = TemporaryOutputURL(_Given, _Folder, OutputFileExt(Filetype, OutputMethod));
    const QString path = CyShellFileSystem::LocalPathOf(target);
    const QByteArray name = QFile::encodeName(path);
    // Swapping the names replaces a previous output (or a link) as
    // atomically as a rename over it, without the writeback ext4 starts for
    // a file renamed over another; the previous one then lies under the
    // fresh name and is removed. Anything else there: a plain rename, which
    // refuses a folder.
    struct stat st {};
    const bool swap = ::lstat(name.constData(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) &&
                      ::renameat2(AT_FDCWD, _Temp.constData(), AT_FDCWD, name.constData(), RENAME_EXCHANGE) == 0;
    if (!swap && ::rename(_Temp.constData(), name.constData()) != 0)
        RaiseCannotWrite(path, errno);
    if (swap)
        ::unlink(_Temp.constData());
    _Temp.clear();
    OutputURL = target->getToStr();
    return blob;
}

void SaveTransformationOutput(const QString &OutputMethod, bool SaveOutput, QString &OutputURL,
                              const Ref<IyRewindableInputStream> &Output, Ref<IyFiletype> &Filetype) {
    TyTransformationOutput output(SaveOutput, OutputURL);
    Ref<IyOutputStream> stream = output.OpenOutputStream();
    Output->Rewind();
    New<CyStreamPump>()->Pump(Output, stream);
    ReleaseStream(stream);
    output.Commit(OutputMethod, OutputURL, Filetype);
}
