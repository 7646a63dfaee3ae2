#include "IO/FileSystemImages_y.h"

#include "IO/PIDL_y.h"
#include "Platform/Shell/LocalFile_y.h"

#include <QFile>
#include <QLocale>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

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

// The MIME database's name patterns other than a plain "*.suffix": only
// they can make a file's type depend on more of its name than what follows
// its first dot. Such a name is looked up itself; any other shares the
// answer of every name with the same text from its first dot on.
class TyMimeNamePatterns {
public:
    TyMimeNamePatterns() {
        // The desktop database's pattern lists, read as text: asking each
        // MIME type for its patterns parses every type's description, which
        // made the first folder listed of a run twice as slow as the next.
        const QStringList lists = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                                            QStringLiteral("mime/globs2"));
        for (const QString &list : lists)
            AddGlobs2(list);
        if (lists.isEmpty())
            for (const QMimeType &type : QMimeDatabase().allMimeTypes())
                for (const QString &pattern : type.globPatterns())
                    Add(pattern.toLower());
        QStringList others;
        for (const QString &other : std::as_const(_OtherPatterns))
            others << QRegularExpression::wildcardToRegularExpression(other,
                                                                      QRegularExpression::DefaultWildcardConversion);
        // One expression for all: a name is matched once, not once a pattern.
        if (!others.isEmpty())
            _Others = QRegularExpression(QStringLiteral("(?:") + others.join(QStringLiteral(")|(?:")) + u')');
    }
    // Whether a pattern other than "*.suffix" could match Name.
    bool MayMatch(const QString &Name) const {
        const QString name = Name.toLower();
        if (_Names.contains(name))
            return true;
        for (const QString &prefix : _Prefixes)
            if (name.startsWith(prefix))
                return true;
        for (const QString &suffix : _Suffixes)
            if (name.endsWith(suffix))
                return true;
        return !_OtherPatterns.isEmpty() && _Others.match(name).hasMatch();
    }

private:
    static bool IsWild(QChar C) { return C == u'*' || C == u'?' || C == u'['; }
    void Add(const QString &Pattern) {
        const qsizetype wild = std::count_if(Pattern.begin(), Pattern.end(), IsWild);
        if (wild == 0)
            _Names.insert(Pattern);
        else if (wild == 1 && Pattern.startsWith(u"*.") && Pattern.size() > 2)
            return; // a plain suffix
        else if (wild == 1 && Pattern.endsWith(u'*'))
            _Prefixes.push_back(Pattern.chopped(1));
        else if (wild == 1 && Pattern.startsWith(u'*'))
            _Suffixes.push_back(Pattern.mid(1));
        else
            _OtherPatterns.insert(Pattern);
    }
    // Lines "weight:type:pattern[:flags]", "#" before a comment.
    void AddGlobs2(const QString &Path) {
        QFile file(Path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        while (!file.atEnd()) {
            const QByteArray line = file.readLine().trimmed();
            if (line.isEmpty() || line.startsWith('#'))
                continue;
            const QList<QByteArray> fields = line.split(':');
            if (fields.size() >= 3 && !fields[2].isEmpty())
                Add(QString::fromUtf8(fields[2]).toLower());
        }
    }

    QSet<QString> _Names, _OtherPatterns;
    std::vector<QString> _Prefixes, _Suffixes;
    QRegularExpression _Others;
};

// The name of a path (the text after its last "/").
QString FileNameOfPath(const QString &Path) { return Path.mid(Path.lastIndexOf(u'/') + 1); }

} // namespace

CyFileSystemImages::CyFileSystemImages()
    : _FileIcons{New<CyFastIntegerMap>(), New<CyFastIntegerMap>()}, _FileTypeNames(New<CyFastStringAssoc>()) {
    _FolderIcons[0] = ImageIndexOf(QStringLiteral("folder"), QString(), true);
    _FolderIcons[1] = ImageIndexOf(QStringLiteral("folder-open"), QStringLiteral("folder"), true);
}

// The MIME database names the types in the default locale's language, which
// the program's language sets: names kept from another one are asked again.
void CyFileSystemImages::KeepTypeNamesOfLocale() {
    const QLocale locale;
    if (_TypeNamesLocale == locale)
        return;
    _TypeNamesLocale = locale;
    _FileTypeNames = New<CyFastStringAssoc>();
    _FolderTypeName = QMimeDatabase().mimeTypeForName(QStringLiteral("inode/directory")).comment();
}

QString CyFileSystemImages::GetFolderTypeName() {
    std::lock_guard guard(_Lock);
    KeepTypeNamesOfLocale();
    return _FolderTypeName;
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
    KeepTypeNamesOfLocale();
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
    static const TyMimeNamePatterns patterns;
    const QString name = FileNameOfPath(FileName);
    std::lock_guard guard(_Lock);
    if (patterns.MayMatch(name))
        return FileImageIndexOf(name);
    // Keyed by the text from the first dot on (none for a name without one).
    const qsizetype dot = name.indexOf(u'.');
    const QString key = dot < 0 ? QString() : name.mid(dot);
    if (const auto found = _FileNameIcons.constFind(key); found != _FileNameIcons.constEnd())
        return found.value();
    const int32_t index = FileImageIndexOf(name);
    _FileNameIcons.insert(key, index);
    return index;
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
