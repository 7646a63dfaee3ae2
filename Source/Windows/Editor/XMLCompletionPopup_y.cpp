/*
 * Shows the completion list and, beside it, a note on the selected row. Rows are added through an
 * item collection that stores them in the popup itself; Layout then takes the editor's font, sorts
 * if asked, measures the columns and sizes the window, and Show places it at the given rectangle.
 * Layout must run before Show, since it supplies the editor and the size. While shown, the popup
 * filters the application's events so that a press elsewhere closes it. Hide empties the list, so
 * the selection must be read before it.
 */
#include "Windows/Editor/XMLCompletionPopup_y.h"

#include "Coloring/ColorManager_y.h"
#include "Windows/Editor/EditorCMD_xT.h"
#include "Windows/Editor/Editor_xT.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextOption>
#include <QWheelEvent>

#include <algorithm>
#include <optional>

namespace {

class TyPopupItem : public CyObject, public virtual IyPopupItem {
public:
    TyPopupItem(const QString &C0, const QString &C1, const QString &C2, TColor K0, TColor K1, TColor K2,
                TyPopupUse Use)
        : _CaptionWs{C0, C1, C2}, _Colors{K0, K1, K2}, _Use(Use) {}
    QString getCaptionW(int32_t SubItem) override {
        // The provider runs on the first read of column 2 and its result is kept, so a costly note
        // is made once and just for rows where it is asked for. If it throws, it stays set and the
        // next read tries again.
        if (SubItem == 2 && _Provider) {
            _CaptionWs[2] = _Provider();
            _Provider = nullptr;
        }
        return _CaptionWs[Index(SubItem)];
    }
    void setCaptionW(int32_t SubItem, const QString &CaptionW) override {
        // A caption set by hand drops the provider, which would otherwise overwrite it at the next
        // read.
        if (SubItem == 2)
            _Provider = nullptr;
        _CaptionWs[Index(SubItem)] = CaptionW;
    }
    void setCaptionW2Provider(std::function<QString()> Provider) override { _Provider = std::move(Provider); }
    TColor getColors(int32_t SubItem) override { return _Colors[Index(SubItem)]; }
    void setColors(int32_t SubItem, TColor Color) override { _Colors[Index(SubItem)] = Color; }
    TyPopupUse getUse() override { return _Use; }
    void setUse(TyPopupUse Use) override { _Use = Use; }
    Ref<IxObject> getInsertion() override { return _Insertion; }
    void setInsertion(const Ref<IxObject> &Insertion) override { _Insertion = Insertion; }

private:
    static size_t Index(int32_t SubItem) { return size_t(std::clamp(SubItem, 0, 2)); }
    std::array<QString, 3> _CaptionWs;
    std::array<TColor, 3> _Colors;
    TyPopupUse _Use;
    std::function<QString()> _Provider;
    Ref<IxObject> _Insertion;
};

Ref<IyColorManagerGroup> GroupB() { return ColorManager()->getGroups(TyColorGroup::colGroupB); }

// Rank of a caption's group: plain names first, "_" rows last.
int GroupOf(const QString &A) {
    if (A.startsWith(u'_'))
        return 6;
    if (A.startsWith(u'#'))
        return 5;
    if (A.startsWith(QStringLiteral("![")))
        return 4;
    if (A.startsWith(QStringLiteral("!-")))
        return 3;
    if (A.startsWith(u'/'))
        return 2;
    // The colon is tested last, so "/a:b" stays in group 2 while "a:b" is in group 1.
    return A.contains(u':') ? 1 : 0;
}

} // namespace

// Group rank wins over spelling, so "b" comes before "/a" (0 against 2). Within a group the
// comparison goes by character code, which puts "Zed" before "apple".
int ComparePopupItems(const QString &A, const QString &B) {
    const int a = GroupOf(A), b = GroupOf(B);
    if (a != b)
        return a < b ? -1 : 1;
    return A.compare(B, Qt::CaseSensitive);
}

// ---------------------------------------------------------------------------

