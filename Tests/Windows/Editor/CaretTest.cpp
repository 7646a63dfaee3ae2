// The editor's own caret: its bar, its blinking, its pairing of show and hide,
// the focus switch between a drawing and a null caret, and the drop caret's
// show count.
#include "Drawing/Colors_y.h"
#include "Support/PaintRecorder.h"
#include "Windows/Editor/Caret_y.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <memory>

namespace {

constexpr TColor cRed = RGBColor(255, 0, 0);

// A canvas over a plain device context, and a white image the tests paint
// the caret on as a window's paint event would.
struct TyCaretWindow {
    TyCaretWindow() : Image(200, 100, QImage::Format_RGB32), Canvas(New<TxCanvas>(New<TxDC>(nullptr))) {
        Image.fill(Qt::white);
    }
    // Paints the caret on a fresh white image and counts its red pixels.
    int RedPixels(IySimpleCaret *Caret, QRect *Bounds = nullptr) {
        Image.fill(Qt::white);
        {
            QPainter p(&Image);
            Caret->Paint(&p);
        }
        int n = 0;
        QRect r;
        for (int y = 0; y < Image.height(); ++y)
            for (int x = 0; x < Image.width(); ++x)
                if (Image.pixelColor(x, y) == QColor(255, 0, 0)) {
                    ++n;
                    r |= QRect(x, y, 1, 1);
                }
        if (Bounds)
            *Bounds = r;
        return n;
    }
    QImage Image;
    Ref<TxCanvas> Canvas;
};

} // namespace

TEST(CaretTest, BarIsATenthAsWideAsItIsTall) {
    const struct { int32_t Height, Width; } rows[] = {{0, 1}, {5, 1}, {15, 1}, {19, 1}, {20, 2}, {35, 3}};
    for (const auto &row : rows)
        EXPECT_EQ(CaretWidth(row.Height), row.Width) << row.Height;
}

TEST(CaretTest, ShownCaretBlinksAtItsPlaceAndHideGivesUpTimerAndPlace) {
    TyCaretWindow window;
    window.Canvas->setXOffset(10); // window x = canvas x - offset
    const Ref<CySimpleCaret> caret = New<CySimpleCaret>(window.Canvas, cRed, nullptr);
    EXPECT_EQ(window.RedPixels(caret.get()), 0);

    caret->Show(cRed, TyPoint{40, 30}, 20);
    EXPECT_TRUE(caret->getVisible());
    EXPECT_TRUE(caret->getBlinkTimer());
    EXPECT_EQ(caret->getBlinkTimer()->getInterval(), CaretBlinkTime());
    QRect bar;
    EXPECT_EQ(window.RedPixels(caret.get(), &bar), 2 * 20);
    EXPECT_EQ(bar, QRect(30, 30, 2, 20));

    caret->TimeOutEvent(caret->getBlinkTimer());
    EXPECT_EQ(window.RedPixels(caret.get()), 0);
    caret->TimeOutEvent(caret->getBlinkTimer());
    EXPECT_EQ(window.RedPixels(caret.get()), 2 * 20);

    caret->MoveTo(cRed, TyPoint{60, 0}, 35);
    EXPECT_EQ(window.RedPixels(caret.get(), &bar), 3 * 35);
    EXPECT_EQ(bar, QRect(50, 0, 3, 35));

    caret->Hide();
    EXPECT_FALSE(caret->getVisible());
    EXPECT_FALSE(caret->getBlinkTimer());
    EXPECT_EQ(caret->getPos().X, -1);
    EXPECT_EQ(window.RedPixels(caret.get()), 0);
}

TEST(CaretTest, EachMoveBlinksAnewAndAHiddenCaretsTimerIsStopped) {
    TyCaretWindow window;
    const Ref<CySimpleCaret> caret = New<CySimpleCaret>(window.Canvas, cRed, nullptr);
    caret->Show(cRed, TyPoint{5, 5}, 20);
    // A key moves the caret: it shows at once and blinks from there, however
    // often it has been hidden and shown before.
    for (int i = 0; i < 3; ++i) {
        caret->TimeOutEvent(caret->getBlinkTimer());
        caret->MoveTo(cRed, TyPoint{5 + 10 * i, 5}, 20);
        ASSERT_TRUE(caret->getBlinkTimer()) << i;
        EXPECT_TRUE(caret->getBlinkTimer()->getEnabled()) << i;
        EXPECT_EQ(caret->getBlinkTimer()->getInterval(), CaretBlinkTime()) << i;
        EXPECT_EQ(window.RedPixels(caret.get()), 2 * 20) << i;
    }
    const Ref<IyTimer> timer = caret->getBlinkTimer();
    caret->Hide();
    EXPECT_FALSE(caret->getBlinkTimer());
    // A hidden caret must not go on asking for repaints.
    EXPECT_FALSE(timer->getEnabled());
    caret->Show(cRed, TyPoint{5, 5}, 20);
    ASSERT_TRUE(caret->getBlinkTimer());
    EXPECT_TRUE(caret->getBlinkTimer()->getEnabled());
    caret->Hide();
}

