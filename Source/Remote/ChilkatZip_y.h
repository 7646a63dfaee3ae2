#pragma once
// One open ZIP archive, and the places in it. The archive's file is read by
// offsets: its directory is held in memory, an entry's data only while it
// is read, and new data of entries until it is written back. A place is the
// archive file's own URL plus the path inside, written two ways: the escaped
// relative URL ("/sub/a%20b.xml") and the name the archive stores
// ("sub/a b.xml"). Folders need no entry of their own: one exists while any
// entry lies below it.

#include "Collections/DateTime_y.h"
#include "IO/Streams_y.h"
#include "IO/URL_y.h"
#include "Remote/Chilkat_y.h"

#include <QMap>

#include <functional>
#include <memory>
#include <vector>

class IyChilkatZipLocationFragment : public virtual IyObject {
public:
    virtual QString getAsRelativeURL() = 0;
    virtual QString getAsZipName() = 0;
};

class CyChilkatZipLocationFragment : public CyObject, public virtual IyChilkatZipLocationFragment {
public:
    // Give one form and leave the other empty; both empty is the root.
    CyChilkatZipLocationFragment(const QString &RelativeURL, const QString &ZipName);
    QString getAsRelativeURL() override { return _RelativeURL; }
    QString getAsZipName() override { return _ZipName; }

private:
    QString _RelativeURL;
    QString _ZipName;
};

class IyChilkatZipLocation : public virtual IyObject {
public:
    virtual Ref<IyURL> getURL() = 0;
    virtual Ref<IyURL> getBaseURL() = 0;
    virtual Ref<IyChilkatZipLocationFragment> getFragment() = 0;
};

class CyChilkatZipLocation : public CyObject, public virtual IyChilkatZipLocation {
public:
    CyChilkatZipLocation(const Ref<IyURL> &BaseURL, const Ref<IyChilkatZipLocationFragment> &Fragment);
    // From a "zip:" URL: the first folder from the left whose extension is an
    // archive's is the archive. Raises file-not-found (code 3) when no folder
    // is one, or when the protocol has no "zip:" form.
    explicit CyChilkatZipLocation(const Ref<IyURL> &URL);
    Ref<IyURL> getURL() override { return _URL; }
    Ref<IyURL> getBaseURL() override { return _BaseURL; }
    Ref<IyChilkatZipLocationFragment> getFragment() override { return _Fragment; }

private:
    Ref<IyURL> _BaseURL;
    Ref<IyChilkatZipLocationFragment> _Fragment;
    Ref<IyURL> _URL;
};

class IyChilkatZipItem : public virtual IyObject {
public:
    virtual Ref<IyChilkatZipLocation> getLocation() = 0;
    virtual QString getName() = 0;
    virtual Int64 getSize() = 0;
    virtual Ref<IyUTCDateTime> getTimeLastWrite() = 0;
    virtual bool getIsFile() = 0;
    virtual bool getIsFolder() = 0;
};

class CyChilkatZipItem : public CyObject, public virtual IyChilkatZipItem {
public:
    CyChilkatZipItem(const Ref<IyChilkatZipLocation> &Location, const QString &Name, Int64 Size,
                     const Ref<IyUTCDateTime> &TimeLastWrite, bool IsFile, bool IsFolder)
        : _Location(Location), _Name(Name), _Size(Size), _TimeLastWrite(TimeLastWrite), _IsFile(IsFile),
          _IsFolder(IsFolder) {}
    // The location made from the archive's URL and the relative URL when it
    // is first asked for: a listing of thousands of entries parses no URL
    // for the items nobody opens.
    CyChilkatZipItem(const Ref<IyURL> &BaseURL, const QString &RelativeURL, const QString &Name, Int64 Size,
                     const Ref<IyUTCDateTime> &TimeLastWrite, bool IsFile, bool IsFolder)
        : _Name(Name), _Size(Size), _TimeLastWrite(TimeLastWrite), _IsFile(IsFile), _IsFolder(IsFolder),
          _BaseURL(BaseURL), _RelativeURL(RelativeURL) {}
    Ref<IyChilkatZipLocation> getLocation() override;
    QString getName() override { return _Name; }
    Int64 getSize() override { return _Size; }
    Ref<IyUTCDateTime> getTimeLastWrite() override { return _TimeLastWrite; }
    bool getIsFile() override { return _IsFile; }
    bool getIsFolder() override { return _IsFolder; }

private:
    Ref<IyChilkatZipLocation> _Location;
    QString _Name;
    Int64 _Size;
    Ref<IyUTCDateTime> _TimeLastWrite;
    bool _IsFile, _IsFolder;
    Ref<IyURL> _BaseURL;
    QString _RelativeURL;
};

