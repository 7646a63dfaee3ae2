#include "Sync/SyncManagerTracer30_y.h"

namespace {
Ref<IySyncManagerTracer30> &TracerInstance() {
    static Ref<IySyncManagerTracer30> instance = New<CySyncManagerTracer30>();
    return instance;
}
} // namespace

// The manager and its tracer live on the UI thread: no lock.
Ref<IySyncManagerTracer30> SyncManagerTracer30() { return TracerInstance(); }

void SetSyncManagerTracer30(const Ref<IySyncManagerTracer30> &Tracer) {
    TracerInstance() = Tracer ? Tracer : Ref<IySyncManagerTracer30>(New<CySyncManagerTracer30>());
}
