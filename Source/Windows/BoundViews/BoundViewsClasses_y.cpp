/*
 * Enters nine bound views in the class registry, each under the name of its C++ class, so that
 * they can be found by that text.
 */
#include "Windows/BoundViews/BoundViewsClasses_y.h"

#include "Controls/ClassRegistry_y.h"
#include "Windows/BoundViews/CheckBoxView_y.h"
#include "Windows/BoundViews/CheckListView_y.h"
#include "Windows/BoundViews/ComboBoxView_y.h"
#include "Windows/BoundViews/DropDownView_y.h"
#include "Windows/BoundViews/EditView_y.h"
#include "Windows/BoundViews/EditorView_y.h"
#include "Windows/BoundViews/ListView_y.h"
#include "Windows/BoundViews/ShortcutView_y.h"

// Type and text are paired by hand, so a renamed class needs both changed. TyComboBoxListView has
// no header of its own; it comes with ComboBoxView_y.h.
void RegisterBoundViewsClasses() {
    RegisterClass<TyCheckBoxView>(QStringLiteral("TyCheckBoxView"));
    RegisterClass<TyCheckListView>(QStringLiteral("TyCheckListView"));
    RegisterClass<TyComboBoxView>(QStringLiteral("TyComboBoxView"));
    RegisterClass<TyComboBoxListView>(QStringLiteral("TyComboBoxListView"));
    RegisterClass<TyDropDownView>(QStringLiteral("TyDropDownView"));
    RegisterClass<TyEditView>(QStringLiteral("TyEditView"));
    RegisterClass<TyEditorView>(QStringLiteral("TyEditorView"));
    RegisterClass<TyListView>(QStringLiteral("TyListView"));
    RegisterClass<TyShortcutView>(QStringLiteral("TyShortcutView"));
}
