/*
 * Reads a file's time stamps through statx and converts them to local date-times, and builds the
 * user-agent text from the application info.
 */
#include "System/FileInfo_y.h"

#include "System/ApplicationInfo_y.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace {

Ref<IyLocalDateTime> LocalOf(const struct statx_timestamp &T) {
    TyFileTime utc{};
    utc.tv_sec = time_t(T.tv_sec);
    utc.tv_nsec = long(T.tv_nsec);
    return New<CyUTCDateTime>(utc)->ToLocalDateTime();
}

// Nanoseconds count only when the seconds are equal: 5 s 900 ns comes before 6 s 100 ns.
bool Earlier(const struct statx_timestamp &A, const struct statx_timestamp &B) {
    return A.tv_sec < B.tv_sec || (A.tv_sec == B.tv_sec && A.tv_nsec < B.tv_nsec);
}

} // namespace

bool GetFileTimes(const QString &Path, Ref<IyLocalDateTime> &Created, Ref<IyLocalDateTime> &LastAccessed,
                  Ref<IyLocalDateTime> &LastWritten) {
    try {
        struct statx st {};
        const QByteArray path = Path.toLocal8Bit();
        if (path.isEmpty() ||
            ::statx(AT_FDCWD, path.constData(), 0, STATX_ATIME | STATX_MTIME | STATX_CTIME | STATX_BTIME, &st) != 0)
            return false;
        struct statx_timestamp created = st.stx_btime;
        // The mask tells whether the file system supplied a birth time. Without one, a change at
        // 100 s and a write at 90 s give 90 s.
        if (!(st.stx_mask & STATX_BTIME))
            created = Earlier(st.stx_ctime, st.stx_mtime) ? st.stx_ctime : st.stx_mtime;
        // The outputs are assigned only after statx succeeded, so a missing file leaves them as
        // they were.
        Created = LocalOf(created);
        LastAccessed = LocalOf(st.stx_atime);
        LastWritten = LocalOf(st.stx_mtime);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

QString GetUserAgent() {
    const Ref<IyApplicationInfo> info = ApplicationInfo();
    return info->getName() + QLatin1Char('/') + info->getVersion({TyVersionInfo::viMajor});
}
