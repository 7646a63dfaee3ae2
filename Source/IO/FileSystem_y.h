#pragma once
// Every file and folder operation of the program goes through one registry,
// FileSystems(). It maps the protocol prefix of a URL ("file:///",
// "shell://", "sftp://", "zip:file:///", ...) to the back end serving it and
// hands each operation on, adding what every caller relies on: syntax checks
// of the URLs, validation of new names, the wait cursor, change notices to
// the windows showing folders, the trace of opened files, and error texts of
// its own that keep the back end's exception as the inner one.
//
// Back ends derive from CyFileSystem, which builds copy, rename, existence
// tests, name checks and display information on the back end's primitives.
// Lookup is by the exact prefix, case-sensitive.

#include "Collections/DateTime_y.h"
#include "Collections/Exception_y.h"
#include "Collections/Fast/FastMap_y.h"
#include "IO/FileSystemID_y.h"
#include "IO/Streams_y.h"
#include "IO/URL_y.h"

#include <mutex>

// The result code an unknown protocol raises with (URL-moniker "unknown protocol").
inline constexpr int32_t cErrorUnknownProtocol = int32_t(0x800C000D);

// The result code of a log-on or certificate question the user refused
// (Cancel or No). Such a failure ends what asked: the checks that answer
// "is it there?" pass it on instead of answering no, so that nothing asks the
// same question again at once.
inline constexpr int32_t cErrorCancelledByUser = int32_t(0x800704C7);
inline bool IsCancelledByUser(const std::exception &E) { return GetExceptionFirstCode(E) == cErrorCancelledByUser; }

// The window that asked for a change (null for none): a message window
// (TyWindowHandle of Services/WindowHandle_y.h) that hears of the
// change at once.
class QObject;
using TyFileSystemWnd = QObject *;

class IyADSStore;

class IyFileSystem : public virtual IyObject {
public:
    virtual void CreateFile(const Ref<IyURL> &NewFileURL) = 0;
    virtual void CreateFolder(const Ref<IyURL> &NewFolderURL) = 0;
    // A read-only file only when DeleteReadOnly is true.
    virtual void DeleteFile(const Ref<IyURL> &FileURL, bool DeleteReadOnly) = 0;
    // The folder must be empty.
    virtual void DeleteFolder(const Ref<IyURL> &FolderURL) = 0;
    // Never over an existing target.
    virtual void CopyFile(const Ref<IyURL> &FileURLFrom, const Ref<IyURL> &FileURLTo) = 0;
    virtual void MoveFile(const Ref<IyURL> &FileURLFrom, const Ref<IyURL> &FileURLTo) = 0;
    virtual void MoveFolder(const Ref<IyURL> &FolderURLFrom, const Ref<IyURL> &FolderURLTo) = 0;
    virtual void RenameFile(const Ref<IyFileSystemID> &ParentFolderID, const Ref<IyFileSystemIDNode> &ChildFileIDNode,
                            const QString &NewFileNameExt, bool FileExtMayBeMissing) = 0;
    virtual void RenameFolder(const Ref<IyFileSystemID> &ParentFolderID,
                              const Ref<IyFileSystemIDNode> &ChildFolderIDNode, const QString &NewFolderName) = 0;
    virtual void Lock(const Ref<IyURL> &URL) = 0;
    virtual void Unlock(const Ref<IyURL> &URL, const QString &LockToken) = 0;
    virtual void ToggleHiddenFileAttribute(const Ref<IyURL> &FileURL) = 0;
    virtual void ToggleReadOnlyFileAttribute(const Ref<IyURL> &FileURL) = 0;
    // The existence tests answer false on any error.
    virtual bool FileExists(const Ref<IyURL> &FileURL) = 0;
    virtual bool FileExistsAsFolder(const Ref<IyURL> &FileURL) = 0;
    virtual bool FolderExists(const Ref<IyURL> &FolderURL) = 0;
    virtual bool FolderExistsAsFile(const Ref<IyURL> &FolderURL) = 0;
    // The time of last write and the size of a file; false when there is no
    // such file. A back end that cannot tell raises "Protocol does not support ...".
    virtual bool GetFileStamp(const Ref<IyURL> &FileURL, Ref<IyLocalDateTime> &LastWriteTime, Int64 &Size) = 0;
    virtual bool FolderIsEmpty(const Ref<IyURL> &FolderURL) = 0;
    // True when every character passes IsValidFileNameExtCharacter; an empty name is valid.
    virtual bool IsValidFileNameExt(const QString &FileNameExt) = 0;
    virtual bool IsValidFileNameExtCharacter(QChar Ch) = 0;
    // False for an empty name, else every character must pass IsValidFolderCharacter.
    virtual bool IsValidFolder(const QString &Folder) = 0;
    virtual bool IsValidFolderCharacter(QChar Ch) = 0;
    // The folder part of a URL ("/a/b/"): every name a "/" ends, after the first, must pass IsValidFolder.
    virtual bool IsValidFolders(const QString &Folders) = 0;
    virtual void GetFileInfo_UTF16LE_UNESCAPED(const Ref<IyFileSystemID> &FileSystemID,
                                               QString &DisplayName_UTF16LE_UNESCAPED,
                                               QString &DisplayName_UTF16LE_UNESCAPED_UNIQUE, int32_t &ImageIndex,
                                               int32_t &SelectedImageIndex, bool &IsFolder) = 0;
    virtual Ref<IyFileSystemID> URLToID(const Ref<IyURL> &URL) = 0;
    // The opens return a stream at the start of the content; when ADSStore
    // holds a store it receives the file's alternate data streams. MIME is
    // the content's type as the back end knows it (may be empty).
    virtual Ref<IyBufferedInputStream> OpenBufferedInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &ADSStore,
                                                               QString &MIME) = 0;
    virtual Ref<IyInputStream> OpenInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &ADSStore, QString &MIME) = 0;
    virtual Ref<IyRewindableInputStream> OpenRewindableInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &ADSStore,
                                                                   QString &MIME) = 0;
    // Creates or replaces the file; the content is complete when the stream
    // is finished (IyFinishable) or its last reference goes.
    virtual Ref<IyOutputStream> OpenOutputStream(const Ref<IyURL> &URL, const Ref<IyADSStore> &ADSStore) = 0;
    virtual bool getAtomicSave() = 0;
    virtual bool getCaseSenstive() = 0;
    virtual bool getHiddenFileAttributeSupport() = 0;
    virtual bool getLockSupport() = 0;
    virtual bool getReadOnlyFileAttributeSupport() = 0;
};

