// The registry's dispatch: checks, error texts, notices and tracing, with a
// back end of the tests' own that keeps its files in memory ("mem://").
#include "FileSystemTestSupport.h"

#include "IO/ADS_y.h"
#include "IO/FileSystemNotifier_y.h"
#include "IO/FileSystemTracer30_y.h"
#include "IO/MemoryStreams_y.h"
#include "Services/WindowHandle_y.h"

#include <QCoreApplication>
#include <QMap>

#include <thread>
#include <vector>

using namespace fstest;

namespace {

using TyFiles = QMap<QString, QByteArray>;

// Identifies a file or folder of the in-memory back end by its URL. It is cheap to make and does
// not check that the entry exists; OpenIterator does that for folders.
class CyMemoryID : public CyFileSystemID {
public:
    CyMemoryID(TyFiles &Files, const Ref<IyURL> &URL) : _Files(Files), _URL(URL) {}
    Ref<IyFileSystemIterator> OpenIterator(const QString &) override;
    Ref<IyFileSystemID> getParent() override { return nullptr; }
    Ref<IyFileSystemIDHost> getHost() override { return nullptr; }
    Ref<IyFileSystemIDNodes> getNodes() override { return nullptr; }
    Ref<IyURL> getURL() override { return _URL; }
    Ref<IyObject> getData() override { return _URL; }

private:
    // A reference to the back end's own map, not a copy: the identifier sees later changes, and
    // the map has to outlive it.
    TyFiles &_Files;
    Ref<IyURL> _URL;
};

// Derives its answers from the URL alone and never looks at the file map. Size -1 and a null time
// mean that these are unknown.
class CyMemoryAttributes : public CyFileSystemAttributes {
public:
    explicit CyMemoryAttributes(const Ref<IyURL> &URL) : _URL(URL) {}
    // The syntax of the URL decides: a folder is a URL that ends with a slash.
    bool getIsFolder() override { return _URL->getIsFolder(); }
    bool getIsHidden() override { return false; }
    bool getIsLink() override { return false; }
    bool getIsLocked() override { return false; }
    bool getIsReadOnly() override { return false; }
    bool getIsVirtual() override { return false; }
    QString getDisplayName_UTF16LE_UNESCAPED() override { return _URL->getFileNameExt(); }
    QString getDisplayName_UTF16LE_UNESCAPED_UNIQUE() override { return _URL->getFileNameExt(); }
    QString getLockToken() override { return QString(); }
    Int64 getSize() override { return -1; }
    Ref<IyUTCDateTime> getTimeLastWrite() override { return nullptr; }
    Ref<IyURL> getURL() override { return _URL; }

private:
    Ref<IyURL> _URL;
};

// Lists the files directly in the folder; "hidden.xml" is never listed.
class CyMemoryIterator : public CyFileSystemIterator {
public:
    CyMemoryIterator(const TyFiles &Files, const QString &Folder) {
        for (auto it = Files.begin(); it != Files.end(); ++it) {
            const QString rest = it.key().mid(Folder.size());
            if (it.key().startsWith(Folder) && !rest.isEmpty() && !rest.contains(u'/') && rest != u"hidden.xml")
                _URLs.push_back(New<CyURL>(it.key()));
        }
    }
    void Next() override { ++_At; }
    bool getIsDone() override { return _At >= _URLs.size(); }
    Ref<IyFileSystemIDNode> getCurrentIDNode() override { return nullptr; }
    // Valid only while getIsDone is false, because the index is not checked.
    Ref<IyFileSystemAttributes> getCurrentAttributes() override { return New<CyMemoryAttributes>(_URLs[_At]); }

private:
    std::vector<Ref<IyURL>> _URLs;
    size_t _At = 0;
};

// Defined down here because it needs the complete iterator class.
Ref<IyFileSystemIterator> CyMemoryID::OpenIterator(const QString &) {
    // The root of a host counts as existing without an entry in the map; other folders need their
    // own key, with the slash at the end.
    if (!_URL->getIsFolder() || (_URL->getFolders() != u"/" && !_Files.contains(_URL->getToStr())))
        throw QuintleException(QStringLiteral("No such folder."));
    return New<CyMemoryIterator>(_Files, _URL->getToStr());
}

// Collects the bytes and stores them as the file's content when finished.
class CyMemoryOutput : public CyObject, public virtual IyOutputStream, public virtual IyFinishable {
public:
    // The map is not touched here, so the file does not appear, and an older content stays, until
    // Finish runs.
    CyMemoryOutput(TyFiles &Files, const QString &Key) : _Files(Files), _Key(Key) {}
    // Dropping the last reference therefore also completes the file, for callers that never call
    // Finish.
    ~CyMemoryOutput() override { Finish(); }
    void Write(const void *P, Int64 Count) override { _Bytes.append(static_cast<const char *>(P), qsizetype(Count)); }
    void Finish() override {
        // Only the first call stores. Without the flag, the destructor would write the bytes again
        // after an explicit Finish and undo a change or removal made in between.
        if (!_Done)
            _Files[_Key] = _Bytes;
        _Done = true;
    }

private:
    TyFiles &_Files;
    QString _Key;
    QByteArray _Bytes;
    bool _Done = false;
};

// Files are keys of a map (folders end with "/"); "*" may not stand in a file
// name, "|" not in a folder name.
class CyMemoryFileSystem : public CyFileSystem {
public:
    TyFiles Files;
    // While set, DeleteFolder reports success but leaves the entry, which imitates a folder that
    // lingers after its deletion.
    bool FolderNeverGoes = false;

