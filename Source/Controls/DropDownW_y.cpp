/*
 * Keeps a list of items, shows them as rows in a frameless window and reports what the user picks.
 * DropDown sizes the window, closes another list that is still open and installs an
 * application-wide event filter; RollUp undoes this and reports an index to its caller's handler.
 * At most one list is dropped at a time, and two static slots hold that list and its filter.
 * Wheel, drag and scroll bar all end in setFirstVisibleItem, which clamps the first row and brings
 * the bar in line. Painting and hit testing share ClientRect and the line height, so the two must
 * change together.
 */
#include "Controls/DropDownW_y.h"

#include "Collections/StringCompareUserInterfaceOnly_y.h"
#include "Controls/NoFlicker_y.h"
#include "Drawing/ThemeColors_y.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <climits>

// The stand-in for the system's mouse hook while a list is dropped: a press
// outside the list closes it and goes no further, a drag past its edges
// scrolls it, a wheel turn anywhere scrolls it too.
class TyDropDownWMouseHook : public QObject {
public:
    explicit TyDropDownWMouseHook(TDropDownW *List) : _List(List) { qApp->installEventFilter(this); }
    ~TyDropDownWMouseHook() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override {
        // The QPointer turns null when the list is destroyed, so the filter then lets events
        // through untouched.
        if (!_List || !_List->getDropped())
            return false;
        switch (Event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto *Mouse = static_cast<QMouseEvent *>(Event);
            if (_List->frameGeometry().contains(Mouse->globalPosition().toPoint()))
                return false;
            // RollUp deletes this very hook through HookSlot, so nothing after the call may touch
            // a member.
            _List->RollUp(-1);
            return true;
        }
        case QEvent::MouseMove: {
            auto *Mouse = static_cast<QMouseEvent *>(Event);
            if (!(Mouse->buttons() & Qt::LeftButton))
                return false;
            // Only the height counts: each move event above or below the window scrolls by one
            // line, however far away the pointer is. Moves level with the window pass on to their
            // target.
            const int32_t Y = _List->mapFromGlobal(Mouse->globalPosition().toPoint()).y();
            if (Y < 0)
                _List->Scroll(-1);
            else if (Y >= _List->height())
                _List->Scroll(1);
            else
                return false;
            return true;
        }
        case QEvent::Wheel:
            // The list and its scroll bar handle their own wheel events, so forwarding those as
            // well would scroll twice. The widget test also skips the native window objects, which
            // Qt sends the same turn before the widget gets it.
            if (Watched != _List && Watched->isWidgetType() && !_List->isAncestorOf(static_cast<QWidget *>(Watched)))
                _List->wheelEvent(static_cast<QWheelEvent *>(Event));
            return false;
        default:
            return false;
        }
    }

private:
    QPointer<TDropDownW> _List;
};

namespace {

// The one list that is dropped in the whole application. A function-local static, so it is built
// on first use.
QPointer<TDropDownW> &DroppedSlot() {
    static QPointer<TDropDownW> Slot;
    return Slot;
}

// A plain owning pointer: whoever deletes the hook must also reset it or replace it at once, as
// DropDown, RollUp and the destructor do.
TyDropDownWMouseHook *&HookSlot() {
    static TyDropDownWMouseHook *Hook = nullptr;
    return Hook;
}

} // namespace

TDropDownW::TDropDownW(QWidget *Owner) : TWinControlW(Owner) {
    // A window of its own above the others that never takes the focus.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                   Qt::X11BypassWindowManagerHint);
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    setFocusPolicy(Qt::NoFocus);
    FollowThemePalette(this);
    _ScrollBar = new QScrollBar(Qt::Vertical, this);
    _ScrollBar->setFocusPolicy(Qt::NoFocus);
    _ScrollBar->hide();
    // Every change the user makes to the bar, by arrow, page or thumb, arrives here as an absolute
    // position, hence the one thumb code. The flag mutes changes that UpdateVerticalScrollbar
    // makes itself.
    connect(_ScrollBar, &QScrollBar::valueChanged, this, [this](int Value) {
        if (!_SyncingScrollBar)
            VertScrollEvent(uint32_t(Value), ScrollThumbTrack);
    });
    hide();
}

TDropDownW::~TDropDownW() {
    // A list destroyed while dropped must take its application filter with it. OnRollUp is not
    // called on this path.
    if (DroppedSlot() == this) {
        delete HookSlot();
        HookSlot() = nullptr;
        DroppedSlot() = nullptr;
    }
}

TDropDownW *TDropDownW::DroppedList() { return DroppedSlot(); }

// ---------------------------------------------------------------------------
// Items

