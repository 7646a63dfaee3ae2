#pragma once
// The window manager: the process-wide registry of window groups and managed
// windows, both keyed by GUID. Start-up registers every group and window and
// reads the layout "Windows.xml", which creates the windows, the main window
// first; the main window's closing writes the layout back.
//
// This first form of the workbench knows the registrations and the windows it
// has made, and opens the layout's node in the settings; windows are not
// docked or floated yet, and only groups whose window class exists can make
// windows (the main window's can).

#include "Workbench/DockHostGeometry_y.h"
#include "Workbench/WindowManagerGroupID_y.h"
#include "Workbench/WindowManagerWindowID_y.h"

#include <functional>

class QWidget;

// The class of a group's windows: its name and how to make a window of it
// (empty while that class does not exist yet).
struct TyWindowClass {
    QString ClassName;
    std::function<QWidget *()> Create;
};

class IyWindowManagerGroup : public virtual IyObject {
public:
    virtual QString getClassName() = 0;
    virtual TyWindowClass getWindowClass() = 0;
    virtual Ref<IyWindowManagerGroupID> getParentGroupID() = 0;
    virtual Ref<IyDockHostGeometry> getGeometryX() = 0;
    virtual Ref<IyDockHostGeometry> getGeometryY() = 0;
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

class IyWindowManagerWindows : public virtual IyObject {
public:
    // Appends a registration without a window.
    virtual void RegisterWindow(const Ref<IyWindowManagerWindowID> &WindowID,
                                const Ref<IyWindowManagerGroupID> &GroupID) = 0;
    // The group a window is registered in; none when it is not registered.
    virtual Ref<IyWindowManagerGroupID> getGroupID(const Ref<IyWindowManagerWindowID> &WindowID) = 0;
    // Opens the settings file (not reset) and its node "TN:workspace/TN:windows"
    // and makes the windows of the layout: the main window, shown.
    virtual void Read(const QString &RelativeURL) = 0;
    // Opens the same node to take the current layout.
    virtual void Write(const QString &RelativeURL) = 0;
    // Asks every window that exists to write its state into its settings.
    virtual void WriteAll() = 0;
    // Hides the window when it exists and is visible, otherwise shows it and
    // gives it the focus.
    virtual void ShowOrHide(const Ref<IyWindowManagerWindowID> &WindowID) = 0;
    // The window once it exists, else nullptr.
    virtual QWidget *getWindows(const Ref<IyWindowManagerWindowID> &WindowID) = 0;
    // The window of the first registration, once it exists.
    virtual QWidget *getMainWindow() = 0;
    // Nestable: while held, the windows that exist neither arrange their
    // children nor repaint; the last end does both once.
    virtual void BeginNoAlign() = 0;
    virtual void EndNoAlign() = 0;
    virtual void BeginNoPaint() = 0;
    virtual void EndNoPaint() = 0;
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

// Reads the layout: WindowManager.getWindows.Read("Windows.xml").
void LoadWindows();
// Writes the layout: WindowManager.getWindows.Write("Windows.xml").
void SaveWindows();
