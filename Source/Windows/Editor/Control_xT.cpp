/*
 * Translates Qt's events into the editor window's own: key, mouse, wheel, focus, size and paint
 * events end up in an On callback and a matching Event method. The canvas is made on first use and
 * dropped when the font or zoom changes, and the caret and scroll bar wrappers are renewed along
 * with it. Scrolling runs through the wrappers, which hold 64-bit positions, keep Qt's 32-bit bars
 * in step and set the canvas offset. That offset includes the gutter, so scroll position 0 puts
 * the document's start just past the gutter.
 */
#include "Windows/Editor/Control_xT.h"

#include "Coloring/EditorColoring_y.h"
#include "Controls/HintWindow_y.h"
#include "Drawing/DC_xT.h"
#include "Drawing/ThemeRenderer_y.h"

#include <QApplication>
#include <QDateTime>
#include <QHelpEvent>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleHints>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The window's caret tells the input method where it went, so that the
// candidate window of a composition follows the caret.
class TxInputMethodCaret : public CyCaret {
public:
    TxInputMethodCaret(const Ref<IxCanvas> &Canvas, TColor Color, bool Focused, QWidget *Window)
        : CyCaret(Canvas, Color, Focused, Window), _Window(Window) {}
    void Show(TColor Color, const TyPoint &Pos, int32_t SizeY) override {
        // The caret moves first, so that an input method asking for its rectangle in answer to the
        // update finds the new place.
        CyCaret::Show(Color, Pos, SizeY);
        Moved();
    }
    void MoveTo(TColor Color, const TyPoint &Pos, int32_t SizeY) override {
        CyCaret::MoveTo(Color, Pos, SizeY);
        Moved();
    }

private:
    void Moved() {
        // The input method serves the widget with the focus, so a caret moved in another window
        // has nothing to tell it.
        if (_Window && _Window->hasFocus())
            QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
    }
    QPointer<QWidget> _Window;
};

} // namespace

// ---------------------------------------------------------------------------
// Click counting

void TxDoubleClickExpert::ButtonDown(int32_t X, int32_t Y, int64_t Time, int32_t &ClickCount) {
    const int64_t interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    const int32_t distance = std::max(1, QGuiApplication::styleHints()->mouseDoubleClickDistance());
    // Each press is compared with the one before it, not with the first of the series. With an
    // interval of 400 ms, presses at 1000, 1300 and 1600 count 1, 2 and 3 although the last comes
    // 600 ms after the first. Both limits are exclusive: with a distance of 5, a press 4 pixels
    // away continues the series and one 5 pixels away starts a new one.
    const bool series = Time - _Time < interval && std::abs(_Point.x() - X) < distance &&
                        std::abs(_Point.y() - Y) < distance;
    _Count = series ? _Count + 1 : 1;
    _Point = QPoint(X, Y);
    _Time = Time;
    ClickCount = int32_t(_Count);
}

// ---------------------------------------------------------------------------
// Scroll bars

TxScrollBar::TxScrollBar(TxControl *Control, int32_t ScrollBar) : _Control(Control), _ScrollBar(ScrollBar) {}

// Sets page and position to zero and leaves the range alone, since SIF_RANGE is not in the mask.
// The getters of TxControl call it once the wrapper is constructed and stored.
void TxScrollBar::Initialize() {
    TScrollInfo64 info;
    info.fMask = SIF_PAGE | SIF_POS;
    info.nPage = 0;
    info.nPos = 0;
    setWindowsScrollInfo64(info);
}

// The visible length along this bar's axis, read from the control at each call, so a resize needs
// no notice to the wrapper.
Int64 TxScrollBar::Extent() { return _ScrollBar == SB_HORZ ? _Control->getClientWidth() : _Control->getClientHeight(); }

namespace {

// The largest value a bar shows as it stands (its 32 bits are biased), and
// the largest it is given once scaled.
constexpr Int64 BarRange = (Int64(1) << 32) - (Int64(1) << 24);
constexpr Int64 ScaledRange = Int64(1) << 31;

} // namespace

// Returns exact 64-bit values even when the bar runs on scaled ones. Without a Qt bar the result
// is a default structure with just the mask set.
TScrollInfo64 TxScrollBar::getWindowsScrollInfo64() {
    TScrollInfo64 info;
    info.fMask = SIF_ALL;
    QScrollBar *bar = _Control->getWindowsScrollBar(_ScrollBar);
    if (!bar)
        return info;
    GetScrollInfo64(bar, info);
    if (_Scale > 1) {
        // The bar's own moves land on its coarse steps; an unmoved bar still
        // stands for the exact position.
        const Int64 shown = info.nPos;
        info.nMin = _Exact.nMin;
        info.nMax = _Exact.nMax;
        info.nPage = _Exact.nPage;
        // With a scale of 3 and an exact position of 100 the bar stands at 33. While it still
        // shows 33 the answer is 100; once it has moved to 34 the answer is 102. Multiplying every
        // time would turn 100 into 99 by merely reading it.
        info.nPos = shown == _Exact.nPos / _Scale ? _Exact.nPos : shown * _Scale;
        info.nTrackPos *= _Scale;
    }
    return info;
}

