/*
 * Gives a windowed control its behaviour on top of QWidget: Qt's key, mouse, focus, input method,
 * state and paint events are turned into calls that come in pairs, an overridable method and an
 * optional handler. Painting draws through a canvas that is built on demand together with the
 * character metrics and thrown away whenever size, font, parent or enabled state changes. A press
 * can make an outgoing drag pending, which grabs the mouse until the release or the drag gives it
 * back. A control with exactly one child widget passes focus, tab stop and enabled state on to
 * that child.
 */
#include "Controls/WinControlW_y.h"

#include "Collections/Assert_y.h"
#include "Controls/NoFlicker_y.h"
#include "Controls/SystemImages_y.h"
#include "Drawing/DC_xT.h"
#include "Drawing/Font_y.h"
#include "Drawing/ThemeHooks_y.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QStyleHints>
#include <QWheelEvent>

#include <climits>

namespace {
// Kept as a dynamic property, so a plain QWidget can follow the theme as well as a TWinControlW.
const char *const FollowsThemePaletteProperty = "tarnwickFollowsThemePalette";

// The palette of the current table, set only when it differs (a set
// palette raises a change of its own).
void SetThemePalette(QWidget *Control) {
    const QPalette Palette = ThemePalette(Theme());
    // An equal palette that is merely inherited is still set: WA_SetPalette is off then, and the
    // control would go on taking its parent's colours.
    if (Control->palette() != Palette || !Control->testAttribute(Qt::WA_SetPalette))
        Control->setPalette(Palette);
}

// A press whose handler ran a modal loop (a question it asked) has lost its
// release to that loop: a drag made pending then would hold the mouse with
// no release to come, and no other window could be clicked. Only an event of
// the window system says what the buttons are now.
bool PressIsStillHeld(const QMouseEvent *Event) {
    // The mask keeps only the button of this press, so another button that is still down does not
    // count. An event sent by the program counts as held, because the real buttons say nothing
    // about it.
    return !Event->spontaneous() || (QGuiApplication::mouseButtons() & Event->button());
}
} // namespace

void FollowThemePalette(QWidget *Control) {
    Control->setProperty(FollowsThemePaletteProperty, true);
    SetThemePalette(Control);
}

// Root is tested on its own because findChildren returns descendants only; it searches all levels,
// so followers nested inside widgets that do not follow are reached too.
void ApplyThemePaletteToFollowers(QWidget *Root) {
    if (Root->property(FollowsThemePaletteProperty).toBool())
        SetThemePalette(Root);
    for (QWidget *Child : Root->findChildren<QWidget *>())
        if (Child->property(FollowsThemePaletteProperty).toBool())
            SetThemePalette(Child);
}

TWinControlW::TWinControlW(QWidget *Owner) : TWinControlVirtual(Owner) {
    setParentColor(false);
    setParentCtl3D(true);
    setParentShowHint(true);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_InputMethodEnabled, true);
    // Qt no longer erases the background before a paint, so the background phase has to fill the
    // whole rectangle or old pixels stay visible.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

// The drop target's callback captures this, and the target is reference counted, so it is revoked
// here before the control's members go.
TWinControlW::~TWinControlW() {
    if (_DropTarget)
        _DropTarget->Revoke();
}

void TWinControlW::BeginNoPaint() { BeginNoRedraw(this); }
void TWinControlW::EndNoPaint() { EndNoRedraw(this); }

// Only drops the canvas; the next getCanvas builds a new one and measures the font again. A canvas
// reference taken earlier stays valid for its holder but no longer follows the control.
void TWinControlW::InvalidateCanvas() { _Canvas = nullptr; }

int32_t TWinControlW::getDlgCode() { return DLGC_WANTARROWS | DLGC_WANTCHARS | (getWantTabs() ? DLGC_WANTTAB : 0); }

bool TWinControlW::focusNextPrevChild(bool Next) {
    // A control that takes Tab keeps it instead of moving the focus on.
    if (getWantTabs() && hasFocus())
        return false;
    return TWinControlVirtual::focusNextPrevChild(Next);
}

