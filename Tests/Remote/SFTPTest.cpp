// "sftp://" files and folders against a real sshd on 127.0.0.1: logging on
// with keys and passwords, host keys, listings, reading, saving, the file and
// folder operations, the fixed answers of the back end, the kept connection
// and archives read through it.
#include "SSHServerSupport.h"
#include "TCPRelaySupport.h"
#include "ZipRemoteSupport.h"

#include "Collections/Hooks_y.h"
#include "IO/AtomicFileSaver_y.h"
#include "IO/FileSystem_y.h"
#include "Remote/FileSystemSFTP_y.h"
#include "Remote/FileSystemZip_y.h"
#include "Remote/LoginManager_y.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>

#include <algorithm>

namespace sftptest {

using sshtest::ReadSSHFile;
using sshtest::TySSHTestServer;
using sshtest::WriteSSHFile;
using testsupport::Joined;
using testsupport::S;
using ziptest::ZipRaised;

unsigned ModeOfSFTPFile(const QString &Path) {
    struct stat Info {};
    return ::stat(Path.toLocal8Bit().constData(), &Info) == 0 ? unsigned(Info.st_mode & 07777) : 0;
}

class SFTPTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterSFTPFileSystem();
        RegisterZipFileSystem();
        _Server = new TySSHTestServer;
        _Ready = _Server->Start(_Reason);
    }
    static void TearDownTestSuite() {
        delete _Server;
        _Server = nullptr;
    }

    void SetUp() override {
        if (!_Ready)
            GTEST_SKIP() << S(_Reason);
        _KnownHosts = _Temp.path() + QStringLiteral("/known_hosts");
        SetSSHHooks({[this](const TySSHHostKeyQuestion &Q) {
            _Questions << Q.KeyType + u' ' + Q.Fingerprint;
            return _AcceptHostKey;
        }});
        SetLoginHooks({[] { return true; },
                       [this](const QString &, QString &UserName, QString &Password, bool Refused) {
                           ++_Dialogs;
                           _Refusals << Refused;
                           if (_Answers.isEmpty())
                               return false;
                           UserName = sshtest::SSHTestUser();
                           Password = _Answers.takeFirst();
                           return true;
                       }});
        UseCache(KeysOf({_Server->ClientKey}));
    }
    void TearDown() override {
        // Ends the command: host keys refused in it are asked about again.
        QCoreApplication::processEvents();
        SetSFTPProgressHooks({});
        SetChilkatSFTPCache(nullptr);
        SetSSHHooks({});
        SetLoginHooks({});
    }

    void UseCache(const Ref<IyChilkatSSHKeys> &Keys) {
        _Cache = New<CyChilkatSFTPCache>(TySFTPSettings{Keys, _KnownHosts});
        SetChilkatSFTPCache(_Cache);
    }
    // The keys of a new folder holding copies of Files.
    Ref<IyChilkatSSHKeys> KeysOf(const QStringList &Files) {
        const QString Folder = _Temp.path() + QStringLiteral("/keys%1").arg(++_KeyFolders);
        QDir().mkpath(Folder);
        for (const QString &File : Files)
            QFile::copy(File, Folder + u'/' + QFileInfo(File).fileName());
        return New<CyChilkatSSHKeys>(Folder);
    }
    static Ref<IyURL> URL(const char *Path, bool WithUser = true) {
        return New<CyURL>(_Server->URL(QString::fromUtf8(Path), WithUser));
    }
    // A file of the server reached through Relay, which counts round trips.
    static Ref<IyURL> Through(const relaytest::TyTCPRelay &Relay, const char *Path) {
        return New<CyURL>(QStringLiteral("sftp://%1@127.0.0.1:%2%3%4")
                              .arg(sshtest::SSHTestUser())
                              .arg(Relay.Port)
                              .arg(_Server->Data, QString::fromUtf8(Path)));
    }
    static QString Local(const char *Path) { return _Server->Data + QString::fromUtf8(Path); }
    static void Put(const char *Path, const QByteArray &Bytes) {
        QDir().mkpath(QFileInfo(Local(Path)).absolutePath());
        WriteSSHFile(Local(Path), Bytes);
        _Server->GiveToUser(QFileInfo(Local(Path)).absolutePath());
        _Server->GiveToUser(Local(Path));
    }
    static Ref<IyFileSystem> Backend() { return FileSystems()->getFileSystems(QStringLiteral("sftp://")); }
    // The names of a listing, each with what the back end says of it.
    static QStringList Listed(const Ref<IyURL> &Folder) {
        QStringList Rows;
        for (const Ref<IyFileSystemIterator> It = Backend()->URLToID(Folder)->OpenIterator(QString()); !It->getIsDone();
             It->Next()) {
            const Ref<IyFileSystemAttributes> A = It->getCurrentAttributes();
            const QString URLText = A->getURL()->getToStr();
            Rows << QStringLiteral("%1 %2 %3 %4")
                        .arg(A->getDisplayName_UTF16LE_UNESCAPED(), A->getIsFolder() ? u"folder" : u"file")
                        .arg(A->getIsFolder() ? 0 : A->getSize())
                        .arg(URLText.mid(URLText.lastIndexOf(u'/', -2) + 1));
        }
        std::sort(Rows.begin(), Rows.end());
        return Rows;
    }
    static QByteArray ReadAll(const Ref<IyInputStream> &Input) {
        QByteArray All;
        char Buffer[4096];
        for (Int64 Got; (Got = Input->Read(Buffer, sizeof Buffer)) > 0;)
            All.append(Buffer, Got);
        return All;
    }

    static inline TySSHTestServer *_Server = nullptr;
    static inline bool _Ready = false;
    static inline QString _Reason;
    QTemporaryDir _Temp;
    QString _KnownHosts;
    bool _AcceptHostKey = true;
    QStringList _Questions;
    int _Dialogs = 0;
    // Whether each dialog said that the server refused.
    QList<bool> _Refusals;
    QStringList _Answers;
    int _KeyFolders = 0;
    Ref<IyChilkatSFTPCache> _Cache;
};

