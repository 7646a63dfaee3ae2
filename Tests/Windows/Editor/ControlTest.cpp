// The editor's base window: click counting, wheel arithmetic and the gutter
// test, font zoom, scroll bars without a window bar.
#include "Windows/Editor/Control_xT.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QStyleHints>
#include <QWheelEvent>

namespace {

// Keeps what the wheel handler is given instead of scrolling, one entry per call in order of
// arrival, so a test can check the gutter flag and the line count.
class TyRecordingControl : public TxControl {
public:
    using TxControl::TxControl;
    std::vector<std::pair<bool, int32_t>> Wheels;
    void MouseWheelEvent(bool InGutter, int32_t, int32_t, TShiftState, int32_t ScrollCount) override {
        Wheels.emplace_back(InGutter, ScrollCount);
    }
    void Wheel(QPointF Position, int Delta) {
        // The turn is passed as the vertical angle delta with an empty pixel delta, and the event
        // goes straight to the handler, so neither a shown window nor an event loop is needed.
        QWheelEvent e(Position, mapToGlobal(Position), QPoint(), QPoint(0, Delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        wheelEvent(&e);
    }
};

TEST(DoubleClickExpert, CountsQuickPressesOnOneSpot) {
    const int64_t interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    // One more than the platform's own distance, so the jumps in the table start a new series
    // whatever the desktop setting is.
    const int32_t far = QGuiApplication::styleHints()->mouseDoubleClickDistance() + 1;
    TxDoubleClickExpert expert;
    struct Press {
        int32_t X, Y;
        int64_t Time;
        int32_t Count;
    } presses[] = {
        {10, 10, 1000, 1},
        {10, 10, 1001, 2},
        {11, 10, 1002, 3},
        {10 + far + 1, 10, 1003, 1},                      // to the right: a new series
        {10 + far + 1, 10 + far + 1, 1004, 1},            // below: a new series
        {10 + far + 1, 10 + far + 1, 1004 + interval, 1}, // too late
    };
    // One expert sees all rows in turn, so each count depends on the rows before it. The last
    // press comes exactly one interval after its predecessor and already counts as 1: the time
    // limit itself is outside the series.
    for (const Press &p : presses) {
        int32_t count = 0;
        expert.ButtonDown(p.X, p.Y, p.Time, count);
        EXPECT_EQ(count, p.Count) << p.X << "," << p.Y << " at " << p.Time;
    }
}

TEST(ControlWheel, TurnsDeltasIntoWholeLines) {
    struct Step {
        int32_t Lines, Delta, Count, Remainder;
    };
    // The remainder is kept in delta units. At 3 lines per notch a line costs 120 / 3 = 40, so a
    // delta of 60 gives 1 line and leaves 20. Turning back drops that rest: -60 gives -1 and -20,
    // where carrying the 20 over would have left 0. A setting of -1 gives the largest count in the
    // direction of the turn.
    const std::vector<std::vector<Step>> series = {
        {{3, 120, 3, 0}},
        {{3, 40, 1, 0}, {3, 40, 1, 0}, {3, 40, 1, 0}},
        {{3, 60, 1, 20}, {3, -60, -1, -20}},
        {{-1, 120, 2147483647, 0}, {-1, -120, -2147483647, 0}},
        {{0, 120, 0, 0}},
    };
    for (const auto &s : series) {
        int32_t total = 0;
        for (const Step &step : s) {
            EXPECT_EQ(TxControl::WheelScrollCount(step.Lines, step.Delta, total), step.Count);
            EXPECT_EQ(total, step.Remainder);
        }
    }
}

TEST(ControlWheel, GutterTestUsesWidgetCoordinates) {
    TyRecordingControl control;
    control.resize(300, 200);
    // Away from the origin, local and global positions differ: x = 10 is about 510 on the screen,
    // so a gutter test on global coordinates would miss the first turn.
    control.move(500, 400);
    control.setXGutter(40);
    if (TxControl::WheelScrollLines() == 0)
        GTEST_SKIP() << "the platform scrolls no lines per notch";
    control.Wheel(QPointF(10, 50), 120);
    control.Wheel(QPointF(200, 50), 120);
    ASSERT_EQ(control.Wheels.size(), 2u);
    EXPECT_TRUE(control.Wheels[0].first);
    EXPECT_FALSE(control.Wheels[1].first);
}

TEST(ControlGutter, ReachesUpToTwoPixelsBeforeItsEdge) {
    TxControl control;
    control.resize(300, 200);
    control.setXGutter(40);
    // Must run before the top gutter is set, because y = 5 would then lie inside it and column 39
    // would count as gutter too.
    EXPECT_TRUE(control.IsInGutter(38, 5));
    EXPECT_FALSE(control.IsInGutter(39, 5));
    control.setYGutter(10);
    EXPECT_TRUE(control.IsInGutter(100, 9));
    EXPECT_FALSE(control.IsInGutter(100, 10));
}

TEST(ControlFontZoom, StepsAQuarterOfTheHeightWithinLimits) {
    TxControl control;
    QFont f = control.font();
    f.setPixelSize(13);
    control.setFont(f);
    // With a height of 13 a step is 3.25 pixels: zoom -1 gives 9.75, rounded to 10, and zoom 25
    // gives 94.25, rounded to 94. Zoom -4 would reach 0 and is held at 1, and zoom 200 is held at
    // 200.
    struct Case {
        int32_t Zoom, Height;
    } cases[] = {{0, 13}, {-1, 10}, {-2, 7}, {-3, 3}, {-4, 1}, {-5, 1}, {25, 94}, {200, 200}};
    for (const Case &c : cases)
        EXPECT_EQ(control.getFontZoomHeight(c.Zoom), c.Height) << c.Zoom;
    EXPECT_EQ(control.getFontZoomMin(), -4);
    // The setter limits the zoom itself to -4 to 25, while the height calculation above also takes
    // values beyond that.
    control.setFontZoom(100);
    EXPECT_EQ(control.getFontZoom(), 25);
    control.setFontZoom(-100);
    EXPECT_EQ(control.getFontZoom(), -4);
}

TEST(ControlScrollBars, WithoutWindowBarsPositionsAreClampedToTheRange) {
    TxControl control;
    control.resize(300, 200);
    control.setScrollBars(TxControlScrollBars::ssNone);
    Ref<IxScrollbar> vert = control.getVertScrollBar();
    EXPECT_NE(dynamic_cast<TxNoScrollBar *>(vert.get()), nullptr);
    // Starting from the bar's current values leaves the fields not set here as they were.
    TScrollInfo64 info = vert->getScrollInfo64();
    info.nMin = 0;
    info.nMax = 1000;
    info.nPos = 5000;
    vert->setScrollInfo64(info);
    EXPECT_EQ(vert->getPos(), 1000);
    info.nPos = -10;
    vert->setScrollInfo64(info);
    EXPECT_EQ(vert->getPos(), 0);
    // The canvas follows the position.
    info.nPos = 300;
    vert->setScrollInfo64(info);
    EXPECT_EQ(control.getWindowTop(), 300);
}

} // namespace
