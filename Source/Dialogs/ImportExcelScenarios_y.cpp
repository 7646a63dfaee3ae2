#include "Dialogs/ImportExcelScenarios_y.h"

using Extra = CyImportTableScenariosExtra;

QString CyImportExcelScenario::getID() { return Extra::ReadText(_XMLDOMNode, "id"); }
QString CyImportExcelScenario::getName() { return Extra::ReadText(_XMLDOMNode, "name"); }
void CyImportExcelScenario::setName(const QString &Name) { Extra::WriteText(_XMLDOMNode, "name", Name); }
int32_t CyImportExcelScenario::getRowContainingHeaders() { return Extra::GetRowContainingHeaders(_XMLDOMNode); }
void CyImportExcelScenario::setRowContainingHeaders(int32_t RowContainingHeaders) {
    Extra::WriteInteger(_XMLDOMNode, "row_containing_headers", RowContainingHeaders);
}
int32_t CyImportExcelScenario::getRowDataStarts() { return Extra::GetRowDataStarts(_XMLDOMNode); }
void CyImportExcelScenario::setRowDataStarts(int32_t RowDataStarts) {
    Extra::WriteInteger(_XMLDOMNode, "row_data_starts", RowDataStarts);
}
int32_t CyImportExcelScenario::getRowDataEnds() { return Extra::GetRowDataEnds(_XMLDOMNode); }
void CyImportExcelScenario::setRowDataEnds(int32_t RowDataEnds) {
    Extra::CreateRowDataEnds(_XMLDOMNode);
    Extra::WriteInteger(_XMLDOMNode, "row_data_ends", RowDataEnds);
}
QString CyImportExcelScenario::getTemplate() { return Extra::ReadText(_XMLDOMNode, "template"); }
void CyImportExcelScenario::setTemplate(const QString &Template) {
    Extra::WriteText(_XMLDOMNode, "template", Template);
}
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