void TDropDownW::Add(TFontStyles FontStyles, int32_t ImageIndex, const QString &Line, const Ref<IyObject> &Obj) {
    Insert(getCount(), FontStyles, ImageIndex, Line, Obj);
}

void TDropDownW::Insert(int32_t Index, TFontStyles FontStyles, int32_t ImageIndex, const QString &Line,
                        const Ref<IyObject> &Obj) {
    if (Index < 0)
        Index = getCount();
    Q_ASSERT(Index <= getCount());
    _Items.insert(_Items.begin() + Index, TDropDownWItem{FontStyles, ImageIndex, Line, Obj});
    // The hover stays on its item.
    if (_HoverIndex >= Index)
        ++_HoverIndex;
    // Setting the same value again clamps it to the new count and refreshes the range of the
    // scroll bar.
    setFirstVisibleItem(_FirstVisibleItem);
    update();
}

void TDropDownW::Remove(int32_t Index) {
    Q_ASSERT(Index >= 0 && Index < getCount());
    // The item goes first, so the hover test below sees the new count. With hover 3 of four items,
    // removing item 1 or item 3 gives 2; removing a sole hovered item gives -1.
    _Items.erase(_Items.begin() + Index);
    // The hover keeps its item, or, when that one went, the place it had,
    // within the items left.
    if (_HoverIndex > Index || _HoverIndex >= getCount())
        --_HoverIndex;
    setFirstVisibleItem(_FirstVisibleItem);
    update();
}

void TDropDownW::Clear() {
    // The hover goes while the items still exist, so an OnSelect handler that runs here can still
    // read them.
    setHoverIndex(-1);
    _Items.clear();
    setFirstVisibleItem(0);
    update();
}

// True means the point lies in the client area, not that an item is there: below the last row Item
// can reach or pass the count, so callers must check it.
bool TDropDownW::FindItem(int32_t X, int32_t Y, int32_t &Item) {
    const QRect Client = ClientRect();
    if (!Client.contains(X, Y)) {
        Item = -1;
        return false;
    }
    // With top 1, line height 20 and first row 3, Y = 45 gives 44 / 20 + 3 = 5. The lower bound of
    // 1 keeps the division off zero.
    Item = (Y - Client.top()) / std::max(1, getLineHeight()) + _FirstVisibleItem;
    return true;
}

int32_t TDropDownW::IndexOfFontStyles(TFontStyles FontStyles) {
    for (size_t I = 0; I < _Items.size(); ++I)
        if (_Items[I].FontStyles == FontStyles)
            return int32_t(I);
    return -1;
}

int32_t TDropDownW::IndexOfImageIndex(int32_t ImageIndex) {
    for (size_t I = 0; I < _Items.size(); ++I)
        if (_Items[I].ImageIndex == ImageIndex)
            return int32_t(I);
    return -1;
}

int32_t TDropDownW::IndexOfLine(const QString &Line) {
    for (size_t I = 0; I < _Items.size(); ++I)
        if (_Items[I].Line.size() == Line.size() &&
            CyStringCompareUserInterfaceOnly::SameTextIgnoreCase(_Items[I].Line, Line))
            return int32_t(I);
    return -1;
}

// Items without an object are passed over, so a null Obj does not find them.
int32_t TDropDownW::IndexOfObject(const Ref<IyObject> &Obj) {
    for (size_t I = 0; I < _Items.size(); ++I)
        if (_Items[I].Obj && _Items[I].Obj->IsSameAsObject(Obj))
            return int32_t(I);
    return -1;
}

// Like the other indexed getters, takes -1 for no item and answers with a default, so the hover
// index can be passed straight in. Any other index out of range makes at() throw.
TFontStyles TDropDownW::getFontStyles(int32_t Index) const {
    return Index == -1 ? TFontStyles() : _Items.at(size_t(Index)).FontStyles;
}

// The indexed setters have no case for -1: it becomes a huge size_t and at() throws.
void TDropDownW::setFontStyles(int32_t Index, TFontStyles Value) {
    _Items.at(size_t(Index)).FontStyles = Value;
    update();
}

int32_t TDropDownW::getImageIndexes(int32_t Index) const {
    return Index == -1 ? -1 : _Items.at(size_t(Index)).ImageIndex;
}

void TDropDownW::setImageIndexes(int32_t Index, int32_t Value) {
    _Items.at(size_t(Index)).ImageIndex = Value;
    update();
}

QString TDropDownW::getLines(int32_t Index) const { return Index == -1 ? QString() : _Items.at(size_t(Index)).Line; }

