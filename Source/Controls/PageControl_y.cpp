/*
 * Shows one page at a time beside a row of tabs that can scroll, and keeps the page list, the
 * active page and the activation history in step. A page joins or leaves through setPageControl or
 * a plain change of parent, and both ways run the control's inserting, inserted, removing and
 * removed events. Tab widths and edges are cached in the pages, dropped by InvalidateAreaCache and
 * worked out again when next read; the scroll offset is added only on reading. Activation goes
 * through setActivePage. Hot and pressed states are not stored but derived while painting.
 */
#include "Controls/PageControl_y.h"

#include "Collections/GUID_y.h"
#include "Collections/ScopeGuard_y.h"
#include "Controls/ActionBars_y.h"
#include "Drawing/ThemeColors_y.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <vector>

namespace {

// The longest part of a caption that counts for a tab's width when the
// control has more than one page.
constexpr int32_t MaxMeasuredCaptionLength = 40;
// Timer intervals of the scroll buttons: the first step, then the repeats.
constexpr int32_t ScrollFirstInterval = 500;
constexpr int32_t ScrollRepeatInterval = 100;

// The right and bottom edges are outside, so a point on the border of two touching rectangles
// belongs to one of them, and a rectangle of no width contains nothing.
bool Contains(const TyRect &Rect, int32_t X, int32_t Y) {
    return X >= Rect.Left && X < Rect.Right && Y >= Rect.Top && Y < Rect.Bottom;
}

// Passes width and height because QRect's own right and bottom are one less than left plus width
// and top plus height.
QRect TabToQRect(const TyRect &Rect) {
    return QRect(Rect.Left, Rect.Top, Rect.Right - Rect.Left, Rect.Bottom - Rect.Top);
}

void FillRect(QPainter *P, const TyRect &Rect, TColor Color) {
    if (Rect.Right > Rect.Left && Rect.Bottom > Rect.Top)
        P->fillRect(TabToQRect(Rect), ToQColor(Color));
}

// One corner pixel of a tab mixed with the row's background. The tab is
// one flat colour, so the mix is computed instead of read back: this works
// on every paint device, not only on images.
void SoftenPixel(QPainter *P, int32_t X, int32_t Y, TColor Fill, TColor Background, int32_t Percent) {
    P->fillRect(QRect(X, Y, 1, 1), ToQColor(BlendColors(Fill, Background, Percent)));
}

// Ctrl+Tab and Ctrl+F6 reach the page that holds the focused control
// before the control itself sees them.
class TyPageKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override {
        // The filter sits on the application and sees the events of its widgets, so everything but
        // a key press is turned away first.
        if (Event->type() != QEvent::KeyPress || !Watched->isWidgetType())
            return false;
        auto *Key = static_cast<QKeyEvent *>(Event);
        if (!(Key->modifiers() & Qt::ControlModifier))
            return false;
        const int Code = Key->key();
        if (Code != Qt::Key_Tab && Code != Qt::Key_Backtab && Code != Qt::Key_F6)
            return false;
        // The walk goes outwards from the widget that got the key, so with page controls inside
        // each other the innermost page answers and the outer ones are not asked. A true result
        // stops the key from reaching the widget.
        for (QWidget *W = static_cast<QWidget *>(Watched); W; W = W->parentWidget())
            if (auto *Page = qobject_cast<TPageW *>(W))
                return Page->ChildKeyEvent(Code, Key->modifiers());
        return false;
    }
};

void InstallPageKeyFilter() {
    // Every page asks for the filter, but one serves them all. QPointer turns null when the
    // application object takes the filter with it, so a later application object would get a new
    // one.
    static QPointer<QObject> Filter;
    if (Filter || !qApp)
        return;
    // Owned by the application object, so it goes with it.
    Filter = new TyPageKeyFilter(qApp);
    qApp->installEventFilter(Filter);
}

} // namespace

// ---------------------------------------------------------------------------
// TPageControlW

TPageControlW::TPageControlW(QWidget *Owner) : TWinControlW(Owner), _PageHistory(New<CyPageHistory>()) {
    setColor(SystemColor(COLOR_WINDOW));
    for (int i = 0; i < 2; ++i) {
        // Each timeout gives one step, and ScrollStep starts the timer again for the next.
        // Scrolling therefore ends by itself as soon as a timeout makes no step.
        _ScrollTimers[i].setSingleShot(true);
        connect(&_ScrollTimers[i], &QTimer::timeout, this, [this, i] {
            ScrollTimerEvent(i == 0 ? TScrollButtontype::btLeftScrollButton : TScrollButtontype::btRightScrollButton);
        });
    }
}

TPageControlW::~TPageControlW() {
    _PageDragDrop = nullptr;
    // The pages are the owner's: they only forget this control.
    _ActivePage = nullptr;
    // Pages are Qt children of the control and may be deleted by the QWidget destructor, after
    // this class's members are gone. With the pointer cleared, a page's destructor does not call
    // back into the control.
    for (TPageW *Page : _Pages)
        Page->_PageControl = nullptr;
    _Pages.clear();
}

// Calls nest. While the count is above zero, LayoutTabs, SizeEvent, RepaintTabsAndScrollButtons
// and EnterEvent return at once, so each call needs its EndBulkUpdate.
void TPageControlW::BeginBulkUpdate() { ++_BulkUpdateCount; }

void TPageControlW::EndBulkUpdate() {
    if (_BulkUpdateCount == 0)
        return;
    // The one SizeEvent makes up for the skipped work: it lays out the tabs, places the pages and
    // repaints the row. An End without a Begin is ignored.
    if (--_BulkUpdateCount == 0)
        SizeEvent();
}

// An index out of range gives null, which lets callers such as ScrollStep ask for the neighbour of
// the first or last page without a check.
TPageW *TPageControlW::getPages(int32_t Index) {
    return Index >= 0 && Index < getPageCount() ? _Pages[size_t(Index)] : nullptr;
}

// ----- areas

int32_t TPageControlW::getTabsHeight() { return _TabsVisible ? getCanvasCharHeight() + AdjustDPIFontHeight(12) : 0; }

// The strip between the tabs and the page. With hidden tabs it is zero, like the tab height, so
// the page area then takes the whole control.
int32_t TPageControlW::getTabsBaseHeight() { return _TabsVisible ? AdjustDPIFontHeight(4) : 0; }

int32_t TPageControlW::getScrollButtonWidth() { return AdjustDPIValue(PageControlGlyphs()->GetGlyphSize()); }

int32_t TPageControlW::getTotalTabWidth() {
    // Minus one marks the sum as stale; InvalidateAreaCache sets it.
    if (_TotalTabWidth == -1) {
        int32_t Total = 0;
        for (TPageW *Page : _Pages)
            Total += Page->getAreaWidth(TPageAreaType::patTab);
        _TotalTabWidth = Total;
    }
    return _TotalTabWidth;
}

bool TPageControlW::getScrollButtonsVisible() { return _TabsScrollable && width() < getTotalTabWidth(); }

// With a control of 300 by 200, tabs 28 high, a base of 4, buttons of 16 and a border of 1, tabs
// at the top give: tabs 17 to 283 across and 0 to 28 down, base 28 to 32, page from 32 to 200,
// page client 1 to 299 across and 32 to 199 down. With tabs at the bottom the same parts are
// stacked the other way round.
TyRect TPageControlW::getArea(TPageControlAreaType AreaType) {
    const int32_t W = width(), H = height();
    const int32_t h = getTabsHeight(), b = getTabsBaseHeight();
    // Room for a scroll button and one pixel of space, taken from both ends of the row, and
    // nothing while the buttons are not shown.
    const int32_t e = getScrollButtonsVisible() ? getScrollButtonWidth() + AdjustDPIValue(1) : 0;
    const int32_t d = _BorderVisible ? AdjustDPIValue(1) : 0;
    const bool Top = _TabPosition == TPageControlWTabPosition::tpTop;
    switch (AreaType) {
    case TPageControlAreaType::pcatTabs:
        return Top ? TyRect{e, 0, W - e, h} : TyRect{e, H - h, W - e, H};
    case TPageControlAreaType::pcatTabsAndScrollButtons:
        return Top ? TyRect{0, 0, W, h} : TyRect{0, H - h, W, H};
    case TPageControlAreaType::pcatTabsBase:
        return Top ? TyRect{0, h, W, h + b} : TyRect{0, H - h - b, W, H - h};
    case TPageControlAreaType::pcatPage:
        return Top ? TyRect{0, h + b, W, H} : TyRect{0, 0, W, H - h - b};
    // The border takes three sides only; the side facing the tabs has the base strip instead.
    case TPageControlAreaType::pcatPageClient: {
        const TyRect Page = getArea(TPageControlAreaType::pcatPage);
        return Top ? TyRect{Page.Left + d, Page.Top, Page.Right - d, Page.Bottom - d}
                   : TyRect{Page.Left + d, Page.Top + d, Page.Right - d, Page.Bottom};
    }
    }
    return {};
}