// Takes over the fields named in the mask and keeps the others from the current state, because the
// scale has to be worked out from a complete set of values.
void TxScrollBar::setWindowsScrollInfo64(const TScrollInfo64 &Info) {
    QScrollBar *bar = _Control->getWindowsScrollBar(_ScrollBar);
    if (!bar)
        return;
    TScrollInfo64 exact = getWindowsScrollInfo64();
    if (Info.fMask & SIF_RANGE) {
        exact.nMin = Info.nMin;
        exact.nMax = Info.nMax;
    }
    if (Info.fMask & SIF_PAGE)
        exact.nPage = Info.nPage;
    if (Info.fMask & SIF_POS)
        exact.nPos = Info.nPos;
    // A maximum of 6,000,000,000 lies above BarRange and gives 6,000,000,000 / 2,147,483,648 + 1 =
    // 3, so the bar runs to 2,000,000,000. Anything up to BarRange keeps a scale of 1 and loses no
    // precision.
    const Int64 scale = exact.nMax > BarRange ? exact.nMax / ScaledRange + 1 : 1;
    // The short way needs both the old and the new scale to be 1. When a scaled range shrinks back
    // to scale 1, the long way below runs once more, since the bar still holds divided values that
    // a partial Info would not replace.
    if (scale == 1 && _Scale == 1) {
        SetScrollInfo64(bar, Info, true);
        return;
    }
    // As the bar would: the position stays inside the range.
    exact.nPos = std::clamp<Int64>(exact.nPos, exact.nMin, std::max(exact.nMin, exact.nMax));
    _Scale = scale;
    _Exact = exact;
    TScrollInfo64 shown = exact;
    shown.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    shown.nMin = exact.nMin / scale;
    shown.nMax = exact.nMax / scale;
    // A page smaller than the scale would divide to 0, for example 2 / 3, so at least 1 is kept.
    shown.nPage = uint32_t(std::max<Int64>(1, Int64(exact.nPage) / scale));
    shown.nPos = exact.nPos / scale;
    SetScrollInfo64(bar, shown, true);
}

// The bar stores the last pixel of the content, while callers see the largest scroll position.
// Content of 1000 pixels in a view of 300 is stored as 999 and returned as 999 + 1 - 300 = 700. If
// the view grows to 400, the same stored value gives 600.
TScrollInfo64 TxScrollBar::getScrollInfo64() {
    TScrollInfo64 info = getWindowsScrollInfo64();
    info.nMax = info.nMax + 1 - Extent();
    return info;
}

// The opposite conversion to getScrollInfo64: a largest position of 700 with a view of 300 is
// stored as 999. The page comes from the control, so the caller's nPage, cbSize and fMask are
// overwritten and the whole state is set.
void TxScrollBar::setScrollInfo64(const TScrollInfo64 &Info) {
    TScrollInfo64 info = Info;
    info.cbSize = sizeof(TScrollInfo64);
    info.fMask = SIF_ALL;
    const Int64 extent = Extent();
    info.nPage = uint32_t(std::max<Int64>(0, extent));
    info.nMax = info.nMax + extent - 1;
    const TScrollInfo64 current = getWindowsScrollInfo64();
    if (current.nMin != info.nMin || current.nMax != info.nMax || current.nPage != info.nPage ||
        current.nPos != info.nPos) {
        setWindowsScrollInfo64(info);
        // Read back, because the position may have been limited to the range; the canvas must
        // follow the position the bar took, not the one asked for.
        info = getWindowsScrollInfo64();
    } else {
        info = current;
    }
    // Done even when the bar did not change. Position 0 with a gutter of 40 gives an offset of
    // -40, the same offset getCanvas gives a new canvas.
    if (Ref<IxCanvas> canvas = _Control->getCanvas()) {
        if (_ScrollBar == SB_HORZ)
            canvas->setXOffset(info.nPos - _Control->getXGutter());
        else
            canvas->setYOffset(info.nPos - _Control->getYGutter());
    }
    if (_Control->OnScrollInfo64)
        _Control->OnScrollInfo64(_Control, info.nMin, info.nMax, info.nPos, info.nPage);
}

TxNoScrollBar::TxNoScrollBar(TxControl *Control, int32_t ScrollBar) : TxScrollBar(Control, ScrollBar) {}

// Keeps the numbers itself where no Qt bar exists. Range, page and position are handled in this
// order because each limit depends on the values before it: a range of 0 to 999 with a page of 300
// allows positions up to 999 - 300 + 1 = 700. The inner max calls keep clamp's upper bound from
// falling below its lower one when the range is empty.
void TxNoScrollBar::setWindowsScrollInfo64(const TScrollInfo64 &Info) {
    if (Info.fMask & SIF_RANGE) {
        _ScrollInfo64.nMin = Info.nMin;
        _ScrollInfo64.nMax = Info.nMax;
    }
    if (Info.fMask & SIF_PAGE)
        _ScrollInfo64.nPage = uint32_t(
            std::clamp<Int64>(Info.nPage, 0, std::max<Int64>(0, _ScrollInfo64.nMax - _ScrollInfo64.nMin + 1)));
    if (Info.fMask & SIF_POS)
        _ScrollInfo64.nPos = std::clamp<Int64>(
            Info.nPos, _ScrollInfo64.nMin,
            std::max<Int64>(_ScrollInfo64.nMin, _ScrollInfo64.nMax - Int64(_ScrollInfo64.nPage) + 1));
    if (Info.fMask & SIF_TRACKPOS)
        _ScrollInfo64.nTrackPos = Info.nTrackPos;
}

// ---------------------------------------------------------------------------
// The window

TxControl::TxControl(QWidget *Owner)
    : TWinControlVirtual(Owner), _DarkModeLastSync(!ThemeRenderer()->getDarkMode()),
      _LeftButtonDoubleClickExpert(New<TxDoubleClickExpert>()),
      _MiddleButtonDoubleClickExpert(New<TxDoubleClickExpert>()),
      _RightButtonDoubleClickExpert(New<TxDoubleClickExpert>()) {
    setFocusPolicy(Qt::StrongFocus);
    // Tells Qt that the paint event covers the whole widget, so Qt does not erase it first;
    // whatever paints here has to fill every pixel it is asked for.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_InputMethodEnabled);
    // Without tracking, Qt sends moves only while a button is held, and mouseMoveEvent would miss
    // the plain hovering.
    setMouseTracking(true);
    // The editor's hint is the tooltip of the text under the mouse (event()).
    setShowHint(true);
    setScrollBars(TxControlScrollBars::ssBoth);
}