    bool IsValidFileNameExtCharacter(QChar Ch) override { return Ch != u'*'; }
    bool IsValidFolderCharacter(QChar Ch) override { return Ch != u'|'; }
    bool getCaseSenstive() override { return true; }
    // Creating a file and creating a folder store the same empty value; only the slash at the end
    // of the key tells them apart.
    void CreateFile(const Ref<IyURL> &URL) override { Files[URL->getToStr()] = QByteArray(); }
    void CreateFolder(const Ref<IyURL> &URL) override { Files[URL->getToStr()] = QByteArray(); }
    void DeleteFolder(const Ref<IyURL> &URL) override {
        if (!FolderNeverGoes)
            Files.remove(URL->getToStr());
    }
    Ref<IyFileSystemID> URLToID(const Ref<IyURL> &URL) override { return New<CyMemoryID>(Files, URL); }
    Ref<IyInputStream> OpenInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &, QString &MIME) override {
        // Checked first, because the map's operator[] would add an empty file for a missing key.
        if (!Files.contains(URL->getToStr()))
            throw QuintleFileNotFoundException(ENOENT);
        MIME = QStringLiteral("text/xml");
        return New<CyMemoryInputStream>(Files[URL->getToStr()]);
    }
    Ref<IyRewindableInputStream> OpenRewindableInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &ADSStore,
                                                           QString &MIME) override {
        // The same stream serves both calls; it is only asked for its rewindable interface.
        return OpenInputStream(URL, ADSStore, MIME).as<IyRewindableInputStream>();
    }
    // Neither the folder nor an existing file is checked, so writing to a host without any entries
    // works, as the copies between hosts do.
    Ref<IyOutputStream> OpenOutputStream(const Ref<IyURL> &URL, const Ref<IyADSStore> &) override {
        return New<CyMemoryOutput>(Files, URL->getToStr());
    }
};

// Counts what it is told.
class CyRecordingTracer : public CyFileSystemTracer30 {
public:
    int Inputs = 0, InputFails = 0, Outputs = 0, OutputFails = 0;
    void OpenInput(const Ref<IyURL> &) override { ++Inputs; }
    void OpenInputFail(const Ref<IyURL> &, TyFileSystemTracer30Reason Reason) override {
        // Any other reason adds 100, so a test that expects a count of 1 or 2 checks the reason
        // along with the number.
        InputFails += Reason == TyFileSystemTracer30Reason::reFileNotFound ? 1 : 100;
    }
    void OpenOutput(const Ref<IyURL> &) override { ++Outputs; }
    void OpenOutputFail(const Ref<IyURL> &, TyFileSystemTracer30Reason) override { ++OutputFails; }
};