void TWinControlW::setHideSelection(bool Value) {
    if (Value == _HideSelection)
        return;
    _HideSelection = Value;
    RecreateWnd();
}

void TWinControlW::setScrollBars(TScrollStyle Value) {
    if (Value == _ScrollBars)
        return;
    _ScrollBars = Value;
    RecreateWnd();
}

void TWinControlW::setUseThemes(bool Value) {
    if (Value == _UseThemes)
        return;
    _UseThemes = Value;
    RecreateWnd();
}

void TWinControlW::setColor(TColor Value) {
    if (Value != getColor())
        TWinControlVirtual::setColor(Value);
}

void TWinControlW::setCtl3D(bool Value) {
    if (Value == getCtl3D())
        return;
    TWinControlVirtual::setCtl3D(Value);
    RecreateWnd();
}

// Returns the child only when there is exactly one, otherwise null. Hidden children count, while
// child windows such as dialogs and objects that are not widgets do not. The result is worked out
// on each call, so adding a second child turns the control back into a plain one.
QWidget *TWinControlW::CompoundChild() const {
    QWidget *Only = nullptr;
    int Count = 0;
    for (QObject *Child : children())
        if (auto *W = qobject_cast<QWidget *>(Child); W && !W->isWindow()) {
            Only = W;
            ++Count;
        }
    return Count == 1 ? Only : nullptr;
}

bool TWinControlW::getTabStop() {
    if (QWidget *Child = CompoundChild())
        return Child->focusPolicy() & Qt::TabFocus;
    return TWinControlVirtual::getTabStop();
}

void TWinControlW::setTabStop(bool Value) {
    // Without the tab stop the child can still be focused by a click; only the Tab key passes it
    // by.
    if (QWidget *Child = CompoundChild())
        Child->setFocusPolicy(Value ? Qt::StrongFocus : Qt::ClickFocus);
    else
        TWinControlVirtual::setTabStop(Value);
    // Both notifications run on each call, even when the value was already the same.
    TabStopChangedEvent();
    Fire(OnTabStopChanged);
}

void TWinControlW::SetFocus() {
    try {
        if (QWidget *Child = CompoundChild())
            Child->setFocus();
        else
            setFocus();
    } catch (...) {
        // Focusing is a wish: a control that cannot take it yet stays as is.
    }
}

bool TWinControlW::Focused() {
    if (QWidget *Child = CompoundChild())
        return Child->hasFocus();
    return hasFocus();
}

// A control with a single child refuses the focus itself, since SetFocus and Focused work on the
// child.
bool TWinControlW::CanFocus() {
    if (CompoundChild())
        return false;
    return TWinControlVirtual::CanFocus();
}

void TWinControlW::SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
    if (geometry() != QRect(Left, Top, Width, Height))
        setGeometry(Left, Top, Width, Height);
}

// There is no test for an equal value here, unlike in the other setters: each assignment recreates
// the window, which lets CreateWnd register a drop target for a handler that was just set.
void TWinControlW::setOnDragDropEvent(const TWinControlWDragDropEvent &Value) {
    _OnDragDropEvent = Value;
    RecreateWnd();
}

void TWinControlW::CreateWnd() {
    // The target is made only when a handler exists and none is registered yet, so a second call
    // does not register twice.
    if (_OnDragDropEvent && !_DropTarget) {
        _DropTarget = New<CyDropTarget>(this);
        _DropTarget->setOnDragDrop([this](CyDropTarget *, const Ref<IyDragDropEvent> &Event, bool &Accept) {
            DropTargetDragDropEvent(Event, Accept);
        });
        _DropTarget->Register();
    }
    InvalidateCanvas();
    // Puts back the text that DestroyWnd saved, so it survives a recreation.
    RestoreWindowText(this, _RecreateText);
}

