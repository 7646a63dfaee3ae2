// One user's work with files and folders, the same steps against every
// server protocol's loopback server (sshd, pure-ftpd and vsftpd, apache2 with
// WebDAV),
// so that what holds for one back end is seen to hold for all of them.
#include "RemoteServersSupport.h"
#include "SSHServerSupport.h"
#include "ZipRemoteSupport.h"

#include "Collections/Hooks_y.h"
#include "IO/ADS_y.h"
#include "IO/AtomicFileSaver_y.h"
#include "IO/PathSyntax_y.h"
#include "Remote/FileSystemFTPS_y.h"
#include "Remote/FileSystemSFTP_y.h"
#include "Remote/FileSystemWebDAV_y.h"
#include "Remote/FileSystemZip_y.h"
#include "Remote/LoginManager_y.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

// A server the steps run against: its URLs and the files on its disk.
class TyBehaviourServer {
public:
    virtual ~TyBehaviourServer() = default;
    // Empty when the server runs; else why it does not.
    virtual QString Problem() const = 0;
    // Path begins with "/" and is escaped as in a URL.
    virtual QString URL(const QString &Path) const = 0;
    virtual QString Disk(const QString &Path) const = 0;
    // The largest file the server's sessions may write, from the next
    // session on; a write beyond it fails as on a full disk.
    virtual bool LimitFileSize(rlim_t Bytes) = 0;
    // The URL of a session that begins after the file-size limit was set.
    virtual QString LimitedURL(const QString &Path) const { return URL(Path); }
    // The server and all its sessions end at once; Revive starts it again
    // with its files.
    virtual void Kill() = 0;
    virtual bool Revive() = 0;
    // The hooks a session of this server needs, for one test.
    virtual void Begin() {}
    virtual void End() {}
};

class TySFTPBehaviourServer : public TyBehaviourServer {
public:
    TySFTPBehaviourServer() {
        if (!_Server.Start(_Problem) && _Problem.isEmpty())
            _Problem = QStringLiteral("sshd did not start");
    }
    QString Problem() const override { return _Problem; }
    QString URL(const QString &Path) const override { return _Server.URL(Path); }
    QString Disk(const QString &Path) const override { return _Server.Data + Path; }
    bool LimitFileSize(rlim_t Bytes) override { return _Server.LimitFileSize(Bytes); }
    void Kill() override { _Server.Stop(); }
    bool Revive() override { return _Server.Restart(); }
    void Begin() override {
        const QString Keys = _Temp.path() + QStringLiteral("/keys");
        QDir().mkpath(Keys);
        QFile::copy(_Server.ClientKey, Keys + QStringLiteral("/id_ed25519"));
        SetSSHHooks({[](const TySSHHostKeyQuestion &) { return true; }});
        SetChilkatSFTPCache(New<CyChilkatSFTPCache>(
            TySFTPSettings{New<CyChilkatSSHKeys>(Keys), _Temp.path() + QStringLiteral("/known_hosts")}));
    }
    void End() override {
        SetChilkatSFTPCache(nullptr);
        SetSSHHooks({});
    }

private:
    QString _Problem;
    sshtest::TySSHTestServer _Server;
    QTemporaryDir _Temp;
};

class TyFTPSBehaviourServer : public TyBehaviourServer {
public:
    // Kind: as TyFTPSServer takes it.
    explicit TyFTPSBehaviourServer(const QString &Kind) : _Server(Kind) {}
    QString Problem() const override { return _Server.Started() ? QString() : _Server.Name() + " did not start"; }
    QString URL(const QString &Path) const override {
        return QStringLiteral("ftps://anna@127.0.0.1:%1").arg(_Server.Port) + Path;
    }
    QString Disk(const QString &Path) const override { return _Server.Disk("") + Path; }
    bool LimitFileSize(rlim_t Bytes) override { return _Server.Server->LimitFileSize(Bytes); }
    void Kill() override { _Server.Server->Kill(); }
    bool Revive() override { return _Server.Server->Restart(); }
    // The limit reaches only a session logged on after it: cora's, whom
    // nothing else logs on.
    QString LimitedURL(const QString &Path) const override {
        return QStringLiteral("ftps://cora@127.0.0.1:%1").arg(_Server.Port) + Path;
    }
    void Begin() override { _Trust = std::make_unique<remotetest::TyTrustTestCA>(_Server.Root.CAFile()); }
    void End() override { _Trust.reset(); }

private:
    remotetest::TyFTPSServer _Server;
    std::unique_ptr<remotetest::TyTrustTestCA> _Trust;
};

