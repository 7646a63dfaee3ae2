/*
 * Carries the check mark between the box and the data node's atom: Synchronize reads it,
 * ClickEvent writes it through WriteBack.
 */
#include "Windows/BoundViews/CheckBoxView_y.h"

TyCheckBoxView::TyCheckBoxView(QWidget *Owner) : TyView(Owner) { InitializeWrapper(); }

QWidget *TyCheckBoxView::CreateWinControl() {
    _CheckBoxW = new TCheckBoxW(this);
    _CheckBoxW->setVisible(false);
    _CheckBoxW->OnClick = [this](TWinControlW *Sender) { ClickEvent(Sender); };
    return _CheckBoxW;
}

void TyCheckBoxView::Synchronize(bool) {
    if (!_CheckBoxW)
        return;
    ApplyEnablingRule();
    try {
        // The comparison is exact and case-sensitive: with ValueTRUE "true", both "True" and "1"
        // show as unchecked.
        const bool checked = GetAsMV()->getAsAtom()->getValue() == _ValueTRUE;
        if (_CheckBoxW->getChecked() != checked)
            _CheckBoxW->setChecked(checked);
    } catch (const std::exception &) {
        // No data: unchecked.
        _CheckBoxW->setChecked(false);
    }
}

void TyCheckBoxView::ClickEvent(TWinControlW *) {
    WriteBack([this] { GetAsMV()->getAsAtom()->setValue(_CheckBoxW->getChecked() ? _ValueTRUE : _ValueFALSE); });
}

// Changing either text asks the model view for an update, since the same data may now mean another
// check mark.
void TyCheckBoxView::setValueFALSE(const QString &Value) {
    _ValueFALSE = Value;
    GetAsMV()->Update(true);
}

void TyCheckBoxView::setValueTRUE(const QString &Value) {
    _ValueTRUE = Value;
    GetAsMV()->Update(true);
}
