#pragma once
// The back end of this machine's locations: local files and folders
// ("file:///" URLs, absolute POSIX paths), the shell namespace ("shell://",
// whose root lists the user's home, desktop and documents folders and the
// mounted volumes) and network paths ("file://server/", which have no path
// here, so every operation on them fails with the conversion error).
//
// Files are worked on with POSIX calls: a new file is made with
// O_CREAT|O_EXCL, moves and renames never replace an existing item
// (renameat2 with RENAME_NOREPLACE), names are case-sensitive and may hold
// any character but "/" and U+0000, a file is read-only when it has no write
// bit, and streams move their bytes in pieces of 1 MiB. Errors carry errno
// as code and the system's text; a missing file or folder raises
// QuintleFileNotFoundException. Listing, renaming and display names go
// through the shell namespace's item ID lists.

#include "IO/FileSystemNode_y.h"
#include "IO/FileSystem_y.h"
#include "IO/OverwritingFileSystem_y.h"
#include "IO/PIDL_y.h"

class CyShellFileSystem : public CyFileSystem, public virtual IyOverwritingFileSystem {
public:
    void CreateFile(const Ref<IyURL> &NewFileURL) override;
    void CreateFolder(const Ref<IyURL> &NewFolderURL) override;
    // A failed delete leaves the file's mode as it was found.
    void DeleteFile(const Ref<IyURL> &FileURL, bool DeleteReadOnly) override;
    void DeleteFolder(const Ref<IyURL> &FolderURL) override;
    // Content, mode, time of last write and the "user." attributes; a
    // partly written target is removed again.
    void CopyFile(const Ref<IyURL> &FileURLFrom, const Ref<IyURL> &FileURLTo) override;
    // Across volumes a file is copied and its source deleted; a folder is not.
    void MoveFile(const Ref<IyURL> &FileURLFrom, const Ref<IyURL> &FileURLTo) override;
    void MoveFolder(const Ref<IyURL> &FolderURLFrom, const Ref<IyURL> &FolderURLTo) override;
    // An item of the other kind is left as it is.
    void RenameFile(const Ref<IyFileSystemID> &ParentFolderID, const Ref<IyFileSystemIDNode> &ChildFileIDNode,
                    const QString &NewFileNameExt, bool FileExtMayBeMissing) override;
    void RenameFolder(const Ref<IyFileSystemID> &ParentFolderID, const Ref<IyFileSystemIDNode> &ChildFolderIDNode,
                      const QString &NewFolderName) override;
    void ToggleReadOnlyFileAttribute(const Ref<IyURL> &FileURL) override;
    // A folder is no file: false.
    bool GetFileStamp(const Ref<IyURL> &FileURL, Ref<IyLocalDateTime> &LastWriteTime, Int64 &Size) override;
    bool IsValidFileNameExtCharacter(QChar Ch) override { return Ch != u'/' && Ch != QChar(0); }
    void GetFileInfo_UTF16LE_UNESCAPED(const Ref<IyFileSystemID> &FileSystemID, QString &DisplayName_UTF16LE_UNESCAPED,
                                       QString &DisplayName_UTF16LE_UNESCAPED_UNIQUE, int32_t &ImageIndex,
                                       int32_t &SelectedImageIndex, bool &IsFolder) override;
    Ref<IyFileSystemID> URLToID(const Ref<IyURL> &URL) override;
    Ref<IyBufferedInputStream> OpenBufferedInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &ADSStore,
                                                       QString &MIME) override;
    Ref<IyInputStream> OpenInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &ADSStore, QString &MIME) override;
    Ref<IyRewindableInputStream> OpenRewindableInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &ADSStore,
                                                           QString &MIME) override;
    // With a store, its streams go into the file before the old content is
    // emptied: a store that cannot be written leaves the file as it was.
    Ref<IyOutputStream> OpenOutputStream(const Ref<IyURL> &URL, const Ref<IyADSStore> &ADSStore) override;
    Ref<IyOutputStream> OpenOverwritingOutputStream(const Ref<IyURL> &URL, const Ref<IyADSStore> &ADSStore) override;
    bool getAtomicSave() override { return true; }
    bool getCaseSenstive() override { return true; }
    // Hidden is a leading "." on Linux, part of the name, not an attribute.
    bool getHiddenFileAttributeSupport() override { return false; }
    bool getLockSupport() override { return false; }
    bool getReadOnlyFileAttributeSupport() override { return true; }

    // The absolute local path of a URL; raises for URLs that have none.
    static QString LocalPathOf(const Ref<IyURL> &URL);
};