class TyWebDAVBehaviourServer : public TyBehaviourServer {
public:
    QString Problem() const override {
        return _Servers.Started() ? QString() : QStringLiteral("apache2 with mod_dav did not start");
    }
    QString URL(const QString &Path) const override { return _Servers.Plain("") + Path; }
    QString Disk(const QString &Path) const override { return _Servers.WWW() + Path; }
    // The workers that serve are started anew with the limit.
    bool LimitFileSize(rlim_t Bytes) override {
        if (!_Servers.Apache->LimitFileSize(Bytes))
            return false;
        _Servers.Apache->RestartWorkers();
        QThread::msleep(500);
        for (int i = 0; i < 100 && !remotetest::PortAnswers(_Servers.HTTP); ++i)
            QThread::msleep(50);
        return remotetest::PortAnswers(_Servers.HTTP);
    }
    void Kill() override { _Servers.Apache->Kill(); }
    bool Revive() override { return _Servers.Apache->Restart() && remotetest::PortAnswers(_Servers.HTTP); }

private:
    remotetest::TyWebDAVServers _Servers;
};

std::map<std::string, std::unique_ptr<TyBehaviourServer>> &BehaviourServers() {
    static std::map<std::string, std::unique_ptr<TyBehaviourServer>> Servers;
    return Servers;
}

TyBehaviourServer &BehaviourServer(const std::string &Protocol) {
    std::unique_ptr<TyBehaviourServer> &Server = BehaviourServers()[Protocol];
    if (!Server) {
        if (Protocol == "sftp")
            Server = std::make_unique<TySFTPBehaviourServer>();
        else if (Protocol == "ftps")
            Server = std::make_unique<TyFTPSBehaviourServer>(QStringLiteral("ftps"));
        else if (Protocol == "ftps_vsftpd")
            Server = std::make_unique<TyFTPSBehaviourServer>(QStringLiteral("vsftpd"));
        else
            Server = std::make_unique<TyWebDAVBehaviourServer>();
    }
    return *Server;
}