void TWinControlW::DestroyWnd() {
    // The text has to be saved before the base class takes the window down.
    SaveWindowText(this, _RecreateText);
    // The parent is read once, so the flicker guard ends on the same widget it began on.
    QWidget *Parent = parentWidget();
    if (Parent)
        __WinControl__::BeginNoFlicker(Parent);
    TWinControlVirtual::DestroyWnd();
    if (_DropTarget) {
        _DropTarget->Revoke();
        _DropTarget = nullptr;
    }
    if (Parent)
        __WinControl__::EndNoFlicker(Parent);
}

void TWinControlW::DropTargetDragDropEvent(const Ref<IyDragDropEvent> &DragDropEvent, bool &Accept) {
    if (_OnDragDropEvent)
        _OnDragDropEvent(this, DragDropEvent, Accept);
}

Ref<IxCanvas> TWinControlW::getCanvas() {
    // The metrics are measured only when a canvas is built, so they are always those of the font
    // at that moment. The extra height is added to the fresh measurement and therefore never piles
    // up over repeated calls.
    if (!_Canvas) {
        _Canvas = New<TxCanvas>(New<TxWindowDC>(this));
        _Canvas->getFont()->setFont(TyFontOfQFont(font()));
        _Canvas->FontExtent(_CharHeight, _CharHeightAscent, _CharHeightDescent, _CharWidth, _CharWidthFixed);
        _CharHeight += getCanvasCharHeightExtra();
    }
    return _Canvas;
}

int32_t TWinControlW::getCanvasCharHeight() {
    // Called for its side effect: after an invalidation it refills the metrics, which would
    // otherwise be stale. The width getters below rely on the same.
    getCanvas();
    return _CharHeight;
}

int32_t TWinControlW::getCanvasCharHeightExtra() {
    switch (getColorGroup()) {
    case TyColorGroup::colGroupA:
        return 0;
    case TyColorGroup::colGroupB:
        return AdjustDPIValue(2);
    }
    AssertionFailure(__FILE__, __LINE__);
}

int32_t TWinControlW::getCanvasCharWidth() {
    getCanvas();
    return _CharWidth;
}

bool TWinControlW::getCanvasCharWidthFixed() {
    getCanvas();
    return _CharWidthFixed;
}

// Gives -1 left of the control, 1 right of it and 0 inside. The right edge is exclusive: with a
// width of 100, x = 99 gives 0 and x = 100 gives 1.
int32_t TWinControlW::getMouseHorzHit() {
    const int32_t X = mapFromGlobal(QCursor::pos()).x();
    return X < 0 ? -1 : (X >= width() ? 1 : 0);
}

int32_t TWinControlW::getMouseVertHit() {
    const int32_t Y = mapFromGlobal(QCursor::pos()).y();
    return Y < 0 ? -1 : (Y >= height() ? 1 : 0);
}

bool TWinControlW::getMouseIsWithinRect(const QRect &Rect) {
    const QPoint Global = QCursor::pos();
    // Asking for the topmost widget makes the answer false when a child or another window covers
    // the point, even if the rectangle contains it.
    QWidget *Under = QApplication::widgetAt(Global);
    return Under == this && Rect.contains(mapFromGlobal(Global));
}

bool TWinControlW::getMouseIsWithinChildren() {
    // Looks at direct children of this class only; a plain QWidget child is passed over.
    for (QObject *Child : children())
        if (auto *W = qobject_cast<TWinControlW *>(Child); W && W->getMouseIsWithinControl())
            return true;
    return false;
}

// ---------------------------------------------------------------------------
// Keyboard

