/*
 * Keeps the hidden cues as a bit mask in a dynamic property of the top-level window, so controls
 * in one window share one state. Initialize sets both bits; an application-wide key filter clears
 * the whole mask, while Show clears chosen bits. A window without the property reads as 0, nothing
 * hidden.
 */
#include "Controls/UIState_y.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

const char *const UIStateProperty = "tarnwickUIState";

class CyUIStateFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override {
        // A key taken by a shortcut arrives as ShortcutOverride but not as KeyPress, so both are
        // checked.
        if (Event->type() == QEvent::KeyPress || Event->type() == QEvent::ShortcutOverride) {
            const auto *Key = static_cast<QKeyEvent *>(Event);
            const bool Cue = Key->key() == Qt::Key_Alt || Key->key() == Qt::Key_Tab || Key->key() == Qt::Key_Backtab ||
                             (Key->modifiers() & Qt::AltModifier);
            if (Cue)
                if (auto *W = qobject_cast<QWidget *>(Watched)) {
                    QWidget *Top = W->window();
                    // One keystroke can pass here several times; only the first finds a nonzero
                    // mask and repaints.
                    if (Top->property(UIStateProperty).toInt() != 0) {
                        Top->setProperty(UIStateProperty, 0);
                        Top->update();
                        for (QWidget *Child : Top->findChildren<QWidget *>())
                            Child->update();
                    }
                }
        }
        return false;
    }
};

} // namespace

void CyUIState::Initialize(QWidget *Control) {
    Install();
    if (Control)
        Control->window()->setProperty(UIStateProperty,
                                       int(TyUIState::usHideFocus) | int(TyUIState::usHideAccelerators));
}

TyUIStates CyUIState::GetUIStates(const QWidget *Control) {
    if (!Control)
        return {};
    return TyUIStates::fromInt(Control->window()->property(UIStateProperty).toInt());
}

void CyUIState::Show(QWidget *Control, TyUIStates States) {
    if (!Control)
        return;
    QWidget *Top = Control->window();
    const int Before = Top->property(UIStateProperty).toInt();
    // With mask 3, showing usHideFocus (1) leaves 2; repeating it changes nothing and returns
    // before the repaint.
    const int After = Before & ~int(States);
    if (After == Before)
        return;
    Top->setProperty(UIStateProperty, After);
    Top->update();
    for (QWidget *Child : Top->findChildren<QWidget *>())
        Child->update();
}

void CyUIState::Install() {
    static bool Installed = false;
    // A call before the application object exists leaves Installed false, so a later call can
    // still install.
    if (Installed || !qApp)
        return;
    Installed = true;
    qApp->installEventFilter(new CyUIStateFilter(qApp));
}
