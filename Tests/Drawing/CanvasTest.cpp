// The canvas: paint brackets, measuring through the width cache, drawing at
// measured positions, whitespace marks, underlines and rectangles.
#include "Collections/Exception_y.h"
#include "DrawingTestSupport.h"

#include <QFontMetricsF>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Counts what reaches the device context.
class TxCountingDC : public TxDC {
public:
    explicit TxCountingDC(QPainter *DC) : TxDC(DC) {}
    // The overrides count and don't call the base class, so the tests see just which calls the
    // canvas passes on.
    void BeginPaint(bool, QPainter *) override { ++Begins; }
    void EndPaint(bool, QPainter *) override { ++Ends; }
    void PushDC(QPainter *) override { ++Pushes; }
    void PopDC() override { ++Pops; }
    int Begins = 0, Ends = 0, Pushes = 0, Pops = 0;
};

// Reads up to the first U+0000, so a text with an embedded one has to be built with an explicit
// length instead.
QString Str(const char16_t *Text) { return QString::fromUtf16(Text); }

// The test images start out white, so any other colour counts as drawn, including the pale edge
// pixels of smoothed glyphs.
bool IsInk(TColor C) { return C != 0xFFFFFF; }

} // namespace

TEST(CanvasBracketTest, NestedBracketsOpenTheDeviceContextOnce) {
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    const Ref<TxCountingDC> dc = New<TxCountingDC>(&painter);
    const Ref<TxCanvas> canvas = New<TxCanvas>(dc);
    // The outer bracket brings no painter and the inner one does. The inner one must therefore
    // push its painter on the open device context, not begin the context a second time.
    canvas->BeginPaint({TxGDI::xFont}, true, nullptr);
    canvas->BeginPaint({}, true, &painter);
    EXPECT_EQ(dc->Begins, 1);
    EXPECT_EQ(dc->Pushes, 1);
    canvas->EndPaint(true, &painter);
    EXPECT_EQ(dc->Pops, 1);
    // Closing the inner bracket takes back its painter only. The device context ends with the
    // outermost bracket.
    EXPECT_EQ(dc->Ends, 0);
    canvas->EndPaint(true, nullptr);
    EXPECT_EQ(dc->Ends, 1);
    // Depth and selection must both be back at nothing, or the next bracket would count as a
    // nested one or trust a font that is no longer selected.
    EXPECT_EQ(canvas->getPainting(), 0);
    EXPECT_TRUE(canvas->getGDIs().isEmpty());
}

TEST(CanvasBracketTest, ChangingTheFontInsideABracketDropsTheWidthCacheUntilTheFontComesBack) {
    TyImageCanvas ic;
    TxCanvasPaint paint(ic.Canvas.get(), {TxGDI::xFont}, true);
    // The reference is held through the whole test. Later comparisons are by object identity, and
    // a new object can't turn up at the address of one that is still alive.
    const Ref<IyCharWidths> first = ic.Canvas->getCharWidths();
    ASSERT_TRUE(first);
    // The colour is no part of the font: it stays selected, with its widths,
    // and the text takes the new colour.
    ic.Canvas->getFont()->setColor(0x0000FF);
    EXPECT_EQ(ic.Canvas->getCharWidths().get(), first.get());
    EXPECT_TRUE(ic.Canvas->getGDIs().contains(TxGDI::xFont));
    // A full block fills its cell, so the pixel read next lies well inside the glyph and shows the
    // pure text colour.
    ic.Canvas->DrawText(TyPoint{0, 0}, QC(u"\u2588"), 1, int32_t(TA_LEFT));
    EXPECT_EQ(ic.Pixel(3, 8), TColor(0x0000FF));
    // Setting a whole font that differs in colour alone must be recognised as well, not just a
    // call to setColor.
    TyFont sameButColour = ic.Canvas->getFont()->getFont();
    sameButColour.Color = 0x00FF00;
    ic.Canvas->getFont()->setFont(sameButColour);
    EXPECT_EQ(ic.Canvas->getCharWidths().get(), first.get());
    // A style change drops the selection until the font is selected again.
    ic.Canvas->getFont()->setStyle({TFontStyle::fsItalic});
    EXPECT_FALSE(ic.Canvas->getCharWidths());
    EXPECT_FALSE(ic.Canvas->getGDIs().contains(TxGDI::xFont));
    ic.Canvas->getFont()->setStyle({});
    // Changing the style back doesn't select the font by itself; Realize does, and it finds the
    // widths kept for that font.
    ic.Canvas->Realize({TxGDI::xFont});
    const Ref<IyCharWidths> second = ic.Canvas->getCharWidths();
    EXPECT_EQ(first.get(), second.get());
    // Another font has widths of its own; the first one's come back with it.
    ic.Canvas->getFont()->setStyle({TFontStyle::fsBold});
    ic.Canvas->Realize({TxGDI::xFont});
    EXPECT_NE(ic.Canvas->getCharWidths().get(), first.get());
    ic.Canvas->getFont()->setStyle({});
    ic.Canvas->Realize({TxGDI::xFont});
    EXPECT_EQ(ic.Canvas->getCharWidths().get(), first.get());
}