// Registers a new back end under "file:///", "file://" and "shell://".
void RegisterShellFileSystem(const Ref<IyFileSystems> &Registry);

// Reading a local file: buffered and rewindable at once. A folder cannot be
// opened (EISDIR).
class CyShellFileSystemBufferedRewindableInputStream : public CyObject,
                                                       public virtual IyRewindableInputStream,
                                                       public virtual IyBufferedInputStream {
public:
    explicit CyShellFileSystemBufferedRewindableInputStream(const QString &Path);
    explicit CyShellFileSystemBufferedRewindableInputStream(const Ref<IyURL> &URL);
    ~CyShellFileSystemBufferedRewindableInputStream() override;

    Int64 Read(void *P, Int64 Count) override;
    // To min(Where, Count).
    Int64 Seek(Int64 Where) override;
    void Rewind() override { Seek(0); }
    Int64 getCount() override;
    Int64 getCountToGo() override { return getCount() - getWhere(); }
    Int64 getWhere() override;

private:
    int _File = -1;
};

// Writing a local file, created or emptied at once. Finish closes it and
// raises what the close reports.
class CyShellFileSystemOutputStream : public CyOutputStream, public virtual IyFinishable {
public:
    explicit CyShellFileSystemOutputStream(const QString &Path);
    explicit CyShellFileSystemOutputStream(const Ref<IyURL> &URL);
    // Takes over an open handle, positioned at the file's start. With
    // CutAtFinish the file keeps its old bytes until Finish cuts it to the
    // length written.
    explicit CyShellFileSystemOutputStream(int File, bool CutAtFinish = false)
        : _File(File), _CutAtFinish(CutAtFinish) {}
    ~CyShellFileSystemOutputStream() override;

    void Write(const void *P, Int64 Count) override;
    void Finish() override;

private:
    int _File = -1;
    bool _CutAtFinish = false;
    Int64 _Written = 0;
};

// ---------------------------------------------------------------------------
// Identifiers, listing and attributes over item ID lists.

class CyShellFileSystemID : public CyFileSystemID {
public:
    explicit CyShellFileSystemID(const Ref<IyPIDL> &PIDL) : _PIDL(PIDL) {}
    // Every child is listed; FileName is not used.
    Ref<IyFileSystemIterator> OpenIterator(const QString &FileName) override;
    Ref<IyFileSystemID> getParent() override;
    Ref<IyFileSystemIDHost> getHost() override;
    Ref<IyFileSystemIDNodes> getNodes() override;
    Ref<IyURL> getURL() override { return _PIDL->getURL(); }
    Ref<IyObject> getData() override { return _PIDL; }
    Int64 CompareToObject(const Ref<IyObject> &O) override;
    QString getToStr() override { return _PIDL->getToStr(); }

private:
    Ref<IyPIDL> _PIDL;
};

class CyShellFileSystemIDHost : public CyFileSystemIDHost {
public:
    explicit CyShellFileSystemIDHost(const Ref<IyPIDLHost> &PIDLHost) : _PIDLHost(PIDLHost) {}
    Ref<IyFileSystemID> Add(const Ref<IyFileSystemIDNodes> &Nodes) override;
    Ref<IyObject> getData() override { return _PIDLHost; }
    Int64 CompareToObject(const Ref<IyObject> &O) override;
    QString getToStr() override { return _PIDLHost->getToStr(); }

private:
    Ref<IyPIDLHost> _PIDLHost;
};

class CyShellFileSystemIDNode : public CyFileSystemIDNode {
public:
    explicit CyShellFileSystemIDNode(const Ref<IyPIDLNode> &PIDLNode) : _PIDLNode(PIDLNode) {}
    Ref<IyObject> getData() override { return _PIDLNode; }
    Int64 CompareToObject(const Ref<IyObject> &O) override;
    QString getToStr() override { return _PIDLNode->getToStr(); }

private:
    Ref<IyPIDLNode> _PIDLNode;
};

