/*
 * Presents the local file system as a tree of items named by ID lists: the empty list is the root
 * above all locations, the first element is an absolute path, and each later element is one name
 * below it. A CyShellFolder holds the absolute list of its folder; its methods put that before the
 * relative list they are given and work on the path that results. EnumObjects reads a whole
 * listing at once, together with the status of each child. The Is methods are tests on the bits
 * that GetAttributesOf leaves standing. Attribute queries answer an unreachable item with no bits,
 * while binding, listing and parsing raise an errno value.
 */
#include "IO/ShellFolder_y.h"

#include "Collections/ResourceStrings_y.h"
#include "IO/PIDL_y.h"
#include "Platform/Shell/LocalFile_y.h"

#include <QDir>
#include <QStorageInfo>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <vector>

namespace {

// Brings an absolute path to one spelling, so that paths can be compared as text: "/home/a/../b/"
// becomes "/home/b". An empty or relative path gives an empty string, which the callers take as no
// folder. The work is done on the text alone, without following links.
QString CleanFolder(const QString &Path) {
    if (Path.isEmpty() || !Path.startsWith(u'/'))
        return QString();
    return QDir::cleanPath(Path);
}

QString StandardFolder(QStandardPaths::StandardLocation Location) {
    return CleanFolder(Location == QStandardPaths::HomeLocation ? QDir::homePath()
                                                                : QStandardPaths::writableLocation(Location));
}

// Mounts that hold the system's own files rather than the user's volumes.
bool IsSystemMount(const QString &Root) {
    for (const char *prefix : {"/proc", "/sys", "/dev", "/snap"}) {
        const QString p = QString::fromLatin1(prefix);
        // The slash added to the prefix keeps the match to whole names: "/dev/shm" is below
        // "/dev", but "/devices" is not.
        if (Root == p || Root.startsWith(p + u'/'))
            return true;
    }
    // Removable drives are commonly mounted below /run/media, so "/run/media/user/disk" passes as
    // a volume while "/run/user/1000" does not.
    return Root.startsWith(u"/run/") && !Root.startsWith(u"/run/media/");
}

// A location that cannot be looked at counts as no folder, so one unreadable mount does not make
// the whole list of locations fail.
bool IsFolderQuietlyShellFolder(const QString &Path) {
    try {
        return LocalIsFolder(Path);
    } catch (const std::exception &) {
        return false;
    }
}

// The root folder always, whatever the mount table lists (a chroot or a
// container may list nothing), then the other mounted volumes.
TyArrayOfString VolumeRoots() {
    TyArrayOfString r{QStringLiteral("/")};
    for (const QStorageInfo &v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady())
            continue;
        const QString root = CleanFolder(v.rootPath());
        // The root is in the list already, and the mount table usually names it again.
        if (!root.isEmpty() && root != u"/" && !IsSystemMount(root))
            r.push_back(root);
    }
    return r;
}

// The attributes of an item from its own status and its link target's (a
// link whose target is gone is a file).
Cardinal StatAttributes(const TyItemIDList &Absolute, const struct stat &Own, const struct stat &Target) {
    // The link bit comes from the item's own status, the folder and read-only bits from the
    // target's, so a link to a folder is both a link and a folder.
    Cardinal a = SHELL_ATTR_FILESYSTEM | SHELL_ATTR_CANCOPY | SHELL_ATTR_CANLINK;
    if (S_ISLNK(Own.st_mode))
        a |= SHELL_ATTR_LINK;
    // A list of one element is a location and keeps its place and name. The same folder can be
    // reached both ways: {"/home/user"} lacks these three bits, {"/", "home", "user"} has them.
    if (Absolute.size() > 1)
        a |= SHELL_ATTR_CANMOVE | SHELL_ATTR_CANRENAME | SHELL_ATTR_CANDELETE;
    // SHELL_ATTR_HASSUBFOLDER is set without looking inside, so it means that there may be
    // subfolders, not that there are.
    if (S_ISDIR(Target.st_mode))
        a |= SHELL_ATTR_FOLDER | SHELL_ATTR_FILESYSANCESTOR | SHELL_ATTR_DROPTARGET | SHELL_ATTR_HASSUBFOLDER;
    if (LocalModeIsReadOnly(Target.st_mode))
        a |= SHELL_ATTR_READONLY;
    if (Absolute.size() > 1 && Absolute.last().startsWith(u'.'))
        a |= SHELL_ATTR_HIDDEN;
    return a;
}

