#pragma once
// Collects the regions of the paint events that reach a window, so that a
// test can say which rows a key repainted.

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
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
