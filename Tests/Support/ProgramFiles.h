#pragma once
// What the tests that start the real program share: where it is, how long
// they wait for it, a scratch per-user home for it, the started process, and
// reading and writing the files it works on.
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

inline const QString cProgram = TestBinPath("/tarnwick");
inline constexpr int cTimeoutMs = 60000;

inline QByteArray ReadBytes(const QString &Path) {
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline void WriteBytes(const QString &Path, const QByteArray &Bytes) {
    QDir().mkpath(QFileInfo(Path).absolutePath());
    QFile file(Path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << Path.toStdString();
    file.write(Bytes);
}

// A temporary home, data, configuration, cache and runtime folder for the
// program, the runtime one private as a session's is.
class TyProgramHome {
public:
    TyProgramHome() {
        for (const char *sub : {"home", "data", "config", "cache", "run"})
            QDir(_Dir.path()).mkpath(QLatin1String(sub));
        QFile::setPermissions(Path(QStringLiteral("run")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    bool isValid() const { return _Dir.isValid(); }
    QString Path(const QString &Relative) const { return _Dir.path() + u'/' + Relative; }
    // A file of the program's per-user folder.
    QString UserPath(const QString &Relative) const { return Path(QStringLiteral("data/Tarnwick 22/") + Relative); }
    // This process's environment pointing the program at these folders, on
    // the offscreen platform. Close, when given, is what TARNWICK_TEST_CLOSE
    // says: "stdin" (a "close" line closes the main window), or milliseconds.
    QProcessEnvironment Environment(const QString &Close = QString()) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), Path(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), Path(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Path(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), Path(QStringLiteral("cache")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Path(QStringLiteral("run")));
        if (Close.isEmpty())
            environment.remove(QStringLiteral("TARNWICK_TEST_CLOSE"));
        else
            environment.insert(QStringLiteral("TARNWICK_TEST_CLOSE"), Close);
        return environment;
    }

private:
    QTemporaryDir _Dir;
};

// The started program, killed when it still runs at the end; what it writes
// on standard error is collected.
class TyProgramRun {
public:
    TyProgramRun(const QProcessEnvironment &Environment, const QStringList &Arguments,
                 const QString &WorkingFolder = QString(), const QString &Program = cProgram) {
        _Process.setProcessEnvironment(Environment);
        if (!WorkingFolder.isEmpty())
            _Process.setWorkingDirectory(WorkingFolder);
        _Process.start(Program, Arguments);
    }
    ~TyProgramRun() {
        if (_Process.state() != QProcess::NotRunning) {
            _Process.kill();
            _Process.waitForFinished(5000);
        }
    }
    TyProgramRun(const TyProgramRun &) = delete;
    TyProgramRun &operator=(const TyProgramRun &) = delete;

    // Waits until standard error holds Text; false when the time or the
    // process ends first.
    bool WaitFor(const QString &Text) {
        QElapsedTimer timer;
        timer.start();
        while (!Stderr().contains(Text) && timer.elapsed() < cTimeoutMs && _Process.state() != QProcess::NotRunning)
            _Process.waitForReadyRead(100);
        return Stderr().contains(Text);
    }
    // The first whole line of standard error that starts with Start, once it
    // has ended; "" when the time or the process ends first.
    QString WaitForLine(const QString &Start) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < cTimeoutMs) {
            const qsizetype at = Stderr().indexOf(Start);
            const qsizetype end = at < 0 ? -1 : _Stderr.indexOf(u'\n', at);
            if (end > 0)
                return _Stderr.mid(at, end - at);
            if (_Process.state() == QProcess::NotRunning)
                break;
            _Process.waitForReadyRead(100);
        }
        return QString();
    }
    void Send(const QByteArray &Line) {
        _Process.write(Line + '\n');
        _Process.waitForBytesWritten(5000);
    }
    // Waits for the end; true when the process ended by itself with code 0.
    // True when the program ended by itself with Code (a fatal stop's code
    // for a crash).
    bool WaitExit(int Code = 0) {
        const bool finished = _Process.waitForFinished(cTimeoutMs);
        Stderr();
        return finished && _Process.exitStatus() == QProcess::NormalExit && _Process.exitCode() == Code;
    }
    qint64 Pid() const { return _Process.processId(); }
    // Standard error so far.
    const QString &Stderr() {
        _Stderr += QString::fromLocal8Bit(_Process.readAllStandardError());
        return _Stderr;
    }

private:
    QProcess _Process;
    QString _Stderr;
};
