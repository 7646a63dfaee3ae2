/*
 * Draws a status strip and reports clicks on its message. The five-argument Change stores the new
 * state, starts or stops the animation, repaints and then notifies the listener; the other
 * overloads end there. While the bar waits, timer ticks go through Step, which moves the line and
 * requests an update of the square, and PaintFGEvent later lets the animation draw itself over the
 * plain square. Square and text positions are worked out anew from the canvas font on each use,
 * while a running animation keeps the rectangle it was given. Mouse handling and the underline
 * both rest on Hit.
 */
#include "Windows/Views/QualityBar_xT.h"

#include "Coloring/ColorManager_y.h"
#include "Drawing/Canvas_xT.h"
#include "Drawing/Colors_y.h"

#include <QCursor>
#include <QTimerEvent>

namespace {
// One step moves the line one pixel, so a square 8 pixels wide is swept in about 800 ms.
constexpr int cQualityBarStepMilliseconds = 100;
}

// --- the animation ------------------------------------------------------------------

TxQualityBarThread::TxQualityBarThread(TxQualityBar *QualityBar, TColor ColorBrush, TColor ColorPen, const QRect &Rect)
    : _ColorBrush(ColorBrush), _ColorPen(ColorPen), _QualityBar(QualityBar), _Rect(Rect), _X(Rect.left()) {
    _Timer = startTimer(cQualityBarStepMilliseconds);
}

TxQualityBarThread::~TxQualityBarThread() { Stop(); }

// May be called repeatedly: the id is zeroed after the kill, so the destructor's call after
// StopThread does nothing.
void TxQualityBarThread::Stop() {
    if (_Timer != 0) {
        killTimer(_Timer);
        _Timer = 0;
    }
}

void TxQualityBarThread::timerEvent(QTimerEvent *Event) {
    if (Event->timerId() == _Timer)
        Step();
}

// With left 4 and width 8, the line takes x 4 to 11; the step to 12 puts it back to 4.
void TxQualityBarThread::Step() {
    ++_X;
    if (_X >= _Rect.left() + _Rect.width())
        _X = _Rect.left();
    // An empty square (no indicator shown) has nothing to draw.
    if (!_Rect.isEmpty())
        _QualityBar->update(_Rect);
}

void TxQualityBarThread::Paint(const Ref<IxCanvas> &Canvas) const {
    if (_Rect.isEmpty())
        return;
    // TyRect gets exclusive right and bottom edges. QRect::right() and bottom() would be one less,
    // hence the sums with width and height.
    const TyRect r{_Rect.left(), _Rect.top(), _Rect.left() + _Rect.width(), _Rect.top() + _Rect.height()};
    Canvas->getBrush()->setStyle(TBrushStyle::bsSolid);
    Canvas->getBrush()->setColor(_ColorBrush);
    Canvas->getPen()->setStyle(TPenStyle::psSolid);
    Canvas->getPen()->setColor(_ColorPen);
    Canvas->DrawRect(r);
    // The end point of a line is not drawn: one past the bottom.
    Canvas->DrawLine(TyPoint{_X, r.Top}, TyPoint{_X, r.Bottom});
}

// --- the bar ------------------------------------------------------------------------

TxQualityBar::TxQualityBar(QWidget *Owner) : TWinControlW(Owner) {
    setAlign(TAlign::alBottom);
    setColor(clBtnFace);
    setTabStop(false);
    setFocusPolicy(Qt::NoFocus);
}

// The animation holds a plain pointer to the bar and has no QObject parent, so it is ended here
// while the bar still exists.
TxQualityBar::~TxQualityBar() { StopThread(); }

void TxQualityBar::StopThread() {
    if (_Thread) {
        _Thread->Stop();
        _Thread.reset();
    }
}

