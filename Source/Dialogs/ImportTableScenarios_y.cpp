/*
 * Keeps import scenarios as element records under one root of a settings document. The store finds
 * records by position, ID or name and wraps each in a view made by the subclass's ViewRecord; it
 * caches no views, so the document stays the one source of the data. The static helpers read and
 * write a record's child elements and supply defaults for records that lack the row elements.
 * Making a new record also needs the schema set the store holds.
 */
#include "Dialogs/ImportTableScenarios_y.h"

#include "Collections/GUID_y.h"
#include "Collections/ResourceStrings_y.h"
#include "System/SettingsLoader_y.h"
#include "System/Settings_y.h"
#include "XML/MSXMLHexDecoder_y.h"
#include "XML/MSXMLHexEncoder_y.h"
#include "XML/XMLDOMNodeList_y.h"

static const ResourceString SScenarioNoInteger("ImportTableScenarios_y", "\"%1\" is not a valid integer value.");

// Orders scenarios by ID without regard to case; an object that is no scenario yields Fallback.
Int64 CompareImportTableScenarioIDs(IyImportTableScenario &Self, const Ref<IyObject> &Other, Int64 Fallback) {
    if (const Ref<IyImportTableScenario> other = Other.as<IyImportTableScenario>())
        return Self.getID().compare(other->getID(), Qt::CaseInsensitive);
    return Fallback;
}

// Searches direct children only and returns the first match or null. The name is compared without
// its prefix, and the namespace is not checked.
Ref<IyDOMNode> CyImportTableScenariosExtra::Child(const Ref<IyDOMNode> &XMLDOMNode, const QString &LocalName) {
    for (Ref<IyDOMNode> child = XMLDOMNode->getFirstChild(); child; child = child->getNextSibling())
        if (child->getNodeType() == TyDOMNodeType::ntElement && child->getBaseName() == LocalName)
            return child;
    return nullptr;
}

// Blanks around the number are accepted, so " 12 " gives 12, while empty text, "1.5" or a value
// beyond 32 bits raises. The message quotes the text untrimmed.
int32_t CyImportTableScenariosExtra::Integer(const Ref<IyDOMNode> &Element) {
    const QString text = Element->getText();
    bool ok = false;
    const int32_t value = text.trimmed().toInt(&ok);
    if (!ok)
        throw QuintleException(SScenarioNoInteger.get().arg(text));
    return value;
}

static bool ImportScenarioFirstRowHoldsNames(const Ref<IyDOMNode> &Record) {
    const Ref<IyDOMNode> flag = CyImportTableScenariosExtra::Child(Record,
                                                                   QStringLiteral("first_row_contains_field_names"));
    return flag && flag->getText() == QLatin1String("true");
}

// Rows count from 0. A record without the element falls back on its first-row flag: "true" gives
// header row 0 and, in GetRowDataStarts, data from row 1; otherwise -1 (no header row) and data
// from row 0.
int32_t CyImportTableScenariosExtra::GetRowContainingHeaders(const Ref<IyDOMNode> &XMLDOMNode) {
    if (const Ref<IyDOMNode> element = Child(XMLDOMNode, QStringLiteral("row_containing_headers")))
        return Integer(element);
    return ImportScenarioFirstRowHoldsNames(XMLDOMNode) ? 0 : -1;
}

int32_t CyImportTableScenariosExtra::GetRowDataStarts(const Ref<IyDOMNode> &XMLDOMNode) {
    if (const Ref<IyDOMNode> element = Child(XMLDOMNode, QStringLiteral("row_data_starts")))
        return Integer(element);
    return ImportScenarioFirstRowHoldsNames(XMLDOMNode) ? 1 : 0;
}

int32_t CyImportTableScenariosExtra::GetRowDataEnds(const Ref<IyDOMNode> &XMLDOMNode) {
    if (const Ref<IyDOMNode> element = Child(XMLDOMNode, QStringLiteral("row_data_ends")))
        return Integer(element);
    // -1 means that the record sets no last row.
    return -1;
}

void CyImportTableScenariosExtra::CreateRowDataEnds(const Ref<IyDOMNode> &XMLDOMNode) {
    if (Child(XMLDOMNode, QStringLiteral("row_data_ends")))
        return;
    const Ref<IyDOMNode> element = XMLDOMNode->getOwnerDocument()->createNode(
        TyDOMNodeType::ntElement, QStringLiteral("row_data_ends"), XMLDOMNode->getNamespaceURI());
    // Goes before the template to keep the schema's element order; without a template the
    // reference node is null and the element is appended.
    XMLDOMNode->insertBefore(element, Child(XMLDOMNode, QStringLiteral("template")));
}

// Text is stored hex-encoded by WriteText and decoded here, so both must change together. An
// absent element reads as an empty string.
QString CyImportTableScenariosExtra::ReadText(const Ref<IyDOMNode> &XMLDOMNode, const char *LocalName) {
    const Ref<IyDOMNode> element = Child(XMLDOMNode, QString::fromLatin1(LocalName));
    return element ? CyMSXMLHexDecoder::Decode(element->getText()) : QString();
}

