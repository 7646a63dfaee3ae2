// The value types of the docking areas and the window identifiers: text
// forms, list positions, shared extents; and the layout rules that share an
// area's length among its windows.
#include "Workbench/DockHostGeometry_y.h"
#include "Workbench/ElbowLayout_y.h"
#include "Workbench/ElbowRect_y.h"
#include "Workbench/WindowManagerGroupID_y.h"
#include "Workbench/WindowManagerWindowID_y.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

Ref<IyDockHostGeometry> G(int32_t Min, int32_t Preferred) { return New<CyDockHostGeometry>(Min, Preferred); }

// The pairs keep their order, so a pair's place in the braces is its index in the list. The first
// number is the minimum and the second the preferred length.
Ref<IyDockHostGeometries> Geometries(std::initializer_list<std::pair<int32_t, int32_t>> Items) {
    const Ref<IyDockHostGeometries> Result = New<CyDockHostGeometries>();
    for (const auto &[Min, Preferred] : Items)
        Result->InsertAtEnd(G(Min, Preferred));
    return Result;
}

// Copies the extents in list order into a plain vector, so that a whole row can be compared with
// one expected vector.
std::vector<int32_t> Sizes(const Ref<IyDockHostABCs> &ABCs) {
    std::vector<int32_t> Result;
    for (int32_t i = 0; i < ABCs->getCount(); ++i)
        Result.push_back(ABCs->getDockHostABCs(i)->getWidthOrHeight());
    return Result;
}

// A layout at 96 DPI whatever the main window says.
Ref<IyElbowLayout> Layout() {
    // The layout asks this function for the DPI. A constant 96 keeps expected numbers, such as a
    // gap of 5, independent of the screen the test runs on.
    return New<CyElbowLayout>([] { return 96; });
}

// Written with capitals and braces because the tests compare this text directly with what the
// identifiers print.
const QString cGUIDA = QStringLiteral("{0A7ECCB3-AA91-4DE4-9EC4-19D503D91877}");
const QString cGUIDB = QStringLiteral("{4DCC7D1A-01C9-4B4A-9D9E-68259BB2456A}");

} // namespace

TEST(DockHostGeometry, TextForms) {
    EXPECT_EQ(G(100, -1)->getToStr(), QStringLiteral("(100,-1)"));
    EXPECT_EQ(New<CyDockHostGeometry2D>(G(0, 200), G(21, 200))->getToStr(), QStringLiteral("(0,200),(21,200)"));
    EXPECT_EQ(Geometries({{0, 0}, {100, -1}, {0, 0}})->getToStr(), QStringLiteral("(0,0)(100,-1)(0,0)"));
    // In this list a comma and a space follow the last size too, while the list of geometries
    // above puts nothing between its items.
    EXPECT_EQ(New<CyDockHostABCs>(std::initializer_list<int32_t>{0, 300, 0})->getToStr(),
              QStringLiteral("0, 300, 0, "));
    // A size built without a value reads as -999, which keeps it apart from a real extent of 0.
    EXPECT_EQ(New<CyDockHostABC>()->getToStr(), QStringLiteral("-999"));
    EXPECT_EQ(New<CyDockHostABCs>()->getToStr(), QString());
    EXPECT_EQ(New<CyDockHostGeometries>()->getToStr(), QString());
}

TEST(DockHostGeometry, InsertAtBothEndsAndCloneSharesItems) {
    const Ref<IyDockHostGeometries> List = Geometries({{1, 1}});
    // An index equal to the count is valid here and appends, just as -1 below is valid for
    // InsertAfter and puts the item at the front.
    List->InsertBefore(List->getCount(), G(2, 2));
    List->InsertAfter(-1, G(0, 0));
    EXPECT_EQ(List->getToStr(), QStringLiteral("(0,0)(1,1)(2,2)"));

    const Ref<IyDockHostABCs> Original = New<CyDockHostABCs>(std::initializer_list<int32_t>{0, 300, 0});
    // The clone has its own list but the same items. Setting item 1 to 42 through the clone
    // therefore shows in the original, while removing item 0 shortens the clone alone.
    const Ref<IyDockHostABCs> Clone = Original->Clone();
    Clone->getDockHostABCs(1)->setWidthOrHeight(42);
    Clone->Remove(0);
    EXPECT_EQ(Original->getToStr(), QStringLiteral("0, 42, 0, "));
    EXPECT_EQ(Clone->getToStr(), QStringLiteral("42, 0, "));
}

