// The base class of the back ends: the default name rules and the operations
// built on a back end's own primitives.
#include "Collections/ResourceStrings_y.h"
#include "IO/FileSystem_y.h"

#include "IO/ADS_y.h"
#include "IO/FileSystemImages_y.h"
#include "IO/StreamPump_y.h"
#include "IO/URLGUI_y.h"
#include "IO/UTFURL_y.h"
#include "IO/UTFUnknown_y.h"
#include "IO/UTFUser_y.h"

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>

namespace {

// Text must hold one "%s", which the URL fills in its display form.
[[noreturn]] void RaiseSyntax(const QString &Text, const Ref<IyURL> &URL) {
    throw QuintleException(Text, {TyVarRec(CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(URL))});
}

// The new node's text: the typed name escaped for the URL's encoding.
Ref<IyURL> Renamed(const Ref<IyURL> &Source, const QString &NewName) {
    const QString node = CyUTFUserPart::__INPUT__(GetURLEncoding(Source->getToStr()), NewName);
    // Only the last node is swapped, so host and parent folders stay: "/a/b.txt" with the typed
    // name "c.txt" becomes "/a/c.txt". No "/" is added, so the result names a file; RenameFolder
    // builds its own node for that reason.
    return Source->getHost()->Add(Source->getNodes()->getAllButLast()->Add(Ref<IyURLNode>(New<CyURLNode>(node))));
}

// The ID data must be an IyURL for the parent and an IyURLNode for the child. A back end whose IDs
// carry other data has to override both RenameFile and RenameFolder, which start from this URL.
Ref<IyURL> ChildURLFileSystemBase(const Ref<IyFileSystemID> &ParentFolderID,
                                  const Ref<IyFileSystemIDNode> &ChildIDNode) {
    const Ref<IyURL> parent = FileSystemIDDataAs<IyURL>(ParentFolderID->getData());
    const Ref<IyURLNode> child = FileSystemIDDataAs<IyURLNode>(ChildIDNode->getData());
    return parent->getHost()->Add(parent->getNodes()->Add(child));
}

// Part is a single name cut from a URL, still escaped in the URL's encoding; the result is text
// for display, so "a%20b" comes out as "a b".
QString PlainPart(const QString &Part, TyUTFEncoding Encoding) {
    return CyUTFUnknown::ChangeEncodingAndScaping__SINGLE_PART_ONLY__(
        TyUTFEncoding::enUTF16LEEncoding, TyUTFScaping::utfUnescaped, Part, Encoding, TyUTFScaping::utfEscaped);
}

} // namespace

// A null URL still raises, with an empty protocol name in the message. Because this never returns,
// the defaults below that have a result type need no return statement.
void CyFileSystem::RaiseNotSupported(const Ref<IyURL> &URL, const QString &What) {
    throw QuintleException(RESOURCE_STRING("FileSystem_y", "Protocol \"%s\" does not support %s."),
                           {TyVarRec(URL ? URL->getParts({TyURLPart::urlProtocol}) : QString()), TyVarRec(What)});
}

void CyFileSystem::CreateFile(const Ref<IyURL> &NewFileURL) {
    RaiseNotSupported(NewFileURL, RESOURCE_STRING("FileSystem_y", "creating files"));
}

void CyFileSystem::CreateFolder(const Ref<IyURL> &NewFolderURL) {
    RaiseNotSupported(NewFolderURL, RESOURCE_STRING("FileSystem_y", "creating folders"));
}

void CyFileSystem::DeleteFile(const Ref<IyURL> &FileURL, bool) {
    RaiseNotSupported(FileURL, RESOURCE_STRING("FileSystem_y", "deleting files"));
}

void CyFileSystem::DeleteFolder(const Ref<IyURL> &FolderURL) {
    RaiseNotSupported(FolderURL, RESOURCE_STRING("FileSystem_y", "deleting folders"));
}

