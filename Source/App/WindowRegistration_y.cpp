/*
 * Tells the window manager which dock groups and windows exist, and connects other parts of the
 * program to those windows through callbacks. Two constant tables drive the registration: one row
 * per group with its class, parent and sizes, and one row per window with the number of its group.
 * The class a group gets also decides whether its window is made at once or when first shown. The
 * install functions hand out lambdas that look a window up at the moment of the call, so they hold
 * no window pointers themselves; the uninstall functions replace them with null.
 */
#include "App/WindowRegistration_y.h"

#include "Sync/SyncViews_y.h"
#include "Sync/ToolResultWindows_y.h"
#include "System/Tarnwick_y.h"
#include "ToolWindows/ArchiveToolWindow_y.h"
#include "ToolWindows/EditorToolWindow_y.h"
#include "ToolWindows/ErrorsToolWindow_y.h"
#include "ToolWindows/FilesToolWindow_y.h"
#include "ToolWindows/InspectorToolWindows_y.h"
#include "ToolWindows/MainToolWindow_y.h"
#include "ToolWindows/ModelToolWindow_y.h"
#include "ToolWindows/OutputToolWindow_y.h"
#include "ToolWindows/SnippetsToolWindow_y.h"
#include "ToolWindows/XPathToolWindow_y.h"
#include "Workbench/WindowBox_y.h"

const QString cMainToolWindowGUID = QStringLiteral("{2DE6B7D4-995A-4B58-B08E-8FE29ADA0A0E}");
const QString cWindowBoxGUID = QStringLiteral("{85B99B81-174C-4022-A1B4-FB074A4F42DF}");
// Asking the class for its id keeps the id registered here equal to the one the class itself uses.
// The calls run during static initialisation, so static initialisers in other source files must
// not rely on these strings being filled.
const QString cAttributesToolWindowGUID = TyAttributesToolWindow::WindowGUID();
const QString cEntitiesToolWindowGUID = TyEntitiesToolWindow::WindowGUID();
const QString cModelToolWindowGUID = TyModelToolWindow::WindowGUID();
const QString cOutlineToolWindowGUID = TyOutlineToolWindow::WindowGUID();
const QString cSnippetsToolWindowGUID = TySnippetsToolWindow::WindowGUID();
const QString cXPathToolWindowGUID = TyXPathToolWindow::WindowGUID();
const QString cEditorToolWindow1GUID = QStringLiteral("{05F363E5-CDB8-4805-8A45-A8313BE9D9F1}");
const QString cEditorToolWindow2GUID = QStringLiteral("{14F05FD8-7CA6-4C41-993A-9E3C42A906BE}");
const QString cEditorToolWindow3GUID = QStringLiteral("{D73338A1-614D-4449-8322-D6F421B6D590}");
const QString cErrorsToolWindowGUID = QStringLiteral("{485CA4BB-288D-4D0D-897F-0C82A349B778}");
const QString cOutputToolWindowGUID = QStringLiteral("{5E945032-3C0A-47CB-9D97-DF56E86B5FB2}");