// Base class of the back ends. The primitive operations that a back end
// does not supply raise "Protocol does not support ..."; the capabilities
// answer false.
class CyFileSystem : public CyObject, public virtual IyFileSystem {
public:
    void CreateFile(const Ref<IyURL> &NewFileURL) override;
    void CreateFolder(const Ref<IyURL> &NewFolderURL) override;
    void DeleteFile(const Ref<IyURL> &FileURL, bool DeleteReadOnly) override;
    void DeleteFolder(const Ref<IyURL> &FolderURL) override;
    // Through streams, with the source's alternate data streams.
    void CopyFile(const Ref<IyURL> &FileURLFrom, const Ref<IyURL> &FileURLTo) override;
    void MoveFile(const Ref<IyURL> &FileURLFrom, const Ref<IyURL> &FileURLTo) override;
    void MoveFolder(const Ref<IyURL> &FolderURLFrom, const Ref<IyURL> &FolderURLTo) override;
    // The defaults take the IDs' data as IyURL and IyURLNode and move.
    void RenameFile(const Ref<IyFileSystemID> &ParentFolderID, const Ref<IyFileSystemIDNode> &ChildFileIDNode,
                    const QString &NewFileNameExt, bool FileExtMayBeMissing) override;
    void RenameFolder(const Ref<IyFileSystemID> &ParentFolderID, const Ref<IyFileSystemIDNode> &ChildFolderIDNode,
                      const QString &NewFolderName) override;
    void Lock(const Ref<IyURL> &URL) override;
    void Unlock(const Ref<IyURL> &URL, const QString &LockToken) override;
    void ToggleHiddenFileAttribute(const Ref<IyURL> &FileURL) override;
    void ToggleReadOnlyFileAttribute(const Ref<IyURL> &FileURL) override;
    bool FileExists(const Ref<IyURL> &FileURL) override;
    bool FileExistsAsFolder(const Ref<IyURL> &FileURL) override;
    bool FolderExists(const Ref<IyURL> &FolderURL) override;
    bool FolderExistsAsFile(const Ref<IyURL> &FolderURL) override;
    bool GetFileStamp(const Ref<IyURL> &FileURL, Ref<IyLocalDateTime> &LastWriteTime, Int64 &Size) override;
    bool FolderIsEmpty(const Ref<IyURL> &FolderURL) override;
    // After asking a server to delete: returns at once for files; waits until
    // the folder is gone, asking every 250 ms, and raises "The folder "%s"
    // still exists after %d seconds." past the time limit.
    virtual void WaitForFileNonExisting(const Ref<IyURL> &FileURL);
    virtual void WaitForFolderNonExisting(const Ref<IyURL> &FolderURL);
    void WaitForFolderNonExisting(const Ref<IyURL> &FolderURL, int32_t TimeLimitMS);
    bool IsValidFileNameExt(const QString &FileNameExt) override;
    bool IsValidFolder(const QString &Folder) override;
    bool IsValidFolderCharacter(QChar Ch) override;
    bool IsValidFolders(const QString &Folders) override;
    void GetFileInfo_UTF16LE_UNESCAPED(const Ref<IyFileSystemID> &FileSystemID, QString &DisplayName_UTF16LE_UNESCAPED,
                                       QString &DisplayName_UTF16LE_UNESCAPED_UNIQUE, int32_t &ImageIndex,
                                       int32_t &SelectedImageIndex, bool &IsFolder) override;
    Ref<IyFileSystemID> URLToID(const Ref<IyURL> &URL) override;
    Ref<IyBufferedInputStream> OpenBufferedInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &ADSStore,
                                                       QString &MIME) override;
    Ref<IyInputStream> OpenInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &ADSStore, QString &MIME) override;
    Ref<IyRewindableInputStream> OpenRewindableInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &ADSStore,
                                                           QString &MIME) override;
    Ref<IyOutputStream> OpenOutputStream(const Ref<IyURL> &URL, const Ref<IyADSStore> &ADSStore) override;
    bool getAtomicSave() override { return false; }
    bool getHiddenFileAttributeSupport() override { return false; }
    bool getLockSupport() override { return false; }
    bool getReadOnlyFileAttributeSupport() override { return false; }

    static constexpr int32_t cWaitForNonExistingLimitMS = 30000;

