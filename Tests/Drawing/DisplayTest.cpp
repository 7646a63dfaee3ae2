// Display points and rectangles, and the device contexts' clip stacks and
// back buffer.
#include "Collections/Exception_y.h"
#include "Drawing/DC_xT.h"
#include "Drawing/Display_xT.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The edges come back by value, so a rectangle made inside the argument list may be released once
// the statement ends.
TyRect64 R(const Ref<IxDisplayRect> &Rect) { return Rect->getRect64(); }

// Each edge gets an EXPECT of its own, so a failure names the edge that differs and the others are
// still compared.
void ExpectRect(const TyRect64 &Actual, Int64 L, Int64 T, Int64 Rt, Int64 B) {
    EXPECT_EQ(Actual.Left, L);
    EXPECT_EQ(Actual.Top, T);
    EXPECT_EQ(Actual.Right, Rt);
    EXPECT_EQ(Actual.Bottom, B);
}

} // namespace

TEST(DisplayRectTest, ConstructorsNormaliseSettersDoNot) {
    // Left 10 and right 0 are exchanged, as are top 20 and bottom 5, which gives 0, 5, 10, 20 with
    // width 10 - 0 and height 20 - 5.
    Ref<IxDisplayRect> r = New<TxDisplayRect>(10, 20, 0, 5);
    ExpectRect(R(r), 0, 5, 10, 20);
    EXPECT_EQ(r->getWidth(), 10);
    EXPECT_EQ(r->getHeight(), 15);
    // The two axes are sorted independently: left 2 comes from the second corner and top 1 from
    // the first, whichever corner is passed first.
    ExpectRect(R(New<TxDisplayRect>(New<TxDisplayPoint>(7, 1), New<TxDisplayPoint>(2, 9))), 2, 1, 7, 9);
    ExpectRect(R(New<TxDisplayRect>(New<TxDisplayPoint>(2, 9), New<TxDisplayPoint>(7, 1))), 2, 1, 7, 9);
    Ref<IxDisplayRect> s = New<TxDisplayRect>(0, 0, 10, 10);
    // A setter writes its edge and leaves the right one at 10, so the width becomes 10 - 50 = -40.
    // Code that moves edges one at a time must expect such negative sizes in between.
    s->setLeft(50);
    EXPECT_EQ(s->getLeft(), 50);
    EXPECT_EQ(s->getWidth(), -40);
}

TEST(DisplayRectTest, OverlapGivesTheCommonAreaOrTheGap) {
    struct Case {
        TyRect64 B;
        bool Overlaps;
        TyRect64 Expected;
    };
    // The result takes the larger left and top and the smaller right and bottom. Edges that merely
    // touch at 10 leave an area of width 0, which does not count as overlap. For 20..30 against
    // 0..10 the edges come out as 20 and 10, and once put in order they describe the gap 10..20.
    const Case cases[] = {
        {{5, 5, 15, 15}, true, {5, 5, 10, 10}},
        {{10, 0, 20, 10}, false, {10, 0, 10, 10}},
        {{20, 20, 30, 30}, false, {10, 10, 20, 20}},
    };
    const Ref<IxDisplayRect> a = New<TxDisplayRect>(0, 0, 10, 10);
    for (const Case &c : cases) {
        Ref<IxDisplayRect> overlap;
        EXPECT_EQ(a->Overlap(New<TxDisplayRect>(c.B), overlap), c.Overlaps);
        // The out parameter has to be set when the answer is false too, and the next line
        // dereferences it, hence ASSERT.
        ASSERT_TRUE(overlap);
        ExpectRect(R(overlap), c.Expected.Left, c.Expected.Top, c.Expected.Right, c.Expected.Bottom);
    }
}

TEST(DisplayRectTest, ThirtyTwoBitFormsKeepTheLowBitsAndSignExtend) {
    // Left is 2^32 + 5, whose low 32 bits are 5. The 32-bit form drops the high part and does not
    // clamp to the largest value.
    const Ref<IxDisplayRect> r = New<TxDisplayRect>((Int64(1) << 32) + 5, 0, (Int64(1) << 32) + 6, 1);
    EXPECT_EQ(r->getRect32().Left, 5);
    // A 32-bit -1 has to widen to a 64-bit -1, not to 4294967295.
    const Ref<IxDisplayPoint> p = New<TxDisplayPoint>(TyPoint{-1, -2});
    EXPECT_EQ(p->getX(), -1);
    EXPECT_EQ(p->getY(), -2);
    // The offset is added into a new point, -1 + 3 = 2, and the point it was asked of keeps its
    // -1.
    const Ref<IxDisplayPoint> q = p->getDisplayPoint(3, 4);
    EXPECT_EQ(q->getX(), 2);
    EXPECT_EQ(p->getX(), -1);
}

