/*
 * Scales lengths and font heights between 96-DPI design units and the DPI of a control's outermost
 * form, and implements the base control and the wrapper around one inner widget. In the base, a
 * border change re-creates the window state, and the width then computed sets the contents margins
 * and later the ring painted over the finished client area. The wrapper first takes its state from
 * the inner widget; afterwards its setters and event() push changes inward, while an event filter
 * on the inner widget reports focus and size outward. Hooks run after the wrapper has done its own
 * forwarding. InitializeWrapper must run before the wrapper has anything to forward to.
 */
#include "Controls/WinControl_y.h"

#include <QFontInfo>

#include "Controls/ActionBars_y.h"
#include "Controls/NoFlicker_y.h"
#include "Drawing/DPI_y.h"
#include "Drawing/ThemeColors_y.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <cmath>

// The sign of the rounding step comes from the operands, because the truncated quotient may be 0
// and carry no sign. MulDiv(-11, 144, 96) has product -1584, quotient -16 and remainder -48; twice
// 48 reaches 96, so the result is -17, mirroring 17 for +11.
int32_t MulDiv(int32_t Number, int32_t Numerator, int32_t Denominator) {
    if (Denominator == 0)
        return -1;
    const int64_t Product = int64_t(Number) * int64_t(Numerator);
    int64_t Quotient = Product / Denominator;
    const int64_t Remainder = Product % Denominator;
    // Round half away from zero: compare twice the remainder with the divisor.
    if (2 * std::llabs(Remainder) >= std::llabs(int64_t(Denominator)))
        Quotient += ((Product < 0) != (Denominator < 0)) ? -1 : 1;
    return int32_t(Quotient);
}

int32_t CyDPIExpert::GetDPI(const QWidget *Control) {
    if (!Control)
        return 96;
    const QWidget *Top = Control;
    // Climbs past nested windows to the widget without a parent, unlike window(), which stops at
    // the nearest one. Nothing is cached, so a control moved to another form scales by that form
    // from the next call on.
    while (Top->parentWidget())
        Top = Top->parentWidget();
    // The interface is no QWidget, so only a dynamic_cast can find it beside the widget base.
    if (const auto *Form = dynamic_cast<const IyFormDPI *>(Top))
        return Form->getDPI();
    return 96;
}

int32_t CyDPIExpert::GetDPI(const QScreen *Monitor) {
    // A pixel ratio of 1.5 gives 144; no screen counts as 96.
    return Monitor ? int32_t(std::lround(96.0 * Monitor->devicePixelRatio())) : 96;
}

int32_t CyDPIExpert::AdjustFontHeight(const QWidget *Control, int32_t FontHeight) {
    return AdjustFontHeight(GetDPI(Control), FontHeight);
}
int32_t CyDPIExpert::AdjustFontHeight(const QScreen *Monitor, int32_t FontHeight) {
    return AdjustFontHeight(GetDPI(Monitor), FontHeight);
}
// Font heights may be negative; MulDiv rounds both signs alike, so a height and its negation keep
// the same size after scaling.
int32_t CyDPIExpert::AdjustFontHeight(int32_t DPI, int32_t FontHeight) { return MulDiv(FontHeight, DPI, 96); }
int32_t CyDPIExpert::AntiAdjustFontHeight(const QWidget *Control, int32_t FontHeight) {
    return AntiAdjustFontHeight(GetDPI(Control), FontHeight);
}
int32_t CyDPIExpert::AntiAdjustFontHeight(const QScreen *Monitor, int32_t FontHeight) {
    return AntiAdjustFontHeight(GetDPI(Monitor), FontHeight);
}
int32_t CyDPIExpert::AntiAdjustFontHeight(int32_t DPI, int32_t FontHeight) { return MulDiv(FontHeight, 96, DPI); }
int32_t CyDPIExpert::AdjustValue(const QWidget *Control, int32_t Value) { return AdjustValue(GetDPI(Control), Value); }
int32_t CyDPIExpert::AdjustValue(const QScreen *Monitor, int32_t Value) { return AdjustValue(GetDPI(Monitor), Value); }
int32_t CyDPIExpert::AdjustValue(int32_t DPI, int32_t Value) { return MulDiv(Value, DPI, 96); }
int32_t CyDPIExpert::AntiAdjustValue(const QWidget *Control, int32_t Value) {
    return AntiAdjustValue(GetDPI(Control), Value);
}
int32_t CyDPIExpert::AntiAdjustValue(const QScreen *Monitor, int32_t Value) {
    return AntiAdjustValue(GetDPI(Monitor), Value);
}
// Rounding makes the way back inexact: at 144 DPI, 7 becomes 5 here, and AdjustValue turns 5 into
// 8. Keep the design value and scale from it rather than converting back and forth. A DPI of 0
// yields -1 from MulDiv.
int32_t CyDPIExpert::AntiAdjustValue(int32_t DPI, int32_t Value) { return MulDiv(Value, 96, DPI); }

