#pragma once
// General preferences: what happens when the program starts.

#include "Windows/Dialogs/OptionsDialog_xT.h"

class TxGeneralOptionsDialog : public TxOptionsDialog {
    Q_OBJECT
public:
    explicit TxGeneralOptionsDialog(QWidget *Owner = nullptr);
    // Names the program in the label, then runs the dialog.
    int ShowModal() override;

    TLabelW *StartupLabel = nullptr;
    TCheckBoxW *CheckForUpdatesOnStartupCB = nullptr;
    TCheckBoxW *ReopenDocumentsOnStartupCB = nullptr;
};