TEST(WindowDCTest, ClipExtentFollowsThePushedPaintersElseTheClientArea) {
    QWidget w;
    w.resize(300, 200);
    const Ref<TxWindowDC> dc = New<TxWindowDC>(&w);
    // With no painter pushed the extent falls back to the widget's client size.
    ExpectRect(R(dc->getClipExtent()), 0, 0, 300, 200);
    QImage image(300, 200, QImage::Format_RGB32);
    QPainter p1(&image);
    p1.setClipRect(QRect(10, 10, 50, 40));
    // QRect takes a width and a height while the expected values are edges: 10 + 50 gives right 60
    // and 10 + 40 gives bottom 50.
    dc->PushDC(&p1);
    QImage image2(300, 200, QImage::Format_RGB32);
    QPainter p2(&image2);
    p2.setClipRect(QRect(20, 30, 5, 5));
    dc->PushDC(&p2);
    // The painter pushed last decides alone; its clip is 20..25 by 30..35, and popping it brings
    // back the clip of the one below.
    ExpectRect(R(dc->getClipExtent()), 20, 30, 25, 35);
    dc->PopDC();
    ExpectRect(R(dc->getClipExtent()), 10, 10, 60, 50);
    dc->PopDC();
    ExpectRect(R(dc->getClipExtent()), 0, 0, 300, 200);
}

TEST(WindowDCTest, BackBufferIsKeptWhileTheSizeStaysAndRemadeWhenItChanges) {
    QWidget w;
    w.resize(400, 300);
    const Ref<TxWindowDC> dc = New<TxWindowDC>(&w);
    EXPECT_EQ(dc->getDC(), nullptr);
    // Without a window painter the paint goes into the back buffer, and getDC gives a painter just
    // between BeginPaint and EndPaint.
    dc->BeginPaint(true, nullptr);
    ASSERT_NE(dc->getDC(), nullptr);
    // The red corner marks this buffer, so the pixel at (5, 5) later tells whether it is still the
    // same one.
    dc->getDC()->fillRect(QRect(0, 0, 10, 10), Qt::red);
    dc->EndPaint(true, nullptr);
    EXPECT_EQ(dc->getDC(), nullptr);
    // Same size: the same buffer, still showing the previous paint.
    dc->BeginPaint(true, nullptr);
    // Nothing is drawn between this pair, so any red found afterwards was left by the first paint.
    dc->EndPaint(true, nullptr);
    EXPECT_EQ(dc->getBackBuffer().pixelColor(5, 5), QColor(Qt::red));
    // The window grew: a new buffer of the new size.
    w.resize(500, 300);
    dc->BeginPaint(true, nullptr);
    dc->EndPaint(true, nullptr);
    // The buffer is measured in device pixels: at a ratio of 1.5 a window 500 wide needs 750.
    EXPECT_EQ(dc->getBackBuffer().width(), qRound(500 * w.devicePixelRatioF()));
    EXPECT_NE(dc->getBackBuffer().pixelColor(5, 5), QColor(Qt::red));
}

TEST(WindowDCTest, InvisiblePaintReachesNoTargetButStaysInTheBuffer) {
    QWidget w;
    w.resize(50, 50);
    const Ref<TxWindowDC> dc = New<TxWindowDC>(&w);
    QImage target(50, 50, QImage::Format_RGB32);
    target.fill(Qt::white);
    QPainter targetPainter(&target);
    // While the context is invisible BeginPaint may not hand out the target's painter; the blue
    // fill lands in the buffer.
    dc->setVisible(false);
    dc->BeginPaint(true, &targetPainter);
    dc->getDC()->fillRect(QRect(0, 0, 50, 50), Qt::blue);
    dc->EndPaint(true, &targetPainter);
    dc->setVisible(true);
    dc->BeginPaint(true, &targetPainter);
    // This visible paint draws nothing itself, so blue on the target can come from the kept buffer
    // alone.
    dc->EndPaint(true, &targetPainter);
    targetPainter.end();
    EXPECT_EQ(target.pixelColor(25, 25), QColor(Qt::blue));
}

TEST(WindowDCTest, AVisiblePaintDrawsWithTheWindowsPainterAndHandsItBackAsItWas) {
    QWidget w;
    w.resize(50, 50);
    const Ref<TxWindowDC> dc = New<TxWindowDC>(&w);
    QImage target(50, 50, QImage::Format_RGB32);
    target.fill(Qt::white);
    QPainter targetPainter(&target);
    // The clip and the green pen are the state that EndPaint has to put back after the paint has
    // changed both.
    targetPainter.setClipRect(QRect(0, 0, 20, 50));
    targetPainter.setPen(Qt::green);
    dc->BeginPaint(true, &targetPainter);
    ASSERT_EQ(dc->getDC(), &targetPainter);
    dc->getDC()->setPen(Qt::red);
    // Turning clipping off lets the blue reach x = 40, outside the 20 pixel wide clip.
    dc->getDC()->setClipping(false);
    dc->getDC()->fillRect(QRect(0, 0, 50, 50), Qt::blue);
    dc->EndPaint(true, &targetPainter);
    EXPECT_EQ(dc->getDC(), nullptr);
    EXPECT_EQ(targetPainter.pen().color(), QColor(Qt::green));
    EXPECT_TRUE(targetPainter.hasClipping());
    // Drawn on the target; the buffer, copied no more, is drawn over nothing.
    targetPainter.fillRect(QRect(0, 0, 50, 50), Qt::yellow);
    targetPainter.end();
    // The yellow fill is held to x below 20 by the restored clip, so x = 10 turns yellow and x =
    // 40 keeps its blue.
    EXPECT_EQ(target.pixelColor(10, 25), QColor(Qt::yellow));
    EXPECT_EQ(target.pixelColor(40, 25), QColor(Qt::blue));
}

