// Find, replace and go to line through the editor, with the reports the
// dialogs show.
#include "EditorFixture.h"
#include "Windows/Editor/Editor_xT_Search.h"

#include <gtest/gtest.h>

namespace {
using S = TxEuroSearcherOption;
using R = TxEuroReplacerOption;
} // namespace

// The three finds share one editor and build on each other: each search begins from the match the
// one before it selected, so their order matters.
TEST(EditorSearch, FindsSelectsAndWrapsAround) {
    TyEditorFixture f(QStringLiteral("one two\ntwo one"));
    TxEditor *e = f.Editor.get();
    TxEditorSearchReport report;
    // The stale offset makes the later check for -1 meaningful: it passes only if a successful
    // Search resets the report itself.
    report.SearchWhatErrorOffset = 5;
    EXPECT_TRUE(e->Search(QStringLiteral("two"), {S::eusForward}, report));
    EXPECT_EQ(e->getSelectedText(), u"two");
    EXPECT_EQ(e->getLineMin(), 1);
    EXPECT_EQ(e->getLineposMin(), 5);
    EXPECT_TRUE(report.SearchWhatErrorMessage.isEmpty());
    EXPECT_EQ(report.SearchWhatErrorOffset, -1);
    EXPECT_FALSE(report.WrappedAround);

    EXPECT_TRUE(e->Search(QStringLiteral("two"), {S::eusForward, S::eusWrapAround}, report));
    EXPECT_EQ(e->getLineMin(), 2);
    EXPECT_TRUE(e->Search(QStringLiteral("two"), {S::eusForward, S::eusWrapAround}, report));
    EXPECT_EQ(e->getLineMin(), 1);
    EXPECT_TRUE(report.WrappedAround);

    // A plain miss also returns false, but with an empty message. That is how a caller tells "not
    // found" from a pattern that can't be compiled.
    EXPECT_FALSE(e->Search(QStringLiteral("three"), {S::eusForward}, report));
    EXPECT_TRUE(report.SearchWhatErrorMessage.isEmpty());
}

TEST(EditorSearch, ReplaceReplacesTheMatchAndSelectsTheNext) {
    TyEditorFixture f(QStringLiteral("a-a-a"));
    TxEditor *e = f.Editor.get();
    TxEditorSearchReport report;
    ASSERT_TRUE(e->Search(QStringLiteral("a"), {S::eusForward}, report));
    // Replace acts on the match that the Search above selected. Turning the first "a" into "bb"
    // gives "bb-a-a", where the next "a" stands at column 4, and that one ends up selected.
    EXPECT_TRUE(e->Replace(QStringLiteral("a"), QStringLiteral("bb"), {S::eusForward}, report));
    EXPECT_EQ(e->getFullText(), u"bb-a-a");
    EXPECT_EQ(e->getLineposMin(), 4);
    EXPECT_EQ(e->getSelectedText(), u"a");
}

