// FTPS folders and files through the file-system registry, against
// pure-ftpd and vsftpd (which lists without MLSD) with explicit TLS on
// 127.0.0.1; the connection cache with a clock of its own; MLSD and LIST
// listings.
#include "RemoteServersSupport.h"

#include "IO/AtomicFileSaver_y.h"
#include "Remote/FileSystemFTPS_y.h"
#include "Remote/LoginManager_y.h"

#include <QDateTime>
#include <QDir>

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace {

using remotetest::Raised;
using remotetest::ReadFileBytes;
using remotetest::ReadURL;
using remotetest::WriteFileBytes;

using remotetest::TyFTPSServer;

// The servers by the name of the test's parameter, started on first use.
std::map<std::string, std::unique_ptr<TyFTPSServer>> &FTPSServers() {
    static std::map<std::string, std::unique_ptr<TyFTPSServer>> Servers;
    return Servers;
}

TyFTPSServer *gFTPS = nullptr;

class FTPSFileSystem : public ::testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite() { RegisterFTPSFileSystem(); }
    static void TearDownTestSuite() {
        gFTPS = nullptr;
        FTPSServers().clear();
    }
    void SetUp() override {
        if (const QString Why = GetParam() == "vsftpd" ? remotetest::VsftpdCannotRunHere() : QString(); !Why.isEmpty())
            GTEST_SKIP() << Why.toStdString();
        std::unique_ptr<TyFTPSServer> &Server = FTPSServers()[GetParam()];
        if (!Server)
            Server = std::make_unique<TyFTPSServer>(GetParam() == "vsftpd" ? QStringLiteral("vsftpd")
                                                                           : QStringLiteral("ftps"));
        gFTPS = Server.get();
        ASSERT_TRUE(gFTPS->Started()) << gFTPS->Name().toStdString() << " did not start";
        _Trust.emplace(gFTPS->Root.CAFile());
        SetLoginHooks({[] { return true; },
                       [this](const QString &Domain, QString &UserName, QString &Password, bool Refused) {
                           _Shown << Domain + u'|' + UserName;
                           _Refusals << Refused;
                           if (_Passwords.empty())
                               return false;
                           Password = _Passwords.front();
                           _Passwords.pop_front();
                           return true;
                       }});
    }
    void TearDown() override {
        SetLoginHooks({});
        _Trust.reset();
    }

    static Ref<IyURL> U(const QString &Text) { return New<CyURL>(Text); }
    static Ref<IyFileSystem> FTPS() { return FileSystems()->getFileSystems(QStringLiteral("ftps://")); }

    static QStringList List(const QString &FolderURL) {
        QStringList Lines;
        for (const Ref<IyFileSystemIterator> It = FTPS()->URLToID(U(FolderURL))->OpenIterator(QString());
             !It->getIsDone(); It->Next()) {
            const Ref<IyFileSystemAttributes> A = It->getCurrentAttributes();
            Lines << QStringLiteral("%1 %2 %3")
                         .arg(A->getDisplayName_UTF16LE_UNESCAPED())
                         .arg(A->getIsFolder() ? QStringLiteral("folder") : QString::number(A->getSize()))
                         .arg(A->getURL()->getToStr());
        }
        Lines.sort();
        return Lines;
    }

    std::optional<remotetest::TyTrustTestCA> _Trust;
    std::deque<QString> _Passwords{QStringLiteral("secret")};
    QStringList _Shown;
    // Whether each dialog said that the server refused.
    QList<bool> _Refusals;
};

} // namespace

