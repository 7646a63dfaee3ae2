#pragma once
// Files and folders of "sftp://" URLs through the file-system registry. Every
// operation works on the connection that the SFTP cache holds for the URL's
// user, host and port; a connection found lost is renewed once. IDs, hosts
// and nodes wrap the URL's parts and never reach the server.

#include "IO/FileSystemID_y.h"
#include "IO/FileSystem_y.h"
#include "IO/RenamingFileSystem_y.h"
#include "Remote/ChilkatSFTP_y.h"
#include "Remote/FileSystemRemote_y.h"
#include "Remote/FileSystemURLIDs_y.h"

#include <optional>

class CySFTPFileSystemIterator;
using CySFTPFileSystemID = TyURLFileSystemID<CySFTPFileSystemIterator>;
using CySFTPFileSystemIDHost = TyURLFileSystemIDHost<CySFTPFileSystemID>;
using CySFTPFileSystemIDNode = CyURLFileSystemIDNode;
using CySFTPFileSystemIDNodes = CyURLFileSystemIDNodes;

// The SFTP connection of a URL, renewed once when found lost; the server
// refuses by itself all that the back end must refuse.
struct TySFTPProtocol {
    using TID = CySFTPFileSystemID;
    template <class F> static auto With(const Ref<IyURL> &URL, F Do) { return WithSFTPConnection(URL, std::move(Do)); }
    static void Check(IyFileSystem &, TyServerVerb, const Ref<IyURL> &) {}
};

class CySFTPFileSystem : public TyConnectionFileSystem<TySFTPProtocol> {
public:
    // A regular file, not a symbolic link, by one lstat, with its mode bits.
    std::optional<TyReplaceableFile> getCanReplaceFile(const Ref<IyURL> &URL) override;
    // The mode bits Seen holds, else those of Old.
    void KeepFileAttributes(const Ref<IyURL> &Old, const TyReplaceableFile &Seen, const Ref<IyURL> &New) override;
    Ref<IyOutputStream> OpenNewOutputStream(const Ref<IyURL> &URL) override;
    // By one stat over the connection already open for the URL (the one its
    // document was read or saved through), so that a document of another
    // user's change is told of it; without an open connection, or on a lost
    // one, it raises: a page shown or a save's check never logs on anew nor
    // waits for a server that went away.
    bool GetFileStamp(const Ref<IyURL> &FileURL, Ref<IyLocalDateTime> &LastWriteTime, Int64 &Size) override;
    void RenameFile(const Ref<IyURL> &From, const Ref<IyURL> &To) override;
    // Where the server has OpenSSH's "posix-rename@openssh.com" and Seen
    // holds To's mode, which is set in the same round trip.
    bool ReplaceFile(const Ref<IyURL> &From, const Ref<IyURL> &To, const TyReplaceableFile &Seen) override;
};

class CySFTPFileSystemAttributes : public TyListedEntryAttributes<CySFTPFileSystemAttributes> {
public:
    CySFTPFileSystemAttributes(const Ref<IyURL> &BaseURL, const Ref<IyChilkatSFTPFile> &ChilkatSFTPFile)
        : _BaseURL(BaseURL), _ChilkatSFTPFile(ChilkatSFTPFile) {}
    // The folder's URL and the entry's name escaped as UTF-8, with "/" for a
    // folder; made once.
    Ref<IyURL> getURL() override;

private:
    friend class TyListedEntryAttributes<CySFTPFileSystemAttributes>;
    const Ref<IyChilkatSFTPFile> &ListedEntry() const { return _ChilkatSFTPFile; }

    Ref<IyURL> _BaseURL;
    Ref<IyURL> _URL;
    Ref<IyChilkatSFTPFile> _ChilkatSFTPFile;
};

// The listing is read once, when the iterator is made (without "." and
// "..", which the connection's folder leaves out); an entry whose name no
// URL carries is skipped (the folder's other entries are still listed).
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
    Ref<IyFileSystemAttributes> _Current;
};

// Registers the back end for "sftp://".
void RegisterSFTPFileSystem();
// At program end: the connections are closed while the program still runs
// (a stream still held keeps its own).
void FinalizeSFTPFileSystem();
