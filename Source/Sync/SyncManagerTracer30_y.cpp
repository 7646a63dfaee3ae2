#include "Sync/SyncManagerTracer30_y.h"

namespace {
Ref<IySyncManagerTracer30> &Instance() {
    static Ref<IySyncManagerTracer30> instance = New<CySyncManagerTracer30>();
    return instance;
}
} // namespace

// The manager and its tracer live on the UI thread: no lock.
Ref<IySyncManagerTracer30> SyncManagerTracer30() { return Instance(); }

void SetSyncManagerTracer30(const Ref<IySyncManagerTracer30> &Tracer) {
    Instance() = Tracer ? Tracer : Ref<IySyncManagerTracer30>(New<CySyncManagerTracer30>());
}
