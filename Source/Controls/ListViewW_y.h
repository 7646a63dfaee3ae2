#pragma once
// The program's themed report list: columns with an auto-sized last one,
// rows painted in the colour group's colours with check boxes and images,
// label editing in a TEditW, sorting by a column with an arrow at the end of
// its caption, and Enter acting as a double click. Callers reach columns and
// rows through thin wrappers made anew on every access; a row carries at
// most one counted object, given back when the row goes.

#include "Controls/ListViewPlatform_y.h"

class TListViewW;
class TySVGImageList;

using TListViewWSortDirection = TListViewSortDirection;
using TListViewWNotifyEvent = std::function<void(TListViewW *Sender)>;
using TListViewWItemEvent = std::function<void(TListViewW *Sender, const Ref<IyListItem> &ListItem)>;
using TListViewWColumnClickEvent = std::function<void(TListViewW *Sender, const Ref<IyListColumn> &ListColumn)>;
using TListViewWCustomDrawItemEvent =
    std::function<void(TListViewW *Sender, const Ref<IxCanvas> &Canvas, const Ref<IyListItem> &ListItem,
                       TyListDrawState State, bool &DefaultDraw)>;
using TListViewWCustomDrawSubItemEvent =
    std::function<void(TListViewW *Sender, const Ref<IxCanvas> &Canvas, const Ref<IyListItem> &ListItem,
                       int32_t SubItem, TyListDrawState State, bool &DefaultDraw)>;
using TListViewWEditedEvent =
    std::function<void(TListViewW *Sender, const Ref<IyListItem> &ListItem, const QString &Caption, bool &Allow)>;
using TListViewWEditingEvent = std::function<void(TListViewW *Sender, const Ref<IyListItem> &ListItem, bool &Allow)>;
using TListViewWSelectingItemEvent = TListViewWEditingEvent;

class TListViewW : public TCustomListViewW {
    Q_OBJECT
public:
    explicit TListViewW(QWidget *Owner = nullptr);

    Ref<IyListColumn> InsertColumnAtEnd();
    Ref<IyListItem> InsertBefore(const Ref<IyListItem> &ListItem);
    void Remove(const Ref<IyListItem> &ListItem);
    void RemoveSelectedItems() { RemoveSelectedRows(); }
    using TCustomListViewW::Clear;
    // Gives back the row's object.
    void Clear(const Ref<IyListItem> &ListItem);
    void Select(const Ref<IyListItem> &ListItem);
    void CustomSort(const TListViewCompare &SortProc, int32_t ColumnIndex, TListViewWSortDirection SortDirection) {
        CustomSortRows(SortProc, ColumnIndex, SortDirection);
    }

    Ref<IyListColumn> getColumns(int32_t Index) { return MakeListColumn(this, Index); }
    Ref<IyListItem> getItem(int32_t Index) { return MakeListItem(this, getRow(Index)); }
    Ref<IyListItem> getFirstSelectedItem() { return MakeListItem(this, getFirstSelectedRow()); }
    Ref<IyListItem> getSelectedItem(int32_t Index) { return MakeListItem(this, getSelectedRow(Index)); }

    // Row images come from this list, drawn in column 0.
    TySVGImageList *getSmallImages() const { return _SmallImages; }
    void setSmallImages(TySVGImageList *Value);
    QSize getRowImageSize() const override;
    void DrawRowImage(QPainter *Painter, const TListItem &Row, int32_t X, int32_t Y) override;

    TListViewWItemEvent OnCheck, OnDeleting;
    TListViewWNotifyEvent OnClick, OnSelectItem, OnViewStyleChanged;
    TListViewWColumnClickEvent OnColumnClick;
    TListViewWCustomDrawItemEvent OnCustomDrawItem;
    TListViewWCustomDrawSubItemEvent OnCustomDrawSubItem;
    TListViewWEditedEvent OnEdited;
    TListViewWEditingEvent OnEditing;
    // Asked before a row's selected state changes; Allow false keeps it.
    TListViewWSelectingItemEvent OnSelectingItem;

protected:
    bool RowEditing(TListItem *Row) override;
    bool RowEdited(TListItem *Row, const QString &Caption) override;
    bool RowCustomDraw(const Ref<IxCanvas> &Canvas, TListItem *Row, int32_t Column, bool Selected,
                       bool Focused) override;
    void RowChecked(TListItem *Row) override;
    void RowDeleting(TListItem *Row) override;
    void SelectionChanged() override;
    void ColumnClicked(int32_t Column) override;
    void ListClicked() override;
    void ViewStyleChanged() override;
    bool WantsRowSelecting() override { return bool(OnSelectingItem); }
    bool RowSelecting(TListItem *Row) override;

private:
    TySVGImageList *_SmallImages = nullptr;
};
