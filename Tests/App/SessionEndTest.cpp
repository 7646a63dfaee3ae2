// The end of a session: a started program given SIGTERM or SIGHUP shuts down
// in order, as when its main window is closed: it saves its per-user files,
// removes its DDE socket and ends with code 0.
#include "Support/ProgramFiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <csignal>

namespace {

TEST(SessionEnd, ASignalShutsTheProgramDownInOrder) {
    ASSERT_TRUE(QFileInfo(cProgram).isExecutable()) << "build the program first: " << cProgram.toStdString();
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        const TyProgramHome home;
        const auto path = [&](const char *Relative) { return home.Path(QLatin1String(Relative)); };
        // Only to hear that the loop runs; nothing is ever sent to close it.
        TyProgramRun process(home.Environment(QStringLiteral("stdin")), {});
        process.WaitFor(QStringLiteral("Tarnwick running"));
        QString err = process.Stderr();
        ASSERT_TRUE(err.contains(QStringLiteral("Tarnwick running"))) << err.toStdString();
        const QString socket = path("run/Tarnwick 22/Tarnwick");
        ASSERT_TRUE(QFileInfo::exists(socket));
        const QString active = path("data/Tarnwick 22/Projects/Active.txt");
        QFile::remove(active);

        ASSERT_EQ(::kill(pid_t(process.Pid()), signal), 0);
        ASSERT_TRUE(process.WaitExit()) << process.Stderr().toStdString();
        err = process.Stderr();
        EXPECT_TRUE(err.contains(QStringLiteral("Tarnwick exiting, last of application: yes"))) << err.toStdString();
        // The per-user files are written (no project: an empty active list)
        // and the socket is gone.
        EXPECT_EQ(ReadBytes(active), QByteArray());
        EXPECT_FALSE(QFileInfo::exists(socket));
    }
}

} // namespace
