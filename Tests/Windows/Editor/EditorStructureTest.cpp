// The editor control as a whole: creation defaults, identity texts, the
// command chain, row heights and scroll ranges, mapping through the anchor,
// the layout faults around wrapping and tab widths, and the gutter.
#include "Windows/Editor/EditorCMDInterpreterED_xT.h"
#include "Windows/Editor/EditorCMDTable_xT.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Editor/Gutter_xT.h"
#include "XML/FiletypeTextHooks_y.h"
#include "XML/Filetype_y.h"

#include <gtest/gtest.h>

#include <optional>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

// Drives a real editor widget through its public calls and compares the outcome with values worked
// out in the tests from the canvas, the text or a case table. NewEditor gives a test its own
// loaded editor, and SetFiletype then forces a file type where the gutter or the command chain
// depends on it. Recording interpreters placed in the two completion slots write to one shared
// log, which shows the order in which keys and commands travel. The layout tests compare row
// counts, y positions and totals obtained by separate routes, so a value left over from an earlier
// option or font shows up as a mismatch.
std::unique_ptr<TxEditor> NewEditor(const QString &Text, int Width = 640, int Height = 480) {
    InstallFiletypeTextHooks();
    auto editor = std::make_unique<TxEditor>();
    editor->resize(Width, Height);
    EXPECT_TRUE(editor->LoadText(Text));
    return editor;
}

// The breaks stand between the lines and none follows the last, so Lines(50) gives a text of
// exactly 50 lines with 49 breaks. The scroll range and gutter width tests count on that.
QString Lines(int Count, const QString &Line = QStringLiteral("<a x=\"1\">text</a>")) {
    QStringList lines;
    for (int i = 0; i < Count; ++i)
        lines << Line;
    return lines.join(u'\n');
}

// Puts a file type straight on the document and then has the editor take it up, so a test does not
// depend on what its text would be detected as. The gutter widths test calls it again after each
// LoadText, before it reads a width.
void SetFiletype(TxEditor *Editor, TyFiletypeID ID) {
    Editor->getMarkupDocument()->setFiletype(
        New<CyFiletype>(New<CyURL>(QStringLiteral("file:///tmp/doc.xml")), true, ID, TyFiletypeIDNamespace::idnXMLFile,
                        TyFiletypeIDSchema::idsXMLFileWithoutSchema, false, New<CyUTF8Encoding>(), true, 1, nullptr));
    Editor->UpdateFiletype();
}

// An interpreter that records what reaches it and maps the keys it is told.
class TyRecordingInterpreter : public TxObject, public virtual IxEditorCMDInterpreter {
public:
    // The log is borrowed, not owned. Two interpreters get the same list, so the entries show
    // their order relative to each other, and the name prefix tells whose entry it is.
    TyRecordingInterpreter(QString Name, QStringList *Log) : _Name(std::move(Name)), _Log(Log) {}
    // The one key code this interpreter answers with a command. At 0 it declines the keys the
    // tests send, and the chain goes on to the next interpreter.
    uint16_t MappedKey = 0;
    // Logs before deciding, so a declined key leaves an entry too. cmdHideCodeCompletion serves as
    // an answer that is easy to tell from what the editing interpreter would give for the same
    // key.
    Ref<IxEditorCMD> MapKeyDown(uint16_t CharCode, TShiftState) override {
        _Log->append(_Name + QStringLiteral(" map"));
        return CharCode == MappedKey ? NewEditorCMD<TxEditorCommand::cmdHideCodeCompletion>()
                                     : NewEditorCMD<TxEditorCommand::cmdNone>();
    }
    // Leaves no log entry, so a key release would not show in the expected lists.
    Ref<IxEditorCMD> MapKeyUp(uint16_t, TShiftState) override { return NewEditorCMD<TxEditorCommand::cmdNone>(); }
    // Writes the same word as MapKeyDown. If one keystroke were mapped both by key and by
    // character, the log would hold two map entries for each interpreter, and the keystroke test
    // would fail.
    Ref<IxEditorCMD> MapKeyPress(QChar, TShiftState) override {
        _Log->append(_Name + QStringLiteral(" map"));
        return NewEditorCMD<TxEditorCommand::cmdNone>();
    }
    // Hands the same command back unchanged, so recording does not alter what the next interpreter
    // in the chain receives.
    Ref<IxEditorCMD> Exec(const Ref<IxEditorCMD> &EditorCMD) override {
        _Log->append(_Name + QStringLiteral(" exec"));
        return EditorCMD;
    }
    Ref<IxEditorCMD> ExecAfter(const Ref<IxEditorCMD> &EditorCMD) override {
        _Log->append(_Name + QStringLiteral(" after"));
        if (OnAfter)
            OnAfter();
        return EditorCMD;
    }
    // Optional hook, run inside the after-pass once the entry is logged. It lets a test look at
    // the editor's state at that very moment instead of after Exec has returned.
    std::function<void()> OnAfter;

private:
    QString _Name;
    QStringList *_Log;
};

