#pragma once
// The edit-scenario dialog of the workbook import: its page holds the
// worksheet and the row fields.

#include "Windows/Dialogs/ImportTableEditScenarioDialog_y.h"

class TActionManagerW;

class TyImportExcelEditScenarioDialog : public TyImportTableEditScenarioDialog {
    Q_OBJECT
public:
    explicit TyImportExcelEditScenarioDialog(QWidget *Owner = nullptr);

    Ref<IyTable> CreateTable() override;
    int32_t GetActivePageIndex() override { return 1; }
    int32_t getRowContainingHeaders() override;
    void setRowContainingHeaders(int32_t RowContainingHeaders) override;
    int32_t getRowDataStarts() override;
    void setRowDataStarts(int32_t RowDataStarts) override;
    int32_t getRowDataEnds() override;
    void setRowDataEnds(int32_t RowDataEnds) override;
};

// The one instance, made at the first call.
TyImportExcelEditScenarioDialog *GetImportExcelEditScenarioDialog(TActionManagerW *ActionManager);