class RemoteBehaviour : public ::testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite() {
        RegisterSFTPFileSystem();
        RegisterFTPSFileSystem();
        RegisterWebDAVFileSystem();
        RegisterZipFileSystem();
    }
    static void TearDownTestSuite() { BehaviourServers().clear(); }
    void SetUp() override {
        if (const QString Why = GetParam() == "ftps_vsftpd" ? remotetest::VsftpdCannotRunHere() : QString();
            !Why.isEmpty())
            GTEST_SKIP() << Why.toStdString();
        _Server = &BehaviourServer(GetParam());
        const QString Problem = _Server->Problem();
        if (GetParam() == "sftp" && !Problem.isEmpty())
            GTEST_SKIP() << Problem.toStdString();
        ASSERT_TRUE(Problem.isEmpty()) << Problem.toStdString();
        SetLoginHooks({[] { return true; },
                       [](const QString &, QString &, QString &Password, bool) {
                           Password = QStringLiteral("secret");
                           return true;
                       }});
        _Server->Begin();
    }
    void TearDown() override {
        if (_Server && _Server->Problem().isEmpty())
            _Server->End();
        SetLoginHooks({});
    }

    Ref<IyURL> U(const QString &Path) const { return New<CyURL>(_Server->URL(Path)); }
    QString Disk(const QString &Path) const { return _Server->Disk(Path); }
    Ref<IyFileSystem> FS() const {
        return FileSystems()->getFileSystems(U(QStringLiteral("/"))->getParts({TyURLPart::urlProtocol}));
    }
    void Save(const QString &Path, const QByteArray &Bytes) const { SaveURL(U(Path), Bytes); }
    static void SaveURL(const Ref<IyURL> &URL, const QByteArray &Bytes) {
        Ref<IyOutputStream> Out = AtomicFileSaver()->OpenOutputStream(URL, New<CyADSStore>());
        Out->Write(Bytes.constData(), Bytes.size());
        Out.as<IyFinishable>()->Finish();
    }
    // Name, kind, size and URL of each entry, sorted.
    std::string Listed(const QString &Path) const {
        QStringList Rows;
        for (const Ref<IyFileSystemIterator> It = FS()->URLToID(U(Path))->OpenIterator(QString()); !It->getIsDone();
             It->Next()) {
            const Ref<IyFileSystemAttributes> A = It->getCurrentAttributes();
            Rows << QStringLiteral("%1 %2 %3")
                        .arg(A->getDisplayName_UTF16LE_UNESCAPED(),
                             A->getIsFolder() ? QStringLiteral("folder") : QString::number(A->getSize()),
                             A->getURL()->getToStr());
        }
        Rows.sort();
        return Rows.join(QStringLiteral(" | ")).toStdString();
    }
    std::string Beside(const QString &Path) const {
        return QDir(Disk(Path)).entryList(QDir::Files | QDir::Hidden).join(u'|').toStdString();
    }

    TyBehaviourServer *_Server = nullptr;
};

} // namespace

