/*
 * Fills a bar over its window and makes it blink: a timer flips the phase and asks the window to
 * update the bar's rectangle, and the window's paint event then calls Paint, which fills it only
 * in the shown phase.
 */
#include "Controls/EditWCaret_y.h"

#include <QGuiApplication>
#include <QPainter>
#include <QStyleHints>
#include <QTimer>
#include <QWidget>

#include <algorithm>

CyEditWCaret::CyEditWCaret(QWidget *Window, TColor Color, QPoint Pos, int32_t SizeY)
    : _Window(Window), _Color(ColorToRGB(Color)), _Rect(Pos, QSize(std::max(1, SizeY / 10), SizeY)) {
    _BlinkTimer = new QTimer();
    _BlinkTimer->setInterval(BlinkInterval());
    QObject::connect(_BlinkTimer, &QTimer::timeout, [this] { TimeOutEvent(); });
    // A flash time of zero or less means a steady caret: the timer stays stopped and the bar
    // remains shown.
    if (BlinkInterval() > 0)
        _BlinkTimer->start();
}

CyEditWCaret::~CyEditWCaret() {
    delete _BlinkTimer;
    // The bar's place is painted anew without it.
    if (_Window)
        _Window->update(_Rect);
}

int32_t CyEditWCaret::BlinkInterval() {
    const int Flash = QGuiApplication::styleHints()->cursorFlashTime();
    return Flash > 0 ? Flash / 2 : 0;
}

void CyEditWCaret::Paint(QPainter *DC) {
    if (!DC || !_BlinkVisible)
        return;
    DC->fillRect(_Rect, ToQColor(_Color));
}

void CyEditWCaret::TimeOutEvent() {
    _BlinkVisible = !_BlinkVisible;
    if (_Window)
        _Window->update(_Rect);
}
