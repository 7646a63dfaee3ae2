// The registry: the map of back ends and the dispatch of every operation.
#include "IO/FileSystem_y.h"
#include "Collections/ResourceStrings_y.h"

#include "Collections/Tracer18_y.h"
#include "IO/ADS_y.h"
#include "IO/FileSystemNotifier_y.h"
#include "IO/FileSystemShell_y.h"
#include "IO/FileSystemTracer30_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/StreamPump_y.h"
#include "IO/URLGUI_y.h"
#include "IO/UTFURL_y.h"
#include "IO/UTFUser_y.h"
#include "IO/UTF_y.h"
#include "Services/Wait_y.h"
#include "Services/XYZ30_y.h"

#include <QCoreApplication>
#include <QThread>

namespace {

QString Display(const Ref<IyURL> &URL) { return CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(URL); }

// A test of the URL's form, as the message says. Whether the file exists is a separate question,
// put to the back end by FileExists.
void RequireFile(const Ref<IyURL> &URL) {
    if (!URL->getIsFile())
        throw QuintleException(RESOURCE_STRING("FileSystem_y", "No file syntax \"%s\"."), {TyVarRec(Display(URL))});
}

void RequireFolder(const Ref<IyURL> &URL) {
    if (!URL->getIsFolder())
        throw QuintleException(RESOURCE_STRING("FileSystem_y", "No folder syntax \"%s\"."), {TyVarRec(Display(URL))});
}

// The folder holding a file or folder: the host with all nodes but the last.
Ref<IyURL> ParentFolderOf(const Ref<IyURL> &URL) { return URL->getHost()->Add(URL->getNodes()->getAllButLast()); }

void Notify(const Ref<IyURL> &FolderURL, TyFileSystemWnd Wnd) { FileSystemNotifierSend(FolderURL, Wnd); }

// Called once the back end has done its work. A URL whose parent cannot be formed is skipped in
// silence, because an exception here would make the caller report a finished delete or move as
// failed. Only the forming of the parent is covered; what Notify throws still goes out.
void NotifyParent(const Ref<IyURL> &URL, TyFileSystemWnd Wnd) {
    Ref<IyURL> parent;
    try {
        parent = ParentFolderOf(URL);
    } catch (const std::exception &) {
        return;
    }
    Notify(parent, Wnd);
}

// The wait cursor, shown only for work on the UI thread: other threads
// (background loads) must not touch it.
class TyWait {
public:
    // The thread is asked once and the answer kept, so EndWait runs exactly when BeginWait did.
    TyWait() : _Shown(CyXYZ30::IsMainThread()) {
        if (_Shown)
            CyWait::BeginWait(true);
    }
    ~TyWait() {
        if (_Shown)
            CyWait::EndWait();
    }
    // A copy would call EndWait a second time for a single BeginWait.
    TyWait(const TyWait &) = delete;
    TyWait &operator=(const TyWait &) = delete;

private:
    const bool _Shown;
};

// Runs Work; any exception becomes one with the operation's text whose inner
// exception is the one caught.
template <class F> void Guarded(const QString &Format, const TyArgs &Args, F Work) {
    // Args are built by the caller before this function is entered, so an exception thrown while
    // they are made, by Display for instance, is not wrapped.
    try {
        Work();
    } catch (const std::exception &E) {
        // DeleteFile given a folder URL, for example, ends with "Cannot delete the file." outside
        // and "No file syntax" as the inner exception.
        throw QuintleException(Format, Args, E);
    }
}

// The text and the inner exception are first joined in a plain QuintleException. Its code, message
// and first message are then carried over to the type that callers can catch for a missing file,
// so the change of type does not lose the cause.
[[noreturn]] void RaiseFileNotFound(const QString &Text, const std::exception &Inner) {
    const QuintleException wrapped(Text, Inner);
    QuintleFileNotFoundException e(wrapped.getFirstCode());
    e.setMessage(wrapped.getMessageW());
    e.setFirstMessageW(wrapped.getFirstMessageW());
    throw e;
}

// A back end copies and moves within one host only.
void RequireSameHost(const QString &Format, const Ref<IyURL> &From, const Ref<IyURL> &To) {
    // Format needs two %s: the source host first, then the target host. The hosts are compared as
    // objects; their text serves the message alone.
    const Ref<IyURLHost> from = From->getHost();
    const Ref<IyURLHost> to = To->getHost();
    if (!from->IsSameAsObject(to))
        throw QuintleException(Format, {TyVarRec(from->getToStr()), TyVarRec(to->getToStr())});
}

// Like Guarded, but a missing source stays a QuintleFileNotFoundException.
template <class F> void CopyGuarded(const Ref<IyURL> &From, const Ref<IyURL> &To, F Work) {
    try {
        Work();
    } catch (const std::exception &E) {
        // Built before the type is tested, since both ways out use it.
        const QString text = yString::Format(RESOURCE_STRING("FileSystem_y", "Cannot copy file \"%s\" to \"%s\"."),
                                             {TyVarRec(Display(From)), TyVarRec(Display(To))});
        // The cast of a pointer yields null for another type instead of throwing. It looks at the
        // caught exception only, not at its inner ones. In a host-to-host copy OpenOutputStream
        // raises the same type, so a target that cannot be opened also arrives as file not found.
        if (dynamic_cast<const QuintleFileNotFoundException *>(&E))
            RaiseFileNotFound(text, E);
        throw QuintleException(text, E);
    }
}

// A null URL gets the file text. Both texts hold one %s, which the caller fills with the name to
// show.
QString FindText(const Ref<IyURL> &URL) {
    return URL && URL->getIsFolder() ? RESOURCE_STRING("FileSystem_y", "%s\r\n\r\nCannot find the folder.")
                                     : RESOURCE_STRING("FileSystem_y", "%s\r\n\r\nCannot find the file.");
}

Ref<IyURL> ChildURL(const Ref<IyURL> &Parent, const QString &TypedName, bool Folder) {
    // The typed name is converted with the encoding of the parent URL, so the new node matches the
    // nodes already there.
    QString node = CyUTFUserPart::__INPUT__(GetURLEncoding(Parent->getToStr()), TypedName);
    // The trailing slash is what makes the node a folder: "New" becomes "New/" for a folder and
    // stays "New" for a file. It is added after the conversion so that it is not taken for a part
    // of the typed name.
    if (Folder)
        node += u'/';
    return Parent->getHost()->Add(Parent->getNodes()->Add(Ref<IyURLNode>(New<CyURLNode>(node))));
}

} // namespace

