/*
 * Presents the rows and columns of a list view as small interface objects and passes the view's
 * notifications on to the On... handlers. The wrappers keep no copy of captions, widths or
 * formats; they hold the list view with a row pointer or a column index and forward each call to
 * it. Methods that take an item unwrap it to its TListItem, and notifications about a row or
 * column wrap it again before a handler sees it.
 */
#include "Windows/Controls/ListExplorer_y.h"

#include "Windows/Controls/FakeImageList_y.h"
#include "Windows/Controls/SystemImages_y.h"

#include <QPainter>

// ---------------------------------------------------------------------------
// Columns

TAlignment CyListExplorerColumn::getAlignment() {
    // Only the justify bits are compared, so a fixed-width flag in the same format value does not
    // disturb the result. A justify value other than these three throws.
    switch (getFormat() & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_LEFT:
        return TAlignment::taLeftJustify;
    case LVCFMT_RIGHT:
        return TAlignment::taRightJustify;
    case LVCFMT_CENTER:
        return TAlignment::taCenter;
    default:
        throw CyShouldNeverHappenException();
    }
}

void CyListExplorerColumn::setAlignment(TAlignment Alignment) {
    int32_t Bits;
    switch (Alignment) {
    case TAlignment::taLeftJustify:
        Bits = LVCFMT_LEFT;
        break;
    case TAlignment::taRightJustify:
        Bits = LVCFMT_RIGHT;
        break;
    case TAlignment::taCenter:
        Bits = LVCFMT_CENTER;
        break;
    default:
        // An unknown alignment leaves the column's format as it was.
        return;
    }
    // The old justify bits must be cleared first: going from right to centre by OR alone would
    // leave both sets of bits in place. The other format flags are kept.
    setFormat((getFormat() & ~LVCFMT_JUSTIFYMASK) | Bits);
}

QString CyListExplorerColumn::getCaptionW() { return _ListView->getColumnCaption(_ListColumnIndex); }

void CyListExplorerColumn::setCaptionW(const QString &CaptionW) {
    _ListView->setColumnCaption(_ListColumnIndex, CaptionW);
}

void CyListExplorerColumn::setFixedWidth(bool FixedWidth) {
    // Sets or clears this one flag and writes the rest of the format back unchanged, so the
    // alignment survives.
    setFormat(FixedWidth ? getFormat() | LVCFMT_FIXED_WIDTH : getFormat() & ~LVCFMT_FIXED_WIDTH);
}

int32_t CyListExplorerColumn::getFormat() { return _ListView->getColumnFormat(_ListColumnIndex); }

void CyListExplorerColumn::setFormat(int32_t Format) { _ListView->setColumnFormat(_ListColumnIndex, Format); }

int32_t CyListExplorerColumn::getImageIndex() { return _ListView->getColumnImageIndex(_ListColumnIndex); }

int32_t CyListExplorerColumn::getWidth() { return _ListView->getColumnWidth(_ListColumnIndex); }

void CyListExplorerColumn::setWidth(int32_t Width) { _ListView->setColumnWidth(_ListColumnIndex, Width); }

// ---------------------------------------------------------------------------
// Rows

void CyListExplorerItem::setCaptionW(int32_t Column, const QString &CaptionW) {
    _ListView->setRowCaption(_ListItem, Column, CaptionW);
}

void CyListExplorerItem::setChecked(bool Checked) { _ListView->setRowChecked(_ListItem, Checked); }

QRect CyListExplorerItem::getIconRect() { return _ListView->getRowRect(_ListItem); }

void CyListExplorerItem::setImageIndex(int32_t ImageIndex) { _ListView->setRowImageIndex(_ListItem, ImageIndex); }

// The wrapper holds the row itself, so its index is looked up on each call and can change as rows
// are inserted or removed before it. A column wrapper holds its index instead.
int32_t CyListExplorerItem::getIndex() { return _ListView->IndexOf(_ListItem); }

void CyListExplorerItem::setOverlayIndex(int32_t OverlayIndex) {
    _ListView->setRowOverlayIndex(_ListItem, OverlayIndex);
}

void CyListExplorerItem::setSelected(bool Selected) { _ListView->setRowSelected(_ListItem, Selected); }

void CyListExplorerItem::setData(const Ref<IyObject> &Data) { _ListView->setRowData(_ListItem, Data); }

