// Flicker suppression and the 64-bit scroll-bar and cursor calls.
#include "Controls/NoFlicker_y.h"
#include "Controls/Windows64Widgets_y.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QScrollBar>
#include <QWidget>

TEST(NoFlicker, NestedPairsRestoreAtTheLastEnd) {
    QWidget w;
    __WinControl__::BeginNoFlicker(&w);
    __WinControl__::BeginNoFlicker(&w);
    EXPECT_FALSE(w.updatesEnabled());
    __WinControl__::EndNoFlicker(&w);
    EXPECT_FALSE(w.updatesEnabled());
    // Another kind of pair on the same widget keeps it held back too.
    BeginNoRedraw(&w);
    __WinControl__::EndNoFlicker(&w);
    EXPECT_FALSE(w.updatesEnabled());
    EndNoRedraw(&w);
    EXPECT_TRUE(w.updatesEnabled());
}

TEST(NoFlicker, AlignPairHoldsTheLayout) {
    QWidget w;
    auto *layout = new QHBoxLayout(&w);
    BeginNoAlign(&w);
    BeginNoAlign(&w);
    EXPECT_FALSE(layout->isEnabled());
    EndNoAlign(&w);
    EXPECT_FALSE(layout->isEnabled());
    EndNoAlign(&w);
    EXPECT_TRUE(layout->isEnabled());
}

TEST(NoFlicker, WidgetDestroyedWhileHeldLeavesNothing) {
    auto *w = new QWidget;
    BeginNoRedraw(w);
    delete w;
    QWidget other;
    // A new widget starts clean, even at a reused address.
    BeginNoRedraw(&other);
    EndNoRedraw(&other);
    EXPECT_TRUE(other.updatesEnabled());
}

TEST(NoFlickerDeath, EndWithoutBeginFails) {
    EXPECT_EXIT(
        {
            QWidget w;
            EndNoRedraw(&w);
        },
        testing::ExitedWithCode(cFatalStopExitCode), "Assertion Failed");
    EXPECT_EXIT(
        {
            QWidget w;
            BeginNoRedraw(&w);
            __WinControl__::EndNoFlicker(&w);
        },
        testing::ExitedWithCode(cFatalStopExitCode), "Assertion Failed");
}

TEST(Windows64, ScrollBarsHoldTheBiasedValues) {
    QScrollBar bar;
    TScrollInfo64 in;
    in.fMask = SIF_ALL;
    in.nMin = 0;
    in.nMax = 5000000000; // beyond 32 bits after the shift is taken off
    in.nPage = 40;
    in.nPos = 1000;
    SetScrollInfo64(&bar, in, true);
    EXPECT_EQ(bar.minimum(), -2147483626);
    EXPECT_EQ(bar.value(), -2147483626 + 1000);
    EXPECT_EQ(bar.pageStep(), 40);
    TScrollInfo64 out;
    out.fMask = SIF_POS | SIF_PAGE;
    ASSERT_TRUE(GetScrollInfo64(&bar, out));
    EXPECT_EQ(out.nPos, 1000);
    EXPECT_EQ(out.nPage, 40u);
    EXPECT_EQ(out.nMin, 0); // not in the mask: untouched
    TPoint64 p;
    EXPECT_TRUE(GetCursorPos64(p));
}