// Made, saved, listed, read, refused, renamed, saved with the server's disk
// full half-way, and deleted: each step seen on the server's own disk.
TEST_P(RemoteBehaviour, FilesAndFoldersAsAUserHandlesThem) {
    const QString Folder = QStringLiteral("/behave/");
    const QString File = Folder + QStringLiteral("a%20b.xml");
    FS()->CreateFolder(U(Folder));
    EXPECT_TRUE(QFileInfo(Disk(QStringLiteral("/behave"))).isDir());
    FS()->CreateFile(U(File));
    EXPECT_EQ(remotetest::ReadFileBytes(Disk(QStringLiteral("/behave/a b.xml"))), "");
    Save(File, "<a>saved</a>");
    FS()->CreateFolder(U(Folder + QStringLiteral("sub/")));
    EXPECT_EQ(remotetest::ReadFileBytes(Disk(QStringLiteral("/behave/a b.xml"))), "<a>saved</a>");
    EXPECT_EQ(Beside(Folder), "a b.xml") << "no backup left";
    EXPECT_EQ(Listed(Folder),
              ("a b.xml 12 " + U(File)->getToStr() + " | sub folder " + U(Folder + QStringLiteral("sub/"))->getToStr())
                  .toStdString());
    EXPECT_EQ(remotetest::ReadURL(U(File)->getToStr()), "<a>saved</a>");

    // Refused, and nothing on the server changed.
    const QString Missing = Folder + QStringLiteral("none.xml");
    const struct {
        const char *What;
        std::function<void()> Operation;
    } Refusals[] = {
        {"a file made where one is", [&] { FS()->CreateFile(U(File)); }},
        {"a folder made where a file is", [&] { FS()->CreateFolder(U(File + u'/')); }},
        {"a missing file deleted", [&] { FS()->DeleteFile(U(Missing), false); }},
        {"a missing folder deleted", [&] { FS()->DeleteFolder(U(Folder + QStringLiteral("none/"))); }},
        {"a missing file moved", [&] { FS()->MoveFile(U(Missing), U(Folder + QStringLiteral("c.xml"))); }},
        {"a missing folder listed", [&] { Listed(Folder + QStringLiteral("none/")); }},
        {"saved into a missing folder", [&] { Save(Folder + QStringLiteral("none/x.xml"), "<x/>"); }},
    };
    for (const auto &R : Refusals)
        EXPECT_NE(remotetest::Raised(R.Operation), "<nothing raised>") << R.What;
    EXPECT_NE(remotetest::Raised([&] { remotetest::ReadURL(U(Missing)->getToStr()); }).find("Cannot open"),
              std::string::npos);
    EXPECT_FALSE(FileSystems()->FileExists(U(Missing)));
    EXPECT_FALSE(QFileInfo::exists(Disk(QStringLiteral("/behave/none"))));
    EXPECT_EQ(Beside(Folder), "a b.xml");
    EXPECT_EQ(remotetest::ReadFileBytes(Disk(QStringLiteral("/behave/a b.xml"))), "<a>saved</a>");
    EXPECT_TRUE(FileSystems()->FolderExists(U(Folder + QStringLiteral("sub/"))));
    for (const char16_t Ch : u"?*/\\\x01")
        if (Ch) {
            EXPECT_FALSE(FS()->IsValidFileNameExtCharacter(QChar(Ch))) << int(Ch);
        }
    EXPECT_TRUE(FS()->IsValidFileNameExtCharacter(u':'));

    // Renamed as the file view renames: by folder, node and new name.
    FS()->RenameFile(FS()->URLToID(U(Folder)), New<CyURLFileSystemIDNode>(New<CyURLNode>(QStringLiteral("a%20b.xml"))),
                     QStringLiteral("c.xml"), false);
    FS()->MoveFolder(U(Folder + QStringLiteral("sub/")), U(Folder + QStringLiteral("moved/")));
    EXPECT_EQ(remotetest::ReadFileBytes(Disk(QStringLiteral("/behave/c.xml"))), "<a>saved</a>");
    EXPECT_FALSE(QFileInfo::exists(Disk(QStringLiteral("/behave/a b.xml"))));
    EXPECT_TRUE(QFileInfo(Disk(QStringLiteral("/behave/moved"))).isDir());

    // A save that runs out of room on the server half-way leaves the old
    // file whole with nothing beside it, and says so.
    const QString Doc = Folder + QStringLiteral("doc.xml");
    const QByteArray Old(500000, 'o');
    const QByteArray Text(4000000, 'n');
    Save(Doc, Old);
    // The sessions held so far end: the limit reaches a session from its
    // start.
    _Server->End();
    _Server->Begin();
    ASSERT_TRUE(_Server->LimitFileSize(1000000));
    const std::string Failed = remotetest::Raised([&] { SaveURL(New<CyURL>(_Server->LimitedURL(Doc)), Text); });
    ASSERT_TRUE(_Server->LimitFileSize(RLIM_INFINITY));
    const QByteArray Now = remotetest::ReadFileBytes(Disk(QStringLiteral("/behave/doc.xml")));
    EXPECT_TRUE(Now == Old) << Now.size();
    EXPECT_NE(Failed.find("could not be written and is unchanged"), std::string::npos) << Failed;
    // The reason is the server's refusal, not a local file's failure.
    EXPECT_EQ(Failed.find("local file"), std::string::npos) << Failed;
    if (GetParam().starts_with("ftps")) {
        EXPECT_NE(Failed.find("The server refused the upload"), std::string::npos) << Failed;
    }
    EXPECT_EQ(Beside(Folder), "c.xml|doc.xml");

    FS()->DeleteFile(U(Doc), false);
    FS()->DeleteFile(U(Folder + QStringLiteral("c.xml")), false);
    FS()->DeleteFolder(U(Folder + QStringLiteral("moved/")));
    EXPECT_TRUE(FS()->FolderIsEmpty(U(Folder)));
    EXPECT_EQ(Listed(Folder), "");
    FS()->DeleteFolder(U(Folder));
    EXPECT_FALSE(QFileInfo::exists(Disk(QStringLiteral("/behave"))));
}

