/*
 * Drives the code completion list from keys, commands and edits. While the list shows, the key
 * mappings turn navigation and choosing keys into list commands. Exec runs those and decides which
 * other commands still reach the editing interpreter, and ExecAfter opens or updates the list once
 * text was inserted or deleted. Asked records that the user called for the list, Reacting that
 * ExecAfter is at work. In panic, Exec and ExecAfter only count the call and answer the command.
 */
#include "Windows/Editor/EditorCMDInterpreterCC_xT.h"

#include "Collections/ScopeGuard_y.h"
#include "Windows/Editor/EditorCMDInterpreterED_xT.h"

#include <utility>

namespace {

using C = TxEditorCommand;

bool IsSeparator(QChar Ch) {
    switch (Ch.unicode()) {
    // CharAt answers 0 beyond either end of a line, so a caret at the start or end of a line
    // counts as standing next to a separator.
    case 0:
    case u' ':
    case u'"':
    case u'&':
    case u'\'':
    case u'/':
    case u';':
    case u'<':
    case u'=':
    case u'>':
        return true;
    default:
        return false;
    }
}

bool IsAngle(QChar Ch) { return Ch == u'<' || Ch == u'>'; }

// Commands of the document, not keys of the list: they run while it is open.
// A load replaces the text the list was made for.
bool PassesOpenList(C Command, bool &Hides) {
    // Hides is written only when the answer is true.
    switch (Command) {
    case C::cmdSave:
    case C::cmdSaveAs:
    case C::cmdCopyPathToClipboard:
    case C::cmdCopyURLToClipboard:
        Hides = false;
        return true;
    case C::cmdLoadBinary:
    case C::cmdLoadBufferedInputStream:
    case C::cmdLoadTemplate:
    case C::cmdLoadText:
    case C::cmdLoadURL:
        Hides = true;
        return true;
    default:
        return false;
    }
}

// The list opens after most typed characters: the window is repainted only
// when there were link underlines to take away, not with every key.
void HideHyperlinks(TxEditor *Editor) {
    if (!Editor->getIsHyperlinksVisible())
        return;
    Editor->setIsHyperlinksVisible(false);
    Editor->update();
}

} // namespace

TxEditorCMDInterpreterCC::TxEditorCMDInterpreterCC(TxEditor *Editor, const Ref<IxXMLCodeCompletion> &XMLCodeCompletion)
    : Editor(Editor), XMLCodeCompletion(XMLCodeCompletion) {}

bool TxEditorCMDInterpreterCC::IsVisible() { return XMLCodeCompletion->getIsVisible(); }

// Error is a reference for a reason: callers pass the same string to Show or Update within the
// argument list, and it is read only in here, after that call has filled it. A failure without a
// message is passed over silently.
void TxEditorCMDInterpreterCC::Check(bool OK, const QString &Error) {
    if (!OK && !Error.isEmpty())
        throw QuintleException(Error);
}

// C counts UTF-16 units from 1, while getUnit counts from 0: in the line "ab", 1 gives a, 2 gives
// b, and 0 or 3 gives QChar(0). The parameter hides the command alias of the same name.
QChar TxEditorCMDInterpreterCC::CharAt(int32_t C) {
    const int32_t line = Editor->getLine1();
    const Ref<IxTextListRD> list = Editor->getTextList();
    if (line < 1 || line > list->getCount())
        return QChar(0);
    const TyTextUTF16 &text = list->getItems(line)->TextUTF16;
    if (C < 1 || C > text.Count)
        return QChar(0);
    return QChar(text.getUnit(C - 1));
}

// The caret stands before the unit at Linepos1: in "ab" with Linepos1 at 2, LeftChar is a and
// RightChar is b; at 1, LeftChar is QChar(0).
QChar TxEditorCMDInterpreterCC::LeftChar() { return CharAt(Editor->getLinepos1() - 1); }
QChar TxEditorCMDInterpreterCC::RightChar() { return CharAt(Editor->getLinepos1()); }

Ref<IxEditorCMD> TxEditorCMDInterpreterCC::MapKeyDown(uint16_t CharCode, TShiftState) {
    ++Asks.Map;
    if (!IsVisible())
        return NewEditorCMD<C::cmdNone>();
    switch (CharCode) {
    case VK_ESCAPE:
        return NewEditorCMD<C::cmdHideCodeCompletion>();
    case VK_PRIOR:
        return NewEditorCMD<C::cmdSelectPageUpCodeCompletion>();
    case VK_NEXT:
        return NewEditorCMD<C::cmdSelectPageDownCodeCompletion>();
    case VK_END:
        return NewEditorCMD<C::cmdSelectEndCodeCompletion>();
    case VK_HOME:
        return NewEditorCMD<C::cmdSelectHomeCodeCompletion>();
    case VK_UP:
        return NewEditorCMD<C::cmdSelectPrevCodeCompletion>();
    case VK_DOWN:
        return NewEditorCMD<C::cmdSelectNextCodeCompletion>();
    default:
        return NewEditorCMD<C::cmdNone>();
    }
}