void TWinControlW::keyPressEvent(QKeyEvent *Event) {
    const uint16_t Code = VirtualKeyOf(*Event);
    const Qt::KeyboardModifiers Keys = ModifiersAfter(*Event);
    // Alt alone makes a system key. Alt together with Ctrl goes the normal way, because that is
    // how AltGr arrives on Windows and it types characters.
    if (Keys & Qt::AltModifier && !(Keys & Qt::ControlModifier)) {
        SysKeyDownEvent(Code, Keys);
        if (OnSysKeyDown)
            OnSysKeyDown(this, Code, Keys);
    } else {
        KeyDownEvent(Code, Keys);
        if (OnKeyDown)
            OnKeyDown(this, Code, Keys);
    }
    // One character at a time; a character beyond 16 bits keeps its pair.
    const QString Typed = TypedTextOf(*Event);
    for (qsizetype I = 0; I < Typed.size(); ++I) {
        const qsizetype Length = Typed[I].isHighSurrogate() && I + 1 < Typed.size() ? 2 : 1;
        const QString Text = Typed.mid(I, Length);
        I += Length - 1;
        KeyPressEvent(Text);
        if (OnKeyPress)
            OnKeyPress(this, Text);
    }
    // Accepted whether or not a handler used the key, so it does not travel on to the parent.
    Event->accept();
}

void TWinControlW::keyReleaseEvent(QKeyEvent *Event) {
    const uint16_t Code = VirtualKeyOf(*Event);
    const Qt::KeyboardModifiers Keys = ModifiersAfter(*Event);
    if (Keys & Qt::AltModifier && !(Keys & Qt::ControlModifier)) {
        SysKeyUpEvent(Code, Keys);
        if (OnSysKeyUp)
            OnSysKeyUp(this, Code, Keys);
    } else {
        KeyUpEvent(Code, Keys);
        if (OnKeyUp)
            OnKeyUp(this, Code, Keys);
    }
    Event->accept();
}

// ---------------------------------------------------------------------------
// Mouse

void TWinControlW::LeftButtonDownEvent(int32_t, int32_t, Qt::KeyboardModifiers) {
    if (isEnabled())
        SetFocus();
}

void TWinControlW::MiddleButtonDownEvent(int32_t, int32_t, Qt::KeyboardModifiers) { SetFocus(); }

void TWinControlW::mousePressEvent(QMouseEvent *Event) {
    if (!isEnabled())
        return;
    const int32_t X = int32_t(Event->position().x()), Y = int32_t(Event->position().y());
    const Qt::KeyboardModifiers Keys = Event->modifiers();
    switch (Event->button()) {
    case Qt::LeftButton:
        LeftButtonDownEvent(X, Y, Keys);
        if (OnLeftButtonDown)
            OnLeftButtonDown(this, X, Y, Keys);
        // Tested after the handlers, since they are what may have run a modal loop. The right
        // button makes no drag pending.
        if (PressIsStillHeld(Event))
            StartOLEActiveDragDropPending(X, Y);
        break;
    case Qt::MiddleButton:
        MiddleButtonDownEvent(X, Y, Keys);
        if (OnMiddleButtonDown)
            OnMiddleButtonDown(this, X, Y, Keys);
        if (PressIsStillHeld(Event))
            StartOLEActiveDragDropPending(X, Y);
        break;
    case Qt::RightButton:
        RightButtonDownEvent(X, Y, Keys);
        if (OnRightButtonDown)
            OnRightButtonDown(this, X, Y, Keys);
        break;
    default:
        break;
    }
}

void TWinControlW::mouseReleaseEvent(QMouseEvent *Event) {
    const int32_t X = int32_t(Event->position().x()), Y = int32_t(Event->position().y());
    const Qt::KeyboardModifiers Keys = Event->modifiers();
    // Comes before the enabled test: a control disabled between press and release would otherwise
    // keep its pending drag and the mouse grab.
    if (Event->button() != Qt::RightButton)
        EndOLEActiveDragDropPending();
    if (!isEnabled())
        return;
    switch (Event->button()) {
    case Qt::LeftButton:
        LeftButtonUpEvent(X, Y, Keys);
        if (OnLeftButtonUp)
            OnLeftButtonUp(this, X, Y, Keys);
        break;
    case Qt::MiddleButton:
        MiddleButtonUpEvent(X, Y, Keys);
        if (OnMiddleButtonUp)
            OnMiddleButtonUp(this, X, Y, Keys);
        break;
    case Qt::RightButton:
        // The right button takes the focus on release, not on press, and before the menu is
        // requested, so the menu opens over a control that already had its chance to become
        // focused.
        SetFocus();
        RightButtonUpEvent(X, Y, Keys);
        if (OnRightButtonUp)
            OnRightButtonUp(this, X, Y, Keys);
        RequestPopupMenu(X, Y);
        break;
    default:
        break;
    }
}