Cardinal ItemAttributes(const TyItemIDList &Absolute) {
    // The root has no path of its own and therefore no SHELL_ATTR_FILESYSTEM, which is what makes
    // IsVirtual true for it.
    if (Absolute.isEmpty())
        return SHELL_ATTR_FOLDER | SHELL_ATTR_FILESYSANCESTOR | SHELL_ATTR_HASSUBFOLDER;
    const QString path = ItemIDListToPath(Absolute);
    try {
        struct stat own;
        if (!LocalStat(path, own, false))
            return 0;
        struct stat st = own;
        if (S_ISLNK(own.st_mode) && !LocalStat(path, st, true))
            st = own;
        return StatAttributes(Absolute, own, st);
    } catch (const std::exception &) {
        return 0; // an item that cannot be looked at has no attributes
    }
}

// Accepts one name within a folder. A slash would lead into another folder, "." and ".." name no
// child, and a NUL would cut the name short in a system call.
bool IsValidName(const QString &Name) {
    return !Name.isEmpty() && Name != u"." && Name != u".." && !Name.contains(u'/') && !Name.contains(QChar(0));
}

TyShellFindData FindDataOf(const struct stat &St) {
    TyShellFindData r;
    // The size the system gives for a folder is that of its directory data, not of the files in
    // it, so 0 is reported.
    r.Size = S_ISDIR(St.st_mode) ? 0 : Int64(St.st_size);
    r.TimeLastWrite = St.st_mtim;
    return r;
}

// A child looked at relative to its open folder (no path is resolved again
// for each child), as ItemAttributes and GetFindData would see it.
TyShellListedItem ListedItem(int Folder, const char *Name, const TyItemIDList &Absolute) {
    TyShellListedItem r;
    struct stat own;
    // The child may have been deleted since readdir named it. It then stays in the listing, but
    // its record goes back without Known being set.
    if (::fstatat(Folder, Name, &own, AT_SYMLINK_NOFOLLOW) != 0)
        return r;
    struct stat st = own;
    // After a failed call the contents of st cannot be relied on, so the link's own status is put
    // back.
    if (S_ISLNK(own.st_mode) && ::fstatat(Folder, Name, &st, 0) != 0)
        st = own;
    r.Attributes = StatAttributes(Absolute, own, st);
    r.FindData = FindDataOf(st);
    r.Known = true;
    return r;
}

// A snapshot taken when the folder was read. _Listed is either empty, as for the root, or holds
// the status of the item at the same index in _Items.
class CyShellEnumIDList : public CyObject, public virtual IyShellEnumIDList {
public:
    explicit CyShellEnumIDList(std::vector<QString> &&Items, std::vector<TyShellListedItem> &&Listed = {})
        : _Items(std::move(Items)), _Listed(std::move(Listed)) {}
    bool Next(TyItemIDList &Item) override {
        if (_Next >= _Items.size())
            return false;
        // The item is a list of one element, relative to the folder that was listed.
        Item = TyItemIDList{_Items[_Next++]};
        return true;
    }
    TyShellListedItem getListed() override {
        // _Next is already one past the item handed out last, so after the first Next it is 1 and
        // record 0 is returned. Before the first Next, and where no records were given, the answer
        // is a default record. A Next that returns false does not advance, so the last item's
        // record stays available.
        return _Next > 0 && _Next <= _Listed.size() ? _Listed[_Next - 1] : TyShellListedItem();
    }

private:
    std::vector<QString> _Items;
    std::vector<TyShellListedItem> _Listed;
    size_t _Next = 0;
};

} // namespace

// ---------------------------------------------------------------------------

TyArrayOfString ShellRootLocations() {
    TyArrayOfString r;
    auto add = [&r](const QString &Path) {
        // The comparison works as text because the paths have been through CleanFolder. The first
        // mention wins: a desktop folder set to the home folder itself is listed once, in the
        // place of the home folder.
        if (!Path.isEmpty() && std::find(r.begin(), r.end(), Path) == r.end() && IsFolderQuietlyShellFolder(Path))
            r.push_back(Path);
    };
    add(StandardFolder(QStandardPaths::HomeLocation));
    add(StandardFolder(QStandardPaths::DesktopLocation));
    add(StandardFolder(QStandardPaths::DocumentsLocation));
    for (const QString &root : VolumeRoots())
        add(root);
    return r;
}