TEST(EditorCreation, StartsWithTheDocumentedDefaults) {
    TxEditor editor;
    EXPECT_EQ(editor.getTabWidth(), 4);
    EXPECT_EQ(editor.getIndentWidth(), 4);
    EXPECT_TRUE(editor.getAutoShortCuts());
    EXPECT_TRUE(editor.getHideHotHighlight());
    EXPECT_FALSE(editor.getHideSelection());
    EXPECT_TRUE(editor.getPreloadSyntax());
    EXPECT_TRUE(editor.getTextOptions().isEmpty());
    // The casts check which kind of interpreter sits in each slot: both completion slots start
    // with the NIL one, and the editing slot starts with a working one.
    EXPECT_NE(dynamic_cast<TxEditorCMDInterpreterNIL *>(editor.getEditorCMDInterpreterAC().get()), nullptr);
    EXPECT_NE(dynamic_cast<TxEditorCMDInterpreterNIL *>(editor.getEditorCMDInterpreterCC().get()), nullptr);
    EXPECT_NE(dynamic_cast<TxEditorCMDInterpreterED *>(editor.getEditorCMDInterpreterED().get()), nullptr);
    EXPECT_FALSE(editor.getIsBinary());
    EXPECT_FALSE(editor.getPanic());
    // Program folder + "Untitled.xml", as a URL.
    const QString untitled = editor.getUntitledURL()->getToStr();
    EXPECT_TRUE(untitled.endsWith(QStringLiteral("/Untitled.xml"))) << untitled.toStdString();
    EXPECT_TRUE(untitled.contains(QCoreApplication::applicationDirPath())) << untitled.toStdString();
    EXPECT_EQ(editor.getFileNameExtUSER(), QStringLiteral(".xml"));
    // Just the folder and the extension are pinned here; what stands between them is left open.
    const QString guid = editor.getGUID();
    EXPECT_TRUE(guid.endsWith(QStringLiteral(".xml")) && guid.contains(QCoreApplication::applicationDirPath()))
        << guid.toStdString();
}

TEST(EditorIdentity, PlatformNamesTheNewlineSequence) {
    auto editor = NewEditor(QStringLiteral("a\nb"));
    EXPECT_EQ(editor->getPlatform(), QStringLiteral("Unix (LF)"));
    struct Case {
        QString NL, Platform;
    } cases[] = {{QStringLiteral("\r\n"), QStringLiteral("Windows (CR+LF)")},
                 {QStringLiteral("\n"), QStringLiteral("Unix (LF)")},
                 {QStringLiteral("\r"), QStringLiteral("Mac (CR)")}};
    for (const Case &c : cases) {
        // Changing the newline on the document is enough: the text is not loaded again, and the
        // platform name must still follow at the next call.
        editor->getMarkupDocument()->setNL(c.NL);
        EXPECT_EQ(editor->getPlatform(), c.Platform);
    }
}