namespace {

// A device context whose painter the test exchanges.
class TxSwitchingDC : public TxDC {
public:
    TxSwitchingDC() : TxDC(nullptr) {}
    QPainter *getDC() override { return Painter; }
    // Null until a test sets it, which has to happen before a bracket opens.
    QPainter *Painter = nullptr;
};

} // namespace

TEST(CanvasBracketTest, TheSameFontOnADeviceOfAnotherResolutionIsMeasuredAgain) {
    QImage plain(40, 40, QImage::Format_RGB32), doubled(80, 80, QImage::Format_RGB32);
    // At ratio 2 the 80 by 80 image covers the same 40 by 40 logical pixels as the plain one, so
    // the two devices differ in resolution alone.
    doubled.setDevicePixelRatio(2);
    QPainter onPlain(&plain), onDoubled(&doubled);
    const Ref<TxSwitchingDC> dc = New<TxSwitchingDC>();
    const Ref<TxCanvas> canvas = New<TxCanvas>(dc);
    canvas->getFont()->setFont(TestFont());
    // The painter is exchanged while no bracket is open. The widths are fetched before the local
    // bracket closes, since they belong to the font selected in it.
    const auto widthsOn = [&](QPainter *P) {
        dc->Painter = P;
        TxCanvasPaint paint(canvas.get(), {TxGDI::xFont}, false);
        return canvas->getCharWidths();
    };
    const Ref<IyCharWidths> first = widthsOn(&onPlain);
    EXPECT_NE(widthsOn(&onDoubled).get(), first.get());
    // Back on the first device the earlier widths must return, so the cache keeps the sets of both
    // resolutions side by side.
    EXPECT_EQ(widthsOn(&onPlain).get(), first.get());
}

TEST(CanvasBracketTest, TheAdapterHandsOverAPainterWithoutTheCanvasObjects) {
    TyImageCanvas ic;
    TxCanvasPaint paint(ic.Canvas.get(), {TxGDI::xFont, TxGDI::xBrush}, true);
    // Whoever gets the painter may change its font or brush. The canvas therefore gives up its own
    // selection at the hand-over, although the bracket is still open.
    const TCanvasAdapter adapter(ic.Canvas);
    EXPECT_EQ(adapter.getPainter(), ic.Painter.get());
    EXPECT_TRUE(ic.Canvas->getGDIs().isEmpty());
    EXPECT_FALSE(ic.Canvas->getCharWidths());
}

TEST(CanvasMeasureTest, AdvancesAreThoseOfTheFontMetrics) {
    TyImageCanvas ic;
    const QString text = QStringLiteral("Hello, Tarnwick!");
    TyArrayOfInteger dXs;
    TyArrayOfInt64 Xs;
    // Entry 0 of both arrays belongs to the start, and entry i + 1 to character i: its advance in
    // dXs, its right edge in Xs. Two more entries follow, for the end of the line and for the rest
    // up to the canvas edge.
    ic.Canvas->TextExtent(text.constData(), int32_t(text.size()), 4, dXs, Xs);
    const QFontMetricsF metrics(TestFont().getHandle(), &ic.Image);
    // With 16 characters that makes 19 entries.
    ASSERT_EQ(Xs.size(), size_t(text.size()) + 3);
    int32_t x = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Each advance is rounded before it is added. Three characters of 8.4 pixels end at 24,
        // not at the 25 that rounding their sum would give.
        const int32_t w = text[i] == u' ' ? qRound(metrics.horizontalAdvance(QChar(u' ')))
                                          : qRound(metrics.horizontalAdvance(text[i]));
        x += w;
        EXPECT_EQ(dXs[size_t(i) + 1], w) << i;
        EXPECT_EQ(Xs[size_t(i) + 1], x) << i;
    }
    // With whitespace marks off, the end of the line takes one pixel. The last edge is the width
    // of the canvas, 400.
    EXPECT_EQ(dXs[size_t(text.size()) + 1], 1);
    EXPECT_EQ(Xs[size_t(text.size()) + 2], 400);
}

