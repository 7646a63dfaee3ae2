// Indentation changes, formatting, smart indentation and snippets.
#include "Collections/Fast/FastList_y.h"
#include "Services/Wait_y.h"
#include "Text/E2U_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/Filetype_y.h"

namespace {
// Runs the editor's indentation, formatting and snippet requests and answers whether each is
// available. Indent changes go to the markup document, with single strings first wrapped as lists
// of one entry by OneLine. Formatting and smart indenting are built as commands and run through
// Exec, and their outcome is read from the command object afterwards. Snippets are inserted
// through ReplaceSelection. The getCan queries decide from the file type record, with the
// read-only or panic state.
Ref<IyFastStringList> OneLine(const QString &Text) {
    const Ref<CyFastStringList> list = New<CyFastStringList>();
    list->InsertAtEnd(Text);
    return list;
}
} // namespace

int32_t TxEditor::ChangeIndent(int32_t Line, const Ref<IyFastStringList> &Source, const Ref<IyFastStringList> &Target) {
    return _MarkupDocument->ChangeIndent__2__(Line, Source, Target);
}

int32_t TxEditor::ChangeIndent(int32_t Line, const QString &Source, const QString &Target) {
    return ChangeIndent(Line, OneLine(Source), OneLine(Target));
}

bool TxEditor::FormatDocument(bool CheckXML, bool &Changed, QString &Error) {
    return FormatDocument(CheckXML, Options().XMLFormattingOptions, Changed, Error);
}

// Changed and the return value are independent: the first is the command's result, the second says
// only that the command left no error text. The overload above supplies the formatting options
// from Options().
bool TxEditor::FormatDocument(bool CheckXML, TyXMLFormattingOptions XMLFormattingOptions, bool &Changed,
                              QString &Error) {
    TyWaitScope wait;
    // The reference is kept because the same object carries the outcome: getResult and getError
    // mean something only after Exec has run it.
    const Ref<IxEditorCMD> cmd = NewEditorCMD<TxEditorCommand::cmdAutoCompleteFormatDocument>(
        {CheckXML, XMLFormattingOptions});
    Exec(cmd);
    // Every line may have changed.
    _Layout->getWrapInfoCache()->Clear();
    Changed = cmd->getResult();
    Error = cmd->getError();
    return Error.isEmpty();
}

void TxEditor::SmartIndentDocument(bool &Changed) {
    const Ref<IxEditorCMD> cmd = NewEditorCMD<TxEditorCommand::cmdAutoCompleteSmartIndentDocument>();
    Exec(cmd);
    Changed = cmd->getResult();
}

void TxEditor::SmartIndentSelectedLines(bool &Changed) {
    const Ref<IxEditorCMD> cmd = NewEditorCMD<TxEditorCommand::cmdAutoCompleteSmartIndentSelectedLines>();
    Exec(cmd);
    Changed = cmd->getResult();
}

// A '|' in the snippet marks where the selection or the caret belongs. Unescaping comes before the
// split, so the parts are final text, and a '|' inside the selected text is not taken for a mark.
void TxEditor::Snippet(const QString &SnippetText) {
    setFocus();
    const QStringList parts =
        CyE2U::Unescape(SnippetText, TyE2UEscapeType::etWhitespace, getNL()).split(QLatin1Char('|'));
    // One undo step for the whole insertion.
    TyEditorBlockUpdateScope block(this, {TxEditorBlockUpdate::BlockUpdateUndoRedo});
    if (parts.size() == 1) {
        ReplaceSelection(parts[0], false);
    } else if (parts.size() == 2) {
        if (!getSelectedTextIsEmpty()) {
            // With "<b>|</b>" and "x" selected, the selection is replaced by "<b>x</b>".
            ReplaceSelection(parts[0] + getSelectedText() + parts[1], false);
        } else {
            // The caret's place is saved first, because the second part is inserted before the
            // first. With "<b>|</b>" at column 5, "</b>" goes in at 5, the caret returns to 5, and
            // "<b>" goes in ahead of it, giving "<b></b>".
            const int32_t c = getLinepos(), l = getLine();
            ReplaceSelection(parts[1], false);
            Exec(NewEditorCMD<TxEditorCommand::cmdMoveCaretTo>({c, l, false, true}));
            ReplaceSelection(parts[0], false);
        }
    }
    block.Done();
}

bool TxEditor::getCanFormatDocument() {
    const Ref<IyFiletype> filetype = getFiletypeRecord();
    // The record can be null, so it is tested before its ID is read.
    return !getIsReadOnly() && filetype &&
           (filetype->getID() == TyFiletypeID::idJSON || filetype->getID() == TyFiletypeID::idXML);
}

// Narrower than getCanFormatDocument: JSON can be formatted but not smart indented.
bool TxEditor::getCanSmartIndentDocument() {
    const Ref<IyFiletype> filetype = getFiletypeRecord();
    return !getIsReadOnly() && filetype && filetype->getID() == TyFiletypeID::idXML;
}

bool TxEditor::getCanSmartIndentSelectedLines() { return getCanSmartIndentDocument(); }

// Unlike the queries above, this does not look at the read-only state; a missing file type record
// or panic rules validation out.
bool TxEditor::getCanAutomaticValidate() {
    const Ref<IyFiletype> filetype = getFiletypeRecord();
    if (!filetype || getPanic())
        return false;
    switch (filetype->getID()) {
    case TyFiletypeID::idDTD:
    case TyFiletypeID::idJSON:
    case TyFiletypeID::idRelaxNCSchema:
    case TyFiletypeID::idXML:
        return true;
    default:
        return false;
    }
}
