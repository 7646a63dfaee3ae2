// The XML line colouring as the editor drives it: runs of one line, line
// scans, the full recompute and the rescan after an edit.
#include "Syntax/DTDLineColoring_y.h"
#include "Syntax/XMLLineColoring_y.h"

#include "Support/LineRescan.h"
#include "Support/TextItemsFromLines.h"
#include "XML/Filetype_y.h"
#include "XML/XMLParser_xT.h"

#include <gtest/gtest.h>

namespace {

struct TyRun {
    int32_t Linepos, Count;
    TColor Background, Foreground;
};

std::vector<TyRun> PaintLine(const Ref<IyLineColoring> &C, const Ref<IxTextItems> &Items, int32_t Line) {
    const PxItem item = Items->getItems(Line);
    std::vector<TyRun> runs;
    for (C->First(Line, Line == Items->getCount(), item->StackG, item->StackS); !C->getIsDone(); C->Next()) {
        EXPECT_TRUE(C->getItemStyles().isEmpty());
        EXPECT_FALSE(C->CreateEmbeddedLineColoring());
        runs.push_back({C->getItemLinepos(), C->getItemTextCount(), C->getItemBackgroundColor(),
                        C->getItemForegroundColor()});
    }
    return runs;
}

class XMLLineColoring : public ::testing::Test {
protected:
    void SetUp() override { ColoringManager()->Activate(QStringLiteral("Tarnwick Light")); }
};

} // namespace

TEST_F(XMLLineColoring, RunsCoverTheLineAndTransparentBackgroundsTakeTheEditorBackground) {
    const Ref<IxTextItems> items = Items({"<a x='1'>text &lt; more</a>", "<b/>"});
    const Ref<IyLineColoring> coloring = New<CyXMLLineColoring>(items, Ref<IyFiletype>());
    Int64 total = 0;
    coloring->UpdateAllLines__PARALLEL__(total);
    EXPECT_EQ(total, 0);
    const std::vector<TyRun> runs = PaintLine(coloring, items, 1);
    int32_t column = 1;
    const TColor normal = EditorColoring()->getTextNormal()->getBackgroundColor();
    ASSERT_EQ(XMLColoring()->getText()->getBackgroundColor(), clNone);
    bool sawText = false;
    for (const TyRun &run : runs) {
        EXPECT_EQ(run.Linepos, column);
        column += run.Count;
        EXPECT_NE(run.Background, clNone);
        if (run.Foreground == XMLColoring()->getText()->getForegroundColor()) {
            sawText = true;
            EXPECT_EQ(run.Background, normal);
        }
    }
    EXPECT_EQ(column, items->getItems(1)->TextUTF16.Count + 1);
    EXPECT_TRUE(sawText);
    EXPECT_EQ(coloring->getStartStackG(), 1);
    EXPECT_EQ(coloring->getStartStackS(), 5);
    EXPECT_TRUE(coloring->getXMLParser());
}

TEST_F(XMLLineColoring, LineScanWritesDeltasNotTheSavedState) {
    const Ref<IxTextItems> items = Items({"<a>text</a>", "<a>x &amp; y</a>", "<last/>"});
    const Ref<IyLineColoring> coloring = New<CyXMLLineColoring>(items, Ref<IyFiletype>());
    for (Int64 line = 1; line <= 3; ++line) {
        const PxItem item = items->getItems(line);
        item->StackG = item->StackS = cNotScanned;
        Int64 g = 1, s = 5;
        coloring->ScanUntilEndOfLine(item, line == 3, g, s);
        EXPECT_EQ(item->StackG, cNotScanned);
        EXPECT_EQ(item->StackS, cNotScanned);
        EXPECT_EQ(item->Delta, 0) << line;
        EXPECT_EQ(item->DeltaMax, line == 3 ? 1 : 2) << line;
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
    EXPECT_EQ(Rescan(coloring, items, 5, 5), 5);

    // Opening a comment changes every line up to the one that closes it.
    items->getItems(5)->TextUTF16.Replace(QStringLiteral("<!--"));
    items->getItems(12)->TextUTF16.Replace(QStringLiteral("-->"));
    EXPECT_EQ(Rescan(coloring, items, 5, 5), 12);
    EXPECT_NE(items->getItems(12)->StackG, 1);
    EXPECT_EQ(items->getItems(13)->StackG, 1);
    EXPECT_EQ(items->getItems(13)->StackS, 5);
}

TEST_F(XMLLineColoring, DTDFilesStartInTheDTDStateAndPaintReferencesAsEntity) {
    const Ref<IxTextItems> empty = Items({""});
    const Ref<IyLineColoring> dtd = New<CyDTDLineColoring>(empty);
    Int64 total = -1;
    dtd->UpdateAllLines__PARALLEL__(total);
    EXPECT_EQ(total, 0);
    EXPECT_EQ(empty->getItems(1)->StackG, 1157);
    EXPECT_EQ(empty->getItems(1)->StackS, 325);

    const Ref<IxTextItems> items = Items({"<!ENTITY % p 'x'>", "%p;", "<!ELEMENT a (#PCDATA)>"});
    const Ref<IyLineColoring> coloring = New<CyDTDLineColoring>(items);
    coloring->UpdateAllLines__PARALLEL__(total);
    const std::vector<TyRun> runs = PaintLine(coloring, items, 1);
    int32_t column = 1;
    for (const TyRun &run : runs) {
        EXPECT_EQ(run.Linepos, column);
        EXPECT_NE(run.Background, clNone);
        column += run.Count;
    }
    EXPECT_EQ(column, items->getItems(1)->TextUTF16.Count + 1);
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs[0].Count, 8);  // "<!ENTITY"
    EXPECT_EQ(runs[0].Foreground, DTDColoring()->getENTITYMarker()->getForegroundColor());
    EXPECT_EQ(items->getItems(2)->StackG, 1157);
}
