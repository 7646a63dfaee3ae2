#include "Workbench/WindowLocation_y.h"

#include "Controls/WinControl_y.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <climits>

namespace {

QScreen *MonitorOf(const QWidget *Window) {
    QScreen *Screen = Window->screen();
    return Screen ? Screen : GetPrimaryMonitor();
}

int32_t DPIOf(const QScreen *Monitor) { return Monitor ? CyDPIExpert::GetDPI(Monitor) : 96; }

// x into [Low, High - Size], the low end winning when the window is larger.
int32_t Clamp(int32_t X, int32_t Size, int32_t Low, int32_t High) {
    if (X + Size > High)
        X = High - Size;
    if (X < Low)
        X = Low;
    return X;
}

// Puts the window's frame, title bar included, at Point. A shown window's
// frame is known, and moving a window not yet made at the display server
// asks its window manager for that through the first position (Qt then
// gives X north-west gravity); a made, hidden one asks through its frame
// position. Placing the client area instead (static gravity) puts a title
// bar above the top of the screen when the point is that top.
void MoveFrameTo(QWidget *Window, const QPoint &Point) {
    QWindow *Handle = Window->testAttribute(Qt::WA_WState_Created) ? Window->windowHandle() : nullptr;
    if (Handle && !Window->isVisible())
        Handle->setFramePosition(Point);
    else
        Window->move(Point);
}

// The client area's offset within the frame, as the window manager drew it;
// none before the window is shown or without a window manager.
QPoint FrameOffset(const QWidget *Window) { return Window->geometry().topLeft() - Window->frameGeometry().topLeft(); }

} // namespace

QScreen *GetPrimaryMonitor() { return QGuiApplication::primaryScreen(); }

int32_t GetPrimaryMonitorPixelsPerInch() { return DPIOf(GetPrimaryMonitor()); }

QString GetMonitorDeviceName(const QScreen *Monitor) {
    if (!Monitor)
        return QString();
    if (!Monitor->name().isEmpty())
        return Monitor->name();
    // Display servers that name no screens: the position in the list.
    return QStringLiteral("Screen%1").arg(QGuiApplication::screens().indexOf(const_cast<QScreen *>(Monitor)));
}

bool FindMonitorByDeviceName(const QString &Name, QScreen *&Monitor) {
    if (Name.isEmpty())
        return false;
    for (QScreen *Screen : QGuiApplication::screens())
        if (GetMonitorDeviceName(Screen) == Name) {
            Monitor = Screen;
            return true;
        }
    return false;
}

void CenterFormOnMainMonitor(QWidget *Form) {
    QWidget *Main = QApplication::activeWindow();
    QScreen *M = Main ? MonitorOf(Main) : GetPrimaryMonitor();
    if (!M)
        return;
    const int32_t p = DPIOf(M), q = GetPrimaryMonitorPixelsPerInch();
    const QRect W = M->availableGeometry();
    const int32_t Left = W.left() + (W.width() - (p * Form->width()) / q) / 2;
    const int32_t Top = W.top() + (W.height() - (p * Form->height()) / q) / 2;
    // A form taller or wider than the work area keeps its title bar on it.
    MoveFrameTo(Form, QPoint(std::max(Left, W.left()), std::max(Top, W.top())));
}

void GetFormLocation(QWidget *Form, QString &MonitorName, int32_t &Left, int32_t &Top, int32_t &Width,
                     int32_t &Height) {
    QScreen *M = MonitorOf(Form);
    const QRect W = M ? M->availableGeometry() : QRect();
    MonitorName = GetMonitorDeviceName(M);
    const QRect G = Form->geometry();
    Left = G.left() - W.left();
    Top = G.top() - W.top();
    Width = MulDiv(G.width(), GetPrimaryMonitorPixelsPerInch(), DPIOf(M));
    Height = MulDiv(G.height(), GetPrimaryMonitorPixelsPerInch(), DPIOf(M));
}

void SetFormLocation(QWidget *Form, const QString &MonitorName, int32_t Left, int32_t Top, int32_t Width,
                     int32_t Height) {
    QScreen *T = nullptr;
    if (!FindMonitorByDeviceName(MonitorName, T)) {
        CenterFormOnMainMonitor(Form);
        return;
    }
    const QRect W = T->availableGeometry();
    const int32_t p = DPIOf(T), q = GetPrimaryMonitorPixelsPerInch();
    const int32_t w = Width * p / q, h = Height * p / q;
    const int32_t x = Clamp(Left + W.left(), w, W.left(), W.left() + W.width());
    const int32_t y = Clamp(Top + W.top(), h, W.top(), W.top() + W.height());
    // Qt works in device-independent pixels: the remembered, primary-
    // normalised size is what the window has on any monitor.
    Form->setGeometry(x, y, Width, Height);
}

