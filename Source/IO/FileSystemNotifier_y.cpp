#include "IO/FileSystemNotifier_y.h"

#include "Collections/ResourceStrings_y.h"
#include "IO/FileSystemShell_y.h"
#include "Services/XYZ30_y.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QVariant>

#include <algorithm>
#include <mutex>

namespace {

UInt64 KeyOf(TyWindowHandle Wnd) { return UInt64(reinterpret_cast<uintptr_t>(Wnd)); }

// A window inside a widget is shown as long as that widget is (read through
// the widget's property, so that this floor needs no widgets of its own).
bool IsWindowVisible(const QObject *Wnd) {
    for (const QObject *o = Wnd; o; o = o->parent())
        if (o->isWidgetType())
            return o->property("visible").toBool();
    return true;
}

// The live windows by key: a window destroyed without Remove is skipped.
QHash<UInt64, QPointer<QObject>> &LiveWindows() {
    static QHash<UInt64, QPointer<QObject>> windows;
    return windows;
}

// The notice posted at once owns its URL until it has been delivered.
void PostNotice(TyWindowHandle Wnd, const Ref<IyURL> &URL) {
    QMetaObject::invokeMethod(
        Wnd, [Wnd, URL] { SendWindowMessage(Wnd, cFileSystemNotifyMessage, 0, intptr_t(URL.get())); },
        Qt::QueuedConnection);
}

} // namespace

CyFileSystemNotifier::CyFileSystemNotifier() {
    _Timer = New<CyTimer>();
    _Timer->setEnabled(true);
    _Timer->setInterval(cFileSystemNotifyDelayMS);
    _Timer->setOnTimeOut([this](const Ref<IyTimer> &Sender) { TimeOutEvent(Sender); });
    _Listeners = New<CyFastNativeUIntClub>();
    _ShellNotifier = New<CyShellNotifier>();
    using std::placeholders::_1;
    using std::placeholders::_2;
    using std::placeholders::_3;
    _ShellNotifier->setOnAttributes(std::bind(&CyFileSystemNotifier::ShellNotifierAttributesEvent, this, _1, _2));
    _ShellNotifier->setOnCreate(std::bind(&CyFileSystemNotifier::ShellNotifierCreateEvent, this, _1, _2));
    _ShellNotifier->setOnDelete(std::bind(&CyFileSystemNotifier::ShellNotifierDeleteEvent, this, _1, _2));
    _ShellNotifier->setOnMkDir(std::bind(&CyFileSystemNotifier::ShellNotifierMkDirEvent, this, _1, _2));
    _ShellNotifier->setOnRenameFolder(
        std::bind(&CyFileSystemNotifier::ShellNotifierRenameFolderEvent, this, _1, _2, _3));
    _ShellNotifier->setOnRenameItem(std::bind(&CyFileSystemNotifier::ShellNotifierRenameItemEvent, this, _1, _2, _3));
    _ShellNotifier->setOnRmDir(std::bind(&CyFileSystemNotifier::ShellNotifierRmDirEvent, this, _1, _2));
    _ShellNotifier->setOnUpdateDir(std::bind(&CyFileSystemNotifier::ShellNotifierUpdateDirEvent, this, _1, _2));
    _ShellNotifier->setOnUpdateItem(std::bind(&CyFileSystemNotifier::ShellNotifierUpdateItemEvent, this, _1, _2));
}

CyFileSystemNotifier::~CyFileSystemNotifier() {
    _Timer->setOnTimeOut(nullptr);
    _Timer->setEnabled(false);
    for (auto set : {&IyShellNotifier::setOnAttributes, &IyShellNotifier::setOnCreate, &IyShellNotifier::setOnDelete,
                     &IyShellNotifier::setOnMkDir, &IyShellNotifier::setOnRmDir, &IyShellNotifier::setOnUpdateDir,
                     &IyShellNotifier::setOnUpdateItem})
        ((*_ShellNotifier).*set)(nullptr);
    _ShellNotifier->setOnRenameFolder(nullptr);
    _ShellNotifier->setOnRenameItem(nullptr);
}

void CyFileSystemNotifier::Add(TyWindowHandle Wnd) {
    if (!Wnd)
        return;
    _Listeners->setIsMember(KeyOf(Wnd), true);
    LiveWindows().insert(KeyOf(Wnd), QPointer<QObject>(Wnd));
}

void CyFileSystemNotifier::Remove(TyWindowHandle Wnd) {
    _Listeners->setIsMember(KeyOf(Wnd), false);
    LiveWindows().remove(KeyOf(Wnd));
}

TyWindowHandle CyFileSystemNotifier::getListener(int32_t Index) {
    return reinterpret_cast<TyWindowHandle>(uintptr_t(_Listeners->getValues(Index)));
}

void CyFileSystemNotifier::Send(const Ref<IyURL> &URL, TyWindowHandle Wnd) {
    if (!CyXYZ30::IsMainThread() || !URL)
        return;
    const Ref<IyFastNativeUIntClub> windows = New<CyFastNativeUIntClub>();
    if (Wnd)
        windows->setIsMember(KeyOf(Wnd), true);
    _Delay.push_back(TyNotice{URL, windows});
    if (Wnd)
        PostNotice(Wnd, URL);
    // Delivered 2,000 ms after the last notice.
    _Timer->setEnabled(false);
    _Timer->setEnabled(true);
}