TxControl::~TxControl() = default;

QScrollBar *TxControl::getWindowsScrollBar(int32_t ScrollBar) {
    return ScrollBar == SB_HORZ ? _HorzWindowsScrollBar.data() : _VertWindowsScrollBar.data();
}

void TxControl::setScrollBars(TxControlScrollBars Value) {
    // No bars exist yet during the constructor's call, which therefore goes ahead whatever
    // _ScrollBars holds, and skips RecreateWnd at the end.
    const bool first = !_HorzWindowsScrollBar && !_VertWindowsScrollBar;
    if (!first && Value == _ScrollBars)
        return;
    _ScrollBars = Value;
    // The wrappers go too, because their kind depends on whether a Qt bar exists; the getters
    // choose again at the next use.
    _HorzScrollBar = nullptr;
    _VertScrollBar = nullptr;
    // Deleting clears the guarded pointer, so an orientation that is not made again below reads as
    // null everywhere else. Deleting a null pointer does nothing.
    delete _HorzWindowsScrollBar.data();
    delete _VertWindowsScrollBar.data();
    auto make = [this](Qt::Orientation O, int32_t Which) {
        auto *bar = new QScrollBar(O, this);
        bar->setFocusPolicy(Qt::NoFocus);
        // The bar's 32-bit values are biased, so even zero has to go through ScrollValueTo32.
        bar->setRange(ScrollValueTo32(0), ScrollValueTo32(0));
        connect(bar, &QScrollBar::actionTriggered, this, [this, Which](int Action) { ScrollBarAction(Which, Action); });
        bar->show();
        return bar;
    };
    if (_ScrollBars == TxControlScrollBars::ssHorizontal || _ScrollBars == TxControlScrollBars::ssBoth)
        _HorzWindowsScrollBar = make(Qt::Horizontal, SB_HORZ);
    if (_ScrollBars == TxControlScrollBars::ssVertical || _ScrollBars == TxControlScrollBars::ssBoth)
        _VertWindowsScrollBar = make(Qt::Vertical, SB_VERT);
    LayoutScrollBars();
    if (!first)
        RecreateWnd();
}

// Each bar stops short of the other and leaves the corner free. In a window of 800 by 600 with
// bars 16 thick, the vertical one covers y 0 to 583 at x 784 and the horizontal one x 0 to 783 at
// y 584.
void TxControl::LayoutScrollBars() {
    const int vw = _VertWindowsScrollBar ? _VertWindowsScrollBar->sizeHint().width() : 0;
    const int hh = _HorzWindowsScrollBar ? _HorzWindowsScrollBar->sizeHint().height() : 0;
    if (_VertWindowsScrollBar)
        _VertWindowsScrollBar->setGeometry(width() - vw, 0, vw, std::max(0, height() - hh));
    if (_HorzWindowsScrollBar)
        _HorzWindowsScrollBar->setGeometry(0, height() - hh, std::max(0, width() - vw), hh);
}

void TxControl::ScrollBarAction(int32_t ScrollBar, int Action) {
    uint16_t code;
    switch (Action) {
    case QAbstractSlider::SliderSingleStepSub:
        code = SB_LINEUP;
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        code = SB_LINEDOWN;
        break;
    case QAbstractSlider::SliderPageStepSub:
        code = SB_PAGEUP;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        code = SB_PAGEDOWN;
        break;
    case QAbstractSlider::SliderMove:
        code = SB_THUMBTRACK;
        break;
    case QAbstractSlider::SliderToMinimum:
        code = SB_TOP;
        break;
    case QAbstractSlider::SliderToMaximum:
        code = SB_BOTTOM;
        break;
    // Other actions, such as SliderNoAction, move nothing.
    default:
        return;
    }
    QScrollBar *bar = getWindowsScrollBar(ScrollBar);
    if (!bar)
        return;
    // The bar moves itself; the control decides where the view goes, so the
    // bar's own step is taken back and the position set by the handlers.
    const Ref<TxScrollBar> own = (ScrollBar == SB_HORZ ? getHorzScrollBar() : getVertScrollBar()).as<TxScrollBar>();
    // Qt emits actionTriggered after moving the slider position but before changing the value. The
    // wanted position is therefore read here, scaled up if need be, and the next line puts the
    // slider back to the unchanged value.
    const int64_t track = ScrollValueFrom32(bar->sliderPosition()) * (own ? own->getScale() : 1);
    bar->setSliderPosition(bar->value());
    // The handlers' parameter holds just the low 32 bits. _TrackPos keeps the whole position and
    // is set before HorzScrollEvent or VertScrollEvent runs, so these can use it for long
    // documents.
    const uint32_t thumb = uint32_t(uint64_t(track));
    if (ScrollBar == SB_HORZ) {
        if (OnHorzScroll)
            OnHorzScroll(this, thumb, code);
        _TrackPos = track;
        HorzScrollEvent(thumb, code);
    } else {
        if (OnVertScroll)
            OnVertScroll(this, thumb, code);
        _TrackPos = track;
        VertScrollEvent(thumb, code);
    }
}

Int64 TxControl::getTrackPos() const { return _TrackPos; }

Int64 TxControl::getClientWidth() {
    const int vw = _VertWindowsScrollBar ? _VertWindowsScrollBar->width() : 0;
    // Never negative, even while the window is narrower than its scroll bar.
    return std::max<Int64>(0, width() - vw - getClientLeft());
}

Int64 TxControl::getClientHeight() {
    const int hh = _HorzWindowsScrollBar ? _HorzWindowsScrollBar->height() : 0;
    return std::max<Int64>(0, height() - hh - getClientTop());
}

