/*
 * Shows lists whose rows belong to the control and not to a model: the model, delegate and view
 * ask the owning control for row count, texts, row size and painting. The control holds the state
 * that decides, namely the top row, horizontal offset, selection, focused row and range anchor,
 * and copies it into the view's scroll bars and selection model. Mouse, wheel and scroll bar input
 * on the view is led back to the control, whose handlers change that state and repaint. Refresh
 * has to run when the items change, since texts, image indexes and widths are kept between calls.
 */
#include "Controls/VirtualListBoxW_y.h"

#include "Drawing/DC_xT.h"
#include "Drawing/ThemeRenderer_y.h"

#include <QEvent>
#include <QItemSelection>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <climits>
#include <optional>

namespace {
// Interval(v, lo, hi): at least lo, then at most hi (hi wins when hi < lo).
int32_t IntervalOfList(int32_t Value, int32_t Lo, int32_t Hi) { return std::min(std::max(Value, Lo), Hi); }
} // namespace

// ---------------------------------------------------------------------------
// Model, delegate and view

int TyOwnRowsModel::rowCount(const QModelIndex &Parent) const {
    return Parent.isValid() ? 0 : _Owner->getOwnRowCount();
}

// At least one column is reported even when the owner has none, because the view addresses its
// rows through column 0 and a model without columns would have no valid index there.
int TyOwnRowsModel::columnCount(const QModelIndex &Parent) const {
    return Parent.isValid() ? 0 : std::max(1, _Owner->getOwnColumnCount());
}

QVariant TyOwnRowsModel::data(const QModelIndex &Index, int Role) const {
    if (!Index.isValid())
        return QVariant();
    switch (Role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return _Owner->getOwnRowText(Index.row(), Index.column());
    default:
        return QVariant();
    }
}

QVariant TyOwnRowsModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
    if (Orientation != Qt::Horizontal)
        return QVariant();
    switch (Role) {
    case Qt::DisplayRole:
        return _Owner->getOwnColumnCaption(Section);
    case Qt::SizeHintRole:
        // Only the width is the owner's; a height of 0 leaves the header's height to others.
        return QSize(_Owner->getOwnColumnWidth(Section), 0);
    default:
        return QVariant();
    }
}

void TyOwnRowsDelegate::paint(QPainter *DC, const QStyleOptionViewItem &Option, const QModelIndex &Index) const {
    try {
        // Only the rectangle and the row number are passed on. Selection, focus and hover state in
        // the option are ignored: the owner colours the row from its own state.
        _Owner->PaintOwnRow(DC, Option.rect, Index.row());
    } catch (...) {
        // A row that fails to paint stays blank: raising out of a paint
        // event would end the program.
    }
}

QSize TyOwnRowsDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const {
    return _Owner->getOwnRowSize();
}

