#pragma once
// A drop-down list of fixed items (the Items text) that selects the item
// whose text is its data node's; choosing an item writes its text.

#include "Controls/ComboBoxW_y.h"
#include "ModelView/View_y.h"

class TyDropDownView : public TyView {
    Q_OBJECT
public:
    explicit TyDropDownView(QWidget *Owner = nullptr);

    void Synchronize(bool Reset) override;
    void SelectEvent(TComboBoxW *Sender);
    TComboBoxW *getDropDownW() const { return _DropDownW; }
    // One item a line; each item's image is its position.
    QString getItems() const;
    void setItems(const QString &Value);
    TCustomImageListW *getImages() const { return _DropDownW->getImages(); }
    void setImages(TCustomImageListW *Value) { _DropDownW->setImages(Value); }
    // The view is as high as its box.
    void SizeEvent(TComboBoxW *Sender);

    int32_t getCurrentIndex() override { return _DropDownW->getItemIndex(); }
    void setCurrentIndex(int32_t Value) override { _DropDownW->setItemIndex(Value); }
    QString getCurrentText() override { return _DropDownW->getText(); }
    void setCurrentText(const QString &) override {}
    QString getSelectedText() override { return {}; }
    void setSelectedText(const QString &) override {}

    TComboBoxWSelectEvent OnSelect;
    TComboBoxWSelectEvent OnSize;

protected:
    QWidget *CreateWinControl() override;

private:
    TComboBoxW *_DropDownW = nullptr;
};
