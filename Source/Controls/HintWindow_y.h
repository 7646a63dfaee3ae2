#pragma once
// The hint record a control fills when the application asks it for a hint,
// the helpers that write it, and the window in which the program shows every
// hint: a bordered box in the editor's colours and the hint control's font,
// wrapped at 1250 pixels (96 DPI), whose last line may hold a help link
// that F1 picks up.

#include "Collections/Quintle_y.h"
#include "Drawing/Colors_y.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

class IyURL;

struct THintInfo {
    QWidget *HintControl = nullptr;
    QPoint CursorPos;
    QRect CursorRect;
    QString HintStr;
    // Milliseconds until the hint hides; -1 keeps it up while the cursor
    // stays in CursorRect.
    int32_t HideTimeout = 0;
    void *HintData = nullptr;
};

// Cursor position, cursor rectangle and text, with no hint data.
void SetHintInfo(QWidget *Control, const QString &Text, int32_t X, int32_t Y, const QRect &CursorRect,
                 THintInfo &HintInfo);
// Only the text, with no hint data.
void SetHintInfoText(QWidget *Control, const QString &Text, THintInfo &HintInfo);

struct TyHintData {
    QWidget *Control = nullptr;
    QString Text;
};

// The hint about to be shown.
void SetHintData(QWidget *Control, const QString &Text);
const TyHintData &HintData();

// The URL of the last F1 on a hint when that press was less than 2000 ms
// ago (none when the hint's link was no web address); false when older.
bool GetHintHelpURL(Ref<IyURL> &URL);
// Milliseconds of a steady clock; tests set their own, none restores it.
void SetHintClock(std::function<int64_t()> Clock);

class TyHintWindow : public QWidget {
    Q_OBJECT
public:
    explicit TyHintWindow(QWidget *Owner = nullptr);
    ~TyHintWindow() override;

    // The size the hint data's text needs, from (0, 0).
    virtual QRect CalcHintRect(int32_t MaxWidth, const QString &Hint, void *Data);
    // F1 without Shift, Ctrl or Alt keeps the link of the hint's last line.
    virtual bool IsHintMsg(const QKeyEvent &Event);
    virtual int32_t AdjustDPIFontHeight(int32_t FontHeight);
    virtual int32_t AntiAdjustDPIFontHeight(int32_t FontHeight);
    virtual int32_t AdjustDPIValue(int32_t Value);
    virtual int32_t AntiAdjustDPIValue(int32_t Value);
    virtual TColor getBorderColor();
    virtual TColor getBackgroundColor();
    virtual TColor getForegroundColor();
    // The font of the hint's control: an editor's at its zoom.
    QFont HintFont() const;

protected:
    void paintEvent(QPaintEvent *Event) override;

private:
    QWidget *_Control = nullptr;
};

// The application's hints: after the pause the control under the cursor is
// asked for its hint, which shows in a TyHintWindow until the hide pause
// passes, a key or button is pressed, or the cursor leaves the hint's
// rectangle. Qt's own tool tips are replaced.
class TyHintManager : public QObject {
    Q_OBJECT
public:
    explicit TyHintManager(QObject *Owner = nullptr);
    ~TyHintManager() override;

    int32_t getHintPause() const { return _Pause.interval(); }
    void setHintPause(int32_t Value) { _Pause.setInterval(Value); }
    int32_t getHintHidePause() const { return _HidePause.interval(); }
    void setHintHidePause(int32_t Value) { _HidePause.setInterval(Value); }
    // Shows the hint of a control at the control's client point.
    void ShowHint(const THintInfo &HintInfo);
    void HideHint();
    TyHintWindow *getHintWindow() { return _Window; }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void PauseElapsed();

    QTimer _Pause;
    QTimer _HidePause;
    TyHintWindow *_Window = nullptr;
    QRect _CursorRect; // screen coordinates
    QPoint _LastPos;
    bool _Asking = false;
};

// The process's manager when the main window installed one (pauses 500 ms
// and 5000 ms), else none: controls then leave hints to Qt.
TyHintManager *HintManager();
void InstallHintManager();
void UninstallHintManager();