protected:
    // "Protocol "%s" does not support %s." for the URL's protocol.
    [[noreturn]] static void RaiseNotSupported(const Ref<IyURL> &URL, const QString &What);
};

class IyFileSystems : public virtual IyObject {
public:
    // Each raises "%s\r\n\r\nCannot create the file." with the typed name and
    // the cause as inner exception; nothing is notified after a failure.
    virtual void CreateFile(const Ref<IyFileSystemID> &ParentFolderID, const QString &NewFileName,
                            TyFileSystemWnd Wnd) = 0;
    virtual void CreateFolder(const Ref<IyFileSystemID> &ParentFolderID, const QString &NewFolderName,
                              TyFileSystemWnd Wnd) = 0;
    virtual void DeleteFile(const Ref<IyURL> &FileURL, bool DeleteReadOnly, TyFileSystemWnd Wnd) = 0;
    // Only an empty folder is deleted ("Folder is not empty.").
    virtual void DeleteFolder(const Ref<IyURL> &FolderURL, TyFileSystemWnd Wnd) = 0;
    // Within one host; a URL onto itself does nothing.
    virtual void CopyFile(const Ref<IyURL> &FileURLFrom, const Ref<IyURL> &FileURLTo, TyFileSystemWnd Wnd) = 0;
    // Between any two back ends, through streams.
    virtual void CopyFileHostToHost(const Ref<IyURL> &FileURLFrom, const Ref<IyURL> &FileURLTo,
                                    TyFileSystemWnd Wnd) = 0;
    virtual void MoveFile(const Ref<IyURL> &FileURLFrom, const Ref<IyURL> &FileURLTo, TyFileSystemWnd Wnd) = 0;
    virtual void MoveFolder(const Ref<IyURL> &FolderURLFrom, const Ref<IyURL> &FolderURLTo, TyFileSystemWnd Wnd) = 0;
    virtual void RenameFile(const Ref<IyFileSystemID> &ParentFolderID, const Ref<IyFileSystemIDNode> &ChildFileIDNode,
                            const QString &NewFileNameExt, bool FileExtMayBeMissing, TyFileSystemWnd Wnd) = 0;
    virtual void RenameFolder(const Ref<IyFileSystemID> &ParentFolderID,
                              const Ref<IyFileSystemIDNode> &ChildFolderIDNode, const QString &NewFolderName,
                              TyFileSystemWnd Wnd) = 0;
    virtual void Lock(const Ref<IyURL> &URL, TyFileSystemWnd Wnd) = 0;
    virtual void Unlock(const Ref<IyURL> &URL, const QString &LockToken, TyFileSystemWnd Wnd) = 0;
    virtual void ToggleHiddenFileAttribute(const Ref<IyURL> &FileURL, TyFileSystemWnd Wnd) = 0;
    virtual void ToggleReadOnlyFileAttribute(const Ref<IyURL> &FileURL, TyFileSystemWnd Wnd) = 0;
    virtual bool FileExists(const Ref<IyURL> &FileURL) = 0;
    virtual bool FolderExists(const Ref<IyURL> &FolderURL) = 0;
    virtual bool GetFileStamp(const Ref<IyURL> &FileURL, Ref<IyLocalDateTime> &LastWriteTime, Int64 &Size) = 0;
    virtual bool FolderIsEmpty(const Ref<IyURL> &FolderURL) = 0;
    // The name with every character the back end rejects replaced by "-".
    virtual QString MakeValidFileNameExt(const Ref<IyURL> &Folder, const QString &FileNameExt) = 0;
    virtual void ValidateFileNameExt(const Ref<IyURL> &Folder, const QString &FileNameExt) = 0;
    virtual void ValidateFolderName(const Ref<IyURL> &Folder, const QString &FolderName) = 0;
    virtual void GetFileInfo_OUTPUT(const Ref<IyFileSystemID> &FileSystemID, QString &DisplayName_OUTPUT,
                                    QString &DisplayName_OUTPUT_UNIQUE, int32_t &ImageIndex,
                                    int32_t &SelectedImageIndex, bool &IsFolder) = 0;
    virtual void GetFileInfo_UTF16LE_UNESCAPED(const Ref<IyFileSystemID> &FileSystemID,
                                               QString &DisplayName_UTF16LE_UNESCAPED,
                                               QString &DisplayName_UTF16LE_UNESCAPED_UNIQUE, int32_t &ImageIndex,
                                               int32_t &SelectedImageIndex, bool &IsFolder) = 0;
    // A snapshot of the attributes the file's folder lists for it.
    virtual Ref<IyFileSystemAttributes> GetFileAttributes(const Ref<IyURL> &FileURL) = 0;
    virtual Ref<IyFileSystemID> URLToID(const Ref<IyURL> &URL) = 0;
    // The opens raise QuintleFileNotFoundException "Cannot open "%s"." with
    // the cause as inner exception.
    virtual Ref<IyBufferedInputStream> OpenBufferedInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &ADSStore,
                                                               QString &MIME) = 0;
    virtual Ref<IyBufferedInputStream> OpenBufferedInputStream(const Ref<IyURL> &URL) = 0;
    virtual Ref<IyInputStream> OpenInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &ADSStore, QString &MIME) = 0;
    virtual Ref<IyInputStream> OpenInputStream(const Ref<IyURL> &URL) = 0;
    virtual Ref<IyRewindableInputStream> OpenRewindableInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &ADSStore,
                                                                   QString &MIME) = 0;
    virtual Ref<IyRewindableInputStream> OpenRewindableInputStream(const Ref<IyURL> &URL) = 0;
    // The returned stream reports the file's folder to the notifier once it
    // is finished (IyFinishable) or released.
    virtual Ref<IyOutputStream> OpenBufferingOutputStream(const Ref<IyURL> &URL, const Ref<IyADSStore> &ADSStore) = 0;
    virtual Ref<IyOutputStream> OpenBufferingOutputStream(const Ref<IyURL> &URL) = 0;
    virtual Ref<IyOutputStream> OpenOutputStream(const Ref<IyURL> &URL, const Ref<IyADSStore> &ADSStore) = 0;
    virtual Ref<IyOutputStream> OpenOutputStream(const Ref<IyURL> &URL) = 0;
    // Raises QuintleException (code cErrorUnknownProtocol) "Protocol "%s" is not supported."
    virtual Ref<IyFileSystem> getFileSystems(const QString &Protocol) = 0;
    // Registers or replaces the back end of a prefix; entries are never removed.
    virtual void setFileSystems(const QString &Protocol, const Ref<IyFileSystem> &FileSystem) = 0;
    virtual bool getIsSupportedProtocol(const QString &Protocol) = 0;
    // Every registered prefix in ascending ordinal order.
    virtual TyArrayOfString getSupportedProtocols() = 0;
    // The back end's answers; false for an unknown protocol.
    virtual bool getAtomicSave(const Ref<IyURL> &URL) = 0;
    virtual bool getCaseSenstive(const Ref<IyURL> &URL) = 0;
    virtual bool getHiddenFileAttributeSupport(const Ref<IyURL> &URL) = 0;
    virtual bool getLockSupport(const Ref<IyURL> &URL) = 0;
    virtual bool getReadOnlyFileAttributeSupport(const Ref<IyURL> &URL) = 0;
};

