// The JSON line colouring carries no state between lines. Its runs (one per
// scanner token, a malformed token ending the line in the error colours) are
// compared with files in ColoringGoldenTest.
#include "Syntax/JSONLineColoring_y.h"

#include "Coloring/ColoringManager_y.h"
#include "Support/TextItemsFromLines.h"

#include <gtest/gtest.h>

namespace {

class JSONLineColoring : public ::testing::Test {
protected:
    void SetUp() override { ColoringManager()->Activate(QStringLiteral("Tarnwick Light")); }
};

} // namespace

TEST_F(JSONLineColoring, NoStateIsCarriedBetweenLines) {
    const Ref<IxTextItems> items = Items({"{", "\"a\": [1,", "2]}"});
    const Ref<IyLineColoring> c = New<CyJSONLineColoring>(items);
    for (Int64 line = 1; line <= 3; ++line) {
        const PxItem item = items->getItems(line);
        item->setStacks(7, 7);
        item->setDelta(5);
    }
    Int64 total = -1;
    c->UpdateAllLines__PARALLEL__(total);
    EXPECT_EQ(total, 0);
    for (Int64 line = 1; line <= 3; ++line) {
        EXPECT_EQ(items->getItems(line)->getDelta(), 0);
        EXPECT_EQ(items->getItems(line)->getStackG(), 7); // the full recompute leaves saved states alone
    }
    Int64 g = 1, s = 2;
    const PxItem item = items->getItems(2);
    c->ScanUntilEndOfLine(item, false, g, s);
    EXPECT_EQ(item->getDelta(), 0);
    EXPECT_EQ(item->getDeltaMin(), 99);
    EXPECT_EQ(item->getDeltaMax(), 99);
    EXPECT_EQ(g, 99);
    EXPECT_EQ(s, 99);
    EXPECT_EQ(c->getStartStackG(), 99);
    EXPECT_EQ(c->getStartStackS(), 99);
    EXPECT_FALSE(c->getXMLParser());
    EXPECT_FALSE(c->CreateEmbeddedLineColoring());
}
