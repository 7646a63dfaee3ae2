// WebDAV folders and files through the file-system registry, against apache2
// with mod_dav on 127.0.0.1 (plain and TLS), and the entries read from
// PROPFIND answers.
#include "RemoteServersSupport.h"
#include "ZipRemoteSupport.h"

#include "DOM/MSXML/DOM.h"
#include "IO/AtomicFileSaver_y.h"
#include "IO/URLSyntax_y.h"
#include "Remote/FileSystemWebDAV_y.h"
#include "Remote/FileSystemZip_y.h"
#include "Remote/LoginManager_y.h"

#include <QDir>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <deque>
#include <map>
#include <optional>
#include <thread>

namespace {

using remotetest::Raised;
using remotetest::ReadFileBytes;
using remotetest::ReadURL;
using remotetest::WriteFileBytes;

using remotetest::TyWebDAVServers;

// One server serves the whole suite, so what a test writes stays on its disk for the tests after
// it. Each test therefore works under paths of its own, such as "/work/", "/odd/" or "/locks/",
// and a new test needs a path no other test uses.
TyWebDAVServers *gWebDAV = nullptr;

class WebDAVFileSystem : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterWebDAVFileSystem();
        gWebDAV = new TyWebDAVServers;
    }
    static void TearDownTestSuite() {
        delete gWebDAV;
        gWebDAV = nullptr;
    }
    // A failed ASSERT in SetUp makes googletest skip the test body, so no test talks to a server
    // that isn't there.
    void SetUp() override {
        ASSERT_TRUE(gWebDAV->Started()) << "apache2 with mod_dav did not start";
        // The login hook stands in for the dialog: it notes who was asked for, then hands out the
        // next queued answer. An empty queue returns false, which is the user cancelling. The hook
        // captures this, so TearDown has to replace it before the fixture object goes away.
        SetLoginHooks({[] { return true; },
                       [this](const QString &Domain, QString &UserName, QString &Password, bool) {
                           _Shown << Domain + u'|' + UserName;
                           if (_Answers.empty())
                               return false;
                           UserName = _Answers.front().first;
                           Password = _Answers.front().second;
                           _Answers.pop_front();
                           return true;
                       }});
    }
    void TearDown() override { SetLoginHooks({}); }

    // Text is a URL already in escaped form, so a space in a name is written "%20".
    static Ref<IyURL> U(const QString &Text) { return New<CyURL>(Text); }
    static Ref<IyFileSystem> DAV() { return FileSystems()->getFileSystems(QStringLiteral("http://")); }

    // Name, size and folder flag of each entry, and each entry's URL.
    static QStringList List(const QString &FolderURL) {
        QStringList Lines;
        for (const Ref<IyFileSystemIterator> It = DAV()->URLToID(U(FolderURL))->OpenIterator(QString());
             !It->getIsDone(); It->Next()) {
            const Ref<IyFileSystemAttributes> A = It->getCurrentAttributes();
            // The URL has to be the last argument. QString::arg() replaces numbered markers in the
            // text built so far, so the "%20" of an escaped URL would be taken for a marker by any
            // arg() call after it.
            Lines << QStringLiteral("%1 %2 %3 %4")
                         .arg(A->getDisplayName_UTF16LE_UNESCAPED())
                         .arg(A->getSize())
                         .arg(A->getIsFolder() ? u"folder" : u"file")
                         .arg(A->getURL()->getToStr());
        }
        // Sorted so that the expected text does not depend on the order in which the server names
        // its entries.
        Lines.sort();
        return Lines;
    }

    // Built with each fixture object, which is after SetUpTestSuite, so the server's CA file is
    // known by then. The null check covers a fixture built without a server.
    remotetest::TyTrustTestCA _Trust{gWebDAV ? gWebDAV->Root.CAFile() : QString()};
    // Dialog answers as user name and password, taken from the front. A test that queues one
    // answer and meets two refusals thus sees one login attempt and one cancelled dialog.
    std::deque<std::pair<QString, QString>> _Answers;
    // One "domain|user name" line per dialog, so its size is the number of times the user was
    // asked.
    QStringList _Shown;
};

} // namespace

// A folder made, a file made, saved with backup-then-write, listed, read,
// renamed and deleted, each seen on the server's disk.
TEST_F(WebDAVFileSystem, FilesAndFoldersBehaveLikeLocalOnes) {
    // Folder and Disk name the same place, once as a URL and once as a path. Changes go through
    // the URL and are checked through the path, so an error in the back end's own reading cannot
    // hide one in its writing.
    const QString Folder = gWebDAV->Plain("/work/");
    const QString Disk = gWebDAV->WWW() + QStringLiteral("/work/");
    DAV()->CreateFolder(U(Folder));
    // "%20" is a space and "%C3%BC" the two UTF-8 bytes of "ü". The name on disk must be the
    // decoded "a b ü.xml", while the listing further down must give the escaped URL back
    // unchanged.
    const QString File = Folder + QStringLiteral("a%20b%20%C3%BC.xml");
    DAV()->CreateFile(U(File));
    EXPECT_EQ(ReadFileBytes(Disk + QStringLiteral("a b ü.xml")), "");

    // The length passed to Write is the byte count of the text: 3 + 5 + 4 = 12. The listing below
    // expects the same 12 as the file's size. The disk is looked at only after ReleaseStream, when
    // the save is complete.
    Ref<IyOutputStream> Output = AtomicFileSaver()->OpenOutputStream(U(File), nullptr);
    Output->Write("<a>saved</a>", 12);
    ReleaseStream(Output);
    EXPECT_EQ(ReadFileBytes(Disk + QStringLiteral("a b ü.xml")), "<a>saved</a>");
    DAV()->CreateFolder(U(Folder + QStringLiteral("sub/")));

    // No backup left, no entry for the folder itself.
    EXPECT_EQ(List(Folder).join(u'\n').toStdString(),
              (QStringLiteral("a b ü.xml 12 file ") + File + QStringLiteral("\nsub -1 folder ") + Folder +
               QStringLiteral("sub/"))
                  .toStdString());
    EXPECT_EQ(ReadURL(File), "<a>saved</a>");

    // Source and target are both full URLs, for folders too, where both end in "/".
    DAV()->MoveFile(U(File), U(Folder + QStringLiteral("c.xml")));
    EXPECT_EQ(ReadFileBytes(Disk + QStringLiteral("c.xml")), "<a>saved</a>");
    DAV()->MoveFolder(U(Folder + QStringLiteral("sub/")), U(Folder + QStringLiteral("moved/")));
    EXPECT_TRUE(QDir(Disk + QStringLiteral("moved")).exists());

    DAV()->DeleteFile(U(Folder + QStringLiteral("c.xml")), false);
    DAV()->DeleteFolder(U(Folder + QStringLiteral("moved/")));
    // The folder itself still exists here, so an empty list means no entries and not a failed
    // listing, which would raise.
    EXPECT_EQ(List(Folder).join(u'\n').toStdString(), "");
    EXPECT_TRUE(DAV()->FolderIsEmpty(U(Folder)));
}

