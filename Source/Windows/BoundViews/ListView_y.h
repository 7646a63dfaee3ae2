#pragma once
// A report grid over the rows of its data node: one item per row, one column
// per column that the schema declares for the row element (VisibleColumns
// caps them). An in-place edit writes column 0 of the current row; choosing
// an item is a change of the current item.

#include "Windows/Controls/ListViewW_y.h"
#include "Windows/ModelView/View_y.h"

#include <functional>

class TyListView : public TyView {
    Q_OBJECT
public:
    using TyGetColumnCaptionEvent =
        std::function<void(TyListView *Sender, const Ref<IyListColumn> &ListColumn, QString &CaptionW)>;

    explicit TyListView(QWidget *Owner = nullptr);

    void Synchronize(bool Reset) override;
    void EditedEvent(const Ref<IyListItem> &ListItem, const QString &Caption, bool &Allow);
    void SelectItemEvent();
    QString InfoTip(const Ref<IyListItem> &ListItem);
    TListViewW *getListViewW() const { return _ListViewW; }
    int32_t getItemsCount() const { return _ListViewW->getCount(); }
    int32_t getVisibleColumns() const { return _VisibleColumns; }
    void setVisibleColumns(int32_t Value);

    int32_t getCurrentIndex() override { return _ListViewW->getItemIndex(); }
    void setCurrentIndex(int32_t Value) override;
    QString getCurrentText() override { return {}; }
    void setCurrentText(const QString &) override {}
    QString getSelectedText() override { return {}; }
    void setSelectedText(const QString &) override {}

    TyGetColumnCaptionEvent OnGetColumnCaption;

protected:
    QWidget *CreateWinControl() override;

private:
    int32_t WantedColumnCount();
    TListViewW *_ListViewW = nullptr;
    int32_t _VisibleColumns = -1;
};