// All fields are set before the repaint and the callback, so both see the new state. repaint()
// paints at once where update() would wait for the event loop; a handler on _OnChange therefore
// runs after the strip has been redrawn.
void TxQualityBar::Change(TxQualityBarSeverity Severity, const QString &Text, const QString &URL, int32_t Line,
                          int32_t Linepos) {
    _Severity = Severity;
    _Text = Text;
    // Line breaks are dropped, not replaced by spaces: "a\r\nb" becomes "ab".
    _Text.remove(u'\n');
    _Text.remove(u'\r');
    _URL = URL;
    _Line = Line;
    _Linepos = Linepos;
    // Going from waiting to waiting keeps the running animation, so the line does not jump back to
    // the left edge when only the text changes. Its colours and square also stay as they were when
    // it started.
    if (Severity != TxQualityBarSeverity::sevWaiting)
        StopThread();
    else if (!_Thread)
        _Thread = std::make_unique<TxQualityBarThread>(
            this, ColorToRGB(clBtnFace), getColorManagerGroup()->getNormalTextColor(), getIndicatorRect());
    repaint();
    if (_OnChange)
        _OnChange(this);
}

// The empty URL makes CanJump false, so a target from an earlier message cannot be clicked any
// more.
void TxQualityBar::Change(TxQualityBarSeverity Severity, const QString &Text) { Change(Severity, Text, {}, -1, -1); }

void TxQualityBar::Change(TxQualityBarSeverity Severity, const QString &FormatStr, const TyArgs &Args) {
    Change(Severity, yString::Format(FormatStr, Args), {}, -1, -1);
}

void TxQualityBar::Change(TxQualityBarSeverity Severity) { Change(Severity, QString(), {}, -1, -1); }

void TxQualityBar::Change() { Change(TxQualityBarSeverity::sevInvisible, QString(), {}, -1, -1); }

// With a character height of 16 the margin is 4 and the square's side 8; with the indicator off
// both are 0 and the text starts at the left edge.
int32_t TxQualityBar::getIndicatorMargin() { return _ShowIndicator ? getCanvasCharHeight() / 4 : 0; }

QSize TxQualityBar::getIndicatorSize() {
    const int32_t side = _ShowIndicator ? getCanvasCharHeight() / 2 : 0;
    return QSize(side, side);
}

QRect TxQualityBar::getIndicatorRect() {
    // FontExtent fills all five, but only the ascent is used.
    int32_t height = 0, ascent = 0, descent = 0, width = 0;
    bool fixed = false;
    getCanvas()->FontExtent(height, ascent, descent, width, fixed);
    const int32_t margin = getIndicatorMargin();
    const int32_t side = getIndicatorSize().width();
    // The square stands on the text's baseline.
    const int32_t bottom = ascent + (this->height() - getCanvasCharHeight()) / 2;
    // For a bar 24 high, character height 16 and ascent 13, bottom is 13 + 4 = 17, so the square
    // starts at (4, 9) with side 8.
    return QRect(QPoint(margin, bottom - side), QSize(side, side));
}

void TxQualityBar::setShowIndicator(bool Value) {
    _ShowIndicator = Value;
    update();
}

QRect TxQualityBar::MessageRect() {
    const QRect indicator = getIndicatorRect();
    QSize size;
    getCanvas()->TextSize(_Text.constData(), int32_t(_Text.size()), false, size);
    // Must match the x at which PaintFGEvent draws the text, or clicks and underline drift from
    // the message: 4 + 8 + 4 = 16 in the example above.
    const int32_t left = indicator.left() + indicator.width() + getIndicatorMargin();
    return QRect(left, AdjustDPIValue(1), size.width(), size.height());
}

// Asks for the current cursor position instead of taking coordinates, so painting and the enter
// and leave events can use it too. Without a target it returns before measuring any text.
bool TxQualityBar::Hit() {
    if (!CanJump())
        return false;
    const QRect r = MessageRect();
    const QPoint p = mapFromGlobal(QCursor::pos());
    // All four edges belong to the message.
    return p.x() >= r.left() && p.x() <= r.left() + r.width() && p.y() >= r.top() && p.y() <= r.top() + r.height();
}

// Does not look at the mouse, so code can call it directly; without a URL or a handler it does
// nothing.
void TxQualityBar::Jump(bool HyperAllowed) {
    if (CanJump() && _OnJump)
        _OnJump(this, _URL, HyperAllowed, _Line, _Linepos);
}