TEST(DockHostGeometry, RectViewWritesOnlyItsDirection) {
    TyRect32 R{1, 2, 3, 4};
    // The view keeps the address of R, so its setters change R itself. Vertical writes touch top
    // and bottom (2 to 20, 4 to 40) and leave left 1 and right 3 as they were.
    CyDockHostRect View(&R);
    View.setLeftOrTop(TyDockHostDirection::dirVertical, 20);
    View.setRightOrBottom(TyDockHostDirection::dirVertical, 40);
    EXPECT_EQ(R, (TyRect32{1, 20, 3, 40}));
    EXPECT_EQ(View.getLeftOrTop(TyDockHostDirection::dirHorizontal), 1);
    // A direction outside the enumeration reads as 0 instead of failing.
    EXPECT_EQ(View.getLeftOrTop(TyDockHostDirection(7)), 0);
}

TEST(DockHostAreas, RowAndColumn) {
    const Ref<IyDockHostABCs> ABCs = New<CyDockHostABCs>(std::initializer_list<int32_t>{0, 300, 5, 500, 0});
    const Ref<CyDockHostAreas> Row = New<CyDockHostAreas>(ABCs, TyDockHostDirection::dirHorizontal, 805, 90);
    // An area starts where the sizes before it end: 0 + 300 + 5 = 305 for item 3. Its other side
    // takes the full 90 of the row.
    EXPECT_EQ(Row->getDockHostAreas(3)->getRect(), QRect(305, 0, 500, 90));
    // The same sizes now run downwards, so the offset 305 moves from x to y and the fixed side is
    // the width of 70.
    const Ref<CyDockHostAreas> Column = New<CyDockHostAreas>(ABCs, TyDockHostDirection::dirVertical, 70, 805);
    EXPECT_EQ(Column->getDockHostAreas(3)->getRect(), QRect(0, 305, 70, 500));
    EXPECT_EQ(Column->getToStr(), QStringLiteral("0, 300, 5, 500, 0, "));
}

TEST(WindowIdentifiers, TextsAndEquality) {
    // The GUID goes in with small letters, and the text must still come out in capitals.
    const Ref<IyWindowManagerWindowID> A = New<CyWindowManagerWindowID>(New<CyGUID>(cGUIDA.toLower()));
    EXPECT_EQ(A->getToStr(), cGUIDA);
    EXPECT_TRUE(A->getToStr().contains(QRegularExpression(QStringLiteral("^\\{[0-9A-F-]{36}\\}$"))));
    EXPECT_TRUE(A->IsSameAsObject(New<CyWindowManagerWindowID>(New<CyGUID>(cGUIDA))));
    // A group identifier never equals a window identifier, whatever its GUID.
    EXPECT_FALSE(A->IsSameAsObject(New<CyWindowManagerGroupID>(New<CyGUID>(cGUIDA))));
    // The comparison is checked from the group's side as well, since each class has its own part
    // in answering it.
    EXPECT_FALSE(New<CyWindowManagerGroupID>(New<CyGUID>(cGUIDA))->IsSameAsObject(A));
}

