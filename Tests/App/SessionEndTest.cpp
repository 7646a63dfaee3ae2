// The end of a session: a started program given SIGTERM or SIGHUP shuts down
// in order, as when its main window is closed: it saves its per-user files,
// removes its DDE socket and ends with code 0.
#include "Support/ProgramFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>

namespace {

TEST(SessionEnd, ASignalShutsTheProgramDownInOrder) {
    ASSERT_TRUE(QFileInfo(cProgram).isExecutable()) << "build the program first: " << cProgram.toStdString();
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        QTemporaryDir home;
        const auto path = [&](const char *Relative) { return home.path() + u'/' + QLatin1String(Relative); };
        for (const char *sub : {"home", "data", "config", "cache", "run"})
            QDir(home.path()).mkpath(QLatin1String(sub));
        QFile::setPermissions(path("run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), path("home"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), path("data"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path("config"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), path("cache"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), path("run"));
        // Only to hear that the loop runs; nothing is ever sent to close it.
        environment.insert(QStringLiteral("TARNWICK_TEST_CLOSE"), QStringLiteral("stdin"));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(cProgram, {});
        QString err;
        QElapsedTimer timer;
        timer.start();
        while (!err.contains(QStringLiteral("Tarnwick running")) && timer.elapsed() < cTimeoutMs &&
               process.state() != QProcess::NotRunning) {
            process.waitForReadyRead(100);
            err += QString::fromLocal8Bit(process.readAllStandardError());
        }
        ASSERT_TRUE(err.contains(QStringLiteral("Tarnwick running"))) << err.toStdString();
        const QString socket = path("run/Tarnwick 22/Tarnwick");
        ASSERT_TRUE(QFileInfo::exists(socket));
        const QString active = path("data/Tarnwick 22/Projects/Active.txt");
        QFile::remove(active);

        ASSERT_EQ(::kill(pid_t(process.processId()), signal), 0);
        ASSERT_TRUE(process.waitForFinished(cTimeoutMs));
        err += QString::fromLocal8Bit(process.readAllStandardError());
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << err.toStdString();
        EXPECT_EQ(process.exitCode(), 0) << err.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("Tarnwick exiting, last of application: yes"))) << err.toStdString();
        // The per-user files are written (no project: an empty active list)
        // and the socket is gone.
        EXPECT_EQ(ReadBytes(active), QByteArray());
        EXPECT_FALSE(QFileInfo::exists(socket));
    }
}

} // namespace
