// The active and recent project lists: the file format, byte for byte, a
// damaged file that loses only its damaged lines, and the shared lock that
// brackets every read and write.
#include "Support/FileSizeLimit.h"
#include "System/ApplicationCounter_y.h"
#include "System/Folders_y.h"
#include "System/Projects_y.h"

#include <gtest/gtest.h>

#include "Collections/Exception_y.h"
#include "Collections/Hooks_y.h"
#include "Support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using enum TyTrailingDelimiter;

namespace {

QByteArray ReadBytes(const QString &Path) {
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void WriteBytes(const QString &Path, const QByteArray &Bytes) {
    QFile file(Path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Bytes);
}

QByteArray UTF16LE(const QString &Text) {
    QByteArray r;
    for (QChar c : Text) {
        r += char(c.unicode() & 0xFF);
        r += char(c.unicode() >> 8);
    }
    return r;
}

QString Data(const char *Name) { return TestDataPath("/System/") + QLatin1String(Name); }

Ref<IyURL> URL(const char *Text) { return New<CyURL>(QString::fromUtf8(Text)); }

// The shared lock is free: another open of its lock file can take it.
bool SharedLockIsFree() {
    TyFileLock lock;
    return lock.Open(InstanceLockPath(ApplicationCounter()->getMutexNameCriticalSection())) && lock.TryLockExclusive();
}

class Projects : public testing::Test {
protected:
    void SetUp() override {
        _Folder = UserPathProjects(tdInclude);
        QFile::remove(Active());
        QFile::remove(Recent());
        _Projects = New<CyProjects>(ApplicationCounter());
    }
    QString Active() const { return _Folder + QStringLiteral("Active.txt"); }
    QString Recent() const { return _Folder + QStringLiteral("Recent.txt"); }
    QStringList RecentTexts() {
        QStringList r;
        for (int32_t i = 0; i < _Projects->getCount(); ++i)
            r << _Projects->getProjects(i)->getToStr();
        return r;
    }

    QString _Folder;
    Ref<IyProjects> _Projects;
};

} // namespace

TEST_F(Projects, FilesRoundTripByteForByte) {
    const QByteArray recent = ReadBytes(Data("Recent.txt"));
    WriteBytes(Recent(), recent);
    WriteBytes(Active(), UTF16LE(QStringLiteral("file:///home/user/Projects/Alpha.tnprj\r\n")));
    const QByteArray active = ReadBytes(Active());
    _Projects->Enter();
    EXPECT_EQ(RecentTexts(), QStringList({"file:///home/user/Projects/Alpha.tnprj",
                                          "file:///home/user/Projekte/B%C3%A4r%20und%20Wolf.tnprj",
                                          "http://example.org/shared/Gamma.tnprj"}));
    EXPECT_EQ(_Projects->getActiveProjectURL()->getToStr(), QStringLiteral("file:///home/user/Projects/Alpha.tnprj"));
    _Projects->Leave();
    EXPECT_EQ(ReadBytes(Recent()), recent);
    EXPECT_EQ(ReadBytes(Active()), active);
}

TEST_F(Projects, ADamagedLineCostsOnlyItself) {
    WriteBytes(Recent(), ReadBytes(Data("RecentDamaged.txt")));
    _Projects->Enter();
    // The invalid and the empty line are skipped, the unfinished last one is
    // not a line, and the odd byte at the end is ignored.
    EXPECT_EQ(RecentTexts(),
              QStringList({"file:///home/user/Projects/Alpha.tnprj", "file:///home/user/Projects/Delta.tnprj"}));
    _Projects->Leave();
    EXPECT_EQ(ReadBytes(Recent()), UTF16LE(QStringLiteral("file:///home/user/Projects/Alpha.tnprj\r\n"
                                                          "file:///home/user/Projects/Delta.tnprj\r\n")));
}

TEST_F(Projects, RecentListAndActiveProject) {
    _Projects->Enter();
    EXPECT_FALSE(_Projects->getActiveProjectURL());
    EXPECT_FALSE(_Projects->getMostRecentProjectURL());
    EXPECT_FALSE(_Projects->getMostRecentProjectPath());
    _Projects->AddRecentProjectURL(URL("file:///p/a.tnprj"));
    _Projects->AddRecentProjectURL(URL("file:///p/b%20c.tnprj"));
    _Projects->AddRecentProjectURL(URL("file:///p/a.tnprj"));
    EXPECT_EQ(RecentTexts(), QStringList({"file:///p/a.tnprj", "file:///p/b%20c.tnprj"}));
    _Projects->AddRecentProjectURL(URL("file:///p/b%20c.tnprj"));
    EXPECT_EQ(_Projects->getMostRecentProjectPath()->getToStr(), QStringLiteral("/p/b c.tnprj"));
    _Projects->setActiveProjectURL(URL("file:///p/a.tnprj"));
    _Projects->Leave();
    EXPECT_EQ(ReadBytes(Active()), UTF16LE(QStringLiteral("file:///p/a.tnprj\r\n")));

    // Clear empties the recent list only.
    _Projects->Enter();
    _Projects->Clear();
    _Projects->Leave();
    EXPECT_EQ(ReadBytes(Recent()), QByteArray());
    EXPECT_EQ(ReadBytes(Active()), UTF16LE(QStringLiteral("file:///p/a.tnprj\r\n")));

    // No active project.
    _Projects->Enter();
    _Projects->setActiveProjectURL(nullptr);
    _Projects->Leave();
    EXPECT_EQ(ReadBytes(Active()), QByteArray());
}

TEST_F(Projects, TwoActiveLinesGiveNoActiveProjectAndMissingFilesAreCreated) {
    WriteBytes(Active(), UTF16LE(QStringLiteral("file:///p/a.tnprj\r\nfile:///p/b.tnprj\r\n")));
    _Projects->Enter();
    EXPECT_FALSE(_Projects->getActiveProjectURL());
    EXPECT_EQ(_Projects->getCount(), 0);
    _Projects->Leave();
    EXPECT_EQ(ReadBytes(Recent()), QByteArray());
    EXPECT_TRUE(QFile::exists(Active()));
}

TEST_F(Projects, NestedBracketsWriteOnceAtTheOutermostLeave) {
    _Projects->Enter();
    _Projects->AddRecentProjectURL(URL("file:///p/a.tnprj"));
    _Projects->Enter();
    _Projects->AddRecentProjectURL(URL("file:///p/b.tnprj"));
    _Projects->Leave();
    EXPECT_FALSE(SharedLockIsFree());
    EXPECT_EQ(RecentTexts(), QStringList({"file:///p/b.tnprj", "file:///p/a.tnprj"}));
    _Projects->Leave();
    EXPECT_TRUE(SharedLockIsFree());
    EXPECT_EQ(ReadBytes(Recent()), UTF16LE(QStringLiteral("file:///p/b.tnprj\r\nfile:///p/a.tnprj\r\n")));
}

TEST_F(Projects, BracketHoldsTheSharedLockAndNestsInsideStartUp) {
    ASSERT_TRUE(SharedLockIsFree());
    _Projects->Enter();
    EXPECT_FALSE(SharedLockIsFree());
    _Projects->Leave();
    EXPECT_TRUE(SharedLockIsFree());

    // Inside the start-up lock the bracket neither waits nor lets go of it.
    ApplicationCounter()->EnterStarting();
    _Projects->Enter();
    _Projects->Leave();
    EXPECT_FALSE(SharedLockIsFree());
    ApplicationCounter()->Leave();
    EXPECT_TRUE(SharedLockIsFree());
}

namespace {

// Message boxes shown while it lives.
struct TyBoxes {
    TyBoxes() {
        SetMessageBoxHook([this](TyMessageKind Kind, TyMessageButtons, const QString &, const QString &Text) {
            EXPECT_EQ(Kind, TyMessageKind::mkWarning);
            Texts << Text;
            return idOK;
        });
    }
    ~TyBoxes() { SetMessageBoxHook(nullptr); }
    QStringList Texts;
};

} // namespace

// A list that exists but cannot be read is not taken as empty and written
// back (that lost every entry at each start): it stays as it is, and the
// user hears of it once. The other list works as usual.
TEST_F(Projects, AnUnreadableListIsLeftUntouchedAndReportedOnce) {
    const QByteArray active = UTF16LE(QStringLiteral("file:///p/a.tnprj\r\n"));
    WriteBytes(Active(), active);
    // Reading through this link fails with an I/O error, for root as well.
    ASSERT_EQ(::symlink("/proc/self/mem", Recent().toLocal8Bit().constData()), 0);
    TyBoxes boxes;
    for (int i = 0; i < 2; ++i) {
        _Projects->Enter();
        EXPECT_EQ(_Projects->getCount(), 0);
        _Projects->AddRecentProjectURL(URL("file:///p/new.tnprj"));
        _Projects->setActiveProjectURL(URL("file:///p/b.tnprj"));
        _Projects->Leave();
    }
    EXPECT_EQ(QFileInfo(Recent()).symLinkTarget(), QStringLiteral("/proc/self/mem"));
    EXPECT_EQ(ReadBytes(Active()), UTF16LE(QStringLiteral("file:///p/b.tnprj\r\n")));
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_TRUE(boxes.Texts[0].startsWith(
        QStringLiteral("The project list \"%1\" cannot be read and is left as it is.\r\n\r\n").arg(Recent())))
        << boxes.Texts[0].toStdString();
    EXPECT_GT(boxes.Texts[0].size(), Recent().size() + 60) << "no reason given";
    QFile::remove(Recent());

    // Without write bits (meaningful when not root, who reads it anyway).
    WriteBytes(Recent(), UTF16LE(QStringLiteral("file:///p/old.tnprj\r\n")));
    ::chmod(Recent().toLocal8Bit().constData(), 0);
    _Projects->Enter();
    const bool readable = _Projects->getCount() == 1;
    _Projects->Leave();
    ::chmod(Recent().toLocal8Bit().constData(), 0600);
    EXPECT_EQ(ReadBytes(Recent()), UTF16LE(QStringLiteral("file:///p/old.tnprj\r\n")));
    EXPECT_EQ(boxes.Texts.size(), readable ? 1 : 2);
}

// A write that fails (the disk full) keeps the old file whole and says which
// file and why, once while it keeps failing.
TEST_F(Projects, AFailedWriteKeepsTheOldListAndIsReported) {
    const QByteArray recent = UTF16LE(QStringLiteral("file:///p/old.tnprj\r\n"));
    WriteBytes(Recent(), recent);
    TyBoxes boxes;
    {
        TyFileSizeLimit limit(recent.size() + 10);
        for (int i = 0; i < 2; ++i) {
            _Projects->Enter();
            _Projects->AddRecentProjectURL(URL("file:///p/a-rather-long-project-name.tnprj"));
            _Projects->Leave();
        }
    }
    EXPECT_EQ(ReadBytes(Recent()), recent);
    EXPECT_EQ(QDir(_Folder).entryList(QDir::Files), QStringList({"Active.txt", "Recent.txt"}));
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_TRUE(boxes.Texts[0].startsWith(QStringLiteral("The project list \"%1\" could not be written").arg(Recent())))
        << boxes.Texts[0].toStdString();
    EXPECT_TRUE(boxes.Texts[0].contains(QuintleException::SystemMessage(EFBIG))) << boxes.Texts[0].toStdString();

    // Once it works again it is written.
    _Projects->Enter();
    _Projects->AddRecentProjectURL(URL("file:///p/b.tnprj"));
    _Projects->Leave();
    EXPECT_EQ(ReadBytes(Recent()), UTF16LE(QStringLiteral("file:///p/b.tnprj\r\nfile:///p/old.tnprj\r\n")));
}

// Menus open the bracket on every update: a list that reads the same is not
// written again, so each file keeps its inode.
TEST_F(Projects, AnUnchangedListIsNotWrittenAgain) {
    WriteBytes(Recent(), UTF16LE(QStringLiteral("file:///p/a.tnprj\r\n")));
    // The first bracket makes the missing active list.
    _Projects->Enter();
    _Projects->Leave();
    const auto Inode = [](const QString &Path) {
        struct stat info {};
        return stat(Path.toLocal8Bit().constData(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    const ino_t recent = Inode(Recent()), active = Inode(Active());
    ASSERT_NE(recent, ino_t(0));
    ASSERT_NE(active, ino_t(0));
    for (int i = 0; i < 3; ++i) {
        _Projects->Enter();
        EXPECT_EQ(_Projects->getCount(), 1);
        _Projects->Leave();
    }
    EXPECT_EQ(Inode(Recent()), recent);
    EXPECT_EQ(Inode(Active()), active);
    // A change is written.
    _Projects->Enter();
    _Projects->AddRecentProjectURL(URL("file:///p/b.tnprj"));
    _Projects->Leave();
    EXPECT_EQ(ReadBytes(Recent()), UTF16LE(QStringLiteral("file:///p/b.tnprj\r\nfile:///p/a.tnprj\r\n")));
}
