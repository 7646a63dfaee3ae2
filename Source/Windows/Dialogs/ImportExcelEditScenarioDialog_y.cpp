/*
 * Adapts the shared scenario editor to workbooks: CreateTable opens the chosen worksheet of the
 * current URL, and the row accessors map the general row properties to the Excel page's edit
 * fields. The choose-scenario dialog fills those fields, shows the dialog and reads them back.
 */
#include "Windows/Dialogs/ImportExcelEditScenarioDialog_y.h"
#include "Windows/Dialogs/DialogMadeOnce_y.h"

#include "Dialogs/TableExcel_y.h"
#include "Windows/Dialogs/Dialogs_xT.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
QPointer<TyImportExcelEditScenarioDialog> ImportExcelEditScenarioDialog;
} // namespace

TyImportExcelEditScenarioDialog::TyImportExcelEditScenarioDialog(QWidget *Owner)
    : TyImportTableEditScenarioDialog(Owner) {
    setObjectName(QStringLiteral("ImportExcelEditScenarioDialog"));
    // Called in this constructor, where virtual calls reach this class's overrides; from the base
    // constructor they would not.
    ResetTable();
}

Ref<IyTable> TyImportExcelEditScenarioDialog::CreateTable() {
    // URL and worksheet are read at the time of the call, so the table matches what is selected
    // then.
    return New<CyTableExcel>(getURL(), getWorksheet(), false);
}

int32_t TyImportExcelEditScenarioDialog::getRowContainingHeaders() {
    return GetRowField(getExcelRowContainingHeadersEditW(), -1);
}
void TyImportExcelEditScenarioDialog::setRowContainingHeaders(int32_t RowContainingHeaders) {
    SetRowField(getExcelRowContainingHeadersEditW(), RowContainingHeaders, QStringLiteral("-"));
}
int32_t TyImportExcelEditScenarioDialog::getRowDataStarts() { return GetRowField(getExcelRowDataStartsEditW(), 0); }
void TyImportExcelEditScenarioDialog::setRowDataStarts(int32_t RowDataStarts) {
    // Row 0 goes with the text "1", while -1 goes with "-" in the two other setters.
    SetRowField(getExcelRowDataStartsEditW(), RowDataStarts, QStringLiteral("1"));
}
int32_t TyImportExcelEditScenarioDialog::getRowDataEnds() { return GetRowField(getExcelRowDataEndsEditW(), -1); }
void TyImportExcelEditScenarioDialog::setRowDataEnds(int32_t RowDataEnds) {
    SetRowField(getExcelRowDataEndsEditW(), RowDataEnds, QStringLiteral("-"));
}

TyImportExcelEditScenarioDialog *GetImportExcelEditScenarioDialog(TActionManagerW * /*ActionManager*/) {
    return FormMadeOnce(ImportExcelEditScenarioDialog, TyDialogKind::dkSizeable);
}