int32_t TPageControlW::getAreaWidth(TPageControlAreaType AreaType) {
    if (AreaType == TPageControlAreaType::pcatTabs) {
        // Must use the same inset as getArea, or the width and the rectangle of the tab area would
        // disagree.
        const int32_t e = getScrollButtonsVisible() ? getScrollButtonWidth() + AdjustDPIValue(1) : 0;
        return width() - 2 * e;
    }
    if (AreaType == TPageControlAreaType::pcatPageClient) {
        const TyRect R = getArea(AreaType);
        return R.Right - R.Left;
    }
    return width();
}

TColor TPageControlW::getTabBackgroundColor() { return Theme().TabStripBackground; }

// ----- tab geometry

void TPageControlW::InvalidateAreaCache(TPageW *Page) {
    _TotalTabWidth = -1;
    if (Page)
        Page->InvalidateTabAreaCache(true);
    // All edges go stale even when one page changed, because the tabs after it move. The other
    // pages keep their measured widths unless no page was named, in which case everything is
    // measured again.
    for (TPageW *Each : _Pages)
        Each->InvalidateTabAreaCache(!Page);
}

void TPageControlW::ComputeTabAreaCache() {
    // Offset-free edges, counted from the start of the tab row.
    const int32_t Gap = AdjustDPIValue(1);
    // A hidden page gets equal left and right edges and takes no gap. With a gap of 1, widths of
    // 50 and 40 and a hidden page between them, the edges are 0 to 50, 51 to 51 and 51 to 91.
    int32_t Left = 0;
    for (TPageW *Page : _Pages) {
        const int32_t Width = Page->getAreaWidth(TPageAreaType::patTab);
        Page->_TabAreaCacheLeft = Left;
        if (Page->getVisible()) {
            Page->_TabAreaCacheRight = Left + Width;
            Left += Width + Gap;
        } else {
            Page->_TabAreaCacheRight = Left;
        }
    }
}

int32_t TPageControlW::getVisiblePageCount() {
    return int32_t(std::count_if(_Pages.begin(), _Pages.end(), [](TPageW *P) { return P->getVisible(); }));
}

TPageW *TPageControlW::getFirstVisiblePage() {
    for (TPageW *Page : _Pages)
        if (Page->getVisible())
            return Page;
    return nullptr;
}

TPageW *TPageControlW::getLastVisiblePage() {
    for (auto It = _Pages.rbegin(); It != _Pages.rend(); ++It)
        if ((*It)->getVisible())
            return *It;
    return nullptr;
}

// Runs from the last page towards the first and keeps overwriting the result, so what remains is
// the leftmost page that shows at least in part. It stops at the first page lying wholly to the
// left. A hidden page can be the result, since its empty rectangle may lie in the tab area, so
// callers that paint check visibility themselves.
TPageW *TPageControlW::getFirstDisplayedPage() {
    TPageW *Result = nullptr;
    for (auto It = _Pages.rbegin(); It != _Pages.rend(); ++It) {
        const int32_t Displayed = (*It)->getIsDisplayed(false);
        if (Displayed == -1)
            break;
        if (Displayed == 0)
            Result = *It;
    }
    return Result;
}

// The mirror of getFirstDisplayedPage: runs forwards and stops at the first page lying wholly to
// the right.
TPageW *TPageControlW::getLastDisplayedPage() {
    TPageW *Result = nullptr;
    for (TPageW *Page : _Pages) {
        const int32_t Displayed = Page->getIsDisplayed(false);
        if (Displayed == 1)
            break;
        if (Displayed == 0)
            Result = Page;
    }
    return Result;
}

// PageIndex is written only on success, so callers may preset it to minus one.
bool TPageControlW::FindPage(const QString &GUID, int32_t &PageIndex) {
    for (size_t i = 0; i < _Pages.size(); ++i)
        if (_Pages[i]->getGUID() == GUID) {
            PageIndex = int32_t(i);
            return true;
        }
    return false;
}

bool TPageControlW::FindPage(int32_t X, int32_t Y, int32_t &PageIndex) {
    TScrollButtontype Button;
    // A partly scrolled tab reaches under the scroll buttons, so a hit on a button is ruled out
    // before any tab is tried.
    if (FindScrollButton(X, Y, Button) || !_TabsVisible)
        return false;
    TPageW *First = getFirstDisplayedPage();
    TPageW *Last = getLastDisplayedPage();
    if (!First || !Last)
        return false;
    // A hidden page inside this range has a rectangle without width and is never hit.
    for (int32_t i = First->getPageIndex(); i <= Last->getPageIndex(); ++i)
        if (Contains(_Pages[size_t(i)]->getArea(TPageAreaType::patTab), X, Y)) {
            PageIndex = i;
            return true;
        }
    return false;
}

// Buttontype is set only when the result is true.
bool TPageControlW::FindScrollButton(int32_t X, int32_t Y, TScrollButtontype &Buttontype) {
    if (!getScrollButtonsVisible() || !_TabsScrollable)
        return false;
    for (const TScrollButtontype Type : {TScrollButtontype::btLeftScrollButton, TScrollButtontype::btRightScrollButton})
        if (Contains(getScrollButtons(Type)->getRect(), X, Y)) {
            Buttontype = Type;
            return true;
        }
    return false;
}

Ref<IyCloseButton> TPageControlW::getCloseButtons(int32_t PageIndex) { return New<CyCloseButton>(this, PageIndex); }

Ref<IyScrollButton> TPageControlW::getScrollButtons(TScrollButtontype Type) { return New<CyScrollButton>(this, Type); }

// ----- scrolling

void TPageControlW::setPageOffset(int32_t Value) {
    if (_Pages.empty()) {
        _PageOffset = 0;
        return;
    }
    Value = std::max(Value, 0);
    const int32_t LastRight = _Pages.back()->getArea(TPageAreaType::patTab).Right;
    // The last tab's right edge already includes the present offset, so what still sticks out is
    // added to it. With an offset of 30, a last tab ending at 340 and an area ending at 283, the
    // largest offset is 87, and a request for 200 gives 87.
    const int32_t Largest = _PageOffset + std::max(0, LastRight - getArea(TPageControlAreaType::pcatTabs).Right);
    _PageOffset = std::min(Value, Largest);
    RepaintTabsAndScrollButtons(false);
}

// Scrolls just far enough to bring the tab's left edge to the start of the area and tells whether
// anything moved. A tab starting at -20 with an area from 17 gives -37, so an offset of 50 becomes
// 13. The repaint is left to the caller.
bool TPageControlW::EnsureTabLeftDisplayed(int32_t Index) {
    TPageW *Page = getPages(Index);
    if (!Page)
        return false;
    const int32_t Delta = Page->getArea(TPageAreaType::patTab).Left - getArea(TPageControlAreaType::pcatTabs).Left;
    if (Delta >= 0)
        return false;
    _PageOffset += Delta;
    return true;
}

// The same for the right edge: a tab ending at 300 in an area ending at 283 raises the offset by
// 17.
bool TPageControlW::EnsureTabRightDisplayed(int32_t Index) {
    TPageW *Page = getPages(Index);
    if (!Page)
        return false;
    const int32_t Delta = Page->getArea(TPageAreaType::patTab).Right - getArea(TPageControlAreaType::pcatTabs).Right;
    if (Delta <= 0)
        return false;
    _PageOffset += Delta;
    return true;
}

