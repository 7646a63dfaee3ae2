// The tab page control: its areas and tab geometry, scrolling, activation
// by mouse, keyboard and program, the close-button capture, the page
// history, drag markers and page moves, its colours, and the fake image
// list.
#include "Controls/FakeImageList_y.h"
#include "Controls/PageControl_y.h"

#include "Drawing/ThemeColors_y.h"
#include "Drawing/ThemeRenderer_y.h"

#include "Support/ThemeMode.h"
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

#include <memory>

namespace {

// A top level that reports a DPI of its own, as the form base does.
class DPIHost : public QWidget, public IyFormDPI {
public:
    // 96 is the neutral value: the expected sizes use MulDiv(x, DPI, 96), which returns x
    // unchanged at 96, so tests that pass no DPI work with unscaled pixels.
    explicit DPIHost(int32_t DPI = 96) : _DPI(DPI) {}
    int32_t getDPI() const override { return _DPI; }

private:
    int32_t _DPI;
};

// Opens the protected steps the tests drive directly.
class TestPageControl : public TPageControlW {
public:
    using TPageControlW::DropTargetDragDropEvent;
    using TPageControlW::ScrollTimerEvent;
    using TPageControlW::TPageControlW;
    // Stands in for the physical mouse button. The events sent here are synthetic and press no
    // real button, so a test that lets the scroll timer tick must set this itself to say whether
    // the button is still held.
    bool LeftButtonDown = false;

protected:
    bool getIsLeftButtonDown() override { return LeftButtonDown; }
};

// A client-aligned child that fills its page.
class Content : public TWinControlW {
public:
    explicit Content(QWidget *Owner) : TWinControlW(Owner) { setAlign(TAlign::alClient); }
};

// The common fixture: a host window, a page control filling it and Count pages captioned "Page 0",
// "Page 1" and so on. The host is the parent of the control, so its destructor deletes the control
// along with the pages still in it. Nothing is shown until Show is called; layout and painting
// tests work without it.
struct Tabs {
    explicit Tabs(int Count, int W = 600, int H = 200, int32_t DPI = 96) : Host(DPI) {
        Host.resize(W, H);
        Control = new TestPageControl(&Host);
        Control->setGeometry(0, 0, W, H);
        for (int i = 0; i < Count; ++i) {
            auto *Page = new TPageW(Control);
            Page->setCaptionW(QStringLiteral("Page %1").arg(i));
            Pages.push_back(Page);
        }
    }
    // Needed by tests that look at focus or isVisible: a widget in a window that was never shown
    // is not visible, and QApplication::focusWidget reports a widget only in the active window.
    void Show() {
        Host.show();
        QApplication::setActiveWindow(&Host);
    }
    // Writes the current order as one digit per position, each digit being the page's creation
    // index. After page 0 moves one place right among four, the text is "1023". It stays readable
    // for up to ten pages, since a larger index takes two digits.
    QString Order() const {
        QString Text;
        for (int32_t i = 0; i < Control->getPageCount(); ++i)
            Text += QString::number(std::find(Pages.begin(), Pages.end(), Control->getPages(i)) - Pages.begin());
        return Text;
    }

    // Declared first and therefore destroyed last, after the vector of plain page pointers, which
    // owns nothing.
    DPIHost Host;
    TestPageControl *Control = nullptr;
    // Keeps the creation order and is not updated when a test moves or deletes a page. After a
    // delete the entry dangles and may not be dereferenced.
    std::vector<TPageW *> Pages;
};

// Right and Bottom lie one past the last pixel, as the width is Right - Left. Odd sums round down:
// edges 0 and 5 give 2, the middle of pixels 0 to 4.
QPoint Center(const TyRect &R) { return QPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2); }

// Sends one synthetic mouse event straight to W and returns after it has been handled, so a check
// may follow at once. The position is local to W, whichever child covers that point.
void Mouse(QWidget *W, QEvent::Type Type, QPoint P, Qt::MouseButton Button = Qt::LeftButton) {
    // Qt's buttons() names what is down after the event, so a release carries none. A move carries
    // none either, even between a press and a release; a test of a drag with the button held
    // cannot rely on it.
    const Qt::MouseButtons Buttons = Type == QEvent::MouseButtonRelease || Type == QEvent::MouseMove
                                         ? Qt::MouseButtons(Qt::NoButton)
                                         : Qt::MouseButtons(Button);
    QMouseEvent Event(Type, QPointF(P), W->mapToGlobal(QPointF(P)), Type == QEvent::MouseMove ? Qt::NoButton : Button,
                      Buttons, Qt::NoModifier);
    QApplication::sendEvent(W, &Event);
}

void Click(QWidget *W, QPoint P, Qt::MouseButton Button = Qt::LeftButton) {
    Mouse(W, QEvent::MouseButtonPress, P, Button);
    Mouse(W, QEvent::MouseButtonRelease, P, Button);
}

// Sends a press without a release. The widget given is the first receiver, so a control further up
// sees the key only if the event reaches it from there.
void Key(QWidget *W, int Code, Qt::KeyboardModifiers Modifiers) {
    QKeyEvent Event(QEvent::KeyPress, Code, Modifiers);
    QApplication::sendEvent(W, &Event);
}

// Turns a rectangle into a tuple, so that one check compares the four edges together and a failure
// prints them. Braced values are read in the order left, top, right, bottom, not as a position and
// a size.
std::tuple<int, int, int, int> Edges(const TyRect &R) { return {R.Left, R.Top, R.Right, R.Bottom}; }

QColor Color(TColor C) { return ToQColor(C); }

} // namespace

// ---------------------------------------------------------------------------
// Geometry

TEST(PageControlLayout, TabAndBaseHeightsFollowTheFontAndDPI) {
    // The fixed parts scale with the DPI: 12 becomes 12, 18 and 24, and 4 becomes 4, 6 and 8. The
    // character height is read from the control, because it depends on the font of the machine.
    for (const int32_t DPI : {96, 144, 192}) {
        Tabs T(2, 600, 200, DPI);
        EXPECT_EQ(T.Control->getTabsHeight(), T.Control->getCanvasCharHeight() + MulDiv(12, DPI, 96)) << DPI;
        EXPECT_EQ(T.Control->getTabsBaseHeight(), MulDiv(4, DPI, 96)) << DPI;
        // Hiding the tabs brings both heights to zero instead of just skipping the painting, so
        // the page area can start at the control's edge.
        T.Control->setTabsVisible(false);
        EXPECT_EQ(T.Control->getTabsHeight(), 0);
        EXPECT_EQ(T.Control->getTabsBaseHeight(), 0);
    }
}