// A save over a file asks whether it and its backup are there without
// fetching either: apache's log of the save shows no GET and hardly a byte
// sent, whatever the file's size.
TEST_F(WebDAVFileSystem, ASaveFetchesNothingOfTheFileItReplaces) {
    // The old content is 2,000,000 bytes, so even a single fetch of it would stand far above the
    // 20,000 bytes allowed below. The file is put straight on the disk to keep its creation out of
    // the log.
    WriteFileBytes(gWebDAV->WWW() + QStringLiteral("/big.xml"), QByteArray(2000000, 'o'));
    QFile Log(gWebDAV->Apache->Dir + QStringLiteral("/access.log"));
    ASSERT_TRUE(Log.open(QIODevice::ReadOnly));
    // Starts at the present end of the log, since the tests before this one wrote to the same
    // file. Only requests made from here on are counted.
    Log.seek(Log.size());
    EXPECT_EQ(Raised([&] {
                  // The save is finished with an explicit Finish() inside the Raised call, so an
                  // error that shows only while finishing is reported as text and compared below.
                  Ref<IyOutputStream> Out = AtomicFileSaver()->OpenOutputStream(U(gWebDAV->Plain("/big.xml")),
                                                                                New<CyADSStore>());
                  Out->Write("<new/>", 6);
                  Out.as<IyFinishable>()->Finish();
              }),
              "<nothing raised>");
    EXPECT_EQ(ReadFileBytes(gWebDAV->WWW() + QStringLiteral("/big.xml")), "<new/>");
    // The log line of the last request (the backup's DELETE) may follow its
    // answer.
    QByteArray Lines;
    // Waits at most 100 times 20 ms, about two seconds. Each read is appended and the search runs
    // over everything gathered, so a line that arrives in two halves is still found.
    for (int i = 0; i < 100 && !Lines.contains("DELETE "); ++i) {
        Lines += Log.readAll();
        if (!Lines.contains("DELETE "))
            QThread::msleep(20);
    }
    Int64 Sent = 0;
    int Gets = 0;
    for (const QByteArray &Line : Lines.split('\n')) {
        // The first field is the request method and the fourth the number of bytes sent. The empty
        // piece after the last line break has too few fields and is skipped, and toLongLong()
        // gives 0 for a field that is not a number.
        const QList<QByteArray> Fields = Line.split(' ');
        if (Fields.size() < 4)
            continue;
        Gets += Fields[0] == "GET";
        Sent += Fields[3].toLongLong();
    }
    // The log text is added to each message, because the bare counts would not tell which request
    // was the unexpected one.
    EXPECT_EQ(Gets, 0) << Lines.toStdString();
    EXPECT_LT(Sent, 20000) << Lines.toStdString();
    // Guards the two checks before it: if the wait ran out with no lines read, zero GETs and zero
    // bytes would pass without proving anything.
    EXPECT_TRUE(Lines.contains("DELETE ")) << Lines.toStdString();
}

// An entry of an archive on the server opened, then saved in the steps a
// document's save takes (the stamp that tells another user's change, is the
// entry there, its attributes, the write): the archive is downloaded once
// for all of it, then written back.
TEST_F(WebDAVFileSystem, ASaveOfAnArchiveEntryDownloadsTheArchiveOnce) {
    RegisterZipFileSystem();
    // The 300,000 byte entry is never opened. It only gives the archive something besides the
    // small entry that is read and saved.
    WriteFileBytes(
        gWebDAV->WWW() + QStringLiteral("/book.zip"),
        ziptest::ZipBytes({{QStringLiteral("x.xml"), "<x/>"}, {QStringLiteral("big.bin"), QByteArray(300000, 'b')}}));
    // The entry's address is "zip:", then the archive's own http URL, then the path inside the
    // archive, here "/x.xml".
    const Ref<IyURL> Entry = New<CyURL>(QStringLiteral("zip:") + gWebDAV->Plain("/book.zip") +
                                        QStringLiteral("/x.xml"));
    QFile Log(gWebDAV->Apache->Dir + QStringLiteral("/access.log"));
    ASSERT_TRUE(Log.open(QIODevice::ReadOnly));
    // Set before the first read on purpose: that read makes the one download the test allows, and
    // it has to be among the counted lines.
    Log.seek(Log.size());
    EXPECT_EQ(ReadURL(Entry->getToStr()), "<x/>");
    // The steps run in a save's order, and the stamp is asked for once more after the write. None
    // of them may cause another GET, not even that last one, which follows a change of the
    // archive.
    EXPECT_EQ(Raised([&] {
                  const Ref<IyFileSystems> FS = FileSystems();
                  Ref<IyLocalDateTime> Time;
                  Int64 Size = 0;
                  FS->GetFileStamp(Entry, Time, Size);
                  // An ASSERT inside a lambda leaves only the lambda. The failure is recorded and
                  // the test goes on with the log check.
                  ASSERT_TRUE(FS->FileExists(Entry));
                  FS->GetFileAttributes(Entry);
                  Ref<IyOutputStream> Out = FS->OpenOutputStream(Entry);
                  Out->Write("<x>saved</x>", 12);
                  ReleaseStream(Out);
                  FS->GetFileStamp(Entry, Time, Size);
              }),
              "<nothing raised>");
    // The last request's log line may follow its answer.
    QByteArray Lines;
    // The PUT that writes the archive back is the sign that the log has caught up. The wait ends
    // after about two seconds at the latest.
    for (int i = 0; i < 100 && !Lines.contains("PUT "); ++i) {
        Lines += Log.readAll();
        if (!Lines.contains("PUT "))
            QThread::msleep(20);
    }
    int Gets = 0;
    // The space after the name ends the match at the full path, so only requests for the archive
    // itself count.
    for (const QByteArray &Line : Lines.split('\n'))
        Gets += Line.startsWith("GET /book.zip ");
    EXPECT_EQ(Gets, 1) << Lines.toStdString();
    // Read after the count was taken, so a download made here cannot disturb it.
    EXPECT_EQ(ReadURL(Entry->getToStr()), "<x>saved</x>");
}

