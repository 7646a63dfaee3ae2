#include "XMLProcessor/TrangInputWrapper_y.h"

#include "Collections/ResourceStrings_y.h"
#include "IO/FileSystem_y.h"
#include "IO/PathSyntax_y.h"
#include "IO/RFC2396_y.h"
#include "IO/StreamPump_y.h"
#include "XML/Redirector_y.h"
#include "XMLProcessor/Java_y.h"
#include "XMLProcessor/TrangInputWrapperStreamPump_y.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <cerrno>
#include <sys/stat.h>

namespace {

const ResourceString SCannotMakePrivateFolder("TrangInputWrapper_y", "Cannot make the private folder \"%s\". %s");

[[noreturn]] void RaiseFolderError(const QString &Path, int Error) {
    throw QuintleException(SCannotMakePrivateFolder.get(), {Path, QuintleException::SystemMessage(int32_t(Error))});
}

// The folder of the copies, made if missing and kept to its owner (0700):
// the samples may be private documents.
Ref<IyURL> PrivateFolder(const QString &Path) {
    const QString parent = QFileInfo(QDir::cleanPath(Path)).path();
    if (!QDir().mkpath(parent))
        RaiseFolderError(parent, errno);
    const QByteArray name = QFile::encodeName(Path);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        RaiseFolderError(Path, errno);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0)
        RaiseFolderError(Path, errno);
    if (!S_ISDIR(st.st_mode))
        RaiseFolderError(Path, ENOTDIR);
    if ((st.st_mode & 07777) != 0700 && ::chmod(name.constData(), 0700) != 0)
        RaiseFolderError(Path, errno);
    return New<CyURL>(CyPathSyntax::ToURLSyntax(Path));
}

} // namespace

CyTrangInputWrapper::CyTrangInputWrapper(const Ref<IyURLs> &URLs, bool BlankSchemaInstance)
    : _TemporaryFolder(PrivateFolder(JavaUserPathTrang())),
      _TemporaryFolderID(FileSystems()->URLToID(_TemporaryFolder)), _URLs(New<CyFastObjectAssoc<IyURL, IyURL>>()),
      _BlankSchemaInstance(BlankSchemaInstance) {
    try {
        for (int32_t i = 0; i < URLs->getCount(); ++i)
            Add(URLs->getURLs(i));
    } catch (...) {
        RemoveAll();
        throw;
    }
}

CyTrangInputWrapper::~CyTrangInputWrapper() { RemoveAll(); }

void CyTrangInputWrapper::RemoveAll() noexcept {
    while (_URLs->getCount() > 0) {
        try {
            Remove(_URLs->getIDs(0));
        } catch (...) {
            // Remove takes the entry out before it deletes, so the loop goes
            // on; a copy left behind is only a stray file in a private folder.
        }
    }
}

void CyTrangInputWrapper::Add(const Ref<IyURL> &URL) {
    // One copy per source: a second would replace the entry of the first and
    // leave that copy behind.
    if (_URLs->Find(URL))
        return;
    const Ref<IyURL> copy = _TemporaryFolder
                                ->Replace(TyURLPart::urlFileName,
                                          CyRFC2396::Escape(QUuid::createUuid().toString(QUuid::WithBraces)))
                                ->Replace(TyURLPart::urlFileExt, QString());
    // Recorded first, so that a copy that fails half-way is deleted too.
    _URLs->setValuesByID(URL, copy);
    Ref<IyOutputStream> output = FileSystems()->OpenOutputStream(copy);
    const Ref<IyRewindableInputStream> input = Redirector()->OpenAsRewindableInputStream(URL);
    if (_BlankSchemaInstance)
        CyTrangInputWrapperStreamPump::Pump(URL, input, output);
    else
        New<CyStreamPump>()->Pump(input, output);
    ReleaseStream(output);
}

void CyTrangInputWrapper::Remove(const Ref<IyURL> &URL) {
    const Ref<IyURL> copy = _URLs->getValuesByID(URL);
    _URLs->Remove(URL);
    FileSystems()->DeleteFile(copy, false, nullptr);
}

QString CyTrangInputWrapper::getText(const QString &Separator) {
    QStringList texts;
    for (int32_t i = 0; i < _URLs->getCount(); ++i)
        texts << _URLs->getValuesByIndex(i)->getToStr();
    return texts.join(Separator);
}
