// The JSON line colouring: one run per scanner token, a malformed token ends
// the line in the error colours, and no state is carried between lines.
#include "Syntax/JSONLineColoring_y.h"

#include "Coloring/ColoringManager_y.h"
#include "Coloring/EditorColoring_y.h"
#include "Support/TextItemsFromLines.h"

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
        runs.push_back({C->getItemLinepos(), C->getItemTextCount(), C->getItemBackgroundColor(),
                        C->getItemForegroundColor()});
        if (runs.size() > 100) {
            ADD_FAILURE() << "the line never ends";
            break;
        }
    }
    return runs;
}

TColor Background(const TyItemMarkup &M) {
    const TColor b = M->getBackgroundColor();
    return b == clNone ? EditorColoring()->getTextNormal()->getBackgroundColor() : b;
}

void ExpectRun(const TyRun &Run, int32_t Linepos, int32_t Count, const TyItemMarkup &M, const char *What) {
    EXPECT_EQ(Run.Linepos, Linepos) << What;
    EXPECT_EQ(Run.Count, Count) << What;
    EXPECT_EQ(Run.Background, Background(M)) << What;
    EXPECT_EQ(Run.Foreground, M->getForegroundColor()) << What;
}

class JSONLineColoring : public ::testing::Test {
protected:
    void SetUp() override { ColoringManager()->Activate(QStringLiteral("Tarnwick Light")); }
};

} // namespace

TEST_F(JSONLineColoring, MemberLineRunsTakeTheirCategoryColours) {
    const Ref<IxTextItems> items = Items({"  \"name\": 12,"});
    const Ref<IyLineColoring> c = New<CyJSONLineColoring>(items);
    const std::vector<TyRun> runs = PaintLine(c, items, 1);
    ASSERT_EQ(runs.size(), 7u);
    const Ref<IyJSONColoring> json = JSONColoring();
    ExpectRun(runs[0], 1, 0, EditorColoring()->getTextNormal(), "begin");
    ExpectRun(runs[1], 1, 2, json->getComment(), "indent");
    ExpectRun(runs[2], 3, 6, json->getString_(), "name");
    ExpectRun(runs[3], 9, 1, json->getSymbol(), "colon");
    ExpectRun(runs[4], 10, 1, json->getComment(), "blank");
    ExpectRun(runs[5], 11, 2, json->getNumber(), "value");
    ExpectRun(runs[6], 13, 1, json->getSymbol(), "comma");
}

TEST_F(JSONLineColoring, EveryTokenKindHasItsItem) {
    const Ref<IxTextItems> items = Items({"{[true]}"});
    const Ref<IyLineColoring> c = New<CyJSONLineColoring>(items);
    const std::vector<TyRun> runs = PaintLine(c, items, 1);
    ASSERT_EQ(runs.size(), 6u);
    const Ref<IyJSONColoring> json = JSONColoring();
    ExpectRun(runs[1], 1, 1, json->getObject_(), "{");
    ExpectRun(runs[2], 2, 1, json->getArray_(), "[");
    ExpectRun(runs[3], 3, 4, json->getLiteral(), "true");
    ExpectRun(runs[4], 7, 1, json->getArray_(), "]");
    ExpectRun(runs[5], 8, 1, json->getObject_(), "}");
}

TEST_F(JSONLineColoring, EmptyLineHasOneEmptyRun) {
    const Ref<IxTextItems> items = Items({""});
    const Ref<IyLineColoring> c = New<CyJSONLineColoring>(items);
    const std::vector<TyRun> runs = PaintLine(c, items, 1);
    ASSERT_EQ(runs.size(), 1u);
    ExpectRun(runs[0], 1, 0, EditorColoring()->getTextNormal(), "begin");
}

TEST_F(JSONLineColoring, MalformedTokenPaintsToTheLineEndInErrorColours) {
    const TyItemMarkup error = EditorColoring()->getValidationError();
    struct TyCase {
        QString Line;
        int32_t GoodRuns, ErrorLinepos;
    };
    // The second line must not be read by the first: each line ends at its own terminator.
    for (const TyCase &t : {TyCase{"[\"open string", 2, 2}, TyCase{"[1, @ 2]", 5, 5}, TyCase{"01", 1, 1},
                            TyCase{"nul", 1, 1}}) {
        const Ref<IxTextItems> items = Items({t.Line, "]"});
        const Ref<IyLineColoring> c = New<CyJSONLineColoring>(items);
        const std::vector<TyRun> runs = PaintLine(c, items, 1);
        ASSERT_EQ(runs.size(), size_t(t.GoodRuns + 1)) << t.Line.toStdString();
        ExpectRun(runs.back(), t.ErrorLinepos, int32_t(t.Line.size()) - t.ErrorLinepos + 1, error, "error");
    }
}

TEST_F(JSONLineColoring, NoStateIsCarriedBetweenLines) {
    const Ref<IxTextItems> items = Items({"{", "\"a\": [1,", "2]}"});
    const Ref<IyLineColoring> c = New<CyJSONLineColoring>(items);
    for (Int64 line = 1; line <= 3; ++line) {
        const PxItem item = items->getItems(line);
        item->StackG = item->StackS = 7;
        item->Delta = 5;
    }
    Int64 total = -1;
    c->UpdateAllLines__PARALLEL__(total);
    EXPECT_EQ(total, 0);
    for (Int64 line = 1; line <= 3; ++line) {
        EXPECT_EQ(items->getItems(line)->Delta, 0);
        EXPECT_EQ(items->getItems(line)->StackG, 7); // the full recompute leaves saved states alone
    }
    Int64 g = 1, s = 2;
    const PxItem item = items->getItems(2);
    c->ScanUntilEndOfLine(item, false, g, s);
    EXPECT_EQ(item->Delta, 0);
    EXPECT_EQ(item->DeltaMin, 99);
    EXPECT_EQ(item->DeltaMax, 99);
    EXPECT_EQ(g, 99);
    EXPECT_EQ(s, 99);
    EXPECT_EQ(c->getStartStackG(), 99);
    EXPECT_EQ(c->getStartStackS(), 99);
    EXPECT_FALSE(c->getXMLParser());
    EXPECT_FALSE(c->CreateEmbeddedLineColoring());
}
