#pragma once
// The code-completion interpreter of the editor's command chain: an open
// completion list takes its keys first, and typing opens, refilters or
// closes the list.

#include "Windows/Editor/XMLCompletion_y.h"

class TxEditorCMDInterpreterCC : public TxObject, public virtual IxEditorCMDInterpreter {
public:
    // The editor outlives this object; the completion object is kept.
    TxEditorCMDInterpreterCC(TxEditor *Editor, const Ref<IxXMLCodeCompletion> &XMLCodeCompletion);
    Ref<IxEditorCMD> MapKeyDown(uint16_t CharCode, TShiftState Keys) override;
    Ref<IxEditorCMD> MapKeyUp(uint16_t CharCode, TShiftState Keys) override;
    Ref<IxEditorCMD> MapKeyPress(QChar Ch, TShiftState Keys) override;
    Ref<IxEditorCMD> Exec(const Ref<IxEditorCMD> &EditorCMD) override;
    Ref<IxEditorCMD> ExecAfter(const Ref<IxEditorCMD> &EditorCMD) override;

    TxEditor *getEditor() const { return Editor; }
    Ref<IxXMLCodeCompletion> getXMLCodeCompletion() const { return XMLCodeCompletion; }

    TyEditorCMDInterpreterAsks Asks;

private:
    // Raises with the completion's reason when it gives one.
    static void Check(bool OK, const QString &Error);
    bool IsVisible();
    // The characters left and right of the caret; 0 where there is none.
    QChar LeftChar();
    QChar RightChar();
    QChar CharAt(int32_t C);

    TxEditor *Editor;
    Ref<IxXMLCodeCompletion> XMLCodeCompletion;
    // The open list was asked for (Ctrl+Space), not opened by a reaction to
    // typing or by a choice: Return and Tab then choose from it at once.
    bool Asked = false;
    // Inside the after-pass, whose lists open by themselves.
    bool Reacting = false;
};