class TyPopupItems : public CyObject, public virtual IyPopupItems {
public:
    // Holds no rows of its own and works on the popup's fields through a plain pointer, so it must
    // not be used after the popup is gone.
    explicit TyPopupItems(TyPopup *Popup) : _Popup(Popup) {}
    Ref<IyPopupItem> Add(const QString &Caption0, const QString &Caption1, const QString &Caption2, TColor Color0,
                         TColor Color1, TColor Color2, TyPopupUse Use) override {
        Ref<IyPopupItem> item = New<TyPopupItem>(Caption0, Caption1, Caption2, Color0, Color1, Color2, Use);
        _Popup->_Rows.push_back({item});
        _Popup->Changed();
        return item;
    }
    void Clear() override {
        _Popup->_Rows.clear();
        // Selection and scroll position are reset with the rows, or they would point into a list
        // that is now empty.
        _Popup->_ItemIndex = -1;
        _Popup->_FirstVisibleItem = 0;
        _Popup->Changed();
    }
    void BeginUpdate() override { _Popup->BeginUpdate(); }
    void EndUpdate() override { _Popup->EndUpdate(); }
    int32_t getCount() override { return int32_t(_Popup->_Rows.size()); }
    Ref<IyPopupItem> getItems(int32_t Index) override {
        if (Index < 0 || Index >= getCount())
            return nullptr;
        return _Popup->_Rows[size_t(Index)].Item;
    }
    Ref<IyPopupItem> getSelected() override { return getItems(_Popup->_ItemIndex); }

private:
    TyPopup *_Popup;
};

TyPopup::TyPopup(QWidget *Owner)
    : QWidget(Owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setObjectName(QStringLiteral("CompletionPopup"));
    _PopupItems = New<TyPopupItems>(this);
    _ScrollBar = new QScrollBar(Qt::Vertical, this);
    _ScrollBar->setFocusPolicy(Qt::NoFocus);
    _ScrollBar->hide();
    // Follows the user's moves of the scroll bar. UpdateVerticalScrollbar blocks this signal when
    // it sets the value itself, so the two do not call each other in a loop.
    connect(_ScrollBar, &QScrollBar::valueChanged, this, [this](int Value) {
        if (Value != _FirstVisibleItem)
            setFirstVisibleItem(Value);
    });
    // The row height is known from the start, so that selection, paging and
    // hit tests work before the first layout.
    SetFont(QApplication::font());
}

TyPopup::~TyPopup() { SetFilterInstalled(false); }

void TyPopup::SetFont(const QFont &Font) {
    setFont(Font);
    const QFontMetrics m(Font);
    // The two extra pixels leave one above and one below the text; the minimum of 1 keeps the
    // divisions by the row height valid.
    _CharHeight = std::max(1, m.height() + 2);
    _CharAscent = m.ascent();
    _MarginLeft = _MarginMiddle = _MarginRight = std::max(1, m.horizontalAdvance(u' '));
}

QFont TyPopup::FontOf(TyPopupUse Use) const {
    QFont f = font();
    if (Use == TyPopupUse::usageMandatory)
        f.setBold(true);
    if (Use == TyPopupUse::usageDefault)
        f.setUnderline(true);
    return f;
}

Ref<IyPopupItems> TyPopup::getPopupItems() { return _PopupItems; }

void TyPopup::BeginUpdate() { ++_UpdateCount; }

void TyPopup::EndUpdate() {
    // Nested updates repaint once, at the outermost EndUpdate; a call without a matching
    // BeginUpdate does nothing.
    if (_UpdateCount > 0 && --_UpdateCount == 0)
        update();
}

void TyPopup::Changed() {
    if (_UpdateCount == 0)
        update();
}

void TyPopup::SortRows() {
    // Rows with equal captions keep their order. The selected index is a position and does not
    // follow its row, so select after sorting.
    std::stable_sort(_Rows.begin(), _Rows.end(), [](const TyRow &A, const TyRow &B) {
        return ComparePopupItems(A.Item->getCaptionW(0), B.Item->getCaptionW(0)) < 0;
    });
}

bool TyPopup::getHasScrollBar() const { return _Rows.size() > size_t(MaxVisibleRows); }