// The window's corner is asked dozens of times a key: the canvas is read in
// place once made, without taking a reference each time.
Int64 TxControl::getWindowLeft() {
    if (!_Canvas)
        getCanvas();
    // The canvas point at the gutter's edge, which is the leftmost visible point of the document.
    return _Canvas ? _Canvas->WindowX2CanvasX(_XGutter) : 0;
}

Int64 TxControl::getWindowTop() {
    if (!_Canvas)
        getCanvas();
    return _Canvas ? _Canvas->WindowY2CanvasY(_YGutter) : 0;
}

void TxControl::setXGutter(Int64 Value) {
    if (Value == _XGutter)
        return;
    // The offset moves against the gutter so that the same document point stays at its edge. With
    // an offset of 60 and a gutter of 40 the edge shows 100; a gutter of 50 makes the offset 50,
    // and the edge still shows 100.
    const Int64 dx = Value - _XGutter;
    _XGutter = Value;
    if (_Canvas)
        _Canvas->setXOffset(_Canvas->getXOffset() - dx);
    update();
    SizeEvent();
}

void TxControl::setYGutter(Int64 Value) {
    if (Value == _YGutter)
        return;
    const Int64 dy = Value - _YGutter;
    _YGutter = Value;
    if (_Canvas)
        _Canvas->setYOffset(_Canvas->getYOffset() - dy);
    update();
    SizeEvent();
}

// Qt reports a pixel size of -1 for a font given in points. That size is converted at 96 dots per
// inch, so 9 points become 12 pixels.
int32_t TxControl::getFontHeight() {
    const QFont f = font();
    if (f.pixelSize() > 0)
        return f.pixelSize();
    return int32_t(std::lround(f.pointSizeF() * 96.0 / 72.0));
}

// Each zoom step adds or takes a quarter of the font height, rounded and kept within 1 to 200. A
// height of 12 gives 18 at zoom 2 and 3 at zoom -3.
int32_t TxControl::getFontZoomHeight(int32_t FontZoom) {
    const double h = getFontHeight() * (1.0 + FontZoom * 0.25) + 0.5;
    return std::clamp<int32_t>(int32_t(std::trunc(h)), 1, 200);
}

QFont TxControl::getHintFont() {
    QFont Font = font();
    Font.setPixelSize(getFontZoomHeight(_FontZoom));
    return Font;
}

// Steps down until another step no longer makes the text smaller. For a height of 12 the sizes run
// 12, 9, 6, 3, 1 and 1 again, so the result is -4.
int32_t TxControl::getFontZoomMin() {
    int32_t z = 0;
    while (getFontZoomHeight(z - 1) < getFontZoomHeight(z))
        --z;
    return z;
}

// The zoom is part of the canvas font, so a change is handled like a new font: the canvas is
// dropped and built again at the new size.
void TxControl::setFontZoom(int32_t Value) {
    _FontZoom = std::clamp(Value, getFontZoomMin(), getFontZoomMax());
    CMFontChanged();
}

// Drops the canvas; the next getCanvas builds one from the current font and zoom. Whether
// whitespace is shown is a setting kept on the canvas, so it is saved here and restored there.
void TxControl::InvalidateCanvas() {
    if (_Canvas)
        _CanvasWhitespaceVisibleREM = _Canvas->getIsWhitespaceVisible();
    // The caret draws on this canvas: it goes with it (hiding itself).
    _Caret = nullptr;
    _Canvas = nullptr;
}

Ref<IxCanvas> TxControl::getCanvas() {
    if (_Canvas)
        return _Canvas;
    _Canvas = New<TxCanvas>(New<TxWindowDC>(this));
    _Canvas->setIsWhitespaceVisible(_CanvasWhitespaceVisibleREM);
    // Stays invisible until the first paint event. A caret shown before that starts no timer; its
    // Paint starts the blinking once the canvas is visible.
    _Canvas->setVisible(false);
    _Canvas->setXOffset(-_XGutter);
    _Canvas->setYOffset(-_YGutter);
    // A new canvas starts at scroll position 0, so wrappers holding an older position are thrown
    // away. Code that needs both must get the canvas first and the scroll bar after it.
    _HorzScrollBar = nullptr;
    _VertScrollBar = nullptr;
    const QFont f = font();
    TyFont tf;
    tf.Name = f.family();
    tf.Height = -getFontZoomHeight(_FontZoom);
    if (f.bold())
        tf.Style += TFontStyle::fsBold;
    if (f.italic())
        tf.Style += TFontStyle::fsItalic;
    _Canvas->getFont()->setFont(tf);
    // Built without the focus, the caret draws nothing until its Enter is called.
    _Caret = New<TxInputMethodCaret>(_Canvas, getCaretColor(), hasFocus(), this);
    return _Canvas;
}

// getCanvas is called for its side effect: it makes the caret together with the canvas.
Ref<IyCaret> TxControl::getCaret() {
    getCanvas();
    return _Caret;
}

TColor TxControl::getCaretColor() {
    const Ref<IyEditorColoring> coloring = EditorColoring();
    const TColor color = coloring->getCaretColor();
    // A scheme without a caret colour gets the colour of normal text.
    return color == clNone ? coloring->getTextNormal()->getForegroundColor() : color;
}

// Made on demand, after setScrollBars or a new canvas has dropped the old one. Where there is no
// Qt bar, TxNoScrollBar keeps the numbers, so a window without bars scrolls through the same code.
Ref<IxScrollbar> TxControl::getHorzScrollBar() {
    if (!_HorzScrollBar) {
        Ref<TxScrollBar> bar = _HorzWindowsScrollBar ? New<TxScrollBar>(this, SB_HORZ)
                                                     : Ref<TxScrollBar>(New<TxNoScrollBar>(this, SB_HORZ));
        _HorzScrollBar = bar;
        bar->Initialize();
    }
    return _HorzScrollBar;
}

