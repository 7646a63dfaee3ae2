/*
 * Shows the data node's rows as checkable list items and writes a changed mark back. Synchronize
 * and CheckEvent both wrap the same list in a fresh CyStringCheckList, and item i of the control
 * stands for row i of the data; the write-back relies on that.
 */
#include "Windows/BoundViews/CheckListView_y.h"

#include "Collections/StringCheckList_y.h"

TyCheckListView::TyCheckListView(QWidget *Owner) : TyView(Owner) { InitializeWrapper(); }

QWidget *TyCheckListView::CreateWinControl() {
    _ListViewW = new TListViewW(this);
    _ListViewW->setVisible(false);
    _ListViewW->setCheckboxes(true);
    _ListViewW->setHideSelection(false);
    _ListViewW->setReadOnly(true);
    _ListViewW->setRowSelect(true);
    _ListViewW->setShowColumnHeaders(false);
    _ListViewW->setViewStyle(TViewStyle::vsReport);
    _ListViewW->OnCheck = [this](TListViewW *, const Ref<IyListItem> &Item) { CheckEvent(Item); };
    _ListViewW->OnLeftButtonDoubleClick = [this](TWinControlW *Sender) { DoubleClickEvent(Sender); };
    _ListViewW->setOnDragDropEvent(
        [this](TWinControlW *Sender, const Ref<IyDragDropEvent> &DragDropEvent, bool &Accept) {
            if (OnDragDrop)
                OnDragDrop(Sender, DragDropEvent, Accept);
        });
    return _ListViewW;
}

void TyCheckListView::Synchronize(bool Reset) {
    if (!_ListViewW)
        return;
    if (Reset)
        _ListViewW->setItemIndex(-1);
    // Keeps marks set below from reaching CheckEvent, which would write them back as if the user
    // had clicked.
    const TyHandlerDetach check(_ListViewW->OnCheck);
    try {
        const Ref<CyStringCheckList> rows = New<CyStringCheckList>(GetAsMV()->getAsList());
        // Brings the list to exactly one column, the caption. Automatic sizing is off while
        // columns come and go and is switched on again afterwards.
        if (_ListViewW->getColumnCount() != 1) {
            _ListViewW->setAutoSizeColumns(false);
            while (_ListViewW->getColumnCount() < 1)
                _ListViewW->InsertColumnAtEnd();
            while (_ListViewW->getColumnCount() > 1)
                _ListViewW->RemoveColumn(_ListViewW->getColumnCount() - 1);
            _ListViewW->setAutoSizeColumns(true);
        }
        const int32_t count = rows->getCount();
        // Only the difference is added or removed: with 5 items and 3 rows, items 4 and 3 go and
        // the others are kept.
        while (_ListViewW->getCount() < count)
            _ListViewW->InsertBefore(nullptr);
        while (_ListViewW->getCount() > count)
            _ListViewW->RemoveRow(_ListViewW->getRow(_ListViewW->getCount() - 1));
        for (int32_t i = 0; i < count; ++i) {
            const Ref<IyListItem> item = _ListViewW->getItem(i);
            // Only texts and marks that differ are set, so an unchanged row is not touched.
            if (const QString value = rows->getValues(i); item->getCaptionW(0) != value)
                item->setCaptionW(0, value);
            if (const bool checked = rows->getValueChecked(i); item->getChecked() != checked)
                item->setChecked(checked);
        }
    } catch (const std::exception &) {
        // No rows that can be read: an empty list.
        _ListViewW->Clear();
    }
}

void TyCheckListView::CheckEvent(const Ref<IyListItem> &ListItem) {
    WriteBack([&] {
        // The item's index serves as the row number, so the control must keep the order of the
        // data.
        New<CyStringCheckList>(GetAsMV()->getAsList())->setValueChecked(ListItem->getIndex(), ListItem->getChecked());
    });
}