void CyFileSystem::CopyFile(const Ref<IyURL> &FileURLFrom, const Ref<IyURL> &FileURLTo) {
    // The store must exist before the source is opened: opening fills it with the alternate data
    // streams, and the target's open then takes them from it. The source also comes first so that
    // one that cannot be read raises before the target is created or replaced.
    Ref<IyADSStore> store = New<CyADSStore>();
    QString mime;
    Ref<IyInputStream> input = OpenInputStream(FileURLFrom, store, mime);
    Ref<IyOutputStream> output = OpenOutputStream(FileURLTo, store);
    New<CyStreamPump>()->Pump(input, output);
    // The target's content is complete only when its stream is finished or released, so it is
    // given up here, as a step of the copy itself.
    ReleaseStream(output);
}

// There is no fallback to copy and delete. The default RenameFile ends here too, so a back end
// that supplies MoveFile gets renaming with it, and one that does not raises "moving files" for
// both.
void CyFileSystem::MoveFile(const Ref<IyURL> &FileURLFrom, const Ref<IyURL> &) {
    RaiseNotSupported(FileURLFrom, RESOURCE_STRING("FileSystem_y", "moving files"));
}

void CyFileSystem::MoveFolder(const Ref<IyURL> &FolderURLFrom, const Ref<IyURL> &) {
    RaiseNotSupported(FolderURLFrom, RESOURCE_STRING("FileSystem_y", "moving folders"));
}

void CyFileSystem::RenameFile(const Ref<IyFileSystemID> &ParentFolderID, const Ref<IyFileSystemIDNode> &ChildFileIDNode,
                              const QString &NewFileNameExt, bool) {
    // The flag for a possibly missing extension is ignored here: the new name is used exactly as
    // typed.
    const Ref<IyURL> source = ChildURLFileSystemBase(ParentFolderID, ChildFileIDNode);
    MoveFile(source, Renamed(source, NewFileNameExt));
}

void CyFileSystem::RenameFolder(const Ref<IyFileSystemID> &ParentFolderID,
                                const Ref<IyFileSystemIDNode> &ChildFolderIDNode, const QString &NewFolderName) {
    const Ref<IyURL> source = ChildURLFileSystemBase(ParentFolderID, ChildFolderIDNode);
    // The "/" makes the node a folder's and is appended after the escaping, so it stays a
    // separator: "c" gives the node "c/", and "/a/b/" becomes "/a/c/".
    const QString node = CyUTFUserPart::__INPUT__(GetURLEncoding(source->getToStr()), NewFolderName) + u'/';
    MoveFolder(source,
               source->getHost()->Add(source->getNodes()->getAllButLast()->Add(Ref<IyURLNode>(New<CyURLNode>(node)))));
}

void CyFileSystem::Lock(const Ref<IyURL> &URL) { RaiseNotSupported(URL, RESOURCE_STRING("FileSystem_y", "locking")); }

void CyFileSystem::Unlock(const Ref<IyURL> &URL, const QString &) {
    RaiseNotSupported(URL, RESOURCE_STRING("FileSystem_y", "locking"));
}

void CyFileSystem::ToggleHiddenFileAttribute(const Ref<IyURL> &FileURL) {
    RaiseNotSupported(FileURL, RESOURCE_STRING("FileSystem_y", "the hidden file attribute"));
}

void CyFileSystem::ToggleReadOnlyFileAttribute(const Ref<IyURL> &FileURL) {
    RaiseNotSupported(FileURL, RESOURCE_STRING("FileSystem_y", "the read-only file attribute"));
}

bool CyFileSystem::FileExists(const Ref<IyURL> &FileURL) {
    try {
        if (!FileURL->getIsFile())
            return false;
        Ref<IyADSStore> store;
        QString mime;
        const Ref<IyInputStream> input = OpenInputStream(FileURL, store, mime);
        char byte;
        // Opening alone may not prove that the file is there, since a stream can report its error
        // as late as the first read. The number of bytes read is not looked at, so an empty file
        // exists as well.
        input->Read(&byte, 1);
        return true;
    } catch (const std::exception &E) {
        if (IsCancelledByUser(E))
            throw;
        return false;
    }
}

bool CyFileSystem::FileExistsAsFolder(const Ref<IyURL> &FileURL) {
    // Wrong syntax raises here, outside any try block, whereas FileExists and FolderExists answer
    // false for it.
    if (!FileURL->getIsFile())
        RaiseSyntax(RESOURCE_STRING("FileSystem_y", "No file syntax \"%s\"."), FileURL);
    return FolderExists(New<CyURL>(FileURL->getToStr() + u'/'));
}

