#include "Dialogs/ImportCSVScenarios_y.h"

#include "Collections/GUID_y.h"
#include "System/SettingsLoader_y.h"
#include "System/Settings_y.h"
#include "XML/MSXMLHexDecoder_y.h"
#include "XML/MSXMLHexEncoder_y.h"
#include "XML/XMLDOMNodeList_y.h"

static const QString CSVScenariosFile = QStringLiteral("CSV2XMLScenarios.xml");

QString CyImportCSVScenario::Read(const char *Name) {
    const Ref<IyDOMNode> element = CyImportTableScenariosExtra::Child(_XMLDOMNode, QString::fromLatin1(Name));
    return element ? CyMSXMLHexDecoder::Decode(element->getText()) : QString();
}

void CyImportCSVScenario::Write(const char *Name, const QString &Value) {
    if (const Ref<IyDOMNode> element = CyImportTableScenariosExtra::Child(_XMLDOMNode, QString::fromLatin1(Name)))
        element->setText(CyMSXMLHexEncoder::Encode(Value));
}

void CyImportCSVScenario::WriteInteger(const char *Name, int32_t Value) {
    Ref<IyDOMNode> element = CyImportTableScenariosExtra::Child(_XMLDOMNode, QString::fromLatin1(Name));
    if (!element) {
        // Older records have no row elements: add it where the schema puts it.
        element = _XMLDOMNode->getOwnerDocument()->createNode(TyDOMNodeType::ntElement, QString::fromLatin1(Name),
                                                              _XMLDOMNode->getNamespaceURI());
        const bool headers = qstrcmp(Name, "row_containing_headers") == 0;
        Ref<IyDOMNode> before = CyImportTableScenariosExtra::Child(
            _XMLDOMNode, headers ? QStringLiteral("row_data_starts") : QStringLiteral("row_data_ends"));
        if (!before)
            before = CyImportTableScenariosExtra::Child(_XMLDOMNode, QStringLiteral("template"));
        _XMLDOMNode->insertBefore(element, before);
    }
    element->setText(QString::number(Value));
}

QString CyImportCSVScenario::getID() { return Read("id"); }
QString CyImportCSVScenario::getName() { return Read("name"); }
void CyImportCSVScenario::setName(const QString &Name) { Write("name", Name); }
QChar CyImportCSVScenario::getDelimiter() {
    const QString text = Read("delimiter");
    return text.isEmpty() ? QChar() : text.front();
}
void CyImportCSVScenario::setDelimiter(QChar Delimiter) { Write("delimiter", QString(Delimiter)); }
QString CyImportCSVScenario::getEncoding() { return Read("encoding"); }
void CyImportCSVScenario::setEncoding(const QString &Encoding) { Write("encoding", Encoding); }
int32_t CyImportCSVScenario::getRowContainingHeaders() {
    return CyImportTableScenariosExtra::GetRowContainingHeaders(_XMLDOMNode);
}
void CyImportCSVScenario::setRowContainingHeaders(int32_t RowContainingHeaders) {
    WriteInteger("row_containing_headers", RowContainingHeaders);
}
int32_t CyImportCSVScenario::getRowDataStarts() { return CyImportTableScenariosExtra::GetRowDataStarts(_XMLDOMNode); }
void CyImportCSVScenario::setRowDataStarts(int32_t RowDataStarts) { WriteInteger("row_data_starts", RowDataStarts); }
int32_t CyImportCSVScenario::getRowDataEnds() { return CyImportTableScenariosExtra::GetRowDataEnds(_XMLDOMNode); }
void CyImportCSVScenario::setRowDataEnds(int32_t RowDataEnds) {
    CyImportTableScenariosExtra::CreateRowDataEnds(_XMLDOMNode);
    WriteInteger("row_data_ends", RowDataEnds);
}
QString CyImportCSVScenario::getTemplate() { return Read("template"); }
void CyImportCSVScenario::setTemplate(const QString &Template) { Write("template", Template); }

CyImportCSVScenarios::CyImportCSVScenarios() {
    _XMLDOMNode = Settings()->Open(CSVScenariosFile, false)->Open(QStringLiteral("/TN:csv_to_xml_scenarios"));
    try {
        const Ref<IyDOMDocument> document = _XMLDOMNode->getOwnerDocument();
        _Schemas = LoadSchemaSet({{CySettingsLoader::GetNamespaceURI(document),
                                   CySettingsLoader::GetXMLSchemaURL(CSVScenariosFile, document)->getToStr()}});
    } catch (const std::exception &) {
        // The file validated against its schema when it was read; without the
        // schema only new records cannot be made (CreateScenario raises).
    }
}

CyImportCSVScenarios::CyImportCSVScenarios(const Ref<IyDOMNode> &Root, const Ref<IySchemaSet> &Schemas)
    : _XMLDOMNode(Root), _Schemas(Schemas) {}

// Records are the root's elements; a text node between them is no record.
Ref<IyDOMNode> CyImportCSVScenarios::Record(int32_t Index) {
    for (Ref<IyDOMNode> child = _XMLDOMNode->getFirstChild(); child; child = child->getNextSibling())
        if (child->getNodeType() == TyDOMNodeType::ntElement && Index-- == 0)
            return child;
    return nullptr;
}

int32_t CyImportCSVScenarios::getCount() {
    int32_t count = 0;
    for (Ref<IyDOMNode> child = _XMLDOMNode->getFirstChild(); child; child = child->getNextSibling())
        count += child->getNodeType() == TyDOMNodeType::ntElement ? 1 : 0;
    return count;
}

Ref<IyImportTableScenario> CyImportCSVScenarios::getImportTableScenarios(int32_t Index) {
    return New<CyImportCSVScenario>(Record(Index));
}

Ref<IyImportTableScenario> CyImportCSVScenarios::CreateScenario() {
    CyXMLDOMNodeList records(_XMLDOMNode, _Schemas);
    records.InsertAtEnd({NewGUIDString(), QStringLiteral("---"), QStringLiteral("---"), QStringLiteral("---"),
                         QStringLiteral("false"), QStringLiteral("---"), QStringLiteral("---"), QStringLiteral("---"),
                         QStringLiteral("---")});
    return getImportTableScenarios(getCount() - 1);
}

int32_t CyImportCSVScenarios::FindScenario(const Ref<IyImportTableScenario> &Scenario) {
    const QString id = Scenario->getID();
    for (int32_t i = 0; i < getCount(); ++i)
        if (getImportTableScenarios(i)->getID() == id)
            return i;
    return -1;
}

Ref<IyImportTableScenario> CyImportCSVScenarios::FindScenarioByName(const QString &Name) {
    for (int32_t i = 0; i < getCount(); ++i) {
        const Ref<IyImportTableScenario> scenario = getImportTableScenarios(i);
        if (scenario->getName() == Name)
            return scenario;
    }
    return nullptr;
}

void CyImportCSVScenarios::DeleteScenario(const Ref<IyImportTableScenario> &Scenario) {
    const int32_t index = FindScenario(Scenario);
    if (index >= 0)
        _XMLDOMNode->removeChild(Record(index));
}

Ref<IyImportTableScenarios> ImportCSVScenarios() {
    // Kept to the end of the process: its nodes belong to the settings
    // documents, which must not outlive the XML library at exit.
    static const Ref<IyImportTableScenarios> *scenarios = new Ref<IyImportTableScenarios>(New<CyImportCSVScenarios>());
    return *scenarios;
}
