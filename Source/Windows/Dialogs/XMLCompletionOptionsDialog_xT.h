#pragma once
// XML completion preferences. What completion adds can be chosen only while
// completion is on; learning the structure stays free.

#include "Windows/Dialogs/OptionsDialog_xT.h"

class TxXMLCompletionOptionsDialog : public TxOptionsDialog {
    Q_OBJECT
public:
    explicit TxXMLCompletionOptionsDialog(QWidget *Owner = nullptr);

    TCheckBoxW *XMLCompletionCB = nullptr;
    TCheckBoxW *AddClosingTagCB = nullptr;
    TCheckBoxW *AutoCloseTagCB = nullptr;
    TCheckBoxW *AddRequiredAttributesCB = nullptr;
    TCheckBoxW *AddRequiredElementsCB = nullptr;
    TCheckBoxW *LearnStructureCB = nullptr;
    TCheckBoxW *XPathCompletionCB = nullptr;
    TCheckBoxW *XSLTCompletionAddOutputNamespaceCB = nullptr;
    TCheckBoxW *XSLTCompletionAddDefaultNamespacesCB = nullptr;

protected:
    void UpdateControls() override;
};
