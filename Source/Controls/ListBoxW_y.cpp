/*
 * Paints, scrolls and selects rows out of a cache that Refresh fills from the owner's handlers.
 * Two indexes hold the state: _SelectedIndex, -1 for none, and _VisibleFirstIndex, the top row.
 * Keys and clicks go to setSelectedIndex, which clamps the value, mirrors it into the inner view
 * and lets UpdateVisibleFirstIndex bring it into sight; scroll actions go to setVisibleFirstIndex,
 * which moves the scroll bar in turn. A change in the owner's data shows after the next Refresh.
 */
#include "Controls/ListBoxW_y.h"

#include "Drawing/Canvas_xT.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>

namespace {
// The upper bound is applied last, so it wins when the range is empty. In a list without items, 3
// in the range 0 to -1 gives -1, which is "no selection"; std::clamp does not allow such a range.
int32_t IntervalOfListBox(int32_t Value, int32_t Lo, int32_t Hi) { return std::min(std::max(Value, Lo), Hi); }
} // namespace

// Stores the list box without calling it, since the list box is still under construction when it
// makes its strip. The sections are fixed and not clickable: their widths come from Refresh, not
// from the mouse.
TyListBoxWCaptions::TyListBoxWCaptions(TListBoxW *ListBox, QWidget *Parent)
    : QHeaderView(Qt::Horizontal, Parent), _ListBox(ListBox) {
    setFocusPolicy(Qt::NoFocus);
    setSectionsClickable(false);
    setSectionResizeMode(QHeaderView::Fixed);
    // A column may be 0 wide; a larger minimum would widen its section again.
    setMinimumSectionSize(0);
    setStretchLastSection(false);
}

// Takes captions and widths from the list box's cache instead of the header's sections. The texts
// start after a margin of 2: widths 50 and 80 put the captions at 2 and 52. A caption may use the
// rest of the strip, so a long one is not cut at its column's edge.
void TyListBoxWCaptions::paintEvent(QPaintEvent *) {
    QPainter DC(viewport());
    const QColor Face = ToQColor(clBtnFace);
    DC.fillRect(viewport()->rect(), Face);
    DC.setFont(_ListBox->font());
    DC.setPen(ToQColor(clWindowText));
    const int32_t CharHeight = _ListBox->getCanvasCharHeight();
    const int32_t Top = (height() - CharHeight) / 2;
    int32_t X = 2;
    for (int32_t I = 0; I < _ListBox->getColumnCount(); ++I) {
        DC.drawText(QRect(X, Top, std::max(0, width() - X), CharHeight), Qt::AlignLeft | Qt::AlignVCenter,
                    _ListBox->getColumnCaption(I));
        X += _ListBox->getColumnWidth(I);
    }
}

TListBoxW::TListBoxW(QWidget *Owner)
    : TOwnRowsControlW(Owner), _Captions(new TyListBoxWCaptions(this, this)), _TextPainters(New<CyTextPainters>()) {
    _TextPainters->Append(New<CyVirtualListBoxWBackgroundPainter>(this));
    // The strip needs the rows' model before Refresh can size its sections.
    _Captions->setModel(_View->getRowsModel());
    ForwardInputOf(_Captions->viewport());
    ForwardInputOf(_Captions);
    setColor(SystemColor(COLOR_WINDOW));
    setScrollBars(TScrollStyle::ssVertical);
    ForwardScrollActions(Qt::Vertical, [this] { return _VisibleFirstIndex; });
    // Takes over a position the user drags the bar to. The bar already stands there, so it is not
    // set again; changes made by UpdateScrollBars itself are told apart by the flag.
    connect(_View->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int Value) {
        if (!_SyncingScrollBar && Value != _VisibleFirstIndex) {
            _VisibleFirstIndex = std::max(0, Value);
            update();
        }
    });
    LayoutClient();
    ThemeChangedEvent();
}

// The answer is preset before the handler is asked, here and in the methods below. Without a
// handler, or with one that leaves the argument alone, the list has no columns.
void TListBoxW::DoGetColumnCount(int32_t &ColumnCount) {
    ColumnCount = 0;
    if (OnGetColumnCount)
        OnGetColumnCount(this, ColumnCount);
}

void TListBoxW::DoGetColumnCaption(int32_t iColumn, QString &ColumnCaption) {
    ColumnCaption.clear();
    if (OnGetColumnCaption)
        OnGetColumnCaption(this, iColumn, ColumnCaption);
}

void TListBoxW::DoGetColumnWidth(int32_t iColumn, int32_t &ColumnWidth) {
    ColumnWidth = 0;
    if (OnGetColumnWidth)
        OnGetColumnWidth(this, iColumn, ColumnWidth);
}

