#pragma once
// The base of the program's own controls: every input, focus, paint and
// clipboard notification of the widget becomes an overridable ...Event
// operation followed by an optional On... callback. It owns a canvas bound
// to its window, paints in two phases (background, foreground), keeps its
// window text across re-creation, registers a drop target when a drop
// handler is set and starts drags past the system drag distance.

#include "Controls/HintWindow_y.h"
#include "Controls/KeyCodes_y.h"
#include "Controls/UIState_y.h"
#include "Controls/WinControl_y.h"
#include "Drawing/Canvas_xT.h"
#include "Drawing/ClipData_y.h"
#include "Drawing/DropSource_y.h"
#include "Drawing/DropTarget_y.h"

#include <QMetaType>

#include <functional>

class QMenu;

// The system colours the controls paint with, resolved by the theme.
constexpr TColor clBtnShadow = SystemColor(COLOR_BTNSHADOW);
constexpr TColor clWindowFrame = SystemColor(COLOR_WINDOWFRAME);
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// The dialog codes a control answers: arrows and characters, and Tab.
enum : int32_t {
    DLGC_WANTARROWS = 1,
    DLGC_WANTTAB = 2,
    DLGC_WANTMESSAGE = 4,
    DLGC_DEFPUSHBUTTON = 16,
    DLGC_WANTCHARS = 128
};

// Gives Control the palette of the current theme table and keeps it
// following the table when the scheme turns light or dark, whatever the
// application's palette is; its children inherit it.
void FollowThemePalette(QWidget *Control);
// Gives every control under Root (Root too) that follows the table the
// current table's palette: the windows that are not shown, dialogs kept for
// their next showing among them, when the scheme turns.
void ApplyThemePaletteToFollowers(QWidget *Root);

class TWinControlW;
using TWinControlWNotifyEvent = std::function<void(TWinControlW *Sender)>;
// Event properties carry it by reflection.
Q_DECLARE_METATYPE(TWinControlWNotifyEvent)
using TWinControlWDragDropEvent =
    std::function<void(TWinControlW *Sender, const Ref<IyDragDropEvent> &DragDropEvent, bool &Accept)>;
using TWinControlWDragOLEEvent =
    std::function<void(TWinControlW *Sender, int32_t X, int32_t Y, const Ref<IyClipData> &ClipData)>;
using TWinControlWDragOLEEndEvent = std::function<void(TWinControlW *Sender, int32_t X, int32_t Y,
                                                       const Ref<IyClipData> &ClipData, TyDragDropAction DropAction)>;
using TWinControlWKeyEvent = std::function<void(TWinControlW *Sender, uint16_t CharCode, Qt::KeyboardModifiers Keys)>;
using TWinControlWKeyPressEvent = std::function<void(TWinControlW *Sender, const QString &Text)>;
using TWinControlWMouseEvent =
    std::function<void(TWinControlW *Sender, int32_t X, int32_t Y, Qt::KeyboardModifiers Keys)>;
using TWinControlWMouseWheelEvent =
    std::function<void(TWinControlW *Sender, int32_t X, int32_t Y, Qt::KeyboardModifiers Keys, int32_t ScrollCount)>;
using TWinControlWPopupMenuEvent = std::function<void(TWinControlW *Sender, int32_t X, int32_t Y)>;
using TWinControlWCommandEvent = std::function<void(TWinControlW *Sender, uint16_t NotifyCode)>;
using TWinControlWScrollEvent = std::function<void(TWinControlW *Sender, uint16_t ThumbPosition, uint16_t ScrollCode)>;

class TWinControlW : public TWinControlVirtual {
    Q_OBJECT
public:
    explicit TWinControlW(QWidget *Owner = nullptr);
    ~TWinControlW() override;

    virtual void BeginNoPaint();
    virtual void EndNoPaint();
    virtual void InvalidateCanvas();

    // The dialog code: what keys the control keeps from dialog navigation.
    int32_t getDlgCode() override;

    virtual bool getHideSelection() { return _HideSelection; }
    virtual void setHideSelection(bool Value);
    virtual bool getUseAnimation() { return _UseAnimation; }
    virtual void setUseAnimation(bool Value) { _UseAnimation = Value; }
    virtual bool getWantTabs() { return _WantTabs; }
    virtual void setWantTabs(bool Value) { _WantTabs = Value; }
    virtual TScrollStyle getScrollBars() { return _ScrollBars; }
    virtual void setScrollBars(TScrollStyle Value);
    virtual bool getUseThemes() { return _UseThemes; }
    virtual void setUseThemes(bool Value);
    void setColor(TColor Value) override;
    void setCtl3D(bool Value) override;
    bool getTabStop() override;
    void setTabStop(bool Value) override;
    virtual TyUIStates getUIStates() { return CyUIState::GetUIStates(this); }
    virtual bool getIsTransparent() { return false; }
    virtual bool getIsIMESupported() { return false; }
    virtual bool getIsDuringOLEActiveDragDrop() { return _DragOut.getDuring(); }
    virtual bool getIsPendingOLEActiveDragDrop() { return _DragOut.getPending(); }
    virtual TWinControlWDragDropEvent getOnDragDropEvent() { return _OnDragDropEvent; }
    virtual void setOnDragDropEvent(const TWinControlWDragDropEvent &Value);
    Ref<IyDropTarget> getDropTarget() const { return _DropTarget; }

