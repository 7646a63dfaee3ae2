#include "IO/ShortcutResolver_y.h"

#include "IO/PIDL_y.h"
#include "IO/Path_y.h"
#include "Platform/Shell/LocalFile_y.h"

#include <QByteArrayView>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Internet shortcuts are a few lines; anything larger is no shortcut.
constexpr qsizetype cMaxShortcutSize = 65536;

// The file's bytes, or a null array when it cannot be read or is too large.
QByteArray ReadSmallFile(const QString &Path) {
    try {
        const int fd = LocalOpen(Path, O_RDONLY | O_NONBLOCK);
        QByteArray data;
        char buffer[8192];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0 || data.size() + n > cMaxShortcutSize) {
                ::close(fd);
                return n == 0 ? data : QByteArray();
            }
            data.append(buffer, n);
        }
    } catch (const std::exception &) {
        return QByteArray();
    }
}

// The value of "URL=" in the [InternetShortcut] section.
QString InternetShortcutURL(const QByteArray &Data) {
    bool inSection = false;
    const QByteArray text = Data.startsWith("\xEF\xBB\xBF") ? Data.mid(3) : Data;
    for (QByteArray line : text.split('\n')) {
        line = line.trimmed();
        if (line.startsWith('[')) {
            inSection = line.compare("[InternetShortcut]", Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (inSection && eq > 0 && line.left(eq).trimmed().compare("URL", Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(line.mid(eq + 1).trimmed());
    }
    return QString();
}

} // namespace

Ref<IyURL> GetShortcutTarget(const Ref<IyPIDL> &PIDL) {
    // Only a name with a shortcut's extension is worth making its path.
    const TyItemIDList items = PIDL->getItemIDList();
    if (items.isEmpty() || !(items.last().endsWith(u".lnk") || items.last().endsWith(u".url")))
        return nullptr;
    const QString ext = PIDL->getPath()->getParts({TyPathPart::pathFileExt});
    if (ext == u".lnk")
        return GetShellLinkTarget(PIDL);
    if (ext == u".url")
        return GetInternetShortcutTarget(PIDL);
    return nullptr;
}

Ref<IyURL> GetShellLinkTarget(const Ref<IyPIDL> &) { return nullptr; }

Ref<IyURL> GetInternetShortcutTarget(const Ref<IyPIDL> &PIDL) {
    const QString path = ItemIDListToPath(PIDL->getItemIDList());
    if (path.isEmpty())
        return nullptr;
    const QString url = InternetShortcutURL(ReadSmallFile(path));
    if (url.isEmpty())
        return nullptr;
    try {
        return New<CyURL>(url);
    } catch (const std::exception &) {
        return nullptr; // a text no URL value accepts is no target
    }
}
