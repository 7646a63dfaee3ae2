#pragma once
// The window under the editor: Qt's key, input-method, mouse, wheel, focus,
// resize and paint events turned into virtual event methods (each paired
// with an event property), its own click counting per mouse button, two
// scroll bars in 64-bit canvas coordinates, a gutter band at the left and top
// of the client area, the window's canvas and the font zoom.

#include "Controls/KeyCodes_y.h"
#include "Controls/WinControl_y.h"
#include "Controls/Windows64Widgets_y.h"
#include "Drawing/Canvas_xT.h"
#include "Drawing/ClipData_y.h"
#include "Drawing/DropSource_y.h"
#include "Windows/Editor/Caret_y.h"
#include "Windows/Editor/EditorCMD_xT.h"

#include <QPointer>
#include <QScrollBar>

#include <functional>

class TxControl;

enum class TxControlScrollBars { ssNone, ssHorizontal, ssVertical, ssBoth };

// Scroll codes of the scroll events.
enum : uint16_t {
    SB_LINEUP = 0,
    SB_LINELEFT = 0,
    SB_LINEDOWN = 1,
    SB_LINERIGHT = 1,
    SB_PAGEUP = 2,
    SB_PAGELEFT = 2,
    SB_PAGEDOWN = 3,
    SB_PAGERIGHT = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_TOP = 6,
    SB_BOTTOM = 7,
    SB_ENDSCROLL = 8
};
enum : int32_t { SB_HORZ = 0, SB_VERT = 1 };

// Counts the presses of one mouse button that form a series of quick clicks
// on one spot.
class IxDoubleClickExpert : public virtual IxObject {
public:
    // Time in milliseconds, X and Y in client coordinates; the click count
    // of the series this press belongs to.
    virtual void ButtonDown(int32_t X, int32_t Y, int64_t Time, int32_t &ClickCount) = 0;
};

class TxDoubleClickExpert : public TxObject, public virtual IxDoubleClickExpert {
public:
    void ButtonDown(int32_t X, int32_t Y, int64_t Time, int32_t &ClickCount) override;

private:
    uint32_t _Count = 0;
    QPoint _Point;
    int64_t _Time = 0;
};

class IxScrollbar : public virtual IxObject {
public:
    virtual TScrollInfo64 getScrollInfo64() = 0;
    virtual void setScrollInfo64(const TScrollInfo64 &Info) = 0;
    virtual Int64 getMin() = 0;
    virtual Int64 getMax() = 0;
    virtual Int64 getPage() = 0;
    virtual Int64 getPos() = 0;
    virtual Int64 getTrack() = 0;
};

class TxScrollBar : public TxObject, public virtual IxScrollbar {
public:
    TxScrollBar(TxControl *Control, int32_t ScrollBar);
    virtual TxControl *getControl() { return _Control; }
    TScrollInfo64 getScrollInfo64() override;
    void setScrollInfo64(const TScrollInfo64 &Info) override;
    virtual TScrollInfo64 getWindowsScrollInfo64();
    virtual void setWindowsScrollInfo64(const TScrollInfo64 &Info);
    Int64 getMin() override { return getScrollInfo64().nMin; }
    Int64 getMax() override { return getScrollInfo64().nMax; }
    Int64 getPage() override { return getScrollInfo64().nPage; }
    Int64 getPos() override { return getScrollInfo64().nPos; }
    Int64 getTrack() override { return getScrollInfo64().nTrackPos; }

    // Writes page and position 0 into the bar (not the range).
    void Initialize();
    // A bar holds 32 bits: a range beyond them is shown divided by this,
    // the exact values kept here.
    Int64 getScale() const { return _Scale; }

protected:
    Int64 Extent();
    TxControl *_Control;
    int32_t _ScrollBar;
    Int64 _Scale = 1;
    TScrollInfo64 _Exact;
};

// A direction without a visible scroll bar: the record stands in for it.
class TxNoScrollBar : public TxScrollBar {
public:
    TxNoScrollBar(TxControl *Control, int32_t ScrollBar);
    TScrollInfo64 getWindowsScrollInfo64() override { return _ScrollInfo64; }
    void setWindowsScrollInfo64(const TScrollInfo64 &Info) override;

private:
    TScrollInfo64 _ScrollInfo64;
};

