#pragma once
// The editor's own caret: a solid bar a tenth as wide as it is tall, blinking
// at half the platform's cursor flash time. Qt paints a widget only from its
// paint event, so showing, hiding and blinking ask the window to repaint the
// bar's rectangle, and the window's paint event draws the bar last with
// Paint. A caret of a window without the focus draws nothing.

#include "Drawing/Canvas_xT.h"
#include "Services/Timer_y.h"

#include <QPointer>
#include <QWidget>

class QImage;

// The bar's width for a height: at least 1, else a tenth of the height.
int32_t CaretWidth(int32_t Height);
// The blink interval in milliseconds.
Cardinal CaretBlinkTime();

class IySimpleCaret : public virtual IyObject {
public:
    // Pos in canvas coordinates; (-1, -1) keeps the caret hidden. Showing a
    // shown caret, or hiding one with a position that is not shown, is an
    // assertion failure: the editor's block updates keep the two paired.
    virtual void Show(TColor Color, const TyPoint &Pos, int32_t SizeY) = 0;
    virtual void Hide() = 0;
    virtual void MoveTo(TColor Color, const TyPoint &Pos, int32_t SizeY) = 0;
    // Draws the bar on the window's painter (window coordinates) while it is
    // shown and in the visible half of its blink.
    virtual void Paint(QPainter *DC) = 0;
};

class IyCaret : public virtual IyObject {
public:
    virtual void Enter(const Ref<IxCanvas> &Canvas, TColor Color, QWidget *Window) = 0;
    virtual void Leave() = 0;
    virtual void Show(TColor Color, const TyPoint &Pos, int32_t SizeY) = 0;
    virtual void Hide() = 0;
    virtual void MoveTo(TColor Color, const TyPoint &Pos, int32_t SizeY) = 0;
    virtual void Paint(QPainter *DC) = 0;
};

class CySimpleCaretNil : public CyObject, public virtual IySimpleCaret {
public:
    void Show(TColor, const TyPoint &, int32_t) override {}
    void Hide() override {}
    void MoveTo(TColor, const TyPoint &, int32_t) override {}
    void Paint(QPainter *) override {}
};

class CySimpleCaret : public CyObject, public virtual IySimpleCaret {
public:
    CySimpleCaret(const Ref<IxCanvas> &Canvas, TColor Color, QWidget *Window);
    ~CySimpleCaret() override;

    void Show(TColor Color, const TyPoint &Pos, int32_t SizeY) override;
    void Hide() override;
    void MoveTo(TColor Color, const TyPoint &Pos, int32_t SizeY) override;
    void Paint(QPainter *DC) override;
    // One blink: the bar appears or disappears.
    virtual void TimeOutEvent(const Ref<IyTimer> &Sender);

    Ref<IyTimer> getBlinkTimer() const { return BlinkTimer; }
    bool getBlinkVisible() const { return BlinkVisible; }
    TColor getColor() const { return Color; }
    TyPoint getPos() const { return Pos; }
    QSize getSize() const { return Size; }
    bool getVisible() const { return Visible; }

private:
    bool HasPos() const { return Pos.X != -1 && Pos.Y != -1; }
    // The bar's window rectangle at the current position; empty without one.
    QRect BarRect() const;
    // Asks the window to repaint the bar's rectangle at the current position.
    void InvalidateBar();
    // Starts the blink timer from a full interval.
    void StartBlinking();

    Ref<IyTimer> BlinkTimer;
    // The timer a hide stopped, started again by the next show: each key
    // hides and shows the caret, and a new timer each time costs more.
    Ref<IyTimer> StoppedBlinkTimer;
    bool BlinkVisible = false;
    Ref<IxCanvas> Canvas;
    TColor Color;
    TyPoint Pos{-1, -1};
    QSize Size{-1, -1};
    bool Visible = false;
    QPointer<QWidget> Window;
    // The window rectangle last asked to repaint, so a move repaints both.
    QRect _Drawn;
};

class CyCaret : public CyObject, public virtual IyCaret {
public:
    CyCaret(const Ref<IxCanvas> &Canvas, TColor Color, bool Focused, QWidget *Window);

    void Enter(const Ref<IxCanvas> &Canvas, TColor Color, QWidget *Window) override;
    void Leave() override;
    void Show(TColor Color, const TyPoint &Pos, int32_t SizeY) override { SimpleCaret->Show(Color, Pos, SizeY); }
    void Hide() override { SimpleCaret->Hide(); }
    void MoveTo(TColor Color, const TyPoint &Pos, int32_t SizeY) override { SimpleCaret->MoveTo(Color, Pos, SizeY); }
    void Paint(QPainter *DC) override { SimpleCaret->Paint(DC); }

    Ref<IySimpleCaret> getSimpleCaret() const { return SimpleCaret; }

private:
    Ref<IySimpleCaret> SimpleCaret;
};

// A stand-alone drawn caret with a show count, whose position is one value
// for the whole process (the drop position while text is dragged over an
// editor). The window's paint event draws it with PaintCaretDC.
class IyCaretInfo : public virtual IyObject {
public:
    virtual bool Show(QWidget *Window) = 0;
    virtual bool Hide(QWidget *Window) = 0;
    virtual TyPoint getPos() = 0;
    virtual void setPos(const TyPoint &Point) = 0;
};

class CyCaretInfo : public CyObject, public virtual IyCaretInfo {
public:
    // Bitmap, when not null, gives the colour (its top-left pixel) and the
    // height; the width is always a tenth of the height, at least 1.
    CyCaretInfo(QWidget *Window, const QImage *Bitmap, int32_t Width, int32_t Height);
    ~CyCaretInfo() override;

    bool Show(QWidget *Window) override;
    bool Hide(QWidget *Window) override;
    TyPoint getPos() override;
    void setPos(const TyPoint &Point) override;

    // For a window that paints itself: draws the bar while it blinks on.
    virtual void PaintCaretDC(QPainter *DC);
    virtual void TimeOutEvent(const Ref<IyTimer> &Sender);

    TColor getColor() const { return Color; }
    QSize getSize() const { return Size; }
    int32_t getVisible() const { return Visible; }
    bool getBlinkVisible() const { return BlinkVisible; }
    Ref<IyTimer> getBlinkTimer() const { return BlinkTimer; }

private:
    bool IsForeign(QWidget *Window) const { return Window && Window != this->Window; }
    void Invalidate();

    Ref<IyTimer> BlinkTimer;
    bool BlinkVisible = false;
    TColor Color;
    QSize Size;
    int32_t Visible = 0;
    QPointer<QWidget> Window;
};
