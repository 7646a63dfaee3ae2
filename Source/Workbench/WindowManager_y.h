#pragma once
// The window manager: the process-wide registry of window groups and managed
// windows, both keyed by GUID. Start-up registers every group and window and
// reads the layout "Windows.xml", which creates the windows, the main window
// first, docks them into their docking areas and floats the others where
// they were; the main window's closing writes the layout back. Afterwards
// windows are shown, hidden and toggled by identifier only, and a registered
// window is made on first demand.

#include "DOM/MSXML/DOM.h"
#include "Workbench/DockHostGeometry_y.h"
#include "Workbench/WindowManagerGroupID_y.h"
#include "Workbench/WindowManagerWindowID_y.h"
#include "Workbench/Window_y.h"

#include <functional>
#include <vector>

// The class of a group's windows: its name and how to make a window of it
// (empty while that class does not exist yet: windows of the group are then
// left out of the layout). A window of a class made when shown that the
// layout keeps hidden is not made while the layout is read: the manager
// keeps its element, writes it back unchanged, and makes the window from it
// when it is first asked for (CreateWindow, Show).
struct TyWindowClass {
    QString ClassName;
    std::function<TyWindow *()> Create;
    bool MadeWhenShown = false;
};

class IyWindowManagerGroup : public virtual IyObject {
public:
    // May a window of ChildGroup dock into a window of this group? ExtraGroup
    // is the group of the box that must be put around it, or none.
    virtual bool CanDock(const Ref<IyWindowManagerGroup> &ChildGroup, Ref<IyWindowManagerGroup> &ExtraGroup) = 0;
    virtual Ref<IyWindowManagerGroupID> getGroupID() = 0;
    // The window class's name.
    virtual QString getName() = 0;
    // None for a group without parent.
    virtual Ref<IyWindowManagerGroup> getParentGroup() = 0;
    virtual Ref<IyDockHostGeometry2D> getGeometry2D() = 0;
    virtual TyWindowClass getWindowClass() = 0;
    // The stored parent identifier (the null GUID for none).
    virtual Ref<IyWindowManagerGroupID> getParentGroupID() = 0;
    // Kept for the callers of the first form.
    QString getClassName() { return getName(); }
    Ref<IyDockHostGeometry> getGeometryX() { return getGeometry2D()->getGeometryX(); }
    Ref<IyDockHostGeometry> getGeometryY() { return getGeometry2D()->getGeometryY(); }
};

class IyWindowManagerGroups : public virtual IyObject {
public:
    // Appends a row; a second registration of an identifier is never found.
    virtual void RegisterGroup(const Ref<IyWindowManagerGroupID> &GroupID, const TyWindowClass &Class_,
                               const Ref<IyWindowManagerGroupID> &ParentGroupID,
                               const Ref<IyDockHostGeometry> &GeometryX, const Ref<IyDockHostGeometry> &GeometryY) = 0;
    // The group of that identifier; none when it is not registered.
    virtual Ref<IyWindowManagerGroup> getGroups(const Ref<IyWindowManagerGroupID> &GroupID) = 0;
    // The group of the first row; none while there is none.
    virtual Ref<IyWindowManagerGroup> getMainGroup() = 0;
};

class IyWindowManagerWindow : public virtual IyObject {
public:
    virtual Ref<IyWindowManagerGroupID> getGroupID() = 0;
    virtual Ref<IyWindowManagerWindowID> getWindowID() = 0;
    virtual TyWindow *getWindow() = 0;
};