using TxNotifyEvent = std::function<void(QObject *Sender)>;
using TxIMECompositionEvent = std::function<void(QObject *Sender, const QString &Text)>;
using TxKeyDownEvent = std::function<void(QObject *Sender, uint16_t CharCode, TShiftState Keys)>;
using TxKeyUpEvent = TxKeyDownEvent;
using TxKeyPressEvent = std::function<void(QObject *Sender, QChar Ch, TShiftState Keys)>;
using TxMouseMoveEvent = std::function<void(QObject *Sender, bool InGutter, int32_t X, int32_t Y, TShiftState Keys)>;
using TxMouseWheelEvent =
    std::function<void(QObject *Sender, bool InGutter, int32_t X, int32_t Y, TShiftState Keys, int32_t ScrollCount)>;
using TxButtonDoubleClickEvent =
    std::function<void(QObject *Sender, bool InGutter, int32_t X, int32_t Y, TShiftState Keys, int32_t ClickCount)>;
using TxScrollEvent = std::function<void(QObject *Sender, uint32_t ThumbPosition, uint16_t ScrollCode)>;
using TxScrollInfo64Event = std::function<void(QObject *Sender, Int64 Min, Int64 Max, Int64 Pos, Int64 Page)>;

// What the input method reads of the text at the caret: the caret's cell in
// window coordinates, the caret's line, and the caret's and the anchor's
// positions in that line (0-based; the anchor at the line's start or end
// when it lies on a line before or after).
struct TxInputMethodState {
    QRect CaretRect;
    QString Line;
    int32_t CaretPos = 0;
    int32_t AnchorPos = 0;
};

class TxControl : public TWinControlVirtual {
    Q_OBJECT
public:
    explicit TxControl(QWidget *Owner = nullptr);
    ~TxControl() override;

    virtual void InvalidateCanvas();

    // Event methods; empty here, the editor overrides those it needs.
    virtual void CancelModeEvent(QObject *) {}
    virtual void EnabledChangedEvent() {}
    virtual void FocusChangedEvent() {}
    virtual void FontChangedEvent() {}
    virtual void SizeEvent() {}
    virtual void ThemeChangedEvent() {}
    virtual void IMEStartCompositionEvent() {}
    virtual void IMEEndCompositionEvent() {}
    virtual void IMECompositionEvent(const QString &) {}
    virtual void EnterEvent() {}
    virtual void LeaveEvent() {}
    virtual void CopyToClipboardEvent() {}
    virtual void CutToClipboardEvent() {}
    virtual void PasteFromClipboardEvent() {}
    virtual void KeyDownEvent(uint16_t, TShiftState) {}
    virtual void KeyUpEvent(uint16_t, TShiftState) {}
    virtual void KeyPressEvent(QChar, TShiftState) {}
    virtual void MouseEnterEvent() {}
    virtual void MouseLeaveEvent() {}
    virtual void MouseMoveEvent(bool, int32_t, int32_t, TShiftState) {}
    virtual void MouseWheelEvent(bool, int32_t, int32_t, TShiftState, int32_t) {}
    virtual void LeftButtonDoubleClickEvent(bool, int32_t, int32_t, TShiftState, int32_t) {}
    virtual void LeftButtonDownEvent(bool, int32_t, int32_t, TShiftState) {}
    virtual void LeftButtonUpEvent(bool, int32_t, int32_t, TShiftState) {}
    virtual void MiddleButtonDoubleClickEvent(bool, int32_t, int32_t, TShiftState, int32_t) {}
    virtual void MiddleButtonDownEvent(bool, int32_t, int32_t, TShiftState) {}
    virtual void MiddleButtonUpEvent(bool, int32_t, int32_t, TShiftState) {}
    virtual void RightButtonDoubleClickEvent(bool, int32_t, int32_t, TShiftState, int32_t) {}
    virtual void RightButtonDownEvent(bool, int32_t, int32_t, TShiftState) {}
    virtual void RightButtonUpEvent(bool, int32_t, int32_t, TShiftState) {}
    // Dragging text out of the window.
    virtual void StartOLEActiveDragDropPending(int32_t X, int32_t Y);
    virtual void EndOLEActiveDragDropPending(int32_t X, int32_t Y);
    virtual bool CheckOLEActiveDragDropPending(int32_t X, int32_t Y);
    virtual void CollectOLEActiveDragDropClipData(int32_t, int32_t, const Ref<IyClipData> &) {}
    virtual void StartOLEActiveDragDrop(int32_t, int32_t, const Ref<IyClipData> &) {}
    virtual void EndOLEActiveDragDrop(int32_t, int32_t, const Ref<IyClipData> &, TyDragDropAction) {}
    // Paints the gutter bands; the editor replaces it.
    virtual void PaintEvent();
    virtual void HorzScrollEvent(uint32_t, uint16_t) {}
    virtual void VertScrollEvent(uint32_t, uint16_t) {}
    // Whether a key that types nothing is the window's own, so that no
    // shortcut of the window around it takes it; the base keeps none.
    virtual bool WantsKey(uint16_t, TShiftState) { return false; }
    // Arrows, Tab, Return, Escape and every character are the window's own,
    // also inside a dialog (135).
    int32_t getDlgCode() override { return 135; }
    // The hint of the text under the mouse and the window rectangle it is
    // about, shown while the mouse stays there; false: the base has none.
    virtual bool MouseHint(QString &, QRect &) { return false; }
    // The text at the caret for the input method; the base has none.
    virtual TxInputMethodState getInputMethodState() { return {}; }

