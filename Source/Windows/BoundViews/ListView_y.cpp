/*
 * Mirrors the node's list in a report grid and sends the user's actions back. Synchronize takes
 * the number of columns from the schema, fits columns and rows to the data and then rewrites the
 * cells that differ. Edits pass through WriteBack, while a new selection is reported to the node
 * without writing data. An event filter on the control and its viewport serves the tool tips and
 * the first sharing of the width.
 */
#include "Windows/BoundViews/ListView_y.h"

#include "Collections/Quintle_y.h"

#include <QHelpEvent>
#include <QToolTip>

#include <algorithm>

TyListView::TyListView(QWidget *Owner) : TyView(Owner) { InitializeWrapper(); }

QWidget *TyListView::CreateWinControl() {
    _ListViewW = new TListViewW(this);
    _ListViewW->setVisible(false);
    _ListViewW->setAutoSizeColumns(true);
    // The headers are labels: the rows keep the order of the data.
    _ListViewW->setColumnClick(false);
    _ListViewW->setGridLines(true);
    _ListViewW->setHideSelection(false);
    _ListViewW->setRowSelect(true);
    _ListViewW->setViewStyle(TViewStyle::vsReport);
    _ListViewW->OnLeftButtonDoubleClick = [this](TWinControlW *Sender) { DoubleClickEvent(Sender); };
    _ListViewW->OnEdited = [this](TListViewW *, const Ref<IyListItem> &Item, const QString &Caption, bool &Allow) {
        EditedEvent(Item, Caption, Allow);
    };
    _ListViewW->OnSelectItem = [this](TListViewW *) { SelectItemEvent(); };
    // OnCustomDrawItem is looked up at each drawing, so it can be assigned after the control is
    // made. The handler gets this view as its sender, not the inner control.
    _ListViewW->OnCustomDrawItem = [this](TListViewW *, const Ref<IxCanvas> &Canvas, const Ref<IyListItem> &Item,
                                          TyListDrawState State, bool &DefaultDraw) {
        if (OnCustomDrawItem)
            OnCustomDrawItem(this, Canvas, Item, State, DefaultDraw);
    };
    // Two objects are watched because the events arrive at different ones: resizing is taken from
    // the control, tool tip requests from the viewport inside it.
    _ListViewW->installEventFilter(this);
    _ListViewW->getListView()->viewport()->installEventFilter(this);
    return _ListViewW;
}

// Goes from the list element's type to its first particle, which must be the row element, and
// counts the particles of that row's own content model. A row declared with 5 particles gives 5
// columns, or 3 when _VisibleColumns is 3.
int32_t TyListView::WantedColumnCount() {
    // The row element's declaration; without one the grid cannot be built.
    const Ref<IySchemaElement> list = GetAsMV()->getXMLDeclaration();
    const Ref<IySchemaComplexType> listType = list->getType().as<IySchemaComplexType>();
    const Ref<IySchemaModelGroup> listModel = listType ? listType->getContentModel() : nullptr;
    const std::vector<Ref<IySchemaParticle>> rows = listModel ? listModel->getParticles()
                                                              : std::vector<Ref<IySchemaParticle>>();
    const Ref<IySchemaElement> row = rows.empty() ? nullptr : rows.front().as<IySchemaElement>();
    // No row element means no count to fall back on, unlike a row whose type cannot be read, which
    // still gets one column.
    if (!row)
        throw CyNilObjectException();
    int32_t count = 1;
    try {
        const Ref<IySchemaComplexType> rowType = row->getType().as<IySchemaComplexType>();
        const Ref<IySchemaModelGroup> rowModel = rowType ? rowType->getContentModel() : nullptr;
        if (rowModel)
            count = int32_t(rowModel->getParticles().size());
    } catch (const std::exception &) {
        // A row type that cannot be read shows one column.
        count = 1;
    }
    // A row type with an empty content model counts 0 and is raised to one column here.
    count = std::max(count, 1);
    // -1 means no cap. Another value can lower the count but not raise it: a cap of 8 over 5
    // declared columns still gives 5.
    return _VisibleColumns == -1 ? count : std::min(count, _VisibleColumns);
}

