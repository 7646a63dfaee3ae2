#include "Sync/SyncManager_y.h"

#include "Sync/SyncManager30_y.h"
#include "System/Command_xI.h"
#include "Windows/Controls/PageControl_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "XMLProcessor/Queen_y.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

// The editor and error bar of the open document on the page GUID; false when
// no document is on it (yet).
bool FindPage(const QString &GUID, TxEditor *&Editor, TyXMLErrorBar *&XMLErrorBar) {
    if (GUID.isEmpty() || !FilesAssigned())
        return false;
    const Ref<IxFiles> files = Files();
    for (int32_t i = 1; i <= files->getCount(); ++i) {
        const Ref<IxFile> file = files->getFiles(i);
        TPageW *page = file->getPage();
        if (page && page->getGUID() == GUID) {
            Editor = file->getEditor();
            XMLErrorBar = file->getXMLErrorBar();
            return Editor;
        }
    }
    return false;
}

} // namespace

void CySyncManager::ShowEditor(const QString &GUID) {
    if (GUID == _ActivePageGUID && _Synchronizing)
        return;
    Stop();
    _ActivePageGUID = GUID;
    if (!GUID.isEmpty())
        ClearQueenXSLTScenarioCache();
    Start();
}

void CySyncManager::CloseEditor(const QString &GUID) {
    if (GUID != _ActivePageGUID)
        return;
    Stop();
    _ActivePageGUID.clear();
}

void CySyncManager::HideEditor(const QString &GUID) {
    if (GUID.isEmpty() || GUID != _ActivePageGUID)
        return;
    Stop();
    _ActivePageGUID.clear();
}

void CySyncManager::StopSynchronizing(bool &ActualSync) {
    ActualSync = _Synchronizing;
    Stop();
}

void CySyncManager::StartSynchronizing(bool ActualSync) {
    if (ActualSync)
        Start();
}

void CySyncManager::Start() {
    if (_Synchronizing)
        return;
    TxEditor *editor = nullptr;
    TyXMLErrorBar *bar = nullptr;
    if (!FindPage(_ActivePageGUID, editor, bar)) {
        // A page is shown before its document is listed: try again once
        // the event that showed it has been handled.
        if (!_ActivePageGUID.isEmpty() && !_RetryPending)
            if (QCoreApplication *app = QCoreApplication::instance()) {
                _RetryPending = true;
                const Ref<CySyncManager> self(this);
                QTimer::singleShot(0, app, [self] {
                    self->_RetryPending = false;
                    self->Start();
                });
            }
        return;
    }
    // No error tree view is shown yet: every run makes markers.
    SyncManager30()->StartSynchronization(editor, bar, nullptr);
    _Synchronizing = true;
}

void CySyncManager::Stop() {
    if (!_Synchronizing)
        return;
    _Synchronizing = false;
    SyncManager30()->StopSynchronization();
}

namespace {
Ref<IySyncManager> &ManagerInstance() {
    static Ref<IySyncManager> Manager;
    return Manager;
}
} // namespace

Ref<IySyncManager> SyncManager() {
    if (!ManagerInstance())
        ManagerInstance() = New<CySyncManager>();
    return ManagerInstance();
}

void SetSyncManager(const Ref<IySyncManager> &Manager) { ManagerInstance() = Manager; }

namespace {
QMetaObject::Connection &QuitConnection() {
    static QMetaObject::Connection connection;
    return connection;
}
void StopAtQuit() {
    bool actualSync = false;
    SyncManager()->StopSynchronizing(actualSync);
}
} // namespace

void InitializeSynchronization() {
    if (QCoreApplication *app = QCoreApplication::instance())
        QuitConnection() = QObject::connect(app, &QCoreApplication::aboutToQuit, &StopAtQuit);
}

void FinalizeSynchronization() {
    QObject::disconnect(QuitConnection());
    if (ManagerInstance())
        StopAtQuit();
    SetSyncManager(nullptr);
    SetSyncManager30(nullptr);
}