// Computes each rectangle from the tab height h, the base height b, the scroll button inset e and
// the border d, then compares it with the control's answer. With hidden tabs h and b are 0, so in
// the 300 by 150 control the page client area is {1, 0, 299, 149}.
TEST(PageControlLayout, AreasFollowTabPositionScrollButtonsAndBorder) {
    struct {
        const char *Name;
        TPageControlWTabPosition Position;
        bool Scroll, Border, TabsVisible;
    } Cases[] = {
        {"top", TPageControlWTabPosition::tpTop, false, true, true},
        {"bottom", TPageControlWTabPosition::tpBottom, false, true, true},
        {"top, scroll buttons", TPageControlWTabPosition::tpTop, true, true, true},
        {"bottom, scroll buttons, no border", TPageControlWTabPosition::tpBottom, true, false, true},
        {"tabs hidden", TPageControlWTabPosition::tpTop, false, true, false},
    };
    for (const auto &Case : Cases) {
        // Twenty tabs overflow 300 pixels, so scrolling shows the buttons.
        Tabs T(20, 300, 150);
        T.Control->setTabPosition(Case.Position);
        T.Control->setTabsScrollable(Case.Scroll);
        T.Control->setBorderVisible(Case.Border);
        T.Control->setTabsVisible(Case.TabsVisible);
        // An assertion that ends the test, because e below is derived from Case.Scroll and the
        // later rectangles would be wrong if the buttons did not appear as planned.
        ASSERT_EQ(T.Control->getScrollButtonsVisible(), Case.Scroll) << Case.Name;
        const int W = 300, H = 150, h = T.Control->getTabsHeight(), b = T.Control->getTabsBaseHeight();
        // The inset at each end of the row is the button's width plus one pixel of space. The
        // border takes one pixel from three sides of the page client area; the side facing the
        // tabs has none, which is why d is absent from that edge below.
        const int e = Case.Scroll ? T.Control->getScrollButtonWidth() + 1 : 0, d = Case.Border ? 1 : 0;
        const bool Top = Case.Position == TPageControlWTabPosition::tpTop;
        using A = TPageControlAreaType;
        EXPECT_EQ(Edges(T.Control->getArea(A::pcatTabs)), Top ? Edges({e, 0, W - e, h}) : Edges({e, H - h, W - e, H}))
            << Case.Name;
        EXPECT_EQ(Edges(T.Control->getArea(A::pcatTabsAndScrollButtons)),
                  Top ? Edges({0, 0, W, h}) : Edges({0, H - h, W, H}))
            << Case.Name;
        EXPECT_EQ(Edges(T.Control->getArea(A::pcatTabsBase)),
                  Top ? Edges({0, h, W, h + b}) : Edges({0, H - h - b, W, H - h}))
            << Case.Name;
        EXPECT_EQ(Edges(T.Control->getArea(A::pcatPage)), Top ? Edges({0, h + b, W, H}) : Edges({0, 0, W, H - h - b}))
            << Case.Name;
        EXPECT_EQ(Edges(T.Control->getArea(A::pcatPageClient)),
                  Top ? Edges({d, h + b, W - d, H - d}) : Edges({d, d, W - d, H - h - b}))
            << Case.Name;
        // The inset counts twice, once for the button at each end.
        EXPECT_EQ(T.Control->getAreaWidth(A::pcatTabs), W - 2 * e) << Case.Name;
        // Every page takes the page client area.
        const TyRect Client = T.Control->getArea(A::pcatPageClient);
        // QRect takes a position and a size while TyRect holds edges, hence the subtraction.
        EXPECT_EQ(T.Pages[7]->geometry(),
                  QRect(Client.Left, Client.Top, Client.Right - Client.Left, Client.Bottom - Client.Top))
            << Case.Name;
    }
}

TEST(PageControlLayout, TabsFollowEachOtherWithOnePixelGaps) {
    Tabs T(4);
    T.Control->setTabsCloseable(true);
    // A hidden page in the middle checks that the tab after it moves up. It has to be hidden
    // before any position is read.
    T.Pages[2]->setVisible_(false);
    // From here to the end of the test the name Tabs means this rectangle and hides the fixture
    // type, so a second fixture cannot be declared below this line by that name.
    const TyRect Tabs = T.Control->getArea(TPageControlAreaType::pcatTabs);
    // The left edge expected for the next tab. A visible tab moves it to its own right edge plus
    // one; the hidden page leaves it alone, so page 3 is expected exactly where page 2 reports its
    // empty tab.
    int Left = Tabs.Left;
    int32_t Total = 0;
    for (TPageW *Page : T.Pages) {
        const TyRect Tab = Page->getArea(TPageAreaType::patTab);
        EXPECT_EQ(Tab.Left, Left);
        Total += Page->getAreaWidth(TPageAreaType::patTab);
        if (!Page->getVisible()) {
            // No tab, no gap, but four pixels of total width.
            EXPECT_EQ(Tab.Right, Tab.Left);
            EXPECT_EQ(Page->getAreaWidth(TPageAreaType::patTab), 4);
            continue;
        }
        const int32_t Width = Page->getAreaWidth(TPageAreaType::patTab);
        // Two pixels of margin at each end enclose the image, text and close button parts. With
        // those three at zero the sum would be 4, the same width the hidden page reports.
        EXPECT_EQ(Width, 2 + Page->getAreaWidth(TPageAreaType::patTabImage) +
                             Page->getAreaWidth(TPageAreaType::patTabText) +
                             Page->getAreaWidth(TPageAreaType::patTabCloseButton) + 2);
        EXPECT_EQ(Tab.Right, Tab.Left + Width);
        // The close button sits after the text, vertically centred.
        const TyRect Close = Page->getArea(TPageAreaType::patTabCloseButton);
        const TyRect Text = Page->getArea(TPageAreaType::patTabText);
        // The four pixels between text and button must come out of the part widths, since the sum
        // above has no separate term for them.
        EXPECT_EQ(Close.Left, Text.Right + 4);
        EXPECT_EQ(Close.Right - Close.Left, T.Control->getScrollButtonWidth());
        // Integer division puts an odd spare pixel below the button: 13 spare pixels leave 6 above
        // and 7 below.
        EXPECT_EQ(Close.Top, Tab.Top + (Tab.Bottom - Tab.Top - (Close.Bottom - Close.Top)) / 2);
        Left = Tab.Right + 1;
    }
    // The total is the sum of the reported widths. It includes the 4 pixels of the hidden page and
    // leaves out the one-pixel gaps, so it is not the distance from the first tab's left edge to
    // the last tab's right edge.
    EXPECT_EQ(T.Control->getTotalTabWidth(), Total);
}

TEST(PageControlLayout, CaptionsCountFortyCharactersOnlyWithMoreThanOnePage) {
    const QString Long = QString(60, QLatin1Char('W'));
    const QString Forty = Long.left(40);
    // Measures in a fresh control each time, because the number of pages decides whether the
    // caption is cut. Just the width leaves the lambda; the fixture is gone when it returns.
    auto TabWidth = [](int Pages, const QString &Caption) {
        Tabs T(Pages);
        T.Pages[0]->setCaptionW(Caption);
        return T.Pages[0]->getAreaWidth(TPageAreaType::patTab);
    };
    // Alone in its control, a caption of 60 letters gets a wider tab than one of 40. From two
    // pages on, both get the same width.
    EXPECT_GT(TabWidth(1, Long), TabWidth(1, Forty));
    EXPECT_EQ(TabWidth(2, Long), TabWidth(2, Forty));
    EXPECT_EQ(TabWidth(3, Long), TabWidth(3, Forty));
}

TEST(PageControlLayout, ACaptionChangeResizesOnlyThatTab) {
    Tabs T(3);
    const int32_t Before0 = T.Pages[0]->getAreaWidth(TPageAreaType::patTab);
    // Taken before the caption changes. The tab's position must follow its grown neighbour, while
    // the width of the first tab has to stay as it was.
    const int32_t Left2 = T.Pages[2]->getArea(TPageAreaType::patTab).Left;
    T.Pages[1]->setCaptionW(QStringLiteral("A much longer caption"));
    const int32_t Grown = T.Pages[1]->getAreaWidth(TPageAreaType::patTab);
    EXPECT_EQ(T.Pages[0]->getAreaWidth(TPageAreaType::patTab), Before0);
    EXPECT_EQ(T.Pages[2]->getArea(TPageAreaType::patTab).Left, T.Pages[1]->getArea(TPageAreaType::patTab).Right + 1);
    EXPECT_GT(T.Pages[2]->getArea(TPageAreaType::patTab).Left, Left2);
    EXPECT_EQ(T.Control->getTotalTabWidth(), Before0 + Grown + T.Pages[2]->getAreaWidth(TPageAreaType::patTab));
}

// ---------------------------------------------------------------------------
// Scrolling

