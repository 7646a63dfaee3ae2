#pragma once
// Changes made to watched folders by any program, heard through the kernel's
// inotify and turned into nine events that carry the item ID lists of the
// items concerned. A folder is heard of while it is watched (Watch/Unwatch,
// counted); the events come on the thread that made the notifier, from its
// event loop.

#include "IO/PIDL_y.h"

#include <QHash>
#include <QString>

#include <functional>

class QSocketNotifier;
class IyShellNotifier;

using TyShellNotifierItemEvent = std::function<void(const Ref<IyShellNotifier> &Sender, const Ref<IyPIDL> &PIDL)>;
using TyShellNotifierRenameEvent =
    std::function<void(const Ref<IyShellNotifier> &Sender, const Ref<IyPIDL> &PIDLFrom, const Ref<IyPIDL> &PIDLTo)>;
using TyShellNotifierAttributesEvent = TyShellNotifierItemEvent;
using TyShellNotifierCreateEvent = TyShellNotifierItemEvent;
using TyShellNotifierDeleteEvent = TyShellNotifierItemEvent;
using TyShellNotifierMkDirEvent = TyShellNotifierItemEvent;
using TyShellNotifierRenameFolderEvent = TyShellNotifierRenameEvent;
using TyShellNotifierRenameItemEvent = TyShellNotifierRenameEvent;
using TyShellNotifierRmDirEvent = TyShellNotifierItemEvent;
using TyShellNotifierUpdateDirEvent = TyShellNotifierItemEvent;
using TyShellNotifierUpdateItemEvent = TyShellNotifierItemEvent;

class IyShellNotifier : public virtual IyObject {
public:
    virtual TyShellNotifierAttributesEvent getOnAttributes() = 0;
    virtual void setOnAttributes(const TyShellNotifierAttributesEvent &Handler) = 0;
    virtual TyShellNotifierCreateEvent getOnCreate() = 0;
    virtual void setOnCreate(const TyShellNotifierCreateEvent &Handler) = 0;
    virtual TyShellNotifierDeleteEvent getOnDelete() = 0;
    virtual void setOnDelete(const TyShellNotifierDeleteEvent &Handler) = 0;
    virtual TyShellNotifierMkDirEvent getOnMkDir() = 0;
    virtual void setOnMkDir(const TyShellNotifierMkDirEvent &Handler) = 0;
    virtual TyShellNotifierRenameFolderEvent getOnRenameFolder() = 0;
    virtual void setOnRenameFolder(const TyShellNotifierRenameFolderEvent &Handler) = 0;
    virtual TyShellNotifierRenameItemEvent getOnRenameItem() = 0;
    virtual void setOnRenameItem(const TyShellNotifierRenameItemEvent &Handler) = 0;
    virtual TyShellNotifierRmDirEvent getOnRmDir() = 0;
    virtual void setOnRmDir(const TyShellNotifierRmDirEvent &Handler) = 0;
    virtual TyShellNotifierUpdateDirEvent getOnUpdateDir() = 0;
    virtual void setOnUpdateDir(const TyShellNotifierUpdateDirEvent &Handler) = 0;
    virtual TyShellNotifierUpdateItemEvent getOnUpdateItem() = 0;
    virtual void setOnUpdateItem(const TyShellNotifierUpdateItemEvent &Handler) = 0;
    // Starts (or counts once more) watching the content of a local folder;
    // a folder that cannot be watched raises.
    virtual void Watch(const QString &FolderPath) = 0;
    // Stops when every Watch of the folder has its Unwatch.
    virtual void Unwatch(const QString &FolderPath) = 0;
};

class CyShellNotifier : public CyObject, public virtual IyShellNotifier {
public:
    // Raises QuintleException with the system's message when the kernel
    // gives no notification instance.
    CyShellNotifier();
    ~CyShellNotifier() override;

