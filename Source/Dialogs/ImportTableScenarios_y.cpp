#include "Dialogs/ImportTableScenarios_y.h"

#include "Collections/ResourceStrings_y.h"

static const ResourceString SScenarioNoInteger("ImportTableScenarios_y", "\"%1\" is not a valid integer value.");

Int64 CompareImportTableScenarioIDs(IyImportTableScenario &Self, const Ref<IyObject> &Other, Int64 Fallback) {
    if (const Ref<IyImportTableScenario> other = Other.as<IyImportTableScenario>())
        return Self.getID().compare(other->getID(), Qt::CaseInsensitive);
    return Fallback;
}

Ref<IyDOMNode> CyImportTableScenariosExtra::Child(const Ref<IyDOMNode> &XMLDOMNode, const QString &LocalName) {
    for (Ref<IyDOMNode> child = XMLDOMNode->getFirstChild(); child; child = child->getNextSibling())
        if (child->getNodeType() == TyDOMNodeType::ntElement && child->getBaseName() == LocalName)
            return child;
    return nullptr;
}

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
    return -1;
}

void CyImportTableScenariosExtra::CreateRowDataEnds(const Ref<IyDOMNode> &XMLDOMNode) {
    if (Child(XMLDOMNode, QStringLiteral("row_data_ends")))
        return;
    const Ref<IyDOMNode> element = XMLDOMNode->getOwnerDocument()->createNode(
        TyDOMNodeType::ntElement, QStringLiteral("row_data_ends"), XMLDOMNode->getNamespaceURI());
    XMLDOMNode->insertBefore(element, Child(XMLDOMNode, QStringLiteral("template")));
}
