// Instance counting between processes: the shared lock excludes a second
// process, and the presence locks tell the last process of the application
// and of a project. The second process is this test program again, running
// only InstanceChild.Run.
#include "Collections/Exception_y.h"
#include "System/ApplicationCounter_y.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace {

bool WaitForFileMs(const QString &Path, int Milliseconds) {
    for (int waited = 0; waited < Milliseconds; waited += 20) {
        if (QFileInfo::exists(Path))
            return true;
        QThread::msleep(20);
    }
    return false;
}

void Touch(const QString &Path) {
    QFile file(Path);
    if (file.open(QIODevice::WriteOnly))
        file.close();
}

Ref<IyURL> URLOrNil(const char *Text) { return Text ? Ref<IyURL>(New<CyURL>(QString::fromUtf8(Text))) : nullptr; }

// The second process: starts under a project, waits to be told to exit, and
// writes what EnterExiting answered.
class TyChild {
public:
    explicit TyChild(const char *ProjectURL) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TARNWICK_INSTANCE_CHILD"), _Dir.path());
        env.insert(QStringLiteral("TARNWICK_INSTANCE_PROJECT"), QString::fromUtf8(ProjectURL ? ProjectURL : ""));
        env.insert(QStringLiteral("GTEST_FILTER"), QStringLiteral("InstanceChild.Run"));
        // The test main gives every process a runtime folder of its own.
        env.insert(QStringLiteral("TARNWICK_INSTANCE_RUNTIME"), qEnvironmentVariable("XDG_RUNTIME_DIR"));
        _Process.setProcessEnvironment(env);
        _Process.setProcessChannelMode(QProcess::MergedChannels);
        _Process.start(QCoreApplication::applicationFilePath(), {});
    }
    ~TyChild() {
        if (_Process.state() != QProcess::NotRunning) {
            _Process.kill();
            _Process.waitForFinished();
        }
    }
    QString File(const char *Name) const { return _Dir.path() + QLatin1Char('/') + QLatin1String(Name); }
    bool WaitFor(const char *Name) { return WaitForFileMs(File(Name), 60000); }
    bool Has(const char *Name) const { return QFileInfo::exists(File(Name)); }
    // Tells it to exit and returns "<last of application> <last of project>".
    QString Exit() {
        Touch(File("exit"));
        if (!_Process.waitForFinished(60000))
            return QStringLiteral("no exit");
        QFile result(File("result"));
        if (!result.open(QIODevice::ReadOnly))
            return QStringLiteral("no result: ") + QString::fromLocal8Bit(_Process.readAll());
        return QString::fromUtf8(result.readAll());
    }

private:
    QTemporaryDir _Dir;
    QProcess _Process;
};

} // namespace

TEST(InstanceChild, Run) {
    const QString dir = qEnvironmentVariable("TARNWICK_INSTANCE_CHILD");
    if (dir.isEmpty())
        GTEST_SKIP() << "runs only as the second process of the instance tests";
    const QString project = qEnvironmentVariable("TARNWICK_INSTANCE_PROJECT");
    qputenv("XDG_RUNTIME_DIR", qgetenv("TARNWICK_INSTANCE_RUNTIME"));
    const Ref<IyApplicationCounter> counter = New<CyApplicationCounter>();
    Touch(dir + QStringLiteral("/entering"));
    counter->EnterStarting();
    Touch(dir + QStringLiteral("/locked"));
    counter->LeaveStarting(project.isEmpty() ? nullptr : Ref<IyURL>(New<CyURL>(project)));
    Touch(dir + QStringLiteral("/started"));
    ASSERT_TRUE(WaitForFileMs(dir + QStringLiteral("/exit"), 60000));
    bool lastOfApplication = false, lastOfProject = false;
    counter->EnterExiting(lastOfApplication, lastOfProject);
    QFile result(dir + QStringLiteral("/result.part"));
    ASSERT_TRUE(result.open(QIODevice::WriteOnly));
    result.write(QStringLiteral("%1 %2").arg(int(lastOfApplication)).arg(int(lastOfProject)).toUtf8());
    result.close();
    QFile::rename(dir + QStringLiteral("/result.part"), dir + QStringLiteral("/result"));
    counter->LeaveExiting();
}

TEST(InstanceCount, NamesOfTheLockAndPresenceObjects) {
    const Ref<IyApplicationCounter> counter = New<CyApplicationCounter>();
    EXPECT_EQ(counter->getMutexNameCriticalSection(), QStringLiteral("Tarnwick Mutex Tarnwick 22"));
    EXPECT_EQ(counter->getSemaphoreNameForApplication(),
              QStringLiteral("Tarnwick Semaphore For Application Tarnwick 22"));
    EXPECT_EQ(counter->getSemaphoreNameForProject(), QStringLiteral("Tarnwick Semaphore For Project Tarnwick 22"));
    // Local file names are case-sensitive: the URLOrNil keeps its case.
    EXPECT_EQ(CyApplicationCounter::SemaphoreNameForProject(URLOrNil("file:///home/a/My.tnprj")),
              QStringLiteral("Tarnwick Semaphore For Project Tarnwick 22 file:///home/a/My.tnprj"));
    EXPECT_EQ(LockFileName(QStringLiteral("Tarnwick Semaphore For Project Tarnwick 22 file:///a/b%20c")),
              QStringLiteral("Tarnwick Semaphore For Project Tarnwick 22 file:%2F%2F%2Fa%2Fb%2520c.lock"));
    // A name too long for a file name keeps its start and a hash of the whole.
    const QString a = QStringLiteral("x").repeated(400) + QLatin1Char('a');
    const QString b = QStringLiteral("x").repeated(400) + QLatin1Char('b');
    EXPECT_LE(LockFileName(a).toUtf8().size(), 255);
    EXPECT_NE(LockFileName(a), LockFileName(b));
}