// The key list holds the private keys that open without a passphrase, in the
// order of their file names; public keys, known hosts, configuration and a
// protected key stay out.
TEST_F(SFTPTest, KeyListHoldsUnprotectedPrivateKeysInNameOrder) {
    const QString Folder = _Temp.path() + QStringLiteral("/ssh");
    QDir().mkpath(Folder);
    QFile::copy(_Server->ClientKey, Folder + QStringLiteral("/b_key"));
    QFile::copy(_Server->HostKey, Folder + QStringLiteral("/a_key"));
    QFile::copy(_Server->ProtectedKey, Folder + QStringLiteral("/c_protected"));
    QFile::copy(_Server->ClientKey + QStringLiteral(".pub"), Folder + QStringLiteral("/b_key.pub"));
    WriteSSHFile(Folder + QStringLiteral("/config"), "Host *\n");
    WriteSSHFile(Folder + QStringLiteral("/known_hosts"), "[h]:22 ssh-ed25519 AAAA\n");
    const Ref<IyChilkatSSHKeys> Keys = New<CyChilkatSSHKeys>(Folder);
    QStringList Names;
    for (int32_t i = 0; i < Keys->getCount(); ++i)
        Names << QFileInfo(Keys->getChilkatSSHKeys(i)->getPath()).fileName();
    EXPECT_EQ(Joined(Names), "a_key | b_key");
    EXPECT_EQ(New<CyChilkatSSHKeys>(Folder + QStringLiteral("/missing"))->getCount(), 0);

    const struct {
        const char *Text;
        bool Counts;
    } PEM[] = {
        {"-----BEGIN RSA PRIVATE KEY-----\nMIIEow==\n-----END RSA PRIVATE KEY-----\n", true},
        {"-----BEGIN RSA PRIVATE KEY-----\nProc-Type: 4,ENCRYPTED\nDEK-Info: AES-128-CBC,00\n\nMII=\n", false},
        {"-----BEGIN EC PRIVATE KEY-----\nMHc=\n-----END EC PRIVATE KEY-----\n", true},
        {"-----BEGIN PRIVATE KEY-----\nMIIE\n-----END PRIVATE KEY-----\n", true},
        {"-----BEGIN ENCRYPTED PRIVATE KEY-----\nMIIE\n-----END ENCRYPTED PRIVATE KEY-----\n", false},
        {"-----BEGIN OPENSSH PRIVATE KEY-----\nbm90IGEga2V5\n-----END OPENSSH PRIVATE KEY-----\n", false},
        {"ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAA user@host\n", false},
    };
    for (const auto &C : PEM)
        EXPECT_EQ(IsSSHPrivateKeyWithoutPassphrase(C.Text), C.Counts) << C.Text;
}

// An accepted key ends logging on: no dialog, no password. A key with a
// passphrase is never used, so the password follows.
TEST_F(SFTPTest, KeyLogOnAsksNothingAndAProtectedKeyFallsBackToThePassword) {
    Put("/keys/a.xml", "<a/>");
    EXPECT_EQ(Joined(Listed(URL("/keys/"))), "a.xml file 4 a.xml");
    EXPECT_EQ(_Dialogs, 0);

    UseCache(KeysOf({_Server->ProtectedKey}));
    _Answers = {_Server->Password};
    EXPECT_EQ(Joined(Listed(URL("/keys/"))), "a.xml file 4 a.xml");
    EXPECT_EQ(_Dialogs, 1);
}

// Ed25519 and ECDSA keys log on by themselves. An RSA key does not: the SSH
// library signs with SHA-1 only ("ssh-rsa"), which OpenSSH refuses since 8.8,
// so its log-on goes on to the password.
TEST_F(SFTPTest, KeysOfEachKindLogOnOrLeaveItToThePassword) {
    const struct {
        QString Key;
        int Dialogs;
    } Cases[] = {{_Server->ClientKey, 0}, {_Server->ECDSAKey, 0}, {_Server->RSAKey, 1}};
    // A host name of its own: no password remembered by another test applies.
    const Ref<IyURL> Here = New<CyURL>(
        _Server->URL(QStringLiteral("/")).replace(QStringLiteral("127.0.0.1"), QStringLiteral("localhost")));
    for (const auto &C : Cases) {
        UseCache(KeysOf({C.Key}));
        _Dialogs = 0;
        _Answers = {_Server->Password};
        EXPECT_EQ(ZipRaised([&] { _Cache->Open(Here); }).Message, "<none>") << S(C.Key);
        EXPECT_EQ(_Dialogs, C.Dialogs) << S(C.Key);
    }
}

