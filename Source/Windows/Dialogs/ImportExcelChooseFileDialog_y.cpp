/*
 * Supplies the texts, file filter and history location that turn the shared choose-file dialog
 * into the Excel one. The inherited code asks for the caption, label and history when it is shown,
 * and for the title and filter when a picker opens.
 */
#include "Windows/Dialogs/ImportExcelChooseFileDialog_y.h"
#include "Windows/Dialogs/DialogMadeOnce_y.h"

#include "Collections/ResourceStrings_y.h"
#include "Windows/Dialogs/Dialogs_xT.h"
#include "Windows/Dialogs/FileFilter_y.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
const ResourceString SImportExcelCaption("ImportExcelChooseFileDialog_y", "Convert Excel to XML");
const ResourceString SImportExcelLabel("ImportExcelChooseFileDialog_y", "Choose an Excel file (path or url):");

QPointer<TyImportExcelChooseFileDialog> ImportExcelChooseFileDialog;
} // namespace

TyImportExcelChooseFileDialog::TyImportExcelChooseFileDialog(QWidget *Owner) : TyImportTableChooseFileDialog(Owner) {
    setObjectName(QStringLiteral("ImportExcelChooseFileDialog"));
}

QString TyImportExcelChooseFileDialog::GetCaption() { return SImportExcelCaption; }
QString TyImportExcelChooseFileDialog::GetFilter() { return CyFileFilter::GetFilter_ImportExcelChooseFileDialog(); }
QString TyImportExcelChooseFileDialog::GetLabel() { return SImportExcelLabel; }
QString TyImportExcelChooseFileDialog::GetTitle() { return SImportExcelCaption; }
// The choose-scenario dialog returns the same file name and XPath, so both steps share one history
// of files and their scenario IDs. Change them together.
QString TyImportExcelChooseFileDialog::GetMemoryFileName() { return QStringLiteral("Excel2XMLScenariosFiles.xml"); }
QString TyImportExcelChooseFileDialog::GetMemoryXPath() { return QStringLiteral("TN:excel_to_xml_scenarios_files"); }

TyImportExcelChooseFileDialog *GetImportExcelChooseFileDialog(TActionManagerW *ActionManager, TyModel *ServersModel) {
    TyImportExcelChooseFileDialog *Dialog = FormMadeOnce(ImportExcelChooseFileDialog, TyDialogKind::dkDialog,
                                                         [&](auto &D) { D.setActionManagerW(ActionManager); });
    // The dialog outlives the call, so without this a model from an earlier caller would stay in
    // use.
    Dialog->setServersModel(ServersModel);
    return Dialog;
}
