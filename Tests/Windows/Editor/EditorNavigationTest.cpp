// Selection by JSON address and the selection's points in their forms.
#include "EditorFixture.h"
#include "Windows/Editor/EditorNavigation_xT.h"
#include "XML/Location_y.h"
#include "json/JSONAddress_y.h"

#include <gtest/gtest.h>

TEST(EditorNavigationTest, JSONAddressSelectsTheValueWithTheCaretAtItsHead) {
    TyEditorFixture fixture(QStringLiteral("{\n  \"a\": [1,\n    2]\n}"), TyFiletypeID::idJSON);
    TxEditor *e = fixture.Editor.get();
    EXPECT_TRUE(e->SelectElementByJSONAddress(New<CyJSONAddress>(2, 8, 3, 7)));
    EXPECT_EQ(fixture.Selection(), (std::array<int32_t, 4>{8, 2, 7, 3}));
    EXPECT_EQ(e->getSelectedText().replace(QLatin1String("\r\n"), QLatin1String("\n")), u"[1,\n    2]");
    EXPECT_EQ(e->getCharOffset(), 8);
    EXPECT_EQ(e->getCharOffset2(), 7);
    EXPECT_EQ(e->getCharOffsetMin(), 8);
    EXPECT_EQ(e->getCharOffsetMax(), 7);
    EXPECT_TRUE(e->getCanCopyToClipboard());

    // Caret after the other end: the lower and upper points swap.
    fixture.Select(3, 3, 2, 1);
    EXPECT_EQ(e->getCharOffset1(), 3);
    EXPECT_EQ(e->getCharOffsetMin(), 2);
    EXPECT_EQ(e->getLineMin(), 1);
    EXPECT_EQ(e->getCharOffsetMax(), 3);
    EXPECT_EQ(e->getLineMax(), 3);
    EXPECT_EQ(e->getSelectionMin()->getLineRow()->getLine()->getLine(), 1);
    EXPECT_EQ(e->getSelectionMax()->getLineRow()->getLine()->getLine(), 3);
    fixture.Select(2, 2, 2, 2);
    EXPECT_FALSE(e->getCanCopyToClipboard());
}

TEST(EditorNavigationTest, LowerAndUpperEndsInEveryOrderOfTheTwoPoints) {
    TyEditorFixture fixture(QStringLiteral("abcdef\nghijkl\nmnopqr"));
    TxEditor *e = fixture.Editor.get();
    // Caret column and line, other column and line; then the lower end's
    // line and column and the upper end's, as the markup points order them.
    const std::array<int32_t, 8> cases[] = {
        {2, 1, 5, 3, 1, 2, 3, 5}, // forward over lines
        {5, 3, 2, 1, 1, 2, 3, 5}, // backward over lines
        {2, 2, 5, 2, 2, 2, 2, 5}, // forward on one line
        {5, 2, 2, 2, 2, 2, 2, 5}, // backward on one line
        {6, 1, 1, 2, 1, 6, 2, 1}, // forward, the lower end further right
        {3, 3, 3, 3, 3, 3, 3, 3}, // empty
    };
    for (const auto &c : cases) {
        fixture.Select(c[0], c[1], c[2], c[3]);
        SCOPED_TRACE(testing::Message() << c[0] << "," << c[1] << " " << c[2] << "," << c[3]);
        EXPECT_EQ((std::array<int32_t, 4>{e->getLinepos1(), e->getLine1(), e->getLinepos2(), e->getLine2()}),
                  (std::array<int32_t, 4>{c[0], c[1], c[2], c[3]}));
        EXPECT_EQ((std::array<int32_t, 4>{e->getLineMin(), e->getLineposMin(), e->getLineMax(), e->getLineposMax()}),
                  (std::array<int32_t, 4>{c[4], c[5], c[6], c[7]}));
        const Ref<IxMarkupPoint> low = e->getMarkupSelection()->getMPMin(), high = e->getMarkupSelection()->getMPMax();
        EXPECT_EQ((std::array<int64_t, 4>{low->getL(), low->getC(), high->getL(), high->getC()}),
                  (std::array<int64_t, 4>{c[4], c[5], c[6], c[7]}));
    }
}

namespace {
const QString cTreeNavigation = QStringLiteral("<root>\n  <a x=\"1\">\n    <b/>\n    <c>text</c>\n  </a>\n</root>");
}

