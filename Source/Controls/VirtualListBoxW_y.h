#pragma once
// A list box that owns no items: its owner answers the count, texts, image
// indexes and widths through events, and Refresh copies them into caches.
// The control keeps selection, focus, anchor, hot item and scroll position
// and takes every key and mouse gesture itself; a QListView over an item
// model of the control's own lays the rows out, paints only the visible ones
// through a delegate (the text painters in the colour group's colours),
// carries the scroll bars and tells Qt's accessibility layer each row's text
// and selection. The column list box stands on the same model and view.

#include "Collections/Fast/FastClub_y.h"
#include "Controls/ImageListW_y.h"
#include "Controls/TextPainters_y.h"
#include "Controls/WinControlW_y.h"

#include <QAbstractItemDelegate>
#include <QAbstractTableModel>
#include <QListView>
#include <QPointer>

#include <array>
#include <bitset>
#include <functional>
#include <memory>
#include <vector>

// What the view of a list of own rows asks the control that owns them.
class TyOwnRows {
public:
    virtual ~TyOwnRows() = default;
    virtual int32_t getOwnRowCount() = 0;
    virtual int32_t getOwnColumnCount() { return 1; }
    // The text the accessibility layer reads for a cell.
    virtual QString getOwnRowText(int32_t Row, int32_t Column) = 0;
    virtual QString getOwnColumnCaption(int32_t) { return QString(); }
    virtual int32_t getOwnColumnWidth(int32_t) { return 0; }
    // One size for every row: the view lays out and scrolls by it alone.
    virtual QSize getOwnRowSize() = 0;
    // Paints row Row into Rect of the view's viewport.
    virtual void PaintOwnRow(QPainter *DC, const QRect &Rect, int32_t Row) = 0;
};

class TyOwnRowsModel : public QAbstractTableModel {
public:
    TyOwnRowsModel(TyOwnRows *Owner, QObject *Parent) : QAbstractTableModel(Parent), _Owner(Owner) {}
    int rowCount(const QModelIndex &Parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &Parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &Index, int Role) const override;
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;
    // The owner's rows changed as a whole.
    void Reset() {
        beginResetModel();
        endResetModel();
    }

private:
    TyOwnRows *_Owner;
};

class TyOwnRowsDelegate : public QAbstractItemDelegate {
public:
    TyOwnRowsDelegate(TyOwnRows *Owner, QObject *Parent) : QAbstractItemDelegate(Parent), _Owner(Owner) {}
    void paint(QPainter *DC, const QStyleOptionViewItem &Option, const QModelIndex &Index) const override;
    QSize sizeHint(const QStyleOptionViewItem &Option, const QModelIndex &Index) const override;

private:
    TyOwnRows *_Owner;
};

// The view under the rows: one row per scroll step, no frame, no focus and
// no input of its own (its owner filters the viewport's events). Every row
// has the owner's one size, so rows are placed by arithmetic: laying out a
// million rows costs what ten do, where the list view's own layout visits
// every row. The list view stays the base for its accessibility.
class TyOwnRowsView : public QListView {
public:
    TyOwnRowsView(TyOwnRows *Owner, QWidget *Parent);
    TyOwnRowsModel *getRowsModel() const { return _Model; }
    // The rows changed: the model resets and the view lays out at once, so
    // that the scroll ranges are right before the owner scrolls.
    void ResetRows();
    // Selects exactly the given ascending indexes, Current the focused row
    // (-1 none): what the accessibility layer reports as selected.
    void ShowSelection(const Ref<IyFastIntegerClub> &Selected, int32_t Current);

    void doItemsLayout() override;
    QRect visualRect(const QModelIndex &Index) const override;
    QModelIndex indexAt(const QPoint &Point) const override;
    void scrollTo(const QModelIndex &Index, ScrollHint Hint = EnsureVisible) override;

protected:
    void updateGeometries() override;
    void paintEvent(QPaintEvent *Event) override;
    void scrollContentsBy(int DX, int DY) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    QModelIndex moveCursor(CursorAction, Qt::KeyboardModifiers) override { return currentIndex(); }
    void setSelection(const QRect &Rect, QItemSelectionModel::SelectionFlags Command) override;
    QRegion visualRegionForSelection(const QItemSelection &Selection) const override;

private:
    // The rows from First to Last in the viewport, as wide as the rows or
    // the viewport, whichever is wider.
    QRect RowsRect(int First, int Last) const;

    TyOwnRows *_Owner;
    TyOwnRowsModel *_Model;
    // The owner's row size at the last layout.
    QSize _RowSize;
};

class TVirtualListBoxW;
enum class TSelectionType { stFocus, stInterval, stSelect, stToggle };

using TVirtualListBoxWGetItemCountEvent = std::function<void(TVirtualListBoxW *Sender, int32_t &ItemCount)>;
using TVirtualListBoxWGetItemTextEvent =
    std::function<void(TVirtualListBoxW *Sender, int32_t ItemIndex, QString &ItemText)>;