// The tests run in the order in which ShellRootLocations adds its locations, so a folder that is
// two of them takes the earlier kind: a home folder that is also a mounted volume is slHome.
TyShellLocationKind ShellLocationKind(const QString &Path) {
    const QString p = CleanFolder(Path);
    if (p.isEmpty())
        return TyShellLocationKind::slNone;
    if (p == StandardFolder(QStandardPaths::HomeLocation))
        return TyShellLocationKind::slHome;
    if (p == StandardFolder(QStandardPaths::DesktopLocation))
        return TyShellLocationKind::slDesktop;
    if (p == StandardFolder(QStandardPaths::DocumentsLocation))
        return TyShellLocationKind::slDocuments;
    const TyArrayOfString volumes = VolumeRoots();
    if (std::find(volumes.begin(), volumes.end(), p) != volumes.end())
        return TyShellLocationKind::slVolume;
    return TyShellLocationKind::slNone;
}

QString ShellLocationDisplayName(const QString &Path) {
    switch (ShellLocationKind(Path)) {
    case TyShellLocationKind::slHome:
        return QStandardPaths::displayName(QStandardPaths::HomeLocation);
    case TyShellLocationKind::slDesktop:
        return QStandardPaths::displayName(QStandardPaths::DesktopLocation);
    case TyShellLocationKind::slDocuments:
        return QStandardPaths::displayName(QStandardPaths::DocumentsLocation);
    case TyShellLocationKind::slVolume: {
        const QString name = QStorageInfo(Path).displayName();
        // A volume without a name of its own goes on to the end of the function and is shown by
        // its folder name.
        if (!name.isEmpty())
            return name;
        break;
    }
    case TyShellLocationKind::slNone:
        break;
    }
    const QString p = CleanFolder(Path);
    const qsizetype slash = p.lastIndexOf(u'/');
    // The last part of the path serves as the name: "/mnt/data" gives "data". The size test keeps
    // "/" whole, which would otherwise become empty; an empty or relative path gives an empty
    // string.
    return p.size() > 1 && slash >= 0 ? p.mid(slash + 1) : p;
}

QString ShellRootDisplayName() { return RESOURCE_STRING("ShellFolder_y", "Computer"); }

QString ItemIDListToPath(const TyItemIDList &ItemIDList) {
    if (ItemIDList.isEmpty())
        return QString();
    QString path = ItemIDList.first();
    for (qsizetype i = 1; i < ItemIDList.size(); ++i) {
        // The location "/" ends in a slash already, others do not: {"/", "usr", "lib"} gives
        // "/usr/lib", and {"/home/user", "doc"} gives "/home/user/doc".
        if (!path.endsWith(u'/'))
            path += u'/';
        path += ItemIDList[i];
    }
    return path;
}

TyItemIDList ItemIDListFromPath(const QString &Path) {
    const QString clean = CleanFolder(Path);
    if (clean.isEmpty())
        throw QuintleException(RESOURCE_STRING("ShellFolder_y", "The path is invalid: \"%s\"."), {TyVarRec(Path)});
    // The list starts at "/" even where a location lies on the way: "/home/user" becomes {"/",
    // "home", "user"}, not {"/home/user"}. Both give the same path, so CompareIDs finds them
    // equal. For "/" itself nothing is left to append.
    TyItemIDList r{QStringLiteral("/")};
    r += clean.split(u'/', Qt::SkipEmptyParts);
    return r;
}

// ---------------------------------------------------------------------------

CyShellFolder::CyShellFolder() = default;

CyShellFolder::CyShellFolder(const TyItemIDList &ItemIDList) : _ShellFolder(ItemIDList) {}

CyShellFolder::CyShellFolder(const Ref<IyPIDL> &PIDL) : _ShellFolder(PIDL->getItemIDList()) {}

CyShellFolder::CyShellFolder(QStandardPaths::StandardLocation Folder)
    : _ShellFolder(New<CyPIDL>(Folder)->getItemIDList()) {}

// An empty argument means this folder itself. In the root, where _ShellFolder is empty, the
// argument has to begin with an absolute path.
TyItemIDList CyShellFolder::Absolute(const TyItemIDList &ItemIDList) const { return _ShellFolder + ItemIDList; }