class IyChilkatZipIterator : public virtual IyObject {
public:
    virtual void Next() = 0;
    virtual bool getIsDone() = 0;
    virtual Ref<IyChilkatZipItem> getCurrent() = 0;
};

// The children of a folder in the ordinal order of their escaped names.
class CyChilkatZipIterator : public CyObject, public virtual IyChilkatZipIterator {
public:
    explicit CyChilkatZipIterator(QMap<QString, Ref<IyChilkatZipItem>> Items) : _ZipItems(std::move(Items)) {
        _Current = _ZipItems.cbegin();
    }
    void Next() override { ++_Current; }
    bool getIsDone() override { return _Current == _ZipItems.cend(); }
    Ref<IyChilkatZipItem> getCurrent() override { return _Current.value(); }

private:
    QMap<QString, Ref<IyChilkatZipItem>> _ZipItems;
    QMap<QString, Ref<IyChilkatZipItem>>::const_iterator _Current;
};

class IyChilkatZip : public virtual IyObject {
public:
    virtual void Write() = 0;
    virtual void CreateFile(const QString &RelativeURL) = 0;
    virtual void CreateFolder(const QString &RelativeURL) = 0;
    virtual void DeleteFile(const QString &RelativeURL) = 0;
    virtual void DeleteFolder(const QString &RelativeURL) = 0;
    virtual void MoveFile(const QString &RelativeURLFrom, const QString &RelativeURLTo) = 0;
    virtual void MoveFolder(const QString &RelativeURLFrom, const QString &RelativeURLTo) = 0;
    virtual bool FileExists(const QString &RelativeURL) = 0;
    virtual bool FolderExists(const QString &RelativeURL) = 0;
    virtual Ref<IyChilkatZipIterator> OpenIterator(const QString &RelativeURL) = 0;
    virtual Ref<IyBufferedInputStream> OpenBufferedInputStream(const QString &RelativeURL) = 0;
    virtual Ref<IyRewindableInputStream> OpenRewindableInputStream(const QString &RelativeURL) = 0;
    virtual Ref<IyOutputStream> OpenOutputStream(const QString &RelativeURL) = 0;
    virtual QString RelativeURLToZipName(const QString &RelativeURL) = 0;
    virtual QString ZipNameToRelativeURL(const QString &ZipName) = 0;
    virtual Ref<IyURL> getBaseURL() = 0;
    // Something changed since the archive was read or last written.
    virtual bool getMustWrite() = 0;
    // Write at program end, when nothing can hold the changes afterwards: on
    // failure they are kept in a copy of the new archive beside it (or in
    // the temporary folder), and the message names that copy.
    virtual void WriteAtEnd() = 0;
};

// How much an archive may unpack to: one entry, and all entries together as
// the archive declares them. Past either the archive or entry is refused
// before anything is unpacked, so a small archive that claims petabytes
// costs nothing. An entry is unpacked only when it is opened, and then to
// no more than Ratio times its packed size once it is past RatioFrom bytes:
// documents pack to a tenth or so, a bomb of repeated bytes to a
// thousandth, which would make a small download cost gigabytes of memory.
struct TyZipSizeCaps {
    Int64 Entry = Int64(2) << 30;
    Int64 Total = Int64(64) << 30;
    Int64 RatioFrom = Int64(64) << 20;
    Int64 Ratio = 200;
};

