/*
 * Turns the base list's row and column hooks into events and hands out counted wrappers in place
 * of raw row pointers. A call unwraps its argument, passes the TListItem to the base class and
 * wraps the result; a hook goes the other way. Questions to a handler carry an Allow that starts
 * as true, so a missing handler permits the action.
 */
#include "Controls/ListExplorer_y.h"

#include "Controls/FakeImageList_y.h"
#include "Controls/SystemImages_y.h"

#include <QPainter>

// ---------------------------------------------------------------------------
// Columns and rows

QRect CyListExplorerItem::getIconRect() { return _ListView->getRowRect(_ListItem); }

Ref<IyListExplorerColumn> MakeListExplorerColumn(TListExplorer *ListView, int32_t Index) {
    return MakeListColumn(ListView, Index);
}

// Two calls for one row give two wrappers, so rows are compared by getListItem and not by wrapper.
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

Ref<IyListExplorerItem> TListExplorer::InsertBefore(const Ref<IyListExplorerItem> &ListItem) {
    return MakeListExplorerItem(this, InsertRowBefore(ListItem ? ListItem->getListItem() : nullptr));
}

void TListExplorer::Remove(const Ref<IyListExplorerItem> &ListItem) {
    if (ListItem)
        RemoveRow(ListItem->getListItem());
}

// The row stays in the list; only its data object is dropped.
void TListExplorer::Clear(const Ref<IyListExplorerItem> &ListItem) {
    if (ListItem)
        ListItem->setData(nullptr);
}

void TListExplorer::Select(const Ref<IyListExplorerItem> &ListItem) {
    if (ListItem)
        SelectRow(ListItem->getListItem());
}

// The image height enters the delegate's row height, so the rows are laid out anew and not merely
// repainted.
void TListExplorer::setSmallImages(TyFakeImageList *Value) {
    _SmallImages = Value;
    getListView()->doItemsLayout();
}

void TListExplorer::setUseExplorerTheme(bool Value) {
    _UseExplorerTheme = Value;
    getListView()->viewport()->update();
}

// Without an image list the size is invalid, which tells the delegate to leave no room for icons.
QSize TListExplorer::getRowImageSize() const {
    return _SmallImages ? QSize(_SmallImages->getWidth(), _SmallImages->getHeight()) : QSize();
}

void TListExplorer::DrawRowImage(QPainter *Painter, const TListItem &Row, int32_t X, int32_t Y) {
    const QSize Size = getRowImageSize();
    SystemImages()->Draw(Painter, Row.ImageIndex, X, Y, Size.width(), Size.height());
}

bool TListExplorer::RowEditing(TListItem *Row) {
    bool Allow = true;
    if (OnEditing)
        OnEditing(this, MakeListExplorerItem(this, Row), Allow);
    return Allow;
}

bool TListExplorer::RowEdited(TListItem *Row, const QString &Caption) {
    bool Allow = true;
    if (OnEdited)
        OnEdited(this, MakeListExplorerItem(this, Row), Caption, Allow);
    return Allow;
}

void TListExplorer::RowDeleting(TListItem *Row) {
    if (OnDeleting)
        OnDeleting(this, MakeListExplorerItem(this, Row));
}

void TListExplorer::SelectionChanged() {
    if (OnSelectItem)
        OnSelectItem(this);
}

void TListExplorer::ColumnClicked(int32_t Column) {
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

// Needs a handler, since calling an empty std::function throws. WantsRowSelecting is true only
// with one, and MaySelect checks it before asking here.
bool TListExplorer::RowSelecting(TListItem *Row) {
    bool Allow = true;
    OnSelectingItem(this, MakeListExplorerItem(this, Row), Allow);
    return Allow;
}
