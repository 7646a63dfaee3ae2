// Atomic file output: temporary-file replacement, backup-then-write and the
// buffering stream, against writes that really fail.

#include "EncodingTestSupport.h"
#include "FileSystemTestSupport.h"
#include "Support/FileSizeLimit.h"

#include "Collections/Hooks_y.h"
#include "IO/AtomicFileSaver_y.h"
#include "IO/AtomicOutputStream18_y.h"
#include "IO/BufferingOutputStream_y.h"
#include "IO/FileSystemShell_y.h"
#include "IO/PathSyntax_y.h"
#include "IO/URLSyntax_y.h"
#include "IO/URL_y.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThreadPool>

#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace {

using fstest::ReadFile;
using fstest::WriteFile;

QStringList Files(const QTemporaryDir &Dir) { return QDir(Dir.path()).entryList(QDir::Files, QDir::Name); }

struct TyDialogCapture {
    TyDialogCapture() {
        SetMessageBoxHook([this](TyMessageKind, TyMessageButtons, const QString &, const QString &Text) {
            Texts.append(Text);
            return idOK;
        });
    }
    ~TyDialogCapture() { SetMessageBoxHook(nullptr); }
    QStringList Texts;
};

} // namespace

TEST(AtomicOutputStream, ReplacesTheTargetOnlyWhenFinished) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("a.xml"));
    WriteFile(target, "old");
    ::chmod(target.toLocal8Bit().constData(), 0600);
    struct stat old {};
    ASSERT_EQ(::stat(target.toLocal8Bit().constData(), &old), 0);
    Ref<CyAtomicOutputStream18> s = New<CyAtomicOutputStream18>(target);
    s->Write("abc", 3);
    // Before the end: the target is untouched beside a GUID-named file.
    EXPECT_EQ(ReadFile(target), QByteArray("old"));
    const QStringList during = Files(dir);
    ASSERT_EQ(during.size(), 2);
    const QString temp = during[0] == QLatin1String("a.xml") ? during[1] : during[0];
    EXPECT_TRUE(temp.startsWith(QLatin1Char('{')) && temp.endsWith(QLatin1Char('}')) && temp.size() == 38)
        << temp.toStdString();
    s->Finish();
    EXPECT_EQ(ReadFile(target), QByteArray("abc"));
    EXPECT_EQ(Files(dir), QStringList{QStringLiteral("a.xml")});
    struct stat st;
    ASSERT_EQ(::stat(target.toLocal8Bit().constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u); // the replacement keeps the permissions
    // The replaced file is let go off the caller's thread: no descriptor of
    // it stays open.
    QThreadPool::globalInstance()->waitForDone();
    for (const QString &fd : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System)) {
        struct stat open {};
        if (::stat(("/proc/self/fd/" + fd).toLocal8Bit().constData(), &open) == 0) {
            EXPECT_FALSE(open.st_dev == old.st_dev && open.st_ino == old.st_ino) << "descriptor " << fd.toStdString();
        }
    }

    // The local-URL form writes the same way; a plain release also finishes.
    s = New<CyAtomicOutputStream18>(Ref<IyLocalURL>(New<CyLocalURL>(Ref<IyPath>(New<CyPath>(target)))));
    s->Write("url", 3);
    s = nullptr;
    EXPECT_EQ(ReadFile(target), QByteArray("url"));
    EXPECT_EQ(Files(dir).size(), 1);
}

