// FTPS folders and files through the file-system registry, against
// pure-ftpd with explicit TLS on 127.0.0.1; the connection cache with a
// clock of its own; MLSD listings.
#include "RemoteServersSupport.h"

#include "IO/AtomicFileSaver_y.h"
#include "Remote/FileSystemFTPS_y.h"
#include "Remote/LoginManager_y.h"

#include <QDir>

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>

namespace {

using remotetest::Raised;
using remotetest::ReadFileBytes;
using remotetest::ReadURL;
using remotetest::WriteFileBytes;

using remotetest::TyFTPSServer;

TyFTPSServer *gFTPS = nullptr;

class FTPSFileSystem : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterFTPSFileSystem();
        gFTPS = new TyFTPSServer;
    }
    static void TearDownTestSuite() {
        delete gFTPS;
        gFTPS = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(gFTPS->Started()) << "pure-ftpd did not start";
        SetLoginHooks({[] { return true; },
                       [this](const QString &Domain, QString &UserName, QString &Password) {
                           _Shown << Domain + u'|' + UserName;
                           if (_Passwords.empty())
                               return false;
                           Password = _Passwords.front();
                           _Passwords.pop_front();
                           return true;
                       }});
    }
    void TearDown() override { SetLoginHooks({}); }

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

    remotetest::TyTrustTestCA _Trust{gFTPS ? gFTPS->Root.CAFile() : QString()};
    std::deque<QString> _Passwords{QStringLiteral("secret")};
    QStringList _Shown;
};

} // namespace

// A folder made, a file made, saved with backup-then-write, listed without
// "." and "..", read, renamed and deleted, each seen on the server's disk.
TEST_F(FTPSFileSystem, FilesAndFoldersBehaveLikeLocalOnes) {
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
TEST_F(FTPSFileSystem, ASaveCutOffHalfWayLeavesTheFileWhole) {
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

// Refusals before anything changes on the server, the protocol's fixed
// answers, and the characters of a new name.
TEST_F(FTPSFileSystem, RefusesWhatItCannotDoBeforeTouchingTheServer) {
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
TEST_F(FTPSFileSystem, RefusedLogonsAskUntilAcceptedAndRememberWhatWorked) {
    _Passwords = {QStringLiteral("wrong"), QStringLiteral("wrong"), QStringLiteral("secret")};
    const Ref<IyChilkatFTPSCache> Cache = New<CyChilkatFTPSCache>();
    Cache->Open(U(gFTPS->URL("bert", "/")));
    EXPECT_EQ(_Shown.size(), 3);
    New<CyChilkatFTPSCache>()->Open(U(gFTPS->URL("bert", "/other/")));
    EXPECT_EQ(_Shown.size(), 3) << "asked again although remembered";

    _Shown.clear();
    _Passwords.clear();
    EXPECT_NE(Raised([&] { Cache->Open(U(gFTPS->URL("nobody", "/"))); }).find("supplied password is incorrect"),
              std::string::npos);
    EXPECT_EQ(_Shown.size(), 1);
}

// A server whose certificate no CA vouches for is refused, never reached
// without TLS; an unreachable server says so.
TEST_F(FTPSFileSystem, NeverConnectsUnverifiedOrInPlainText) {
    SetCertificateHooks({});
    const Ref<IyChilkatFTPSCache> Cache = New<CyChilkatFTPSCache>();
    EXPECT_NE(Raised([&] { Cache->Open(U(gFTPS->URL("anna", "/"))); }).find("certificate"), std::string::npos);
    EXPECT_EQ(Raised([&] { Cache->Open(U(QStringLiteral("ftps://anna@127.0.0.1:%1/").arg(remotetest::FreePort()))); }),
              "The server name could not be resolved.");
}

// A certificate that no CA vouches for is shown as the server gives it,
// read past the server's greeting of several lines, and once trusted the
// log-on goes through with it.
TEST_F(FTPSFileSystem, ShowsAnUnverifiedCertificateAndUsesItOnceTrusted) {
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