TEST(InstanceCount, SecondProcessWaitsForTheLockAndCountsUnderTheSameProject) {
    const Ref<IyApplicationCounter> parent = New<CyApplicationCounter>();
    parent->EnterStarting();
    TyChild child("file:///projects/Same.tnprj");
    ASSERT_TRUE(child.WaitFor("entering"));
    QThread::msleep(300);
    EXPECT_FALSE(child.Has("locked")); // excluded while this process starts
    parent->LeaveStarting(URLOrNil("file:///projects/Same.tnprj"));
    ASSERT_TRUE(child.WaitFor("started"));

    bool lastOfApplication = true, lastOfProject = true;
    parent->EnterExiting(lastOfApplication, lastOfProject);
    EXPECT_FALSE(lastOfApplication);
    EXPECT_FALSE(lastOfProject);
    parent->LeaveExiting();
    EXPECT_EQ(child.Exit(), QStringLiteral("1 1"));
}

TEST(InstanceCount, ProjectsDifferingInCaseAreTwoProjects) {
    const Ref<IyApplicationCounter> parent = New<CyApplicationCounter>();
    parent->EnterStarting();
    parent->LeaveStarting(URLOrNil("file:///projects/Case.tnprj"));
    TyChild child("file:///projects/case.tnprj");
    ASSERT_TRUE(child.WaitFor("started"));
    bool lastOfApplication = true, lastOfProject = false;
    parent->EnterExiting(lastOfApplication, lastOfProject);
    EXPECT_FALSE(lastOfApplication);
    EXPECT_TRUE(lastOfProject);
    parent->LeaveExiting();
    EXPECT_EQ(child.Exit(), QStringLiteral("1 1"));
}

TEST(InstanceCount, SwitchingLeavesTheOldProject) {
    const Ref<IyApplicationCounter> parent = New<CyApplicationCounter>();
    parent->EnterStarting();
    parent->LeaveStarting(URLOrNil("file:///projects/A.tnprj"));
    TyChild child("file:///projects/A.tnprj");
    ASSERT_TRUE(child.WaitFor("started"));
    bool lastOfProject = true;
    parent->EnterSwitching(lastOfProject);
    EXPECT_FALSE(lastOfProject);
    parent->LeaveSwitching(URLOrNil("file:///projects/B.tnprj"));
    // This process still runs, but no longer under A.
    EXPECT_EQ(child.Exit(), QStringLiteral("0 1"));
    bool lastOfApplication = false;
    lastOfProject = false;
    parent->EnterExiting(lastOfApplication, lastOfProject);
    EXPECT_TRUE(lastOfApplication);
    EXPECT_TRUE(lastOfProject);
    parent->LeaveExiting();
}

TEST(InstanceCount, NoProjectAndBackToNoProject) {
    const Ref<IyApplicationCounter> first = New<CyApplicationCounter>();
    first->EnterStarting();
    first->LeaveStarting(nullptr);
    TyChild child(nullptr);
    ASSERT_TRUE(child.WaitFor("started"));
    bool lastOfApplication = true, lastOfProject = true;
    first->EnterExiting(lastOfApplication, lastOfProject);
    EXPECT_FALSE(lastOfApplication);
    EXPECT_FALSE(lastOfProject); // both belong to the group without a project
    first->LeaveExiting();
    EXPECT_EQ(child.Exit(), QStringLiteral("1 1"));
}

TEST(InstanceCount, APresenceThatCannotBeTestedIsAnErrorNeverTheLast) {
    const Ref<IyApplicationCounter> counter = New<CyApplicationCounter>();
    counter->EnterStarting();
    counter->LeaveStarting(URLOrNil("file:///projects/Broken.tnprj"));
    // Something that is no lock file stands where the presence lock belongs.
    const QString presence = InstanceLockPath(counter->getSemaphoreNameForApplication());
    ASSERT_TRUE(QFile::remove(presence));
    ASSERT_TRUE(QDir().mkdir(presence));
    bool lastOfApplication = false, lastOfProject = false;
    try {
        counter->EnterExiting(lastOfApplication, lastOfProject);
        FAIL() << "counted as " << lastOfApplication << lastOfProject;
    } catch (const QuintleException &e) {
        EXPECT_EQ(e.getMessage(), QStringLiteral("Cannot count the running instances "
                                                 "(\"Tarnwick Semaphore For Application Tarnwick 22\")."));
        EXPECT_EQ(e.getFirstCode(), EISDIR);
    }
    // The shared lock was released with the error.
    TyFileLock lock;
    ASSERT_TRUE(lock.Open(InstanceLockPath(counter->getMutexNameCriticalSection())));
    EXPECT_TRUE(lock.TryLockExclusive());
    lock.Close();
    // Starting fails the same way, and releases the lock too.
    counter->EnterStarting();
    EXPECT_THROW(counter->LeaveStarting(nullptr), QuintleException);
    ASSERT_TRUE(lock.Open(InstanceLockPath(counter->getMutexNameCriticalSection())));
    EXPECT_TRUE(lock.TryLockExclusive());
    ASSERT_TRUE(QDir().rmdir(presence));
}