    virtual Ref<IxCanvas> getCanvas();
    virtual int32_t getCanvasCharHeight();
    virtual int32_t getCanvasCharHeightExtra();
    virtual int32_t getCanvasCharWidth();
    virtual bool getCanvasCharWidthFixed();

    virtual int32_t getMouseHorzHit();
    virtual int32_t getMouseVertHit();
    virtual bool getMouseIsWithinRect(const QRect &Rect);
    virtual bool getMouseIsWithinControl() { return getMouseIsWithinRect(rect()); }
    virtual bool getMouseIsWithinChildren();

    // A compound control (exactly one child widget) hands focus to it.
    virtual void SetFocus();
    virtual bool Focused();
    bool CanFocus() override;
    void SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height);
    // The window text (saved and restored across re-creation).
    QString getRecreateText() const { return _RecreateText; }
    int32_t getWheelDeltaTotal() const { return _WheelDeltaTotal; }
    QMenu *PopupMenu = nullptr;

    // Callbacks, each skipped while unset.
    TWinControlWNotifyEvent OnEnter, OnLeave, OnCopy, OnCut, OnPaste, OnMouseEnter, OnMouseLeave,
        OnLeftButtonDoubleClick, OnMiddleButtonDoubleClick, OnRightButtonDoubleClick, OnEnabledChanged, OnFocusChanged,
        OnFontChanged, OnTabStopChanged, OnThemeChanged, OnUIStateUpdate, OnVisibleChanged, OnPaintBG, OnPaintFG,
        OnSize;
    TWinControlWDragOLEEvent OnDragOLECollectClipData, OnDragOLEStart;
    TWinControlWDragOLEEndEvent OnDragOLEEnd;
    TWinControlWKeyEvent OnKeyDown, OnKeyUp, OnSysKeyDown, OnSysKeyUp;
    TWinControlWKeyPressEvent OnKeyPress;
    TWinControlWMouseEvent OnMouseMove, OnLeftButtonDown, OnLeftButtonUp, OnMiddleButtonDown, OnMiddleButtonUp,
        OnRightButtonDown, OnRightButtonUp;
    TWinControlWMouseWheelEvent OnMouseWheel;
    TWinControlWPopupMenuEvent OnPopupMenu;
    TWinControlWCommandEvent OnCommand;

    // The popup steps at X, Y of the control: its menu, then OnPopupMenu. A
    // child that takes the request itself (a view inside the control) hands
    // it on here.
    void RequestPopupMenu(int32_t X, int32_t Y);
    TWinControlWScrollEvent OnHorzScroll, OnVertScroll;

    // The wheel step with the message's delta and screen position; true
    // when handled (a control with children leaves the wheel to them).
    bool HandleMouseWheel(int32_t Delta, QPoint ScreenPos, Qt::KeyboardModifiers Keys);

