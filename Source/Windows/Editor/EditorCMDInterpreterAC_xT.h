#pragma once
// The auto-completion interpreter of the editor's command chain: smart tags
// and new lines after typed text, formatting and re-indenting. It takes no
// keys.

#include "Windows/Editor/XMLCompletion_y.h"

class TxEditorCMDInterpreterAC : public TxObject, public virtual IxEditorCMDInterpreter {
public:
    // The editor outlives this object; the completion object is kept.
    TxEditorCMDInterpreterAC(TxEditor *Editor, const Ref<IxXMLAutoCompletion> &XMLAutoCompletion);
    Ref<IxEditorCMD> MapKeyDown(uint16_t CharCode, TShiftState Keys) override;
    Ref<IxEditorCMD> MapKeyUp(uint16_t CharCode, TShiftState Keys) override;
    Ref<IxEditorCMD> MapKeyPress(QChar Ch, TShiftState Keys) override;
    Ref<IxEditorCMD> Exec(const Ref<IxEditorCMD> &EditorCMD) override;
    Ref<IxEditorCMD> ExecAfter(const Ref<IxEditorCMD> &EditorCMD) override;

    TxEditor *getEditor() const { return Editor; }
    Ref<IxXMLAutoCompletion> getXMLAutoCompletion() const { return XMLAutoCompletion; }

    TyEditorCMDInterpreterAsks Asks;

private:
    TxEditor *Editor;
    Ref<IxXMLAutoCompletion> XMLAutoCompletion;
};
