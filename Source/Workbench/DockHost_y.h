#pragma once
// A dock host is the panel a docking area places for every segment of its
// row: it holds one docked window or none (the empty hosts between windows
// are splitters and drop targets). Inside it an inner panel holds the
// window; the dock manager of the inner panel paints a caption band above a
// docked tool window with its title, a float and a close button, handles
// presses on the buttons, and starts a docking drag from the band. The dock
// host forwards its events to callbacks that the docking area assigns.

#include "Workbench/Window_y.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class TyDockHost;
class TyDockManager;
class TDragDockObjectTransparent;

enum class TyCoordinates { coDockSite = 0, coScreen = 1, coWindow = 2 };

struct TyButtonState {
    bool IsCaptured = false;
    bool IsHot = false;
    bool IsPressed = false;
};

// Hit codes of the dock manager.
inline constexpr int32_t HTNOWHERE = 0;
inline constexpr int32_t HTCAPTION = 2;
inline constexpr int32_t HTSIZE = 4;
inline constexpr int32_t HTCLOSE = 20;

// The inner panel: the dock site. It paints and takes the mouse through the
// dock manager.
class TyDockHostPanel : public QWidget {
    Q_OBJECT
public:
    explicit TyDockHostPanel(TyDockHost *DockHost);
    TyDockManager *getDockManager() { return _DockManager; }
    void setDockManager(TyDockManager *Manager) { _DockManager = Manager; }

protected:
    void paintEvent(QPaintEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void mouseDoubleClickEvent(QMouseEvent *Event) override;
    void leaveEvent(QEvent *Event) override;
    bool event(QEvent *Event) override;

private:
    TyDockManager *_DockManager = nullptr;
};

class TyDockManager : public QObject {
    Q_OBJECT
public:
    TyDockManager(TyDockHostPanel *DockSite, TyDockHost *DockHost);
    ~TyDockManager() override;

    void PaintSite(QPainter *Canvas);
    void PaintCaption(QPainter *Canvas, TyWindow *Window, bool IsCaptionHot, const TyButtonState &CloseButtonState,
                      const TyButtonState &FloatButtonState);
    void PaintCaptionBackground(QPainter *Canvas, TyWindow *Window, bool IsCaptionHot);
    void PaintCaptionImage(QPainter *, TyWindow *) {}
    void PaintCaptionText(QPainter *Canvas, TyWindow *Window, bool IsCaptionHot);
    void PaintCaptionCloseButton(QPainter *Canvas, TyWindow *Window, const TyButtonState &CloseButtonState);
    void PaintCaptionFloatButton(QPainter *Canvas, TyWindow *Window, const TyButtonState &FloatButtonState);
    void PaintTabs(QPainter *Canvas);

    // The mouse messages of the dock site; true when consumed.
    void MouseMove(QMouseEvent *Event);
    void MousePress(QMouseEvent *Event);
    void MouseRelease(QMouseEvent *Event);
    void MouseDoubleClick(QMouseEvent *Event);
    void MouseLeave();
    // The docked window's text or visibility changed.
    void ClientTitleChanged(TyWindow *Window);
    void ClientHidden(TyWindow *Window);
    // The window left the dock site: the band holds on to nothing of it.
    void ClientRemoved(TyWindow *Window);

    TyDockHostPanel *getDockSite() { return _DockSite; }
    // The caption band's height: a tool window's; 0 for other windows.
    int32_t getCaptionHeight(TyWindow *Window);
    // Left 0, top 1-h, right the window's width, bottom 1, in the window's
    // client coordinates, converted to Coordinates.
    QRect getCaptionRect(TyWindow *Window, TyCoordinates Coordinates);
    QRect getCloseButtonRect(TyWindow *Window, TyCoordinates Coordinates);
    QRect getFloatButtonRect(TyWindow *Window, TyCoordinates Coordinates);
    QRect getTextRect(TyWindow *Window, TyCoordinates Coordinates);
    bool getHasCloseButton(TyWindow *Window);
    bool getHasFloatButton(TyWindow *Window);
    // The keyboard focus is in the dock site.
    bool getIsActive();
    // The window whose caption band holds MousePos (dock-site coordinates);
    // HTFlag 0, 2, 4 or 20.
    TyWindow *HitTest(const QPoint &MousePos, int32_t &HTFlag);
    // Leaves room for the band above the window and for the tab row below
    // it when the host shows one.
    void AdjustDockRect(TyWindow *Window, QRect &Rect);
    // The tab row at the bottom of the site (dock-site coordinates), and the
    // tab of window Index of the host's tabs; empty without tabs.
    QRect getTabRowRect();
    QRect getTabRect(int32_t Index);

private:
    void RepaintCaption(TyWindow *Window, bool IsCaptionHot, const TyButtonState &CloseButtonState,
                        const TyButtonState &FloatButtonState);
    QRect Convert(TyWindow *Window, const QRect &Rect, TyCoordinates Coordinates);
    void BeginDrag(TyWindow *Window, const QPoint &Global);

