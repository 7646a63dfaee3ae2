#pragma once
// The base of every managed window: the main window, the tool windows, the
// editor windows and the boxes that only hold docked windows. A managed
// window floats as a top-level window or is docked in another managed
// window's docking area (window → inner panel → dock host → docking area →
// owner window). It carries its group and window identifiers, its dock
// geometry and its remembered docked and floating places, and runs a fixed
// sequence of overridable steps when it opens, closes, shows and hides.

#include "DOM/MSXML/DOM.h"
#include "Workbench/DockHostGeometry_y.h"
#include "Workbench/Form_y.h"
#include "Workbench/WindowManagerGroupID_y.h"
#include "Workbench/WindowManagerWindowID_y.h"

class TyWindow;
class TyElbow;
class IyWindowManagerGroup;

struct TyWindowDockedData {
    Ref<IyWindowManagerWindowID> ParentWindowID;
    Ref<IyWindowManagerWindowIDs> PreviousSiblingWindowIDs;
    Ref<IyWindowManagerWindowIDs> NextSiblingWindowIDs;
};

struct TyWindowFloatingData {
    QString Monitor;
    QString State;
    int32_t WindowLeft = 0, WindowTop = 0, WindowWidth = 0, WindowHeight = 0;
};

// Where the window was when it was last docked.
class IyDocked : public virtual IyObject {
public:
    // From the "docked" child of a window element.
    virtual void Read(const Ref<IyDOMNode> &XMLDOMNode) = 0;
    // Onto the docked element given.
    virtual void Write(const Ref<IyDOMNode> &XMLDOMNode) = 0;
    // Docks the window back beside its remembered siblings.
    virtual void Realize() = 0;
    virtual void Update() = 0;
    virtual TyWindowDockedData Data() = 0;
};

// Where the window was when it last floated.
class IyFloating : public virtual IyObject {
public:
    virtual void Read(const Ref<IyDOMNode> &XMLDOMNode) = 0;
    virtual void Write(const Ref<IyDOMNode> &XMLDOMNode) = 0;
    // Places the window on its monitor and shows it.
    virtual void Realize() = 0;
    virtual void Update() = 0;
    virtual TyWindowFloatingData Data() = 0;
};

class TyWindow : public TyForm {
    Q_OBJECT
public:
    explicit TyWindow(QWidget *Owner = nullptr);
    ~TyWindow() override;

    // Once per window: the attach and create steps, then the fonts.
    virtual void OpenWindow();
    // Only when open: the write-settings and close steps.
    virtual void CloseWindow();
    // Visible without the open and show steps (a window docked while its
    // owner is hidden runs them when it is next shown normally).
    virtual void ShowWindowWithoutEvents();

    virtual void CreateWindowEvent() {}
    virtual void DestroyWindowEvent() {}
    virtual void OpenWindowAttachActionManagerEvent() {}
    virtual void OpenWindowAttachModelsEvent() {}
    virtual void OpenWindowAttachViewImagesEvent() {}
    virtual void OpenWindowCreateMenuBarEvent() {}
    virtual void OpenWindowCreatePopupsEvent() {}
    virtual void OpenWindowReadSettingsEvent() {}
    virtual void CloseWindowCloseEvent() {}
    virtual void CloseWindowWriteSettingsEvent() {}
    virtual void ShowWindowEvent() {}
    virtual void HideWindowEvent() {}

    // The window's element of the layout file.
    virtual void Read(const Ref<IyDOMNode> &XMLDOMNode);
    // Appends the window's element (and those of the windows docked in it)
    // to XMLDOMNode.
    virtual void Write(const Ref<IyDOMNode> &XMLDOMNode);

    virtual void ShowDockOrFloat();
    virtual void ToggleDockOrFloat();
    virtual void UpdateChildGeometries();
    virtual void UpdateGeometry();
    // By the groups; ExtraGroup: the box to put around the child, or none.
    virtual bool CanDock(TyWindow *Child, Ref<IyWindowManagerGroup> &ExtraGroup);
    // May Child be dropped at dock host position Index of this window's area?
    virtual bool CanDock(TyWindow *Child, int32_t Index);
    virtual void DockEvent();
    virtual void FloatEvent();
    virtual void BeginIgnoreFloatingUpdate() { ++_IgnoreFloatingUpdate; }
    virtual void EndIgnoreFloatingUpdate() { --_IgnoreFloatingUpdate; }

