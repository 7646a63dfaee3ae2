/*
 * Carries out the completion commands for the editor and keeps the record of markup written for
 * the user in step with what is typed. Exec first settles the panic state and the written markup,
 * which may use up the command, and only then hands completion commands to the completion object.
 * ExecAfter turns inserted text into a follow-up command and sends it through the editor's own
 * interpreter.
 */
#include "Windows/Editor/EditorCMDInterpreterAC_xT.h"

#include "Services/Wait_y.h"
#include "XML/Filetype_y.h"
#include "XML/XMLPrefixMappings_y.h"

namespace {

using C = TxEditorCommand;

// Formatting and re-indenting still run while the tokenizer has given up on
// lines: they rebuild the text as a whole.
bool RunsInPanic(C Command) {
    return Command == C::cmdAutoCompleteFormatDocument || Command == C::cmdAutoCompleteSmartIndentDocument ||
           Command == C::cmdAutoCompleteSmartIndentSelectedLines;
}

// Null when the record is no CyFiletype or has no footprint; FormatDocument is handed that null as
// it stands.
Ref<IyXMLPrefixMappings> PrefixMappingsOf(TxEditor *Editor) {
    // Only XML documents have a footprint; asking another kind for it is a fault.
    const Ref<CyFiletype> filetype = Editor->getFiletypeRecord().as<CyFiletype>();
    const Ref<IyXMLFootprint> footprint = filetype ? filetype->getXMLFootprint() : nullptr;
    return footprint ? footprint->getXMLPrefixMappings() : nullptr;
}

// Commands after which markup written for the user is still where they
// type: typing itself, the completion list's own keys and the reactions.
bool KeepsWritten(C Command) {
    // Exec forgets the written markup after a command that is not listed, so a new command that
    // leaves the user typing at the same place has to be added here.
    switch (Command) {
    case C::cmdNone:
    case C::cmdText:
    case C::cmdExecCodeCompletion:
    case C::cmdShowCodeCompletion:
    case C::cmdShowCodeCompletionAlternatives:
    case C::cmdUpdateCodeCompletion:
    case C::cmdHideCodeCompletion:
    case C::cmdSkipPrefixCodeCompletion:
    case C::cmdCascadeCodeCompletion:
    case C::cmdSelectHomeCodeCompletion:
    case C::cmdSelectEndCodeCompletion:
    case C::cmdSelectPrevCodeCompletion:
    case C::cmdSelectNextCodeCompletion:
    case C::cmdSelectPageUpCodeCompletion:
    case C::cmdSelectPageDownCodeCompletion:
    case C::cmdDeleteLeftChar:
    case C::cmdAutoCompleteSmartBeginTag:
    case C::cmdAutoCompleteSmartEndTag:
    case C::cmdAutoCompleteSmartNewline:
        return true;
    default:
        return false;
    }
}

} // namespace

TxEditorCMDInterpreterAC::TxEditorCMDInterpreterAC(TxEditor *Editor, const Ref<IxXMLAutoCompletion> &XMLAutoCompletion)
    : Editor(Editor), XMLAutoCompletion(XMLAutoCompletion) {}

Ref<IxEditorCMD> TxEditorCMDInterpreterAC::MapKeyDown(uint16_t, TShiftState) {
    ++Asks.Map;
    return NewEditorCMD<C::cmdNone>();
}
Ref<IxEditorCMD> TxEditorCMDInterpreterAC::MapKeyUp(uint16_t, TShiftState) {
    ++Asks.Map;
    return NewEditorCMD<C::cmdNone>();
}
// TypeOver gets false here and true once the command reaches Exec, where a yes ends the key
// without inserting it. The true in the command marks the text as typed, which Exec requires
// before it tries.
Ref<IxEditorCMD> TxEditorCMDInterpreterAC::MapKeyPress(QChar Ch, TShiftState) {
    ++Asks.Map;
    // A key that goes over written markup is typed, even where an open list
    // would take it as its choice.
    if (Editor && !Editor->getPanic() && Editor->getWrittenMarkup().TypeOver(Ch, false))
        return NewEditorCMD<C::cmdText>({QString(Ch), true});
    return NewEditorCMD<C::cmdNone>();
}

