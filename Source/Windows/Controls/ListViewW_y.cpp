#include "Windows/Controls/ListViewW_y.h"

#include "Drawing/SVGImageList_y.h"

#include <QPainter>

// ---------------------------------------------------------------------------
// Columns

TAlignment CyListColumn::getAlignment() {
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

void CyListColumn::setAlignment(TAlignment Alignment) {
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
        return;
    }
    setFormat((getFormat() & ~LVCFMT_JUSTIFYMASK) | Bits);
}

QString CyListColumn::getCaptionW() { return _ListView->getColumnCaption(_ListColumnIndex); }

void CyListColumn::setCaptionW(const QString &CaptionW) { _ListView->setColumnCaption(_ListColumnIndex, CaptionW); }

void CyListColumn::setFixedWidth(bool FixedWidth) {
    setFormat(FixedWidth ? getFormat() | LVCFMT_FIXED_WIDTH : getFormat() & ~LVCFMT_FIXED_WIDTH);
}

int32_t CyListColumn::getFormat() { return _ListView->getColumnFormat(_ListColumnIndex); }

void CyListColumn::setFormat(int32_t Format) { _ListView->setColumnFormat(_ListColumnIndex, Format); }

int32_t CyListColumn::getImageIndex() { return _ListView->getColumnImageIndex(_ListColumnIndex); }

int32_t CyListColumn::getWidth() { return _ListView->getColumnWidth(_ListColumnIndex); }

void CyListColumn::setWidth(int32_t Width) { _ListView->setColumnWidth(_ListColumnIndex, Width); }

// ---------------------------------------------------------------------------
// Rows

void CyListItem::setCaptionW(int32_t Column, const QString &CaptionW) {
    _ListView->setRowCaption(_ListItem, Column, CaptionW);
}

void CyListItem::setChecked(bool Checked) { _ListView->setRowChecked(_ListItem, Checked); }

void CyListItem::setImageIndex(int32_t ImageIndex) { _ListView->setRowImageIndex(_ListItem, ImageIndex); }

int32_t CyListItem::getIndex() { return _ListView->IndexOf(_ListItem); }

void CyListItem::setOverlayIndex(int32_t OverlayIndex) { _ListView->setRowOverlayIndex(_ListItem, OverlayIndex); }

void CyListItem::setSelected(bool Selected) { _ListView->setRowSelected(_ListItem, Selected); }

void CyListItem::setData(const Ref<IyObject> &Data) { _ListView->setRowData(_ListItem, Data); }

Ref<IyListColumn> MakeListColumn(TListViewW *ListView, int32_t Index) {
    return Index == -1 ? nullptr : Ref<IyListColumn>(New<CyListColumn>(ListView, Index));
}

Ref<IyListItem> MakeListItem(TListViewW *ListView, TListItem *ListItem) {
    return ListItem ? Ref<IyListItem>(New<CyListItem>(ListView, ListItem)) : nullptr;
}

// ---------------------------------------------------------------------------
// The control

TListViewW::TListViewW(QWidget *Owner) : TCustomListViewW(Owner) { setObjectName(QStringLiteral("ListViewW")); }

Ref<IyListColumn> TListViewW::InsertColumnAtEnd() { return MakeListColumn(this, InsertColumnAtEndIndex()); }

Ref<IyListItem> TListViewW::InsertBefore(const Ref<IyListItem> &ListItem) {
    return MakeListItem(this, InsertRowBefore(ListItem ? ListItem->getListItem() : nullptr));
}

void TListViewW::Remove(const Ref<IyListItem> &ListItem) {
    if (ListItem)
        RemoveRow(ListItem->getListItem());
}

void TListViewW::Clear(const Ref<IyListItem> &ListItem) {
    if (ListItem)
        ListItem->setData(nullptr);
}

void TListViewW::Select(const Ref<IyListItem> &ListItem) {
    if (ListItem)
        SelectRow(ListItem->getListItem());
}

void TListViewW::setSmallImages(TySVGImageList *Value) {
    _SmallImages = Value;
    getListView()->doItemsLayout();
}

QSize TListViewW::getRowImageSize() const {
    return _SmallImages ? QSize(_SmallImages->getWidth(), _SmallImages->getHeight()) : QSize();
}

void TListViewW::DrawRowImage(QPainter *Painter, const TListItem &Row, int32_t X, int32_t Y) {
    if (_SmallImages && Row.ImageIndex < _SmallImages->getCount())
        _SmallImages->Draw(Painter, X, Y, Row.ImageIndex, isEnabled());
}

bool TListViewW::RowEditing(TListItem *Row) {
    bool Allow = true;
    if (OnEditing)
        OnEditing(this, MakeListItem(this, Row), Allow);
    return Allow;
}

bool TListViewW::RowEdited(TListItem *Row, const QString &Caption) {
    bool Allow = true;
    if (OnEdited)
        OnEdited(this, MakeListItem(this, Row), Caption, Allow);
    return Allow;
}

bool TListViewW::RowCustomDraw(const Ref<IxCanvas> &Canvas, TListItem *Row, int32_t Column, bool Selected,
                               bool Focused) {
    bool DefaultDraw = true;
    TyListDrawState State;
    if (Selected)
        State += TyListDrawStateItem::cdsSelected;
    if (Focused)
        State += TyListDrawStateItem::cdsFocused;
    if (Column == 0 && OnCustomDrawItem)
        OnCustomDrawItem(this, Canvas, MakeListItem(this, Row), State, DefaultDraw);
    else if (Column > 0 && OnCustomDrawSubItem)
        OnCustomDrawSubItem(this, Canvas, MakeListItem(this, Row), Column, State, DefaultDraw);
    return DefaultDraw;
}

void TListViewW::RowChecked(TListItem *Row) {
    if (OnCheck)
        OnCheck(this, MakeListItem(this, Row));
}

void TListViewW::RowDeleting(TListItem *Row) {
    if (OnDeleting)
        OnDeleting(this, MakeListItem(this, Row));
}

void TListViewW::SelectionChanged() {
    if (OnSelectItem)
        OnSelectItem(this);
}

void TListViewW::ColumnClicked(int32_t Column) {
    if (OnColumnClick)
        OnColumnClick(this, MakeListColumn(this, Column));
}

void TListViewW::ListClicked() {
    if (OnClick)
        OnClick(this);
}

void TListViewW::ViewStyleChanged() {
    if (OnViewStyleChanged)
        OnViewStyleChanged(this);
}

bool TListViewW::RowSelecting(TListItem *Row) {
    bool Allow = true;
    OnSelectingItem(this, MakeListItem(this, Row), Allow);
    return Allow;
}