TEST(AtomicOutputStream, AFailedWriteOrMoveLeavesTheTargetAndNoTemporaryFile) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("a.xml"));
    WriteFile(target, "old");
    {
        Ref<CyAtomicOutputStream18> s = New<CyAtomicOutputStream18>(target);
        const QByteArray big(4096, 'x');
        {
            TyFileSizeLimit limit(1000);
            EXPECT_THROW(s->Write(big.constData(), big.size()), QuintleException);
        }
        EXPECT_EQ(MessageOf<QuintleException>([&] { s->Finish(); }),
                  QStringLiteral("The file \"%1\" was not written.").arg(target));
    }
    EXPECT_EQ(ReadFile(target), QByteArray("old"));
    EXPECT_EQ(Files(dir), QStringList{QStringLiteral("a.xml")});

    // Released while the writer's exception unwinds: no move either.
    try {
        Ref<CyAtomicOutputStream18> s = New<CyAtomicOutputStream18>(target);
        s->Write("half", 4);
        throw std::runtime_error("the writer failed");
    } catch (const std::runtime_error &) {
        // The writer's failure is the case under test.
    }
    EXPECT_EQ(ReadFile(target), QByteArray("old"));
    EXPECT_EQ(Files(dir), QStringList{QStringLiteral("a.xml")});

    // A move that fails (the target is a folder with content) raises.
    const QString folder = dir.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/inside")));
    Ref<CyAtomicOutputStream18> s = New<CyAtomicOutputStream18>(folder);
    s->Write("x", 1);
    EXPECT_THROW(s->Finish(), QuintleException);
    EXPECT_TRUE(QDir(folder + QStringLiteral("/inside")).exists());
    EXPECT_EQ(Files(dir), QStringList{QStringLiteral("a.xml")});

    // A folder that does not exist.
    EXPECT_THROW(New<CyAtomicOutputStream18>(dir.filePath(QStringLiteral("none/a.xml"))), QuintleFileNotFoundException);
}

TEST(AtomicFileSaver, BackupIsMadeDuringTheWriteAndRemovedAfterIt) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("a.xml"));
    WriteFile(target, "old");
    TyDialogCapture dialogs;
    Ref<IyOutputStream> out = AtomicFileSaver()->OpenOutputStream(target);
    const QString backup = out.as<CyAtomicFileSaver__OBSOLETE__OutputStream>()->getBackupPath();
    EXPECT_TRUE(backup.startsWith(target + QStringLiteral(".BACKUP.")) && backup.endsWith(QLatin1String(".xml")));
    EXPECT_EQ(ReadFile(backup), QByteArray("old"));
    out->Write("new", 3);
    out.as<IyFinishable>()->Finish();
    EXPECT_EQ(ReadFile(target), QByteArray("new"));
    EXPECT_EQ(Files(dir), QStringList{QStringLiteral("a.xml")});
    EXPECT_TRUE(dialogs.Texts.isEmpty());

    // Written over the old bytes, then cut: nothing of a longer old text stays.
    out = AtomicFileSaver()->OpenOutputStream(target);
    out->Write("n", 1);
    out.as<IyFinishable>()->Finish();
    EXPECT_EQ(ReadFile(target), QByteArray("n"));

    TySystemTime t;
    t.Year = 2024, t.Month = 3, t.Day = 7, t.Hour = 9, t.Minute = 5, t.Second = 2, t.Milliseconds = 41;
    EXPECT_EQ(CyAtomicFileSaver__OBSOLETE__OutputStream::BackupPathFor(QStringLiteral("/d/a.xml"), t),
              QLatin1String("/d/a.xml.BACKUP.2024-3-7.9-5-2-41.xml"));
    EXPECT_EQ(CyAtomicFileSaver__OBSOLETE__OutputStream::BackupPathFor(QStringLiteral("/d/name"), t),
              QLatin1String("/d/name.BACKUP.2024-3-7.9-5-2-41"));
}