TEST(CanvasMeasureTest, TabsSpacesAndTheEndOfTheLineWithKnownWidths) {
    TyImageCanvas ic(600, 20);
    // The bracket keeps the font selected, so the widths set below are the ones TextExtent uses,
    // and the expected numbers don't depend on the installed font.
    TxCanvasPaint paint(ic.Canvas.get(), {TxGDI::xFont}, false);
    const Ref<IyCharWidths> widths = ic.Canvas->getCharWidths();
    widths->setCharWidths(u' ', 7);
    widths->setCharWidths(u'a', 8);
    widths->setCharWidths(u'b', 9);
    TyArrayOfInteger dXs;
    TyArrayOfInt64 Xs;
    ic.Canvas->TextExtent(QC(u"a\tb"), 3, 4, dXs, Xs);
    // Stops lie 4 * 7 = 28 apart. The letter a ends at 8, the tab fills 20 up to 28, b ends at 37,
    // the end of the line at 38, and 562 pixels remain up to 600.
    EXPECT_EQ(Xs, (TyArrayOfInt64{0, 8, 28, 37, 38, 600}));
    EXPECT_EQ(dXs, (TyArrayOfInteger{0, 8, 20, 9, 1, 562}));
    // A tab at a stop goes on to the next one.
    ic.Canvas->TextExtent(QC(u"\t\t"), 2, 4, dXs, Xs);
    EXPECT_EQ(Xs[1], 28);
    EXPECT_EQ(Xs[2], 56);
    // An empty line still has its start, its end mark and the gap up to the canvas edge.
    ic.Canvas->TextExtent(QC(u""), 0, 4, dXs, Xs);
    EXPECT_EQ(Xs, (TyArrayOfInt64{0, 1, 600}));
    EXPECT_EQ(dXs, (TyArrayOfInteger{0, 1, 599}));
}

TEST(CanvasMeasureTest, EdgesPastTwoToTheThirtyOnePixelsStayExact) {
    TyImageCanvas ic(600, 20);
    TxCanvasPaint paint(ic.Canvas.get(), {TxGDI::xFont}, false);
    const Ref<IyCharWidths> widths = ic.Canvas->getCharWidths();
    // Four spaces of 2^28 make a tab stop of 2^30, so the second stop already lies at 2^31, beyond
    // a signed 32-bit edge. The single advances still fit.
    widths->setCharWidths(u' ', 1 << 28);
    widths->setCharWidths(u'a', 8);
    // Tab stops 2^30 pixels apart: the third ends at 3 * 2^30.
    TyArrayOfInteger dXs;
    TyArrayOfInt64 Xs;
    ic.Canvas->TextExtent(QC(u"\t\t\ta"), 4, 4, dXs, Xs);
    EXPECT_EQ(Xs[3], Int64(3) << 30);
    EXPECT_EQ(Xs[4], (Int64(3) << 30) + 8);
    EXPECT_EQ(dXs[3], 1 << 30);
    // The line ends far right of the window: no gap up to the window's end.
    EXPECT_EQ(dXs[6], 0);
    // A piece measured from there keeps the line's tab stops.
    ic.Canvas->TextExtent(QC(u"a\t"), 2, 4, dXs, Xs, (Int64(3) << 30) + 8);
    EXPECT_EQ(Xs[1], (Int64(3) << 30) + 16);
    EXPECT_EQ(Xs[2], Int64(4) << 30);
}

