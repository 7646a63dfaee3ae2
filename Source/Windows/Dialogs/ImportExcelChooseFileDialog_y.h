#pragma once
// The choose-file step of the workbook import.

#include "Windows/Dialogs/ImportTableChooseFileDialog_y.h"

class TyImportExcelChooseFileDialog : public TyImportTableChooseFileDialog {
    Q_OBJECT
public:
    explicit TyImportExcelChooseFileDialog(QWidget *Owner = nullptr);

    QString GetCaption() override;
    QString GetFilter() override;
    QString GetLabel() override;
    QString GetTitle() override;
    QString GetMemoryFileName() override;
    QString GetMemoryXPath() override;
};

// The one instance, made at the first call; the servers model is set at
// every call.
TyImportExcelChooseFileDialog *GetImportExcelChooseFileDialog(TActionManagerW *ActionManager, TyModel *ServersModel);
