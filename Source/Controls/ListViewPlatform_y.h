#pragma once
// The list view that the program's report lists stand on: the rows live in
// an item model of their own under a QTreeView in report form, and a
// delegate paints them through the text painters in the owning control's
// colour group. A row is a TListItem that keeps its address while rows are
// inserted, removed and sorted, so that the thin wrappers handed to callers
// can point at it. Check marks, captions, images and data live in the row;
// the selection lives in the view's selection model and is mirrored in the
// row, so that it survives a batch of changes made inside an update bracket.
//
// TCustomListViewW is the control both report lists are made of, with the
// column and row wrappers they hand out; the list view and the explorer list
// add their own events on top.

#include "Collections/Quintle_y.h"
#include "Collections/Set_y.h"
#include "Controls/TextW_y.h"
#include "Controls/WinControlW_y.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <functional>
#include <memory>
#include <vector>

class TCustomListViewW;
class TEditW;

// The column format bits a caller may read and write.
constexpr int32_t LVCFMT_LEFT = 0;
constexpr int32_t LVCFMT_RIGHT = 1;
constexpr int32_t LVCFMT_CENTER = 2;
constexpr int32_t LVCFMT_JUSTIFYMASK = 3;
constexpr int32_t LVCFMT_FIXED_WIDTH = 0x100;
constexpr int32_t LVCFMT_BITMAP_ON_RIGHT = 0x1000;
// The image index of a row that shows none.
constexpr int32_t I_IMAGENONE = -2;

enum class TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };
enum class TListViewSortDirection { dirSortChange, dirSortDown, dirSortUp };
// The state a row is painted in, as the custom-draw events see it.
enum class TyListDrawStateItem { cdsSelected, cdsFocused };
using TyListDrawState = TySet<TyListDrawStateItem>;

// One row of a list view. Index is kept by the model (read it through
// TCustomListViewW::IndexOf); while a sort compares, it is the place before.
struct TListItem {
    QStringList Captions;
    Ref<IyObject> Data;
    bool Checked = false;
    bool Selected = false;
    int32_t ImageIndex = I_IMAGENONE;
    int32_t OverlayIndex = 0;
    int32_t Index = -1;

    QString Caption(int32_t Column) const {
        return Column >= 0 && Column < Captions.size() ? Captions[Column] : QString();
    }
};

// The comparison of a sort: negative, zero or positive for two rows; Key is
// the sorted column + 1 for the up arrow, its complement for the down arrow.
using TListViewCompare = std::function<int32_t(const TListItem &A, const TListItem &B, int32_t Key)>;

// The sort arrows shown at the end of a sorted column's caption.
QString ListViewSortUpSuffix();
QString ListViewSortDownSuffix();

class TyListItemModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct TyColumn {
        QString Caption;
        int32_t Format = LVCFMT_BITMAP_ON_RIGHT;
        int32_t ImageIndex = -1;
    };

    explicit TyListItemModel(TCustomListViewW *Owner);
    ~TyListItemModel() override;

    int rowCount(const QModelIndex &Parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &Parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &Index, int Role) const override;
    bool setData(const QModelIndex &Index, const QVariant &Value, int Role) override;
    Qt::ItemFlags flags(const QModelIndex &Index) const override;
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;

    int32_t getCount() const { return int32_t(_Rows.size()); }
    TListItem *getRow(int32_t Index) const {
        return Index >= 0 && Index < getCount() ? _Rows[size_t(Index)].get() : nullptr;
    }
    int32_t IndexOf(const TListItem *Item) const;

    // Row changes; inside an update bracket the first one opens a model
    // reset that the bracket's end closes, so a batch costs one relayout.
    TListItem *Insert(int32_t Index);
    void Remove(TListItem *Item);
    void RemoveAll();
    void BeginUpdate();
    void EndUpdate();
    bool getIsResetting() const { return _Resetting; }
    void Sort(const TListViewCompare &Compare, int32_t Key);

    int32_t InsertColumnAtEnd();
    void RemoveColumn(int32_t Index);
    TyColumn *getColumn(int32_t Index) {
        return Index >= 0 && Index < int32_t(_Columns.size()) ? &_Columns[size_t(Index)] : nullptr;
    }
    int32_t getColumnCount() const { return int32_t(_Columns.size()); }
    void ColumnChanged(int32_t Index);

    void setCaption(TListItem *Item, int32_t Column, const QString &Caption);
    void setChecked(TListItem *Item, bool Checked);
    void RowChanged(TListItem *Item);

    bool getCheckboxes() const { return _Checkboxes; }
    void setCheckboxes(bool Value);
    bool getReadOnly() const { return _ReadOnly; }
    void setReadOnly(bool Value) { _ReadOnly = Value; }

