#pragma once
// The program's themed report list: columns with an auto-sized last one,
// rows painted in the colour group's colours with check boxes and images,
// label editing in a TEditW, sorting by a column with an arrow at the end of
// its caption, and Enter acting as a double click. Callers reach columns and
// rows through thin wrappers made anew on every access; a row carries at
// most one counted object, given back when the row goes.

#include "Windows/Controls/ListViewPlatform_y.h"

class TListViewW;
class TySVGImageList;

class IyListColumn : public virtual IyObject {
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

class IyListItem : public virtual IyObject {
public:
    // The whole caption of a column, whatever its length.
    virtual QString getCaptionW(int32_t Column) = 0;
    virtual void setCaptionW(int32_t Column, const QString &CaptionW) = 0;
    virtual bool getChecked() = 0;
    virtual void setChecked(bool Checked) = 0;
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
class CyListColumn : public CyObject, public virtual IyListColumn {
public:
    CyListColumn(TListViewW *ListView, int32_t ListColumnIndex)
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
    TListViewW *_ListView;
    int32_t _ListColumnIndex;
};

// A row; valid while its row exists.
class CyListItem : public CyObject, public virtual IyListItem {
public:
    CyListItem(TListViewW *ListView, TListItem *ListItem) : _ListView(ListView), _ListItem(ListItem) {}
    QString getCaptionW(int32_t Column) override { return _ListItem->Caption(Column); }
    void setCaptionW(int32_t Column, const QString &CaptionW) override;
    bool getChecked() override { return _ListItem->Checked; }
    void setChecked(bool Checked) override;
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
    TListViewW *_ListView;
    TListItem *_ListItem;
};

// None for -1 or no row.
Ref<IyListColumn> MakeListColumn(TListViewW *ListView, int32_t Index);
Ref<IyListItem> MakeListItem(TListViewW *ListView, TListItem *ListItem);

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