Ref<CyMemoryFileSystem> MemoryFileSystem() {
    static const Ref<CyMemoryFileSystem> fs = [] {
        Ref<CyMemoryFileSystem> r = New<CyMemoryFileSystem>();
        FileSystems()->setFileSystems(QStringLiteral("mem://"), r);
        return r;
    }();
    return fs;
}

Ref<IyURL> Mem(const char *Text) { return New<CyURL>(QString::fromUtf8(Text)); }

// A message window that keeps the folder notices it is sent.
class TyRegistryListener {
public:
    // The window's callback captures this, so the object must stay where it is until the
    // destructor has run.
    TyRegistryListener() {
        _Window = AllocateWindowHandle([this](TMessage &M) {
            // LParam carries the folder's URL as a pointer. Its text is taken out at once, so the
            // stored notices do not depend on the life of that URL.
            if (M.Msg == cFileSystemNotifyMessage)
                Notices.push_back({reinterpret_cast<IyURL *>(M.LParam)->getToStr(), M.WParam});
        });
        FileSystemNotifier()->Add(_Window);
    }
    ~TyRegistryListener() {
        // Removed from the notifier before the window goes, so that no notice is sent to a handle
        // that is gone.
        FileSystemNotifier()->Remove(_Window);
        DeallocateWindowHandle(_Window);
    }
    TyWindowHandle Window() const { return _Window; }
    std::vector<std::pair<QString, uintptr_t>> Notices;

private:
    TyWindowHandle _Window;
};

// Gives each test the shared back end in a known state, with one empty folder and a tracer whose
// counts start at 0.
class FileSystemRegistry : public testing::Test {
protected:
    void SetUp() override {
        Memory->Files.clear();
        Memory->Files[QStringLiteral("mem://h/f/")] = QByteArray();
        Memory->FolderNeverGoes = false;
        // Sends off notices that earlier tests left pending, before a listener of the new test
        // could receive them.
        FileSystemNotifier()->Flush();
        SetFileSystemTracer30(Tracer);
    }
    // The tracer is set globally but belongs to the fixture, so it is taken out before the next
    // test brings its own.
    void TearDown() override { SetFileSystemTracer30(nullptr); }

    Ref<CyMemoryFileSystem> Memory = MemoryFileSystem();
    Ref<IyFileSystems> FS = FileSystems();
    Ref<CyRecordingTracer> Tracer = New<CyRecordingTracer>();
};

TEST_F(FileSystemRegistry, UnknownProtocolsAndSyntaxErrors) {
    // Message is the text of the exception that arrives, First that of the cause it wraps; First
    // is empty when nothing was wrapped.
    TyRaised r = Raised([&] { FS->OpenInputStream(Mem("ftp://h/a.xml")); });
    EXPECT_EQ(r.Message, "Cannot open \"ftp://h/a.xml\".");
    EXPECT_EQ(r.First, "Protocol \"ftp://\" is not supported.");
    EXPECT_TRUE(r.NotFound);
    EXPECT_EQ(Tracer->InputFails, 1);
    // A plain question raises the protocol error itself, without a "Cannot open" around it. The
    // two flags below do not raise at all and answer false.
    EXPECT_EQ(Raised([&] { FS->FileExists(Mem("ftp://h/a.xml")); }).Message, "Protocol \"ftp://\" is not supported.");
    EXPECT_FALSE(FS->getAtomicSave(Mem("ftp://h/a.xml")));
    EXPECT_FALSE(FS->getCaseSenstive(Mem("ftp://h/a.xml")));

    // The protocol is known here, but a folder URL cannot be opened as a file. The tracer still
    // gets the reason for a file not found, since the count goes from 1 to 2.
    r = Raised([&] { FS->OpenInputStream(Mem("mem://h/f/")); });
    EXPECT_EQ(r.Message, "Cannot open \"mem://h/f/\".");
    EXPECT_EQ(r.First, "No file syntax \"mem://h/f/\".");
    EXPECT_EQ(Tracer->InputFails, 2);

    // Onto itself nothing happens, but the syntax is still checked.
    r = Raised([&] { FS->CopyFile(Mem("mem://h/f/"), Mem("mem://h/f/"), nullptr); });
    EXPECT_EQ(r.Message, "Cannot copy file \"mem://h/f/\" to \"mem://h/f/\".");
    EXPECT_EQ(r.First, "No file syntax \"mem://h/f/\".");
    // Both URLs belong to the same back end, so it is the host, not the protocol, that stops the
    // copy.
    r = Raised([&] { FS->CopyFile(Mem("mem://one/a.xml"), Mem("mem://two/a.xml"), nullptr); });
    EXPECT_EQ(r.Message, "Cannot copy file \"mem://one/a.xml\" to \"mem://two/a.xml\".");
    EXPECT_EQ(r.First, "Cannot copy from host \"mem://one\" to host \"mem://two\".");
    r = Raised([&] { FS->MoveFolder(Mem("mem://one/a/"), Mem("mem://two/a/"), nullptr); });
    EXPECT_EQ(r.First, "Cannot move from host \"mem://one\" to host \"mem://two\".");
    r = Raised([&] {
        // The identifier is made directly from a file URL and passed where a folder is expected.
        FS->RenameFile(New<CyMemoryID>(Memory->Files, Mem("mem://h/a.xml")), nullptr, QStringLiteral("b.xml"), false,
                       nullptr);
    });
    EXPECT_EQ(r.Message, "No folder syntax \"mem://h/a.xml\"."); // not wrapped
}