void TListBoxW::DoGetItemCount(int32_t &ItemCount) {
    ItemCount = 0;
    if (OnGetItemCount)
        OnGetItemCount(this, ItemCount);
}

// -1 stands for no image, since 0 is a usable index.
void TListBoxW::DoGetItemImageIndex(int32_t iItem, int32_t &ItemImageIndex) {
    ItemImageIndex = -1;
    if (OnGetItemImageIndex)
        OnGetItemImageIndex(this, iItem, ItemImageIndex);
}

void TListBoxW::DoGetItemText(int32_t iColumn, int32_t iItem, QString &ItemText) {
    ItemText.clear();
    if (OnGetItemText)
        OnGetItemText(this, iColumn, iItem, ItemText);
}

// The order matters: the column count sizes the text row of an item, the complete cache comes
// before the reset of the rows, and the captions come before LayoutClient, whose strip height
// depends on them. The two indexes are clamped last, when item count and layout are known.
void TListBoxW::Refresh() {
    int32_t Columns = 0;
    DoGetColumnCount(Columns);
    // A negative count from a handler becomes 0 here; cast to size_t it would ask for a huge
    // vector.
    _ColumnCount = std::max(0, Columns);
    _ColumnCaption.assign(size_t(_ColumnCount), QString());
    for (int32_t C = 0; C < _ColumnCount; ++C)
        DoGetColumnCaption(C, _ColumnCaption[size_t(C)]);
    _ColumnWidth.assign(size_t(_ColumnCount), 0);
    for (int32_t C = 0; C < _ColumnCount; ++C)
        DoGetColumnWidth(C, _ColumnWidth[size_t(C)]);
    int32_t Items = 0;
    DoGetItemCount(Items);
    _ItemCount = std::max(0, Items);
    _ItemImageIndex.assign(size_t(_ItemCount), -1);
    _ItemText.assign(size_t(_ItemCount), std::vector<QString>());
    for (int32_t I = 0; I < _ItemCount; ++I) {
        DoGetItemImageIndex(I, _ItemImageIndex[size_t(I)]);
        std::vector<QString> &Texts = _ItemText[size_t(I)];
        Texts.assign(size_t(_ColumnCount), QString());
        for (int32_t C = 0; C < _ColumnCount; ++C)
            DoGetItemText(C, I, Texts[size_t(C)]);
    }
    // The strip shares the model that is reset here, so the widths are set on its sections
    // afterwards.
    _View->ResetRows();
    for (int32_t C = 0; C < _ColumnCount; ++C)
        _Captions->resizeSection(C, std::max(0, _ColumnWidth[size_t(C)]));
    LayoutClient();
    // A selection or top row beyond the new items would be read by the
    // next paint, drag or key: both come back into range here.
    _SelectedIndex = IntervalOfListBox(_SelectedIndex, -1, _ItemCount - 1);
    // With 20 items and a getVisibleCount of 9 the last possible top row is 20 - 9 - 1 = 10, which
    // puts item 19 on the bottom row.
    _VisibleFirstIndex = IntervalOfListBox(_VisibleFirstIndex, 0, std::max(0, _ItemCount - getVisibleCount() - 1));
    _View->selectionModel()->setCurrentIndex(_SelectedIndex < 0 ? QModelIndex()
                                                                : _View->getRowsModel()->index(_SelectedIndex, 0),
                                             QItemSelectionModel::ClearAndSelect);
    update();
    _Captions->viewport()->update();
    UpdateScrollBars();
}

QString TListBoxW::getColumnCaption(int32_t iColumn) const {
    return iColumn >= 0 && iColumn < _ColumnCount ? _ColumnCaption[size_t(iColumn)] : QString();
}

int32_t TListBoxW::getColumnWidth(int32_t iColumn) const {
    return iColumn >= 0 && iColumn < _ColumnCount ? _ColumnWidth[size_t(iColumn)] : 0;
}

// Takes the item first and the column second, the reverse of DoGetItemText. The column is checked
// against the item's own texts.
QString TListBoxW::getItemText(int32_t iItem, int32_t iColumn) {
    if (iItem < 0 || iItem >= _ItemCount || iColumn < 0 || size_t(iColumn) >= _ItemText[size_t(iItem)].size())
        return QString();
    return _ItemText[size_t(iItem)][size_t(iColumn)];
}

// The count is tested first, so the first caption is read only when it exists. A list with no
// columns still has a strip.
int32_t TListBoxW::getColumnCaptionHeight() {
    if (_ColumnCount == 1 && _ColumnCaption[0].isEmpty())
        return 0;
    return getCanvasCharHeight() + AdjustDPIValue(8);
}

