#pragma once
// XSLT transformation preferences: the processor of each XSLT version.

#include "Windows/Dialogs/OptionsDialog_xT.h"

class TxXSLTTransformationOptionsDialog : public TxOptionsDialog {
    Q_OBJECT
public:
    explicit TxXSLTTransformationOptionsDialog(QWidget *Owner = nullptr);

    // The processors of XSLT 1.0, 2.0 and 3.0.
    TComboBoxW *ComboBoxW1 = nullptr;
    TComboBoxW *ComboBoxW2 = nullptr;
    TComboBoxW *ComboBoxW3 = nullptr;
    TLabelW *LabelW1 = nullptr;
    TLabelW *LabelW2 = nullptr;
    TLabelW *LabelW3 = nullptr;
};
