// Guessing a document's indentation from how far its start-tag lines step in.
#include "EditorFixture.h"
#include "Windows/Editor/IndentationDetector_y.h"

#include <gtest/gtest.h>

namespace {

// Tests indentation detection at three levels: counting the leading blanks of one line, choosing a
// unit from tallies of steps, and running the whole detection on an editor's text. Map builds the
// tallies for the middle level, from a step in characters to how often it occurs, with spaces and
// tabs in separate maps.
Ref<IyFastIntegerAssoc> Map(std::initializer_list<std::pair<int32_t, int32_t>> Entries) {
    const Ref<IyFastIntegerAssoc> map = New<CyFastIntegerAssoc>();
    for (const auto &[step, count] : Entries)
        map->setValuesByID(step, count);
    return map;
}

TEST(IndentationDetector, SingleLines) {
    const struct {
        QString Text;
        Int64 StackG;
        int32_t Spaces, Tabs; // -1: the line does not count
    } rows[] = {
        {" \t <a>", 1, 2, 1},
        {"<", 18, 0, 0},
        {"  </a>", 1, -1, -1},
        {"  text", 18, -1, -1},
        {"", 1, -1, -1},
        {" \t ", 1, -1, -1},
        {"  <a>", 3, -1, -1} /* inside a comment */,
    };
    for (const auto &row : rows) {
        TxItem item{};
        item.TextUTF16.New(row.Text);
        item.setStackG(row.StackG);
        // Both counts start at 0, so the -1 expected for a refused line has to be written by the
        // detector itself.
        int32_t spaces = 0, tabs = 0;
        EXPECT_EQ(CyIndentationDetector::DetectIndentationOnSingleLine(&item, spaces, tabs), row.Spaces != -1)
            << row.Text.toStdString();
        EXPECT_EQ(std::pair(spaces, tabs), std::pair(row.Spaces, row.Tabs)) << row.Text.toStdString();
        item.TextUTF16.Free();
    }
}

// The count of the commonest space step is weighed against the count of the largest tab step, not
// of the commonest one. In the fourth row tab step 1 occurs 5 times, but step 2 occurs once, which
// ties with the single space step, so nothing is decided.
TEST(IndentationDetector, SpaceStepIsTheMostFrequentGrowth) {
    const struct {
        Ref<IyFastIntegerAssoc> Spaces, Tabs;
        bool Decided, UsingSpaces;
        int32_t Width;
    } rows[] = {
        {Map({{2, 2}, {4, 1}}), Map({}), true, true, 2},
        {Map({{4, 3}, {8, 3}}), Map({}), true, true, 4}, // a tie goes to the smaller step
        {Map({{3, 1}, {6, 5}}), Map({{1, 2}}), true, true, 6},
        {Map({{2, 1}}), Map({{1, 5}, {2, 1}}), false, false, 0}, // the largest tab step's count, 1, ties
        {Map({{2, 1}}), Map({{1, 1}, {2, 3}}), true, false, 99}, // tabs: the width stays
        {Map({}), Map({}), false, false, 99},
    };
    for (const auto &row : rows) {
        bool spaces = false;
        // No row has a step of 99, so finding it afterwards shows that the width was left alone.
        int32_t width = 99;
        EXPECT_EQ(CyIndentationDetector::SolveIndentation(row.Spaces, row.Tabs, spaces, width), row.Decided);
        if (row.Decided) {
            EXPECT_EQ(std::pair(spaces, width), std::pair(row.UsingSpaces, row.Width));
        } else {
            // Undecided rows check just this; their UsingSpaces and Width entries are not
            // compared.
            EXPECT_EQ(width, 99);
        }
    }
}

TEST(IndentationDetector, EditorDetectsOnLoadWhenAskedForXML) {
    QString text = QStringLiteral("<r>\n  <a>\n    <b/>\n  </a>\n  <c>\n      <d/>\n  </c>\n</r>\n");
    TyEditorFixture fixture(text);
    TxEditor *e = fixture.Editor.get();
    e->setIndentWidth(4);
    // Tabs are configured first, so the two spaces expected below can only come from detection.
    e->setIndentUsingSpaces(false);
    e->setIndentationOptions({TxIndentationOption::ioAutoDetect});
    e->AutoDetectIndentation();
    // Steps 2, 2, 4 (the step back is not recorded).
    EXPECT_EQ(e->getIndentation(), QStringLiteral("  "));
    e->setIndentationOptions({});
    // With the option off, the same call brings back the configured tab.
    e->AutoDetectIndentation();
    EXPECT_EQ(e->getIndentation(), QStringLiteral("\t"));
}

TEST(IndentationDetector, LinesAfterTheFirstHundredThousandAreIgnored) {
    // Tabs step in far down, where nothing is read; spaces above.
    QStringList lines{QStringLiteral("<r>"), QStringLiteral("  <a/>")};
    while (lines.size() < CyIndentationDetector::MaxLines)
        lines << QStringLiteral("  <a/>");
    // These lines hold 20 steps of one tab against a single step of two spaces above, so tabs
    // would win if they were read.
    for (int i = 0; i < 20; ++i)
        lines << QStringLiteral("<a/>") << QStringLiteral("\t<a/>");
    lines << QStringLiteral("</r>");
    TyEditorFixture fixture(lines.join(u'\n'));
    bool spaces = false;
    int32_t width = 0;
    ASSERT_TRUE(CyIndentationDetector::DetectIndentation(fixture.Editor->getTextList(), spaces, width));
    EXPECT_EQ(std::pair(spaces, width), std::pair(true, 2));
}

} // namespace
