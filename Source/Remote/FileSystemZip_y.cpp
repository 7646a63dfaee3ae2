#include "Remote/FileSystemZip_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/ADS_y.h"
#include "IO/URLGUI_y.h"
#include "IO/URLSyntax_y.h"

#include <functional>

namespace {

const ResourceString SZipCannotOpenFile("FileSystemZip_y", "%s\r\n\r\nCannot open the file.");
const ResourceString SZipFolderAcross("FileSystemZip_y", "A folder cannot be moved into another archive.");

// One operation on the archive of URL, by the path inside it. The use is
// given back whatever happens; the last one writes the archive.
void WithZipArchive(const Ref<IyURL> &URL, const std::function<void(TyZipCacheUse &)> &Operation) {
    TyZipCacheUse Use(URL);
    Operation(Use);
    Use.Close();
}

bool SameZipArchive(const Ref<IyURL> &A, const Ref<IyURL> &B) {
    return New<CyChilkatZipLocation>(A)->getBaseURL()->getToStr() ==
           New<CyChilkatZipLocation>(B)->getBaseURL()->getToStr();
}

} // namespace

bool CyZipFileSystem::GetFileStamp(const Ref<IyURL> &FileURL, Ref<IyLocalDateTime> &LastWriteTime, Int64 &Size) {
    if (!FileURL->getIsFile())
        return false;
    const Ref<IyChilkatZipLocation> Location = New<CyChilkatZipLocation>(FileURL);
    const Ref<IyURL> Archive = Location->getBaseURL();
    if (!Archive->getIsLocal())
        return FileSystems()->GetFileStamp(Archive, LastWriteTime, Size);
    Ref<IyLocalDateTime> ArchiveTime;
    Int64 ArchiveSize = 0;
    if (!FileSystems()->GetFileStamp(Archive, ArchiveTime, ArchiveSize))
        return false;
    const QString Entry = Location->getFragment()->getAsRelativeURL();
    const QString Folder = Entry.left(Entry.lastIndexOf(u'/') + 1);
    bool Found = false;
    WithZipArchive(FileURL, [&](TyZipCacheUse &Use) {
        for (const Ref<IyChilkatZipIterator> It = Use.Zip->OpenIterator(Folder); !It->getIsDone(); It->Next()) {
            const Ref<IyChilkatZipItem> Item = It->getCurrent();
            if (!Item->getIsFile() || Item->getLocation()->getFragment()->getAsRelativeURL() != Entry)
                continue;
            const Ref<IyUTCDateTime> Time = Item->getTimeLastWrite();
            if (Time->getAsDateTime() == 0)
                return;
            LastWriteTime = Time->ToLocalDateTime();
            Size = Item->getSize();
            Found = true;
            return;
        }
    });
    return Found;
}

TyZipCacheUse::TyZipCacheUse(const Ref<IyURL> &URL) { ChilkatZipCache()->Open(URL, Zip, Location); }

TyZipCacheUse::~TyZipCacheUse() {
    try {
        Close();
    } catch (const std::exception &) {
        // Released while unwinding or without Finish: the cache keeps the
        // unwritten changes, and the next last close or program end writes
        // them and says so.
    }
}

void TyZipCacheUse::Close() {
    const Ref<IyChilkatZip> Held = Zip;
    Zip = nullptr;
    ChilkatZipCache()->Close(Held);
}

void CyZipFileSystem::CreateFile(const Ref<IyURL> &NewFileURL) {
    WithZipArchive(NewFileURL, [](TyZipCacheUse &Use) { Use.Zip->CreateFile(Use.getRelativeURL()); });
}

void CyZipFileSystem::CreateFolder(const Ref<IyURL> &NewFolderURL) {
    WithZipArchive(NewFolderURL, [](TyZipCacheUse &Use) { Use.Zip->CreateFolder(Use.getRelativeURL()); });
}

void CyZipFileSystem::DeleteFile(const Ref<IyURL> &FileURL, bool) {
    WithZipArchive(FileURL, [](TyZipCacheUse &Use) { Use.Zip->DeleteFile(Use.getRelativeURL()); });
}

void CyZipFileSystem::DeleteFolder(const Ref<IyURL> &FolderURL) {
    WithZipArchive(FolderURL, [](TyZipCacheUse &Use) { Use.Zip->DeleteFolder(Use.getRelativeURL()); });
}