// ---------------------------------------------------------------------------
// The map

CyFileSystems::CyFileSystems() : _FileSystems_NOT_TS(New<CyFastObjectMap<IyFileSystem>>()) {}

Ref<IyFileSystem> CyFileSystems::getFileSystems(const QString &Protocol) {
    {
        // The index from Find holds only while the lock does, so the value is fetched in the same
        // block. The caller gets a reference of its own and can go on using the back end even if
        // setFileSystems replaces it meanwhile.
        std::lock_guard guard(_Lock);
        int32_t where = 0;
        if (_FileSystems_NOT_TS->Find(Protocol, where))
            return _FileSystems_NOT_TS->getValuesByIndex(where);
    }
    throw QuintleException(cErrorUnknownProtocol, RESOURCE_STRING("FileSystem_y", "Protocol \"%s\" is not supported."),
                           {TyVarRec(Protocol)});
}

void CyFileSystems::setFileSystems(const QString &Protocol, const Ref<IyFileSystem> &FileSystem) {
    // Locals are destroyed in reverse order, so this one must stay declared above the guard. If it
    // holds the last reference, the destructor of the old back end then runs without the lock and
    // may itself use the registry.
    Ref<IyFileSystem> replaced; // released after the lock is left
    std::lock_guard guard(_Lock);
    int32_t where = 0;
    if (_FileSystems_NOT_TS->Find(Protocol, where))
        replaced = _FileSystems_NOT_TS->getValuesByIndex(where);
    _FileSystems_NOT_TS->setValuesByID(Protocol, FileSystem);
}

// The answer can be out of date as soon as the lock is left. For that reason getFileSystems does
// its own Find and throws, and does not rely on a question asked earlier.
bool CyFileSystems::getIsSupportedProtocol(const QString &Protocol) {
    std::lock_guard guard(_Lock);
    return _FileSystems_NOT_TS->Find(Protocol);
}

TyArrayOfString CyFileSystems::getSupportedProtocols() {
    // Held over the count and the whole loop, so that no index goes stale between the two. The
    // caller gets a list of its own.
    std::lock_guard guard(_Lock);
    const int32_t n = _FileSystems_NOT_TS->getCount();
    TyArrayOfString r;
    r.reserve(size_t(n));
    for (int32_t i = 0; i < n; ++i)
        r.push_back(_FileSystems_NOT_TS->getIDs(i));
    return r;
}

// The dispatch step: the protocol part of the URL alone picks the back end. An unknown protocol
// throws, and inside Guarded that becomes the inner exception of the operation's text.
Ref<IyFileSystem> CyFileSystems::FileSystemOf(const Ref<IyURL> &URL) {
    return getFileSystems(URL->getParts({TyURLPart::urlProtocol}));
}

// ---------------------------------------------------------------------------
// Creating, deleting, copying, moving, renaming

