#include "IO/FileSystem_y.h"

bool CyFileSystem::IsValidFileNameExt(const QString &FileNameExt) {
    for (const QChar c : FileNameExt)
        if (!IsValidFileNameExtCharacter(c))
            return false;
    return true;
}

bool CyFileSystem::IsValidFolder(const QString &Folder) {
    if (Folder.isEmpty())
        return false;
    for (const QChar c : Folder)
        if (!IsValidFolderCharacter(c))
            return false;
    return true;
}

bool CyFileSystem::IsValidFolderCharacter(QChar) { return true; }

bool CyFileSystem::IsValidFolders(const QString &Folders) {
    // Only the names a "/" ends count; the text before the first is skipped.
    qsizetype start = Folders.indexOf(u'/');
    if (start < 0)
        return true;
    ++start;
    for (;;) {
        const qsizetype sep = Folders.indexOf(u'/', start);
        if (sep < 0)
            return true;
        if (!IsValidFolder(Folders.mid(start, sep - start)))
            return false;
        start = sep + 1;
    }
}

// ---------------------------------------------------------------------------

CyFileSystems::CyFileSystems() : _FileSystems_NOT_TS(New<CyFastObjectMap<IyFileSystem>>()) {}

Ref<IyFileSystem> CyFileSystems::getFileSystems(const QString &Protocol) {
    {
        std::lock_guard guard(_Lock);
        int32_t where = 0;
        if (_FileSystems_NOT_TS->Find(Protocol, where))
            return _FileSystems_NOT_TS->getValuesByIndex(where);
    }
    throw QuintleException(cErrorUnknownProtocol, QStringLiteral("Protocol \"%s\" is not supported."),
                           {TyVarRec(Protocol)});
}

void CyFileSystems::setFileSystems(const QString &Protocol, const Ref<IyFileSystem> &FileSystem) {
    Ref<IyFileSystem> replaced;  // released after the lock is left
    std::lock_guard guard(_Lock);
    int32_t where = 0;
    if (_FileSystems_NOT_TS->Find(Protocol, where))
        replaced = _FileSystems_NOT_TS->getValuesByIndex(where);
    _FileSystems_NOT_TS->setValuesByID(Protocol, FileSystem);
}

bool CyFileSystems::getIsSupportedProtocol(const QString &Protocol) {
    std::lock_guard guard(_Lock);
    return _FileSystems_NOT_TS->Find(Protocol);
}

TyArrayOfString CyFileSystems::getSupportedProtocols() {
    std::lock_guard guard(_Lock);
    const int32_t n = _FileSystems_NOT_TS->getCount();
    TyArrayOfString r;
    r.reserve(size_t(n));
    for (int32_t i = 0; i < n; ++i)
        r.push_back(_FileSystems_NOT_TS->getIDs(i));
    return r;
}

Ref<IyFileSystems> FileSystems() {
    static const Ref<IyFileSystems> instance = New<CyFileSystems>();
    return instance;
}
