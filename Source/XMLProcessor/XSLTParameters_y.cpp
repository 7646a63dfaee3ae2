/*
 * Keeps the parameters of a run in three tables: the values in force, those among them that were
 * set from outside, and the stylesheet's declarations. An outside value goes into the first two,
 * so a default that AddForcedFromXSLT merges in later can't replace it. The getters by index take
 * the name from the values table and look up the declaration by that name. The constructor reads
 * back the text that getDataFiltered and getDataUnfiltered write.
 */
#include "XMLProcessor/XSLTParameters_y.h"

#include "XML/ClarkName_y.h"

namespace {

const QString Name = QStringLiteral("name");
const QString Select = QStringLiteral("select");

void AppendEntry(QString &Data, const QString &ClarkName, const QString &Value) {
    Data += ClarkName;
    Data += XSLTParametersNameValueSeparator;
    Data += Value;
    Data += XSLTParametersEntryTerminator;
}

} // namespace

CyXSLTParameters::CyXSLTParameters() { Clear(); }

CyXSLTParameters::CyXSLTParameters(const QString &DataUnfiltered) {
    Clear();
    qsizetype start = 0;
    // start stands just past the last terminator. For "a" U+D800 "1" U+D801 the terminator is at
    // 3, so start becomes 4, the size of the text, and nothing is left over.
    for (;;) {
        const qsizetype end = DataUnfiltered.indexOf(XSLTParametersEntryTerminator, start);
        if (end < 0)
            break;
        const QStringView entry = QStringView(DataUnfiltered).mid(start, end - start);
        const qsizetype separator = entry.indexOf(XSLTParametersNameValueSeparator);
        if (separator < 0) {
            Clear();
            _DataIsUnreadable = true;
            return;
        }
        // A second separator ends the value; the rest of the entry is ignored.
        const QStringView rest = entry.mid(separator + 1);
        const qsizetype second = rest.indexOf(XSLTParametersNameValueSeparator);
        const QString name = entry.left(separator).toString();
        const QString value = (second < 0 ? rest : rest.left(second)).toString();
        _Values->setValuesByID(name, value);
        _ValuesNotForcedFromScenario->setValuesByID(name, value);
        start = end + 1;
    }
    _DataIsUnreadable = start < DataUnfiltered.size();
}

// Creates the tables, so both constructors call it before they touch one.
void CyXSLTParameters::Clear() {
    _Values = New<CyFastStringAssoc>();
    _ValuesForcedFromXSLT = New<CyFastObjectDictionary<IyXSLTElement>>();
    _ValuesNotForcedFromScenario = New<CyFastStringAssoc>();
}

// A "_static" attribute is not evaluated here: any text in it counts as static.
bool CyXSLTParameters::IsStatic(const Ref<IyXSLTElement> &Declaration) {
    return Declaration->getValuesAsBoolean(QStringLiteral("static")) ||
           !Declaration->getValues(QStringLiteral("_static")).isEmpty();
}

void CyXSLTParameters::AddForcedFromXSLT(const Ref<IyXSLTElementDictionary> &XSLTElements) {
    const int32_t count = XSLTElements->getCount();
    for (int32_t i = 0; i < count; ++i) {
        const Ref<IyXSLTElement> declaration = XSLTElements->getItems(i);
        const QString name = declaration->getValues(Name);
        // Only the value is held back here. The declaration is recorded in either case, because
        // the default lookups and the static test in getDataFiltered need it.
        if (!_ValuesNotForcedFromScenario->Find(name) && !IsStatic(declaration))
            _Values->setValuesByID(name, declaration->getValues(Select));
        _ValuesForcedFromXSLT->Insert(declaration);
    }
}

void CyXSLTParameters::AddNotForcedFromScenario(const QString &ClarkName, const QString &Value) {
    _Values->setValuesByID(ClarkName, Value);
    _ValuesNotForcedFromScenario->setValuesByID(ClarkName, Value);
}

QString CyXSLTParameters::getLocalNames(int32_t Index) { return GetClarkNameLocalName(getClarkNames(Index)); }

QString CyXSLTParameters::getNamespaces(int32_t Index) { return GetClarkNameNamespaceURI(getClarkNames(Index)); }

void CyXSLTParameters::setValues(int32_t Index, const QString &Value) {
    AddNotForcedFromScenario(getClarkNames(Index), Value);
}

// Searches with a temporary element that carries nothing but the name. The index in where is used
// only when Find succeeds.
Ref<IyXSLTElement> CyXSLTParameters::FindDeclaration(const QString &ClarkName) {
    int32_t where;
    const Ref<IyXSLTElement> key = New<CyXSLTElementFixed>(TyArrayOfString{Name}, TyArrayOfString{ClarkName},
                                                           QString());
    return _ValuesForcedFromXSLT->Find(key, where) ? _ValuesForcedFromXSLT->getItems(where) : nullptr;
}

QString CyXSLTParameters::getDefaultValues(int32_t Index) {
    const Ref<IyXSLTElement> declaration = FindDeclaration(getClarkNames(Index));
    return declaration ? declaration->getValues(Select) : QString();
}

bool CyXSLTParameters::getIsDefaultValues(int32_t Index) {
    const Ref<IyXSLTElement> declaration = FindDeclaration(getClarkNames(Index));
    // Without a declaration there is no default to match, so even an empty value gives false.
    if (!declaration)
        return false;
    const QString value = getValues(Index);
    return value.isEmpty() || value == declaration->getValues(Select);
}

QString CyXSLTParameters::getDataFiltered() {
    QString data;
    const int32_t count = _Values->getCount();
    for (int32_t i = 0; i < count; ++i) {
        const QString name = _Values->getIDs(i);
        // Defaults filled in from the stylesheet stop here. If a is declared with default 1, an
        // outside value 1 is dropped below and an outside value 2 is written.
        if (!_ValuesNotForcedFromScenario->Find(name))
            continue;
        const Ref<IyXSLTElement> declaration = FindDeclaration(name);
        if (!declaration)
            continue;
        const QString value = _Values->getValuesByIndex(i);
        if (value.isEmpty() || value == declaration->getValues(Select) || IsStatic(declaration))
            continue;
        AppendEntry(data, name, value);
    }
    return data;
}

// Defaults are written too; the constructor, reading this text back, counts each of them as an
// outside value.
QString CyXSLTParameters::getDataUnfiltered() {
    QString data;
    const int32_t count = _Values->getCount();
    for (int32_t i = 0; i < count; ++i)
        AppendEntry(data, _Values->getIDs(i), _Values->getValuesByIndex(i));
    return data;
}