TEST(WindowIdentifiers, ListTexts) {
    const Ref<IyWindowManagerWindowIDs> List = New<CyWindowManagerWindowIDs>();
    EXPECT_EQ(List->getText(QStringLiteral(";")), QString());
    EXPECT_EQ(List->getFirstWindowID(), nullptr);
    List->setText(QStringLiteral(";"), cGUIDA + u';' + cGUIDB + u';');
    EXPECT_EQ(List->getText(QStringLiteral(";")), cGUIDA + u';' + cGUIDB + u';');
    // The plain text form separates with a comma and adds none at the end, unlike getText, which
    // closes every identifier with the separator it is given.
    EXPECT_EQ(List->getToStr(), cGUIDA + u',' + cGUIDB);

    struct {
        QString Text;
        int32_t Count;
    } Cases[] = {
        {QString(), 0},
        {cGUIDA, 0},                 // no ";": nothing is taken
        {cGUIDA + u';' + cGUIDB, 1}, // the part after the last ";" is dropped
        {cGUIDA + u';' + cGUIDB + u';', 2},
    };
    // One list serves all cases and still holds two identifiers at the start, so the counts also
    // show that setText replaces the old content.
    for (const auto &Case : Cases) {
        List->setText(QStringLiteral(";"), Case.Text);
        EXPECT_EQ(List->getCount(), Case.Count) << Case.Text.toStdString();
    }
}

TEST(WindowIdentifiers, BadPartRaisesAndKeepsTheOnesBefore) {
    const Ref<IyWindowManagerWindowIDs> List = New<CyWindowManagerWindowIDs>();
    // The doubled separator leaves an empty part between the two identifiers. Parsing stops there
    // with an exception, after the first identifier has already been added.
    EXPECT_ANY_THROW(List->setText(QStringLiteral(";"), cGUIDA + QStringLiteral(";;") + cGUIDB + u';'));
    EXPECT_EQ(List->getCount(), 1);
}

// Each row alternates outer ends, windows and gaps of 5, so windows sit at the odd indexes. A
// preferred length of -1 marks a flexible window. With 1010 to fill, the gap takes 5, the sized
// window its 200, and the flexible one the remaining 805.
TEST(ElbowLayout, Stretch) {
    struct {
        const char *What;
        std::vector<std::pair<int32_t, int32_t>> Geometries;
        std::vector<int32_t> Sizes;
        // When the preferred lengths do not fit, windows shrink in proportion: 305 less the gap is
        // 300 for two windows that prefer 200, so both get 150. At 85 they would get 40, below
        // their minimum of 50, so both stay at 50 and the row runs past its length.
        int32_t Length;
        // Rounding must not lose pixels: 50 less two gaps is 40, shared as 13, 13 and 14. A lone
        // flexible entry, the form of an area without windows, yields -1 and not the length.
        std::vector<int32_t> Expected;
    } Cases[] = {
        {"sized and flexible",
         {{0, 0}, {21, 200}, {5, 5}, {100, -1}, {0, 0}},
         {0, 1, 5, 1, 0},
         1010,
         {0, 200, 5, 805, 0}},
        {"proportional shrink",
         {{0, 0}, {50, 200}, {5, 5}, {50, 200}, {0, 0}},
         {0, 1, 5, 1, 0},
         305,
         {0, 150, 5, 150, 0}},
        {"minimums overflow", {{0, 0}, {50, 200}, {5, 5}, {50, 200}, {0, 0}}, {0, 1, 5, 1, 0}, 85, {0, 50, 5, 50, 0}},
        {"remainder carried",
         {{0, 0}, {10, 10}, {5, 5}, {10, 10}, {5, 5}, {10, 10}, {0, 0}},
         {0, 1, 5, 1, 5, 1, 0},
         50,
         {0, 13, 5, 13, 5, 14, 0}},
        {"grow beyond preferred",
         {{0, 0}, {10, 10}, {5, 5}, {10, 30}, {0, 0}},
         {0, 1, 5, 1, 0},
         105,
         {0, 10, 5, 90, 0}},
        // A preferred length below the minimum counts as the minimum: no
        // division by zero, the room goes to the other window.
        {"preferred below minimum",
         {{0, 0}, {100, 40}, {5, 5}, {10, 30}, {0, 0}},
         {0, 1, 5, 1, 0},
         305,
         {0, 100, 5, 200, 0}},
        {"empty area", {{0, -1}}, {0}, 800, {-1}},
    };
    for (const auto &Case : Cases) {
        const Ref<IyDockHostGeometries> Geoms = New<CyDockHostGeometries>();
        for (const auto &[Min, Preferred] : Case.Geometries)
            Geoms->InsertAtEnd(G(Min, Preferred));
        const Ref<IyDockHostABCs> ABCs = New<CyDockHostABCs>();
        for (int32_t S : Case.Sizes)
            ABCs->InsertAtEnd(New<CyDockHostABC>(S));
        EXPECT_EQ(Sizes(Layout()->Stretch(ABCs, Geoms, Case.Length)), Case.Expected) << Case.What;
    }
}