// Brings the scroll offset back into range and the active tab into view. Each getArea call for a
// tab reads the offset as it is then, so every step builds on the one before. Without scrolling
// the offset is left alone.
void TPageControlW::LayoutTabs(bool Reset) {
    if (getBulkUpdate() || !_TabsScrollable)
        return;
    const TyRect Tabs = getArea(TPageControlAreaType::pcatTabs);
    if (!_Pages.empty()) {
        const int32_t LastRight = _Pages.back()->getArea(TPageAreaType::patTab).Right;
        // Closes empty space after the last tab, for instance when a page has gone or the control
        // has grown. With an offset of 60 and a last tab ending 20 before the end of the area, the
        // offset becomes 40; it never falls below zero.
        _PageOffset = std::max(0, _PageOffset + std::min(0, LastRight - Tabs.Right));
    }
    if (_ActivePage) {
        if (Reset) {
            const TyRect Tab = _ActivePage->getArea(TPageAreaType::patTab);
            // For a tab narrower than the area the right-hand difference is the smaller one, so
            // the offset becomes the least that shows the tab in full, or zero if it fits
            // unscrolled. For a wider tab the left difference wins and its start is shown.
            _PageOffset = std::max(0, _PageOffset + std::min(Tab.Left - Tabs.Left, Tab.Right - Tabs.Right));
        } else {
            const int32_t Index = _ActivePage->getPageIndex();
            // The left edge is ensured last, so a tab wider than the area ends up showing its
            // beginning.
            EnsureTabRightDisplayed(Index);
            EnsureTabLeftDisplayed(Index);
        }
    }
}

void TPageControlW::ScrollStep(TScrollButtontype Type, int32_t Interval) {
    if (Type == TScrollButtontype::btLeftScrollButton) {
        if (TPageW *First = getFirstDisplayedPage()) {
            const int32_t Index = First->getPageIndex();
            // A first tab that is cut off is brought fully into view first; only when it already
            // is does the step go on to the tab before it. At the first page the index becomes
            // minus one, which does nothing.
            if (!EnsureTabLeftDisplayed(Index))
                EnsureTabLeftDisplayed(Index - 1);
        }
        _ScrollTimers[0].start(Interval);
    } else {
        if (TPageW *Last = getLastDisplayedPage()) {
            const int32_t Index = Last->getPageIndex();
            if (!EnsureTabRightDisplayed(Index))
                EnsureTabRightDisplayed(Index + 1);
        }
        _ScrollTimers[1].start(Interval);
    }
}

// The interval of a running timer, or minus one when that side is not scrolling.
int32_t TPageControlW::getScrollTimerInterval(TScrollButtontype Type) const {
    const QTimer &Timer = _ScrollTimers[Type == TScrollButtontype::btLeftScrollButton ? 0 : 1];
    return Timer.isActive() ? Timer.interval() : -1;
}

bool TPageControlW::getIsLeftButtonDown() { return QGuiApplication::mouseButtons() & Qt::LeftButton; }

void TPageControlW::ScrollTimerEvent(TScrollButtontype Timer) {
    // The held button and the mouse position are read afresh at each timeout. If the button is up,
    // the mouse has left or the scroll button has nothing more to show, no timer is started and
    // the repeat ends.
    _ScrollTimers[Timer == TScrollButtontype::btLeftScrollButton ? 0 : 1].stop();
    TScrollButtontype Button;
    if (getIsLeftButtonDown() && _MouseInside && FindScrollButton(_MousePos.x(), _MousePos.y(), Button)) {
        // The step follows the button under the cursor, whichever timer fired.
        if (getScrollButtons(Button)->getIsEnabled())
            ScrollStep(Button, ScrollRepeatInterval);
        RepaintTabsAndScrollButtons(false);
    }
}

// ----- activation

int32_t TPageControlW::getActivePageIndex() { return _ActivePage ? _ActivePage->getPageIndex() : -1; }

void TPageControlW::setActivePageIndex(int32_t Value) {
    // An index out of range changes nothing; in particular minus one does not clear the active
    // page.
    if (Value >= 0 && Value < getPageCount())
        setActivePage(_Pages[size_t(Value)]);
}

void TPageControlW::SetPageBounds(TPageW *Page) {
    const TyRect R = getArea(TPageControlAreaType::pcatPageClient);
    // A control smaller than its tabs and border would give negative sizes, so these are held at
    // zero.
    Page->setGeometry(R.Left, R.Top, std::max(0, R.Right - R.Left), std::max(0, R.Bottom - R.Top));
}

void TPageControlW::setActivePage(TPageW *Page) {
    // Null is allowed and leaves no page active. A page that belongs to another control, or to
    // none, is refused.
    if (Page == _ActivePage || (Page && Page->_PageControl != this))
        return;
    {
        // Painting is held back for the whole change, so the moment between hiding the old page
        // and showing the new one is not seen. The guard lifts the hold also on an early way out.
        BeginNoPaint();
        TyScopeGuard Resume([this] { EndNoPaint(); });
        // Has to be read before the active page changes, because Focused looks at the active page.
        const bool WasFocused = Focused();
        TPageW *Old = _ActivePage;
        if (Old) {
            // Hiding a widget that has the focus makes Qt pass it on to some other widget, so the
            // focus is given up first and put into the new page further down.
            if (WasFocused)
                if (QWidget *Focus = QApplication::focusWidget())
                    Focus->clearFocus();
            // The handler runs while the old page is still the active one and still shown.
            if (OnHidePage)
                OnHidePage(this, Old);
        }
        _ActivePage = Page;
        // A handler may have taken the old page out of this control meanwhile, and then it is no
        // longer this control's to hide.
        if (Old && Old != _ActivePage && Old->_PageControl == this)
            Old->hide();
        LayoutTabs(false);
        RepaintTabsAndScrollButtons(false);
        // Checked again because handlers may activate something else on the way.
        if (Page && Page == _ActivePage) {
            SetPageBounds(Page);
            // The argument is the page's own flag, not the state of the widget: a page marked
            // invisible stays hidden even while it is active.
            Page->setVisible(Page->getVisible());
            Page->raise();
            Page->SizeEvent();
            _PageHistory->Activate(Page->getGUID());
            if (WasFocused)
                Page->SetFocus();
            // Told last, when the page has its place, its history entry and, if the old page had
            // it, the focus.
            if (OnShowPage)
                OnShowPage(this, Page);
        }
        Resume.Done();
    }
    update();
}

// Prefers the next visible page and falls back to the previous one, without wrapping. With
// neither, null is passed on and no page stays active.
void TPageControlW::SelectFollowingActivePage() {
    if (!_ActivePage)
        return;
    TPageW *Next = _ActivePage->getNextVisiblePage(false);
    setActivePage(Next ? Next : _ActivePage->getPrevVisiblePage(false));
}

void TPageControlW::SelectPrevVisiblePage(bool Wrap) {
    if (_ActivePage)
        setActivePage(_ActivePage->getPrevVisiblePage(Wrap));
}

bool TPageControlW::CanSelectPrevVisiblePage(bool Wrap) {
    if (!_ActivePage)
        return false;
    TPageW *Prev = _ActivePage->getPrevVisiblePage(Wrap);
    // A wrapped search can come back to the active page itself, as with a single visible page, and
    // that is no move.
    return Prev && Prev != _ActivePage;
}

void TPageControlW::SelectNextVisiblePage(bool Wrap) {
    if (_ActivePage)
        setActivePage(_ActivePage->getNextVisiblePage(Wrap));
}

bool TPageControlW::CanSelectNextVisiblePage(bool Wrap) {
    if (!_ActivePage)
        return false;
    TPageW *Next = _ActivePage->getNextVisiblePage(Wrap);
    return Next && Next != _ActivePage;
}

void TPageControlW::SelectPrevPageInHistory() {
    if (CanSelectPrevPageInHistory())
        SelectPageInHistory(false);
}

bool TPageControlW::CanSelectPrevPageInHistory() { return _PageHistory->getCanMovePrev(); }

void TPageControlW::SelectNextPageInHistory() {
    if (CanSelectNextPageInHistory())
        SelectPageInHistory(true);
}

