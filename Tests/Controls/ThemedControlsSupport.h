#pragma once
// Keys as X delivers them to the focus widget: the shortcut check first,
// then the press with the text X attaches (none for Ctrl or Alt letters
// but what the keyboard state makes of them), then the release; and a
// shown, active form for the controls to live in.

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace themedcontrols {

// Sends Key to the focus widget (or Target when given).
inline void Key(int K, Qt::KeyboardModifiers Mods = Qt::NoModifier, const QString &Text = QString(),
                QWidget *Target = nullptr) {
    QWidget *To = Target ? Target : QApplication::focusWidget();
    if (!To)
        return;
    QKeyEvent Override(QEvent::ShortcutOverride, K, Mods, Text);
    QApplication::sendEvent(To, &Override);
    QKeyEvent Press(QEvent::KeyPress, K, Mods, Text);
    QApplication::sendEvent(To, &Press);
    QKeyEvent Release(QEvent::KeyRelease, K, Mods, Text);
    QApplication::sendEvent(To, &Release);
}

// Types Text one character at a time, as plain key presses.
inline void Type(const QString &Text, QWidget *Target = nullptr) {
    for (const QChar Ch : Text) {
        int K = Ch.unicode();
        if (Ch.isLetter() && Ch.unicode() < 128)
            K = Ch.toUpper().unicode();
        const Qt::KeyboardModifiers Mods = Ch.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        Key(K, Mods, QString(Ch), Target);
    }
}

// Ctrl and a letter: X attaches the control character.
inline void CtrlKey(char Letter, QWidget *Target = nullptr) {
    Key(Qt::Key_A + (Letter - 'A'), Qt::ControlModifier, QString(QChar(Letter - 'A' + 1)), Target);
}

inline void Settle() {
    for (int I = 0; I < 5; ++I)
        QApplication::processEvents();
}

// A top-level form, shown and active.
struct TyForm {
    QWidget Form;
    explicit TyForm(int W = 400, int H = 300) {
        Form.resize(W, H);
        Form.show();
        QApplication::setActiveWindow(&Form);
        Settle();
    }
};

} // namespace themedcontrols