// A move to where the bar is shown (a key's block ending where the key's
// paint left the caret) asks the window for no repaint, yet shows the bar
// solid and blinks from a full interval; a move elsewhere, or to the same
// canvas place under a scrolled window, asks for the old and the new bar.
TEST(CaretTest, AMoveToTheShownPlaceAsksForNoRepaint) {
    const struct {
        const char *What;
        bool BlinkedOff;
        TyPoint To;
        int32_t ScrollX;
        bool Repainted;
    } cases[] = {
        {"the same place", false, {40, 5}, 0, false},
        {"the same place in the blink's dark half", true, {40, 5}, 0, true},
        {"another place", false, {60, 5}, 0, true},
        {"the same canvas place, the window scrolled", false, {40, 5}, 10, true},
    };
    for (const auto &c : cases) {
        TyCaretWindow window;
        QWidget widget;
        widget.resize(200, 100);
        widget.show();
        window.Canvas->setVisible(true);
        const Ref<CySimpleCaret> caret = New<CySimpleCaret>(window.Canvas, cRed, &widget);
        caret->Show(cRed, TyPoint{40, 5}, 20);
        if (c.BlinkedOff)
            caret->TimeOutEvent(caret->getBlinkTimer());
        window.Canvas->setXOffset(c.ScrollX);
        QApplication::processEvents();
        TyPaintRecorder paints(&widget);
        caret->MoveTo(cRed, c.To, 20);
        QApplication::processEvents();
        EXPECT_EQ(!paints.Painted.isEmpty(), c.Repainted) << c.What;
        if (c.Repainted) {
            EXPECT_TRUE(paints.Painted.contains(QRect(c.To.X - c.ScrollX, 5, 2, 20))) << c.What;
        }
        EXPECT_TRUE(caret->getBlinkVisible()) << c.What;
        ASSERT_TRUE(caret->getBlinkTimer()) << c.What;
        EXPECT_TRUE(caret->getBlinkTimer()->getEnabled()) << c.What;
        EXPECT_EQ(window.RedPixels(caret.get()), 2 * 20) << c.What;
        caret->Hide();
    }
}

TEST(CaretTest, HiddenPlacesAndEmptyBars) {
    TyCaretWindow window;
    const Ref<CySimpleCaret> caret = New<CySimpleCaret>(window.Canvas, cRed, nullptr);
    // No position: stays hidden, and hiding it again is no error.
    caret->Show(cRed, TyPoint{-1, -1}, 20);
    EXPECT_FALSE(caret->getVisible());
    EXPECT_FALSE(caret->getBlinkTimer());
    caret->Hide();
    // Height 0 (a selection): the cycle runs, nothing is drawn.
    caret->Show(cRed, TyPoint{5, 5}, 0);
    EXPECT_TRUE(caret->getVisible());
    EXPECT_TRUE(caret->getBlinkTimer());
    EXPECT_EQ(window.RedPixels(caret.get()), 0);
    caret->Hide();
    EXPECT_FALSE(caret->getVisible());
}

TEST(CaretTest, HidingTheCaretOfAnInvisibleWindowStopsItsBlinking) {
    TyCaretWindow window;
    const Ref<CySimpleCaret> caret = New<CySimpleCaret>(window.Canvas, cRed, nullptr);
    caret->Show(cRed, TyPoint{5, 5}, 20);
    ASSERT_TRUE(caret->getBlinkTimer());
    window.Canvas->setVisible(false);
    caret->Hide();
    EXPECT_FALSE(caret->getBlinkTimer());
    EXPECT_EQ(caret->getPos().X, -1);
    // Shown while invisible: marked shown, but nothing blinks or draws.
    caret->Show(cRed, TyPoint{5, 5}, 20);
    EXPECT_TRUE(caret->getVisible());
    EXPECT_FALSE(caret->getBlinkTimer());
    EXPECT_EQ(window.RedPixels(caret.get()), 0);
    caret->Hide();
}