TEST(PageControlScrolling, OffsetsStayWithinTheRowAndKeepTheActiveTabShown) {
    for (const int Count : {5, 12, 30}) {
        for (const int Width : {150, 300, 900}) {
            Tabs T(Count, Width, 120);
            T.Control->setTabsScrollable(true);
            // Goes from the last page to the middle and then the first, so the row has to scroll
            // in more than one way: with 5 pages the order is 4, 2, 0. The offset is put back to 0
            // at the end of each round.
            for (int Active : {Count - 1, Count / 2, 0}) {
                T.Control->setActivePageIndex(Active);
                const TyRect Row = T.Control->getArea(TPageControlAreaType::pcatTabs);
                const TyRect Tab = T.Pages[size_t(Active)]->getArea(TPageAreaType::patTab);
                EXPECT_GE(T.Control->getPageOffset(), 0);
                EXPECT_GE(Tab.Left, Row.Left) << Count << " " << Width << " " << Active;
                // A tab wider than the row cannot be shown whole. Its left edge must still be
                // inside, so the start of the caption is seen, but the right edge is checked just
                // for tabs that fit.
                if (Tab.Right - Tab.Left <= Row.Right - Row.Left) {
                    EXPECT_LE(Tab.Right, Row.Right) << Count << " " << Width << " " << Active;
                }
                // setPageOffset clamps to the last tab ending at the row's end.
                T.Control->setPageOffset(1 << 20);
                const int32_t Max = T.Control->getPageOffset();
                // A largest offset of 0 means there was nothing to scroll and the last tab may end
                // before the row does. In that case the value is compared with itself; otherwise
                // the tab must end exactly at the row's end.
                EXPECT_EQ(T.Pages.back()->getArea(TPageAreaType::patTab).Right,
                          Max == 0 ? T.Pages.back()->getArea(TPageAreaType::patTab).Right : Row.Right);
                T.Control->setPageOffset(-5);
                EXPECT_EQ(T.Control->getPageOffset(), 0);
            }
        }
    }
}

TEST(PageControlScrolling, GrowingTheControlClosesTheGapBehindTheLastTab) {
    Tabs T(12, 250, 120);
    // Qt holds back the resize event of a widget that is not visible, so without showing the
    // window the resize below would not reach the control in time.
    T.Show();
    T.Control->setTabsScrollable(true);
    T.Control->setActivePageIndex(11);
    // Guards the point of the test: if the row were not scrolled to begin with, an offset of 0 at
    // the end would prove nothing.
    ASSERT_GT(T.Control->getPageOffset(), 0);
    // The total width leaves out the gaps, 11 pixels for 12 tabs. The extra 200 covers them with
    // room to spare, so the whole row fits.
    T.Control->resize(T.Control->getTotalTabWidth() + 200, 120);
    EXPECT_EQ(T.Control->getPageOffset(), 0);
    EXPECT_FALSE(T.Control->getScrollButtonsVisible());
}

TEST(PageControlScrolling, ScrollButtonsStepOneTabAndRepeat) {
    Tabs T(20, 300, 120);
    T.Control->setTabsScrollable(true);
    T.Control->setActivePageIndex(0);
    // The button objects are fetched once and asked again after each step, so they must report the
    // state at the time of the call and not the one they were fetched in.
    const auto Left = T.Control->getScrollButtons(TScrollButtontype::btLeftScrollButton);
    const auto Right = T.Control->getScrollButtons(TScrollButtontype::btRightScrollButton);
    EXPECT_FALSE(Left->getIsEnabled());
    EXPECT_TRUE(Right->getIsEnabled());
    // A disabled button does nothing but repaint.
    Mouse(T.Control, QEvent::MouseButtonPress, Center(Left->getRect()));
    Mouse(T.Control, QEvent::MouseButtonRelease, Center(Left->getRect()));
    EXPECT_EQ(T.Control->getPageOffset(), 0);
    // -1 means that no timer runs for this button. The check shows that a press on a disabled
    // button does not start the repeat.
    EXPECT_EQ(T.Control->getScrollTimerInterval(TScrollButtontype::btLeftScrollButton), -1);
    // The right button first reveals the cut tab at the right end.
    TPageW *LastShown = T.Control->getLastDisplayedPage();
    Mouse(T.Control, QEvent::MouseButtonPress, Center(Right->getRect()));
    // getIsDisplayed answers a number and not a yes or no: 0 stands for a tab shown in full.
    // LastShown was read before the press, so this shows that the press brought that very tab into
    // view.
    EXPECT_EQ(LastShown->getIsDisplayed(true), 0);
    // The press itself makes the first step and starts a long wait of 500 ms. The ticks after it
    // shorten the interval to 100 ms, which keeps a brief click from scrolling by several tabs.
    EXPECT_EQ(T.Control->getScrollTimerInterval(TScrollButtontype::btRightScrollButton), 500);
    // Held down, it steps on every 100 ms until the last tab is shown.
    T.Control->LeftButtonDown = true;
    // The loop calls the timer step by hand instead of waiting for real time. No release is sent
    // after the press, so the repeat continues for as long as LeftButtonDown stays true.
    int32_t Offset = T.Control->getPageOffset();
    while (T.Pages.back()->getIsDisplayed(true) != 0) {
        T.Control->ScrollTimerEvent(TScrollButtontype::btRightScrollButton);
        // Has to be an assertion: a tick that does not move the row would otherwise leave the loop
        // running forever.
        ASSERT_GT(T.Control->getPageOffset(), Offset);
        Offset = T.Control->getPageOffset();
        EXPECT_EQ(T.Control->getScrollTimerInterval(TScrollButtontype::btRightScrollButton), 100);
    }
    EXPECT_FALSE(Right->getIsEnabled());
    // Released: the next tick stops.
    T.Control->LeftButtonDown = false;
    // The step asks for the button state before it goes on. With the button up it clears the
    // interval, even though no release event was delivered.
    T.Control->ScrollTimerEvent(TScrollButtontype::btRightScrollButton);
    EXPECT_EQ(T.Control->getScrollTimerInterval(TScrollButtontype::btRightScrollButton), -1);
    EXPECT_TRUE(Left->getIsEnabled());
}

TEST(PageControlScrolling, ScrollButtonsSitOnTheTabRowAtTheBottom) {
    Tabs T(20, 300, 120);
    T.Control->setTabsScrollable(true);
    T.Control->setTabPosition(TPageControlWTabPosition::tpBottom);
    // With the tabs at the bottom the buttons keep the full height of the row and touch the
    // control's left and right edges. For the height of 120 used here their top is 120 - h.
    const int h = T.Control->getTabsHeight(), s = T.Control->getScrollButtonWidth();
    EXPECT_EQ(Edges(T.Control->getScrollButtons(TScrollButtontype::btLeftScrollButton)->getRect()),
              Edges({0, 120 - h, s, 120}));
    EXPECT_EQ(Edges(T.Control->getScrollButtons(TScrollButtontype::btRightScrollButton)->getRect()),
              Edges({300 - s, 120 - h, 300, 120}));
}

// ---------------------------------------------------------------------------
// Activation

TEST(PageControlActivation, ClicksActivateAndRecordHistory) {
    Tabs T(4);
    // The loop below checks isVisible, which stays false for the pages of a window that was never
    // shown.
    T.Show();
    // Runs before the handlers are set, so this activation is missing from Shown although it
    // counts as the oldest entry of the history.
    T.Control->setActivePageIndex(0);
    std::vector<TPageW *> Shown, Hidden;
    T.Control->OnShowPage = [&](TPageControlW *, TPageW *P) { Shown.push_back(P); };
    T.Control->OnHidePage = [&](TPageControlW *, TPageW *P) { Hidden.push_back(P); };
    for (int i : {2, 1, 3}) {
        Click(T.Control, Center(T.Pages[size_t(i)]->getArea(TPageAreaType::patTab)));
        EXPECT_EQ(T.Control->getActivePageIndex(), i);
        // Only the active page is shown, over the others.
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(T.Pages[size_t(j)]->isVisible(), j == i);
    }
    EXPECT_EQ(Shown, (std::vector<TPageW *>{T.Pages[2], T.Pages[1], T.Pages[3]}));
    // Each activation hides the page that was active before it, so the list is the start page
    // followed by the clicked ones except the last: 0, 2, 1.
    EXPECT_EQ(Hidden, (std::vector<TPageW *>{T.Pages[0], T.Pages[2], T.Pages[1]}));
    // Entry 0 is the newest. Starting on 0 and clicking 2, 1 and 3 gives 3, 1, 2, 0 when read from
    // the front.
    ASSERT_EQ(T.Control->getPageHistoryCount(), 4);
    EXPECT_EQ(T.Control->getPageHistory(0), 3);
    EXPECT_EQ(T.Control->getPageHistory(1), 1);
    EXPECT_EQ(T.Control->getPageHistory(2), 2);
    EXPECT_EQ(T.Control->getPageHistory(3), 0);
    // A middle click activates too; its release asks to close.
    std::vector<TPageW *> Close;
    T.Control->OnClosePageRequest = [&](TPageControlW *, TPageW *P) { Close.push_back(P); };
    // Click sends a press and a release to the same tab; the press switches the page and the
    // release raises the request. The page itself stays, as closing it is left to the handler.
    Click(T.Control, Center(T.Pages[0]->getArea(TPageAreaType::patTab)), Qt::MiddleButton);
    EXPECT_EQ(T.Control->getActivePageIndex(), 0);
    EXPECT_EQ(Close, std::vector<TPageW *>{T.Pages[0]});
    // With hidden tabs clicks do nothing.
    T.Control->setTabsVisible(false);
    Click(T.Control, QPoint(5, 5));
    EXPECT_EQ(T.Control->getActivePageIndex(), 0);
}