bool TyPopup::UpdateVerticalScrollbar() {
    const int32_t n = int32_t(_Rows.size());
    if (n <= MaxVisibleRows) {
        _ScrollBar->hide();
        return false;
    }
    const QSignalBlocker block(_ScrollBar);
    _ScrollBar->setRange(0, n - MaxVisibleRows);
    _ScrollBar->setPageStep(MaxVisibleRows);
    _ScrollBar->setValue(_FirstVisibleItem);
    _ScrollBar->setGeometry(width() - 1 - _ScrollBar->sizeHint().width(), 1, _ScrollBar->sizeHint().width(),
                            std::max(0, height() - 2));
    _ScrollBar->show();
    return true;
}

// The font comes first because widths and row height depend on it, and the resize comes before the
// scroll position is clamped because the number of visible rows is read from the window height.
void TyPopup::Layout(TxEditor *Editor, bool Sort, int32_t PopupColumnsVisibleCount) {
    _Editor = Editor;
    _PopupColumnsVisibleCount = std::clamp(PopupColumnsVisibleCount, 0, 3);
    if (Editor) {
        const QFont f = Editor->getHintFont();
        if (f != font())
            SetFont(f);
    }
    if (Sort)
        SortRows();
    // One metrics object per font style: made once, not once a row.
    std::array<std::optional<QFontMetrics>, 5> metrics;
    const auto measure = [&](TyPopupUse Use, const QString &Caption) {
        // The use serves as the array index, so its values must stay below 5.
        std::optional<QFontMetrics> &m = metrics[size_t(Use)];
        if (!m)
            m.emplace(FontOf(Use));
        return m->horizontalAdvance(Caption);
    };
    for (int32_t i = 0; i < 3; ++i) {
        int32_t w = 0;
        // Hidden columns get width 0 and their captions are not read, which keeps the providers of
        // column 2 from running here while fewer than three columns are shown.
        if (i < _PopupColumnsVisibleCount)
            for (const TyRow &row : _Rows) {
                const QString caption = row.Item->getCaptionW(i);
                if (!caption.isEmpty())
                    w = std::max(w, measure(row.Item->getUse(), caption));
            }
        _PopupColumns[size_t(i)].ColumnWidth = w;
        _PopupColumns[size_t(i)].Margin = i == 0 ? _MarginLeft : (w != 0 ? _MarginMiddle : 0);
    }
    // The 2 is the one-pixel frame on both sides. With margins of 4 and column widths 100, 0 and 0
    // the sum is 4 + 2 + 4 + 100 = 110, as empty later columns take no margin.
    int32_t w = _MarginRight + 2;
    for (const TyColumn &c : _PopupColumns)
        w += c.Margin + c.ColumnWidth;
    const int32_t rows = std::min<int32_t>(int32_t(_Rows.size()), MaxVisibleRows);
    const int32_t h = 2 + rows * _CharHeight;
    if (getHasScrollBar())
        w += _ScrollBar->sizeHint().width();
    resize(w, h);
    setFirstVisibleItem(_FirstVisibleItem);
    // While _X and _Y are both -1 the list has no anchor and is not moved. A list that opens
    // upwards is raised by its height, so its lower edge stays put when the row count changes.
    if (_X != -1 || _Y != -1)
        move(_X + _XOffset, _DropDown ? _Y + _YOffset : _Y + _YOffset - h);
    UpdateVerticalScrollbar();
    update();
}

void TyPopup::LayoutOffset(int32_t XOffset, int32_t YOffset) {
    _XOffset = XOffset;
    _YOffset = YOffset;
}