TEST(ElbowLayout, DockIntoEmptyAndBesideOthers) {
    const Ref<IyDockHostGeometries> Empty = Geometries({{0, -1}});
    // An area without windows is one flexible entry. Docking into it gives an end, the window and
    // another end, and the sole window fills all 800 although it prefers 200.
    EXPECT_EQ(Sizes(Layout()->Dock(New<CyDockHostABCs>(std::initializer_list<int32_t>{800}), Empty, 0, G(0, 200), 800)),
              (std::vector<int32_t>{0, 800, 0}));

    // A flexible newcomer asks for an equal share: 800 / 3.
    const Ref<IyDockHostGeometries> Two = Geometries({{0, 0}, {0, -1}, {5, 5}, {0, -1}, {0, 0}});
    // Position 4 is the closing end of the row. The new gap lands at index 4, the newcomer at 5,
    // and the end moves to 6. The geometries are changed in place, while the new sizes come back
    // as the result.
    const Ref<IyDockHostABCs> Result = Layout()->Dock(
        New<CyDockHostABCs>(std::initializer_list<int32_t>{0, 300, 5, 500, 0}), Two, 4, G(0, -1), 805);
    EXPECT_EQ(Result->getCount(), 7);
    EXPECT_EQ(Two->getCount(), 7);
    EXPECT_EQ(Two->getDockHostGeometries(5)->getPreferred(), 266);
    EXPECT_EQ(Two->getDockHostGeometries(4)->getToStr(), QStringLiteral("(5,5)"));
    EXPECT_EQ(Two->getDockHostGeometries(6)->getToStr(), QStringLiteral("(0,0)"));
    int32_t Total = 0;
    for (int32_t S : Sizes(Result))
        Total += S;
    // The second gap has to come out of the windows' share, so the sum stays at the area's length.
    EXPECT_EQ(Total, 805);
}

TEST(ElbowLayout, Undock) {
    // These build fresh lists for each call, so that no undocking starts from what an earlier one
    // left behind.
    const auto Three = [] { return Geometries({{0, 0}, {0, -1}, {5, 5}, {0, -1}, {5, 5}, {0, -1}, {0, 0}}); };
    const auto Sizes7 = [] { return New<CyDockHostABCs>(std::initializer_list<int32_t>{0, 100, 5, 100, 5, 100, 0}); };
    Ref<IyDockHostGeometries> Geoms = Three();
    // One gap leaves together with the window, so seven entries become five. Of 310, one gap of 5
    // remains and 305 is shared as 152 and 153.
    Ref<IyDockHostABCs> Result = Layout()->Undock(Sizes7(), Geoms, 3, 310);
    EXPECT_EQ(Sizes(Result), (std::vector<int32_t>{0, 152, 5, 153, 0}));
    Geoms = Three();
    // Undocking the first window must leave the outer end in front, not the gap that followed the
    // window.
    Result = Layout()->Undock(Sizes7(), Geoms, 1, 310);
    EXPECT_EQ(Sizes(Result)[0], 0);
    EXPECT_EQ(Result->getCount(), 5);
    // With the last window gone, both ends collapse into the single entry of an empty area.
    Geoms = Geometries({{0, 0}, {0, -1}, {0, 0}});
    EXPECT_EQ(
        Layout()->Undock(New<CyDockHostABCs>(std::initializer_list<int32_t>{0, 300, 0}), Geoms, 1, 300)->getCount(), 1);
}