// Lines count from 1, and CR+LF is one break. A text without data gives its last line: the second
// case consists of three blank lines and yields 3, not 0 or 1. Each case gets a fresh editor, so
// no earlier text can influence the count.
TEST(EditorIdentity, DataStartsAtTheFirstLineWithMoreThanSpacesAndTabs) {
    struct Case {
        QString Text;
        int32_t DataStartsAtLine;
    } cases[] = {
        {QStringLiteral("\n\n  <a/>"), 3},
        {QStringLiteral("\r\n \t\r\n  "), 3},
        {QStringLiteral("\t a"), 1},
        // A no-break space or a form feed is data.
        {QStringLiteral("\n\x00A0"), 2},
        {QStringLiteral(" \n\f"), 2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NewEditor(c.Text)->getDataStartsAtLine(), c.DataStartsAtLine) << c.Text.toStdString();
}

// Parameters build only from their kind's record.
template <TxEditorCommand Command, class... A>
concept BuildsFrom = requires(A... Args) {
    // An expression that does not compile makes the concept false instead of breaking the build.
    // That is what lets the negated asserts below state which parameter lists must be rejected.
    NewEditorCMD<Command>({Args...});
};
static_assert(BuildsFrom<TxEditorCommand::cmdMoveCaretTo, int32_t, int32_t, bool, bool>);
static_assert(!BuildsFrom<TxEditorCommand::cmdMoveCaretTo, int32_t, QString>);
static_assert(!BuildsFrom<TxEditorCommand::cmdSave, int32_t>);
// A plain string must not pass for a URL, nor a URL for typed text as in the next assert. A wrong
// argument is thus caught while compiling and not when the command runs.
static_assert(!BuildsFrom<TxEditorCommand::cmdLoadURL, QString>);
static_assert(!BuildsFrom<TxEditorCommand::cmdText, Ref<IyURL>>);

TEST(EditorCommands, ParametersAreNamedAndMissingOnesReadZero) {
    using C = TxEditorCommand;
    Ref<IxEditorCMD> two = NewEditorCMD<C::cmdMoveCaretTo>({7, 3});
    const TyCMDMoveCaretTo &p = ParamsOf<C::cmdMoveCaretTo>(two);
    EXPECT_EQ(p.C, 7);
    EXPECT_EQ(p.L, 3);
    EXPECT_FALSE(p.Select);
    EXPECT_FALSE(p.Wrap);
    EXPECT_EQ(ParamsOf<C::cmdMoveSelectionTo>(NewEditorCMD<C::cmdMoveSelectionTo>()).L2, 0);
    EXPECT_TRUE(std::holds_alternative<TyCMDNoParams>(NewEditorCMD<C::cmdSave>()->getParams()));
    // Kinds that share a record read each other's.
    EXPECT_TRUE(ParamsOf<C::cmdMoveCaretLeft>(NewEditorCMD<C::cmdPageDown>({true})).Select);
    // A command starts out as failed, with this error already in place. One that no interpreter
    // handles therefore reports a failure without further work by the editor.
    EXPECT_FALSE(two->getResult());
    EXPECT_EQ(two->getError(), QStringLiteral("Cannot execute the command at this moment, please try again later."));
    // Pins the numeric values of some kinds. Inserting or moving a kind so that these numbers
    // shift fails here, even though code using the names would still compile.
    EXPECT_EQ(int(TxEditorCommand::cmdMoveSelectionTo), 23);
    EXPECT_EQ(int(TxEditorCommand::cmdText), 52);
    EXPECT_EQ(int(TxEditorCommand::cmdExecCodeCompletion), 80);
    EXPECT_EQ(int(TxEditorQuery::cmdCanRedo), 7);
}

TEST(EditorCommandsDeathTest, ReadingAnotherKindsRecordStopsTheProgram) {
    const Ref<IxEditorCMD> move = NewEditorCMD<TxEditorCommand::cmdMoveCaretTo>({7, 3});
    // The statement runs in a child process, so stopping the program does not end the test run.
    // Both the exit code and the text on standard error have to match.
    EXPECT_EXIT(ParamsOf<TxEditorCommand::cmdText>(move), testing::ExitedWithCode(cFatalStopExitCode),
                "Assertion Failed");
}

TEST(EditorCommands, ChainRunsCompletionBeforeEditingAndSkipsItWhenReadOnly) {
    auto editor = NewEditor(QStringLiteral("abc"));
    QStringList log;
    editor->setEditorCMDInterpreterAC(New<TyRecordingInterpreter>(QStringLiteral("AC"), &log));
    editor->setEditorCMDInterpreterCC(New<TyRecordingInterpreter>(QStringLiteral("CC"), &log));
    // Counts opened update blocks. The none and unknown kinds must return before a block is opened
    // and before an interpreter is asked, hence zero blocks and an empty log after both calls.
    int blocks = 0;
    editor->OnBeginBlockUpdate = [&](TxEditor *, TxEditorBlockUpdates) { ++blocks; };
    EXPECT_FALSE(editor->Exec(NewEditorCMD<TxEditorCommand::cmdNone>()).isValid());
    EXPECT_FALSE(editor->Exec(NewEditorCMD<TxEditorCommand::cmdUnknown>()).isValid());
    EXPECT_EQ(blocks, 0);
    EXPECT_TRUE(log.isEmpty());

    editor->Exec(NewEditorCMD<TxEditorCommand::cmdMoveCaretToEndOfLine>({false}));
    // The two passes do not interleave: both interpreters see the command first, and both are
    // called again afterwards. The caret then stands at 4, one past the three characters, which
    // shows the editing interpreter ran as well.
    EXPECT_EQ(log, (QStringList{"AC exec", "CC exec", "AC after", "CC after"}));
    EXPECT_EQ(editor->getLinepos1(), 4);
    log.clear();
    // Read-only takes the completion interpreters out of the chain but not the editing one: the
    // log stays empty while the caret still moves from 4 back to 1.
    editor->setIsReadOnly(true);
    editor->Exec(NewEditorCMD<TxEditorCommand::cmdMoveCaretToBeginOfLine>({false}));
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(editor->getLinepos1(), 1);
}

TEST(EditorCommands, KeysAreAskedOfTheChainInOrderUntilOneMapsThem) {
    auto editor = NewEditor(QStringLiteral("abc"));
    QStringList log;
    Ref<TyRecordingInterpreter> cc = New<TyRecordingInterpreter>(QStringLiteral("CC"), &log);
    Ref<TyRecordingInterpreter> ac = New<TyRecordingInterpreter>(QStringLiteral("AC"), &log);
    // CC is put in place first and is still asked second. The order comes from the slot an
    // interpreter sits in, not from the order of these calls.
    editor->setEditorCMDInterpreterCC(cc);
    editor->setEditorCMDInterpreterAC(ac);
    // Escape, which the editing interpreter does not take: all three asked.
    EXPECT_EQ(editor->MapKeyDown(VK_ESCAPE, {})->getCommand(), TxEditorCommand::cmdNone);
    EXPECT_EQ(log, (QStringList{"AC map", "CC map"}));
    // A key the code completion takes never reaches the others, even one
    // the editing interpreter maps.
    log.clear();
    cc->MappedKey = VK_LEFT;
    EXPECT_EQ(editor->MapKeyDown(VK_LEFT, {})->getCommand(), TxEditorCommand::cmdHideCodeCompletion);
    EXPECT_EQ(log, (QStringList{"AC map", "CC map"}));
    log.clear();
    cc->MappedKey = 0;
    // The same key with CC declining: now the editing interpreter's own mapping comes through, so
    // the earlier answer was CC taking precedence.
    EXPECT_EQ(editor->MapKeyDown(VK_LEFT, {})->getCommand(), TxEditorCommand::cmdMoveCaretLeft);
}

TEST(EditorCommands, OneKeystrokeOpensOneBracketAndAsksTheChainInOneOrder) {
    using B = TxEditorBlockUpdate;
    auto editor = NewEditor(QStringLiteral("abc"));
    // A kind whose edits never detect the file type again, which would put
    // other interpreters in place.
    SetFiletype(editor.get(), TyFiletypeID::idJSON);
    QStringList log;
    const Ref<TyRecordingInterpreter> ac = New<TyRecordingInterpreter>(QStringLiteral("AC"), &log);
    const Ref<TyRecordingInterpreter> cc = New<TyRecordingInterpreter>(QStringLiteral("CC"), &log);
    // The after-pass runs with the text shown: no text block open.
    QList<int32_t> textOpenAfter;
    // One value is added for each after-call, so the two zeros expected below also show that the
    // hook ran once for each interpreter.
    ac->OnAfter = cc->OnAfter = [&] { textOpenAfter << editor->BlockUpdateCounter(B::BlockUpdateText); };
    editor->setEditorCMDInterpreterAC(ac);
    editor->setEditorCMDInterpreterCC(cc);
    QList<uint32_t> begins, ends;
    editor->OnBeginBlockUpdate = [&](TxEditor *, TxEditorBlockUpdates U) { begins << U.getBits(); };
    editor->OnEndBlockUpdate = [&](TxEditor *, TxEditorBlockUpdates U) { ends << U.getBits(); };
    // Uses the constructor that takes native codes: scan code, virtual key and native modifiers
    // stand between the Qt modifiers and the text. The text is what makes this a key that types a
    // character.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, 53, 0x78, 0, QStringLiteral("x"));
    // sendEvent delivers before it returns, so the checks can follow at once without running the
    // event loop. The event stays owned by the caller and can live on the stack.
    QCoreApplication::sendEvent(editor.get(), &press);
    EXPECT_EQ(editor->getFullText(), u"xabc");
    // A key that types a character is mapped once, by the character, which
    // runs both passes.
    EXPECT_EQ(log, (QStringList{"AC map", "CC map", "AC exec", "CC exec", "AC after", "CC after"}));
    // The keystroke's bracket is the only one: the edit's text block is
    // part of it, and its end comes before the after-pass.
    EXPECT_EQ(begins, (QList<uint32_t>{TxEditorBlockUpdates{B::BlockUpdateCanvas, B::BlockUpdateCaret,
                                                            B::BlockUpdateUndoRedo, B::BlockUpdateText}
                                           .getBits()}));
    // One begin with four flags is matched by two ends, first text alone and then the other three.
    // Together they close each flag once, so no block stays open after the keystroke.
    EXPECT_EQ(ends,
              (QList<uint32_t>{
                  TxEditorBlockUpdates{B::BlockUpdateText}.getBits(),
                  TxEditorBlockUpdates{B::BlockUpdateCanvas, B::BlockUpdateCaret, B::BlockUpdateUndoRedo}.getBits()}));
    EXPECT_EQ(textOpenAfter, QList<int32_t>({0, 0}));
    // One undo has to take back the whole keystroke, which shows that the shared bracket did not
    // split the edit or leave it out of the history.
    editor->Exec(NewEditorCMD<TxEditorCommand::cmdUndo>());
    EXPECT_EQ(editor->getFullText(), u"abc");
}

// Moving a command between concerns must not lose its row: each row is
// found under its own kind, commands of each concern find theirs with the
// view they ask for, and the completion kinds are left to their interpreters.
TEST(EditorCommands, EveryRowIsFoundUnderItsKind) {
    using C = TxEditorCommand;
    // Walks the numeric range from the first kind to the completion one at its end. Kinds without
    // a row yield null and are passed over; a row found must carry the number it was looked up by.
    for (int i = int(C::cmdNone); i <= int(C::cmdExecCodeCompletion); ++i)
        if (const TyEditorCMDRow *row = EditorCMDRowOf(C(i))) {
            EXPECT_EQ(row->Command, C(i)) << i;
        }
    using V = TxEditorCMDView;
    const struct {
        C Kind;
        std::optional<V> View; // none: no row
    } cases[] = {
        {C::cmdLoadText, V::ShowCaret},
        {C::cmdMoveCaretDown, V::ShowCaret},
        {C::cmdSelectWord, V::ShowCaret},
        {C::cmdScrollLineDown, V::KeepView},
        {C::cmdScrollVertTo, V::KeepView},
        {C::cmdPasteFromClipboard, V::ShowCaret},
        {C::cmdText, V::ShowCaret},
        {C::cmdUndo, V::ShowCaret},
        {C::cmdGoToBookmark, V::ShowCaret},
        {C::cmdShowHyperlinks, V::KeepView},
        {C::cmdHideHyperlinks, V::KeepView},
        {C::cmdNone, std::nullopt},
        {C::cmdAutoCompleteFormatDocument, std::nullopt},
        {C::cmdShowCodeCompletion, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.Kind));
        const TyEditorCMDRow *row = EditorCMDRowOf(c.Kind);
        // Must be an ASSERT: it guarantees that a row and an expected view are present or absent
        // together, so the view can be read below without a further check.
        ASSERT_EQ(row != nullptr, c.View.has_value());
        if (row) {
            EXPECT_EQ(row->View, *c.View);
        }
    }
}