void CyFileSystems::CreateFile(const Ref<IyFileSystemID> &ParentFolderID, const QString &NewFileName,
                               TyFileSystemWnd Wnd) {
    // The message shows the typed name, since the URL of the new file is made only after the name
    // has been accepted.
    Guarded(RESOURCE_STRING("FileSystem_y", "%s\r\n\r\nCannot create the file."), {TyVarRec(NewFileName)}, [&] {
        const Ref<IyURL> parent = ParentFolderID->getURL();
        RequireFolder(parent);
        ValidateFileNameExt(parent, NewFileName);
        // Placed after the checks, so a refused name never brings up the wait cursor. If the back
        // end throws, the destructor takes the cursor away before Guarded builds its exception.
        TyWait wait;
        const Ref<IyFileSystem> fs = FileSystemOf(parent);
        fs->CreateFile(ChildURL(parent, NewFileName, false));
        // Reached only when the back end has succeeded. The parent is already at hand, so there is
        // no need for NotifyParent to work it out.
        Notify(parent, Wnd);
    });
}

void CyFileSystems::CreateFolder(const Ref<IyFileSystemID> &ParentFolderID, const QString &NewFolderName,
                                 TyFileSystemWnd Wnd) {
    Guarded(RESOURCE_STRING("FileSystem_y", "%s\r\n\r\nCannot create the folder."), {TyVarRec(NewFolderName)}, [&] {
        const Ref<IyURL> parent = ParentFolderID->getURL();
        RequireFolder(parent);
        // Folder names are held to the back end's own set of folder characters, which may differ
        // from that for files.
        ValidateFolderName(parent, NewFolderName);
        TyWait wait;
        const Ref<IyFileSystem> fs = FileSystemOf(parent);
        fs->CreateFolder(ChildURL(parent, NewFolderName, true));
        Notify(parent, Wnd);
    });
}

void CyFileSystems::DeleteFile(const Ref<IyURL> &FileURL, bool DeleteReadOnly, TyFileSystemWnd Wnd) {
    Guarded(RESOURCE_STRING("FileSystem_y", "%s\r\n\r\nCannot delete the file."), {TyVarRec(Display(FileURL))}, [&] {
        RequireFile(FileURL);
        TyWait wait;
        // DeleteReadOnly is not looked at here; what to do with a read-only file is up to the back
        // end.
        FileSystemOf(FileURL)->DeleteFile(FileURL, DeleteReadOnly);
        NotifyParent(FileURL, Wnd);
    });
}

void CyFileSystems::DeleteFolder(const Ref<IyURL> &FolderURL, TyFileSystemWnd Wnd) {
    Guarded(RESOURCE_STRING("FileSystem_y", "%s\r\n\r\nCannot delete the folder."), {TyVarRec(Display(FolderURL))},
            [&] {
                RequireFolder(FolderURL);
                // Both questions come before the delete so that the user gets the precise cause as
                // the inner exception. They reserve nothing: the folder can still change before
                // the back end deletes it, and the delete can then fail on its own.
                if (!FolderExists(FolderURL))
                    throw QuintleException(RESOURCE_STRING("FileSystem_y", "The folder does not exist."));
                if (!FolderIsEmpty(FolderURL))
                    throw QuintleException(RESOURCE_STRING("FileSystem_y", "Folder is not empty."));
                TyWait wait;
                FileSystemOf(FolderURL)->DeleteFolder(FolderURL);
                NotifyParent(FolderURL, Wnd);
            });
}

void CyFileSystems::CopyFile(const Ref<IyURL> &FileURLFrom, const Ref<IyURL> &FileURLTo, TyFileSystemWnd Wnd) {
    CopyGuarded(FileURLFrom, FileURLTo, [&] {
        RequireSameHost(RESOURCE_STRING("FileSystem_y", "Cannot copy from host \"%s\" to host \"%s\"."), FileURLFrom,
                        FileURLTo);
        RequireFile(FileURLFrom);
        RequireFile(FileURLTo);
        // The syntax checks come first, so a folder URL copied onto itself is still refused. For
        // two equal files the return leaves the lambda with nothing copied and nobody notified.
        if (FileURLFrom->IsSameAsObject(FileURLTo))
            return;
        TyWait wait;
        FileSystemOf(FileURLFrom)->CopyFile(FileURLFrom, FileURLTo);
        // For two files in one folder Notify is called twice with the same folder.
        NotifyParent(FileURLFrom, Wnd);
        NotifyParent(FileURLTo, Wnd);
    });
}

