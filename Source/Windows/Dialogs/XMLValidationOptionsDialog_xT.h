#pragma once
// XML validation preferences: the processors that check well-formedness,
// XML Schema and Schematron.

#include "Windows/Dialogs/OptionsDialog_xT.h"

class TxXMLValidationOptionsDialog : public TxOptionsDialog {
    Q_OBJECT
public:
    explicit TxXMLValidationOptionsDialog(QWidget *Owner = nullptr);

    TComboBoxW *XMLProcessorComboBox = nullptr;
    TComboBoxW *XMLSchemaProcessorComboBox = nullptr;
    TComboBoxW *SchematronComboBox = nullptr;
    TLabelW *XMLProcessorLabel = nullptr;
    TLabelW *XMLSchemaProcessorLabel = nullptr;
    TLabelW *SchematronLabel = nullptr;
};