TEST(EditorCommands, UnhandledCommandKeepsItsDefaultOutcome) {
    auto editor = NewEditor(QStringLiteral("abc"));
    // Neither the NIL completion interpreters nor the editing one takes this kind. The caller gets
    // false back, and the error set when the command was created stays on it.
    Ref<IxEditorCMD> cmd = NewEditorCMD<TxEditorCommand::cmdAutoCompleteSmartBeginTag>();
    const TyVariant result = editor->Exec(cmd);
    EXPECT_FALSE(result.toBool());
    EXPECT_EQ(cmd->getError(), QStringLiteral("Cannot execute the command at this moment, please try again later."));
    EXPECT_TRUE(editor->Query(TxEditorQuery::cmdCanCopyURLToClipboard).toBool());
    // Nothing has been selected in the fresh editor, so there is no text to copy, while the URL
    // can be copied regardless.
    EXPECT_FALSE(editor->Query(TxEditorQuery::cmdCanCopyToClipboard).toBool());
}

TEST(EditorCommands, TypedTextIsOneUndoStepOfItsOwn) {
    auto editor = NewEditor(QStringLiteral("abc"));
    editor->Exec(NewEditorCMD<TxEditorCommand::cmdMoveCaretToEndOfLine>({false}));
    editor->Exec(NewEditorCMD<TxEditorCommand::cmdText>({QStringLiteral("de"), true}));
    EXPECT_EQ(editor->getFullText(), QStringLiteral("abcde"));
    // Both characters came in one command and go in one undo: abcde becomes abc, not abcd. The
    // loaded text is not part of that step and stays.
    editor->Exec(NewEditorCMD<TxEditorCommand::cmdUndo>());
    EXPECT_EQ(editor->getFullText(), QStringLiteral("abc"));
}