// A folder holding names no listing can show opens without them.
TEST_F(WebDAVFileSystem, ListingLeavesOutNamesWithControlCharacters) {
    // The files are written directly to the server's disk, so the listing alone is tested and not
    // whether such names can be made through the back end.
    const QString Disk = gWebDAV->WWW() + QStringLiteral("/odd/");
    QDir().mkpath(Disk);
    // The escape "\x1b" ends at the "n" of "name" because "n" is no hexadecimal digit. A name
    // going on with a letter from a to f would be swallowed by the escape and give a different
    // character.
    for (const char *Name : {"kept.xml", "cr\rname.xml", "lf\nname.xml", "esc\x1bname.xml"})
        WriteFileBytes(Disk + QString::fromUtf8(Name), "abc");
    EXPECT_EQ(List(gWebDAV->Plain("/odd/")).join(u'\n').toStdString(),
              "kept.xml 3 file " + gWebDAV->Plain("/odd/kept.xml").toStdString());
}

// Each operation accepts only its own success statuses and reports the
// server's status otherwise, before anything changes.
TEST_F(WebDAVFileSystem, RefusedOperationsReportTheServersStatus) {
    const QString Folder = gWebDAV->Plain("/status/");
    const QString Disk = gWebDAV->WWW() + QStringLiteral("/status/");
    // The cases below need this folder to exist already, and x.xml and y.xml to hold different
    // bytes. A copy or move that went through by mistake would then show in the final comparison.
    DAV()->CreateFolder(U(Folder));
    WriteFileBytes(Disk + QStringLiteral("x.xml"), "x");
    WriteFileBytes(Disk + QStringLiteral("y.xml"), "y");
    const QString X = Folder + QStringLiteral("x.xml");
    const QString Y = Folder + QStringLiteral("y.xml");

    // Each case holds a part of the expected message and not the whole. The operations are
    // std::function because every lambda has its own type, and they capture X, Y and Folder by
    // reference, so they run only within this test.
    const struct {
        const char *What;
        std::function<void()> Operation;
        const char *Message;
    } Cases[] = {
        {"file made where one exists (412)", [&] { DAV()->CreateFile(U(X)); }, "Error code: 412."},
        {"folder made where one exists (405)", [&] { DAV()->CreateFolder(U(Folder)); }, "Error code: 405."},
        {"copy onto an existing file (412)", [&] { DAV()->CopyFile(U(X), U(Y)); }, "Error code: 412."},
        {"move onto an existing file (412)", [&] { DAV()->MoveFile(U(X), U(Y)); }, "Error code: 412."},
        {"missing file read (404)", [&] { ReadURL(Folder + QStringLiteral("none.xml")); }, "Error code: 404."},
        {"missing file deleted", [&] { DAV()->DeleteFile(U(Folder + QStringLiteral("none.xml")), false); },
         "The system cannot find the file specified."},
        {"missing folder deleted", [&] { DAV()->DeleteFolder(U(Folder + QStringLiteral("none/"))); },
         "The system cannot find the folder specified."},
        {"missing folder listed", [&] { DAV()->URLToID(U(Folder + QStringLiteral("none/")))->OpenIterator({}); },
         "Cannot open the folder."},
        {"server not running",
         [&] { ReadURL(QStringLiteral("http://127.0.0.1:%1/x.xml").arg(remotetest::FreePort())); },
         "Failed to connect"},
    };
    // Raised turns an exception into its text, and find() looks for the expected part in it. The
    // text streamed after the check is built only when the check fails, and building it runs the
    // operation a second time.
    for (const auto &C : Cases)
        EXPECT_NE(Raised(C.Operation).find(C.Message), std::string::npos) << C.What << ": " << Raised(C.Operation);
    // Run after all cases, so it covers the refused create, copy and move together.
    EXPECT_EQ(ReadFileBytes(Disk + QStringLiteral("x.xml")), "x");
    EXPECT_EQ(ReadFileBytes(Disk + QStringLiteral("y.xml")), "y");

    // A save the server refuses (no credentials over http) raises and keeps
    // the server's file as it was.
    WriteFileBytes(gWebDAV->WWW() + QStringLiteral("/private/kept.xml"), "<kept/>");
    // Opening, writing and releasing all stand inside one Raised call. The test asks only that the
    // save as a whole reports 401, not which of the steps does.
    EXPECT_NE(Raised([&] {
                  Ref<IyOutputStream> Output = AtomicFileSaver()->OpenOutputStream(
                      U(gWebDAV->Plain("/private/kept.xml")), nullptr);
                  Output->Write("<lost/>", 7);
                  ReleaseStream(Output);
              }).find("Error code: 401."),
              std::string::npos);
    EXPECT_EQ(ReadFileBytes(gWebDAV->WWW() + QStringLiteral("/private/kept.xml")), "<kept/>");

    // A missing file is "not found" to the registry, which answers false.
    EXPECT_FALSE(FileSystems()->FileExists(U(Folder + QStringLiteral("none.xml"))));
    // Raised gives only the text, so the exception's type needs a try block. The empty handler is
    // the wanted outcome. That something is raised at all is covered by the 404 case in the table
    // above.
    try {
        ReadURL(Folder + QStringLiteral("none.xml"));
    } catch (const QuintleFileNotFoundException &) {
    } catch (...) {
        ADD_FAILURE() << "a missing file raises no QuintleFileNotFoundException";
    }
}

