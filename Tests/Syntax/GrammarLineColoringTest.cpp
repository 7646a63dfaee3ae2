// The line colouring of keyword-grammar documents: saved context stack
// words and deltas in the line records, the painting parser against the
// line scan, and the token-to-item map of the grammar categories. Whole
// documents' runs are compared with files in ColoringGoldenTest.
#include "../Coloring/ColoringTestSupport.h"
#include "GrammarTestSupport.h"

#include "Coloring/EditorColoring_y.h"
#include "Support/TextItemsFromLines.h"
#include "Syntax/CSSSyntax_y.h"
#include "Syntax/GrammarLineColoring_y.h"
#include "Syntax/PHPSyntax_y.h"

namespace {

// Exercises the keyword-grammar colouring through its two uses: scanning lines to store their
// start words and deltas, and painting one line as a sequence of runs. Painting starts from the
// words stored in the line's record, so a full recompute has to come before PaintLine. Scanning
// and painting share one colouring object, yet a scan must not move a painting in progress.
// Colours are found by the grammar's category name, and the tests compare them with the items of
// the active scheme.
struct TyRun {
    QString Text;
    int32_t Linepos;
    TColor Background, Foreground;
};

// Collects the runs of one line by stepping the colouring from the start words in the line's
// record. Empty runs are dropped, so the result holds just what would be visible.
std::vector<TyRun> PaintLine(const Ref<IyLineColoring> &C, const Ref<IxTextItems> &Items, int32_t Line) {
    const PxItem item = Items->getItems(Line);
    std::vector<TyRun> runs;
    for (C->First(Line, Line == Items->getCount(), item->getStackG(), item->getStackS()); !C->getIsDone(); C->Next()) {
        // Keyword grammars set colours only; a run with bold or italic would fail here.
        EXPECT_TRUE(C->getItemStyles().isEmpty());
        if (C->getItemTextCount() > 0)
            runs.push_back({QString::fromUtf16(C->getItemText(), C->getItemTextCount()), C->getItemLinepos(),
                            C->getItemBackgroundColor(), C->getItemForegroundColor()});
        // Turns an iteration that keeps producing text into a failure instead of a hang.
        if (runs.size() > 200) {
            ADD_FAILURE() << "the line never ends";
            break;
        }
    }
    return runs;
}

// Looked up at each call, so it follows the scheme active at that moment.
TColor NormalBackground() { return EditorColoring()->getTextNormal()->getBackgroundColor(); }

// The markup of every token of Line from Word, by the token's text.
std::vector<std::pair<QString, TyItemMarkup>> Markups(const Ref<IySyntax> &Syntax, const QString &Line, Int64 Word) {
    const Ref<IyGrammarParser> parser = Syntax->CreateParser();
    // Keyed by the grammar's name rather than the grammar itself, which is how two grammars can
    // share one set of colours.
    const Ref<IyGrammarParserColoring> map = GrammarParserColoring(Syntax->getName());
    const auto *head = reinterpret_cast<const char16_t *>(Line.utf16());
    std::vector<std::pair<QString, TyItemMarkup>> markups;
    for (parser->First(Word, head, head + Line.size()); !parser->getIsDone(); parser->Next()) {
        const auto *token = parser->getHeadOfCurrentToken();
        // Head and tail point into Line's own buffer, with the tail one past the last character;
        // equal pointers mean an empty token, which is skipped.
        if (parser->getTailOfCurrentToken() > token)
            markups.emplace_back(QString::fromUtf16(token, parser->getTailOfCurrentToken() - token),
                                 map->GetMarkup(parser));
    }
    return markups;
}

class GrammarLineColoring : public TyDefaultSchemeFixture {};

} // namespace