// A hidden strip has height 0 and leaves the rows the whole client area. In a client lower than
// the strip the rows get height 0, not a negative one.
void TListBoxW::LayoutClient() {
    const QRect Client = contentsRect();
    const int32_t CaptionHeight = getColumnCaptionHeight();
    _Captions->setVisible(CaptionHeight > 0);
    _Captions->setGeometry(Client.left(), Client.top(), Client.width(), CaptionHeight);
    _View->setGeometry(Client.left(), Client.top() + CaptionHeight, Client.width(),
                       std::max(0, Client.height() - CaptionHeight));
}

// One less than the rows that fit, which is the distance from the top row to the last whole one:
// 200 pixels at 20 per row give 10 - 1 = 9. Less than one row of height gives -1, so callers clamp
// what they compute with it.
int32_t TListBoxW::getVisibleCount() {
    // The rows' area is the client area below the caption strip.
    return getClientHeight() / getCanvasCharHeight() - 1;
}

// The left margin plus the column widths: 50 and 80 make a row 132 wide.
QSize TListBoxW::getOwnRowSize() {
    int32_t Width = 2;
    for (int32_t W : _ColumnWidth)
        Width += W;
    return QSize(Width, getCanvasCharHeight());
}

// An unchanged value returns early, without a repaint or a touch of the scroll bar.
void TListBoxW::setVisibleFirstIndex(int32_t Value) {
    Value = IntervalOfListBox(Value, 0, std::max(0, _ItemCount - getVisibleCount() - 1));
    if (Value == _VisibleFirstIndex)
        return;
    _VisibleFirstIndex = Value;
    update();
    UpdateScrollBars();
}

// setValue reports back at once, and the bar may have cut the value to its own range. The flag
// keeps such a value from replacing the top row.
void TListBoxW::UpdateScrollBars() {
    _SyncingScrollBar = true;
    _View->verticalScrollBar()->setValue(_VisibleFirstIndex);
    _SyncingScrollBar = false;
    _View->viewport()->update();
}

// With a strip of 24, rows of 16 and top row 5, a Y of 60 gives 5 + 36 / 16 = 7. X plays no part.
// When the result is false the index is set to -1.
bool TListBoxW::GetItemIndex(int32_t, int32_t Y, int32_t &ItemIndex) {
    const int32_t CaptionHeight = getColumnCaptionHeight();
    // A point in the caption strip is on no item.
    if (Y >= CaptionHeight) {
        ItemIndex = _VisibleFirstIndex + (Y - CaptionHeight) / getCanvasCharHeight();
        if (ItemIndex < _ItemCount)
            return true;
    }
    ItemIndex = -1;
    return false;
}

// Values outside the list are clamped, so in an empty list the result is -1. Selecting the
// selected item again does nothing, not even scroll it back into sight.
void TListBoxW::setSelectedIndex(int32_t Value) {
    Value = IntervalOfListBox(Value, -1, _ItemCount - 1);
    if (Value == _SelectedIndex)
        return;
    _SelectedIndex = Value;
    _View->selectionModel()->setCurrentIndex(Value < 0 ? QModelIndex() : _View->getRowsModel()->index(Value, 0),
                                             QItemSelectionModel::ClearAndSelect);
    update();
    _View->viewport()->update();
    UpdateVisibleFirstIndex();
}

// First pulls the top row up to a selection above it, then pushes it down until the selection is
// on the last whole row. With top row 5 and a getVisibleCount of 9, selecting 3 gives top row 3,
// and selecting 20 gives 20 - 9 = 11. Without a selection the -1 is clamped and the list goes back
// to its top.
void TListBoxW::UpdateVisibleFirstIndex() {
    setVisibleFirstIndex(std::min(_VisibleFirstIndex, _SelectedIndex));
    setVisibleFirstIndex(std::max(_VisibleFirstIndex, _SelectedIndex - getVisibleCount()));
}

// Targets may lie outside the list and are clamped once at the end. From no selection both Up (-2)
// and Down (0) select item 0; an empty list stays at -1. A page moves by getVisibleCount, so one
// row of the old page stays in sight.
void TListBoxW::KeyDownEvent(uint16_t CharCode, Qt::KeyboardModifiers) {
    int32_t Target;
    switch (CharCode) {
    case VK_PRIOR:
        Target = _SelectedIndex - getVisibleCount();
        break;
    case VK_NEXT:
        Target = _SelectedIndex + getVisibleCount();
        break;
    case VK_END:
        Target = _ItemCount - 1;
        break;
    case VK_HOME:
        Target = 0;
        break;
    case VK_UP:
        Target = _SelectedIndex - 1;
        break;
    case VK_DOWN:
        Target = _SelectedIndex + 1;
        break;
    default:
        return;
    }
    setSelectedIndex(IntervalOfListBox(Target, 0, _ItemCount - 1));
}

