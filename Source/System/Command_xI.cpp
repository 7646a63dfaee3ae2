#include "System/Command_xI.h"

#include "System/Tarnwick_y.h"

namespace {

Ref<IxFiles> &Global() {
    static Ref<IxFiles> files;
    return files;
}

} // namespace

Ref<IxFiles> Files() { return Global(); }

void SetFiles(const Ref<IxFiles> &Files) {
    Global() = Files;
    // The facade of the tool windows opens documents through Files.
    TyApplicationFacadeTargets targets = ApplicationFacadeTargets();
    targets.FilesOpenURL = nullptr;
    if (Files)
        targets.FilesOpenURL = [](const Ref<IyURL> &URL, QString &Error) {
            return FilesAssigned() && ::Files()->OpenURL(URL, Error, nullptr);
        };
    SetApplicationFacadeTargets(targets);
}

bool FilesAssigned() { return bool(Global()); }
