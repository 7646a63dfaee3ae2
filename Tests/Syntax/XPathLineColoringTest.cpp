// The line colouring of XPath files: the editor's rescan after an edit meets
// the states of a full recompute (comments and string literals that reach
// over a line break carry their state to the next line). Also the text
// painter it paints with, which marks a syntax error for the controls that
// ask. Its runs, one per character in the colours of the token that covers
// it, are compared with files in ColoringGoldenTest.
#include "Syntax/XPathLineColoring_y.h"

#include "Coloring/ColoringManager_y.h"
#include "Coloring/EditorColoring_y.h"
#include "Coloring/XPathColoring_y.h"
#include "Support/TextItemsFromLines.h"
#include "Syntax/XPath31TextPainter_y.h"

#include <gtest/gtest.h>

namespace {

std::vector<Int64> States(const Ref<IxTextItems> &Items) {
    std::vector<Int64> states;
    for (Int64 line = 1; line <= Items->getCount(); ++line)
        states.push_back(Items->getItems(line)->getStackG() * 1000 + Items->getItems(line)->getStackS());
    return states;
}

class XPathLineColoring : public ::testing::Test {
protected:
    void SetUp() override { ColoringManager()->Activate(QStringLiteral("Tarnwick Light")); }
};

} // namespace

TEST_F(XPathLineColoring, RescanAfterAnEditMeetsTheFullRecompute) {
    struct TyEdit {
        int32_t Line;
        const char *Text;
    };
    // Open a comment, nest one, close it early, open a string, undo it all.
    const TyEdit edits[] = {{1, "(: 1"}, {3, "(: (: 3"}, {5, ":) 5"}, {2, "'2"}, {2, "2"}, {1, "1"}, {3, "3"}};
    const Ref<IxTextItems> items = Items({"1", "2", "3 :)", "4", "5", "6 :)", "7"});
    const Ref<IyLineColoring> c = New<CyXPathLineColoring>(items);
    Int64 total = 0;
    c->UpdateAllLines__PARALLEL__(total);
    for (const TyEdit &e : edits) {
        items->getItems(e.Line)->TextUTF16.New(QString::fromLatin1(e.Text));
        RescanLines(*c, *items, e.Line, e.Line, total);
        const std::vector<Int64> rescanned = States(items);
        c->UpdateAllLines__PARALLEL__(total);
        EXPECT_EQ(rescanned, States(items)) << "after line " << e.Line << " := " << e.Text;
    }
    EXPECT_EQ(States(items), std::vector<Int64>(7, 99 * 1000 + 99));
}

TEST_F(XPathLineColoring, TheTextPainterMarksTheErrorRangeOnlyWhenAsked) {
    const QString text = QStringLiteral("1 + ) 2");
    for (const bool showErrors : {false, true}) {
        // The controls' arrays have one entry more, for the place after the text.
        TyArrayOfColor bg(size_t(text.size()) + 1, 0), fg(size_t(text.size()) + 1, 0);
        TyArrayOfFontStyles styles(size_t(text.size()) + 1);
        CyXPath31TextPainter(showErrors).PaintText(text, bg, fg, styles);
        EXPECT_EQ(fg[0], XPathColoring()->getNumber()->getForegroundColor());
        EXPECT_EQ(bg.back(), 0) << "the painter writes no entry past the text";
        int32_t struck = 0;
        for (size_t i = 0; i < styles.size(); ++i)
            if (styles[i].contains(TFontStyle::fsStrikeOut)) {
                ++struck;
                EXPECT_GE(i, 4u) << "only the error is marked";
            }
        EXPECT_EQ(struck > 0, showErrors);
    }
}

TEST_F(XPathLineColoring, ANameTestWithTwoColonsKeepsTheErrorColoursAndNothingThrows) {
    // The colons of a braced URI make the name's prefix split fail.
    const QString text = QStringLiteral("Q{urn:a:b}c + 1");
    const TyItemMarkup comment = XPathColoring()->getComment();
    for (const bool showErrors : {false, true}) {
        SCOPED_TRACE(showErrors ? "with error marks" : "without");
        TyArrayOfColor bg(size_t(text.size()) + 1, 0), fg(size_t(text.size()) + 1, 0);
        TyArrayOfFontStyles styles(size_t(text.size()) + 1);
        EXPECT_NO_THROW(CyXPath31TextPainter(showErrors).PaintText(text, bg, fg, styles));
        for (qsizetype c = 0; c < text.size(); ++c) {
            EXPECT_EQ(fg[size_t(c)], comment->getForegroundColor()) << c;
            EXPECT_EQ(bg[size_t(c)], comment->getBackgroundColor()) << c;
        }
    }
}