// ---------------------------------------------------------------------------
// TWinControlVirtual

TWinControlVirtual::TWinControlVirtual(QWidget *Owner) : QWidget(Owner) {}

int32_t TWinControlVirtual::AdjustDPIFontHeight(int32_t FontHeight) {
    return CyDPIExpert::AdjustFontHeight(this, FontHeight);
}
int32_t TWinControlVirtual::AntiAdjustDPIFontHeight(int32_t FontHeight) {
    return CyDPIExpert::AntiAdjustFontHeight(this, FontHeight);
}
int32_t TWinControlVirtual::AdjustDPIValue(int32_t Value) { return CyDPIExpert::AdjustValue(this, Value); }
int32_t TWinControlVirtual::AntiAdjustDPIValue(int32_t Value) { return CyDPIExpert::AntiAdjustValue(this, Value); }

TPoint64 TWinControlVirtual::ClientToScreen64(TPoint64 Point) {
    // Only the origin passes through Qt's int coordinates; the 64-bit point is added afterwards,
    // so positions far outside the int range survive.
    const QPoint Origin = mapToGlobal(QPoint(0, 0));
    return {Point.X + Origin.x(), Point.Y + Origin.y()};
}

TPoint64 TWinControlVirtual::ScreenToClient64(TPoint64 Point) {
    const QPoint Origin = mapToGlobal(QPoint(0, 0));
    return {Point.X - Origin.x(), Point.Y - Origin.y()};
}

// Checks the hidden flag of the control and of each ancestor, the outermost window included, so
// one hidden ancestor is enough for false.
bool TWinControlVirtual::getIsActuallyVisible() {
    for (const QWidget *W = this; W; W = W->parentWidget())
        if (W->isHidden())
            return false;
    return true;
}

bool TWinControlVirtual::getIsFocusedControlOrAncestorOfFocusedControl() { return ContainsFocus(this); }

void TWinControlVirtual::setEmbedded(bool Value) {
    if (Value == _Embedded)
        return;
    _Embedded = Value;
    update();
}

Ref<IyThemeRendererThemeData> TWinControlVirtual::getNCThemeData() {
    const QString Name = getNCThemeDataName();
    // A class without a theme name has no themed border: getNCBorderWidth then returns 0 and
    // nothing is drawn.
    if (Name.isEmpty())
        return nullptr;
    return ThemeRenderer()->OpenTheme(this, Name);
}

void TWinControlVirtual::setAlign(TAlign Value) {
    if (Value == TAlign::alNone)
        _ExplicitBounds = geometry();
    _Align = Value;
}

void TWinControlVirtual::setBorderStyle(TBorderStyle Value) {
    if (Value == _BorderStyle)
        return;
    _BorderStyle = Value;
    RecreateWnd();
}

void TWinControlVirtual::setColor(TColor Value) {
    _Color = Value;
    update();
}

void TWinControlVirtual::setColorGroup(TyColorGroup Value) {
    _ColorGroup = Value;
    // Drops the cached group; getColorManagerGroup fetches the new one on its next call, so the
    // colour getters follow without further work.
    _ColorManagerGroup = nullptr;
}

Ref<IyColorManagerGroup> TWinControlVirtual::getColorManagerGroup() {
    if (!_ColorManagerGroup)
        _ColorManagerGroup = ColorManager()->getGroups(getColorGroup());
    return _ColorManagerGroup;
}

void TWinControlVirtual::setParentFont(bool Value) {
    // An empty QFont has no attributes set, so the control inherits its font again. With false the
    // present font stays and only the flag changes, which getParentFont reads inverted.
    if (Value)
        QWidget::setFont(QFont());
    setAttribute(Qt::WA_SetFont, !Value);
}

void TWinControlVirtual::setTabStop(bool Value) {
    // Switching off removes Tab but keeps the click: StrongFocus becomes ClickFocus, while NoFocus
    // stays NoFocus. Switching on gives even a NoFocus control both.
    setFocusPolicy(Value ? Qt::StrongFocus : (focusPolicy() == Qt::NoFocus ? Qt::NoFocus : Qt::ClickFocus));
}