TyOwnRowsView::TyOwnRowsView(TyOwnRows *Owner, QWidget *Parent)
    : QListView(Parent), _Owner(Owner), _Model(new TyOwnRowsModel(Owner, this)) {
    setFrameShape(QFrame::NoFrame);
    // The view and its viewport never take the focus, so it stays with the control, whose
    // Focused() decides colours and the focus rectangle.
    setFocusPolicy(Qt::NoFocus);
    viewport()->setFocusPolicy(Qt::NoFocus);
    setUniformItemSizes(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::MultiSelection);
    // With auto scroll on, making a row current in ShowSelection would scroll the view by itself,
    // away from the top row the control keeps.
    setAutoScroll(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
    setItemDelegate(new TyOwnRowsDelegate(Owner, this));
    setModel(_Model);
}

void TyOwnRowsView::ResetRows() {
    _Model->Reset();
    doItemsLayout();
}

void TyOwnRowsView::doItemsLayout() {
    // The size is asked for here and kept; scroll ranges, hit tests and painting read the kept
    // value. So whatever changes the row height or the content width has to be followed by a new
    // layout, as ResetRows does.
    _RowSize = _Owner->getOwnRowSize();
    // Skips the list view's own layout: it only updates the scroll ranges
    // and repaints.
    QAbstractItemView::doItemsLayout();
}

void TyOwnRowsView::updateGeometries() {
    const int Height = _RowSize.height();
    QScrollBar *Vert = verticalScrollBar();
    QScrollBar *Horz = horizontalScrollBar();
    // The owner is asked nothing before its first layout: it may not be
    // made yet.
    const int Count = geometry().isEmpty() || Height <= 0 ? 0 : _Model->rowCount();
    if (Count <= 0) {
        Vert->setRange(0, 0);
        Horz->setRange(0, 0);
    } else {
        // A row a step; a page is the rows wholly shown, or all of them
        // when they fit.
        const int ViewportHeight = viewport()->height();
        // With 100 rows of 16 pixels in a viewport of 200, the page is 200 / 16 = 12 and the range
        // 0 to 88; with 10 rows (160 pixels) the page is 10 and the range 0 to 0. The product is
        // taken in 64 bits because a long list can exceed an int. A viewport lower than one row
        // gives a page of 0.
        const int Page = qint64(Count) * Height <= ViewportHeight ? Count : ViewportHeight / Height;
        Vert->setSingleStep(1);
        Vert->setPageStep(Page);
        Vert->setRange(0, Count - Page);
        const int ViewportWidth = viewport()->width();
        Horz->setSingleStep(std::max(1, Height));
        Horz->setPageStep(ViewportWidth);
        const QSize Available = maximumViewportSize();
        const bool BothAuto = horizontalScrollBarPolicy() == Qt::ScrollBarAsNeeded &&
                              verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded;
        // With both bars as needed and everything fitting the area without
        // bars, neither shows (else each would make room for the other).
        const bool Fits = _RowSize.width() <= Available.width() && qint64(Count) * Height <= Available.height();
        // Without a horizontal bar the rows are as wide as the viewport.
        const bool Hidden = horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff;
        // Rows 500 wide in a viewport of 300 give a range of 0 to 200, the pixels that can be
        // scrolled away at the left.
        Horz->setRange(0, Hidden || (BothAuto && Fits) ? 0 : std::max(0, _RowSize.width() - ViewportWidth));
    }
    // Calls the base of the list view, passing over the list view's own version, which would set
    // the ranges again from a layout that is not made here.
    QAbstractItemView::updateGeometries();
}

// Gives the rectangle of a run of rows in viewport coordinates. The vertical bar counts rows and
// the horizontal one pixels, so only the first is multiplied: with row height 16 and top row 5,
// rows 7 to 8 start at (7 - 5) * 16 = 32 and are 32 high. Rows above the top row get a negative
// top.
QRect TyOwnRowsView::RowsRect(int First, int Last) const {
    const int Height = _RowSize.height();
    const int Top = (First - verticalScrollBar()->value()) * Height;
    return QRect(-horizontalScrollBar()->value(), Top, std::max(_RowSize.width(), viewport()->width()),
                 (Last - First + 1) * Height);
}

QRect TyOwnRowsView::visualRect(const QModelIndex &Index) const {
    if (!Index.isValid() || Index.model() != _Model || Index.row() >= _Model->rowCount())
        return QRect();
    return RowsRect(Index.row(), Index.row());
}

QModelIndex TyOwnRowsView::indexAt(const QPoint &Point) const {
    const int Height = _RowSize.height();
    // Points above the viewport are turned away before the division, which rounds towards zero: -5
    // / 16 is 0 and would hit the top row.
    if (Height <= 0 || Point.y() < 0)
        return QModelIndex();
    const int Row = verticalScrollBar()->value() + Point.y() / Height;
    if (Row >= _Model->rowCount() || !RowsRect(Row, Row).contains(Point))
        return QModelIndex();
    return _Model->index(Row, modelColumn());
}

// Scrolls by the least that brings the row wholly into view, whatever the hint. With a page of 12
// and top row 0, row 11 moves nothing and row 12 sets the top to 12 - 12 + 1 = 1. The page counts
// as at least 1, since a very low viewport has a page of 0.
void TyOwnRowsView::scrollTo(const QModelIndex &Index, ScrollHint) {
    if (!Index.isValid() || Index.model() != _Model)
        return;
    QScrollBar *Vert = verticalScrollBar();
    const int Row = Index.row();
    if (Row < Vert->value())
        Vert->setValue(Row);
    else if (Row >= Vert->value() + std::max(1, Vert->pageStep()))
        Vert->setValue(Row - std::max(1, Vert->pageStep()) + 1);
}

void TyOwnRowsView::paintEvent(QPaintEvent *Event) {
    const int Height = _RowSize.height();
    const int Count = _Model->rowCount();
    if (Height <= 0 || Count <= 0)
        return;
    QPainter DC(viewport());
    QStyleOptionViewItem Option;
    initViewItemOption(&Option);
    const QRect Area = Event->rect();
    const int Top = verticalScrollBar()->value();
    // Only rows touching the update area are painted, including partly covered ones. With top row
    // 5, row height 16 and an area from 20 to 50, these are rows 5 + 1 = 6 to 5 + 3 = 8. The last
    // is limited to the row count, so the space below a short list is left alone.
    const int First = Top + std::max(0, Area.top()) / Height;
    const int Last = std::min(Count - 1, Top + std::max(0, Area.bottom()) / Height);
    for (int Row = First; Row <= Last; ++Row) {
        const QModelIndex Index = _Model->index(Row, modelColumn());
        Option.rect = RowsRect(Row, Row);
        itemDelegateForIndex(Index)->paint(&DC, Option, Index);
    }
}

void TyOwnRowsView::scrollContentsBy(int DX, int DY) {
    // Vertical steps are rows.
    QAbstractItemView::scrollContentsBy(DX, DY * _RowSize.height());
}

int TyOwnRowsView::horizontalOffset() const { return horizontalScrollBar()->value(); }

// In pixels, to match scrollContentsBy, while the bar itself counts rows.
int TyOwnRowsView::verticalOffset() const { return verticalScrollBar()->value() * _RowSize.height(); }

void TyOwnRowsView::setSelection(const QRect &Rect, QItemSelectionModel::SelectionFlags Command) {
    const int Height = _RowSize.height();
    const int Count = _Model->rowCount();
    const QRect Rows = Rect.normalized();
    if (Height <= 0 || Count <= 0)
        return;
    const int Top = verticalScrollBar()->value();
    // Both ends are clamped to existing rows, so a rectangle below the last row selects the last
    // row and one above the viewport selects the top shown row.
    const int First = std::clamp(Top + std::max(0, Rows.top()) / Height, 0, Count - 1);
    const int Last = std::clamp(Top + std::max(0, Rows.bottom()) / Height, 0, Count - 1);
    selectionModel()->select(QItemSelection(_Model->index(First, modelColumn()), _Model->index(Last, modelColumn())),
                             Command);
}

QRegion TyOwnRowsView::visualRegionForSelection(const QItemSelection &Selection) const {
    // Each range once, clipped to the viewport: a selection of every row
    // costs what a few do.
    QRegion Region;
    const QRect Shown = viewport()->rect();
    for (const QItemSelectionRange &Range : Selection)
        if (Range.isValid() && Range.model() == _Model)
            Region += RowsRect(Range.top(), Range.bottom()).intersected(Shown);
    return Region;
}

// Copies the control's selection and focused row into the view's selection model; nothing flows
// back from there. Neighbouring values that rise by one are joined into a range, so 2, 3, 4, 9
// becomes 2 to 4 and 9 to 9, and a selection of all rows costs a single range.
void TyOwnRowsView::ShowSelection(const Ref<IyFastIntegerClub> &Selected, int32_t Current) {
    QItemSelection Selection;
    const int32_t Count = Selected->getCount();
    for (int32_t I = 0; I < Count;) {
        const int32_t First = Selected->getValues(I);
        int32_t Last = First;
        while (++I < Count && Selected->getValues(I) == Last + 1)
            ++Last;
        Selection.select(_Model->index(First, 0), _Model->index(Last, 0));
    }
    selectionModel()->select(Selection, QItemSelectionModel::ClearAndSelect);
    // NoUpdate makes the row current without selecting it: the focused row may lie outside the
    // selection. A negative row means there is no current one.
    selectionModel()->setCurrentIndex(Current < 0 ? QModelIndex() : _Model->index(Current, 0),
                                      QItemSelectionModel::NoUpdate);
}

// ---------------------------------------------------------------------------
// The base of the lists over own rows

TOwnRowsControlW::TOwnRowsControlW(QWidget *Owner) : TWinControlW(Owner), _View(new TyOwnRowsView(this, this)) {
    // The control takes the focus itself when a button goes down on it, so
    // that it knows whether it had the focus before.
    setFocusPolicy(Qt::TabFocus);
    ForwardInputOf(_View->viewport());
    ForwardInputOf(_View);
    _View->setContextMenuPolicy(Qt::NoContextMenu);
}

// The policy never includes focus by click, as the control takes the focus itself on a button
// press. Both notifications go out on each call, also when the value stays the same.
void TOwnRowsControlW::setTabStop(bool Value) {
    setFocusPolicy(Value ? Qt::TabFocus : Qt::NoFocus);
    TabStopChangedEvent();
    if (OnTabStopChanged)
        OnTabStopChanged(this);
}

void TOwnRowsControlW::setScrollBars(TScrollStyle Value) {
    TWinControlW::setScrollBars(Value);
    const bool Vert = Value == TScrollStyle::ssVertical || Value == TScrollStyle::ssBoth;
    const bool Horz = Value == TScrollStyle::ssHorizontal || Value == TScrollStyle::ssBoth;
    _View->setVerticalScrollBarPolicy(Vert ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    _View->setHorizontalScrollBarPolicy(Horz ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

// The canvas is made on first use and bound to the viewport. It reads the control's font only at
// that moment, which is why a font change drops it in event().
Ref<IxCanvas> TOwnRowsControlW::getPaintCanvas() {
    if (!_PaintCanvas) {
        _PaintCanvas = New<TxCanvas>(New<TxWindowDC>(_View->viewport()));
        _PaintCanvas->getFont()->setFont(TyFontOfQFont(font()));
    }
    return _PaintCanvas;
}

int32_t TOwnRowsControlW::getClientWidth() const { return _View->viewport()->width(); }
int32_t TOwnRowsControlW::getClientHeight() const { return _View->viewport()->height(); }

// The client area is the viewport, and the view's corner can stand for the viewport's because the
// view has no frame.
QPoint TOwnRowsControlW::ClientOrigin() const { return _View->geometry().topLeft(); }

void TOwnRowsControlW::LayoutClient() { _View->setGeometry(contentsRect()); }

void TOwnRowsControlW::ForwardInputOf(QWidget *Child) {
    Child->installEventFilter(this);
    Child->setMouseTracking(true);
}

namespace {
QMouseEvent OwnRowsMouseEvent(const QMouseEvent &Event, QPointF Position) {
    return QMouseEvent(Event.type(), Position, Event.scenePosition(), Event.globalPosition(), Event.button(),
                       Event.buttons(), Event.modifiers());
}
} // namespace

// Turns actions on a scroll bar into scroll events of the control. Qt emits actionTriggered after
// moving the slider position but before the value follows, so the handler can still replace that
// position. Position has to return the control's current place in the units of the bar: rows for
// the vertical one, pixels for the horizontal one.
void TOwnRowsControlW::ForwardScrollActions(Qt::Orientation Orientation, std::function<int32_t()> Position) {
    const auto BarOf = [this, Orientation] {
        return Orientation == Qt::Horizontal ? _View->horizontalScrollBar() : _View->verticalScrollBar();
    };
    connect(BarOf(), &QScrollBar::actionTriggered, this, [this, Orientation, Position, BarOf](int Action) {
        QScrollBar *Bar = BarOf();
        std::optional<uint16_t> Code;
        switch (Action) {
        case QAbstractSlider::SliderSingleStepSub:
            Code = ScrollLineUp;
            break;
        case QAbstractSlider::SliderSingleStepAdd:
            Code = ScrollLineDown;
            break;
        case QAbstractSlider::SliderPageStepSub:
            Code = ScrollPageUp;
            break;
        case QAbstractSlider::SliderPageStepAdd:
            Code = ScrollPageDown;
            break;
        case QAbstractSlider::SliderMove:
            Code = ScrollThumbTrack;
            break;
        default:
            break;
        }
        if (Code) {
            // Only a thumb drag carries a position; for line and page steps the control computes
            // the target itself, so 0 is passed.
            const uint32_t Pos = *Code == ScrollThumbTrack ? uint32_t(std::max(0, Bar->sliderPosition())) : 0;
            if (Orientation == Qt::Horizontal)
                HorzScrollEvent(Pos, *Code);
            else
                VertScrollEvent(Pos, *Code);
        }
        // Puts the slider where the control really went, which may differ from the bar's own step.
        // Actions without a code, such as a jump to an end, are thereby taken back to the current
        // position.
        Bar->setSliderPosition(Position());
    });
}

void TOwnRowsControlW::mousePressEvent(QMouseEvent *Event) {
    // Events arrive in control coordinates and are handed on in client coordinates. With the view
    // at (2, 2), a press at (10, 20) of the viewport is mapped to (12, 22) by eventFilter and back
    // to (10, 20) here. Both steps are needed so that presses on the control's own border, which
    // skip the filter, use the same coordinates. The three handlers below do the same.
    QMouseEvent Client = OwnRowsMouseEvent(*Event, Event->position() - QPointF(ClientOrigin()));
    TWinControlW::mousePressEvent(&Client);
}

void TOwnRowsControlW::mouseReleaseEvent(QMouseEvent *Event) {
    QMouseEvent Client = OwnRowsMouseEvent(*Event, Event->position() - QPointF(ClientOrigin()));
    TWinControlW::mouseReleaseEvent(&Client);
}

void TOwnRowsControlW::mouseDoubleClickEvent(QMouseEvent *Event) {
    QMouseEvent Client = OwnRowsMouseEvent(*Event, Event->position() - QPointF(ClientOrigin()));
    TWinControlW::mouseDoubleClickEvent(&Client);
}

void TOwnRowsControlW::mouseMoveEvent(QMouseEvent *Event) {
    QMouseEvent Client = OwnRowsMouseEvent(*Event, Event->position() - QPointF(ClientOrigin()));
    TWinControlW::mouseMoveEvent(&Client);
}

void TOwnRowsControlW::resizeEvent(QResizeEvent *Event) {
    LayoutClient();
    TWinControlW::resizeEvent(Event);
}

bool TOwnRowsControlW::event(QEvent *Event) {
    switch (Event->type()) {
    case QEvent::FontChange:
        // The rows are laid out anew at the height of the new font, before
        // the descendants hear of it.
        _PaintCanvas = nullptr;
        InvalidateCanvas();
        // Has to follow the dropping of the canvases: ResetRows asks for the row size at once, and
        // a size measured with a kept canvas would still be that of the old font.
        _View->ResetRows();
        break;
    case QEvent::ContentsRectChange:
        LayoutClient();
        break;
    default:
        break;
    }
    return TWinControlW::event(Event);
}

bool TOwnRowsControlW::eventFilter(QObject *Watched, QEvent *Event) {
    auto *Child = qobject_cast<QWidget *>(Watched);
    if (!Child || Child == this)
        return TWinControlW::eventFilter(Watched, Event);
    switch (Event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        auto *Mouse = static_cast<QMouseEvent *>(Event);
        QMouseEvent Own = OwnRowsMouseEvent(*Mouse, Child->mapTo(this, Mouse->position()));
        if (Event->type() == QEvent::MouseButtonPress)
            mousePressEvent(&Own);
        else if (Event->type() == QEvent::MouseButtonRelease)
            mouseReleaseEvent(&Own);
        else if (Event->type() == QEvent::MouseButtonDblClick)
            mouseDoubleClickEvent(&Own);
        else
            mouseMoveEvent(&Own);
        // The view never sees the mouse event, so the list view's own click and drag selection
        // cannot compete with the control's.
        return true;
    }
    case QEvent::Wheel: {
        auto *Wheel = static_cast<QWheelEvent *>(Event);
        const QPoint Delta = Wheel->angleDelta();
        // A wheel turn that reports no vertical movement, as a sideways one does, scrolls by its
        // horizontal amount instead.
        WheelScroll(Delta.y() != 0 ? Delta.y() : Delta.x(), Wheel->globalPosition().toPoint(), Wheel->modifiers());
        return true;
    }
    case QEvent::ContextMenu:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return true;
    default:
        return TWinControlW::eventFilter(Watched, Event);
    }
}

// ---------------------------------------------------------------------------
// Virtual list box

void CyVirtualListBoxWBackgroundPainter::PaintText(const QString &, TyArrayOfColor &BGColors, TyArrayOfColor &FGColors,
                                                   TyArrayOfFontStyles &Styles) {
    // Gives the whole text the colours and style that PaintOwnRow has put on the canvas just
    // before, so the brush and font must be set before the text is drawn.
    const Ref<IxCanvas> Canvas = _VirtualListBoxW->getPaintCanvas();
    std::fill(BGColors.begin(), BGColors.end(), Canvas->getBrush()->getColor());
    std::fill(FGColors.begin(), FGColors.end(), Canvas->getFont()->getColor());
    std::fill(Styles.begin(), Styles.end(), Canvas->getFont()->getStyle());
}

// The remembered dark mode starts as the opposite of the renderer's, so that the ThemeChangedEvent
// at the end sees a change and sets the window theme once even if the mode never changes later.
TVirtualListBoxW::TVirtualListBoxW(QWidget *Owner)
    : TOwnRowsControlW(Owner), _DarkModeLastSync(!ThemeRenderer()->getDarkMode()), _TextPainters(New<CyTextPainters>()),
      _ItemSelected(New<CyFastIntegerClub>()) {
    _TextPainters->Append(New<CyVirtualListBoxWBackgroundPainter>(this));
    setColor(SystemColor(COLOR_WINDOW));
    setColorGroup(TyColorGroup::colGroupB);
    setScrollBars(TScrollStyle::ssVertical);
    ForwardScrollActions(Qt::Vertical, [this] { return _VisibleFirstIndex; });
    // Changes made by SyncScrollBars are passed over: there the control's position leads, and a
    // bar that limits the value to its range must not write the limited value back.
    connect(_View->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int Value) {
        // The view narrowed the range (a smaller window): the top row follows.
        if (!_SyncingScrollBars && Value != _VisibleFirstIndex) {
            _VisibleFirstIndex = std::max(0, Value);
            update();
        }
    });
    ForwardScrollActions(Qt::Horizontal, [this] { return _XOffset; });
    connect(_View->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int Value) {
        if (!_SyncingScrollBars && Value != _XOffset) {
            _XOffset = std::max(0, Value);
            update();
        }
    });
    // The window theme of the mode the renderer is in.
    ThemeChangedEvent();
}

// Asks for the item count again and rebuilds everything that depends on it. The count and the
// empty row blocks have to be in place first, because measuring reads rows through ItemRow and
// ResetRows asks for the row count and size. Selection, focused row and anchor are dropped without
// calling the selection handlers.
void TVirtualListBoxW::Refresh() {
    int32_t Count = 0;
    if (OnGetItemCount)
        OnGetItemCount(this, Count);
    Count = std::max(0, Count);

    _ItemFocused = -1;
    _ItemCount = Count;
    _ItemRows.clear();
    // Rounds up to whole blocks: if Size were 100, 250 items would need (250 + 99) / 100 = 3. The
    // entries stay null until ItemRow first needs them.
    _ItemRows.resize((size_t(Count) + TyItemRows::Size - 1) / TyItemRows::Size);

    _ItemMagic = -1;
    _ItemSelected->Clear();

    // The widest text decides the horizontal range. A handler for the maximum spares visiting the
    // rows; a handler for single widths is called for every row; without either, every text is
    // fetched and measured, which also fills the row cache. The maximum starts at 0, so a width
    // left at -1 does not lower it.
    if (!OnGetItemTextWidthMax) {
        _ItemTextWidth.assign(size_t(Count), -1);
        int32_t Max = 0;
        const Ref<IxCanvas> Canvas = OnGetItemTextWidth ? nullptr : getCanvas();
        std::unique_ptr<TxCanvasPaint> Measuring;
        if (Canvas)
            Measuring = std::make_unique<TxCanvasPaint>(Canvas.get(), TxGDIs{TxGDI::xFont}, false);
        for (int32_t I = 0; I < Count; ++I) {
            int32_t Width = -1;
            if (OnGetItemTextWidth) {
                OnGetItemTextWidth(this, I, Width);
            } else {
                const QString &Text = ItemRow(I).Text;
                QSize Size;
                Canvas->TextSize(Text.constData(), int32_t(Text.size()), false, Size);
                Width = Size.width();
            }
            _ItemTextWidth[size_t(I)] = Width;
            Max = std::max(Max, Width);
        }
        _ItemTextWidthMax = Max;
    } else {
        _ItemTextWidth.clear();
    }

    _View->ResetRows();
    setVisibleFirstIndex(_VisibleFirstIndex);
    setXOffset(0);
    ShowSelection();
    update();
    // Needed although the setters above update the bars too: they return early when the position
    // is unchanged, while the new layout may have changed the ranges.
    UpdateScrollBars(TScrollStyle::ssBoth);
}

QString TVirtualListBoxW::getItemText(int32_t ItemIndex) {
    return ItemIndex >= 0 && ItemIndex < _ItemCount ? ItemRow(ItemIndex).Text : QString();
}

int32_t TVirtualListBoxW::getItemImageIndex(int32_t ItemIndex) {
    return ItemIndex >= 0 && ItemIndex < _ItemCount ? ItemRow(ItemIndex).ImageIndex : -1;
}

// Fetches a row from the handlers once and keeps it until the next Refresh. The index must lie
// within the item count, which the public getters check beforehand. If Size were 100, item 250
// would be entry 50 of block 2.
TVirtualListBoxW::TyItemRow TVirtualListBoxW::ItemRow(int32_t ItemIndex) {
    std::unique_ptr<TyItemRows> &Rows = _ItemRows[size_t(ItemIndex) / TyItemRows::Size];
    if (!Rows)
        Rows = std::make_unique<TyItemRows>();
    const size_t At = size_t(ItemIndex) % TyItemRows::Size;
    if (!Rows->Asked[At]) {
        // Marked before the handlers run, so a handler that asks for the same row gets the values
        // held so far instead of calling itself without end.
        Rows->Asked[At] = true;
        Rows->ImageIndex[At] = -1;
        if (OnGetItemImageIndex)
            OnGetItemImageIndex(this, ItemIndex, Rows->ImageIndex[At]);
        if (OnGetItemText)
            OnGetItemText(this, ItemIndex, Rows->Text[At]);
    }
    return TyItemRow{Rows->Text[At], Rows->ImageIndex[At]};
}

int32_t TVirtualListBoxW::getItemTextWidthMax() {
    if (OnGetItemTextWidthMax) {
        int32_t Max = 0;
        OnGetItemTextWidthMax(this, Max);
        return Max;
    }
    return _ItemTextWidthMax;
}

// Must agree with the columns in PaintOwnRow, where the text starts at the image width plus 4, or
// at 2 without images. A text of 100 beside an image of 16 gives 120.
int32_t TVirtualListBoxW::ContentWidth() {
    return _Images ? getItemTextWidthMax() + _Images->getWidth() + 4 : getItemTextWidthMax() + 2;
}

QSize TVirtualListBoxW::getOwnRowSize() { return QSize(ContentWidth(), getItemHeight()); }

// One less than the rows wholly shown, that is, the distance from the first to the last of them. A
// client of 200 with rows of 16 gives 12 - 1 = 11. A client lower than one row gives -1. The item
// height must not be 0.
int32_t TVirtualListBoxW::getVisibleCount() { return getClientHeight() / getItemHeight() - 1; }

int32_t TVirtualListBoxW::getVisibleLastIndex() {
    // Counts a partly shown last row too: with 200 pixels and rows of 16, 199 / 16 = 12, so the
    // thirteenth row is included if it exists.
    return std::min(getItemCount() - 1, _VisibleFirstIndex + (getClientHeight() - 1) / getItemHeight());
}

void TVirtualListBoxW::setVisibleFirstIndex(int32_t Value) {
    // With 100 items and a visible count of 11 the last possible top row is 100 - 11 - 1 = 88, the
    // same end that updateGeometries gives the bar. The two calculations have to stay in step, or
    // the bar would cut off the control's position.
    Value = IntervalOfList(Value, 0, std::max(0, getItemCount() - getVisibleCount() - 1));
    if (Value == _VisibleFirstIndex)
        return;
    _VisibleFirstIndex = Value;
    update();
    UpdateScrollBars(TScrollStyle::ssVertical);
}

void TVirtualListBoxW::setXOffset(int32_t Value) {
    Value = IntervalOfList(Value, 0, std::max(0, ContentWidth() - getClientWidth()));
    if (Value == _XOffset)
        return;
    _XOffset = Value;
    update();
    UpdateScrollBars(TScrollStyle::ssHorizontal);
}

void TVirtualListBoxW::UpdateScrollBars(TScrollStyle) {
    // The view sets the ranges and pages from the row size and the client
    // area; the positions are the control's.
    SyncScrollBars();
}

void TVirtualListBoxW::SyncScrollBars() {
    _SyncingScrollBars = true;
    _View->verticalScrollBar()->setValue(_VisibleFirstIndex);
    _View->horizontalScrollBar()->setValue(_XOffset);
    _SyncingScrollBars = false;
    _View->viewport()->update();
}

// Finds the row at a height; X plays no part. Without ForceFit a miss gives false and -1. With
// ForceFit the nearest row is taken, which may be above the shown ones: -40 / 16 = -2 means two
// rows above the top. In an empty list the upper limit -1 wins, so the result is true with index
// -1, which Select treats as clearing.
bool TVirtualListBoxW::GetItemIndex(int32_t, int32_t Y, bool ForceFit, int32_t &ItemIndex) {
    ItemIndex = _VisibleFirstIndex + Y / getItemHeight();
    if (ForceFit) {
        ItemIndex = IntervalOfList(ItemIndex, 0, getItemCount() - 1);
        return true;
    }
    if (ItemIndex >= 0 && ItemIndex < getItemCount())
        return true;
    ItemIndex = -1;
    return false;
}

void TVirtualListBoxW::ShowSelection() { _View->ShowSelection(_ItemSelected, _ItemFocused); }

// Reports a change of the first selected row, compared with the one the caller noted before its
// change. If 5 was first and 3 joins, the handler gets 5 with false and then 3 with true, though 5
// is still selected: false here means no longer first.
void TVirtualListBoxW::FireFirstSelectItem(int32_t OldFirst) {
    const int32_t NewFirst = _ItemSelected->getCount() > 0 ? _ItemSelected->getValues(0) : -1;
    if (NewFirst == OldFirst || !OnFirstSelectItem)
        return;
    if (OldFirst != -1)
        OnFirstSelectItem(this, OldFirst, false);
    if (NewFirst != -1)
        OnFirstSelectItem(this, NewFirst, true);
}

void TVirtualListBoxW::Select(int32_t ItemIndex, TSelectionType SelectionType, bool Clear) {
    const int32_t Count = getItemCount();
    ItemIndex = IntervalOfList(ItemIndex, -1, Count - 1);
    // Reached with -1 and, in an empty list, with every index, as the upper limit is then -1. It
    // clears without calling the selection handlers.
    if (ItemIndex == -1) {
        _ItemFocused = -1;
        _ItemMagic = -1;
        _ItemSelected->Clear();
        ShowSelection();
        update();
        _View->viewport()->update();
        return;
    }
    // A row that is already the whole selection changes nothing, neither focus nor scrolling; a
    // toggle therefore does not deselect it.
    if (_ItemSelected->getCount() == 1 && _ItemSelected->getValues(0) == ItemIndex)
        return;
    // The old selection is copied so that the handlers can be told the differences after the new
    // one is complete.
    const Ref<IyFastIntegerClub> Before = _ItemSelected->Clone();
    if (Clear)
        _ItemSelected->Clear();
    switch (SelectionType) {
    case TSelectionType::stFocus:
        _ItemFocused = ItemIndex;
        break;
    case TSelectionType::stInterval:
        _ItemFocused = ItemIndex;
        // The range runs from the anchor, which only stSelect and stToggle move. With the anchor
        // at 3 and Clear set, extending to 6 selects 3 to 6, and then extending to 1 selects 1 to
        // 3. Without an anchor only the focus moves.
        if (_ItemMagic != -1)
            for (int32_t I = std::min(_ItemMagic, ItemIndex); I <= std::max(_ItemMagic, ItemIndex); ++I)
                _ItemSelected->setIsMember(I, true);
        break;
    case TSelectionType::stSelect:
        _ItemFocused = _ItemMagic = ItemIndex;
        _ItemSelected->setIsMember(ItemIndex, true);
        break;
    case TSelectionType::stToggle:
        _ItemFocused = _ItemMagic = ItemIndex;
        _ItemSelected->setIsMember(ItemIndex, !_ItemSelected->getIsMember(ItemIndex));
        break;
    }
    const int32_t VisibleCount = getVisibleCount();
    // Scrolls just far enough to show the focused row whole. With a visible count of 11 and top
    // row 0, focus on 15 raises the top to 15 - 11 = 4; focus above the top row becomes the top
    // row. The outer limit keeps the list from running past its end.
    _VisibleFirstIndex = IntervalOfList(IntervalOfList(_VisibleFirstIndex, _ItemFocused - VisibleCount, _ItemFocused),
                                        0, std::max(0, Count - VisibleCount - 1));

    if (OnSelectItem) {
        // Rows that left the selection are reported before those that joined it; rows in both get
        // no call.
        for (int32_t I = 0; I < Before->getCount(); ++I)
            if (!_ItemSelected->getIsMember(Before->getValues(I)))
                OnSelectItem(this, Before->getValues(I), false);
        for (int32_t I = 0; I < _ItemSelected->getCount(); ++I)
            if (!Before->getIsMember(_ItemSelected->getValues(I)))
                OnSelectItem(this, _ItemSelected->getValues(I), true);
    }
    FireFirstSelectItem(Before->getCount() > 0 ? Before->getValues(0) : -1);
    ShowSelection();
    update();
    UpdateScrollBars(TScrollStyle::ssBoth);
}

void TVirtualListBoxW::Select(int32_t ItemIndex, bool CtrlPressed, bool ShiftPressed) {
    if (ShiftPressed)
        Select(ItemIndex, TSelectionType::stInterval, true);
    else if (CtrlPressed)
        Select(ItemIndex, TSelectionType::stToggle, false);
    else
        Select(ItemIndex, TSelectionType::stSelect, true);
}

void TVirtualListBoxW::SelectAll() {
    if (_MultiSelect) {
        const int32_t OldFirst = _ItemSelected->getCount() > 0 ? _ItemSelected->getValues(0) : -1;
        // The handler is called while the loop is still running, so unlike in Select it sees a
        // selection that is not yet complete. Focused row and anchor stay as they are.
        for (int32_t I = 0; I < getItemCount(); ++I)
            if (!_ItemSelected->getIsMember(I)) {
                _ItemSelected->setIsMember(I, true);
                if (OnSelectItem)
                    OnSelectItem(this, I, true);
            }
        FireFirstSelectItem(OldFirst);
        ShowSelection();
    }
    update();
    _View->viewport()->update();
}

void TVirtualListBoxW::setDrawFocusRect(bool Value) {
    if (Value == _DrawFocusRect)
        return;
    _DrawFocusRect = Value;
    _View->viewport()->update();
}

void TVirtualListBoxW::setHotTrack(bool Value) {
    if (Value == _HotTrack)
        return;
    _HotTrack = Value;
    _View->viewport()->update();
}

void TVirtualListBoxW::setImages(TCustomImageListW *Value) {
    if (Value == _Images)
        return;
    FollowImageList(_View->viewport(), _Images, Value);
    // The image width is part of the row width, so the rows have to be laid out anew.
    _View->ResetRows();
    SyncScrollBars();
}

void TVirtualListBoxW::setMultiSelect(bool Value) {
    if (Value == _MultiSelect)
        return;
    _MultiSelect = Value;
    _ItemFocused = -1;
    _ItemMagic = -1;
    _ItemSelected->Clear();
    ShowSelection();
    UpdateScrollBars(TScrollStyle::ssBoth);
}

// ---------------------------------------------------------------------------
// Input

void TVirtualListBoxW::KeyDownEvent(uint16_t CharCode, Qt::KeyboardModifiers Keys) {
    const bool Ctrl = Keys & Qt::ControlModifier, Shift = Keys & Qt::ShiftModifier;
    // Space acts on the focused row: alone it adds the row, with Ctrl it toggles it, with Shift it
    // extends from the anchor, and with both it selects that row alone. With no focused row,
    // Select receives -1 and clears the selection.
    if (CharCode == VK_SPACE) {
        if (Ctrl && Shift)
            Select(_ItemFocused, TSelectionType::stSelect, true);
        else if (Shift)
            Select(_ItemFocused, TSelectionType::stInterval, true);
        else if (Ctrl)
            Select(_ItemFocused, TSelectionType::stToggle, false);
        else
            Select(_ItemFocused, TSelectionType::stSelect, false);
        return;
    }
    int32_t Target;
    switch (CharCode) {
    case VK_PRIOR:
        Target = _ItemFocused - getVisibleCount();
        break;
    case VK_NEXT:
        Target = _ItemFocused + getVisibleCount();
        break;
    case VK_END:
        Target = getItemCount() - 1;
        break;
    case VK_HOME:
        Target = 0;
        break;
    case VK_UP:
        Target = _ItemFocused - 1;
        break;
    case VK_DOWN:
        Target = _ItemFocused + 1;
        break;
    default:
        return;
    }
    // With no focused row (-1), Down leads to 0 and Up is raised from -2 to 0. In an empty list
    // the result is -1, and Select clears.
    Target = IntervalOfList(Target, 0, getItemCount() - 1);
    if (Shift && _MultiSelect)
        Select(Target, TSelectionType::stInterval, true);
    else if (Ctrl && _MultiSelect)
        Select(Target, TSelectionType::stFocus, false);
    else
        Select(Target, TSelectionType::stSelect, true);
}

void TVirtualListBoxW::MouseEnterEvent() {
    _ItemHot = -1;
    _View->viewport()->update();
}

void TVirtualListBoxW::MouseLeaveEvent() {
    _ItemHot = -1;
    _View->viewport()->update();
}

void TVirtualListBoxW::MouseMoveEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers Keys) {
    int32_t Index;
    // The check of Y is needed besides GetItemIndex, whose division rounds towards zero and would
    // take a point just above the client area for the top row. Below, a partly shown row stops at
    // the client's edge.
    if (GetItemIndex(X, Y, false, Index) && Y >= 0 && Y < getClientHeight()) {
        if (Index != _ItemHot) {
            _ItemHot = Index;
            _View->viewport()->update();
        }
    } else if (_ItemHot != -1) {
        _ItemHot = -1;
        _View->viewport()->update();
    }
    // While the button is held, the selection stretches from the anchor to the row under the
    // mouse. ForceFit lets a drag beyond the edge reach rows out of view, and Select then scrolls
    // to them.
    if (_Capture && !(Keys & (Qt::ControlModifier | Qt::ShiftModifier))) {
        GetItemIndex(X, Y, true, Index);
        Select(Index, TSelectionType::stInterval, true);
    }
}

