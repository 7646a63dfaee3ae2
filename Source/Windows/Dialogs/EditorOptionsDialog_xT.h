#pragma once
// Editor preferences: margin, folding, wrap, whitespace, undo, the element
// navigator and validation as the user types. Line numbers and folding live
// in the margin, so they can be changed only while it is shown.

#include "Windows/Dialogs/OptionsDialog_xT.h"

class TxEditorOptionsDialog : public TxOptionsDialog {
    Q_OBJECT
public:
    explicit TxEditorOptionsDialog(QWidget *Owner = nullptr);

    TCheckBoxW *ShowLineNumbersCB = nullptr;
    TCheckBoxW *ShowWhitespaceCB = nullptr;
    TCheckBoxW *TextWrapCB = nullptr;
    TCheckBoxW *ShowMarginCB = nullptr;
    TCheckBoxW *ShowIndentGuideCB = nullptr;
    TCheckBoxW *BlockUndoRedoCB = nullptr;
    TCheckBoxW *FoldingCB = nullptr;
    TCheckBoxW *XMLElementNavigatorVisibleCB = nullptr;
    TCheckBoxW *AutomaticValidationCB = nullptr;

protected:
    void UpdateControls() override;
};