private:
    void Renumber() const;
    void OpenReset();

    TCustomListViewW *_Owner;
    std::vector<std::unique_ptr<TListItem>> _Rows;
    std::vector<TyColumn> _Columns;
    mutable bool _IndexesStale = false;
    int32_t _UpdateCount = 0;
    bool _Resetting = false;
    bool _Checkboxes = false;
    bool _ReadOnly = false;
};

// Paints one cell: background and text in the colour group's colours, the
// check box and the row's image in column 0; opens a TEditW to edit a
// caption in place.
class TyListItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TyListItemDelegate(TCustomListViewW *Owner);

    void paint(QPainter *Painter, const QStyleOptionViewItem &Option, const QModelIndex &Index) const override;
    QSize sizeHint(const QStyleOptionViewItem &Option, const QModelIndex &Index) const override;
    QWidget *createEditor(QWidget *Parent, const QStyleOptionViewItem &Option, const QModelIndex &Index) const override;
    void setEditorData(QWidget *Editor, const QModelIndex &Index) const override;
    void setModelData(QWidget *Editor, QAbstractItemModel *Model, const QModelIndex &Index) const override;
    void updateEditorGeometry(QWidget *Editor, const QStyleOptionViewItem &Option,
                              const QModelIndex &Index) const override;

private:
    TCustomListViewW *_Owner;
    mutable Ref<IxCanvas> _Canvas;
};

// The column header: the platform's look in colour group A; flat in the
// button face with a separator line after each column in group B.
class TyListHeader : public QHeaderView {
    Q_OBJECT
public:
    TyListHeader(TCustomListViewW *Owner, QWidget *Parent);

protected:
    void paintSection(QPainter *Painter, const QRect &Rect, int LogicalIndex) const override;

private:
    TCustomListViewW *_Owner;
};

// The selection of the view; every change of a row's selected state is
// asked of the control first, and a refused one leaves the selection as it
// is.
class TyListSelectionModel : public QItemSelectionModel {
    Q_OBJECT
public:
    TyListSelectionModel(TCustomListViewW *Owner, QAbstractItemModel *Model);
    using QItemSelectionModel::select;
    void select(const QItemSelection &Selection, QItemSelectionModel::SelectionFlags Command) override;

private:
    TCustomListViewW *_Owner;
};

// The inner view: a QTreeView that shows a flat model as a report.
class TListView : public QTreeView {
    Q_OBJECT
public:
    explicit TListView(TCustomListViewW *Owner);

    bool getIsEditing() const { return state() == QAbstractItemView::EditingState; }
    // The edited row, or none.
    QModelIndex getEditedIndex() const { return getIsEditing() ? currentIndex() : QModelIndex(); }
    // Ends the in-place edit, keeping its text (nothing when none): callers
    // that change the rows end it first, since a commit that arrives while
    // rows are being removed may reach a removed row.
    void EndEditing();
    void AdjustLastColumnWidth();
    bool getStripped() const { return _Stripped; }
    // The row under the mouse, -1 for none.
    int32_t getHotRow() const { return _HotRow; }

protected:
    void drawRow(QPainter *Painter, const QStyleOptionViewItem &Option, const QModelIndex &Index) const override;
    void keyPressEvent(QKeyEvent *Event) override;
    void mouseDoubleClickEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void leaveEvent(QEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void contextMenuEvent(QContextMenuEvent *Event) override;
    void focusInEvent(QFocusEvent *Event) override;
    void focusOutEvent(QFocusEvent *Event) override;
    bool viewportEvent(QEvent *Event) override;

private:
    TCustomListViewW *_Owner;
    bool _Stripped = false;
    bool _Adjusting = false;
    int32_t _HotRow = -1;
};

// The report list control: the rows, columns, selection, sorting, in-place
// editing and events that the list view and the explorer list share. Rows
// are reached as TListItem; the descendants wrap them for their callers.
class TCustomListViewW : public TWinControlW {
    Q_OBJECT
public:
    explicit TCustomListViewW(QWidget *Owner = nullptr);
    ~TCustomListViewW() override;