void TyPopup::Show(const TRect &LTRB) {
    if (isVisible())
        return;
    QPoint topLeft(LTRB.Left, LTRB.Top), bottomRight(LTRB.Right, LTRB.Bottom);
    QScreen *screen = QGuiApplication::primaryScreen();
    // The rectangle is in the editor's coordinates once Layout has stored an editor; without one
    // it is used as screen coordinates.
    if (_Editor) {
        topLeft = _Editor->mapToGlobal(topLeft);
        bottomRight = _Editor->mapToGlobal(bottomRight);
        if (QScreen *s = QGuiApplication::screenAt(topLeft))
            screen = s;
    }
    const QRect desk = screen ? screen->virtualGeometry() : QRect(0, 0, 1 << 16, 1 << 16);
    const int32_t w = width(), h = height();
    // With the desktop ending at 1920, a width of 300 and an anchor at 1800 the left edge becomes
    // min(1800, 1620) = 1620. A list wider than the desktop starts at the desktop's left edge.
    _X = std::max(desk.left(), std::min(bottomRight.x(), desk.right() + 1 - w));
    // Opens below the rectangle if it fits, else above: with the desktop ending at 1080, a bottom
    // of 1000 and a height of 200 would reach 1200, so the list ends at the rectangle's top.
    if (bottomRight.y() + h > desk.bottom() + 1) {
        _Y = topLeft.y();
        _DropDown = false;
    } else {
        _Y = bottomRight.y();
        _DropDown = true;
    }
    _WheelDeltaTotal = 0;
    move(_X + _XOffset, _DropDown ? _Y + _YOffset : _Y + _YOffset - h);
    show();
    SetFilterInstalled(true);
    TyAnnotationPopup *annotation = GetAnnotationPopup();
    // Position sets the note's font, so it must precede setTextW, which measures the text with it.
    annotation->Position(_Editor, geometry());
    const Ref<IyPopupItem> selected = _PopupItems->getSelected();
    annotation->setTextW(selected ? selected->getCaptionW(2) : QString());
}

void TyPopup::Hide() {
    _XOffset = _YOffset = 0;
    if (!isVisible())
        return;
    SetFilterInstalled(false);
    _PopupItems->Clear();
    hide();
    GetAnnotationPopup()->setTextW(QString());
}

