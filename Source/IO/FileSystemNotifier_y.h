#pragma once
// Tells the windows that show folders when a folder's content changed, by the
// program (the registry sends a notice after every change it makes) or by any
// other program (in the folders being watched). Notices are queued; 2,000 ms
// after the last one each changed folder is delivered once, at the place of
// its last notice, to every registered window that is visible.
//
// A listener is a message window (AllocateWindowHandle). It receives
// cFileSystemNotifyMessage (WM_USER + 2): LParam is the address of the
// IyURL of the changed folder, valid during the message (a listener that
// keeps it takes its own reference); WParam is 1 when this window caused
// the change and was told at once, else 0. A window counts as hidden when it
// is, or lies inside, a QWidget that is not visible.
//
// Everything here works on the UI thread only; notices sent from other
// threads are dropped.

#include "Collections/Fast/FastClub_y.h"
#include "IO/ShellNotifier_y.h"
#include "IO/URL_y.h"
#include "Services/Timer_y.h"
#include "Services/WindowHandle_y.h"

#include <vector>

inline constexpr uint32_t cFileSystemNotifyMessage = 0x400 + 2;
inline constexpr Cardinal cFileSystemNotifyDelayMS = 2000;

class IyFileSystemNotifier : public virtual IyObject {
public:
    virtual void Add(TyWindowHandle Wnd) = 0;
    virtual void Remove(TyWindowHandle Wnd) = 0;
    // Queues a notice that the content of the folder URL changed; Wnd (the
    // window that caused it, or null) is told at once.
    virtual void Send(const Ref<IyURL> &URL, TyWindowHandle Wnd) = 0;
    // Delivers every queued notice now.
    virtual void Flush() = 0;
    virtual int32_t getCount() = 0;
    // In ascending order of the handle value.
    virtual TyWindowHandle getListener(int32_t Index) = 0;
    // Hear of changes that other programs make in a local folder while it is
    // shown (counted: every Watch needs its Unwatch). Other URLs are ignored.
    virtual void Watch(const Ref<IyURL> &FolderURL) = 0;
    virtual void Unwatch(const Ref<IyURL> &FolderURL) = 0;
};

class CyFileSystemNotifier : public CyObject, public virtual IyFileSystemNotifier {
public:
    // UI thread only.
    CyFileSystemNotifier();
    ~CyFileSystemNotifier() override;

    void Add(TyWindowHandle Wnd) override;
    void Remove(TyWindowHandle Wnd) override;
    void Send(const Ref<IyURL> &URL, TyWindowHandle Wnd) override;
    void Flush() override;
    int32_t getCount() override { return _Listeners->getCount(); }
    TyWindowHandle getListener(int32_t Index) override;
    void Watch(const Ref<IyURL> &FolderURL) override;
    void Unwatch(const Ref<IyURL> &FolderURL) override;

    void ShellNotifierAttributesEvent(const Ref<IyShellNotifier> &Sender, const Ref<IyPIDL> &PIDL);
    void ShellNotifierCreateEvent(const Ref<IyShellNotifier> &Sender, const Ref<IyPIDL> &PIDL);
    void ShellNotifierDeleteEvent(const Ref<IyShellNotifier> &Sender, const Ref<IyPIDL> &PIDL);
    void ShellNotifierMkDirEvent(const Ref<IyShellNotifier> &Sender, const Ref<IyPIDL> &PIDL);
    void ShellNotifierRenameFolderEvent(const Ref<IyShellNotifier> &Sender, const Ref<IyPIDL> &PIDLFrom,
                                        const Ref<IyPIDL> &PIDLTo);
    void ShellNotifierRenameItemEvent(const Ref<IyShellNotifier> &Sender, const Ref<IyPIDL> &PIDLFrom,
                                      const Ref<IyPIDL> &PIDLTo);
    void ShellNotifierRmDirEvent(const Ref<IyShellNotifier> &Sender, const Ref<IyPIDL> &PIDL);
    void ShellNotifierUpdateDirEvent(const Ref<IyShellNotifier> &Sender, const Ref<IyPIDL> &PIDL);
    void ShellNotifierUpdateItemEvent(const Ref<IyShellNotifier> &Sender, const Ref<IyPIDL> &PIDL);
    void TimeOutEvent(const Ref<IyTimer> &Sender);

private:
    struct TyNotice {
        Ref<IyURL> URL;
        Ref<IyFastNativeUIntClub> Windows;
    };
    void SendParent(const Ref<IyPIDL> &PIDL);
    void SendRename(const Ref<IyPIDL> &PIDLFrom, const Ref<IyPIDL> &PIDLTo);

    std::vector<TyNotice> _Delay;
    Ref<IyTimer> _Timer;
    Ref<IyFastNativeUIntClub> _Listeners;
    Ref<IyShellNotifier> _ShellNotifier;
};

// The process-wide notifier, made on first use, which must come from the UI
// thread.
Ref<IyFileSystemNotifier> FileSystemNotifier();
// Sends a notice through the process-wide notifier when called on the UI
// thread; does nothing elsewhere and never raises (a change already made is
// not turned into a failure by its notice).
void FileSystemNotifierSend(const Ref<IyURL> &URL, TyWindowHandle Wnd);