    Ref<IyWindowManagerGroupID> getGroupID() { return _GroupID; }
    void setGroupID(const Ref<IyWindowManagerGroupID> &Value) { _GroupID = Value; }
    Ref<IyWindowManagerWindowID> getWindowID() { return _WindowID; }
    void setWindowID(const Ref<IyWindowManagerWindowID> &Value) { _WindowID = Value; }
    Ref<IyDockHostGeometry2D> getGeometry2D() { return _Geometry2D; }
    void setGeometry2D(const Ref<IyDockHostGeometry2D> &Value) { _Geometry2D = Value; }
    Ref<IyDocked> getDocked() { return _Docked; }
    Ref<IyFloating> getFloating() { return _Floating; }

    // The managed window whose docking area holds this one; none when floating.
    TyWindow *getParentWindow();
    // The position of this window's dock host in the parent's area; -1 when
    // floating.
    int32_t getChildIndex();
    Ref<IyWindowManagerWindowIDs> getChildWindowIDs();
    Ref<IyWindowManagerWindowIDs> getPreviousSiblingWindowIDs();
    Ref<IyWindowManagerWindowIDs> getNextSiblingWindowIDs();
    Ref<IyWindowManagerWindowID> getDockedParentWindowID();
    bool getIsFloating() { return _IsFloating; }
    // The layout reader marks windows.
    void setIsFloating(bool Value) { _IsFloating = Value; }
    bool getIsMainWindow();
    // The first docking area among the window's own children; none.
    TyElbow *getElbow();

    // The size the window takes when it is floated out of a docking area.
    QSize getUndockSize() const { return _UndockSize; }
    void setUndockSize(const QSize &Value) { _UndockSize = Value; }
    // Dockable by dragging: every managed window but the main window.
    bool getDragDock() const { return _DragDock; }

    // The window flags while floating: a frameless-or-framed tool window,
    // held above the main window as its transient (KeepAboveMainWindow); the
    // main window is a plain window.
    virtual Qt::WindowFlags FloatingWindowFlags();
    // Moves the window into Panel (docked) or out to the top level at
    // ScreenRect (floating). No events of the docking area are raised.
    virtual void PlaceDocked(QWidget *Panel);
    virtual void PlaceFloating(const QRect &ScreenRect);
    // While a window only passes from one docking area to another (into a
    // box made for it on the spot), it is not shown floating on the way: a
    // top-level window shown and docked again at once would leave its
    // screen window behind, unmapped, for its next float.
    void BeginNoFloatingShow() { ++_NoFloatingShow; }
    void EndNoFloatingShow() { --_NoFloatingShow; }
    // The border follows docking: none while docked; tool windows draw
    // their own caption and border while floating.
    virtual void BorderStyleChanged(bool Docked) { Q_UNUSED(Docked); }

    // The workbench's fading (alpha blending): the values the window has.
    bool getAlphaBlend() const { return _AlphaBlend; }
    int32_t getAlphaBlendValue() const { return _AlphaBlendValue; }
    void setAlphaBlend(bool AlphaBlend, int32_t AlphaBlendValue);

    bool getIsOpen() const { return _IsOpen; }
    bool getIsShown() const { return _IsShown; }

protected:
    void showEvent(QShowEvent *Event) override;
    void hideEvent(QHideEvent *Event) override;
    void moveEvent(QMoveEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void DoShow();
    void DoHide();
    void KeepAboveMainWindow();
    void WindowPosChanged();
    // Reads the docked windows nested in this window's element.
    void ReadDockedWindows(const Ref<IyDOMNode> &XMLDOMNode);
    // The preferred sizes of the docked child element.
    void ReadPreferredSize(const Ref<IyDOMNode> &XMLDOMNode);

private:
    friend class TyDockHost;
    Ref<IyWindowManagerGroupID> _GroupID;
    Ref<IyWindowManagerWindowID> _WindowID;
    Ref<IyDockHostGeometry2D> _Geometry2D;
    Ref<IyDocked> _Docked;
    Ref<IyFloating> _Floating;
    QSize _UndockSize;
    int32_t _IgnoreFloatingUpdate = 0;
    int32_t _NoFloatingShow = 0;
    bool _IsFloating = false;
    bool _IsOpen = false;
    bool _IsShown = false;
    bool _ShowWithoutEvents = false;
    bool _DragDock = false;
    bool _AlphaBlend = false;
    int32_t _AlphaBlendValue = 255;
    bool _Destroying = false;
};

// The element helpers of the layout file: a child element in the settings
// namespace, an attribute written and read.
Ref<IyDOMNode> AppendLayoutElement(const Ref<IyDOMNode> &Parent, const QString &Name);
Ref<IyDOMNode> LayoutChild(const Ref<IyDOMNode> &Element, const QString &Name);
QString LayoutAttribute(const Ref<IyDOMNode> &Element, const QString &Name, bool &Present);
void SetLayoutAttribute(const Ref<IyDOMNode> &Element, const QString &Name, const QString &Value);