Ref<IxScrollbar> TxControl::getVertScrollBar() {
    if (!_VertScrollBar) {
        Ref<TxScrollBar> bar = _VertWindowsScrollBar ? New<TxScrollBar>(this, SB_VERT)
                                                     : Ref<TxScrollBar>(New<TxNoScrollBar>(this, SB_VERT));
        _VertScrollBar = bar;
        bar->Initialize();
    }
    return _VertScrollBar;
}

void TxControl::InvalidateRect(const Ref<IxDisplayRect> &DisplayRect) {
    Ref<IxCanvas> canvas = getCanvas();
    const TyRect r = canvas->Canvas2Window(DisplayRect->getRect32());
    update(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top));
}

void TxControl::ScrollHorzBy(Int64 dX) { ScrollHorzTo(getHorzScrollBar()->getPos() + dX); }
void TxControl::ScrollVertBy(Int64 dY) { ScrollVertTo(getVertScrollBar()->getPos() + dY); }

void TxControl::ScrollHorzTo(Int64 X) {
    // The canvas has to be fetched before the scroll bar, because making one discards the scroll
    // bar wrappers.
    Ref<IxCanvas> canvas = getCanvas();
    const Int64 before = canvas->getXOffset();
    Ref<IxScrollbar> bar = getHorzScrollBar();
    TScrollInfo64 info = bar->getScrollInfo64();
    info.nPos = X;
    bar->setScrollInfo64(info);
    // Repaints only if the view moved; a scroll past the end that is limited to the current
    // position costs no paint.
    if (canvas->getXOffset() != before)
        update();
}

void TxControl::ScrollVertTo(Int64 Y) {
    Ref<IxCanvas> canvas = getCanvas();
    const Int64 before = canvas->getYOffset();
    Ref<IxScrollbar> bar = getVertScrollBar();
    TScrollInfo64 info = bar->getScrollInfo64();
    info.nPos = Y;
    bar->setScrollInfo64(info);
    if (canvas->getYOffset() != before)
        update();
}

// The gutter's last pixel column already counts as text, but its last row does not. With gutters
// of 40 and 20, x 38 is in the gutter and x 39 is not, while y 19 is and y 20 is not.
bool TxControl::IsInGutter(Int64 X, Int64 Y) { return X < _XGutter - 1 || Y < _YGutter; }

bool TxControl::getIsObscured() { return !isVisible() || visibleRegion().isEmpty(); }

// Returns -1 left of the window, 1 right of it and 0 within its width, for the cursor's present
// place rather than that of the last mouse event.
int32_t TxControl::getMouseHorzHit() {
    const QPoint p = mapFromGlobal(QCursor::pos());
    return p.x() < 0 ? -1 : (p.x() >= width() ? 1 : 0);
}

int32_t TxControl::getMouseVertHit() {
    const QPoint p = mapFromGlobal(QCursor::pos());
    return p.y() < 0 ? -1 : (p.y() >= height() ? 1 : 0);
}

bool TxControl::getMouseIsWithinRect(const QRect &Rect) {
    const QPoint global = QCursor::pos();
    // A point covered by another widget does not count, even inside Rect; the scroll bars are
    // child widgets and cover it too.
    if (QApplication::widgetAt(global) != this)
        return false;
    return Rect.contains(mapFromGlobal(global));
}

bool TxControl::getMouseIsWithinControl() {
    return getMouseIsWithinRect(
        QRect(int(getClientLeft()), int(getClientTop()), int(getClientWidth()), int(getClientHeight())));
}

bool TxControl::getMouseIsWithinNonClientControl() { return getMouseIsWithinRect(rect()); }

QImage TxControl::getBackBuffer() {
    Ref<IxCanvas> canvas = getCanvas();
    if (auto *dc = dynamic_cast<TxWindowDC *>(canvas->getDCObject().get()))
        return dc->getBackBuffer();
    return {};
}

// Fills the strips above and left of the text. They are given in window pixels and converted, so
// they stay in place however far the canvas is scrolled.
void TxControl::PaintEvent() {
    Ref<IxCanvas> canvas = getCanvas();
    canvas->getBrush()->setColor(0xFF0000);
    canvas->getPen()->setColor(0xFF0000);
    const TyRect top{0, 0, int32_t(_XGutter + getClientWidth()), int32_t(_YGutter)};
    const TyRect left{0, 0, int32_t(_XGutter), int32_t(_YGutter + getClientHeight())};
    canvas->DrawRect(canvas->Window2Canvas(top));
    canvas->DrawRect(canvas->Window2Canvas(left));
}

void TxControl::paintEvent(QPaintEvent *Event) {
    Ref<IxCanvas> canvas = getCanvas();
    QPainter painter(this);
    painter.setClipRegion(Event->region());
    // Set before anything is drawn, as the caret's Paint below starts its blink timer only on a
    // visible canvas.
    canvas->setVisible(true);
    _Painting = true;
    {
        // The enclosing block ends the canvas paint before the caret is drawn on the window.
        TxCanvasPaint paint(canvas.get(), {}, true, &painter);
        try {
            if (OnPaint)
                OnPaint(this);
            PaintEvent();
        } catch (...) {
            // A failing paint must not leave the paint open nor reach Qt's
            // event loop; the next paint tries again.
        }
    }
    // On the window, over the back buffer just drawn: the buffer keeps no bar
    // that a later blink would have to take away.
    if (_Caret)
        _Caret->Paint(&painter);
    _Painting = false;
}

void TxControl::resizeEvent(QResizeEvent *Event) {
    TWinControlVirtual::resizeEvent(Event);
    // The bars are placed before the handlers run, since the client size these may ask for is
    // computed from the bars.
    LayoutScrollBars();
    if (OnSize)
        OnSize(this);
    SizeEvent();
}

