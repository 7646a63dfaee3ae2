#pragma once
// What the server and archive back ends share: they cannot lock (WebDAV
// overrides that), hide or write-protect a file, and refuse each with the
// same words, naming the protocol; their names are case-sensitive. Their
// listing entries' attributes, and the verbs of the back ends that reach
// their server through a cache of logged-on connections, are written here
// once for every protocol.

#include "IO/ADS_y.h"
#include "IO/FileSystem_y.h"
#include "IO/RenamingFileSystem_y.h"
#include "IO/URL_y.h"

#include <QString>
#include <QStringView>

#include <optional>

class CyRemoteFileSystem : public CyFileSystem {
public:
    void Lock(const Ref<IyURL> &URL) override;
    void Unlock(const Ref<IyURL> &URL, const QString &LockToken) override;
    void ToggleHiddenFileAttribute(const Ref<IyURL> &FileURL) override;
    void ToggleReadOnlyFileAttribute(const Ref<IyURL> &FileURL) override;
    bool getCaseSenstive() override { return true; }
    bool getHiddenFileAttributeSupport() override { return false; }
    bool getLockSupport() override { return false; }
    bool getReadOnlyFileAttributeSupport() override { return false; }
};

// The attributes of one entry of a server's or an archive's listing, read
// from the entry (its name, size, time and kind) that TSelf gives with
// ListedEntry(); nothing listed there is hidden, a link, locked, read-only
// or virtual. TSelf makes the entry's URL.
template <class TSelf> class TyListedEntryAttributes : public CyFileSystemAttributes {
public:
    bool getIsFolder() override { return Entry()->getIsFolder(); }
    bool getIsHidden() override { return false; }
    bool getIsLink() override { return false; }
    bool getIsLocked() override { return false; }
    bool getIsReadOnly() override { return false; }
    bool getIsVirtual() override { return false; }
    QString getDisplayName_UTF16LE_UNESCAPED() override { return Entry()->getName(); }
    QString getDisplayName_UTF16LE_UNESCAPED_UNIQUE() override { return Entry()->getName(); }
    QString getLockToken() override { return QString(); }
    Int64 getSize() override { return Entry()->getSize(); }
    Ref<IyUTCDateTime> getTimeLastWrite() override { return Entry()->getTimeLastWrite(); }

private:
    const auto &Entry() { return static_cast<TSelf &>(*this).ListedEntry(); }
};

// What a server's file names may not hold: control characters, the
// wildcards "*" and "?", and the separators "/" and "\". The rule of names
// made here (a new file, a rename).
bool IsValidServerFileNameExtCharacter(QChar Ch);

// Whether a URL of the server may name the file: any name that the server's
// listing lists (no control character, no "/"), carried escaped; a file
// whose name the rule above would not let one make is still reached.
bool IsValidServerURLFileNameExt(QStringView FileNameExt);

// What a question whether a file or folder exists answers when asking
// failed (no server, no log-on): no, as the file systems answer, unless the
// user cancelled.
template <class F> bool AnsweredQuietly(F Ask) {
    try {
        return Ask();
    } catch (const std::exception &E) {
        if (IsCancelledByUser(E))
            throw;
        return false;
    }
}

// The verbs a connection back end forwards, as a protocol's Check hears of
// them.
enum class TyServerVerb {
    svCreateFile,
    svCreateFolder,
    svDeleteFile,
    svDeleteFolder,
    svMoveFile,
    svMoveFolder,
    svWrite
};