void CyFileSystems::CopyFileHostToHost(const Ref<IyURL> &FileURLFrom, const Ref<IyURL> &FileURLTo,
                                       TyFileSystemWnd Wnd) {
    // Within one host the back end copies by itself and no data passes through streams here. The
    // branch stays outside CopyGuarded because CopyFile has its own, and the error text would
    // otherwise be wrapped around itself.
    if (FileURLFrom->getHost()->IsSameAsObject(FileURLTo->getHost())) {
        // Wnd is not passed on: every listener hears of it by the delay.
        CopyFile(FileURLFrom, FileURLTo, nullptr);
        return;
    }
    CopyGuarded(FileURLFrom, FileURLTo, [&] {
        RequireFile(FileURLFrom);
        RequireFile(FileURLTo);
        if (FileURLFrom->IsSameAsObject(FileURLTo))
            return;
        TyWait wait;
        Ref<IyADSStore> store = New<CyADSStore>();
        QString mime;
        // The input must be opened first: it takes the store by reference and may fill or replace
        // it, and the output is then opened with what is in it.
        Ref<IyInputStream> input = OpenInputStream(FileURLFrom, store, mime);
        Ref<IyOutputStream> output = OpenOutputStream(FileURLTo, store);
        New<CyStreamPump>()->Pump(input, output);
        // Released here and not left to the end of the block: an error in finishing the target
        // then still reaches CopyGuarded, and the file is complete before the notifications below.
        // The stream sends its own notice to the target folder as well, but with a null Wnd.
        ReleaseStream(output);
        // Lets go of the source before its folder is announced, so that this function no longer
        // holds it while listeners look at it.
        input = nullptr;
        NotifyParent(FileURLFrom, Wnd);
        NotifyParent(FileURLTo, Wnd);
    });
}

void CyFileSystems::MoveFile(const Ref<IyURL> &FileURLFrom, const Ref<IyURL> &FileURLTo, TyFileSystemWnd Wnd) {
    // Uses Guarded, not CopyGuarded, so a missing source arrives here as a plain QuintleException
    // with the cause inside.
    Guarded(RESOURCE_STRING("FileSystem_y", "Cannot move file \"%s\" to \"%s\"."),
            {TyVarRec(Display(FileURLFrom)), TyVarRec(Display(FileURLTo))}, [&] {
                RequireSameHost(RESOURCE_STRING("FileSystem_y", "Cannot move from host \"%s\" to host \"%s\"."),
                                FileURLFrom, FileURLTo);
                RequireFile(FileURLFrom);
                RequireFile(FileURLTo);
                // Equal by the back end's letter-case rule: on Linux "a.xml"
                // and "A.xml" differ, so a case-only rename goes ahead.
                if (FileURLFrom->IsSameAsObject(FileURLTo))
                    return;
                TyWait wait;
                FileSystemOf(FileURLFrom)->MoveFile(FileURLFrom, FileURLTo);
                // Both folders are told, since the file leaves one and appears in the other.
                NotifyParent(FileURLFrom, Wnd);
                NotifyParent(FileURLTo, Wnd);
            });
}

void CyFileSystems::MoveFolder(const Ref<IyURL> &FolderURLFrom, const Ref<IyURL> &FolderURLTo, TyFileSystemWnd Wnd) {
    Guarded(RESOURCE_STRING("FileSystem_y", "Cannot move folder \"%s\" to \"%s\"."),
            {TyVarRec(Display(FolderURLFrom)), TyVarRec(Display(FolderURLTo))}, [&] {
                // The same steps as in MoveFile, with folder syntax asked of both URLs. Whether
                // the source exists or the target is already there is not asked here; the back end
                // has to answer for it.
                RequireSameHost(RESOURCE_STRING("FileSystem_y", "Cannot move from host \"%s\" to host \"%s\"."),
                                FolderURLFrom, FolderURLTo);
                RequireFolder(FolderURLFrom);
                RequireFolder(FolderURLTo);
                if (FolderURLFrom->IsSameAsObject(FolderURLTo))
                    return;
                TyWait wait;
                FileSystemOf(FolderURLFrom)->MoveFolder(FolderURLFrom, FolderURLTo);
                NotifyParent(FolderURLFrom, Wnd);
                NotifyParent(FolderURLTo, Wnd);
            });
}

void CyFileSystems::RenameFile(const Ref<IyFileSystemID> &ParentFolderID,
                               const Ref<IyFileSystemIDNode> &ChildFileIDNode, const QString &NewFileNameExt,
                               bool FileExtMayBeMissing, TyFileSystemWnd Wnd) {
    // The parent is fetched and checked outside Guarded, so a bad parent is reported with its own
    // message and not under "Cannot rename file."
    const Ref<IyURL> parent = ParentFolderID->getURL();
    RequireFolder(parent);
    Guarded(RESOURCE_STRING("FileSystem_y", "Cannot rename file."), {}, [&] {
        ValidateFileNameExt(parent, NewFileNameExt);
        TyWait wait;
        // The back end gets the ID and the child node, not a URL made here. FileExtMayBeMissing is
        // passed on unread. A rename stays within its folder, so one notification for the parent
        // is enough.
        FileSystemOf(parent)->RenameFile(ParentFolderID, ChildFileIDNode, NewFileNameExt, FileExtMayBeMissing);
        Notify(parent, Wnd);
    });
}

