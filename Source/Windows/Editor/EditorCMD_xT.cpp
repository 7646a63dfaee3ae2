/*
 * Builds commands in the state of one not yet carried out, and implements the null interpreter,
 * which maps keys to a new cmdNone, hands commands back unchanged and counts the requests in Asks.
 */
#include "Windows/Editor/EditorCMD_xT.h"

#include "Collections/ResourceStrings_y.h"

static const ResourceString SCannotExecute("Editor_xT",
                                           "Cannot execute the command at this moment, please try again later.");

// A new command already reads as failed: Result is false and Error holds this text until a handler
// sets them.
TxEditorCMD::TxEditorCMD(TxEditorCommand Command_, TyEditorCMDParams Params_)
    : Command(Command_), Params(std::move(Params_)), Error(SCannotExecute) {}

Ref<IxEditorCMD> TxEditorCMDInterpreterNIL::MapKeyDown(uint16_t, TShiftState) {
    ++Asks.Map;
    return NewEditorCMD<TxEditorCommand::cmdNone>();
}
Ref<IxEditorCMD> TxEditorCMDInterpreterNIL::MapKeyUp(uint16_t, TShiftState) {
    ++Asks.Map;
    return NewEditorCMD<TxEditorCommand::cmdNone>();
}
Ref<IxEditorCMD> TxEditorCMDInterpreterNIL::MapKeyPress(QChar, TShiftState) {
    ++Asks.Map;
    return NewEditorCMD<TxEditorCommand::cmdNone>();
}
Ref<IxEditorCMD> TxEditorCMDInterpreterNIL::Exec(const Ref<IxEditorCMD> &EditorCMD) {
    ++Asks.Exec;
    return EditorCMD;
}
Ref<IxEditorCMD> TxEditorCMDInterpreterNIL::ExecAfter(const Ref<IxEditorCMD> &EditorCMD) {
    ++Asks.ExecAfter;
    return EditorCMD;
}
