/*
 * Adapts the shared scenario editor to delimited text: CreateTable builds a table from the URL,
 * delimiter and encoding now chosen in the dialog. The row accessors tie the general row
 * properties to this page's own edit fields. GetImportCSVEditScenarioDialog hands out the one
 * instance.
 */
#include "Windows/Dialogs/ImportCSVEditScenarioDialog_y.h"
#include "Windows/Dialogs/DialogMadeOnce_y.h"

#include "Collections/ResourceStrings_y.h"
#include "Dialogs/TableCSV_y.h"
#include "Windows/Dialogs/Dialogs_xT.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
const ResourceString SCSVNoEncoding("ImportCSVEditScenarioDialog_y", "No encoding is selected.");
// QPointer turns null when the dialog is destroyed, so no dangling pointer is left behind.
QPointer<TyImportCSVEditScenarioDialog> ImportCSVEditScenarioDialog;
} // namespace

TyImportCSVEditScenarioDialog::TyImportCSVEditScenarioDialog(QWidget *Owner) : TyImportTableEditScenarioDialog(Owner) {
    setObjectName(QStringLiteral("ImportCSVEditScenarioDialog"));
    ResetTable();
}

Ref<IyTable> TyImportCSVEditScenarioDialog::CreateTable() {
    const Ref<IyEncoding> encoding = getEncoding();
    // Stops with a readable message before a null encoding can reach the table.
    if (!encoding)
        throw QuintleException(SCSVNoEncoding);
    return New<CyTableCSV>(getURL(), getDelimiter(), encoding, false);
}

int32_t TyImportCSVEditScenarioDialog::getRowContainingHeaders() {
    // The -1 here goes with the "-" in the setter, as row 0 goes with "1" below: code counts rows
    // from zero, the field from one.
    return GetRowField(getCSVRowContainingHeadersEditW(), -1);
}
void TyImportCSVEditScenarioDialog::setRowContainingHeaders(int32_t RowContainingHeaders) {
    SetRowField(getCSVRowContainingHeadersEditW(), RowContainingHeaders, QStringLiteral("-"));
}
int32_t TyImportCSVEditScenarioDialog::getRowDataStarts() { return GetRowField(getCSVRowDataStartsEditW(), 0); }
void TyImportCSVEditScenarioDialog::setRowDataStarts(int32_t RowDataStarts) {
    SetRowField(getCSVRowDataStartsEditW(), RowDataStarts, QStringLiteral("1"));
}
int32_t TyImportCSVEditScenarioDialog::getRowDataEnds() { return GetRowField(getCSVRowDataEndsEditW(), -1); }
void TyImportCSVEditScenarioDialog::setRowDataEnds(int32_t RowDataEnds) {
    SetRowField(getCSVRowDataEndsEditW(), RowDataEnds, QStringLiteral("-"));
}

TyImportCSVEditScenarioDialog *GetImportCSVEditScenarioDialog(TActionManagerW * /*ActionManager*/) {
    return FormMadeOnce(ImportCSVEditScenarioDialog, TyDialogKind::dkSizeable);
}