TEST(EditorMetrics, RowIsTheCharacterHeightPlusTwoAndScrollRangesFollowTheText) {
    auto editor = NewEditor(Lines(50));
    int32_t h = 0, a = 0, d = 0, w = 0;
    bool fixed = false;
    // Fills its arguments by reference. Height and width are the ones used below, so the expected
    // numbers follow the font of the machine running the test instead of being fixed.
    editor->getCanvas()->FontExtent(h, a, d, w, fixed);
    EXPECT_EQ(editor->getCharHeight(), h + 2);
    EXPECT_EQ(editor->getCharWidth(), w);
    // Without wrapping the horizontal range is 10000 character widths, however short the lines
    // are. The product is formed in 64 bits.
    EXPECT_EQ(editor->getHorzScrollBar()->getMax(), Int64(w) * 10000);
    // With 50 lines the range ends at 49 rows, the offset at which the last line stands at the
    // top.
    EXPECT_EQ(editor->getVertScrollBar()->getMax(), Int64(49) * editor->getCharHeight());
    editor->setTextOptions({TxTextOption::toTextWrap});
    EXPECT_EQ(editor->getHorzScrollBar()->getMax(), 0);
}

TEST(EditorMapping, LineRowAndYMapThroughTheAnchorBothWays) {
    // Narrow, wrapped: lines of two to four rows, counted from an anchor in
    // the middle of the text.
    QStringList lines;
    for (int i = 0; i < 60; ++i)
        lines << QString(20 + (i % 3) * 25, QChar(u'a' + i % 26));
    auto editor = NewEditor(lines.join(u'\n'), 200, 300);
    editor->setTextOptions({TxTextOption::toTextWrap});
    Ref<IxTextItems> items = editor->getTextItems();
    ASSERT_GT(items->getItems(2)->getRowCount(), 1);
    editor->setFirstFullyVisibleLineRow(MakeLineRow(30, 1));
    EXPECT_EQ(editor->getTextList()->getAnchorLine(), 30);
    Ref<IyLineMapper> mapper = editor->getLineMapper();
    const int32_t H = editor->getCharHeight();
    Int64 row = 0;
    for (Int64 L = 1; L <= items->getCount(); ++L)
        for (int32_t r = 0; r < items->getItems(L)->getRowCount(); ++r, ++row) {
            // Each row is tested in both directions: its top must be row * H, and its bottom pixel
            // must still map back to it. With H = 18, row 2 starts at 36, and y 53 still belongs
            // to it.
            Ref<IyLineRow> lr = MakeLineRow(L, r);
            EXPECT_EQ(mapper->LineRow2Y(lr)->getY(), row * H) << L << ":" << r;
            EXPECT_TRUE(mapper->Y2LineRow(New<CyY>(row * H + H - 1))->IsSameAsObject(lr)) << L << ":" << r;
        }
    EXPECT_EQ(row, editor->getTextList()->getTotalRowCount());
    // Beyond the end: the last row of the last line.
    EXPECT_TRUE(mapper->Y2LineRow(New<CyY>(row * H * 2))->IsSameAsObject(editor->getLastUnfoldedLineRow()));
    // The plain-number forms the paint asks for give the same lines and
    // extents as the objects.
    EXPECT_EQ(editor->getLayout().FirstPartiallyVisibleLine(), LineOf(editor->getFirstPartiallyVisibleLineRow()));
    EXPECT_EQ(editor->getLayout().LastPartiallyVisibleLine(), LineOf(editor->getLastPartiallyVisibleLineRow()));
    for (Int64 L = 1; L <= items->getCount(); ++L) {
        const Ref<IyYY> yy = editor->getLineExtent(New<CyLine>(L));
        const TyLineTopBottom e = editor->getLayout().LineExtentOf(L);
        // The bottom is exclusive: it lies exactly the line's row count times H below the top, so
        // a line's bottom equals the top of the line after it.
        EXPECT_EQ(e.T, yy->getT()->getY()) << L;
        EXPECT_EQ(e.B, yy->getB()->getY()) << L;
        EXPECT_EQ(e.B - e.T, Int64(items->getItems(L)->getRowCount()) * H) << L;
    }
}