TEST(PageControlActivation, HistoryStepsRecordNothing) {
    Tabs T(3);
    // Leaves the history as 2, 1, 0 from the newest on. The steps below walk along this list and
    // must not reorder it, so its count is still 3 afterwards.
    for (int i : {0, 1, 2})
        T.Control->setActivePageIndex(i);
    ASSERT_TRUE(T.Control->CanSelectPrevPageInHistory());
    T.Control->SelectPrevPageInHistory();
    EXPECT_EQ(T.Control->getActivePageIndex(), 1);
    T.Control->SelectPrevPageInHistory();
    EXPECT_EQ(T.Control->getActivePageIndex(), 0);
    EXPECT_FALSE(T.Control->CanSelectPrevPageInHistory());
    ASSERT_TRUE(T.Control->CanSelectNextPageInHistory());
    T.Control->SelectNextPageInHistory();
    EXPECT_EQ(T.Control->getActivePageIndex(), 1);
    // Three steps were taken since the pages were activated. Had any of them been recorded, the
    // way back or forward would have changed under the user.
    EXPECT_EQ(T.Control->getPageHistoryCount(), 3);
    // Any other activation records the page as the newest entry.
    T.Control->setActivePageIndex(2);
    // The step back had stopped on page 1. Activating page 2 directly puts the position at the
    // newest entry again, so there is nothing further forward.
    EXPECT_EQ(T.Control->getPageHistory(0), 2);
    EXPECT_FALSE(T.Control->CanSelectNextPageInHistory());
}

// A page closed while a history step shows another one leaves the real
// history, not only the throw-away one recording the step.
TEST(PageControlActivation, APageRemovedDuringAHistoryStepLeavesTheHistory) {
    Tabs T(4);
    for (int i : {0, 1, 2, 3})
        T.Control->setActivePageIndex(i);
    TPageW *Doomed = T.Pages[0];
    // Deletes page 0 while the step to page 2 is still in progress. Doomed is cleared after the
    // delete, so a further call of the handler does not delete the page twice.
    T.Control->OnShowPage = [&](TPageControlW *, TPageW *) {
        if (Doomed) {
            delete Doomed;
            Doomed = nullptr;
        }
    };
    T.Control->SelectPrevPageInHistory();
    T.Control->OnShowPage = nullptr;
    EXPECT_EQ(T.Control->getActivePage(), T.Pages[2]);
    // The history was 3, 2, 1, 0; without page 0 it holds three entries. A leftover entry would
    // show as a count of 4 or as an index of -1 in the loop below.
    ASSERT_EQ(T.Control->getPageHistoryCount(), 3);
    for (int32_t i = 0; i < T.Control->getPageHistoryCount(); ++i)
        EXPECT_NE(T.Control->getPageHistory(i), -1) << i;
    // Walks back to the oldest entry left. That is page 1, since page 0 is gone.
    while (T.Control->CanSelectPrevPageInHistory())
        T.Control->SelectPrevPageInHistory();
    EXPECT_EQ(T.Control->getActivePage(), T.Pages[1]);
    // An entry naming no page of the control answers -1; the program goes on.
    T.Control->getPageHistory()->Activate(QStringLiteral("{00000000-0000-0000-0000-000000000000}"));
    EXPECT_EQ(T.Control->getPageHistory(0), -1);
}

TEST(PageControlActivation, ClosingTheActivePageActivatesARightThenLeftNeighbour) {
    Tabs T(3);
    T.Control->setActivePageIndex(1);
    // Deleting a page takes it out of its control, which must pick the next active page first.
    // Page 2 stands to the right of page 1; once page 2 goes as well there is no right neighbour
    // and page 0 on the left is used; after that none remains.
    delete T.Pages[1];
    EXPECT_EQ(T.Control->getActivePage(), T.Pages[2]);
    delete T.Pages[2];
    EXPECT_EQ(T.Control->getActivePage(), T.Pages[0]);
    delete T.Pages[0];
    EXPECT_EQ(T.Control->getActivePage(), nullptr);
    EXPECT_EQ(T.Control->getPageCount(), 0);
}

// Taking the active page out by a plain change of parent hands the
// activation on first; the control never keeps a page it no longer holds.
TEST(PageControlActivation, APageTakenOutByReparentingIsNoLongerActive) {
    Tabs T(3);
    QWidget Elsewhere;
    std::vector<TPageW *> Removed;
    T.Control->OnRemovedPage = [&](TPageControlW *, TPageW *P) { Removed.push_back(P); };
    T.Control->setActivePageIndex(1);
    // Uses Qt's own setParent and no method of the page control, so the control has to notice the
    // loss by itself, raise OnRemovedPage and clear the page's link to it.
    T.Pages[1]->setParent(&Elsewhere);
    EXPECT_EQ(T.Control->getPageCount(), 2);
    EXPECT_EQ(T.Control->getActivePage(), T.Pages[2]);
    EXPECT_EQ(T.Pages[1]->getPageControl(), nullptr);
    EXPECT_EQ(Removed, std::vector<TPageW *>{T.Pages[1]});
    // And a plain change of parent onto a control joins it.
    T.Pages[1]->setParent(T.Control);
    EXPECT_EQ(T.Control->getPageCount(), 3);
    // The page comes back at the end. It stood at index 1 before it left, and its old place is not
    // remembered.
    EXPECT_EQ(T.Control->getPages(2), T.Pages[1]);
}

TEST(PageControlActivation, CtrlTabAndF6CycleThroughVisiblePagesWithWrap) {
    // Hidden is the index of a page to hide, or -1 for none. Qt reports Shift+Tab as Key_Backtab,
    // so the backward case sends that key together with both modifiers.
    struct {
        const char *Name;
        int Pages, Hidden, Start, Key;
        Qt::KeyboardModifiers Modifiers;
        int Expected;
    } Cases[] = {
        {"Ctrl+Tab", 3, -1, 0, Qt::Key_Tab, Qt::ControlModifier, 1},
        {"Ctrl+Tab on the last page wraps", 3, -1, 2, Qt::Key_Tab, Qt::ControlModifier, 0},
        {"Ctrl+Shift+Tab on the first page wraps", 3, -1, 0, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier,
         2},
        {"Ctrl+F6", 3, -1, 1, Qt::Key_F6, Qt::ControlModifier, 2},
        {"Ctrl+Shift+F6", 3, -1, 1, Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier, 0},
        {"a hidden page is skipped", 3, 1, 0, Qt::Key_Tab, Qt::ControlModifier, 2},
        {"a single page stays active", 1, -1, 0, Qt::Key_Tab, Qt::ControlModifier, 0},
        {"Tab alone is no page switch", 3, -1, 0, Qt::Key_Tab, Qt::NoModifier, 0},
    };
    for (const auto &Case : Cases) {
        Tabs T(Case.Pages);
        std::vector<QLineEdit *> Edits;
        // Each page gets one child that can take the focus, so the focus widget tells which page
        // the keyboard is in.
        for (TPageW *Page : T.Pages)
            Edits.push_back(new QLineEdit(Page));
        if (Case.Hidden >= 0)
            T.Pages[size_t(Case.Hidden)]->setVisible_(false);
        T.Show();
        T.Control->setActivePageIndex(Case.Start);
        // Focusing the control hands the focus on to the edit in the active page. The key is then
        // sent to that edit, which is where a real key press would arrive, and the control has to
        // catch it from there.
        T.Control->SetFocus();
        ASSERT_EQ(QApplication::focusWidget(), Edits[size_t(Case.Start)]) << Case.Name;
        Key(QApplication::focusWidget(), Case.Key, Case.Modifiers);
        EXPECT_EQ(T.Control->getActivePageIndex(), Case.Expected) << Case.Name;
        // The focus moves along into the new page.
        if (Case.Modifiers & Qt::ControlModifier) {
            // Checked for the Ctrl cases alone: plain Tab is ordinary focus movement, for which
            // the page index above is all that matters.
            EXPECT_EQ(QApplication::focusWidget(), Edits[size_t(Case.Expected)]) << Case.Name;
        }
    }
}