TEST(EditorNavigationTest, GoToBeginAndEndOfElements) {
    TyEditorFixture fixture(cTreeNavigation);
    TxEditor *e = fixture.Editor.get();
    const struct {
        bool Begin;
        int32_t C, L;
        bool Found;
        int32_t ToC, ToL;
    } rows[] = {
        // At an element's start: its parent's start; at its end: its own.
        {true, 3, 2, true, 1, 1},  {true, 8, 4, true, 5, 4},   {true, 16, 4, true, 5, 4},  {true, 9, 3, true, 5, 3},
        {true, 2, 3, true, 3, 2},  {true, 1, 1, false, 0, 0},  {false, 8, 4, true, 16, 4}, {false, 2, 3, true, 7, 5},
        {false, 1, 1, true, 8, 6}, {false, 9, 6, false, 0, 0},
    };
    for (const auto &row : rows) {
        fixture.Select(1, 6, 1, 6);
        const bool found = row.Begin ? e->getNavigation().GoToBeginOfElement(row.C, row.L)
                                     : e->getNavigation().GoToEndOfElement(row.C, row.L);
        EXPECT_EQ(found, row.Found) << row.Begin << " " << row.C << ":" << row.L;
        const std::array<int32_t, 4> expected = row.Found ? std::array<int32_t, 4>{row.ToC, row.ToL, row.ToC, row.ToL}
                                                          : std::array<int32_t, 4>{1, 6, 1, 6};
        EXPECT_EQ(fixture.Selection(), expected) << row.Begin << " " << row.C << ":" << row.L;
    }
    // The current element is the selection's lower (begin) or upper (end) end.
    fixture.Select(8, 4, 2, 3);
    EXPECT_TRUE(e->GoToBeginOfCurrentElement());
    EXPECT_EQ(fixture.Selection(), (std::array<int32_t, 4>{3, 2, 3, 2}));
    fixture.Select(2, 3, 8, 4);
    EXPECT_TRUE(e->GoToEndOfCurrentElement());
    EXPECT_EQ(fixture.Selection(), (std::array<int32_t, 4>{16, 4, 16, 4}));
}

TEST(EditorNavigationTest, SelectCurrentElementClimbsToTheParents) {
    TyEditorFixture fixture(cTreeNavigation);
    TxEditor *e = fixture.Editor.get();
    fixture.Select(9, 4, 9, 4);
    EXPECT_TRUE(e->SelectCurrentElement());
    EXPECT_EQ(fixture.Selection(), (std::array<int32_t, 4>{5, 4, 16, 4}));
    EXPECT_TRUE(e->SelectCurrentElement());
    EXPECT_EQ(fixture.Selection(), (std::array<int32_t, 4>{3, 2, 7, 5}));
    EXPECT_TRUE(e->SelectCurrentElement());
    EXPECT_EQ(fixture.Selection(), (std::array<int32_t, 4>{1, 1, 8, 6}));
    EXPECT_FALSE(e->SelectCurrentElement());
    EXPECT_EQ(fixture.Selection(), (std::array<int32_t, 4>{1, 1, 8, 6}));

    // From an element's start with nothing selected: that element.
    fixture.Select(5, 3, 5, 3);
    EXPECT_TRUE(e->SelectCurrentElement());
    EXPECT_EQ(fixture.Selection(), (std::array<int32_t, 4>{5, 3, 9, 3}));
}

// The navigation is an object of its own: one made apart from the editor's
// moves that editor's selection as the editor's own does.
TEST(EditorNavigationTest, ANavigationAloneMovesItsEditorsSelection) {
    TyEditorFixture fixture(cTreeNavigation);
    TxEditorNavigation alone(fixture.Editor.get());
    fixture.Select(9, 4, 9, 4);
    EXPECT_TRUE(alone.SelectCurrentElement());
    EXPECT_EQ(fixture.Selection(), (std::array<int32_t, 4>{5, 4, 16, 4}));
    EXPECT_TRUE(alone.GoToBeginOfCurrentElement());
    EXPECT_EQ(fixture.Selection(), (std::array<int32_t, 4>{3, 2, 3, 2}));
    EXPECT_TRUE(alone.GoToEndOfElement(3, 2));
    EXPECT_EQ(fixture.Selection(), (std::array<int32_t, 4>{7, 5, 7, 5}));
}

