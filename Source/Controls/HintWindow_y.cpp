/*
 * Shows hints once the mouse rests, and remembers a web address when F1 is pressed on one. An
 * application-wide event filter restarts a pause timer as the pointer moves; when it runs out, the
 * control under the pointer is asked for its hint or its plain tool tip is taken, and ShowHint
 * places the window. Text and control travel through one shared record, which must be set before
 * the window is measured and stay unchanged while it paints. F1 leaves its link in a second shared
 * record, which GetHintHelpURL reads for a short time.
 */
#include "Controls/HintWindow_y.h"

#include "Coloring/ColorManager_y.h"
#include "Coloring/EditorColoring_y.h"
#include "Controls/ActionBars_y.h"
#include "Controls/WinControlW_y.h"
#include "Drawing/Canvas_xT.h"
#include "Drawing/DC_xT.h"
#include "IO/URL_y.h"

#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <chrono>

namespace {

TyHintData &TheHintData() {
    static TyHintData Data;
    return Data;
}

// Empty unless SetHintClock filled it; Now then falls back to the steady clock, which changes of
// the system time don't move.
std::function<int64_t()> &Clock() {
    static std::function<int64_t()> C;
    return C;
}

int64_t Now() {
    if (Clock())
        return Clock()();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The link of the last F1 on a hint and when it was pressed.
struct TyHelpLink {
    // Null when the hint named no web address; Pressed still records that F1 came.
    Ref<IyURL> URL;
    int64_t Tick = 0;
    bool Pressed = false;
};

TyHelpLink &HelpLink() {
    static TyHelpLink Link;
    return Link;
}

constexpr int64_t HelpLinkLifetime = 2000;
constexpr int32_t MaxHintWidth = 1250;

TyHintManager *&TheManager() {
    static TyHintManager *Manager = nullptr;
    return Manager;
}

// The canvas draws through the caller's painter, so it must not outlive it; both callers declare
// the painter first.
Ref<IxCanvas> CanvasOn(QPainter &Painter, const QFont &Font, TColor Color) {
    const Ref<TxCanvas> Canvas = New<TxCanvas>(New<TxDC>(&Painter));
    TyFont F = TyFontOfQFont(Font);
    F.Color = Color;
    Canvas->getFont()->setFont(F);
    return Canvas;
}

int32_t SpaceWidth(const Ref<IxCanvas> &Canvas) {
    QSize Size;
    const QChar Space(u' ');
    Canvas->TextSize(&Space, 1, false, Size);
    return Size.width();
}

} // namespace

void SetHintInfo(QWidget *Control, const QString &Text, int32_t X, int32_t Y, const QRect &CursorRect,
                 THintInfo &HintInfo) {
    HintInfo.HintControl = Control;
    HintInfo.CursorPos = QPoint(X, Y);
    HintInfo.CursorRect = CursorRect;
    HintInfo.HintData = nullptr;
    HintInfo.HintStr = Text;
}

// Leaves CursorPos and CursorRect as the caller set them, unlike SetHintInfo.
void SetHintInfoText(QWidget *Control, const QString &Text, THintInfo &HintInfo) {
    HintInfo.HintControl = Control;
    HintInfo.HintData = nullptr;
    HintInfo.HintStr = Text;
}

void SetHintData(QWidget *Control, const QString &Text) {
    TheHintData().Control = Control;
    TheHintData().Text = Text;
}

const TyHintData &HintData() { return TheHintData(); }

// Leaves URL untouched on false. True can come with a null URL, so callers must test it. A press
// at tick 1000 is reported up to 2999 and no longer at 3000; reading doesn't use it up.
bool GetHintHelpURL(Ref<IyURL> &URL) {
    const TyHelpLink &Link = HelpLink();
    if (!Link.Pressed || Now() - Link.Tick >= HelpLinkLifetime)
        return false;
    URL = Link.URL;
    return true;
}

void SetHintClock(std::function<int64_t()> C) { Clock() = std::move(C); }

// ---------------------------------------------------------------------------

TyHintWindow::TyHintWindow(QWidget *Owner) : QWidget(Owner, Qt::ToolTip | Qt::FramelessWindowHint) {
    // Focus stays with the control, so typing goes on there while the hint is up.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Qt doesn't clear the background first, so paintEvent has to fill the whole client area.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TyHintWindow::~TyHintWindow() = default;

QFont TyHintWindow::HintFont() const {
    if (auto *Virtual = qobject_cast<TWinControlVirtual *>(_Control))
        return Virtual->getHintFont();
    return _Control ? _Control->font() : font();
}

// Ignores its arguments and measures the shared record. Storing the control comes first, because
// the font and the DPI scaling below depend on it; paintEvent later reuses both.
QRect TyHintWindow::CalcHintRect(int32_t, const QString &, void *) {
    _Control = HintData().Control;
    setFont(HintFont());
    // The image is never shown; it only gives the painter a device to measure text on.
    QImage Scratch(1, 1, QImage::Format_RGB32);
    QPainter Painter(&Scratch);
    const Ref<IxCanvas> Canvas = CanvasOn(Painter, font(), getForegroundColor());
    const int32_t s = SpaceWidth(Canvas);
    const QString &Text = HintData().Text;
    QSize Size;
    Canvas->CalcWrappedText(Text.constData(), int32_t(Text.size()), true, AdjustDPIValue(MaxHintWidth), Size);
    const int32_t One = AdjustDPIValue(1), Zero = AdjustDPIValue(0);
    // Across, this mirrors the insets of paintEvent: with a border of 1, a space of 4 and text 100
    // wide, the window is 1 + 100 + 8 + 1 = 110, and painting from 5 to 105 leaves the text its
    // 100.
    return QRect(0, 0, One + Size.width() + 2 * s + One, One + Zero + Zero + One + Size.height() - 4);
}

// Records the link for a plain F1 press and returns true in every case.
bool TyHintWindow::IsHintMsg(const QKeyEvent &Event) {
    const Qt::KeyboardModifiers Held = Event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (Event.type() != QEvent::KeyPress || Event.key() != Qt::Key_F1 || Held)
        return true;
    // The address is looked for as the first word of the last line, lines being parted by CR LF.
    const QStringList Lines = HintData().Text.split(QStringLiteral("\r\n"));
    const QString Last = Lines.isEmpty() ? QString() : Lines.last();
    const QStringList Parts = Last.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString Candidate = Parts.isEmpty() ? Last : Parts.first();
    // Only a web address is opened; any other text (a file, a command line)
    // leaves the help command with nothing to do.
    Ref<IyURL> URL = CyURL::TryNew(Candidate);
    if (URL) {
        QString Protocol = URL->getProtocol().toLower();
        while (Protocol.endsWith(u'/') || Protocol.endsWith(u':'))
            Protocol.chop(1);
        if (Protocol != QLatin1String("http") && Protocol != QLatin1String("https"))
            URL = nullptr;
    }
    HelpLink() = TyHelpLink{URL, Now(), true};
    return true;
}

int32_t TyHintWindow::AdjustDPIFontHeight(int32_t FontHeight) {
    return CyDPIExpert::AdjustFontHeight(_Control, FontHeight);
}
int32_t TyHintWindow::AntiAdjustDPIFontHeight(int32_t FontHeight) {
    return CyDPIExpert::AntiAdjustFontHeight(_Control, FontHeight);
}
int32_t TyHintWindow::AdjustDPIValue(int32_t Value) { return CyDPIExpert::AdjustValue(_Control, Value); }
int32_t TyHintWindow::AntiAdjustDPIValue(int32_t Value) { return CyDPIExpert::AntiAdjustValue(_Control, Value); }

TColor TyHintWindow::getBorderColor() {
    return ColorManager()->getGroups(TyColorGroup::colGroupB)->getWindowFrameColor();
}
TColor TyHintWindow::getBackgroundColor() { return EditorColoring()->getTextNormal()->getBackgroundColor(); }
TColor TyHintWindow::getForegroundColor() { return EditorColoring()->getTextNormal()->getForegroundColor(); }

void TyHintWindow::paintEvent(QPaintEvent *) {
    QPainter Painter(this);
    const Ref<IxCanvas> Canvas = CanvasOn(Painter, font(), getForegroundColor());
    const int32_t s = SpaceWidth(Canvas);
    const QRect Client = rect();
    const int32_t Border = AdjustDPIValue(1);
    Painter.fillRect(Client, ToQColor(getBorderColor()));
    Painter.fillRect(Client.adjusted(Border, Border, -Border, -Border), ToQColor(getBackgroundColor()));
    // QRect's right and bottom are the last pixels inside, hence the + 1 to get exclusive edges.
    const TyRect TextRect{Client.left() + Border + s, Client.top() + Border + AdjustDPIValue(0),
                          Client.right() + 1 - (Border + s), Client.bottom() + 1 - (AdjustDPIValue(0) + Border)};
    const QString &Text = HintData().Text;
    Canvas->getFont()->setColor(getForegroundColor());
    Canvas->DrawWrappedText(TextRect, Text.constData(), int32_t(Text.size()), true);
}

// ---------------------------------------------------------------------------

TyHintManager::TyHintManager(QObject *Owner) : QObject(Owner) {
    _Pause.setSingleShot(true);
    _Pause.setInterval(500);
    _HidePause.setSingleShot(true);
    _HidePause.setInterval(5000);
    connect(&_Pause, &QTimer::timeout, this, &TyHintManager::PauseElapsed);
    connect(&_HidePause, &QTimer::timeout, this, &TyHintManager::HideHint);
}

// The window is created without an owner, so it is freed here; it is null if no hint was ever
// shown.
TyHintManager::~TyHintManager() { delete _Window; }

void TyHintManager::ShowHint(const THintInfo &HintInfo) {
    QWidget *Control = HintInfo.HintControl;
    if (!Control || HintInfo.HintStr.isEmpty()) {
        HideHint();
        return;
    }
    // Must come before CalcHintRect, which reads the text from the shared record.
    SetHintData(Control, HintInfo.HintStr);
    if (!_Window)
        _Window = new TyHintWindow();
    const QRect Needed = _Window->CalcHintRect(0, HintInfo.HintStr, nullptr);
    // Below the cursor, kept on the screen.
    QPoint At = Control->mapToGlobal(HintInfo.CursorPos) + QPoint(0, 20);
    if (QScreen *Screen = QGuiApplication::screenAt(At)) {
        const QRect Area = Screen->availableGeometry();
        // On a screen spanning 0 to 1919, a hint 300 wide wanted at 1800 moves to 1620. The outer
        // max lets a hint wider than the screen start at its left edge.
        At.setX(std::max(Area.left(), std::min(At.x(), Area.right() + 1 - Needed.width())));
        // With no room below, the hint goes above the cursor instead of being pushed up over it.
        if (At.y() + Needed.height() > Area.bottom() + 1)
            At.setY(Control->mapToGlobal(HintInfo.CursorPos).y() - Needed.height());
    }
    // The area the pointer may roam without hiding the hint, by default the whole control. It is
    // kept in global coordinates because eventFilter compares it with QCursor::pos.
    _CursorRect = HintInfo.CursorRect.isEmpty() ? Control->rect() : HintInfo.CursorRect;
    _CursorRect.moveTopLeft(Control->mapToGlobal(_CursorRect.topLeft()));
    _Window->setGeometry(QRect(At, Needed.size()));
    _Window->show();
    // A window already visible at the same geometry would otherwise keep the previous text.
    _Window->update();
    if (HintInfo.HideTimeout != 0)
        _HidePause.start();
}

void TyHintManager::HideHint() {
    _HidePause.stop();
    if (_Window && _Window->isVisible())
        _Window->hide();
}

void TyHintManager::PauseElapsed() {
    QWidget *Control = QApplication::widgetAt(_LastPos);
    // A control of another family that shows hints (the editor) answers too.
    const auto AnswersItself = [](QWidget *W) {
        if (qobject_cast<const TWinControlW *>(W) || qobject_cast<const TyToolbarButtonBase *>(W))
            return true;
        auto *Control = qobject_cast<TWinControlVirtual *>(W);
        return Control && Control->getShowHint();
    };
    // Climbs to the nearest ancestor that has something to show, but not past the window the
    // pointer is in.
    while (Control && Control->toolTip().isEmpty() && !AnswersItself(Control) && !Control->isWindow())
        Control = Control->parentWidget();
    if (!Control)
        return;
    const QPoint At = Control->mapFromGlobal(_LastPos);
    // The program's controls fill the hint record themselves and show it
    // here; any other widget's tool tip is shown as it stands.
    if (AnswersItself(Control)) {
        QHelpEvent Help(QEvent::ToolTip, At, _LastPos);
        // Lets this one request through eventFilter, which swallows other tool tip events.
        // sendEvent returns after delivery, so the flag is set only meanwhile.
        _Asking = true;
        QApplication::sendEvent(Control, &Help);
        _Asking = false;
    } else if (!Control->toolTip().isEmpty()) {
        THintInfo Info;
        SetHintInfo(Control, Control->toolTip(), At.x(), At.y(), QRect(), Info);
        Info.HideTimeout = 5000;
        ShowHint(Info);
    }
}

bool TyHintManager::eventFilter(QObject *Watched, QEvent *Event) {
    switch (Event->type()) {
    case QEvent::ToolTip:
        // Qt's own request: the pause above decides when hints come.
        if (!_Asking)
            return true;
        break;
    case QEvent::MouseMove: {
        const QPoint Pos = QCursor::pos();
        // Qt offers an ignored move to the parent widgets too, and the filter sees each delivery;
        // repeats at one position must not restart the pause.
        if (Pos == _LastPos)
            break;
        _LastPos = Pos;
        if (_Window && _Window->isVisible()) {
            if (!_CursorRect.contains(Pos))
                HideHint();
            break;
        }
        // Restarting means the pointer has to stay still: moves at 0, 300 and 600 ms bring the
        // hint at 1100.
        _Pause.start();
        break;
    }
    case QEvent::KeyPress:
        if (_Window && _Window->isVisible()) {
            // The key isn't consumed, so F1 still reaches the program, which can then fetch the
            // link through GetHintHelpURL.
            _Window->IsHintMsg(*static_cast<QKeyEvent *>(Event));
            HideHint();
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        // Without this, a pause already running would bring up a hint just after the click or
        // scroll.
        _Pause.stop();
        HideHint();
        break;
    default:
        break;
    }
    return QObject::eventFilter(Watched, Event);
}

TyHintManager *HintManager() { return TheManager(); }

// Needs the application object to exist; a second call changes nothing.
void InstallHintManager() {
    if (TheManager() || !qApp)
        return;
    TheManager() = new TyHintManager(qApp);
    qApp->installEventFilter(TheManager());
}

// Deleting the manager also removes its event filter. The reset to null makes a later install
// possible.
void UninstallHintManager() {
    delete TheManager();
    TheManager() = nullptr;
}