void CyFileSystems::RenameFolder(const Ref<IyFileSystemID> &ParentFolderID,
                                 const Ref<IyFileSystemIDNode> &ChildFolderIDNode, const QString &NewFolderName,
                                 TyFileSystemWnd Wnd) {
    const Ref<IyURL> parent = ParentFolderID->getURL();
    RequireFolder(parent);
    Guarded(RESOURCE_STRING("FileSystem_y", "Cannot rename folder."), {}, [&] {
        // The new name is checked before the back end is called, so a refused name leaves the
        // folder as it was.
        ValidateFolderName(parent, NewFolderName);
        TyWait wait;
        FileSystemOf(parent)->RenameFolder(ParentFolderID, ChildFolderIDNode, NewFolderName);
        Notify(parent, Wnd);
    });
}

void CyFileSystems::Lock(const Ref<IyURL> &URL, TyFileSystemWnd Wnd) {
    // There is no syntax check, so both file and folder URLs get through to the back end. Whether
    // it can lock at all is answered by getLockSupport.
    Guarded(RESOURCE_STRING("FileSystem_y", "Cannot lock \"%s\"."), {TyVarRec(Display(URL))}, [&] {
        TyWait wait;
        FileSystemOf(URL)->Lock(URL);
        NotifyParent(URL, Wnd);
    });
}

void CyFileSystems::Unlock(const Ref<IyURL> &URL, const QString &LockToken, TyFileSystemWnd Wnd) {
    Guarded(RESOURCE_STRING("FileSystem_y", "Cannot unlock \"%s\"."), {TyVarRec(Display(URL))}, [&] {
        TyWait wait;
        // The token is passed on as given; a wrong or empty one is for the back end to judge.
        FileSystemOf(URL)->Unlock(URL, LockToken);
        NotifyParent(URL, Wnd);
    });
}

void CyFileSystems::ToggleHiddenFileAttribute(const Ref<IyURL> &FileURL, TyFileSystemWnd Wnd) {
    Guarded(RESOURCE_STRING("FileSystem_y", "Cannot toggle hidden file attribute \"%s\"."),
            {TyVarRec(Display(FileURL))}, [&] {
                RequireFile(FileURL);
                TyWait wait;
                // Nothing is returned, so a caller that needs the resulting state has to ask for
                // it separately.
                FileSystemOf(FileURL)->ToggleHiddenFileAttribute(FileURL);
                NotifyParent(FileURL, Wnd);
            });
}

void CyFileSystems::ToggleReadOnlyFileAttribute(const Ref<IyURL> &FileURL, TyFileSystemWnd Wnd) {
    Guarded(RESOURCE_STRING("FileSystem_y", "Cannot toggle read-only file attribute \"%s\"."),
            {TyVarRec(Display(FileURL))}, [&] {
                RequireFile(FileURL);
                TyWait wait;
                FileSystemOf(FileURL)->ToggleReadOnlyFileAttribute(FileURL);
                NotifyParent(FileURL, Wnd);
            });
}

// ---------------------------------------------------------------------------
// Questions

bool CyFileSystems::FileExists(const Ref<IyURL> &FileURL) { return FileSystemOf(FileURL)->FileExists(FileURL); }

// Like the other plain questions here, this one is not guarded: an unsupported protocol throws and
// does not count as "no", and what the back end throws reaches the caller unchanged.
bool CyFileSystems::GetFileStamp(const Ref<IyURL> &FileURL, Ref<IyLocalDateTime> &LastWriteTime, Int64 &Size) {
    return FileSystemOf(FileURL)->GetFileStamp(FileURL, LastWriteTime, Size);
}

bool CyFileSystems::FolderExists(const Ref<IyURL> &FolderURL) {
    return FileSystemOf(FolderURL)->FolderExists(FolderURL);
}

bool CyFileSystems::FolderIsEmpty(const Ref<IyURL> &FolderURL) {
    return FileSystemOf(FolderURL)->FolderIsEmpty(FolderURL);
}

QString CyFileSystems::MakeValidFileNameExt(const Ref<IyURL> &Folder, const QString &FileNameExt) {
    // Outside the try, so an unknown protocol still throws here and does not end as a row of
    // hyphens.
    const Ref<IyFileSystem> fs = FileSystemOf(Folder);
    try {
        // Works on a copy and replaces one for one, so the length stays: if the back end refuses
        // "?", "a?b.txt" becomes "a-b.txt". Each UTF-16 unit is tested alone, so a refused
        // character made of two units gives two hyphens. Spaces at the ends and an empty name are
        // not mended, so ValidateFileNameExt can still refuse the result.
        QString r = FileNameExt;
        for (QChar &c : r)
            if (!fs->IsValidFileNameExtCharacter(c))
                c = u'-';
        return r;
    } catch (const std::exception &) {
        // If the back end cannot judge a character, the whole name is given up: "a?b.txt" with its
        // 7 characters becomes 7 hyphens.
        return QString(FileNameExt.size(), u'-');
    }
}