TEST(EditorNavigationTest, SelectRestOfElementOnlyFromAnElementStart) {
    TyEditorFixture fixture(cTreeNavigation);
    TxEditor *e = fixture.Editor.get();
    fixture.Select(2, 6, 2, 6);
    EXPECT_FALSE(e->SelectRestOfElement(4, 2));
    EXPECT_EQ(fixture.Selection(), (std::array<int32_t, 4>{2, 6, 2, 6}));
    EXPECT_TRUE(e->SelectRestOfElement(3, 2));
    EXPECT_EQ(fixture.Selection(), (std::array<int32_t, 4>{3, 2, 7, 5}));

    // As the tokenizer reads it, an end tag closes the innermost open
    // element whatever its name: b ends at "</a>" and a stays open.
    TyEditorFixture broken(QStringLiteral("<a><b>x</a>"));
    EXPECT_FALSE(broken.Editor->SelectRestOfElement(1, 1));
    EXPECT_TRUE(broken.Editor->SelectRestOfElement(4, 1));
    EXPECT_EQ(broken.Selection(), (std::array<int32_t, 4>{4, 1, 12, 1}));
}

TEST(EditorNavigationTest, SelectionByReportedLocationsAndNodePositions) {
    TyEditorFixture fixture(cTreeNavigation);
    TxEditor *e = fixture.Editor.get();
    // At the "<" of the start tag: the whole element; just after the tag:
    // the text run that starts there.
    const struct {
        int32_t Linepos;
        std::array<int32_t, 4> Selection;
    } rows[] = {{5, {5, 4, 16, 4}}, {8, {8, 4, 12, 4}}};
    for (const auto &row : rows) {
        fixture.Select(2, 6, 2, 6);
        EXPECT_TRUE(e->getNavigation().SelectByXMLMoodyLocation(New<CyXMLMoodyLocation>(4, row.Linepos)));
        EXPECT_EQ(fixture.Selection(), row.Selection) << row.Linepos;
    }
    EXPECT_TRUE(e->SelectByXMLMoodyLocationNoText(New<CyXMLMoodyLocationNoText>(2, 3)));
    EXPECT_EQ(fixture.Selection(), (std::array<int32_t, 4>{3, 2, 7, 5}));
    // Nothing there: the selection stays.
    EXPECT_TRUE(e->getNavigation().SelectByXMLMoodyLocation(New<CyXMLMoodyLocation>(6, 8)));
    EXPECT_EQ(fixture.Selection(), (std::array<int32_t, 4>{3, 2, 7, 5}));
    // No location, or a node position of line 0: collapsed at the caret.
    EXPECT_TRUE(e->SelectByXMLMoodyPint(New<CyXMLMoodyPint>(0, 0, -1)));
    EXPECT_EQ(fixture.Selection(), (std::array<int32_t, 4>{3, 2, 3, 2}));
    fixture.Select(9, 4, 1, 1);
    EXPECT_TRUE(e->getNavigation().SelectByXMLMoodyLocation(nullptr));
    EXPECT_EQ(fixture.Selection(), (std::array<int32_t, 4>{9, 4, 9, 4}));
    EXPECT_TRUE(e->SelectByXMLMoodyPint(New<CyXMLMoodyPint>(3, 9, -1))); // one past "<b/>"
    EXPECT_EQ(fixture.Selection(), (std::array<int32_t, 4>{5, 3, 9, 3}));

    // The caret's node as a location and a node position: in the text of c,
    // the run; without text, c.
    fixture.Select(9, 4, 9, 4);
    const Ref<IyXMLMoodyLocation> location = e->getNavigation().getXMLMoodyLocation();
    ASSERT_TRUE(location);
    EXPECT_EQ(location->getLine(), 4);
    EXPECT_EQ(location->getLinepos(), 8);
    EXPECT_EQ(e->getXMLMoodyPint()->getToStr(), QStringLiteral("4:8:0"));
    EXPECT_EQ(e->getXMLMoodyLocationNoText()->getLinepos(), 5);
    fixture.Select(6, 4, 6, 4);
    EXPECT_EQ(e->getXMLMoodyPint()->getToStr(), QStringLiteral("4:8:-1"));
    TyEditorFixture plain(QStringLiteral("no markup"), TyFiletypeID::idText);
    EXPECT_FALSE(plain.Editor->getNavigation().getXMLMoodyLocation());
}
