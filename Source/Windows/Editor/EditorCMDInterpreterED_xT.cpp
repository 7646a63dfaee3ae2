/*
 * Turns key events into editor commands and carries those commands out. The Map methods choose a
 * command and return it without running its handler; one window shortcut acts during mapping. Exec
 * looks the command's kind up in the table, runs the handler on a context read from the editor,
 * raises the editor's event and then brings the caret into view, unless the row keeps the view.
 * cmdNone and cmdUnknown pass through Exec with no effect beyond the count in Asks.
 */
#include "Windows/Editor/EditorCMDInterpreterED_xT.h"

#include "Windows/Editor/EditorCMDTable_xT.h"
#include "Windows/Editor/Editor_xT.h"

#include <QUuid>
#include <QWidget>

namespace {

using C = TxEditorCommand;

} // namespace

Ref<IxEditorCMD> TxEditorCMDInterpreterED::MapKeyDown(uint16_t CharCode, TShiftState Keys) {
    ++Asks.Map;
    using M = TShiftStateMember;
    const bool shift = Keys.contains(M::ssShift), ctrl = Keys.contains(M::ssCtrl), alt = Keys.contains(M::ssAlt);
    const bool onlyCtrl = Keys == TShiftState{M::ssCtrl};
    // Exactly Ctrl: Ctrl+Shift+Z is no undo and gets the fallback, here cmdUnknown. The same
    // happens to Ctrl+Z while getAutoShortCuts is off.
    const bool shortcut = onlyCtrl && _Editor->getAutoShortCuts();
    Ref<IxEditorCMD> answer = ctrl || alt ? NewEditorCMD<C::cmdUnknown>() : NewEditorCMD<C::cmdNone>();
    // Keys must already include the key going down, so Ctrl pressed alone counts as {ssCtrl}. The
    // sets are compared whole: with Alt held as well, the links stay hidden. Once they show, a
    // repeated key-down gets the plain fallback.
    if ((CharCode == VK_SHIFT || CharCode == VK_CONTROL) && (onlyCtrl || Keys == TShiftState{M::ssShift, M::ssCtrl}) &&
        !_Editor->getIsHyperlinksVisible())
        answer = NewEditorCMD<C::cmdShowHyperlinks>();
    switch (CharCode) {
    case VK_BACK:
        return NewEditorCMD<C::cmdDeleteLeftChar>();
    case VK_SPACE:
        return ctrl ? NewEditorCMD<C::cmdShowCodeCompletionAlternatives>() : answer;
    case VK_PRIOR:
        return NewEditorCMD<C::cmdPageUp>({shift});
    case VK_NEXT:
        return NewEditorCMD<C::cmdPageDown>({shift});
    case VK_END:
        return ctrl ? NewEditorCMD<C::cmdMoveCaretToEndOfDocument>({shift})
                    : NewEditorCMD<C::cmdMoveCaretToEndOfNonWhitespace>({shift});
    case VK_HOME:
        return ctrl ? NewEditorCMD<C::cmdMoveCaretToBeginOfDocument>({shift})
                    : NewEditorCMD<C::cmdMoveCaretToBeginOfNonWhitespace>({shift});
    // Alt+Left and Alt+Right are the window's (back and forward in time).
    case VK_LEFT:
        // Only Alt by itself is passed over; Alt+Shift+Left still moves the caret and extends the
        // selection.
        if (Keys == TShiftState{M::ssAlt})
            return answer;
        return ctrl ? NewEditorCMD<C::cmdMoveCaretToBeginOfPrevWord>({shift})
                    : NewEditorCMD<C::cmdMoveCaretLeft>({shift});
    case VK_RIGHT:
        if (Keys == TShiftState{M::ssAlt})
            return answer;
        return ctrl ? NewEditorCMD<C::cmdMoveCaretToBeginOfNextWord>({shift})
                    : NewEditorCMD<C::cmdMoveCaretRight>({shift});
    case VK_UP:
        return ctrl ? NewEditorCMD<C::cmdScrollLineUp>({1}) : NewEditorCMD<C::cmdMoveCaretUp>({1, shift});
    case VK_DOWN:
        return ctrl ? NewEditorCMD<C::cmdScrollLineDown>({1}) : NewEditorCMD<C::cmdMoveCaretDown>({1, shift});
    case VK_INSERT:
        return Keys.isEmpty() ? NewEditorCMD<C::cmdToggleOverwrite>() : answer;
    case VK_DELETE:
        // Shift+Delete takes the whole line only when nothing is selected; with a selection it
        // acts as plain Delete.
        return _Editor->getSelectedTextIsEmpty() && shift ? NewEditorCMD<C::cmdDeleteCurrentLine>()
                                                          : NewEditorCMD<C::cmdDeleteRightChar>();
    case 'A':
        return shortcut ? NewEditorCMD<C::cmdSelectDocument>() : answer;
    case 'C':
        return shortcut ? NewEditorCMD<C::cmdCopyToClipboard>() : answer;
    case 'D':
        // Tests ctrl, not shortcut, so it also answers with Shift or Alt added and while
        // getAutoShortCuts is off.
        return ctrl ? NewEditorCMD<C::cmdDeleteSelectedLines>() : answer;
    case 'G':
        if (Keys == TShiftState{M::ssShift, M::ssCtrl})
            return NewEditorCMD<C::cmdText>({QUuid::createUuid().toString(QUuid::WithBraces).toUpper()});
        return answer;
    case 'N':
        // The resize happens here, while mapping; cmdNone then leaves Exec nothing to do.
        if (Keys == TShiftState{M::ssAlt, M::ssCtrl}) {
            if (QWidget *main = _Editor->window())
                main->setGeometry(main->x(), main->y(), 884, 728);
            return NewEditorCMD<C::cmdNone>();
        }
        return answer;
    case 'V':
        return shortcut ? NewEditorCMD<C::cmdPasteFromClipboard>() : answer;
    case 'X':
        return shortcut ? NewEditorCMD<C::cmdCutToClipboard>() : answer;
    case 'Y':
        return shortcut ? NewEditorCMD<C::cmdRedo>() : answer;
    case 'Z':
        return shortcut ? NewEditorCMD<C::cmdUndo>() : answer;
    default:
        return answer;
    }
}

