// The line colouring of XPath files: one run per character in the colours of
// the token that covers it; comments and string literals that reach over a
// line break carry their state to the next line, and the editor's rescan
// after an edit meets the states of a full recompute. Also the text painter
// it paints with, which marks a syntax error for the controls that ask.
#include "Syntax/XPathLineColoring_y.h"

#include "Coloring/ColoringManager_y.h"
#include "Coloring/EditorColoring_y.h"
#include "Coloring/XPathColoring_y.h"
#include "Support/LineRescan.h"
#include "Support/TextItemsFromLines.h"
#include "Syntax/XPath31TextPainter_y.h"

#include <gtest/gtest.h>

namespace {

struct TyCell {
    TColor Background, Foreground;
    TFontStyles Styles;
};

// The cells of one line as the editor paints them, checking that every run
// is one character at its own column.
std::vector<TyCell> PaintLine(const Ref<IyLineColoring> &C, const Ref<IxTextItems> &Items, int32_t Line) {
    const PxItem item = Items->getItems(Line);
    std::vector<TyCell> cells;
    for (C->First(Line, Line == Items->getCount(), item->StackG, item->StackS); !C->getIsDone(); C->Next()) {
        EXPECT_EQ(C->getItemLinepos(), int32_t(cells.size()) + 1);
        EXPECT_EQ(C->getItemTextCount(), 1);
        cells.push_back({C->getItemBackgroundColor(), C->getItemForegroundColor(), C->getItemStyles()});
    }
    EXPECT_EQ(int32_t(cells.size()), item->TextUTF16.Count);
    return cells;
}

TColor Background(const TyItemMarkup &M) {
    const TColor b = M->getBackgroundColor();
    return b == clNone ? EditorColoring()->getTextNormal()->getBackgroundColor() : b;
}

// Columns Head..Tail (1-based, inclusive) take the markup's colours.
void ExpectCells(const std::vector<TyCell> &Cells, int32_t Head, int32_t Tail, const TyItemMarkup &M,
                 const char *What) {
    for (int32_t c = Head; c <= Tail; ++c) {
        ASSERT_LE(c, int32_t(Cells.size())) << What;
        EXPECT_EQ(Cells[size_t(c - 1)].Background, Background(M)) << What << " column " << c;
        EXPECT_EQ(Cells[size_t(c - 1)].Foreground, M->getForegroundColor()) << What << " column " << c;
        EXPECT_TRUE(Cells[size_t(c - 1)].Styles.isEmpty()) << What << " column " << c;
    }
}

std::vector<Int64> States(const Ref<IxTextItems> &Items) {
    std::vector<Int64> states;
    for (Int64 line = 1; line <= Items->getCount(); ++line)
        states.push_back(Items->getItems(line)->StackG * 1000 + Items->getItems(line)->StackS);
    return states;
}

class XPathLineColoring : public ::testing::Test {
protected:
    void SetUp() override { ColoringManager()->Activate(QStringLiteral("Tarnwick Light")); }
};

} // namespace

TEST_F(XPathLineColoring, EveryCharacterTakesTheColoursOfItsToken) {
    //                               1        10        20        30        40
    //                               |        |         |         |         |
    const Ref<IxTextItems> items = Items({"for $x in (1, 'a') return $x * 2 (: n :)"});
    const Ref<IyLineColoring> c = New<CyXPathLineColoring>(items);
    Int64 total = -1;
    c->UpdateAllLines__PARALLEL__(total);
    EXPECT_EQ(total, 0);
    const std::vector<TyCell> cells = PaintLine(c, items, 1);
    const Ref<IyXPathColoring> x = XPathColoring();
    ExpectCells(cells, 1, 3, x->getKeyword(), "for");
    ExpectCells(cells, 4, 4, x->getComment(), "blank");
    ExpectCells(cells, 6, 6, x->getVariable(), "x");
    ExpectCells(cells, 11, 11, x->getBracket(), "(");
    ExpectCells(cells, 12, 12, x->getNumber(), "1");
    ExpectCells(cells, 13, 13, x->getSymbol(), ",");
    ExpectCells(cells, 15, 17, x->getString_(), "'a'");
    ExpectCells(cells, 30, 30, x->getOperator_(), "*");
    ExpectCells(cells, 34, 40, x->getComment(), "comment");
    EXPECT_EQ(c->getStartStackG(), 99);
    EXPECT_EQ(c->getStartStackS(), 99);
    EXPECT_FALSE(c->getXMLParser());
    EXPECT_FALSE(c->CreateEmbeddedLineColoring());
}

