/*
 * Waits on an inotify descriptor with a socket notifier and turns each kernel record into a call
 * of the handler that fits it. Watch and Unwatch keep two tables in step: one leads from the
 * kernel's watch descriptor to the folder, the other from the folder to its count. ReadEvents
 * looks records up in the first to rebuild full paths, then passes them as item ID lists to the
 * Do...Event methods, which call the handlers that are set. The two halves of a rename arrive as
 * separate records and are joined before anything is announced.
 */
#include "IO/ShellNotifier_y.h"

#include "Platform/Shell/LocalFile_y.h"

#include <QSocketNotifier>

#include <algorithm>

#include <cerrno>
#include <sys/inotify.h>
#include <unistd.h>
#include <vector>

namespace {

// Content changes, renames, attribute changes and finished writes in the
// folder, and the folder's own end.
constexpr uint32_t cWatchMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB | IN_CLOSE_WRITE |
                                IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR | IN_EXCL_UNLINK;

// Gives a folder one spelling as table key: "/home/a//" becomes "/home/a", while "/" has size 1
// and stays.
QString WithoutTrailingSlashes(const QString &Path) {
    QString p = Path;
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    return p;
}

Ref<IyPIDL> PIDLOf(const QString &Path) { return New<CyPIDL>(ItemIDListFromPath(Path)); }

// The test for a final slash matters for the root: "/" and "usr" give "/usr", not "//usr".
QString ChildPath(const QString &Folder, const char *Name) {
    return (Folder.endsWith(u'/') ? Folder : Folder + u'/') + LocalFileNameDecoded(Name);
}

} // namespace

CyShellNotifier::CyShellNotifier() {
    _Active = false;
    // ReadEvents reads until nothing is left, so the descriptor must not block; close-on-exec
    // keeps it out of programs started later.
    _ID = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (_ID < 0)
        throw QuintleException(int32_t(errno));
    _Window = new QSocketNotifier(_ID, QSocketNotifier::Read);
    QObject::connect(_Window, &QSocketNotifier::activated, [this] { ReadEvents(); });
    _Active = true;
}

CyShellNotifier::~CyShellNotifier() {
    _Active = false;
    // Must come before the descriptor is closed, since the notifier object outlives this
    // destructor and would go on polling that number.
    _Window->setEnabled(false);
    // The connected lambda holds a bare this, so no later signal may reach it.
    _Window->disconnect();
    // It may be delivering the very signal that released this object.
    _Window->deleteLater();
    ::close(_ID);
}

void CyShellNotifier::Watch(const QString &FolderPath) {
    const QString folder = WithoutTrailingSlashes(FolderPath);
    auto count = _WatchCounts.find(folder);
    if (count != _WatchCounts.end()) {
        // One kernel watch serves all callers of the same folder; only the count grows.
        ++count.value();
        return;
    }
    const int wd = ::inotify_add_watch(_ID, LocalFileName(folder).constData(), cWatchMask);
    if (wd < 0)
        RaiseLocalError(errno);
    // Entered only after the kernel accepted the watch, so a call that raises leaves both tables
    // unchanged.
    _Watches.insert(wd, folder);
    _WatchCounts.insert(folder, 1);
}

void CyShellNotifier::Unwatch(const QString &FolderPath) {
    const QString folder = WithoutTrailingSlashes(FolderPath);
    auto count = _WatchCounts.find(folder);
    // An unknown folder is ignored. With a count of 2 the first call leaves 1 and returns; the
    // second goes on to remove the watch.
    if (count == _WatchCounts.end() || --count.value() > 0)
        return;
    _WatchCounts.erase(count);
    for (auto it = _Watches.begin(); it != _Watches.end(); ++it)
        if (it.value() == folder) {
            ::inotify_rm_watch(_ID, it.key());
            // The kernel answers the removal with an IN_IGNORED record. With this entry gone
            // ReadEvents skips it, so it cannot clear the count of a folder watched anew.
            _Watches.erase(it);
            return;
        }
}

void CyShellNotifier::CallItem(const TyShellNotifierItemEvent &Handler, const Ref<IyPIDL> &PIDL) {
    if (Handler)
        Handler(Ref<IyShellNotifier>(this), PIDL);
}

void CyShellNotifier::DoAttributesEvent(const Ref<IyPIDL> &PIDL) { CallItem(_OnAttributes, PIDL); }
void CyShellNotifier::DoCreateEvent(const Ref<IyPIDL> &PIDL) { CallItem(_OnCreate, PIDL); }
void CyShellNotifier::DoDeleteEvent(const Ref<IyPIDL> &PIDL) { CallItem(_OnDelete, PIDL); }
void CyShellNotifier::DoMkDirEvent(const Ref<IyPIDL> &PIDL) { CallItem(_OnMkDir, PIDL); }
void CyShellNotifier::DoRmDirEvent(const Ref<IyPIDL> &PIDL) { CallItem(_OnRmDir, PIDL); }
void CyShellNotifier::DoUpdateDirEvent(const Ref<IyPIDL> &PIDL) { CallItem(_OnUpdateDir, PIDL); }

void CyShellNotifier::DoRenameFolderEvent(const Ref<IyPIDL> &PIDLFrom, const Ref<IyPIDL> &PIDLTo) {
    if (_OnRenameFolder)
        _OnRenameFolder(Ref<IyShellNotifier>(this), PIDLFrom, PIDLTo);
}