// A folder made, a file made, saved with backup-then-write, listed without
// "." and "..", read, renamed and deleted, each seen on the server's disk.
TEST_P(FTPSFileSystem, FilesAndFoldersBehaveLikeLocalOnes) {
    const QString Folder = gFTPS->URL("anna", "/work/");
    FTPS()->CreateFolder(U(Folder));
    const QString File = Folder + QStringLiteral("a%20b%20%C3%BC.xml");
    FTPS()->CreateFile(U(File));
    EXPECT_EQ(ReadFileBytes(gFTPS->Disk("/work/a b ü.xml")), "");

    Ref<IyOutputStream> Output = AtomicFileSaver()->OpenOutputStream(U(File), nullptr);
    Output->Write("<a>saved</a>", 12);
    ReleaseStream(Output);
    EXPECT_EQ(ReadFileBytes(gFTPS->Disk("/work/a b ü.xml")), "<a>saved</a>");
    FTPS()->CreateFolder(U(Folder + QStringLiteral("sub/")));
    EXPECT_EQ(
        List(Folder).join(u'\n').toStdString(),
        (QStringLiteral("a b ü.xml 12 ") + File + QStringLiteral("\nsub folder ") + Folder + QStringLiteral("sub/"))
            .toStdString());
    EXPECT_EQ(ReadURL(File), "<a>saved</a>");

    FTPS()->MoveFile(U(File), U(Folder + QStringLiteral("c.xml")));
    EXPECT_EQ(ReadFileBytes(gFTPS->Disk("/work/c.xml")), "<a>saved</a>");
    FTPS()->MoveFolder(U(Folder + QStringLiteral("sub/")), U(Folder + QStringLiteral("moved/")));
    EXPECT_TRUE(QDir(gFTPS->Disk("/work/moved")).exists());
    FTPS()->DeleteFile(U(Folder + QStringLiteral("c.xml")), false);
    FTPS()->DeleteFolder(U(Folder + QStringLiteral("moved/")));
    EXPECT_TRUE(FTPS()->FolderIsEmpty(U(Folder)));
    EXPECT_EQ(_Shown.size(), 1) << "one log-on for the whole run";
}

// A save the server cannot finish (no room for the new text) leaves the file
// as it was, with nothing beside it, and says so. The user cora has no
// session yet, so his is the first to have the limit.
TEST_P(FTPSFileSystem, ASaveCutOffHalfWayLeavesTheFileWhole) {
    const QByteArray Old(500000, 'o');
    QDir().mkpath(gFTPS->Disk("/cut"));
    // The server runs as nobody and makes its files in the folder.
    (void)::chown(QFile::encodeName(gFTPS->Disk("/cut")).constData(), 65534, 65534);
    WriteFileBytes(gFTPS->Disk("/cut/doc.xml"), Old);
    ASSERT_TRUE(gFTPS->Server->LimitFileSize(1000000));
    _Passwords = {QStringLiteral("secret")};
    const QByteArray Text(4000000, 'n');
    const std::string Failed = Raised([&] {
        Ref<IyOutputStream> Out = AtomicFileSaver()->OpenOutputStream(U(gFTPS->URL("cora", "/cut/doc.xml")),
                                                                      New<CyADSStore>());
        Out->Write(Text.constData(), Text.size());
        Out.as<IyFinishable>()->Finish();
    });
    ASSERT_TRUE(gFTPS->Server->LimitFileSize(RLIM_INFINITY));
    EXPECT_NE(Failed.find("could not be written and is unchanged"), std::string::npos) << Failed;
    EXPECT_TRUE(ReadFileBytes(gFTPS->Disk("/cut/doc.xml")) == Old) << ReadFileBytes(gFTPS->Disk("/cut/doc.xml")).size();
    EXPECT_EQ(QDir(gFTPS->Disk("/cut")).entryList(QDir::Files).join(u'|').toStdString(), "doc.xml");
}

