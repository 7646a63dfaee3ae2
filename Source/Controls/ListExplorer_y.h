#pragma once
// The explorer-style list of the file-system views: a folder's files and
// folders as rows with the desktop's icons, columns with an auto-sized last
// one, sorting by a column with an arrow at the end of its caption, in-place
// rename in a TEditW and Enter acting as a double click. Callers reach
// columns and rows through thin wrappers made anew on every access; a row
// carries at most one counted object, given back when the row goes.

#include "Controls/FakeImageList_y.h"
#include "Controls/ListViewPlatform_y.h"

#include <QPointer>

class TListExplorer;

// The explorer list's columns are the report list's; its rows add the
// row's bounds.
using IyListExplorerColumn = IyListColumn;
using CyListExplorerColumn = CyListColumn;

class IyListExplorerItem : public virtual IyListItem {
public:
    // The row's bounds in the list's client coordinates.
    virtual QRect getIconRect() = 0;
};

// A row; valid while its row exists.
class CyListExplorerItem : public CyListItem, public virtual IyListExplorerItem {
public:
    using CyListItem::CyListItem;
    QRect getIconRect() override;
};

// None for -1 or no row.
Ref<IyListExplorerColumn> MakeListExplorerColumn(TListExplorer *ListView, int32_t Index);
Ref<IyListExplorerItem> MakeListExplorerItem(TListExplorer *ListView, TListItem *ListItem);

using TListExplorerSortDirection = TListViewSortDirection;
using TListExplorerNotifyEvent = std::function<void(TListExplorer *Sender)>;
using TListExplorerItemEvent = std::function<void(TListExplorer *Sender, const Ref<IyListExplorerItem> &ListItem)>;
using TListExplorerColumnClickEvent =
    std::function<void(TListExplorer *Sender, const Ref<IyListExplorerColumn> &ListColumn)>;
using TListExplorerEditedEvent = std::function<void(TListExplorer *Sender, const Ref<IyListExplorerItem> &ListItem,
                                                    const QString &Caption, bool &Allow)>;
using TListExplorerEditingEvent =
    std::function<void(TListExplorer *Sender, const Ref<IyListExplorerItem> &ListItem, bool &Allow)>;
using TListExplorerSelectingItemEvent = TListExplorerEditingEvent;

class TListExplorer : public TCustomListViewW {
    Q_OBJECT
public:
    explicit TListExplorer(QWidget *Owner = nullptr);

    Ref<IyListExplorerColumn> InsertColumnAtEnd();
    Ref<IyListExplorerItem> InsertBefore(const Ref<IyListExplorerItem> &ListItem);
    void Remove(const Ref<IyListExplorerItem> &ListItem);
    void RemoveSelectedItems() { RemoveSelectedRows(); }
    using TCustomListViewW::Clear;
    // Gives back the row's object.
    void Clear(const Ref<IyListExplorerItem> &ListItem);
    void Select(const Ref<IyListExplorerItem> &ListItem);
    void CustomSort(const TListViewCompare &SortProc, int32_t ColumnIndex, TListExplorerSortDirection SortDirection) {
        CustomSortRows(SortProc, ColumnIndex, SortDirection);
    }

    Ref<IyListExplorerColumn> getColumns(int32_t Index) { return MakeListExplorerColumn(this, Index); }
    Ref<IyListExplorerItem> getItem(int32_t Index) { return MakeListExplorerItem(this, getRow(Index)); }
    Ref<IyListExplorerItem> getFirstSelectedItem() { return MakeListExplorerItem(this, getFirstSelectedRow()); }
    Ref<IyListExplorerItem> getSelectedItem(int32_t Index) { return MakeListExplorerItem(this, getSelectedRow(Index)); }

    // The list only gives the icons' size; the icons are the desktop's
    // (the row's image index is a system image index).
    TyFakeImageList *getSmallImages() const { return _SmallImages; }
    void setSmallImages(TyFakeImageList *Value);
    bool getUseExplorerTheme() const { return _UseExplorerTheme; }
    void setUseExplorerTheme(bool Value);
    QSize getRowImageSize() const override;
    void DrawRowImage(QPainter *Painter, const TListItem &Row, int32_t X, int32_t Y) override;

    TListExplorerItemEvent OnDeleting;
    TListExplorerNotifyEvent OnClick, OnSelectItem, OnViewStyleChanged;
    TListExplorerColumnClickEvent OnColumnClick;
    TListExplorerEditedEvent OnEdited;
    TListExplorerEditingEvent OnEditing;
    // Asked before a row's selected state changes; Allow false keeps it.
    TListExplorerSelectingItemEvent OnSelectingItem;

protected:
    bool RowEditing(TListItem *Row) override;
    bool RowEdited(TListItem *Row, const QString &Caption) override;
    void RowDeleting(TListItem *Row) override;
    void SelectionChanged() override;
    void ColumnClicked(int32_t Column) override;
    void ListClicked() override;
    void ViewStyleChanged() override;
    bool WantsRowSelecting() override { return bool(OnSelectingItem); }
    bool RowSelecting(TListItem *Row) override;

private:
    QPointer<TyFakeImageList> _SmallImages;
    bool _UseExplorerTheme = false;
};
