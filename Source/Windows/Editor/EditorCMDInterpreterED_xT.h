#pragma once
// The editing interpreter, the last of the chain: the keys of plain editing,
// and the commands that load, save, move the caret and selection, scroll,
// type, delete, undo and use the clipboard, each carried out by its handler
// in the command table (EditorCMDTable_xT.h).

#include "Controls/KeyCodes_y.h"
#include "Windows/Editor/EditorCMD_xT.h"

class TxEditor;

class TxEditorCMDInterpreterED : public TxObject, public virtual IxEditorCMDInterpreter {
public:
    explicit TxEditorCMDInterpreterED(TxEditor *Editor) : _Editor(Editor) {}
    Ref<IxEditorCMD> MapKeyDown(uint16_t CharCode, TShiftState Keys) override;
    Ref<IxEditorCMD> MapKeyUp(uint16_t CharCode, TShiftState Keys) override;
    Ref<IxEditorCMD> MapKeyPress(QChar Ch, TShiftState Keys) override;
    Ref<IxEditorCMD> Exec(const Ref<IxEditorCMD> &EditorCMD) override;
    Ref<IxEditorCMD> ExecAfter(const Ref<IxEditorCMD> &EditorCMD) override {
        ++Asks.ExecAfter;
        return EditorCMD;
    }

    TyEditorCMDInterpreterAsks Asks;

private:
    TxEditor *_Editor;
};
