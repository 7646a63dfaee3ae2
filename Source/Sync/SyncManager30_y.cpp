#include "Sync/SyncManager30_y.h"

namespace {
Ref<IySyncManager30> &Instance() {
    static Ref<IySyncManager30> Manager;
    return Manager;
}
} // namespace

Ref<IySyncManager30> SyncManager30() {
    if (!Instance())
        Instance() = New<CySyncManager30>();
    return Instance();
}

void SetSyncManager30(const Ref<IySyncManager30> &Manager) { Instance() = Manager; }
