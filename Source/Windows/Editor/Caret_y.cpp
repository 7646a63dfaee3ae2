#include "Windows/Editor/Caret_y.h"

#include "Collections/Assert_y.h"
#include "Drawing/Colors_y.h"
#include "Services/IdleDispatcher_y.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStyleHints>

#include <algorithm>
#include <utility>

static const char *const cModule = "Source/Windows/Editor/Caret_y";

int32_t CaretWidth(int32_t Height) { return std::max(1, Height / 10); }

Cardinal CaretBlinkTime() {
    // Qt's flash time is one whole on-off cycle; a blink is half of it. A
    // platform that does not blink still gets a usable interval.
    const int flash = QGuiApplication::styleHints() ? QGuiApplication::styleHints()->cursorFlashTime() : 1000;
    return Cardinal(flash > 0 ? std::max(flash / 2, 1) : 500);
}

static Ref<IyTimer> NewBlinkTimer(std::function<void(const Ref<IyTimer> &)> Handler) {
    Ref<CyTimer> timer = New<CyTimer>();
    timer->setOnTimeOut(std::move(Handler));
    timer->setInterval(CaretBlinkTime());
    timer->setEnabled(true);
    return timer;
}

// ---------------------------------------------------------------------------

CySimpleCaret::CySimpleCaret(const Ref<IxCanvas> &Canvas, TColor Color, QWidget *Window)
    : Canvas(Canvas), Color(ColorToRGB(Color)), Window(Window) {}

CySimpleCaret::~CySimpleCaret() {
    if (Visible && HasPos()) {
        try {
            Hide();
        } catch (...) {
            // A destructor cannot report; the bar is repainted away anyway.
        }
    }
}

QRect CySimpleCaret::BarRect() const {
    if (!HasPos())
        return QRect();
    const TyPoint w = Canvas->Canvas2Window(Pos);
    return QRect(w.X, w.Y, std::max(Size.width(), 1), std::max(Size.height(), 1));
}

void CySimpleCaret::InvalidateBar() {
    if (!Window)
        return;
    const QRect r = BarRect();
    const QRect both = _Drawn.united(r);
    _Drawn = r;
    if (!both.isEmpty())
        Window->update(both);
}

void CySimpleCaret::Show(TColor Color, const TyPoint &Pos, int32_t SizeY) {
    // The bar's image is its colour and size; nothing to rebuild on Qt.
    this->Color = ColorToRGB(Color);
    this->Pos = Pos;
    Size = QSize(CaretWidth(SizeY), SizeY);
    if (!HasPos())
        return;
    yAssert(!Visible, cModule, __LINE__);
    Visible = true;
    if (!Canvas->getVisible())
        return;
    StartBlinking();
    BlinkVisible = true;
    InvalidateBar();
}

void CySimpleCaret::StartBlinking() {
    if (!StoppedBlinkTimer) {
        BlinkTimer = NewBlinkTimer([this](const Ref<IyTimer> &Sender) { TimeOutEvent(Sender); });
        return;
    }
    BlinkTimer = std::move(StoppedBlinkTimer);
    if (BlinkTimer->getInterval() != CaretBlinkTime())
        BlinkTimer->setInterval(CaretBlinkTime());
    BlinkTimer->setEnabled(true);
}

void CySimpleCaret::Hide() {
    if (!HasPos())
        return;
    yAssert(Visible, cModule, __LINE__);
    Visible = false;
    // Also for an invisible canvas: the timer must not blink on, and the
    // position is given up, so a later Show starts afresh.
    if (BlinkTimer) {
        BlinkTimer->setEnabled(false);
        StoppedBlinkTimer = std::move(BlinkTimer);
    }
    BlinkVisible = false;
    if (Canvas->getVisible())
        InvalidateBar();
    Pos = TyPoint{-1, -1};
}

void CySimpleCaret::MoveTo(TColor Color, const TyPoint &Pos, int32_t SizeY) {
    // Staying where it is shown, the bar needs no repaint: it only shows
    // solid again and blinks from a full interval, as after any move. The
    // window may have scrolled under the same canvas position: the window
    // rectangle asked for last must be the bar's.
    if (Visible && HasPos() && Pos.X == this->Pos.X && Pos.Y == this->Pos.Y &&
        QSize(CaretWidth(SizeY), SizeY) == Size && ColorToRGB(Color) == this->Color && Canvas->getVisible() &&
        BlinkTimer && Window && _Drawn == BarRect()) {
        BlinkTimer->setEnabled(false);
        BlinkTimer->setEnabled(true);
        if (!std::exchange(BlinkVisible, true))
            InvalidateBar();
        return;
    }
    Hide();
    Show(Color, Pos, SizeY);
}