class IyWindowManagerWindows : public virtual IyObject {
public:
    // Appends a registration without a window; no check for duplicates.
    virtual void RegisterWindow(const Ref<IyWindowManagerWindowID> &WindowID,
                                const Ref<IyWindowManagerGroupID> &GroupID) = 0;
    // A window of the group with a fresh identity (boxes made on demand).
    virtual TyWindow *CreateWindow(const Ref<IyWindowManagerGroupID> &GroupID) = 0;
    // Identifies Window as the registered window WindowID.
    virtual TyWindow *CreateWindow(const Ref<IyWindowManagerWindowID> &WindowID, TyWindow *Window) = 0;
    // Makes the registered window of its group's class (none while the class
    // does not exist); an existing one is returned as it is.
    virtual TyWindow *CreateWindow(const Ref<IyWindowManagerWindowID> &WindowID) = 0;
    // Removes the row, closes the window and deletes it.
    virtual void DestroyWindow(TyWindow *Window) = 0;
    // Deletes the boxes that hold nothing and that no window remembers as its
    // docked parent (one pass).
    virtual void DestroyDisposableWindows() = 0;
    // The workbench fades instead of hiding: the main window's opacity, taken
    // over by every visible floating window.
    virtual void UpdateVisibility(bool Visible) = 0;
    virtual void UpdateVisibility() = 0;
    virtual void BeginNoPaint() = 0;
    virtual void EndNoPaint() = 0;
    // Hides the window when it exists and is visible, otherwise shows it and
    // gives it the focus.
    virtual void ShowOrHide(const Ref<IyWindowManagerWindowID> &WindowID) = 0;
    // Restores the window docked or floating where it was; makes it first
    // when it does not exist yet.
    virtual void Show(const Ref<IyWindowManagerWindowID> &WindowID, bool Focus) = 0;
    virtual void Hide(const Ref<IyWindowManagerWindowID> &WindowID) = 0;
    // Every created window's write-settings and close steps, in table order
    // (the main window first); WriteAll only the write-settings step.
    virtual void CloseAll() = 0;
    virtual void WriteAll() = 0;
    virtual void SelectPreviousSiblingWindow() = 0;
    virtual void SelectNextSiblingWindow() = 0;
    // Nestable: while held, the windows that exist (boxes aside) do not
    // arrange their children.
    virtual void BeginNoAlign() = 0;
    virtual void EndNoAlign() = 0;
    // Opens the settings file (not reset) and its node "TN:workspace/TN:windows"
    // and reads or writes the layout there. A layout that names windows or
    // groups that are not there, or holds texts that are no GUIDs, is
    // reported once and the factory layout is read instead.
    virtual void Read(const QString &RelativeURL) = 0;
    virtual void Write(const QString &RelativeURL) = 0;
    virtual void Read(const Ref<IyDOMNode> &XMLDOMNode) = 0;
    virtual void Write(const Ref<IyDOMNode> &XMLDOMNode) = 0;
    virtual void InvalidateAll() = 0;
    // The window once it exists, else none.
    virtual TyWindow *getWindows(const Ref<IyWindowManagerWindowID> &WindowID) = 0;
    // The managed window that holds the keyboard focus.
    virtual TyWindow *getActiveWindow() = 0;
    // The window of the first registration, once it exists.
    virtual TyWindow *getMainWindow() = 0;
    virtual bool getVisible() = 0;
    virtual void setVisible(bool Visible) = 0;
    // The group a window is registered in; none when it is not registered.
    virtual Ref<IyWindowManagerGroupID> getGroupID(const Ref<IyWindowManagerWindowID> &WindowID) = 0;
    // The created windows in table order.
    virtual std::vector<TyWindow *> getCreatedWindows() = 0;
};

class IyWindowManager : public virtual IyObject {
public:
    virtual Ref<IyWindowManagerGroups> getGroups() = 0;
    virtual Ref<IyWindowManagerWindows> getWindows() = 0;
};

// The process-wide manager: made by InitializeWindowManager (or on first use)
// and released by FinalizeWindowManager, which also deletes the windows it
// made.
Ref<IyWindowManager> WindowManager();
void InitializeWindowManager();
void FinalizeWindowManager();

// Reads the layout as WindowManager.getWindows.Read("Windows.xml") does, but
// shows no window: ShowLoadedWindows shows what the layout has visible. In
// between the start-up gives the windows their fonts and image sizes, so that
// they are measured and laid out once, with those, when first shown.
void LoadWindows();
void ShowLoadedWindows();
// Writes the layout: WindowManager.getWindows.Write("Windows.xml").
void SaveWindows();

// Tells whether a layout's windows node can be read: every window names a
// registered group and GUIDs that parse, the main window comes first, nested
// windows may dock where they stand, and docked places name windows of the
// layout or of the registrations. Reason says what is wrong.
bool IsValidLayout(const Ref<IyDOMNode> &XMLDOMNode, QString &Reason);
