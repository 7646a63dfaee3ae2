#pragma once
// Files and folders of "sftp://" URLs through the file-system registry. Every
// operation works on the connection that the SFTP cache holds for the URL's
// user, host and port; a connection found lost is renewed once. IDs, hosts
// and nodes wrap the URL's parts and never reach the server.

#include "IO/FileSystemID_y.h"
#include "IO/FileSystem_y.h"
#include "IO/Remote/ChilkatSFTP_y.h"
#include "IO/Remote/FileSystemRemote_y.h"
#include "IO/Remote/FileSystemURLIDs_y.h"
#include "IO/RenamingFileSystem_y.h"

class CySFTPFileSystem : public CyRemoteFileSystem, public virtual IyRenamingFileSystem {
public:
    // Not a symbolic link.
    bool getCanReplaceFile(const Ref<IyURL> &URL) override;
    // The mode bits.
    void KeepFileAttributes(const Ref<IyURL> &Old, const Ref<IyURL> &New) override;
    void CreateFile(const Ref<IyURL> &NewFileURL) override;
    void CreateFolder(const Ref<IyURL> &NewFolderURL) override;
    // Whatever DeleteReadOnly says: the server decides.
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
    Ref<IyOutputStream> OpenOutputStream(const Ref<IyURL> &URL, const Ref<IyADSStore> &ADSStore) override;
    bool getAtomicSave() override { return true; }
};

class CySFTPFileSystemIterator;
using CySFTPFileSystemID = TyURLFileSystemID<CySFTPFileSystemIterator>;
using CySFTPFileSystemIDHost = TyURLFileSystemIDHost<CySFTPFileSystemID>;
using CySFTPFileSystemIDNode = CyURLFileSystemIDNode;
using CySFTPFileSystemIDNodes = CyURLFileSystemIDNodes;

class CySFTPFileSystemAttributes : public CyFileSystemAttributes {
public:
    CySFTPFileSystemAttributes(const Ref<IyURL> &BaseURL, const Ref<IyChilkatSFTPFile> &ChilkatSFTPFile)
        : _BaseURL(BaseURL), _ChilkatSFTPFile(ChilkatSFTPFile) {}
    bool getIsFolder() override { return _ChilkatSFTPFile->getIsFolder(); }
    bool getIsHidden() override { return false; }
    bool getIsLink() override { return false; }
    bool getIsLocked() override { return false; }
    bool getIsReadOnly() override { return false; }
    bool getIsVirtual() override { return false; }
    QString getDisplayName_UTF16LE_UNESCAPED() override { return _ChilkatSFTPFile->getName(); }
    QString getDisplayName_UTF16LE_UNESCAPED_UNIQUE() override { return _ChilkatSFTPFile->getName(); }
    QString getLockToken() override { return QString(); }
    Int64 getSize() override { return _ChilkatSFTPFile->getSize(); }
    Ref<IyUTCDateTime> getTimeLastWrite() override { return _ChilkatSFTPFile->getTimeLastWrite(); }
    // The folder's URL and the entry's name escaped as UTF-8, with "/" for a
    // folder.
    Ref<IyURL> getURL() override;

private:
    Ref<IyURL> _BaseURL;
    Ref<IyChilkatSFTPFile> _ChilkatSFTPFile;
};

// The listing is read once, when the iterator is made; "." and ".." are
// skipped.
class CySFTPFileSystemIterator : public CyFileSystemIterator {
public:
    // Raises "%s\r\n\r\nCannot open the folder." around the server's error.
    explicit CySFTPFileSystemIterator(const Ref<IyURL> &URL);
    void Next() override;
    bool getIsDone() override { return _ChilkatSFTPCurrent >= _ChilkatSFTPFolder->getCount(); }
    Ref<IyFileSystemIDNode> getCurrentIDNode() override;
    Ref<IyFileSystemAttributes> getCurrentAttributes() override;

private:
    Ref<IyURL> _URL;
    int32_t _ChilkatSFTPCurrent = -1;
    Ref<IyChilkatSFTPFolder> _ChilkatSFTPFolder;
};

// Registers the back end for "sftp://".
void RegisterSFTPFileSystem();
// At program end: the connections are closed while the program still runs
// (a stream still held keeps its own).
void FinalizeSFTPFileSystem();