// A save over a file in a folder the server lets write but not list (a drop
// box) goes by a new file renamed into place, as everywhere: the listing
// decides nothing of a save.
TEST_P(FTPSFileSystem, SavesByRenamingInAFolderItCannotList) {
    QDir().mkpath(gFTPS->Disk("/drop"));
    WriteFileBytes(gFTPS->Disk("/drop/doc.xml"), "<old/>");
    (void)::chown(QFile::encodeName(gFTPS->Disk("/drop")).constData(), 65534, 65534);
    QFile::setPermissions(gFTPS->Disk("/drop"), QFile::WriteOwner | QFile::ExeOwner | QFile::ExeOther);
    const QString File = gFTPS->URL("anna", "/drop/doc.xml");
    EXPECT_EQ(Raised([&] {
                  Ref<IyOutputStream> Out = AtomicFileSaver()->OpenOutputStream(U(File), New<CyADSStore>());
                  Out->Write("<new/>", 6);
                  Out.as<IyFinishable>()->Finish();
              }),
              "<nothing raised>");
    EXPECT_EQ(ReadFileBytes(gFTPS->Disk("/drop/doc.xml")), "<new/>");
    EXPECT_EQ(QDir(gFTPS->Disk("/drop")).entryList(QDir::Files | QDir::Hidden).join(u'|').toStdString(), "doc.xml");
    EXPECT_TRUE(FTPS()->FileExists(U(File)));
    EXPECT_TRUE(FTPS()->FolderExists(U(gFTPS->URL("anna", "/drop/"))));
    EXPECT_FALSE(FTPS()->FileExists(U(gFTPS->URL("anna", "/drop/none.xml"))));
    EXPECT_FALSE(FTPS()->FolderExists(U(gFTPS->URL("anna", "/drop/none/"))));
}

// A save over a file asks whether it and its backup are there by SIZE: the
// server's log of the save (vsftpd's; pure-ftpd here keeps none) shows no
// download.
TEST_P(FTPSFileSystem, ASaveDownloadsNothingOfTheFileItReplaces) {
    if (gFTPS->Kind != u"vsftpd")
        GTEST_SKIP() << "pure-ftpd keeps no log here";
    QDir().mkpath(gFTPS->Disk("/big"));
    (void)::chown(QFile::encodeName(gFTPS->Disk("/big")).constData(), 65534, 65534);
    WriteFileBytes(gFTPS->Disk("/big/doc.xml"), QByteArray(1000000, 'o'));
    QFile Log(gFTPS->Server->Dir + QStringLiteral("/vsftpd.log"));
    ASSERT_TRUE(Log.open(QIODevice::ReadOnly));
    Log.seek(Log.size());
    EXPECT_EQ(Raised([&] {
                  Ref<IyOutputStream> Out = AtomicFileSaver()->OpenOutputStream(U(gFTPS->URL("anna", "/big/doc.xml")),
                                                                                New<CyADSStore>());
                  Out->Write("<new/>", 6);
                  Out.as<IyFinishable>()->Finish();
              }),
              "<nothing raised>");
    EXPECT_EQ(ReadFileBytes(gFTPS->Disk("/big/doc.xml")), "<new/>");
    QByteArray Lines;
    for (int i = 0; i < 100 && !Lines.contains("OK DELETE"); ++i) {
        Lines += Log.readAll();
        if (!Lines.contains("OK DELETE"))
            QThread::msleep(20);
    }
    EXPECT_TRUE(Lines.contains("OK DELETE")) << Lines.toStdString();
    EXPECT_FALSE(Lines.contains("RETR") || Lines.contains("DOWNLOAD")) << Lines.toStdString();
}

// Symbolic links are listed as what they point at, with its size; one that
// points at nothing is left out.
TEST_P(FTPSFileSystem, ListsLinksAsWhatTheyPointAt) {
    QDir().mkpath(gFTPS->Disk("/links/sub"));
    WriteFileBytes(gFTPS->Disk("/links/a.xml"), "<a/>");
    for (const auto &[Target, Link] : {std::pair{"a.xml", "to a.xml"}, {"sub", "to sub"}, {"nothing", "dangling"}})
        ASSERT_TRUE(QFile::link(QString::fromUtf8(Target), gFTPS->Disk("/links/") + QString::fromUtf8(Link)));
    const QString Folder = gFTPS->URL("anna", "/links/");
    EXPECT_EQ(List(Folder).join(u'\n').toStdString(),
              (QStringLiteral("a.xml 4 %1a.xml\nsub folder %1sub/\nto a.xml 4 %1to%20a.xml\nto sub folder %1to%20sub/")
                   .arg(Folder))
                  .toStdString());
    EXPECT_EQ(ReadURL(Folder + QStringLiteral("to%20a.xml")), "<a/>");
}

