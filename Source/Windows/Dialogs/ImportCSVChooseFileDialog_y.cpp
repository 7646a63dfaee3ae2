#include "Windows/Dialogs/ImportCSVChooseFileDialog_y.h"
#include "Windows/Dialogs/DialogMadeOnce_y.h"

#include "Collections/ResourceStrings_y.h"
#include "Windows/Dialogs/Dialogs_xT.h"
#include "Windows/Dialogs/FileFilter_y.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
const ResourceString SImportCSVCaption("ImportCSVChooseFileDialog_y", "Convert CSV to XML");
const ResourceString SImportCSVLabel("ImportCSVChooseFileDialog_y", "Choose a CSV file (path or url):");

QPointer<TyImportCSVChooseFileDialog> ImportCSVChooseFileDialog;
} // namespace

TyImportCSVChooseFileDialog::TyImportCSVChooseFileDialog(QWidget *Owner) : TyImportTableChooseFileDialog(Owner) {
    setObjectName(QStringLiteral("ImportCSVChooseFileDialog"));
}

QString TyImportCSVChooseFileDialog::GetCaption() { return SImportCSVCaption; }
QString TyImportCSVChooseFileDialog::GetFilter() { return CyFileFilter::GetFilter_ImportCSVChooseFileDialog(); }
QString TyImportCSVChooseFileDialog::GetLabel() { return SImportCSVLabel; }
QString TyImportCSVChooseFileDialog::GetTitle() { return SImportCSVCaption; }
QString TyImportCSVChooseFileDialog::GetMemoryFileName() { return QStringLiteral("CSV2XMLScenariosFiles.xml"); }
QString TyImportCSVChooseFileDialog::GetMemoryXPath() { return QStringLiteral("TN:csv_to_xml_scenarios_files"); }

TyImportCSVChooseFileDialog *GetImportCSVChooseFileDialog(TActionManagerW *ActionManager, TyModel *ServersModel) {
    TyImportCSVChooseFileDialog *Dialog = FormMadeOnce(ImportCSVChooseFileDialog, TyDialogKind::dkDialog,
                                                       [&](auto &D) { D.setActionManagerW(ActionManager); });
    Dialog->setServersModel(ServersModel);
    return Dialog;
}