// Without keys: every refused password asks again until one is accepted or
// the user cancels; the accepted one is remembered for the run.
TEST_F(SFTPTest, PasswordLogOnAsksAfterEachRefusalAndRemembersTheAcceptedOne) {
    UseCache(KeysOf({}));
    const auto Cancelled = ZipRaised([&] { _Cache->Open(URL("/", false)); });
    EXPECT_EQ(Cancelled.Message, "The request to connect and log on to an SFTP server could not be completed because "
                                 "the supplied password is incorrect.");
    EXPECT_EQ(_Dialogs, 1);

    _Answers = {QStringLiteral("wrong1"), QStringLiteral("wrong2"), QStringLiteral("wrong3"), _Server->Password};
    _Refusals.clear();
    EXPECT_TRUE(_Cache->Open(URL("/", false)));
    EXPECT_EQ(_Dialogs, 5);
    EXPECT_TRUE(_Answers.isEmpty());
    // The first dialog asks for a password; each after a wrong one says the
    // server refused it.
    EXPECT_EQ(_Refusals, (QList<bool>{false, true, true, true}));

    UseCache(KeysOf({}));
    EXPECT_TRUE(_Cache->Open(URL("/other/", false)));
    EXPECT_EQ(_Dialogs, 5);
}

// An unknown host key is shown with its fingerprint and kept only when the
// user agrees, then never asked again; a changed key is refused without a
// question; without the question's hook an unknown key is refused.
TEST_F(SFTPTest, HostKeysAreAskedOnceKeptOnConsentAndRefusedWhenChanged) {
    const std::string Fingerprint = S(_Server->HostKeyFingerprint());
    ASSERT_FALSE(Fingerprint.empty());

    _AcceptHostKey = false;
    const auto Refused = ZipRaised([&] { _Cache->Open(URL("/")); });
    EXPECT_NE(Refused.Message.find("is not known and was not accepted"), std::string::npos) << Refused.Message;
    EXPECT_NE(Refused.Message.find(Fingerprint), std::string::npos) << Refused.Message;
    EXPECT_EQ(Joined(_Questions), "ED25519 " + Fingerprint);
    EXPECT_FALSE(QFile::exists(_KnownHosts));
    // The same command trying again (a folder after a file) is not asked
    // twice; the next command is.
    EXPECT_NE(ZipRaised([&] { _Cache->Open(URL("/")); }).Message.find("not accepted"), std::string::npos);
    EXPECT_EQ(_Questions.size(), 1);
    QCoreApplication::processEvents();

    // The folder of known_hosts exists: its mode stays as the user set it.
    ::chmod(_Temp.path().toLocal8Bit().constData(), 0751);
    _AcceptHostKey = true;
    EXPECT_TRUE(_Cache->Open(URL("/")));
    EXPECT_EQ(ModeOfSFTPFile(_Temp.path()), 0751u);
    const QByteArray Kept = ReadSSHFile(_KnownHosts);
    EXPECT_TRUE(Kept.startsWith(QStringLiteral("[127.0.0.1]:%1 ssh-ed25519 ").arg(_Server->Port).toUtf8()))
        << Kept.data();
    EXPECT_EQ(Kept.count('\n'), 1);
    UseCache(KeysOf({_Server->ClientKey}));
    EXPECT_TRUE(_Cache->Open(URL("/")));
    EXPECT_EQ(_Questions.size(), 2);

    // Another key of the same type under the server's name.
    const QList<QByteArray> Other = ReadSSHFile(_Server->ClientKey + QStringLiteral(".pub")).split(' ');
    const QByteArray Changed = QStringLiteral("[127.0.0.1]:%1 ").arg(_Server->Port).toUtf8() + Other[0] + ' ' +
                               Other[1] + '\n';
    WriteSSHFile(_KnownHosts, Changed);
    UseCache(KeysOf({_Server->ClientKey}));
    const auto ChangedKey = ZipRaised([&] { _Cache->Open(URL("/")); });
    EXPECT_NE(ChangedKey.Message.find("has changed"), std::string::npos) << ChangedKey.Message;
    EXPECT_NE(ChangedKey.Message.find(Fingerprint), std::string::npos) << ChangedKey.Message;
    EXPECT_EQ(_Questions.size(), 2);
    EXPECT_EQ(ReadSSHFile(_KnownHosts), Changed);

    QFile::remove(_KnownHosts);
    SetSSHHooks({});
    UseCache(KeysOf({_Server->ClientKey}));
    EXPECT_NE(ZipRaised([&] { _Cache->Open(URL("/")); }).Message.find("not accepted"), std::string::npos);
}

// Entries as the user sees them: no "." or "..", names plain and escaped in
// URLs, folders with "/", links by their targets, a dangling link a file.
TEST_F(SFTPTest, ListingShowsNamesKindsAndURLs) {
    Put("/list/a.xml", "abc");
    Put("/list/b c \xC3\xBC.xml", "12345");
    QDir().mkpath(Local("/list/sub"));
    // Relative links, so that their own sizes (the lengths of their texts)
    // do not depend on the temporary folder.
    QFile::link(QStringLiteral("sub"), Local("/list/tosub"));
    QFile::link(QStringLiteral("a.xml"), Local("/list/toa"));
    QFile::link(QStringLiteral("gone"), Local("/list/broken"));
    QDir().mkpath(Local("/empty"));
    EXPECT_EQ(Joined(Listed(URL("/list/"))),
              "a.xml file 3 a.xml | b c \xC3\xBC.xml file 5 b%20c%20%C3%BC.xml | broken file 4 broken | "
              "sub folder 0 sub/ | toa file 5 toa | tosub folder 0 tosub/");
    EXPECT_EQ(Joined(Listed(URL("/empty/"))), "");
    // Times are the server's, in seconds since 1970 (UTC).
    {
        QFile Dated(Local("/list/a.xml"));
        ASSERT_TRUE(Dated.open(QIODevice::ReadWrite));
        Dated.setFileTime(QDateTime::fromSecsSinceEpoch(1700000000), QFileDevice::FileModificationTime);
    }
    const Ref<IyFileSystemIterator> It = Backend()->URLToID(URL("/list/"))->OpenIterator(QStringLiteral("ignored"));
    while (It->getCurrentAttributes()->getDisplayName_UTF16LE_UNESCAPED() != u"a.xml")
        It->Next();
    EXPECT_EQ(It->getCurrentAttributes()->getTimeLastWrite()->getAsFileTime().tv_sec, 1700000000);
    EXPECT_EQ(_Cache->Open(URL("/"))->GetFileTimeLastWrite(URL("/list/a.xml"))->getAsFileTime().tv_sec, 1700000000);

    const auto Missing = ZipRaised([&] { Listed(URL("/missing/")); });
    EXPECT_EQ(Missing.Message, S(_Server->URL(QStringLiteral("/missing/"), false)) + "\r\n\r\nCannot open the folder.");
    EXPECT_FALSE(Backend()->FolderExists(URL("/missing/")));
    EXPECT_TRUE(Backend()->FolderExists(URL("/empty/")));
}