// Refusals before anything changes on the server, the protocol's fixed
// answers, and the characters of a new name.
TEST_P(FTPSFileSystem, RefusesWhatItCannotDoBeforeTouchingTheServer) {
    const QString Folder = gFTPS->URL("anna", "/refuse/");
    FTPS()->CreateFolder(U(Folder));
    WriteFileBytes(gFTPS->Disk("/refuse/x.xml"), "x");
    const QString X = Folder + QStringLiteral("x.xml");
    const struct {
        const char *What;
        std::function<void()> Operation;
        const char *Message;
    } Cases[] = {
        {"file made where one exists", [&] { FTPS()->CreateFile(U(X)); }, "The file already exists."},
        {"folder made where one exists", [&] { FTPS()->CreateFolder(U(Folder)); }, "The folder already exists."},
        {"missing file deleted", [&] { FTPS()->DeleteFile(U(Folder + QStringLiteral("no.xml")), false); },
         "The file does not exist."},
        {"missing folder deleted", [&] { FTPS()->DeleteFolder(U(Folder + QStringLiteral("no/"))); },
         "The folder does not exist."},
        {"missing file moved", [&] { FTPS()->MoveFile(U(Folder + QStringLiteral("no.xml")), U(X)); },
         "The system cannot find the file specified."},
        {"written into a missing folder",
         [&] { FTPS()->OpenOutputStream(U(Folder + QStringLiteral("no/y.xml")), nullptr); },
         "The folder does not exist."},
        {"missing file read", [&] { ReadURL(Folder + QStringLiteral("no.xml")); }, "Cannot open"},
        {"folder read as a file",
         [&] {
             FTPS()->URLToID(U(Folder));
             FileSystems()->OpenInputStream(U(Folder));
         },
         "No file syntax"},
        {"missing folder listed", [&] { FTPS()->URLToID(U(Folder + QStringLiteral("no/")))->OpenIterator({}); },
         "Cannot open the folder."},
        {"locking", [&] { FTPS()->Lock(U(X)); }, "\"ftps://\" does not support locking"},
        {"hidden attribute", [&] { FTPS()->ToggleHiddenFileAttribute(U(X)); },
         "\"ftps://\" does not support hidden file attribute."},
        {"read-only attribute", [&] { FTPS()->ToggleReadOnlyFileAttribute(U(X)); },
         "\"ftps://\" does not support read-only file attribute."},
    };
    for (const auto &C : Cases)
        EXPECT_NE(Raised(C.Operation).find(C.Message), std::string::npos) << C.What << ": " << Raised(C.Operation);
    EXPECT_EQ(ReadFileBytes(gFTPS->Disk("/refuse/x.xml")), "x");

    // An upload the server refuses (a folder its user may not write) is
    // reported by the stream's Finish, and the file stays as it was.
    QDir().mkpath(gFTPS->Disk("/locked"));
    WriteFileBytes(gFTPS->Disk("/locked/kept.xml"), "<kept/>");
    QFile::setPermissions(gFTPS->Disk("/locked/kept.xml"), QFile::ReadOwner | QFile::ReadOther);
    EXPECT_NE(Raised([&] {
                  Ref<IyOutputStream> Output = FileSystems()->OpenOutputStream(
                      U(gFTPS->URL("anna", "/locked/kept.xml")));
                  Output->Write("<lost/>", 7);
                  ReleaseStream(Output);
              }),
              "<nothing raised>");
    EXPECT_EQ(ReadFileBytes(gFTPS->Disk("/locked/kept.xml")), "<kept/>");
    EXPECT_FALSE(FileSystems()->FileExists(U(Folder + QStringLiteral("no.xml"))));

    EXPECT_TRUE(FTPS()->getAtomicSave());
    EXPECT_TRUE(FTPS()->getCaseSenstive());
    EXPECT_FALSE(FTPS()->getLockSupport());
    EXPECT_FALSE(FTPS()->getHiddenFileAttributeSupport());
    EXPECT_FALSE(FTPS()->getReadOnlyFileAttributeSupport());
    for (const auto &[Ch, Valid] :
         {std::pair{u':', true}, {u'|', true}, {u'?', false}, {u'*', false}, {u'\\', false}, {char16_t(31), false}})
        EXPECT_EQ(FTPS()->IsValidFileNameExtCharacter(QChar(Ch)), Valid) << int(Ch);
}