Ref<IxEditorCMD> TxEditorCMDInterpreterED::MapKeyUp(uint16_t, TShiftState Keys) {
    ++Asks.Map;
    using M = TShiftStateMember;
    // Keys is the state after the release: letting Ctrl go hides the links.
    if (Keys != TShiftState{M::ssCtrl} && Keys != TShiftState{M::ssShift, M::ssCtrl} &&
        _Editor->getIsHyperlinksVisible())
        return NewEditorCMD<C::cmdHideHyperlinks>();
    return Keys.contains(M::ssCtrl) || Keys.contains(M::ssAlt) ? NewEditorCMD<C::cmdUnknown>()
                                                               : NewEditorCMD<C::cmdNone>();
}

Ref<IxEditorCMD> TxEditorCMDInterpreterED::MapKeyPress(QChar Ch, TShiftState Keys) {
    ++Asks.Map;
    if (Ch == u'\t') {
        if (Keys.contains(TShiftStateMember::ssShift))
            return NewEditorCMD<C::cmdDecreaseIndent>();
        if (_Editor->getLineMin() == _Editor->getLineMax())
            return NewEditorCMD<C::cmdText>({_Editor->getIndentation()});
        return NewEditorCMD<C::cmdIncreaseIndent>();
    }
    if (Ch == u'\r')
        return NewEditorCMD<C::cmdText>({QStringLiteral("\r\n")});
    // Only characters typed this way set the second parameter; the text for Tab, Return and the
    // new UUID leaves it at its default.
    return NewEditorCMD<C::cmdText>({QString(Ch), true});
}

Ref<IxEditorCMD> TxEditorCMDInterpreterED::Exec(const Ref<IxEditorCMD> &EditorCMD) {
    ++Asks.Exec;
    const C command = EditorCMD->getCommand();
    if (command == C::cmdNone || command == C::cmdUnknown)
        return EditorCMD;
    // A kind without a row is another interpreter's (completion,
    // formatting): the command keeps its default outcome.
    const TyEditorCMDRow *row = EditorCMDRowOf(command);
    if (row) {
        // Built afresh for each command, so a handler sees the document, selection and read-only
        // state as they are now, not as they were when the key was mapped.
        TyEditorCMDContext context{_Editor, _Editor->getMarkupDocument(), _Editor->getMarkupSelection(),
                                   _Editor->getIsReadOnly()};
        row->Handler(context, EditorCMD);
    }
    // Raised after the handler, so receivers see its result, and raised for kinds without a row
    // too. The caret is brought into view last, which takes in any move a receiver made.
    _Editor->ExecEvent(_Editor, EditorCMD);
    // Formatting rewrites every line but leaves the reader where they were,
    // the caret at the document's start.
    if ((!row && command != C::cmdAutoCompleteFormatDocument) || (row && row->View == TxEditorCMDView::ShowCaret))
        _Editor->EnsureCaretIsVisible();
    return EditorCMD;
}