// Names a listing cannot show as one plain name are left out of it.
TEST_F(SFTPTest, ListingLeavesOutNamesWithControlCharacters) {
    Put("/odd/kept.xml", "abc");
    Put("/odd/cr\rname.xml", "abc");
    Put("/odd/lf\nname.xml", "abc");
    Put("/odd/esc\x1bname.xml", "abc");
    EXPECT_EQ(Joined(Listed(URL("/odd/"))), "kept.xml file 3 kept.xml");
}

// Reads give what is asked, clamped at the end; a seek stops at the size;
// a missing file is "not found".
TEST_F(SFTPTest, ReadingClampsSeeksAndReportsMissingFiles) {
    QByteArray Bytes(300000, '\0');
    for (int i = 0; i < Bytes.size(); ++i)
        Bytes[i] = char(i * 7 % 251);
    Put("/read/big.bin", Bytes);
    Put("/read/empty.bin", "");
    Ref<IyADSStore> Store;
    QString MIME = QStringLiteral("x");
    const Ref<IyBufferedInputStream> In = Backend()->OpenBufferedInputStream(URL("/read/big.bin"), Store, MIME);
    EXPECT_TRUE(MIME.isEmpty());
    EXPECT_EQ(In->getCount(), Bytes.size());
    EXPECT_EQ(ReadAll(In), Bytes);
    EXPECT_EQ(In->Seek(1 << 30), Bytes.size());
    EXPECT_EQ(In->getCountToGo(), 0);
    In->Seek(200000);
    char Ten[10];
    EXPECT_EQ(In->Read(Ten, 10), 10);
    EXPECT_EQ(QByteArray(Ten, 10), Bytes.mid(200000, 10));
    EXPECT_EQ(ReadAll(Backend()->OpenRewindableInputStream(URL("/read/empty.bin"), Store, MIME)), QByteArray());

    const auto Missing = ZipRaised([&] { Backend()->OpenInputStream(URL("/read/none.xml"), Store, MIME); });
    EXPECT_EQ(Missing.Message, "No such file.");
    EXPECT_TRUE(Missing.NotFound);
    EXPECT_EQ(ZipRaised([&] { Backend()->OpenInputStream(URL("/read/"), Store, MIME); }).Message,
              "The system cannot find the file specified.");
}

// A save writes the text beside the file and renames it into the file's
// place: the file keeps its mode bits, nothing is left beside it; a new file
// is made readable by all.
TEST_F(SFTPTest, SavingReplacesTheFileAndKeepsModeBits) {
    Put("/save/doc.xml", "<old/>");
    QFile::setPermissions(Local("/save/doc.xml"), QFile::ReadOwner | QFile::WriteOwner);
    Ref<IyOutputStream> Out = AtomicFileSaver()->OpenOutputStream(URL("/save/doc.xml"), New<CyADSStore>());
    Out->Write("<new>saved</new>", 16);
    ReleaseStream(Out);
    EXPECT_EQ(ReadSSHFile(Local("/save/doc.xml")), "<new>saved</new>");
    EXPECT_EQ(ModeOfSFTPFile(Local("/save/doc.xml")), 0600);
    EXPECT_EQ(Joined(QDir(Local("/save")).entryList(QDir::Files)), "doc.xml");

    // A name that is a link stays one: the text goes where it leads.
    QFile::link(QStringLiteral("doc.xml"), Local("/save/link.xml"));
    _Server->GiveToUser(Local("/save/link.xml"));
    Ref<IyOutputStream> Through = AtomicFileSaver()->OpenOutputStream(URL("/save/link.xml"), New<CyADSStore>());
    Through->Write("<through/>", 10);
    ReleaseStream(Through);
    EXPECT_TRUE(QFileInfo(Local("/save/link.xml")).isSymLink());
    EXPECT_EQ(ReadSSHFile(Local("/save/doc.xml")), "<through/>");
    QFile::remove(Local("/save/link.xml"));

    Ref<IyOutputStream> New = FileSystems()->OpenOutputStream(URL("/save/new.xml"));
    New->Write("<n/>", 4);
    ReleaseStream(New);
    EXPECT_EQ(ReadSSHFile(Local("/save/new.xml")), "<n/>");
    EXPECT_EQ(ModeOfSFTPFile(Local("/save/new.xml")), 0644);
    EXPECT_NE(ZipRaised([&] { FileSystems()->OpenOutputStream(URL("/save/nofolder/x.xml")); }).Message, "<none>");
}

