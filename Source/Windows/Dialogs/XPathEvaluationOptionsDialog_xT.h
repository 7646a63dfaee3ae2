#pragma once
// XPath evaluation preferences: the processor of each XPath version, the
// version used, and the prefix that stands for the default namespace, which
// OK needs.

#include "Windows/Dialogs/OptionsDialog_xT.h"

class TEditW;

class TxXPathEvaluationOptionsDialog : public TxOptionsDialog {
    Q_OBJECT
public:
    explicit TxXPathEvaluationOptionsDialog(QWidget *Owner = nullptr);

    TComboBoxW *XPath10ProcessorCB = nullptr;
    TComboBoxW *XPath20ProcessorCB = nullptr;
    TComboBoxW *XPath31ProcessorCB = nullptr;
    TComboBoxW *XPathVersionCB = nullptr;
    TEditW *PrefixForDefaultNamespace = nullptr;
    TLabelW *XPath10ProcessorLabel = nullptr;
    TLabelW *XPath20ProcessorLabel = nullptr;
    TLabelW *XPath31ProcessorLabel = nullptr;
    TLabelW *XPathVersionLabel = nullptr;
    TLabelW *PrefixForDefaultNamespaceLabel = nullptr;
};
