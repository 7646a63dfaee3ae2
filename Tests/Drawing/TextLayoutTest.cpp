// Captions with accelerators, ellipsis and word wrap.
#include "Drawing/TextLayout_y.h"
#include "DrawingTestSupport.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The text in a buffer of exactly its length, so a read past the end is a
// fault the sanitizer sees.
std::vector<QChar> Exact(const QString &Text) { return std::vector<QChar>(Text.begin(), Text.end()); }

// Each expected part is a piece of text and whether it is underlined. With Show false the mark is
// removed but nothing is underlined; with Use false the mark is ordinary text and the caption
// stays in one piece.
struct TyPartsCase {
    const char *Caption;
    bool Show;
    bool Use;
    std::vector<std::pair<QString, bool>> Parts;
};

} // namespace

TEST(AcceleratorTest, CaptionsSplitIntoParts) {
    // A doubled mark yields a single "&" as a part of its own, never underlined. A caption of one
    // lone mark yields no part at all.
    const TyPartsCase cases[] = {
        {"&File", true, true, {{"F", true}, {"ile", false}}},
        {"&File", false, true, {{"F", false}, {"ile", false}}},
        {"a&&b", true, true, {{"a", false}, {"&", false}, {"b", false}}},
        {"&File", true, false, {{"&File", false}}},
        {"Save &As", true, true, {{"Save ", false}, {"A", true}, {"s", false}}},
        // A final mark has nothing to mark.
        {"ab&", true, true, {{"ab", false}}},
        {"&", true, true, {}},
    };
    TyImageCanvas ic;
    for (const TyPartsCase &c : cases) {
        const std::vector<QChar> text = Exact(QString::fromLatin1(c.Caption));
        TyArrayOfPart parts;
        QSize size;
        GetTextParts(ic.Painter.get(), TestFont(), text.data(), int32_t(text.size()), c.Show, c.Use, parts, size);
        // The loop below indexes the expected parts with the same i, so a different count has to
        // stop the test here.
        ASSERT_EQ(parts.size(), c.Parts.size()) << c.Caption;
        int32_t width = 0;
        for (size_t i = 0; i < parts.size(); ++i) {
            EXPECT_EQ(QString(parts[i].Text, parts[i].Count), c.Parts[i].first) << c.Caption;
            EXPECT_EQ(parts[i].Underscore, c.Parts[i].second) << c.Caption;
            width += parts[i].TextWidth;
        }
        // The total is the sum of the parts' whole-pixel widths, and so 0 when there are no parts.
        EXPECT_EQ(size.width(), width);
    }
}

TEST(AcceleratorTest, AnEmptyCaptionIsAsHighAsTheMark) {
    TyImageCanvas ic;
    QSize size;
    // A null pointer is accepted with a count of 0, and the result is still one line high, so an
    // empty caption keeps its row.
    CalcTextWithAccelerator(ic.Painter.get(), TestFont(), nullptr, 0, true, true, size);
    const QFontMetrics m(TestFont().getHandle(), &ic.Image);
    EXPECT_EQ(size, QSize(0, m.ascent() + m.descent()));
}