void TyPopup::SetFilterInstalled(bool Installed) {
    // The flag pairs one installation with one removal, however often Show, Hide and the
    // destructor ask.
    if (Installed == _FilterInstalled || !qApp)
        return;
    _FilterInstalled = Installed;
    if (Installed)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool TyPopup::eventFilter(QObject *Watched, QEvent *Event) {
    // A press anywhere else closes the list and is not passed on: the click
    // that dismisses the list does not also move the caret.
    if (Event->type() == QEvent::MouseButtonPress || Event->type() == QEvent::MouseButtonDblClick) {
        // The application filter also sees events of objects that are not widgets, such as a
        // QWindow; the cast gives null and they pass through until the press reaches a widget.
        QWidget *w = qobject_cast<QWidget *>(Watched);
        if (w && w->isWindow() == false && w->window() == this)
            return false;
        if (w == this)
            return false;
        if (w && w->isWidgetType()) {
            Hide();
            return true;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

void TyPopup::setItemIndex(int32_t Index) {
    const int32_t n = int32_t(_Rows.size());
    Index = n == 0 ? -1 : std::clamp(Index, -1, n - 1);
    _ItemIndex = Index;
    if (Index >= 0) {
        // Scrolls as little as needed: with rows 5 to 14 in view, index 20 becomes the last
        // visible row and the first is 20 - 10 + 1 = 11.
        if (Index < _FirstVisibleItem)
            setFirstVisibleItem(Index);
        else if (Index > getLastVisibleItem())
            setLastVisibleItem(Index);
    }
    update();
    if (isVisible() && Index >= 0) {
        TyAnnotationPopup *annotation = GetAnnotationPopup();
        annotation->Position(_Editor, geometry());
        annotation->setTextW(_Rows[size_t(Index)].Item->getCaptionW(2));
    }
}

void TyPopup::SelectHome() { setItemIndex(0); }
void TyPopup::SelectEnd() { setItemIndex(int32_t(_Rows.size()) - 1); }

void TyPopup::SelectPrev() {
    const int32_t n = int32_t(_Rows.size());
    // Wraps to the last row from the first row or from no selection; in an empty list the result
    // is -1, still no selection.
    setItemIndex(_ItemIndex <= 0 ? n - 1 : _ItemIndex - 1);
}

void TyPopup::SelectNext() {
    const int32_t n = int32_t(_Rows.size());
    setItemIndex(_ItemIndex >= n - 1 ? 0 : _ItemIndex + 1);
}

void TyPopup::SelectPageUp() { setItemIndex(std::max(_ItemIndex - getVisibleItemsCount() + 1, 0)); }

void TyPopup::SelectPageDown() {
    // No selection counts as row 0. A page is one row short of the view so that one row stays as
    // context: from row 20 with 10 visible this goes to 29, and SelectPageUp goes to 11.
    setItemIndex(std::min(std::max(_ItemIndex, 0) + getVisibleItemsCount() - 1, int32_t(_Rows.size()) - 1));
}

int32_t TyPopup::getVisibleItemsCount() {
    const int32_t n = int32_t(_Rows.size());
    // Before the first layout the window has no height yet: count the rows
    // the layout will show.
    const int32_t fit = _PopupColumnsVisibleCount < 0 || _CharHeight <= 0 ? MaxVisibleRows
                                                                          : (height() - 2) / _CharHeight;
    return std::max(std::min(n, std::max(fit, 1)), 0);
}

int32_t TyPopup::getLastVisibleItem() { return _FirstVisibleItem + getVisibleItemsCount() - 1; }

void TyPopup::setLastVisibleItem(int32_t LastVisibleItem) {
    setFirstVisibleItem(LastVisibleItem - getVisibleItemsCount() + 1);
}

void TyPopup::setFirstVisibleItem(int32_t FirstVisibleItem) {
    const int32_t n = int32_t(_Rows.size());
    // With 30 rows and 10 visible the top row ranges from 0 to 20, so no blank space shows below
    // the last row.
    _FirstVisibleItem = std::max(0, std::min(FirstVisibleItem, n - getVisibleItemsCount()));
    update();
    UpdateVerticalScrollbar();
}

QRect TyPopup::getItemRect(int32_t Index) {
    // With row 5 on top and a row height of 20, row 7 covers y 41 to 60. QRect includes its second
    // corner, hence the - 1 at the right and the bottom.
    const int32_t top = 1 + (Index - _FirstVisibleItem) * _CharHeight;
    const int32_t right = getHasScrollBar() ? width() - 1 - _ScrollBar->sizeHint().width() : width() - 1;
    return QRect(QPoint(1, top), QPoint(right - 1, top + _CharHeight - 1));
}

bool TyPopup::FindItem(int32_t Y, int32_t &Index) {
    Index = -1;
    if (_CharHeight <= 0 || Y < 1)
        return false;
    // The inverse of getItemRect: with the same numbers y 60 gives 59 / 20 + 5 = 7 and y 61 gives
    // 8. A y below the window can name a row out of view, so mouseMoveEvent tests the edges first.
    const int32_t row = (Y - 1) / _CharHeight + _FirstVisibleItem;
    if (row < 0 || row >= int32_t(_Rows.size()))
        return false;
    Index = row;
    return true;
}

QString TyPopup::getText() {
    const Ref<IyPopupItem> item = _PopupItems->getSelected();
    return item ? item->getCaptionW(0) : QString();
}

QString TyPopup::getText1() {
    const Ref<IyPopupItem> item = _PopupItems->getSelected();
    return item ? item->getCaptionW(1) : QString();
}

void TyPopup::Wheel(int32_t Delta, int32_t Lines) {
    const int32_t page = getVisibleItemsCount();
    if (Lines < 0) {
        _WheelDeltaTotal = 0;
        setFirstVisibleItem(Delta < 0 ? _FirstVisibleItem + page - 1 : _FirstVisibleItem - page + 1);
        return;
    }
    if (Lines == 0) {
        _WheelDeltaTotal = 0;
        return;
    }
    // A change of direction drops the remainder, so that it does not eat up the first move back.
    if ((_WheelDeltaTotal < 0 && Delta > 0) || (_WheelDeltaTotal > 0 && Delta < 0))
        _WheelDeltaTotal = 0;
    _WheelDeltaTotal += Delta;
    // 120 units are one wheel notch. With 3 lines a notch, a delta of 30 gives 90 / 120 = 0 and is
    // kept; the next 30 makes 180 / 120 = 1 row, takes off 120 / 3 = 40 and leaves 20.
    const int32_t step = (_WheelDeltaTotal * Lines) / 120;
    _WheelDeltaTotal -= (step * 120) / Lines;
    if (step != 0)
        setFirstVisibleItem(_FirstVisibleItem - step);
}

void TyPopup::wheelEvent(QWheelEvent *Event) {
    Wheel(Event->angleDelta().y(), QApplication::wheelScrollLines());
    Event->accept();
}

void TyPopup::mousePressEvent(QMouseEvent *Event) {
    int32_t index = -1;
    if (Event->button() == Qt::LeftButton && FindItem(int32_t(Event->position().y()), index))
        setItemIndex(index);
    Event->accept();
}

void TyPopup::mouseMoveEvent(QMouseEvent *Event) {
    if (Event->buttons() != Qt::LeftButton || Event->modifiers() != Qt::NoModifier)
        return;
    // Dragging past an edge scrolls one row a move.
    const int32_t y = int32_t(Event->position().y());
    // Qt keeps sending moves to the pressed widget while the button is held, so y can lie outside
    // the window.
    if (y < 0) {
        setFirstVisibleItem(_FirstVisibleItem - 1);
        return;
    }
    if (y >= height()) {
        setFirstVisibleItem(_FirstVisibleItem + 1);
        return;
    }
    int32_t index = -1;
    if (FindItem(y, index))
        setItemIndex(index);
}

void TyPopup::mouseDoubleClickEvent(QMouseEvent *Event) {
    Event->accept();
    if (!_Editor)
        return;
    // An exception must not travel out of a Qt event handler, so it ends here.
    try {
        if (const Ref<IxEditorCMDInterpreter> cc = _Editor->getEditorCMDInterpreterCC())
            cc->Exec(NewEditorCMD<TxEditorCommand::cmdExecCodeCompletion>({QChar(0)}));
    } catch (...) {
        // A failed insertion leaves the text as it was.
    }
}

void TyPopup::paintEvent(QPaintEvent *) {
    // Rows may be half built between BeginUpdate and EndUpdate; the outermost EndUpdate asks for a
    // new paint.
    if (_UpdateCount > 0)
        return;
    try {
        QPainter p(this);
        const Ref<IyColorManagerGroup> b = GroupB();
        p.fillRect(rect(), ToQColor(b->getNormalBackgroundColor()));
        p.setPen(ToQColor(b->getWindowFrameColor()));
        // The outline of drawRect reaches one pixel past the width and height it is given, hence
        // the smaller rectangle.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        const int32_t last = std::min(getLastVisibleItem(), int32_t(_Rows.size()) - 1);
        const int32_t columns = std::max(_PopupColumnsVisibleCount, 1);
        for (int32_t i = _FirstVisibleItem; i <= last; ++i) {
            const Ref<IyPopupItem> &item = _Rows[size_t(i)].Item;
            const QRect r = getItemRect(i);
            p.fillRect(
                r, ToQColor(i == _ItemIndex ? b->getFocusedSelectionBackgroundColor() : b->getNormalBackgroundColor()));
            p.setFont(FontOf(item->getUse()));
            int32_t x = r.left();
            for (int32_t c = 0; c < columns; ++c) {
                // Margins and widths must add up here as they do in Layout, or the columns no
                // longer fit the window.
                x += _PopupColumns[size_t(c)].Margin;
                p.setPen(ToQColor(item->getColors(c)));
                p.drawText(x, r.top() + 1 + _CharAscent, item->getCaptionW(c));
                x += _PopupColumns[size_t(c)].ColumnWidth;
            }
        }
    } catch (...) {
        // The window stays as it was.
    }
}

// ---------------------------------------------------------------------------

TyAnnotationPopup::TyAnnotationPopup(QWidget *Owner)
    : QWidget(Owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setObjectName(QStringLiteral("CompletionAnnotationPopup"));
}

void TyAnnotationPopup::Position(TxEditor *Editor, const QRect &Rect) {
    _Editor = Editor;
    if (Editor)
        setFont(Editor->getHintFont());
    QScreen *screen = QGuiApplication::screenAt(Rect.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const int32_t deskRight = screen ? screen->virtualGeometry().right() + 1 : (1 << 16);
    const int32_t w = width();
    // Leaves a gap of 10 pixels right of the list: a list ending at 400 puts the note at 410. With
    // a note 200 wide and the desktop ending at 1920, a list ending at 1800 would need 2010, so
    // the note goes to the left.
    const int32_t x = Rect.right() + 1 + 10 + w < deskRight ? Rect.right() + 1 + 10 : Rect.left() - 10 - w;
    move(x, Rect.top());
}

void TyAnnotationPopup::setTextW(const QString &TextW) {
    _TextW = TextW;
    Layout();
}

void TyAnnotationPopup::Layout() {
    if (_TextW.isEmpty()) {
        hide();
        return;
    }
    const QFontMetrics m(font());
    const int32_t margin = m.horizontalAdvance(u' ');
    // Lines wrap at 600 pixels; the large height is just room for measuring a long text.
    const QRect text = m.boundingRect(QRect(0, 0, 600, 1 << 20), Qt::TextWordWrap, _TextW);
    resize(1 + margin + text.width() + margin + 1, 1 + text.height() + 1);
    show();
    update();
}

void TyAnnotationPopup::paintEvent(QPaintEvent *) {
    try {
        QPainter p(this);
        const Ref<IyColorManagerGroup> b = GroupB();
        p.fillRect(rect(), ToQColor(b->getNormalBackgroundColor()));
        p.setPen(ToQColor(b->getWindowFrameColor()));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        const int32_t margin = QFontMetrics(font()).horizontalAdvance(u' ');
        p.setPen(ToQColor(b->getNormalTextColor()));
        // Takes off the frame and margins that Layout added and wraps with the same flag, or lines
        // would break elsewhere than measured.
        p.drawText(rect().adjusted(1 + margin, 1, -1 - margin, -1), Qt::TextWordWrap, _TextW);
    } catch (...) {
        // The window stays as it was.
    }
}

// ---------------------------------------------------------------------------

TyPopup *GetPopup() {
    // QPointer turns null when the widget is destroyed, so a later call makes a new list and does
    // not return a dangling pointer.
    static QPointer<TyPopup> Popup;
    if (!Popup) {
        Popup = new TyPopup();
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, Popup.data(),
                         &QObject::deleteLater);
    }
    return Popup;
}

TyAnnotationPopup *GetAnnotationPopup() {
    static QPointer<TyAnnotationPopup> Popup;
    if (!Popup) {
        Popup = new TyAnnotationPopup();
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, Popup.data(),
                         &QObject::deleteLater);
    }
    return Popup;
}

namespace {
TColor ForegroundOf(const Ref<IyColoringManagerItemMarkup> &Markup) {
    return Markup ? Markup->getForegroundColor() : GroupB()->getNormalTextColor();
}
} // namespace

Ref<IyPopupItem> AddPopupItem(const QString &Caption0, const Ref<IyColoringManagerItemMarkup> &Markup, TyPopupUse Use,
                              const QString &Caption2) {
    // One colour serves the three columns; the second caption stays empty.
    const TColor c = ForegroundOf(Markup);
    return GetPopup()->getPopupItems()->Add(Caption0, QString(), Caption2, c, c, c, Use);
}

Ref<IyPopupItem> AddPopupItem(const QString &Caption0, const QString &Caption1,
                              const Ref<IyColoringManagerItemMarkup> &Markup0,
                              const Ref<IyColoringManagerItemMarkup> &Markup1, TyPopupUse Use,
                              const QString &Caption2) {
    const TColor c0 = ForegroundOf(Markup0), c1 = ForegroundOf(Markup1);
    return GetPopup()->getPopupItems()->Add(Caption0, Caption1, Caption2, c0, c1, c1, Use);
}

// Matches column 0 exactly, with case. Among duplicates the first in the current order wins, and
// Item is set to null when nothing matches.
bool FindPopupItem(const QString &Caption, Ref<IyPopupItem> &Item) {
    const Ref<IyPopupItems> items = GetPopup()->getPopupItems();
    for (int32_t i = 0; i < items->getCount(); ++i)
        if (const Ref<IyPopupItem> item = items->getItems(i); item->getCaptionW(0) == Caption) {
            Item = item;
            return true;
        }
    Item = nullptr;
    return false;
}