// The caller must have checked that the step is possible. The history's position moves first, and
// the page it then names is activated.
void TPageControlW::SelectPageInHistory(bool Next) {
    if (Next)
        _PageHistory->MoveNext();
    else
        _PageHistory->MovePrev();
    int32_t Index = -1;
    if (!FindPage(_PageHistory->getActivePageGUID(), Index))
        return;
    // The step itself is not recorded: the activation records into a
    // throw-away history while the real one waits aside.
    const Ref<IyPageHistory> Real = _PageHistory;
    // Kept within reach so that a page removed by a handler during the activation is also taken
    // out of the real history, not just the throw-away one.
    _PageHistoryAside = Real;
    _PageHistory = New<CyPageHistory>();
    TyScopeGuard Restore([this, Real] {
        _PageHistory = Real;
        _PageHistoryAside = nullptr;
    });
    setActivePage(_Pages[size_t(Index)]);
    Restore.Done();
}

bool TPageControlW::CanSelectNextPageInHistory() { return _PageHistory->getCanMoveNext(); }

// Turns a history entry into a present tab index, or minus one when no page in the list has that
// GUID.
int32_t TPageControlW::getPageHistory(int32_t Index) {
    int32_t PageIndex = -1;
    return FindPage(_PageHistory->getPageGUIDs(Index), PageIndex) ? PageIndex : -1;
}

// ----- page list

void TPageControlW::InsertingControlEvent(TPageW *Page) {
    if (OnInsertingPage)
        OnInsertingPage(this, Page);
}

// The page goes to the end of the list and stays hidden; joining does not activate it.
void TPageControlW::InsertedControlEvent(TPageW *Page) {
    _Pages.push_back(Page);
    Page->hide();
    // All widths are dropped because they depend on the page count: a lone page is measured by its
    // full caption, but once there are two, both count at most 40 characters.
    InvalidateAreaCache(nullptr);
    SizeEvent();
    if (OnInsertedPage)
        OnInsertedPage(this, Page);
}

void TPageControlW::RemovingControlEvent(TPageW *Page) {
    if (OnRemovingPage)
        OnRemovingPage(this, Page);
    // A page never leaves while active: the control would keep a page it no
    // longer holds.
    if (Page == _ActivePage)
        SelectFollowingActivePage();
    if (Page == _ActivePage)
        setActivePage(nullptr);
    _PageHistory->Remove(Page->getGUID());
    // Set only during a step through the history, when _PageHistory is the throw-away one.
    if (_PageHistoryAside)
        _PageHistoryAside->Remove(Page->getGUID());
    const auto It = std::find(_Pages.begin(), _Pages.end(), Page);
    if (It != _Pages.end())
        _Pages.erase(It);
    // The captured index would name another tab now.
    if (_CapturedPageIndex != -1) {
        _CapturedPageIndex = -1;
        _HasMouseCapture = false;
    }
    // Everything is measured again because a single remaining page is now as wide as its full
    // caption.
    InvalidateAreaCache(nullptr);
    LayoutTabs(false);
    RepaintTabsAndScrollButtons(false);
}

// Runs after the page has let go of this control, so the handler sees a page that belongs nowhere.
void TPageControlW::RemovedControlEvent(TPageW *Page) {
    // The focus that was in the last page comes back to the control; a
    // focus elsewhere in the program stays where it is.
    if (_Pages.empty() && (ContainsFocus(this) || !QApplication::focusWidget()))
        SetFocus();
    if (OnRemovedPage)
        OnRemovedPage(this, Page);
}

// Puts a page in front of the tab with the given index, within this control or from another one.
// Without an index a page from elsewhere stays at the end, where joining put it, and one already
// here keeps its place.
void TPageControlW::MovePage(TPageW *PageW, const Ref<IyPageIndex_LOCAL_> &PageIndex) {
    if (!PageW)
        return;
    const int32_t k = PageIndex ? PageIndex->getIndex() : -1;
    if (PageW->_PageControl == this) {
        // Taking the page out moves the later tabs one to the left. Moving tab 1 in front of tab 4
        // therefore asks for index 3, while moving tab 4 in front of tab 1 asks for 1. An index of
        // minus one is ignored by setPageIndex.
        PageW->setPageIndex(PageW->getPageIndex() < k ? k - 1 : k);
        if (OnMovePage)
            OnMovePage(this, PageW);
        return;
    }
    if (TPageControlW *Old = PageW->_PageControl) {
        Old->BeginNoPaint();
        TyScopeGuard Resume([Old] { Old->EndNoPaint(); });
        Old->SetFocus();
        // The old control gets its new active page before the moved one leaves.
        if (PageW == Old->_ActivePage)
            Old->SelectFollowingActivePage();
        PageW->setPageControl(nullptr);
        Resume.Done();
    }
    BeginNoPaint();
    TyScopeGuard Resume([this] { EndNoPaint(); });
    SetFocus();
    PageW->setPageControl(this);
    if (k != -1)
        PageW->setPageIndex(k);
    // setPageIndex activates as well, so this matters when no index was given; for a page already
    // active it does nothing.
    setActivePage(PageW);
    Resume.Done();
}

// ----- focus and keyboard

void TPageControlW::SetFocus() {
    if (!hasFocus())
        setFocus();
    // The control holds the focus only in passing: EnterEvent hands it on into the active page, if
    // a control there can take it.
    EnterEvent();
}

bool TPageControlW::Focused() { return _ActivePage && ContainsFocus(_ActivePage); }

bool TPageControlW::getIsFocusedControlOrAncestorOfFocusedControl() { return _Active || ContainsFocus(this); }

void TPageControlW::EnterEvent() {
    if (getBulkUpdate())
        return;
    // With no active page the first visible one is activated, so focusing the control also opens a
    // page.
    if (!_ActivePage)
        setActivePage(getFirstVisiblePage());
    if (_ActivePage)
        _ActivePage->SetFocus();
}

void TPageControlW::FocusChangedEvent() { update(); }

void TPageControlW::FontChangedEvent() {
    // Caption widths and the height of the row both come from the font, so the tabs are measured
    // again and the pages are placed anew.
    InvalidateAreaCache(nullptr);
    SizeEvent();
}

// ----- mouse

bool TPageControlW::getMouseIsWithinRect(const QRect &Rect) { return _MouseInside && Rect.contains(_MousePos); }

void TPageControlW::mousePressEvent(QMouseEvent *Event) {
    // Stored before the base class handles the event, so whatever it calls already finds the new
    // position.
    _MouseInside = true;
    _MousePos = Event->position().toPoint();
    TWinControlW::mousePressEvent(Event);
}

void TPageControlW::mouseReleaseEvent(QMouseEvent *Event) {
    _MousePos = Event->position().toPoint();
    TWinControlW::mouseReleaseEvent(Event);
}

void TPageControlW::mouseDoubleClickEvent(QMouseEvent *Event) {
    _MousePos = Event->position().toPoint();
    TWinControlW::mouseDoubleClickEvent(Event);
}

void TPageControlW::mouseMoveEvent(QMouseEvent *Event) {
    _MousePos = Event->position().toPoint();
    // While a button is held Qt goes on sending moves from outside the widget, so being inside is
    // worked out from the position, not taken for granted.
    _MouseInside = rect().contains(_MousePos);
    TWinControlW::mouseMoveEvent(Event);
}

void TPageControlW::enterEvent(QEnterEvent *Event) {
    _MouseInside = true;
    _MousePos = Event->position().toPoint();
    TWinControlW::enterEvent(Event);
}

void TPageControlW::leaveEvent(QEvent *Event) {
    _MouseInside = false;
    TWinControlW::leaveEvent(Event);
}

void TPageControlW::MouseEnterEvent() { RepaintTabsAndScrollButtons(false); }
void TPageControlW::MouseLeaveEvent() { RepaintTabsAndScrollButtons(false); }
// Hot tabs and buttons are found only during painting, so each move has to repaint the row.
void TPageControlW::MouseMoveEvent(int32_t, int32_t, Qt::KeyboardModifiers) { RepaintTabsAndScrollButtons(false); }

void TPageControlW::LeftButtonDownEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers) {
    if (!_TabsVisible)
        return;
    if (!getIsFocusedControlOrAncestorOfFocusedControl())
        SetFocus();
    TScrollButtontype Button;
    // FindPage finds nothing under a scroll button, so after a step the method ends below without
    // touching a tab.
    if (FindScrollButton(X, Y, Button)) {
        if (getScrollButtons(Button)->getIsEnabled())
            ScrollStep(Button, ScrollFirstInterval);
        RepaintTabsAndScrollButtons(false);
    }
    int32_t Index = -1;
    if (!FindPage(X, Y, Index))
        return;
    // Pressing a close button only notes which tab it was on, and does not activate that tab; the
    // decision falls on release. It is not started while another widget holds the mouse.
    if (_TabsCloseable && _ActivePage && Contains(getCloseButtons(Index)->getRect(), X, Y) && !_HasMouseCapture &&
        (!QWidget::mouseGrabber() || QWidget::mouseGrabber() == this)) {
        _CapturedPageIndex = Index;
        _HasMouseCapture = true;
        RepaintTabsAndScrollButtons(false);
        return;
    }
    setActivePage(_Pages[size_t(Index)]);
}