namespace {

// An entry of an archive on the server saved as the user saves it, through
// the "zip:" URL; FTPS has no such URL, so there the archive is changed and
// written back by itself, as the ZIP back end would.
void SaveInArchive(const QString &Archive, const QByteArray &Text) {
    const Ref<IyURL> Entry = New<CyURL>(QStringLiteral("zip:") + Archive + QStringLiteral("/x.xml"));
    if (FileSystems()->getIsSupportedProtocol(Entry->getParts({TyURLPart::urlProtocol}))) {
        Ref<IyOutputStream> Out = AtomicFileSaver()->OpenOutputStream(Entry, New<CyADSStore>());
        Out->Write(Text.constData(), Text.size());
        Out.as<IyFinishable>()->Finish();
        return;
    }
    const Ref<IyChilkatZip> Zip = New<CyChilkatZip>(New<CyURL>(Archive));
    Zip->OpenOutputStream(QStringLiteral("/x.xml"))->Write(Text.constData(), Text.size());
    Zip->Write();
}

// The archive's entries as "name=size", or why it cannot be read.
std::string ArchiveOnDisk(const QString &Path) {
    try {
        TyZipArchiveReader Reader(remotetest::ReadFileBytes(Path));
        QStringList Entries;
        for (const TyZipRawEntry &E : Reader.getEntries())
            // The entry's backup that a failed save keeps is no concern here.
            if (!E.Name.contains(QStringLiteral(".BACKUP.")))
                Entries << E.Name + u'=' +
                               (E.Name == u"x.xml" ? QString::fromUtf8(Reader.ReadEntry(E))
                                                   : QString::number(Reader.ReadEntry(E).size()));
        return Entries.join(u' ').toStdString();
    } catch (const std::exception &E) {
        return std::string("unreadable: ") + E.what();
    }
}

} // namespace

// An archive whose write-back is cut off, by a full disk or by the server
// ending half-way, stays whole on the server and the failure says it is
// unchanged; the next save writes the change and removes what the cut one
// left beside it.
TEST_P(RemoteBehaviour, AnArchiveSaveCutOffLeavesTheArchiveWhole) {
    const QString Folder = QStringLiteral("/archive/");
    FS()->CreateFolder(U(Folder));
    QByteArray Noise(3 << 20, Qt::Uninitialized);
    QRandomGenerator Random(7);
    Random.fillRange(reinterpret_cast<quint32 *>(Noise.data()), Noise.size() / 4);
    const QByteArray Old = ziptest::ZipBytes({{QStringLiteral("x.xml"), "<old/>"}, {QStringLiteral("big.bin"), Noise}});
    const std::string OldEntries = "x.xml=<old/> big.bin=" + std::to_string(Noise.size());
    const std::string NewEntries = "x.xml=<new/> big.bin=" + std::to_string(Noise.size());
    QStringList Boxes;
    SetMessageBoxHook([&Boxes](TyMessageKind, TyMessageButtons, const QString &, const QString &Text) {
        Boxes << Text;
        return idOK;
    });
    for (const bool Killed : {false, true}) {
        SCOPED_TRACE(Killed ? "the server killed" : "no room on the server");
        Save(Folder + QStringLiteral("a.zip"), Old);
        ASSERT_EQ(ArchiveOnDisk(Disk(QStringLiteral("/archive/a.zip"))), OldEntries);
        std::string Failed;
        if (Killed) {
            // Ends the server once the new archive is a megabyte on its way.
            bool Writing = false, Done = false;
            const TyZipProgressHooks Before = SetZipProgressHooks(
                {[&](const QString &, bool IsWriting) { Writing = IsWriting; },
                 [&](Int64 Step, Int64 Total) {
                     if (Writing && !Done && Total > 0 && Step > Total / 2 + (Int64(1) << 20)) {
                         Done = true;
                         _Server->Kill();
                     }
                     return true;
                 },
                 [] {}});
            Failed = remotetest::Raised(
                [&] { SaveInArchive(_Server->URL(Folder + QStringLiteral("a.zip")), "<new/>"); });
            SetZipProgressHooks(Before);
            EXPECT_TRUE(Done);
            ASSERT_TRUE(_Server->Revive());
        } else {
            _Server->End();
            _Server->Begin();
            ASSERT_TRUE(_Server->LimitFileSize(1000000));
            Failed = remotetest::Raised(
                [&] { SaveInArchive(_Server->LimitedURL(Folder + QStringLiteral("a.zip")), "<new/>"); });
            ASSERT_TRUE(_Server->LimitFileSize(RLIM_INFINITY));
        }
        _Server->End();
        _Server->Begin();
        EXPECT_EQ(ArchiveOnDisk(Disk(QStringLiteral("/archive/a.zip"))), OldEntries);
        EXPECT_NE(Failed.find("is unchanged"), std::string::npos) << Failed;
        // The caller shows the failure; nothing else is said on the way.
        EXPECT_EQ(Boxes.join(u'|').toStdString(), "");

        // A server that answers has the cut save's file removed; one that
        // went away may keep it, and the failure names it.
        const QStringList Left = QDir(Disk(Folder)).entryList(QDir::Files).filter(QStringLiteral("a.zip.part-"));
        if (Killed) {
            EXPECT_LE(Left.size(), 1) << Left.join(u'|').toStdString();
            for (const QString &Name : Left)
                EXPECT_NE(Failed.find(Name.toStdString()), std::string::npos) << Failed;
        } else {
            EXPECT_EQ(Left.join(u'|').toStdString(), "");
            EXPECT_EQ(Failed.find("a.zip.part-"), std::string::npos) << Failed;
        }

        SaveInArchive(_Server->URL(Folder + QStringLiteral("a.zip")), "<new/>");
        EXPECT_EQ(ArchiveOnDisk(Disk(QStringLiteral("/archive/a.zip"))), NewEntries);
        EXPECT_EQ(Beside(Folder), "a.zip");
    }
    SetMessageBoxHook(nullptr);
    FS()->DeleteFile(U(Folder + QStringLiteral("a.zip")), false);
    FS()->DeleteFolder(U(Folder));
}

