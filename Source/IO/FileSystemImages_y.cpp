#include "IO/FileSystemImages_y.h"

#include "IO/PIDL_y.h"
#include "Platform/Shell/LocalFile_y.h"

#include <QMimeDatabase>

namespace {

// The dummy file the extension is appended to; only its name is looked at.
const char *const cFakeFile = "FAKE_FILE";

bool IsFolderQuietly(const QString &Path) {
    try {
        return LocalIsFolder(Path);
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace

CyFileSystemImages::CyFileSystemImages()
    : _FileIcons{New<CyFastIntegerMap>(), New<CyFastIntegerMap>()}, _FileTypeNames(New<CyFastStringAssoc>()) {
    _FolderIcons[0] = ImageIndexOf(QStringLiteral("folder"), QString(), true);
    _FolderIcons[1] = ImageIndexOf(QStringLiteral("folder-open"), QStringLiteral("folder"), true);
    _FolderTypeName = QMimeDatabase().mimeTypeForName(QStringLiteral("inode/directory")).comment();
}

int32_t CyFileSystemImages::ImageIndexOf(const QString &IconName, const QString &FallbackIconName, bool IsFolder) {
    for (size_t i = 0; i < _Images.size(); ++i)
        if (_Images[i].IconName == IconName && _Images[i].FallbackIconName == FallbackIconName &&
            _Images[i].IsFolder == IsFolder)
            return int32_t(i);
    _Images.push_back(TyFileSystemImage{IconName, FallbackIconName, IsFolder});
    return int32_t(_Images.size() - 1);
}

int32_t CyFileSystemImages::FileImageIndexOf(const QString &FileName) {
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(FileName, QMimeDatabase::MatchExtension);
    return ImageIndexOf(mime.iconName(), mime.genericIconName(), false);
}

int32_t CyFileSystemImages::GetFileImageIndex(const QString &FileExt, bool Selected) {
    std::lock_guard guard(_Lock);
    const Ref<IyFastIntegerMap> &cache = _FileIcons[Selected ? 1 : 0];
    int32_t where = 0;
    if (cache->Find(FileExt, where))
        return cache->getValuesByIndex(where);
    const int32_t index = FileImageIndexOf(QLatin1String(cFakeFile) + FileExt);
    cache->setValuesByID(FileExt, index);
    return index;
}

QString CyFileSystemImages::GetFileTypeName(const QString &FileExt) {
    std::lock_guard guard(_Lock);
    int32_t where = 0;
    if (_FileTypeNames->Find(FileExt, where))
        return _FileTypeNames->getValuesByIndex(where);
    const QString name =
        QMimeDatabase().mimeTypeForFile(QLatin1String(cFakeFile) + FileExt, QMimeDatabase::MatchExtension).comment();
    _FileTypeNames->setValuesByID(FileExt, name);
    return name;
}

int32_t CyFileSystemImages::GetPIDLImageIndex(const Ref<IyPIDL> &PIDL, bool Selected) {
    const TyItemIDList list = PIDL->getItemIDList();
    std::lock_guard guard(_Lock);
    if (list.isEmpty())
        return ImageIndexOf(QStringLiteral("computer"), QStringLiteral("folder"), true);
    const QString path = ItemIDListToPath(list);
    if (list.size() == 1) {
        switch (ShellLocationKind(path)) {
        case TyShellLocationKind::slHome:
            return ImageIndexOf(QStringLiteral("user-home"), QStringLiteral("folder"), true);
        case TyShellLocationKind::slDesktop:
            return ImageIndexOf(QStringLiteral("user-desktop"), QStringLiteral("folder"), true);
        case TyShellLocationKind::slDocuments:
            return ImageIndexOf(QStringLiteral("folder-documents"), QStringLiteral("folder"), true);
        case TyShellLocationKind::slVolume:
            return ImageIndexOf(QStringLiteral("drive-harddisk"), QStringLiteral("folder"), true);
        case TyShellLocationKind::slNone:
            break;
        }
    }
    if (IsFolderQuietly(path))
        return _FolderIcons[Selected ? 1 : 0];
    return FileImageIndexOf(path);
}

int32_t CyFileSystemImages::GetFileNameImageIndex(const QString &FileName) {
    std::lock_guard guard(_Lock);
    return FileImageIndexOf(FileName);
}

QString CyFileSystemImages::GetPIDLTypeName(const Ref<IyPIDL> &PIDL) {
    return New<CyShellFolder>()->GetDisplayNameOf(PIDL->getItemIDList(), SHELL_NAME_NORMAL);
}

bool CyFileSystemImages::GetImage(int32_t ImageIndex, TyFileSystemImage &Image) {
    std::lock_guard guard(_Lock);
    if (ImageIndex < 0 || size_t(ImageIndex) >= _Images.size())
        return false;
    Image = _Images[size_t(ImageIndex)];
    return true;
}

Ref<IyFileSystemImages> FileSystemImages() {
    static const Ref<IyFileSystemImages> instance = New<CyFileSystemImages>();
    return instance;
}
