#include "Windows/Editor/EditorCMD_xT.h"

#include "Collections/ResourceStrings_y.h"

static const ResourceString SCannotExecute("Editor_xT",
                                           "Cannot execute the command at this moment, please try again later.");

TxEditorCMD::TxEditorCMD(TxEditorCommand Command_, TyEditorCMDParams Params_)
    : Command(Command_), Params(std::move(Params_)), Error(SCannotExecute) {}

Ref<IxEditorCMD> TxEditorCMDInterpreterNIL::MapKeyDown(uint16_t, TShiftState) {
    return NewEditorCMD<TxEditorCommand::cmdNone>();
}
Ref<IxEditorCMD> TxEditorCMDInterpreterNIL::MapKeyUp(uint16_t, TShiftState) {
    return NewEditorCMD<TxEditorCommand::cmdNone>();
}
Ref<IxEditorCMD> TxEditorCMDInterpreterNIL::MapKeyPress(QChar, TShiftState) {
    return NewEditorCMD<TxEditorCommand::cmdNone>();
}
