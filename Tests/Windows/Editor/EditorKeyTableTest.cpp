// The editing interpreter's keys and the commands behind Home, End, Delete
// with Shift, Ctrl+D, Tab and Shift+Tab.
#include "EditorFixture.h"
#include "Windows/Editor/EditorCMDInterpreterED_xT.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {
using C = TxEditorCommand;
using M = TShiftStateMember;

// Folds CRLF into a lone line feed, so an expected text can be written with \n whichever of the
// two breaks the editor holds.
QString Text(TxEditor *E) { return E->getFullText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }
} // namespace

TEST(EditorKeyTable, KeyDownMapsKeysAndModifiers) {
    TyEditorFixture f(QStringLiteral("abc"));
    TxEditor *e = f.Editor.get();
    struct Case {
        uint16_t Key;
        TShiftState Keys;
        C Command;
        // 0 expects the command's Select to be false and 1 expects it to be true.
        int Select; // -1: no Select parameter checked
    };
    const Case cases[] = {
        {VK_BACK, {M::ssCtrl}, C::cmdDeleteLeftChar, -1},
        {VK_SPACE, {M::ssCtrl}, C::cmdShowCodeCompletionAlternatives, -1},
        {VK_SPACE, {}, C::cmdNone, -1},
        {VK_HOME, {M::ssShift}, C::cmdMoveCaretToBeginOfNonWhitespace, 1},
        {VK_HOME, {M::ssCtrl}, C::cmdMoveCaretToBeginOfDocument, 0},
        {VK_END, {}, C::cmdMoveCaretToEndOfNonWhitespace, 0},
        {VK_END, {M::ssCtrl, M::ssShift}, C::cmdMoveCaretToEndOfDocument, 1},
        {VK_LEFT, {M::ssCtrl}, C::cmdMoveCaretToBeginOfPrevWord, 0},
        // Alt+Left and Alt+Right go to the window's Back and Forward in Time.
        {VK_LEFT, {M::ssAlt}, C::cmdUnknown, -1},
        {VK_RIGHT, {M::ssAlt}, C::cmdUnknown, -1},
        {VK_RIGHT, {M::ssShift}, C::cmdMoveCaretRight, 1},
        {VK_UP, {M::ssCtrl}, C::cmdScrollLineUp, -1},
        {VK_INSERT, {}, C::cmdToggleOverwrite, -1},
        {VK_INSERT, {M::ssShift}, C::cmdNone, -1},
        {VK_DELETE, {M::ssShift}, C::cmdDeleteCurrentLine, -1},
        {VK_DELETE, {}, C::cmdDeleteRightChar, -1},
        {'A', {M::ssCtrl}, C::cmdSelectDocument, -1},
        {'A', {M::ssCtrl, M::ssShift}, C::cmdUnknown, -1},
        {'D', {M::ssCtrl, M::ssShift}, C::cmdDeleteSelectedLines, -1},
        {'Z', {M::ssCtrl}, C::cmdUndo, -1},
        {'Q', {M::ssCtrl}, C::cmdUnknown, -1},
        {'Q', {M::ssAlt}, C::cmdUnknown, -1},
        {'Q', {}, C::cmdNone, -1},
        {VK_CONTROL, {M::ssCtrl}, C::cmdShowHyperlinks, -1},
    };
    // The commands are looked up but not run, so no row changes the text or selection that the
    // next one meets.
    for (const Case &c : cases) {
        const Ref<IxEditorCMD> cmd = e->MapKeyDown(c.Key, c.Keys);
        EXPECT_EQ(cmd->getCommand(), c.Command) << c.Key << " " << c.Keys.getBits();
        if (c.Select >= 0) {
            // The parameters are read as those of cmdMoveCaretLeft whatever caret command came
            // back. A row may therefore set Select to 0 or 1 only if its command carries that same
            // parameter type.
            EXPECT_EQ(ParamsOf<C::cmdMoveCaretLeft>(cmd).Select, c.Select == 1) << c.Key;
        }
    }
    // With a selection, Shift+Delete deletes the character (the selection).
    f.Select(1, 1, 3, 1);
    EXPECT_EQ(e->MapKeyDown(VK_DELETE, {M::ssShift})->getCommand(), C::cmdDeleteRightChar);
    // Without the editor's shortcuts Ctrl+A is left to the host.
    e->setAutoShortCuts(false);
    EXPECT_EQ(e->MapKeyDown('A', {M::ssCtrl})->getCommand(), C::cmdUnknown);
    // Hyperlinks: Ctrl shows them, releasing it hides them.
    e->setIsHyperlinksVisible(true);
    // The table's last row got cmdShowHyperlinks for this same key. With the links already
    // visible, another Ctrl press has nothing to show.
    EXPECT_EQ(e->MapKeyDown(VK_CONTROL, {M::ssCtrl})->getCommand(), C::cmdUnknown);
    // The modifiers are empty because Ctrl is already up when its release arrives. Releasing Q
    // with Ctrl still held, as below, must not hide the links.
    EXPECT_EQ(e->MapKeyUp(VK_CONTROL, {})->getCommand(), C::cmdHideHyperlinks);
    EXPECT_EQ(e->MapKeyUp('Q', {M::ssCtrl})->getCommand(), C::cmdUnknown);
}

TEST(EditorKeyTable, CtrlShiftGTypesARegistryGUID) {
    TyEditorFixture f(QStringLiteral(""));
    TxEditor *e = f.Editor.get();
    // The command is run here, not just looked up, and the text starts empty, so the full text
    // afterwards is the GUID alone.
    e->Exec(e->MapKeyDown('G', {M::ssCtrl, M::ssShift}));
    const QString guid = e->getFullText();
    // 32 hex digits, 4 hyphens and 2 braces make 38.
    EXPECT_EQ(guid.size(), 38);
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$")).match(guid).hasMatch())
        << guid.toStdString();
}

