#pragma once
// Shortcut values and their display texts, and the box of the shortcuts
// dialog that records a key combination. A shortcut is a 16-bit word: the
// virtual key in the low byte, 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt.

#include "Controls/WinControlW_y.h"

#include <QKeySequence>

using TShortCut = uint16_t;

enum : TShortCut { scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000 };

// The text shown beside a command ("Ctrl+Shift+K"); empty for a key that
// has no name, whatever the modifiers.
QString ShortCutToTextW(TShortCut ShortCut);
// The shortcut that ShortCutToTextW writes as Text, 0 when none does.
TShortCut TextToShortCut(const QString &Text);
TShortCut ShortCutOf(uint16_t Key, Qt::KeyboardModifiers Keys);
void ShortCutToKey(TShortCut ShortCut, uint16_t &Key, Qt::KeyboardModifiers &Keys);
// The shortcut word of a Qt key sequence (its first combination), 0 when
// the key has no virtual key.
TShortCut ShortCutOfKeySequence(const QKeySequence &Sequence);
// The display text of a menu or toolbar entry's shortcut.
QString ActionClientShortCutText(const QKeySequence &Sequence);

// Records the modifiers held and the key pressed with them while it has the
// focus, and shows the combination as shortcut text.
class TShortcutW : public TWinControlW {
    Q_OBJECT
public:
    explicit TShortcutW(QWidget *Owner = nullptr);

    virtual QString getCaptionW();
    // Parses Text; OnChange is not called.
    virtual void setCaptionW(const QString &Value);
    QString getNCThemeDataName() override { return QStringLiteral("EDIT"); }
    Ref<IyThemeRendererThemeDetails> getNCThemeDetails() override;

    uint16_t getCharCode() const { return _CharCode; }
    Qt::KeyboardModifiers getKeys() const { return _Keys; }
    TWinControlWNotifyEvent OnChange;

protected:
    void EnterEvent() override { update(); }
    void LeaveEvent() override { update(); }
    void KeyDownEvent(uint16_t CharCode, Qt::KeyboardModifiers Keys) override;
    void KeyUpEvent(uint16_t CharCode, Qt::KeyboardModifiers Keys) override;
    void PaintBGEvent() override;
    void PaintFGEvent() override;

private:
    void ClearCapture();
    void Changed();

    uint16_t _CharCode = 0;
    Qt::KeyboardModifiers _Keys;
};
