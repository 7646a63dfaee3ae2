/*
 * Runs the scenario step of the Excel conversion: it supplies the scenario store, the table writer
 * for the preview and the editing of one scenario. The inherited dialog calls these overrides as
 * the user selects, adds, edits or deletes. EditScenario fills the shared edit dialog from the
 * workbook and the scenario, shows it, and copies the fields back after OK.
 */
#include "Windows/Dialogs/ImportExcelChooseScenarioDialog_y.h"
#include "Windows/Dialogs/DialogMadeOnce_y.h"

#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Controls/ButtonsW_y.h"
#include "Controls/ComboBoxW_y.h"
#include "Controls/EditW_y.h"
#include "Dialogs/Excel_y.h"
#include "Dialogs/ImportExcel_y.h"
#include "Windows/Dialogs/Dialogs_xT.h"
#include "Windows/Dialogs/ImportExcelEditScenarioDialog_y.h"
#include "Windows/Dialogs/XMLTemplateEditor_y.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
const ResourceString SExcelChooseScenarioCaption("ImportExcelChooseScenarioDialog_y", "Convert Excel to XML");
const ResourceString SExcelUntitledScenario("ImportExcelChooseScenarioDialog_y", "Untitled Excel to XML Scenario");

QPointer<TyImportExcelChooseScenarioDialog> ImportExcelChooseScenarioDialog;
} // namespace

TyImportExcelChooseScenarioDialog::TyImportExcelChooseScenarioDialog(QWidget *Owner,
                                                                     const Ref<IyImportTableScenarios> &Scenarios)
    : TyImportTableChooseScenarioDialog(Owner), _Scenarios(Scenarios) {
    setObjectName(QStringLiteral("ImportExcelChooseScenarioDialog"));
}

Ref<IyImportTableScenarios> TyImportExcelChooseScenarioDialog::GetScenarios() {
    return _Scenarios ? _Scenarios : ImportExcelScenarios();
}

Ref<IyTableWriter> TyImportExcelChooseScenarioDialog::CreateTableWriter(int32_t MaxRowCount) {
    const Ref<IyImportTableScenario> current = GetCurrentScenario();
    // With no scenario selected the writer is made with a null one, because the preview also runs
    // in that state.
    return CreateExcelTableWriter(current ? current.as<IyImportExcelScenario>() : nullptr, getURL(), MaxRowCount,
                                  false);
}

void TyImportExcelChooseScenarioDialog::DeleteScenario(const Ref<IyImportTableScenario> &Scenario) {
    GetScenarios()->DeleteScenario(Scenario);
}

QString TyImportExcelChooseScenarioDialog::GetCaption() { return SExcelChooseScenarioCaption; }
// History shared with the choose-file step: that dialog stores the file, and this one looks up and
// updates the scenario ID beside it.
QString TyImportExcelChooseScenarioDialog::GetMemoryFileName() { return QStringLiteral("Excel2XMLScenariosFiles.xml"); }
QString TyImportExcelChooseScenarioDialog::GetMemoryXPath() {
    return QStringLiteral("TN:excel_to_xml_scenarios_files");
}

// A null Scenario means a new one. The result is the scenario with the edited values, or null when
// the user cancels or the object is not an Excel scenario; the callers refresh their list only for
// a non-null result.
Ref<IyImportTableScenario> TyImportExcelChooseScenarioDialog::EditScenario(const Ref<IyImportTableScenario> &Scenario) {
    TyImportExcelEditScenarioDialog *dialog = GetImportExcelEditScenarioDialog(getActionManagerW());
    dialog->setCaptionW(Scenario ? Scenario->getName() : SExcelUntitledScenario.get());
    dialog->setURL(getURL());
    TComboBoxW *worksheets = dialog->getExcelWorksheetsCB();
    // The edit dialog is reused, so the worksheets of the workbook shown before must go first.
    worksheets->ItemsClear();
    try {
        const Ref<IyExcelWorksheets> sheets = Excel()->OpenWorkbook(getURL())->getWorksheets();
        for (int32_t i = 0; i < sheets->getCount(); ++i)
            worksheets->ItemsAdd(sheets->getWorksheets(i)->getName());
    } catch (const std::exception &) {
        // A workbook that cannot be read lists no worksheets; the dialog
        // still edits the rest of the scenario.
    }
    Ref<IyImportExcelScenario> scenario;
    if (Scenario) {
        // The object edited is the one selected in the list, not the argument, so a caller must
        // pass the selected scenario, as EditActionExecute does.
        scenario = GetCurrentScenario().as<IyImportExcelScenario>();
        if (!scenario)
            return nullptr;
        dialog->getNameEditW()->setText(scenario->getName());
        dialog->setRowContainingHeaders(scenario->getRowContainingHeaders());
        dialog->setRowDataStarts(scenario->getRowDataStarts());
        dialog->setRowDataEnds(scenario->getRowDataEnds());
        dialog->getAutomaticCB()->setChecked(false);
        dialog->getXMLTemplateEditor()->setXMLTemplate(scenario->getTemplate());
        TyImportTableEditScenarioDialog::SelectItemText(worksheets, scenario->getWorksheet());
        if (dialog->ShowModal() != idOK)
            return nullptr;
    } else {
        // A workbook that cannot be opened stops here, with its reason.
        const QString first = Excel()->OpenWorkbook(getURL())->getWorksheets()->getWorksheets(0)->getName();
        // Starting values of a new scenario: -1, 0 and -1 are the same values the edit dialog's
        // row getters use as fallbacks. The first worksheet is preselected, and the template
        // starts empty with the automatic box checked.
        dialog->getNameEditW()->setText(SExcelUntitledScenario);
        dialog->setRowContainingHeaders(-1);
        dialog->setRowDataStarts(0);
        dialog->setRowDataEnds(-1);
        dialog->getAutomaticCB()->setChecked(true);
        dialog->getXMLTemplateEditor()->setXMLTemplate(QString());
        TyImportTableEditScenarioDialog::SelectItemText(worksheets, first);
        if (dialog->ShowModal() != idOK)
            return nullptr;
        // Created after OK, so cancelling a new scenario never asks the store for one.
        scenario = GetScenarios()->CreateScenario().as<IyImportExcelScenario>();
        if (!scenario)
            return nullptr;
    }
    // Both branches meet here after OK. Until this point no setter of the scenario has been
    // called, so cancelling an edit leaves its stored values as they were.
    scenario->setName(dialog->getNameEditW()->getText());
    scenario->setRowContainingHeaders(dialog->getRowContainingHeaders());
    scenario->setRowDataStarts(dialog->getRowDataStarts());
    scenario->setRowDataEnds(dialog->getRowDataEnds());
    scenario->setTemplate(dialog->getXMLTemplateEditor()->getXMLTemplate());
    // A stored worksheet the workbook does not list (another or an unreadable
    // workbook) selects nothing; it is kept rather than replaced by nothing.
    if (worksheets->getItemIndex() >= 0)
        scenario->setWorksheet(dialog->getWorksheet());
    return scenario;
}

TyImportExcelChooseScenarioDialog *GetImportExcelChooseScenarioDialog(TActionManagerW *ActionManager) {
    return FormMadeOnce(ImportExcelChooseScenarioDialog, TyDialogKind::dkSizeable,
                        [&](auto &D) { D.setActionManagerW(ActionManager); });
}