// A click in the strip or below the last item takes the focus but keeps the selection.
void TListBoxW::LeftButtonDownEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers) {
    SetFocus();
    int32_t Index;
    if (GetItemIndex(X, Y, Index))
        setSelectedIndex(Index);
}

void TListBoxW::VertScrollEvent(uint32_t Pos, uint16_t Code) {
    switch (Code) {
    case ScrollLineUp:
        setVisibleFirstIndex(_VisibleFirstIndex - 1);
        break;
    case ScrollLineDown:
        setVisibleFirstIndex(_VisibleFirstIndex + 1);
        break;
    case ScrollPageUp:
        setVisibleFirstIndex(_VisibleFirstIndex - getVisibleCount());
        break;
    case ScrollPageDown:
        setVisibleFirstIndex(_VisibleFirstIndex + getVisibleCount());
        break;
    case ScrollThumbTrack:
        // Positions above INT_MAX are cut before the cast, which would otherwise turn them
        // negative and scroll to the top.
        setVisibleFirstIndex(int32_t(std::min<uint32_t>(Pos, INT_MAX)));
        break;
    default:
        break;
    }
}

void TListBoxW::FontChangedEvent() {
    // The strip's height follows the font; the rows were laid out anew.
    LayoutClient();
    // _SelectedIndex is what painting and keys go by, so the view's own selection is restored from
    // it.
    _View->selectionModel()->setCurrentIndex(_SelectedIndex < 0 ? QModelIndex()
                                                                : _View->getRowsModel()->index(_SelectedIndex, 0),
                                             QItemSelectionModel::ClearAndSelect);
    UpdateScrollBars();
}

void TListBoxW::ThemeChangedEvent() {
    TOwnRowsControlW::ThemeChangedEvent();
    QPalette Palette = _View->palette();
    Palette.setColor(QPalette::Base, ToQColor(getColor()));
    // Setting a palette sends the view a change event, so an equal palette is not set again.
    if (Palette != _View->palette())
        _View->setPalette(Palette);
    _View->viewport()->update();
    _Captions->viewport()->update();
}

Ref<IyThemeRendererThemeDetails> TListBoxW::getNCThemeDetails() {
    constexpr int EP_EDITBORDER_NOSCROLL = 6;
    // Disabled goes before focused.
    const int State = !isEnabled() ? 4 : hasFocus() ? 3 : 1;
    return ThemeRenderer()->GetDetails(TyThemedElement::teEdit, EP_EDITBORDER_NOSCROLL, State);
}

// The bounds check covers a paint that comes for a row the cache does not hold. The selected row
// is highlighted with the focus and turns to the button face without it, keeping its normal text
// colour.
void TListBoxW::PaintOwnRow(QPainter *DC, const QRect &Rect, int32_t Row) {
    if (Row < 0 || Row >= _ItemCount)
        return;
    const Ref<IxCanvas> Canvas = getPaintCanvas();
    TxCanvasPaint Paint(Canvas.get(), TxGDIs(), true, DC);
    const int32_t CharHeight = getCanvasCharHeight(), ClientWidth = getClientWidth(), Y = Rect.top();
    TColor Background = getColor(), Text = clWindowText;
    if (Row == _SelectedIndex && Focused()) {
        Background = SystemColor(COLOR_HIGHLIGHT);
        Text = SystemColor(COLOR_HIGHLIGHTTEXT);
    } else if (Row == _SelectedIndex) {
        Background = clBtnFace;
    }
    Canvas->getBrush()->setColor(Background);
    Canvas->getPen()->setColor(Background);
    Canvas->getFont()->setColor(Text);
    Canvas->DrawRect(TyRect{0, Y, ClientWidth, Y + CharHeight});
    const int32_t XOffset = _View->horizontalScrollBar()->value();
    // The background fills the client width while the texts move with the horizontal scroll bar:
    // scrolled by 30, a first column of width 50 starts at -28 and the second at 22.
    int32_t X = 2 - XOffset;
    const std::vector<QString> &Texts = _ItemText[size_t(Row)];
    for (int32_t C = 0; C < _ColumnCount; ++C) {
        const QString &ItemText = Texts[size_t(C)];
        // Texts run on past their column, as the strip's captions do.
        if (!ItemText.isEmpty())
            _TextPainters->DrawText(Canvas, CharHeight - getCanvasCharHeightExtra(), TyPoint{X, Y},
                                    ItemText.constData(), int32_t(ItemText.size()), 0,
                                    TyRect{X, Y, ClientWidth, Y + CharHeight});
        // An empty text still takes up its column's width.
        X += _ColumnWidth[size_t(C)];
    }
}
