#include "Workbench/ElbowHACK3_y.h"

#include "Collections/Assert_y.h"
#include "Collections/ScopeGuard_y.h"
#include "Controls/NoFlicker_y.h"
#include "Workbench/FontManager_y.h"
#include "Workbench/WindowBox_y.h"

void DockWindowInExtraBox(TyElbow *Elbow, TyWindow *Window, const Ref<IyWindowManagerGroup> &ExtraGroup) {
    TyWindow *Box = WindowManager()->getWindows()->CreateWindow(ExtraGroup->getGroupID());
    TyElbow *BoxElbow = Box ? Box->getElbow() : nullptr;
    if (!BoxElbow)
        return;
    Box->setGeometry2D(
        New<CyDockHostGeometry2D>(New<CyDockHostGeometry>(Window->getGeometry2D()->getGeometryX()->getMin(),
                                                          Window->getGeometry2D()->getGeometryX()->getPreferred()),
                                  New<CyDockHostGeometry>(Box->getGeometry2D()->getGeometryY()->getMin(),
                                                          Box->getGeometry2D()->getGeometryY()->getPreferred())));
    BoxElbow->setDirection(OtherDirection(Elbow->getDirection()));
    int32_t i = -1;
    yAssert(Elbow->getDockHostWrappers()->Find(DockHostOf(Window), i), __FILE__, __LINE__);
    BeginNoRedraw(Window);
    TyScopeGuard EndRedraw([Window] { EndNoRedraw(Window); });
    Window->BeginNoFloatingShow();
    TyScopeGuard EndNoShow([Window] { Window->EndNoFloatingShow(); });
    {
        Window->BeginIgnoreFloatingUpdate();
        TyScopeGuard EndIgnore([Window] { Window->EndIgnoreFloatingUpdate(); });
        Elbow->UndockWindow(i);
    }
    BoxElbow->DockWindow(Window, 0);
    Elbow->DockWindow(Box, i - 1);
    FontManager()->AdjustFontsOfControlAndChildren(Window);
    FontManager()->AdjustFontsOfControlAndChildren(Box);
}