void TxControl::changeEvent(QEvent *Event) {
    TWinControlVirtual::changeEvent(Event);
    switch (Event->type()) {
    case QEvent::FontChange:
        CMFontChanged();
        break;
    case QEvent::EnabledChange:
        if (OnEnabledChanged)
            OnEnabledChanged(this);
        EnabledChangedEvent();
        break;
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
        if (ThemeRenderer()->getDarkMode() != _DarkModeLastSync)
            _DarkModeLastSync = ThemeRenderer()->getDarkMode();
        update();
        if (OnThemeChanged)
            OnThemeChanged(this);
        ThemeChangedEvent();
        break;
    default:
        break;
    }
}

void TxControl::CMFontChanged() {
    update();
    // The old canvas goes before the handlers run, so anything they measure uses a canvas with the
    // new font.
    InvalidateCanvas();
    if (OnFontChanged)
        OnFontChanged(this);
    FontChangedEvent();
}

TShiftState TxControl::ShiftStateOf(Qt::KeyboardModifiers Modifiers) {
    TShiftState s;
    if (Modifiers & Qt::ShiftModifier)
        s += TShiftStateMember::ssShift;
    if (Modifiers & Qt::AltModifier)
        s += TShiftStateMember::ssAlt;
    if (Modifiers & Qt::ControlModifier)
        s += TShiftStateMember::ssCtrl;
    return s;
}