class CyFileSystems : public CyObject, public virtual IyFileSystems {
public:
    CyFileSystems();

    void CreateFile(const Ref<IyFileSystemID> &ParentFolderID, const QString &NewFileName,
                    TyFileSystemWnd Wnd) override;
    void CreateFolder(const Ref<IyFileSystemID> &ParentFolderID, const QString &NewFolderName,
                      TyFileSystemWnd Wnd) override;
    void DeleteFile(const Ref<IyURL> &FileURL, bool DeleteReadOnly, TyFileSystemWnd Wnd) override;
    void DeleteFolder(const Ref<IyURL> &FolderURL, TyFileSystemWnd Wnd) override;
    void CopyFile(const Ref<IyURL> &FileURLFrom, const Ref<IyURL> &FileURLTo, TyFileSystemWnd Wnd) override;
    void CopyFileHostToHost(const Ref<IyURL> &FileURLFrom, const Ref<IyURL> &FileURLTo, TyFileSystemWnd Wnd) override;
    void MoveFile(const Ref<IyURL> &FileURLFrom, const Ref<IyURL> &FileURLTo, TyFileSystemWnd Wnd) override;
    void MoveFolder(const Ref<IyURL> &FolderURLFrom, const Ref<IyURL> &FolderURLTo, TyFileSystemWnd Wnd) override;
    void RenameFile(const Ref<IyFileSystemID> &ParentFolderID, const Ref<IyFileSystemIDNode> &ChildFileIDNode,
                    const QString &NewFileNameExt, bool FileExtMayBeMissing, TyFileSystemWnd Wnd) override;
    void RenameFolder(const Ref<IyFileSystemID> &ParentFolderID, const Ref<IyFileSystemIDNode> &ChildFolderIDNode,
                      const QString &NewFolderName, TyFileSystemWnd Wnd) override;
    void Lock(const Ref<IyURL> &URL, TyFileSystemWnd Wnd) override;
    void Unlock(const Ref<IyURL> &URL, const QString &LockToken, TyFileSystemWnd Wnd) override;
    void ToggleHiddenFileAttribute(const Ref<IyURL> &FileURL, TyFileSystemWnd Wnd) override;
    void ToggleReadOnlyFileAttribute(const Ref<IyURL> &FileURL, TyFileSystemWnd Wnd) override;
    bool FileExists(const Ref<IyURL> &FileURL) override;
    bool FolderExists(const Ref<IyURL> &FolderURL) override;
    bool GetFileStamp(const Ref<IyURL> &FileURL, Ref<IyLocalDateTime> &LastWriteTime, Int64 &Size) override;
    bool FolderIsEmpty(const Ref<IyURL> &FolderURL) override;
    QString MakeValidFileNameExt(const Ref<IyURL> &Folder, const QString &FileNameExt) override;
    void ValidateFileNameExt(const Ref<IyURL> &Folder, const QString &FileNameExt) override;
    void ValidateFolderName(const Ref<IyURL> &Folder, const QString &FolderName) override;
    void GetFileInfo_OUTPUT(const Ref<IyFileSystemID> &FileSystemID, QString &DisplayName_OUTPUT,
                            QString &DisplayName_OUTPUT_UNIQUE, int32_t &ImageIndex, int32_t &SelectedImageIndex,
                            bool &IsFolder) override;
    void GetFileInfo_UTF16LE_UNESCAPED(const Ref<IyFileSystemID> &FileSystemID, QString &DisplayName_UTF16LE_UNESCAPED,
                                       QString &DisplayName_UTF16LE_UNESCAPED_UNIQUE, int32_t &ImageIndex,
                                       int32_t &SelectedImageIndex, bool &IsFolder) override;
    Ref<IyFileSystemAttributes> GetFileAttributes(const Ref<IyURL> &FileURL) override;
    Ref<IyFileSystemID> URLToID(const Ref<IyURL> &URL) override;
    Ref<IyBufferedInputStream> OpenBufferedInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &ADSStore,
                                                       QString &MIME) override;
    Ref<IyBufferedInputStream> OpenBufferedInputStream(const Ref<IyURL> &URL) override;
    Ref<IyInputStream> OpenInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &ADSStore, QString &MIME) override;
    Ref<IyInputStream> OpenInputStream(const Ref<IyURL> &URL) override;
    Ref<IyRewindableInputStream> OpenRewindableInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &ADSStore,
                                                           QString &MIME) override;
    Ref<IyRewindableInputStream> OpenRewindableInputStream(const Ref<IyURL> &URL) override;
    Ref<IyOutputStream> OpenBufferingOutputStream(const Ref<IyURL> &URL, const Ref<IyADSStore> &ADSStore) override;
    Ref<IyOutputStream> OpenBufferingOutputStream(const Ref<IyURL> &URL) override;
    Ref<IyOutputStream> OpenOutputStream(const Ref<IyURL> &URL, const Ref<IyADSStore> &ADSStore) override;
    Ref<IyOutputStream> OpenOutputStream(const Ref<IyURL> &URL) override;
    Ref<IyFileSystem> getFileSystems(const QString &Protocol) override;
    void setFileSystems(const QString &Protocol, const Ref<IyFileSystem> &FileSystem) override;
    bool getIsSupportedProtocol(const QString &Protocol) override;
    TyArrayOfString getSupportedProtocols() override;
    bool getAtomicSave(const Ref<IyURL> &URL) override;
    bool getCaseSenstive(const Ref<IyURL> &URL) override;
    bool getHiddenFileAttributeSupport(const Ref<IyURL> &URL) override;
    bool getLockSupport(const Ref<IyURL> &URL) override;
    bool getReadOnlyFileAttributeSupport(const Ref<IyURL> &URL) override;