TEST(AtomicFileSaver, AFailedWriteKeepsTheBackupRestoresTheTargetAndSaysSo) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("a.xml"));
    WriteFile(target, "old content");
    TyDialogCapture dialogs;
    Ref<IyOutputStream> out = AtomicFileSaver()->OpenOutputStream(target);
    const QString backup = out.as<CyAtomicFileSaver__OBSOLETE__OutputStream>()->getBackupPath();
    const QByteArray text(5000, 'n');
    out->Write(text.constData(), text.size()); // held by the buffering stream
    QString message;
    {
        TyFileSizeLimit limit(1000);
        message = MessageOf<QuintleException>([&] { out.as<IyFinishable>()->Finish(); });
    }
    EXPECT_TRUE(message.endsWith(QStringLiteral("A backup was made:\r\n") + backup)) << message.toStdString();
    EXPECT_EQ(ReadFile(target), QByteArray("old content")); // never left truncated
    EXPECT_EQ(ReadFile(backup), QByteArray("old content"));
    ASSERT_EQ(dialogs.Texts.size(), 1);
    EXPECT_EQ(dialogs.Texts[0], target +
                                    QStringLiteral("\r\n\r\nThe file could not be written. Its old content was put "
                                                   "back from the backup, which is kept:\r\n") +
                                    backup);

    // A new file makes no backup and shows nothing; the error still arrives.
    const QString fresh = dir.filePath(QStringLiteral("new.xml"));
    out = AtomicFileSaver()->OpenOutputStream(fresh);
    out->Write(text.constData(), text.size());
    {
        TyFileSizeLimit limit(1000);
        EXPECT_THROW(out.as<IyFinishable>()->Finish(), QuintleException);
    }
    EXPECT_EQ(dialogs.Texts.size(), 1);

    // A backup that cannot be written: nothing is touched.
    const QString large = dir.filePath(QStringLiteral("large.xml"));
    WriteFile(large, QByteArray(5000, 'o'));
    {
        TyFileSizeLimit limit(1000);
        const QString m = MessageOf<QuintleException>([&] { AtomicFileSaver()->OpenOutputStream(large); });
        EXPECT_TRUE(m.startsWith(QStringLiteral("Cannot create backup:\r\n") + large + QStringLiteral(".BACKUP.")))
            << m.toStdString();
    }
    EXPECT_EQ(ReadFile(large), QByteArray(5000, 'o'));
    EXPECT_FALSE(Files(dir).join(QLatin1Char(' ')).contains(QLatin1String("large.xml.BACKUP")));

    // A target that cannot be opened: the error, and the backup is gone.
    const QString folder = dir.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_THROW(AtomicFileSaver()->OpenOutputStream(dir.filePath(QStringLiteral("none/a.xml"))), QuintleException);
    EXPECT_THROW(AtomicFileSaver()->OpenOutputStream(folder), QuintleException);
}

TEST(BufferingOutputStream, WritesWholeBuffersAndLargeWritesStraight) {
    const Ref<CyRecordingOutputStream> target = New<CyRecordingOutputStream>();
    Ref<CyBufferingOutputStream> s = New<CyBufferingOutputStream>(target);
    const QByteArray big(3000000, 'b');
    s->Write(big.constData(), big.size());
    // Nothing was held: the whole write goes on at once, a buffer at a time.
    EXPECT_EQ(target->Writes, (std::vector<Int64>{1048576, 1048576, 902848}));
    s->Write("s", 1);
    const QByteArray half(524288, 'h');
    s->Write(half.constData(), half.size()); // joins the byte held
    EXPECT_EQ(target->Writes.size(), 3u);
    s->Finish();
    EXPECT_EQ(target->Writes.back(), 524289);
    EXPECT_EQ(target->Bytes, big + "s" + half);

    target->Writes.clear();
    s = New<CyBufferingOutputStream>(target);
    s->Write("a", 1);
    const QByteArray rest(1048575, 'r');
    s->Write(rest.constData(), rest.size()); // exactly the free room
    EXPECT_EQ(target->Writes, std::vector<Int64>{1048576});
    s->Finish();
    EXPECT_EQ(target->Writes.back(), 0); // nothing held: a write of 0 bytes
}

namespace {

struct TyLinkCase {
    const char *Name;
    // Makes "a.xml" in Folder (the name written to) and returns the file that
    // must hold the text afterwards.
    std::function<QString(const QString &Folder)> Make;
};

QByteArray Native(const QString &Path) { return Path.toLocal8Bit(); }

mode_t ModeOfSaved(const QString &Path) {
    struct stat st {};
    ::stat(Native(Path).constData(), &st);
    return st.st_mode & 07777;
}

} // namespace

