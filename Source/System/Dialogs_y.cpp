#include "System/Dialogs_y.h"

#include "System/Tarnwick_y.h"

void CyDialogs::OpenServersDialog(TyModel *ServersModel) {
    if (const auto &f = ApplicationFacadeTargets().FilesCustomizeServers)
        f(ServersModel);
}

bool CyDialogs::CanOpenServersDialog() {
    const auto &f = ApplicationFacadeTargets().FilesCanCustomizeServers;
    return f && f();
}

void CyDialogs::OpenSnippetsDialog(TyModel *SnippetsModel) {
    if (const auto &f = ApplicationFacadeTargets().FilesCustomizeSnippets)
        f(SnippetsModel);
}

bool CyDialogs::CanOpenSnippetsDialog() {
    const auto &f = ApplicationFacadeTargets().FilesCanCustomizeSnippets;
    return f && f();
}

void CyDialogs::OpenXPathSettingsDialog() {
    if (const auto &f = ApplicationFacadeTargets().FilesOpenXPathEvaluationOptionsDialog)
        f();
}

bool CyDialogs::CanOpenXPathSettingsDialog() {
    const auto &f = ApplicationFacadeTargets().FilesCanOpenXPathEvaluationOptionsDialog;
    return f && f();
}
