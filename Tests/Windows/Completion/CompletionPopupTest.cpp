// The one completion list window: its height and scroll bar by row count,
// the selection that wraps and pages, the order of the rows, where it stands
// beside its anchor, the wheel's remainders and the click outside it.
#include "Windows/Editor/XMLCompletionPopup_y.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <random>

namespace {

// A left press and release as the window system delivers them.
void Click(QWidget *Widget, const QPoint &At) {
    const QPointF global = Widget->mapToGlobal(QPointF(At));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(At), global, Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(Widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(At), global, Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(Widget, &release);
}

void Fill(int Count) {
    TyPopup *p = GetPopup();
    p->Hide();
    const Ref<IyPopupItems> items = p->getPopupItems();
    items->Clear();
    for (int i = 0; i < Count; ++i)
        items->Add(QStringLiteral("row%1").arg(i, 3, 10, QChar(u'0')), QString(), QString(), 0, 0, 0,
                   TyPopupUse::usageNormal);
}

struct TyPopupTest : testing::Test {
    void TearDown() override {
        GetPopup()->Hide();
        GetPopup()->getPopupItems()->Clear();
    }
};

TEST_F(TyPopupTest, FifteenRowsShowWithoutScrollBarAndSixteenWithOne) {
    TyPopup *p = GetPopup();
    for (const int n : {1, 15, 16, 40}) {
        Fill(n);
        p->Layout(nullptr, false, 2);
        const int rows = std::min(n, 15);
        EXPECT_EQ(p->height(), 2 + rows * p->getCharHeight()) << n;
        EXPECT_EQ(p->getHasScrollBar(), n > 15) << n;
        EXPECT_EQ(p->getVisibleItemsCount(), rows) << n;
        // The last top row leaves 15 rows visible.
        p->setFirstVisibleItem(1000);
        EXPECT_EQ(p->getFirstVisibleItem(), std::max(0, n - 15)) << n;
        p->setFirstVisibleItem(-3);
        EXPECT_EQ(p->getFirstVisibleItem(), 0) << n;
    }
}

TEST_F(TyPopupTest, SelectionWrapsAndPages) {
    TyPopup *p = GetPopup();
    struct {
        int Rows, From;
        void (TyPopup::*Move)();
        int To;
    } cases[] = {
        {5, 0, &TyPopup::SelectPrev, 4},       {5, 4, &TyPopup::SelectNext, 0},
        {5, 2, &TyPopup::SelectHome, 0},       {5, 2, &TyPopup::SelectEnd, 4},
        {1, 0, &TyPopup::SelectPageDown, 0},   {1, 0, &TyPopup::SelectPageUp, 0},
        {40, 0, &TyPopup::SelectPageDown, 14}, {40, 30, &TyPopup::SelectPageDown, 39},
        {40, 20, &TyPopup::SelectPageUp, 6},   {40, 5, &TyPopup::SelectPageUp, 0},
    };
    for (const auto &c : cases) {
        Fill(c.Rows);
        p->Layout(nullptr, false, 2);
        p->setItemIndex(c.From);
        (p->*c.Move)();
        EXPECT_EQ(p->getItemIndex(), c.To) << c.Rows << " rows from " << c.From;
        // The selected row is in view.
        EXPECT_GE(p->getItemIndex(), p->getFirstVisibleItem());
        EXPECT_LE(p->getItemIndex(), p->getLastVisibleItem());
    }
}

TEST_F(TyPopupTest, PagingAndHitTestsWorkBeforeTheFirstLayout) {
    // A fresh list window, never laid out: its height is not that of its
    // rows yet, and the row height must not be 0.
    TyPopup fresh;
    ASSERT_GT(fresh.getCharHeight(), 0);
    const Ref<IyPopupItems> items = fresh.getPopupItems();
    for (int i = 0; i < 40; ++i)
        items->Add(QStringLiteral("r%1").arg(i), QString(), QString(), 0, 0, 0, TyPopupUse::usageNormal);
    EXPECT_EQ(fresh.getVisibleItemsCount(), 15);
    fresh.setItemIndex(0);
    fresh.SelectPageDown();
    EXPECT_EQ(fresh.getItemIndex(), 14);
    fresh.SelectPageUp();
    EXPECT_EQ(fresh.getItemIndex(), 0);
    int index = -1;
    EXPECT_TRUE(fresh.FindItem(1 + 2 * fresh.getCharHeight() + 1, index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(fresh.FindItem(1 + 40 * fresh.getCharHeight(), index));
}

TEST_F(TyPopupTest, RowsSortPlainNamesFirstAndUnderscoresLast) {
    const QStringList order = {QStringLiteral("A"),     QStringLiteral("b"),   QStringLiteral("xsl:template"),
                               QStringLiteral("/a"),    QStringLiteral("!--"), QStringLiteral("![CDATA["),
                               QStringLiteral("#text"), QStringLiteral("_x")};
    TyPopup *p = GetPopup();
    std::mt19937 random(7);
    for (int round = 0; round < 5; ++round) {
        QStringList shuffled = order;
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        const Ref<IyPopupItems> items = p->getPopupItems();
        items->Clear();
        for (const QString &s : shuffled)
            items->Add(s, QString(), QString(), 0, 0, 0, TyPopupUse::usageNormal);
        p->Layout(nullptr, true, 2);
        QStringList got;
        for (int i = 0; i < items->getCount(); ++i)
            got << items->getItems(i)->getCaptionW(0);
        EXPECT_EQ(got, order) << shuffled.join(u' ').toStdString();
    }
}

TEST_F(TyPopupTest, StandsAboveAnAnchorNearTheBottomAndKeepsItsBottomEdge) {
    TyPopup *p = GetPopup();
    const QRect desk = QGuiApplication::primaryScreen()->virtualGeometry();
    Fill(10);
    p->Layout(nullptr, false, 2);
    p->setItemIndex(0);
    const int top = desk.bottom() - 20;
    p->Show(TRect{100, top, 100, top + 16});
    ASSERT_TRUE(p->isVisible());
    EXPECT_FALSE(p->getDropDown());
    EXPECT_EQ(p->geometry().bottom() + 1, top);
    // Fewer rows while typing: the bottom edge stays on the anchor's top.
    Fill(0);
    for (int i = 0; i < 3; ++i)
        p->getPopupItems()->Add(QStringLiteral("r%1").arg(i), QString(), QString(), 0, 0, 0, TyPopupUse::usageNormal);
    // Fill hid it; shown again it decides again, then a layout shrinks it.
    p->Layout(nullptr, false, 2);
    p->setItemIndex(0);
    p->Show(TRect{100, top, 100, top + 16});
    p->getPopupItems()->Add(QStringLiteral("r9"), QString(), QString(), 0, 0, 0, TyPopupUse::usageNormal);
    p->Layout(nullptr, false, 2);
    EXPECT_EQ(p->geometry().bottom() + 1, top);
    p->Hide();
    // Near the right edge it moves left to end at the desktop's edge.
    Fill(3);
    p->Layout(nullptr, false, 2);
    p->setItemIndex(0);
    p->Show(TRect{desk.right() - 2, 100, desk.right() - 2, 116});
    EXPECT_TRUE(p->getDropDown());
    EXPECT_EQ(p->geometry().right(), desk.right());
    EXPECT_EQ(p->geometry().top(), 116);
}

TEST_F(TyPopupTest, TheWheelKeepsItsRemainderUntilTheDirectionChanges) {
    TyPopup *p = GetPopup();
    Fill(60);
    p->Layout(nullptr, false, 2);
    struct {
        int Delta, Lines, First;
    } turns[] = {
        {-120, 3, 3},                             // one notch: three rows
        {-40, 3, 4},    {-40, 3, 5}, {-40, 3, 6}, // a third of a notch: one row each
        {-20, 3, 6},                              // half a row stays
        {40, 3, 5},                               // the other way: the remainder is dropped
        {-120, 0, 5},                             // no lines a notch: nothing
        {-120, -1, 19},                           // a page a notch
    };
    p->setFirstVisibleItem(0);
    for (const auto &t : turns) {
        p->Wheel(t.Delta, t.Lines);
        EXPECT_EQ(p->getFirstVisibleItem(), t.First) << t.Delta << " with " << t.Lines;
    }
}

TEST_F(TyPopupTest, APressOutsideClosesTheListAndDoesNotReachItsTarget) {
    struct TyTarget : QWidget {
        int Presses = 0;
        void mousePressEvent(QMouseEvent *) override { ++Presses; }
    } target;
    target.resize(200, 200);
    target.show();
    TyPopup *p = GetPopup();
    Fill(3);
    p->Layout(nullptr, false, 2);
    p->setItemIndex(0);
    p->Show(TRect{10, 10, 10, 26});
    ASSERT_TRUE(p->isVisible());
    // A press on the list itself selects its row and keeps it open.
    Click(p, QPoint(5, 1 + p->getCharHeight() + 2));
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->getItemIndex(), 1);
    Click(&target, QPoint(50, 50));
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(target.Presses, 0);
    // Closed, the list lets the next press through.
    Click(&target, QPoint(50, 50));
    EXPECT_EQ(target.Presses, 1);
}

TEST_F(TyPopupTest, TheDocumentationFollowsTheSelectedRow) {
    TyPopup *p = GetPopup();
    p->Hide();
    const Ref<IyPopupItems> items = p->getPopupItems();
    items->Clear();
    items->Add(QStringLiteral("a"), QString(), QStringLiteral("About a."), 0, 0, 0, TyPopupUse::usageNormal);
    items->Add(QStringLiteral("b"), QString(), QString(), 0, 0, 0, TyPopupUse::usageNormal);
    p->Layout(nullptr, false, 2);
    p->setItemIndex(0);
    p->Show(TRect{10, 10, 10, 26});
    TyAnnotationPopup *a = GetAnnotationPopup();
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(a->getTextW(), QStringLiteral("About a."));
    EXPECT_EQ(a->geometry().left(), p->geometry().right() + 1 + 10);
    p->SelectNext();
    EXPECT_FALSE(a->isVisible());
    p->SelectNext();
    EXPECT_TRUE(a->isVisible());
    p->Hide();
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(items->getCount(), 0);
}

} // namespace