// Qt sends this in place of the second press, so a double click runs down, up, double click, up.
// The button-down methods do not run for the second press, and no drag becomes pending from it.
void TWinControlW::mouseDoubleClickEvent(QMouseEvent *Event) {
    if (!isEnabled())
        return;
    switch (Event->button()) {
    case Qt::LeftButton:
        LeftButtonDoubleClickEvent();
        Fire(OnLeftButtonDoubleClick);
        break;
    case Qt::MiddleButton:
        MiddleButtonDoubleClickEvent();
        Fire(OnMiddleButtonDoubleClick);
        break;
    case Qt::RightButton:
        RightButtonDoubleClickEvent();
        Fire(OnRightButtonDoubleClick);
        break;
    default:
        break;
    }
}

void TWinControlW::mouseMoveEvent(QMouseEvent *Event) {
    const int32_t X = int32_t(Event->position().x()), Y = int32_t(Event->position().y());
    // A move that stays on the same whole pixel is dropped, so handlers run only when the rounded
    // position changes.
    if (X == _XMouse && Y == _YMouse)
        return;
    _XMouse = X;
    _YMouse = Y;
    // A move taken by the drag is not reported as an ordinary mouse move.
    if (CheckOLEActiveDragDropPending(X, Y, Event->buttons()))
        return;
    MouseMoveEvent(X, Y, Event->modifiers());
    if (OnMouseMove)
        OnMouseMove(this, X, Y, Event->modifiers());
}

void TWinControlW::enterEvent(QEnterEvent *) {
    // While a drag out is under way, enter and leave are not reported.
    if (_DragOut.getDuring())
        return;
    // A part of a wheel step gathered earlier must not add to the scrolling of a new visit.
    _WheelDeltaTotal = 0;
    MouseEnterEvent();
    Fire(OnMouseEnter);
}

void TWinControlW::leaveEvent(QEvent *) {
    if (_DragOut.getDuring())
        return;
    _WheelDeltaTotal = 0;
    MouseLeaveEvent();
    Fire(OnMouseLeave);
}

int32_t TWinControlW::getWheelScrollLines() { return QApplication::wheelScrollLines(); }

bool TWinControlW::HandleMouseWheel(int32_t Delta, QPoint ScreenPos, Qt::KeyboardModifiers Keys) {
    // Any child widget, even a hidden one, makes this return false; wheelEvent then ignores the
    // event and Qt offers it to the parent.
    for (QObject *Child : children())
        if (qobject_cast<QWidget *>(Child))
            return false;
    WheelScroll(Delta, ScreenPos, Keys);
    return true;
}

void TWinControlW::WheelScroll(int32_t Delta, QPoint ScreenPos, Qt::KeyboardModifiers Keys) {
    const int32_t Lines = getWheelScrollLines();
    int32_t Count = 0;
    if (Lines == -1) {
        _WheelDeltaTotal = 0;
        // A setting of -1 asks for the largest possible scroll. -INT_MAX is used because, unlike
        // INT_MIN, it can be negated without overflow.
        Count = Delta < 0 ? -INT_MAX : (Delta > 0 ? INT_MAX : 0);
    } else if (Lines == 0) {
        _WheelDeltaTotal = 0;
    } else {
        // Turning the wheel back drops the remainder, so the first step the other way is not
        // swallowed by it.
        if ((_WheelDeltaTotal < 0 && Delta > 0) || (_WheelDeltaTotal > 0 && Delta < 0))
            _WheelDeltaTotal = 0;
        _WheelDeltaTotal += Delta;
        // One wheel notch is 120 units, and fine wheels send less. With 3 lines per notch, a delta
        // of 50 gives 150 / 120 = 1 line, which uses up 1 * 120 / 3 = 40 units and leaves 10. A
        // second 50 makes 60, gives 1 line and leaves 20. The products are 64 bits wide so they
        // cannot overflow.
        Count = int32_t(int64_t(Lines) * _WheelDeltaTotal / 120);
        _WheelDeltaTotal -= int32_t(int64_t(Count) * 120 / Lines);
    }
    if (Count != 0) {
        if (OnMouseWheel)
            OnMouseWheel(this, ScreenPos.x(), ScreenPos.y(), Keys, Count);
        MouseWheelEvent(ScreenPos.x(), ScreenPos.y(), Keys, Count);
    }
}

