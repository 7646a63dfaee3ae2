#pragma once
// Resident memory of the benchmark process, for benches that report bytes per
// byte of input.

#include <QByteArray>
#include <QFile>

#include <cstdint>
#include <cstring>

// The current ("VmRSS") or peak since the last reset ("VmHWM") resident
// memory from /proc/self/status, in bytes; -1 when it cannot be read.
inline int64_t ResidentBytes(const char *Field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(Field))
            return line.mid(qsizetype(std::strlen(Field)) + 1).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// Starts a new peak at the current resident memory.
inline void ResetPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}
