#pragma once
// The caret of the program's own edit: a bar in the caret colour of the
// control's colour group, painted last in the control's paint event and
// blinking at the platform's cursor flash rate. A control without the focus
// holds the null caret, which paints nothing, so it can always call Paint.

#include "Collections/Quintle_y.h"
#include "Drawing/Colors_y.h"

#include <QPointer>
#include <QRect>

class QPainter;
class QTimer;
class QWidget;

class IyEditWCaret : public virtual IyObject {
public:
    virtual void Paint(QPainter *DC) = 0;
};

class CyEditWCaret : public CyObject, public virtual IyEditWCaret {
public:
    // Pos is the bar's top-left corner in window coordinates; the bar is
    // max(1, SizeY / 10) wide and SizeY high. It starts shown.
    CyEditWCaret(QWidget *Window, TColor Color, QPoint Pos, int32_t SizeY);
    ~CyEditWCaret() override;
    void Paint(QPainter *DC) override;
    // The blink timer's step: the other phase, repainted at once.
    virtual void TimeOutEvent();

    QRect getRect() const { return _Rect; }
    bool getBlinkVisible() const { return _BlinkVisible; }
    // The blink interval in milliseconds: half the platform's flash time.
    static int32_t BlinkInterval();

private:
    QPointer<QWidget> _Window;
    TColor _Color;
    QRect _Rect;
    bool _BlinkVisible = true;
    QTimer *_BlinkTimer = nullptr;
};

class CyEditWCaretNil : public CyObject, public virtual IyEditWCaret {
public:
    void Paint(QPainter *) override {}
};