// Each refusal shows the login dialog again; the password that worked is
// remembered, and a cancelled dialog says the password was wrong.
TEST_P(FTPSFileSystem, RefusedLogonsAskUntilAcceptedAndRememberWhatWorked) {
    _Passwords = {QStringLiteral("wrong"), QStringLiteral("wrong"), QStringLiteral("secret")};
    const Ref<IyChilkatFTPSCache> Cache = New<CyChilkatFTPSCache>();
    Cache->Open(U(gFTPS->URL("bert", "/")));
    EXPECT_EQ(_Shown.size(), 3);
    New<CyChilkatFTPSCache>()->Open(U(gFTPS->URL("bert", "/other/")));
    EXPECT_EQ(_Shown.size(), 3) << "asked again although remembered";

    // Each dialog after a wrong password says the server refused it.
    EXPECT_EQ(_Refusals, (QList<bool>{false, true, true}));

    _Shown.clear();
    _Passwords.clear();
    EXPECT_NE(Raised([&] { Cache->Open(U(gFTPS->URL("nobody", "/"))); }).find("supplied password is incorrect"),
              std::string::npos);
    EXPECT_EQ(_Shown.size(), 1);
}

// What the message says when no log-on comes about: a wrong password the
// user does not mend, a name that does not resolve, a port where nothing
// listens.
TEST_P(FTPSFileSystem, AFailedLogOnSaysWhetherTheServerRefusedOrWasNotReached) {
    const int Free = remotetest::FreePort();
    const std::string Unreachable = "The server \"127.0.0.1\" could not be reached on port " + std::to_string(Free) +
                                    ": it refused the connection or did not answer.";
    const struct {
        const char *What;
        QString URL;
        std::deque<QString> Passwords;
        std::string Message;
    } Cases[] = {
        // A user whose password no earlier test left remembered for the run.
        {"a password the server refuses",
         gFTPS->URL("dora", "/"),
         {QStringLiteral("wrong")},
         "The request to connect and log on to an FTPS server could not be completed because the supplied password "
         "is incorrect."},
        {"a name that does not resolve",
         QStringLiteral("ftps://anna@no-such-host.invalid/"),
         {},
         "The server name could not be resolved."},
        {"nothing listens on the port", QStringLiteral("ftps://anna@127.0.0.1:%1/").arg(Free), {}, Unreachable},
    };
    for (const auto &C : Cases) {
        _Passwords = C.Passwords;
        EXPECT_EQ(Raised([&] { New<CyChilkatFTPSCache>()->Open(U(C.URL)); }), C.Message) << C.What;
    }
}

// A server whose certificate no CA vouches for is refused, never reached
// without TLS.
TEST_P(FTPSFileSystem, NeverConnectsUnverifiedOrInPlainText) {
    SetCertificateHooks({});
    const Ref<IyChilkatFTPSCache> Cache = New<CyChilkatFTPSCache>();
    EXPECT_NE(Raised([&] { Cache->Open(U(gFTPS->URL("anna", "/"))); }).find("certificate"), std::string::npos);
}