// The width alone, which a long line's far pieces are placed by, ends where
// the measured edges end: with one advance for all of ASCII (as a
// fixed-pitch font has) and with several, for spaces, tabs after any start,
// other scripts and pairs, also where eight units at a time would cut them.
TEST(CanvasMeasureTest, TheWidthAloneEndsWhereTheEdgesEnd) {
    // The texts put accents, surrogate pairs and clusters at varying distances from the start. The
    // fourth one ends in half a surrogate pair, which both ways of measuring must treat alike.
    const QString texts[] = {
        QStringLiteral("<item id=\"n1\" kind='a'>Text &amp; more</item> <item id=\"n2\">x</item>"),
        QStringLiteral("abcdefg\tabcdefgh  \t\tij klmnopq"),
        QStringLiteral("abcdefg\u00e9abcdefg\u4e2dabcdefghijklmnop~!"),
        QStringLiteral("abcdef\U0001F600abcdefghijklm\U0001F600") + QChar(0xD83D),
        QStringLiteral("abcdefge\u0301abcdefgh\u0308x\u0323\u0302 \U0001F44D\U0001F3FDabcdefgh"),
        QStringLiteral(""),
    };
    for (const bool uniform : {true, false}) {
        TyImageCanvas ic(600, 20);
        TxCanvasPaint paint(ic.Canvas.get(), {TxGDI::xFont}, false);
        const Ref<IyCharWidths> widths = ic.Canvas->getCharWidths();
        // In the second round the widths run from 5 to 8 by character code: the exclamation mark,
        // code 33, gets 5 + 1 = 6.
        for (char16_t c = u'!'; c <= u'~'; ++c)
            widths->setCharWidths(c, uniform ? 8 : 5 + c % 4);
        // The space gets 7 in both rounds, which puts the tab stops 28 apart.
        widths->setCharWidths(u' ', 7);
        for (const QString &text : texts)
            for (const Int64 start : {Int64(0), Int64(5), (Int64(3) << 30) + 3}) {
                // The starts are the line's beginning, a place between two tab stops, and one past
                // 2^31 that also lies off a stop.
                TyArrayOfInteger dXs;
                TyArrayOfInt64 Xs;
                ic.Canvas->TextExtent(text.constData(), int32_t(text.size()), 4, dXs, Xs, start);
                // TextWidth gives the end position in the line, start included, so it is compared
                // with the right edge of the last character and not with a difference. For the
                // empty text that is entry 0.
                EXPECT_EQ(ic.Canvas->TextWidth(text.constData(), int32_t(text.size()), 4, start),
                          Xs[size_t(text.size())])
                    << text.toStdString() << ", uniform " << uniform << ", from " << start;
            }
    }
}

TEST(CanvasMeasureTest, ATabWidthOfZeroIsRefusedAndTheBracketCloses) {
    TyImageCanvas ic;
    TyArrayOfInteger dXs;
    TyArrayOfInt64 Xs;
    EXPECT_THROW(ic.Canvas->TextExtent(QC(u"a\tb"), 3, 0, dXs, Xs), QuintleException);
    // TextExtent opened a bracket of its own here, and the exception must close it on the way out.
    // A depth left at 1 would make later brackets look nested.
    EXPECT_EQ(ic.Canvas->getPainting(), 0);
}

TEST(CanvasMeasureTest, AZeroWidthCharacterIsMeasuredOnce) {
    TyImageCanvas ic;
    TxCanvasPaint paint(ic.Canvas.get(), {TxGDI::xFont}, false);
    const Ref<CyCharWidths> widths = ic.Canvas->getCharWidths().as<CyCharWidths>();
    ASSERT_TRUE(widths);
    // A stored width of 0 must count as known. If zero meant "not measured yet", every further
    // call would measure the mark again.
    widths->setCharWidths(0x0301, 0);
    TyArrayOfInteger dXs;
    TyArrayOfInt64 Xs;
    // This first call lets whatever else the line needs be measured, so the count taken after it
    // can only grow through repeated measuring.
    ic.Canvas->TextExtent(QC(u"\u0301\u0301"), 2, 4, dXs, Xs);
    const int32_t before = widths->getMeasureCount();
    for (int i = 0; i < 2; ++i)
        ic.Canvas->TextExtent(QC(u"\u0301\u0301"), 2, 4, dXs, Xs);
    EXPECT_EQ(widths->getMeasureCount(), before);
    EXPECT_EQ(Xs[2], 0);
}

TEST(CanvasMeasureTest, ShapedExtentGivesTheClusterWidthToItsLastCharacter) {
    TyImageCanvas ic;
    TyArrayOfInteger dXs;
    TyArrayOfInt64 Xs;
    ic.Canvas->TextExtent__Uniscribe__(QC(u"e\u0301x"), 3, 4, dXs, Xs);
    // The letter and its mark form one cluster, and here the mark, as its last character, carries
    // the width. TextExtent does it the other way round, as the next test shows.
    EXPECT_EQ(dXs[1], 0);
    EXPECT_GT(dXs[2], 0);
    EXPECT_GT(dXs[3], 0);
    EXPECT_EQ(Xs[3], Xs[2] + dXs[3]);
}

