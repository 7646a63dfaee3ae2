/*
 * Carries out file and folder operations on FTPS URLs by passing them to a connection taken from
 * ChilkatFTPSCache. Operations that change something first test whether the target or source
 * exists, so that the user gets a plain message. Listing a folder goes through the iterator, which
 * wraps the current item in an attributes object that works out the item's URL when asked.
 * RegisterFTPSFileSystem enters the file system under the FTPS protocol.
 */
#include "IO/Remote/FileSystemFTPS_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/ADS_y.h"
#include "IO/URLGUI_y.h"
#include "IO/URLSyntax_y.h"
#include "IO/UTFUser_y.h"

namespace {

using enum TyURLPart;

const ResourceString SFTPSFileExists("FileSystemFTPS_y", "The file already exists.");
const ResourceString SFTPSFolderExists("FileSystemFTPS_y", "The folder already exists.");
const ResourceString SFTPSFileMissing("FileSystemFTPS_y", "The file does not exist.");
const ResourceString SFTPSFolderMissing("FileSystemFTPS_y", "The folder does not exist.");
const ResourceString SFTPSNoSuchFile("FileSystemFTPS_y", "The system cannot find the file specified.");
const ResourceString SFTPSNoSuchFolder("FileSystemFTPS_y", "The system cannot find the folder specified.");
const ResourceString SFTPSCannotOpenFolder("FileSystemFTPS_y", "%s\r\n\r\nCannot open the folder.");

Ref<IyChilkatFTPSConnection> FTPSConnection(const Ref<IyURL> &URL) { return ChilkatFTPSCache()->Open(URL); }

[[noreturn]] void RefuseFTPS(const ResourceString &Text) { throw QuintleException(Text.get()); }

} // namespace

void CyFTPSFileSystem::CreateFile(const Ref<IyURL> &NewFileURL) {
    // The connection is asked for before the existence tests, so an exception from opening it
    // reaches the caller first. The other changing operations keep the same order.
    const Ref<IyChilkatFTPSConnection> Connection = FTPSConnection(NewFileURL);
    // A folder of the same name is in the way just as a file is, so both are tested and give the
    // same message.
    if (FileExists(NewFileURL) || FileExistsAsFolder(NewFileURL))
        RefuseFTPS(SFTPSFileExists);
    Connection->CreateFile(NewFileURL);
}

void CyFTPSFileSystem::CreateFolder(const Ref<IyURL> &NewFolderURL) {
    const Ref<IyChilkatFTPSConnection> Connection = FTPSConnection(NewFolderURL);
    if (FolderExists(NewFolderURL) || FolderExistsAsFile(NewFolderURL))
        RefuseFTPS(SFTPSFolderExists);
    Connection->CreateFolder(NewFolderURL);
}

// The unnamed flag has no effect here: the file is deleted in the same way for either value.
void CyFTPSFileSystem::DeleteFile(const Ref<IyURL> &FileURL, bool) {
    const Ref<IyChilkatFTPSConnection> Connection = FTPSConnection(FileURL);
    if (!FileExists(FileURL))
        RefuseFTPS(SFTPSFileMissing);
    Connection->DeleteFile(FileURL);
}

void CyFTPSFileSystem::DeleteFolder(const Ref<IyURL> &FolderURL) {
    const Ref<IyChilkatFTPSConnection> Connection = FTPSConnection(FolderURL);
    if (!FolderExists(FolderURL))
        RefuseFTPS(SFTPSFolderMissing);
    Connection->DeleteFolder(FolderURL);
    // Comes after the delete, so the caller gets control back only when this wait has ended.
    WaitForFolderNonExisting(FolderURL);
}

// The connection is the one for the source URL, and it receives both URLs. Only the source is
// tested here; the target goes on as given.
void CyFTPSFileSystem::MoveFile(const Ref<IyURL> &FileURLFrom, const Ref<IyURL> &FileURLTo) {
    const Ref<IyChilkatFTPSConnection> Connection = FTPSConnection(FileURLFrom);
    if (!FileExists(FileURLFrom))
        RefuseFTPS(SFTPSNoSuchFile);
    Connection->MoveFile(FileURLFrom, FileURLTo);
}

void CyFTPSFileSystem::MoveFolder(const Ref<IyURL> &FolderURLFrom, const Ref<IyURL> &FolderURLTo) {
    const Ref<IyChilkatFTPSConnection> Connection = FTPSConnection(FolderURLFrom);
    if (!FolderExists(FolderURLFrom))
        RefuseFTPS(SFTPSNoSuchFolder);
    Connection->MoveFolder(FolderURLFrom, FolderURLTo);
}

// Refuses control characters, both slashes and the wildcards "*" and "?". Characters such as ":"
// and "|" are accepted, although Windows does not allow them in file names.
bool CyFTPSFileSystem::IsValidFileNameExtCharacter(QChar Ch) {
    const char16_t C = Ch.unicode();
    return C >= 32 && C != u'*' && C != u'/' && C != u'?' && C != u'\\';
}

