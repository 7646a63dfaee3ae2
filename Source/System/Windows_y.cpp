/*
 * Passes a request to show or hide one of the three known windows on to the application facade's
 * callback, if set.
 */
#include "System/Windows_y.h"

#include "System/Tarnwick_y.h"

void CyWindows::ShowOrHide(TyWindowID WindowID) {
    switch (WindowID) {
    case TyWindowID::widFilesToolWindow:
    case TyWindowID::widMainToolWindow:
    case TyWindowID::widSnippetsToolWindow:
        if (const auto &f = ApplicationFacadeTargets().WindowManagerShowOrHide)
            f(WindowID);
        break;
    default:
        break;
    }
}
