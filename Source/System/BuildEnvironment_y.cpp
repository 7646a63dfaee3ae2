#include "System/BuildEnvironment_y.h"

#include <QFile>

#include <sys/stat.h>

TyDateTime UnixTimeToDateTime(Int64 Seconds) { return double(Seconds) / 86400.0 + 25569.0; }

Ref<IyUTCDateTime> CyBuildEnvironment::GetBuiltUTCDateTime() {
    struct stat st {};
    if (::stat("/proc/self/exe", &st) != 0)
        return New<CyUTCDateTime>(UnixTimeToDateTime(0));
    return New<CyUTCDateTime>(UnixTimeToDateTime(Int64(st.st_mtim.tv_sec)));
}

bool StatusTextShowsTracer(const QByteArray &StatusText) {
    for (const QByteArray &line : StatusText.split('\n'))
        if (line.startsWith("TracerPid:"))
            return line.mid(10).trimmed().toLongLong() != 0;
    return false;
}

bool CyBuildEnvironment::IsRunningWithDebugger() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    return StatusTextShowsTracer(status.readAll());
}

Ref<IyBuildEnvironment> BuildEnvironment() {
    static Ref<IyBuildEnvironment> environment = New<CyBuildEnvironment>();
    return environment;
}
