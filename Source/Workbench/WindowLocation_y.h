#pragma once
// Where a top-level window stands, in a form that survives a change of the
// monitors: the monitor by its name, the position relative to it, and the
// size in that monitor's pixels (managed windows) or normalised to the
// primary monitor's DPI (dialog forms). Restoring finds the monitor again,
// keeps the window inside its work area, and falls back to the main monitor
// when it is gone. Positions are best effort where the display server does
// not let programs place windows.

#include <QRect>
#include <QString>

#include <vector>

class QScreen;
class QWidget;

QScreen *GetPrimaryMonitor();
int32_t GetPrimaryMonitorPixelsPerInch();
QString GetMonitorDeviceName(const QScreen *Monitor);
// Exact, case-sensitive; the empty name finds nothing.
bool FindMonitorByDeviceName(const QString &Name, QScreen *&Monitor);

void CenterFormOnMainMonitor(QWidget *Form);
void GetFormLocation(QWidget *Form, QString &MonitorName, int32_t &Left, int32_t &Top, int32_t &Width, int32_t &Height);
void SetFormLocation(QWidget *Form, const QString &MonitorName, int32_t Left, int32_t Top, int32_t Width,
                     int32_t Height);
// State "Normal", "Minimized" or "Maximized"; a minimised or maximised
// window gives its normal rectangle.
void GetWindowLocation(QWidget *Window, QString &MonitorName, QString &State, int32_t &Left, int32_t &Top,
                       int32_t &Width, int32_t &Height);
// A monitor that is not there (also the empty name) maximises the window on
// the primary monitor.
void SetWindowLocation(QWidget *Window, const QString &MonitorName, const QString &State, int32_t Left, int32_t Top,
                       int32_t Width, int32_t Height);
void ClampWindowToWorkArea(QWidget *Window, QScreen *Monitor);
// Rect moved (and, when larger, shrunk) onto the work area it covers most of
// among WorkAreas; one on none of them goes onto the one nearest its middle.
// Rect itself when there are no work areas.
QRect RectKeptOnWorkAreas(const QRect &Rect, const std::vector<QRect> &WorkAreas);
// The same over the monitors' work areas.
QRect RectKeptOnMonitors(const QRect &Rect);