// Several names break more than one rule, so the expected text shows which check comes first: " *"
// fails on its leading space and "a* " on its trailing one, both before the "*" is looked at.
TEST_F(FileSystemRegistry, NamesAreCheckedInOrder) {
    const Ref<IyURL> folder = Mem("mem://h/f/");
    const struct {
        const char *Name;
        bool Folder;
        const char *Error;
    } cases[] = {
        {"", false, "A file name cannot be empty (\"\")."},
        {" *", false, "A file name cannot begin with a space (\" \")."},
        {"a* ", false, "A file name cannot end with a space (\" \")."},
        {"a*b|c", false, "A file name cannot contain character \"*\"."},
        {"a|b*c", true, "A folder name cannot contain character \"|\"."},
        {"", true, "A folder name cannot be empty (\"\")."},
        {"a*b", true, "<none>"},
    };
    for (const auto &c : cases) {
        const QString name = QString::fromUtf8(c.Name);
        const TyRaised r = Raised(
            [&] { c.Folder ? FS->ValidateFolderName(folder, name) : FS->ValidateFileNameExt(folder, name); });
        EXPECT_EQ(r.Message, c.Error) << c.Name;
        EXPECT_EQ(r.First, "") << c.Name;
    }
    // Each refused character is replaced by one "-", the last one included.
    EXPECT_EQ(S(FS->MakeValidFileNameExt(folder, QStringLiteral("a*b*"))), "a-b-");

    TyRegistryListener listener;
    // The same check inside CreateFile arrives wrapped, with the name in front of the message and
    // the check's text as the cause.
    const TyRaised r = Raised([&] { FS->CreateFile(FS->URLToID(folder), QStringLiteral("new* "), nullptr); });
    EXPECT_EQ(r.Message, "new* \r\n\r\nCannot create the file.");
    EXPECT_EQ(r.First, "A file name cannot end with a space (\" \").");
    // The one entry is the folder from SetUp, so the name was refused before the back end was
    // asked to create anything.
    EXPECT_EQ(Memory->Files.size(), 1);
    // Flushed first, so that an empty list means no notice was raised rather than that one is
    // still waiting.
    FileSystemNotifier()->Flush();
    EXPECT_TRUE(listener.Notices.empty());
}