// Names that a server's folder may hold but no new name made here may (a
// backslash, the wildcards) are listed, escaped in their URLs, and open; a
// name that no URL carries (an extension ending in a blank) is left out
// alone, and the folder's other files are listed all the same.
TEST_P(RemoteBehaviour, OddNamesAreListedAndOpenOrAreLeftOutAlone) {
    const QString Folder = QStringLiteral("/odd/");
    QDir().mkpath(Disk(Folder));
    const struct {
        const char *Name;
        const char *InURL;
    } Cases[] = {
        {"ok.xml", "ok.xml"},
        {"back\\slash.xml", "back%5Cslash.xml"},
        {"star*and?.xml", "star*and%3F.xml"},
    };
    QStringList Rows;
    for (const auto &C : Cases) {
        remotetest::WriteFileBytes(Disk(Folder + QString::fromUtf8(C.Name)), C.InURL);
        Rows << QStringLiteral("%1 %2 %3")
                    .arg(QString::fromUtf8(C.Name))
                    .arg(qstrlen(C.InURL))
                    .arg(U(Folder + QString::fromUtf8(C.InURL))->getToStr());
    }
    remotetest::WriteFileBytes(Disk(Folder + QStringLiteral("blank.xml ")), "<blank/>");
    Rows.sort();
    EXPECT_EQ(Listed(Folder), Rows.join(QStringLiteral(" | ")).toStdString());
    for (const auto &C : Cases) {
        const std::string Read = remotetest::Raised([&] {
            if (remotetest::ReadURL(U(Folder + QString::fromUtf8(C.InURL))->getToStr()) != C.InURL)
                throw QuintleException(QStringLiteral("other bytes"));
        });
        // pure-ftpd sends no file whose name holds a backslash (553
        // Prohibited file name), as it sends no file that is missing.
        if (GetParam() == "ftps" && QByteArrayView(C.Name).contains('\\'))
            EXPECT_NE(Read.find("Cannot open"), std::string::npos) << Read;
        else
            EXPECT_EQ(Read, "<nothing raised>") << C.Name;
    }
}

