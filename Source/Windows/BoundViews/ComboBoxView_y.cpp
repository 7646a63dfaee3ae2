#include "Windows/BoundViews/ComboBoxView_y.h"

TyComboBoxView::TyComboBoxView(QWidget *Owner) : TyView(Owner) { InitializeWrapper(); }

QWidget *TyComboBoxView::CreateWinControl() {
    _ComboBoxW = new TComboBoxW(this);
    _ComboBoxW->setVisible(false);
    _ComboBoxW->OnSelect = [this](TComboBoxW *Sender) { SelectEvent(Sender); };
    return _ComboBoxW;
}

void TyComboBoxView::Synchronize(bool Reset) {
    if (!_ComboBoxW)
        return;
    if (_ComboBoxW->getStyle() != getStyle())
        _ComboBoxW->setStyle(getStyle());
    ApplyEnablingRule();
    const TyHandlerDetach change(_ComboBoxW->OnChange);
    const TyHandlerDetach select(_ComboBoxW->OnSelect);
    // The typed text and its selection stay as the user left them, also
    // through a Reset, which empties the box's text with its current item.
    const QString text = _ComboBoxW->getText();
    const int32_t start = _ComboBoxW->getSelStart();
    const int32_t length = _ComboBoxW->getSelLength();
    if (Reset)
        _ComboBoxW->setItemIndex(-1);
    try {
        const Ref<IyStringList> list = GetAsMV()->getAsList();
        const int32_t rows = list->getCount0();
        while (_ComboBoxW->getItemsCount() < rows)
            _ComboBoxW->ItemsAdd(QStringLiteral("XXXXX"));
        while (_ComboBoxW->getItemsCount() > rows)
            _ComboBoxW->ItemsDelete(_ComboBoxW->getItemsCount() - 1);
        for (int32_t i = 0; i < rows; ++i)
            if (const QString value = list->getValueByIndex(i, 0); _ComboBoxW->getItems(i) != value)
                _ComboBoxW->setItems(i, value);
    } catch (const std::exception &) {
        // No rows that can be read: no items.
        _ComboBoxW->ItemsClear();
    }
    _ComboBoxW->SetTextAndSelection(text, start, length);
}

void TyComboBoxView::SelectEvent(TComboBoxW *Sender) {
    GetAsMV()->CurrentChangeEvent();
    if (OnSelect)
        OnSelect(Sender);
}

void TyComboBoxView::setCurrentText(const QString &Value) {
    _ComboBoxW->SetTextAndSelection(Value, int32_t(Value.size()), 0);
}
