/*
 * Keeps the application's one facade and the table of targets it forwards to; setting the targets
 * replaces the whole table, so a function left empty there is gone.
 */
#include "System/Tarnwick_y.h"

namespace {
TyApplicationFacadeTargets gTargets;
} // namespace

CyTarnwick::CyTarnwick()
    : _Dialogs(New<CyDialogs>()), _Documents(New<CyDocuments>()), _Models(New<CyModels>()), _Windows(New<CyWindows>()) {
}

Ref<IyTarnwick> ApplicationFacade() {
    static const Ref<IyTarnwick> facade = New<CyTarnwick>();
    return facade;
}

void SetApplicationFacadeTargets(const TyApplicationFacadeTargets &Targets) { gTargets = Targets; }

const TyApplicationFacadeTargets &ApplicationFacadeTargets() { return gTargets; }