// What the back end says it can do, the refusals that never reach a
// server, and the characters of a new name.
TEST_F(WebDAVFileSystem, AnswersItsCapabilitiesAndRefusesAttributes) {
    const Ref<IyFileSystem> Secure = FileSystems()->getFileSystems(QStringLiteral("https://"));
    EXPECT_TRUE(Secure->getAtomicSave());
    EXPECT_TRUE(Secure->getCaseSenstive());
    EXPECT_TRUE(Secure->getLockSupport());
    EXPECT_FALSE(Secure->getHiddenFileAttributeSupport());
    EXPECT_FALSE(Secure->getReadOnlyFileAttributeSupport());
    // The host lies in a range reserved for documentation. A call that tried to reach it would end
    // in a connection error, whose text would not match the refusals expected here.
    const Ref<IyURL> Nowhere = U(QStringLiteral("https://192.0.2.1/a.xml"));
    EXPECT_NE(Raised([&] { Secure->ToggleHiddenFileAttribute(Nowhere); }).find("\"https://\" does not support"),
              std::string::npos);
    EXPECT_NE(Raised([&] { Secure->ToggleReadOnlyFileAttribute(Nowhere); }).find("\"https://\" does not support"),
              std::string::npos);
    // The token goes into a request header, where its line break would start a header line of its
    // own. It has to be turned down as not valid before a request is made.
    EXPECT_NE(Raised([&] { Secure->Unlock(Nowhere, QStringLiteral("t>\r\nX-Injected: 1")); }).find("not valid"),
              std::string::npos);
    // The cast on the last entry is needed: every pair in the list must have the same type, and a
    // plain 1 would make it a pair with int.
    for (const auto &[Ch, Valid] : {std::pair{u':', true},
                                    {u'|', true},
                                    {u'<', true},
                                    {u'?', false},
                                    {u'*', false},
                                    {u'\\', false},
                                    {u'/', false},
                                    {char16_t(1), false}})
        EXPECT_EQ(Secure->IsValidFileNameExtCharacter(QChar(Ch)), Valid) << int(Ch);
}

// A lock shows in the listing with its token, and that token unlocks.
TEST_F(WebDAVFileSystem, LocksAndUnlocksWithTheListedToken) {
    const QString Folder = gWebDAV->Plain("/locks/");
    DAV()->CreateFolder(U(Folder));
    const QString File = Folder + QStringLiteral("l.xml");
    DAV()->CreateFile(U(File));
    DAV()->Lock(U(File));
    // l.xml is the only entry of this folder, so the first entry is the locked file and no search
    // by name is needed.
    const Ref<IyFileSystemIterator> It = DAV()->URLToID(U(Folder))->OpenIterator(QString());
    // Ends the test if the listing is empty, since the next line reads the current entry.
    ASSERT_FALSE(It->getIsDone());
    const Ref<IyFileSystemAttributes> A = It->getCurrentAttributes();
    EXPECT_TRUE(A->getIsLocked());
    EXPECT_TRUE(A->getLockToken().startsWith(u"opaquelocktoken:")) << A->getLockToken().toStdString();
    // The token comes from the listing and not from the Lock call, so this also shows that the
    // server's lock can be released by someone who only listed the folder.
    DAV()->Unlock(U(File), A->getLockToken());
    EXPECT_EQ(Raised([&] { DAV()->Unlock(U(File), A->getLockToken()); }).find("Error code: 204"), std::string::npos);
    DAV()->DeleteFile(U(File), false);
}

// Over https a refusal asks again until the server accepts, and only what
// it accepted is remembered; a cancelled dialog keeps nothing.
TEST_F(WebDAVFileSystem, RefusedLoginsAskTheUserAndRememberOnlyWhatWorked) {
    WriteFileBytes(gWebDAV->WWW() + QStringLiteral("/private/p.xml"), "<private/>");
    // The first answer is refused and the second accepted, so the read below succeeds after
    // exactly two dialogs.
    _Answers = {{QStringLiteral("anna"), QStringLiteral("wrong")}, {QStringLiteral("anna"), QStringLiteral("secret")}};
    EXPECT_EQ(ReadURL(gWebDAV->Secure("/private/p.xml")), "<private/>");
    EXPECT_EQ(_Shown.size(), 2);
    // The queue is empty by now. If the login had not been remembered, the hook would be called
    // again and cancel, which would raise the size of _Shown to 3 and fail the read.
    EXPECT_EQ(ReadURL(gWebDAV->Secure("/private/p.xml")), "<private/>");
    EXPECT_EQ(_Shown.size(), 2) << "asked again although remembered";

    _Shown.clear();
    // The URL names carl, so the login remembered for anna must not be used for him. His one
    // answer is refused, and the second dialog finds the queue empty and cancels.
    _Answers = {{QStringLiteral("carl"), QStringLiteral("bad")}};
    EXPECT_NE(Raised([&] { ReadURL(gWebDAV->Secure("/private/p.xml", "carl")); }).find("Error code: 401."),
              std::string::npos);
    EXPECT_EQ(_Shown.size(), 2) << "one refusal, then a cancelled dialog";
    // The password carl typed was refused by the server, so the login manager must hold none for
    // his URL.
    EXPECT_EQ(LoginManager()->Open(U(gWebDAV->Secure("/private/p.xml", "carl")))->getNewPassword_UNESCAPED_(), "");

    // Over plain http no credentials are sent, so nobody is asked for them.
    _Shown.clear();
    // A working answer is queued although none should be needed. If a dialog did appear, it would
    // be noted in _Shown, and with this login the 401 expected below could be missing.
    _Answers = {{QStringLiteral("anna"), QStringLiteral("secret")}};
    EXPECT_NE(Raised([&] { ReadURL(gWebDAV->Plain("/private/p.xml")); }).find("Error code: 401."), std::string::npos);
    EXPECT_TRUE(_Shown.isEmpty());
}

