#pragma once
// Keyboard cues (focus rectangles and accelerator underlines) per top-level
// window: hidden when a window is shown, shown for good once the keyboard is
// used in it (Alt or Tab). Controls paint their cues themselves and ask here.

#include <QFlags>

class QWidget;

enum class TyUIState { usHideFocus = 1, usHideAccelerators = 2 };
Q_DECLARE_FLAGS(TyUIStates, TyUIState)
Q_DECLARE_OPERATORS_FOR_FLAGS(TyUIStates)

struct CyUIState {
    // Hides both cues in the window of Control (a form that is shown).
    static void Initialize(QWidget *Control);
    // The cues hidden in the window of Control.
    static TyUIStates GetUIStates(const QWidget *Control);
    // Shows the given cues in the window of Control (clears their hiding)
    // and repaints it when that changed anything.
    static void Show(QWidget *Control, TyUIStates States);
    // Watches the keyboard of the application (once); Alt or Tab in a window
    // shows its cues and repaints it.
    static void Install();
};
