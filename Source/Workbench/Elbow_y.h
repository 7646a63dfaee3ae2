#pragma once
// The docking area: docked windows side by side in one row (left to right)
// or one column (top to bottom). For N windows the row holds 2N+1 dock
// hosts: gaps at the even positions (0 long at the ends, 5 at 96 DPI between
// windows, where they are splitters and drop targets) and one host per
// window at the odd positions. The main window holds one area; every box is
// one; a box docked into an area takes the other direction, so nested boxes
// alternate rows and columns.

#include "Controls/WinControl_y.h"
#include "Workbench/DockHostWrapper_y.h"
#include "Workbench/ElbowLayout_y.h"
#include "Workbench/ElbowRect_y.h"

#include "Workbench/ElbowSplitter_y.h"

class TyElbow : public TWinControlVirtual {
    Q_OBJECT
public:
    explicit TyElbow(QWidget *Owner = nullptr);
    ~TyElbow() override;

    // Docks the window into the gap at Index; the row grows as for a drop.
    virtual void DockWindow(TyWindow *Window, int32_t Index);
    // Floats the window at Index out of the row.
    virtual void UndockWindow(int32_t Index);
    virtual Ref<IyDockHostWrapper> CreateDockHost();

    virtual void DockHostChangedEvent(TyDockHost *Sender);
    virtual void DockHostDockDropEvent(QWidget *Sender, TyWindow *Source);
    virtual void DockHostDockOverEvent(QWidget *Sender, TyWindow *Source, QRect &DockRect, const QPoint &MousePos,
                                       bool &Accept);
    virtual void DockHostGetSiteInfoEvent(QWidget *Sender, TyWindow *DockClient, QRect &InfluenceRect,
                                          const QPoint &MousePos, bool &CanDock);
    virtual void DockHostManualFloatEvent(TyDockHost *Sender);
    virtual void DockHostMouseDownEvent(QWidget *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X,
                                        int32_t Y);
    virtual void DockHostMouseMoveEvent(QWidget *Sender, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y);
    virtual void DockHostMouseUpEvent(QWidget *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X,
                                      int32_t Y);
    virtual void DockHostUndockEvent(QWidget *Sender, TyWindow *Client, QWidget *NewTarget, bool &Allow);
    // The pressed gap lost the mouse: the splitter drag ends without a change.
    virtual void DockHostMouseCaptureLostEvent(QWidget *Sender);

    Ref<IyDockHostWrappers> getDockHostWrappers() { return _DockHostWrappers; }
    Ref<IyDockHostABCs> getDockHostABCs();
    void setDockHostABCs(const Ref<IyDockHostABCs> &DockHostABCs);
    Ref<IyDockHostGeometries> getDockHostGeometries();
    Ref<IyDockHostGeometry> getDockHostGeometry(QWidget *Object_);
    Ref<IyDockHostAreas> getDockHostAreas();
    bool getBorder() { return _Border; }
    void setBorder(bool Value) { _Border = Value; }
    TyDockHostDirection getDirection() { return _Direction; }
    void setDirection(TyDockHostDirection Value) { _Direction = Value; }
    int32_t getLeftOrTop(TyDockHostDirection Direction);
    int32_t getWidthOrHeight(TyDockHostDirection Direction);
    Ref<IyElbowSplitter> getSplitter() { return _Splitter; }

    // The windows docked here, in screen order.
    std::vector<TyWindow *> getDockedWindows();
    // The tool windows of a column that would get less than a readable
    // height each share places as tabs: each place shows the window of its
    // tabs chosen last and a row of their tabs below it. Window comes to the
    // front of its place.
    void BringToFront(TyWindow *Window);
    // The least height of a tool window's place in a column: its band and
    // 120 pixels (at 96 DPI) of its content.
    int32_t ReadableLength(TyWindow *Window);
    // Lays the dock hosts out for the current length.
    void Relayout();

protected:
    void resizeEvent(QResizeEvent *Event) override;
    void paintEvent(QPaintEvent *Event) override;

private:
    int32_t FindSender(QWidget *Sender);
    // Sizes with the tool windows that share places as tabs: the window in
    // front takes its place's length, the others and the gaps between them
    // none. The sizes as they are when every window has a readable length.
    Ref<IyDockHostABCs> ShareAsTabs(const Ref<IyDockHostABCs> &DockHostABCs);
    // Each place's windows in order; empty when no place is shared.
    std::vector<std::vector<int32_t>> _Places;
    // The host shown of each place.
    std::vector<int32_t> _Fronts;
    // The host of the place holding position i that is shown; i itself
    // when no place is shared.
    int32_t ShownHostOf(int32_t i);

    Ref<IyDockHostWrappers> _DockHostWrappers;
    Ref<IyElbowLayout> _Layout;
    Ref<IyElbowSplitter> _Splitter;
    bool _Border = false;
    TyDockHostDirection _Direction = TyDockHostDirection::dirHorizontal;
};