TEST(EditorMetrics, IndentationWidthFollowsTheIndentationTheTabsAndTheFont) {
    auto editor = NewEditor(Lines(5));
    editor->setIndentUsingSpaces(true);
    // Measures the current indentation text with the current font at each call, so it follows the
    // setters and serves as the reference for the width the editor reports.
    const auto measured = [&] { return editor->TextExtentWidth(editor->getIndentation()); };
    editor->setIndentWidth(2);
    const int32_t two = editor->getIndentationInPixels();
    EXPECT_EQ(two, measured());
    editor->setIndentWidth(4);
    EXPECT_EQ(editor->getIndentationInPixels(), 2 * two);
    editor->setIndentUsingSpaces(false);
    // The indentation is now a tab, and a tab of 8 columns is four times as wide as the two spaces
    // measured first. The indent width is still 4, so a result of 2 * two would mean the tab width
    // was ignored.
    editor->setTabWidth(8);
    EXPECT_EQ(editor->getIndentationInPixels(), 4 * two);
    editor->setIndentUsingSpaces(true);
    // The zoom changes no indentation setting, yet the pixel width must change with it. A scaled
    // width need not be an exact multiple of the old one, so it is compared with a new measurement
    // and must exceed the former 2 * two.
    editor->setFontZoom(editor->getFontZoom() + 6);
    EXPECT_EQ(editor->getIndentationInPixels(), measured());
    EXPECT_GT(editor->getIndentationInPixels(), 2 * two);
}

TEST(EditorMapping, CaptureLineRowKeepsRowsInsideTheText) {
    auto editor = NewEditor(QStringLiteral("one\ntwo two two two two two two two two two\nthree"), 120, 300);
    editor->setTextOptions({TxTextOption::toTextWrap});
    const int32_t rows2 = editor->getTextItems()->getItems(2)->getRowCount();
    // With a single row, the last-row case and the negative-row case would expect the same answer,
    // and clamping at the upper end would go untested.
    ASSERT_GE(rows2, 2);
    struct Case {
        Int64 L, R, ExpectedL, ExpectedR;
    } cases[] = {{0, 5, 1, 0}, {3 + 3, 0, 3, 0}, {2, 99, 2, rows2 - 1}, {2, -4, 2, 0}};
    for (const Case &c : cases)
        EXPECT_TRUE(
            editor->CaptureLineRow(MakeLineRow(c.L, c.R))->IsSameAsObject(MakeLineRow(c.ExpectedL, c.ExpectedR)))
            << c.L << ":" << c.R;
}

TEST(EditorMapping, ClickOnTheRightHalfOfACharacterGoesAfterIt) {
    auto editor = NewEditor(QStringLiteral("abcdef"));
    const int32_t w = editor->TextExtentWidth(QStringLiteral("a"));
    // At a width of 1 the second case below would ask for x = -1.
    ASSERT_GT(w, 1);
    // Offsets count the gaps between characters, starting at 0. With w = 8, x = 3 lies in the left
    // half of a and gives 0, x = 12 is the middle of b and gives 2, x = 9 is just inside b and
    // gives 1. Far beyond the text, x = 400 stops at 6, the end of the line.
    struct Case {
        int32_t X, Offset;
    } cases[] = {{0, 0}, {w / 2 - 1, 0}, {w + (w + 1) / 2, 2}, {w + 1, 1}, {w * 50, 6}};
    for (const Case &c : cases)
        EXPECT_EQ(editor->MapX2OffsetByRounding(MakeLineRow(1, 0), New<CyX>(c.X))->getOffset(), c.Offset) << c.X;
}

// Every line's stored row count agrees with the wrap info the painter uses,
// and every row maps to a y and back.
void ExpectLayoutInStep(TxEditor *Editor) {
    Ref<IxTextItems> items = Editor->getTextItems();
    Int64 total = 0;
    for (Int64 L = 1; L <= items->getCount(); ++L) {
        Ref<IyWrapInfo> info;
        // Returns the wrap info through its last argument. It holds one offset head for each row,
        // so their number is the row count to compare with the one stored on the item.
        Editor->LineExtentWrap(New<CyLine>(L), 0, 0, info);
        EXPECT_EQ(items->getItems(L)->getRowCount(), int32_t(info->getOffsetHeads()->size())) << "line " << L;
        total += items->getItems(L)->getRowCount();
        Ref<IyLineRow> last = MakeLineRow(L, items->getItems(L)->getRowCount() - 1);
        EXPECT_NO_THROW(Editor->getLineMapper()->LineRow2Y(last));
    }
    // The list's own total is compared with the sum over the items, so a total that was not
    // brought up to date fails even when each line is right.
    EXPECT_EQ(Editor->getTextList()->getTotalRowCount(), total);
}

TEST(EditorLayout, OptionChangesNeverLeaveAStaleLayout) {
    const QString text = QStringLiteral("\t\tone two three four five six seven\n") +
                         QStringLiteral("a b c d e f g h i j k l m n o p q r s t u v w x y z\n\t\t\t\tx y");
    auto editor = NewEditor(text, 220, 300);
    // Measured unwrapped first, so the cache holds one-row infos.
    ExpectLayoutInStep(editor.get());
    // The same editor goes through all the settings, since a new one would have no earlier layout
    // to be left with. Each change is followed by a full check before the next can hide a mistake.
    editor->setTextOptions({TxTextOption::toTextWrap});
    ExpectLayoutInStep(editor.get());
    ASSERT_GT(editor->getTextItems()->getItems(2)->getRowCount(), 1);
    editor->setTabWidth(12);
    ExpectLayoutInStep(editor.get());
    editor->setTextOptions({TxTextOption::toTextWrap, TxTextOption::toWhitespaceVisible});
    ExpectLayoutInStep(editor.get());
    editor->setTextOptions({});
    ExpectLayoutInStep(editor.get());
    // The long second line, which had several rows while wrapped, must be back to one row.
    EXPECT_EQ(editor->getTextItems()->getItems(2)->getRowCount(), 1);
}