namespace {

// One dock group. Rows refer to each other by position, so inserting or moving a row in cGroups
// shifts the numbers used by Parent here and by Group in cWindows; both must be adjusted together.
// Each parent stands above its children, so that registering from top to bottom meets a parent
// before its children.
struct TyGroupRow {
    const char *GUID;
    const char *ClassName;
    int Parent; // row number (1-based) of the parent group; 0 for none
    // The X pair and the Y pair each become one CyDockHostGeometry; for the Files row these are
    // (0, 200) across and (21, 200) down.
    int MinX, PreferredX, MinY, PreferredY;
};

// Group 1 holds a box (2) with Errors and Output and a second box (3), which
// holds the editor windows and a third box (4) with the eight tool windows.
const TyGroupRow cGroups[] = {
    {"{EDA8F5C4-663B-4728-A281-CEA94BB16989}", "TyMainToolWindow", 0, 0, -1, 0, -1},
    {"{FA2EE6E0-4610-4A77-9BE8-583C5C096B90}", "TyWindowBox", 1, 0, -1, 0, -1},
    {"{27CFA21A-9DC0-41D7-BD45-FE5A7323E387}", "TyWindowBox", 2, 0, -1, 0, -1},
    {"{5DB9317E-380E-4033-BA93-7504BD9F76B0}", "TyWindowBox", 3, 0, -1, 0, -1},
    {"{8C2A2C5B-93C4-4D9E-A309-C20BF9FB2B04}", "TyArchiveToolWindow", 4, 0, 200, 21, 200},
    {"{2D0C6ADE-E0EC-40E2-A6EF-B5AB2C5E5FFD}", "TyAttributesToolWindow", 4, 0, 200, 21, 200},
    {"{6174BBFF-A8ED-420A-9555-5AB6B4A99EEF}", "TyEntitiesToolWindow", 4, 0, 200, 21, 200},
    {"{65F77D44-E307-47FB-9560-CBDFA54314C4}", "TyFilesToolWindow", 4, 0, 200, 21, 200},
    {"{674F06C1-5913-4282-ABB5-E2A96EA02AB5}", "TyModelToolWindow", 4, 0, 200, 21, 200},
    {"{F225A309-C1D8-494E-85F0-042E169F1C49}", "TyOutlineToolWindow", 4, 0, 200, 21, 200},
    {"{48E1C25A-1D44-4D84-A75A-CE4208C0AB25}", "TySnippetsToolWindow", 4, 0, 200, 21, 200},
    {"{6E842267-A362-4DC7-836D-1DD34EDDF629}", "TyXPathToolWindow", 4, 0, 200, 21, 200},
    {"{F56B7022-BE19-4E35-A7FC-2DF359220564}", "TyEditorToolWindow", 3, 100, -1, 0, -1},
    {"{C596BBC2-C045-4792-B56A-31DAA52B496C}", "TyErrorsToolWindow", 2, 100, -1, 21, 200},
    {"{C5927317-81D4-4B96-8F28-0F457C7B08D8}", "TyOutputToolWindow", 2, 100, -1, 21, 200},
};

// Holds a pointer to the GUID constant instead of a copy, so the table itself does not depend on
// the strings being initialised before it.
struct TyWindowRow {
    const QString *GUID;
    int Group; // row number (1-based) of the group
};

// The three editor windows share group 13, while the inner boxes, groups 3 and 4, have no window
// row. As an example, the Outline window names group 10, which is cGroups[9], the
// TyOutlineToolWindow row.
const TyWindowRow cWindows[] = {
    {&cMainToolWindowGUID, 1},       {&cWindowBoxGUID, 2},          {&cArchiveToolWindowGUID, 5},
    {&cAttributesToolWindowGUID, 6}, {&cEntitiesToolWindowGUID, 7}, {&cFilesToolWindowGUID, 8},
    {&cModelToolWindowGUID, 9},      {&cOutlineToolWindowGUID, 10}, {&cSnippetsToolWindowGUID, 11},
    {&cXPathToolWindowGUID, 12},     {&cEditorToolWindow1GUID, 13}, {&cEditorToolWindow2GUID, 13},
    {&cEditorToolWindow3GUID, 13},   {&cErrorsToolWindowGUID, 14},  {&cOutputToolWindowGUID, 15},
};

Ref<IyWindowManagerGroupID> GroupID(const QString &GUID) { return New<CyWindowManagerGroupID>(New<CyGUID>(GUID)); }

// Turns a 1-based row number into a group id: 4 reads cGroups[3], and 0 gives the id used for a
// group without a parent. The number is not range-checked, so it must lie between 0 and the number
// of rows.
Ref<IyWindowManagerGroupID> GroupIDOfRow(int Row) {
    return GroupID(Row == 0 ? QStringLiteral("{00000000-0000-0000-0000-000000000000}")
                            : QString::fromLatin1(cGroups[Row - 1].GUID));
}

// Finds the class by comparing names, first among the windows made at once, then among those made
// when shown. A name in neither list still returns a class, with the name and a null second
// member, so a misspelt row is not reported here.
TyWindowClass WindowClassOf(const char *ClassName) {
    for (const TyWindowClass &known :
         {TyMainToolWindow::WindowClass(), TyWindowBox::WindowClass(), TyEditorToolWindow::WindowClass()})
        if (known.ClassName == QLatin1String(ClassName))
            return known;
    // A hidden tool window costs the first paint its trees, grids and fonts:
    // it is made when first shown. Whatever reaches one (the tools' result
    // windows, the inspectors' stacks, the View menu) makes it or takes none.
    // The editor windows stay: the editor groups count their tab rows.
    for (TyWindowClass known :
         {TyErrorsToolWindow::WindowClass(), TyOutputToolWindow::WindowClass(), TyFilesToolWindow::WindowClass(),
          TyOutlineToolWindow::WindowClass(), TyAttributesToolWindow::WindowClass(),
          TyEntitiesToolWindow::WindowClass(), TyModelToolWindow::WindowClass(), TyArchiveToolWindow::WindowClass(),
          TyXPathToolWindow::WindowClass(), TySnippetsToolWindow::WindowClass()})
        if (known.ClassName == QLatin1String(ClassName)) {
            // The flag is set on the loop's own copy, which is why this loop takes its elements by
            // value and the one above by reference.
            known.MadeWhenShown = true;
            return known;
        }
    // The tool-window classes do not exist yet.
    return {QString::fromLatin1(ClassName), nullptr};
}

} // namespace

