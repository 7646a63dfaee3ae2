#include "Sync/SyncManager_y.h"

#include "XMLProcessor/Queen_y.h"

void CySyncManager::ShowEditor(const QString &GUID) {
    _ActivePageGUID = GUID;
    if (!GUID.isEmpty())
        ClearQueenXSLTScenarioCache();
}

void CySyncManager::CloseEditor(const QString &GUID) {
    if (GUID == _ActivePageGUID)
        _ActivePageGUID.clear();
}

void CySyncManager::HideEditor(const QString &GUID) {
    if (!GUID.isEmpty() && GUID == _ActivePageGUID)
        _ActivePageGUID.clear();
}

namespace {
Ref<IySyncManager> &Instance() {
    static Ref<IySyncManager> Manager;
    return Manager;
}
} // namespace

Ref<IySyncManager> SyncManager() {
    if (!Instance())
        Instance() = New<CySyncManager>();
    return Instance();
}

void SetSyncManager(const Ref<IySyncManager> &Manager) { Instance() = Manager; }