Ref<IyFileSystemID> CyFTPSFileSystem::URLToID(const Ref<IyURL> &URL) { return New<CyFTPSFileSystemID>(URL); }

Ref<IyBufferedInputStream> CyFTPSFileSystem::OpenBufferedInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &ADSStore,
                                                                     QString &MIME) {
    // Both results are cleared before the connection is opened, so the caller's old values are
    // gone even if opening raises. No store and no MIME type are supplied by this file system; the
    // two methods below do the same.
    ADSStore = nullptr;
    MIME.clear();
    return FTPSConnection(URL)->OpenBufferedInputStream(URL);
}

Ref<IyInputStream> CyFTPSFileSystem::OpenInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &ADSStore, QString &MIME) {
    ADSStore = nullptr;
    MIME.clear();
    return FTPSConnection(URL)->OpenInputStream(URL);
}

Ref<IyRewindableInputStream> CyFTPSFileSystem::OpenRewindableInputStream(const Ref<IyURL> &URL,
                                                                         Ref<IyADSStore> &ADSStore, QString &MIME) {
    ADSStore = nullptr;
    MIME.clear();
    return FTPSConnection(URL)->OpenRewindableInputStream(URL);
}

Ref<IyOutputStream> CyFTPSFileSystem::OpenOutputStream(const Ref<IyURL> &URL, const Ref<IyADSStore> &) {
    const Ref<IyChilkatFTPSConnection> Connection = FTPSConnection(URL);
    // The listed parts leave out the file name, so the test is for the containing folder: for
    // "/a/b.txt" it is "/a/". The file itself need not exist, and the store passed in is not used.
    if (!FolderExists(
            New<CyURL>(URL->getParts({urlProtocol, urlUserName, urlPassword, urlHostName, urlPortNr, urlFolders}))))
        RefuseFTPS(SFTPSFolderMissing);
    return Connection->OpenOutputStream(URL);
}

// Worked out on the first call and kept in _URL. PlainChildURL is tried first; an empty answer
// from it means that the URL has to be put together from encoded parts below.
Ref<IyURL> CyFTPSFileSystemAttributes::getURL() {
    if (_URL)
        return _URL;
    const QString Plain = PlainChildURL(_BaseURL, _ChilkatFTPSFile->getName(), _ChilkatFTPSFile->getIsFolder());
    if (!Plain.isEmpty()) {
        _URL = New<CyURL>(Plain, false);
        return _URL;
    }
    const QString Name = CyUTFUserPart::__INPUT__(TyUTFEncoding::enUTF8Encoding, _ChilkatFTPSFile->getName());
    // The name is encoded first and then joined to the base's folders. A folder gets a closing
    // "/", so "docs" becomes "docs/" and is read as a folder rather than a file.
    _URL = New<CyURL>(_BaseURL->getParts({urlProtocol, urlUserName, urlPassword, urlHostName, urlPortNr, urlFolders}) +
                      Name + (_ChilkatFTPSFile->getIsFolder() ? QStringLiteral("/") : QString()));
    return _URL;
}

// A failure to connect or to open the folder is raised again with the folder's display URL in the
// text and the first exception attached. Next stands outside the try block, so its exceptions pass
// through unchanged.
CyFTPSFileSystemIterator::CyFTPSFileSystemIterator(const Ref<IyURL> &URL) : _URL(URL) {
    try {
        _ChilkatFTPSConnection = FTPSConnection(URL);
        _ChilkatFTPSFolder = _ChilkatFTPSConnection->OpenFolder(URL);
    } catch (const std::exception &E) {
        throw QuintleException(SFTPSCannotOpenFolder, {CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(_URL)}, E);
    }
    Next();
}

// Steps first and looks afterwards, which is why the constructor calls it once to reach the first
// item. With ".", ".." and "a" that call stops at "a". The end is tested before getItems, so no
// item past the last is asked for.
void CyFTPSFileSystemIterator::Next() {
    do
        ++_ChilkatFTPSCurrent;
    while (!getIsDone() && (_ChilkatFTPSFolder->getItems(_ChilkatFTPSCurrent)->getName() == u"." ||
                            _ChilkatFTPSFolder->getItems(_ChilkatFTPSCurrent)->getName() == u".."));
}

// Makes a new object on each call, so a URL worked out by one is not kept for the next.
Ref<IyFileSystemAttributes> CyFTPSFileSystemIterator::getCurrentAttributes() {
    return New<CyFTPSFileSystemAttributes>(_URL, _ChilkatFTPSFolder->getItems(_ChilkatFTPSCurrent));
}

Ref<IyFileSystemIDNode> CyFTPSFileSystemIterator::getCurrentIDNode() {
    return New<CyFTPSFileSystemIDNode>(getCurrentAttributes()->getURL()->getNodes()->getLast());
}

// The single instance made here serves all FTPS URLs, and the lookup by protocol finds it only
// after this call.
void RegisterFTPSFileSystem() { FileSystems()->setFileSystems(CyURLSyntax::PROTOCOL_FTPS(), New<CyFTPSFileSystem>()); }