void TVirtualListBoxW::MouseWheelEvent(int32_t, int32_t, Qt::KeyboardModifiers, int32_t ScrollCount) {
    // The two extreme counts stand for a page and are tested first, since subtracting -INT_MAX
    // from a positive top row would overflow. A page is the visible count less 1, so 10 rows when
    // 12 fit. Other positive counts scroll up.
    if (ScrollCount == -INT_MAX)
        setVisibleFirstIndex(_VisibleFirstIndex + getVisibleCount() - 1);
    else if (ScrollCount == INT_MAX)
        setVisibleFirstIndex(_VisibleFirstIndex - getVisibleCount() + 1);
    else
        setVisibleFirstIndex(_VisibleFirstIndex - ScrollCount);
}

void TVirtualListBoxW::LeftButtonDownEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers Keys) {
    const bool Ctrl = Keys & Qt::ControlModifier, Shift = Keys & Qt::ShiftModifier;
    int32_t Index;
    // Has to be asked before SetFocus, since a click that brings the focus is treated differently:
    // on a selected row it keeps the selection and starts no drag.
    if (Focused()) {
        _Capture = true;
        if (GetItemIndex(X, Y, false, Index))
            Select(Index, Ctrl, Shift);
        return;
    }
    BeginNoPaint();
    // Ends the painting pause on every way out, also when a handler raises an exception from
    // SetFocus or Select.
    struct TyEndNoPaint {
        TVirtualListBoxW *Box;
        ~TyEndNoPaint() { Box->EndNoPaint(); }
    } Guard{this};
    SetFocus();
    if (GetItemIndex(X, Y, false, Index) && !getItemSelected(Index)) {
        _Capture = true;
        Select(Index, Ctrl, Shift);
    }
}

