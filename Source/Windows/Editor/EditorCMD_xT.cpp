#include "Windows/Editor/EditorCMD_xT.h"

#include "Collections/ResourceStrings_y.h"

static const ResourceString SCannotExecute("Editor_xT",
                                           "Cannot execute the command at this moment, please try again later.");

TyVariant ObjectVariant(const Ref<IxObject> &Object) { return QVariant::fromValue(Object); }

TxEditorCMD::TxEditorCMD(TxEditorCommand Command_, std::initializer_list<TyVariant> Params_)
    : Command(Command_), Params(Params_), Error(SCannotExecute) {}

TxEditorCMD::TxEditorCMD(TxEditorCommand Command_, std::vector<TyVariant> Params_)
    : Command(Command_), Params(std::move(Params_)), Error(SCannotExecute) {}

TyVariant TxEditorCMD::getParams(int32_t Index) {
    if (Index < 1 || size_t(Index) > Params.size())
        return TyVariant(0);
    return Params[size_t(Index) - 1];
}

Ref<IxEditorCMD> NewEditorCMD(TxEditorCommand Command, std::initializer_list<TyVariant> Params) {
    return New<TxEditorCMD>(Command, Params);
}

Ref<IxEditorCMD> TxEditorCMDInterpreterNIL::MapKeyDown(uint16_t, TShiftState) {
    return NewEditorCMD(TxEditorCommand::cmdNone);
}
Ref<IxEditorCMD> TxEditorCMDInterpreterNIL::MapKeyUp(uint16_t, TShiftState) {
    return NewEditorCMD(TxEditorCommand::cmdNone);
}
Ref<IxEditorCMD> TxEditorCMDInterpreterNIL::MapKeyPress(QChar, TShiftState) {
    return NewEditorCMD(TxEditorCommand::cmdNone);
}