    TListView *getListView() const { return _ListView; }
    TyListItemModel *getModel() const { return _Model; }

    // Columns.
    int32_t getColumnCount() const { return _Model->getColumnCount(); }
    int32_t InsertColumnAtEndIndex();
    void RemoveColumn(int32_t Index);
    void RemoveAllColumns();
    QString getColumnCaption(int32_t Index) const;
    void setColumnCaption(int32_t Index, const QString &Caption);
    int32_t getColumnFormat(int32_t Index) const;
    void setColumnFormat(int32_t Index, int32_t Format);
    int32_t getColumnWidth(int32_t Index) const;
    void setColumnWidth(int32_t Index, int32_t Width);
    int32_t getColumnImageIndex(int32_t Index) const;

    // Rows.
    void BeginUpdate() { _Model->BeginUpdate(); }
    void EndUpdate();
    int32_t getCount() const { return _Model->getCount(); }
    TListItem *getRow(int32_t Index) const { return _Model->getRow(Index); }
    int32_t IndexOf(const TListItem *Item) const { return _Model->IndexOf(Item); }
    // A new row before Before, or at the end without one.
    TListItem *InsertRowBefore(TListItem *Before);
    // Gives back the row's data, then removes it.
    void RemoveRow(TListItem *Item);
    void RemoveSelectedRows();
    // Gives back every row's data, then removes them all.
    void Clear();
    void Close() { Clear(); }
    void CheckAll(bool Checked);
    void EditSelectedListItem();
    void SelectRow(TListItem *Item) { setRowSelected(Item, true); }
    void SelectAll();

    QString getRowCaption(const TListItem *Item, int32_t Column) const { return Item->Caption(Column); }
    void setRowCaption(TListItem *Item, int32_t Column, const QString &Caption) {
        _Model->setCaption(Item, Column, Caption);
    }
    void setRowChecked(TListItem *Item, bool Checked) { _Model->setChecked(Item, Checked); }
    void setRowImageIndex(TListItem *Item, int32_t ImageIndex);
    void setRowOverlayIndex(TListItem *Item, int32_t OverlayIndex);
    bool getRowSelected(const TListItem *Item) const { return Item->Selected; }
    void setRowSelected(TListItem *Item, bool Selected);
    // Releases the row's object and keeps Data with a reference of its own.
    void setRowData(TListItem *Item, const Ref<IyObject> &Data) { Item->Data = Data; }
    QRect getRowRect(const TListItem *Item) const;

    int32_t getItemIndex() const;
    // Values outside -1 ... Count - 1 are ignored; -1 clears the item index.
    void setItemIndex(int32_t Value);
    TListItem *getFirstSelectedRow() const;
    TListItem *getSelectedRow(int32_t Index) const;
    int32_t getSelectedItemCount() const { return _SelectedCount; }
    bool getIsEditing() const { return _ListView->getIsEditing(); }

    // Sorts by Compare with the sort key of the direction and moves the
    // arrow to the end of column ColumnIndex's caption.
    void CustomSortRows(const TListViewCompare &Compare, int32_t ColumnIndex, TListViewSortDirection Direction);
    int32_t getSortedColumn() const { return _SortedColumn; }