    TyDockHostPanel *_DockSite;
    TyDockHost *_DockHost;
    bool _CapturedByCloseButton = false;
    bool _CapturedByFloatButton = false;
    QPointer<TyWindow> _CapturedWindow;
    QPointer<TyWindow> _HotWindow;
    // A press in a caption band that may become a drag.
    QPointer<TyWindow> _PressedWindow;
    QPoint _PressGlobal;
    TDragDockObjectTransparent *_Drag = nullptr;
    // What the band looks like after the last mouse move (for tests and the
    // repaint of the band).
    bool _PaintHot = false;
    TyButtonState _PaintClose, _PaintFloat;
    QPointer<TyWindow> _PaintWindow;
};

class TyDockHost : public QWidget {
    Q_OBJECT
public:
    explicit TyDockHost(QWidget *Owner);
    ~TyDockHost() override;

    std::function<void(TyDockHost *Sender)> OnChanged;
    std::function<void(QWidget *Sender, TyWindow *Source)> OnDockDrop;
    std::function<void(QWidget *Sender, TyWindow *DockClient, QRect &InfluenceRect, const QPoint &MousePos,
                       bool &CanDock)>
        OnGetSiteInfo;
    std::function<void(TyDockHost *Sender)> OnManualFloat;
    std::function<void(QWidget *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y)>
        OnMouseDown;
    std::function<void(QWidget *Sender, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y)> OnMouseMove;
    std::function<void(QWidget *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y)>
        OnMouseUp;
    std::function<void(QWidget *Sender, TyWindow *Client, QWidget *NewTarget, bool &Allow)> OnUndock;
    // The inner panel lost the mouse while a button was down.
    std::function<void(QWidget *Sender)> OnMouseCaptureLost;
    // A tab of the host's tab row was pressed: its window comes to the front.
    std::function<void(TyDockHost *Sender, TyWindow *Window)> OnTabChosen;

    // Docks the window into the inner panel and raises the drop event.
    virtual void DockControl(TyWindow *Window);
    // Raises the undock event and floats the window at the screen origin
    // with its undock size.
    virtual void UndockControl(TyWindow *Window);
    // Places the docked window below its caption band again.
    virtual void Layout();
    void SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height);

    virtual void ChangedEvent();
    virtual void ManualFloatEvent();
    void DockDropEvent(QWidget *Sender, TyWindow *Source);
    void GetSiteInfoEvent(QWidget *Sender, TyWindow *DockClient, QRect &InfluenceRect, const QPoint &MousePos,
                          bool &CanDock);
    void MouseDownEvent(QWidget *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y);
    void MouseMoveEvent(QWidget *Sender, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y);
    void MouseUpEvent(QWidget *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y);
    void UndockEvent(QWidget *Sender, TyWindow *Client, QWidget *NewTarget, bool &Allow);
    void MouseCaptureLostEvent(QWidget *Sender);

    TyDockHostPanel *getPanel() { return _Panel; }
    TyDockManager *getDockManager() { return _DockManager; }

    // The windows that share this host's place in its docking area, in
    // order, this host's own window among them; the host shows a row of
    // their tabs below its window. None: no tab row.
    void setTabs(const std::vector<TyWindow *> &Tabs);
    std::vector<TyWindow *> getTabs() const;
    // The tab row's height; 0 without tabs.
    int32_t getTabRowHeight();
    // The height of a tab row in Context's DPI.
    static int32_t TabRowHeightIn(QWidget *Context);
    void TabChosenEvent(TyWindow *Window);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    TyDockHostPanel *_Panel;
    TyDockManager *_DockManager;
    QMetaObject::Connection _ApplicationState;
    std::vector<QPointer<TyWindow>> _Tabs;
};

// The dock host that holds a docked window, its inner panel or itself; none
// for a floating window.
TyDockHost *DockHostOf(QWidget *Control);
// The window docked in a dock host or its inner panel, or the window itself;
// none for an empty host.
TyWindow *WindowOf(QWidget *Control);