void TyListView::Synchronize(bool Reset) {
    if (!_ListViewW)
        return;
    ApplyEnablingRule();
    if (Reset)
        _ListViewW->setItemIndex(-1);
    try {
        const Ref<IyStringList> list = GetAsMV()->getAsList();
        const int32_t columns = WantedColumnCount();
        // Automatic sizing is switched off while columns come and go and then put back as it was,
        // so the columns are not sized anew at each step.
        if (_ListViewW->getColumnCount() != columns) {
            const bool autoSize = _ListViewW->getAutoSizeColumns();
            _ListViewW->setAutoSizeColumns(false);
            while (_ListViewW->getColumnCount() < columns)
                _ListViewW->InsertColumnAtEnd();
            while (_ListViewW->getColumnCount() > columns)
                _ListViewW->RemoveColumn(_ListViewW->getColumnCount() - 1);
            _ListViewW->setAutoSizeColumns(autoSize);
        }
        // Without a handler the caption is empty. Captions are asked for at every call, as the
        // columns may stay while their captions change.
        for (int32_t i = 0; i < columns; ++i) {
            QString caption;
            if (OnGetColumnCaption)
                OnGetColumnCaption(this, _ListViewW->getColumns(i), caption);
            if (_ListViewW->getColumnCaption(i) != caption)
                _ListViewW->setColumnCaption(i, caption);
        }
        // Existing rows are reused and filled with the new values. Surplus rows go from the end,
        // so going from 5 rows to 3 removes row 4 and then row 3, and the indexes of the others
        // hold.
        const int32_t rows = list->getCount0();
        while (_ListViewW->getCount() < rows)
            _ListViewW->InsertBefore(nullptr);
        while (_ListViewW->getCount() > rows)
            _ListViewW->RemoveRow(_ListViewW->getRow(_ListViewW->getCount() - 1));
        for (int32_t i = 0; i < rows; ++i) {
            TListItem *row = _ListViewW->getRow(i);
            // Only cells whose text differs are set, which keeps a refresh with few changes cheap.
            for (int32_t j = 0; j < columns; ++j)
                if (const QString value = list->getValueByIndex(i, j); _ListViewW->getRowCaption(row, j) != value)
                    _ListViewW->setRowCaption(row, j, value);
        }
    } catch (const std::exception &) {
        // No rows or no declaration to read them by: an empty grid.
        _ListViewW->Clear();
    }
}

// The row written is the grid's current one, not one worked out from the item passed in, and the
// column is 0. Allow is left as the caller set it.
void TyListView::EditedEvent(const Ref<IyListItem> &, const QString &Caption, bool &) {
    WriteBack([&] { GetAsMV()->getAsList()->setValueByIndex(_ListViewW->getItemIndex(), 0, Caption); });
}

void TyListView::SelectItemEvent() { GetAsMV()->CurrentChangeEvent(); }

// With captions Name and Type over the cells id and int the result is "Name: id\r\nType: int".
QString TyListView::InfoTip(const Ref<IyListItem> &ListItem) {
    const int32_t count = _ListViewW->getColumnCount();
    const int32_t shown = _VisibleColumns == -1 ? count : std::min(count, _VisibleColumns);
    QString result;
    // Lines between the shown columns only: a hidden last column must not
    // leave an empty line at the end.
    for (int32_t i = 0; i < shown; ++i)
        result += _ListViewW->getColumnCaption(i) + QStringLiteral(": ") + ListItem->getCaptionW(i) +
                  (i < shown - 1 ? QStringLiteral("\r\n") : QString());
    return result;
}

// A resize is noted and then passed on to the base class; a tool tip request is answered here and
// consumed by returning true.
bool TyListView::eventFilter(QObject *Watched, QEvent *Event) {
    if (_ListViewW && Watched == _ListViewW && Event->type() == QEvent::Resize)
        ResizeEvent();
    else if (_ListViewW && Watched == _ListViewW->getListView()->viewport() && Event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(Event);
        const int row = _ListViewW->getListView()->indexAt(help->pos()).row();
        // indexAt gives row -1 where there is no item. The old tip is hidden there, since it would
        // describe another row.
        if (row < 0 || row >= _ListViewW->getCount()) {
            QToolTip::hideText();
            return true;
        }
        QString tip = InfoTip(_ListViewW->getItem(row));
        tip.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QToolTip::showText(help->globalPos(), tip, _ListViewW->getListView()->viewport());
        return true;
    }
    return TyView::eventFilter(Watched, Event);
}

void TyListView::ResizeEvent() {
    // The layout before the form shows is no size the user sees.
    if (!_WaitingForResizeEvent || !_ListViewW->isVisible())
        return;
    // Nor is a list without its columns yet, or one squeezed to a sliver
    // while a dock lays out its windows.
    const int32_t count = _ListViewW->getColumnCount();
    if (count == 0)
        return;
    // A viewport of 300 pixels with 3 columns gives 100 each; columns 0 and 1 are set and the last
    // is left as it is.
    const int32_t width = _ListViewW->getListView()->viewport()->width() / count;
    if (width < _ListViewW->fontMetrics().averageCharWidth() * 2)
        return;
    // Cleared only after all the tests above have passed, so an early return leaves the next
    // resize to try again.
    _WaitingForResizeEvent = false;
    for (int32_t i = 0; i < count - 1; ++i)
        _ListViewW->setColumnWidth(i, width);
}

void TyListView::setViewStyle(TViewStyle Value) {
    _ListViewW->setViewStyle(Value);
    GetAsMV()->Update(true);
}

// The cap is stored before the update, which needs it to work out the columns.
void TyListView::setVisibleColumns(int32_t Value) {
    _VisibleColumns = Value;
    GetAsMV()->Update(true);
}

void TyListView::setCurrentIndex(int32_t Value) {
    try {
        _ListViewW->setItemIndex(Value);
    } catch (const std::exception &) {
        // An index the list cannot take leaves the current item as it is.
    }
}