protected:
    // The events; empty unless said otherwise.
    virtual void CreateAndShowCaret() {}
    virtual void HideAndDestroyCaret() {}
    virtual void HintShowEvent(int32_t &, int32_t &, QString &, QRect &) {}
    virtual void IMEStartCompositionEvent() {}
    virtual void IMEEndCompositionEvent() {}
    virtual void IMECompositionEvent(const QString &) {}
    virtual void EnterEvent() {}
    virtual void LeaveEvent() {}
    virtual void StartOLEActiveDragDropPending(int32_t X, int32_t Y);
    virtual void EndOLEActiveDragDropPending();
    virtual bool CheckOLEActiveDragDropPending(int32_t X, int32_t Y, Qt::MouseButtons Buttons);
    virtual void CollectOLEActiveDragDropClipData(int32_t X, int32_t Y, const Ref<IyClipData> &ClipData);
    virtual void StartOLEActiveDragDrop(int32_t X, int32_t Y, const Ref<IyClipData> &ClipData);
    virtual void EndOLEActiveDragDrop(int32_t X, int32_t Y, const Ref<IyClipData> &ClipData,
                                      TyDragDropAction DropAction);
    virtual void DropTargetDragDropEvent(const Ref<IyDragDropEvent> &DragDropEvent, bool &Accept);
    virtual void CopyToClipboardEvent() {}
    virtual void CutToClipboardEvent() {}
    virtual void PasteFromClipboardEvent() {}
    virtual bool CanCopyToClipboard() { return false; }
    virtual bool CanCutToClipboard() { return false; }
    virtual bool CanPasteFromClipboard() { return false; }
    virtual void KeyDownEvent(uint16_t, Qt::KeyboardModifiers) {}
    virtual void KeyUpEvent(uint16_t, Qt::KeyboardModifiers) {}
    virtual void KeyPressEvent(const QString &) {}
    virtual void SysKeyDownEvent(uint16_t, Qt::KeyboardModifiers) {}
    virtual void SysKeyUpEvent(uint16_t, Qt::KeyboardModifiers) {}
    virtual void MouseEnterEvent() {}
    virtual void MouseLeaveEvent() {}
    virtual void MouseMoveEvent(int32_t, int32_t, Qt::KeyboardModifiers) {}
    virtual void MouseWheelEvent(int32_t, int32_t, Qt::KeyboardModifiers, int32_t) {}
    virtual void LeftButtonDoubleClickEvent() {}
    virtual void LeftButtonDownEvent(int32_t, int32_t, Qt::KeyboardModifiers);
    virtual void LeftButtonUpEvent(int32_t, int32_t, Qt::KeyboardModifiers) {}
    virtual void MiddleButtonDoubleClickEvent() {}
    virtual void MiddleButtonDownEvent(int32_t, int32_t, Qt::KeyboardModifiers);
    virtual void MiddleButtonUpEvent(int32_t, int32_t, Qt::KeyboardModifiers) {}
    virtual void RightButtonDoubleClickEvent() {}
    virtual void RightButtonDownEvent(int32_t, int32_t, Qt::KeyboardModifiers) {}
    virtual void RightButtonUpEvent(int32_t, int32_t, Qt::KeyboardModifiers) {}
    virtual void PopupMenuEvent(int32_t X, int32_t Y);
    virtual void CommandEvent(uint16_t) {}
    virtual void EnabledChangedEvent() {}
    virtual void FocusChangedEvent() {}
    virtual void FontChangedEvent() {}
    virtual void TabStopChangedEvent() {}
    virtual void ThemeChangedEvent() { update(); }
    virtual void UIStateUpdateEvent() {}
    virtual void VisibleChangedEvent() {}
    virtual void PaintBGEvent();
    virtual void PaintFGEvent() {}
    virtual void HorzScrollEvent(uint32_t, uint16_t) {}
    virtual void VertScrollEvent(uint32_t, uint16_t) {}
    virtual void SizeEvent() {}
    // The system's wheel lines per notch: -1 scrolls by pages.
    virtual int32_t getWheelScrollLines();
    // The wheel step itself, for a control whose children only show what it
    // paints and leave the wheel to it.
    void WheelScroll(int32_t Delta, QPoint ScreenPos, Qt::KeyboardModifiers Keys);

    void CreateWnd() override;
    void DestroyWnd() override;
    bool event(QEvent *Event) override;
    void paintEvent(QPaintEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    void keyReleaseEvent(QKeyEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void mouseDoubleClickEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void wheelEvent(QWheelEvent *Event) override;
    void focusInEvent(QFocusEvent *Event) override;
    void focusOutEvent(QFocusEvent *Event) override;
    void enterEvent(QEnterEvent *Event) override;
    void leaveEvent(QEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void contextMenuEvent(QContextMenuEvent *Event) override;
    void inputMethodEvent(QInputMethodEvent *Event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery Query) const override;
    bool focusNextPrevChild(bool Next) override;
    // Paints both phases onto Painter without the coverage test (printing).
    void PrintClient(QPainter &Painter);
    // True when the visible children cover the whole client area.
    bool ChildrenCoverClient() const;
    QWidget *CompoundChild() const;

private:
    void PaintPhases(QPainter &Painter);
    void Fire(const TWinControlWNotifyEvent &Callback) {
        if (Callback)
            Callback(this);
    }

    QString _RecreateText;
    bool _HideSelection = true;
    bool _UseAnimation = true;
    bool _WantTabs = false;
    TyDragOutPending _DragOut;
    TScrollStyle _ScrollBars = TScrollStyle::ssNone;
    bool _UseThemes = true;
    Ref<IxCanvas> _Canvas;
    int32_t _CharHeight = -1;
    int32_t _CharHeightAscent = 0;
    int32_t _CharHeightDescent = 0;
    int32_t _CharWidth = -1;
    bool _CharWidthFixed = false;
    int32_t _WheelDeltaTotal = 0;
    int32_t _XMouse = -1;
    int32_t _YMouse = -1;
    Ref<CyDropTarget> _DropTarget;
    TWinControlWDragDropEvent _OnDragDropEvent;
};