TEST_F(GrammarLineColoring, FullRecomputeSavesEachLinesStartWord) {
    const Ref<IxTextItems> items = Items({"a {", "  color: red;", "}", "/* open", "still */ b {", "", "x } y"});
    const Ref<IyLineColoring> c = New<CyGrammarLineColoring>(CSSSyntax(), items);
    EXPECT_EQ(c->getStartStackG(), 0);
    EXPECT_EQ(c->getStartStackS(), 99);
    // A wrong value planted in every record, so that the 99 expected below proves the recompute
    // wrote it.
    for (Int64 line = 1; line <= items->getCount(); ++line)
        items->getItems(line)->setStackS(5);
    // The total is overwritten, not added to: a leftover -7 would show in the sums below.
    Int64 total = -7;
    c->UpdateAllLines__PARALLEL__(total);
    const struct {
        Int64 StackG;
        int32_t Delta;
    } expected[] = {{0, 1}, {2, 0}, {2, -1}, {0, 0}, {1, 1}, {2, 0}, {2, -1}};
    Int64 sum = 0;
    for (Int64 line = 1; line <= items->getCount(); ++line) {
        const PxItem item = items->getItems(line);
        EXPECT_EQ(item->getStackG(), expected[line - 1].StackG) << line;
        EXPECT_EQ(item->getStackS(), 99) << line;
        EXPECT_EQ(item->getDelta(), expected[line - 1].Delta) << line;
        EXPECT_EQ(item->getDeltaMin(), 99) << line;
        EXPECT_EQ(item->getDeltaMax(), 99) << line;
        sum += item->getDelta();
    }
    EXPECT_EQ(total, sum);
    EXPECT_EQ(total, 0);

    Int64 empty = -7;
    // Without lines the total must still be set, here from -7 to 0.
    New<CyGrammarLineColoring>(CSSSyntax(), Items({}))->UpdateAllLines__PARALLEL__(empty);
    EXPECT_EQ(empty, 0);
}

TEST_F(GrammarLineColoring, LineScanLeavesThePaintingParserAlone) {
    const Ref<IxTextItems> items = Items({"p { color: red }", "a {"});
    const Ref<IyLineColoring> c = New<CyGrammarLineColoring>(CSSSyntax(), items);
    Int64 ignored = 0;
    c->UpdateAllLines__PARALLEL__(ignored);
    const std::vector<TyRun> whole = PaintLine(c, items, 1);

    c->First(1, false, 0, 99);
    c->Next();
    c->Next();
    const PxItem second = items->getItems(2);
    // A planted value: the scan has to replace it with 1 for the one brace in "a {".
    second->setDelta(42);
    // The words go in as the line's start and come back as the next line's. S comes back as 99
    // although 0 was passed.
    Int64 g = 0, s = 0;
    c->ScanUntilEndOfLine(second, true, g, s);
    EXPECT_EQ(g, 2);
    EXPECT_EQ(s, 99);
    EXPECT_EQ(second->getDelta(), 1);
    EXPECT_EQ(second->getDeltaMin(), 99);
    EXPECT_EQ(second->getDeltaMax(), 99);
    EXPECT_EQ(second->getStackG(), 0); // the record's own start word is the caller's
    // Painting goes on where it was.
    std::vector<TyRun> rest;
    // Only text and position are compared afterwards, so the colours are filled with 0.
    for (; !c->getIsDone(); c->Next())
        if (c->getItemTextCount() > 0)
            rest.push_back({QString::fromUtf16(c->getItemText(), c->getItemTextCount()), c->getItemLinepos(), 0, 0});
    ASSERT_EQ(rest.size() + 2, whole.size()); // "p" and " " were painted before
    EXPECT_EQ(rest.front().Text, whole[2].Text);
    EXPECT_EQ(rest.front().Linepos, whole[2].Linepos);
}

// The red-on-white runs of an overflowing line are compared in
// ColoringGoldenTest; here the edit that ends the overflow.
TEST_F(GrammarLineColoring, OverflowEndsWithTheEditThatRemovesIt) {
    QString deep;
    // Seventeen nested braces at four bits each need 68 bits, more than the 64 of a stack word.
    for (int i = 0; i < 17; ++i)
        deep += QStringLiteral("a { ");
    const Ref<IxTextItems> items = Items({deep + QStringLiteral("b"), "} c", "d"});
    const Ref<IyLineColoring> c = New<CyGrammarLineColoring>(CSSSyntax(), items);
    Int64 ignored = 0;
    c->UpdateAllLines__PARALLEL__(ignored);
    EXPECT_EQ(items->getItems(3)->getStackG(), items->getItems(2)->getStackG());
    items->getItems(1)->TextUTF16.Replace(QStringLiteral("a {"));
    Int64 g = 0, s = 99;
    // Scanned from the document's start words, the shortened line ends in the single context 2,
    // with nothing left of the overflow.
    c->ScanUntilEndOfLine(items->getItems(1), false, g, s);
    EXPECT_EQ(g, 2);
}

