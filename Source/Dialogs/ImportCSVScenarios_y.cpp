#include "Dialogs/ImportCSVScenarios_y.h"

using Extra = CyImportTableScenariosExtra;

QString CyImportCSVScenario::getID() { return Extra::ReadText(_XMLDOMNode, "id"); }
QString CyImportCSVScenario::getName() { return Extra::ReadText(_XMLDOMNode, "name"); }
void CyImportCSVScenario::setName(const QString &Name) { Extra::WriteText(_XMLDOMNode, "name", Name); }
QChar CyImportCSVScenario::getDelimiter() {
    const QString text = Extra::ReadText(_XMLDOMNode, "delimiter");
    return text.isEmpty() ? QChar() : text.front();
}
void CyImportCSVScenario::setDelimiter(QChar Delimiter) {
    Extra::WriteText(_XMLDOMNode, "delimiter", QString(Delimiter));
}
QString CyImportCSVScenario::getEncoding() { return Extra::ReadText(_XMLDOMNode, "encoding"); }
void CyImportCSVScenario::setEncoding(const QString &Encoding) { Extra::WriteText(_XMLDOMNode, "encoding", Encoding); }
int32_t CyImportCSVScenario::getRowContainingHeaders() { return Extra::GetRowContainingHeaders(_XMLDOMNode); }
void CyImportCSVScenario::setRowContainingHeaders(int32_t RowContainingHeaders) {
    Extra::WriteInteger(_XMLDOMNode, "row_containing_headers", RowContainingHeaders);
}
int32_t CyImportCSVScenario::getRowDataStarts() { return Extra::GetRowDataStarts(_XMLDOMNode); }
void CyImportCSVScenario::setRowDataStarts(int32_t RowDataStarts) {
    Extra::WriteInteger(_XMLDOMNode, "row_data_starts", RowDataStarts);
}
int32_t CyImportCSVScenario::getRowDataEnds() { return Extra::GetRowDataEnds(_XMLDOMNode); }
void CyImportCSVScenario::setRowDataEnds(int32_t RowDataEnds) {
    Extra::CreateRowDataEnds(_XMLDOMNode);
    Extra::WriteInteger(_XMLDOMNode, "row_data_ends", RowDataEnds);
}
QString CyImportCSVScenario::getTemplate() { return Extra::ReadText(_XMLDOMNode, "template"); }
void CyImportCSVScenario::setTemplate(const QString &Template) { Extra::WriteText(_XMLDOMNode, "template", Template); }

CyImportCSVScenarios::CyImportCSVScenarios()
    : CyImportTableScenarioStore(QStringLiteral("CSV2XMLScenarios.xml"), QStringLiteral("/TN:csv_to_xml_scenarios")) {}

TyArrayOfString CyImportCSVScenarios::NewRecordValues(const QString &ID) {
    return {ID,
            QStringLiteral("---"),
            QStringLiteral("---"),
            QStringLiteral("---"),
            QStringLiteral("false"),
            QStringLiteral("---"),
            QStringLiteral("---"),
            QStringLiteral("---"),
            QStringLiteral("---")};
}

Ref<IyImportTableScenarios> ImportCSVScenarios() {
    // Kept to the end of the process: its nodes belong to the settings
    // documents, which must not outlive the XML library at exit.
    static const Ref<IyImportTableScenarios> *scenarios = new Ref<IyImportTableScenarios>(New<CyImportCSVScenarios>());
    return *scenarios;
}
