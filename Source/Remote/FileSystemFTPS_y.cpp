#include "Remote/FileSystemFTPS_y.h"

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
const ResourceString SFTPSNoOpenConnection("FileSystemFTPS_y", "No connection.");

[[noreturn]] void RefuseFTPS(const ResourceString &Text) { throw QuintleException(Text.get()); }

} // namespace

bool CyFTPSFileSystem::GetFileStamp(const Ref<IyURL> &FileURL, Ref<IyLocalDateTime> &LastWriteTime, Int64 &Size) {
    if (!FileURL->getIsFile())
        return false;
    const Ref<IyChilkatFTPSConnection> Connection = ChilkatFTPSCache()->Find(FileURL);
    if (!Connection)
        throw QuintleException(SFTPSNoOpenConnection.get());
    Ref<IyUTCDateTime> Time;
    if (!Connection->GetFileStamp(FileURL, Time, Size))
        return false;
    LastWriteTime = Time->ToLocalDateTime();
    return true;
}

void TyFTPSProtocol::Check(IyFileSystem &FS, TyServerVerb Verb, const Ref<IyURL> &URL) {
    switch (Verb) {
    case TyServerVerb::svCreateFile:
        if (FS.FileExists(URL) || FS.FileExistsAsFolder(URL))
            RefuseFTPS(SFTPSFileExists);
        break;
    case TyServerVerb::svCreateFolder:
        if (FS.FolderExists(URL) || FS.FolderExistsAsFile(URL))
            RefuseFTPS(SFTPSFolderExists);
        break;
    case TyServerVerb::svDeleteFile:
        if (!FS.FileExists(URL))
            RefuseFTPS(SFTPSFileMissing);
        break;
    case TyServerVerb::svDeleteFolder:
        if (!FS.FolderExists(URL))
            RefuseFTPS(SFTPSFolderMissing);
        break;
    case TyServerVerb::svMoveFile:
        if (!FS.FileExists(URL))
            RefuseFTPS(SFTPSNoSuchFile);
        break;
    case TyServerVerb::svMoveFolder:
        if (!FS.FolderExists(URL))
            RefuseFTPS(SFTPSNoSuchFolder);
        break;
    case TyServerVerb::svWrite:
        if (!FS.FolderExists(
                New<CyURL>(URL->getParts({urlProtocol, urlUserName, urlPassword, urlHostName, urlPortNr, urlFolders}))))
            RefuseFTPS(SFTPSFolderMissing);
        break;
    }
}

Ref<IyURL> CyFTPSFileSystemAttributes::getURL() {
    if (_URL)
        return _URL;
    const QString Plain = PlainChildURL(_BaseURL, _ChilkatFTPSFile->getName(), _ChilkatFTPSFile->getIsFolder());
    if (!Plain.isEmpty()) {
        _URL = New<CyURL>(Plain, false);
        return _URL;
    }
    const QString Name = CyUTFUserPart::__INPUT__(TyUTFEncoding::enUTF8Encoding, _ChilkatFTPSFile->getName());
    _URL = New<CyURL>(_BaseURL->getParts({urlProtocol, urlUserName, urlPassword, urlHostName, urlPortNr, urlFolders}) +
                      Name + (_ChilkatFTPSFile->getIsFolder() ? QStringLiteral("/") : QString()));
    return _URL;
}

CyFTPSFileSystemIterator::CyFTPSFileSystemIterator(const Ref<IyURL> &URL) : _URL(URL) {
    try {
        _ChilkatFTPSConnection = ChilkatFTPSCache()->Open(URL);
        _ChilkatFTPSFolder = _ChilkatFTPSConnection->OpenFolder(URL);
    } catch (const std::exception &E) {
        throw QuintleException(SFTPSCannotOpenFolder, {CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(_URL)}, E);
    }
    Next();
}

void CyFTPSFileSystemIterator::Next() {
    _Current = nullptr;
    while (++_ChilkatFTPSCurrent < _ChilkatFTPSFolder->getCount()) {
        const Ref<IyChilkatFTPSFile> Item = _ChilkatFTPSFolder->getItems(_ChilkatFTPSCurrent);
        const Ref<IyFileSystemAttributes> Entry = New<CyFTPSFileSystemAttributes>(_URL, Item);
        if (HasListedEntryURL(Entry)) {
            _Current = Entry;
            return;
        }
    }
}

Ref<IyFileSystemAttributes> CyFTPSFileSystemIterator::getCurrentAttributes() { return _Current; }

Ref<IyFileSystemIDNode> CyFTPSFileSystemIterator::getCurrentIDNode() {
    return New<CyFTPSFileSystemIDNode>(getCurrentAttributes()->getURL()->getNodes()->getLast());
}

void RegisterFTPSFileSystem() { FileSystems()->setFileSystems(CyURLSyntax::PROTOCOL_FTPS(), New<CyFTPSFileSystem>()); }