TEST(EditorLayout, ZeroWidthsAreRefused) {
    auto editor = NewEditor(QStringLiteral("\tx"));
    // Zero and a negative width are ignored without an error, and the earlier value of 4 stays in
    // force for both settings.
    for (int32_t bad : {0, -3}) {
        editor->setTabWidth(bad);
        editor->setIndentWidth(bad);
        EXPECT_EQ(editor->getTabWidth(), 4);
        EXPECT_EQ(editor->getIndentWidth(), 4);
    }
    EXPECT_GT(editor->getIndentationInPixels(), 0);
    editor->setMarginOptions({TxMarginOption::moIndentGuides});
    // Grabbing renders the widget at once, so the indent guides are really painted after the
    // refused widths, which the getters alone would not exercise.
    EXPECT_FALSE(editor->grab().isNull());
}

TEST(EditorOptions, OneValueSetsTheEditorsOptionsAndTheTabWidthFollowsTheIndentation) {
    auto editor = NewEditor(Lines(5));
    TyEditorOptions options;
    options.IsXMLElementNavigatorVisible = true;
    options.IsXMLErrorBarVisible = true;
    options.IndentationOptions = {TxIndentationOption::ioIndentOnEnter};
    options.MarginOptions = {TxMarginOption::moLineNumbers};
    options.TextOptions = {TxTextOption::toTextWrap};
    options.XMLCompletionOptions = {TxXMLCompletionOption::coAddClosingTag};
    options.XMLFormattingOptions = {TyXMLFormattingOption::xfoFormatText};
    options.XMLFormattingTextDefault = QStringLiteral("p");
    options.XMLFormattingTextPreserve = QStringLiteral("pre");
    options.XMLLayoutOptions = {TyXMLLayoutOption::xloTextInline};
    options.IndentUsingSpaces = true;
    options.IndentWidth = 3;
    editor->setEditorOptions(options);
    // The bars are the page's: the editor keeps its own ten.
    TyEditorOptions expected = options;
    expected.IsXMLElementNavigatorVisible = expected.IsXMLErrorBarVisible = false;
    EXPECT_EQ(editor->getEditorOptions(), expected);
    EXPECT_EQ(editor->getTextOptions(), options.TextOptions);
    // The tab width is not set in the options above; it takes the value 3 from the indent width.
    EXPECT_EQ(editor->getTabWidth(), 3);
    // Only the named options change; a width the editor refuses leaves the
    // tab width as it was.
    TyEditorOptions other;
    other.IndentWidth = 0;
    other.MarginOptions = {};
    // The second argument limits what is copied. The other fields of this value hold their
    // defaults and must not reach the editor, which is why the text options are still those of the
    // first call.
    editor->setEditorOptions(other, {TyEditorOption::eoIndentWidth, TyEditorOption::eoMarginOptions});
    EXPECT_EQ(editor->getMarginOptions(), TxMarginOptions{});
    EXPECT_EQ(editor->getTextOptions(), options.TextOptions);
    EXPECT_EQ(editor->getIndentWidth(), 3);
    EXPECT_EQ(editor->getTabWidth(), 3);
    other.IndentWidth = 6;
    // The new width of 6 is in the value but not named in the set, so the tab width stays at 3.
    // The following call names it, and only then does the tab width become 6.
    editor->setEditorOptions(other, {TyEditorOption::eoIndentUsingSpaces});
    EXPECT_FALSE(editor->getIndentUsingSpaces());
    EXPECT_EQ(editor->getTabWidth(), 3);
    editor->setEditorOptions(other, {TyEditorOption::eoIndentWidth});
    EXPECT_EQ(editor->getTabWidth(), 6);
}