Ref<IyShellFolder> CyShellFolder::BindToObject(const TyItemIDList &ItemIDList) {
    const TyItemIDList absolute = Absolute(ItemIDList);
    // An empty list is the root, which has no path to test. Otherwise a missing item and an item
    // that is no folder are told apart by ENOENT and ENOTDIR.
    if (!absolute.isEmpty()) {
        const QString path = ItemIDListToPath(absolute);
        if (!LocalExists(path))
            RaiseLocalError(ENOENT);
        if (!LocalIsFolder(path))
            RaiseLocalError(ENOTDIR);
    }
    return New<CyShellFolder>(absolute);
}

int32_t CyShellFolder::CompareIDs(const TyItemIDList &ItemIDList1, const TyItemIDList &ItemIDList2) {
    // Orders by the text of the full paths and not by the language's rules, so "Z" comes before
    // "a".
    const int c = QString::compare(ItemIDListToPath(Absolute(ItemIDList1)), ItemIDListToPath(Absolute(ItemIDList2)),
                                   Qt::CaseSensitive);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

Ref<IyShellEnumIDList> CyShellFolder::EnumObjects() {
    std::vector<QString> items;
    // The root lists its locations by their full paths and without status records, so getListed
    // has nothing to tell about them.
    if (_ShellFolder.isEmpty()) {
        for (const QString &location : ShellRootLocations())
            items.push_back(location);
        return New<CyShellEnumIDList>(std::move(items));
    }
    const QByteArray name = LocalFileName(ItemIDListToPath(_ShellFolder));
    DIR *dir = ::opendir(name.constData());
    if (!dir)
        RaiseLocalError(errno);
    // This descriptor belongs to dir: it is valid until closedir, which closes it too.
    const int folder = ::dirfd(dir);
    std::vector<TyShellListedItem> listed;
    // readdir returns null both at the end and on an error, and only errno tells which. It has to
    // be cleared before each call, since the status calls for a child may have left a value in it.
    errno = 0;
    while (const dirent *entry = ::readdir(dir)) {
        // Leaves out "." and ".." and with them every name that starts with a dot. Such an item
        // can still be reached through ParseDisplayName, and then has the hidden bit.
        if (entry->d_name[0] != '.') {
            items.push_back(LocalFileNameDecoded(entry->d_name));
            // The status is asked with the raw bytes of the name, which do not depend on how it
            // was decoded. Both vectors grow together, as getListed relies on equal indexes.
            listed.push_back(ListedItem(folder, entry->d_name, Absolute({items.back()})));
        }
        errno = 0;
    }
    // Kept before closedir, which may change errno. A listing that broke off raises, so that it is
    // not taken for a complete one.
    const int e = errno;
    ::closedir(dir);
    if (e != 0)
        RaiseLocalError(e);
    return New<CyShellEnumIDList>(std::move(items), std::move(listed));
}

// Turns text into a list relative to this folder, provided the item exists and is of the kind the
// text says: a slash at the end asks for a folder, none for a file. With a folder "docs" and a
// file "a.txt", "docs/" and "a.txt" pass, "docs" raises EISDIR and "a.txt/" raises ENOTDIR.
TyItemIDList CyShellFolder::ParseDisplayName(const QString &DisplayName) {
    TyItemIDList relative;
    QString path;
    if (_ShellFolder.isEmpty()) {
        // This is the parsing name GetDisplayNameOf gives the root, so it leads back to the empty
        // list.
        if (DisplayName == SHELL_ROOT_PATH())
            return relative;
        if (!DisplayName.startsWith(u'/'))
            RaiseLocalError(ENOENT);
        relative = ItemIDListFromPath(DisplayName);
        path = ItemIDListToPath(relative);
    } else {
        const QStringList names = DisplayName.split(u'/', Qt::SkipEmptyParts);
        if (DisplayName.startsWith(u'/') || names.isEmpty())
            RaiseLocalError(ENOENT);
        // Each part has to be a real name. "../x" is refused here, whereas the absolute paths of
        // the root have their dots resolved by CleanFolder.
        for (const QString &n : names)
            if (!IsValidName(n))
                RaiseLocalError(ENOENT);
        relative = names;
        path = ItemIDListToPath(Absolute(relative));
    }
    const QByteArray name = LocalFileName(path);
    struct stat st;
    // lstat looks at the item itself, so a link whose target is gone still counts as existing.
    if (::lstat(name.constData(), &st) != 0)
        RaiseLocalError(errno);
    const bool isFolder = LocalIsFolder(path);
    const bool folderExpected = DisplayName.endsWith(u'/');
    if (folderExpected && !isFolder)
        RaiseLocalError(ENOTDIR);
    if (!folderExpected && isFolder)
        RaiseLocalError(EISDIR);
    return relative;
}

TyItemIDList CyShellFolder::SetNameOf(const TyItemIDList &ItemIDList, const QString &Name, bool) {
    const TyItemIDList absolute = Absolute(ItemIDList);
    if (absolute.size() < 2)
        RaiseLocalError(EPERM); // the root and its locations keep their names
    if (!IsValidName(Name))
        RaiseLocalError(EINVAL);
    TyItemIDList renamed = absolute;
    renamed.last() = Name;
    LocalRenameNoReplace(ItemIDListToPath(absolute), ItemIDListToPath(renamed));
    // The answer is relative like the argument: in the folder {"/", "home"}, giving {"user", "a"}
    // the name "b" returns {"user", "b"}.
    TyItemIDList r = ItemIDList;
    r.last() = Name;
    return r;
}

// Attributes holds the bits asked about on entry and those of them the item has on return. An item
// that is missing or cannot be looked at leaves 0 and raises nothing.
void CyShellFolder::GetAttributesOf(const TyItemIDList &ItemIDList, Cardinal &Attributes) {
    Attributes &= ItemAttributes(Absolute(ItemIDList));
}

TyShellFindData CyShellFolder::GetFindData(const TyItemIDList &ItemIDList) {
    const TyItemIDList absolute = Absolute(ItemIDList);
    if (absolute.isEmpty())
        RaiseLocalError(ENOENT); // the root has no file data
    const QString path = ItemIDListToPath(absolute);
    struct stat st;
    // The target's data comes first, so a link to a file shows the size and time of that file;
    // where the target cannot be had, the link's own data is used.
    if (!LocalStat(path, st, true) && !LocalStat(path, st, false))
        RaiseLocalError(ENOENT);
    return FindDataOf(st);
}

// For {"/", "home", "user"}, SHELL_NAME_FORPARSING alone gives "/home/user"; with
// SHELL_NAME_INFOLDER added, or with neither flag, the answer is "user".
QString CyShellFolder::GetDisplayNameOf(const TyItemIDList &ItemIDList, Cardinal Flags) {
    const TyItemIDList absolute = Absolute(ItemIDList);
    const bool parsing = (Flags & SHELL_NAME_FORPARSING) != 0;
    if (absolute.isEmpty())
        return parsing ? SHELL_ROOT_PATH() : ShellRootDisplayName();
    if (parsing && !(Flags & SHELL_NAME_INFOLDER))
        return ItemIDListToPath(absolute);
    const QString &last = absolute.last();
    // A location asked for by its parsing name within the root gives its whole path, since that is
    // its element there; the friendly name below is for display.
    if (parsing || absolute.size() > 1)
        return last;
    return ShellLocationDisplayName(last);
}

QString CyShellFolder::Attributes(const TyItemIDList &ItemIDList) {
    static const struct {
        const char *Name;
        Cardinal Bit;
    } names[] = {{"BROWSABLE ", SHELL_ATTR_BROWSABLE},
                 {"CANCOPY ", SHELL_ATTR_CANCOPY},
                 {"CANDELETE ", SHELL_ATTR_CANDELETE},
                 {"CANLINK ", SHELL_ATTR_CANLINK},
                 {"CANMOVE ", SHELL_ATTR_CANMOVE},
                 {"CANRENAME ", SHELL_ATTR_CANRENAME},
                 {"COMPRESSED ", SHELL_ATTR_COMPRESSED},
                 {"DROPTARGET ", SHELL_ATTR_DROPTARGET},
                 {"FILESYSANCESTOR ", SHELL_ATTR_FILESYSANCESTOR},
                 {"FILESYSTEM ", SHELL_ATTR_FILESYSTEM},
                 {"FOLDER ", SHELL_ATTR_FOLDER},
                 {"GHOSTED ", SHELL_ATTR_GHOSTED},
                 {"HASPROPSHEET ", SHELL_ATTR_HASPROPSHEET},
                 {"HASSUBFOLDER ", SHELL_ATTR_HASSUBFOLDER},
                 {"HIDDEN ", SHELL_ATTR_HIDDEN},
                 {"LINK ", SHELL_ATTR_LINK},
                 {"NEWCONTENT ", SHELL_ATTR_NEWCONTENT},
                 {"NONENUMERATED ", SHELL_ATTR_NONENUMERATED},
                 {"READONLY ", SHELL_ATTR_READONLY},
                 {"REMOVABLE ", SHELL_ATTR_REMOVABLE},
                 {"SHARE ", SHELL_ATTR_SHARE}};
    // The mask decides which bits can come back, so the widest one is passed. A writable file
    // "a.txt" in "/" gives "CANCOPY CANDELETE CANLINK CANMOVE CANRENAME FILESYSTEM ", with the
    // space that ends each name.
    Cardinal a = SHELL_ATTR_ALL;
    GetAttributesOf(ItemIDList, a);
    QString r;
    for (const auto &n : names)
        if (a & n.Bit)
            r += QLatin1String(n.Name);
    return r;
}

// One of Bits is enough for true. Mask has to contain Bits, as a bit not asked about comes back
// clear.
bool CyShellFolder::HasBits(const TyItemIDList &ItemIDList, Cardinal Mask, Cardinal Bits) {
    Cardinal a = Mask;
    GetAttributesOf(ItemIDList, a);
    return (a & Bits) != 0;
}

bool CyShellFolder::IsFolder(const TyItemIDList &ItemIDList) {
    if (!HasBits(ItemIDList, SHELL_ATTR_FOLDER, SHELL_ATTR_FOLDER))
        return false;
    Cardinal a = SHELL_ATTR_BROWSABLE | SHELL_ATTR_FILESYSTEM;
    GetAttributesOf(ItemIDList, a);
    // An item with both of these bits counts as a file in spite of its folder bit; one of them
    // alone does not change the answer.
    return a != (SHELL_ATTR_BROWSABLE | SHELL_ATTR_FILESYSTEM);
}

// Whatever is not a folder is a file here, even an item that does not exist, since it has no bits
// at all.
bool CyShellFolder::IsFile(const TyItemIDList &ItemIDList) { return !IsFolder(ItemIDList); }

// The rule of IsFolder for attributes already at hand, such as those of a listed item, without
// another look at the disk. The two have to be changed together.
bool ShellAttributesAreFolder(Cardinal Attributes) {
    return (Attributes & SHELL_ATTR_FOLDER) && (Attributes & (SHELL_ATTR_BROWSABLE | SHELL_ATTR_FILESYSTEM)) !=
                                                   (SHELL_ATTR_BROWSABLE | SHELL_ATTR_FILESYSTEM);
}

bool CyShellFolder::IsHidden(const TyItemIDList &ItemIDList) {
    return HasBits(ItemIDList, SHELL_ATTR_HIDDEN, SHELL_ATTR_HIDDEN);
}

bool CyShellFolder::IsLink(const TyItemIDList &ItemIDList) {
    return HasBits(ItemIDList, SHELL_ATTR_LINK, SHELL_ATTR_LINK);
}

// Either bit will do. The root has only SHELL_ATTR_FILESYSANCESTOR of the two, so it is part of
// the file system and virtual at once.
bool CyShellFolder::IsPartOfFileSystem(const TyItemIDList &ItemIDList) {
    return HasBits(ItemIDList, SHELL_ATTR_FILESYSTEM | SHELL_ATTR_FILESYSANCESTOR,
                   SHELL_ATTR_FILESYSTEM | SHELL_ATTR_FILESYSANCESTOR);
}

bool CyShellFolder::IsReadOnly(const TyItemIDList &ItemIDList) {
    return HasBits(ItemIDList, SHELL_ATTR_READONLY, SHELL_ATTR_READONLY);
}

// A missing item has no bits and so counts as virtual too; a true answer does not mean that the
// item exists.
bool CyShellFolder::IsVirtual(const TyItemIDList &ItemIDList) {
    return !HasBits(ItemIDList, SHELL_ATTR_FILESYSTEM, SHELL_ATTR_FILESYSTEM);
}