// The file written is the one the name leads to: a link stays a link and its
// target gets the text, a hard-linked file is written in place so every link
// sees it, and owner, group and mode stay.
TEST(AtomicOutputStream, WritesWhereLinksLeadAndKeepsOwnerAndMode) {
    const std::vector<TyLinkCase> cases = {
        {"plain file", [](const QString &F) { return F + QStringLiteral("/a.xml"); }},
        {"relative symbolic link",
         [](const QString &F) {
             QDir().mkpath(F + QStringLiteral("/real"));
             ::symlink("real/b.xml", Native(F + QStringLiteral("/a.xml")).constData());
             return F + QStringLiteral("/real/b.xml");
         }},
        {"absolute symbolic link to a link",
         [](const QString &F) {
             QDir().mkpath(F + QStringLiteral("/other"));
             ::symlink(Native(F + QStringLiteral("/other/c.xml")).constData(),
                       Native(F + QStringLiteral("/mid")).constData());
             ::symlink(Native(F + QStringLiteral("/mid")).constData(),
                       Native(F + QStringLiteral("/a.xml")).constData());
             return F + QStringLiteral("/other/c.xml");
         }},
        {"hard link", [](const QString &F) { return F + QStringLiteral("/second.xml"); }},
    };
    for (const TyLinkCase &c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("a.xml"));
        const QString target = c.Make(dir.path());
        if (target != name && !QFileInfo(name).isSymLink()) {
            WriteFile(name, "old");
            ASSERT_EQ(::link(Native(name).constData(), Native(target).constData()), 0);
        } else {
            WriteFile(target, "old");
        }
        ASSERT_EQ(::chmod(Native(target).constData(), 0640), 0);
        // Where the file system keeps attributes, they go with the text.
        const bool attributes = ::setxattr(Native(target).constData(), "user.note", "kept", 4, 0) == 0;
        const bool root = ::geteuid() == 0;
        if (root) {
            ASSERT_EQ(::chown(Native(target).constData(), 4321, 4322), 0);
        }

        Ref<CyAtomicOutputStream18> s = New<CyAtomicOutputStream18>(name);
        s->Write("new", 3);
        s->Finish();
        EXPECT_EQ(ReadFile(target), QByteArray("new"));
        EXPECT_EQ(ReadFile(name), QByteArray("new"));
        EXPECT_EQ(ModeOfSaved(target), 0640u);
        struct stat st {};
        ASSERT_EQ(::lstat(Native(name).constData(), &st), 0);
        const bool symbolic = std::string(c.Name).find("symbolic") != std::string::npos;
        EXPECT_EQ(bool(S_ISLNK(st.st_mode)), symbolic);
        ASSERT_EQ(::stat(Native(target).constData(), &st), 0);
        if (root) {
            EXPECT_EQ(st.st_uid, 4321u);
            EXPECT_EQ(st.st_gid, 4322u);
        }
        if (std::string(c.Name) == "hard link") {
            EXPECT_EQ(st.st_nlink, 2u);
        }
        if (attributes) {
            char note[8] = {};
            EXPECT_EQ(::getxattr(Native(target).constData(), "user.note", note, sizeof note), 4);
            EXPECT_STREQ(note, "kept");
        }
        // Nothing left beside the file: no temporary file, no copy.
        EXPECT_EQ(
            QDir(QFileInfo(target).path()).entryList(QDir::Files | QDir::NoDotAndDotDot).filter(QStringLiteral("{")),
            QStringList());
    }
}

TEST(AtomicOutputStream, ADanglingLinkIsAClearError) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("a.xml"));
    ASSERT_EQ(::symlink("gone/b.xml", Native(name).constData()), 0);
    EXPECT_EQ(MessageOf<QuintleException>([&] { New<CyAtomicOutputStream18>(name); }),
              QStringLiteral("The link \"%1\" points to \"%2\", which does not exist. The file was not written.")
                  .arg(name, dir.filePath(QStringLiteral("gone/b.xml"))));
    EXPECT_TRUE(QFileInfo(name).isSymLink());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("a.xml")});
}

// The temporary file is private from its first moment, and the finished file
// gets the mode a new file gets (or the old file's).
TEST(AtomicOutputStream, TheTemporaryFileIsPrivateFromTheStart) {
    QTemporaryDir dir;
    const mode_t old = ::umask(0);
    const QString name = dir.filePath(QStringLiteral("fresh.xml"));
    Ref<CyAtomicOutputStream18> s = New<CyAtomicOutputStream18>(name);
    EXPECT_EQ(ModeOfSaved(s->getTempPath()), 0600u);
    s->Write("x", 1);
    s->Finish();
    EXPECT_EQ(ModeOfSaved(name), 0666u);
    ::umask(old);
}

TEST(AtomicOutputStream, ErrorsNameTheFileAndTheSystemsReason) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("a.xml"));
    Ref<CyAtomicOutputStream18> s = New<CyAtomicOutputStream18>(target);
    const QByteArray big(4096, 'x');
    TyFileSizeLimit limit(1000);
    EXPECT_EQ(MessageOf<QuintleException>([&] { s->Write(big.constData(), big.size()); }),
              QStringLiteral("Cannot write the file \"%1\". %2").arg(target, QuintleException::SystemMessage(EFBIG)));
    const QString missing = dir.filePath(QStringLiteral("none/a.xml"));
    EXPECT_EQ(
        MessageOf<QuintleFileNotFoundException>([&] { New<CyAtomicOutputStream18>(missing); }),
        QStringLiteral("Cannot create the file \"%1\". %2").arg(missing, QuintleException::SystemMessage(ENOENT)));
}