TEST(EditorSearch, FaultsOfTheTypedTextsComeBackAsReports) {
    TyEditorFixture f(QStringLiteral("abc abc"));
    TxEditor *e = f.Editor.get();

    // A pattern that fails to compile: offset and normalised message.
    TxEditorSearchReport search;
    // Set beforehand so that the check further down shows a failed search clears the flag too.
    search.WrappedAround = true;
    EXPECT_FALSE(e->Search(QStringLiteral("(ab"), {S::eusForward, S::eusRegExpr}, search));
    // Offsets count from 0 into the typed pattern. "(ab" has three characters, so 3 is its end,
    // where the closing parenthesis was still expected.
    EXPECT_EQ(search.SearchWhatErrorOffset, 3);
    ASSERT_FALSE(search.SearchWhatErrorMessage.isEmpty());
    // The message must read as a sentence: a capital first and exactly one full stop, even if the
    // text already ended with one.
    EXPECT_TRUE(search.SearchWhatErrorMessage.front().isUpper());
    EXPECT_TRUE(search.SearchWhatErrorMessage.endsWith(u'.'));
    EXPECT_FALSE(search.SearchWhatErrorMessage.endsWith(QStringLiteral("..")));
    EXPECT_FALSE(search.WrappedAround);
    EXPECT_FALSE(e->Replace(QStringLiteral("(ab"), QStringLiteral("x"), {S::eusRegExpr}, search));
    EXPECT_EQ(search.SearchWhatErrorOffset, 3);

    // Replace-all and replace-rest: search or replacement fault, never both.
    using Op = bool (TxEditor::*)(const QString &, const QString &, TxEuroReplacerOptions, TxEditorReplaceReport &);
    // Both operations have the same signature, so one loop over member pointers holds them to the
    // same rules for reports.
    for (Op op : {&TxEditor::ReplaceAll, &TxEditor::ReplaceRest}) {
        TxEditorReplaceReport report;
        report.ReplaceCount = 7;
        // "(a)" is valid but has a single group, so $2 refers to nothing. The fault lies at offset
        // 1 of "x$2", the dollar sign, and the count preset to 7 has to drop to 0.
        EXPECT_FALSE((e->*op)(QStringLiteral("(a)"), QStringLiteral("x$2"), {R::eurForward, R::eurRegExpr}, report));
        EXPECT_TRUE(report.SearchWhatErrorMessage.isEmpty());
        EXPECT_EQ(report.SearchWhatErrorOffset, -1);
        EXPECT_EQ(report.ReplaceWithErrorMessage, u"Subpattern does not exist: $2.");
        EXPECT_EQ(report.ReplaceWithErrorOffset, 1);
        EXPECT_EQ(report.ReplaceCount, 0);

        // The report is reused on purpose: it still holds the replacement fault from the call
        // above, which must be gone once the pattern itself is at fault. Offset 1 is the unmatched
        // parenthesis in "a)".
        EXPECT_FALSE((e->*op)(QStringLiteral("a)"), QStringLiteral("x"), {R::eurForward, R::eurRegExpr}, report));
        EXPECT_FALSE(report.SearchWhatErrorMessage.isEmpty());
        EXPECT_EQ(report.SearchWhatErrorOffset, 1);
        EXPECT_TRUE(report.ReplaceWithErrorMessage.isEmpty());
        EXPECT_EQ(report.ReplaceWithErrorOffset, -1);
        EXPECT_EQ(report.ReplaceCount, 0);
    }
    // None of the failed calls may have changed the text, although "a" does occur in it.
    EXPECT_EQ(e->getFullText(), u"abc abc");
}