Ref<IxEditorCMD> TxEditorCMDInterpreterCC::MapKeyUp(uint16_t, TShiftState) {
    ++Asks.Map;
    return NewEditorCMD<C::cmdNone>();
}

Ref<IxEditorCMD> TxEditorCMDInterpreterCC::MapKeyPress(QChar Ch, TShiftState) {
    ++Asks.Map;
    if (!IsVisible())
        return NewEditorCMD<C::cmdNone>();
    // A list that opened by itself takes them only once the user typed part
    // of a row's name or moved the selection; otherwise Return breaks the
    // line (the list closes) and Tab does what it does without a list.
    if (Ch == u'\t' || Ch == u'\r') {
        // Return and Tab choose a row without being handed on as Ch, whereas space, slash and ">"
        // further down go along with the choice. This comes before the XPath test, so both keys
        // can choose in an XPath list too.
        if (Asked || XMLCodeCompletion->getChoosesWith(Ch))
            return NewEditorCMD<C::cmdExecCodeCompletion>({QChar(0)});
        return NewEditorCMD<C::cmdNone>();
    }
    // XPath names hold spaces and slashes between steps: those are typed.
    if (XMLCodeCompletion->getIsXPathCompletion())
        return NewEditorCMD<C::cmdNone>();
    if ((Ch == u' ' || Ch == u'/' || Ch == u'>') && XMLCodeCompletion->getChoosesWith(Ch))
        return NewEditorCMD<C::cmdExecCodeCompletion>({Ch});
    return NewEditorCMD<C::cmdNone>();
}

Ref<IxEditorCMD> TxEditorCMDInterpreterCC::Exec(const Ref<IxEditorCMD> &EditorCMD) {
    ++Asks.Exec;
    if (Editor->getPanic())
        return EditorCMD;
    const C command = EditorCMD->getCommand();
    QString error;
    // The list's own commands run here whether or not the list shows, then go on to the checks
    // below. One that leaves the list open ends in the last default and is answered with cmdNone;
    // one that leaves it closed is answered as it came.
    switch (command) {
    case C::cmdShowCodeCompletion: {
        Asked = false;
        HideHyperlinks(Editor);
        const TxCC kind = ParamsOf<C::cmdShowCodeCompletion>(EditorCMD).CC;
        Check(XMLCodeCompletion->Show(kind, Editor->getXMLCompletionOptions(), false, error), error);
        break;
    }
    case C::cmdShowCodeCompletionAlternatives:
        // ExecAfter sends this command too, after a deletion. Reacting is true then, so that list
        // does not count as asked for, and Return or Tab chooses from it only if getChoosesWith
        // agrees.
        Asked = !Reacting;
        HideHyperlinks(Editor);
        Check(XMLCodeCompletion->Show(TxCC::ccAny, Editor->getXMLCompletionOptions(), true, error), error);
        break;
    case C::cmdHideCodeCompletion:
        Asked = false;
        XMLCodeCompletion->Hide();
        break;
    case C::cmdSkipPrefixCodeCompletion:
        XMLCodeCompletion->SkipPrefix();
        break;
    case C::cmdCascadeCodeCompletion:
        XMLCodeCompletion->Cascade();
        break;
    case C::cmdUpdateCodeCompletion:
        Check(XMLCodeCompletion->Update(false, false, error), error);
        break;
    case C::cmdSelectHomeCodeCompletion:
        XMLCodeCompletion->SelectHome();
        break;
    case C::cmdSelectEndCodeCompletion:
        XMLCodeCompletion->SelectEnd();
        break;
    case C::cmdSelectPrevCodeCompletion:
        XMLCodeCompletion->SelectPrev();
        break;
    case C::cmdSelectNextCodeCompletion:
        XMLCodeCompletion->SelectNext();
        break;
    case C::cmdSelectPageUpCodeCompletion:
        XMLCodeCompletion->SelectPageUp();
        break;
    case C::cmdSelectPageDownCodeCompletion:
        XMLCodeCompletion->SelectPageDown();
        break;
    case C::cmdExecCodeCompletion: {
        XMLCodeCompletion->Exec(ParamsOf<C::cmdExecCodeCompletion>(EditorCMD).Ch);
        // The list a choice leads on to opened by itself.
        Asked = false;
        break;
    }
    default:
        break;
    }
    // Asked only now, since the command just run may have opened or closed the list.
    if (!IsVisible())
        return EditorCMD;
    if (bool hides = false; PassesOpenList(command, hides)) {
        if (hides)
            XMLCodeCompletion->Hide();
        return EditorCMD;
    }
    switch (command) {
    case C::cmdMoveCaretLeft:
    case C::cmdMoveCaretRight:
    case C::cmdPasteFromClipboard:
        // The command is still answered, so the caret moves or the paste happens with the list
        // closed.
        XMLCodeCompletion->Hide();
        return EditorCMD;
    // The list stays open during a deletion; for the two single-character ones ExecAfter then
    // updates it.
    case C::cmdDeleteLeftChar:
    case C::cmdDeleteRightChar:
    case C::cmdDeleteCurrentLine:
    case C::cmdDeleteSelectedLines:
        return EditorCMD;
    case C::cmdText: {
        // Typed keeps a real character apart from text a key stands for: with an indentation of
        // one space, a typed space leaves the list open, while a Tab that inserts the same space
        // closes it.
        const TyCMDText &p = ParamsOf<C::cmdText>(EditorCMD);
        if (p.Text == QStringLiteral(":"))
            XMLCodeCompletion->SkipPrefix();
        // Return or Tab the list did not take: what the key does without a
        // list, and the list closes.
        else if (!p.Typed &&
                 (p.Text.startsWith(u'\r') || p.Text.startsWith(u'\n') || p.Text == Editor->getIndentation()))
            XMLCodeCompletion->Hide();
        return EditorCMD;
    }
    default:
        // The list owns this key: the editing interpreter does nothing,
        // not even its common ending.
        return NewEditorCMD<C::cmdNone>();
    }
}

