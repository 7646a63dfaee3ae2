/*
 * Keeps the one tracer shared by the whole program and turns a failure reason into text. The
 * instance is made on first use; getter and setter take the same mutex, so a tracer can be swapped
 * while other threads fetch it.
 */
#include "IO/FileSystemTracer30_y.h"

#include <mutex>

QString CyFileSystemTracer30::ReasonToText(TyFileSystemTracer30Reason FileSystemTracer30Reason) {
    switch (FileSystemTracer30Reason) {
    case TyFileSystemTracer30Reason::reFileNotFound:
        return QStringLiteral("FILE NOT FOUND");
    case TyFileSystemTracer30Reason::reURLInvalid:
        return QStringLiteral("URL INVALID");
    }
    throw CyShouldNeverHappenException();
}

namespace {
std::mutex gTraceLock;
// Call with gTraceLock held.
Ref<IyFileSystemTracer30> &Instance() {
    static Ref<IyFileSystemTracer30> instance = New<CyFileSystemTracer30>();
    return instance;
}
} // namespace

Ref<IyFileSystemTracer30> FileSystemTracer30() {
    std::lock_guard guard(gTraceLock);
    return Instance();
}

void SetFileSystemTracer30(const Ref<IyFileSystemTracer30> &Tracer) {
    std::lock_guard guard(gTraceLock);
    Instance() = Tracer ? Tracer : Ref<IyFileSystemTracer30>(New<CyFileSystemTracer30>());
}
