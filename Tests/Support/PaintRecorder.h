#pragma once
// Collects the regions of the paint events that reach a window, so that a
// test can say which rows a key repainted; and what the window shows once
// its paints have settled.

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QThread>
#include <QWidget>

class TyPaintRecorder : public QObject {
public:
    explicit TyPaintRecorder(QWidget *Window) { Window->installEventFilter(this); }
    QRegion Painted;

protected:
    bool eventFilter(QObject *, QEvent *Event) override {
        if (Event->type() == QEvent::Paint)
            Painted += static_cast<QPaintEvent *>(Event)->region();
        return false;
    }
};

// The window's pixels as the screen shows them. Work queued behind a key may
// come a turn late on a loaded machine: the image is taken once two grabs
// some milliseconds apart agree. A row a paint missed stays missed, so this
// hides no fault.
inline QImage SettledGrab(QWidget *Window) {
    const auto grab = [Window] {
        QApplication::processEvents();
        QApplication::processEvents();
        return Window->screen()->grabWindow(Window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    QImage last = grab();
    for (int i = 0; i < 50; ++i) {
        QThread::msleep(10);
        QImage next = grab();
        if (next == last)
            break;
        last = std::move(next);
    }
    return last;
}
