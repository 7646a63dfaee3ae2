#pragma once
// The explorer-style list of the file-system views: a folder's files and
// folders as rows with the desktop's icons, columns with an auto-sized last
// one, sorting by a column with an arrow at the end of its caption, in-place
// rename in a TEditW and Enter acting as a double click. Callers reach
// columns and rows through thin wrappers made anew on every access; a row
// carries at most one counted object, given back when the row goes.

#include "Windows/Controls/FakeImageList_y.h"
#include "Windows/Controls/ListViewPlatform_y.h"

#include <QPointer>

class TListExplorer;

class IyListExplorerColumn : public virtual IyObject {
public:
    virtual TAlignment getAlignment() = 0;
    virtual void setAlignment(TAlignment Alignment) = 0;
    // The whole caption, whatever its length.
    virtual QString getCaptionW() = 0;
    virtual void setCaptionW(const QString &CaptionW) = 0;
    virtual bool getFixedWidth() = 0;
    virtual void setFixedWidth(bool FixedWidth) = 0;
    virtual int32_t getFormat() = 0;
    virtual void setFormat(int32_t Format) = 0;
    virtual int32_t getImageIndex() = 0;
    virtual void setImageIndex(int32_t ImageIndex) = 0;
    virtual int32_t getIndex() = 0;
    virtual int32_t getWidth() = 0;
    virtual void setWidth(int32_t Width) = 0;
};

class IyListExplorerItem : public virtual IyObject {
public:
    // The whole caption of a column, whatever its length.
    virtual QString getCaptionW(int32_t Column) = 0;
    virtual void setCaptionW(int32_t Column, const QString &CaptionW) = 0;
    virtual bool getChecked() = 0;
    virtual void setChecked(bool Checked) = 0;
    // The row's bounds in the list's client coordinates.
    virtual QRect getIconRect() = 0;
    // -1 is kept as I_IMAGENONE.
    virtual int32_t getImageIndex() = 0;
    virtual void setImageIndex(int32_t ImageIndex) = 0;
    virtual int32_t getIndex() = 0;
    virtual int32_t getOverlayIndex() = 0;
    virtual void setOverlayIndex(int32_t OverlayIndex) = 0;
    virtual bool getSelected() = 0;
    virtual void setSelected(bool Selected) = 0;
    virtual Ref<IyObject> getData() = 0;
    // Gives back the row's object, then keeps Data (none leaves it empty).
    virtual void setData(const Ref<IyObject> &Data) = 0;
    virtual TListItem *getListItem() = 0;
};

// A column by position: after a column before it goes, it names the next.
class CyListExplorerColumn : public CyObject, public virtual IyListExplorerColumn {
public:
    CyListExplorerColumn(TListExplorer *ListView, int32_t ListColumnIndex)
        : _ListView(ListView), _ListColumnIndex(ListColumnIndex) {}
    TAlignment getAlignment() override;
    void setAlignment(TAlignment Alignment) override;
    QString getCaptionW() override;
    void setCaptionW(const QString &CaptionW) override;
    bool getFixedWidth() override { return getFormat() & LVCFMT_FIXED_WIDTH; }
    void setFixedWidth(bool FixedWidth) override;
    int32_t getFormat() override;
    void setFormat(int32_t Format) override;
    int32_t getImageIndex() override;
    // The header shows no images: nothing changes.
    void setImageIndex(int32_t) override {}
    int32_t getIndex() override { return _ListColumnIndex; }
    int32_t getWidth() override;
    void setWidth(int32_t Width) override;

private:
    TListExplorer *_ListView;
    int32_t _ListColumnIndex;
};

// A row; valid while its row exists.
class CyListExplorerItem : public CyObject, public virtual IyListExplorerItem {
public:
    CyListExplorerItem(TListExplorer *ListView, TListItem *ListItem) : _ListView(ListView), _ListItem(ListItem) {}
    QString getCaptionW(int32_t Column) override { return _ListItem->Caption(Column); }
    void setCaptionW(int32_t Column, const QString &CaptionW) override;
    bool getChecked() override { return _ListItem->Checked; }
    void setChecked(bool Checked) override;
    QRect getIconRect() override;
    int32_t getImageIndex() override { return _ListItem->ImageIndex; }
    void setImageIndex(int32_t ImageIndex) override;
    int32_t getIndex() override;
    int32_t getOverlayIndex() override { return _ListItem->OverlayIndex; }
    void setOverlayIndex(int32_t OverlayIndex) override;
    bool getSelected() override { return _ListItem->Selected; }
    void setSelected(bool Selected) override;
    Ref<IyObject> getData() override { return _ListItem->Data; }
    void setData(const Ref<IyObject> &Data) override;
    TListItem *getListItem() override { return _ListItem; }

private:
    TListExplorer *_ListView;
    TListItem *_ListItem;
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
