/*
 * Keeps one process-wide registry and hands out a shared null registry while none, or null, is
 * set, so callers need no null test.
 */
#include "Windows/Editor/XMLRuntimeCodeCompletors_y.h"

namespace {
Ref<IyXMLRuntimeCodeCompletors> &InstalledXMLRuntimeCodeCompletors() {
    // Created on first use, so setting it early does not depend on initialisation order.
    static Ref<IyXMLRuntimeCodeCompletors> installed;
    return installed;
}
} // namespace

Ref<IyXMLRuntimeCodeCompletors> XMLRuntimeCodeCompletors() {
    if (const Ref<IyXMLRuntimeCodeCompletors> installed = InstalledXMLRuntimeCodeCompletors())
        return installed;
    static const Ref<IyXMLRuntimeCodeCompletors> none = New<CyNilXMLRuntimeCodeCompletors>();
    return none;
}

void SetXMLRuntimeCodeCompletors(const Ref<IyXMLRuntimeCodeCompletors> &Completors) {
    InstalledXMLRuntimeCodeCompletors() = Completors;
}