// A certificate no CA vouches for is used only when the user accepts it,
// and then without asking again.
TEST_F(WebDAVFileSystem, AnUntrustedCertificateIsRefusedUnlessAccepted) {
    WriteFileBytes(gWebDAV->WWW() + QStringLiteral("/cert.xml"), "<cert/>");
    // The hook works on these locals by reference: the test switches Accept between reads and sees
    // after each how often the question came.
    int Asked = 0;
    bool Accept = false;
    QString Details;
    SetCertificateHooks({[&](const QString &, const QString &Text) {
                             ++Asked;
                             Details = Text;
                             return Accept;
                         },
                         nullptr});
    // Acceptances last beyond a single read, as the end of this test shows, so any left from
    // before have to go or the question would not be asked.
    ForgetAcceptedCertificates();
    // The check asks only that something is raised. The count that follows shows that the refusal
    // came from the question and not from some earlier failure.
    EXPECT_NE(Raised([&] { ReadURL(gWebDAV->Secure("/cert.xml")); }), "<nothing raised>");
    EXPECT_EQ(Asked, 1);
    EXPECT_TRUE(Details.contains(u"Tarnwick Test CA")) << Details.toStdString();
    EXPECT_TRUE(Details.contains(u"SHA-256")) << Details.toStdString();

    Accept = true;
    EXPECT_EQ(ReadURL(gWebDAV->Secure("/cert.xml")), "<cert/>");
    EXPECT_EQ(ReadURL(gWebDAV->Secure("/cert.xml")), "<cert/>");
    // Two in all: the refusal and the acceptance. The third read asked nothing because the
    // acceptance was kept.
    EXPECT_EQ(Asked, 2);
}

namespace {

// Wraps Inner in a complete answer and returns its response element. A single arg() call fills the
// text in, so escapes such as "%20" inside Inner stay as they are.
Ref<IyDOMNode> WebDAVResponseNode(const char *Inner) {
    const Ref<IyDOMDocument> Document = CreateDOMDocument(false);
    // The path query below uses the prefix "dav" while the document uses "D". Both stand for the
    // namespace "DAV:", and the query can resolve its prefix only once this property is set.
    Document->setProperty(QStringLiteral("SelectionNamespaces"), QStringLiteral("xmlns:dav=\"DAV:\""));
    const QString XML = QStringLiteral("<D:multistatus xmlns:D=\"DAV:\"><D:response>%1</D:response>"
                                       "</D:multistatus>")
                            .arg(QString::fromUtf8(Inner));
    EXPECT_TRUE(Document->loadXML(XML)) << Inner;
    return Document->selectSingleNode(QStringLiteral("/dav:multistatus/dav:response"));
}

} // namespace