using TVirtualListBoxWGetItemImageIndexEvent =
    std::function<void(TVirtualListBoxW *Sender, int32_t ItemIndex, int32_t &ItemImageIndex)>;
using TVirtualListBoxWGetItemTextWidthEvent =
    std::function<void(TVirtualListBoxW *Sender, int32_t ItemIndex, int32_t &ItemTextWidth)>;
using TVirtualListBoxWGetItemTextWidthMaxEvent =
    std::function<void(TVirtualListBoxW *Sender, int32_t &ItemTextWidthMax)>;
using TVirtualListBoxWDrawItemBackgroundEvent =
    std::function<void(TVirtualListBoxW *Sender, const Ref<IxCanvas> &Canvas, const TyRect &Rect, int32_t ItemIndex)>;
using TVirtualListBoxWDrawItemTextEvent =
    std::function<void(TVirtualListBoxW *Sender, const Ref<IxCanvas> &Canvas, int32_t X, int32_t Y, int32_t ItemIndex,
                       const QString &ItemText)>;
using TVirtualListBoxWSelectItemEvent = std::function<void(TVirtualListBoxW *Sender, int32_t ItemIndex, bool Selected)>;

// The base of the lists over own rows: a control whose client area the
// view (and a caption strip) fills, which keeps the focus and takes every
// key, button and wheel turn that reaches the view, in client coordinates
// (the top left of the client area is 0, 0).
class TOwnRowsControlW : public TWinControlW, public TyOwnRows {
    Q_OBJECT
public:
    explicit TOwnRowsControlW(QWidget *Owner = nullptr);

    // Focus stays with the control itself: the view under it never takes it.
    void SetFocus() override { setFocus(Qt::OtherFocusReason); }
    bool Focused() override { return hasFocus(); }
    bool CanFocus() override { return TWinControlVirtual::CanFocus(); }
    bool getTabStop() override { return TWinControlVirtual::getTabStop(); }
    void setTabStop(bool Value) override;
    void setScrollBars(TScrollStyle Value) override;
    TyOwnRowsView *getView() const { return _View; }
    // The canvas the rows are painted on while the view paints them.
    Ref<IxCanvas> getPaintCanvas();
    int32_t getClientWidth() const;
    int32_t getClientHeight() const;

    // The codes of VertScrollEvent and HorzScrollEvent.
    static constexpr uint16_t ScrollLineUp = 0, ScrollLineDown = 1, ScrollPageUp = 2, ScrollPageDown = 3,
                              ScrollThumbTrack = 5;

protected:
    // Where the client area lies in the control.
    virtual QPoint ClientOrigin() const;
    // Lays the view (and what else fills the client area) out.
    virtual void LayoutClient();
    // Watches a child that shows the control's content, so that its input
    // comes to the control.
    void ForwardInputOf(QWidget *Child);
    // Turns the actions of the view's scroll bar into the control's scroll
    // events; the bar then shows where the control went (Position), not
    // where the bar would go.
    void ForwardScrollActions(Qt::Orientation Orientation, std::function<int32_t()> Position);

    void mousePressEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void mouseDoubleClickEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    bool event(QEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

    TyOwnRowsView *_View;

private:
    Ref<IxCanvas> _PaintCanvas;
};

// The first painter of the chain: every character starts in the colours and
// font style that the row paint has just put on the canvas.
class CyVirtualListBoxWBackgroundPainter : public CyObject, public virtual IyTextPainter {
public:
    explicit CyVirtualListBoxWBackgroundPainter(TOwnRowsControlW *VirtualListBoxW)
        : _VirtualListBoxW(VirtualListBoxW) {}
    void PaintText(const QString &Text, TyArrayOfColor &BGColors, TyArrayOfColor &FGColors,
                   TyArrayOfFontStyles &Styles) override;

private:
    TOwnRowsControlW *_VirtualListBoxW;
};

class TVirtualListBoxW : public TOwnRowsControlW {
    Q_OBJECT
public:
    explicit TVirtualListBoxW(QWidget *Owner = nullptr);

    virtual void Refresh();
    virtual void Select(int32_t ItemIndex, TSelectionType SelectionType, bool Clear);
    virtual void Select(int32_t ItemIndex, bool CtrlPressed, bool ShiftPressed);
    virtual void SelectAll();
    virtual void UpdateScrollBars(TScrollStyle ScrollBars);
    virtual bool GetItemIndex(int32_t X, int32_t Y, bool ForceFit, int32_t &ItemIndex);