void CyFileSystemNotifier::Flush() {
    while (!_Delay.empty()) {
        const TyNotice taken = _Delay.front();
        _Delay.erase(_Delay.begin());
        // A later notice of the same folder takes this one's windows along.
        auto later = std::find_if(_Delay.begin(), _Delay.end(),
                                  [&taken](const TyNotice &N) { return N.URL->IsSameAsObject(taken.URL); });
        if (later != _Delay.end()) {
            for (int32_t i = 0; i < taken.Windows->getCount(); ++i)
                later->Windows->setIsMember(taken.Windows->getValues(i), true);
            continue;
        }
        std::vector<UInt64> listeners;
        for (int32_t i = 0; i < _Listeners->getCount(); ++i)
            listeners.push_back(_Listeners->getValues(i));
        for (const UInt64 key : listeners) {
            const QPointer<QObject> window = LiveWindows().value(key);
            if (!window || !_Listeners->getIsMember(key) || !IsWindowVisible(window))
                continue;
            SendWindowMessage(window, cFileSystemNotifyMessage, taken.Windows->getIsMember(key) ? 1 : 0,
                              intptr_t(taken.URL.get()));
        }
    }
}

void CyFileSystemNotifier::Watch(const Ref<IyURL> &FolderURL) {
    if (FolderURL && FolderURL->getIsLocal() && FolderURL->getIsFolder())
        _ShellNotifier->Watch(CyShellFileSystem::LocalPathOf(FolderURL));
}

void CyFileSystemNotifier::Unwatch(const Ref<IyURL> &FolderURL) {
    if (FolderURL && FolderURL->getIsLocal() && FolderURL->getIsFolder())
        _ShellNotifier->Unwatch(CyShellFileSystem::LocalPathOf(FolderURL));
}

void CyFileSystemNotifier::SendParent(const Ref<IyPIDL> &PIDL) {
    Send(PIDL->getHost()->Add(PIDL->getNodes()->getAllButLast())->getURL(), nullptr);
}

void CyFileSystemNotifier::SendRename(const Ref<IyPIDL> &PIDLFrom, const Ref<IyPIDL> &PIDLTo) {
    const Ref<IyPIDL> from = PIDLFrom->getHost()->Add(PIDLFrom->getNodes()->getAllButLast());
    const Ref<IyPIDL> to = PIDLTo->getHost()->Add(PIDLTo->getNodes()->getAllButLast());
    Send(from->getURL(), nullptr);
    if (!from->IsSameAsObject(to))
        Send(to->getURL(), nullptr);
}

void CyFileSystemNotifier::ShellNotifierAttributesEvent(const Ref<IyShellNotifier> &, const Ref<IyPIDL> &) {}

void CyFileSystemNotifier::ShellNotifierCreateEvent(const Ref<IyShellNotifier> &, const Ref<IyPIDL> &PIDL) {
    SendParent(PIDL);
}

void CyFileSystemNotifier::ShellNotifierDeleteEvent(const Ref<IyShellNotifier> &, const Ref<IyPIDL> &PIDL) {
    SendParent(PIDL);
}

void CyFileSystemNotifier::ShellNotifierMkDirEvent(const Ref<IyShellNotifier> &, const Ref<IyPIDL> &PIDL) {
    SendParent(PIDL);
}

void CyFileSystemNotifier::ShellNotifierRmDirEvent(const Ref<IyShellNotifier> &, const Ref<IyPIDL> &PIDL) {
    SendParent(PIDL);
}

void CyFileSystemNotifier::ShellNotifierRenameFolderEvent(const Ref<IyShellNotifier> &, const Ref<IyPIDL> &PIDLFrom,
                                                          const Ref<IyPIDL> &PIDLTo) {
    SendRename(PIDLFrom, PIDLTo);
}

void CyFileSystemNotifier::ShellNotifierRenameItemEvent(const Ref<IyShellNotifier> &, const Ref<IyPIDL> &PIDLFrom,
                                                        const Ref<IyPIDL> &PIDLTo) {
    SendRename(PIDLFrom, PIDLTo);
}

void CyFileSystemNotifier::ShellNotifierUpdateDirEvent(const Ref<IyShellNotifier> &, const Ref<IyPIDL> &PIDL) {
    Send(PIDL->getURL(), nullptr);
}

void CyFileSystemNotifier::ShellNotifierUpdateItemEvent(const Ref<IyShellNotifier> &, const Ref<IyPIDL> &PIDL) {
    if (PIDL->getIsFile())
        SendParent(PIDL);
    else
        Send(PIDL->getURL(), nullptr);
}

void CyFileSystemNotifier::TimeOutEvent(const Ref<IyTimer> &) { Flush(); }

// ---------------------------------------------------------------------------

namespace {

std::mutex gLock;
Ref<IyFileSystemNotifier> gNotifier;

} // namespace

Ref<IyFileSystemNotifier> FileSystemNotifier() {
    std::lock_guard guard(gLock);
    if (!gNotifier) {
        if (!CyXYZ30::IsMainThread())
            throw QuintleException(
                RESOURCE_STRING("FileSystemNotifier_y", "The file-system notifier is made on the UI thread only."));
        gNotifier = New<CyFileSystemNotifier>();
        // Its timer and socket go before the application does.
        qAddPostRoutine([] {
            Ref<IyFileSystemNotifier> last;
            std::lock_guard guard(gLock);
            last = std::move(gNotifier);
        });
    }
    return gNotifier;
}

void FileSystemNotifierSend(const Ref<IyURL> &URL, TyWindowHandle Wnd) {
    if (!CyXYZ30::IsMainThread())
        return;
    try {
        FileSystemNotifier()->Send(URL, Wnd);
    } catch (const std::exception &) {
        // A change notice is a courtesy to open views; the change itself is done.
    }
}