void TWinControlW::wheelEvent(QWheelEvent *Event) {
    const QPoint Delta = Event->angleDelta();
    // Sideways movement counts only when there is no vertical movement.
    const int32_t D = Delta.y() != 0 ? Delta.y() : Delta.x();
    if (HandleMouseWheel(D, Event->globalPosition().toPoint(), Event->modifiers()))
        Event->accept();
    else
        Event->ignore();
}

void TWinControlW::contextMenuEvent(QContextMenuEvent *Event) {
    // The right button's release already runs the popup steps.
    if (Event->reason() == QContextMenuEvent::Mouse) {
        Event->accept();
        return;
    }
    // Reached for requests that do not come from the mouse, such as the menu key; the position is
    // already in the control's coordinates.
    RequestPopupMenu(Event->pos().x(), Event->pos().y());
    Event->accept();
}

void TWinControlW::RequestPopupMenu(int32_t X, int32_t Y) {
    PopupMenuEvent(X, Y);
    if (OnPopupMenu)
        OnPopupMenu(this, X, Y);
}

void TWinControlW::PopupMenuEvent(int32_t X, int32_t Y) {
    // popup() returns at once, so OnPopupMenu runs while this menu is already open.
    if (PopupMenu)
        PopupMenu->popup(mapToGlobal(QPoint(X, Y)));
}

// ---------------------------------------------------------------------------
// Dragging out

void TWinControlW::StartOLEActiveDragDropPending(int32_t X, int32_t Y) {
    // Another widget holding the mouse keeps it, and no drag becomes pending.
    if (QWidget::mouseGrabber() && QWidget::mouseGrabber() != this)
        return;
    // A subclass may make the drag pending from a child's events (a list's
    // viewport), whose press grabbed the mouse for the child: the grab makes
    // the moves and the release this control's.
    if (_DragOut.Start(X, Y,
                       [&](const Ref<IyClipData> &ClipData) { CollectOLEActiveDragDropClipData(X, Y, ClipData); }))
        grabMouse();
}

bool TWinControlW::CheckOLEActiveDragDropPending(int32_t X, int32_t Y, Qt::MouseButtons Buttons) {
    return _DragOut.Move(
        this, X, Y, Buttons,
        [this](int32_t X, int32_t Y, const Ref<IyClipData> &ClipData) {
            StartOLEActiveDragDrop(X, Y, ClipData);
            // The grab is given up only after the start handler has run.
            releaseMouse();
        },
        [this](int32_t X, int32_t Y, const Ref<IyClipData> &ClipData, TyDragDropAction Action) {
            EndOLEActiveDragDrop(X, Y, ClipData, Action);
            EndOLEActiveDragDropPending();
        });
}

void TWinControlW::EndOLEActiveDragDropPending() {
    // Harmless without a pending drag, and a grab held by another widget is left alone.
    if (_DragOut.End() && QWidget::mouseGrabber() == this)
        releaseMouse();
}

void TWinControlW::CollectOLEActiveDragDropClipData(int32_t X, int32_t Y, const Ref<IyClipData> &ClipData) {
    if (OnDragOLECollectClipData)
        OnDragOLECollectClipData(this, X, Y, ClipData);
}

void TWinControlW::StartOLEActiveDragDrop(int32_t X, int32_t Y, const Ref<IyClipData> &ClipData) {
    if (OnDragOLEStart)
        OnDragOLEStart(this, X, Y, ClipData);
}

