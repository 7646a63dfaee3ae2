#pragma once
// The choose-file step of the CSV import.

#include "Windows/Dialogs/ImportTableChooseFileDialog_y.h"

class TyImportCSVChooseFileDialog : public TyImportTableChooseFileDialog {
    Q_OBJECT
public:
    explicit TyImportCSVChooseFileDialog(QWidget *Owner = nullptr);

    QString GetCaption() override;
    QString GetFilter() override;
    QString GetLabel() override;
    QString GetTitle() override;
    QString GetMemoryFileName() override;
    QString GetMemoryXPath() override;
};

// The one instance, made at the first call; the servers model is set at
// every call.
TyImportCSVChooseFileDialog *GetImportCSVChooseFileDialog(TActionManagerW *ActionManager, TyModel *ServersModel);