// No page is activated by the test itself. Giving the control the focus has to choose one, and
// with page 0 hidden the choice falls on page 1.
TEST(PageControlActivation, EnteringTheControlActivatesTheFirstVisiblePage) {
    Tabs T(3);
    T.Pages[0]->setVisible_(false);
    auto *Edit = new QLineEdit(T.Pages[1]);
    T.Show();
    T.Control->SetFocus();
    EXPECT_EQ(T.Control->getActivePage(), T.Pages[1]);
    EXPECT_EQ(QApplication::focusWidget(), Edit);
    // The focus is in the edit, not in the control's own widget, yet Focused answers true. Callers
    // can use it to ask whether the focus is anywhere inside.
    EXPECT_TRUE(T.Control->Focused());
    EXPECT_TRUE(T.Control->getIsFocusedControlOrAncestorOfFocusedControl());
}

TEST(PageControlActivation, AClientAlignedChildFillsItsPage) {
    Tabs T(2);
    T.Show();
    auto *Fill = new Content(T.Pages[0]);
    T.Control->setActivePageIndex(0);
    // Handles what creating the child and switching the page left in the event queue before the
    // geometry is read. The resize further down needs no such call: the child must fit as soon as
    // it returns.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(Fill->geometry(), T.Pages[0]->rect());
    T.Control->resize(500, 300);
    EXPECT_EQ(Fill->geometry(), T.Pages[0]->rect());
}

// Between EnterSizeMove and ExitSizeMove the inactive pages keep their old bounds, and the final
// call brings them up to date. The calls must be paired, or those pages would stay at the old
// size.
TEST(PageControlActivation, SizingMovesOnlyTheActivePageUntilItEnds) {
    Tabs T(3);
    T.Show();
    T.Control->setActivePageIndex(0);
    const QRect Before = T.Pages[1]->geometry();
    T.Control->EnterSizeMove();
    T.Control->resize(450, 180);
    EXPECT_EQ(T.Pages[1]->geometry(), Before);
    // The pages share one rectangle at the start, so page 1's old geometry also serves as the old
    // one of page 0.
    EXPECT_NE(T.Pages[0]->geometry(), Before);
    T.Control->ExitSizeMove();
    EXPECT_EQ(T.Pages[1]->geometry(), T.Pages[0]->geometry());
    // A page in a control keeps the control's page client area.
    T.Pages[1]->SetBounds(5, 5, 20, 20);
    EXPECT_EQ(T.Pages[1]->geometry(), T.Pages[0]->geometry());
}

// ---------------------------------------------------------------------------
// Close buttons

TEST(PageControlCloseButton, OnlyPressAndReleaseOnTheSameButtonClose) {
    enum Where { OwnButton, OtherButton, OtherTab, Page };
    struct {
        const char *Name;
        Where Release;
        // The index of the page whose closing is requested, or -1 when no request may come.
        int Expected;
    } Cases[] = {
        {"press and release on the same close button", OwnButton, 1},
        {"release over another tab's close button", OtherButton, -1},
        {"release over another tab", OtherTab, -1},
        {"release in the page area", Page, -1},
    };
    for (const auto &Case : Cases) {
        Tabs T(3);
        T.Control->setTabsCloseable(true);
        T.Control->setActivePageIndex(0);
        std::vector<TPageW *> Close;
        T.Control->OnClosePageRequest = [&](TPageControlW *, TPageW *P) { Close.push_back(P); };
        // Button 1 belongs to a page that is not active, so a press that wrongly switched pages
        // would be seen in the active index below.
        const QPoint Press = Center(T.Control->getCloseButtons(1)->getRect());
        Mouse(T.Control, QEvent::MouseButtonPress, Press);
        EXPECT_EQ(T.Control->getCapturedPageIndex(), 1) << Case.Name;
        EXPECT_TRUE(T.Pages[1]->getIsCapturedPage()) << Case.Name;
        // The press does not activate the tab.
        EXPECT_EQ(T.Control->getActivePageIndex(), 0) << Case.Name;
        EXPECT_TRUE(T.Control->getCloseButtons(1)->getIsPressed()) << Case.Name;
        QPoint Release;
        switch (Case.Release) {
        case OwnButton:
            Release = Press;
            break;
        case OtherButton:
            Release = Center(T.Control->getCloseButtons(2)->getRect());
            break;
        case OtherTab:
            Release = Center(T.Pages[2]->getArea(TPageAreaType::patTabText));
            break;
        case Page:
            // A point well below the tab row, in the 200 pixel high control's page area.
            Release = QPoint(50, 150);
            break;
        }
        // The mouse is moved first, as a real one would be, so the control has updated what lies
        // under it when the release arrives.
        Mouse(T.Control, QEvent::MouseMove, Release);
        Mouse(T.Control, QEvent::MouseButtonRelease, Release);
        // The capture ends with the release wherever it happens. If it stayed, a later release
        // over button 1 could close a page without a new press.
        EXPECT_EQ(T.Control->getCapturedPageIndex(), -1) << Case.Name;
        EXPECT_EQ(Close,
                  Case.Expected < 0 ? std::vector<TPageW *>{} : std::vector<TPageW *>{T.Pages[size_t(Case.Expected)]})
            << Case.Name;
    }
}

TEST(PageControlCloseButton, AReleaseWithoutAPressClosesNothing) {
    Tabs T(2);
    T.Control->setTabsCloseable(true);
    T.Control->setActivePageIndex(0);
    int Requests = 0;
    T.Control->OnClosePageRequest = [&](TPageControlW *, TPageW *) { ++Requests; };
    // The release lands right on a close button. What is missing is the captured index that a
    // press would have set, so the position alone must not be enough.
    Mouse(T.Control, QEvent::MouseButtonRelease, Center(T.Control->getCloseButtons(1)->getRect()));
    EXPECT_EQ(Requests, 0);
}

// The captured index would name another tab once a page before it goes.
TEST(PageControlCloseButton, APageRemovedDuringThePressEndsTheCapture) {
    Tabs T(3);
    T.Control->setTabsCloseable(true);
    T.Control->setActivePageIndex(2);
    int Requests = 0;
    T.Control->OnClosePageRequest = [&](TPageControlW *, TPageW *) { ++Requests; };
    const QPoint Press = Center(T.Control->getCloseButtons(1)->getRect());
    Mouse(T.Control, QEvent::MouseButtonPress, Press);
    ASSERT_EQ(T.Control->getCapturedPageIndex(), 1);
    // Pages 1 and 2 move down to 0 and 1. The captured index 1, set for the old page 1, would now
    // name the old page 2, so the control has to drop it.
    delete T.Pages[0];
    EXPECT_EQ(T.Control->getCapturedPageIndex(), -1);
    // Button 1 is now that of the old page 2. The mouse has in effect not moved to another slot,
    // and a capture kept by index would close the wrong page here.
    Mouse(T.Control, QEvent::MouseButtonRelease, Center(T.Control->getCloseButtons(1)->getRect()));
    EXPECT_EQ(Requests, 0);
}