void TWinControlW::EndOLEActiveDragDrop(int32_t X, int32_t Y, const Ref<IyClipData> &ClipData,
                                        TyDragDropAction DropAction) {
    if (OnDragOLEEnd)
        OnDragOLEEnd(this, X, Y, ClipData, DropAction);
}

// ---------------------------------------------------------------------------
// Focus, notifications, IME

void TWinControlW::focusInEvent(QFocusEvent *) {
    CreateAndShowCaret();
    EnterEvent();
    Fire(OnEnter);
    update();
}

void TWinControlW::focusOutEvent(QFocusEvent *) {
    LeaveEvent();
    // The caret goes after LeaveEvent, the reverse of focusInEvent, so an override finds it in
    // place both times.
    HideAndDestroyCaret();
    Fire(OnLeave);
    update();
}

void TWinControlW::resizeEvent(QResizeEvent *) {
    InvalidateCanvas();
    SizeEvent();
    Fire(OnSize);
}

void TWinControlW::inputMethodEvent(QInputMethodEvent *Event) {
    if (!Event->preeditString().isEmpty() && Event->commitString().isEmpty())
        IMEStartCompositionEvent();
    // Committed text ends the composition, even if the same event also carries preedit text.
    if (!Event->commitString().isEmpty()) {
        IMECompositionEvent(Event->commitString());
        IMEEndCompositionEvent();
    }
    Event->accept();
}

QVariant TWinControlW::inputMethodQuery(Qt::InputMethodQuery Query) const {
    switch (Query) {
    case Qt::ImEnabled:
        return const_cast<TWinControlW *>(this)->getIsIMESupported();
    case Qt::ImFont:
        return font();
    default:
        return TWinControlVirtual::inputMethodQuery(Query);
    }
}

bool TWinControlW::event(QEvent *Event) {
    switch (Event->type()) {
    case QEvent::EnabledChange: {
        // The base class handles the change first, so the handlers below see the updated state.
        const bool Result = TWinControlVirtual::event(Event);
        if (QWidget *Child = CompoundChild()) {
            Child->setEnabled(isEnabled());
            // With a single child only the child is switched; EnabledChangedEvent and
            // OnEnabledChanged do not run.
            return Result;
        }
        update();
        // The metrics go with the canvas, so FontChangedEvent and later painting measure afresh.
        InvalidateCanvas();
        EnabledChangedEvent();
        Fire(OnEnabledChanged);
        return Result;
    }
    case QEvent::FocusAboutToChange: {
        const bool Result = TWinControlVirtual::event(Event);
        update();
        FocusChangedEvent();
        Fire(OnFocusChanged);
        return Result;
    }
    case QEvent::FontChange: {
        const bool Result = TWinControlVirtual::event(Event);
        update();
        InvalidateCanvas();
        FontChangedEvent();
        Fire(OnFontChanged);
        return Result;
    }
    case QEvent::ApplicationPaletteChange:
        // The scheme turned: a control that follows the table takes it.
        if (property(FollowsThemePaletteProperty).toBool())
            SetThemePalette(this);
        return TWinControlVirtual::event(Event);
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::ThemeChange: {
        const bool Result = TWinControlVirtual::event(Event);
        ThemeChangedEvent();
        Fire(OnThemeChanged);
        return Result;
    }
    case QEvent::ShowToParent:
    case QEvent::HideToParent: {
        const bool Result = TWinControlVirtual::event(Event);
        VisibleChangedEvent();
        Fire(OnVisibleChanged);
        return Result;
    }
    case QEvent::ParentChange: {
        const bool Result = TWinControlVirtual::event(Event);
        InvalidateCanvas();
        return Result;
    }
    case QEvent::ToolTip: {
        auto *Help = static_cast<QHelpEvent *>(Event);
        int32_t X = Help->pos().x(), Y = Help->pos().y();
        QString Tooltip;
        QRect CursorRect;
        HintShowEvent(X, Y, Tooltip, CursorRect);
        THintInfo HintInfo;
        HintInfo.HideTimeout = -1;
        SetHintInfo(this, Tooltip, X, Y, CursorRect, HintInfo);
        if (HintInfo.HintStr.isEmpty()) {
            // An ignored tooltip event is offered by Qt to the parent, so a control without a hint
            // lets the parent show its own.
            Event->ignore();
            return true;
        }
        if (TyHintManager *Hints = HintManager()) {
            // At the point and with the rectangle the control gave.
            Hints->ShowHint(HintInfo);
            Event->accept();
            return true;
        }
        return TWinControlVirtual::event(Event);
    }
    case QEvent::KeyPress: {
        // Tab stays with a control that wants it.
        auto *Key = static_cast<QKeyEvent *>(Event);
        // QWidget::event would use Tab to move the focus before keyPressEvent saw it, so the key
        // is handed over directly.
        if ((Key->key() == Qt::Key_Tab || Key->key() == Qt::Key_Backtab) && getWantTabs()) {
            keyPressEvent(Key);
            return true;
        }
        return TWinControlVirtual::event(Event);
    }
    default:
        return TWinControlVirtual::event(Event);
    }
}