// Another user writes the file on the server after it was saved here: its
// stamp (time of last write and size) tells, as the document's check asks it
// when its page is shown and before a save, over the connection the save
// used; a file that is gone has none.
TEST_P(RemoteBehaviour, AnotherUsersChangeChangesTheFileStamp) {
    const QString Folder = QStringLiteral("/stamp/");
    FS()->CreateFolder(U(Folder));
    const QString Doc = Folder + QStringLiteral("doc.xml");
    Save(Doc, "<a/>");
    struct TyStamp {
        bool Has = false;
        Int64 Seconds = -1, Size = -1;
    };
    const auto StampOf = [&](const QString &Path) {
        TyStamp S;
        Ref<IyLocalDateTime> Time;
        S.Has = FileSystems()->GetFileStamp(U(Path), Time, S.Size);
        if (S.Has)
            S.Seconds = Time->ToUTCDateTime()->getAsFileTime().tv_sec;
        return S;
    };
    const TyStamp Saved = StampOf(Doc);
    ASSERT_TRUE(Saved.Has);
    EXPECT_EQ(Saved.Size, 4);
    const Int64 Now = QDateTime::currentSecsSinceEpoch();
    const struct {
        const char *What;
        QByteArray Text;
        Int64 At; // the other user's time of last write
    } Changes[] = {
        {"a longer text", "<a>bert</a>", Now + 10},
        {"a text of the same length, later", "<a>cora</a>", Now + 20},
    };
    TyStamp Before = Saved;
    for (const auto &C : Changes) {
        SCOPED_TRACE(C.What);
        const QString OnDisk = Disk(QStringLiteral("/stamp/doc.xml"));
        remotetest::WriteFileBytes(OnDisk, C.Text);
        QFile Dated(OnDisk);
        ASSERT_TRUE(Dated.open(QIODevice::ReadWrite));
        ASSERT_TRUE(Dated.setFileTime(QDateTime::fromSecsSinceEpoch(C.At), QFileDevice::FileModificationTime));
        Dated.close();
        const TyStamp After = StampOf(Doc);
        ASSERT_TRUE(After.Has);
        EXPECT_EQ(After.Seconds, C.At);
        EXPECT_EQ(After.Size, C.Text.size());
        EXPECT_TRUE(After.Seconds != Before.Seconds || After.Size != Before.Size);
        Before = After;
    }
    EXPECT_FALSE(StampOf(Folder + QStringLiteral("missing.xml")).Has);
    FS()->DeleteFile(U(Doc), false);

    // An entry of an archive on the server: another user's new archive
    // changes the entry's stamp (FTPS has no "zip:" URLs).
    const QString Archive = U(Folder + QStringLiteral("a.zip"))->getToStr();
    const Ref<IyURL> Entry = New<CyURL>(QStringLiteral("zip:") + Archive + QStringLiteral("/x.xml"));
    if (FileSystems()->getIsSupportedProtocol(Entry->getParts({TyURLPart::urlProtocol}))) {
        remotetest::WriteFileBytes(Disk(QStringLiteral("/stamp/a.zip")),
                                   ziptest::ZipBytes({{QStringLiteral("x.xml"), "<x/>"}}));
        SaveInArchive(Archive, "<x>mine</x>");
        const auto EntryStamp = [&] {
            TyStamp S;
            Ref<IyLocalDateTime> Time;
            S.Has = FileSystems()->GetFileStamp(Entry, Time, S.Size);
            if (S.Has)
                S.Seconds = Time->ToUTCDateTime()->getAsFileTime().tv_sec;
            return S;
        };
        const TyStamp Mine = EntryStamp();
        ASSERT_TRUE(Mine.Has);
        const QString OnDisk = Disk(QStringLiteral("/stamp/a.zip"));
        remotetest::WriteFileBytes(OnDisk, ziptest::ZipBytes({{QStringLiteral("x.xml"), "<x>by bert</x>"}}));
        QFile Dated(OnDisk);
        ASSERT_TRUE(Dated.open(QIODevice::ReadWrite));
        ASSERT_TRUE(Dated.setFileTime(QDateTime::fromSecsSinceEpoch(Now + 30), QFileDevice::FileModificationTime));
        Dated.close();
        const TyStamp Theirs = EntryStamp();
        ASSERT_TRUE(Theirs.Has);
        EXPECT_TRUE(Theirs.Seconds != Mine.Seconds || Theirs.Size != Mine.Size);
        FS()->DeleteFile(U(Folder + QStringLiteral("a.zip")), false);
    }
    FS()->DeleteFolder(U(Folder));
}