// Qt sends the second press of a quick pair as a double click. Treated as an ordinary press, it
// lets fast clicking on a scroll button step every time.
void TPageControlW::LeftButtonDoubleClickEvent() {
    LeftButtonDownEvent(_MousePos.x(), _MousePos.y(), QGuiApplication::keyboardModifiers());
}

void TPageControlW::LeftButtonUpEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers) {
    if (!_TabsCloseable || !_HasMouseCapture)
        return;
    const int32_t Pressed = _CapturedPageIndex;
    // The capture is given up before the request is raised, so a handler that removes the page or
    // opens a dialog finds no press left over.
    _CapturedPageIndex = -1;
    _HasMouseCapture = false;
    RepaintTabsAndScrollButtons(false);
    // Only a press and a release on the same close button close its tab.
    int32_t Index = -1;
    if (FindPage(X, Y, Index) && Index == Pressed && Contains(getCloseButtons(Index)->getRect(), X, Y) &&
        OnClosePageRequest)
        OnClosePageRequest(this, _Pages[size_t(Index)]);
}

void TPageControlW::MiddleButtonDownEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers) {
    if (!_TabsVisible)
        return;
    if (!getIsFocusedControlOrAncestorOfFocusedControl())
        SetFocus();
    int32_t Index = -1;
    if (FindPage(X, Y, Index))
        setActivePage(_Pages[size_t(Index)]);
}

// Asks to close the tab under the mouse at the release. As with the close button, the page is not
// removed here; that is up to the handler.
void TPageControlW::MiddleButtonUpEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers) {
    int32_t Index = -1;
    if (_TabsVisible && FindPage(X, Y, Index) && OnClosePageRequest)
        OnClosePageRequest(this, _Pages[size_t(Index)]);
}

// The tab under the mouse becomes active on the press, so a menu opened for it can go by the
// active page.
void TPageControlW::RightButtonDownEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers) {
    int32_t Index = -1;
    if (_TabsVisible && FindPage(X, Y, Index))
        setActivePage(_Pages[size_t(Index)]);
}

void TPageControlW::PopupMenuEvent(int32_t X, int32_t Y) {
    // The page area has its own menu and never falls back to that of the tabs.
    if (Contains(getArea(TPageControlAreaType::pcatPage), X, Y)) {
        if (_ActivePage && PopupMenu)
            PopupMenu->popup(mapToGlobal(QPoint(X, Y)));
        return;
    }
    int32_t Index = -1;
    if (FindPage(X, Y, Index) && _TabsPopupMenu)
        _TabsPopupMenu->popup(mapToGlobal(QPoint(X, Y)));
}

void TPageControlW::HintShowEvent(int32_t &X, int32_t &Y, QString &Tooltip, QRect &Rect) {
    int32_t Index = -1;
    // Away from the tabs the text and rectangle are left as they came in.
    if (!FindPage(X, Y, Index))
        return;
    Tooltip = _Pages[size_t(Index)]->getHintW();
    Rect = TabToQRect(_Pages[size_t(Index)]->getArea(TPageAreaType::patTab));
}

void TPageControlW::StartOLEActiveDragDropPending(int32_t X, int32_t Y) {
    // A press held on a close button must not turn into dragging the tab.
    if (_HasMouseCapture)
        return;
    TWinControlW::StartOLEActiveDragDropPending(X, Y);
}

// ----- drag and drop

void TPageControlW::DropTargetDragDropEvent(const Ref<IyDragDropEvent> &DragDropEvent, bool &Accept) {
    switch (DragDropEvent->getEventType()) {
    case TyDragDropEventType::ddDragEnterURLs:
        _PageDragDrop = nullptr;
        _PageDragDrop = New<CyPageDragDrop>(this);
        _PageDragDrop->DragDrop(DragDropEvent, Accept);
        break;
    case TyDragDropEventType::ddDragOverURLs:
        if (_PageDragDrop)
            _PageDragDrop->DragDrop(DragDropEvent, Accept);
        break;
    case TyDragDropEventType::ddDragLeaveURLs:
    case TyDragDropEventType::ddDropURLs:
        if (_PageDragDrop) {
            // The owner may move pages while it handles the drop; the drag
            // object goes only afterwards.
            const Ref<IyPageDragDrop> Drag = _PageDragDrop;
            Drag->DragDrop(DragDropEvent, Accept);
            // A handler may have replaced or dropped the drag object, and a new one must not be
            // cleared here.
            if (_PageDragDrop == Drag)
                _PageDragDrop = nullptr;
        }
        break;
    default:
        // Text drags are not the tab row's.
        break;
    }
}

// ----- sizing

void TPageControlW::SizeEvent() {
    if (getBulkUpdate())
        return;
    // The active tab is fitted to the new width from scratch, not just nudged into view as after
    // an activation.
    LayoutTabs(true);
    // During a drag of the window's edge only the page in view follows. The others get their new
    // bounds once, in ExitSizeMove.
    if (_SizeMoveCount > 0) {
        if (_ActivePage)
            SetPageBounds(_ActivePage);
    } else {
        for (TPageW *Page : _Pages)
            SetPageBounds(Page);
    }
    RepaintTabsAndScrollButtons(false);
}

void TPageControlW::EnterSizeMove() { ++_SizeMoveCount; }

void TPageControlW::ExitSizeMove() {
    // An unmatched call is ignored, so the count cannot go below zero and leave hidden pages
    // unsized.
    if (_SizeMoveCount == 0)
        return;
    if (--_SizeMoveCount == 0)
        for (TPageW *Page : _Pages)
            SetPageBounds(Page);
}

// ----- setters

void TPageControlW::setActive(bool Value) {
    if (Value == _Active)
        return;
    // Makes the control count as focused when choosing its colours, even without the keyboard
    // focus.
    _Active = Value;
    update();
}

void TPageControlW::setBackgroundLineVisible(bool Value) {
    if (Value == _BackgroundLineVisible)
        return;
    _BackgroundLineVisible = Value;
    update();
}

void TPageControlW::setBorderVisible(bool Value) {
    if (Value == _BorderVisible)
        return;
    _BorderVisible = Value;
    // The border narrows the page client area, so the pages must be placed again and not merely
    // repainted.
    SizeEvent();
    update();
}

void TPageControlW::setImages(TySVGImageList *Value) {
    _Images = Value;
    // A tab reserves room for its image only when there is an image list, so every width may
    // change.
    InvalidateAreaCache(nullptr);
    RepaintTabsAndScrollButtons(false);
}

void TPageControlW::setTabPosition(TPageControlWTabPosition Value) {
    if (Value == _TabPosition)
        return;
    _TabPosition = Value;
    SizeEvent();
}

void TPageControlW::setTabsCloseable(bool Value) {
    _TabsCloseable = Value;
    // The close button is part of each tab's width.
    InvalidateAreaCache(nullptr);
    SizeEvent();
}

void TPageControlW::setTabsScrollable(bool Value) {
    if (Value == _TabsScrollable)
        return;
    _TabsScrollable = Value;
    // LayoutTabs does nothing once scrolling is off, so without this the tabs would stay shifted
    // with no way back.
    if (!Value)
        _PageOffset = 0;
    SizeEvent();
}

void TPageControlW::setTabsVisible(bool Value) {
    if (Value == _TabsVisible)
        return;
    _TabsVisible = Value;
    SizeEvent();
}

// ----- painting

void TPageControlW::RepaintTabsAndScrollButtons(bool Now) {
    if (getBulkUpdate())
        return;
    // Covers the tab row with its scroll buttons and the base strip, whose colours follow the same
    // state, and leaves the page area alone.
    QRegion Region(TabToQRect(getArea(TPageControlAreaType::pcatTabsAndScrollButtons)));
    Region += TabToQRect(getArea(TPageControlAreaType::pcatTabsBase));
    if (Now)
        repaint(Region);
    else
        update(Region);
}

