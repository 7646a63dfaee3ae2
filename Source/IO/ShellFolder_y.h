#pragma once
// The program's shell namespace on Linux. Its root (the "shell://" location,
// whose path is the class path below) is virtual: its children are the
// user's home, desktop and documents folders and the mounted volumes; below
// them lies the file system. An item is named by an item ID list: the items
// from the root down to it. The first item of a list is a location, an
// absolute path ("/", "/home/a", "/media/usb"); each further item is one name
// inside the folder before it. The empty list names the root.
//
// A shell folder object stands for one folder of the namespace and answers
// for items given relative to it: binding to a subfolder, listing, parsing
// a path, renaming, attributes, display names and file data.

#include "Collections/DateTime_y.h"
#include "Collections/Quintle_y.h"

#include <QStandardPaths>
#include <QStringList>

using TyItemIDList = QStringList;

// The parsing name of the root, as path texts and "shell://" URLs write it.
inline QString SHELL_ROOT_PATH() { return QStringLiteral("::{00021400-0000-0000-C000-000000000046}\\"); }

// Attribute bits of items.
enum : Cardinal {
    SHELL_ATTR_CANCOPY = 0x1,
    SHELL_ATTR_CANMOVE = 0x2,
    SHELL_ATTR_CANLINK = 0x4,
    SHELL_ATTR_CANRENAME = 0x10,
    SHELL_ATTR_CANDELETE = 0x20,
    SHELL_ATTR_HASPROPSHEET = 0x40,
    SHELL_ATTR_DROPTARGET = 0x100,
    SHELL_ATTR_GHOSTED = 0x8000,
    SHELL_ATTR_LINK = 0x10000,
    SHELL_ATTR_SHARE = 0x20000,
    SHELL_ATTR_READONLY = 0x40000,
    SHELL_ATTR_HIDDEN = 0x80000,
    SHELL_ATTR_NONENUMERATED = 0x100000,
    SHELL_ATTR_NEWCONTENT = 0x200000,
    SHELL_ATTR_REMOVABLE = 0x2000000,
    SHELL_ATTR_COMPRESSED = 0x4000000,
    SHELL_ATTR_BROWSABLE = 0x8000000,
    SHELL_ATTR_FILESYSANCESTOR = 0x10000000,
    SHELL_ATTR_FOLDER = 0x20000000,
    SHELL_ATTR_FILESYSTEM = 0x40000000,
    SHELL_ATTR_HASSUBFOLDER = 0x80000000,
    SHELL_ATTR_ALL = 0xFE3F8177
};

// Display-name flags: 0 the plain name, INFOLDER the name inside its folder,
// FORPARSING the full path (with INFOLDER: the name that tells siblings apart).
enum : Cardinal {
    SHELL_NAME_NORMAL = 0,
    SHELL_NAME_INFOLDER = 0x1,
    SHELL_NAME_FORADDRESSBAR = 0x4000,
    SHELL_NAME_FORPARSING = 0x8000
};

// What a listing knows of an item's content.
struct TyShellFindData {
    Int64 Size = 0; // 0 for folders
    TyFileTime TimeLastWrite{};
};

// The special folders that stand directly below the root.
enum class TyShellLocationKind { slNone, slHome, slDesktop, slDocuments, slVolume };

// The children of the root, in listing order: home, desktop and documents
// (those that exist and differ from the ones before), then the mounted
// volumes' root folders.
TyArrayOfString ShellRootLocations();
TyShellLocationKind ShellLocationKind(const QString &Path);
// The name a location is shown with ("Home", "Documents", a volume's label).
QString ShellLocationDisplayName(const QString &Path);
// The name the root is shown with.
QString ShellRootDisplayName();

// The absolute path of a list ("" for the root) and the list of an absolute
// path, made from the text alone ("/" first, "." and ".." resolved).
QString ItemIDListToPath(const TyItemIDList &ItemIDList);
TyItemIDList ItemIDListFromPath(const QString &Path);

class IyPIDL;

// What a listing saw of a child as it listed it: the attributes (as
// GetAttributesOf gives them) and the file data. Known is false when the
// child could not be looked at then; the folder's questions give the answer.
struct TyShellListedItem {
    Cardinal Attributes = 0;
    TyShellFindData FindData;
    bool Known = false;
};

class IyShellEnumIDList : public virtual IyObject {
public:
    // The next child as a one-item list relative to the folder; false at the end.
    virtual bool Next(TyItemIDList &Item) = 0;
    // What the listing saw of the child Next gave last.
    virtual TyShellListedItem getListed() = 0;
};

