/*
 * Keeps a list's rows and columns in an item model and shows them in a tree view with its own
 * delegate, header and selection model. A row's Selected flag mirrors the view's selection: a
 * command passes MaySelect, the view applies it, and SyncRowsFromSelection writes the flags and
 * _SelectedCount. Between BeginUpdate and EndUpdate the first insertion or removal opens a model
 * reset; flags are then written directly, and SyncSelectionFromRows carries them to the view at
 * the end. The model owns the rows, so a TListItem pointer is good until its row is removed.
 */
#include "Controls/ListViewPlatform_y.h"

#include "Controls/EditW_y.h"
#include "Controls/TextPainters_y.h"
#include "Drawing/DC_xT.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPersistentModelIndex>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

QString ListViewSortUpSuffix() { return QStringLiteral(" \U0001F869"); }
QString ListViewSortDownSuffix() { return QStringLiteral(" \U0001F86B"); }

namespace {

// Marks every character of a cell in the one pair of colours of its row.
class CyListViewCellColors : public CyObject, public virtual IyTextPainter {
public:
    // Writes by the text's length, so both colour arrays must already hold an entry for each
    // character.
    void PaintText(const QString &Text, TyArrayOfColor &BGColors, TyArrayOfColor &FGColors,
                   TyArrayOfFontStyles &) override {
        for (qsizetype I = 0; I < Text.size(); ++I) {
            BGColors[size_t(I)] = Background;
            FGColors[size_t(I)] = Foreground;
        }
    }
    TColor Background = 0;
    TColor Foreground = 0;
};

// A justification that is neither right nor centred is shown on the left, so a format of 0 is
// left-aligned.
Qt::Alignment ListViewAlignmentOfFormat(int32_t Format) {
    switch (Format & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_RIGHT:
        return Qt::AlignRight | Qt::AlignVCenter;
    case LVCFMT_CENTER:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// A caption is shown up to its first #0, as the platform's rows were.
QString ListViewShownCaption(const QString &Caption) {
    // The cut is for show: the row keeps its whole caption, and the label editor is filled with
    // the whole one.
    const qsizetype Zero = Caption.indexOf(QChar(0));
    return Zero < 0 ? Caption : Caption.left(Zero);
}

// Painting, measuring and placing the editor share these two distances; changed in one place
// alone, widths and texts would no longer agree.
constexpr int32_t cListViewTextMargin = 6;
constexpr int32_t cListViewImageGap = 5;

} // namespace

// ---------------------------------------------------------------------------
// The model

TyListItemModel::TyListItemModel(TCustomListViewW *Owner) : QAbstractTableModel(Owner), _Owner(Owner) {}

TyListItemModel::~TyListItemModel() = default;

// The model is a flat table: a valid parent is a row, and rows have no children.
int TyListItemModel::rowCount(const QModelIndex &Parent) const { return Parent.isValid() ? 0 : getCount(); }

int TyListItemModel::columnCount(const QModelIndex &Parent) const { return Parent.isValid() ? 0 : getColumnCount(); }

// The view, the editor and accessibility read the same cut caption. Check states exist for the
// first column while checkboxes are on; for other cells the empty answer means no box.
QVariant TyListItemModel::data(const QModelIndex &Index, int Role) const {
    const TListItem *Row = getRow(Index.row());
    if (!Row || !Index.isValid())
        return {};
    switch (Role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::AccessibleTextRole:
        return ListViewShownCaption(Row->Caption(Index.column()));
    case Qt::CheckStateRole:
        if (Index.column() == 0 && _Checkboxes)
            return Row->Checked ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        if (const TyColumn *Column = const_cast<TyListItemModel *>(this)->getColumn(Index.column()))
            return QVariant::fromValue(ListViewAlignmentOfFormat(Column->Format));
        return {};
    default:
        return {};
    }
}

// The view's way in, for example for a click on a checkbox. It goes through setChecked and
// setCaption, so change signals and hooks are the same as for a call from code.
bool TyListItemModel::setData(const QModelIndex &Index, const QVariant &Value, int Role) {
    TListItem *Row = getRow(Index.row());
    if (!Row)
        return false;
    if (Role == Qt::CheckStateRole && Index.column() == 0 && _Checkboxes) {
        setChecked(Row, Value.toInt() == Qt::Checked);
        return true;
    }
    if (Role == Qt::EditRole) {
        setCaption(Row, Index.column(), Value.toString());
        return true;
    }
    return false;
}

// Editing and checking belong to the first column; the others can merely be selected.
Qt::ItemFlags TyListItemModel::flags(const QModelIndex &Index) const {
    if (!Index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags Flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (Index.column() == 0 && !_ReadOnly)
        Flags |= Qt::ItemIsEditable;
    if (Index.column() == 0 && _Checkboxes)
        Flags |= Qt::ItemIsUserCheckable;
    return Flags;
}

QVariant TyListItemModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
    if (Orientation != Qt::Horizontal || Section < 0 || Section >= getColumnCount())
        return {};
    const TyColumn &Column = _Columns[size_t(Section)];
    switch (Role) {
    case Qt::DisplayRole:
        return Column.Caption;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(ListViewAlignmentOfFormat(Column.Format));
    default:
        return {};
    }
}

// Numbers are brought up to date lazily. An insertion or removal in the middle just marks them
// stale, and the next IndexOf numbers the rows in one pass; renumbering at each of 1000 insertions
// would walk the list 1000 times.
void TyListItemModel::Renumber() const {
    for (size_t I = 0; I < _Rows.size(); ++I)
        _Rows[I]->Index = int32_t(I);
    _IndexesStale = false;
}

// Reads the number stored in the row, so the item must be alive and belong to this model. Remove
// checks that it really stands at that place.
int32_t TyListItemModel::IndexOf(const TListItem *Item) const {
    if (!Item)
        return -1;
    if (_IndexesStale)
        Renumber();
    return Item->Index;
}

// Called before the first change of a batch, because views must hear of a reset while the old rows
// are still there. A batch that changes no rows opens no reset, and the view keeps its state.
void TyListItemModel::OpenReset() {
    if (_Resetting)
        return;
    _Resetting = true;
    beginResetModel();
}

void TyListItemModel::BeginUpdate() { ++_UpdateCount; }

// Closes a batch at the outermost call: after two BeginUpdate calls the first EndUpdate goes from
// 2 to 1 and returns, the second reaches 0. A call without a matching begin does nothing.
void TyListItemModel::EndUpdate() {
    if (_UpdateCount <= 0 || --_UpdateCount > 0 || !_Resetting)
        return;
    // Cleared before the signal, so that code run by it finds the model in normal state.
    _Resetting = false;
    endResetModel();
    // The reset drops the view's selection while the rows keep their flags, so the view gets it
    // back from them.
    _Owner->SyncSelectionFromRows();
}

// An index outside the list is clamped: -1 inserts in front, a large one appends. Outside a batch
// the view hears of the single row; inside one it hears of the reset.
TListItem *TyListItemModel::Insert(int32_t Index) {
    Index = std::clamp(Index, 0, getCount());
    auto Row = std::make_unique<TListItem>();
    TListItem *Result = Row.get();
    // Taken before the insertion, which changes the count it compares with.
    const bool Append = Index == getCount();
    if (_UpdateCount > 0) {
        OpenReset();
        _Rows.insert(_Rows.begin() + Index, std::move(Row));
    } else {
        beginInsertRows(QModelIndex(), Index, Index);
        _Rows.insert(_Rows.begin() + Index, std::move(Row));
    }
    // Appending to a numbered list leaves the other numbers right, so filling a list from top to
    // bottom needs no renumbering. The number is settled before endInsertRows, whose receivers may
    // ask for it.
    if (Append && !_IndexesStale)
        Result->Index = Index;
    else
        _IndexesStale = true;
    if (!_Resetting)
        endInsertRows();
    return Result;
}

// Ignores a row that is not at its stored place in this model. The hook comes first, while the row
// can still be found and read.
void TyListItemModel::Remove(TListItem *Item) {
    const int32_t Index = IndexOf(Item);
    if (Index < 0 || Index >= getCount() || _Rows[size_t(Index)].get() != Item)
        return;
    _Owner->RowDeleting(Item);
    // Removing a row is no change of the selection that callers follow.
    ++_Owner->_SyncingSelection;
    const auto Done = qScopeGuard([this] { --_Owner->_SyncingSelection; });
    if (_UpdateCount > 0)
        OpenReset();
    if (!_Resetting)
        beginRemoveRows(QModelIndex(), Index, Index);
    // The row leaves the vector but lives on to the end of the method, since its flag is read
    // after the signals.
    std::unique_ptr<TListItem> Row = std::move(_Rows[size_t(Index)]);
    _Rows.erase(_Rows.begin() + Index);
    // After the erase, an index equal to the count means that the last row went and the other
    // numbers still hold: of 5 rows, removing row 4 leaves 4 rows and valid numbers, removing row
    // 2 does not.
    if (Index != getCount())
        _IndexesStale = true;
    if (!_Resetting)
        endRemoveRows();
    // Keeps the count exact on both paths. Outside a batch the view deselects the row as it goes,
    // and SyncRowsFromSelection has then cleared the flag and lowered the count; within a reset
    // nobody did, and the flag is still set.
    if (Row->Selected)
        --_Owner->_SelectedCount;
}

// The hook hears of the rows while the whole list is still there. An open reset is used as it is;
// otherwise this call makes its own, even within a batch that has changed nothing yet.
void TyListItemModel::RemoveAll() {
    for (const auto &Row : _Rows)
        _Owner->RowDeleting(Row.get());
    const bool Own = !_Resetting;
    if (Own)
        beginResetModel();
    _Rows.clear();
    _IndexesStale = false;
    // The rows go without being deselected one by one, so the count is set here.
    _Owner->_SelectedCount = 0;
    if (Own)
        endResetModel();
}

// The sort is stable: rows that compare as equal keep their order. Key reaches the comparison
// unchanged, and the comparison itself has to turn the order round for a descending sort.
void TyListItemModel::Sort(const TListViewCompare &Compare, int32_t Key) {
    if (!Compare)
        return;
    const auto Less = [&Compare, Key](const std::unique_ptr<TListItem> &A, const std::unique_ptr<TListItem> &B) {
        return Compare(*A, *B, Key) < 0;
    };
    // The comparisons see every row's place before the sort.
    if (_IndexesStale)
        Renumber();
    // With a reset open the view reads everything again at the end, so no layout signals are sent.
    if (_Resetting) {
        std::stable_sort(_Rows.begin(), _Rows.end(), Less);
        _IndexesStale = true;
        return;
    }
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The view's own indexes (current row, selection, editor) follow their
    // rows to where the sort puts them.
    const QModelIndexList Before = persistentIndexList();
    // Rows are remembered by pointer, because their numbers are about to change. The sort moves
    // the owning pointers and not the rows, so these stay good.
    std::vector<std::pair<TListItem *, int>> Moved;
    Moved.reserve(size_t(Before.size()));
    for (const QModelIndex &Index : Before)
        Moved.emplace_back(getRow(Index.row()), Index.column());
    std::stable_sort(_Rows.begin(), _Rows.end(), Less);
    // The new numbers must stand before the new indexes are built from them. A current row that
    // sorts from 4 to 1 gets its index moved from 4 to 1 here.
    Renumber();
    QModelIndexList After;
    After.reserve(Before.size());
    for (const auto &[Row, Column] : Moved)
        After.append(Row ? index(Row->Index, Column) : QModelIndex());
    changePersistentIndexList(Before, After);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Existing rows are not touched: setCaption lengthens a row's captions when a text is set.
int32_t TyListItemModel::InsertColumnAtEnd() {
    const int32_t Index = getColumnCount();
    beginInsertColumns(QModelIndex(), Index, Index);
    _Columns.push_back(TyColumn());
    endInsertColumns();
    return Index;
}

// Of the captions A, B, C, removing column 1 leaves A, C. A row may hold fewer captions than there
// are columns, hence the size check before the removal.
void TyListItemModel::RemoveColumn(int32_t Index) {
    if (Index < 0 || Index >= getColumnCount())
        return;
    beginRemoveColumns(QModelIndex(), Index, Index);
    _Columns.erase(_Columns.begin() + Index);
    // The captions right of it move one column to the left with it.
    for (const auto &Row : _Rows)
        if (Index < Row->Captions.size())
            Row->Captions.removeAt(Index);
    endRemoveColumns();
}

void TyListItemModel::ColumnChanged(int32_t Index) { Q_EMIT headerDataChanged(Qt::Horizontal, Index, Index); }

// Captions before the wanted column are filled with empty ones: a row with one caption that gets
// one for column 3 ends up with four. While a reset is open the text is stored without a signal.
void TyListItemModel::setCaption(TListItem *Item, int32_t Column, const QString &Caption) {
    if (!Item || Column < 0)
        return;
    while (Item->Captions.size() <= Column)
        Item->Captions.append(QString());
    // A refill sets every row again, mostly to what it shows already.
    if (Item->Captions[Column] == Caption)
        return;
    Item->Captions[Column] = Caption;
    if (!_Resetting) {
        const QModelIndex At = index(IndexOf(Item), Column);
        Q_EMIT dataChanged(At, At, {Qt::DisplayRole, Qt::EditRole});
    }
}

// The hook runs on a real change, after the new state is stored, and also while a reset is open,
// when the view is not told.
void TyListItemModel::setChecked(TListItem *Item, bool Checked) {
    if (!Item || Item->Checked == Checked)
        return;
    Item->Checked = Checked;
    if (!_Resetting) {
        const QModelIndex At = index(IndexOf(Item), 0);
        Q_EMIT dataChanged(At, At, {Qt::CheckStateRole});
    }
    _Owner->RowChecked(Item);
}

// Tells the view about the whole row. Without columns there is no last cell to name, so nothing is
// sent.
void TyListItemModel::RowChanged(TListItem *Item) {
    if (_Resetting || !Item || getColumnCount() == 0)
        return;
    const int32_t Row = IndexOf(Item);
    Q_EMIT dataChanged(index(Row, 0), index(Row, getColumnCount() - 1));
}

void TyListItemModel::setCheckboxes(bool Value) {
    if (_Checkboxes == Value)
        return;
    _Checkboxes = Value;
    if (!_Resetting && getCount() > 0 && getColumnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(getCount() - 1, 0), {Qt::CheckStateRole});
}

// ---------------------------------------------------------------------------
// The delegate

TyListItemDelegate::TyListItemDelegate(TCustomListViewW *Owner) : QStyledItemDelegate(Owner), _Owner(Owner) {}

// Draws a cell in layers: background in the colour of the row's state, grid lines, checkbox and
// icon in the first column, then the caption. Left moves to the right past whatever was drawn, so
// the caption gets the room that remains.
void TyListItemDelegate::paint(QPainter *Painter, const QStyleOptionViewItem &Option, const QModelIndex &Index) const {
    TListItem *Row = _Owner->getRow(Index.row());
    if (!Row)
        return;
    TListView *View = _Owner->getListView();
    const int32_t Column = Index.column();
    // During a rename the editor has the focus and the view does not; counting it as focus keeps
    // the edited list in its focused colours.
    const bool Focused = View->hasFocus() || View->getIsEditing();
    // With the selection hidden, a selected row without focus falls through to the hot or normal
    // colours, although its flag stays set.
    const bool Selected = Row->Selected && (Focused || !_Owner->getHideSelection());
    const bool Hot = !Selected && View->getHotRow() == Index.row();
    TColor Background, Text;
    if (Selected && Focused) {
        Background = _Owner->getFocusedSelectionBackgroundColor();
        Text = _Owner->getFocusedSelectionTextColor();
    } else if (Selected) {
        Background = _Owner->getUnfocusedSelectionBackgroundColor();
        Text = _Owner->getUnfocusedSelectionTextColor();
    } else if (Hot) {
        Background = _Owner->getHotBackgroundColor();
        Text = _Owner->getHotTextColor();
    } else {
        Background = _Owner->getNormalBackgroundColor();
        Text = _Owner->getNormalTextColor();
    }
    const QRect Cell = Option.rect;
    Painter->fillRect(Cell, ToQColor(Background));
    if (_Owner->getGridLines()) {
        Painter->setPen(ToQColor(_Owner->getColorManagerGroup()->getBtnFaceColor()));
        Painter->drawLine(Cell.bottomLeft(), Cell.bottomRight());
        Painter->drawLine(Cell.topRight(), Cell.bottomRight());
    }
    int32_t Left = Cell.left() + cListViewTextMargin;
    if (Column == 0) {
        if (_Owner->getCheckboxes()) {
            QStyleOptionViewItem Check(Option);
            initStyleOption(&Check, Index);
            QStyle *Style = View->style();
            // Where the style puts the box, which is where a click toggles it;
            // drawn in the row's colours so that it shows in both schemes.
            const QRect Box = Style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &Check, View);
            // The square is at most 13 wide and centred in the style's box: in a box of 16 by 20
            // it is 13, set in by 1 from the left and 3 from the top.
            const int32_t Side = std::min({13, int32_t(Box.width()), int32_t(Box.height())});
            const QRect Square(Box.left() + (Box.width() - Side) / 2, Box.top() + (Box.height() - Side) / 2, Side,
                               Side);
            Painter->save();
            Painter->setRenderHint(QPainter::Antialiasing, true);
            Painter->setPen(QPen(ToQColor(Text), 1));
            Painter->setBrush(Qt::NoBrush);
            // Moved in by half a pixel, the antialiased line of width 1 covers whole pixels
            // instead of blurring over two.
            Painter->drawRect(QRectF(Square).adjusted(0.5, 0.5, -0.5, -0.5));
            if (Row->Checked) {
                Painter->setPen(QPen(ToQColor(Text), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                const QPointF Tick[] = {{Square.left() + Side * 0.22, Square.top() + Side * 0.52},
                                        {Square.left() + Side * 0.42, Square.top() + Side * 0.72},
                                        {Square.left() + Side * 0.78, Square.top() + Side * 0.28}};
                Painter->drawPolyline(Tick, 3);
            }
            Painter->restore();
            // QRect::right() is the last pixel inside, hence the + 1. A box at 4 of width 13 ends
            // at 16, and what follows starts at 16 + 1 + 5 = 22.
            Left = std::max(Left, Box.right() + 1 + cListViewImageGap);
        }
        const QSize Image = _Owner->getRowImageSize();
        if (Image.isValid() && !Image.isEmpty()) {
            // A row without an image still gives up the icon's width, so the captions stay in one
            // line below each other.
            if (Row->ImageIndex >= 0)
                _Owner->DrawRowImage(Painter, *Row, Left, Cell.top() + (Cell.height() - Image.height()) / 2);
            Left += Image.width() + cListViewImageGap;
        }
    }
    // The edited caption is the editor's while it is open.
    if (Column == 0 && View->getEditedIndex().row() == Index.row())
        return;
    // One canvas is made at the first need and kept for later cells, which saves making one per
    // cell.
    if (!_Canvas)
        _Canvas = New<TxCanvas>(New<TxWindowDC>(View->viewport()));
    // The kept canvas may still hold what a handler set for the previous cell, so font, brush and
    // text colour are set anew each time.
    _Canvas->getFont()->setFont(TyFontOfQFont(View->font()));
    TxCanvasPaint Paint(_Canvas.get(), TxGDIs(), true, Painter);
    // A handler may give the row other colours through the canvas's brush
    // and font, as it would before the list draws the row.
    _Canvas->getBrush()->setColor(Background);
    _Canvas->getFont()->setColor(Text);
    // False leaves out the caption. The handler is given the row's real flag, also when the
    // selection is hidden.
    if (!_Owner->RowCustomDraw(_Canvas, Row, Column, Row->Selected, Focused))
        return;
    // A changed brush colour repaints the background; clNone counts as no choice. The fill stops
    // one pixel short on the right and below when grid lines are on, so as not to cover them.
    if (const TColor Brush = _Canvas->getBrush()->getColor(); Brush != Background && Brush != clNone) {
        Background = Brush;
        Painter->fillRect(Cell.adjusted(0, 0, _Owner->getGridLines() ? -1 : 0, _Owner->getGridLines() ? -1 : 0),
                          ToQColor(Background));
    }
    if (const TColor Pen = _Canvas->getFont()->getColor(); Pen != clNone)
        Text = Pen;
    const QFontMetrics Metrics(View->font());
    // One past the last usable pixel. A cell from 0 to 99 gives 100, or 99 with a grid line; with
    // Left at 6 that leaves 92 or 91 for the text after the end gap of 2.
    const int32_t Right = Cell.right() + 1 - (_Owner->getGridLines() ? 1 : 0);
    const int32_t Room = Right - Left - 2;
    if (Room <= 0)
        return;
    const QString Shown = Metrics.elidedText(ListViewShownCaption(Row->Caption(Column)), Qt::ElideRight, Room);
    if (Shown.isEmpty())
        return;
    // The first column is left-aligned whatever its format says, since checkbox and icon stand in
    // front of its caption.
    const Qt::Alignment Align = ListViewAlignmentOfFormat(Column == 0 ? 0 : _Owner->getColumnFormat(Column));
    const int32_t Width = Metrics.horizontalAdvance(Shown);
    // The text is already shortened to the room, and the maximum keeps it from starting before
    // Left. With Right at 100 and a width of 40, a right-aligned text starts at 100 - 6 - 40 = 54.
    if (Align & Qt::AlignRight)
        Left = std::max(Left, Right - cListViewTextMargin - Width);
    else if (Align & Qt::AlignHCenter)
        Left = std::max(Left, Left + (Right - Left - Width) / 2);
    const int32_t Top = Cell.top() + (Cell.height() - Metrics.height()) / 2;
    const Ref<CyListViewCellColors> Colors = New<CyListViewCellColors>();
    Colors->Background = Background;
    Colors->Foreground = Text;
    const Ref<CyTextPainters> Painters = New<CyTextPainters>();
    Painters->Append(Colors);
    Painters->DrawText(_Canvas, Top + Metrics.height() - 2, TyPoint{Left, Top}, Shown.constData(),
                       int32_t(Shown.size()), 0, TyRect{Left, Cell.top(), Right, Cell.bottom() + 1});
}

// The view uses uniform row heights, so one measured row speaks for the others; the height must
// therefore not depend on a row's content, and here it comes from font, image and checkbox. A font
// height of 16 gives 20 before the extra height, and an image of 24 raises that to 26. The width
// follows the caption.
QSize TyListItemDelegate::sizeHint(const QStyleOptionViewItem &Option, const QModelIndex &Index) const {
    TListView *View = _Owner->getListView();
    const QFontMetrics Metrics(View->font());
    int32_t Height = Metrics.height() + 4 + _Owner->getCanvasCharHeightExtra();
    int32_t Width = 2 * cListViewTextMargin;
    if (const TListItem *Row = _Owner->getRow(Index.row()))
        Width += Metrics.horizontalAdvance(ListViewShownCaption(Row->Caption(Index.column())));
    if (Index.column() == 0) {
        const QSize Image = _Owner->getRowImageSize();
        if (Image.isValid()) {
            Height = std::max(Height, Image.height() + 2);
            Width += Image.width() + cListViewImageGap;
        }
        if (_Owner->getCheckboxes()) {
            QStyleOptionViewItem Check(Option);
            initStyleOption(&Check, Index);
            const QRect Box = View->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &Check, View);
            Height = std::max(Height, int32_t(Box.height()) + 2);
            Width += Box.width() + cListViewImageGap;
        }
    }
    return QSize(Width, Height);
}

// Returning no editor refuses the edit. The hook is asked last, so a handler is not bothered for a
// read-only list or another column.
QWidget *TyListItemDelegate::createEditor(QWidget *Parent, const QStyleOptionViewItem &,
                                          const QModelIndex &Index) const {
    TListItem *Row = _Owner->getRow(Index.row());
    if (!Row || Index.column() != 0 || _Owner->getReadOnly() || !_Owner->RowEditing(Row))
        return nullptr;
    auto *Edit = new TEditW(Parent);
    Edit->setObjectName(QStringLiteral("ListViewLabelEditor"));
    Edit->setColorGroup(_Owner->getColorGroup());
    return Edit;
}

void TyListItemDelegate::setEditorData(QWidget *Editor, const QModelIndex &Index) const {
    auto *Edit = qobject_cast<TEditW *>(Editor);
    const TListItem *Row = _Owner->getRow(Index.row());
    if (!Edit || !Row)
        return;
    // Takes the row's whole caption, not the cut one that data() returns for the edit role.
    Edit->setText(Row->Caption(0));
    Edit->SelectAll();
}

// Commits an open rename from code; without one it does nothing. The index is persistent, so it
// follows its row, or turns invalid and drops the text if the row goes while the editor closes.
// The closed editor is deleted later by the event loop, so its text can still be read.
void TListView::EndEditing() {
    const QPersistentModelIndex At = getEditedIndex();
    QWidget *Editor = At.isValid() ? indexWidget(At) : nullptr;
    if (!Editor)
        return;
    // Closed before the text is written, so that the write, which may
    // change the rows, finds no open edit to commit again.
    closeEditor(Editor, QAbstractItemDelegate::NoHint);
    if (At.isValid())
        itemDelegate()->setModelData(Editor, model(), At);
}

// Offers the new text to RowEdited and stores it if the hook agrees; a refusal leaves the old
// caption.
void TyListItemDelegate::setModelData(QWidget *Editor, QAbstractItemModel *, const QModelIndex &Index) const {
    auto *Edit = qobject_cast<TEditW *>(Editor);
    TListItem *Row = _Owner->getRow(Index.row());
    if (!Edit || !Row)
        return;
    const QString Caption = Edit->getText();
    // The edited handler may change the rows (a bound list synchronises with
    // its data), which can free this one: it is captioned only when it is
    // still there.
    const QPersistentModelIndex Still(Index);
    // The order of the tests matters. The hook runs first, then the place is checked, and Row is
    // compared as a pointer without being read, because it may be gone by then.
    if (_Owner->RowEdited(Row, Caption) && Still.isValid() && _Owner->getRow(Still.row()) == Row)
        _Owner->setRowCaption(Row, 0, Caption);
}

// Puts the editor over the caption, right of icon and checkbox. The row's height is used as the
// room for the checkbox.
void TyListItemDelegate::updateEditorGeometry(QWidget *Editor, const QStyleOptionViewItem &Option,
                                              const QModelIndex &) const {
    QRect Box = Option.rect;
    int32_t Left = Box.left() + cListViewTextMargin / 2;
    const QSize Image = _Owner->getRowImageSize();
    if (Image.isValid())
        Left += Image.width() + cListViewImageGap;
    if (_Owner->getCheckboxes())
        Left += Option.rect.height();
    // In a narrow column the left edge stops at the right one instead of passing it.
    Box.setLeft(std::min(Left, Box.right()));
    const int32_t Height = std::max(Box.height(), Editor->sizeHint().height());
    // An editor taller than the row is centred on it: 24 over a row of 20 starts 2 pixels higher
    // and reaches 2 lower.
    Box.setTop(Box.top() + (Box.height() - Height) / 2);
    Box.setHeight(Height);
    Editor->setGeometry(Box);
}

// ---------------------------------------------------------------------------
// The header

TyListHeader::TyListHeader(TCustomListViewW *Owner, QWidget *Parent)
    : QHeaderView(Qt::Horizontal, Parent), _Owner(Owner) {}

// Colour group A is left to the platform's style. Group B is painted by hand in the group's
// colours, with the caption on the left and a line at the section's right edge; the painter's
// state is restored for the sections that follow.
void TyListHeader::paintSection(QPainter *Painter, const QRect &Rect, int LogicalIndex) const {
    switch (_Owner->getColorGroup()) {
    case TyColorGroup::colGroupA:
        QHeaderView::paintSection(Painter, Rect, LogicalIndex);
        return;
    case TyColorGroup::colGroupB:
        break;
    }
    const Ref<IyColorManagerGroup> Colors = _Owner->getColorManagerGroup();
    Painter->save();
    Painter->fillRect(Rect, ToQColor(Colors->getBtnFaceColor()));
    Painter->setPen(ToQColor(Colors->getBtnTextColor()));
    Painter->setFont(_Owner->getListView()->font());
    const QRect Text = Rect.adjusted(7, 0, -2, 0);
    const QString Caption = _Owner->getColumnCaption(LogicalIndex);
    Painter->drawText(Text, Qt::AlignLeft | Qt::AlignVCenter,
                      Painter->fontMetrics().elidedText(Caption, Qt::ElideRight, Text.width()));
    Painter->setPen(ToQColor(Colors->getWindowFrameColor()));
    Painter->drawLine(Rect.right(), Rect.top(), Rect.right(), Rect.bottom());
    Painter->restore();
}

// ---------------------------------------------------------------------------
// The selection

TyListSelectionModel::TyListSelectionModel(TCustomListViewW *Owner, QAbstractItemModel *Model)
    : QItemSelectionModel(Model, Owner), _Owner(Owner) {}

// Selection commands from mouse, keyboard and code meet here, before the change. A refusal drops
// the whole command, not just the refused row. The current row is kept apart from the selection
// and can still move.
void TyListSelectionModel::select(const QItemSelection &Selection, QItemSelectionModel::SelectionFlags Command) {
    if (_Owner->MaySelect(Selection, Command))
        QItemSelectionModel::select(Selection, Command);
}

// ---------------------------------------------------------------------------
// The view

TListView::TListView(TCustomListViewW *Owner) : QTreeView(Owner), _Owner(Owner) {
    setObjectName(QStringLiteral("ListView"));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    // Lets the view compute row positions from one height instead of measuring each row; it relies
    // on sizeHint giving rows the same height.
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setFrameShape(QFrame::NoFrame);
    // Without tracking, moves arrive only while a button is down, and the hot row would not follow
    // the mouse.
    setMouseTracking(true);
    setTextElideMode(Qt::ElideRight);
    // Set first, since the settings below apply to the header in place at that moment.
    setHeader(new TyListHeader(Owner, this));
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    // A click on a header sorts by its column where the list asks for it.
    header()->setSectionsClickable(true);
    header()->setDefaultSectionSize(100);
    // AdjustLastColumnWidth may take the last column down to 0, which a minimum would prevent.
    header()->setMinimumSectionSize(0);
    // A resized column changes what is left for the last one. The flag keeps out the resize that
    // AdjustLastColumnWidth itself makes, which is reported here too.
    connect(header(), &QHeaderView::sectionResized, this, [this] {
        if (!_Adjusting)
            AdjustLastColumnWidth();
    });
    connect(header(), &QHeaderView::sectionClicked, this, [this](int Section) {
        if (_Owner->getColumnClick())
            _Owner->ColumnClicked(Section);
    });
    connect(this, &QAbstractItemView::clicked, this, [this] { _Owner->ListClicked(); });
}

// Gives the last column what the others leave. In a view of 400, columns of 150 and 100 leave 150;
// columns of 250 and 200 leave nothing, so the last one gets 0 and the horizontal scroll bar is
// allowed. Without auto-sizing it changes nothing, the scroll bar's policy included.
void TListView::AdjustLastColumnWidth() {
    const int32_t Count = _Owner->getColumnCount();
    if (_Adjusting || !_Owner->getAutoSizeColumns() || Count <= 0)
        return;
    int32_t Remaining = viewport()->width();
    for (int32_t Column = 0; Column < Count - 1; ++Column)
        Remaining -= header()->sectionSize(Column);
    Remaining = std::max(Remaining, 0);
    _Stripped = Remaining == 0;
    _Adjusting = true;
    if (header()->sectionSize(Count - 1) != Remaining)
        header()->resizeSection(Count - 1, Remaining);
    _Adjusting = false;
    // A horizontal scroll bar only when the other columns fill the width.
    setHorizontalScrollBarPolicy(_Stripped ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

// Walks the sections in their order on screen and paints those that show at least one pixel. The
// delegate fills a cell completely, so the style has no background to add.
void TListView::drawRow(QPainter *Painter, const QStyleOptionViewItem &Option, const QModelIndex &Index) const {
    // The cells alone, without the style's row panel or focus rectangle:
    // the row's colours show its state and the focus.
    QStyleOptionViewItem Cell(Option);
    Cell.state &= ~QStyle::State_HasFocus;
    const QHeaderView *Header = header();
    const int32_t ViewWidth = viewport()->width();
    for (int32_t Section = 0; Section < Header->count(); ++Section) {
        const int32_t Column = Header->logicalIndex(Section);
        const int32_t X = Header->sectionViewportPosition(Column);
        const int32_t Width = Header->sectionSize(Column);
        if (Header->isSectionHidden(Column) || Width <= 0 || X + Width <= 0 || X >= ViewWidth)
            continue;
        Cell.rect = QRect(X, Option.rect.y(), Width, Option.rect.height());
        const QModelIndex At = Index.siblingAtColumn(Column);
        itemDelegateForIndex(At)->paint(Painter, Cell, At);
    }
}

// Keys typed during a rename are passed on untouched. Space toggles the current row's checkbox
// through the owner, so the hook runs as for a click; with a modifier it keeps its usual meaning
// for the selection.
void TListView::keyPressEvent(QKeyEvent *Event) {
    if (!getIsEditing()) {
        switch (Event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter acts as a double click and inserts nothing.
            Event->accept();
            _Owner->EnterPressed();
            return;
        case Qt::Key_Space:
            if (_Owner->getCheckboxes() && Event->modifiers() == Qt::NoModifier && currentIndex().isValid()) {
                if (TListItem *Row = _Owner->getRow(currentIndex().row())) {
                    Event->accept();
                    _Owner->setRowChecked(Row, !Row->Checked);
                    return;
                }
            }
            break;
        default:
            break;
        }
    }
    QTreeView::keyPressEvent(Event);
}

void TListView::mouseDoubleClickEvent(QMouseEvent *Event) {
    QTreeView::mouseDoubleClickEvent(Event);
    // Reported for the left button even where no row was hit, so a handler has to look at the
    // selection itself.
    if (Event->button() == Qt::LeftButton)
        _Owner->ListDoubleClicked();
}

// Below the last row the index is invalid and its row is -1, which means that no row is hot.
// Repainting on a change of row alone keeps plain moves cheap.
void TListView::mouseMoveEvent(QMouseEvent *Event) {
    const int32_t Row = indexAt(Event->position().toPoint()).row();
    if (Row != _HotRow) {
        _HotRow = Row;
        viewport()->update();
    }
    QTreeView::mouseMoveEvent(Event);
}

void TListView::leaveEvent(QEvent *Event) {
    if (_HotRow >= 0) {
        _HotRow = -1;
        viewport()->update();
    }
    QTreeView::leaveEvent(Event);
}

void TListView::resizeEvent(QResizeEvent *Event) {
    QTreeView::resizeEvent(Event);
    AdjustLastColumnWidth();
}

bool TListView::viewportEvent(QEvent *Event) {
    const bool Result = QTreeView::viewportEvent(Event);
    // The viewport narrows when the vertical scroll bar comes.
    if (Event->type() == QEvent::Resize)
        AdjustLastColumnWidth();
    return Result;
}

void TListView::contextMenuEvent(QContextMenuEvent *Event) {
    // The right press has already made the row under the mouse the
    // selected one; from the keyboard the menu opens below the current row.
    QPoint At = Event->globalPos();
    // Without a visible current row the position from the event stays. Otherwise the menu opens
    // under the row, set in by one row height.
    if (Event->reason() != QContextMenuEvent::Mouse)
        if (const QRect Row = visualRect(currentIndex()); Row.isValid())
            At = viewport()->mapToGlobal(QPoint(Row.left() + Row.height(), Row.bottom() + 1));
    // The control shows its menu: the view's press and release never reach
    // it, and a request the view leaves unanswered is not handed on.
    Event->accept();
    const QPoint Local = _Owner->mapFromGlobal(At);
    _Owner->RequestPopupMenu(Local.x(), Local.y());
}

// Selected rows have other colours with and without the focus, and there may be many of them, so
// the whole viewport is repainted on gain and loss.
void TListView::focusInEvent(QFocusEvent *Event) {
    QTreeView::focusInEvent(Event);
    viewport()->update();
}

void TListView::focusOutEvent(QFocusEvent *Event) {
    QTreeView::focusOutEvent(Event);
    viewport()->update();
}

// ---------------------------------------------------------------------------
// The control

TCustomListViewW::TCustomListViewW(QWidget *Owner) : TWinControlW(Owner) {
    FollowThemePalette(this);
    _Model = new TyListItemModel(this);
    _ListView = new TListView(this);
    _Delegate = new TyListItemDelegate(this);
    _ListView->setModel(_Model);
    // setModel has just made a default selection model, and replacing it does not delete it, so
    // that is done here. The signal is connected afterwards, as a connection to the default one
    // would go with it.
    QItemSelectionModel *Default = _ListView->selectionModel();
    _ListView->setSelectionModel(new TyListSelectionModel(this, _Model));
    delete Default;
    _ListView->setItemDelegate(_Delegate);
    auto *Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->addWidget(_ListView);
    connect(_ListView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection &Selected, const QItemSelection &Deselected) {
                SyncRowsFromSelection(Selected, Deselected);
            });
    setBorderStyle(TBorderStyle::bsSingle);
    ApplyViewStyle();
    ApplyPalette();
}

TCustomListViewW::~TCustomListViewW() {
    // The rows go before the view that the model's signals reach.
    _ListView->setModel(nullptr);
}

Ref<IyThemeRendererThemeDetails> TCustomListViewW::getNCThemeDetails() {
    constexpr int EP_EDITBORDER_NOSCROLL = 6;
    // The focus normally sits in the inner view or its editor, so the frame asks for descendants
    // too and not just for the control itself.
    const int State = !isEnabled() ? 4 : getIsFocusedControlOrAncestorOfFocusedControl() ? 3 : 1;
    return ThemeRenderer()->GetDetails(TyThemedElement::teEdit, EP_EDITBORDER_NOSCROLL, State);
}

void TCustomListViewW::setColorGroup(TyColorGroup Value) {
    TWinControlW::setColorGroup(Value);
    ApplyPalette();
    if (_ListView)
        _ListView->header()->viewport()->update();
}

// Can be called before the inner view exists and then does nothing; the constructor calls it once
// the view is there.
void TCustomListViewW::ApplyPalette() {
    if (!_ListView)
        return;
    // Where no row is, the list shows the colour group's background.
    QPalette Palette = _ListView->palette();
    Palette.setColor(QPalette::Base, ToQColor(getNormalBackgroundColor()));
    Palette.setColor(QPalette::Text, ToQColor(getNormalTextColor()));
    _ListView->setPalette(Palette);
    _ListView->viewport()->update();
}

// Painting and measuring use the view's font, so the control's font is handed on, and the rows are
// laid out anew because their height depends on it.
void TCustomListViewW::FontChangedEvent() {
    if (!_ListView)
        return;
    _ListView->setFont(font());
    _ListView->doItemsLayout();
}

void TCustomListViewW::ThemeChangedEvent() {
    ApplyPalette();
    TWinControlW::ThemeChangedEvent();
}

void TCustomListViewW::SizeEvent() {
    if (_ListView)
        _ListView->AdjustLastColumnWidth();
}

// Columns

int32_t TCustomListViewW::InsertColumnAtEndIndex() {
    const int32_t Index = _Model->InsertColumnAtEnd();
    // With auto-sizing the new column now takes the remaining room. The one before it keeps the
    // width it was stretched to until that is set.
    _ListView->header()->resizeSection(Index, 100);
    _ListView->AdjustLastColumnWidth();
    return Index;
}

void TCustomListViewW::RemoveColumn(int32_t Index) {
    _Model->RemoveColumn(Index);
    _ListView->AdjustLastColumnWidth();
}

void TCustomListViewW::RemoveAllColumns() {
    while (getColumnCount() > 0)
        RemoveColumn(0);
}

QString TCustomListViewW::getColumnCaption(int32_t Index) const {
    const TyListItemModel::TyColumn *Column = _Model->getColumn(Index);
    return Column ? Column->Caption : QString();
}

// An index without a column is ignored, as in the other column setters here; the getters answer
// with an empty or neutral value.
void TCustomListViewW::setColumnCaption(int32_t Index, const QString &Caption) {
    if (TyListItemModel::TyColumn *Column = _Model->getColumn(Index)) {
        Column->Caption = Caption;
        _Model->ColumnChanged(Index);
    }
}

int32_t TCustomListViewW::getColumnFormat(int32_t Index) const {
    const TyListItemModel::TyColumn *Column = _Model->getColumn(Index);
    return Column ? Column->Format : 0;
}

void TCustomListViewW::setColumnFormat(int32_t Index, int32_t Format) {
    if (TyListItemModel::TyColumn *Column = _Model->getColumn(Index)) {
        Column->Format = Format;
        _Model->ColumnChanged(Index);
        // The header hears of the change through the model, but the cells take their alignment
        // from the same format and need a repaint of their own.
        _ListView->viewport()->update();
    }
}

int32_t TCustomListViewW::getColumnWidth(int32_t Index) const {
    return Index >= 0 && Index < getColumnCount() ? _ListView->header()->sectionSize(Index) : 0;
}

// A negative width becomes 0. With auto-sizing a width set on the last column does not last: the
// resize is reported and the column is fitted again.
void TCustomListViewW::setColumnWidth(int32_t Index, int32_t Width) {
    if (Index >= 0 && Index < getColumnCount())
        _ListView->header()->resizeSection(Index, std::max(Width, 0));
}

int32_t TCustomListViewW::getColumnImageIndex(int32_t Index) const {
    const TyListItemModel::TyColumn *Column = _Model->getColumn(Index);
    return Column ? Column->ImageIndex : -1;
}

// Rows

void TCustomListViewW::EndUpdate() { _Model->EndUpdate(); }

// No row means the end of the list.
TListItem *TCustomListViewW::InsertRowBefore(TListItem *Before) {
    return _Model->Insert(Before ? IndexOf(Before) : getCount());
}

// The row's data is set to null before the model removes it, so the RowDeleting hook sees the row
// without its object.
void TCustomListViewW::RemoveRow(TListItem *Item) {
    if (!Item)
        return;
    setRowData(Item, nullptr);
    _Model->Remove(Item);
}

void TCustomListViewW::RemoveSelectedRows() {
    // One pass over the rows: asking for the n-th selected row each time
    // would walk them once per row.
    std::vector<TListItem *> Selected;
    Selected.reserve(size_t(getSelectedItemCount()));
    for (int32_t Index = 0; Index < getCount(); ++Index)
        if (TListItem *Row = getRow(Index); Row->Selected)
            Selected.push_back(Row);
    // One batch makes one reset out of many removals. The guard closes it also when a hook throws,
    // since a batch left open would keep the view in its reset.
    BeginUpdate();
    const auto End = qScopeGuard([this] { EndUpdate(); });
    for (TListItem *Row : Selected)
        RemoveRow(Row);
}

// Drops the data of the rows first and then the rows themselves in a single reset.
void TCustomListViewW::Clear() {
    for (int32_t Index = 0; Index < getCount(); ++Index)
        setRowData(getRow(Index), nullptr);
    BeginUpdate();
    const auto End = qScopeGuard([this] { EndUpdate(); });
    _Model->RemoveAll();
}

// The hook runs once for each row whose state really changes, not once for the whole call.
void TCustomListViewW::CheckAll(bool Checked) {
    for (int32_t Index = 0; Index < getCount(); ++Index)
        setRowChecked(getRow(Index), Checked);
}

// Opens the editor on the first selected row, or does nothing without one. The row is made current
// first; the edit can still be refused in createEditor.
void TCustomListViewW::EditSelectedListItem() {
    if (TListItem *Row = getFirstSelectedRow()) {
        const QModelIndex At = _Model->index(IndexOf(Row), 0);
        _ListView->setCurrentIndex(At);
        _ListView->edit(At);
    }
}

// A single-selection list can select all its rows only if it has exactly one; otherwise the call
// leaves the selection alone.
void TCustomListViewW::SelectAll() {
    if (_MultiSelect)
        _ListView->selectAll();
    else if (getCount() == 1)
        setRowSelected(getRow(0), true);
}

// -1 is stored as I_IMAGENONE, so both spellings of "no image" compare as equal. The item must not
// be null here.
void TCustomListViewW::setRowImageIndex(TListItem *Item, int32_t ImageIndex) {
    ImageIndex = ImageIndex == -1 ? I_IMAGENONE : ImageIndex;
    if (Item->ImageIndex == ImageIndex)
        return;
    Item->ImageIndex = ImageIndex;
    _Model->RowChanged(Item);
}

// Keeps the low four bits, so 18 is stored as 2. The comparison masks too, or a value above 15
// would count as a change every time.
void TCustomListViewW::setRowOverlayIndex(TListItem *Item, int32_t OverlayIndex) {
    if (Item->OverlayIndex == (OverlayIndex & 0xF))
        return;
    Item->OverlayIndex = OverlayIndex & 0xF;
    _Model->RowChanged(Item);
}

// While a reset is open the view cannot be addressed, so flag and count are written here and
// EndUpdate passes them on; neither selection hook runs. Otherwise the view is asked, and
// SyncRowsFromSelection writes the flag when it agrees. A refused change leaves the row as it was.
void TCustomListViewW::setRowSelected(TListItem *Item, bool Selected) {
    if (!Item || Item->Selected == Selected)
        return;
    if (_Model->getIsResetting()) {
        Item->Selected = Selected;
        _SelectedCount += Selected ? 1 : -1;
        return;
    }
    const QModelIndex At = _Model->index(IndexOf(Item), 0);
    // The other rows keep their state, also in a single-selection list,
    // whose view would otherwise clear them first.
    _ListView->selectionModel()->select(At, (Selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                                QItemSelectionModel::Rows);
}

// Top and height come from the first cell; left and width span the viewport, whatever the columns'
// widths or the horizontal scroll position.
QRect TCustomListViewW::getRowRect(const TListItem *Item) const {
    const QRect Row = _ListView->visualRect(_Model->index(IndexOf(Item), 0));
    return QRect(0, Row.top(), _ListView->viewport()->width(), Row.height());
}

// Prefers the current row if it is selected, else takes the first selected one. With rows 2 and 5
// selected, a current row 5 gives 5, while a current row 7 gives 2. -1 means nothing is selected.
int32_t TCustomListViewW::getItemIndex() const {
    const QModelIndex Current = _ListView->currentIndex();
    if (Current.isValid() && getRow(Current.row()) && getRow(Current.row())->Selected)
        return Current.row();
    const TListItem *First = getFirstSelectedRow();
    return First ? IndexOf(First) : -1;
}

// -1 clears the selection and the current row. Other values outside the list are ignored and not
// clamped. A valid one becomes the sole selected row and is scrolled into view.
void TCustomListViewW::setItemIndex(int32_t Value) {
    if (Value < -1 || Value >= getCount())
        return;
    if (Value == -1) {
        _ListView->selectionModel()->clear();
        return;
    }
    _ListView->selectionModel()->setCurrentIndex(_Model->index(Value, 0),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    _ListView->scrollTo(_Model->index(Value, 0));
}

TListItem *TCustomListViewW::getFirstSelectedRow() const {
    // The count spares a walk over the whole list when nothing is selected.
    if (_SelectedCount <= 0)
        return nullptr;
    for (int32_t Index = 0; Index < getCount(); ++Index)
        if (getRow(Index)->Selected)
            return getRow(Index);
    return nullptr;
}

// Counts Index down at each selected row. With rows 1, 4 and 6 selected and Index 1, row 1 takes
// it to 0 and row 4 is returned. Each call starts at the top, so a loop over the selected rows
// walks the list again and again.
TListItem *TCustomListViewW::getSelectedRow(int32_t Index) const {
    if (Index < 0 || Index >= _SelectedCount)
        return nullptr;
    for (int32_t Row = 0; Row < getCount(); ++Row)
        if (getRow(Row)->Selected && Index-- == 0)
            return getRow(Row);
    return nullptr;
}

// Works out the state each row would have after the command and asks the hook about those that
// would change. Moving a single selection from row 2 to row 5 asks about both, and one refusal
// stops the command. A row that was allowed may thus still keep its state, so the hook must not
// take its own answer as done. Syncing skips the questions.
bool TCustomListViewW::MaySelect(const QItemSelection &Selection, QItemSelectionModel::SelectionFlags Command) {
    if (_SyncingSelection > 0 || !WantsRowSelecting())
        return true;
    using S = QItemSelectionModel;
    // Marks the rows the command names, with ranges cut to the list. Rows outside it still matter,
    // because a Clear flag deselects them.
    std::vector<bool> Named(size_t(getCount()), false);
    for (const QItemSelectionRange &Range : Selection)
        for (int32_t Row = std::max(0, Range.top()); Row <= Range.bottom() && Row < getCount(); ++Row)
            Named[size_t(Row)] = true;
    for (int32_t Row = 0; Row < getCount(); ++Row) {
        TListItem *Item = getRow(Row);
        bool After = Item->Selected;
        if (Command & S::Clear)
            After = false;
        if (Named[size_t(Row)]) {
            if (Command & S::Select)
                After = true;
            else if (Command & S::Deselect)
                After = false;
            else if (Command & S::Toggle)
                After = !Item->Selected;
        }
        if (After != Item->Selected && !RowSelecting(Item))
            return false;
    }
    return true;
}

// Receives just the differences. A row whose flag already has the new value is skipped, so a row
// named by more than one range is counted once. However many rows change, SelectionChanged runs
// once, and not at all while _SyncingSelection is raised.
void TCustomListViewW::SyncRowsFromSelection(const QItemSelection &Selected, const QItemSelection &Deselected) {
    bool Changed = false;
    const auto Mark = [&](const QItemSelection &Ranges, bool Value) {
        for (const QItemSelectionRange &Range : Ranges)
            for (int32_t Row = Range.top(); Row <= Range.bottom(); ++Row)
                if (TListItem *Item = getRow(Row); Item && Item->Selected != Value) {
                    Item->Selected = Value;
                    _SelectedCount += Value ? 1 : -1;
                    Changed = true;
                }
    };
    // Deselections go first, so a row named in both lists ends up selected.
    Mark(Deselected, false);
    Mark(Selected, true);
    if (Changed && _SyncingSelection == 0)
        SelectionChanged();
}

// Rebuilds the view's selection from the rows' flags after a reset, without asking or telling the
// hooks. Neighbouring rows become one range: selected rows 1, 2, 3 and 7 give the ranges 1 to 3
// and 7 to 7, which is far less work for the view than one range per row.
void TCustomListViewW::SyncSelectionFromRows() {
    ++_SyncingSelection;
    const auto Done = qScopeGuard([this] { --_SyncingSelection; });
    QItemSelection Selection;
    int32_t Count = 0;
    for (int32_t Row = 0; Row < getCount();) {
        if (!getRow(Row)->Selected) {
            ++Row;
            continue;
        }
        const int32_t First = Row;
        while (Row < getCount() && getRow(Row)->Selected)
            ++Row;
        Count += Row - First;
        Selection.select(_Model->index(First, 0), _Model->index(Row - 1, std::max(0, getColumnCount() - 1)));
    }
    _ListView->selectionModel()->select(Selection, QItemSelectionModel::ClearAndSelect);
    // The counted number replaces whatever was reached by adding and subtracting, so each batch
    // with a reset ends with an exact count.
    _SelectedCount = Count;
}

// Sets the arrow in the captions and sorts. The arrow is part of the caption and serves as the
// memory of the direction: dirSortChange on a column without an up arrow sorts up, the next one
// down, then up again.
void TCustomListViewW::CustomSortRows(const TListViewCompare &Compare, int32_t ColumnIndex,
                                      TListViewSortDirection Direction) {
    const QString Up = ListViewSortUpSuffix();
    const QString Down = ListViewSortDownSuffix();
    bool Ascending = true;
    switch (Direction) {
    case TListViewSortDirection::dirSortDown:
        Ascending = false;
        break;
    case TListViewSortDirection::dirSortUp:
        Ascending = true;
        break;
    case TListViewSortDirection::dirSortChange:
        // Has to be read before the loop below takes the arrows off.
        Ascending = !getColumnCaption(ColumnIndex).endsWith(Up);
        break;
    }
    // Old arrows go from the captions first, or they would pile up. Both suffixes have the same
    // length, a space and a surrogate pair, which makes 3 units, so one length serves for both.
    for (int32_t Column = 0; Column < getColumnCount(); ++Column) {
        const QString Caption = getColumnCaption(Column);
        if (Caption.endsWith(Up) || Caption.endsWith(Down))
            setColumnCaption(Column, Caption.chopped(Up.size()));
    }
    // Column and direction in one number, never 0: column 2 is 3 ascending and ~2 = -3 descending,
    // column 0 is 1 and -1. The sign gives the direction, and the comparison receives this value
    // as its key.
    _SortedColumn = Ascending ? ColumnIndex + 1 : ~ColumnIndex;
    setColumnCaption(ColumnIndex, getColumnCaption(ColumnIndex) + (Ascending ? Up : Down));
    _Model->Sort(Compare, _SortedColumn);
}

// Properties

void TCustomListViewW::setAutoSizeColumns(bool Value) {
    _AutoSizeColumns = Value;
    // AdjustLastColumnWidth leaves early once auto-sizing is off and would keep the scroll bar
    // hidden, so the policy is put back here.
    if (!Value)
        _ListView->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    _ListView->AdjustLastColumnWidth();
}

void TCustomListViewW::setColumnClick(bool Value) {
    _ColumnClick = Value;
    _ListView->header()->setSectionsClickable(Value);
}

void TCustomListViewW::setGridLines(bool Value) {
    _GridLines = Value;
    _ListView->viewport()->update();
}

void TCustomListViewW::setMultiSelect(bool Value) {
    _MultiSelect = Value;
    ApplySelectionMode();
}

void TCustomListViewW::ApplySelectionMode() {
    _ListView->setSelectionMode(_MultiSelect ? QAbstractItemView::ExtendedSelection
                                             : QAbstractItemView::SingleSelection);
}

void TCustomListViewW::setShowColumnHeaders(bool Value) {
    _ShowColumnHeaders = Value;
    ApplyViewStyle();
}

void TCustomListViewW::setViewStyle(TViewStyle Value) {
    _ViewStyle = Value;
    ApplyViewStyle();
    // The hook comes last, when the header already fits the new style.
    ViewStyleChanged();
}

void TCustomListViewW::ApplyViewStyle() {
    // Only the report shows column headers; the other styles show the rows
    // as a plain list.
    _ListView->setHeaderHidden(_ViewStyle != TViewStyle::vsReport || !_ShowColumnHeaders);
    _ListView->AdjustLastColumnWidth();
}

void TCustomListViewW::setHideSelection(bool Value) {
    _HideSelection = Value;
    // The delegate reads the setting while painting, so a repaint is enough; the rows' flags do
    // not change.
    _ListView->viewport()->update();
}

void TCustomListViewW::EnterPressed() {
    if (OnLeftButtonDoubleClick)
        OnLeftButtonDoubleClick(this);
}

void TCustomListViewW::ListDoubleClicked() {
    if (OnLeftButtonDoubleClick)
        OnLeftButtonDoubleClick(this);
}

// ---------------------------------------------------------------------------
// Column and row wrappers: columns

TAlignment CyListColumn::getAlignment() {
    // Both justify bits set at once match no case and end in the exception, while painting shows
    // such a column on the left.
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
    // The old justification is cleared before the new one is added: right (1) combined with centre
    // (2) would otherwise give 3, which is neither. Other flags in the format stay.
    setFormat((getFormat() & ~LVCFMT_JUSTIFYMASK) | Bits);
}

// A column wrapper holds an index, not the column. After a column to its left is removed, the same
// wrapper speaks for the next column.
QString CyListColumn::getCaptionW() { return _ListView->getColumnCaption(_ListColumnIndex); }

void CyListColumn::setCaptionW(const QString &CaptionW) { _ListView->setColumnCaption(_ListColumnIndex, CaptionW); }

void CyListColumn::setFixedWidth(bool FixedWidth) {
    // Changes one flag and keeps the justification and the remaining bits.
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
    // A row wrapper holds the row's pointer, so it still means the same row after a sort or an
    // insertion, but must not be used once the row is removed.
    _ListView->setRowCaption(_ListItem, Column, CaptionW);
}

void CyListItem::setChecked(bool Checked) { _ListView->setRowChecked(_ListItem, Checked); }

void CyListItem::setImageIndex(int32_t ImageIndex) { _ListView->setRowImageIndex(_ListItem, ImageIndex); }

// Asked anew on each call, since the row's place can change between calls.
int32_t CyListItem::getIndex() { return _ListView->IndexOf(_ListItem); }

void CyListItem::setOverlayIndex(int32_t OverlayIndex) { _ListView->setRowOverlayIndex(_ListItem, OverlayIndex); }

void CyListItem::setSelected(bool Selected) { _ListView->setRowSelected(_ListItem, Selected); }

void CyListItem::setData(const Ref<IyObject> &Data) { _ListView->setRowData(_ListItem, Data); }

// Just -1 gives no wrapper. Another index without a column gives one that reads as an empty
// caption, width 0 and image -1, and whose setters do nothing.
Ref<IyListColumn> MakeListColumn(TCustomListViewW *ListView, int32_t Index) {
    return Index == -1 ? nullptr : Ref<IyListColumn>(New<CyListColumn>(ListView, Index));
}

Ref<IyListItem> MakeListItem(TCustomListViewW *ListView, TListItem *ListItem) {
    return ListItem ? Ref<IyListItem>(New<CyListItem>(ListView, ListItem)) : nullptr;
}