// A grapheme cluster takes one cell, its first character's: the next letter
// follows right after it, and the marks are drawn inside that cell, where a
// label of the same font draws them.
TEST(CanvasMeasureTest, AGraphemeClusterTakesOneCellAndIsDrawnInIt) {
    struct Case {
        const char *Name;
        QString Text;
        QString Base; // the text without what the cluster adds
        // Counted in UTF-16 units: the emoji and its modifier take two each, so their cluster ends
        // at 4.
        int32_t ClusterEnd;
        bool Drawn; // the marks' ink is compared
    };
    const Case cases[] = {
        {"combining mark", QStringLiteral("e\u0301b"), QStringLiteral("eb"), 2, true},
        {"mark on the second letter", QStringLiteral("x\u0308y"), QStringLiteral("xy"), 2, true},
        {"letter with two marks", QStringLiteral("a\u0323\u0302b"), QStringLiteral("ab"), 3, true},
        // An emoji font may be missing: only the cells are compared.
        {"emoji with a modifier", QStringLiteral("\U0001F44D\U0001F3FDb"), QStringLiteral("\U0001F44Db"), 4, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const auto extent = [](TyImageCanvas &Ic, const QString &Text, TyArrayOfInteger &dXs, TyArrayOfInt64 &Xs) {
            Ic.Canvas->TextExtent(Text.constData(), int32_t(Text.size()), 4, dXs, Xs);
        };
        TyImageCanvas ic(200, 40), base(200, 40);
        TyArrayOfInteger dXs, baseDXs;
        TyArrayOfInt64 Xs, baseXs;
        extent(ic, c.Text, dXs, Xs);
        extent(base, c.Base, baseDXs, baseXs);
        // The base text is one character and a one-unit letter, so first is the length of that
        // character: 1 for "eb", 2 for the emoji. It also indexes that character's right edge in
        // baseXs.
        const int32_t n = int32_t(c.Text.size()), first = int32_t(c.Base.size()) - 1;
        // The cluster is as wide as its first character; the letter after
        // it starts where it would without the marks.
        EXPECT_EQ(Xs[size_t(c.ClusterEnd)], baseXs[size_t(first)]);
        // Each edge behind the first character stays where that character ends. For the letter
        // with two marks, edges 2 and 3 both equal the base's edge 1.
        for (int32_t i = first + 1; i <= c.ClusterEnd; ++i)
            EXPECT_EQ(Xs[size_t(i)], baseXs[size_t(first)]) << "edge " << i;
        EXPECT_EQ(Xs[size_t(n)], baseXs[size_t(first) + 1]);
        EXPECT_EQ(ic.Canvas->TextWidth(c.Text.constData(), n, 4, 0), Xs[size_t(n)]);
        if (!c.Drawn)
            continue;
        const auto draw = [](TyImageCanvas &Ic, const QString &Text, TyArrayOfInteger &dXs, TyArrayOfInt64 &Xs) {
            // DrawText takes 32-bit edges, and these short lines fit. Passing entry 1 skips the
            // one for the start, so that entry k belongs to character k.
            const TyArrayOfInteger rights(Xs.begin(), Xs.end());
            Ic.Canvas->DrawText(TyPoint{10, 10}, Text.constData(), int32_t(Text.size()), &dXs[1], &rights[1]);
            Ic.Painter->end();
        };
        draw(ic, c.Text, dXs, Xs);
        draw(base, c.Base, baseDXs, baseXs);
        // What the marks add lies in the first character's cell.
        const int32_t cellRight = 10 + int32_t(baseXs[size_t(first)]);
        int added = 0, outside = 0;
        for (int x = 0; x < 200; ++x)
            for (int y = 0; y < 40; ++y)
                if (ic.Image.pixel(x, y) != base.Image.pixel(x, y)) {
                    ++added;
                    // The column at cellRight is allowed for the soft edge of a glyph: with a cell
                    // ending at 18, ink counts as outside from 19 on.
                    if (x >= cellRight + 1)
                        ++outside;
                }
        ic.Painter->begin(&ic.Image);
        base.Painter->begin(&base.Image);
        // Without this check, marks that were not drawn at all would pass the next one.
        EXPECT_GT(added, 0) << "the marks drew nothing";
        EXPECT_EQ(outside, 0) << "ink of the marks right of the cell, which ends at " << cellRight;
    }
}

TEST(CanvasWhitespaceTest, MarksReplaceSpacesTabsAndTheEndOfTheLine) {
    TyImageCanvas ic;
    // The closing U+0000 stands for the end of the line: a pilcrow when marks are shown, a space
    // when they are not.
    const QChar text[] = {QChar(u' '), QChar(u'\t'), QChar(u'\0')};
    ic.Canvas->setIsWhitespaceVisible(true);
    EXPECT_EQ(QString(ic.Canvas->AdjustWhitespace(text, 3), 3), Str(u"\u00B7\u2192\u00B6"));
    ic.Canvas->setIsWhitespaceVisible(false);
    EXPECT_EQ(QString(ic.Canvas->AdjustWhitespace(text, 3), 3), Str(u" \t "));
    // Whitespace after an embedded U+0000 stays.
    const QChar embedded[] = {QChar(u'\0'), QChar(u' '), QChar(u'x')};
    ic.Canvas->setIsWhitespaceVisible(true);
    // The expected text is built with its length, since Str would stop at the leading U+0000.
    EXPECT_EQ(QString(ic.Canvas->AdjustWhitespace(embedded, 3), 3), QString(QC(u"\0 x"), 3));
}

TEST(CanvasWhitespaceTest, VisibleMarksAreMeasuredForSpacesAndTheEndOfTheLine) {
    TyImageCanvas ic;
    ic.Canvas->setIsWhitespaceVisible(true);
    TyArrayOfInteger dXs;
    TyArrayOfInt64 Xs;
    ic.Canvas->TextExtent(QC(u"a b"), 3, 4, dXs, Xs);
    const QFontMetricsF metrics(TestFont().getHandle(), &ic.Image);
    EXPECT_EQ(dXs[2], qRound(metrics.horizontalAdvance(QChar(0x00B7))));
    // Entry 4 is the end of the line after three characters. With marks shown it is as wide as the
    // pilcrow, not one pixel.
    EXPECT_EQ(dXs[4], qRound(metrics.horizontalAdvance(QChar(0x00B6))));
}

TEST(CanvasDrawTest, LongRunsAreDrawnInChunksAtTheirMeasuredPositions) {
    TyImageCanvas ic(200, 30);
    // Only character 4,097 shows: a full block whose left edge is 100.
    const int32_t count = 5000;
    QString text(count, QChar(u' '));
    text[4096] = QChar(0x2588);
    std::vector<int32_t> dXs(count, 0), Xs(count, 0);
    for (int32_t k = 0; k < count; ++k) {
        // Xs holds right edges. The block ends at 110 with an advance of 10, so its left edge
        // comes out at 110 - 10 = 100, however many characters precede it.
        Xs[size_t(k)] = k < 4096 ? 0 : 110;
        dXs[size_t(k)] = k == 4096 ? 10 : 0;
    }
    ic.Canvas->DrawText(TyPoint{0, 5}, text.constData(), count, dXs.data(), Xs.data());
    EXPECT_TRUE(IsInk(ic.Pixel(103, 14)));
    EXPECT_FALSE(IsInk(ic.Pixel(50, 14)));
}

TEST(CanvasDrawTest, TextWithAdvancesLandsInsideItsMeasuredBox) {
    TyImageCanvas ic(300, 40);
    // The offset of -20 puts canvas position 0 at pixel 20, which is why the limits below start
    // there.
    ic.Canvas->setXOffset(-20);
    TyArrayOfInteger dXs;
    TyArrayOfInt64 Xs;
    const QString text = QStringLiteral("MMMM");
    ic.Canvas->TextExtent(text.constData(), 4, 4, dXs, Xs);
    const TyArrayOfInteger rights(Xs.begin(), Xs.end());
    ic.Canvas->DrawText(TyPoint{0, 10}, text.constData(), 4, &dXs[1], &rights[1]);
    // On an empty image these start values pass the first two checks, but -1 fails the last one,
    // so text that was not drawn can't go unnoticed.
    int inkLeft = 1000, inkRight = -1;
    ic.Painter->end();
    for (int x = 0; x < 300; ++x)
        for (int y = 0; y < 40; ++y)
            if (ic.Image.pixelColor(x, y) != QColor(Qt::white)) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
    ic.Painter->begin(&ic.Image);
    EXPECT_GE(inkLeft, 20);
    EXPECT_LE(inkRight, 20 + Xs[4]);
    // Ink past the third edge shows that the fourth letter stands in its own cell and was not
    // pushed together with the others.
    EXPECT_GT(inkRight, 20 + Xs[3]);
}

TEST(CanvasDrawTest, RightAlignedTextEndsAtItsPointInEveryFont) {
    // The advance of an aligned text is kept per font: drawn in a bigger
    // font and back, each text still ends at its point.
    TyImageCanvas ic(300, 100);
    const auto inkRight = [&](int Top, int Bottom) {
        ic.Painter->end();
        int right = -1;
        for (int x = 0; x < 300; ++x)
            for (int y = Top; y < Bottom; ++y)
                if (ic.Image.pixelColor(x, y) != QColor(Qt::white))
                    right = std::max(right, x);
        ic.Painter->begin(&ic.Image);
        return right;
    };
    // Digits go straight to glyphs, other text through the text layout.
    for (const QString &text : {QStringLiteral("1234"), QStringLiteral("ab-c")}) {
        // The third row repeats the first height. An advance left over from the bigger font would
        // move its text away from the point at 200.
        const struct { int32_t Height, Top; } rows[] = {{-14, 0}, {-28, 25}, {-14, 70}};
        for (const auto &row : rows) {
            ic.Canvas->getFont()->setFont(TestFont(QStringLiteral("DejaVu Sans Mono"), row.Height));
            ic.Canvas->DrawText(TyPoint{200, row.Top}, text.constData(), 4, int32_t(TA_RIGHT));
            // The strip read is twice the font height: rows 0 to 27, 25 to 80 and 70 to 97. They
            // overlap, but each is read before the text below it is drawn.
            const int right = inkRight(row.Top, row.Top + 2 * -row.Height);
            SCOPED_TRACE(text.toStdString() + " " + std::to_string(row.Height));
            EXPECT_LT(right, 200);
            // The last glyph may have some blank space on its right, so a third of the height is
            // allowed: 4 pixels at -14 and 9 at -28.
            EXPECT_GE(right, 200 + row.Height / 3);
        }
        ic.Painter->fillRect(QRect(0, 0, 300, 100), Qt::white);
    }
}

TEST(CanvasDrawTest, UnderlinePatterns) {
    TyImageCanvas ic(20, 5);
    ic.Canvas->getPen()->setColor(0x000000);
    ic.Canvas->DrawWavyUnderline(TyPoint{0, 0}, 10);
    // The wave changes rows every four pixels and is cut off at the width of 10. The loop looks
    // two columns further, where nothing may be drawn; x < 10 is tested first, so the strings are
    // not read past their end.
    const char *wavy[] = {"XXXX    XX", "    XXXX  "};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(IsInk(ic.Pixel(x, y)), x < 10 && wavy[y][x] == 'X') << x << "," << y;
    TyImageCanvas dotted(20, 5);
    dotted.Canvas->getPen()->setColor(0x000000);
    // Dots fall on every other column from the start, here 0, 2, 4 and 6, in rows 1 and 2 alike.
    dotted.Canvas->DrawDottedUnderline(TyPoint{0, 1}, 7);
    for (int y = 1; y < 3; ++y)
        for (int x = 0; x < 9; ++x)
            EXPECT_EQ(IsInk(dotted.Pixel(x, y)), x < 7 && x % 2 == 0) << x << "," << y;
    EXPECT_FALSE(IsInk(dotted.Pixel(0, 0)));
    TyImageCanvas solid(20, 5);
    solid.Canvas->getPen()->setColor(0x000000);
    // A width of zero must draw nothing, not a single pixel.
    solid.Canvas->DrawSolidUnderline(TyPoint{2, 1}, 0);
    EXPECT_FALSE(IsInk(solid.Pixel(2, 1)));
    // Three pixels from x = 2 cover columns 2 to 4, in two rows from y = 1 down, so column 5 stays
    // blank.
    solid.Canvas->DrawSolidUnderline(TyPoint{2, 1}, 3);
    EXPECT_TRUE(IsInk(solid.Pixel(4, 2)));
    EXPECT_FALSE(IsInk(solid.Pixel(5, 1)));
}

TEST(CanvasDrawTest, RectangleFramesAreNestedOnePixelLines) {
    TyImageCanvas ic(20, 20);
    ic.Canvas->getPen()->setColor(0x000000);
    ic.Canvas->getPen()->setThickness(3);
    ic.Canvas->getBrush()->setColor(0x0000FF);
    ic.Canvas->DrawRect(TyRect{0, 0, 10, 10});
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            // The frame grows inwards from the rectangle's edge: thickness 3 leaves columns and
            // rows 3 to 6 for the brush. Right and bottom are exclusive, so column 10 stays white.
            const bool frame = x < 3 || x > 6 || y < 3 || y > 6;
            EXPECT_EQ(ic.Pixel(x, y), frame ? 0x000000u : 0x0000FFu) << x << "," << y;
        }
    EXPECT_EQ(ic.Pixel(10, 5), 0xFFFFFFu);
    // Thicker than the rectangle allows: three nested frames already cover its five rows, so no
    // brush colour may remain.
    ic.Canvas->getPen()->setThickness(8);
    ic.Canvas->DrawRect(TyRect{0, 12, 10, 17});
    for (int y = 12; y < 17; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(ic.Pixel(x, y), 0x000000u) << x << "," << y;
}

TEST(CanvasDrawTest, BackgroundIsFilledOnlyWithAColour) {
    TyImageCanvas ic(60, 30);
    // The text is a space, so a change of the pixel can come from the background alone.
    ic.Canvas->DrawTextWithBackground(TyPoint{0, 0}, QC(u" "), 1, clNone);
    EXPECT_EQ(ic.Pixel(2, 2), 0xFFFFFFu);
    ic.Canvas->DrawTextWithBackground(TyPoint{0, 0}, QC(u" "), 1, 0x0000FF);
    EXPECT_EQ(ic.Pixel(2, 2), 0x0000FFu);
}

TEST(CanvasCoordinatesTest, OffsetsTranslateBetweenCanvasAndWindow) {
    QWidget w;
    w.resize(500, 300);
    const Ref<TxCanvas> canvas = New<TxCanvas>(New<TxWindowDC>(&w));
    canvas->setXOffset(-40);
    // A window position is the canvas position minus the offset: 0 - (-40) = 40. The window's 500
    // pixels thus show canvas positions -40 to 460.
    EXPECT_EQ(canvas->CanvasX2WindowX(0), 40);
    const TyRect64 clip = canvas->getClipExtent()->getRect64();
    EXPECT_EQ(clip.Left, -40);
    EXPECT_EQ(clip.Top, 0);
    EXPECT_EQ(clip.Right, 460);
    EXPECT_EQ(clip.Bottom, 300);
    const TyRect r = canvas->Window2Canvas(TyRect{0, 0, 10, 10});
    EXPECT_EQ(r.Left, -40);
    EXPECT_EQ(canvas->Canvas2Window(r).Left, 0);
}

TEST(CanvasCoordinatesTest, AWindowMeasuresWithTheFontAskedEachTime) {
    // Measuring on a window keeps one painter open between brackets: each
    // measure sees only the font it asked for, and no bracket leaves the
    // painter unbalanced.
    QWidget w;
    w.resize(80, 40);
    const Ref<TxCanvas> canvas = New<TxCanvas>(New<TxWindowDC>(&w));
    // Static because a message handler is a plain function pointer and its lambda can't capture.
    // Hence the clearing too, should the test run more than once in a process.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler old = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &M) { warnings << M; });
    const auto width = [&](int32_t Height) {
        canvas->getFont()->setFont(TestFont(QStringLiteral("DejaVu Sans Mono"), Height));
        QSize size;
        canvas->TextSize(QC(u"MMMM"), 4, false, size);
        return size.width();
    };
    const int small = width(-14), big = width(-28);
    // Twice the font height should give about twice the width. A measure still using the previous
    // font would give equal widths and fail.
    EXPECT_GT(big, small + small / 2);
    EXPECT_EQ(width(-14), small);
    EXPECT_EQ(width(-28), big);
    // The old handler comes back before the list is checked, so later messages don't end up in it.
    qInstallMessageHandler(old);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

TEST(CanvasCoordinatesTest, WindowCanvasPaintsThroughItsBackBuffer) {
    QWidget w;
    w.resize(80, 40);
    const Ref<TxWindowDC> dc = New<TxWindowDC>(&w);
    const Ref<TxCanvas> canvas = New<TxCanvas>(dc);
    canvas->DrawRect(TyRect{0, 0, 80, 40}, 0x00FF00);
    canvas->setPixels(3, 4, 0x0000FF);
    // The pixels are read through the canvas from a window that is never shown, so they can't come
    // from the screen.
    EXPECT_EQ(canvas->getPixels(3, 4), 0x0000FFu);
    EXPECT_EQ(canvas->getPixels(10, 10), 0x00FF00u);
    int32_t h = 0, a = 0, d = 0, cw = 0;
    bool fixed = false;
    canvas->getFont()->setFont(TestFont());
    canvas->FontExtent(h, a, d, cw, fixed);
    EXPECT_GT(h, 0);
    // Ascent and descent together exceed the height by the font's leading: 13 + 4 with a leading
    // of 1 would mean a height of 16.
    EXPECT_EQ(h, a + d - QFontMetrics(TestFont().getHandle()).leading());
    EXPECT_TRUE(fixed);
}
