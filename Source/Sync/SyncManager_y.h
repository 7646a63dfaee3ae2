#pragma once
// The view synchronisation as the editor groups reach it: which editor page
// is open, shown or hidden, keyed by the page's GUID. While a page is shown
// it runs validate-as-you-type for that page's editor and error bar, and one
// view-synchronisation thread that keeps the page's outline and attributes
// in step with the editor; the inspector windows' page stacks get a page per
// editor page shown.

#include "Collections/Quintle_y.h"

#include <memory>

class TySyncThread;

class IySyncManager : public virtual IyObject {
public:
    virtual void OpenEditor(const QString &GUID) = 0;
    virtual void CloseEditor(const QString &GUID) = 0;
    // The empty GUID: no editor is shown.
    virtual void ShowEditor(const QString &GUID) = 0;
    virtual void HideEditor(const QString &GUID) = 0;
    // ActualSync: whether a synchronisation ran and was stopped; hand it back
    // to StartSynchronizing, which restarts only then.
    virtual void StopSynchronizing(bool &ActualSync) = 0;
    virtual void StartSynchronizing(bool ActualSync) = 0;
    // The GUID of the active editor page, empty when none.
    virtual QString getActivePageGUID() = 0;
};

class CySyncManager : public CyObject, public virtual IySyncManager {
public:
    CySyncManager();
    ~CySyncManager() override;
    void OpenEditor(const QString &) override {}
    void CloseEditor(const QString &GUID) override;
    // Taking up a page starts its synchronisation, which reads the
    // transformation scenarios afresh.
    void ShowEditor(const QString &GUID) override;
    void HideEditor(const QString &GUID) override;
    void StopSynchronizing(bool &ActualSync) override;
    void StartSynchronizing(bool ActualSync) override;
    QString getActivePageGUID() override { return _ActivePageGUID; }
    // Validate-as-you-type and the view thread run for the active page.
    bool getSynchronizing() const { return _Synchronizing; }
    // The view thread, while one runs (tests).
    TySyncThread *getSyncThread() const { return _SyncThread.get(); }

private:
    // Starts validating the active page's document, when it has one.
    void Start();
    void Stop();

    QString _ActivePageGUID;
    std::unique_ptr<TySyncThread> _SyncThread;
    bool _Synchronizing = false;
    bool _RetryPending = false;
};

// The process-wide manager, made on first use.
Ref<IySyncManager> SyncManager();
// Tests put a recorder in its place; none gives the default back.
void SetSyncManager(const Ref<IySyncManager> &Manager);

// Validation ends with the event loop, before the windows that hold its
// editors go: the module list installs this at start-up and undoes it at the
// end, releasing both process-wide managers.
void InitializeSynchronization();
void FinalizeSynchronization();