bool TWinControlVirtual::CanFocus() {
    const QWidget *Form = window();
    // A control without a form of its own (its top is the control itself)
    // has nothing to take the focus in.
    if (!Form || Form == this)
        return false;
    // The walk ends below the form, whose own hidden flag is therefore not tested. GetEnabled is
    // asked where it exists, so that overrides count.
    for (QWidget *W = this; W && W != Form; W = W->parentWidget()) {
        if (W->isHidden())
            return false;
        auto *Virtual = qobject_cast<TWinControlVirtual *>(W);
        if (Virtual ? !Virtual->GetEnabled() : !W->isEnabled())
            return false;
        if (Virtual && Virtual->_IsDestroying)
            return false;
    }
    return true;
}

// The order lets a descendant save state in DestroyWnd and restore it in CreateWnd. The margins
// come afterwards because the border width may have changed; setBorderStyle stores the new style
// before calling here.
void TWinControlVirtual::RecreateWnd() {
    DestroyWnd();
    CreateWnd();
    ++_RecreateCount;
    UpdateNCMargins();
    update();
}

void TWinControlVirtual::DestroyWnd() { _IsRecreatingWindow = true; }

// Needs the single style, theme data and theme details together; if one is missing the width is 0.
// The 3D look doubles the system width, so 1 becomes 2.
int32_t TWinControlVirtual::getNCBorderWidth() {
    if (_BorderStyle != TBorderStyle::bsSingle || !getNCThemeData() || !getNCThemeDetails())
        return 0;
    const uint32_t DPI = uint32_t(CyDPIExpert::GetDPI(this));
    return GetDPI()->GetSystemMetricsForDpi(SM_CXBORDER, DPI) * (getCtl3D() ? 2 : 1);
}

// Keeps layouts and contentsRect() clear of the ring that PaintNCBorder fills; both must use the
// same width.
void TWinControlVirtual::UpdateNCMargins() {
    const int32_t W = getNCBorderWidth();
    setContentsMargins(W, W, W, W);
}

void TWinControlVirtual::PaintNCBorder() {
    const int32_t W = getNCBorderWidth();
    if (W <= 0)
        return;
    Ref<IyThemeRendererThemeData> Data = getNCThemeData();
    Ref<IyThemeRendererThemeDetails> Details = getNCThemeDetails();
    if (!Data || !Details)
        return;
    QPainter Painter(this);
    const QRect Whole = rect();
    QPainterPath Clip;
    Clip.addRect(Whole);
    QPainterPath Client;
    Client.addRect(Whole.adjusted(W, W, -W, -W));
    // The theme draws the whole rectangle, but the clip leaves only the ring, so the client
    // content survives. At 100 by 20 with width 2, the inner 96 by 16 stays untouched.
    Painter.setClipPath(Clip.subtracted(Client));
    Data->DrawThemeBackground(&Painter, Details, Whole, nullptr);
}

void TWinControlVirtual::PrintClient(QPainter &Painter) {
    QColor Color(Qt::black);
    // The parent's colour may be a system colour, so it is resolved before it is split into
    // channels. A plain Qt parent supplies its palette's window colour instead.
    if (auto *Parent = qobject_cast<TWinControlVirtual *>(parentWidget()))
        Color = QColor(GetRValue(ResolveSystemColor(Parent->getColor())),
                       GetGValue(ResolveSystemColor(Parent->getColor())),
                       GetBValue(ResolveSystemColor(Parent->getColor())));
    else if (parentWidget())
        Color = parentWidget()->palette().color(QPalette::Window);
    Painter.fillRect(rect(), Color);
}

bool TWinControlVirtual::event(QEvent *Event) {
    if (Event->type() == QEvent::Paint) {
        // The base call runs paintEvent to its end first; the border then goes on top and cannot
        // be painted over by it.
        const bool Result = QWidget::event(Event);
        PaintNCBorder();
        return Result;
    }
    return QWidget::event(Event);
}

// ---------------------------------------------------------------------------
// TWinControlWrapper

TWinControlWrapper::TWinControlWrapper(QWidget *Owner) : TWinControlVirtual(Owner) {}

// Null for a plain Qt widget and also before InitializeWrapper has run, which is why the callers
// test the result.
TWinControlVirtual *TWinControlWrapper::InnerVirtual() const { return qobject_cast<TWinControlVirtual *>(_WinControl); }