namespace {

void ValidateName(const Ref<IyFileSystem> &FileSystem, const QString &Name, bool Folder) {
    const QString kind = Folder ? RESOURCE_STRING("FileSystem_y", "folder") : RESOURCE_STRING("FileSystem_y", "file");
    // Fills %1 with the kind, so the same text gives "A file name cannot be empty" or "A folder
    // name cannot be empty".
    auto raise = [&kind](const QString &Format) { throw QuintleException(Format.arg(kind)); };
    // Must come first, because front() and back() may not be called on an empty string.
    if (Name.isEmpty())
        raise(RESOURCE_STRING("FileSystem_y", "A %1 name cannot be empty (\"\")."));
    // A name of one single space is caught here and reported as beginning with a space.
    if (Name.front() == u' ')
        raise(RESOURCE_STRING("FileSystem_y", "A %1 name cannot begin with a space (\" \")."));
    if (Name.back() == u' ')
        raise(RESOURCE_STRING("FileSystem_y", "A %1 name cannot end with a space (\" \")."));
    // Spaces inside the name are left to the back end like any other character. The first refused
    // character ends the check and is the one shown; a null character is written as "U+0000"
    // because it could not be seen in a message.
    for (const QChar c : Name)
        if (!(Folder ? FileSystem->IsValidFolderCharacter(c) : FileSystem->IsValidFileNameExtCharacter(c)))
            throw QuintleException(RESOURCE_STRING("FileSystem_y", "A %1 name cannot contain character \"%2\".")
                                       .arg(kind, c == QChar(0) ? QStringLiteral("U+0000") : QString(c)));
}

} // namespace

// Refuses a bad name with an exception where MakeValidFileNameExt would change it.
void CyFileSystems::ValidateFileNameExt(const Ref<IyURL> &Folder, const QString &FileNameExt) {
    ValidateName(FileSystemOf(Folder), FileNameExt, false);
}

void CyFileSystems::ValidateFolderName(const Ref<IyURL> &Folder, const QString &FolderName) {
    ValidateName(FileSystemOf(Folder), FolderName, true);
}

void CyFileSystems::GetFileInfo_OUTPUT(const Ref<IyFileSystemID> &FileSystemID, QString &DisplayName_OUTPUT,
                                       QString &DisplayName_OUTPUT_UNIQUE, int32_t &ImageIndex,
                                       int32_t &SelectedImageIndex, bool &IsFolder) {
    // The names go through locals, so both display names of the caller stay untouched if the call
    // below throws. The two image indexes and IsFolder are handed straight on and carry no such
    // promise.
    QString name, unique;
    GetFileInfo_UTF16LE_UNESCAPED(FileSystemID, name, unique, ImageIndex, SelectedImageIndex, IsFolder);
    DisplayName_OUTPUT = FileSystemShownName(name);
    DisplayName_OUTPUT_UNIQUE = FileSystemShownName(unique);
}

void CyFileSystems::GetFileInfo_UTF16LE_UNESCAPED(const Ref<IyFileSystemID> &FileSystemID,
                                                  QString &DisplayName_UTF16LE_UNESCAPED,
                                                  QString &DisplayName_UTF16LE_UNESCAPED_UNIQUE, int32_t &ImageIndex,
                                                  int32_t &SelectedImageIndex, bool &IsFolder) {
    Ref<IyURL> url;
    // Kept apart from the guarded call below, whose text needs the URL. When the ID cannot give
    // one, the file text is used, as FindText does for null.
    try {
        url = FileSystemID->getURL();
    } catch (const std::exception &E) {
        throw QuintleException(FindText(nullptr), {TyVarRec(Display(nullptr))}, E);
    }
    Guarded(FindText(url), {TyVarRec(Display(url))}, [&] {
        FileSystemOf(url)->GetFileInfo_UTF16LE_UNESCAPED(FileSystemID, DisplayName_UTF16LE_UNESCAPED,
                                                         DisplayName_UTF16LE_UNESCAPED_UNIQUE, ImageIndex,
                                                         SelectedImageIndex, IsFolder);
    });
}

