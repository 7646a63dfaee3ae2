#pragma once
// The feedback of a docking drag: a translucent, stay-on-top rectangle that
// lets the mouse through shows where the window would land; the release docks
// the window into the gap under the mouse or floats it there, then tells the
// docking areas which dock host it left and which it joined.

#include "Workbench/DockHost_y.h"
#include "Workbench/Form_y.h"

#include <QPointer>

class TTransparentForm : public TyForm {
    Q_OBJECT
public:
    TTransparentForm();
    // The alpha value 0 … 255 (not every display server shows it).
    int32_t getAlphaBlendValue() const { return _AlphaBlendValue; }
    void setAlphaBlendValue(int32_t Value);

protected:
    void paintEvent(QPaintEvent *Event) override;

private:
    int32_t _AlphaBlendValue = 0;
};

class TDragDockObjectTransparent {
public:
    // Remembers the window's size as its undock size.
    explicit TDragDockObjectTransparent(TyWindow *Control, const QPoint &HotSpot = QPoint());
    virtual ~TDragDockObjectTransparent();

    // Follows the mouse (screen coordinates): finds the gap under it and the
    // rectangle to show, and shows it.
    void DragTo(const QPoint &Global);
    // Ends the drag with a left or right release at the last position.
    void EndDrag();
    virtual void DrawDragDockImage();
    virtual void EraseDragDockImage() {}
    // A docked window's rectangle takes in its caption band.
    virtual void AdjustDockRect();

    TyWindow *getControl() { return _Control; }
    QRect getDockRect() const { return _DockRect; }
    TyDockHost *getDropTarget() { return _DropTarget; }
    TTransparentForm *getTransparentForm() { return _TransparentForm; }
    int32_t getTransparentFormCount() const { return _TransparentFormCount; }

private:
    QPointer<TyWindow> _Control;
    QPoint _HotSpot;
    QRect _DockRect;
    QPointer<TyDockHost> _DropTarget;
    TTransparentForm *_TransparentForm;
    int32_t _TransparentFormCount = 0;
};

// The gap under Global that accepts Window, with the rectangle to show; none.
TyDockHost *FindDropTarget(TyWindow *Window, const QPoint &Global, QRect &DockRect);