// Answers cmdNone when the written markup used up the key: a character that went over it, or a
// backspace that took back a dropped key and so deletes nothing more. Otherwise the given command
// comes back, carrying the result of formatting or re-indenting.
Ref<IxEditorCMD> TxEditorCMDInterpreterAC::Exec(const Ref<IxEditorCMD> &EditorCMD) {
    ++Asks.Exec;
    const C command = EditorCMD->getCommand();
    // The written markup is forgotten in panic even for the commands that go on to run; the others
    // are answered untouched.
    if (Editor->getPanic()) {
        Editor->getWrittenMarkup().ForgetWritten();
        if (!RunsInPanic(command))
            return EditorCMD;
    }
    if (command == C::cmdText) {
        const TyCMDText &p = ParamsOf<C::cmdText>(EditorCMD);
        // Size counts UTF-16 units: a typed quote is one and can go over written markup, while an
        // emoji of two units makes it forgotten, as does text not marked as typed.
        if (!p.Typed || p.Text.size() != 1)
            Editor->getWrittenMarkup().ForgetWritten();
        else if (Editor->getWrittenMarkup().TypeOver(p.Text.at(0), true))
            // Nothing is inserted, nor does anything react to it.
            return NewEditorCMD<C::cmdNone>();
    } else if (command == C::cmdDeleteLeftChar && Editor->getWrittenMarkup().TakeBackDroppedKey())
        return NewEditorCMD<C::cmdNone>();
    else if (!KeepsWritten(command))
        Editor->getWrittenMarkup().ForgetWritten();
    switch (command) {
    case C::cmdAutoCompleteSmartBeginTag:
        XMLAutoCompletion->SmartBeginTag();
        break;
    case C::cmdAutoCompleteSmartEndTag:
        XMLAutoCompletion->SmartEndTag();
        break;
    case C::cmdAutoCompleteSmartNewline:
        XMLAutoCompletion->SmartNewline();
        break;
    case C::cmdAutoCompleteFormatDocument: {
        TyWaitScope wait;
        const TyCMDFormatDocument &p = ParamsOf<C::cmdAutoCompleteFormatDocument>(EditorCMD);
        bool changed = false;
        QString error;
        XMLAutoCompletion->FormatDocument(p.CheckXML, Editor->getIndentation(), Editor->getNL(), p.XMLFormattingOptions,
                                          Editor->getXMLFormattingTextDefault(), Editor->getXMLFormattingTextPreserve(),
                                          Editor->getXMLLayoutOptions(), PrefixMappingsOf(Editor), changed, error);
        // A failure is not thrown but travels on the command, next to whether the text changed, so
        // whoever sent the command has to read it there.
        EditorCMD->setError(error);
        EditorCMD->setResult(changed);
        break;
    }
    case C::cmdAutoCompleteSmartIndentDocument: {
        TyWaitScope wait;
        EditorCMD->setResult(XMLAutoCompletion->SmartIndentDocument(Editor->getIndentation()));
        break;
    }
    case C::cmdAutoCompleteSmartIndentSelectedLines: {
        TyWaitScope wait;
        EditorCMD->setResult(
            XMLAutoCompletion->SmartIndentLines(Editor->getIndentation(), Editor->getLineMin(), Editor->getLineMax()));
        break;
    }
    default:
        break;
    }
    return EditorCMD;
}

Ref<IxEditorCMD> TxEditorCMDInterpreterAC::ExecAfter(const Ref<IxEditorCMD> &EditorCMD) {
    ++Asks.ExecAfter;
    if (EditorCMD->getCommand() != C::cmdText)
        return EditorCMD;
    const QString &text = ParamsOf<C::cmdText>(EditorCMD).Text;
    if (text.isEmpty())
        return EditorCMD;
    // Through the editor's own AC so that the panic filter applies.
    if (const Ref<IxEditorCMD> after = XMLAutoCompletion->getMapKeyExecAfter(text))
        Editor->getEditorCMDInterpreterAC()->Exec(after);
    // The follow-up's own answer is dropped; the caller gets the text's command back.
    return EditorCMD;
}