    // Canvas coordinates.
    virtual void InvalidateRect(const Ref<IxDisplayRect> &DisplayRect);
    virtual void ScrollHorzBy(Int64 dX);
    virtual void ScrollHorzTo(Int64 X);
    virtual void ScrollVertBy(Int64 dY);
    virtual void ScrollVertTo(Int64 Y);
    // Window (widget) coordinates.
    virtual bool IsInGutter(Int64 X, Int64 Y);

    virtual bool getIsObscured();
    virtual bool getIsDuringOLEActiveDragDrop() { return _DragOut.getDuring(); }
    virtual bool getIsPendingOLEActiveDragDrop() { return _DragOut.getPending(); }
    virtual Int64 getXGutter() { return _XGutter; }
    virtual void setXGutter(Int64 Value);
    virtual Int64 getYGutter() { return _YGutter; }
    virtual void setYGutter(Int64 Value);
    virtual Int64 getLeft() { return x(); }
    virtual Int64 getTop() { return y(); }
    virtual Int64 getWidth() { return width(); }
    virtual Int64 getHeight() { return height(); }
    virtual Int64 getClientLeft() { return _XGutter; }
    virtual Int64 getClientRight() { return getClientLeft() + getClientWidth(); }
    virtual Int64 getClientWidth();
    virtual Int64 getClientTop() { return _YGutter; }
    virtual Int64 getClientBottom() { return getClientTop() + getClientHeight(); }
    virtual Int64 getClientHeight();
    // The canvas point shown at the text area's top-left corner, and the
    // far edges of the text area.
    virtual Int64 getWindowLeft();
    virtual Int64 getWindowTop();
    virtual Int64 getWindowRight() { return getWindowLeft() + getClientWidth(); }
    virtual Int64 getWindowBottom() { return getWindowTop() + getClientHeight(); }
    virtual Ref<IxCanvas> getCanvas();
    // The caret made together with the canvas (which this makes if need be).
    virtual Ref<IyCaret> getCaret();
    // The colour of the caret bar.
    virtual TColor getCaretColor();
    virtual Ref<IxScrollbar> getHorzScrollBar();
    virtual Ref<IxScrollbar> getVertScrollBar();
    virtual int32_t getMouseHorzHit();
    virtual int32_t getMouseVertHit();
    virtual bool getMouseIsWithinControl();
    virtual bool getMouseIsWithinNonClientControl();
    virtual bool getMouseIsWithinRect(const QRect &Rect);
    virtual int32_t getFontZoom() { return _FontZoom; }
    virtual void setFontZoom(int32_t Value);
    virtual int32_t getFontZoomMin();
    virtual int32_t getFontZoomMax() { return 25; }
    virtual int32_t getFontZoomHeight(int32_t FontZoom);
    // Hints over the editor use its font at the current zoom.
    QFont getHintFont() override;
    virtual TxControlScrollBars getScrollBars() { return _ScrollBars; }
    virtual void setScrollBars(TxControlScrollBars Value);

    // The pixel height of the control's font (the class library's Height).
    int32_t getFontHeight();
    // Wheel lines per notch; -1 scrolls by pages. Read from the platform.
    static int32_t WheelScrollLines();
    // The wheel arithmetic: Delta in 120ths of a notch; the count of whole
    // lines to scroll, the remainder kept in WheelDeltaTotal.
    static int32_t WheelScrollCount(int32_t Lines, int32_t Delta, int32_t &WheelDeltaTotal);
    QScrollBar *getWindowsScrollBar(int32_t ScrollBar);
    // What paints outside the paint event drew (the paint event draws on
    // the window itself).
    QImage getBackBuffer();
    // The track position of the scroll bar that raised the scroll event
    // under way.
    Int64 getTrackPos() const;
    // True inside the window's paint event: painting then reaches the screen;
    // outside it, repaints are asked for instead.
    bool getIsPainting() const { return _Painting; }

