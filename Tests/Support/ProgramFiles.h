#pragma once
// What the tests that start the real program share: where it is, how long
// they wait for it, and reading and writing the files it works on.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

inline const QString cProgram = QStringLiteral(TARNWICK_BIN_DIR "/tarnwick");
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
