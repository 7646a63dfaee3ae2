// The matching-tag highlighter: which names get the dotted underline, in
// which colour, and what switches it off.
#include "Coloring/XMLColoring_y.h"
#include "Drawing/DrawingTestSupport.h"
#include "EditorFixture.h"
#include "Windows/Editor/EditorXMLExpert_xT.h"

#include <gtest/gtest.h>

namespace {

const QString cTree = QStringLiteral("<root>\n  <a x=\"1\">\n    <p:b/>\n    <c>text</c>\n  </a>\n</root>");

// The caret goes in as column, line, but Show takes line, column. Hide runs first, so points left
// from an earlier caret position cannot pass for the result of this Show.
Ref<TxEditorXMLExpert> ShowAt(TyEditorFixture &Fixture, int32_t C, int32_t L) {
    Fixture.Select(C, L, C, L);
    const Ref<TxEditorXMLExpert> expert = Fixture.Editor->getXMLExpert().as<TxEditorXMLExpert>();
    expert->Hide();
    expert->Show(L, C);
    return expert;
}

// A coordinate of -1 marks a point that is not there; one such coordinate is enough.
bool Shown(const TyPoint &P) { return P.X != -1 && P.Y != -1; }

} // namespace

TEST(EditorXMLExpertTest, CaretInATagNameUnderlinesBothNamesOfItsElement) {
    TyEditorFixture fixture(cTree);
    const struct {
        int32_t C, L;
        bool Head, Tail;
    } rows[] = {
        {4, 2, true, true},   {5, 2, true, true}, {5, 5, true, true}, // in "a" of <a> or </a>
        {14, 4, true, true},                                          // in "c" of </c>
        {7, 3, true, false},                                          // <p:b/> has no end tag
        {8, 2, false, false},                                         // attribute value
        {9, 4, false, false},                                         // element content
        {1, 1, false, false},                                         // column 1: never
        {7, 1, false, false},                                         // after the tag
    };
    for (const auto &row : rows) {
        const Ref<TxEditorXMLExpert> expert = ShowAt(fixture, row.C, row.L);
        // A point and its flag must both be present for a hit, so a row that expects false passes
        // when either one is missing.
        EXPECT_EQ(Shown(expert->getHeadPoint1()) && expert->getWavyAllow1(), row.Head) << row.C << ":" << row.L;
        EXPECT_EQ(Shown(expert->getTailPoint1()) && expert->getWavyAllow2(), row.Tail) << row.C << ":" << row.L;
    }
    // The underline runs under the name, from its first to past its last
    // character, on the same row for both tags' names.
    const Ref<TxEditorXMLExpert> expert = ShowAt(fixture, 4, 2);
    const TyPoint h1 = expert->getHeadPoint1(), h2 = expert->getHeadPoint2();
    const TyPoint t1 = expert->getTailPoint1(), t2 = expert->getTailPoint2();
    EXPECT_EQ(h1.Y, h2.Y);
    EXPECT_EQ(h2.X - h1.X, t2.X - t1.X);
    EXPECT_GT(h2.X, h1.X);
    EXPECT_GT(t1.X, h1.X); // "</a>" puts its name one column further in
    EXPECT_EQ(t1.Y - h1.Y, 3 * (fixture.Editor->getCharHeight()));
    EXPECT_EQ(expert->getColorForeground(), XMLColoring()->getStartTagNameWithoutPrefix()->getForegroundColor());
    EXPECT_EQ(ShowAt(fixture, 6, 3)->getColorForeground(),
              XMLColoring()->getStartTagNameWithPrefix()->getForegroundColor());

    expert->Hide();
    EXPECT_FALSE(Shown(expert->getHeadPoint1()));
    EXPECT_FALSE(expert->getWavyAllow1());
}

TEST(EditorXMLExpertTest, MarkedNamesLongLinesAndOtherFileTypesGetNoUnderline) {
    {
        // A name that carries a visible marker of exactly its range.
        TyEditorFixture fixture(cTree);
        Ref<IyGUID> guid;
        fixture.Editor->CreateMarker(New<CyXMLLocation>(QStringLiteral("file:///tmp/doc.xml"), 2, 4, 2, 5), true,
                                     nullptr, guid);
        const Ref<TxEditorXMLExpert> expert = ShowAt(fixture, 5, 5);
        EXPECT_FALSE(expert->getWavyAllow1());
        EXPECT_TRUE(expert->getWavyAllow2());
    }
    {
        // The long line comes after the root element, far from the caret: one line of 1001
        // characters anywhere switches the underline off, while 1000 characters still pass below.
        TyEditorFixture fixture(cTree + QLatin1Char('\n') + QString(1001, QLatin1Char('x')));
        EXPECT_FALSE(Shown(ShowAt(fixture, 4, 2)->getHeadPoint1()));
    }
    {
        TyEditorFixture fixture(cTree + QLatin1Char('\n') + QString(1000, QLatin1Char('x')));
        EXPECT_TRUE(Shown(ShowAt(fixture, 4, 2)->getHeadPoint1()));
    }
    for (const TyFiletypeID id : {TyFiletypeID::idJSON, TyFiletypeID::idDTD, TyFiletypeID::idText}) {
        TyEditorFixture fixture(cTree, id);
        EXPECT_FALSE(Shown(ShowAt(fixture, 4, 2)->getHeadPoint1())) << int(id);
    }
}

TEST(EditorXMLExpertTest, EndTagBelowTheViewIsNotUnderlined) {
    QString text = QStringLiteral("<root>\n<a>\n");
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("<x/>\n");
    text += QStringLiteral("</a>\n</root>");
    TyEditorFixture fixture(text);
    const Ref<TxEditorXMLExpert> expert = ShowAt(fixture, 3, 2);
    EXPECT_TRUE(Shown(expert->getHeadPoint1()));
    EXPECT_FALSE(Shown(expert->getTailPoint1()));
}

TEST(EditorXMLExpertTest, PaintDrawsDottedUnderlinesInTheNameColour) {
    TyEditorFixture fixture(cTree);
    const Ref<TxEditorXMLExpert> expert = ShowAt(fixture, 4, 2);
    TyImageCanvas image(800, 200);
    expert->Paint(image.Canvas);
    const TyPoint p = expert->getHeadPoint1();
    const TColor colour = ColorToRGB(expert->getColorForeground());
    EXPECT_EQ(image.Pixel(p.X, p.Y), colour);
    // The gap keeps the white of the canvas, so the dots fall on every second pixel counted from
    // the head point.
    EXPECT_EQ(image.Pixel(p.X + 1, p.Y), RGBColor(255, 255, 255)); // dotted
    EXPECT_EQ(image.Pixel(p.X + 2, p.Y), colour);
}
