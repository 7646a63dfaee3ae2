#pragma once
// Workspace preferences: the toolbar, its icon size and the status bar.

#include "Windows/Dialogs/OptionsDialog_xT.h"

class TxWorkspaceOptionsDialog : public TxOptionsDialog {
    Q_OBJECT
public:
    explicit TxWorkspaceOptionsDialog(QWidget *Owner = nullptr);

    TCheckBoxW *ToolbarVisibleCB = nullptr;
    TCheckBoxW *LargeToolbarIconsCB = nullptr;
    TCheckBoxW *StatusBarVisibleCB = nullptr;
};