// ---------------------------------------------------------------------------
// Painting

bool TWinControlW::ChildrenCoverClient() const {
    // Starts with the whole client area and takes away each visible child. In a 100 by 50 control,
    // one child of 100 by 50 at the origin leaves nothing, so painting can be skipped; a 1 pixel
    // gap is enough to paint. Without children the answer is false.
    QRegion Rest(rect());
    bool HasChildren = false;
    for (QObject *Child : children())
        if (auto *W = qobject_cast<QWidget *>(Child); W && !W->isWindow() && !W->isHidden()) {
            HasChildren = true;
            Rest -= W->geometry();
        }
    return HasChildren && Rest.isEmpty();
}

void TWinControlW::PaintPhases(QPainter &Painter) {
    // The local reference keeps the canvas alive until Paint is gone, even if a handler calls
    // InvalidateCanvas in the middle of painting.
    Ref<IxCanvas> Canvas = getCanvas();
    TxCanvasPaint Paint(Canvas.get(), TxGDIs(), true, &Painter);
    PaintBGEvent();
    Fire(OnPaintBG);
    PaintFGEvent();
    Fire(OnPaintFG);
}

void TWinControlW::paintEvent(QPaintEvent *) {
    if (ChildrenCoverClient())
        return;
    QPainter Painter(this);
    try {
        PaintPhases(Painter);
    } catch (...) {
        // A paint that fails leaves the window as it is: painting must end,
        // and raising out of a paint event would end the program.
    }
}

// Paints into a painter the caller supplies. It neither skips covered controls nor catches
// exceptions, so a failure reaches the caller.
void TWinControlW::PrintClient(QPainter &Painter) { PaintPhases(Painter); }

void TWinControlW::PaintBGEvent() {
    Ref<IxCanvas> Canvas = getCanvas();
    if (getIsTransparent()) {
        // The parent paints what lies under the control.
        if (QWidget *Parent = parentWidget()) {
            QPainter *DC = Canvas->getDC();
            if (DC) {
                DC->save();
                // The region is in the parent's coordinates and its corner lands on the origin:
                // for a control at (30, 20), the parent's pixel (30, 20) is drawn at (0, 0).
                // Without the DrawChildren flag neither siblings nor this control are rendered,
                // which would otherwise paint it again from inside its own paint.
                Parent->render(DC, QPoint(0, 0), QRegion(geometry()), QWidget::DrawWindowBackground);
                DC->restore();
            }
        }
        return;
    }
    // A disabled control shows the button face whatever its own colour is. Pen and brush share the
    // colour, so the rectangle gets no visible border.
    const TColor Color = isEnabled() ? getColor() : clBtnFace;
    Canvas->getBrush()->setColor(Color);
    Canvas->getPen()->setColor(Color);
    Canvas->DrawRect(TyRect{0, 0, width(), height()});
}