// Only mapping is tested, so the text stays as loaded and the selection set near the end is the
// one thing that changes an answer.
TEST(EditorKeyTable, TypedCharactersTabAndReturn) {
    TyEditorFixture f(QStringLiteral("ab\ncd"));
    TxEditor *e = f.Editor.get();
    Ref<IxEditorCMD> cmd = e->MapKeyPress(QChar(u'x'), {});
    EXPECT_EQ(cmd->getCommand(), C::cmdText);
    EXPECT_TRUE(ParamsOf<C::cmdText>(cmd).Typed);
    cmd = e->MapKeyPress(QChar(u'\r'), {});
    // Return arrives as a lone \r but becomes a CRLF text command. It is not marked Typed, which
    // sets it apart from an ordinary character.
    EXPECT_EQ(ParamsOf<C::cmdText>(cmd).Text, u"\r\n");
    EXPECT_FALSE(ParamsOf<C::cmdText>(cmd).Typed);
    cmd = e->MapKeyPress(QChar(u'\t'), {});
    EXPECT_EQ(cmd->getCommand(), C::cmdText);
    // Without a selection Tab is plain text, namely whatever the editor's indentation is at the
    // moment, while Shift+Tab already maps to a command of its own.
    EXPECT_EQ(ParamsOf<C::cmdText>(cmd).Text, e->getIndentation());
    EXPECT_EQ(e->MapKeyPress(QChar(u'\t'), {M::ssShift})->getCommand(), C::cmdDecreaseIndent);
    f.Select(1, 1, 2, 2);
    EXPECT_EQ(e->MapKeyPress(QChar(u'\t'), {})->getCommand(), C::cmdIncreaseIndent);
}

TEST(EditorKeyTable, HomeAndEndStopAtTheTextBeforeTheLineEnds) {
    TyEditorFixture f(QStringLiteral("  ab  "));
    TxEditor *e = f.Editor.get();
    const auto home = NewEditorCMD<C::cmdMoveCaretToBeginOfNonWhitespace>;
    const auto end = NewEditorCMD<C::cmdMoveCaretToEndOfNonWhitespace>;
    struct Case {
        int32_t From;
        Ref<IxEditorCMD> (*Command)(TyCMDSelect);
        int32_t To;
    };
    // In "  ab  " the text starts at column 3, ends before column 5, and the line ends at column
    // 7. Home goes to 3 first, and from there to 1; from 1 it goes back to 3. End stops at 5
    // first, then at 7.
    const Case cases[] = {
        {5, home, 3}, {3, home, 1}, {1, home, 3}, {1, end, 5}, {5, end, 7},
    };
    for (const Case &c : cases) {
        // Both ends are equal, so this only places the caret, and no case depends on where the one
        // before left it.
        f.Select(c.From, 1, c.From, 1);
        e->Exec(c.Command({false}));
        EXPECT_EQ(e->getLinepos1(), c.To) << c.From;
    }
}

TEST(EditorKeyTable, DeletingLinesAndIndentingRanges) {
    struct Case {
        std::array<int32_t, 4> Selection;
        Ref<IxEditorCMD> (*Command)(TyCMDNoParams);
        const char16_t *Result;
    };
    const Case cases[] = {
        {{2, 2, 2, 2}, NewEditorCMD<C::cmdDeleteCurrentLine>, u"l1\nl3\nl4\nl5"},
        {{2, 5, 2, 5}, NewEditorCMD<C::cmdDeleteCurrentLine>, u"l1\nl2\nl3\nl4\n"},
        {{2, 3, 2, 5}, NewEditorCMD<C::cmdDeleteSelectedLines>, u"l1\nl2\n"},
        {{2, 1, 2, 2}, NewEditorCMD<C::cmdDeleteSelectedLines>, u"l3\nl4\nl5"},
        // A selection that ends at column 1 leaves that line alone.
        {{1, 2, 1, 5}, NewEditorCMD<C::cmdIncreaseIndent>, u"l1\n\tl2\n\tl3\n\tl4\nl5"},
        {{1, 1, 3, 1}, NewEditorCMD<C::cmdIncreaseIndent>, u"\tl1\nl2\nl3\nl4\nl5"},
    };
    for (const Case &c : cases) {
        TyEditorFixture f(QStringLiteral("l1\nl2\nl3\nl4\nl5"));
        TxEditor *e = f.Editor.get();
        // The expected texts hold tabs, so indenting must not insert spaces.
        e->setIndentUsingSpaces(false);
        f.Select(c.Selection[0], c.Selection[1], c.Selection[2], c.Selection[3]);
        const Ref<IxEditorCMD> cmd = c.Command({});
        e->Exec(cmd);
        EXPECT_EQ(Text(e), QString::fromUtf16(c.Result)) << int(cmd->getCommand());
    }
    // Indented lines end up selected, and Shift+Tab takes the indentation away.
    TyEditorFixture f(QStringLiteral("l1\nl2\nl3\nl4\nl5"));
    TxEditor *e = f.Editor.get();
    e->setIndentUsingSpaces(false);
    f.Select(1, 2, 1, 5);
    e->Exec(NewEditorCMD<C::cmdIncreaseIndent>());
    EXPECT_EQ(f.Selection(), (std::array<int32_t, 4>{1, 2, 4, 4}));
    e->Exec(NewEditorCMD<C::cmdDecreaseIndent>());
    EXPECT_EQ(Text(e), u"l1\nl2\nl3\nl4\nl5");
}
