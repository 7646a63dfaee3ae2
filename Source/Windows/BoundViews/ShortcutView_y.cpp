/*
 * Carries the node's text to the caption of a shortcut field in Synchronize, and a newly recorded
 * caption back to the node in ChangeEvent.
 */
#include "Windows/BoundViews/ShortcutView_y.h"

TyShortcutView::TyShortcutView(QWidget *Owner) : TyView(Owner) { InitializeWrapper(); }

QWidget *TyShortcutView::CreateWinControl() {
    _ShortcutW = new TShortcutW(this);
    _ShortcutW->setVisible(false);
    _ShortcutW->OnChange = [this](TWinControlW *Sender) { ChangeEvent(Sender); };
    return _ShortcutW;
}

void TyShortcutView::Synchronize(bool) {
    if (!_ShortcutW)
        return;
    ApplyEnablingRule();
    try {
        const QString value = GetAsMV()->getAsAtom()->getValue();
        // A caption that already matches is not set again, so a refresh after the field's own
        // change leaves it untouched.
        if (_ShortcutW->getCaptionW() != value)
            _ShortcutW->setCaptionW(value);
    } catch (const std::exception &) {
        // No data: no shortcut.
        _ShortcutW->setCaptionW(QString());
    }
}

void TyShortcutView::ChangeEvent(TWinControlW *) {
    WriteBack([this] { GetAsMV()->getAsAtom()->setValue(_ShortcutW->getCaptionW()); });
}
