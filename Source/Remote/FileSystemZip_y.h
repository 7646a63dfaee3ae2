#pragma once
// Files and folders inside ZIP archives through the file-system registry:
// "zip:" followed by the archive file's URL and the path inside. IDs, hosts
// and nodes wrap the URL's parts and never open the archive; everything that
// needs its content goes through the archive cache, and an iterator or
// stream holds one use of its archive until it is released.

#include "IO/FileSystemID_y.h"
#include "IO/FileSystem_y.h"
#include "Remote/ChilkatZipCache_y.h"
#include "Remote/FileSystemRemote_y.h"
#include "Remote/FileSystemURLIDs_y.h"

class CyZipFileSystem : public CyRemoteFileSystem {
public:
    void CreateFile(const Ref<IyURL> &NewFileURL) override;
    void CreateFolder(const Ref<IyURL> &NewFolderURL) override;
    void DeleteFile(const Ref<IyURL> &FileURL, bool DeleteReadOnly) override;
    void DeleteFolder(const Ref<IyURL> &FolderURL) override;
    // Inside one archive a new name; into another archive a copy, then the
    // source deleted (a folder is refused).
    // The stream copy, with the source's archive held until both streams are
    // done: the write-back at the last release raises here, not in a
    // stream's destructor, which would let a failed copy pass for made.
    void CopyFile(const Ref<IyURL> &FileURLFrom, const Ref<IyURL> &FileURLTo) override;
    void MoveFile(const Ref<IyURL> &FileURLFrom, const Ref<IyURL> &FileURLTo) override;
    void MoveFolder(const Ref<IyURL> &FolderURLFrom, const Ref<IyURL> &FolderURLTo) override;
    bool IsValidFileNameExtCharacter(QChar Ch) override;
    Ref<IyFileSystemID> URLToID(const Ref<IyURL> &URL) override;
    Ref<IyBufferedInputStream> OpenBufferedInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &ADSStore,
                                                       QString &MIME) override;
    Ref<IyInputStream> OpenInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &ADSStore, QString &MIME) override;
    Ref<IyRewindableInputStream> OpenRewindableInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &ADSStore,
                                                           QString &MIME) override;
    // Into a folder that exists; the entry reaches the file when the stream
    // is finished and no other use of the archive remains.
    Ref<IyOutputStream> OpenOutputStream(const Ref<IyURL> &URL, const Ref<IyADSStore> &ADSStore) override;
    bool getAtomicSave() override { return false; }
    // An entry of a local archive: its time and size in the archive's
    // directory (only the end records and the directory are read). An entry
    // of an archive on a server: the archive file's own stamp, asked of its
    // back end over the connection already open, since reading the
    // directory would download the whole archive; any change of the archive
    // then counts as a change of the entry.
    bool GetFileStamp(const Ref<IyURL> &FileURL, Ref<IyLocalDateTime> &LastWriteTime, Int64 &Size) override;
};

class CyZipFileSystemIterator;
using CyZipFileSystemID = TyURLFileSystemID<CyZipFileSystemIterator>;
using CyZipFileSystemIDHost = TyURLFileSystemIDHost<CyZipFileSystemID>;
using CyZipFileSystemIDNode = CyURLFileSystemIDNode;
using CyZipFileSystemIDNodes = CyURLFileSystemIDNodes;

class CyZipFileSystemAttributes : public TyListedEntryAttributes<CyZipFileSystemAttributes> {
public:
    explicit CyZipFileSystemAttributes(const Ref<IyChilkatZipItem> &ChilkatZipItem) : _ChilkatZipItem(ChilkatZipItem) {}
    Ref<IyURL> getURL() override { return _ChilkatZipItem->getLocation()->getURL(); }

private:
    friend class TyListedEntryAttributes<CyZipFileSystemAttributes>;
    const Ref<IyChilkatZipItem> &ListedEntry() const { return _ChilkatZipItem; }

    Ref<IyChilkatZipItem> _ChilkatZipItem;
};

// Holds one use of the archive in the cache from construction to release.
class TyZipCacheUse {
public:
    explicit TyZipCacheUse(const Ref<IyURL> &URL);
    // Gives the use back when Close was not called; a failure there is not
    // lost: the cache keeps the changes for the next close.
    ~TyZipCacheUse();
    TyZipCacheUse(const TyZipCacheUse &) = delete;
    TyZipCacheUse &operator=(const TyZipCacheUse &) = delete;
    // Gives the use back; the last one writes the archive and may raise.
    void Close();
    Ref<IyChilkatZip> Zip;
    Ref<IyChilkatZipLocation> Location;
    QString getRelativeURL() const { return Location->getFragment()->getAsRelativeURL(); }
};

class CyZipFileSystemIterator : public CyFileSystemIterator {
public:
    explicit CyZipFileSystemIterator(const Ref<IyURL> &URL)
        : _Use(URL), _ChilkatZipIterator(_Use.Zip->OpenIterator(_Use.getRelativeURL())) {}
    void Next() override { _ChilkatZipIterator->Next(); }
    bool getIsDone() override { return _ChilkatZipIterator->getIsDone(); }
    Ref<IyFileSystemIDNode> getCurrentIDNode() override;
    Ref<IyFileSystemAttributes> getCurrentAttributes() override {
        return New<CyZipFileSystemAttributes>(_ChilkatZipIterator->getCurrent());
    }

private:
    TyZipCacheUse _Use;
    Ref<IyChilkatZipIterator> _ChilkatZipIterator;
};

class CyZipFileSystemBufferedInputStream : public CyObject,
                                           public virtual IyRewindableInputStream,
                                           public virtual IyBufferedInputStream {
public:
    explicit CyZipFileSystemBufferedInputStream(const Ref<IyURL> &URL)
        : _Use(URL), _ChilkatZipBufferedInputStream(_Use.Zip->OpenBufferedInputStream(_Use.getRelativeURL())) {}
    Int64 Read(void *P, Int64 Count) override { return _ChilkatZipBufferedInputStream->Read(P, Count); }
    Int64 Seek(Int64 Where) override { return _ChilkatZipBufferedInputStream->Seek(Where); }
    void Rewind() override { Seek(0); }
    Int64 getCount() override { return _ChilkatZipBufferedInputStream->getCount(); }
    Int64 getCountToGo() override { return _ChilkatZipBufferedInputStream->getCountToGo(); }
    Int64 getWhere() override { return _ChilkatZipBufferedInputStream->getWhere(); }

private:
    TyZipCacheUse _Use;
    Ref<IyBufferedInputStream> _ChilkatZipBufferedInputStream;
};

class CyZipFileSystemOutputStream : public CyOutputStream, public virtual IyFinishable {
public:
    // Into a folder that exists, asked of the archive this stream holds, so
    // that saving reads the archive once.
    explicit CyZipFileSystemOutputStream(const Ref<IyURL> &URL)
        : _Use(URL), _ChilkatZipOutputStream(OpenInExistingFolder(URL)) {}
    void Write(const void *P, Int64 Count) override { _ChilkatZipOutputStream->Write(P, Count); }
    // Gives back the use; when it was the last, the archive is written and a
    // failure raises here (the changes stay in the cache).
    void Finish() override { _Use.Close(); }

private:
    Ref<IyOutputStream> OpenInExistingFolder(const Ref<IyURL> &URL);

    TyZipCacheUse _Use;
    Ref<IyOutputStream> _ChilkatZipOutputStream;
};

// Registers the back end under every "zip:" prefix (not "zip:ftps://").
void RegisterZipFileSystem();
// At program end: writes the archives still in use.
void FinalizeZipFileSystem();