// Groups go in before windows, since each window is registered with the id of its group.
void RegisterWindows() {
    for (const TyGroupRow &row : cGroups)
        WindowManager()->getGroups()->RegisterGroup(
            GroupID(QString::fromLatin1(row.GUID)), WindowClassOf(row.ClassName), GroupIDOfRow(row.Parent),
            New<CyDockHostGeometry>(row.MinX, row.PreferredX), New<CyDockHostGeometry>(row.MinY, row.PreferredY));
    for (const TyWindowRow &row : cWindows)
        WindowManager()->getWindows()->RegisterWindow(New<CyWindowManagerWindowID>(New<CyGUID>(*row.GUID)),
                                                      GroupIDOfRow(row.Group));
    // The facade of the tool windows finds its three windows by these GUIDs.
    TyApplicationFacadeTargets targets = ApplicationFacadeTargets();
    // Only this one target is replaced; the others keep the values just read, because the whole
    // set is written back below.
    targets.WindowManagerShowOrHide = [](TyWindowID WindowID) {
        // Any id other than Files and Snippets ends at the main window, so a further window needs
        // its own case here.
        const QString *guid = WindowID == TyWindowID::widFilesToolWindow      ? &cFilesToolWindowGUID
                              : WindowID == TyWindowID::widSnippetsToolWindow ? &cSnippetsToolWindowGUID
                                                                              : &cMainToolWindowGUID;
        WindowManager()->getWindows()->ShowOrHide(New<CyWindowManagerWindowID>(New<CyGUID>(*guid)));
    };
    SetApplicationFacadeTargets(targets);
}

// The two result-window callbacks go through CreateWindow, so a tool that reports a result gets
// its window even if it was never shown. The qobject_cast yields null if the window is of another
// class.
void InstallToolsResultWindows() {
    SetToolsResultWindows(
        []() -> IyToolsErrorsWindow * {
            return qobject_cast<TyErrorsToolWindow *>(WindowManager()->getWindows()->CreateWindow(
                New<CyWindowManagerWindowID>(New<CyGUID>(cErrorsToolWindowGUID))));
        },
        []() -> IyToolsOutputWindow * {
            return qobject_cast<TyOutputToolWindow *>(WindowManager()->getWindows()->CreateWindow(
                New<CyWindowManagerWindowID>(New<CyGUID>(cOutputToolWindowGUID))));
        });
    // Unlike the callbacks above, this one never makes the window: it gives null while the Errors
    // window does not exist or is not visible.
    SetShownErrorTree([]() -> TyXMLErrorTreeView * {
        return yErrorsToolWindow && yErrorsToolWindow->isVisible() ? &yErrorsToolWindow->getXMLErrorTreeView()
                                                                   : nullptr;
    });
}

void UninstallToolsResultWindows() {
    SetToolsResultWindows(nullptr, nullptr);
    SetShownErrorTree(nullptr);
}

// The stacks are collected anew on each call, so a window made later is picked up without
// installing again. For a window that does not exist, the member keeps its value from the default
// construction of TySyncViewStacks.
void InstallSyncViewStacks() {
    SetSyncViewStacks([] {
        TySyncViewStacks stacks;
        if (yOutlineToolWindow)
            stacks.XMLOutlineStack = yOutlineToolWindow->XMLOutlineStack;
        if (yAttributesToolWindow)
            stacks.XMLElementInspectorStack = yAttributesToolWindow->XMLElementInspectorStack;
        if (yEntitiesToolWindow)
            stacks.XMLEntitiesInspectorStack = yEntitiesToolWindow->XMLEntitiesInspectorStack;
        if (yModelToolWindow)
            stacks.XMLModelInspectorStack = yModelToolWindow->XMLModelInspectorStack;
        if (yXPathToolWindow)
            stacks.XPathEvaluatorStack = yXPathToolWindow->XPathEvaluatorStack;
        return stacks;
    });
}

void UninstallSyncViewStacks() { SetSyncViewStacks(nullptr); }