// Writes only to an element that exists; unlike WriteInteger, it creates none and drops the value.
void CyImportTableScenariosExtra::WriteText(const Ref<IyDOMNode> &XMLDOMNode, const char *LocalName,
                                            const QString &Value) {
    if (const Ref<IyDOMNode> element = Child(XMLDOMNode, QString::fromLatin1(LocalName)))
        element->setText(CyMSXMLHexEncoder::Encode(Value));
}

void CyImportTableScenariosExtra::WriteInteger(const Ref<IyDOMNode> &XMLDOMNode, const char *LocalName, int32_t Value) {
    Ref<IyDOMNode> element = Child(XMLDOMNode, QString::fromLatin1(LocalName));
    if (!element) {
        // Older records have no row elements: add it where the schema puts it.
        element = XMLDOMNode->getOwnerDocument()->createNode(TyDOMNodeType::ntElement, QString::fromLatin1(LocalName),
                                                             XMLDOMNode->getNamespaceURI());
        // Before the first of the elements that follow it in the schema.
        static const char *const following[] = {"row_containing_headers", "row_data_starts", "row_data_ends",
                                                "template"};
        Ref<IyDOMNode> before;
        bool after = false;
        // Once LocalName has been passed, the first later name present in the record becomes the
        // insertion point. For "row_data_starts" that is "row_data_ends" if there, else
        // "template". The flag is set after the lookup so that an element is not sought before
        // itself. With no later element, before stays null and the new one is appended.
        for (const char *name : following) {
            if (after && !before)
                before = Child(XMLDOMNode, QString::fromLatin1(name));
            after |= qstrcmp(name, LocalName) == 0;
        }
        XMLDOMNode->insertBefore(element, before);
    }
    element->setText(QString::number(Value));
}

CyImportTableScenarioStore::CyImportTableScenarioStore(const QString &File, const QString &RootXPath) {
    // Outside the try block: a settings file or root that cannot be opened raises to the caller,
    // whereas a schema failure is tolerated.
    _XMLDOMNode = Settings()->Open(File, false)->Open(RootXPath);
    try {
        const Ref<IyDOMDocument> document = _XMLDOMNode->getOwnerDocument();
        _Schemas = LoadSchemaSet({{CySettingsLoader::GetNamespaceURI(document),
                                   CySettingsLoader::GetXMLSchemaURL(File, document)->getToStr()}});
    } catch (const std::exception &) {
        // The file validated against its schema when it was read; without the
        // schema only new records cannot be made (CreateScenario raises).
    }
}

// Records are the root's elements; a text node between them is no record.
Ref<IyDOMNode> CyImportTableScenarioStore::Record(int32_t Index) {
    // Index drops only at elements, since the node type is tested first. With Index 1 and the
    // children element, text, element, the first lowers it to 0 and the second element is
    // returned. An index past the end gives null.
    for (Ref<IyDOMNode> child = _XMLDOMNode->getFirstChild(); child; child = child->getNextSibling())
        if (child->getNodeType() == TyDOMNodeType::ntElement && Index-- == 0)
            return child;
    return nullptr;
}

int32_t CyImportTableScenarioStore::getCount() {
    int32_t count = 0;
    for (Ref<IyDOMNode> child = _XMLDOMNode->getFirstChild(); child; child = child->getNextSibling())
        count += child->getNodeType() == TyDOMNodeType::ntElement ? 1 : 0;
    return count;
}

Ref<IyImportTableScenario> CyImportTableScenarioStore::getImportTableScenarios(int32_t Index) {
    return ViewRecord(Record(Index));
}

Ref<IyImportTableScenario> CyImportTableScenarioStore::CreateScenario() {
    CyXMLDOMNodeList records(_XMLDOMNode, _Schemas);
    records.InsertAtEnd(NewRecordValues(NewGUIDString()));
    // The record was added at the end, so the last index is the new one.
    return getImportTableScenarios(getCount() - 1);
}

// Compares IDs, not objects, because getImportTableScenarios asks ViewRecord for a view on each
// call. Returns -1 when no record has the ID.
int32_t CyImportTableScenarioStore::FindScenario(const Ref<IyImportTableScenario> &Scenario) {
    const QString id = Scenario->getID();
    for (int32_t i = 0; i < getCount(); ++i)
        if (getImportTableScenarios(i)->getID() == id)
            return i;
    return -1;
}

// The match is exact, including case; among records of the same name the first wins.
Ref<IyImportTableScenario> CyImportTableScenarioStore::FindScenarioByName(const QString &Name) {
    for (int32_t i = 0; i < getCount(); ++i) {
        const Ref<IyImportTableScenario> scenario = getImportTableScenarios(i);
        if (scenario->getName() == Name)
            return scenario;
    }
    return nullptr;
}

// Removes the record from the document itself, so later records move down one index. A scenario
// whose ID is not found changes nothing.
void CyImportTableScenarioStore::DeleteScenario(const Ref<IyImportTableScenario> &Scenario) {
    const int32_t index = FindScenario(Scenario);
    if (index >= 0)
        _XMLDOMNode->removeChild(Record(index));
}
