#pragma once
// A report grid over the rows of its data node: one item per row, one column
// per column that the schema declares for the row element (VisibleColumns
// caps them). An in-place edit writes column 0 of the current row; choosing
// an item is a change of the current item. An item's tool tip lists the
// visible columns' captions with its cells; the first layout shares the width
// among the columns.

#include "Controls/ListViewW_y.h"
#include "ModelView/View_y.h"

#include <functional>

class TyListView : public TyView {
    Q_OBJECT
public:
    using TyGetColumnCaptionEvent =
        std::function<void(TyListView *Sender, const Ref<IyListColumn> &ListColumn, QString &CaptionW)>;
    using TyCustomDrawItemEvent =
        std::function<void(TyListView *Sender, const Ref<IxCanvas> &Canvas, const Ref<IyListItem> &ListItem,
                           TyListDrawState State, bool &DefaultDraw)>;

    explicit TyListView(QWidget *Owner = nullptr);

    void Synchronize(bool Reset) override;
    void EditedEvent(const Ref<IyListItem> &ListItem, const QString &Caption, bool &Allow);
    void SelectItemEvent();
    QString InfoTip(const Ref<IyListItem> &ListItem);
    TListViewW *getListViewW() const { return _ListViewW; }
    int32_t getItemsCount() const { return _ListViewW->getCount(); }
    int32_t getVisibleColumns() const { return _VisibleColumns; }
    void setVisibleColumns(int32_t Value);
    Ref<IxCanvas> getCanvas() { return _ListViewW->getCanvas(); }
    // Starts the in-place edit of the selected item.
    void EditSelectedListItem() { _ListViewW->EditSelectedListItem(); }
    bool getGridLines() const { return _ListViewW->getGridLines(); }
    void setGridLines(bool Value) { _ListViewW->setGridLines(Value); }
    bool getReadOnly() const { return _ListViewW->getReadOnly(); }
    void setReadOnly(bool Value) { _ListViewW->setReadOnly(Value); }
    bool getShowColumnHeaders() const { return _ListViewW->getShowColumnHeaders(); }
    void setShowColumnHeaders(bool Value) { _ListViewW->setShowColumnHeaders(Value); }
    TViewStyle getViewStyle() const { return _ListViewW->getViewStyle(); }
    // Another style lays the items out anew: they are read again.
    void setViewStyle(TViewStyle Value);

    int32_t getCurrentIndex() override { return _ListViewW->getItemIndex(); }
    void setCurrentIndex(int32_t Value) override;
    QString getCurrentText() override { return {}; }
    void setCurrentText(const QString &) override {}
    QString getSelectedText() override { return {}; }
    void setSelectedText(const QString &) override {}

    TyGetColumnCaptionEvent OnGetColumnCaption;
    TyCustomDrawItemEvent OnCustomDrawItem;

protected:
    QWidget *CreateWinControl() override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    int32_t WantedColumnCount();
    // The first layout gives every column but the last an equal share of
    // the width; later sizes are the user's.
    void ResizeEvent();
    bool _WaitingForResizeEvent = true;
    TListViewW *_ListViewW = nullptr;
    int32_t _VisibleColumns = -1;
};