TEST(EllipsisTest, TheMiddleMakesWayForThreeDots) {
    TyImageCanvas ic;
    // EllipsisText is given no font and measures with the painter's, so that one must be set
    // before the character width is taken.
    ic.Painter->setFont(TestFont().getHandle());
    const QFontMetricsF m(ic.Painter->font(), &ic.Image);
    const qreal cw = m.horizontalAdvance(QChar(u'a'));
    const QString text = QStringLiteral("abcdefghijklmnopqrst");
    // The extra pixel keeps rounding from costing a character: at 8.4 pixels each, 13 characters
    // take 109.2, and the room is 110.
    auto room = [&](int32_t Chars) { return int32_t(qRound(Chars * cw)) + 1; };
    struct Case {
        int32_t Left, Right, Fits;
        const char *Expected;
    };
    // The dots count towards the room: 19 characters leave 16 for the text, 8 on each side. A
    // factor of 0 gives that side nothing, so 8 characters become the dots and 5 from the other
    // end. In a room of 2 the dots come back whole although they do not fit.
    const Case cases[] = {
        // The split 10 and 10 shrinks before the first measurement, then
        // one character leaves each side per step.
        {1, 1, 19, "abcdefgh...mnopqrst"},
        {1, 1, 13, "abcde...pqrst"},
        {0, 1, 8, "...pqrst"},
        {1, 0, 8, "abcde..."},
        // Factors of 0 and 0 used to divide by zero.
        {0, 0, 13, "abcde...pqrst"},
        {1, 1, 2, "..."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EllipsisText(ic.Painter.get(), text.constData(), int32_t(text.size()), room(c.Fits), c.Left, c.Right),
                  QString::fromLatin1(c.Expected))
            << c.Left << ":" << c.Right << " in " << c.Fits;
    // Text that just fits is returned unchanged, without dots.
    EXPECT_EQ(EllipsisText(ic.Painter.get(), text.constData(), 20, room(20), 1, 1), text);
}

TEST(WrapTest, WordsMoveToTheNextLineWhole) {
    TyImageCanvas ic;
    const TyFont font = TestFont();
    const QFontMetricsF m(font.getHandle(), &ic.Image);
    const int32_t cw = qRound(m.horizontalAdvance(QChar(u'o')));
    const int32_t lh = QFontMetrics(font.getHandle(), &ic.Image).ascent() +
                       QFontMetrics(font.getHandle(), &ic.Image).descent() + 2;
    const QString text = QStringLiteral("one two");
    TyRect bounds;
    // The line has room for 5 characters, while "one two" needs 7, so the break falls at the
    // space.
    WrapText(ic.Painter.get(), font, TyRect{10, 20, 10 + 5 * cw, 1000}, text.constData(), 7, false, false, bounds);
    EXPECT_EQ(bounds.Top, 20);
    EXPECT_EQ(bounds.Bottom, 20 + 2 * lh);
    // The right edge follows the widest line, 3 characters and one pixel more, not the width that
    // was offered.
    EXPECT_EQ(bounds.Right, 10 + 3 * cw + 1);
    const QString paragraphs = QStringLiteral("a\r\nb");
    WrapText(ic.Painter.get(), font, TyRect{0, 0, 1000, 1000}, paragraphs.constData(), 4, true, false, bounds);
    // The carriage return and line feed make one break. With the flag set, the first paragraph
    // takes a line and a half: for a line height of 19 that is 28 + 19 = 47, against 38 without
    // it.
    EXPECT_EQ(bounds.Bottom, lh * 3 / 2 + lh);
    WrapText(ic.Painter.get(), font, TyRect{0, 0, 1000, 1000}, paragraphs.constData(), 4, false, false, bounds);
    EXPECT_EQ(bounds.Bottom, 2 * lh);
}

TEST(WrapTest, ACharacterWiderThanTheLineStandsAloneAndTheLayoutEnds) {
    TyImageCanvas ic;
    const TyFont font = TestFont();
    const int32_t lh = QFontMetrics(font.getHandle(), &ic.Image).ascent() +
                       QFontMetrics(font.getHandle(), &ic.Image).descent() + 2;
    const QString text = QStringLiteral("abc");
    TyRect bounds;
    // One pixel holds no character, so the layout must still take one per line or it would never
    // advance. The bottom of -1 does not limit the height; it is replaced by the measured one.
    WrapText(ic.Painter.get(), font, TyRect{0, 0, 1, -1}, text.constData(), 3, false, true, bounds);
    EXPECT_EQ(bounds.Bottom, 3 * lh);
    // No text makes no line, even at a width of 0.
    WrapText(ic.Painter.get(), font, TyRect{0, 0, 0, -1}, text.constData(), 0, false, true, bounds);
    EXPECT_EQ(bounds.Bottom, 0);
}

TEST(CanvasLayoutTest, CanvasMeasuresWrappedTextOnItsOwnFont) {
    TyImageCanvas ic;
    QSize size;
    const QString text = QStringLiteral("one two three");
    ic.Canvas->CalcWrappedText(text.constData(), int32_t(text.size()), false, 1000, size);
    const QFontMetrics m(TestFont().getHandle(), &ic.Image);
    EXPECT_EQ(size.height(), m.ascent() + m.descent() + 2);
    ic.Canvas->CalcTextWithAccelerator(QC(u"&File"), 5, true, true, size);
    // The two parts are rounded separately. At 8.4 pixels a character that is 8 + 25 = 33, whereas
    // "File" measured in one go would give 34.
    EXPECT_EQ(size.width(),
              qRound(QFontMetricsF(TestFont().getHandle(), &ic.Image).horizontalAdvance(QStringLiteral("F"))) +
                  qRound(QFontMetricsF(TestFont().getHandle(), &ic.Image).horizontalAdvance(QStringLiteral("ile"))));
    // Measuring must leave no paint open on the canvas.
    EXPECT_EQ(ic.Canvas->getPainting(), 0);
}