// A certificate that no CA vouches for is shown as the server gives it,
// read past the server's greeting of several lines, and once trusted the
// log-on goes through with it.
TEST_P(FTPSFileSystem, ShowsAnUnverifiedCertificateAndUsesItOnceTrusted) {
    QStringList Asked;
    SetCertificateHooks({[&Asked](const QString &Server, const QString &Details) {
                             Asked << Server + u'|' + Details;
                             return true;
                         },
                         nullptr});
    const Ref<IyChilkatFTPSCache> Cache = New<CyChilkatFTPSCache>();
    EXPECT_EQ(Raised([&] { Cache->Open(U(gFTPS->URL("anna", "/"))); }), "<nothing raised>");
    ASSERT_EQ(Asked.size(), 1);
    EXPECT_TRUE(Asked[0].startsWith(QStringLiteral("127.0.0.1:%1|").arg(gFTPS->Port))) << Asked[0].toStdString();
    EXPECT_TRUE(Asked[0].contains(u"Subject: CN = 127.0.0.1")) << Asked[0].toStdString();
    EXPECT_TRUE(Asked[0].contains(u"Issuer: CN = Tarnwick Test CA")) << Asked[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryFTPSServer, FTPSFileSystem, ::testing::Values("pureftpd", "vsftpd"),
                         [](const ::testing::TestParamInfo<std::string> &Info) { return Info.param; });

// A server that takes the connection and never greets (its listener full
// of connections nobody accepts) was not reached either: the message names
// it, not its name.
TEST(FTPSConnection, AServerThatNeverAnswersWasNotReached) {
    const int Listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in Address{};
    Address.sin_family = AF_INET;
    Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t Length = sizeof Address;
    ASSERT_EQ(::bind(Listener, reinterpret_cast<sockaddr *>(&Address), sizeof Address), 0);
    ASSERT_EQ(::listen(Listener, 4), 0);
    ASSERT_EQ(::getsockname(Listener, reinterpret_cast<sockaddr *>(&Address), &Length), 0);
    const int Port = ntohs(Address.sin_port);
    SetLoginHooks({});
    EXPECT_EQ(Raised([&] {
                  New<CyChilkatFTPSCache>()->Open(New<CyURL>(QStringLiteral("ftps://anna@127.0.0.1:%1/").arg(Port)));
              }),
              "The server \"127.0.0.1\" could not be reached on port " + std::to_string(Port) +
                  ": it refused the connection or did not answer.");
    ::close(Listener);
}

// One connection per user name, password, host and port as written; one
// older than 10,000 ms at a request is replaced, and a failed replacement
// keeps the old one for the next try.
TEST(FTPSConnectionCache, SharesYoungConnectionsAndReplacesOldOnes) {
    Int64 Now = 0;
    int Made = 0;
    bool Fail = false;
    const Ref<CyChilkatFTPSCache> Cache = New<CyChilkatFTPSCache>(
        [&] { return Now; },
        [&](const Ref<IyURL> &) -> Ref<IyChilkatFTPSConnection> {
            if (Fail)
                throw QuintleException(QStringLiteral("refused"));
            ++Made;
            return nullptr;
        });
    const struct {
        Int64 At;
        const char *URL;
        bool Fail;
        int MadeAfter;
    } Steps[] = {
        {0, "ftps://anna@h/a.xml", false, 1},
        {10000, "ftps://anna@h/f/b.xml", false, 1},  // the same entry, exactly 10,000 ms old
        {10000, "ftps://anna@h:21/a.xml", false, 2}, // the port written out is another entry
        {10000, "ftps://bert@h/a.xml", false, 3},
        {10001, "ftps://anna@h/a.xml", true, 3},  // too old, and the new log-on fails
        {10002, "ftps://anna@h/a.xml", false, 4}, // so the next request tries again
        {20002, "ftps://anna@h/a.xml", false, 4},
        {20003, "ftps://anna@h/a.xml", false, 5},
    };
    for (const auto &S : Steps) {
        Now = S.At;
        Fail = S.Fail;
        const std::string Result = Raised([&] { Cache->Open(New<CyURL>(QString::fromUtf8(S.URL))); });
        EXPECT_EQ(Result, S.Fail ? "refused" : "<nothing raised>") << S.At << " " << S.URL;
        EXPECT_EQ(Made, S.MadeAfter) << S.At << " " << S.URL;
    }
}

// What an MLSD answer lists: files and folders in order, 64-bit sizes, UTC
// times, names with blanks and semicolons; never the folder or its parent.
TEST(FTPSListing, ReadsMLSDLines) {
    const auto Items = ParseMLSDListing(
        "type=cdir;sizd=4096;modify=20261217004640; .\r\n"
        "type=pdir;sizd=4096;modify=20261217004640; ..\r\n"
        "type=file;size=6442450944;modify=20200102030405;UNIX.mode=0644; big file;1.xml\r\n"
        "type=dir;sizd=4096;modify=20200102030405.123; sub\r\n"
        "Type=File;Size=7; Ü.xml\r\n"
        "type=file;size=1;modify=bad; odd.xml\r\n");
    QStringList Lines;
    for (const auto &I : Items)
        Lines << QStringLiteral("%1|%2|%3|%4")
                     .arg(I->getName())
                     .arg(I->getSize())
                     .arg(I->getIsFolder())
                     .arg(I->getTimeLastWrite()->getAsDateTime() == 0 ? QString()
                                                                      : I->getTimeLastWrite()->getAsXMLDateTime());
    EXPECT_EQ(Lines.join(u'\n').toStdString(), "big file;1.xml|6442450944|0|2020-01-02T03:04:05Z\n"
                                               "sub|-1|1|2020-01-02T03:04:05Z\n"
                                               "Ü.xml|7|0|\n"
                                               "odd.xml|1|0|");
}

// What a LIST answer lists, in the Unix form (as vsftpd, pure-ftpd and ls
// write it) and the DOS form: kinds, sizes, UTC times (a time without its
// year in the latest year that is not in the future, here 2026-12-30), names
// with blanks, links as their targets give them; other lines are no entries.
TEST(FTPSListing, ReadsLISTLines) {
    const Int64 Now = QDateTime(QDate(2026, 12, 30), QTime(18, 0), Qt::UTC).toSecsSinceEpoch();
    QStringList Asked;
    const auto Items = ParseLISTListing(
        "total 24\r\n"
        "-rw-r--r--    1 65534    65534          12 Dec 30 17:51 a b.xml\r\n"
        "drwxr-xr-x    2 65534    65534        4096 Mar  1  2020 sub\r\n"
        "-rw-r--r--    1 anna     staff  6442450944 Jan  2 03:04 big.xml\r\n"
        "-rw-r--r--    1 ftp      ftp             3 Dec 31 23:00 last year.xml\r\n"
        "-rw-r--r-- 1 owner group 5 Jun 15 10:00  lead.xml\r\n"
        "lrwxrwxrwx    1 0        0               5 Dec 30 17:51 to a -> a b.xml\r\n"
        "lrwxrwxrwx    1 0        0               7 Dec 30 17:51 dangling -> nothing\r\n"
        "-rw-r--r--    1 0        0               1 Feb 29 12:00 no such day.xml\r\n"
        "12-30-26  05:51PM       <DIR>          dos folder\r\n"
        "01-02-2020  09:05AM                 1234 dos file.xml\r\n"
        "12-01-99  12:30AM                    0 old.xml\r\n"
        "-rw-r--r--    1 0        0               1 Dec 30 17:51 ..\r\n"
        "garbage line\r\n"
        "-rw-r--r--    1 0        0            many Dec 30 17:51 nonumber.xml\r\n"
        "12-30-10000  05:51PM                  12 big year.xml\r\n"
        "-rw-r--r-- 1 may 20 2048 Jan 5 10:00 notes.xml\r\n"
        "crw-rw----    1 root     tty        4,   0 Dec 30 17:51 tty0\r\n"
        "-rw-r--r--    1 anna     staff          9 Jan  5 10:00 Feb 3 2020 x.xml\r\n",
        Now, [&](const QString &Name) -> Ref<IyChilkatFTPSFile> {
            Asked << Name;
            if (Name == u"to a")
                return New<CyChilkatFTPSFile>(Name, Int64(12), New<CyUTCDateTime>(), false);
            return nullptr;
        });
    QStringList Lines;
    for (const auto &I : Items)
        Lines << QStringLiteral("%1|%2|%3|%4")
                     .arg(I->getName())
                     .arg(I->getSize())
                     .arg(I->getIsFolder())
                     .arg(I->getTimeLastWrite()->getAsDateTime() == 0 ? QString()
                                                                      : I->getTimeLastWrite()->getAsXMLDateTime());
    EXPECT_EQ(Lines.join(u'\n').toStdString(), "a b.xml|12|0|2026-12-30T17:51:00Z\n"
                                               "sub|-1|1|2020-03-01\n"
                                               "big.xml|6442450944|0|2026-01-02T03:04:00Z\n"
                                               "last year.xml|3|0|2025-12-31T23:00:00Z\n"
                                               " lead.xml|5|0|2026-06-15T10:00:00Z\n"
                                               "to a|12|0|\n"
                                               "no such day.xml|1|0|\n"
                                               "dos folder|-1|1|2026-12-30T17:51:00Z\n"
                                               "dos file.xml|1234|0|2020-01-02T09:05:00Z\n"
                                               "old.xml|0|0|1999-12-01T00:30:00Z\n"
                                               "notes.xml|2048|0|2026-01-05T10:00:00Z\n"
                                               "tty0|0|0|2026-12-30T17:51:00Z\n"
                                               "Feb 3 2020 x.xml|9|0|2026-01-05T10:00:00Z");
    EXPECT_EQ(Asked.join(u'|').toStdString(), "to a|dangling");
}

// Entries a hostile server lists that are no plain name in the folder, or
// whose size is negative, are left out; the others stay.
TEST(FTPSListing, LeavesOutEntriesThatAreNoPlainName) {
    using namespace std::string_literals;
    const QByteArray Listing = QByteArray::fromStdString("type=file;size=1; a/b.xml\r\n"
                                                         "type=file;size=1; ..\r\n"
                                                         "type=dir; ..\r\n"
                                                         "type=dir; .\r\n"
                                                         "type=file;size=1; nul\0name.xml\r\n"
                                                         "type=file;size=1; cr\rname.xml\r\n"
                                                         "type=file;size=1; tab\tname.xml\r\n"
                                                         "type=file;size=-5; negative.xml\r\n"
                                                         "type=file;size=many; nonumber.xml\r\n"
                                                         "type=file;size=3; kept.xml\r\n"
                                                         "type=dir; kept folder\r\n"s);
    QStringList Names;
    for (const auto &I : ParseMLSDListing(Listing))
        Names << I->getName();
    EXPECT_EQ(Names.join(u'|').toStdString(), "kept.xml|kept folder");
}

// The URL of a listed entry, seen from the folder "ftps://anna@h:2121/f/":
// plain names appended, others escaped, folders with their "/".
TEST(FTPSListing, GivesEachEntryItsURL) {
    const Ref<IyURL> Base = New<CyURL>(QStringLiteral("ftps://anna@h:2121/f/"));
    const struct {
        const char *Name;
        bool Folder;
        const char *URL;
    } Cases[] = {
        {"a-1_b.c.xml", false, "ftps://anna@h:2121/f/a-1_b.c.xml"},
        {"sub", true, "ftps://anna@h:2121/f/sub/"},
        {"a b.xml", false, "ftps://anna@h:2121/f/a%20b.xml"},
        {"\xc3\x9c.xml", false, "ftps://anna@h:2121/f/%C3%9C.xml"},
        {"x#y;1.xml", false, "ftps://anna@h:2121/f/x%23y%3B1.xml"},
        {".hidden", false, "ftps://anna@h:2121/f/.hidden"},
    };
    for (const auto &C : Cases) {
        const Ref<CyFTPSFileSystemAttributes> A = New<CyFTPSFileSystemAttributes>(
            Base, New<CyChilkatFTPSFile>(QString::fromUtf8(C.Name), Int64(0), New<CyUTCDateTime>(), C.Folder));
        EXPECT_EQ(A->getURL()->getToStr().toStdString(), C.URL) << C.Name;
    }
}
