#pragma once
// Files and folders on FTPS servers ("ftps://") through the file-system
// registry. The back end holds no state: each operation takes the cached
// connection of its URL. No locking, no hidden or read-only attributes,
// case-sensitive names, saving through a backup copy.

#include "IO/FileSystem_y.h"
#include "IO/RenamingFileSystem_y.h"
#include "Remote/ChilkatFTPS_y.h"
#include "Remote/FileSystemRemote_y.h"
#include "Remote/FileSystemURLIDs_y.h"

class CyFTPSFileSystemIterator;
using CyFTPSFileSystemID = TyURLFileSystemID<CyFTPSFileSystemIterator>;
using CyFTPSFileSystemIDHost = TyURLFileSystemIDHost<CyFTPSFileSystemID>;
using CyFTPSFileSystemIDNode = CyURLFileSystemIDNode;
using CyFTPSFileSystemIDNodes = CyURLFileSystemIDNodes;

// The cached connection of a URL. An FTP server overwrites, or answers
// vaguely, where a file system refuses: the checks ask first.
struct TyFTPSProtocol {
    using TID = CyFTPSFileSystemID;
    template <class F> static auto With(const Ref<IyURL> &URL, F Do) { return Do(ChilkatFTPSCache()->Open(URL)); }
    // Nothing made where a file or folder of the name exists; nothing
    // deleted or moved that is missing; nothing written into a folder that
    // is missing (the upload runs on the stream's Finish).
    static void Check(IyFileSystem &FS, TyServerVerb Verb, const Ref<IyURL> &URL);
};

class CyFTPSFileSystem : public TyConnectionFileSystem<TyFTPSProtocol> {
public:
    std::optional<TyReplaceableFile> getCanReplaceFile(const Ref<IyURL> &URL) override {
        return FileExists(URL) ? std::optional(TyReplaceableFile{}) : std::nullopt;
    }
    // FTP sets no attributes of a file.
    void KeepFileAttributes(const Ref<IyURL> &, const TyReplaceableFile &, const Ref<IyURL> &) override {}
    // By MDTM and SIZE over the connection already open for the URL, so
    // that a document is told of another user's change; without one, or
    // where the server closed it, it raises: a page shown or a save's check
    // never logs on anew.
    bool GetFileStamp(const Ref<IyURL> &FileURL, Ref<IyLocalDateTime> &LastWriteTime, Int64 &Size) override;
};

// One listing entry seen from its folder.
class CyFTPSFileSystemAttributes : public TyListedEntryAttributes<CyFTPSFileSystemAttributes> {
public:
    CyFTPSFileSystemAttributes(const Ref<IyURL> &BaseURL, const Ref<IyChilkatFTPSFile> &ChilkatFTPSFile)
        : _BaseURL(BaseURL), _ChilkatFTPSFile(ChilkatFTPSFile) {}
    // The folder's URL and the name escaped in UTF-8, "/" after a folder;
    // made once.
    Ref<IyURL> getURL() override;

private:
    friend class TyListedEntryAttributes<CyFTPSFileSystemAttributes>;
    const Ref<IyChilkatFTPSFile> &ListedEntry() const { return _ChilkatFTPSFile; }

    Ref<IyURL> _BaseURL;
    Ref<IyURL> _URL;
    Ref<IyChilkatFTPSFile> _ChilkatFTPSFile;
};

class CyFTPSFileSystemIterator : public CyFileSystemIterator {
public:
    // Lists the folder; a failure raises "%s\r\n\r\nCannot open the folder."
    // with the reason inside. An entry whose name no URL carries is skipped.
    explicit CyFTPSFileSystemIterator(const Ref<IyURL> &URL);
    void Next() override;
    bool getIsDone() override { return _ChilkatFTPSCurrent >= _ChilkatFTPSFolder->getCount(); }
    Ref<IyFileSystemIDNode> getCurrentIDNode() override;
    Ref<IyFileSystemAttributes> getCurrentAttributes() override;

private:
    Ref<IyURL> _URL;
    Ref<IyChilkatFTPSConnection> _ChilkatFTPSConnection;
    int32_t _ChilkatFTPSCurrent = -1;
    Ref<IyChilkatFTPSFolder> _ChilkatFTPSFolder;
    Ref<IyFileSystemAttributes> _Current;
};

// Registers the back end under "ftps://".
void RegisterFTPSFileSystem();