// How far reading or writing an archive has come, shown by the GUI, which
// installs these at start-up (none until then). Begin and End bracket one
// reading or writing of an archive (Archive: its display form); Step hears
// the bytes done of the total (-1 when unknown) and answers false once the
// user cancelled.
struct TyZipProgressHooks {
    std::function<void(const QString &Archive, bool Writing)> Begin;
    std::function<bool(Int64 Done, Int64 Total)> Step;
    std::function<void()> End;
};
// Returns the hooks in place before.
TyZipProgressHooks SetZipProgressHooks(TyZipProgressHooks Hooks);

class TyZipProgressScope;
struct TyZipNewArchive;

class CyChilkatZip : public CyObject, public virtual IyChilkatZip {
public:
    // Opens the archive file at URL (its own protocol, no "zip:") and reads
    // its directory. A local file is read where it lies; any other is
    // downloaded once into an unnamed temporary file, held while the archive
    // is open.
    explicit CyChilkatZip(const Ref<IyURL> &URL);
    ~CyChilkatZip() override;

    // Writes the archive through a temporary file that then replaces it, only
    // when something changed. On failure the changes stay here (MustWrite
    // stays set) and the message says so.
    void Write() override;
    void CreateFile(const QString &RelativeURL) override;
    void CreateFolder(const QString &RelativeURL) override;
    void DeleteFile(const QString &RelativeURL) override;
    void DeleteFolder(const QString &RelativeURL) override;
    void MoveFile(const QString &RelativeURLFrom, const QString &RelativeURLTo) override;
    void MoveFolder(const QString &RelativeURLFrom, const QString &RelativeURLTo) override;
    bool FileExists(const QString &RelativeURL) override;
    bool FolderExists(const QString &RelativeURL) override;
    Ref<IyChilkatZipIterator> OpenIterator(const QString &RelativeURL) override;
    Ref<IyBufferedInputStream> OpenBufferedInputStream(const QString &RelativeURL) override;
    Ref<IyRewindableInputStream> OpenRewindableInputStream(const QString &RelativeURL) override;
    Ref<IyOutputStream> OpenOutputStream(const QString &RelativeURL) override;
    QString RelativeURLToZipName(const QString &RelativeURL) override;
    QString ZipNameToRelativeURL(const QString &ZipName) override;
    Ref<IyURL> getBaseURL() override { return _BaseURL; }
    bool getMustWrite() override { return _MustWrite; }
    void WriteAtEnd() override;

    // Tests only: other caps than the program's; returns the previous ones.
    static TyZipSizeCaps SetSizeCaps(const TyZipSizeCaps &Caps);

    // An entry: as read (still in the archive read) or with new data.
    struct TyEntry {
        TyZipRawEntry Raw;
        bool Changed = false;
        QByteArray Data;
    };

private:
    // The entries whose names start with Prefix, by their place in
    // _Entries, in archive order.
    std::vector<size_t> NamesStartingWith(const QString &Prefix);
    std::shared_ptr<TyEntry> Find(const QString &ZipName);
    std::shared_ptr<TyEntry> Append(const QString &ZipName);
    void Remove(const std::shared_ptr<TyEntry> &Entry);
    void KeepParent(const QString &ParentRelativeURL);
    QByteArray EntryData(const QString &RelativeURL);
    QString SafeZipName(const QString &RelativeURL);
    std::unique_ptr<TyZipNewArchive> NewArchive(TyZipProgressScope &Progress);
    QByteArray ArchiveBytesEntryByEntry(TyZipProgressScope &Progress);
    void WriteArchive(const TyZipNewArchive &Archive, TyZipProgressScope &Progress);
    void ReadAgain();
    QString WriteRescueCopy(const TyZipNewArchive &Archive);

    Ref<IyURL> _BaseURL;
    std::unique_ptr<TyZipArchiveReader> _Reader;
    std::vector<std::shared_ptr<TyEntry>> _Entries;
    // Places in _Entries in the ordinal order of the names (archive order
    // among equal ones), so that a lookup or a folder's listing reads only
    // its own names; made again after any name changed.
    std::vector<size_t> _ByName;
    bool _ByNameValid = false;
    bool _MustWrite = false;
};

// Whether a name as an archive stores it is safe to hand out: no leading
// "/" and no "." or ".." segment that would lead outside the archive's tree.
bool IsSafeZipName(const QString &ZipName);