// A new file that fails while it is written is removed, not left truncated;
// the error names it and what the system said.
TEST(AtomicFileSaver, AFailedNewFileIsRemovedAndTheErrorNamesIt) {
    QTemporaryDir dir;
    TyDialogCapture dialogs;
    const QString fresh = dir.filePath(QStringLiteral("new.xml"));
    Ref<IyOutputStream> out = AtomicFileSaver()->OpenOutputStream(fresh);
    const QByteArray text(5000, 'n');
    out->Write(text.constData(), text.size());
    QString message;
    {
        TyFileSizeLimit limit(1000);
        message = MessageOf<QuintleException>([&] { out.as<IyFinishable>()->Finish(); });
    }
    EXPECT_EQ(message,
              QStringLiteral("Cannot write the file \"%1\". %2").arg(fresh, QuintleException::SystemMessage(EFBIG)));
    EXPECT_EQ(Files(dir), QStringList());
    EXPECT_TRUE(dialogs.Texts.isEmpty());

    const QString missing = dir.filePath(QStringLiteral("none/a.xml"));
    EXPECT_EQ(MessageOf<QuintleException>([&] { AtomicFileSaver()->OpenOutputStream(missing); }),
              QStringLiteral("Cannot open the file \"%1\" for writing. %2")
                  .arg(missing, QuintleException::SystemMessage(ENOENT)));
}

// A hard-linked file that cannot be written in place gets its old text back
// from the copy, through every link, and nothing is left beside it.
TEST(AtomicOutputStream, AFailedInPlaceWriteOfAHardLinkPutsTheOldTextBack) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("a.xml"));
    const QString second = dir.filePath(QStringLiteral("b.xml"));
    WriteFile(name, "old");
    ASSERT_EQ(::link(Native(name).constData(), Native(second).constData()), 0);
    Ref<CyAtomicOutputStream18> s = New<CyAtomicOutputStream18>(name);
    const QByteArray text(4096, 'n');
    s->Write(text.constData(), text.size());
    {
        TyFileSizeLimit limit(1000);
        EXPECT_EQ(MessageOf<QuintleException>([&] { s->Finish(); }),
                  QStringLiteral("Cannot write the file \"%1\". %2").arg(name, QuintleException::SystemMessage(EFBIG)));
    }
    EXPECT_EQ(ReadFile(name), QByteArray("old"));
    EXPECT_EQ(ReadFile(second), QByteArray("old"));
    EXPECT_EQ(Files(dir), QStringList({QStringLiteral("a.xml"), QStringLiteral("b.xml")}));
}

