/*
 * Keeps one process-wide tracer behind a mutex; each caller gets its own reference, so a tracer
 * replaced during a call lives until that call ends.
 */
#include "Windows/Editor/RunnerTracer30_y.h"

#include <mutex>

namespace {
std::mutex gLock;
Ref<IyRunnerTracer30> &Instance() {
    static Ref<IyRunnerTracer30> instance = New<CyRunnerTracer30>();
    return instance;
}
} // namespace

Ref<IyRunnerTracer30> RunnerTracer30() {
    std::lock_guard guard(gLock);
    return Instance();
}

void SetRunnerTracer30(const Ref<IyRunnerTracer30> &Tracer) {
    std::lock_guard guard(gLock);
    Instance() = Tracer ? Tracer : Ref<IyRunnerTracer30>(New<CyRunnerTracer30>());
}