void TxQualityBar::MouseCursor() {
    if (Hit())
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void TxQualityBar::MouseEnterEvent() {
    MouseCursor();
    // The underline is chosen during painting, so a change of hover state needs a repaint as well
    // as a new cursor.
    update();
}

void TxQualityBar::MouseLeaveEvent() {
    MouseCursor();
    update();
}

void TxQualityBar::MouseMoveEvent(int32_t, int32_t, Qt::KeyboardModifiers) {
    MouseCursor();
    update();
}

void TxQualityBar::LeftButtonDownEvent(int32_t, int32_t, Qt::KeyboardModifiers) {
    if (Hit())
        Jump(true);
}

void TxQualityBar::FontChangedEvent() {
    // A bar of fixed height keeps it whatever the font: measuring it (which
    // loads it) would change nothing.
    if (minimumHeight() == maximumHeight())
        return;
    // The 8 units of padding are split by the centring of the text: at a scale of 1, a character
    // height of 16 gives a bar 24 high with the text starting at 4.
    resize(width(), getCanvasCharHeight() + AdjustDPIValue(8));
}

void TxQualityBar::PaintBGEvent() {
    const Ref<IxCanvas> canvas = getCanvas();
    canvas->getBrush()->setStyle(TBrushStyle::bsSolid);
    canvas->getBrush()->setColor(ColorToRGB(clBtnFace));
    canvas->getPen()->setStyle(TPenStyle::psSolid);
    canvas->getPen()->setColor(ColorToRGB(clBtnFace));
    // Pen and brush share one colour, so the rectangle shows no border.
    canvas->DrawRect(TyRect{0, 0, width(), height()});
}

void TxQualityBar::PaintFGEvent() {
    const Ref<IxCanvas> canvas = getCanvas();
    const Ref<IyColorManagerGroup> group = getColorManagerGroup();
    // clNone means "do not draw this part". sevInvisible leaves both at clNone, which hides the
    // square but keeps its space, and the text is still drawn.
    TColor fill = clNone, outline = clNone, text = group->getNormalTextColor();
    switch (_Severity) {
    case TxQualityBarSeverity::sevCancelled:
        // Cancelled shares the error fill, but its message keeps the normal text colour.
        fill = group->getNotificationErrorBackgroundColor();
        outline = group->getNormalTextColor();
        break;
    case TxQualityBarSeverity::sevInvisible:
        break;
    case TxQualityBarSeverity::sevError:
    case TxQualityBarSeverity::sevFatal:
        fill = group->getNotificationErrorBackgroundColor();
        outline = group->getNormalTextColor();
        text = group->getNotificationErrorTextColor();
        break;
    case TxQualityBarSeverity::sevSuccess:
        fill = group->getNotificationSuccessBackgroundColor();
        outline = group->getNormalTextColor();
        text = group->getNotificationSuccessTextColor();
        break;
    case TxQualityBarSeverity::sevWaiting:
        fill = ColorToRGB(clBtnFace);
        outline = group->getNormalTextColor();
        break;
    }
    const QRect indicator = getIndicatorRect();
    if (_ShowIndicator && !indicator.isEmpty() && (fill != clNone || outline != clNone)) {
        // If just one of the two colours is clNone, its part is switched off by style and given
        // the other's colour, so clNone is never passed on as a colour.
        canvas->getBrush()->setStyle(fill == clNone ? TBrushStyle::bsClear : TBrushStyle::bsSolid);
        canvas->getBrush()->setColor(fill == clNone ? outline : fill);
        canvas->getPen()->setStyle(outline == clNone ? TPenStyle::psClear : TPenStyle::psSolid);
        canvas->getPen()->setColor(outline == clNone ? fill : outline);
        canvas->DrawRect(TyRect{indicator.left(), indicator.top(), indicator.left() + indicator.width(),
                                indicator.top() + indicator.height()});
        // Comes after the plain square, which would otherwise cover the moving line.
        if (_Thread)
            _Thread->Paint(canvas);
    }
    canvas->getBrush()->setStyle(TBrushStyle::bsClear);
    // Set on every paint, also when not hovered, so that an underline from an earlier paint does
    // not stay on the font.
    canvas->getFont()->setStyle(Hit() ? TFontStyles{TFontStyle::fsUnderline} : TFontStyles{});
    canvas->getFont()->setColor(text);
    // Not cut to the width: the window clips it.
    canvas->DrawText(
        TyPoint{indicator.left() + indicator.width() + getIndicatorMargin(), (height() - getCanvasCharHeight()) / 2},
        _Text.constData(), int32_t(_Text.size()), TA_LEFT);
}
