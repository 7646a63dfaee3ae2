#include "Windows/Dialogs/ImportCSVChooseScenarioDialog_y.h"
#include "Windows/Dialogs/DialogMadeOnce_y.h"

#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Controls/ButtonsW_y.h"
#include "Controls/ComboBoxW_y.h"
#include "Controls/EditW_y.h"
#include "Dialogs/Delimiters_y.h"
#include "Dialogs/ImportCSV_y.h"
#include "Windows/Dialogs/Dialogs_xT.h"
#include "Windows/Dialogs/ImportCSVEditScenarioDialog_y.h"
#include "Windows/Dialogs/XMLTemplateEditor_y.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
const ResourceString SCSVChooseScenarioCaption("ImportCSVChooseScenarioDialog_y", "Convert CSV to XML");
const ResourceString SCSVUntitledScenario("ImportCSVChooseScenarioDialog_y", "Untitled CSV to XML Scenario");

QPointer<TyImportCSVChooseScenarioDialog> ImportCSVChooseScenarioDialog;
} // namespace

TyImportCSVChooseScenarioDialog::TyImportCSVChooseScenarioDialog(QWidget *Owner,
                                                                 const Ref<IyImportTableScenarios> &Scenarios)
    : TyImportTableChooseScenarioDialog(Owner), _Scenarios(Scenarios) {
    setObjectName(QStringLiteral("ImportCSVChooseScenarioDialog"));
}

Ref<IyImportTableScenarios> TyImportCSVChooseScenarioDialog::GetScenarios() {
    return _Scenarios ? _Scenarios : ImportCSVScenarios();
}

Ref<IyTableWriter> TyImportCSVChooseScenarioDialog::CreateTableWriter(int32_t MaxRowCount) {
    const Ref<IyImportTableScenario> current = GetCurrentScenario();
    return CreateCSVTableWriter(current ? current.as<IyImportCSVScenario>() : nullptr, getURL(), MaxRowCount, false);
}

void TyImportCSVChooseScenarioDialog::DeleteScenario(const Ref<IyImportTableScenario> &Scenario) {
    GetScenarios()->DeleteScenario(Scenario);
}

QString TyImportCSVChooseScenarioDialog::GetCaption() { return SCSVChooseScenarioCaption; }
QString TyImportCSVChooseScenarioDialog::GetMemoryFileName() { return QStringLiteral("CSV2XMLScenariosFiles.xml"); }
QString TyImportCSVChooseScenarioDialog::GetMemoryXPath() { return QStringLiteral("TN:csv_to_xml_scenarios_files"); }

Ref<IyImportTableScenario> TyImportCSVChooseScenarioDialog::EditScenario(const Ref<IyImportTableScenario> &Scenario) {
    TyImportCSVEditScenarioDialog *dialog = GetImportCSVEditScenarioDialog(getActionManagerW());
    dialog->setCaptionW(Scenario ? Scenario->getName() : SCSVUntitledScenario.get());
    dialog->setURL(getURL());
    Ref<IyImportCSVScenario> scenario;
    if (Scenario) {
        scenario = GetCurrentScenario().as<IyImportCSVScenario>();
        if (!scenario)
            return nullptr;
        dialog->getNameEditW()->setText(scenario->getName());
        TyImportTableEditScenarioDialog::SelectItemText(dialog->getCSVDelimitersCB(),
                                                        Delimiters()->Value2Name(scenario->getDelimiter()));
        TyImportTableEditScenarioDialog::SelectItemText(dialog->getCSVEncodingsCB(), scenario->getEncoding());
        dialog->setRowContainingHeaders(scenario->getRowContainingHeaders());
        dialog->setRowDataStarts(scenario->getRowDataStarts());
        dialog->setRowDataEnds(scenario->getRowDataEnds());
        dialog->getAutomaticCB()->setChecked(false);
        dialog->getXMLTemplateEditor()->setXMLTemplate(scenario->getTemplate());
        if (dialog->ShowModal() != idOK)
            return nullptr;
    } else {
        dialog->getNameEditW()->setText(SCSVUntitledScenario);
        TyImportTableEditScenarioDialog::SelectItemText(dialog->getCSVDelimitersCB(), Delimiters()->Value2Name(u','));
        TyImportTableEditScenarioDialog::SelectItemText(dialog->getCSVEncodingsCB(), QStringLiteral("UTF-8"));
        dialog->setRowContainingHeaders(-1);
        dialog->setRowDataStarts(0);
        dialog->setRowDataEnds(-1);
        dialog->getAutomaticCB()->setChecked(true);
        dialog->getXMLTemplateEditor()->setXMLTemplate(QString());
        if (dialog->ShowModal() != idOK)
            return nullptr;
        scenario = GetScenarios()->CreateScenario().as<IyImportCSVScenario>();
        if (!scenario)
            return nullptr;
    }
    scenario->setName(dialog->getNameEditW()->getText());
    // A stored delimiter or encoding the lists do not offer selects nothing;
    // it is kept rather than replaced by nothing.
    if (dialog->getCSVDelimitersCB()->getItemIndex() >= 0)
        scenario->setDelimiter(dialog->getDelimiter());
    if (dialog->getCSVEncodingsCB()->getItemIndex() >= 0)
        scenario->setEncoding(dialog->getCSVEncodingsCB()->getText());
    scenario->setRowContainingHeaders(dialog->getRowContainingHeaders());
    scenario->setRowDataStarts(dialog->getRowDataStarts());
    scenario->setRowDataEnds(dialog->getRowDataEnds());
    scenario->setTemplate(dialog->getXMLTemplateEditor()->getXMLTemplate());
    return scenario;
}

TyImportCSVChooseScenarioDialog *GetImportCSVChooseScenarioDialog(TActionManagerW *ActionManager) {
    return FormMadeOnce(ImportCSVChooseScenarioDialog, TyDialogKind::dkSizeable,
                        [&](auto &D) { D.setActionManagerW(ActionManager); });
}