void CyZipFileSystem::CopyFile(const Ref<IyURL> &FileURLFrom, const Ref<IyURL> &FileURLTo) {
    TyZipCacheUse Use(FileURLFrom);
    CyRemoteFileSystem::CopyFile(FileURLFrom, FileURLTo);
    Use.Close();
}

void CyZipFileSystem::MoveFile(const Ref<IyURL> &FileURLFrom, const Ref<IyURL> &FileURLTo) {
    if (!SameZipArchive(FileURLFrom, FileURLTo)) {
        // A new name would land in the source's archive; copy across instead.
        CopyFile(FileURLFrom, FileURLTo);
        DeleteFile(FileURLFrom, false);
        return;
    }
    const QString To = New<CyChilkatZipLocation>(FileURLTo)->getFragment()->getAsRelativeURL();
    WithZipArchive(FileURLFrom, [&](TyZipCacheUse &Use) { Use.Zip->MoveFile(Use.getRelativeURL(), To); });
}

void CyZipFileSystem::MoveFolder(const Ref<IyURL> &FolderURLFrom, const Ref<IyURL> &FolderURLTo) {
    if (!SameZipArchive(FolderURLFrom, FolderURLTo))
        throw QuintleException(SZipFolderAcross.get());
    const QString To = New<CyChilkatZipLocation>(FolderURLTo)->getFragment()->getAsRelativeURL();
    WithZipArchive(FolderURLFrom, [&](TyZipCacheUse &Use) { Use.Zip->MoveFolder(Use.getRelativeURL(), To); });
}

bool CyZipFileSystem::IsValidFileNameExtCharacter(QChar Ch) {
    const char16_t C = Ch.unicode();
    if (C < 32)
        return false;
    for (char16_t Bad : u"\"*/:<>?\\|")
        if (Bad != 0 && C == Bad)
            return false;
    return true;
}

Ref<IyFileSystemID> CyZipFileSystem::URLToID(const Ref<IyURL> &URL) { return New<CyZipFileSystemID>(URL); }

Ref<IyBufferedInputStream> CyZipFileSystem::OpenBufferedInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &ADSStore,
                                                                    QString &MIME) {
    ADSStore = nullptr;
    MIME.clear();
    return New<CyZipFileSystemBufferedInputStream>(URL);
}

Ref<IyInputStream> CyZipFileSystem::OpenInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &ADSStore, QString &MIME) {
    return OpenBufferedInputStream(URL, ADSStore, MIME);
}

Ref<IyRewindableInputStream> CyZipFileSystem::OpenRewindableInputStream(const Ref<IyURL> &URL,
                                                                        Ref<IyADSStore> &ADSStore, QString &MIME) {
    ADSStore = nullptr;
    MIME.clear();
    return New<CyZipFileSystemBufferedInputStream>(URL);
}

Ref<IyOutputStream> CyZipFileSystem::OpenOutputStream(const Ref<IyURL> &URL, const Ref<IyADSStore> &) {
    return New<CyZipFileSystemOutputStream>(URL);
}

Ref<IyOutputStream> CyZipFileSystemOutputStream::OpenInExistingFolder(const Ref<IyURL> &URL) {
    const QString Relative = _Use.getRelativeURL();
    if (!_Use.Zip->FolderExists(Relative.left(Relative.lastIndexOf(u'/') + 1)))
        throw QuintleException(SZipCannotOpenFile, {CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(URL)});
    return _Use.Zip->OpenOutputStream(Relative);
}

Ref<IyFileSystemIDNode> CyZipFileSystemIterator::getCurrentIDNode() {
    return New<CyZipFileSystemIDNode>(getCurrentAttributes()->getURL()->getNodes()->getLast());
}

void RegisterZipFileSystem() {
    const Ref<IyFileSystems> Registry = FileSystems();
    for (const QString &Prefix :
         {CyURLSyntax::PROTOCOL_ZIP_FILE(), CyURLSyntax::PROTOCOL_ZIP_FILE_NETWORK(), CyURLSyntax::PROTOCOL_ZIP_FTP(),
          CyURLSyntax::PROTOCOL_ZIP_HTTP(), CyURLSyntax::PROTOCOL_ZIP_HTTPS(), CyURLSyntax::PROTOCOL_ZIP_SFTP(),
          CyURLSyntax::PROTOCOL_ZIP_SHELL()})
        Registry->setFileSystems(Prefix, New<CyZipFileSystem>());
}

void FinalizeZipFileSystem() { ChilkatZipCache()->WriteAll(); }
