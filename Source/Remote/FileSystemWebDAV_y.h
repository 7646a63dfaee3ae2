#pragma once
// Files and folders on WebDAV servers ("http://" and "https://"): every
// operation is one or a few requests (GET, PUT, MKCOL, DELETE, COPY, MOVE,
// LOCK, UNLOCK, PROPFIND of depth 1, or 0 to ask whether a file or folder is
// there); the back end keeps no state between
// them. A folder is listed whole when its iterator is made.

#include "IO/FileSystem_y.h"
#include "IO/RenamingFileSystem_y.h"
#include "Remote/ChilkatHTTP_y.h"
#include "Remote/FileSystemRemote_y.h"
#include "Remote/FileSystemURLIDs_y.h"

#include <vector>

class CyWebDAVFileSystem : public CyRemoteFileSystem, public virtual IyRenamingFileSystem {
public:
    std::optional<TyReplaceableFile> getCanReplaceFile(const Ref<IyURL> &URL) override {
        return FileExists(URL) ? std::optional(TyReplaceableFile{}) : std::nullopt;
    }
    // The server keeps none a new file would lack.
    void KeepFileAttributes(const Ref<IyURL> &, const TyReplaceableFile &, const Ref<IyURL> &) override {}
    // Every PUT may replace a file.
    Ref<IyOutputStream> OpenNewOutputStream(const Ref<IyURL> &) override { return nullptr; }
    // The folder-tree rename stays callable beside the URL one.
    using CyFileSystem::RenameFile;
    void RenameFile(const Ref<IyURL> &From, const Ref<IyURL> &To) override { MoveFile(From, To); }
    // A MOVE over a file deletes it first on some servers.
    bool ReplaceFile(const Ref<IyURL> &, const Ref<IyURL> &, const TyReplaceableFile &) override { return false; }
    void CreateFile(const Ref<IyURL> &NewFileURL) override;
    void CreateFolder(const Ref<IyURL> &NewFolderURL) override;
    void DeleteFile(const Ref<IyURL> &FileURL, bool DeleteReadOnly) override;
    void DeleteFolder(const Ref<IyURL> &FolderURL) override;
    // Made by the server; no data passes through the program.
    void CopyFile(const Ref<IyURL> &FileURLFrom, const Ref<IyURL> &FileURLTo) override;
    void MoveFile(const Ref<IyURL> &FileURLFrom, const Ref<IyURL> &FileURLTo) override;
    void MoveFolder(const Ref<IyURL> &FolderURLFrom, const Ref<IyURL> &FolderURLTo) override;
    void Lock(const Ref<IyURL> &URL) override;
    void Unlock(const Ref<IyURL> &URL, const QString &LockToken) override;
    // A PROPFIND of depth 0: nothing of the file is sent.
    bool FileExists(const Ref<IyURL> &FileURL) override;
    bool FolderExists(const Ref<IyURL> &FolderURL) override;
    // The time of last write and the size a PROPFIND of depth 0 gives
    // (getlastmodified, getcontentlength), so that a document is told of
    // another user's change; the user is never asked for a password here,
    // and an answer without both is no stamp.
    bool GetFileStamp(const Ref<IyURL> &FileURL, Ref<IyLocalDateTime> &LastWriteTime, Int64 &Size) override;
    bool IsValidFileNameExtCharacter(QChar Ch) override;
    bool IsValidFileNameExt(const QString &FileNameExt) override { return IsValidServerURLFileNameExt(FileNameExt); }
    Ref<IyFileSystemID> URLToID(const Ref<IyURL> &URL) override;
    Ref<IyBufferedInputStream> OpenBufferedInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &ADSStore,
                                                       QString &MIME) override;
    Ref<IyInputStream> OpenInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &ADSStore, QString &MIME) override;
    Ref<IyRewindableInputStream> OpenRewindableInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &ADSStore,
                                                           QString &MIME) override;
    // The bytes go in one PUT when the stream is finished.
    Ref<IyOutputStream> OpenOutputStream(const Ref<IyURL> &URL, const Ref<IyADSStore> &ADSStore) override;
    bool getAtomicSave() override { return true; }
    bool getLockSupport() override { return true; }
};

class CyWebDAVFileSystemIterator;
using CyWebDAVFileSystemID = TyURLFileSystemID<CyWebDAVFileSystemIterator>;
using CyWebDAVFileSystemIDHost = TyURLFileSystemIDHost<CyWebDAVFileSystemID>;
using CyWebDAVFileSystemIDNode = CyURLFileSystemIDNode;
using CyWebDAVFileSystemIDNodes = CyURLFileSystemIDNodes;

// One entry of a PROPFIND answer: its "response" element, read on demand.
class CyWebDAVFileSystemAttributes : public CyFileSystemAttributes {
public:
    CyWebDAVFileSystemAttributes(const Ref<IyURL> &BaseURL, const Ref<IyDOMNode> &XMLDOMNode)
        : _BaseURL(BaseURL), _XMLDOMNode(XMLDOMNode) {}
    bool getIsFolder() override;
    bool getIsHidden() override { return false; }
    bool getIsLink() override { return false; }
    bool getIsLocked() override { return !getLockToken().isEmpty(); }
    bool getIsReadOnly() override { return false; }
    bool getIsVirtual() override { return false; }
    QString getDisplayName_UTF16LE_UNESCAPED() override;
    QString getDisplayName_UTF16LE_UNESCAPED_UNIQUE() override { return getDisplayName_UTF16LE_UNESCAPED(); }
    QString getLockToken() override;
    // -1 when the answer gives none.
    Int64 getSize() override;
    // The empty time when the answer gives none that reads.
    Ref<IyUTCDateTime> getTimeLastWrite() override;
    // The href resolved against the folder; it carries the folder's user
    // name only when it lies on the folder's own server.
    Ref<IyURL> getURL() override;

private:
    // The text of the first "DAV:" element along Path, trimmed.
    QString Text(const QStringList &Path);

    Ref<IyURL> _BaseURL;
    Ref<IyURL> _URL;
    Ref<IyDOMNode> _XMLDOMNode;
};

class CyWebDAVFileSystemIterator : public CyFileSystemIterator {
public:
    // Lists the folder; any failure raises "%s\r\n\r\nCannot open the
    // folder." with the reason inside.
    explicit CyWebDAVFileSystemIterator(const Ref<IyURL> &URL);
    void Next() override { ++_CurrentIndex; }
    bool getIsDone() override { return _CurrentIndex >= int32_t(_XMLDOMNodes.size()); }
    Ref<IyFileSystemIDNode> getCurrentIDNode() override;
    Ref<IyFileSystemAttributes> getCurrentAttributes() override { return _XMLDOMNodes[size_t(_CurrentIndex)]; }

private:
    void List();

    int32_t _CurrentIndex = 0;
    Ref<IyURL> _URL;
    Ref<IyDOMDocument> _XMLDOMDocument;
    std::vector<Ref<IyFileSystemAttributes>> _XMLDOMNodes;
};

// Raises "Invalid WebDAV response.\r\n" with the method and the status.
[[noreturn]] void RaiseInvalidWebDAVResponse(const QString &Method, const Ref<IyChilkatHTTPResponse> &Response);

// Registers the back end under "http://" and "https://".
void RegisterWebDAVFileSystem();