    TyShellNotifierAttributesEvent getOnAttributes() override { return _OnAttributes; }
    void setOnAttributes(const TyShellNotifierAttributesEvent &Handler) override { _OnAttributes = Handler; }
    TyShellNotifierCreateEvent getOnCreate() override { return _OnCreate; }
    void setOnCreate(const TyShellNotifierCreateEvent &Handler) override { _OnCreate = Handler; }
    TyShellNotifierDeleteEvent getOnDelete() override { return _OnDelete; }
    void setOnDelete(const TyShellNotifierDeleteEvent &Handler) override { _OnDelete = Handler; }
    TyShellNotifierMkDirEvent getOnMkDir() override { return _OnMkDir; }
    void setOnMkDir(const TyShellNotifierMkDirEvent &Handler) override { _OnMkDir = Handler; }
    TyShellNotifierRenameFolderEvent getOnRenameFolder() override { return _OnRenameFolder; }
    void setOnRenameFolder(const TyShellNotifierRenameFolderEvent &Handler) override { _OnRenameFolder = Handler; }
    TyShellNotifierRenameItemEvent getOnRenameItem() override { return _OnRenameItem; }
    void setOnRenameItem(const TyShellNotifierRenameItemEvent &Handler) override { _OnRenameItem = Handler; }
    TyShellNotifierRmDirEvent getOnRmDir() override { return _OnRmDir; }
    void setOnRmDir(const TyShellNotifierRmDirEvent &Handler) override { _OnRmDir = Handler; }
    TyShellNotifierUpdateDirEvent getOnUpdateDir() override { return _OnUpdateDir; }
    void setOnUpdateDir(const TyShellNotifierUpdateDirEvent &Handler) override { _OnUpdateDir = Handler; }
    TyShellNotifierUpdateItemEvent getOnUpdateItem() override { return _OnUpdateItem; }
    void setOnUpdateItem(const TyShellNotifierUpdateItemEvent &Handler) override { _OnUpdateItem = Handler; }
    void Watch(const QString &FolderPath) override;
    void Unwatch(const QString &FolderPath) override;

    virtual void DoAttributesEvent(const Ref<IyPIDL> &PIDL);
    virtual void DoCreateEvent(const Ref<IyPIDL> &PIDL);
    virtual void DoDeleteEvent(const Ref<IyPIDL> &PIDL);
    virtual void DoMkDirEvent(const Ref<IyPIDL> &PIDL);
    virtual void DoRenameFolderEvent(const Ref<IyPIDL> &PIDLFrom, const Ref<IyPIDL> &PIDLTo);
    virtual void DoRenameItemEvent(const Ref<IyPIDL> &PIDLFrom, const Ref<IyPIDL> &PIDLTo);
    virtual void DoRmDirEvent(const Ref<IyPIDL> &PIDL);
    virtual void DoUpdateDirEvent(const Ref<IyPIDL> &PIDL);
    // Asks again what the item is now; an item gone since gives no event.
    virtual void DoUpdateItemEvent(const Ref<IyPIDL> &PIDL);

    // Reads and handles the kernel's pending events (the socket notifier
    // calls it); an exception while handling one is absorbed.
    void ReadEvents();

private:
    void CallItem(const TyShellNotifierItemEvent &Handler, const Ref<IyPIDL> &PIDL);

    bool _Active = false;
    int _ID = -1;
    QSocketNotifier *_Window = nullptr;
    // Watch descriptor to folder path, and each folder's watch count.
    QHash<int, QString> _Watches;
    QHash<QString, int> _WatchCounts;
    TyShellNotifierAttributesEvent _OnAttributes;
    TyShellNotifierCreateEvent _OnCreate;
    TyShellNotifierDeleteEvent _OnDelete;
    TyShellNotifierMkDirEvent _OnMkDir;
    TyShellNotifierRenameFolderEvent _OnRenameFolder;
    TyShellNotifierRenameItemEvent _OnRenameItem;
    TyShellNotifierRmDirEvent _OnRmDir;
    TyShellNotifierUpdateDirEvent _OnUpdateDir;
    TyShellNotifierUpdateItemEvent _OnUpdateItem;
};