// The saver every editor save goes through (the file-system registry's): at
// each step that can fail, the old text stays recoverable, in the target or
// in the backup the user is told of, and a save that fails before the target
// is touched leaves no backup behind. A target with a second name is written
// over its old bytes and then cut to the new length: a failure in between
// leaves the new text's start before the old text's rest, which the backup
// must repair, and a success leaves no byte of a longer old text behind. A
// target with one name is replaced whole by a new file, which takes its place
// only when complete: a failure leaves it as it was, and nothing beside it.
TEST(AtomicFileSaver, TheOldTextSurvivesAFailureAtEveryStep) {
    // Where the local back end's overwriting stream breaks, as a disk does
    // (an I/O error): no file-size limit reaches the old text's own length
    // or the final cut.
    enum class TyFault { None, WhileOverwriting, AtTheCut };
    struct TyFaultyStream : public CyOutputStream, public virtual IyFinishable {
        TyFaultyStream(const Ref<IyOutputStream> &Inner, TyFault Fault, Int64 FailAt)
            : _Inner(Inner), _Fault(Fault), _FailAt(FailAt) {}
        void Write(const void *P, Int64 Count) override {
            if (_Fault == TyFault::WhileOverwriting && _Written + Count > _FailAt) {
                _Inner->Write(P, _FailAt - _Written); // the bytes before the bad block land
                throw QuintleException(EIO, QuintleException::SystemMessage(EIO));
            }
            _Inner->Write(P, Count);
            _Written += Count;
        }
        void Finish() override {
            if (_Fault == TyFault::AtTheCut) // every byte written, the old tail still there
                throw QuintleException(EIO, QuintleException::SystemMessage(EIO));
            ReleaseStream(_Inner);
        }
        Ref<IyOutputStream> _Inner;
        TyFault _Fault;
        Int64 _FailAt, _Written = 0;
    };
    struct TyFaultyLocalFileSystem : public CyShellFileSystem {
        Ref<IyOutputStream> OpenOverwritingOutputStream(const Ref<IyURL> &URL,
                                                        const Ref<IyADSStore> &ADSStore) override {
            const Ref<IyOutputStream> inner = CyShellFileSystem::OpenOverwritingOutputStream(URL, ADSStore);
            return Fault == TyFault::None ? inner : Ref<IyOutputStream>(New<TyFaultyStream>(inner, Fault, FailAt));
        }
        TyFault Fault = TyFault::None;
        Int64 FailAt = 0;
    };
    // The local back end is the faulty one for this test only.
    struct TyLocalBackEnd {
        TyLocalBackEnd() { FileSystems()->setFileSystems(CyURLSyntax::PROTOCOL_FILE(), Faulty); }
        ~TyLocalBackEnd() { FileSystems()->setFileSystems(CyURLSyntax::PROTOCOL_FILE(), Previous); }
        const Ref<IyFileSystem> Previous = FileSystems()->getFileSystems(CyURLSyntax::PROTOCOL_FILE());
        const Ref<TyFaultyLocalFileSystem> Faulty = New<TyFaultyLocalFileSystem>();
    } local;

    struct TyCase {
        const char *Name;
        qsizetype OldSize, NewSize;
        rlim_t Limit;        // the largest file the system lets the save write
        const char *Message; // the start of what the save raises; none when it succeeds
        bool BackupKept;
        TyFault Fault = TyFault::None;
        bool OneName = false;
    };
    const TyCase cases[] = {
        {"the backup cannot be made", 5000, 10, 1000, "Cannot create backup:\r\n", false},
        {"the new text cannot be written past the old one's length", 500, 5000, 1000, "", true},
        {"the new text cannot be written over the old one", 5000, 8000, RLIM_INFINITY, "", true,
         TyFault::WhileOverwriting},
        {"the file cannot be cut to the shorter new text", 5000, 3000, RLIM_INFINITY, "", true, TyFault::AtTheCut},
        {"a longer text is written", 5000, 3000000, RLIM_INFINITY, nullptr, false},
        {"a shorter text leaves no old byte behind", 3000000, 10, RLIM_INFINITY, nullptr, false},
        {"a text of the same length", 5000, 5000, RLIM_INFINITY, nullptr, false},
        {"a file with one name gets a longer text", 5000, 3000000, RLIM_INFINITY, nullptr, false, TyFault::None, true},
        {"a file with one name gets a shorter text", 3000000, 10, RLIM_INFINITY, nullptr, false, TyFault::None, true},
        {"a file with one name keeps its text when the new one cannot be written", 500, 5000, 1000,
         "Cannot write the file", false, TyFault::None, true},
    };
    for (const TyCase &c : cases) {
        SCOPED_TRACE(c.Name);
        local.Faulty->Fault = c.Fault;
        local.Faulty->FailAt = c.OldSize / 2;
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("a.xml"));
        QByteArray old(c.OldSize, 'o'), text(c.NewSize, 'n');
        old[c.OldSize - 1] = 'e';
        text[c.NewSize - 1] = 'e';
        WriteFile(target, old);
        const QString second = dir.filePath(QStringLiteral("b.xml"));
        if (!c.OneName) {
            ASSERT_EQ(::link(Native(target).constData(), Native(second).constData()), 0);
        }
        TyDialogCapture dialogs;
        QString message;
        try {
            TyFileSizeLimit limit(c.Limit);
            Ref<IyOutputStream> out = AtomicFileSaver()->OpenOutputStream(New<CyURL>(CyPathSyntax::ToURLSyntax(target)),
                                                                          nullptr);
            out->Write(text.constData(), text.size());
            out.as<IyFinishable>()->Finish();
        } catch (const QuintleException &e) {
            message = e.getMessage();
        }
        const bool written = c.Message == nullptr;
        EXPECT_EQ(message.isEmpty(), written) << message.toStdString();
        EXPECT_TRUE(written || message.startsWith(QLatin1String(c.Message))) << message.toStdString();
        // The reason comes with the words, as the save's box shows only them.
        if (!written && QLatin1String(c.Message).startsWith(QLatin1String("Cannot create backup"))) {
            EXPECT_TRUE(message.contains(QuintleException::SystemMessage(EFBIG))) << message.toStdString();
        }
        EXPECT_EQ(ReadFile(target), written ? text : old);
        if (c.OneName) {
            EXPECT_EQ(Files(dir), QStringList{QStringLiteral("a.xml")});
        } else {
            EXPECT_EQ(ReadFile(second), ReadFile(target)); // both names see the one text
        }
        const QStringList backups = Files(dir).filter(QStringLiteral("a.xml.BACKUP."));
        ASSERT_EQ(backups.size(), c.BackupKept ? 1 : 0);
        if (c.BackupKept) {
            EXPECT_EQ(ReadFile(dir.filePath(backups[0])), old);
            EXPECT_TRUE(message.endsWith(dir.filePath(backups[0]))) << message.toStdString();
            ASSERT_EQ(dialogs.Texts.size(), 1);
            EXPECT_TRUE(dialogs.Texts[0].contains(QLatin1String("Its old content was put back from the backup")))
                << dialogs.Texts[0].toStdString();
        } else {
            EXPECT_TRUE(dialogs.Texts.isEmpty());
        }
    }
}