void TVirtualListBoxW::LeftButtonUpEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers) {
    _Capture = false;
    int32_t Index;
    if (GetItemIndex(X, Y, false, Index) && OnClick)
        OnClick(this);
}

void TVirtualListBoxW::RightButtonDownEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers Keys) {
    SetFocus();
    int32_t Index;
    // A right click inside the selection leaves it whole, so that it can still serve several rows;
    // on another row it selects that row alone.
    if (GetItemIndex(X, Y, false, Index) && !(Keys & (Qt::ControlModifier | Qt::ShiftModifier)) &&
        !getItemSelected(Index))
        Select(Index, TSelectionType::stSelect, true);
}

void TVirtualListBoxW::VertScrollEvent(uint32_t Pos, uint16_t Code) {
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
        // Limited before the conversion, as a position above INT_MAX would turn negative and
        // scroll to the start.
        setVisibleFirstIndex(int32_t(std::min<uint32_t>(Pos, INT_MAX)));
        break;
    default:
        break;
    }
}

void TVirtualListBoxW::HorzScrollEvent(uint32_t Pos, uint16_t Code) {
    switch (Code) {
    case ScrollLineUp:
        setXOffset(_XOffset - getCanvas()->getFontWidth());
        break;
    case ScrollLineDown:
        setXOffset(_XOffset + getCanvas()->getFontWidth());
        break;
    case ScrollPageUp:
        setXOffset(_XOffset - getClientWidth());
        break;
    case ScrollPageDown:
        setXOffset(_XOffset + getClientWidth());
        break;
    case ScrollThumbTrack:
        setXOffset(int32_t(std::min<uint32_t>(Pos, INT_MAX)));
        break;
    default:
        break;
    }
}