// An index of -1 stands for no column and gives null, so callers must check the result.
Ref<IyListExplorerColumn> MakeListExplorerColumn(TListExplorer *ListView, int32_t Index) {
    return Index == -1 ? nullptr : Ref<IyListExplorerColumn>(New<CyListExplorerColumn>(ListView, Index));
}

// Each call makes a new wrapper, so two wrappers of one row are different objects; compare their
// getListItem() to tell whether the row is the same.
Ref<IyListExplorerItem> MakeListExplorerItem(TListExplorer *ListView, TListItem *ListItem) {
    return ListItem ? Ref<IyListExplorerItem>(New<CyListExplorerItem>(ListView, ListItem)) : nullptr;
}

// ---------------------------------------------------------------------------
// The control

TListExplorer::TListExplorer(QWidget *Owner) : TCustomListViewW(Owner) {
    setObjectName(QStringLiteral("ListExplorer"));
}

Ref<IyListExplorerColumn> TListExplorer::InsertColumnAtEnd() {
    return MakeListExplorerColumn(this, InsertColumnAtEndIndex());
}

// A null item is passed on as a null row, unlike in Remove, Clear and Select, which do nothing for
// null.
Ref<IyListExplorerItem> TListExplorer::InsertBefore(const Ref<IyListExplorerItem> &ListItem) {
    return MakeListExplorerItem(this, InsertRowBefore(ListItem ? ListItem->getListItem() : nullptr));
}

void TListExplorer::Remove(const Ref<IyListExplorerItem> &ListItem) {
    if (ListItem)
        RemoveRow(ListItem->getListItem());
}

// Drops only the data attached to the row; the row itself stays in the list.
void TListExplorer::Clear(const Ref<IyListExplorerItem> &ListItem) {
    if (ListItem)
        ListItem->setData(nullptr);
}

void TListExplorer::Select(const Ref<IyListExplorerItem> &ListItem) {
    if (ListItem)
        SelectRow(ListItem->getListItem());
}

void TListExplorer::setSmallImages(TyFakeImageList *Value) {
    _SmallImages = Value;
    // The row image size comes from this image list, so the items are laid out again and not
    // merely repainted.
    getListView()->doItemsLayout();
}

void TListExplorer::setUseExplorerTheme(bool Value) {
    _UseExplorerTheme = Value;
    // A repaint is enough here, with no new layout.
    getListView()->viewport()->update();
}

// Without an image list this is the default QSize, which is invalid (-1 by -1) and not zero by
// zero.
QSize TListExplorer::getRowImageSize() const {
    return _SmallImages ? QSize(_SmallImages->getWidth(), _SmallImages->getHeight()) : QSize();
}

void TListExplorer::DrawRowImage(QPainter *Painter, const TListItem &Row, int32_t X, int32_t Y) {
    const QSize Size = getRowImageSize();
    // The picture comes from the system images by the row's index; the small image list
    // contributes only the size.
    SystemImages()->Draw(Painter, Row.ImageIndex, X, Y, Size.width(), Size.height());
}

// Allow starts as true, so editing is permitted when no handler is set; a handler refuses it by
// clearing the flag.
bool TListExplorer::RowEditing(TListItem *Row) {
    bool Allow = true;
    if (OnEditing)
        OnEditing(this, MakeListExplorerItem(this, Row), Allow);
    return Allow;
}

// Works as RowEditing does, but the handler also gets the new caption to decide on.
bool TListExplorer::RowEdited(TListItem *Row, const QString &Caption) {
    bool Allow = true;
    if (OnEdited)
        OnEdited(this, MakeListExplorerItem(this, Row), Caption, Allow);
    return Allow;
}

// The handler is only told of the deletion; it has no flag to refuse it with.
void TListExplorer::RowDeleting(TListItem *Row) {
    if (OnDeleting)
        OnDeleting(this, MakeListExplorerItem(this, Row));
}

void TListExplorer::SelectionChanged() {
    if (OnSelectItem)
        OnSelectItem(this);
}

void TListExplorer::ColumnClicked(int32_t Column) {
    // The handler gets a null column when Column is -1.
    if (OnColumnClick)
        OnColumnClick(this, MakeListExplorerColumn(this, Column));
}

void TListExplorer::ListClicked() {
    if (OnClick)
        OnClick(this);
}

void TListExplorer::ViewStyleChanged() {
    if (OnViewStyleChanged)
        OnViewStyleChanged(this);
}

bool TListExplorer::RowSelecting(TListItem *Row) {
    bool Allow = true;
    OnSelectingItem(this, MakeListExplorerItem(this, Row), Allow);
    return Allow;
}