TEST(PageControlCloseButton, StatesFollowPageMouseAndDrag) {
    Tabs T(3);
    T.Control->setTabsCloseable(true);
    T.Control->setActivePageIndex(0);
    T.Pages[2]->setIsDirty(true);
    // Fetched once and asked again after the mouse moves and the drag begins, so its answers must
    // follow the page's current state.
    const auto Button = T.Control->getCloseButtons(2);
    EXPECT_TRUE(Button->getIsDirty());
    EXPECT_FALSE(Button->getIsActive());
    EXPECT_FALSE(Button->getIsHot());
    Mouse(T.Control, QEvent::MouseMove, Center(Button->getRect()));
    EXPECT_TRUE(Button->getIsHot());
    EXPECT_TRUE(T.Pages[2]->getIsHotPage());
    // While a URL drag is over the control nothing is hot.
    T.Control->setOnDragDropEvent([](TWinControlW *, const Ref<IyDragDropEvent> &, bool &Accept) { Accept = true; });
    bool Accept = false;
    // Calls the protected drop step directly, as a drag from the platform cannot be produced in a
    // test. The mouse is still over the button; the drag alone takes the hot state away.
    T.Control->DropTargetDragDropEvent(
        New<CyDragEnterURLsEvent>(TyDragDropActionType::daCopy, 5, 5, TyArrayOfString{QStringLiteral("file:///a")}),
        Accept);
    EXPECT_FALSE(Button->getIsHot());
    EXPECT_FALSE(T.Pages[2]->getIsHotPage());
}

// ---------------------------------------------------------------------------
// Drag and drop, page moves

TEST(PageDragDrop, MarkersSitInTheGapsAndTiesGoRight) {
    Tabs T(3);
    CyPageDragDrop Drag(T.Control);
    const TyArrayOfInteger &M = Drag.getMarkers();
    // Three tabs have four places for a page: before the first, in the two gaps and behind the
    // last.
    ASSERT_EQ(M.size(), 4u);
    auto Tab = [&](int i) { return T.Pages[size_t(i)]->getArea(TPageAreaType::patTab); };
    EXPECT_EQ(M[0], Tab(0).Left + 3);
    // With one tab ending at 80 and the next starting at 81, the sum 161 halves to 80. As Right is
    // exclusive, that is the gap pixel itself.
    EXPECT_EQ(M[1], (Tab(0).Right + Tab(1).Left) / 2);
    EXPECT_EQ(M[2], (Tab(1).Right + Tab(2).Left) / 2);
    // The extra 1 mirrors the first marker, because Right lies one past the last pixel. For a tab
    // ending at 300 the marker is 296, leaving the three pixels 297 to 299 behind it.
    EXPECT_EQ(M[3], Tab(2).Right - 3 - 1);
    // The third case takes the midpoint of the first two markers, rounded up. For 3 and 80 it is
    // 42, which is 39 from the left one and 38 from the right one; for 3 and 81 it is also 42, a
    // true tie of 39 each. Marker 1 is expected both times.
    struct {
        int X, Marker;
    } Cases[] = {
        {M[0] - 10, 0}, {M[0] + 1, 0}, {(M[0] + M[1]) / 2 + ((M[0] + M[1]) % 2 ? 1 : 0), 1},
        {M[1] + 2, 1},  {M[3] - 1, 3}, {M[3] + 50, 3},
    };
    for (const auto &Case : Cases) {
        int32_t Marker = -1, Page = -1;
        // Positions before the first marker or behind the last still find one, the nearest, so the
        // answer is true for them as well.
        EXPECT_TRUE(Drag.FindMarker(Case.X, 0, Marker));
        EXPECT_EQ(Marker, Case.Marker) << Case.X;
        EXPECT_TRUE(Drag.FindPage(Case.X, 0, Page));
        // With the row not scrolled, marker k and insert position k are the same number.
        // EmptyAndScrolledControls covers the case where they differ.
        EXPECT_EQ(Page, Case.Marker) << Case.X;
    }
}

// Exactly halfway between two markers the right-hand one wins.
TEST(PageDragDrop, ATieBetweenTwoMarkersGoesRight) {
    Tabs T(9);
    // Tabs of different widths, so that some gaps lie an even distance apart.
    const QStringList Captions = {"a", "mm", "Wide tab", "i", "xyz", "Q", "tt", "Longer caption", "k"};
    for (size_t i = 0; i < T.Pages.size(); ++i)
        T.Pages[i]->setCaptionW(Captions[int(i)]);
    CyPageDragDrop Drag(T.Control);
    const TyArrayOfInteger &M = Drag.getMarkers();
    int Ties = 0;
    for (size_t i = 0; i + 1 < M.size(); ++i) {
        // An exact tie on a whole pixel needs an even sum. Markers 10 and 20 meet at 15, while 10
        // and 21 have no pixel halfway.
        if ((M[i] + M[i + 1]) % 2 != 0)
            continue;
        int32_t Marker = -1;
        Drag.FindMarker((M[i] + M[i + 1]) / 2, 0, Marker);
        EXPECT_EQ(Marker, int32_t(i + 1)) << i;
        ++Ties;
    }
    // The tab widths depend on the font, so the number of ties is not known beforehand. This keeps
    // the test from passing without having checked one.
    EXPECT_GT(Ties, 0);
}

TEST(PageDragDrop, EmptyAndScrolledControls) {
    Tabs Empty(0);
    CyPageDragDrop None(Empty.Control);
    int32_t Page = -1;
    EXPECT_TRUE(None.getMarkers().empty());
    // With no tabs there is no marker, but the search still succeeds with position 0, so a drop on
    // an empty control has a place to go.
    EXPECT_TRUE(None.FindPage(10, 5, Page));
    EXPECT_EQ(Page, 0);

    Tabs T(20, 300, 120);
    T.Control->setTabsScrollable(true);
    T.Control->setActivePageIndex(12);
    TPageW *First = T.Control->getFirstDisplayedPage();
    TPageW *Last = T.Control->getLastDisplayedPage();
    // The row must really be scrolled, or marker numbers and page positions would coincide and the
    // last check would show nothing.
    ASSERT_GT(First->getPageIndex(), 0);
    CyPageDragDrop Drag(T.Control);
    // Just the displayed tabs get markers, one more than there are tabs. If pages 10 to 12 were
    // shown, there would be 12 - 10 + 2 = 4.
    EXPECT_EQ(int32_t(Drag.getMarkers().size()), Last->getPageIndex() - First->getPageIndex() + 2);
    EXPECT_TRUE(Drag.FindPage(Drag.getMarkers()[1], 5, Page));
    // Marker 1 is the gap after the first displayed tab. FindPage has to add that tab's index to
    // get a position in the whole control.
    EXPECT_EQ(Page, First->getPageIndex() + 1);
}

TEST(PageDragDrop, AcceptedDragsMoveTheMarkerRefusedOnesKeepIt) {
    Tabs T(3);
    // The handler's answer, changed halfway through the test. The handler also logs the events
    // that reach it.
    bool Owner = true;
    std::vector<TyDragDropEventType> Seen;
    T.Control->setOnDragDropEvent([&](TWinControlW *, const Ref<IyDragDropEvent> &E, bool &Accept) {
        Seen.push_back(E->getEventType());
        Accept = Owner;
    });
    const TyArrayOfString URLs{QStringLiteral("file:///tmp/a.xml")};
    bool Accept = false;
    T.Control->DropTargetDragDropEvent(New<CyDragEnterURLsEvent>(TyDragDropActionType::daCopy, 1, 1, URLs), Accept);
    ASSERT_TRUE(T.Control->getPageDragDrop());
    // Holding a reference keeps the drag object alive after the control lets go of it at the drop,
    // so its marker can still be read at the end.
    const Ref<IyPageDragDrop> Drag = T.Control->getPageDragDrop();
    // The markers are read from the concrete class. The -1 covers an object of another class and
    // would then make the marker check below fail.
    const int32_t Gap = Drag.as<CyPageDragDrop>() ? Drag.as<CyPageDragDrop>()->getMarkers()[1] : -1;
    T.Control->DropTargetDragDropEvent(New<CyDragOverURLsEvent>(TyDragDropActionType::daCopy, Gap, 5, URLs), Accept);
    EXPECT_EQ(Drag->getActiveMarker(), 1);
    Owner = false;
    // X 0 is nearest to marker 0, so an accepted event would have moved the marker there. As the
    // handler refuses, it stays at 1.
    T.Control->DropTargetDragDropEvent(New<CyDragOverURLsEvent>(TyDragDropActionType::daCopy, 0, 5, URLs), Accept);
    EXPECT_EQ(Drag->getActiveMarker(), 1);
    // Text drags are not the tab row's.
    Accept = true;
    // Accept goes in as true and must come out unchanged. The handler would have set it to false,
    // and the log further down holds no text event, so the event was not passed to it.
    T.Control->DropTargetDragDropEvent(
        New<CyDragOverTextEvent>(TyDragDropActionType::daCopy, 0, 5, QStringLiteral("t")), Accept);
    EXPECT_TRUE(Accept);
    T.Control->DropTargetDragDropEvent(New<CyDropURLsEvent>(TyDragDropActionType::daCopy, Gap, 5, URLs), Accept);
    // The drop ends the drag even though the handler refused it; otherwise the marker would stay
    // on the tab row.
    EXPECT_FALSE(T.Control->getPageDragDrop());
    EXPECT_EQ(Drag->getActiveMarker(), 1);
    EXPECT_EQ(Seen, (std::vector<TyDragDropEventType>{
                        TyDragDropEventType::ddDragEnterURLs, TyDragDropEventType::ddDragOverURLs,
                        TyDragDropEventType::ddDragOverURLs, TyDragDropEventType::ddDropURLs}));
}