TEST(CaretDeathTest, ShowingAShownCaretIsAnAssertionFailure) {
    TyCaretWindow window;
    const Ref<CySimpleCaret> caret = New<CySimpleCaret>(window.Canvas, cRed, nullptr);
    caret->Show(cRed, TyPoint{5, 5}, 20);
    EXPECT_EXIT(caret->Show(cRed, TyPoint{6, 5}, 20), testing::ExitedWithCode(cFatalStopExitCode), "Assertion Failed");
    caret->Hide();
}

TEST(CaretTest, OnlyTheFocusedWindowDrawsACaret) {
    TyCaretWindow window;
    const Ref<CyCaret> caret = New<CyCaret>(window.Canvas, cRed, false, nullptr);
    EXPECT_TRUE(caret->getSimpleCaret().supports<CySimpleCaretNil>());
    caret->Show(cRed, TyPoint{5, 5}, 20);
    EXPECT_EQ(window.RedPixels(caret->getSimpleCaret().get()), 0);

    caret->Enter(window.Canvas, cRed, nullptr);
    const Ref<CySimpleCaret> simple = caret->getSimpleCaret().as<CySimpleCaret>();
    ASSERT_TRUE(simple);
    EXPECT_FALSE(simple->getVisible()); // a new caret starts hidden
    caret->Show(cRed, TyPoint{5, 5}, 20);
    EXPECT_EQ(window.RedPixels(simple.get()), 2 * 20);

    // Losing the focus: nothing draws any more, and the old caret, shown,
    // is released without complaint (it hides itself on the way out).
    caret->Leave();
    EXPECT_TRUE(caret->getSimpleCaret().supports<CySimpleCaretNil>());
    EXPECT_EQ(window.RedPixels(caret->getSimpleCaret().get()), 0);
    EXPECT_TRUE(simple->getVisible());
}

TEST(CaretTest, DropCaretCountsShowsAndHides) {
    QWidget window, other;
    const Ref<CyCaretInfo> caret = New<CyCaretInfo>(&window, nullptr, 0, 20);
    caret->setPos(TyPoint{3, 4});
    EXPECT_EQ(caret->getPos().X, 3);
    EXPECT_EQ(New<CyCaretInfo>(&other, nullptr, 0, 10)->getPos().Y, 4); // one place for all

    struct {
        const char *Steps; // S = show, H = hide
        bool Shown;
    } const rows[] = {{"SHHS", false}, {"SHHSS", true}, {"SSH", false}, {"SS", true}, {"SHS", true}};
    for (const auto &row : rows) {
        const Ref<CyCaretInfo> c = New<CyCaretInfo>(&window, nullptr, 0, 20);
        for (const char *s = row.Steps; *s; ++s)
            EXPECT_TRUE(*s == 'S' ? c->Show(&window) : c->Hide(nullptr));
        EXPECT_EQ(c->getVisible() == 1, row.Shown) << row.Steps;
        EXPECT_EQ(bool(c->getBlinkTimer()), row.Shown) << row.Steps;
    }

    EXPECT_FALSE(caret->Show(&other));
    EXPECT_EQ(caret->getVisible(), 0);
    EXPECT_TRUE(caret->Show(nullptr));
    EXPECT_FALSE(caret->Hide(&other));
    EXPECT_EQ(caret->getVisible(), 1);

    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        caret->PaintCaretDC(&p);
    }
    EXPECT_EQ(image.pixelColor(3, 4), ToQColor(ColorToRGB(clWindowText)));
    EXPECT_EQ(image.pixelColor(5, 4), QColor(Qt::white)); // 2 wide
    caret->setPos(TyPoint{0, 0});
}

TEST(CaretTest, DropCaretTakesColourAndHeightFromABitmap) {
    QWidget window;
    QImage bitmap(5, 40, QImage::Format_RGB32);
    bitmap.fill(QColor(0, 0, 255));
    const Ref<CyCaretInfo> caret = New<CyCaretInfo>(&window, &bitmap, 99, 99);
    EXPECT_EQ(caret->getSize(), QSize(4, 40));
    EXPECT_EQ(caret->getColor(), RGBColor(0, 0, 255));
}