void CyShellNotifier::DoRenameItemEvent(const Ref<IyPIDL> &PIDLFrom, const Ref<IyPIDL> &PIDLTo) {
    if (_OnRenameItem)
        _OnRenameItem(Ref<IyShellNotifier>(this), PIDLFrom, PIDLTo);
}

// Tries the item's URL both without and with a final slash; a form that raises leaves its
// reference null, and the one that succeeded tells file from folder.
void CyShellNotifier::DoUpdateItemEvent(const Ref<IyPIDL> &PIDL) {
    const QString text = PIDL->getURL()->getToStr();
    Ref<IyPIDL> asFile, asFolder;
    try {
        asFile = New<CyPIDL>(Ref<IyURL>(New<CyURL>(text)));
    } catch (const std::exception &) {
        // Not a file URL; the folder form below is tried.
    }
    try {
        asFolder = New<CyPIDL>(Ref<IyURL>(New<CyURL>(text + u'/')));
    } catch (const std::exception &) {
        // Not a folder URL either; the other form (or none) is announced.
    }
    // An item of one kind still there; nothing for an item gone.
    if (bool(asFile) != bool(asFolder))
        CallItem(_OnUpdateItem, asFile ? asFile : asFolder);
}

void CyShellNotifier::ReadEvents() {
    if (!_Active)
        return;
    // A handler may release the last outside reference; this one keeps the object alive until the
    // loops below are done.
    const Ref<IyShellNotifier> self(this);
    struct TyMoved {
        uint32_t Cookie;
        QString Path;
        bool IsFolder;
    };
    // Declared outside the read loop, so the two halves of a rename still meet when they fall into
    // different reads.
    std::vector<TyMoved> moved;
    alignas(struct inotify_event) char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(_ID, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        for (ssize_t at = 0; at < n;) {
            const auto *event = reinterpret_cast<const struct inotify_event *>(buffer + at);
            // Advanced before the record is handled, so a continue or an exception below still
            // leads to the next one. The length covers the padded name: a 16-byte header with len
            // 16 moves on by 32.
            at += ssize_t(sizeof(struct inotify_event) + event->len);
            try {
                // An overflow record has descriptor -1, so it must be tested before the lookup,
                // which would drop it.
                if (event->mask & IN_Q_OVERFLOW) {
                    // Events were lost: every watched folder may have changed.
                    for (const QString &folder : _Watches)
                        DoUpdateDirEvent(PIDLOf(folder));
                    continue;
                }
                const auto watch = _Watches.find(event->wd);
                if (watch == _Watches.end())
                    continue;
                // A copy, because the entry may be erased below or by a handler while the path is
                // still needed.
                const QString folder = watch.value();
                if (event->mask & IN_IGNORED) {
                    _Watches.erase(watch);
                    // The kernel has ended this watch. Dropping the count lets a later Watch ask
                    // for a new one instead of merely counting.
                    _WatchCounts.remove(folder);
                    continue;
                }
                if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF)) {
                    DoRmDirEvent(PIDLOf(folder));
                    continue;
                }
                // A record without a name concerns the watched folder itself.
                const QString path = event->len ? ChildPath(folder, event->name) : folder;
                const bool isFolder = (event->mask & IN_ISDIR) != 0;
                if (event->mask & IN_CREATE)
                    isFolder ? DoMkDirEvent(PIDLOf(path)) : DoCreateEvent(PIDLOf(path));
                if (event->mask & IN_DELETE)
                    isFolder ? DoRmDirEvent(PIDLOf(path)) : DoDeleteEvent(PIDLOf(path));
                if (event->mask & IN_MOVED_FROM)
                    moved.push_back(TyMoved{event->cookie, path, isFolder});
                if (event->mask & IN_MOVED_TO) {
                    // The kernel gives both halves of one rename the same cookie.
                    auto from = std::find_if(moved.begin(), moved.end(),
                                             [event](const TyMoved &M) { return M.Cookie == event->cookie; });
                    if (from != moved.end()) {
                        // Built before the erase, which invalidates the iterator. Once erased, the
                        // old path is not announced again as deleted at the end.
                        const Ref<IyPIDL> old = PIDLOf(from->Path);
                        moved.erase(from);
                        isFolder ? DoRenameFolderEvent(old, PIDLOf(path)) : DoRenameItemEvent(old, PIDLOf(path));
                    } else {
                        // No first half was seen, as when the item comes from a folder that is not
                        // watched, so it counts as new here.
                        isFolder ? DoMkDirEvent(PIDLOf(path)) : DoCreateEvent(PIDLOf(path));
                    }
                }
                if (event->mask & IN_ATTRIB)
                    DoAttributesEvent(PIDLOf(path));
                // Comes when a file opened for writing is closed, so a long series of writes gives
                // one update.
                if (event->mask & IN_CLOSE_WRITE)
                    DoUpdateItemEvent(PIDLOf(path));
            } catch (const std::exception &) {
                // One notification that cannot be handled does not stop the others.
            }
        }
    }
    // Moved out of every watched folder: gone from here.
    for (const TyMoved &m : moved) {
        // Done only after the queue is read empty, since a matching second half could still have
        // followed until then.
        try {
            m.IsFolder ? DoRmDirEvent(PIDLOf(m.Path)) : DoDeleteEvent(PIDLOf(m.Path));
        } catch (const std::exception &) {
            // The item cannot be named any more; its views drop it on the next refresh.
        }
    }
}
