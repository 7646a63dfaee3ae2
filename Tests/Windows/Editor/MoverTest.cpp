// Word and line boundaries of the movers, the selection of a word, a line or
// the document, and the expanders that grow a selection while dragging.
#include "EditorFixture.h"
#include "Windows/Editor/Mover_xT.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using TyPos = std::pair<int32_t, int32_t>; // column, line

// Selects the call that Stops repeats. The two BeginOfWord values differ only in the flag given to
// FindBeginOfWord: with whitespace, the start of a run of blanks is a stop too, so "ab cd" stops
// at columns 3 and 4, without it only at 4.
enum class TySearch { BeginOfWord, BeginOfWordNoWhitespace, EndOfWord };

// Every stop of a search from a position to the document's end (or start).
std::vector<TyPos> Stops(IxMover *Mover, TySearch Search, int32_t Direction, TyPos From) {
    std::vector<TyPos> stops;
    int32_t c = From.first, l = From.second;
    // The cap ends the loop if a search never settles. A row that needs more than 50 stops would
    // be cut short.
    for (int guard = 0; guard < 50; ++guard) {
        const TyPos before{c, l};
        if (Search == TySearch::EndOfWord)
            Mover->FindEndOfWord(c, l, Direction);
        else
            Mover->FindBeginOfWord(c, l, Direction, Search == TySearch::BeginOfWord);
        // A search that leaves the position unchanged has reached the end of the document in its
        // direction. The starting position is not recorded, but the final one is.
        if (TyPos{c, l} == before)
            break;
        stops.push_back({c, l});
    }
    return stops;
}

} // namespace

TEST(MoverTest, WordSearchesStopAtTransitionsAndLineEnds) {
    const struct {
        const char16_t *Text;
        TySearch Search;
        int32_t Direction;
        TyPos From;
        std::vector<TyPos> Stops;
    } rows[] = {
        // Each punctuation character is a word of its own.
        {u"foo.bar(x)", TySearch::BeginOfWord, 1, {1, 1}, {{4, 1}, {5, 1}, {8, 1}, {9, 1}, {10, 1}, {11, 1}}},
        {u"a_b-c d", TySearch::BeginOfWord, 1, {1, 1}, {{6, 1}, {7, 1}, {8, 1}}},
        {u"ab cd\nef", TySearch::BeginOfWord, 1, {1, 1}, {{3, 1}, {4, 1}, {6, 1}, {1, 2}, {3, 2}}},
        {u"ab cd\nef", TySearch::BeginOfWordNoWhitespace, 1, {1, 1}, {{4, 1}, {6, 1}, {1, 2}, {3, 2}}},
        // Backwards from column 1: the previous line's end first.
        {u"ab cd\nef", TySearch::BeginOfWord, -1, {1, 2}, {{6, 1}, {4, 1}, {3, 1}, {1, 1}}},
        {u"ab cd\nef", TySearch::EndOfWord, 1, {1, 1}, {{3, 1}, {4, 1}, {6, 1}, {1, 2}, {3, 2}}},
        {u"ab cd\nef", TySearch::EndOfWord, -1, {3, 2}, {{1, 2}, {6, 1}, {4, 1}, {3, 1}, {1, 1}}},
    };
    for (const auto &row : rows) {
        TyEditorFixture fixture(QString::fromUtf16(row.Text));
        EXPECT_EQ(Stops(fixture.Editor->getMover().get(), row.Search, row.Direction, row.From), row.Stops)
            << QString::fromUtf16(row.Text).toStdString() << " " << int(row.Search) << " " << row.Direction;
    }
}

TEST(MoverTest, LineSearches) {
    TyEditorFixture fixture(QStringLiteral("abc\ndefg\nhi"));
    const Ref<IxMover> mover = fixture.Editor->getMover();
    const struct {
        bool End;
        TyPos From, To;
    } rows[] = {{false, {3, 2}, {1, 2}}, {true, {3, 1}, {1, 2}}, {true, {2, 3}, {3, 3}}, {true, {1, 2}, {1, 3}}};
    for (const auto &row : rows) {
        int32_t c = row.From.first, l = row.From.second;
        EXPECT_TRUE(row.End ? mover->FindEndOfLine(c, l) : mover->FindBeginOfLine(c, l));
        EXPECT_EQ(TyPos(c, l), row.To);
    }
    EXPECT_TRUE(mover->getIsBeginOfDocument(1, 1));
    EXPECT_TRUE(mover->getIsEndOfDocument(3, 3));
    EXPECT_FALSE(mover->getIsEndOfLine(3, 2));
    EXPECT_TRUE(mover->getIsEndOfLine(5, 2));
}

// The character to the right of the caret decides what is selected. At column 5 of "foo bar" that
// is the "b", at column 4 the blank. The selection also grows to the left, so a caret in the
// middle of two blanks takes both.
TEST(MoverTest, DoubleClickSelectsTheWordAtTheCaret) {
    const struct {
        const char16_t *Text;
        int32_t Caret;
        const char16_t *Selected;
        int32_t From;
    } rows[] = {
        {u"foo bar", 6, u"bar", 5},
        {u"foo bar", 5, u"bar", 5},
        // Between the first word and the space: the run of blanks is the word.
        {u"foo bar", 4, u" ", 4},
        {u"foo  bar", 5, u"  ", 4},
        {u"a_b-c+d", 2, u"a_b-c", 1},
        {u"x(y)", 2, u"(", 2},
        // At the end of a line nothing is selected.
        {u"foo bar", 8, u"", 8},
    };
    for (const auto &row : rows) {
        TyEditorFixture fixture(QString::fromUtf16(row.Text));
        fixture.Select(row.Caret, 1, row.Caret, 1);
        fixture.Editor->getMover()->SelectWord();
        EXPECT_EQ(fixture.Editor->getSelectedText(), QString::fromUtf16(row.Selected))
            << QString::fromUtf16(row.Text).toStdString() << " @" << row.Caret;
        // Checks the start column as well, since the selected text alone would not tell which
        // blank or word was taken.
        EXPECT_EQ(fixture.Editor->getLinepos1(), row.From);
    }
}