TEST_F(GrammarLineColoring, TokensTakeTheirCategoryItems) {
    const Ref<IyGrammarColoring> css = GrammarColoring(QStringLiteral("CSS"));
    const auto markups = Markups(CSSSyntax(), QStringLiteral("p { color: 'color' } /* x */ #a"), 0);
    const struct {
        const char *Text;
        TyItemMarkup Expected;
    } cases[] = {
        {"p", css->getKeyword()},        {"{", css->getSymbol()},        {"color", css->getKeyword()},
        {":", css->getSymbol()},         {"'", css->getStringQuote()},   {"}", css->getSymbol()},
        {"/*", css->getCommentMarker()}, {" x ", css->getCommentText()}, {"*/", css->getCommentMarker()},
        {"#a", css->getToken()},
    };
    for (const auto &c : cases) {
        // Takes the first token with that text. "color" occurs twice in the line, and the first is
        // the property name, hence a keyword.
        const auto found = std::find_if(markups.begin(), markups.end(),
                                        [&](const auto &m) { return m.first == c.Text; });
        ASSERT_NE(found, markups.end()) << c.Text;
        EXPECT_TRUE(found->second == c.Expected) << c.Text;
    }
    // The same word in a string is string text.
    const auto inString = Markups(CSSSyntax(), QStringLiteral("'color'"), 2);
    // Quote, text, quote. Starting from word 2 puts the string inside a rule's braces.
    ASSERT_EQ(inString.size(), 3u);
    EXPECT_TRUE(inString[1].second == css->getStringValue());
    // Whitespace: the text background as both colours.
    const auto blank = Markups(CSSSyntax(), QStringLiteral("a  b"), 0);
    // The two blanks form one token, so there are three and not four.
    ASSERT_EQ(blank.size(), 3u);
    EXPECT_EQ(blank[1].second->getBackgroundColor(), NormalBackground());
    EXPECT_EQ(blank[1].second->getForegroundColor(), NormalBackground());
    // The ".php" grammar paints with the "Java" category.
    const auto php = Markups(PHPSyntax(), QStringLiteral("echo"), 0);
    ASSERT_EQ(php.size(), 1u);
    EXPECT_TRUE(php[0].second == GrammarColoring(QStringLiteral("Java"))->getKeyword());
    EXPECT_EQ(GrammarParserColoring(QStringLiteral("Java"))->getCategoryName(), QStringLiteral("Java"));
}

TEST_F(GrammarLineColoring, ColoursFollowAChangeOfScheme) {
    const Ref<IxTextItems> items = Items({"p"});
    const Ref<IyLineColoring> c = New<CyGrammarLineColoring>(CSSSyntax(), items);
    Int64 ignored = 0;
    c->UpdateAllLines__PARALLEL__(ignored);
    SetSchemeColor(QStringLiteral("CSS"), QStringLiteral("Keyword"), QStringLiteral("foreground"),
                   QStringLiteral("#010203"));
    SetSchemeColor(QStringLiteral("CSS"), QStringLiteral("Keyword"), QStringLiteral("background"),
                   QStringLiteral("#040506"));
    // The colouring is neither rebuilt nor rescanned after this, so the new colours must reach an
    // object that existed before the change.
    ColoringManager()->Invalidate(false);
    const std::vector<TyRun> runs = PaintLine(c, items, 1);
    ASSERT_EQ(runs.size(), 1u);
    // Colours are stored with red in the lowest byte, so #010203 reads back as 0x00030201.
    EXPECT_EQ(runs[0].Foreground, 0x00030201u);
    EXPECT_EQ(runs[0].Background, 0x00060504u);
}