TEST_F(FileSystemRegistry, WritingNotifiesTheFolderOnceTheFileIsComplete) {
    TyRegistryListener listener;
    Ref<IyOutputStream> out = FS->OpenOutputStream(Mem("mem://h/f/a.xml"));
    out->Write("abc", 3);
    // The stream is open and has taken bytes, but the folder must not be reported while the file
    // is incomplete.
    FileSystemNotifier()->Flush();
    EXPECT_TRUE(listener.Notices.empty());
    EXPECT_EQ(Tracer->Outputs, 1);
    // Letting go of the stream finishes it, which stores the file and only then queues the notice.
    ReleaseStream(out);
    EXPECT_EQ(Memory->Files.value(QStringLiteral("mem://h/f/a.xml")), "abc");
    FileSystemNotifier()->Flush();
    // An ASSERT, because the next lines read the first element.
    ASSERT_EQ(listener.Notices.size(), 1u);
    // The notice names the folder of the file, not the file itself.
    EXPECT_EQ(S(listener.Notices[0].first), "mem://h/f/");
    EXPECT_EQ(listener.Notices[0].second, 0u);

    QString mime;
    Ref<IyADSStore> store;
    EXPECT_EQ(ReadAll(*FS->OpenRewindableInputStream(Mem("mem://h/f/a.xml"), store, mime)), "abc");
    EXPECT_EQ(S(mime), "text/xml");
    EXPECT_EQ(Tracer->Inputs, 1);
}

// Unlike CopyFile, this call accepts two different hosts, and even two back ends: the second copy
// goes from memory to the disk.
TEST_F(FileSystemRegistry, CopiesBetweenHostsThroughStreams) {
    Memory->Files[QStringLiteral("mem://one/a.xml")] = "<a/>";
    FS->CopyFileHostToHost(Mem("mem://one/a.xml"), Mem("mem://two/b.xml"), nullptr);
    EXPECT_EQ(Memory->Files.value(QStringLiteral("mem://two/b.xml")), "<a/>");
    CyTempFolder dir;
    FS->CopyFileHostToHost(Mem("mem://one/a.xml"), dir.URL("a.xml"), nullptr);
    EXPECT_EQ(ReadFile(dir.Path("a.xml")), "<a/>");
    FS->CopyFileHostToHost(dir.URL("a.xml"), dir.URL("c.xml"), nullptr); // same host: a plain copy
    EXPECT_EQ(ReadFile(dir.Path("c.xml")), "<a/>");
    const TyRaised r = Raised([&] { FS->CopyFileHostToHost(Mem("mem://one/none.xml"), dir.URL("n.xml"), nullptr); });
    // The kind of the error survives the wrapping: callers can still tell a missing source from
    // other failures. The message shows a URL for the memory file but a plain path for the local
    // one.
    EXPECT_TRUE(r.NotFound);
    EXPECT_EQ(r.Message, "Cannot copy file \"mem://one/none.xml\" to \"" + S(dir.Path("n.xml")) + "\".");
    // The default copy of a back end goes through its own streams.
    FS->CopyFile(Mem("mem://one/a.xml"), Mem("mem://one/d.xml"), nullptr);
    EXPECT_EQ(Memory->Files.value(QStringLiteral("mem://one/d.xml")), "<a/>");
}

// The attributes are found by going through the listing of the parent folder, so a file that the
// listing leaves out has none.
TEST_F(FileSystemRegistry, AttributesComeFromTheFoldersListing) {
    Memory->Files[QStringLiteral("mem://h/f/a.xml")] = "a";
    Memory->Files[QStringLiteral("mem://h/f/hidden.xml")] = "h";
    const Ref<IyFileSystemAttributes> a = FS->GetFileAttributes(Mem("mem://h/f/a.xml"));
    EXPECT_EQ(S(a->getDisplayName_OUTPUT()), "a.xml");
    EXPECT_EQ(a->getSize(), -1);
    // Whether the file exists is not decided by the listing: the answer is true for the very file
    // whose attributes cannot be found below.
    EXPECT_TRUE(FS->FileExists(Mem("mem://h/f/hidden.xml")));
    const TyRaised r = Raised([&] { FS->GetFileAttributes(Mem("mem://h/f/hidden.xml")); });
    EXPECT_EQ(r.Message, "mem://h/f/hidden.xml\r\n\r\nCannot find the file.");
}