bool CyFileSystem::FolderExists(const Ref<IyURL> &FolderURL) {
    try {
        if (!FolderURL->getIsFolder())
            return false;
        // A folder exists when its listing can be opened; the iterator is dropped at once and its
        // entries do not matter.
        URLToID(FolderURL)->OpenIterator(QString());
        return true;
    } catch (const std::exception &E) {
        if (IsCancelledByUser(E))
            throw;
        return false;
    }
}

bool CyFileSystem::FolderExistsAsFile(const Ref<IyURL> &FolderURL) {
    if (!FolderURL->getIsFolder())
        RaiseSyntax(RESOURCE_STRING("FileSystem_y", "No folder syntax \"%s\"."), FolderURL);
    const QString text = FolderURL->getToStr();
    // Folder syntax ends in "/", so cutting one character turns "/a/b/" into "/a/b", the same name
    // as a file.
    return FileExists(New<CyURL>(text.left(text.size() - 1)));
}

bool CyFileSystem::GetFileStamp(const Ref<IyURL> &FileURL, Ref<IyLocalDateTime> &, Int64 &) {
    RaiseNotSupported(FileURL, RESOURCE_STRING("FileSystem_y", "file times"));
}

bool CyFileSystem::FolderIsEmpty(const Ref<IyURL> &FolderURL) {
    try {
        if (!FolderURL->getIsFolder())
            return false;
        // An iterator that is done right after opening has listed nothing.
        return URLToID(FolderURL)->OpenIterator(QString())->getIsDone();
    } catch (const std::exception &) {
        // A folder that cannot be listed counts as not empty, so a failure is never taken for
        // permission to delete it.
        return false;
    }
}

void CyFileSystem::WaitForFileNonExisting(const Ref<IyURL> &) {}

void CyFileSystem::WaitForFolderNonExisting(const Ref<IyURL> &FolderURL) {
    // A back end that needs another limit can override this overload and call the one with
    // TimeLimitMS, which is not virtual.
    WaitForFolderNonExisting(FolderURL, cWaitForNonExistingLimitMS);
}

// A server that keeps listing a deleted folder must not hold the caller
// (often the UI thread) for ever.
void CyFileSystem::WaitForFolderNonExisting(const Ref<IyURL> &FolderURL, int32_t TimeLimitMS) {
    QElapsedTimer timer;
    timer.start();
    // The test precedes any sleep, so a folder already gone returns at once, even with a limit of
    // 0. A question the user refused leaves the loop as an exception from FolderExists.
    while (FolderExists(FolderURL)) {
        const qint64 left = TimeLimitMS - timer.elapsed();
        // The seconds in the message are rounded up: a limit of 1500 ms gives (1500 + 999) / 1000
        // = 2.
        if (left <= 0)
            throw QuintleException(
                RESOURCE_STRING("FileSystem_y", "The folder \"%s\" still exists after %d seconds."),
                {TyVarRec(CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(FolderURL)), TyVarRec((TimeLimitMS + 999) / 1000)});
        // The last sleep is cut to the time left, so one more test runs at the limit before the
        // wait gives up: with 30000 ms allowed and 29900 gone it sleeps 100. The check above keeps
        // the value positive for the unsigned cast.
        QThread::msleep(unsigned(std::min<qint64>(250, left)));
    }
}

bool CyFileSystem::IsValidFileNameExt(const QString &FileNameExt) {
    for (const QChar c : FileNameExt)
        if (!IsValidFileNameExtCharacter(c))
            return false;
    return true;
}

bool CyFileSystem::IsValidFolder(const QString &Folder) {
    if (Folder.isEmpty())
        return false;
    for (const QChar c : Folder)
        if (!IsValidFolderCharacter(c))
            return false;
    return true;
}

// Until a back end overrides this, a folder name fails only when empty.
// IsValidFileNameExtCharacter has no such default and must be supplied.
bool CyFileSystem::IsValidFolderCharacter(QChar) { return true; }

