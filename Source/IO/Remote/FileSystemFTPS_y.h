#pragma once
// Files and folders on FTPS servers ("ftps://") through the file-system
// registry. The back end holds no state: each operation takes the cached
// connection of its URL. No locking, no hidden or read-only attributes,
// case-sensitive names, saving through a backup copy.

#include "IO/FileSystem_y.h"
#include "IO/Remote/ChilkatFTPS_y.h"
#include "IO/Remote/FileSystemRemote_y.h"
#include "IO/Remote/FileSystemURLIDs_y.h"
#include "IO/RenamingFileSystem_y.h"

class CyFTPSFileSystem : public CyRemoteFileSystem, public virtual IyRenamingFileSystem {
public:
    bool getCanReplaceFile(const Ref<IyURL> &) override { return true; }
    // FTP sets no attributes of a file.
    void KeepFileAttributes(const Ref<IyURL> &, const Ref<IyURL> &) override {}
    void CreateFile(const Ref<IyURL> &NewFileURL) override;
    void CreateFolder(const Ref<IyURL> &NewFolderURL) override;
    void DeleteFile(const Ref<IyURL> &FileURL, bool DeleteReadOnly) override;
    void DeleteFolder(const Ref<IyURL> &FolderURL) override;
    void MoveFile(const Ref<IyURL> &FileURLFrom, const Ref<IyURL> &FileURLTo) override;
    void MoveFolder(const Ref<IyURL> &FolderURLFrom, const Ref<IyURL> &FolderURLTo) override;
    bool IsValidFileNameExtCharacter(QChar Ch) override;
    Ref<IyFileSystemID> URLToID(const Ref<IyURL> &URL) override;
    Ref<IyBufferedInputStream> OpenBufferedInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &ADSStore,
                                                       QString &MIME) override;
    Ref<IyInputStream> OpenInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &ADSStore, QString &MIME) override;
    Ref<IyRewindableInputStream> OpenRewindableInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &ADSStore,
                                                           QString &MIME) override;
    // Into a folder that exists; the upload runs on the stream's Finish.
    Ref<IyOutputStream> OpenOutputStream(const Ref<IyURL> &URL, const Ref<IyADSStore> &ADSStore) override;
    bool getAtomicSave() override { return true; }
};

class CyFTPSFileSystemIterator;
using CyFTPSFileSystemID = TyURLFileSystemID<CyFTPSFileSystemIterator>;
using CyFTPSFileSystemIDHost = TyURLFileSystemIDHost<CyFTPSFileSystemID>;
using CyFTPSFileSystemIDNode = CyURLFileSystemIDNode;
using CyFTPSFileSystemIDNodes = CyURLFileSystemIDNodes;

// One listing entry seen from its folder.
class CyFTPSFileSystemAttributes : public CyFileSystemAttributes {
public:
    CyFTPSFileSystemAttributes(const Ref<IyURL> &BaseURL, const Ref<IyChilkatFTPSFile> &ChilkatFTPSFile)
        : _BaseURL(BaseURL), _ChilkatFTPSFile(ChilkatFTPSFile) {}
    bool getIsFolder() override { return _ChilkatFTPSFile->getIsFolder(); }
    bool getIsHidden() override { return false; }
    bool getIsLink() override { return false; }
    bool getIsLocked() override { return false; }
    bool getIsReadOnly() override { return false; }
    bool getIsVirtual() override { return false; }
    QString getDisplayName_UTF16LE_UNESCAPED() override { return _ChilkatFTPSFile->getName(); }
    QString getDisplayName_UTF16LE_UNESCAPED_UNIQUE() override { return _ChilkatFTPSFile->getName(); }
    QString getLockToken() override { return QString(); }
    Int64 getSize() override { return _ChilkatFTPSFile->getSize(); }
    Ref<IyUTCDateTime> getTimeLastWrite() override { return _ChilkatFTPSFile->getTimeLastWrite(); }
    // The folder's URL and the name escaped in UTF-8, "/" after a folder;
    // made once.
    Ref<IyURL> getURL() override;

private:
    Ref<IyURL> _BaseURL;
    Ref<IyURL> _URL;
    Ref<IyChilkatFTPSFile> _ChilkatFTPSFile;
};

class CyFTPSFileSystemIterator : public CyFileSystemIterator {
public:
    // Lists the folder; a failure raises "%s\r\n\r\nCannot open the folder."
    // with the reason inside.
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
};

// Registers the back end under "ftps://".
void RegisterFTPSFileSystem();