void TDropDownW::setLines(int32_t Index, const QString &Value) {
    _Items.at(size_t(Index)).Line = Value;
    update();
}

Ref<IyObject> TDropDownW::getObjects(int32_t Index) const {
    return Index == -1 ? Ref<IyObject>() : _Items.at(size_t(Index)).Obj;
}

void TDropDownW::setObjects(int32_t Index, const Ref<IyObject> &Value) {
    _Items.at(size_t(Index)).Obj = Value;
    update();
}

void TDropDownW::setHoverIndex(int32_t Value) {
    // For an empty list the upper bound is -1 as well, so the result can only be -1.
    Value = std::clamp(Value, -1, getCount() - 1);
    // OnSelect runs only on a real change, so mouse moves within one row do not repeat it.
    if (Value == _HoverIndex)
        return;
    _HoverIndex = Value;
    update();
    if (OnSelect)
        OnSelect(this);
}

void TDropDownW::setImages(TCustomImageListW *Value) {
    if (Value == _Images)
        return;
    // The old image list may live on elsewhere; its changes must no longer repaint this one.
    if (_Images)
        disconnect(_Images, nullptr, this, nullptr);
    _Images = Value;
    if (_Images)
        connect(_Images, &TCustomImageListW::Changed, this, qOverload<>(&QWidget::update));
    update();
}

int32_t TDropDownW::getLineHeight() {
    const int32_t H = getCanvasCharHeight();
    return _Images ? std::max(H, _Images->getHeight()) : H;
}

// A _DropDownCount of 0 or less sets no limit. With a limit of 8, twelve items give 8 and three
// items give 3.
int32_t TDropDownW::getVisibleItemsCount() const {
    return _DropDownCount <= 0 ? getCount() : std::min(getCount(), _DropDownCount);
}

// Not clipped: a row scrolled off the top gets a rectangle above the client area. With top 1,
// height 20 and first row 3, item 5 starts at 41.
QRect TDropDownW::getItemRect(int32_t Index) {
    const QRect Client = ClientRect();
    const int32_t H = getLineHeight();
    return QRect(Client.left(), Client.top() + H * (Index - _FirstVisibleItem), Client.width(), H);
}

void TDropDownW::setFirstVisibleItem(int32_t Value) {
    // Keeps the last page full: with 12 items and 8 visible, the first row stops at 4. The second
    // bound then catches negative values, such as a scroll up from the top.
    Value = std::min(Value, getCount() - getVisibleItemsCount());
    Value = std::max(Value, 0);
    _FirstVisibleItem = Value;
    update();
    UpdateVerticalScrollbar();
}

// A line a,b comes out as "a,b" in quotes, and say "x" as "say ""x""". Other lines go in
// unchanged.
QString TDropDownW::getDelimitedText() const {
    QString Result;
    const QChar Quote = u'"';
    for (size_t I = 0; I < _Items.size(); ++I) {
        if (I > 0)
            Result += _Delimiter;
        const QString &Line = _Items[I].Line;
        if (Line.contains(_Delimiter) || Line.contains(Quote))
            Result += Quote + QString(Line).replace(Quote, QStringLiteral("\"\"")) + Quote;
        else
            Result += Line;
    }
    return Result;
}

// Each round stores one line before it tests for the end, so an empty text gives one empty line
// and a text ending in the delimiter gives an empty last line.
void TDropDownW::setDelimitedText(const QString &Value) {
    _Items.clear();
    const QChar Quote = u'"';
    qsizetype I = 0;
    for (;;) {
        QString Line;
        if (I < Value.size() && Value[I] == Quote) {
            // A quoted line runs to its closing quote; "" is one quote.
            ++I;
            while (I < Value.size()) {
                if (Value[I] == Quote) {
                    if (I + 1 < Value.size() && Value[I + 1] == Quote) {
                        Line += Quote;
                        I += 2;
                        continue;
                    }
                    ++I;
                    break;
                }
                Line += Value[I++];
            }
        }
        // Also runs after a closing quote: what stands between it and the next delimiter is added
        // to the line, so "a"b reads as ab.
        while (I < Value.size() && Value[I] != _Delimiter)
            Line += Value[I++];
        _Items.push_back(TDropDownWItem{TFontStyles(), -1, Line, nullptr});
        if (I >= Value.size())
            break;
        ++I;
    }
    // Cut down directly and not through setHoverIndex, so OnSelect does not run here.
    _HoverIndex = std::min(_HoverIndex, getCount() - 1);
    _FirstVisibleItem = std::clamp(_FirstVisibleItem, 0, std::max(0, getCount() - getVisibleItemsCount()));
}

// ---------------------------------------------------------------------------
// Dropping down and rolling up

