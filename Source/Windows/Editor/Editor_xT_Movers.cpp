// The editor's mover and its selection expander.
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Editor/Mover_xT.h"

// Creates the mover on first request and keeps it; UpdateMover must run again when the content
// turns binary or stops being so, or the old kind stays in use.
Ref<IxMover> TxEditor::getMover() {
    if (!_Mover)
        UpdateMover();
    return _Mover.as<IxMover>();
}

void TxEditor::UpdateMover() {
    if (getIsBinary())
        _Mover = New<TxMoverBinary>(this);
    else
        _Mover = New<TxMoverNoXML>(this);
}

Ref<IxSelectionExpander> TxEditor::getSelectionExpander() { return _SelectionExpander.as<IxSelectionExpander>(); }

void TxEditor::setSelectionExpander(const Ref<IxSelectionExpander> &Value) { _SelectionExpander = Value; }