// What one response element of a PROPFIND answer says about its entry,
// seen from the folder "https://anna@h:8443/f/".
TEST(WebDAVListingEntry, ReadsTheEntryFromItsResponseElement) {
    const Ref<IyURL> Base = New<CyURL>(QStringLiteral("https://anna@h:8443/f/"));
    // A Size of -1 means the answer gave no size, and an empty Modified or LockToken means none
    // was found. The name is the last part of the path with its escapes resolved.
    const struct {
        const char *Inner;
        const char *URL;
        const char *Name;
        Int64 Size;
        const char *Modified;
        const char *LockToken;
    } Cases[] = {
        {"<D:href>/f/a%20b%C3%BC.xml</D:href><D:propstat><D:prop><D:getcontentlength>12</D:getcontentlength>"
         "<D:getlastmodified>Thu, 17 Dec 2026 00:46:14 GMT</D:getlastmodified></D:prop></D:propstat>",
         "https://anna@h:8443/f/a%20b%C3%BC.xml", "a bü.xml", 12, "2026-12-17T00:46:14Z", ""},
        // A collection without its final "/", its size only in a 404 propstat.
        {"<D:href>/f/sub</D:href><D:propstat><D:prop><D:resourcetype><D:collection/></D:resourcetype></D:prop>"
         "</D:propstat><D:propstat><D:prop><D:getcontentlength/></D:prop></D:propstat>",
         "https://anna@h:8443/f/sub/", "sub", -1, "", ""},
        // Plain names under the folder's own path, and names that need
        // resolving or escaping although they start the same way.
        {"<D:href>/f/Plain-1_a.b.xml</D:href>", "https://anna@h:8443/f/Plain-1_a.b.xml", "Plain-1_a.b.xml", -1, "", ""},
        {"<D:href>/f/dir/</D:href><D:propstat><D:prop><D:resourcetype><D:collection/></D:resourcetype></D:prop>"
         "</D:propstat>",
         "https://anna@h:8443/f/dir/", "dir", -1, "", ""},
        {"<D:href>/f/../g.xml</D:href>", "https://anna@h:8443/g.xml", "g.xml", -1, "", ""},
        {"<D:href>/f/a%20b.xml</D:href>", "https://anna@h:8443/f/a%20b.xml", "a b.xml", -1, "", ""},
        {"<D:href>/fx.xml</D:href>", "https://anna@h:8443/fx.xml", "fx.xml", -1, "", ""},
        // "#" is part of the name.
        {"<D:href>x#y.xml</D:href>", "https://anna@h:8443/f/x%23y.xml", "x#y.xml", -1, "", ""},
        // Another server never gets the folder's user name.
        {"<D:href>https://other.example/f/o.xml</D:href>", "https://other.example/f/o.xml", "o.xml", -1, "", ""},
        {"<D:href>https://h/f/p.xml</D:href>", "https://h/f/p.xml", "p.xml", -1, "", ""},
        // A typed date, an unreadable date, a lock.
        {"<D:href>/f/t.xml</D:href><D:propstat><D:prop><D:getlastmodified "
         "xmlns:b=\"urn:uuid:c2f41010-65b3-11d1-a29f-00aa00c14882/\" b:dt=\"dateTime.rfc1123\">"
         "2020-01-02T03:04:05Z</D:getlastmodified><D:lockdiscovery><D:activelock><D:locktoken>"
         "<D:href>opaquelocktoken:1</D:href></D:locktoken></D:activelock></D:lockdiscovery></D:prop></D:propstat>",
         "https://anna@h:8443/f/t.xml", "t.xml", -1, "2020-01-02T03:04:05Z", "opaquelocktoken:1"},
        {"<D:href>/f/u.xml</D:href><D:propstat><D:prop><D:getlastmodified>yesterday</D:getlastmodified>"
         "</D:prop></D:propstat>",
         "https://anna@h:8443/f/u.xml", "u.xml", -1, "", ""},
    };
    for (const auto &C : Cases) {
        // The attributes are built straight from the base URL and the element, so no server is
        // involved and the cases test the reading alone.
        const Ref<CyWebDAVFileSystemAttributes> A = New<CyWebDAVFileSystemAttributes>(Base,
                                                                                      WebDAVResponseNode(C.Inner));
        EXPECT_EQ(A->getURL()->getToStr().toStdString(), C.URL) << C.Inner;
        EXPECT_EQ(A->getDisplayName_UTF16LE_UNESCAPED().toStdString(), C.Name) << C.Inner;
        EXPECT_EQ(A->getSize(), C.Size) << C.Inner;
        const Ref<IyUTCDateTime> Time = A->getTimeLastWrite();
        // A time of 0 stands for "no date" and is compared as empty text. The unreadable date
        // "yesterday" ends up here just like a missing one.
        EXPECT_EQ(Time->getAsDateTime() == 0 ? std::string() : Time->getAsXMLDateTime().toStdString(), C.Modified)
            << C.Inner;
        EXPECT_EQ(A->getLockToken().toStdString(), C.LockToken) << C.Inner;
        // An entry counts as locked exactly when a token was expected for it.
        EXPECT_EQ(A->getIsLocked(), *C.LockToken != 0) << C.Inner;
    }
}

// A transfer the user cancels fails with that reason and changes nothing.
TEST_F(WebDAVFileSystem, ACancelledTransferFailsAndChangesNothing) {
    WriteFileBytes(gWebDAV->WWW() + QStringLiteral("/kept.xml"), "<kept/>");
    int Begun = 0, Ended = 0;
    // The three hooks are told of the begin, the progress and the end of a transfer. The middle
    // one returns false, which cancels. The hooks set before are kept, since these refer to locals
    // of this test.
    const TyTransferProgressHooks Before = SetTransferProgressHooks(
        {[&](const QString &) { ++Begun; }, [](Int64, Int64) { return false; }, [&] { ++Ended; }});
    EXPECT_NE(Raised([&] { ReadURL(gWebDAV->Plain("/kept.xml")); }).find("The transfer was cancelled."),
              std::string::npos);
    // Taken from the back end itself and not from AtomicFileSaver, so the transfer goes straight
    // at the existing file, with no backup to bring the old content back.
    Ref<IyOutputStream> Output = DAV()->OpenOutputStream(U(gWebDAV->Plain("/kept.xml")), nullptr);
    Output->Write("<lost/>", 7);
    // Write() stands outside the Raised call, so it is expected to succeed. The cancellation shows
    // in Finish().
    EXPECT_NE(Raised([&] { Output.as<IyFinishable>()->Finish(); }).find("cancelled"), std::string::npos);
    // Restored before the remaining checks. The checks above are EXPECTs, which do not leave the
    // test, so this line is reached even when one of them fails.
    SetTransferProgressHooks(Before);
    EXPECT_EQ(ReadFileBytes(gWebDAV->WWW() + QStringLiteral("/kept.xml")), "<kept/>");
    // At least one transfer for the read and one for the write. The next check asks that each
    // begun transfer was also ended, although all of them were cancelled.
    EXPECT_GE(Begun, 2);
    EXPECT_EQ(Begun, Ended);
}