void TDropDownW::DropDown() {
    if (_Dropped)
        return;
    // Set before anything else, so that a handler that calls DropDown again returns at once.
    _Dropped = true;
    // The 2 is the one-pixel border above and below: 8 rows of 20 make 162. An empty list still
    // gets the height of one row.
    resize(width(), std::max(1, getVisibleItemsCount()) * getLineHeight() + 2);
    // The other list must roll up before the slot is taken, since RollUp frees the slot and the
    // hook only when the slot still names that list.
    if (DroppedSlot() && DroppedSlot() != this)
        DroppedSlot()->RollUp(-1);
    DroppedSlot() = this;
    delete HookSlot();
    HookSlot() = new TyDropDownWMouseHook(this);
    // Follows the resize, because the bar takes its place from the window's current rectangle.
    UpdateVerticalScrollbar();
    ThemeRenderer()->SetWindowTheme(this, QStringLiteral("EXPLORER"), QString());
    show();
    raise();
    if (OnDropDown)
        OnDropDown(this);
}

// HoverIndex is only handed on to OnRollUp: -1 when a press outside or another list closes this
// one, the hover item on a release inside.
void TDropDownW::RollUp(int32_t HoverIndex) {
    if (!_Dropped)
        return;
    // Cleared first, so a second call from within hide or a handler does nothing and OnRollUp runs
    // once per drop.
    _Dropped = false;
    QWidget *Parent = parentWidget();
    if (Parent)
        BeginNoRedraw(Parent);
    // Lets the parent repaint again on leaving the method, after OnRollUp, so the closing and the
    // handler's changes show together.
    const auto Done = qScopeGuard([Parent] {
        if (Parent)
            EndNoRedraw(Parent);
    });
    if (DroppedSlot() == this) {
        delete HookSlot();
        HookSlot() = nullptr;
        DroppedSlot() = nullptr;
    }
    hide();
    if (OnRollUp)
        OnRollUp(this, HoverIndex);
}

bool TDropDownW::UpdateVerticalScrollbar() {
    const QRect Inner = rect().adjusted(1, 1, -1, -1);
    if (getCount() <= getVisibleItemsCount()) {
        _ScrollBar->hide();
        return false;
    }
    const int32_t W = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // QRect's right edge is inclusive, hence the + 1: with right 98 and width 17 the bar covers 82
    // to 98.
    _ScrollBar->setGeometry(Inner.right() - W + 1, Inner.top(), W, Inner.height());
    // setRange can move the bar's value and emit valueChanged before setValue runs; without the
    // flag that would come back as a scroll and overwrite _FirstVisibleItem.
    _SyncingScrollBar = true;
    _ScrollBar->setRange(0, getCount() - getVisibleItemsCount());
    _ScrollBar->setPageStep(getVisibleItemsCount());
    _ScrollBar->setValue(_FirstVisibleItem);
    _SyncingScrollBar = false;
    _ScrollBar->show();
    return true;
}

QRect TDropDownW::ClientRect() {
    QRect Inner = rect().adjusted(1, 1, -1, -1);
    // isHidden tells whether the bar itself was hidden, while isVisible would also be false as
    // long as the list window is not shown yet.
    if (!_ScrollBar->isHidden())
        Inner.setRight(_ScrollBar->geometry().left() - 1);
    return Inner;
}

// ---------------------------------------------------------------------------
// Mouse and scroll bar

void TDropDownW::MouseMoveEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers) {
    int32_t Item = -1;
    // Over blank space below the last item the hover stays where it was.
    if (FindItem(X, Y, Item) && Item < getCount())
        setHoverIndex(Item);
}

void TDropDownW::LeftButtonUpEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers) {
    if (ClientRect().contains(X, Y))
        RollUp(_HoverIndex);
}

void TDropDownW::wheelEvent(QWheelEvent *Event) {
    const int32_t Delta = Event->angleDelta().y();
    const int32_t Lines = QApplication::wheelScrollLines();
    // Qt reports 120 for one notch, so with 3 lines per notch a turn of -120 gives -3. Negative
    // Lines stands for a whole page, which plus or minus INT_MAX carries on to MouseWheelEvent.
    const int32_t Count = Lines < 0 ? (Delta < 0 ? -INT_MAX : INT_MAX) : Delta * Lines / 120;
    if (Count != 0)
        MouseWheelEvent(0, 0, Event->modifiers(), Count);
    Event->accept();
}