class CyShellFileSystemIDNodes : public CyFileSystemIDNodes {
public:
    explicit CyShellFileSystemIDNodes(const Ref<IyPIDLNodes> &PIDLNodes) : _PIDLNodes(PIDLNodes) {}
    Ref<IyFileSystemIDNodes> Add(const Ref<IyFileSystemIDNodes> &Nodes) override;
    Ref<IyFileSystemIDNodes> Add(const Ref<IyFileSystemIDNode> &Node) override;
    Ref<IyFileSystemIDNode> getFirst() override;
    Ref<IyFileSystemIDNode> getLast() override;
    Ref<IyFileSystemIDNodes> getAllButFirst() override;
    Ref<IyFileSystemIDNodes> getAllButLast() override;
    bool getIsEmpty() override { return _PIDLNodes->getIsEmpty(); }
    Ref<IyObject> getData() override { return _PIDLNodes; }
    Int64 CompareToObject(const Ref<IyObject> &O) override;
    QString getToStr() override { return _PIDLNodes->getToStr(); }

private:
    Ref<IyPIDLNodes> _PIDLNodes;
};

// Lists a folder's children that belong to the file system, hidden items
// left out. A shortcut file (".url") is listed with its own name, picture,
// size and date but with its target's URL and folder flag, and without an ID
// node. Its target is not turned into an identifier here: listing a folder
// never makes a connection that a downloaded shortcut asks for; the views
// open the target when the user does.
class CyShellFileSystemIterator : public CyFileSystemIterator {
public:
    // Raises "%s\r\n\r\nCannot open the folder." with the cause inside.
    explicit CyShellFileSystemIterator(const Ref<IyPIDL> &PIDL);
    void Next() override;
    bool getIsDone() override { return _IsDone; }
    Ref<IyFileSystemID> getCurrentID() override { return _CurrentFileSystemID; }
    Ref<IyFileSystemIDNode> getCurrentIDNode() override { return _CurrentFileSystemIDNode; }
    Ref<IyFileSystemAttributes> getCurrentAttributes() override;

private:
    Ref<IyPIDL> _PIDL;
    Ref<IyShellFolder> _ShellFolder;
    Ref<IyShellEnumIDList> _EnumIDList;
    bool _IsDone = false;
    bool _CurrentAttributeIsFolder = false;
    Ref<IyFileSystemID> _CurrentFileSystemID;
    Ref<IyFileSystemIDNode> _CurrentFileSystemIDNode;
    Ref<IyPIDL> _CurrentPIDL;
    Ref<IyPIDLNode> _CurrentPIDLNode;
    Ref<IyURL> _CurrentURL;
    TyShellListedItem _CurrentListed;
};

// What the listing saw of the child (hidden, link, read-only, size, time);
// a child the listing could not look at is asked about at each call.
class CyShellFileSystemAttributes : public CyFileSystemAttributes {
public:
    CyShellFileSystemAttributes(bool IsFolder, const Ref<IyPIDL> &PIDL, const Ref<IyPIDLNode> &PIDLNode,
                                const Ref<IyShellFolder> &ShellFolder, const Ref<IyURL> &URL,
                                const TyShellListedItem &Listed = TyShellListedItem());
    bool getIsFolder() override { return _IsFolder; }
    bool getIsHidden() override;
    bool getIsLink() override;
    bool getIsLocked() override { return false; }
    bool getIsReadOnly() override;
    bool getIsVirtual() override;
    QString getDisplayName_UTF16LE_UNESCAPED() override;
    QString getDisplayName_UTF16LE_UNESCAPED_UNIQUE() override;
    QString getDisplayName_OUTPUT() override { return ShownName(getDisplayName_UTF16LE_UNESCAPED()); }
    QString getDisplayName_OUTPUT_UNIQUE() override { return ShownName(getDisplayName_UTF16LE_UNESCAPED_UNIQUE()); }
    int32_t getImageIndex(bool Selected) override;
    QString getLockToken() override { return QString(); }
    // -1 when the file data cannot be read; 0 for a folder.
    Int64 getSize() override;
    // The zero time when the file data cannot be read.
    Ref<IyUTCDateTime> getTimeLastWrite() override;
    Ref<IyURL> getURL() override { return _URL; }

private:
    bool ListedHas(Cardinal Bit, bool (IyShellFolder::*Ask)(const TyItemIDList &));
    // The shown form of a name; the last one is kept, since a child's two
    // names are mostly the same text.
    QString ShownName(const QString &Name);
    static constexpr int32_t cNoFileImageIndex = -2;
    bool _HasShownName = false;
    QString _ShownNameOf, _ShownName;
    bool _IsFolder;
    int32_t _FileImageIndex = cNoFileImageIndex;
    Ref<IyPIDL> _PIDL;
    Ref<IyPIDLNode> _PIDLNode;
    Ref<IyShellFolder> _ShellFolder;
    Ref<IyURL> _URL;
    TyShellListedItem _Listed;
};