TEST_F(XPathLineColoring, SyntaxErrorsKeepTheCommentColoursAndStrikeNothingOut) {
    const Ref<IxTextItems> items = Items({"1 + ) 2", ""});
    const Ref<IyLineColoring> c = New<CyXPathLineColoring>(items);
    Int64 total = -1;
    c->UpdateAllLines__PARALLEL__(total);
    const std::vector<TyCell> cells = PaintLine(c, items, 1);
    ExpectCells(cells, 1, 1, XPathColoring()->getNumber(), "1");
    ExpectCells(cells, 5, 5, XPathColoring()->getComment(), "the error");
    EXPECT_TRUE(PaintLine(c, items, 2).empty());
}

// Each line is parsed on its own, but what a line leaves open goes on.
TEST_F(XPathLineColoring, CommentsAndStringsReachOverLineBreaks) {
    const Ref<IxTextItems> items = Items({
        "1 (: a 'quote (: nested :)", // 1: comment left open, its quote opens nothing
        "still comment",              // 2: inside it
        "end :) 1 + $v",              // 3: closes it, then an expression
        "concat('a (: no comment",    // 4: string left open
        "b', 'c')",                   // 5: string closes
        "$w",                         // 6
    });
    const Ref<IyLineColoring> c = New<CyXPathLineColoring>(items);
    Int64 total = -1;
    c->UpdateAllLines__PARALLEL__(total);
    EXPECT_EQ(total, 0);
    const Int64 outside = XPathLineStateOutside, apos = XPathLineStateApos;
    const Int64 expected[] = {outside, apos + 1, apos + 1, outside, apos, outside};
    for (Int64 line = 1; line <= 6; ++line) {
        EXPECT_EQ(items->getItems(line)->StackG, expected[line - 1]) << "line " << line;
        EXPECT_EQ(items->getItems(line)->StackS, 99) << "line " << line;
        EXPECT_EQ(items->getItems(line)->Delta, 0);
    }
    const Ref<IyXPathColoring> x = XPathColoring();
    ExpectCells(PaintLine(c, items, 1), 1, 1, x->getNumber(), "1");
    ExpectCells(PaintLine(c, items, 1), 3, 26, x->getComment(), "opened comment");
    ExpectCells(PaintLine(c, items, 2), 1, 13, x->getComment(), "comment line");
    const std::vector<TyCell> line3 = PaintLine(c, items, 3);
    ExpectCells(line3, 1, 6, x->getComment(), "comment end");
    ExpectCells(line3, 10, 10, x->getOperator_(), "+");
    ExpectCells(line3, 13, 13, x->getVariable(), "v");
    const std::vector<TyCell> line4 = PaintLine(c, items, 4);
    ExpectCells(line4, 1, 6, x->getFunctionCall(), "concat");
    ExpectCells(line4, 8, 23, x->getString_(), "opened string");
    ExpectCells(PaintLine(c, items, 5), 1, 2, x->getString_(), "string end");
    ExpectCells(PaintLine(c, items, 6), 2, 2, x->getVariable(), "w");

    Int64 g = apos + 1, s = 99;
    c->ScanUntilEndOfLine(items->getItems(2), false, g, s);
    EXPECT_EQ(g, apos + 1);
    EXPECT_EQ(s, 99);
    EXPECT_EQ(items->getItems(2)->DeltaMin, 99);
    EXPECT_EQ(items->getItems(2)->DeltaMax, 99);
}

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
        Rescan(c, items, e.Line, e.Line);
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
