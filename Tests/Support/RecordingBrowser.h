#pragma once
// A default web browser for one test: a script, installed in the current XDG
// folders as the desktop's handler of "https" under a known kind's desktop
// ID (firefox.desktop: no switches of its own), that writes the arguments it
// is started with to a file. What was there before comes back at the end.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <optional>
#include <utility>
#include <vector>

namespace testsupport {

class TyRecordingBrowser {
public:
    TyRecordingBrowser() {
        const QString script = _Folder.path() + QStringLiteral("/browser");
        Write(script, QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > '%1.part'\n"
                                     "mv '%1.part' '%1'\n")
                          .arg(Record()));
        QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
        Install(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/applications/firefox.desktop"),
                QStringLiteral("[Desktop Entry]\nType=Application\nName=Recording Browser\nExec=") + script +
                    QStringLiteral(" %u\n"));
        Install(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/mimeapps.list"),
                QStringLiteral("[Default Applications]\nx-scheme-handler/https=firefox.desktop\n"));
    }
    TyRecordingBrowser(const TyRecordingBrowser &) = delete;
    TyRecordingBrowser &operator=(const TyRecordingBrowser &) = delete;
    ~TyRecordingBrowser() {
        for (const auto &[path, old] : _Installed) {
            QFile::remove(path);
            if (old)
                Write(path, QString::fromUtf8(*old));
        }
    }

    // The arguments of the one start, waiting up to ten seconds for the
    // detached process; empty when it was not started.
    QStringList Arguments() const {
        QElapsedTimer timer;
        timer.start();
        while (!Started() && timer.elapsed() < 10000)
            QThread::msleep(20);
        QFile file(Record());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList arguments;
        for (const QByteArray &a : file.readAll().split('\0'))
            arguments << QString::fromUtf8(a);
        arguments.removeLast(); // after the last NUL
        return arguments;
    }
    bool Started() const { return QFileInfo::exists(Record()); }

private:
    QString Record() const { return _Folder.path() + QStringLiteral("/argv"); }

    static void Write(const QString &Path, const QString &Text) {
        QDir().mkpath(QFileInfo(Path).absolutePath());
        QFile file(Path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(Text.toUtf8());
    }

    void Install(const QString &Path, const QString &Text) {
        QFile old(Path);
        _Installed.emplace_back(Path, old.open(QIODevice::ReadOnly) ? std::optional(old.readAll()) : std::nullopt);
        Write(Path, Text);
    }

    QTemporaryDir _Folder;
    std::vector<std::pair<QString, std::optional<QByteArray>>> _Installed;
};

} // namespace testsupport