// Whether listed attributes are those of a folder, as IsFolder answers.
bool ShellAttributesAreFolder(Cardinal Attributes);

class IyShellFolder : public virtual IyObject {
public:
    virtual Ref<IyShellFolder> BindToObject(const TyItemIDList &ItemIDList) = 0;
    // Negative, zero or positive: the items' paths compared ordinally.
    virtual int32_t CompareIDs(const TyItemIDList &ItemIDList1, const TyItemIDList &ItemIDList2) = 0;
    // Folders and files, without hidden items (names beginning with ".").
    virtual Ref<IyShellEnumIDList> EnumObjects() = 0;
    // A path (absolute, or a name inside this folder) to the item's list
    // relative to this folder. A text ending in "/" must name a folder, any
    // other a file; the item must exist.
    virtual TyItemIDList ParseDisplayName(const QString &DisplayName) = 0;
    // Renames the item, never over an existing one; returns its new list.
    // Names are shown whole on Linux, so FileExtMayBeMissing changes nothing.
    virtual TyItemIDList SetNameOf(const TyItemIDList &ItemIDList, const QString &Name, bool FileExtMayBeMissing) = 0;
    // Attributes holds the wanted bits on entry and the answer on return.
    virtual void GetAttributesOf(const TyItemIDList &ItemIDList, Cardinal &Attributes) = 0;
    virtual TyShellFindData GetFindData(const TyItemIDList &ItemIDList) = 0;
    virtual QString GetDisplayNameOf(const TyItemIDList &ItemIDList, Cardinal Flags) = 0;
    // The names of the item's attribute bits, each followed by a blank.
    virtual QString Attributes(const TyItemIDList &ItemIDList) = 0;
    virtual bool IsFile(const TyItemIDList &ItemIDList) = 0;
    virtual bool IsFolder(const TyItemIDList &ItemIDList) = 0;
    virtual bool IsHidden(const TyItemIDList &ItemIDList) = 0;
    virtual bool IsLink(const TyItemIDList &ItemIDList) = 0;
    virtual bool IsPartOfFileSystem(const TyItemIDList &ItemIDList) = 0;
    virtual bool IsReadOnly(const TyItemIDList &ItemIDList) = 0;
    virtual bool IsVirtual(const TyItemIDList &ItemIDList) = 0;
    // The absolute list of this folder.
    virtual TyItemIDList getItemIDList() = 0;
};

class CyShellFolder : public CyObject, public virtual IyShellFolder {
public:
    // The root.
    CyShellFolder();
    explicit CyShellFolder(const TyItemIDList &ItemIDList);
    explicit CyShellFolder(const Ref<IyPIDL> &PIDL);
    explicit CyShellFolder(QStandardPaths::StandardLocation Folder);

    Ref<IyShellFolder> BindToObject(const TyItemIDList &ItemIDList) override;
    int32_t CompareIDs(const TyItemIDList &ItemIDList1, const TyItemIDList &ItemIDList2) override;
    Ref<IyShellEnumIDList> EnumObjects() override;
    TyItemIDList ParseDisplayName(const QString &DisplayName) override;
    TyItemIDList SetNameOf(const TyItemIDList &ItemIDList, const QString &Name, bool FileExtMayBeMissing) override;
    void GetAttributesOf(const TyItemIDList &ItemIDList, Cardinal &Attributes) override;
    TyShellFindData GetFindData(const TyItemIDList &ItemIDList) override;
    QString GetDisplayNameOf(const TyItemIDList &ItemIDList, Cardinal Flags) override;
    QString Attributes(const TyItemIDList &ItemIDList) override;
    bool IsFile(const TyItemIDList &ItemIDList) override;
    bool IsFolder(const TyItemIDList &ItemIDList) override;
    bool IsHidden(const TyItemIDList &ItemIDList) override;
    bool IsLink(const TyItemIDList &ItemIDList) override;
    bool IsPartOfFileSystem(const TyItemIDList &ItemIDList) override;
    bool IsReadOnly(const TyItemIDList &ItemIDList) override;
    bool IsVirtual(const TyItemIDList &ItemIDList) override;
    TyItemIDList getItemIDList() override { return _ShellFolder; }

private:
    TyItemIDList Absolute(const TyItemIDList &ItemIDList) const;
    bool HasBits(const TyItemIDList &ItemIDList, Cardinal Mask, Cardinal Bits);
    // The absolute list of the folder.
    TyItemIDList _ShellFolder;
};