// Every window's first paint goes this way: a buffer the size of the window
// would be allocated and filled for nothing.
TEST(WindowDCTest, AVisiblePaintInsideThePaintEventMakesNoBufferOfItsOwn) {
    QWidget w;
    w.resize(400, 300);
    const Ref<TxWindowDC> dc = New<TxWindowDC>(&w);
    QImage target(400, 300, QImage::Format_RGB32);
    QPainter targetPainter(&target);
    dc->BeginPaint(true, &targetPainter);
    dc->EndPaint(true, &targetPainter);
    EXPECT_TRUE(dc->getBackBuffer().isNull());
}

TEST(WindowDCTest, AnUnshownPaintOfAnotherSizeIsNotDrawnAfterTheWindowResized) {
    QWidget w;
    w.resize(50, 50);
    const Ref<TxWindowDC> dc = New<TxWindowDC>(&w);
    dc->setVisible(false);
    dc->BeginPaint(true, nullptr);
    dc->getDC()->fillRect(QRect(0, 0, 50, 50), Qt::blue);
    // This leaves a 50 by 50 picture waiting in the buffer that no target has shown yet.
    dc->EndPaint(true, nullptr);
    dc->setVisible(true);
    w.resize(60, 50);
    QImage target(60, 50, QImage::Format_RGB32);
    target.fill(Qt::white);
    QPainter targetPainter(&target);
    dc->BeginPaint(true, &targetPainter);
    dc->EndPaint(true, &targetPainter);
    targetPainter.end();
    // The waiting picture no longer fits the window of 60 by 50, so it is discarded: the target
    // stays white and the buffer is null.
    EXPECT_EQ(target.pixelColor(25, 25), QColor(Qt::white));
    EXPECT_TRUE(dc->getBackBuffer().isNull());
}

TEST(PrinterDCTest, WritesAPdfAndReportsItsPageSize) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("out.pdf"));
    {
        // The inner block releases the context before the file is opened for reading.
        const Ref<TxPrinterDC> dc = New<TxPrinterDC>(QString(), file);
        EXPECT_GT(dc->getClientWidth(), 0);
        EXPECT_GT(dc->getClientHeight(), 0);
        dc->getDC()->drawText(100, 100, QStringLiteral("Tarnwick"));
        dc->Finish();
    }
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
}

// The job's name reaches the output: a PDF keeps it as its title, which Qt
// writes as UTF-16 with a byte-order mark.
TEST(PrinterDCTest, TheJobsNameIsThePdfsTitle) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("named.pdf"));
    // The name holds no parenthesis or backslash, which a PDF string would escape, so its bytes
    // can be searched for as they are.
    const QString name = QStringLiteral("Tarnwick: a.xml");
    {
        const Ref<TxPrinterDC> dc = New<TxPrinterDC>(QString(), file, name);
        dc->getDC()->drawText(100, 100, QStringLiteral("Tarnwick"));
        dc->Finish();
    }
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // High byte first, as the mark FE FF announces: the letter T, U+0054, is added as 00 54.
    QByteArray title("\xFE\xFF", 2);
    for (const QChar c : name)
        title += char(c.unicode() >> 8), title += char(c.unicode() & 0xFF);
    EXPECT_TRUE(pdf.readAll().contains("/Title (" + title + ")"));
}

TEST(PrinterDCTest, AnUnwritableFileIsRefused) {
    // Not even an administrator can create folders under /proc. The constructor itself throws, so
    // a caller learns of the bad path before drawing anything.
    EXPECT_THROW(New<TxPrinterDC>(QString(), QStringLiteral("/proc/no/such/folder/out.pdf")), QuintleException);
}

TEST(PlainDCTest, ClientSizeIsThePaintedDevicesSize) {
    QImage image(1920, 10, QImage::Format_RGB32);
    QPainter p(&image);
    const Ref<IxDC> dc = New<TxDC>(&p);
    EXPECT_EQ(dc->getClientWidth(), 1920);
    EXPECT_EQ(dc->getClientHeight(), 10);
}