void TPageControlW::PaintTabBackground(const TyRect &Rect, bool IsActive, bool IsCaptured, bool IsHot) {
    const TyThemeColors &Colors = Theme();
    const bool IsFocused = getIsFocusedControlOrAncestorOfFocusedControl();
    TColor Fill;
    // The hot colour is for inactive tabs only; the active tab keeps its own under the mouse.
    if (!IsActive && (IsHot || IsCaptured))
        Fill = Colors.TabHotBackground;
    else if (IsActive)
        Fill = IsFocused ? Colors.TabActiveFocusedBackground : Colors.TabActiveBackground;
    else
        Fill = IsFocused ? Colors.TabInactiveFocusedBackground : Colors.TabInactiveBackground;
    const Ref<IxCanvas> Canvas = getCanvas();
    TCanvasAdapter Adapter(Canvas);
    QPainter *P = Adapter.getPainter();
    FillRect(P, Rect, Fill);
    // The corner work below touches two pixels in each direction, which a smaller rectangle does
    // not have.
    if (Rect.Right - Rect.Left < 2 || Rect.Bottom - Rect.Top < 2)
        return;
    const TColor Back = getTabBackgroundColor();
    // The corners are softened on the side away from the page: the first line of a row at the top,
    // the last line of one at the bottom.
    const int32_t Y = _TabPosition == TPageControlWTabPosition::tpTop ? Rect.Top : Rect.Bottom - 1;
    const int32_t Inner = _TabPosition == TPageControlWTabPosition::tpTop ? Y + 1 : Y - 1;
    // Outer corners: the corner pixel takes a third of the background, its
    // two neighbours two thirds of the tab.
    SoftenPixel(P, Rect.Left, Y, Fill, Back, 33);
    SoftenPixel(P, Rect.Left + 1, Y, Fill, Back, 66);
    SoftenPixel(P, Rect.Left, Inner, Fill, Back, 66);
    SoftenPixel(P, Rect.Right - 1, Y, Fill, Back, 33);
    SoftenPixel(P, Rect.Right - 2, Y, Fill, Back, 66);
    SoftenPixel(P, Rect.Right - 1, Inner, Fill, Back, 66);
}

void TPageControlW::PaintTab(TPageW *Page, bool IsFocused) {
    const TyThemeColors &Colors = Theme();
    const bool IsActive = Page->getIsActivePage();
    const bool IsHot = Page->getIsHotPage();
    PaintTabBackground(Page->getArea(TPageAreaType::patTab), IsActive, Page->getIsCapturedPage(), IsHot);
    const Ref<IxCanvas> Canvas = getCanvas();
    if (_Images && Page->getImageIndex() != -1) {
        const TyRect R = Page->getArea(TPageAreaType::patTabImage);
        Canvas->DrawSVGIcon(_Images, R.Left, R.Top, Page->getImageIndex(), true);
    }
    TColor Text;
    if (IsHot && !IsActive)
        Text = Colors.TabHotFocusedText;
    else if (IsActive)
        Text = IsFocused ? Colors.TabActiveFocusedText : Colors.TabActiveText;
    else
        Text = IsFocused ? Colors.TabInactiveFocusedText : Colors.TabInactiveText;
    Canvas->getFont()->setColor(Text);
    const QString Caption = Page->getCaptionW();
    const TyRect TextRect = Page->getArea(TPageAreaType::patTabText);
    // A lone page's tab is measured by its whole caption, so the text fits. With several pages the
    // width covers at most 40 characters, and a longer caption ends in an ellipsis.
    if (getPageCount() == 1)
        Canvas->DrawText(TextRect, Caption.constData(), int32_t(Caption.size()));
    else
        Canvas->DrawTextWithEllipsis(TextRect, Caption.constData(), int32_t(Caption.size()),
                                     TxCanvasHorzAlign::haCenter, TxCanvasVertAlign::vaCenter, 1, 0);
    if (_TabsCloseable)
        getCloseButtons(Page->getPageIndex())->Paint();
}

// Paints from back to front: background, base strip, scroll buttons, tabs, and last the marker of
// a page drag.
void TPageControlW::PaintFGEvent() {
    const TyThemeColors &Colors = Theme();
    const Ref<IxCanvas> Canvas = getCanvas();
    const bool IsFocused = getIsFocusedControlOrAncestorOfFocusedControl();
    const TColor Base = IsFocused ? Colors.TabActiveFocusedBackground : Colors.TabActiveBackground;
    // With no page to show there is no tab row either, just the window colour and, if wanted, the
    // line where the base strip would be.
    if (!getFirstVisiblePage()) {
        {
            TCanvasAdapter Adapter(Canvas);
            FillRect(Adapter.getPainter(), TyRect{0, 0, width(), height()}, Colors.Window);
            if (_BackgroundLineVisible)
                FillRect(Adapter.getPainter(), getArea(TPageControlAreaType::pcatTabsBase), Base);
        }
        return;
    }
    {
        TCanvasAdapter Adapter(Canvas);
        FillRect(Adapter.getPainter(), TyRect{0, 0, width(), height()}, getTabBackgroundColor());
    }
    TPageW *First = getFirstDisplayedPage();
    TPageW *Last = getLastDisplayedPage();
    if (_TabsVisible && First && Last) {
        {
            TCanvasAdapter Adapter(Canvas);
            FillRect(Adapter.getPainter(), getArea(TPageControlAreaType::pcatTabsBase), Base);
        }
        if (getScrollButtonsVisible()) {
            getScrollButtons(TScrollButtontype::btLeftScrollButton)->Paint();
            getScrollButtons(TScrollButtontype::btRightScrollButton)->Paint();
        }
        QPainter *P = Canvas->getDC();
        // The first and last tab may be cut off by the scroll area. The clip keeps them from
        // painting over the scroll buttons, which were drawn just before.
        P->setClipRect(TabToQRect(getArea(TPageControlAreaType::pcatTabs)));
        TyScopeGuard Unclip([P] { P->setClipping(false); });
        for (int32_t i = First->getPageIndex(); i <= Last->getPageIndex(); ++i)
            if (_Pages[size_t(i)]->getVisible())
                PaintTab(_Pages[size_t(i)], IsFocused);
        Unclip.Done();
    }
    // Comes after the clip has been lifted, so the marker is neither cut off nor covered by a tab.
    if (_PageDragDrop)
        _PageDragDrop->PaintActiveMarker();
}

// ---------------------------------------------------------------------------
// TPageW

TPageW::TPageW(TPageControlW *PageControl) : TWinControlW(nullptr), _GUID(NewGUIDString()) {
    // The page itself never takes the focus; EnterEvent looks for a control inside it that can.
    setFocusPolicy(Qt::NoFocus);
    InstallPageKeyFilter();
    // A page is seen only once its control activates it.
    hide();
    if (PageControl)
        setPageControl(PageControl);
}

// Leaves the control while the page's own members still exist, because the control reads its GUID
// and visibility on the way out. The events run as in setPageControl, with the pointer cleared
// between removing and removed.
TPageW::~TPageW() {
    if (_PageControl) {
        TPageControlW *Control = _PageControl;
        if (Control->_ActivePage == this)
            Control->SelectFollowingActivePage();
        _InSetPageControl = true;
        Control->RemovingControlEvent(this);
        _PageControl = nullptr;
        Control->RemovedControlEvent(this);
    }
}

void TPageW::setPageControl(TPageControlW *Value) {
    if (Value == _PageControl)
        return;
    // setParent sends ParentChange at once, and event would otherwise take the page out or in a
    // second time.
    _InSetPageControl = true;
    TyScopeGuard Done([this] { _InSetPageControl = false; });
    if (TPageControlW *Old = _PageControl) {
        // The control still owns the page during this call, since it looks for the following page
        // from this one's index.
        Old->RemovingControlEvent(this);
        _PageControl = nullptr;
        hide();
        setParent(nullptr);
        Old->RemovedControlEvent(this);
    }
    if (Value) {
        Value->InsertingControlEvent(this);
        setParent(Value);
        // Set before the inserted event, which measures the tab and places the page, and both need
        // the control.
        _PageControl = Value;
        Value->InsertedControlEvent(this);
    }
    Done.Done();
}

