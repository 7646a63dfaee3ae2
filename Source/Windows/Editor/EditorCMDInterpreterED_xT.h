#pragma once
// The editing interpreter, the last of the chain: the keys of plain editing
// and the commands that load, save, move the caret and selection, scroll,
// type, delete, undo and use the clipboard.

#include "Windows/Editor/EditorCMD_xT.h"

class TxEditor;

// Virtual-key codes of the keys the editor maps.
enum : uint16_t {
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_CONTROL = 0x11
};

class TxEditorCMDInterpreterED : public TxObject, public virtual IxEditorCMDInterpreter {
public:
    explicit TxEditorCMDInterpreterED(TxEditor *Editor) : _Editor(Editor) {}
    Ref<IxEditorCMD> MapKeyDown(uint16_t CharCode, TShiftState Keys) override;
    Ref<IxEditorCMD> MapKeyUp(uint16_t CharCode, TShiftState Keys) override;
    Ref<IxEditorCMD> MapKeyPress(QChar Ch, TShiftState Keys) override;
    Ref<IxEditorCMD> Exec(const Ref<IxEditorCMD> &EditorCMD) override;
    Ref<IxEditorCMD> ExecAfter(const Ref<IxEditorCMD> &EditorCMD) override { return EditorCMD; }

private:
    void MoveCaretRows(int32_t Count, bool Select);
    TxEditor *_Editor;
};
