/*
 * Shows the data node's text as the selected item of a fixed list and writes the chosen item's
 * text back. Synchronize carries the node's value to the box; SelectEvent carries a user's choice
 * the other way through WriteBack. SizeEvent lets the box set the view's height.
 */
#include "Windows/BoundViews/DropDownView_y.h"

TyDropDownView::TyDropDownView(QWidget *Owner) : TyView(Owner) { InitializeWrapper(); }

QWidget *TyDropDownView::CreateWinControl() {
    _DropDownW = new TComboBoxW(this);
    _DropDownW->setVisible(false);
    _DropDownW->OnSelect = [this](TComboBoxW *Sender) { SelectEvent(Sender); };
    _DropDownW->OnSize = [this](TWinControlW *) { SizeEvent(_DropDownW); };
    return _DropDownW;
}

QString TyDropDownView::getItems() const {
    QStringList items;
    for (int32_t i = 0; i < _DropDownW->getItemsCount(); ++i)
        items << _DropDownW->getItems(i);
    return items.join(u'\n');
}

void TyDropDownView::setItems(const QString &Value) {
    // Empty lines are dropped, so "a\n\nb" gives two items, with image indexes 0 and 1.
    _DropDownW->ItemsAssign(Value.split(u'\n', Qt::SkipEmptyParts));
    for (int32_t i = 0; i < _DropDownW->getItemsCount(); ++i)
        _DropDownW->setItemsImageIndexes(i, i);
}

void TyDropDownView::Synchronize(bool Reset) {
    if (!_DropDownW)
        return;
    if (_DropDownW->getStyle() != TComboBoxWStyle::boxDropDownList)
        _DropDownW->setStyle(TComboBoxWStyle::boxDropDownList);
    ApplyEnablingRule();
    // Both handlers stay off until the function returns, so the index set below is not taken for a
    // user's choice and written back.
    const TyHandlerDetach change(_DropDownW->OnChange);
    const TyHandlerDetach select(_DropDownW->OnSelect);
    if (Reset)
        _DropDownW->setItemIndex(-1);
    try {
        _DropDownW->setItemIndex(_DropDownW->ItemsIndexOf(GetAsMV()->getAsAtom()->getValue()));
    } catch (const std::exception &) {
        // No data: no item.
        _DropDownW->setItemIndex(-1);
    }
}

void TyDropDownView::SelectEvent(TComboBoxW *Sender) {
    WriteBack([&] {
        // The value is written first, so that a handler of OnSelect already finds it in the node.
        GetAsMV()->getAsAtom()->setValue(getCurrentText());
        if (OnSelect)
            OnSelect(Sender);
    });
}

void TyDropDownView::SizeEvent(TComboBoxW *Sender) {
    if (height() != _DropDownW->height())
        resize(width(), _DropDownW->height());
    if (OnSize)
        OnSize(Sender);
}