bool TPageW::event(QEvent *Event) {
    switch (Event->type()) {
    case QEvent::ParentChange:
        // Moved by a plain change of parent (Qt tells only afterwards): the
        // old control forgets the page, a new one takes it in.
        if (!_InSetPageControl) {
            _InSetPageControl = true;
            TyScopeGuard Done([this] { _InSetPageControl = false; });
            // Covers a page moved to another parent of any kind. The second part then takes it in
            // only if that parent is a page control.
            if (TPageControlW *Old = _PageControl; Old && parentWidget() != Old) {
                Old->RemovingControlEvent(this);
                _PageControl = nullptr;
                Old->RemovedControlEvent(this);
            }
            if (auto *Control = qobject_cast<TPageControlW *>(parentWidget()); Control && !_PageControl) {
                Control->InsertingControlEvent(this);
                _PageControl = Control;
                Control->InsertedControlEvent(this);
            }
            Done.Done();
        }
        break;
    case QEvent::ChildAdded:
        // The new child is not built yet: it is aligned once it is.
        QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
        break;
    case QEvent::LayoutRequest:
    case QEvent::Show:
    case QEvent::ChildPolished:
        SizeEvent();
        break;
    default:
        break;
    }
    return TWinControlW::event(Event);
}

void TPageW::InvalidateTabAreaCache(bool InvalidateTabWidth) {
    // Both edges at minus one mean not computed. The width is kept apart because a neighbour's
    // change moves this tab without altering its size.
    _TabAreaCacheLeft = -1;
    _TabAreaCacheRight = -1;
    if (InvalidateTabWidth)
        _TabAreaCacheWidth = -1;
}

// Searches forwards from this page, going round once if Wrap is set. If the others are hidden, the
// result is either null or this page itself: itself when it is first in the list and visible,
// because the jump back to index 0 lands on it and is tested for visibility before the end check.
// Callers must allow for both.
TPageW *TPageW::getNextVisiblePage(bool Wrap) {
    if (!_PageControl)
        return nullptr;
    const int32_t Own = getPageIndex(), Count = _PageControl->getPageCount();
    for (int32_t i = Own + 1;; ++i) {
        if (i == Own)
            return nullptr;
        if (i >= Count) {
            if (!Wrap)
                return nullptr;
            i = 0;
        }
        if (_PageControl->_Pages[size_t(i)]->getVisible())
            return _PageControl->_Pages[size_t(i)];
        if (i == Own)
            return nullptr;
    }
}

// The mirror of getNextVisiblePage; here it is the last page of the list that may get itself back
// when wrapping.
TPageW *TPageW::getPrevVisiblePage(bool Wrap) {
    if (!_PageControl)
        return nullptr;
    const int32_t Own = getPageIndex(), Count = _PageControl->getPageCount();
    for (int32_t i = Own - 1;; --i) {
        if (i == Own)
            return nullptr;
        if (i < 0) {
            if (!Wrap)
                return nullptr;
            i = Count - 1;
        }
        if (_PageControl->_Pages[size_t(i)]->getVisible())
            return _PageControl->_Pages[size_t(i)];
        if (i == Own)
            return nullptr;
    }
}

int32_t TPageW::getAreaWidth(TPageAreaType Area) {
    TPageControlW *C = _PageControl;
    if (!C)
        return 0;
    const int32_t m = C->AdjustDPIValue(2);
    switch (Area) {
    case TPageAreaType::patTabImage:
        if (!_Visible || !C->_Images || _ImageIndex == -1)
            return 0;
        return m + C->AdjustDPIValue(PageControlGlyphs()->GetGlyphSize()) + m;
    case TPageAreaType::patTabText: {
        if (!_Visible)
            return 0;
        // Caps the measured text at 40 characters, so one long caption cannot push the other tabs
        // away. A single page has no others to make room for.
        const int32_t Count = C->getPageCount() == 1 ? int32_t(_CaptionW.size())
                                                     : std::min(int32_t(_CaptionW.size()), MaxMeasuredCaptionLength);
        QSize Size(0, 0);
        if (Count > 0)
            C->getCanvas()->TextSize(_CaptionW.constData(), Count, false, Size);
        return m + Size.width() + m;
    }
    case TPageAreaType::patTabCloseButton:
        if (!_Visible || !C->_TabsCloseable)
            return 0;
        return m + C->AdjustDPIValue(PageControlGlyphs()->GetGlyphSize()) + m;
    case TPageAreaType::patTab:
        if (_TabAreaCacheWidth == -1)
            _TabAreaCacheWidth = m + getAreaWidth(TPageAreaType::patTabImage) +
                                 getAreaWidth(TPageAreaType::patTabText) +
                                 getAreaWidth(TPageAreaType::patTabCloseButton) + m;
        return _TabAreaCacheWidth;
    }
    return 0;
}

// Gives a part of the tab in the control's coordinates. The image and close button rectangles are
// returned even when the tab has neither, so callers check for that first.
TyRect TPageW::getArea(TPageAreaType AreaType) {
    TPageControlW *C = _PageControl;
    if (!C)
        return {};
    // One stale page means the edges of all pages are computed, as each depends on those before
    // it.
    if (_TabAreaCacheLeft == -1 && _TabAreaCacheRight == -1)
        C->ComputeTabAreaCache();
    const TyRect Tabs = C->getArea(TPageControlAreaType::pcatTabs);
    // The scroll offset is taken off here and not stored in the cache, so scrolling leaves the
    // cached edges valid.
    const TyRect Tab{Tabs.Left - C->_PageOffset + _TabAreaCacheLeft, Tabs.Top,
                     Tabs.Left - C->_PageOffset + _TabAreaCacheRight, Tabs.Bottom};
    const int32_t m = C->AdjustDPIValue(2);
    const int32_t TabHeight = Tab.Bottom - Tab.Top;
    switch (AreaType) {
    case TPageAreaType::patTab:
        return Tab;
    case TPageAreaType::patTabImage: {
        const int32_t g = C->AdjustDPIValue(PageControlGlyphs()->GetGlyphSize());
        const int32_t Left = Tab.Left + 2 * m, Top = Tab.Top + (TabHeight - g) / 2;
        return {Left, Top, Left + g, Top + g};
    }
    case TPageAreaType::patTabText: {
        // In the 108 wide tab of getAreaWidth the image spans 4 to 20, the text 24 to 84 and the
        // close button 88 to 104. A change to the margins there must be matched here.
        const int32_t Left = Tab.Left + m + getAreaWidth(TPageAreaType::patTabImage) + m;
        return {Left, Tab.Top, Left + getAreaWidth(TPageAreaType::patTabText) - 2 * m, Tab.Bottom};
    }
    case TPageAreaType::patTabCloseButton: {
        const int32_t c = C->AdjustDPIValue(PageControlGlyphs()->GetGlyphSize());
        const int32_t Left = Tab.Left + m + getAreaWidth(TPageAreaType::patTabImage) +
                             getAreaWidth(TPageAreaType::patTabText) + m;
        const int32_t Top = Tab.Top + (TabHeight - c) / 2;
        return {Left, Top, Left + c, Top + c};
    }
    }
    return {};
}

bool TPageW::getIsActivePage() { return _PageControl && _PageControl->_ActivePage == this; }

void TPageW::setIsActivePage(bool Value) {
    if (!_PageControl)
        return;
    if (Value)
        _PageControl->setActivePage(this);
    else if (getIsActivePage())
        _PageControl->setActivePage(nullptr);
}

bool TPageW::getIsCapturedPage() { return _PageControl && getPageIndex() == _PageControl->_CapturedPageIndex; }

bool TPageW::getIsHotPage() {
    TPageControlW *C = _PageControl;
    // While a page is dragged no tab lights up.
    if (!C || C->_PageDragDrop)
        return false;
    const TyRect Tab = getArea(TPageAreaType::patTab);
    if (!C->_MouseInside || !Contains(Tab, C->_MousePos.x(), C->_MousePos.y()))
        return false;
    // A tab that is partly scrolled away reaches under a scroll button, and there only the button
    // is to light up.
    if (C->getScrollButtonsVisible())
        for (const TScrollButtontype Type :
             {TScrollButtontype::btLeftScrollButton, TScrollButtontype::btRightScrollButton})
            if (C->getScrollButtons(Type)->getIsHot())
                return false;
    return true;
}