namespace {

// A DOS date and time as an archive's directory holds them.
uint32_t DosDate(int Year, int Month, int Day, int Hour, int Minute, int Second) {
    return uint32_t(Year - 1980) << 25 | uint32_t(Month) << 21 | uint32_t(Day) << 16 | uint32_t(Hour) << 11 |
           uint32_t(Minute) << 5 | uint32_t(Second / 2);
}

QByteArray ArchiveOf(const std::vector<std::tuple<QString, QByteArray, uint32_t>> &Entries) {
    TyZipArchiveWriter Writer;
    for (const auto &[Name, Data, Date] : Entries)
        Writer.Add(Name, Data, Date);
    return Writer.Finish();
}

} // namespace

// An entry of a local archive has its own stamp, its time and size in the
// archive's directory: another program's new archive changes it when it
// changed that entry, and leaves it when it changed only another one.
TEST(ZipEntryStamp, FollowsTheEntryInALocalArchive) {
    RegisterZipFileSystem();
    QTemporaryDir Dir;
    const QString Path = Dir.filePath(QStringLiteral("book.zip"));
    const Ref<IyURL> Entry = New<CyURL>(QStringLiteral("zip:") + CyPathSyntax::ToURLSyntax(Path) +
                                        QStringLiteral("/ch/one.xml"));
    const uint32_t Early = DosDate(2026, 3, 7, 9, 5, 2), Late = DosDate(2026, 3, 7, 9, 6, 0);
    const auto Stamp = [&](Int64 &Size) {
        Ref<IyLocalDateTime> Time;
        Size = -1;
        return FileSystems()->GetFileStamp(Entry, Time, Size) ? Time->ToUTCDateTime()->getAsFileTime().tv_sec
                                                              : Int64(-1);
    };
    const struct {
        const char *What;
        QByteArray One, Two;
        uint32_t OneDate, TwoDate;
        bool Changed; // from the row before
    } Rows[] = {
        {"as opened", "<one/>", "<two/>", Early, Early, false},
        {"another entry changed", "<one/>", "<two>new</two>", Early, Late, false},
        {"the entry changed, same size, later", "<eno/>", "<two>new</two>", Late, Late, true},
        {"the entry changed, longer", "<one>longer</one>", "<two>new</two>", Late, Late, true},
    };
    Int64 LastSeconds = -1, LastSize = -1;
    for (const auto &R : Rows) {
        SCOPED_TRACE(R.What);
        ziptest::WriteZipFile(Path, ArchiveOf({{QStringLiteral("ch/one.xml"), R.One, R.OneDate},
                                               {QStringLiteral("ch/two.xml"), R.Two, R.TwoDate}}));
        Int64 Size = 0;
        const Int64 Seconds = Stamp(Size);
        ASSERT_GE(Seconds, 0);
        EXPECT_EQ(Size, R.One.size());
        if (LastSeconds >= 0) {
            EXPECT_EQ(Seconds != LastSeconds || Size != LastSize, R.Changed);
        }
        LastSeconds = Seconds;
        LastSize = Size;
    }
    Int64 Size = 0;
    ziptest::WriteZipFile(Path, ArchiveOf({{QStringLiteral("ch/two.xml"), "<two/>", Early}}));
    EXPECT_EQ(Stamp(Size), -1) << "an entry that is gone has no stamp";
}

INSTANTIATE_TEST_SUITE_P(EveryServerProtocol, RemoteBehaviour,
                         ::testing::Values("sftp", "ftps", "ftps_vsftpd", "webdav"),
                         [](const ::testing::TestParamInfo<std::string> &Info) { return Info.param; });