void CySimpleCaret::TimeOutEvent(const Ref<IyTimer> &) {
    // A blink shows nothing the idle work brings up to date.
    MarkIdleEventCosmetic();
    BlinkVisible = !BlinkVisible;
    if (!HasPos())
        return;
    InvalidateBar();
}

void CySimpleCaret::Paint(QPainter *DC) {
    // Shown while its canvas was not yet visible (a window focused before
    // its first paint): the first paint that finds the canvas visible starts
    // the blinking, or the bar would wait for the next caret move.
    if (DC && Visible && HasPos() && !BlinkTimer && Canvas->getVisible()) {
        StartBlinking();
        BlinkVisible = true;
    }
    if (!DC || !Visible || !BlinkVisible || !HasPos() || Size.height() <= 0)
        return;
    const TyPoint w = Canvas->Canvas2Window(Pos);
    DC->fillRect(QRect(w.X, w.Y, Size.width(), Size.height()), ToQColor(Color));
}

// ---------------------------------------------------------------------------

CyCaret::CyCaret(const Ref<IxCanvas> &Canvas, TColor Color, bool Focused, QWidget *Window) {
    if (Focused)
        SimpleCaret = New<CySimpleCaret>(Canvas, Color, Window);
    else
        SimpleCaret = New<CySimpleCaretNil>();
}

void CyCaret::Enter(const Ref<IxCanvas> &Canvas, TColor Color, QWidget *Window) {
    SimpleCaret = New<CySimpleCaret>(Canvas, Color, Window);
}

void CyCaret::Leave() { SimpleCaret = New<CySimpleCaretNil>(); }

// ---------------------------------------------------------------------------

// One position for every drop caret of the process; UI thread only.
static TyPoint &CaretInfoPos() {
    static TyPoint pos{0, 0};
    return pos;
}

CyCaretInfo::CyCaretInfo(QWidget *Window, const QImage *Bitmap, int32_t Width, int32_t Height)
    : Color(clWindowText), Size(Width, Height), Window(Window) {
    if (Bitmap && !Bitmap->isNull()) {
        Color = FromQColor(Bitmap->pixelColor(0, 0));
        Size = Bitmap->size();
    }
    Size.setWidth(CaretWidth(Size.height()));
}

CyCaretInfo::~CyCaretInfo() {
    if (Visible == 1) {
        BlinkTimer = nullptr;
        Invalidate();
    }
}

void CyCaretInfo::Invalidate() {
    if (!Window)
        return;
    const TyPoint p = CaretInfoPos();
    Window->update(QRect(p.X, p.Y, Size.width(), Size.height()));
}

bool CyCaretInfo::Show(QWidget *Window) {
    if (IsForeign(Window))
        return false;
    if (Visible == 0) {
        BlinkTimer = NewBlinkTimer([this](const Ref<IyTimer> &Sender) { TimeOutEvent(Sender); });
        BlinkVisible = true;
        Invalidate();
    }
    Visible = std::min(Visible + 1, 1);
    return true;
}

bool CyCaretInfo::Hide(QWidget *Window) {
    if (IsForeign(Window))
        return false;
    if (Visible == 1) {
        BlinkTimer = nullptr;
        BlinkVisible = false;
        Invalidate();
    }
    // Hiding is cumulative: a caret hidden twice needs two shows.
    --Visible;
    return true;
}

TyPoint CyCaretInfo::getPos() { return CaretInfoPos(); }

void CyCaretInfo::setPos(const TyPoint &Point) {
    TyPoint &pos = CaretInfoPos();
    if (Point.X == pos.X && Point.Y == pos.Y)
        return;
    if (Visible == 1) {
        Hide(Window);
        pos = Point;
        Show(Window);
    } else {
        pos = Point;
    }
}

void CyCaretInfo::PaintCaretDC(QPainter *DC) {
    if (!DC || Visible != 1 || !BlinkVisible)
        return;
    const TyPoint p = CaretInfoPos();
    DC->fillRect(QRect(p.X, p.Y, Size.width(), Size.height()), ToQColor(ColorToRGB(Color)));
}

void CyCaretInfo::TimeOutEvent(const Ref<IyTimer> &) {
    BlinkVisible = !BlinkVisible;
    Invalidate();
}
