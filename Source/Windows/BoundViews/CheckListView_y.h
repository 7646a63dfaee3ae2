#pragma once
// A list with a check box per row of its data node: column 0 is the caption,
// column 1 ("true" or "false") the check mark; a changed mark is written
// back into its row. The list is never disabled.

#include "Controls/ListViewW_y.h"
#include "ModelView/View_y.h"

class TyCheckListView : public TyView {
    Q_OBJECT
public:
    explicit TyCheckListView(QWidget *Owner = nullptr);

    void Synchronize(bool Reset) override;
    void CheckEvent(const Ref<IyListItem> &ListItem);
    TListViewW *getListViewW() const { return _ListViewW; }
    int32_t getItemsCount() const { return _ListViewW->getCount(); }
    QString getItems(int32_t Index) const { return _ListViewW->getRowCaption(_ListViewW->getRow(Index), 0); }

    int32_t getCurrentIndex() override { return _ListViewW->getItemIndex(); }
    void setCurrentIndex(int32_t Value) override { _ListViewW->setItemIndex(Value); }
    QString getCurrentText() override { return {}; }
    void setCurrentText(const QString &) override {}
    QString getSelectedText() override { return {}; }
    void setSelectedText(const QString &) override {}

    // Passed on from the list as it gives it.
    TWinControlWDragDropEvent OnDragDrop;

protected:
    QWidget *CreateWinControl() override;

private:
    TListViewW *_ListViewW = nullptr;
};
