#pragma once
// A one-line status strip for the outcome of a job: a small square coloured
// by the outcome, a message, and optionally a place (URL, line, position)
// that a click on the message jumps to. While the job runs the square is
// animated: a line sweeps over it every 100 ms.

#include "Collections/Quintle_y.h"
#include "Controls/WinControlW_y.h"

#include <QRect>
#include <QString>

#include <functional>
#include <memory>

enum class TxQualityBarSeverity { sevCancelled, sevInvisible, sevError, sevFatal, sevSuccess, sevWaiting };

class TxQualityBar;
using TxQualityBarJumpEvent =
    std::function<void(QObject *Sender, const QString &URL, bool HyperAllowed, int32_t Line, int32_t Linepos)>;

// The animation of a waiting bar: steps on the UI thread's timer with the
// colours and square it got when made, and draws only that square.
class TxQualityBarThread : public QObject {
    Q_OBJECT
public:
    TxQualityBarThread(TxQualityBar *QualityBar, TColor ColorBrush, TColor ColorPen, const QRect &Rect);
    ~TxQualityBarThread() override;
    virtual void Stop();
    // Draws the square and the line where it is now.
    void Paint(const Ref<IxCanvas> &Canvas) const;
    int32_t getLineX() const { return _X; }
    const QRect &getRect() const { return _Rect; }
    // One step, as the timer takes it.
    void Step();

private:
    TColor _ColorBrush;
    TColor _ColorPen;
    TxQualityBar *_QualityBar;
    QRect _Rect;
    int32_t _X;
    int _Timer = 0;

protected:
    void timerEvent(QTimerEvent *Event) override;
};

class TxQualityBar : public TWinControlW {
    Q_OBJECT
public:
    explicit TxQualityBar(QWidget *Owner = nullptr);
    ~TxQualityBar() override;

    virtual void Change(TxQualityBarSeverity Severity, const QString &Text, const QString &URL, int32_t Line,
                        int32_t Linepos);
    virtual void Change(TxQualityBarSeverity Severity, const QString &Text);
    virtual void Change(TxQualityBarSeverity Severity, const QString &FormatStr, const TyArgs &Args);
    virtual void Change(TxQualityBarSeverity Severity);
    virtual void Change();
    bool CanJump() const { return !_URL.isEmpty(); }
    // A jump target and the mouse over the message.
    virtual bool Hit();
    virtual void Jump(bool HyperAllowed);
    virtual void MouseCursor();

    virtual TxQualityBarSeverity getSeverity() { return _Severity; }
    virtual QString getText() { return _Text; }
    virtual QString getURL() { return _URL; }
    virtual int32_t getLine() { return _Line; }
    virtual int32_t getLinepos() { return _Linepos; }
    virtual int32_t getIndicatorMargin();
    virtual QRect getIndicatorRect();
    virtual QSize getIndicatorSize();
    virtual bool getShowIndicator() { return _ShowIndicator; }
    virtual void setShowIndicator(bool Value);
    bool getHeightFixedByFont() override { return true; }
    bool CanFocus() override { return false; }

    TWinControlWNotifyEvent getOnChange() const { return _OnChange; }
    void setOnChange(const TWinControlWNotifyEvent &Value) { _OnChange = Value; }
    TxQualityBarJumpEvent getOnJump() const { return _OnJump; }
    void setOnJump(const TxQualityBarJumpEvent &Value) { _OnJump = Value; }
    // The running animation, none unless waiting.
    TxQualityBarThread *getThread() const { return _Thread.get(); }
    // Where the message is drawn, in client coordinates.
    QRect MessageRect();

protected:
    void MouseEnterEvent() override;
    void MouseLeaveEvent() override;
    void MouseMoveEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers Keys) override;
    void LeftButtonDownEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers Keys) override;
    void FontChangedEvent() override;
    void PaintBGEvent() override;
    void PaintFGEvent() override;

private:
    void StopThread();

    TxQualityBarSeverity _Severity = TxQualityBarSeverity::sevInvisible;
    QString _Text;
    QString _URL;
    int32_t _Line = 0;
    int32_t _Linepos = 0;
    bool _ShowIndicator = true;
    std::unique_ptr<TxQualityBarThread> _Thread;
    TWinControlWNotifyEvent _OnChange;
    TxQualityBarJumpEvent _OnJump;
};
