#pragma once
// The base of the dockable tool windows. Floating, a tool window is a
// frameless top-level window that draws its own 4-pixel border and a
// caption band with its text, a dock button and a close button in the
// theme's colours; docked, it has neither and the dock host draws the band
// above it. Its client area holds an optional toolbar at the top, an
// optional second top control below it and one control filling the rest.

#include "Workbench/Window_y.h"

#include <QPointer>

enum class TyButtonType { btClose = 0, btDock = 1 };

class TyToolWindow;

class IyCaptionButton : public virtual IyObject {
public:
    virtual void Paint(QPainter *NCCanvas) = 0;
    virtual void NCLButtonDownEvent() = 0;
    virtual void NCLButtonUpEvent() = 0;
    virtual void NCMouseLeaveEvent() = 0;
    virtual QRect getArea() = 0;
    virtual bool getIsActive() = 0;
    virtual bool getIsDown() = 0;
    virtual bool getIsHot() = 0;
    virtual bool getIsPressed() = 0;
};

class CyCaptionButton : public CyObject, public virtual IyCaptionButton {
public:
    CyCaptionButton(TyToolWindow *ToolWindow, TyButtonType ButtonType);
    void Paint(QPainter *NCCanvas) override;
    void NCLButtonDownEvent() override;
    void NCLButtonUpEvent() override;
    void NCMouseLeaveEvent() override;
    QRect getArea() override;
    bool getIsActive() override;
    bool getIsDown() override;
    bool getIsHot() override;
    bool getIsPressed() override { return getIsDown() && getIsHot(); }

private:
    TyButtonType _ButtonType;
    TyToolWindow *_ToolWindow;
};

class TyToolWindow : public TyWindow {
    Q_OBJECT
public:
    explicit TyToolWindow(QWidget *Owner = nullptr);

    virtual void ButtonWasClicked(TyButtonType ButtonType);
    virtual void PaintBorderAndCaption(QPainter *NCCanvas);
    virtual void PaintBorder(QPainter *NCCanvas);
    virtual void PaintCaptionBackground(QPainter *NCCanvas);
    virtual void PaintCaptionImage(QPainter *) {}
    virtual void PaintCaptionText(QPainter *NCCanvas);
    virtual void UpdateLayout() {}
    Ref<IyCaptionButton> getCaptionButton(TyButtonType ButtonType) { return _CaptionButtons[int(ButtonType)]; }
    // Areas in window coordinates, (0, 0) the top-left corner of the whole
    // window, border included.
    QRect getCaptionArea();
    int32_t getCaptionHeight();
    int32_t getCaptionHeightIfSizeable();
    QRect getClientArea();
    QRect getTextArea();
    QRect getWindowArea() { return QRect(0, 0, width(), height()); }
    bool getIsActive();
    bool getIsCaptionHot();
    QString getCaptionW() override { return windowTitle(); }
    void setCaptionW(const QString &Text) override;
    bool getCaptionButtonsPressed(TyButtonType ButtonType) { return _CaptionButtonsPressed[int(ButtonType)]; }
    void setCaptionButtonsPressed(TyButtonType ButtonType, bool Value) {
        _CaptionButtonsPressed[int(ButtonType)] = Value;
    }
    // The cursor position in window coordinates as the last mouse message
    // gave it; none after the mouse left.
    bool getCursorPos(QPoint &Pos) const;
    // Border style: sizeable (floating, border 4 and the caption band) or
    // none (docked).
    bool getSizeable() const { return _Sizeable; }
    void BorderStyleChanged(bool Docked) override;
    Qt::WindowFlags FloatingWindowFlags() override;

    // The client layout: toolbar, top control, client control.
    void setToolbar(QWidget *Control);
    void setTopControl(QWidget *Control);
    void setClientControl(QWidget *Control);
    void AlignControls();

    void CreateWindowEvent() override;

protected:
    void paintEvent(QPaintEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void mouseDoubleClickEvent(QMouseEvent *Event) override;
    void leaveEvent(QEvent *Event) override;
    void changeEvent(QEvent *Event) override;

private:
    void UpdateMargins();
    Qt::Edges BorderEdges(const QPoint &Pos);

    int32_t _dXBorderNODPI = 0;
    int32_t _dYBorderNODPI = 0;
    bool _Sizeable = false;
    Ref<IyCaptionButton> _CaptionButtons[2];
    bool _CaptionButtonsPressed[2] = {false, false};
    bool _HasCursor = false;
    QPoint _CursorPos;
    QPointer<QWidget> _Toolbar, _TopControl, _ClientControl;
    // A caption press that may become a docking drag.
    bool _CaptionPressed = false;
    QPoint _PressGlobal;
    class TDragDockObjectTransparent *_Drag = nullptr;
};