TEST(EditorSearch, ReplaceAllCountsAndReplaceRestStartsAtTheSelection) {
    TyEditorFixture f(QStringLiteral("ab ab\nab"));
    TxEditor *e = f.Editor.get();
    TxEditorReplaceReport report;
    // Select takes column before line. This empty selection stands just before the second "ab", so
    // ReplaceRest leaves the first one alone and replaces two.
    f.Select(4, 1, 4, 1);
    EXPECT_TRUE(e->ReplaceRest(QStringLiteral("ab"), QStringLiteral("X"), {R::eurForward}, report));
    EXPECT_EQ(report.ReplaceCount, 2);
    // The editor may return line ends as CR LF, so they are folded to LF before comparing.
    EXPECT_EQ(e->getFullText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")), u"ab X\nX");
    EXPECT_TRUE(e->ReplaceAll(QStringLiteral("X"), QStringLiteral("yy"), {R::eurForward}, report));
    // The count belongs to this call alone: 2, not 4 after the two replacements above.
    EXPECT_EQ(report.ReplaceCount, 2);
    EXPECT_EQ(e->getFullText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")), u"ab yy\nyy");
}

TEST(EditorSearch, GoToLinePlacesTheCaretWithoutSelecting) {
    TyEditorFixture f(QStringLiteral("first\nsecond\nthird"));
    // Starting from a selection over three lines shows that GoToLine collapses it. GoToLine takes
    // the line first, while Selection lists the column first.
    f.Select(1, 1, 3, 1);
    f.Editor->GoToLine(2, 4);
    EXPECT_EQ(f.Selection(), (std::array<int32_t, 4>{4, 2, 4, 2}));
}

TEST(EditorSearch, ALoadReleasesTheLinesTheEnginesRead) {
    // Holders of the first text's lines once a second text is loaded, with
    // and without a find before: the engines must not be among them.
    auto holdersAfterLoad = [](bool Searched) {
        TyEditorFixture f(QStringLiteral("one two"));
        TxEditor *e = f.Editor.get();
        // Taken before LoadText, since afterwards the editor would hand out the new text's lines.
        // This reference also keeps the old lines alive so that their holders can still be
        // counted.
        const Ref<IxTextItems> loaded = e->getTextList()->getTextItems();
        TxEditorSearchReport report;
        if (Searched) {
            EXPECT_TRUE(e->Search(QStringLiteral("two"), {S::eusForward}, report));
        }
        EXPECT_TRUE(e->LoadText(QStringLiteral("three two")));
        return dynamic_cast<TxObject &>(*loaded).getRefCount();
    };
    // Comparing two counts instead of expecting a fixed number cancels out the holders common to
    // both runs, such as the local reference.
    EXPECT_EQ(holdersAfterLoad(true), holdersAfterLoad(false));
    // The next find reads the new text.
    TyEditorFixture f(QStringLiteral("one two"));
    TxEditor *e = f.Editor.get();
    TxEditorSearchReport report;
    ASSERT_TRUE(e->Search(QStringLiteral("two"), {S::eusForward}, report));
    ASSERT_TRUE(e->LoadText(QStringLiteral("three two")));
    // "three" occurs only in the second text, so a find still reading the old lines would fail
    // here.
    EXPECT_TRUE(e->Search(QStringLiteral("three"), {S::eusForward}, report));
    TxEditorReplaceReport replaced;
    EXPECT_TRUE(e->ReplaceAll(QStringLiteral("two"), QStringLiteral("2"), {R::eurForward}, replaced));
    EXPECT_EQ(e->getFullText(), u"three 2");
}

// Replace All over a table of texts: the result and the count, the caret
// kept on the text it stood before, and one undo step back to the text as
// it was.
TEST(EditorSearch, ReplaceAllResultsCaretAndOneUndoStep) {
    const struct {
        const char *Name;
        const char16_t *Text, *Find, *With;
        TxEuroReplacerOptions Options;
        const char16_t *Result;
        Int64 Count;
    } rows[] = {
        {"overlapping matches, left to right", u"aaaaa", u"aa", u"b", {R::eurCaseSensitive}, u"bba", 2},
        {"a match at the end", u"x y ab", u"ab", u"c", {R::eurCaseSensitive}, u"x y c", 1},
        {"the whole text", u"ab", u"ab", u"", {R::eurCaseSensitive}, u"", 1},
        {"the replacement holds the pattern", u"a a\na", u"a", u"aa", {R::eurCaseSensitive}, u"aa aa\naa", 3},
        {"any case", u"Ab ab AB", u"ab", u"x", {}, u"x x x", 3},
        {"this case", u"Ab ab AB", u"ab", u"x", {R::eurCaseSensitive}, u"Ab x AB", 1},
        {"whole words", u"ab abc ab", u"ab", u"x", {R::eurWholeWordOnly}, u"x abc x", 2},
        {"groups", u"a-b c-d", u"(\\w)-(\\w)", u"$2-$1", {R::eurRegExpr}, u"b-a d-c", 2},
        {"across a line end", u"ab\ncd\nab\ncd", u"b\\nc", u"_", {R::eurRegExpr}, u"a_d\na_d", 2},
        {"a line end put in", u"a,b,c", u",", u"\\n", {R::eurRegExpr}, u"a\nb\nc", 2},
    };
    const auto plain = [](QString Text) { return Text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Name);
        TyEditorFixture f(QString::fromUtf16(row.Text));
        TxEditor *e = f.Editor.get();
        TxEditorReplaceReport report;
        EXPECT_TRUE(e->ReplaceAll(QString::fromUtf16(row.Find), QString::fromUtf16(row.With), row.Options, report));
        EXPECT_EQ(plain(e->getFullText()), QString::fromUtf16(row.Result));
        EXPECT_EQ(report.ReplaceCount, row.Count);
        e->Exec(NewEditorCMD<TxEditorCommand::cmdUndo>());
        EXPECT_EQ(plain(e->getFullText()), QString::fromUtf16(row.Text));
    }

    // The caret and the selection stay on their text: before "cd" on the
    // second line, and around the last "ab", which grows with it.
    TyEditorFixture f(QStringLiteral("ab ab\nab cd ab"));
    TxEditor *e = f.Editor.get();
    TxEditorReplaceReport report;
    f.Select(4, 2, 4, 2);
    ASSERT_TRUE(e->ReplaceAll(QStringLiteral("ab"), QStringLiteral("xyz"), {R::eurCaseSensitive}, report));
    // "ab" before the caret grows by one character as "xyz", so column 4 becomes 5.
    EXPECT_EQ(f.Selection(), (std::array<int32_t, 4>{5, 2, 5, 2}));
    EXPECT_EQ(e->getSelectedText(), u"");
    // Undo brings back the original columns, which the next Select relies on: the last "ab" spans
    // columns 7 to 9 only in the unchanged line.
    e->Exec(NewEditorCMD<TxEditorCommand::cmdUndo>());
    f.Select(7, 2, 9, 2);
    ASSERT_TRUE(e->ReplaceAll(QStringLiteral("cd"), QStringLiteral("c"), {R::eurCaseSensitive}, report));
    EXPECT_EQ(plain(e->getFullText()), u"ab ab\nab c ab");
    EXPECT_EQ(e->getSelectedText(), u"ab");
}