    bool getAutoSizeColumns() const { return _AutoSizeColumns; }
    void setAutoSizeColumns(bool Value);
    bool getCheckboxes() const { return _Model->getCheckboxes(); }
    void setCheckboxes(bool Value) { _Model->setCheckboxes(Value); }
    bool getColumnClick() const { return _ColumnClick; }
    void setColumnClick(bool Value);
    bool getGridLines() const { return _GridLines; }
    void setGridLines(bool Value);
    bool getMultiSelect() const { return _MultiSelect; }
    void setMultiSelect(bool Value);
    bool getReadOnly() const { return _Model->getReadOnly(); }
    void setReadOnly(bool Value) { _Model->setReadOnly(Value); }
    bool getRowSelect() const { return _RowSelect; }
    void setRowSelect(bool Value) { _RowSelect = Value; }
    bool getShowColumnHeaders() const { return _ShowColumnHeaders; }
    void setShowColumnHeaders(bool Value);
    TViewStyle getViewStyle() const { return _ViewStyle; }
    void setViewStyle(TViewStyle Value);
    bool getHideSelection() override { return _HideSelection; }
    void setHideSelection(bool Value) override;
    bool getStripped() const { return _ListView->getStripped(); }

    bool getIsIMESupported() override { return true; }
    QString getNCThemeDataName() override { return QStringLiteral("EDIT"); }
    Ref<IyThemeRendererThemeDetails> getNCThemeDetails() override;
    void setColorGroup(TyColorGroup Value) override;

    // The image of a row in column 0: its size, and drawing it at (X, Y).
    virtual QSize getRowImageSize() const { return QSize(); }
    virtual void DrawRowImage(QPainter *, const TListItem &, int32_t, int32_t) {}

    // Hooks of the delegate and the view, which the descendants turn into
    // their events.
    virtual bool RowEditing(TListItem *) { return true; }
    virtual bool RowEdited(TListItem *, const QString &) { return true; }
    virtual bool RowCustomDraw(const Ref<IxCanvas> &, TListItem *, int32_t, bool, bool) { return true; }
    virtual void RowChecked(TListItem *) {}
    virtual void RowDeleting(TListItem *) {}
    virtual void SelectionChanged() {}
    virtual void ColumnClicked(int32_t) {}
    virtual void ListClicked() {}
    virtual void ViewStyleChanged() {}
    // Whether a row may change its selected state; asked only while
    // WantsRowSelecting answers true.
    virtual bool WantsRowSelecting() { return false; }
    virtual bool RowSelecting(TListItem *) { return true; }
    // True when every row whose state Command would change may change it.
    bool MaySelect(const QItemSelection &Selection, QItemSelectionModel::SelectionFlags Command);
    void EnterPressed();
    void ListDoubleClicked();

    // The selection of the view reached the rows (the view reports it).
    void SyncRowsFromSelection(const QItemSelection &Selected, const QItemSelection &Deselected);
    // The rows' selection given back to the view after a batch.
    void SyncSelectionFromRows();

protected:
    void FontChangedEvent() override;
    void ThemeChangedEvent() override;
    void SizeEvent() override;

private:
    void ApplySelectionMode();
    void ApplyViewStyle();
    void ApplyPalette();

    TListView *_ListView = nullptr;
    TyListItemModel *_Model = nullptr;
    TyListItemDelegate *_Delegate = nullptr;
    int32_t _SortedColumn = 0;
    int32_t _SelectedCount = 0;
    int32_t _SyncingSelection = 0;
    bool _AutoSizeColumns = false;
    bool _ColumnClick = true;
    bool _GridLines = false;
    bool _HideSelection = true;
    bool _MultiSelect = false;
    bool _RowSelect = false;
    bool _ShowColumnHeaders = true;
    TViewStyle _ViewStyle = TViewStyle::vsIcon;

    friend class TyListItemModel;
};

// Callers of both report lists reach columns and rows through thin wrappers
// made anew on every access; a row carries at most one counted object, given
// back when the row goes.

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
    CyListColumn(TCustomListViewW *ListView, int32_t ListColumnIndex)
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
    TCustomListViewW *_ListView;
    int32_t _ListColumnIndex;
};

// A row; valid while its row exists.
class CyListItem : public CyObject, public virtual IyListItem {
public:
    CyListItem(TCustomListViewW *ListView, TListItem *ListItem) : _ListView(ListView), _ListItem(ListItem) {}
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

protected:
    TCustomListViewW *_ListView;
    TListItem *_ListItem;
};

// None for -1 or no row.
Ref<IyListColumn> MakeListColumn(TCustomListViewW *ListView, int32_t Index);
Ref<IyListItem> MakeListItem(TCustomListViewW *ListView, TListItem *ListItem);
