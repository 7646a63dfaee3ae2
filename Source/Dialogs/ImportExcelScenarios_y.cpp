#include "Dialogs/ImportExcelScenarios_y.h"

using Extra = CyImportTableScenariosExtra;

QString CyImportExcelScenario::getWorksheet() { return Extra::ReadText(_XMLDOMNode, "worksheet"); }
void CyImportExcelScenario::setWorksheet(const QString &Worksheet) {
    Extra::WriteText(_XMLDOMNode, "worksheet", Worksheet);
}

CyImportExcelScenarios::CyImportExcelScenarios()
    : CyImportTableScenarioStore(QStringLiteral("Excel2XMLScenarios.xml"),
                                 QStringLiteral("/TN:excel_to_xml_scenarios")) {}

TyArrayOfString CyImportExcelScenarios::NewRecordValues(const QString &ID) {
    return {ID,
            QStringLiteral("---"),
            QStringLiteral("---"),
            QStringLiteral("false"),
            QStringLiteral("---"),
            QStringLiteral("---"),
            QStringLiteral("---"),
            QStringLiteral("---")};
}

Ref<IyImportTableScenarios> ImportExcelScenarios() {
    // Kept to the end of the process: its nodes belong to the settings
    // documents, which must not outlive the XML library at exit.
    static const Ref<IyImportTableScenarios> *scenarios = new Ref<IyImportTableScenarios>(
        New<CyImportExcelScenarios>());
    return *scenarios;
}