    TxNotifyEvent OnCancelMode, OnEnabledChanged, OnFocusChanged, OnFontChanged, OnSize, OnThemeChanged,
        OnIMEStartComposition, OnIMEEndComposition;
    TxIMECompositionEvent OnIMEComposition;
    TxNotifyEvent OnEnter, OnLeave, OnCopyToClipboard, OnCutToClipboard, OnPasteFromClipboard;
    TxKeyDownEvent OnKeyDown, OnKeyDownAfter;
    TxKeyUpEvent OnKeyUp, OnKeyUpAfter;
    TxKeyPressEvent OnKeyPress, OnKeyPressAfter;
    TxMouseMoveEvent OnMouseMove;
    TxMouseWheelEvent OnMouseWheel;
    TxButtonDoubleClickEvent OnLeftButtonDoubleClick;
    TxMouseMoveEvent OnLeftButtonDown, OnLeftButtonUp;
    TxButtonDoubleClickEvent OnMiddleButtonDoubleClick;
    TxMouseMoveEvent OnMiddleButtonDown, OnMiddleButtonUp;
    TxButtonDoubleClickEvent OnRightButtonDoubleClick;
    TxMouseMoveEvent OnRightButtonDown, OnRightButtonUp;
    TxNotifyEvent OnPaint;
    TxScrollEvent OnHorzScroll, OnVertScroll;
    TxScrollInfo64Event OnScrollInfo64;

protected:
    bool event(QEvent *Event) override;
    void paintEvent(QPaintEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void changeEvent(QEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    void keyReleaseEvent(QKeyEvent *Event) override;
    void inputMethodEvent(QInputMethodEvent *Event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery Query) const override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void mouseDoubleClickEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void wheelEvent(QWheelEvent *Event) override;
    void focusInEvent(QFocusEvent *Event) override;
    void focusOutEvent(QFocusEvent *Event) override;
    void enterEvent(QEnterEvent *Event) override;
    void leaveEvent(QEvent *Event) override;
    bool focusNextPrevChild(bool) override { return false; }
    // The window's font changed (also by zoom): drops the canvas, then the
    // font event.
    virtual void CMFontChanged();
    // What the platform's cancel-mode notification does: fires OnCancelMode
    // and CancelModeEvent, then gives up a pending drag (its capture ends).
    void CancelMode(QObject *Sender);
    // A mouse button is held over the window or a drag is pending.
    bool getIsCapturing() const { return _ButtonsDown != Qt::NoButton || _DragOut.getPending(); }
    void LayoutScrollBars();
    static TShiftState ShiftStateOf(Qt::KeyboardModifiers Modifiers);

    bool _DarkModeLastSync = false;
    int32_t _FontZoom = 0;
    TyDragOutPending _DragOut;
    TxControlScrollBars _ScrollBars = TxControlScrollBars::ssBoth;
    Ref<IxCanvas> _Canvas;
    bool _CanvasWhitespaceVisibleREM = false;
    Ref<IyCaret> _Caret;
    Ref<IxDoubleClickExpert> _LeftButtonDoubleClickExpert;
    Ref<IxDoubleClickExpert> _MiddleButtonDoubleClickExpert;
    Ref<IxDoubleClickExpert> _RightButtonDoubleClickExpert;
    Ref<IxScrollbar> _HorzScrollBar;
    Ref<IxScrollbar> _VertScrollBar;
    int32_t _WheelDeltaTotal = 0;
    Int64 _XGutter = 0;
    Int64 _YGutter = 0;
    int32_t _XMouse = -1;
    int32_t _YMouse = -1;

private:
    void ScrollBarAction(int32_t ScrollBar, int Action);
    QPointer<QScrollBar> _HorzWindowsScrollBar;
    QPointer<QScrollBar> _VertWindowsScrollBar;
    bool _Painting = false;
    Int64 _TrackPos = 0;
    // The buttons held since their press in this window (its implicit grab).
    Qt::MouseButtons _ButtonsDown = Qt::NoButton;
};