bool CyFileSystem::IsValidFolders(const QString &Folders) {
    // Only the names a "/" ends count; the text before the first is skipped.
    qsizetype start = Folders.indexOf(u'/');
    if (start < 0)
        return true;
    ++start;
    for (;;) {
        const qsizetype sep = Folders.indexOf(u'/', start);
        if (sep < 0)
            return true;
        // In "/a/b/c" the names "a" and "b" are tested and "c" is not, as no "/" ends it. Two
        // separators in a row, as in "/a//", enclose an empty name, which IsValidFolder rejects.
        if (!IsValidFolder(Folders.mid(start, sep - start)))
            return false;
        start = sep + 1;
    }
}

void CyFileSystem::GetFileInfo_UTF16LE_UNESCAPED(const Ref<IyFileSystemID> &FileSystemID,
                                                 QString &DisplayName_UTF16LE_UNESCAPED,
                                                 QString &DisplayName_UTF16LE_UNESCAPED_UNIQUE, int32_t &ImageIndex,
                                                 int32_t &SelectedImageIndex, bool &IsFolder) {
    const Ref<IyURL> url = FileSystemIDDataAs<IyURL>(FileSystemID->getData());
    const TyUTFEncoding encoding = GetURLEncoding(url->getToStr());
    const Ref<IyFileSystemImages> images = FileSystemImages();
    if (url->getIsFolder()) {
        const QString folders = url->getParts({TyURLPart::urlFolders});
        const qsizetype parts = folders.count(u'/');
        // The root folder "/" has no name of its own, so the host name stands for it.
        if (parts <= 1) {
            DisplayName_UTF16LE_UNESCAPED = url->getParts({TyURLPart::urlHostName});
        } else {
            const qsizetype end = folders.size() - 1;
            // The search starts before the closing "/": for "/a/bc/" end is 5, the "/" at 2 is
            // found, start is 3, and the two characters "bc" remain.
            const qsizetype start = folders.lastIndexOf(u'/', end - 1) + 1;
            DisplayName_UTF16LE_UNESCAPED = PlainPart(folders.mid(start, end - start), encoding);
        }
        ImageIndex = images->GetFolderImageIndex(false);
        SelectedImageIndex = images->GetFolderImageIndex(true);
        IsFolder = true;
    } else {
        DisplayName_UTF16LE_UNESCAPED = PlainPart(url->getParts({TyURLPart::urlFileName, TyURLPart::urlFileExt}),
                                                  encoding);
        const QString ext = url->getParts({TyURLPart::urlFileExt});
        ImageIndex = images->GetFileImageIndex(ext, false);
        SelectedImageIndex = images->GetFileImageIndex(ext, true);
        IsFolder = false;
    }
    // The base treats the display name as unique; a back end that can list two items under one
    // display name has to set this itself.
    DisplayName_UTF16LE_UNESCAPED_UNIQUE = DisplayName_UTF16LE_UNESCAPED;
}

// FolderExists and FolderIsEmpty are built on this, so without an override both answer false for
// every folder.
Ref<IyFileSystemID> CyFileSystem::URLToID(const Ref<IyURL> &URL) {
    RaiseNotSupported(URL, RESOURCE_STRING("FileSystem_y", "identifiers"));
}

Ref<IyBufferedInputStream> CyFileSystem::OpenBufferedInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &, QString &) {
    RaiseNotSupported(URL, RESOURCE_STRING("FileSystem_y", "reading"));
}

// FileExists and CopyFile read through this one of the three opens. None falls back on another, so
// a back end supplies each kind of stream it offers.
Ref<IyInputStream> CyFileSystem::OpenInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &, QString &) {
    RaiseNotSupported(URL, RESOURCE_STRING("FileSystem_y", "reading"));
}

Ref<IyRewindableInputStream> CyFileSystem::OpenRewindableInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &,
                                                                     QString &) {
    RaiseNotSupported(URL, RESOURCE_STRING("FileSystem_y", "reading"));
}

// The default CopyFile writes through this, so a back end that only reads fails there after its
// source has been opened.
Ref<IyOutputStream> CyFileSystem::OpenOutputStream(const Ref<IyURL> &URL, const Ref<IyADSStore> &) {
    RaiseNotSupported(URL, RESOURCE_STRING("FileSystem_y", "writing"));
}