// The inner widget's state is the starting point, copied outward here. The qualified base calls
// bypass the wrapper's overrides, which would write the values straight back and fire the change
// hooks for colour, 3D look, hint and tab stop.
void TWinControlWrapper::InitializeWrapper() {
    _WinControl = CreateWinControl();
    Q_ASSERT(_WinControl);
    if (_WinControl->parentWidget() != this)
        _WinControl->setParent(this);
    TWinControlVirtual *Inner = InnerVirtual();
    _WinControl->setVisible(true);
    if (Inner) {
        Inner->setAlign(TAlign::alNone);
        Inner->setAnchors({});
        Inner->setBorderStyle(TBorderStyle::bsNone);
        TWinControlVirtual::setColor(Inner->getColor());
        Inner->setColorGroup(TyColorGroup::colGroupA);
        TWinControlVirtual::setCtl3D(Inner->getCtl3D());
        TWinControlVirtual::SetEnabled(Inner->GetEnabled());
        QWidget::setFont(Inner->getFont());
        // From here on the wrapper supplies these values, so the inner control stops counting them
        // as its parent's.
        Inner->setParentColor(false);
        Inner->setParentCtl3D(false);
        Inner->setParentFont(false);
        Inner->setParentShowHint(false);
        TWinControlVirtual::setShowHint(Inner->getShowHint());
        Inner->setTabOrder(0);
        TWinControlVirtual::setTabStop(Inner->getTabStop());
        TWinControlVirtual::setVisible_(Inner->getVisible());
    } else {
        TWinControlVirtual::SetEnabled(_WinControl->isEnabled());
        QWidget::setFont(_WinControl->font());
        _WinControl->setAttribute(Qt::WA_SetFont, true);
        TWinControlVirtual::setTabStop(_WinControl->focusPolicy() & Qt::TabFocus);
    }
    // Installed after the copying, so the focus and resize hooks do not react to the setup above.
    _WinControl->installEventFilter(this);
    setParentColor(false);
    // setTabStop also writes the focus policy, so the NoFocus below has to come after it.
    TWinControlVirtual::setTabStop(true);
    // The wrapper never takes the focus itself: it hands it on.
    setFocusPolicy(Qt::NoFocus);
    setFocusProxy(_WinControl);
    // The filter is already in place, so an inner control whose height follows its font can
    // correct the wrapper's height in response.
    _WinControl->setGeometry(0, 0, width(), height());
}

int32_t TWinControlWrapper::AdjustDPIValue(int32_t Value) { return CyDPIExpert::AdjustValue(_WinControl, Value); }

void TWinControlWrapper::SetFocus() {
    try {
        if (_WinControl)
            _WinControl->setFocus();
    } catch (...) {
        // The inner control may not take the focus yet; the wrapper's focus
        // request is a wish, never an error.
    }
}

// Asks the inner widget, since the wrapper itself has no focus policy.
bool TWinControlWrapper::Focused() { return _WinControl && _WinControl->hasFocus(); }

bool TWinControlWrapper::getHeightFixedByFont() {
    TWinControlVirtual *Inner = InnerVirtual();
    return Inner && Inner->getHeightFixedByFont();
}

bool TWinControlWrapper::getIsRecreatingWindow() {
    TWinControlVirtual *Inner = InnerVirtual();
    return Inner && Inner->getIsRecreatingWindow();
}

TyColorGroup TWinControlWrapper::getColorGroup() {
    if (TWinControlVirtual *Inner = InnerVirtual())
        return Inner->getColorGroup();
    return TWinControlVirtual::getColorGroup();
}

void TWinControlWrapper::setColorGroup(TyColorGroup Value) {
    if (TWinControlVirtual *Inner = InnerVirtual())
        Inner->setColorGroup(Value);
    else
        TWinControlVirtual::setColorGroup(Value);
}

// Both copies are updated before the hook runs. A plain Qt inner widget is not given the colour;
// ColorChangedEvent is the place where a descendant can apply it.
void TWinControlWrapper::setColor(TColor Value) {
    TWinControlVirtual::setColor(Value);
    if (TWinControlVirtual *Inner = InnerVirtual())
        Inner->setColor(Value);
    ColorChangedEvent();
}

void TWinControlWrapper::setCtl3D(bool Value) {
    TWinControlVirtual::setCtl3D(Value);
    if (TWinControlVirtual *Inner = InnerVirtual())
        Inner->setCtl3D(Value);
    Ctl3DChangedEvent();
}

