#pragma once
// The choose-scenario step of the workbook import, over the workbook
// scenario store.

#include "Dialogs/ImportExcelScenarios_y.h"
#include "Windows/Dialogs/ImportTableChooseScenarioDialog_y.h"

class TyImportExcelChooseScenarioDialog : public TyImportTableChooseScenarioDialog {
    Q_OBJECT
public:
    // Over the process-wide store, or Scenarios (tests).
    explicit TyImportExcelChooseScenarioDialog(QWidget *Owner = nullptr,
                                               const Ref<IyImportTableScenarios> &Scenarios = nullptr);

    Ref<IyTableWriter> CreateTableWriter(int32_t MaxRowCount) override;
    void DeleteScenario(const Ref<IyImportTableScenario> &Scenario) override;
    Ref<IyImportTableScenario> EditScenario(const Ref<IyImportTableScenario> &Scenario) override;
    QString GetCaption() override;
    Ref<IyImportTableScenarios> GetScenarios() override;
    QString GetMemoryFileName() override;
    QString GetMemoryXPath() override;

private:
    Ref<IyImportTableScenarios> _Scenarios;
};

// The one instance, made at the first call.
TyImportExcelChooseScenarioDialog *GetImportExcelChooseScenarioDialog(TActionManagerW *ActionManager);
