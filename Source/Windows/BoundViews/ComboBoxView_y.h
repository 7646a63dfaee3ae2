#pragma once
// A combo box whose drop-down items are column 0 of the rows of its data
// node (a history, for example); its edit text is the form's and is never
// taken from the data. Choosing an item is a change of the current item.

#include "Controls/ComboBoxW_y.h"
#include "ModelView/View_y.h"

class TyComboBoxView : public TyView {
    Q_OBJECT
public:
    explicit TyComboBoxView(QWidget *Owner = nullptr);

    void Synchronize(bool Reset) override;
    void SelectEvent(TComboBoxW *Sender);
    TComboBoxW *getComboBoxW() const { return _ComboBoxW; }
    virtual TComboBoxWStyle getStyle() { return TComboBoxWStyle::boxDropDown; }
    bool getHeightFixedByFont() override { return true; }
    int32_t getItemsCount() const { return _ComboBoxW->getItemsCount(); }
    QString getItems(int32_t Index) const { return _ComboBoxW->getItems(Index); }
    void SelectText(const QString &Text) { _ComboBoxW->setItemIndex(_ComboBoxW->ItemsIndexOf(Text)); }
    void SelectAll() { _ComboBoxW->SelectAll(); }
    int32_t getSelectionStart() { return _ComboBoxW->getSelStart(); }
    void setSelectionStart(int32_t Value) { _ComboBoxW->setSelStart(Value); }
    int32_t getSelectionLength() { return _ComboBoxW->getSelLength(); }
    void setSelectionLength(int32_t Value) { _ComboBoxW->setSelLength(Value); }
    TyE2UEscapeType getEscapeType() const { return _ComboBoxW->getEscapeType(); }
    void setEscapeType(TyE2UEscapeType Value) { _ComboBoxW->setEscapeType(Value); }
    // The text with its escapes undone; set, with the caret after it.
    QString getCurrentTextUnescaped() const { return _ComboBoxW->getTextUnescaped(); }
    void setCurrentTextUnescaped(const QString &Value);
    // The view is as high as its box.
    void SizeEvent(TComboBoxW *Sender);

    int32_t getCurrentIndex() override { return _ComboBoxW->getItemIndex(); }
    void setCurrentIndex(int32_t Value) override { _ComboBoxW->setItemIndex(Value); }
    QString getCurrentText() override { return _ComboBoxW->getText(); }
    void setCurrentText(const QString &Value) override;
    QString getSelectedText() override { return _ComboBoxW->getSelText(); }
    void setSelectedText(const QString &Value) override { _ComboBoxW->setSelText(Value); }

    // Passed on from the box as it gives them.
    TComboBoxWSelectEvent OnSelect;
    TWinControlWDragDropEvent OnDragDrop;
    TWinControlWKeyEvent OnKeyDown, OnKeyUp;
    TWinControlWKeyPressEvent OnKeyPress;
    TComboBoxWRollUpEvent OnRollUp;
    TComboBoxWSelectEvent OnSize;

protected:
    QWidget *CreateWinControl() override;

private:
    TComboBoxW *_ComboBoxW = nullptr;
};

class TyComboBoxListView : public TyComboBoxView {
    Q_OBJECT
public:
    using TyComboBoxView::TyComboBoxView;
    TComboBoxWStyle getStyle() override { return TComboBoxWStyle::boxDropDownList; }
};
