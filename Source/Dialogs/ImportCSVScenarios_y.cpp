/*
 * Gives typed access to the CSV import settings. A scenario's delimiter and encoding are read from
 * and written to child elements of its record on each call, while the store supplies the file
 * name, root path and starting values its base class works with.
 */
#include "Dialogs/ImportCSVScenarios_y.h"

using Extra = CyImportTableScenariosExtra;

QChar CyImportCSVScenario::getDelimiter() {
    const QString text = Extra::ReadText(_XMLDOMNode, "delimiter");
    // An absent or empty element gives a null QChar; of longer text only the first character
    // counts.
    return text.isEmpty() ? QChar() : text.front();
}
void CyImportCSVScenario::setDelimiter(QChar Delimiter) {
    Extra::WriteText(_XMLDOMNode, "delimiter", QString(Delimiter));
}
QString CyImportCSVScenario::getEncoding() { return Extra::ReadText(_XMLDOMNode, "encoding"); }
void CyImportCSVScenario::setEncoding(const QString &Encoding) { Extra::WriteText(_XMLDOMNode, "encoding", Encoding); }

CyImportCSVScenarios::CyImportCSVScenarios()
    : CyImportTableScenarioStore(QStringLiteral("CSV2XMLScenarios.xml"), QStringLiteral("/TN:csv_to_xml_scenarios")) {}

// CreateScenario hands this list over without element names, so the order counts, with the ID
// first.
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