bool TPageW::getIsFirstVisiblePage() { return _PageControl && _PageControl->getFirstVisiblePage() == this; }
bool TPageW::getIsLastVisiblePage() { return _PageControl && _PageControl->getLastVisiblePage() == this; }

// Tells on which side of the tab area the tab lies: -1 before it, 1 after it, 0 shown. With an
// area from 17 to 283, a tab from 10 to 60 gives 0 in the loose test and -1 when asked for Fully.
int32_t TPageW::getIsDisplayed(bool Fully) {
    if (!_PageControl)
        return 0;
    const TyRect Tabs = _PageControl->getArea(TPageControlAreaType::pcatTabs);
    const TyRect Tab = getArea(TPageAreaType::patTab);
    if (Fully ? Tab.Left < Tabs.Left : Tab.Right < Tabs.Left)
        return -1;
    if (Fully ? Tab.Right > Tabs.Right : Tab.Left > Tabs.Right)
        return 1;
    return 0;
}

void TPageW::setCaptionW(const QString &Value) {
    if (Value == _CaptionW)
        return;
    _CaptionW = Value;
    if (_PageControl) {
        _PageControl->InvalidateAreaCache(this);
        // A longer or shorter caption moves the tabs after it, so the offset is checked before the
        // repaint.
        _PageControl->LayoutTabs(false);
        _PageControl->RepaintTabsAndScrollButtons(false);
    }
}

void TPageW::setImageIndex(int32_t Value) {
    _ImageIndex = Value;
    if (_PageControl) {
        _PageControl->InvalidateAreaCache(this);
        _PageControl->RepaintTabsAndScrollButtons(false);
    }
}

void TPageW::setIsDirty(bool Value) {
    _IsDirty = Value;
    if (_PageControl) {
        _PageControl->InvalidateAreaCache(this);
        _PageControl->RepaintTabsAndScrollButtons(false);
    }
}

void TPageW::setVisible_(bool Value) {
    if (Value == _Visible)
        return;
    // This flag tells whether the page has a tab. The widget itself is shown only if the page is
    // also the active one.
    _Visible = Value;
    if (_PageControl) {
        setVisible(_Visible && getIsActivePage());
        _PageControl->InvalidateAreaCache(this);
        _PageControl->update();
    }
    VisibleChangedEvent();
}

int32_t TPageW::getPageIndex() {
    if (!_PageControl)
        return -1;
    const auto &Pages = _PageControl->_Pages;
    const auto It = std::find(Pages.begin(), Pages.end(), this);
    // Minus one also while the page is leaving, after the list has dropped it but before it lets
    // go of the control.
    return It == Pages.end() ? -1 : int32_t(It - Pages.begin());
}

// Value is the place in the list after the page has been taken out: moving A to 2 in A, B, C, D
// gives B, C, A, D. The page also becomes the active one. An index out of range changes nothing.
void TPageW::setPageIndex(int32_t Value) {
    TPageControlW *C = _PageControl;
    if (!C || Value < 0 || Value > C->getPageCount() - 1)
        return;
    auto &Pages = C->_Pages;
    Pages.erase(Pages.begin() + getPageIndex());
    Pages.insert(Pages.begin() + Value, this);
    C->setActivePage(this);
    C->InvalidateAreaCache(this);
    C->RepaintTabsAndScrollButtons(false);
}

Ref<IyPageIndex_LOCAL_> TPageW::getPageIndex_LOCAL_() { return New<CyPageIndex_LOCAL_>(getPageIndex()); }

void TPageW::setPageIndex_LOCAL_(const Ref<IyPageIndex_LOCAL_> &Value) {
    if (Value)
        setPageIndex(Value->getIndex());
}

void TPageW::SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
    if (!_PageControl) {
        TWinControlW::SetBounds(Left, Top, Width, Height);
        return;
    }
    // Inside a control the page always covers the control's page client area.
    _PageControl->SetPageBounds(this);
}

void TPageW::SetFocus() { EnterEvent(); }

bool TPageW::Focused() { return ContainsFocus(this); }

void TPageW::EnterEvent() {
    if (_PageControl && _PageControl->getBulkUpdate())
        return;
    // The first control of the page's Tab order that can take the focus; one
    // attempt only.
    for (QWidget *W = nextInFocusChain(); W && W != this; W = W->nextInFocusChain()) {
        // The focus chain is a ring through the whole window, so controls outside this page are
        // passed over, and the loop ends when it is back at the page.
        if (!isAncestorOf(W))
            continue;
        // Visibility is judged relative to the page, so a control counts even if a parent of the
        // page is still hidden.
        if ((W->focusPolicy() & Qt::TabFocus) && W->isEnabled() && W->isVisibleTo(this)) {
            W->setFocus();
            return;
        }
    }
}

void TPageW::FocusChangedEvent() { update(); }

bool TPageW::ChildKeyEvent(int Key, Qt::KeyboardModifiers Keys) {
    if (!_PageControl || !(Keys & Qt::ControlModifier))
        return false;
    if (Key != Qt::Key_Tab && Key != Qt::Key_Backtab && Key != Qt::Key_F6)
        return false;
    // Shift decides the direction, not the key code, since Qt reports Shift+Tab as Key_Backtab.
    if (Keys & Qt::ShiftModifier)
        _PageControl->SelectPrevVisiblePage(true);
    else
        _PageControl->SelectNextVisiblePage(true);
    // The key is used up even if there was no other page to go to, so it does not also reach the
    // focused control.
    return true;
}

void TPageW::SizeEvent() {
    // Bars docked at an edge keep their height (or width) and take that edge
    // in the order they were made; the control filling the page gets what is
    // left, so a bar never lies over the text.
    QRect Rest = rect();
    std::vector<TWinControlVirtual *> Clients;
    for (QObject *Child : children()) {
        auto *Control = qobject_cast<TWinControlVirtual *>(Child);
        // A hidden bar takes no room. A hidden control that fills the page is still sized, so it
        // has the right bounds when it is shown.
        if (!Control || Control->isWindow() || (Control->isHidden() && Control->getAlign() != TAlign::alClient))
            continue;
        switch (Control->getAlign()) {
        case TAlign::alTop:
            // In a page of 300 by 200, a top bar of 24 and a bottom bar of 20 leave the filling
            // control 300 by 156, starting at 24.
            Control->setGeometry(Rest.left(), Rest.top(), Rest.width(), Control->height());
            Rest.setTop(Rest.top() + Control->height());
            break;
        case TAlign::alBottom:
            // QRect's bottom is the last row inside, so one is added to get the edge that the
            // bar's height is counted back from. The same goes for the right side.
            Control->setGeometry(Rest.left(), Rest.bottom() + 1 - Control->height(), Rest.width(), Control->height());
            Rest.setBottom(Rest.bottom() - Control->height());
            break;
        case TAlign::alLeft:
            Control->setGeometry(Rest.left(), Rest.top(), Control->width(), Rest.height());
            Rest.setLeft(Rest.left() + Control->width());
            break;
        case TAlign::alRight:
            Control->setGeometry(Rest.right() + 1 - Control->width(), Rest.top(), Control->width(), Rest.height());
            Rest.setRight(Rest.right() - Control->width());
            break;
        case TAlign::alClient:
            // Put off until all bars have taken their edges, as a bar may come later in the child
            // list than the filling control.
            Clients.push_back(Control);
            break;
        case TAlign::alNone:
            break;
        }
    }
    for (TWinControlVirtual *Control : Clients)
        Control->setGeometry(Rest.isValid() ? Rest : QRect(Rest.topLeft(), QSize(0, 0)));
}

void TPageW::PaintFGEvent() {
    for (QObject *Child : children())
        if (auto *Control = qobject_cast<TWinControlVirtual *>(Child)) {
            // A control that fills the page covers it, so nothing needs painting behind it.
            if (Control->getAlign() == TAlign::alClient)
                return;
            break;
        }
    // Nothing fills the page: it shows the plain window background.
    const Ref<IxCanvas> Canvas = getCanvas();
    TCanvasAdapter Adapter(Canvas);
    FillRect(Adapter.getPainter(), TyRect{0, 0, width(), height()}, Theme().Window);
}
