// The XML line colouring as the editor drives it: line scans, the full
// recompute and the rescan after an edit. The runs it paints are compared
// with files in ColoringGoldenTest.
#include "Syntax/DTDLineColoring_y.h"
#include "Syntax/XMLLineColoring_y.h"

#include "Support/TextItemsFromLines.h"
#include "XML/Filetype_y.h"
#include "XML/XMLParser_xT.h"

#include <gtest/gtest.h>

namespace {

class XMLLineColoring : public ::testing::Test {
protected:
    void SetUp() override { ColoringManager()->Activate(QStringLiteral("Tarnwick Light")); }
};

} // namespace

TEST_F(XMLLineColoring, LineScanWritesDeltasNotTheSavedState) {
    const Ref<IxTextItems> items = Items({"<a>text</a>", "<a>x &amp; y</a>", "<last/>"});
    const Ref<IyLineColoring> coloring = New<CyXMLLineColoring>(items, Ref<IyFiletype>());
    EXPECT_TRUE(coloring->getXMLParser());
    for (Int64 line = 1; line <= 3; ++line) {
        const PxItem item = items->getItems(line);
        item->setStacks(cNotScanned, cNotScanned);
        Int64 g = 1, s = 5;
        coloring->ScanUntilEndOfLine(item, line == 3, g, s);
        EXPECT_EQ(item->getStackG(), cNotScanned);
        EXPECT_EQ(item->getStackS(), cNotScanned);
        EXPECT_EQ(item->getDelta(), 0) << line;
        EXPECT_EQ(item->getDeltaMax(), line == 3 ? 1 : 2) << line;
        EXPECT_EQ(g, 1);
        EXPECT_EQ(s, 5);
    }
}

TEST_F(XMLLineColoring, RescanStopsWhereTheSavedStateConverges) {
    QStringList lines = {"<r>"};
    for (int i = 0; i < 20; ++i)
        lines << QStringLiteral("<e n='%1'>v</e>").arg(i);
    lines << "</r>";
    const Ref<IxTextItems> items = Items(lines);
    const Ref<IyLineColoring> coloring = New<CyXMLLineColoring>(items, Ref<IyFiletype>());
    Int64 total = 0;
    coloring->UpdateAllLines__PARALLEL__(total);
    EXPECT_EQ(total, 0);

    // An edit inside one element changes nothing after the line.
    items->getItems(5)->TextUTF16.Replace(QStringLiteral("<e n='changed'>w</e>"));
    EXPECT_EQ(RescanLines(*coloring, *items, 5, 5, total), 5);

    // Opening a comment changes every line up to the one that closes it.
    items->getItems(5)->TextUTF16.Replace(QStringLiteral("<!--"));
    items->getItems(12)->TextUTF16.Replace(QStringLiteral("-->"));
    EXPECT_EQ(RescanLines(*coloring, *items, 5, 5, total), 12);
    EXPECT_NE(items->getItems(12)->getStackG(), 1);
    EXPECT_EQ(items->getItems(13)->getStackG(), 1);
    EXPECT_EQ(items->getItems(13)->getStackS(), 5);
    // The running total follows the deltas of the lines rescanned.
    Int64 sum = 0;
    for (Int64 line = 1; line <= items->getCount(); ++line)
        sum += items->getItems(line)->getDelta();
    EXPECT_EQ(total, sum);
}

TEST_F(XMLLineColoring, DTDFilesStartInTheDTDState) {
    const Ref<IxTextItems> empty = Items({""});
    const Ref<IyLineColoring> dtd = New<CyDTDLineColoring>(empty);
    Int64 total = -1;
    dtd->UpdateAllLines__PARALLEL__(total);
    EXPECT_EQ(total, 0);
    EXPECT_EQ(empty->getItems(1)->getStackG(), 1157);
    EXPECT_EQ(empty->getItems(1)->getStackS(), 325);
}

TEST_F(XMLLineColoring, ALineColouredAfterASchemeChangeShowsTheNewScheme) {
    // One colouring paints line after line; a scheme switched between two
    // paints must reach the second, in the text and in the tags.
    const Ref<IxTextItems> items = Items({"<a>text</a>"});
    const Ref<IyLineColoring> coloring = New<CyXMLLineColoring>(items, Ref<IyFiletype>());
    const auto colours = [&] {
        std::vector<TColor> seen;
        for (coloring->First(1, true, coloring->getStartStackG(), coloring->getStartStackS()); !coloring->getIsDone();
             coloring->Next())
            seen.push_back(coloring->getItemForegroundColor());
        return seen;
    };
    const std::vector<TColor> light = colours();
    ASSERT_FALSE(light.empty());
    ColoringManager()->Activate(QStringLiteral("Tarnwick Dark"));
    const std::vector<TColor> dark = colours();
    EXPECT_NE(dark, light);
    EXPECT_EQ(dark.front(), XMLColoring()->getStartTagMarker()->getForegroundColor());
    ColoringManager()->Activate(QStringLiteral("Tarnwick Light"));
    EXPECT_EQ(colours(), light);
    EXPECT_EQ(light.front(), XMLColoring()->getStartTagMarker()->getForegroundColor());
}