// Calls the back end directly instead of the registry, so the answers come from the defaults it
// inherits. CyMemoryFileSystem overrides none of the methods asked here.
TEST_F(FileSystemRegistry, BaseDefaults) {
    Memory->Files[QStringLiteral("mem://h/f/empty.xml")] = QByteArray();
    // Existence does not depend on content: a file of zero bytes counts. A folder URL gives false
    // here, while the two calls further down raise for the wrong syntax.
    EXPECT_TRUE(Memory->FileExists(Mem("mem://h/f/empty.xml")));
    EXPECT_FALSE(Memory->FileExists(Mem("mem://h/f/")));
    EXPECT_TRUE(Memory->FolderExistsAsFile(Mem("mem://h/f/empty.xml/")));
    EXPECT_TRUE(Memory->FileExistsAsFolder(Mem("mem://h/f")));
    EXPECT_EQ(Raised([&] { Memory->FileExistsAsFolder(Mem("mem://h/f/")); }).Message, "No file syntax \"mem://h/f/\".");
    EXPECT_EQ(Raised([&] { Memory->FolderExistsAsFile(Mem("mem://h/a")); }).Message, "No folder syntax \"mem://h/a\".");

    const struct {
        const char *URL, *Name;
        bool Folder;
    } cases[] = {
        {"mem://h/", "h", true}, {"mem://h/My%20Docs/", "My Docs", true}, {"mem://h/%C3%A9.xml", "é.xml", false}};
    // The root of a host shows the host's name, and escapes are decoded: "%20" becomes a space,
    // and "%C3%A9" the one character "é".
    for (const auto &c : cases) {
        QString name, unique;
        int32_t image = -1, selected = -1;
        // Starts as the opposite of the expected value, so a call that leaves it untouched fails
        // the check. The image starts at -1 for the same reason.
        bool isFolder = !c.Folder;
        Memory->GetFileInfo_UTF16LE_UNESCAPED(New<CyMemoryID>(Memory->Files, Mem(c.URL)), name, unique, image, selected,
                                              isFolder);
        EXPECT_EQ(S(name), c.Name) << c.URL;
        EXPECT_EQ(unique, name);
        EXPECT_EQ(isFolder, c.Folder);
        EXPECT_GE(image, 0);
    }
    EXPECT_EQ(Raised([&] { Memory->Lock(Mem("mem://h/a")); }).Message, "Protocol \"mem://\" does not support locking.");
}

TEST_F(FileSystemRegistry, DeletingAFolderWaitsOnlySoLong) {
    Memory->Files[QStringLiteral("mem://h/f/a.xml")] = "a";
    // The folder still holds a.xml, so the registry refuses before the back end's DeleteFolder,
    // which would remove the entry without looking inside.
    const TyRaised r = Raised([&] { FS->DeleteFolder(Mem("mem://h/f/"), nullptr); });
    EXPECT_EQ(r.Message, "mem://h/f/\r\n\r\nCannot delete the folder.");
    EXPECT_EQ(r.First, "Folder is not empty.");

    Memory->Files[QStringLiteral("mem://h/g/")] = QByteArray();
    Memory->WaitForFolderNonExisting(Mem("mem://h/none/"), 100); // already gone: at once
    Memory->FolderNeverGoes = true;
    // Raises nothing although the folder stays; only the explicit wait below notices that.
    FS->DeleteFolder(Mem("mem://h/g/"), nullptr);
    // The limit is in milliseconds and the message in whole seconds, so 600 is shown as 1 and not
    // as 0.
    EXPECT_EQ(Raised([&] { Memory->WaitForFolderNonExisting(Mem("mem://h/g/"), 600); }).Message,
              "The folder \"mem://h/g/\" still exists after 1 seconds.");
}

TEST_F(FileSystemRegistry, NoticesFromOtherThreadsAreDropped) {
    TyRegistryListener listener;
    // The returned stream is a temporary, so it is finished inside the thread. The join makes sure
    // of that before the map and the notices are read here.
    std::thread([&] { FS->OpenOutputStream(Mem("mem://h/f/t.xml")); }).join();
    EXPECT_EQ(Memory->Files.value(QStringLiteral("mem://h/f/t.xml")), "");
    FileSystemNotifier()->Flush();
    EXPECT_TRUE(listener.Notices.empty());
}

} // namespace