    virtual Ref<IyTextPainters> getTextPainters() { return _TextPainters; }
    virtual int32_t getItemCount() { return _ItemCount; }
    virtual int32_t getItemHeight() { return getCanvasCharHeight(); }
    virtual bool getItemHot(int32_t ItemIndex) { return _HotTrack && ItemIndex == _ItemHot; }
    virtual bool getItemSelected(int32_t ItemIndex) { return _ItemSelected->getIsMember(ItemIndex); }
    virtual int32_t getItemTextWidthMax();
    virtual int32_t getSelectedItemsCount() { return _ItemSelected->getCount(); }
    virtual int32_t getSelectedItems(int32_t Index) { return _ItemSelected->getValues(Index); }
    virtual int32_t getVisibleCount();
    virtual int32_t getVisibleFirstIndex() { return _VisibleFirstIndex; }
    virtual void setVisibleFirstIndex(int32_t Value);
    virtual int32_t getVisibleLastIndex();
    virtual int32_t getXOffset() { return _XOffset; }
    virtual void setXOffset(int32_t Value);
    // The cached text and image index of an item; empty and -1 for an index
    // out of range.
    QString getItemText(int32_t ItemIndex);
    int32_t getItemImageIndex(int32_t ItemIndex);
    int32_t getItemFocused() const { return _ItemFocused; }
    int32_t getItemMagic() const { return _ItemMagic; }

    virtual bool getDrawFocusRect() { return _DrawFocusRect; }
    virtual void setDrawFocusRect(bool Value);
    virtual bool getHotTrack() { return _HotTrack; }
    virtual void setHotTrack(bool Value);
    virtual TCustomImageListW *getImages() { return _Images; }
    virtual void setImages(TCustomImageListW *Value);
    virtual bool getMultiSelect() { return _MultiSelect; }
    virtual void setMultiSelect(bool Value);

    TWinControlWNotifyEvent OnClick;
    TVirtualListBoxWDrawItemBackgroundEvent OnDrawItemBackground;
    TVirtualListBoxWDrawItemTextEvent OnDrawItemText;
    TVirtualListBoxWSelectItemEvent OnFirstSelectItem;
    TVirtualListBoxWGetItemCountEvent OnGetItemCount;
    TVirtualListBoxWGetItemImageIndexEvent OnGetItemImageIndex;
    TVirtualListBoxWGetItemTextEvent OnGetItemText;
    TVirtualListBoxWGetItemTextWidthMaxEvent OnGetItemTextWidthMax;
    TVirtualListBoxWGetItemTextWidthEvent OnGetItemTextWidth;
    TVirtualListBoxWSelectItemEvent OnSelectItem;

    // TyOwnRows
    int32_t getOwnRowCount() override { return getItemCount(); }
    QString getOwnRowText(int32_t Row, int32_t) override { return getItemText(Row); }
    QSize getOwnRowSize() override;
    void PaintOwnRow(QPainter *DC, const QRect &Rect, int32_t Row) override;

protected:
    void KeyDownEvent(uint16_t CharCode, Qt::KeyboardModifiers Keys) override;
    void MouseEnterEvent() override;
    void MouseLeaveEvent() override;
    void MouseMoveEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers Keys) override;
    void MouseWheelEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers Keys, int32_t ScrollCount) override;
    void LeftButtonDownEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers Keys) override;
    void LeftButtonUpEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers Keys) override;
    void RightButtonDownEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers Keys) override;
    void ThemeChangedEvent() override;
    void HorzScrollEvent(uint32_t Pos, uint16_t Code) override;
    void VertScrollEvent(uint32_t Pos, uint16_t Code) override;
    void SizeEvent() override;
    void FontChangedEvent() override;

private:
    int32_t ContentWidth();
    void ShowSelection();
    void SyncScrollBars();
    void FireFirstSelectItem(int32_t OldFirst);

    bool _DarkModeLastSync;
    Ref<IyTextPainters> _TextPainters;
    int32_t _ItemFocused = -1;
    int32_t _ItemHot = -1;
    // The image index and text of each item, asked once after each Refresh
    // when the item is first painted or read (or at Refresh, to measure its
    // text): a list of any length refreshes in the time of its visible rows.
    struct TyItemRows {
        static constexpr size_t Size = 256;
        std::array<QString, Size> Text;
        std::array<int32_t, Size> ImageIndex;
        std::bitset<Size> Asked;
    };
    struct TyItemRow {
        const QString &Text;
        int32_t ImageIndex;
    };
    TyItemRow ItemRow(int32_t ItemIndex);
    int32_t _ItemCount = 0;
    std::vector<std::unique_ptr<TyItemRows>> _ItemRows;
    int32_t _ItemMagic = -1;
    Ref<IyFastIntegerClub> _ItemSelected;
    std::vector<int32_t> _ItemTextWidth;
    int32_t _ItemTextWidthMax = 0;
    int32_t _VisibleFirstIndex = 0;
    int32_t _XOffset = 0;
    bool _DrawFocusRect = true;
    bool _HotTrack = false;
    QPointer<TCustomImageListW> _Images;
    bool _MultiSelect = false;
    // The left button went down here and is not up yet (the mouse capture).
    bool _Capture = false;
    bool _SyncingScrollBars = false;
};