void TVirtualListBoxW::SizeEvent() { UpdateScrollBars(TScrollStyle::ssBoth); }

void TVirtualListBoxW::FontChangedEvent() {
    // The rows were laid out anew for the new height.
    ShowSelection();
    SyncScrollBars();
}

void TVirtualListBoxW::ThemeChangedEvent() {
    TOwnRowsControlW::ThemeChangedEvent();
    QPalette Palette = _View->palette();
    Palette.setColor(QPalette::Base, ToQColor(getColor()));
    // Set only when it differs, which spares the view a palette change event on each theme
    // notification.
    if (Palette != _View->palette())
        _View->setPalette(Palette);
    _View->viewport()->update();
    const bool Dark = ThemeRenderer()->getDarkMode();
    if (Dark == _DarkModeLastSync)
        return;
    _DarkModeLastSync = Dark;
    ThemeRenderer()->SetWindowTheme(this, QStringLiteral("EXPLORER"), QString());
}

// ---------------------------------------------------------------------------
// Painting

void TVirtualListBoxW::PaintOwnRow(QPainter *DC, const QRect &Rect, int32_t Row) {
    if (Row < 0 || Row >= getItemCount())
        return;
    const Ref<IxCanvas> Canvas = getPaintCanvas();
    // Leads the canvas's drawing to the painter of the running paint event for as long as this
    // object lives.
    TxCanvasPaint Paint(Canvas.get(), TxGDIs(), true, DC);
    const int32_t Height = getItemHeight(), ClientWidth = getClientWidth();
    // With an image width of 16 and no offset, the icon is at 2, the background starts at 18 and
    // the text at 20. The icon thus stands outside the selection colour. All three move left by
    // the horizontal offset, so only the top of the given rectangle is used.
    const int32_t BackgroundLeft = _Images ? _Images->getWidth() + 2 - _XOffset : -_XOffset;
    const int32_t IconLeft = 2 - _XOffset;
    const int32_t TextLeft = _Images ? _Images->getWidth() + 4 - _XOffset : 2 - _XOffset;
    const int32_t CharHeight = getCanvasCharHeight();
    const int32_t TextTop = (Height - CharHeight) / 2;
    const int32_t Y = Rect.top();

    TColor Background, Text;
    // The order gives the priority: a selected row keeps its selection colours under the mouse,
    // and the hot colours show only on unselected rows.
    if (getItemSelected(Row) && Focused()) {
        Background = getFocusedSelectionBackgroundColor();
        Text = getFocusedSelectionTextColor();
    } else if (getItemSelected(Row)) {
        Background = getUnfocusedSelectionBackgroundColor();
        Text = getUnfocusedSelectionTextColor();
    } else if (Row == _ItemHot) {
        Background = getHotBackgroundColor();
        Text = getHotTextColor();
    } else {
        Background = getNormalBackgroundColor();
        Text = getNormalTextColor();
    }
    // Set before the background and text are drawn, because the default background, a drawing
    // handler and the background text painter all take their colours from the canvas.
    Canvas->getBrush()->setColor(Background);
    Canvas->getPen()->setColor(Background);
    Canvas->getFont()->setColor(Text);

    const TyRect RowRect{BackgroundLeft, Y, ClientWidth, Y + Height};
    if (OnDrawItemBackground)
        OnDrawItemBackground(this, Canvas, RowRect, Row);
    else
        Canvas->DrawRect(RowRect);

    if (_Images) {
        TCanvasAdapter Adapter(Canvas);
        _Images->Draw(Adapter.getPainter(), IconLeft, Y + TextTop, ItemRow(Row).ImageIndex, true);
    }

    const QString ItemText = ItemRow(Row).Text;
    if (OnDrawItemText) {
        OnDrawItemText(this, Canvas, TextLeft, Y + TextTop + 1, Row, ItemText);
    } else if (!ItemText.isEmpty()) {
        _TextPainters->DrawText(Canvas, CharHeight - getCanvasCharHeightExtra(), TyPoint{TextLeft, Y + TextTop},
                                ItemText.constData(), int32_t(ItemText.size()), 0,
                                TyRect{TextLeft, Y + TextTop, ClientWidth, Y + TextTop + Height});
    }

    // Drawn last so that neither background nor text covers it. The focused row need not be
    // selected, for instance after Ctrl with an arrow key.
    if (_DrawFocusRect && !(getUIStates() & TyUIState::usHideFocus) && Focused() && Row == _ItemFocused)
        Canvas->DrawFocusRect(RowRect);
}