// A file the rename cannot replace, saved as a document is saved (the last
// reference released): a file mounted on its name is written in place, an
// immutable one is refused with the system's reason and keeps its text.
TEST(AtomicFileSaver, AFileThatCannotBeRenamedOverIsWrittenInPlaceOrRefusedAloud) {
    struct TyCase {
        const char *Name;
        bool BindMounted; // else immutable
    };
    const TyCase cases[] = {{"a file mounted on its name", true}, {"an immutable file", false}};
    for (const TyCase &c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("src.xml"));
        const QString folder = dir.filePath(QStringLiteral("w"));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString target = folder + QStringLiteral("/hosts.xml");
        WriteFile(source, "old");
        WriteFile(target, "old");
        if (c.BindMounted) {
            // Inside a mount namespace of this process's own, so the mount
            // leaves nothing behind on the machine.
            static const QString why = [] {
                if (::unshare(CLONE_NEWNS) != 0)
                    return QStringLiteral("no mount namespace: ") + QString::fromLocal8Bit(std::strerror(errno));
                if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                    return QStringLiteral("no private mounts: ") + QString::fromLocal8Bit(std::strerror(errno));
                return QString();
            }();
            if (!why.isEmpty()) {
                std::cout << "[  SKIPPED ] row \"" << c.Name << "\": " << why.toStdString() << '\n';
                continue;
            }
            ASSERT_EQ(::mount(Native(source).constData(), Native(target).constData(), nullptr, MS_BIND, nullptr), 0)
                << std::strerror(errno);
        } else {
            QProcess chattr;
            chattr.start(QStringLiteral("chattr"), {QStringLiteral("+i"), target});
            if (!chattr.waitForFinished() || chattr.exitCode() != 0) {
                std::cout << "[  SKIPPED ] row \"" << c.Name
                          << "\": chattr +i is refused here: " << chattr.readAllStandardError().trimmed().toStdString()
                          << '\n';
                continue;
            }
        }
        TyDialogCapture dialogs;
        QString message;
        try {
            Ref<IyOutputStream> out = AtomicFileSaver()->OpenOutputStream(New<CyURL>(CyPathSyntax::ToURLSyntax(target)),
                                                                          nullptr);
            out->Write("new text", 8);
            ReleaseStream(out);
        } catch (const QuintleException &e) {
            message = e.getMessage();
        }
        if (c.BindMounted) {
            EXPECT_TRUE(message.isEmpty()) << message.toStdString();
            EXPECT_EQ(ReadFile(source), QByteArray("new text"));
            EXPECT_EQ(ReadFile(target), QByteArray("new text"));
            ::umount(Native(target).constData());
        } else {
            EXPECT_EQ(message, QStringLiteral("Cannot replace the file \"%1\". %2")
                                   .arg(target, QuintleException::SystemMessage(EPERM)));
            EXPECT_EQ(ReadFile(target), QByteArray("old"));
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), target});
        }
        // Neither the temporary file nor a copy stays beside it.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("hosts.xml")});
        EXPECT_TRUE(dialogs.Texts.isEmpty());
    }
}