TEST(MoverTest, SelectLineTakesItsBreakAndSelectDocumentPutsTheCaretFirst) {
    TyEditorFixture fixture(QStringLiteral("a\nbb\nc"));
    const Ref<IxMover> mover = fixture.Editor->getMover();
    mover->SelectLine(2);
    EXPECT_EQ(fixture.Selection(), (std::array<int32_t, 4>{1, 2, 1, 3}));
    mover->SelectLine(3);
    EXPECT_EQ(fixture.Selection(), (std::array<int32_t, 4>{1, 3, 2, 3}));
    mover->SelectDocument();
    EXPECT_EQ(fixture.Selection(), (std::array<int32_t, 4>{1, 1, 2, 3}));
}

TEST(MoverTest, ExpandersGrowByWholeWordsAndLinesAndKeepTheClickedOne) {
    TyEditorFixture fixture(QStringLiteral("foo bar baz\nline two\nline three\nend"));
    TxEditor *editor = fixture.Editor.get();
    auto point = [&](int32_t C, int32_t L) { return editor->CreateMarkupPoint(C, L); };

    // Double click on "bar", then drag.
    fixture.Select(6, 1, 6, 1);
    editor->getMover()->SelectWord();
    // The expander is created after SelectWord because it keeps the selection it finds then as its
    // core: "bar", columns 5 to 8.
    const Ref<TxSelectionExpanderWord> word = New<TxSelectionExpanderWord>(editor);
    word->MoveCaret(point(10, 1));
    // Selection gives the moving end first, then the fixed one. Dragging right into "baz" moves
    // the caret to the end of that word, and the fixed end is the start of "bar".
    EXPECT_EQ(fixture.Selection(), (std::array<int32_t, 4>{12, 1, 5, 1}));
    word->MoveCaret(point(2, 1));
    // Dragging to the left of the core swaps the fixed end to column 8, so "bar" stays selected.
    // Each move starts again from the core, so "baz" drops out.
    EXPECT_EQ(fixture.Selection(), (std::array<int32_t, 4>{1, 1, 8, 1}));
    word->MoveCaret(point(6, 1));
    EXPECT_EQ(fixture.Selection(), (std::array<int32_t, 4>{5, 1, 8, 1}));

    // Triple click on line 3, then drag upwards: whole lines from the one
    // under the pointer to the end of the clicked line with its break.
    editor->getMover()->SelectLine(3);
    const Ref<TxSelectionExpanderLine> line = New<TxSelectionExpanderLine>(editor);
    line->MoveCaret(point(3, 1));
    EXPECT_EQ(fixture.Selection(), (std::array<int32_t, 4>{1, 1, 1, 4}));
    line->MoveCaret(point(2, 4));
    EXPECT_EQ(fixture.Selection(), (std::array<int32_t, 4>{4, 4, 1, 3}));
    line->MoveCaret(point(5, 3));
    EXPECT_EQ(fixture.Selection(), (std::array<int32_t, 4>{1, 3, 1, 4}));

    // A single click: characters.
    fixture.Select(3, 2, 3, 2);
    // With an empty core the fixed end stays at column 3 in both directions, and the caret goes
    // exactly where the pointer is.
    const Ref<TxSelectionExpanderCharacter> character = New<TxSelectionExpanderCharacter>(editor);
    character->MoveCaret(point(6, 2));
    EXPECT_EQ(fixture.Selection(), (std::array<int32_t, 4>{6, 2, 3, 2}));
    character->MoveCaret(point(1, 2));
    EXPECT_EQ(fixture.Selection(), (std::array<int32_t, 4>{1, 2, 3, 2}));
}

TEST(MoverTest, BinaryDocumentsHaveNoWordsAndNothingMoves) {
    TyEditorFixture fixture{QString()};
    ASSERT_TRUE(fixture.Editor->LoadBinary(PlaceholderFileURL(), QStringLiteral("00 01 02 03")));
    fixture.RenewLayout();
    // The mover is fetched after the binary load and UpdateMover, as the checks below need the one
    // for binary documents.
    fixture.Editor->UpdateMover();
    const Ref<IxMover> mover = fixture.Editor->getMover();
    EXPECT_TRUE(mover.supports<TxMoverBinary>());
    int32_t c = 3, l = 1;
    // A search that finds nothing returns false and must leave column and line untouched, which
    // the comparison with (3, 1) confirms.
    EXPECT_FALSE(mover->FindBeginOfWord(c, l, 1, true));
    EXPECT_FALSE(mover->FindEndOfWord(c, l, -1));
    EXPECT_EQ(TyPos(c, l), TyPos(3, 1));
    EXPECT_FALSE(mover->getIsBeginOfWord(1, 1, true));
    fixture.Select(4, 1, 4, 1);
    mover->SelectWord();
    EXPECT_TRUE(fixture.Editor->getSelectedText().isEmpty());
}