void TDropDownW::MouseWheelEvent(int32_t, int32_t, Qt::KeyboardModifiers Keys, int32_t ScrollCount) {
    if (Keys & Qt::ControlModifier)
        return;
    // A page is one row short of the visible count, so one row stays in view as a link. It also
    // replaces INT_MAX before Scroll adds it to the first row, which could overflow.
    const int32_t Page = getVisibleItemsCount() - 1;
    if (ScrollCount < 0)
        Scroll(ScrollCount == -INT_MAX ? Page : -ScrollCount);
    else
        Scroll(ScrollCount == INT_MAX ? -Page : -ScrollCount);
}

// Pos counts only for the thumb code, as an absolute first row; the other codes move relative to
// the current one.
void TDropDownW::VertScrollEvent(uint32_t Pos, uint16_t Code) {
    const int32_t Page = getVisibleItemsCount() - 1;
    switch (Code) {
    case ScrollLineUp:
        Scroll(-1);
        break;
    case ScrollLineDown:
        Scroll(1);
        break;
    case ScrollPageUp:
        Scroll(-Page);
        break;
    case ScrollPageDown:
        Scroll(Page);
        break;
    case ScrollThumbTrack:
        setFirstVisibleItem(int32_t(Pos));
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// Painting

void TDropDownW::PaintBGEvent() {
    const Ref<IxCanvas> Canvas = getCanvas();
    const TyThemeColors &Colors = Theme();
    Canvas->getBrush()->setColor(Colors.Highlight);
    Canvas->getPen()->setColor(Colors.Highlight);
    // The highlight fills the whole window and the background then covers all but the outermost
    // pixel, which leaves the border that ClientRect leaves out.
    Canvas->DrawRect(TyRect{0, 0, width(), height()});
    Canvas->getBrush()->setColor(Colors.XXXBackground);
    Canvas->getPen()->setColor(Colors.XXXBackground);
    Canvas->DrawRect(TyRect{1, 1, width() - 1, height() - 1});
}

void TDropDownW::PaintFGEvent() {
    const Ref<IxCanvas> Canvas = getCanvas();
    const QRect Client = ClientRect();
    // The hover bar starts to the right of the icon: for icons 16 wide it begins at 21, while the
    // icon covers 4 to 19.
    const int32_t HighlightX = _Images ? _Images->getWidth() + 5 : 0;
    const int32_t TextX = _Images ? _LeftTextMargin + _Images->getWidth() + 4 : _LeftTextMargin;
    const TColor NormalText = getEmbedded() ? Canvas->getFont()->getColor() : getNormalTextColor();
    const TColor HoverText = getEmbedded() ? NormalText : getFocusedSelectionTextColor();
    const int32_t CharHeight = getCanvasCharHeight();
    QPainter *DC = Canvas->getDC();
    if (DC) {
        DC->save();
        // Keeps long lines from running over the border and the scroll bar.
        DC->setClipRect(Client);
    }
    const auto Restore = qScopeGuard([DC] {
        if (DC)
            DC->restore();
    });
    // Only rows that hold an item are painted.
    const int32_t Last = std::min(getCount() - 1, getLastVisibleItem());
    for (int32_t I = std::max(0, _FirstVisibleItem); I <= Last; ++I) {
        const QRect R = getItemRect(I);
        TColor Text = NormalText;
        if (I == _HoverIndex) {
            const TColor BG = getFocusedSelectionBackgroundColor();
            Canvas->getBrush()->setColor(BG);
            Canvas->getPen()->setColor(BG);
            // The + 1 turns QRect's inclusive right and bottom edges into the exclusive ones used
            // for drawing here.
            Canvas->DrawRect(TyRect{R.left() + HighlightX, R.top(), R.right() + 1, R.bottom() + 1});
            if (!(getUIStates() & TyUIState::usHideFocus) && _Options.contains(TDropDownOption::ddoShowFocusRect))
                Canvas->DrawFocusRect(TyRect{R.left() + HighlightX, R.top(), R.right() + 1, R.bottom() + 1});
            if (getUseSelectionTextColor())
                Text = HoverText;
        }
        const TDropDownWItem &Item = _Items[size_t(I)];
        Canvas->getFont()->setColor(Text);
        Canvas->getFont()->setStyle(Item.FontStyles);
        // Centres the text in a row that a tall icon may have stretched: height 20 and characters
        // of 14 leave 3 above.
        Canvas->DrawText(TyPoint{R.left() + TextX, R.top() + (R.height() - CharHeight) / 2}, Item.Line.constData(),
                         int32_t(Item.Line.size()), 0);
        if (_Images && DC)
            _Images->Draw(DC, R.left() + 4, R.top() + (R.height() - _Images->getHeight()) / 2, Item.ImageIndex, true);
    }
}