void TWinControlWrapper::setShowHint(bool Value) {
    TWinControlVirtual::setShowHint(Value);
    if (TWinControlVirtual *Inner = InnerVirtual())
        Inner->setShowHint(Value);
    ShowHintChangedEvent();
}

// Leaves the wrapper's own policy alone, so that it stays NoFocus and only the inner widget is a
// tab stop.
void TWinControlWrapper::setTabStop(bool Value) {
    if (TWinControlVirtual *Inner = InnerVirtual())
        Inner->setTabStop(Value);
    else if (_WinControl)
        _WinControl->setFocusPolicy(Value ? Qt::StrongFocus : Qt::ClickFocus);
    TabStopChangedEvent();
}

void TWinControlWrapper::SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
    // A height fixed by the font wins over the request: with an inner control 21 high, asking for
    // 40 still gives 21.
    if (getHeightFixedByFont() && _WinControl)
        Height = _WinControl->height();
    if (_WinControl) {
        // Brackets the wrapper's move and the inner resize that event() makes from it; the two
        // calls must stay paired.
        BeginNoRedraw(_WinControl);
        setGeometry(Left, Top, Width, Height);
        EndNoRedraw(_WinControl);
    } else {
        setGeometry(Left, Top, Width, Height);
    }
}

void TWinControlWrapper::ResizeWinControlEvent(QObject *) {
    // The height test ends the mutual resizing. If the inner control grows from 21 to 25, the
    // wrapper follows to 25, its Resize handler sets the inner to 25 again, and nothing changes
    // any more.
    if (getHeightFixedByFont() && _WinControl && height() != _WinControl->height())
        resize(width(), _WinControl->height());
}

bool TWinControlWrapper::event(QEvent *Event) {
    switch (Event->type()) {
    case QEvent::EnabledChange: {
        const bool Result = TWinControlVirtual::event(Event);
        // Enabling must be forwarded as well as disabling: a child disabled explicitly stays
        // disabled when its parent is enabled again.
        if (TWinControlVirtual *Inner = InnerVirtual())
            Inner->SetEnabled(isEnabled());
        else if (_WinControl)
            _WinControl->setEnabled(isEnabled());
        EnabledChangedEvent();
        return Result;
    }
    case QEvent::FontChange: {
        const bool Result = TWinControlVirtual::event(Event);
        if (TWinControlVirtual *Inner = InnerVirtual())
            Inner->setFont(font());
        else if (_WinControl)
            _WinControl->setFont(font());
        FontChangedEvent();
        return Result;
    }
    case QEvent::Resize: {
        const bool Result = TWinControlVirtual::event(Event);
        if (_WinControl)
            _WinControl->setGeometry(0, 0, width(), height());
        SizeChangedEvent();
        return Result;
    }
    // Qt sends these when the wrapper's own visibility is set, not when an ancestor is shown or
    // hidden, so the hook reports just the former.
    case QEvent::ShowToParent:
    case QEvent::HideToParent: {
        const bool Result = TWinControlVirtual::event(Event);
        VisibleChangedEvent();
        return Result;
    }
    default:
        return TWinControlVirtual::event(Event);
    }
}

// A filter runs before the watched object handles the event, so the hooks come ahead of the inner
// widget's own focus handling. Nothing is swallowed here; the base decides the result.
bool TWinControlWrapper::eventFilter(QObject *Watched, QEvent *Event) {
    if (Watched == _WinControl) {
        switch (Event->type()) {
        case QEvent::FocusIn:
            EnterWinControlEvent(Watched);
            FocusChangedEvent();
            break;
        case QEvent::FocusOut:
            ExitWinControlEvent(Watched);
            FocusChangedEvent();
            break;
        case QEvent::Resize:
            ResizeWinControlEvent(Watched);
            break;
        default:
            break;
        }
    }
    return TWinControlVirtual::eventFilter(Watched, Event);
}

TyFont TyFontOfQFont(const QFont &Font) {
    TyFont Result;
    Result.Name = Font.family();
    // The pixel size is stored negated, so 16 pixels give -16. A font set in points reports a
    // pixelSize() of -1, and QFontInfo then supplies the size actually used.
    Result.Height = -(Font.pixelSize() > 0 ? Font.pixelSize() : QFontInfo(Font).pixelSize());
    if (Font.bold())
        Result.Style += TFontStyle::fsBold;
    if (Font.italic())
        Result.Style += TFontStyle::fsItalic;
    return Result;
}