bool TxControl::event(QEvent *Event) {
    if (Event->type() == QEvent::ShortcutOverride) {
        // A key the window types or maps stays here; any other goes to the
        // shortcuts of the windows around it.
        auto *key = static_cast<QKeyEvent *>(Event);
        // Accepting a ShortcutOverride makes Qt deliver the key as an ordinary key press instead
        // of triggering a shortcut.
        if ((key->key() == Qt::Key_Escape && getIsCapturing()) || !TypedTextOf(*key).isEmpty() ||
            WantsKey(VirtualKeyOf(*key), ShiftStateOf(ModifiersAfter(*key)))) {
            Event->accept();
            return true;
        }
        return TWinControlVirtual::event(Event);
    }
    // The hint of the text under the mouse, shown while the mouse stays in
    // the range it is about.
    if (Event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(Event);
        QRect rect;
        if (QString text; MouseHint(text, rect)) {
            THintInfo info;
            info.HideTimeout = -1;
            SetHintInfo(this, text, help->pos().x(), help->pos().y(), rect, info);
            TyHintManager *hints = HintManager();
            // SetHintInfo may leave no text to show; a hint still on display is then taken down
            // and the event ignored.
            if (info.HintStr.isEmpty() || !hints) {
                if (hints)
                    hints->HideHint();
                Event->ignore();
                return true;
            }
            hints->ShowHint(info);
            Event->accept();
            return true;
        }
    }
    // Tab and Backtab belong to the editor, not to focus navigation.
    if (Event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(Event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return TWinControlVirtual::event(Event);
}

// Runs in a fixed order: OnKeyDown, KeyDownEvent, OnKeyDownAfter, then OnKeyPress, KeyPressEvent
// and OnKeyPressAfter for each typed character. A plain letter skips KeyDownEvent, a key that
// types nothing ends after OnKeyDownAfter, and a key that types text with Ctrl or Alt held goes
// through both parts.
void TxControl::keyPressEvent(QKeyEvent *Event) {
    // Escape while a button is held or a drag pends cancels that mode and
    // is spent on it.
    if (Event->key() == Qt::Key_Escape && getIsCapturing()) {
        CancelMode(this);
        Event->accept();
        return;
    }
    const TShiftState keys = ShiftStateOf(ModifiersAfter(*Event));
    const uint16_t code = VirtualKeyOf(*Event);
    const QString typed = TypedTextOf(*Event);
    if (OnKeyDown)
        OnKeyDown(this, code, keys);
    // A key that types text with neither Ctrl nor Alt held means only what
    // it types: its key-down maps to no command, so it is not asked for one.
    if (typed.isEmpty() || keys.contains(TShiftStateMember::ssCtrl) || keys.contains(TShiftStateMember::ssAlt))
        KeyDownEvent(code, keys);
    if (OnKeyDownAfter)
        OnKeyDownAfter(this, code, keys);
    // Goes by UTF-16 units, so a character outside the basic plane arrives as two calls, one for
    // each surrogate.
    for (QChar ch : typed) {
        if (OnKeyPress)
            OnKeyPress(this, ch, keys);
        KeyPressEvent(ch, keys);
        if (OnKeyPressAfter)
            OnKeyPressAfter(this, ch, keys);
    }
    // Accepted even if no handler used it, which keeps Qt from passing the key on to the parent
    // widget.
    Event->accept();
}

void TxControl::keyReleaseEvent(QKeyEvent *Event) {
    const TShiftState keys = ShiftStateOf(ModifiersAfter(*Event));
    const uint16_t code = VirtualKeyOf(*Event);
    if (OnKeyUp)
        OnKeyUp(this, code, keys);
    KeyUpEvent(code, keys);
    if (OnKeyUpAfter)
        OnKeyUpAfter(this, code, keys);
    Event->accept();
}

void TxControl::inputMethodEvent(QInputMethodEvent *Event) {
    if (Event->preeditString().isEmpty() && Event->commitString().isEmpty()) {
        Event->accept();
        return;
    }
    // Only committed text is passed on. An event that carries nothing but preedit text is accepted
    // without further effect.
    if (!Event->commitString().isEmpty()) {
        IMECompositionEvent(Event->commitString());
        if (OnIMEComposition)
            OnIMEComposition(this, Event->commitString());
    }
    Event->accept();
}

QVariant TxControl::inputMethodQuery(Qt::InputMethodQuery Query) const {
    switch (Query) {
    case Qt::ImEnabled:
        return isEnabled();
    case Qt::ImFont: {
        QFont f = font();
        f.setPixelSize(const_cast<TxControl *>(this)->getFontZoomHeight(_FontZoom));
        return f;
    }
    case Qt::ImCursorRectangle:
    case Qt::ImSurroundingText:
    case Qt::ImCursorPosition:
    case Qt::ImAnchorPosition: {
        // The cast is needed because Qt declares this query const while getInputMethodState is
        // not.
        const TxInputMethodState state = const_cast<TxControl *>(this)->getInputMethodState();
        if (Query == Qt::ImCursorRectangle)
            return state.CaretRect;
        if (Query == Qt::ImSurroundingText)
            return state.Line;
        return Query == Qt::ImCursorPosition ? state.CaretPos : state.AnchorPos;
    }
    default:
        return TWinControlVirtual::inputMethodQuery(Query);
    }
}

void TxControl::mousePressEvent(QMouseEvent *Event) {
    const int32_t x = int32_t(Event->position().x()), y = int32_t(Event->position().y());
    const TShiftState keys = ShiftStateOf(Event->modifiers());
    const bool inGutter = IsInGutter(x, y);
    // The event's own time, not the time of handling, so a slow handler between two presses does
    // not break up a double click.
    const int64_t time = int64_t(Event->timestamp());
    // Qt's set already includes the button now pressed.
    _ButtonsDown = Event->buttons();
    int32_t clicks = 1;
    switch (Event->button()) {
    case Qt::LeftButton:
        if (CanFocus())
            setFocus(Qt::MouseFocusReason);
        // Each button has its own counter, so a left press followed by a right one is not taken
        // for a double click.
        _LeftButtonDoubleClickExpert->ButtonDown(x, y, time, clicks);
        if (clicks == 1) {
            if (OnLeftButtonDown)
                OnLeftButtonDown(this, inGutter, x, y, keys);
            LeftButtonDownEvent(inGutter, x, y, keys);
            // A drag can start only from a single press in the text, not from the gutter or from a
            // later click of a series.
            if (!inGutter)
                StartOLEActiveDragDropPending(x, y);
        } else {
            if (OnLeftButtonDoubleClick)
                OnLeftButtonDoubleClick(this, inGutter, x, y, keys, clicks);
            // The third and later presses come here as well; the count tells them apart.
            LeftButtonDoubleClickEvent(inGutter, x, y, keys, clicks);
        }
        break;
    case Qt::MiddleButton:
        _MiddleButtonDoubleClickExpert->ButtonDown(x, y, time, clicks);
        if (clicks == 1) {
            if (OnMiddleButtonDown)
                OnMiddleButtonDown(this, inGutter, x, y, keys);
            MiddleButtonDownEvent(inGutter, x, y, keys);
        } else {
            if (OnMiddleButtonDoubleClick)
                OnMiddleButtonDoubleClick(this, inGutter, x, y, keys, clicks);
            MiddleButtonDoubleClickEvent(inGutter, x, y, keys, clicks);
        }
        break;
    case Qt::RightButton:
        _RightButtonDoubleClickExpert->ButtonDown(x, y, time, clicks);
        if (clicks == 1) {
            if (OnRightButtonDown)
                OnRightButtonDown(this, inGutter, x, y, keys);
            RightButtonDownEvent(inGutter, x, y, keys);
        } else {
            if (OnRightButtonDoubleClick)
                OnRightButtonDoubleClick(this, inGutter, x, y, keys, clicks);
            RightButtonDoubleClickEvent(inGutter, x, y, keys, clicks);
        }
        break;
    default:
        break;
    }
    Event->accept();
}

// Qt's own double-click detection is not used: the experts count presses.
void TxControl::mouseDoubleClickEvent(QMouseEvent *Event) { mousePressEvent(Event); }

void TxControl::mouseReleaseEvent(QMouseEvent *Event) {
    const int32_t x = int32_t(Event->position().x()), y = int32_t(Event->position().y());
    const TShiftState keys = ShiftStateOf(Event->modifiers());
    const bool inGutter = IsInGutter(x, y);
    _ButtonsDown = Event->buttons();
    switch (Event->button()) {
    case Qt::LeftButton:
        // The pending drag ends before the handlers run, so a release without a drag reaches them
        // as a plain click.
        EndOLEActiveDragDropPending(x, y);
        if (OnLeftButtonUp)
            OnLeftButtonUp(this, inGutter, x, y, keys);
        LeftButtonUpEvent(inGutter, x, y, keys);
        break;
    case Qt::MiddleButton:
        EndOLEActiveDragDropPending(x, y);
        if (OnMiddleButtonUp)
            OnMiddleButtonUp(this, inGutter, x, y, keys);
        MiddleButtonUpEvent(inGutter, x, y, keys);
        break;
    case Qt::RightButton:
        // The right button takes the focus on release, while the left one takes it on press.
        if (CanFocus())
            setFocus(Qt::MouseFocusReason);
        if (OnRightButtonUp)
            OnRightButtonUp(this, inGutter, x, y, keys);
        RightButtonUpEvent(inGutter, x, y, keys);
        break;
    default:
        break;
    }
    Event->accept();
}

void TxControl::mouseMoveEvent(QMouseEvent *Event) {
    const int32_t x = int32_t(Event->position().x()), y = int32_t(Event->position().y());
    // A release that went elsewhere (into a drag loop, say) leaves no
    // button held here.
    _ButtonsDown &= Event->buttons();
    // Qt may report a move that stays on the same pixel; such a move is dropped before the drag
    // check and the handlers.
    if (x == _XMouse && y == _YMouse)
        return;
    _XMouse = x;
    _YMouse = y;
    // A move used by the pending drag is not reported as an ordinary mouse move.
    if (CheckOLEActiveDragDropPending(x, y))
        return;
    const TShiftState keys = ShiftStateOf(Event->modifiers());
    const bool inGutter = IsInGutter(x, y);
    if (OnMouseMove)
        OnMouseMove(this, inGutter, x, y, keys);
    MouseMoveEvent(inGutter, x, y, keys);
}

int32_t TxControl::WheelScrollLines() { return QApplication::wheelScrollLines(); }

// Turns wheel movement into lines and carries the remainder in WheelDeltaTotal for the next call.
// A setting of -1 asks for the largest step in the wheel's direction, and 0 switches scrolling
// off; both drop the remainder.
int32_t TxControl::WheelScrollCount(int32_t Lines, int32_t Delta, int32_t &WheelDeltaTotal) {
    if (Lines == -1) {
        WheelDeltaTotal = 0;
        return Delta < 0 ? -2147483647 : (Delta > 0 ? 2147483647 : 0);
    }
    if (Lines == 0) {
        WheelDeltaTotal = 0;
        return 0;
    }
    // On a change of direction the remainder is dropped, or the first movement back would only
    // cancel it.
    if ((WheelDeltaTotal < 0 && Delta > 0) || (WheelDeltaTotal > 0 && Delta < 0))
        WheelDeltaTotal = 0;
    WheelDeltaTotal += Delta;
    // With 3 lines per notch of 120, a movement of 30 gives 90 / 120 = 0 lines and keeps 30. A
    // second one makes the total 60, which gives 180 / 120 = 1 line, uses up 120 / 3 = 40 and
    // leaves 20. The products are formed in 64 bits so that large values do not overflow.
    const int32_t count = int32_t((int64_t(Lines) * WheelDeltaTotal) / 120);
    WheelDeltaTotal -= int32_t((int64_t(count) * 120) / Lines);
    return count;
}

void TxControl::wheelEvent(QWheelEvent *Event) {
    const int32_t count = WheelScrollCount(WheelScrollLines(), Event->angleDelta().y(), _WheelDeltaTotal);
    if (count != 0) {
        // Widget coordinates, so the gutter test is a real one.
        const int32_t x = int32_t(Event->position().x()), y = int32_t(Event->position().y());
        const TShiftState keys = ShiftStateOf(Event->modifiers());
        const bool inGutter = IsInGutter(x, y);
        if (OnMouseWheel)
            OnMouseWheel(this, inGutter, x, y, keys, count);
        MouseWheelEvent(inGutter, x, y, keys, count);
    }
    Event->accept();
}

void TxControl::focusInEvent(QFocusEvent *Event) {
    TWinControlVirtual::focusInEvent(Event);
    EnterEvent();
    if (OnEnter)
        OnEnter(this);
    update();
}

void TxControl::focusOutEvent(QFocusEvent *Event) {
    TWinControlVirtual::focusOutEvent(Event);
    // The focus leaving in the middle of a press or drag cancels it; the
    // window that takes the focus is the sender.
    if (getIsCapturing())
        CancelMode(QApplication::focusWidget());
    // A window without the focus draws no caret, whatever its descendant's
    // focus handling decides.
    if (_Caret)
        _Caret->Leave();
    LeaveEvent();
    if (OnLeave)
        OnLeave(this);
    update();
}

// The handlers run while the buttons and the pending drag are still recorded, so they can see what
// is being cancelled; both are cleared afterwards. The coordinates -1, -1 are not used.
void TxControl::CancelMode(QObject *Sender) {
    if (OnCancelMode)
        OnCancelMode(this);
    CancelModeEvent(Sender);
    _ButtonsDown = Qt::NoButton;
    EndOLEActiveDragDropPending(-1, -1);
}

void TxControl::enterEvent(QEnterEvent *Event) {
    TWinControlVirtual::enterEvent(Event);
    // Part of a notch turned during an earlier visit must not add to the next one.
    _WheelDeltaTotal = 0;
    MouseEnterEvent();
}

void TxControl::leaveEvent(QEvent *Event) {
    TWinControlVirtual::leaveEvent(Event);
    _WheelDeltaTotal = 0;
    MouseLeaveEvent();
}

// No grabMouse here, unlike the other control base: the drag is made pending
// only by the editor's own press, and Qt's grab of that press already gives
// every move and the release to the editor, inside it or not. An explicit
// grab would add nothing but a capture to outlive a lost release.
void TxControl::StartOLEActiveDragDropPending(int32_t X, int32_t Y) {
    // While another widget holds the mouse, the moves go there, so no drag is prepared.
    if (QWidget::mouseGrabber() && QWidget::mouseGrabber() != this)
        return;
    // The lambda captures this call's X and Y by reference, so it may run only before Start
    // returns.
    _DragOut.Start(X, Y, [&](const Ref<IyClipData> &ClipData) { CollectOLEActiveDragDropClipData(X, Y, ClipData); });
}

void TxControl::EndOLEActiveDragDropPending(int32_t, int32_t) { _DragOut.End(); }

bool TxControl::CheckOLEActiveDragDropPending(int32_t X, int32_t Y) {
    // Passes on the buttons held right now; the result tells mouseMoveEvent whether the drag has
    // used the move.
    return _DragOut.Move(
        this, X, Y, QApplication::mouseButtons(),
        [this](int32_t X, int32_t Y, const Ref<IyClipData> &ClipData) { StartOLEActiveDragDrop(X, Y, ClipData); },
        [this](int32_t X, int32_t Y, const Ref<IyClipData> &ClipData, TyDragDropAction Action) {
            // The drag loop took the button's release.
            _ButtonsDown = Qt::NoButton;
            // The end of the drag is reported with its data and action before the pending state is
            // cleared.
            EndOLEActiveDragDrop(X, Y, ClipData, Action);
            EndOLEActiveDragDropPending(X, Y);
        });
}