// A save that fails half-way, on a full disk of the server or with the
// server gone, leaves the file whole, no box and no cut file beside it where
// the server still answers.
TEST_F(SFTPTest, ASaveCutOffHalfWayLeavesTheFileWhole) {
    const QByteArray Old(500000, 'o');
    const QByteArray Text(4000000, 'n');
    for (const bool Killed : {false, true}) {
        SCOPED_TRACE(Killed ? "the server killed" : "no room on the server");
        UseCache(KeysOf({_Server->ClientKey}));
        Put("/cut/doc.xml", Old);
        QStringList Boxes;
        SetMessageBoxHook([&Boxes](TyMessageKind, TyMessageButtons, const QString &, const QString &Text) {
            Boxes << Text;
            return idOK;
        });
        if (Killed)
            SetSFTPProgressHooks({[](const QString &, bool) {},
                                  [](Int64 Done, Int64) {
                                      if (Done > 1000000)
                                          _Server->Stop();
                                      return true;
                                  },
                                  [] {}});
        else
            ASSERT_TRUE(_Server->LimitFileSize(1000000));
        const auto Failed = ZipRaised([&] {
            Ref<IyOutputStream> Out = AtomicFileSaver()->OpenOutputStream(URL("/cut/doc.xml"), New<CyADSStore>());
            Out->Write(Text.constData(), Text.size());
            Out.as<IyFinishable>()->Finish();
        });
        SetSFTPProgressHooks({});
        SetMessageBoxHook(nullptr);
        if (Killed)
            ASSERT_TRUE(_Server->Restart());
        else
            ASSERT_TRUE(_Server->LimitFileSize(RLIM_INFINITY));
        EXPECT_NE(Failed.Message.find("could not be written and is unchanged"), std::string::npos) << Failed.Message;
        EXPECT_TRUE(ReadSSHFile(Local("/cut/doc.xml")) == Old) << ReadSSHFile(Local("/cut/doc.xml")).size();
        EXPECT_EQ(Boxes.size(), 0) << Boxes.join(u'|').toStdString();
        const QStringList Beside = QDir(Local("/cut")).entryList(QDir::Files);
        EXPECT_TRUE(Beside.filter(QStringLiteral(".BACKUP.")).isEmpty()) << Joined(Beside);
        if (!Killed) {
            EXPECT_EQ(Joined(Beside), "doc.xml");
        }
        QDir(Local("/cut")).removeRecursively();
    }
}

// A save cut off by the server's end leaves the new text's file beside the
// document, named after it and named in the failure; the next save removes
// it, so cut saves never pile up, and leaves other names alone. The first
// cut leaves the file's own part; a save that finds it taken writes under a
// name of its own and removes the own part only once it has succeeded, as
// it may be another program's save under way.
TEST_F(SFTPTest, ACutSaveNamesWhatItLeavesAndTheNextSaveRemovesIt) {
    const QByteArray Old(500000, 'o');
    const QByteArray Text(4000000, 'n');
    Put("/left/big.xml", Old);
    for (const char *Name : {"/left/big.xml.part-kept", "/left/other.xml.part-0123abcd"})
        Put(Name, "<other/>");
    const auto Save = [&] {
        Ref<IyOutputStream> Out = AtomicFileSaver()->OpenOutputStream(URL("/left/big.xml"), New<CyADSStore>());
        Out->Write(Text.constData(), Text.size());
        Out.as<IyFinishable>()->Finish();
    };
    const auto Parts = [&] {
        return QDir(Local("/left")).entryList({QStringLiteral("big.xml.part-????????")}, QDir::Files);
    };
    QString Own, Before;
    for (int Cut = 1; Cut <= 3; ++Cut) {
        SCOPED_TRACE(Cut);
        UseCache(KeysOf({_Server->ClientKey}));
        SetSFTPProgressHooks({[](const QString &, bool) {},
                              [](Int64 Done, Int64) {
                                  if (Done > 1000000)
                                      _Server->Stop();
                                  return true;
                              },
                              [] {}});
        const auto Failed = ZipRaised(Save);
        SetSFTPProgressHooks({});
        ASSERT_TRUE(_Server->Restart());
        EXPECT_TRUE(ReadSSHFile(Local("/left/big.xml")) == Old);
        const QStringList Left = Parts();
        if (Cut == 1)
            Own = Left.value(0);
        ASSERT_EQ(Left.size(), Cut == 1 ? 1 : 2) << Joined(Left);
        ASSERT_TRUE(Left.contains(Own)) << Joined(Left);
        const QString Named = Cut == 1 ? Own : Left[Left[0] == Own ? 1 : 0];
        EXPECT_NE(Named, Before);
        Before = Named;
        EXPECT_NE(Failed.Message.find(S(Named)), std::string::npos) << Failed.Message;
        EXPECT_NE(Failed.Message.find("The next save of the file removes it."), std::string::npos) << Failed.Message;
    }
    UseCache(KeysOf({_Server->ClientKey}));
    Save();
    EXPECT_TRUE(ReadSSHFile(Local("/left/big.xml")) == Text);
    EXPECT_EQ(Joined(QDir(Local("/left")).entryList(QDir::Files)),
              "big.xml | big.xml.part-kept | other.xml.part-0123abcd");
}