private:
    Ref<IyFileSystem> FileSystemOf(const Ref<IyURL> &URL);
    bool Capability(const Ref<IyURL> &URL, bool (IyFileSystem::*Getter)());
    // Guards the map only, never a back end's work.
    std::mutex _Lock;
    // Keyed by the exact prefix in ascending ordinal order.
    Ref<IyFastObjectMap<IyFileSystem>> _FileSystems_NOT_TS;
};

// The stream the registry hands out for writing: the back end's stream, and
// once that is finished, a notice for the file's folder.
class CyFileSystemOutputStreamWithNotification : public CyOutputStream, public virtual IyFinishable {
public:
    CyFileSystemOutputStreamWithNotification(const Ref<IyOutputStream> &OutputStream, const Ref<IyURL> &URL);
    ~CyFileSystemOutputStreamWithNotification() override;
    void Write(const void *P, Int64 Count) override;
    // Finishes and releases the back end's stream (raising its failure), then
    // notifies the folder.
    void Finish() override;

private:
    Ref<IyOutputStream> _OutputStream;
    Ref<IyURL> _URL;
    TyFinishAtRelease _Release;
};

// The process-wide registry, made on first use with the local back end
// registered under "file:///", "file://" and "shell://".
Ref<IyFileSystems> FileSystems();