TEST(EditorGutter, WidthIsTheActiveItemsPlusFivePixels) {
    auto editor = NewEditor(Lines(120));
    SetFiletype(editor.get(), TyFiletypeID::idXML);
    QSize zero;
    const QChar z(u'0');
    editor->getCanvas()->TextSize(&z, 1, true, zero);
    // The line number column has room for three digits plus 6 pixels. With a digit of 8 pixels
    // that is 30.
    const int32_t numbers = 3 * zero.width() + 6, H = editor->getCharHeight();
    using M = TxMarginOption;
    using T = TxTextOption;
    // The error bar adds 5 pixels, folding adds one row height, and 5 more follow the items. With
    // numbers = 30 and H = 18 the first case gives 30 + 5 + 18 + 5 = 58. A hidden margin gives 0
    // whatever its items, and a binary file keeps just the final 5. Nine lines still reserve three
    // digits; 1000 lines need a fourth.
    struct Case {
        TxMarginOptions Margin;
        TxTextOptions Text;
        TyFiletypeID ID;
        int32_t Lines;
        Int64 Width;
    } cases[] = {
        {{M::moMarginVisible, M::moLineNumbers},
         {T::toXMLErrorBarVisible, T::toFolding},
         TyFiletypeID::idXML,
         120,
         numbers + 5 + H + 5},
        {{M::moMarginVisible, M::moLineNumbers}, {T::toFolding}, TyFiletypeID::idXML, 120, numbers + H + 5},
        {{M::moLineNumbers}, {T::toXMLErrorBarVisible, T::toFolding}, TyFiletypeID::idXML, 120, 0},
        {{M::moMarginVisible, M::moLineNumbers}, {T::toXMLErrorBarVisible}, TyFiletypeID::idBinary, 120, 5},
        {{M::moMarginVisible, M::moLineNumbers}, {}, TyFiletypeID::idText, 9, numbers + 5},
        {{M::moMarginVisible, M::moLineNumbers}, {}, TyFiletypeID::idText, 999, numbers + 5},
        {{M::moMarginVisible, M::moLineNumbers}, {}, TyFiletypeID::idText, 1000, numbers + zero.width() + 5},
    };
    for (const Case &c : cases) {
        editor->LoadText(Lines(c.Lines));
        SetFiletype(editor.get(), c.ID);
        editor->setTextOptions(c.Text);
        editor->setMarginOptions(c.Margin);
        EXPECT_EQ(editor->getXGutter(), c.Width) << int(c.ID) << " lines " << c.Lines;
    }
}

TEST(EditorGutter, ClickOnALineNumberSelectsTheLineAndBesideTheItemsNothing) {
    auto editor = NewEditor(Lines(20));
    SetFiletype(editor.get(), TyFiletypeID::idText);
    editor->setMarginOptions({TxMarginOption::moMarginVisible, TxMarginOption::moLineNumbers});
    const int32_t H = editor->getCharHeight();
    // Line numbers are the sole item switched on here, so taking the closing 5 pixels off the
    // gutter width leaves the width of the number column.
    const int32_t numbers = int32_t(editor->getXGutter()) - 5;
    // The five background pixels after the last item.
    editor->getGutter()->Click(numbers + 2, 3 * H + 1, {});
    EXPECT_TRUE(editor->getSelectedTextIsEmpty());
    editor->getGutter()->Click(numbers / 2, 3 * H + 1, {});
    // The caret at the line's start, the anchor after its break.
    EXPECT_EQ(editor->getLine1(), 4);
    EXPECT_EQ(editor->getLinepos1(), 1);
    EXPECT_EQ(editor->getLine2(), 5);
    EXPECT_EQ(editor->getLinepos2(), 1);
}

TEST(EditorGutter, CaretLineBandUsesTheActiveLineNumberColours) {
    auto editor = NewEditor(Lines(10));
    SetFiletype(editor.get(), TyFiletypeID::idText);
    editor->setMarginOptions({TxMarginOption::moMarginVisible, TxMarginOption::moLineNumbers});
    editor->Select(1, 3, 1, 3);
    const QImage image = editor->grab().toImage();
    const Ref<IyEditorColoring> coloring = editor->getEditorColoring();
    const int32_t H = editor->getCharHeight();
    // One pixel into the band, away from the digits; the window has no focus.
    const auto band = [&](int32_t Line) { return FromQColor(image.pixelColor(1, (Line - 1) * H + 1)); };
    EXPECT_EQ(band(3), ResolveSystemColor(coloring->getLineNumberActiveUnfocused()->getBackgroundColor()));
    EXPECT_EQ(band(5), ResolveSystemColor(coloring->getLineNumberUnfocused()->getBackgroundColor()));
    // Makes the window use the focused colours although it still has no focus. The first image is
    // a copy and does not follow the change, so the widget is grabbed again.
    editor->setAlwaysUseFocusedSelectionColor(true);
    const QImage focused = editor->grab().toImage();
    EXPECT_EQ(FromQColor(focused.pixelColor(1, 2 * H + 1)),
              ResolveSystemColor(coloring->getLineNumberActive()->getBackgroundColor()));
}

TEST(EditorContent, TemplateStartPointPlacesTheCaretWhereTheFirstBarStood) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.xml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<r>\n <x/>\n  <a>|</a>\n <b>|</b>\n</r>");
    // Closing writes the buffered bytes to disk before the editor opens the path on its own.
    file.close();
    struct Case {
        bool UseStartPoint;
        int32_t Line, CaretLine, CaretColumn;
        bool BarsLeft;
    } cases[] = {{true, 3, 3, 6, false}, {false, 1, 1, 1, true}};
    for (const Case &c : cases) {
        auto editor = NewEditor(QString());
        // No line has this number, so a callback that did not run cannot be mistaken for a correct
        // report.
        int32_t reported = -1;
        editor->OnLoadTemplate = [&](TxEditor *, int32_t, int32_t Line) { reported = Line; };
        QString error;
        ASSERT_TRUE(editor->LoadTemplate(New<CyURL>(QStringLiteral("file://") + path), nullptr, false, false, {}, {},
                                         editor->getUntitledURL(), c.UseStartPoint, error))
            << error.toStdString();
        EXPECT_EQ(reported, c.Line);
        EXPECT_EQ(editor->getFullText().contains(u'|'), c.BarsLeft);
        EXPECT_EQ(editor->getLine1(), c.CaretLine);
        EXPECT_EQ(editor->getLinepos1(), c.CaretColumn);
    }
}

} // namespace