TEST(PageDragDrop, TheMarkerIsAGreenBarWithAGreyOutline) {
    Tabs T(3);
    CyPageDragDrop *Drag = nullptr;
    T.Control->setOnDragDropEvent([](TWinControlW *, const Ref<IyDragDropEvent> &, bool &Accept) { Accept = true; });
    bool Accept = false;
    const TyArrayOfString URLs{QStringLiteral("file:///tmp/a.xml")};
    T.Control->DropTargetDragDropEvent(New<CyDragEnterURLsEvent>(TyDragDropActionType::daCopy, 1, 1, URLs), Accept);
    // The raw pointer is good for as long as the control holds the drag object, which lasts here
    // because no drop or leave event follows.
    Drag = T.Control->getPageDragDrop().as<CyPageDragDrop>().get();
    ASSERT_TRUE(Drag);
    const int32_t M = Drag->getMarkers()[2];
    // The marker moves with the over event, so this one is needed to place it at the third
    // position before the picture is taken.
    T.Control->DropTargetDragDropEvent(New<CyDragOverURLsEvent>(TyDragDropActionType::daCopy, M, 5, URLs), Accept);
    const QImage Image = T.Control->grab().toImage();
    const int Mid = T.Control->getTabsHeight() / 2;
    // Sampled at half the row's height, away from the outline at the ends of the bar. The green
    // spans two pixels to each side of M, the grey outline sits at three, and at four the tab row
    // shows again.
    EXPECT_EQ(Image.pixelColor(M, Mid), QColor(0, 204, 0));
    EXPECT_EQ(Image.pixelColor(M - 2, Mid), QColor(0, 204, 0));
    EXPECT_EQ(Image.pixelColor(M - 3, Mid), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(Image.pixelColor(M + 3, Mid), QColor(0x80, 0x80, 0x80));
    EXPECT_NE(Image.pixelColor(M + 4, Mid), QColor(0x80, 0x80, 0x80));
}

// K counts positions as they were before the page is taken out. Moving page 0 to 2 leaves 1, 2, 3,
// and the slot before page 2 is now position 1, giving 1, 0, 2, 3. K equal to the page count means
// the end, and -1 leaves the page where it is.
TEST(PageMoves, WithinOneControlThePageLandsInFrontOfPositionK) {
    struct {
        int From, K;
        const char *Order;
    } Cases[] = {
        {0, 2, "1023"}, // dropped in the gap after the next tab: one place right
        {0, 1, "0123"}, // in front of the tab it already stands before
        {0, 4, "1230"}, {3, 0, "3012"}, {2, 1, "0213"}, {1, -1, "0123"},
    };
    for (const auto &Case : Cases) {
        Tabs T(4);
        int Moves = 0;
        T.Control->OnMovePage = [&](TPageControlW *, TPageW *) { ++Moves; };
        T.Control->MovePage(T.Pages[size_t(Case.From)], New<CyPageIndex_LOCAL_>(Case.K));
        EXPECT_EQ(T.Order(), QString::fromLatin1(Case.Order)) << Case.From << "->" << Case.K;
        // The event is raised once per call, also in the cases where the order ends up unchanged.
        EXPECT_EQ(Moves, 1);
        // A moved page also becomes the active one. For -1 the test makes no statement about the
        // active page.
        if (Case.K != -1) {
            EXPECT_EQ(T.Control->getActivePage(), T.Pages[size_t(Case.From)]);
        }
    }
}

TEST(PageMoves, BetweenTwoControlsThePageLeavesOneAndJoinsTheOther) {
    Tabs A(3), B(2);
    QStringList Events;
    // Makes a handler that adds a fixed prefix and the page's caption to one shared list, so the
    // order of events across both controls can be compared. What is a string literal and outlives
    // the handler.
    auto Log = [&Events](const char *What) {
        return [&Events, What](TPageControlW *, TPageW *P) { Events << QString::fromLatin1(What) + P->getCaptionW(); };
    };
    A.Control->OnRemovingPage = Log("A-removing ");
    A.Control->OnRemovedPage = Log("A-removed ");
    B.Control->OnInsertingPage = Log("B-inserting ");
    B.Control->OnInsertedPage = Log("B-inserted ");
    // "moved" is absent from the expected list: a change between controls is reported as a removal
    // followed by an insertion, and OnMovePage is for moves within one control.
    A.Control->OnMovePage = B.Control->OnMovePage = Log("moved ");
    // Makes the page that leaves the active one, so the old control has to pick a neighbour, page
    // 2 on the right.
    A.Control->setActivePageIndex(1);
    TPageW *Page = A.Pages[1];
    B.Control->MovePage(Page, New<CyPageIndex_LOCAL_>(1));
    EXPECT_EQ(Events,
              (QStringList{"A-removing Page 1", "A-removed Page 1", "B-inserting Page 1", "B-inserted Page 1"}));
    EXPECT_EQ(Page->getPageControl(), B.Control);
    EXPECT_EQ(Page->parentWidget(), B.Control);
    EXPECT_EQ(Page->getPageIndex(), 1);
    EXPECT_EQ(B.Control->getActivePage(), Page);
    EXPECT_EQ(A.Control->getPageCount(), 2);
    EXPECT_EQ(A.Control->getActivePage(), A.Pages[2]);
    // The old control's history forgot it.
    for (int32_t i = 0; i < A.Control->getPageHistoryCount(); ++i)
        EXPECT_NE(A.Control->getPageHistory(i), -1);
}

// ---------------------------------------------------------------------------
// Painting

TEST(PageControlPainting, TabColoursFollowStateFocusAndTheme) {
    for (const bool Dark : {false, true}) {
        ThemeMode Mode(Dark);
        const TyThemeColors &C = Theme();
        Tabs T(3);
        T.Control->setActivePageIndex(0);
        // Leaves page 0 active, page 1 plain and page 2 hot, so one picture shows three states.
        Mouse(T.Control, QEvent::MouseMove, Center(T.Pages[2]->getArea(TPageAreaType::patTabText)));
        auto At = [&](const QImage &Image, int Page) {
            const TyRect R = T.Pages[size_t(Page)]->getArea(TPageAreaType::patTab);
            // One pixel in from the left edge and on the tab's last row: clear of the softened
            // upper corners and of the caption.
            return Image.pixelColor(R.Left + 1, R.Bottom - 1);
        };
        QImage Image = T.Control->grab().toImage();
        EXPECT_EQ(At(Image, 0), Color(C.TabActiveBackground)) << Dark;
        EXPECT_EQ(At(Image, 1), Color(C.TabInactiveBackground)) << Dark;
        EXPECT_EQ(At(Image, 2), Color(C.TabHotBackground)) << Dark;
        // The first row below the tabs. It takes the active tab's colour, so that tab and the base
        // look like one surface, also when the control becomes active.
        const int BaseY = T.Control->getTabsHeight();
        EXPECT_EQ(Image.pixelColor(300, BaseY), Color(C.TabActiveBackground)) << Dark;
        // Active (the active editor group) paints as focused.
        T.Control->setActive(true);
        Image = T.Control->grab().toImage();
        EXPECT_EQ(At(Image, 0), Color(C.TabActiveFocusedBackground)) << Dark;
        EXPECT_EQ(At(Image, 1), Color(C.TabInactiveFocusedBackground)) << Dark;
        EXPECT_EQ(Image.pixelColor(300, BaseY), Color(C.TabActiveFocusedBackground)) << Dark;
        // The outer corners are softened against the row's background.
        const TyRect R = T.Pages[0]->getArea(TPageAreaType::patTab);
        const TColor Fill = C.TabActiveFocusedBackground, Back = C.TabStripBackground;
        // The corner pixel is blended with 33 and its two direct neighbours with 66. The
        // right-hand corner is at Right - 1, the last pixel inside the tab, and the lower left
        // pixel keeps the plain fill.
        EXPECT_EQ(Image.pixelColor(R.Left, R.Top), Color(BlendColors(Fill, Back, 33))) << Dark;
        EXPECT_EQ(Image.pixelColor(R.Left + 1, R.Top), Color(BlendColors(Fill, Back, 66))) << Dark;
        EXPECT_EQ(Image.pixelColor(R.Left, R.Top + 1), Color(BlendColors(Fill, Back, 66))) << Dark;
        EXPECT_EQ(Image.pixelColor(R.Right - 1, R.Top), Color(BlendColors(Fill, Back, 33))) << Dark;
        EXPECT_EQ(Image.pixelColor(R.Left, R.Bottom - 1), Color(Fill)) << Dark;
        // Right of the last tab: the row's background.
        EXPECT_EQ(Image.pixelColor(590, 2), Color(C.TabStripBackground)) << Dark;
    }
}

// With the row below the page, the outer edge of a tab is its lower one. The blend moves there and
// the upper corner, which meets the base, keeps the full colour.
TEST(PageControlPainting, BottomTabsSoftenTheirLowerCorners) {
    Tabs T(2);
    T.Control->setTabPosition(TPageControlWTabPosition::tpBottom);
    T.Control->setActivePageIndex(1);
    const QImage Image = T.Control->grab().toImage();
    const TyRect R = T.Pages[1]->getArea(TPageAreaType::patTab);
    const TColor Fill = Theme().TabActiveBackground, Back = Theme().TabStripBackground;
    EXPECT_EQ(Image.pixelColor(R.Left, R.Bottom - 1), Color(BlendColors(Fill, Back, 33)));
    EXPECT_EQ(Image.pixelColor(R.Left, R.Top), Color(Fill));
}

TEST(PageControlPainting, WithoutVisiblePagesTheControlIsOneArea) {
    for (const bool Line : {false, true}) {
        Tabs T(1);
        // Hidden instead of removed: a control whose pages are all invisible must look the same as
        // one without tabs. The point at (5, 5) would otherwise lie in the tab row.
        T.Pages[0]->setVisible_(false);
        T.Control->setBackgroundLineVisible(Line);
        const QImage Image = T.Control->grab().toImage();
        EXPECT_EQ(Image.pixelColor(5, 5), Color(Theme().Window));
        // The first row under the tab row. It is the one place checked where the background line
        // makes a difference.
        EXPECT_EQ(Image.pixelColor(5, T.Control->getTabsHeight()),
                  Color(Line ? Theme().TabActiveBackground : Theme().Window));
    }
}

// A page without a filling child shows the window background, not a
// debugging colour with its index.
TEST(PageControlPainting, APageWithoutContentPaintsThePlainBackground) {
    Tabs T(2);
    T.Control->setActivePageIndex(1);
    // Grabs the page itself and not the control, so the points are in the page's own coordinates.
    // They lie near two opposite corners and at a spot where small text could stand.
    const QImage Image = T.Pages[1]->grab().toImage();
    for (const QPoint P : {QPoint(1, 1), QPoint(12, 12), QPoint(Image.width() - 2, Image.height() - 2)})
        EXPECT_EQ(Image.pixelColor(P), Color(Theme().Window)) << P.x() << "," << P.y();
}

// A modified page always shows its dot; a clean page shows the cross only
// on the active or hot tab, and only while the control counts as focused.
TEST(PageControlPainting, CloseButtonsShowDotsAndCrossesByState) {
    struct {
        const char *Name;
        bool Focused;
        int Hot;
        std::vector<bool> Ink; // active page 0, clean pages 1 and 2, dirty page 3
    } Cases[] = {
        {"unfocused", false, -1, {false, false, false, true}},
        {"unfocused, mouse over a clean tab", false, 1, {false, false, false, true}},
        {"focused", true, -1, {true, false, false, true}},
        {"focused, mouse over a clean tab", true, 2, {true, false, true, true}},
    };
    for (const auto &Case : Cases) {
        Tabs T(4);
        T.Control->setTabsCloseable(true);
        T.Control->setActivePageIndex(0);
        T.Pages[3]->setIsDirty(true);
        // Sets the state that counts as focused without showing a window or moving the real focus.
        T.Control->setActive(Case.Focused);
        if (Case.Hot >= 0)
            Mouse(T.Control, QEvent::MouseMove, Center(T.Pages[size_t(Case.Hot)]->getArea(TPageAreaType::patTabText)));
        const QImage Image = T.Control->grab().toImage();
        for (int Page = 0; Page < 4; ++Page) {
            const TyRect R = T.Control->getCloseButtons(Page)->getRect();
            // The lower left pixel of the button serves as its background. This relies on the dot
            // and the cross leaving that corner free; each pixel that differs from it counts as
            // ink.
            const QColor Fill = Image.pixelColor(R.Left, R.Bottom - 1);
            int Ink = 0;
            for (int y = R.Top; y < R.Bottom; ++y)
                for (int x = R.Left; x < R.Right; ++x)
                    Ink += Image.pixelColor(x, y) != Fill;
            // Asks whether something is drawn, not which sign, so the test does not tell a dot
            // from a cross.
            EXPECT_EQ(Ink > 0, Case.Ink[size_t(Page)]) << Case.Name << ", page " << Page;
        }
    }
}

TEST(PageControlMenus, RightClicksActivateTheTabAndOpenTheMatchingMenu) {
    Tabs T(3);
    T.Show();
    QMenu TabsMenu, PageMenu;
    TabsMenu.addAction(QStringLiteral("Close"));
    PageMenu.addAction(QStringLiteral("Copy"));
    T.Control->setTabsPopupMenu(&TabsMenu);
    T.Control->PopupMenu = &PageMenu;
    // A right press on a tab switches to it before the menu opens, so the menu's commands apply to
    // the tab that was clicked. The menu has to open without waiting for a choice, or Click would
    // not return.
    Click(T.Control, Center(T.Pages[2]->getArea(TPageAreaType::patTab)), Qt::RightButton);
    EXPECT_EQ(T.Control->getActivePageIndex(), 2);
    EXPECT_TRUE(TabsMenu.isVisible());
    EXPECT_FALSE(PageMenu.isVisible());
    // Closed before the second click, so the check that it is not visible says something about
    // that click.
    TabsMenu.hide();
    // A point in the page area below the tab row, where the control's general menu applies instead
    // of the one for the tabs.
    Click(T.Control, QPoint(100, 150), Qt::RightButton);
    EXPECT_TRUE(PageMenu.isVisible());
    EXPECT_FALSE(TabsMenu.isVisible());
    PageMenu.hide();
}

// ---------------------------------------------------------------------------
// Fake image list

TEST(FakeImageList, CarriesOnlyASize) {
    // The list is created with this object as its owner, and no delete follows in the test.
    QObject Owner;
    auto *List = new TyFakeImageList(&Owner);
    EXPECT_EQ(List->getWidth(), 16);
    EXPECT_EQ(List->getHeight(), 16);
    EXPECT_EQ(List->getCount(), 0);
    // Changes the two measures and nothing else: the count is still 0, so code that asks for a
    // size gets one although the list holds no images.
    List->AdjustSize(24, 20);
    EXPECT_EQ(List->getWidth(), 24);
    EXPECT_EQ(List->getHeight(), 20);
    EXPECT_EQ(List->getCount(), 0);
}
