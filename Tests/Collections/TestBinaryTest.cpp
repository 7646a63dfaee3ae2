// The shared test main: a fatal stop outside a death test fails the binary.
#include "Collections/Quintle_y.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

// The test starts its own binary a second time with the variable set; the child takes the first
// branch and stops, the parent goes past it and judges how the child ended.
TEST(TestBinary, AFatalStopOutsideADeathTestFailsIt) {
    if (qEnvironmentVariableIsSet("TARNWICK_TEST_FATAL_STOP"))
        FatalStop(QStringLiteral("stopped on purpose"));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TARNWICK_TEST_FATAL_STOP"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=TestBinary.AFatalStopOutsideADeathTestFailsIt")});
    ASSERT_TRUE(child.waitForFinished(60000));
    // A normal exit rules out death by a signal; the nonzero code is what fails the binary.
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(child.exitCode(), 0);
    EXPECT_TRUE(child.readAllStandardError().contains("stopped on purpose"));
}