namespace {

// Bytes that differ from their neighbours, so a piece out of place shows.
QByteArray WebDAVPatternBody(qsizetype Size) {
    QByteArray Bytes(Size, Qt::Uninitialized);
    // Neighbours differ by 7, and the i / 251 term keeps the pattern from repeating every 256
    // bytes. Byte 0 is 0, while byte 256 is (1792 + 1) % 256 = 1.
    for (qsizetype i = 0; i < Size; ++i)
        Bytes[i] = char((i * 7 + i / 251) % 256);
    return Bytes;
}

QByteArray WebDAVGzip(const QByteArray &Bytes) {
    // Zeroed because deflateInit2 reads the allocator fields, where null selects zlib's own.
    z_stream Z{};
    // Adding 16 to the window bits of 15 makes zlib write a gzip header and trailer in place of
    // its own format, as "Content-Encoding: gzip" requires.
    deflateInit2(&Z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // deflateBound() gives the largest possible output for this stream's settings, so it is asked
    // after the initialization. With that much room one deflate() call with Z_FINISH does all the
    // work and no loop is needed.
    QByteArray Out(qsizetype(deflateBound(&Z, uLong(Bytes.size()))), Qt::Uninitialized);
    // The cast only satisfies the field's type: zlib reads its input and does not change it.
    Z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(Bytes.constData()));
    Z.avail_in = uInt(Bytes.size());
    Z.next_out = reinterpret_cast<Bytef *>(Out.data());
    Z.avail_out = uInt(Out.size());
    deflate(&Z, Z_FINISH);
    Out.resize(qsizetype(Z.total_out));
    deflateEnd(&Z);
    return Out;
}

// An HTTP server on 127.0.0.1 that answers each path with a canned answer,
// its body written in small pieces, and closes the connection after it.
class TyPiecemealHTTPServer {
public:
    // Head is the status line and headers, each ending in a line break, because Serve() appends
    // the last header and the blank line. Body is sent as it stands, so its length or chunk
    // framing has to agree with Head. Piece must be above 0, or the sending loop would never
    // advance.
    struct TyAnswer {
        QByteArray Head;
        QByteArray Body;
        qsizetype Piece = 1000;
    };

