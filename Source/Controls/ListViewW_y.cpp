/*
 * Turns the shared list control's virtual hooks into events and its row pointers into counted
 * wrappers. Calls from outside come in with an IyListItem, are unwrapped through getListItem and
 * go to the base class; hooks travel the other way, wrapping the row anew for each event. Hooks
 * that return a bool start from true and let the handler change it, so a list without handlers
 * behaves as the base class does.
 */
#include "Controls/ListViewW_y.h"

#include "Drawing/SVGImageList_y.h"

#include <QPainter>

// ---------------------------------------------------------------------------
// The control

TListViewW::TListViewW(QWidget *Owner) : TCustomListViewW(Owner) { setObjectName(QStringLiteral("ListViewW")); }

Ref<IyListColumn> TListViewW::InsertColumnAtEnd() { return MakeListColumn(this, InsertColumnAtEndIndex()); }

// Without a ListItem the new row goes to the end.
Ref<IyListItem> TListViewW::InsertBefore(const Ref<IyListItem> &ListItem) {
    return MakeListItem(this, InsertRowBefore(ListItem ? ListItem->getListItem() : nullptr));
}

void TListViewW::Remove(const Ref<IyListItem> &ListItem) {
    if (ListItem)
        RemoveRow(ListItem->getListItem());
}

// Empties only the row's data object; the row, its captions and its check mark stay.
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
    // The image size feeds getRowImageSize, so the rows are laid out again.
    getListView()->doItemsLayout();
}

QSize TListViewW::getRowImageSize() const {
    return _SmallImages ? QSize(_SmallImages->getWidth(), _SmallImages->getHeight()) : QSize();
}

void TListViewW::DrawRowImage(QPainter *Painter, const TListItem &Row, int32_t X, int32_t Y) {
    // With 5 images, index 4 is drawn and index 5 is skipped.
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
    // Column 0 never reaches the sub-item event, even when OnCustomDrawItem is unset; DefaultDraw
    // then stays true.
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

// OnSelectingItem is called untested, unlike the other events: the base class asks only while
// WantsRowSelecting answers true, so any other caller must make sure a handler is set.
bool TListViewW::RowSelecting(TListItem *Row) {
    bool Allow = true;
    OnSelectingItem(this, MakeListItem(this, Row), Allow);
    return Allow;
}