Ref<IxEditorCMD> TxEditorCMDInterpreterCC::ExecAfter(const Ref<IxEditorCMD> &EditorCMD) {
    ++Asks.ExecAfter;
    if (Editor->getPanic())
        return EditorCMD;
    const Ref<IxEditorCMDInterpreter> self = Editor->getEditorCMDInterpreterCC();
    // The guard puts the earlier value back on every way out, also when Check throws. Restoring
    // the old value rather than false keeps Reacting true for an outer ExecAfter when calls nest.
    const bool reacting = std::exchange(Reacting, true);
    auto restore = TyScopeGuard([this, reacting] { Reacting = reacting; });
    switch (EditorCMD->getCommand()) {
    // The character is already gone, so the tests see the new text. Outside attribute values a
    // list opens only where the name ends at the caret: left between b and c of the tag name "abc"
    // nothing opens, left after c and before ">" it does.
    case C::cmdDeleteLeftChar: {
        if (IsVisible())
            Exec(NewEditorCMD<C::cmdUpdateCodeCompletion>());
        else if (CyXMLCodeCompletionHelper::CursorIsWithinAttributeValue(Editor))
            Exec(NewEditorCMD<C::cmdShowCodeCompletion>());
        else if (IsSeparator(RightChar()) && CyXMLCodeCompletionHelper::CursorIsWithinElementOpenOrEntity(Editor))
            Exec(NewEditorCMD<C::cmdShowCodeCompletionAlternatives>());
        else if (IsAngle(RightChar()))
            Exec(NewEditorCMD<C::cmdShowCodeCompletionAlternatives>());
        break;
    }
    // Looks to the left instead, because the deletion took place on the right: with the caret
    // directly after "<" a list opens, after the first letter of the name none does. Attribute
    // values get no list of their own here.
    case C::cmdDeleteRightChar: {
        if (IsVisible())
            Exec(NewEditorCMD<C::cmdUpdateCodeCompletion>());
        else if (IsSeparator(LeftChar()) && CyXMLCodeCompletionHelper::CursorIsWithinElementOpenOrEntity(Editor))
            Exec(NewEditorCMD<C::cmdShowCodeCompletionAlternatives>());
        else if (IsAngle(LeftChar()))
            Exec(NewEditorCMD<C::cmdShowCodeCompletionAlternatives>());
        break;
    }
    case C::cmdText: {
        const QString &text = ParamsOf<C::cmdText>(EditorCMD).Text;
        if (text.isEmpty())
            break;
        // Only the first UTF-16 unit decides, however long the text is. The follow-up goes through
        // the interpreter the editor holds, while the deletions above call Exec on this object
        // directly.
        if (const Ref<IxEditorCMD> after = XMLCodeCompletion->getMapKeyExecAfter(text.at(0)))
            self->Exec(after);
        break;
    }
    default:
        break;
    }
    return EditorCMD;
}
