#pragma once
// Language preferences: the language of the program's texts.

#include "Windows/Dialogs/OptionsDialog_xT.h"

class TyLanguageOptionsDialog : public TxOptionsDialog {
    Q_OBJECT
public:
    explicit TyLanguageOptionsDialog(QWidget *Owner = nullptr);

    TComboBoxW *LanguagesCB = nullptr;
    TLabelW *LanguageLabel = nullptr;
};
