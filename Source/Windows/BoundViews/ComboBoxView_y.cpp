/*
 * Fills the drop-down list from the data node while leaving the edit text alone, and passes the
 * box's events on to the view's own handlers. A choice goes through SelectEvent, which tells the
 * model view before the form's OnSelect. The forwarding handlers test their target at the moment
 * of the event, so a form may set them at any time after construction.
 */
#include "Windows/BoundViews/ComboBoxView_y.h"

TyComboBoxView::TyComboBoxView(QWidget *Owner) : TyView(Owner) { InitializeWrapper(); }

QWidget *TyComboBoxView::CreateWinControl() {
    _ComboBoxW = new TComboBoxW(this);
    _ComboBoxW->setVisible(false);
    _ComboBoxW->OnSelect = [this](TComboBoxW *Sender) { SelectEvent(Sender); };
    _ComboBoxW->OnSize = [this](TWinControlW *) { SizeEvent(_ComboBoxW); };
    _ComboBoxW->OnRollUp = [this](TComboBoxW *Sender) {
        if (OnRollUp)
            OnRollUp(Sender);
    };
    _ComboBoxW->OnKeyDown = [this](TWinControlW *Sender, uint16_t CharCode, Qt::KeyboardModifiers Keys) {
        if (OnKeyDown)
            OnKeyDown(Sender, CharCode, Keys);
    };
    _ComboBoxW->OnKeyUp = [this](TWinControlW *Sender, uint16_t CharCode, Qt::KeyboardModifiers Keys) {
        if (OnKeyUp)
            OnKeyUp(Sender, CharCode, Keys);
    };
    _ComboBoxW->OnKeyPress = [this](TWinControlW *Sender, const QString &Text) {
        if (OnKeyPress)
            OnKeyPress(Sender, Text);
    };
    _ComboBoxW->setOnDragDropEvent(
        [this](TWinControlW *Sender, const Ref<IyDragDropEvent> &DragDropEvent, bool &Accept) {
            if (OnDragDrop)
                OnDragDrop(Sender, DragDropEvent, Accept);
        });
    return _ComboBoxW;
}

void TyComboBoxView::Synchronize(bool Reset) {
    if (!_ComboBoxW)
        return;
    // getStyle is virtual, and a derived view can answer another style; asking here rather than
    // while the box is being made reaches that override.
    if (_ComboBoxW->getStyle() != getStyle())
        _ComboBoxW->setStyle(getStyle());
    ApplyEnablingRule();
    // Both handlers are off until the method ends, so filling the box does not look like typing or
    // a choice by the user.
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
        // The added text is only a placeholder: with 2 items and 4 rows, two are added, and the
        // loop below overwrites items 2 and 3 with the rows' values.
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
    // Stands after the try block so that the text also comes back when the rows could not be read.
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

// The caret position is counted on the escaped text, whose length can differ from that of Value.
void TyComboBoxView::setCurrentTextUnescaped(const QString &Value) {
    const QString text = CyE2U::Escape(Value, _ComboBoxW->getEscapeType());
    _ComboBoxW->SetTextAndSelection(text, int32_t(text.size()), 0);
}

void TyComboBoxView::SizeEvent(TComboBoxW *Sender) {
    // Resizes only when the heights differ, so a view that already fits is left alone; the width
    // stays the view's own.
    if (height() != _ComboBoxW->height())
        resize(width(), _ComboBoxW->height());
    if (OnSize)
        OnSize(Sender);
}