// A small save, counted on the wire between the program and the server on
// a connection already logged on: each request that waits for the one
// before it is a round trip, which a far server makes the user wait for.
// With another file of the connection open for reading, the new text takes
// the file's place by the three renames instead of the one.
TEST_F(SFTPTest, ASmallSaveMakesFewRoundTrips) {
    relaytest::TyTCPRelay Relay(_Server->Port, std::chrono::microseconds(0));
    ASSERT_NE(Relay.Port, 0);
    const auto Far = [&](const char *Path) { return Through(Relay, Path); };
    Put("/trips/doc.xml", "<old/>");
    QFile::setPermissions(Local("/trips/doc.xml"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    ASSERT_TRUE(Backend()->FolderExists(Far("/trips/")));
    const QByteArray Text("<doc>forty-seven bytes of a small document</doc>", 47);
    Put("/trips/other.xml", "<other/>");
    const struct {
        const char *Case;
        const char *Path;
        bool Reading;
        int RoundTrips;
    } Cases[] = {
        {"an existing file", "/trips/doc.xml", false, 5},
        {"an existing file, another one open", "/trips/doc.xml", true, 8},
        {"a new file", "/trips/new.xml", false, 5},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Case);
        const Ref<IyInputStream> Reading = C.Reading ? FileSystems()->OpenInputStream(Far("/trips/other.xml"))
                                                     : nullptr;
        Relay.TakeRoundTrips();
        Ref<IyOutputStream> Out = AtomicFileSaver()->OpenOutputStream(Far(C.Path), New<CyADSStore>());
        Out->Write(Text.constData(), Text.size());
        Out.as<IyFinishable>()->Finish();
        Out = nullptr;
        EXPECT_EQ(Relay.TakeRoundTrips(), C.RoundTrips);
        EXPECT_EQ(ReadSSHFile(Local(C.Path)), Text);
    }
    EXPECT_EQ(ModeOfSFTPFile(Local("/trips/doc.xml")), 0640);
    EXPECT_EQ(Joined(QDir(Local("/trips")).entryList(QDir::Files)), "doc.xml | new.xml | other.xml");
}

// Two saves open at once (two documents saved together): each gives its own
// file the mode it read when it began, and asks nothing again. The first
// finishes while the other's new file is open, so it takes the three
// renames, as a save beside an open file does (8 round trips); the second
// then replaces its file in one (5).
TEST_F(SFTPTest, SavesOpenAtOnceEachKeepTheirFilesMode) {
    relaytest::TyTCPRelay Relay(_Server->Port, std::chrono::microseconds(0));
    ASSERT_NE(Relay.Port, 0);
    const auto Far = [&](const char *Path) { return Through(Relay, Path); };
    Put("/both/a.xml", "<a/>");
    Put("/both/b.xml", "<b/>");
    QFile::setPermissions(Local("/both/a.xml"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    QFile::setPermissions(Local("/both/b.xml"), QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(Backend()->FolderExists(Far("/both/")));
    Relay.TakeRoundTrips();
    Ref<IyOutputStream> A = AtomicFileSaver()->OpenOutputStream(Far("/both/a.xml"), New<CyADSStore>());
    Ref<IyOutputStream> B = AtomicFileSaver()->OpenOutputStream(Far("/both/b.xml"), New<CyADSStore>());
    A->Write("<a>new</a>", 10);
    B->Write("<b>new</b>", 10);
    A.as<IyFinishable>()->Finish();
    B.as<IyFinishable>()->Finish();
    A = nullptr;
    B = nullptr;
    EXPECT_EQ(Relay.TakeRoundTrips(), 13);
    EXPECT_EQ(ReadSSHFile(Local("/both/a.xml")), "<a>new</a>");
    EXPECT_EQ(ReadSSHFile(Local("/both/b.xml")), "<b>new</b>");
    EXPECT_EQ(ModeOfSFTPFile(Local("/both/a.xml")), 0640u);
    EXPECT_EQ(ModeOfSFTPFile(Local("/both/b.xml")), 0600u);
    EXPECT_EQ(Joined(QDir(Local("/both")).entryList(QDir::Files)), "a.xml | b.xml");
}

// Creating, renaming, moving and deleting, each seen on the server's disk.
TEST_F(SFTPTest, FileAndFolderOperationsReachTheServer) {
    Put("/ops/keep.xml", "kept");
    const Ref<IyFileSystem> FS = Backend();
    FS->CreateFolder(URL("/ops/new/"));
    EXPECT_TRUE(QFileInfo(Local("/ops/new")).isDir());
    FS->CreateFile(URL("/ops/new/x.xml"));
    EXPECT_EQ(QFileInfo(Local("/ops/new/x.xml")).size(), 0);
    EXPECT_NE(ZipRaised([&] { FS->CreateFile(URL("/ops/keep.xml")); }).Message, "<none>");
    EXPECT_EQ(ReadSSHFile(Local("/ops/keep.xml")), "kept");

    FS->RenameFile(FS->URLToID(URL("/ops/new/")), New<CySFTPFileSystemIDNode>(New<CyURLNode>(QStringLiteral("x.xml"))),
                   QStringLiteral("y z.xml"), false);
    EXPECT_TRUE(QFile::exists(Local("/ops/new/y z.xml")));
    EXPECT_FALSE(QFile::exists(Local("/ops/new/x.xml")));
    EXPECT_EQ(ZipRaised([&] { FS->MoveFile(URL("/ops/new"), URL("/ops/moved")); }).Message,
              '"' + S(Local("/ops/new")) + "\" is no file.");
    EXPECT_NE(ZipRaised([&] { FS->MoveFolder(URL("/ops/keep.xml/"), URL("/ops/k/")); }).Message, "<none>");
    FS->MoveFolder(URL("/ops/new/"), URL("/ops/renamed/"));
    EXPECT_TRUE(QFile::exists(Local("/ops/renamed/y z.xml")));

    FS->DeleteFile(URL("/ops/renamed/y%20z.xml"), false);
    EXPECT_FALSE(QFile::exists(Local("/ops/renamed/y z.xml")));
    FS->DeleteFolder(URL("/ops/renamed/"));
    EXPECT_FALSE(QFile::exists(Local("/ops/renamed")));
    EXPECT_TRUE(ZipRaised([&] { FS->DeleteFile(URL("/ops/none.xml"), true); }).NotFound);
}

// The fixed answers of the back end and what it refuses.
TEST_F(SFTPTest, CapabilitiesAndRefusalsAreFixed) {
    const Ref<IyFileSystem> FS = Backend();
    EXPECT_TRUE(FS->getAtomicSave());
    EXPECT_TRUE(FS->getCaseSenstive());
    EXPECT_FALSE(FS->getLockSupport());
    EXPECT_FALSE(FS->getHiddenFileAttributeSupport());
    EXPECT_FALSE(FS->getReadOnlyFileAttributeSupport());
    const Ref<IyURL> U = URL("/a.xml");
    EXPECT_EQ(ZipRaised([&] { FS->Lock(U); }).Message, "Protocol \"sftp://\" does not support locking.");
    EXPECT_EQ(ZipRaised([&] { FS->Unlock(U, QString()); }).Message, "Protocol \"sftp://\" does not support locking.");
    EXPECT_EQ(ZipRaised([&] { FS->ToggleHiddenFileAttribute(U); }).Message,
              "Protocol \"sftp://\" does not support hidden file attribute.");
    EXPECT_EQ(ZipRaised([&] { FS->ToggleReadOnlyFileAttribute(U); }).Message,
              "Protocol \"sftp://\" does not support read-only file attribute.");
    for (const char16_t C : u"*/?\\\x01\x1f")
        if (C) {
            EXPECT_FALSE(FS->IsValidFileNameExtCharacter(QChar(C))) << int(C);
        }
    for (const char16_t C : u":<>|\" a\u00fc")
        if (C) {
            EXPECT_TRUE(FS->IsValidFileNameExtCharacter(QChar(C))) << int(C);
        }
    EXPECT_EQ(FS->URLToID(URL("/a/"))->CompareToObject(FS->URLToID(URL("/a/"))), 0);
    EXPECT_NE(FS->URLToID(URL("/a/"))->CompareToObject(FS->URLToID(URL("/A/"))), 0);

    const struct {
        const char16_t *Message, *Tidy;
    } Tidy[] = {{u"no such file", u"No such file."}, {u"Done..", u"Done."}, {u"Kept.", u"Kept."}, {u"", u""}};
    for (const auto &C : Tidy)
        EXPECT_EQ(S(TidySFTPMessage(S(C.Message))), S(S(C.Tidy)));
}

// A transfer tells its progress as it goes, and the user's Cancel stops it
// with a message; a save stopped so reports no success.
TEST_F(SFTPTest, TransfersTellTheirProgressAndStopOnCancel) {
    Put("/progress/big.bin", QByteArray(3 << 20, 'x'));
    QStringList Heard;
    Int64 StopAt = -1;
    SetSFTPProgressHooks({[&](const QString &File, bool Writing) {
                              Heard << (Writing ? QStringLiteral("write ") : QStringLiteral("read ")) + File;
                          },
                          [&](Int64 Done, Int64 Total) {
                              Heard << QStringLiteral("%1/%2").arg(Done).arg(Total);
                              return StopAt < 0 || Done < StopAt;
                          },
                          [&] { Heard << QStringLiteral("end"); }});
    EXPECT_EQ(ReadAll(FileSystems()->OpenInputStream(URL("/progress/big.bin"))).size(), 3 << 20);
    ASSERT_GE(Heard.size(), 4);
    EXPECT_EQ(S(Heard.first()), "read " + S(_Server->URL(QStringLiteral("/progress/big.bin"), false)));
    EXPECT_EQ(S(Heard.last()), "end");
    EXPECT_EQ(S(Heard[1]), "0/3145728");

    StopAt = 1;
    Heard.clear();
    EXPECT_EQ(ZipRaised([&] { ReadAll(FileSystems()->OpenInputStream(URL("/progress/big.bin"))); }).Message,
              "The transfer was cancelled.");
    EXPECT_EQ(S(Heard.last()), "end");
    Ref<IyOutputStream> Out = FileSystems()->OpenOutputStream(URL("/progress/out.bin"));
    Out->Write("a", 1);
    EXPECT_EQ(ZipRaised([&] { Out->Write("b", 1); }).Message, "The transfer was cancelled.");
    Out = nullptr;
    EXPECT_EQ(ReadSSHFile(Local("/progress/out.bin")), "a");
}

// One connection per user, host and port serves the run; after the server
// restarts, the next operation logs on anew and succeeds.
TEST_F(SFTPTest, ConnectionIsKeptForTheRunAndRenewedAfterARestart) {
    Put("/kept/a.xml", "<a/>");
    const Ref<IyChilkatSFTPConnection> First = _Cache->Open(URL("/kept/a.xml"));
    EXPECT_EQ(_Cache->Open(URL("/other/b.xml")), First);

    ASSERT_TRUE(_Server->Restart());
    EXPECT_EQ(Joined(Listed(URL("/kept/"))), "a.xml file 4 a.xml");
    EXPECT_NE(_Cache->Open(URL("/kept/")), First);

    // A save while the server is away fails and leaves the file as it was.
    _Server->Stop();
    const auto Away = ZipRaised([&] {
        Ref<IyOutputStream> Out = AtomicFileSaver()->OpenOutputStream(URL("/kept/a.xml"), New<CyADSStore>());
        Out->Write("<lost/>", 7);
        ReleaseStream(Out);
    });
    EXPECT_EQ(Away.Message, "Cannot open \"" + S(_Server->URL(QStringLiteral("/kept/a.xml"), false)) + "\".");
    EXPECT_EQ(ReadSSHFile(Local("/kept/a.xml")), "<a/>");
    ASSERT_TRUE(_Server->Restart());
}

// What the message says when no log-on comes about: a name that does not
// resolve, a port where nothing listens, the server stopped before a save.
TEST_F(SFTPTest, AFailedConnectionSaysWhetherTheNameOrTheServerFailed) {
    Put("/gone/a.xml", "<a/>");
    const auto Unreachable = [](int Port) {
        return "The server \"127.0.0.1\" could not be reached on port " + std::to_string(Port) +
               ": it refused the connection or did not answer.";
    };
    const int Free = [] {
        QTcpServer Probe;
        Probe.listen(QHostAddress::LocalHost, 0);
        return int(Probe.serverPort());
    }();
    const struct {
        const char *What;
        QString URL;
        std::string Message;
    } Cases[] = {
        {"a name that does not resolve", QStringLiteral("sftp://u@no-such-host.invalid/"),
         "The server name could not be resolved."},
        {"nothing listens on the port", QStringLiteral("sftp://u@127.0.0.1:%1/").arg(Free), Unreachable(Free)},
    };
    for (const auto &C : Cases)
        EXPECT_EQ(ZipRaised([&] { _Cache->Open(New<CyURL>(C.URL)); }).Message, C.Message) << C.What;

    // The server stopped under an open connection: the save's own message,
    // then why, as the program's message box shows them.
    EXPECT_TRUE(_Cache->Open(URL("/gone/a.xml")));
    _Server->Stop();
    std::string Said;
    try {
        Ref<IyOutputStream> Out = AtomicFileSaver()->OpenOutputStream(URL("/gone/a.xml"), New<CyADSStore>());
        Out->Write("<lost/>", 7);
        ReleaseStream(Out);
    } catch (const QuintleException &E) {
        Said = S(E.getMessageWithFirstMessageW());
    }
    EXPECT_NE(Said.find(Unreachable(_Server->Port)), std::string::npos) << Said;
    EXPECT_EQ(Said.find("could not be resolved"), std::string::npos) << Said;
    ASSERT_TRUE(_Server->Restart());
}

// A file's stamp (its time of last write and size, what tells another
// user's change) comes by one stat over the open connection only: without
// one, or with the server gone, it raises rather than log on or wait.
TEST_F(SFTPTest, AFileStampIsAskedOverTheOpenConnectionOnly) {
    Put("/stamp/a.xml", "<a/>");
    const auto Stamp = [](const char *Path, Int64 &Size) {
        Ref<IyLocalDateTime> Time;
        Size = -1;
        return Backend()->GetFileStamp(URL(Path), Time, Size) ? Time->ToUTCDateTime()->getAsFileTime().tv_sec : -1;
    };
    Int64 Size = 0;
    EXPECT_EQ(ZipRaised([&] { Stamp("/stamp/a.xml", Size); }).Message, "No connection.");
    EXPECT_EQ(_Dialogs, 0);

    _Cache->Open(URL("/"));
    {
        QFile Dated(Local("/stamp/a.xml"));
        ASSERT_TRUE(Dated.open(QIODevice::ReadWrite));
        Dated.setFileTime(QDateTime::fromSecsSinceEpoch(1700000000), QFileDevice::FileModificationTime);
    }
    EXPECT_EQ(Stamp("/stamp/a.xml", Size), 1700000000);
    EXPECT_EQ(Size, 4);
    // Another user's save changes what it says.
    Put("/stamp/a.xml", "<a>bert</a>");
    EXPECT_NE(Stamp("/stamp/a.xml", Size), 1700000000);
    EXPECT_EQ(Size, 11);
    EXPECT_EQ(Stamp("/stamp/missing.xml", Size), -1);
    QDir().mkpath(Local("/stamp/sub"));
    EXPECT_EQ(Stamp("/stamp/sub", Size), -1) << "a folder has no stamp";

    _Server->Stop();
    EXPECT_FALSE(ZipRaised([&] { Stamp("/stamp/a.xml", Size); }).Message.empty());
    ASSERT_TRUE(_Server->Restart());
}

// An archive on the server is read through the SFTP back end and written
// back there when its last user is done.
TEST_F(SFTPTest, ZipArchiveOnTheServerIsReadAndWrittenBack) {
    Put("/zip/a.zip", ziptest::ZipBytes({{QStringLiteral("x.xml"), QByteArray("<x/>")}}));
    const QString Archive = QStringLiteral("zip:") + _Server->URL(QStringLiteral("/zip/a.zip"));
    EXPECT_EQ(ReadAll(FileSystems()->OpenInputStream(New<CyURL>(Archive + QStringLiteral("/x.xml")))), "<x/>");

    Ref<IyOutputStream> Out = FileSystems()->OpenOutputStream(New<CyURL>(Archive + QStringLiteral("/y.xml")));
    Out->Write("<y/>", 4);
    ReleaseStream(Out);
    TyZipArchiveReader Reader(ReadSSHFile(Local("/zip/a.zip")));
    QStringList Names;
    for (const TyZipRawEntry &E : Reader.getEntries())
        Names << E.Name + u'=' + QString::fromUtf8(Reader.ReadEntry(E));
    EXPECT_EQ(Joined(Names), "x.xml=<x/> | y.xml=<y/>");
}

} // namespace sftptest
