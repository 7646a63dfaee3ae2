#pragma once
// The window groups and windows of the program, registered with the window
// manager before any window exists, and the layout file "Windows.xml" that
// stores windows and groups by these GUIDs: a changed GUID would make every
// saved layout forget that window.

#include "ToolWindows/ArchiveToolWindow_y.h"
#include "Workbench/WindowManager_y.h"

// The window identifiers that other parts of the program look windows up by.
extern const QString cMainToolWindowGUID;
extern const QString cWindowBoxGUID;
extern const QString cAttributesToolWindowGUID;
extern const QString cEntitiesToolWindowGUID;
extern const QString cModelToolWindowGUID;
extern const QString cOutlineToolWindowGUID;
extern const QString cSnippetsToolWindowGUID;
extern const QString cXPathToolWindowGUID;
extern const QString cEditorToolWindow1GUID;
extern const QString cEditorToolWindow2GUID;
extern const QString cEditorToolWindow3GUID;
extern const QString cErrorsToolWindowGUID;
extern const QString cOutputToolWindowGUID;

// The 15 groups, then the 15 windows, in their fixed order.
void RegisterWindows();

// The tools reach the Errors and Output windows through these getters, which
// make a window through the window manager when it does not exist yet.
void InstallToolsResultWindows();
void UninstallToolsResultWindows();

// The synchronisation manager reaches the inspector windows' page stacks
// through this hook.
void InstallSyncViewStacks();
void UninstallSyncViewStacks();