Ref<IyFileSystemAttributes> CyFileSystems::GetFileAttributes(const Ref<IyURL> &FileURL) {
    RequireFile(FileURL);
    // Taking away name and extension leaves the folder to search: "dir/a.txt" gives "dir/", and
    // "a.txt" becomes the filter for the iterator.
    const Ref<IyURL> folder =
        FileURL->Replace(TyURLPart::urlFileName, QString())->Replace(TyURLPart::urlFileExt, QString());
    const Ref<IyFileSystemIterator> iterator = URLToID(folder)->OpenIterator(
        FileURL->getParts({TyURLPart::urlFileName, TyURLPart::urlFileExt}));
    for (; !iterator->getIsDone(); iterator->Next()) {
        const Ref<IyFileSystemAttributes> attributes = iterator->getCurrentAttributes();
        // The filter only narrows the listing; this comparison decides. It keeps apart entries the
        // filter may let through together, such as names differing in letter case. The first match
        // ends the search.
        if (attributes->getURL()->IsSameAsObject(FileURL))
            return New<CyFileSystemsAttributes>(attributes);
    }
    // Reached when the listing ends without a match, hence no inner exception. A failure to get
    // the folder's ID has already been thrown by URLToID, with the folder text.
    throw QuintleException(RESOURCE_STRING("FileSystem_y", "%s\r\n\r\nCannot find the file."),
                           {TyVarRec(Display(FileURL))});
}

Ref<IyFileSystemID> CyFileSystems::URLToID(const Ref<IyURL> &URL) {
    // Guarded returns nothing, so the lambda hands its result out through this variable.
    Ref<IyFileSystemID> r;
    Guarded(FindText(URL), {TyVarRec(Display(URL))}, [&] { r = FileSystemOf(URL)->URLToID(URL); });
    return r;
}

// ---------------------------------------------------------------------------
// Streams

namespace {

// The common path of the three kinds of input stream. Open is called inside the try, so a wrong
// syntax, an unknown protocol and a failure in the back end all end alike: one report to the
// tracer and a QuintleFileNotFoundException with the cause inside.
template <class S, class F> Ref<S> OpenForReading(const char *Method, const Ref<IyURL> &URL, F Open) {
    DebugTraceURL(QString::fromLatin1(Method), URL);
    Ref<S> stream;
    try {
        RequireFile(URL);
        stream = Open();
    } catch (const std::exception &E) {
        // Reported before the throw, as RaiseFileNotFound does not return. The reason is the same
        // for every failure; the real cause is found in the inner exception.
        FileSystemTracer30()->OpenInputFail(URL, TyFileSystemTracer30Reason::reFileNotFound);
        RaiseFileNotFound(
            yString::Format(RESOURCE_STRING("FileSystem_y", "Cannot open \"%s\"."), {TyVarRec(Display(URL))}), E);
    }
    // Outside the try, so that an exception from a tracer is not mistaken for a failed open.
    FileSystemTracer30()->OpenInput(URL);
    return stream;
}

} // namespace

Ref<IyBufferedInputStream> CyFileSystems::OpenBufferedInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &ADSStore,
                                                                  QString &MIME) {
    // Capturing by reference is sound because OpenForReading calls the lambda before it returns
    // and does not keep it.
    return OpenForReading<IyBufferedInputStream>("CyFileSystems.OpenBufferedInputStream", URL, [&] {
        return FileSystemOf(URL)->OpenBufferedInputStream(URL, ADSStore, MIME);
    });
}

Ref<IyBufferedInputStream> CyFileSystems::OpenBufferedInputStream(const Ref<IyURL> &URL) {
    // The store starts as null, and what the back end puts into it or into the MIME text is
    // dropped on return.
    Ref<IyADSStore> store;
    QString mime;
    return OpenBufferedInputStream(URL, store, mime);
}

Ref<IyInputStream> CyFileSystems::OpenInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &ADSStore, QString &MIME) {
    return OpenForReading<IyInputStream>("CyFileSystems.OpenInputStream", URL,
                                         [&] { return FileSystemOf(URL)->OpenInputStream(URL, ADSStore, MIME); });
}

Ref<IyInputStream> CyFileSystems::OpenInputStream(const Ref<IyURL> &URL) {
    Ref<IyADSStore> store;
    QString mime;
    return OpenInputStream(URL, store, mime);
}

Ref<IyRewindableInputStream> CyFileSystems::OpenRewindableInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &ADSStore,
                                                                      QString &MIME) {
    return OpenForReading<IyRewindableInputStream>("CyFileSystems.OpenRewindableInputStream", URL, [&] {
        return FileSystemOf(URL)->OpenRewindableInputStream(URL, ADSStore, MIME);
    });
}

Ref<IyRewindableInputStream> CyFileSystems::OpenRewindableInputStream(const Ref<IyURL> &URL) {
    Ref<IyADSStore> store;
    QString mime;
    return OpenRewindableInputStream(URL, store, mime);
}

Ref<IyOutputStream> CyFileSystems::OpenOutputStream(const Ref<IyURL> &URL, const Ref<IyADSStore> &ADSStore) {
    Ref<IyOutputStream> stream;
    try {
        RequireFile(URL);
        // The wrapper announces the folder when writing has finished, not at the open, when the
        // file may still be empty.
        stream = New<CyFileSystemOutputStreamWithNotification>(FileSystemOf(URL)->OpenOutputStream(URL, ADSStore), URL);
    } catch (const std::exception &E) {
        FileSystemTracer30()->OpenOutputFail(URL, TyFileSystemTracer30Reason::reFileNotFound);
        RaiseFileNotFound(
            yString::Format(RESOURCE_STRING("FileSystem_y", "Cannot open \"%s\"."), {TyVarRec(Display(URL))}), E);
    }
    FileSystemTracer30()->OpenOutput(URL);
    return stream;
}