    // Leaving the port at 0 lets the system pick a free one, which getsockname() then reads back.
    // The thread starts last, since it uses the socket and the answers at once.
    explicit TyPiecemealHTTPServer(std::map<QByteArray, TyAnswer> Answers) : _Answers(std::move(Answers)) {
        _Listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in A{};
        A.sin_family = AF_INET;
        A.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t L = sizeof A;
        bind(_Listen, reinterpret_cast<sockaddr *>(&A), sizeof A);
        listen(_Listen, 8);
        getsockname(_Listen, reinterpret_cast<sockaddr *>(&A), &L);
        _Port = ntohs(A.sin_port);
        _Thread = std::thread([this] { Serve(); });
    }
    ~TyPiecemealHTTPServer() {
        // Closing down the listening socket makes the waiting accept() fail, which ends the
        // thread's loop. The descriptor is closed only after the join, so its number cannot be
        // given to something else while the thread still uses it.
        shutdown(_Listen, SHUT_RDWR);
        _Thread.join();
        close(_Listen);
    }
    QString URL(const char *Path) const {
        return QStringLiteral("http://127.0.0.1:%1").arg(_Port) + QString::fromUtf8(Path);
    }

private:
    void Serve() {
        // Serves one connection at a time. The close() stands in the loop's own step, so it also
        // runs after the "continue" of an unknown path.
        for (int Client; (Client = accept(_Listen, nullptr, nullptr)) >= 0; close(Client)) {
            const int One = 1;
            // Without this the system could gather small writes into larger packets, and the
            // pieces would no longer arrive small.
            setsockopt(Client, IPPROTO_TCP, TCP_NODELAY, &One, sizeof One);
            QByteArray Request;
            char Buffer[4096];
            // Reads until the blank line that ends the request's headers, or until the client
            // closes or an error occurs. A request body is not looked at.
            for (ssize_t Got; !Request.contains("\r\n\r\n") && (Got = recv(Client, Buffer, sizeof Buffer, 0)) > 0;)
                Request.append(Buffer, Got);
            // The second word of "GET /small HTTP/1.1" is "/small". The method plays no part, so a
            // PROPFIND is answered the same way. For a request without a space value(1) is empty,
            // which is answered with 404 unless an empty path was given an answer.
            const QByteArray Path = Request.split(' ').value(1);
            const auto Found = _Answers.find(Path);
            if (Found == _Answers.end()) {
                Send(Client, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                continue;
            }
            Send(Client, Found->second.Head + "Connection: close\r\n\r\n");
            const QByteArray &Body = Found->second.Body;
            for (qsizetype At = 0; At < Body.size(); At += Found->second.Piece)
                Send(Client, Body.mid(At, Found->second.Piece));
        }
    }
    // One send() may take only part of the bytes, so it goes on from where it stopped.
    // MSG_NOSIGNAL turns a connection closed by the client into an error return instead of a
    // signal that would end the test program, which matters when a client gives up halfway.
    static void Send(int Client, const QByteArray &Bytes) {
        for (qsizetype At = 0; At < Bytes.size();) {
            const ssize_t Sent = send(Client, Bytes.constData() + At, size_t(Bytes.size() - At), MSG_NOSIGNAL);
            if (Sent <= 0)
                return;
            At += Sent;
        }
    }

    // Filled before the thread starts and only read afterwards, so it needs no lock.
    std::map<QByteArray, TyAnswer> _Answers;
    int _Listen = -1;
    int _Port = 0;
    std::thread _Thread;
};

QByteArray WebDAVChunked(const QByteArray &Body, qsizetype Piece) {
    QByteArray Out;
    // Each chunk is its length in hexadecimal, the bytes and a line break: 1234 bytes are
    // announced as "4d2". A chunk of length 0 ends the body.
    for (qsizetype At = 0; At < Body.size(); At += Piece) {
        const QByteArray Part = Body.mid(At, Piece);
        Out += QByteArray::number(Part.size(), 16) + "\r\n" + Part + "\r\n";
    }
    return Out + "0\r\n\r\n";
}

} // namespace

// A body read through the back end is the server's, byte for byte, however
// it arrives: announced or not, in many small pieces, decoded to more than
// its announced length; one cut short raises instead of reading short.
TEST(WebDAVBody, ArrivesWholeAndByteForByteOrRaises) {
    // This test does not use the fixture, so it has to register the back end itself.
    RegisterWebDAVFileSystem();
    const QByteArray Big = WebDAVPatternBody(3 * 1024 * 1024 + 17);
    // Five megabytes of one letter pack down to very little, so the decoded body is far longer
    // than the announced length, which is that of the packed bytes. The patterned tail shows
    // whether the end arrives intact.
    const QByteArray Plain = QByteArray(5 * 1024 * 1024, 'x') + Big.left(1000);
    const QByteArray Packed = WebDAVGzip(Plain);
    const QByteArray OK = "HTTP/1.1 200 OK\r\n";
    // The piece sizes are chosen not to fit the content: chunks of 1234 bytes go out in pieces of
    // 1500, so chunk headers are cut at changing places, and "/small" comes a byte at a time.
    // "/cut" announces 3145745 bytes and closes after 1572872.
    const TyPiecemealHTTPServer Server({
        {"/announced", {OK + "Content-Length: " + QByteArray::number(Big.size()) + "\r\n", Big, 997}},
        {"/chunked", {OK + "Transfer-Encoding: chunked\r\n", WebDAVChunked(Big, 1234), 1500}},
        {"/gzip",
         {OK + "Content-Encoding: gzip\r\nContent-Length: " + QByteArray::number(Packed.size()) + "\r\n", Packed, 100}},
        {"/small", {OK + "Content-Length: 4\r\n", "<a/>", 1}},
        {"/cut", {OK + "Content-Length: " + QByteArray::number(Big.size()) + "\r\n", Big.left(Big.size() / 2), 4096}},
    });
    const struct {
        const char *Path;
        // A reference, so the large bodies are not copied. The text "<a/>" becomes a temporary
        // that lives as long as the array, because brace initialization of an aggregate extends
        // its lifetime.
        const QByteArray &Expected;
    } Cases[] = {{"/announced", Big}, {"/chunked", Big}, {"/gzip", Plain}, {"/small", "<a/>"}};
    for (const auto &C : Cases) {
        QByteArray Read;
        EXPECT_EQ(remotetest::Raised([&] { Read = ReadURL(Server.URL(C.Path)); }), "<nothing raised>") << C.Path;
        EXPECT_EQ(Read.size(), C.Expected.size()) << C.Path;
        // Compared inside EXPECT_TRUE so that a failure does not print megabytes of data. The size
        // check before it tells a short body from a changed one.
        EXPECT_TRUE(Read == C.Expected) << C.Path;
    }
    // Half of the announced bytes arrive before the connection closes. The message must hold both
    // the general "Cannot open" and the reason from the transfer.
    const std::string Cut = remotetest::Raised([&] { ReadURL(Server.URL("/cut")); });
    EXPECT_NE(Cut.find("Cannot open"), std::string::npos) << Cut;
    EXPECT_NE(Cut.find("bytes remaining to read"), std::string::npos) << Cut;
}

// A folder's listing answer larger than a folder view can use is refused
// while it arrives, with a message; a small one lists.
TEST(WebDAVListing, AnAnswerTooLargeIsRefusedWithAMessage) {
    RegisterWebDAVFileSystem();
    // Builds a multistatus answer with the given number of one-byte files, named "entry-0.xml" and
    // so on below Folder.
    const auto Listing = [](const char *Folder, int Entries) {
        QByteArray Body = "<?xml version=\"1.0\"?><D:multistatus xmlns:D=\"DAV:\">";
        for (int i = 0; i < Entries; ++i)
            Body += QByteArray("<D:response><D:href>") + Folder + "entry-" + QByteArray::number(i) +
                    ".xml</D:href><D:propstat><D:prop><D:getcontentlength>1</D:getcontentlength>"
                    "<D:resourcetype/></D:prop><D:status>HTTP/1.1 200 OK</D:status></D:propstat></D:response>";
        return Body + "</D:multistatus>";
    };
    const QByteArray Huge = Listing("/huge/", 200000);
    // Makes sure the answer really exceeds the limit of 33554432 bytes. Each entry takes more than
    // 190 bytes, so 200000 of them pass 38 million. If the entry text is shortened, this check
    // tells before the refusal is tested.
    ASSERT_GT(Huge.size(), 32 << 20);
    const QByteArray Small = Listing("/small/", 3);
    const QByteArray MultiStatus = "HTTP/1.1 207 Multi-Status\r\nContent-Type: text/xml\r\n";
    // The huge answer is sent chunked and so has no announced total. The client can notice the
    // excess only by counting what has arrived, which is the case under test.
    const TyPiecemealHTTPServer Server({
        {"/huge/", {MultiStatus + "Transfer-Encoding: chunked\r\n", WebDAVChunked(Huge, 1 << 20), 1 << 20}},
        {"/small/", {MultiStatus + "Content-Length: " + QByteArray::number(Small.size()) + "\r\n", Small, 1000}},
    });
    // Goes through the registry by URL, and walks the whole listing so that the count covers every
    // entry.
    const auto Entries = [&](const char *Folder) {
        int Count = 0;
        for (const Ref<IyFileSystemIterator> It =
                 FileSystems()->URLToID(New<CyURL>(Server.URL(Folder)))->OpenIterator(QString());
             !It->getIsDone(); It->Next())
            ++Count;
        return Count;
    };
    const std::string Message = Raised([&] { Entries("/huge/"); });
    EXPECT_NE(Message.find("Cannot open the folder."), std::string::npos) << Message;
    // The message must give the reason as well as the general failure, so that the user can tell a
    // too large folder from a missing one, which reports only that it cannot be opened.
    EXPECT_NE(Message.find("larger than 32 MB"), std::string::npos) << Message;
    // Uses the same server after the refused transfer, so it also shows that the abandoned
    // connection left both sides working.
    EXPECT_EQ(Entries("/small/"), 3);
}