void GetWindowLocation(QWidget *Window, QString &MonitorName, QString &State, int32_t &Left, int32_t &Top,
                       int32_t &Width, int32_t &Height) {
    QScreen *M = MonitorOf(Window);
    MonitorName = GetMonitorDeviceName(M);
    // The position is the frame's, which is where restoring puts it; the
    // size is the client area's.
    QRect R = Window->geometry();
    if (Window->windowState() & Qt::WindowMinimized) {
        State = QStringLiteral("Minimized");
        R = Window->normalGeometry();
    } else if (Window->windowState() & Qt::WindowMaximized) {
        State = QStringLiteral("Maximized");
        R = Window->normalGeometry();
    } else {
        State = QStringLiteral("Normal");
    }
    if (!R.isValid())
        R = Window->geometry();
    const QRect MonitorBounds = M ? M->geometry() : QRect();
    const QPoint Frame = R.topLeft() - FrameOffset(Window);
    Left = Frame.x() - MonitorBounds.left();
    Top = Frame.y() - MonitorBounds.top();
    // In the monitor's own pixels.
    Width = MulDiv(R.width(), DPIOf(M), 96);
    Height = MulDiv(R.height(), DPIOf(M), 96);
}

void ClampWindowToWorkArea(QWidget *Window, QScreen *Monitor) {
    if (!Monitor)
        return;
    const QRect W = Monitor->availableGeometry();
    const QRect F = Window->frameGeometry();
    const int32_t x = Clamp(F.left(), F.width(), W.left(), W.left() + W.width());
    const int32_t y = Clamp(F.top(), F.height(), W.top(), W.top() + W.height());
    MoveFrameTo(Window, QPoint(x, y));
}

void SetWindowLocation(QWidget *Window, const QString &MonitorName, const QString &State, int32_t Left, int32_t Top,
                       int32_t Width, int32_t Height) {
    QScreen *T = nullptr;
    if (FindMonitorByDeviceName(MonitorName, T)) {
        const int32_t x = Left + T->geometry().left(), y = Top + T->geometry().top();
        // From T's pixels to device-independent ones.
        const int32_t w = MulDiv(Width, 96, DPIOf(T)), h = MulDiv(Height, 96, DPIOf(T));
        // Kept on T's work area, from what is asked: a window made at the
        // display server learns its new place only later.
        const QRect W = T->availableGeometry();
        Window->resize(w, h);
        MoveFrameTo(Window,
                    QPoint(Clamp(x, w, W.left(), W.left() + W.width()), Clamp(y, h, W.top(), W.top() + W.height())));
        if (State == QLatin1String("Maximized"))
            Window->setWindowState((Window->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        else if (State == QLatin1String("Minimized"))
            Window->setWindowState(Window->windowState() | Qt::WindowMinimized);
        else if (State == QLatin1String("Normal"))
            Window->setWindowState(Window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        return;
    }
    // Nothing remembered: maximised, and centred on the primary monitor's
    // work area for when the user restores it.
    if (QScreen *Primary = GetPrimaryMonitor()) {
        const QRect W = Primary->availableGeometry();
        Window->resize(Window->size().boundedTo(W.size()));
        MoveFrameTo(Window,
                    W.topLeft() + QPoint((W.width() - Window->width()) / 2, (W.height() - Window->height()) / 2));
    }
    Window->setWindowState((Window->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
}

QRect RectKeptOnWorkAreas(const QRect &Rect, const std::vector<QRect> &WorkAreas) {
    if (WorkAreas.empty())
        return Rect;
    const QRect *Best = nullptr;
    int64_t BestArea = 0;
    for (const QRect &W : WorkAreas) {
        const QRect Common = W.intersected(Rect);
        const int64_t Area = Common.isEmpty() ? 0 : int64_t(Common.width()) * Common.height();
        if (Area > BestArea) {
            Best = &W;
            BestArea = Area;
        }
    }
    if (!Best) {
        const QPoint Middle = Rect.center();
        int64_t Nearest = INT64_MAX;
        for (const QRect &W : WorkAreas) {
            const int64_t dx = std::max({0, W.left() - Middle.x(), Middle.x() - W.right()});
            const int64_t dy = std::max({0, W.top() - Middle.y(), Middle.y() - W.bottom()});
            if (dx * dx + dy * dy < Nearest) {
                Best = &W;
                Nearest = dx * dx + dy * dy;
            }
        }
    }
    const QSize Size = Rect.size().boundedTo(Best->size());
    return QRect(QPoint(Clamp(Rect.left(), Size.width(), Best->left(), Best->left() + Best->width()),
                        Clamp(Rect.top(), Size.height(), Best->top(), Best->top() + Best->height())),
                 Size);
}

QRect RectKeptOnMonitors(const QRect &Rect) {
    std::vector<QRect> WorkAreas;
    for (const QScreen *Screen : QGuiApplication::screens())
        WorkAreas.push_back(Screen->availableGeometry());
    return RectKeptOnWorkAreas(Rect, WorkAreas);
}