Ref<IyOutputStream> CyFileSystems::OpenOutputStream(const Ref<IyURL> &URL) { return OpenOutputStream(URL, nullptr); }

Ref<IyOutputStream> CyFileSystems::OpenBufferingOutputStream(const Ref<IyURL> &URL, const Ref<IyADSStore> &ADSStore) {
    // No buffer is added at this level: the caller gets the same stream as from OpenOutputStream.
    return OpenOutputStream(URL, ADSStore);
}

Ref<IyOutputStream> CyFileSystems::OpenBufferingOutputStream(const Ref<IyURL> &URL) {
    return OpenOutputStream(URL, nullptr);
}

// ---------------------------------------------------------------------------
// Capabilities

// A back end's answer; false for a URL no back end takes.
bool CyFileSystems::Capability(const Ref<IyURL> &URL, bool (IyFileSystem::*Getter)()) {
    try {
        // Getter points to a virtual member, so the call reaches the override of the back end. The
        // temporary reference lives until the end of the statement and keeps the object alive
        // during the call.
        return (FileSystemOf(URL).get()->*Getter)();
    } catch (const std::exception &) {
        return false;
    }
}

bool CyFileSystems::getAtomicSave(const Ref<IyURL> &URL) { return Capability(URL, &IyFileSystem::getAtomicSave); }
bool CyFileSystems::getCaseSenstive(const Ref<IyURL> &URL) { return Capability(URL, &IyFileSystem::getCaseSenstive); }
bool CyFileSystems::getHiddenFileAttributeSupport(const Ref<IyURL> &URL) {
    return Capability(URL, &IyFileSystem::getHiddenFileAttributeSupport);
}
bool CyFileSystems::getLockSupport(const Ref<IyURL> &URL) { return Capability(URL, &IyFileSystem::getLockSupport); }
bool CyFileSystems::getReadOnlyFileAttributeSupport(const Ref<IyURL> &URL) {
    return Capability(URL, &IyFileSystem::getReadOnlyFileAttributeSupport);
}

// ---------------------------------------------------------------------------
// The output stream with notification

CyFileSystemOutputStreamWithNotification::CyFileSystemOutputStreamWithNotification(
    const Ref<IyOutputStream> &OutputStream, const Ref<IyURL> &URL)
    : _OutputStream(OutputStream), _URL(URL) {}

CyFileSystemOutputStreamWithNotification::~CyFileSystemOutputStreamWithNotification() {
    // Covers a stream that is dropped without Finish. After an earlier Finish the call finds no
    // stream and does nothing.
    _Release.Release([this] { Finish(); });
}

void CyFileSystemOutputStreamWithNotification::Write(const void *P, Int64 Count) {
    // An empty reference is the mark of a finished stream; writing after Finish raises an error
    // and does not lose the data in silence.
    if (!_OutputStream)
        RaiseStreamFinished();
    _OutputStream->Write(P, Count);
}

void CyFileSystemOutputStreamWithNotification::Finish() {
    if (!_OutputStream)
        return;
    // The back end finishes and closes the file before anyone hears of it.
    Ref<IyOutputStream> stream = std::move(_OutputStream);
    // The member was emptied before this call. If it throws, no notification goes out, and a later
    // Finish returns at once without trying to close the file a second time.
    ReleaseStream(stream);
    using enum TyURLPart;
    Ref<IyURL> folder;
    try {
        // All parts but file name and extension are kept, so "dir/a.txt" announces "dir/" on the
        // same host, with the same user and port.
        folder = New<CyURL>(
            _URL->getParts({urlProtocol, urlUserName, urlPassword, urlHostName, urlPortNr, urlFolders}));
    } catch (const std::exception &) {
        // The file is already written, so a folder that cannot be formed costs the notification
        // and is not reported as a failed write.
        return;
    }
    // The stream knows no Wnd, hence null.
    Notify(folder, nullptr);
}

// ---------------------------------------------------------------------------

Ref<IyFileSystems> FileSystems() {
    // Registered here rather than by the back end's own initialisation: an
    // object file of a static library that nothing refers to is not linked.
    static const Ref<IyFileSystems> instance = [] {
        // A local static is initialised once, and other threads wait for it, so nobody sees the
        // registry before the shell back end is in. The new object is passed as an argument
        // because a call to FileSystems() from within this initialisation would enter it again.
        Ref<IyFileSystems> r = New<CyFileSystems>();
        RegisterShellFileSystem(r);
        return r;
    }();
    return instance;
}
