// What the editor tells the window around it about keys, and the input
// method about the text at the caret.
#include "Windows/Editor/Editor_xT.h"

#include "Windows/Editor/EditorCMD_xT.h"

#include <algorithm>
#include <utility>

bool TxEditor::WantsKey(uint16_t CharCode, TShiftState Keys) {
    Ref<IxEditorCMD> cmd = MapKeyDown(CharCode, Keys);
    const TxEditorCommand command = cmd->getCommand();
    const bool wants = command != TxEditorCommand::cmdNone && command != TxEditorCommand::cmdUnknown;
    // The key's press comes next and executes this answer: the interpreters
    // are not asked again.
    _WantedKey = wants ? TyEditorWantedKey{CharCode, Keys, std::move(cmd)} : TyEditorWantedKey{};
    return wants;
}

Ref<IxEditorCMD> TyEditorWantedKey::Take(uint16_t ForCharCode, TShiftState ForKeys) {
    TyEditorWantedKey wanted = std::exchange(*this, TyEditorWantedKey{});
    return wanted.CMD && wanted.CharCode == ForCharCode && wanted.Keys == ForKeys ? wanted.CMD : nullptr;
}

TxInputMethodState TxEditor::getInputMethodState() {
    TxInputMethodState state;
    try {
        const TRect caret = getDCaret();
        const TyRect r = getCanvas()->Canvas2Window(TyRect{caret.Left, caret.Top, caret.Right + 1, caret.Bottom});
        state.CaretRect = QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
    } catch (...) {
        // A layout not yet renewed has no cell to measure: the input method
        // gets an empty rectangle, as for a window without text.
    }
    const int32_t line = getLine1();
    const Ref<IxTextListRD> list = getTextList();
    if (line < 1 || line > list->getCount())
        return state;
    const TyTextUTF16 &text = list->getItems(line)->TextUTF16;
    state.Line = text.getAsString();
    state.CaretPos = std::clamp(getLinepos1() - 1, 0, text.Count);
    const int32_t anchorLine = getLine2();
    state.AnchorPos = anchorLine < line   ? 0
                      : anchorLine > line ? text.Count
                                          : std::clamp(getLinepos2() - 1, 0, text.Count);
    return state;
}
