// Shared main of every test binary: Qt's offscreen platform and a temporary
// per-user folder, so no test touches the real home or display.
#include <gtest/gtest.h>

#include "Collections/Quintle_y.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <cstdlib>
#include <unistd.h>

namespace {

// The program ends with code 0 even at a fatal stop; a test binary must not,
// or a test that meets an impossible state would count as passed. Death tests
// expect the program's own code, so their children keep it.
void FailTheTestBinary(const QString &Reason, const QString &StackTrace) {
    if (!GTEST_FLAG_GET(internal_run_death_test).empty())
        return;
    const QByteArray text = (Reason + QLatin1String("\n") + StackTrace + QLatin1String("\n")).toLocal8Bit();
    (void)!::write(2, text.constData(), size_t(text.size()));
    std::_Exit(EXIT_FAILURE);
}

} // namespace

int main(int argc, char **argv) {
    QTemporaryDir home;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const QByteArray base = home.path().toLocal8Bit();
    ::setenv("HOME", base.constData(), 1);
    ::setenv("XDG_DATA_HOME", (base + "/data").constData(), 1);
    ::setenv("XDG_CONFIG_HOME", (base + "/config").constData(), 1);
    ::setenv("XDG_CACHE_HOME", (base + "/cache").constData(), 1);
    // The runtime folder must exist and be private, as the session's would be.
    QDir().mkpath(home.path() + QStringLiteral("/runtime"));
    QFile::setPermissions(home.path() + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ::setenv("XDG_RUNTIME_DIR", (base + "/runtime").constData(), 1);
    ::setenv("TARNWICK_TEST_HOME", base.constData(), 1);
    // The JVM's signal-chaining library, linked in, looks up the real
    // sigaction at its first call. A QProcess child, which shares this
    // process's memory until it execs, resets SIGPIPE through it; were that
    // the first call, the lookup would run in the child and leave this
    // process's loader broken. The program installs its handlers at start;
    // here one query does it.
    struct sigaction current {};
    ::sigaction(SIGPIPE, nullptr, &current);
    ::testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    SetFatalStopHandler(&FailTheTestBinary);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