// A back end whose every verb is the same verb of the connection that the
// protocol's cache holds for the verb's (first) URL. TProtocol gives
//   TID                  the file-system ID that URLToID makes;
//   With(URL, Do)        runs Do on the URL's connection and gives its result;
//   Check(FS, Verb, URL) raises what the protocol refuses that its server
//                        would not, on the open connection, before the verb
//                        changes anything.
// What differs between protocols (replacing a link, keeping attributes)
// stays in the protocol's own class.
template <class TProtocol>
class TyConnectionFileSystem : public CyRemoteFileSystem, public virtual IyRenamingFileSystem {
public:
    void CreateFile(const Ref<IyURL> &NewFileURL) override {
        Forward(TyServerVerb::svCreateFile, NewFileURL, [&](const auto &C) { C->CreateFile(NewFileURL); });
    }
    void CreateFolder(const Ref<IyURL> &NewFolderURL) override {
        Forward(TyServerVerb::svCreateFolder, NewFolderURL, [&](const auto &C) { C->CreateFolder(NewFolderURL); });
    }
    // Whatever DeleteReadOnly says: the server decides.
    void DeleteFile(const Ref<IyURL> &FileURL, bool) override {
        Forward(TyServerVerb::svDeleteFile, FileURL, [&](const auto &C) { C->DeleteFile(FileURL); });
    }
    void DeleteFolder(const Ref<IyURL> &FolderURL) override {
        Forward(TyServerVerb::svDeleteFolder, FolderURL, [&](const auto &C) { C->DeleteFolder(FolderURL); });
        WaitForFolderNonExisting(FolderURL);
    }
    void MoveFile(const Ref<IyURL> &FileURLFrom, const Ref<IyURL> &FileURLTo) override {
        Forward(TyServerVerb::svMoveFile, FileURLFrom, [&](const auto &C) { C->MoveFile(FileURLFrom, FileURLTo); });
    }
    void MoveFolder(const Ref<IyURL> &FolderURLFrom, const Ref<IyURL> &FolderURLTo) override {
        Forward(TyServerVerb::svMoveFolder, FolderURLFrom,
                [&](const auto &C) { C->MoveFolder(FolderURLFrom, FolderURLTo); });
    }
    // Asked of the server with no transfer and no listing (SFTP: a stat;
    // FTPS: SIZE and CWD): neither a download nor a listing, which a server
    // may lack or refuse in a folder it lets write, decides what a save does.
    bool FileExists(const Ref<IyURL> &FileURL) override {
        return AnsweredQuietly([&] {
            return FileURL->getIsFile() &&
                   TProtocol::With(FileURL, [&](const auto &C) { return C->FileExists(FileURL); });
        });
    }
    bool FolderExists(const Ref<IyURL> &FolderURL) override {
        return AnsweredQuietly([&] {
            return FolderURL->getIsFolder() &&
                   TProtocol::With(FolderURL, [&](const auto &C) { return C->FolderExists(FolderURL); });
        });
    }
    bool IsValidFileNameExtCharacter(QChar Ch) override { return IsValidServerFileNameExtCharacter(Ch); }
    bool IsValidFileNameExt(const QString &FileNameExt) override { return IsValidServerURLFileNameExt(FileNameExt); }
    // The server is not reached.
    Ref<IyFileSystemID> URLToID(const Ref<IyURL> &URL) override { return New<typename TProtocol::TID>(URL); }
    // The server gives no alternate data streams and no type.
    Ref<IyBufferedInputStream> OpenBufferedInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &ADSStore,
                                                       QString &MIME) override {
        ADSStore = nullptr;
        MIME.clear();
        return TProtocol::With(URL, [&](const auto &C) { return C->OpenBufferedInputStream(URL); });
    }
    Ref<IyInputStream> OpenInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &ADSStore, QString &MIME) override {
        ADSStore = nullptr;
        MIME.clear();
        return TProtocol::With(URL, [&](const auto &C) { return C->OpenInputStream(URL); });
    }
    Ref<IyRewindableInputStream> OpenRewindableInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &ADSStore,
                                                           QString &MIME) override {
        ADSStore = nullptr;
        MIME.clear();
        return TProtocol::With(URL, [&](const auto &C) { return C->OpenRewindableInputStream(URL); });
    }
    Ref<IyOutputStream> OpenOutputStream(const Ref<IyURL> &URL, const Ref<IyADSStore> &) override {
        return Forward(TyServerVerb::svWrite, URL, [&](const auto &C) { return C->OpenOutputStream(URL); });
    }
    bool getAtomicSave() override { return true; }
    // A protocol that can make a file only where none exists says so.
    Ref<IyOutputStream> OpenNewOutputStream(const Ref<IyURL> &) override { return nullptr; }
    // The folder-tree rename stays callable beside the URL one.
    using CyFileSystem::RenameFile;
    void RenameFile(const Ref<IyURL> &From, const Ref<IyURL> &To) override { MoveFile(From, To); }
    bool ReplaceFile(const Ref<IyURL> &, const Ref<IyURL> &, const TyReplaceableFile &) override { return false; }

private:
    // The connection is taken first: a server that cannot be reached says
    // so, not that the file is missing.
    template <class F> auto Forward(TyServerVerb Verb, const Ref<IyURL> &URL, F Do) {
        return TProtocol::With(URL, [&](const auto &Connection) {
            TProtocol::Check(*this, Verb, URL);
            return Do(Connection);
        });
    }
};

// The URL text of the entry Name in the folder Folder, made by appending when
// Name is plain (ASCII letters, digits, "-", "_" and inner dots, which no
// escaping or normalising changes) and Folder names a folder alone; empty
// otherwise, for the general way. A listing of thousands of entries spends
// most of its time checking and normalising each entry's full URL.
QString PlainChildURL(const Ref<IyURL> &Folder, QStringView Name, bool IsFolder);

// Whether the URL of a listed entry can be made: one whose name no URL
// carries (a file extension ending in a blank) is left out of its listing
// alone, and the folder's other entries are listed.
bool HasListedEntryURL(const Ref<IyFileSystemAttributes> &Entry);

// Whether an entry of a server's folder listing is one to show: a name that
// is one plain name in its folder (not empty, not "." or "..", no "/", no
// NUL or other control character) and a size, when the server gave one,
// that is not negative. Every remote listing drops the other entries, which
// would name a file elsewhere, break a command sent with the name, or
// confuse what is shown.
bool IsListableRemoteEntry(QStringView Name, std::optional<Int64> Size);
