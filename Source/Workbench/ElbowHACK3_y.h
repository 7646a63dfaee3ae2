#pragma once
// A window dropped one level too high in the group tree gets a new box of
// the missing level around it, made on the spot in its place.

#include "Workbench/Elbow_y.h"
#include "Workbench/WindowManager_y.h"

void DockWindowInExtraBox(TyElbow *Elbow, TyWindow *Window, const Ref<IyWindowManagerGroup> &ExtraGroup);
